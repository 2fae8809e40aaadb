<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>ChooseVariables</name>
    <message>
        <source>The chosen variables could not be stored in the project: %1</source>
        <translation>Les variables choisies n&apos;ont pas pu être enregistrées dans le projet : %1</translation>
    </message>
</context>
<context>
    <name>CloseRules</name>
    <message>
        <source>Do you want to quit Verbarix?</source>
        <translation>Voulez-vous quitter Verbarix ?</translation>
    </message>
    <message>
        <source>The coordinates could not be stored</source>
        <translation>Les coordonnées n&apos;ont pas pu être enregistrées</translation>
    </message>
    <message>
        <source>The options of the project could not be saved</source>
        <translation>Les options du projet n&apos;ont pas pu être enregistrées</translation>
    </message>
    <message>
        <source>Do you want to save changes to a new Stata file?</source>
        <translation>Voulez-vous enregistrer les modifications dans un nouveau fichier Stata ?</translation>
    </message>
    <message>
        <source>Do you want to save the data into a new project file?</source>
        <translation>Voulez-vous enregistrer les données dans un nouveau fichier de projet ?</translation>
    </message>
    <message>
        <source>The program settings could not be saved</source>
        <translation>Les paramètres du programme n&apos;ont pas pu être enregistrés</translation>
    </message>
</context>
<context>
    <name>ConfigurationWizard</name>
    <message>
        <source>Amount of text is too small for reliable topic modeling.</source>
        <translation>La quantité de texte est trop faible pour une modélisation thématique fiable.</translation>
    </message>
</context>
<context>
    <name>CreateCategorization</name>
    <message>
        <source>Warning #%1</source>
        <translation>Avertissement n° %1</translation>
    </message>
</context>
<context>
    <name>Frequencies</name>
    <message>
        <source>1 category</source>
        <translation>1 catégorie</translation>
    </message>
    <message>
        <source>%1 categories</source>
        <translation>%1 catégories</translation>
    </message>
    <message>
        <source>1 word</source>
        <translation>1 mot</translation>
    </message>
    <message>
        <source>%1 words</source>
        <translation>%1 mots</translation>
    </message>
    <message>
        <source>Post-processing left out %1</source>
        <translation>Le post-traitement a écarté %1</translation>
    </message>
    <message>
        <source>Post-processing left out %1 and %2</source>
        <translation>Le post-traitement a écarté %1 et %2</translation>
    </message>
    <message>
        <source>The criteria of the Postprocessing page (Text Processing) took these items out of the included list and the tables built on it.</source>
        <translation>Les critères de la page Post-traitement (Traitement de texte) ont retiré ces éléments de la liste d&apos;inclusion et des tableaux construits à partir d&apos;elle.</translation>
    </message>
    <message>
        <source>Categories: %1</source>
        <translation>Catégories : %1</translation>
    </message>
    <message>
        <source>The words are in the Leftover words list.</source>
        <translation>Les mots figurent dans la liste des mots restants.</translation>
    </message>
</context>
<context>
    <name>FrequencyCommands</name>
    <message>
        <source>WARNING! No dictionary item has been found or has met frequency criteria!
The included list will be set to all valid words.</source>
        <translation>ATTENTION ! Aucun élément du dictionnaire n&apos;a été trouvé ou n&apos;a satisfait les critères de fréquence !
La liste d&apos;inclusion contiendra tous les mots valides.</translation>
    </message>
    <message>
        <source>     Categorization: %1</source>
        <translation>     Catégorisation : %1</translation>
    </message>
    <message>
        <source>     Categorization: off (%1)</source>
        <translation>     Catégorisation : désactivée (%1)</translation>
    </message>
    <message>
        <source>No analysis has been run yet.</source>
        <translation>Aucune analyse n&apos;a encore été lancée.</translation>
    </message>
</context>
<context>
    <name>FrequencyOutput</name>
    <message>
        <source>All</source>
        <translation>Tous</translation>
    </message>
    <message>
        <source>Included</source>
        <translation>Inclus</translation>
    </message>
    <message>
        <source>Leftover</source>
        <translation>Restants</translation>
    </message>
    <message>
        <source>Word</source>
        <translation>Mot</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Fréquence</translation>
    </message>
    <message>
        <source>Case occurrence</source>
        <translation>Nombre de cas</translation>
    </message>
    <message>
        <source>Dictionary Order</source>
        <translation>Ordre du dictionnaire</translation>
    </message>
    <message>
        <source>Word ending</source>
        <translation>Terminaison des mots</translation>
    </message>
    <message>
        <source>TF*IDF</source>
        <translation>TF*IDF</translation>
    </message>
    <message>
        <source>%1 words sorted by %2</source>
        <translation>Mots %1 triés par %2</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Graphique</translation>
    </message>
    <message>
        <source>Chart selected rows</source>
        <translation>Représenter les lignes sélectionnées</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Print word count table</source>
        <translation>Imprimer le tableau des fréquences</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Garder</translation>
    </message>
    <message>
        <source>Append table to report
Press SHIFT key to edit/enter description</source>
        <translation>Ajouter le tableau au rapport
Maintenez MAJ pour modifier ou saisir une description</translation>
    </message>
</context>
<context>
    <name>HelpSearch</name>
    <message>
        <source>%1 holds no search index.</source>
        <translation>%1 ne contient pas d&apos;index de recherche.</translation>
    </message>
</context>
<context>
    <name>MainCommands</name>
    <message>
        <source>Internet connection forbidden!</source>
        <translation>Connexion Internet interdite !</translation>
    </message>
</context>
<context>
    <name>MainPages</name>
    <message>
        <source>Data</source>
        <translation>Données</translation>
    </message>
    <message>
        <source>Text Processing</source>
        <translation>Traitement de texte</translation>
    </message>
    <message>
        <source>Frequencies </source>
        <translation>Fréquences </translation>
    </message>
    <message>
        <source>Extraction </source>
        <translation>Extraction </translation>
    </message>
    <message>
        <source>Cooccurrences</source>
        <translation>Cooccurrences</translation>
    </message>
    <message>
        <source>Crosstab </source>
        <translation>Tableau croisé </translation>
    </message>
    <message>
        <source>Keyword-In-Context </source>
        <translation>Mot-clé en contexte </translation>
    </message>
    <message>
        <source>Classification</source>
        <translation>Classification</translation>
    </message>
    <message>
        <source>Phrases</source>
        <translation>Expressions</translation>
    </message>
    <message>
        <source>Topics</source>
        <translation>Thèmes</translation>
    </message>
</context>
<context>
    <name>MainServices</name>
    <message>
        <source>The Stata file %1 cannot be written.</source>
        <translation>Le fichier Stata %1 ne peut pas être écrit.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Select all</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>Clear all</source>
        <translation>Tout effacer</translation>
    </message>
    <message>
        <source>The analysis</source>
        <translation>L&apos;analyse</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>Analyser</translation>
    </message>
    <message>
        <source>Topics</source>
        <translation>Thèmes</translation>
    </message>
    <message>
        <source>Phrases</source>
        <translation>Expressions</translation>
    </message>
    <message>
        <source>Named Entities</source>
        <translation>Entités nommées</translation>
    </message>
    <message>
        <source>Misspellings &amp;&amp; Unknowns</source>
        <translation>Fautes &amp;&amp; mots inconnus</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Switch to Expert Mode</source>
        <translation>Passer en mode expert</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Explorer</source>
        <translation>Exploration</translation>
    </message>
    <message>
        <source>Expert</source>
        <translation>Expert</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Export data matrix...</source>
        <translation>Exporter la matrice de données...</translation>
    </message>
    <message>
        <source>Geocoding...</source>
        <translation>Géocodage...</translation>
    </message>
    <message>
        <source>Leave Verbarix</source>
        <translation>Quitter Verbarix</translation>
    </message>
    <message>
        <source>Do you want to quit Verbarix?</source>
        <translation>Voulez-vous quitter Verbarix ?</translation>
    </message>
    <message>
        <source>To exclusion list</source>
        <translation>Vers la liste d&apos;exclusion</translation>
    </message>
    <message>
        <source>To categorization dictionary...</source>
        <translation>Vers le dictionnaire de catégorisation...</translation>
    </message>
    <message>
        <source>Keyword-In-Context</source>
        <translation>Mot-clé en contexte</translation>
    </message>
    <message>
        <source>Dictionary panel</source>
        <translation>Panneau des dictionnaires</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>Langues</translation>
    </message>
    <message>
        <source>Preprocessing</source>
        <translation>Prétraitement</translation>
    </message>
    <message>
        <source>Substitution</source>
        <translation>Substitution</translation>
    </message>
    <message>
        <source>Exclusion</source>
        <translation>Exclusion</translation>
    </message>
    <message>
        <source>Categorization</source>
        <translation>Catégorisation</translation>
    </message>
    <message>
        <source>Postprocessing</source>
        <translation>Post-traitement</translation>
    </message>
    <message>
        <source>Recompute statistics</source>
        <translation>Recalculer les statistiques</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Infos</translation>
    </message>
    <message>
        <source>Get detailed information about processing</source>
        <translation>Obtenir des informations détaillées sur le traitement</translation>
    </message>
    <message>
        <source>Guidelines</source>
        <translation>Quadrillage</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Dendrogram</source>
        <translation>Dendrogramme</translation>
    </message>
    <message>
        <source>Display dendrogram of keywords</source>
        <translation>Afficher le dendrogramme des mots-clés</translation>
    </message>
    <message>
        <source>Save word count table to disk</source>
        <translation>Enregistrer le tableau des fréquences de mots sur le disque</translation>
    </message>
    <message>
        <source>Scripts</source>
        <translation>Scripts</translation>
    </message>
    <message>
        <source>Postprocessing scripts</source>
        <translation>Scripts de post-traitement</translation>
    </message>
    <message>
        <source>Retrieval</source>
        <translation>Recherche</translation>
    </message>
    <message>
        <source>Keyword retrieval</source>
        <translation>Recherche par mots-clés</translation>
    </message>
    <message>
        <source>Word x word</source>
        <translation>Mot x mot</translation>
    </message>
    <message>
        <source>Word-by-word crosstab</source>
        <translation>Tableau croisé mot par mot</translation>
    </message>
    <message>
        <source>Autocode</source>
        <translation>Codage auto</translation>
    </message>
    <message>
        <source>Apply Marrowby codes to text segments using all content categories</source>
        <translation>Appliquer des codes Marrowby aux segments de texte avec toutes les catégories de contenu</translation>
    </message>
    <message>
        <source>Norms</source>
        <translation>Normes</translation>
    </message>
    <message>
        <source>Norm creation or comparison</source>
        <translation>Création ou comparaison de normes</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Carte</translation>
    </message>
    <message>
        <source>Map selected items</source>
        <translation>Cartographier les éléments sélectionnés</translation>
    </message>
    <message>
        <source>Tableau</source>
        <translation>Tableau</translation>
    </message>
    <message>
        <source>Export to Tableau</source>
        <translation>Exporter vers Tableau</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Export data matrix</source>
        <translation>Exporter la matrice de données</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modèle</translation>
    </message>
    <message>
        <source>Export categorization model to disk</source>
        <translation>Exporter le modèle de catégorisation sur le disque</translation>
    </message>
    <message>
        <source>Open the dictionary panel</source>
        <translation>Ouvrir le panneau des dictionnaires</translation>
    </message>
    <message>
        <source>Dictionaries</source>
        <translation>Dictionnaires</translation>
    </message>
    <message>
        <source>Included</source>
        <translation>Inclus</translation>
    </message>
    <message>
        <source>Leftover words</source>
        <translation>Mots restants</translation>
    </message>
    <message>
        <source>Special sort</source>
        <translation>Tri spécial</translation>
    </message>
    <message>
        <source>Dictionary order</source>
        <translation>Ordre du dictionnaire</translation>
    </message>
    <message>
        <source>Word ending</source>
        <translation>Terminaison des mots</translation>
    </message>
    <message>
        <source>Remove temporarily</source>
        <translation>Retirer temporairement</translation>
    </message>
    <message>
        <source>Substitute with...</source>
        <translation>Remplacer par...</translation>
    </message>
    <message>
        <source>Lemmatize to...</source>
        <translation>Lemmatiser en...</translation>
    </message>
    <message>
        <source>Keyword Retrieval...</source>
        <translation>Recherche par mots-clés...</translation>
    </message>
    <message>
        <source>Comparisons / Suggestions</source>
        <translation>Comparaisons / Suggestions</translation>
    </message>
    <message>
        <source>Comparisons</source>
        <translation>Comparaisons</translation>
    </message>
    <message>
        <source>Suggestions</source>
        <translation>Suggestions</translation>
    </message>
    <message>
        <source>The program settings could not be saved</source>
        <translation>Les paramètres du programme n&apos;ont pas pu être enregistrés</translation>
    </message>
    <message>
        <source>The options of the project could not be saved</source>
        <translation>Les options du projet n&apos;ont pas pu être enregistrées</translation>
    </message>
    <message>
        <source>Opening %1</source>
        <translation>L&apos;ouverture de %1</translation>
    </message>
    <message>
        <source>Save the read-only project as</source>
        <translation>Enregistrer le projet en lecture seule sous</translation>
    </message>
    <message>
        <source>Verbarix project (*.qpj)</source>
        <translation>Projet Verbarix (*.qpj)</translation>
    </message>
    <message>
        <source>Stata 13 (*.dta);;Stata 14-15 (*.dta)</source>
        <translation>Stata 13 (*.dta);;Stata 14-15 (*.dta)</translation>
    </message>
</context>
<context>
    <name>OptionControls</name>
    <message>
        <source>Python function...</source>
        <translation>Fonction Python...</translation>
    </message>
    <message>
        <source>Program...</source>
        <translation>Programme...</translation>
    </message>
    <message>
        <source>Library function...</source>
        <translation>Fonction de bibliothèque...</translation>
    </message>
</context>
<context>
    <name>OptionHints</name>
    <message>
        <source>Pass every document through the chosen routine before its words are counted</source>
        <translation>Faire passer chaque document par la routine choisie avant le comptage de ses mots</translation>
    </message>
    <message>
        <source>The preprocessing routine the analysis applies</source>
        <translation>La routine de prétraitement appliquée par l&apos;analyse</translation>
    </message>
    <message>
        <source>Count words by their stem, so that &quot;economy&quot; and &quot;economies&quot; count as one word</source>
        <translation>Compter les mots par leur racine, de sorte que « économie » et « économies » comptent comme un seul mot</translation>
    </message>
    <message>
        <source>The language whose stemming rules are applied</source>
        <translation>La langue dont les règles de racinisation sont appliquées</translation>
    </message>
    <message>
        <source>Count inflected forms under their dictionary form (&quot;went&quot; as &quot;go&quot;)</source>
        <translation>Compter les formes fléchies sous leur forme de dictionnaire (« allait » comme « aller »)</translation>
    </message>
    <message>
        <source>The lemmatization list the analysis uses</source>
        <translation>La liste de lemmatisation utilisée par l&apos;analyse</translation>
    </message>
    <message>
        <source>Characters that count as letters wherever they appear (for example _ or #)</source>
        <translation>Caractères comptés comme des lettres où qu&apos;ils apparaissent (par exemple _ ou #)</translation>
    </message>
    <message>
        <source>Characters that count as letters only between two letters (for example &apos; or -)</source>
        <translation>Caractères comptés comme des lettres seulement entre deux lettres (par exemple &apos; ou -)</translation>
    </message>
    <message>
        <source>Keep upper and lower case apart: &quot;Union&quot; and &quot;union&quot; become two words</source>
        <translation>Distinguer majuscules et minuscules : « Union » et « union » deviennent deux mots</translation>
    </message>
    <message>
        <source>Count numbers as words instead of word separators</source>
        <translation>Compter les nombres comme des mots au lieu de séparateurs de mots</translation>
    </message>
    <message>
        <source>Leave out any text written between { and }</source>
        <translation>Écarter tout texte écrit entre { et }</translation>
    </message>
    <message>
        <source>Analyze only the text written between [ and ]</source>
        <translation>Analyser uniquement le texte écrit entre [ et ]</translation>
    </message>
    <message>
        <source>Leave out any text written between [ and ]</source>
        <translation>Écarter tout texte écrit entre [ et ]</translation>
    </message>
    <message>
        <source>Count a repeated paragraph (or document) only the first time it occurs</source>
        <translation>Ne compter un paragraphe (ou document) répété que la première fois qu&apos;il apparaît</translation>
    </message>
    <message>
        <source>Look for whole repeated documents instead of repeated paragraphs</source>
        <translation>Rechercher des documents entiers répétés au lieu de paragraphes répétés</translation>
    </message>
    <message>
        <source>Analyze only the beginning of each document</source>
        <translation>Analyser uniquement le début de chaque document</translation>
    </message>
    <message>
        <source>How many words of each document are analyzed</source>
        <translation>Nombre de mots analysés dans chaque document</translation>
    </message>
    <message>
        <source>Extend the cut to the end of the paragraph where it falls</source>
        <translation>Prolonger la coupure jusqu&apos;à la fin du paragraphe où elle tombe</translation>
    </message>
    <message>
        <source>Replace each emoji by its name, so that it counts as words</source>
        <translation>Remplacer chaque émoji par son nom, pour qu&apos;il compte comme des mots</translation>
    </message>
    <message>
        <source>Also analyze cases whose independent variables have missing values</source>
        <translation>Analyser aussi les cas dont les variables indépendantes ont des valeurs manquantes</translation>
    </message>
    <message>
        <source>Analyze a random sample of the cases instead of all of them</source>
        <translation>Analyser un échantillon aléatoire des cas au lieu de tous les cas</translation>
    </message>
    <message>
        <source>One case out of this many is drawn into the sample</source>
        <translation>Un cas sur ce nombre est tiré dans l&apos;échantillon</translation>
    </message>
    <message>
        <source>Keep only the highest-ranking items in the results</source>
        <translation>Ne conserver dans les résultats que les éléments les mieux classés</translation>
    </message>
    <message>
        <source>How many items are kept</source>
        <translation>Nombre d&apos;éléments conservés</translation>
    </message>
    <message>
        <source>The figure by which the items are ranked before the maximum is applied</source>
        <translation>La valeur selon laquelle les éléments sont classés avant l&apos;application du maximum</translation>
    </message>
    <message>
        <source>With a categorization dictionary, also list frequent words that no category holds</source>
        <translation>Avec un dictionnaire de catégorisation, lister aussi les mots fréquents qu&apos;aucune catégorie ne contient</translation>
    </message>
    <message>
        <source>Checked: count the cases holding the word; unchecked: count its occurrences</source>
        <translation>Coché : compter les cas contenant le mot ; décoché : compter ses occurrences</translation>
    </message>
    <message>
        <source>The smallest count a word needs to be added</source>
        <translation>L&apos;effectif minimal dont un mot a besoin pour être ajouté</translation>
    </message>
    <message>
        <source>Drop the items counted fewer times than the limit</source>
        <translation>Écarter les éléments comptés moins de fois que la limite</translation>
    </message>
    <message>
        <source>Checked: count the cases holding the item; unchecked: count its occurrences</source>
        <translation>Coché : compter les cas contenant l&apos;élément ; décoché : compter ses occurrences</translation>
    </message>
    <message>
        <source>Items counted fewer times than this are dropped</source>
        <translation>Les éléments comptés moins de fois que ceci sont écartés</translation>
    </message>
    <message>
        <source>Drop the items found in nearly every case: they tell the cases apart poorly</source>
        <translation>Écarter les éléments présents dans presque tous les cas : ils distinguent mal les cas</translation>
    </message>
    <message>
        <source>Items found in more than this percentage of the cases are dropped</source>
        <translation>Les éléments présents dans plus de ce pourcentage des cas sont écartés</translation>
    </message>
    <message>
        <source>Keep the categories no word of the documents matched, with a count of 0</source>
        <translation>Conserver, avec un effectif de 0, les catégories qu&apos;aucun mot des documents n&apos;a atteintes</translation>
    </message>
    <message>
        <source>Count under the categories down to a level, or exactly as the tree is expanded</source>
        <translation>Compter sous les catégories jusqu&apos;à un niveau, ou exactement selon le déploiement de l&apos;arbre</translation>
    </message>
    <message>
        <source>The deepest level of the tree whose categories are counted</source>
        <translation>Le niveau le plus profond de l&apos;arbre dont les catégories sont comptées</translation>
    </message>
    <message>
        <source>Name each category by its whole path (&quot;ECONOMY\TAXES&quot;) instead of its own name</source>
        <translation>Nommer chaque catégorie par son chemin complet (« ECONOMIE\IMPOTS ») au lieu de son propre nom</translation>
    </message>
    <message>
        <source>Count categories only, never the words listed under them</source>
        <translation>Compter uniquement les catégories, jamais les mots listés dessous</translation>
    </message>
    <message>
        <source>The numeric variable whose value weights the words of each case</source>
        <translation>La variable numérique dont la valeur pondère les mots de chaque cas</translation>
    </message>
    <message>
        <source>Let a word belong to several categories; otherwise the run warns of such words first</source>
        <translation>Permettre à un mot d&apos;appartenir à plusieurs catégories ; sinon l&apos;analyse signale d&apos;abord ces mots</translation>
    </message>
    <message>
        <source>Keep exclusion words listed twice instead of merging them</source>
        <translation>Conserver les mots d&apos;exclusion listés deux fois au lieu de les fusionner</translation>
    </message>
    <message>
        <source>The thesaurus whose synonyms the word suggestions offer</source>
        <translation>Le thésaurus dont les synonymes alimentent les suggestions de mots</translation>
    </message>
    <message>
        <source>The spelling dictionaries the spelling checks use</source>
        <translation>Les dictionnaires orthographiques utilisés par les vérifications d&apos;orthographe</translation>
    </message>
    <message>
        <source>The spelling check skips words that contain digits</source>
        <translation>La vérification d&apos;orthographe ignore les mots contenant des chiffres</translation>
    </message>
    <message>
        <source>The spelling check skips words written in capitals</source>
        <translation>La vérification d&apos;orthographe ignore les mots écrits en majuscules</translation>
    </message>
</context>
<context>
    <name>OutputCommands</name>
    <message>
        <source>No format is chosen for %1</source>
        <translation>Aucun format n&apos;est choisi pour %1</translation>
    </message>
    <message>
        <source>Width of the picture in screen pixels</source>
        <translation>Largeur de l&apos;image en pixels d&apos;écran</translation>
    </message>
    <message>
        <source>Height of the picture in screen pixels</source>
        <translation>Hauteur de l&apos;image en pixels d&apos;écran</translation>
    </message>
    <message>
        <source>Dots per inch of a bitmap (PNG, BMP, JPG): 96 as on screen, 300 for print. SVG and PDF are drawn as vectors</source>
        <translation>Points par pouce d&apos;une image matricielle (PNG, BMP, JPG) : 96 comme à l&apos;écran, 300 pour l&apos;impression. SVG et PDF sont dessinés en vectoriel</translation>
    </message>
    <message>
        <source>pixels, at</source>
        <translation>pixels, à</translation>
    </message>
    <message>
        <source>dots per inch</source>
        <translation>points par pouce</translation>
    </message>
    <message>
        <source>Picture size:</source>
        <translation>Taille de l&apos;image :</translation>
    </message>
    <message>
        <source>Portable Network Graphic (*.png);;Windows Bitmap (*.bmp);;JPEG (*.jpg)</source>
        <translation>Image PNG (*.png);;Image bitmap Windows (*.bmp);;JPEG (*.jpg)</translation>
    </message>
</context>
<context>
    <name>ProgramInfo</name>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>What&apos;s new?</source>
        <translation>Quoi de neuf ?</translation>
    </message>
    <message>
        <source>What&apos;s new in version %1?</source>
        <translation>Quoi de neuf dans la version %1 ?</translation>
    </message>
</context>
<context>
    <name>ProgramSettings</name>
    <message>
        <source>Please note that all content analysis performed on coded documents<byte value="xd"/>
will be restricted to segments coded as:<byte value="xd"/>
<byte value="xd"/>
%1</source>
        <translation>Veuillez noter que toute analyse de contenu effectuée sur des documents codés<byte value="xd"/>
sera limitée aux segments codés :<byte value="xd"/>
<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Please note that all content analysis performed on coded documents<byte value="xd"/>
will exclude segments coded as:<byte value="xd"/>
<byte value="xd"/>
%1</source>
        <translation>Veuillez noter que toute analyse de contenu effectuée sur des documents codés<byte value="xd"/>
exclura les segments codés :<byte value="xd"/>
<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>The settings could not be written to %1: %2</source>
        <translation>Les paramètres n&apos;ont pas pu être écrits dans %1 : %2</translation>
    </message>
</context>
<context>
    <name>ProgramSettingsDialog</name>
    <message>
        <source>Error on line #%1</source>
        <translation>Erreur à la ligne n° %1</translation>
    </message>
</context>
<context>
    <name>ProjectOpening</name>
    <message>
        <source>%1 cannot be copied to %2</source>
        <translation>%1 ne peut pas être copié vers %2</translation>
    </message>
    <message>
        <source>%1 cannot be opened: Error #%2 - %3</source>
        <translation>%1 ne peut pas être ouvert : erreur n° %2 - %3</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2</source>
        <translation>%1 ne peut pas être ouvert : %2</translation>
    </message>
    <message>
        <source>The index %1 cannot be used: %2</source>
        <translation>L&apos;index %1 ne peut pas être utilisé : %2</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Find...</source>
        <translation>Rechercher...</translation>
    </message>
    <message>
        <source>Copy as bitmap</source>
        <translation>Copier en image matricielle</translation>
    </message>
    <message>
        <source>Copy as Metafile</source>
        <translation>Copier en métafichier</translation>
    </message>
</context>
<context>
    <name>StartDialog</name>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Verbarix Project (*.qpj *.wpj);;All files (*)</source>
        <translation>Projet Verbarix (*.qpj *.wpj);;Tous les fichiers (*)</translation>
    </message>
</context>
<context>
    <name>WordNorms</name>
    <message>
        <source>True</source>
        <translation>Vrai</translation>
    </message>
    <message>
        <source>False</source>
        <translation>Faux</translation>
    </message>
    <message>
        <source>&lt;NONE&gt;</source>
        <translation>&lt;AUCUN&gt;</translation>
    </message>
    <message>
        <source>Preprocessing setting used for those norms: %1</source>
        <translation>Prétraitement utilisé pour ces normes : %1</translation>
    </message>
    <message>
        <source>Lemmatization setting used for those norms: %1</source>
        <translation>Lemmatisation utilisée pour ces normes : %1</translation>
    </message>
    <message>
        <source>Exclusion setting used for those norms: %1</source>
        <translation>Exclusion utilisée pour ces normes : %1</translation>
    </message>
    <message>
        <source>Dictionary used for those norms: %1</source>
        <translation>Dictionnaire utilisé pour ces normes : %1</translation>
    </message>
    <message>
        <source>   Level of analysis different (Level=%1)</source>
        <translation>   Niveau d&apos;analyse différent (niveau=%1)</translation>
    </message>
    <message>
        <source>Category only setting used: %1</source>
        <translation>Option « Catégories seulement » utilisée : %1</translation>
    </message>
    <message>
        <source>Use full path name: %1</source>
        <translation>Chemin complet comme nom : %1</translation>
    </message>
    <message>
        <source>Exclude words equal to category name: %1</source>
        <translation>Exclure les mots égaux au nom de catégorie : %1</translation>
    </message>
    <message>
        <source>Accept numeric characters: %1</source>
        <translation>Accepter les caractères numériques : %1</translation>
    </message>
    <message>
        <source>Case sensitive: %1</source>
        <translation>Respecter la casse : %1</translation>
    </message>
    <message>
        <source>Valid characters used in norm files: %1</source>
        <translation>Caractères valides utilisés dans les fichiers de normes : %1</translation>
    </message>
    <message>
        <source>&lt;none&gt;</source>
        <translation>&lt;aucun&gt;</translation>
    </message>
    <message>
        <source>*** WARNING - DICTIONARY SETTINGS DIFFERS ***</source>
        <translation>*** ATTENTION - LES PARAMÈTRES DU DICTIONNAIRE DIFFÈRENT ***</translation>
    </message>
    <message>
        <source>The reference gives no total number of words: 10,000,000 is assumed.</source>
        <translation>La référence n&apos;indique pas le nombre total de mots : 10 000 000 est supposé.</translation>
    </message>
</context>
<context>
    <name>WordSuggestions</name>
    <message>
        <source>Lemmatization failed</source>
        <translation>Échec de la lemmatisation</translation>
    </message>
    <message>
        <source>SYNONYMS</source>
        <translation>SYNONYMES</translation>
    </message>
    <message>
        <source>ANTONYMS</source>
        <translation>ANTONYMES</translation>
    </message>
    <message>
        <source>RELATED WORDS</source>
        <translation>MOTS APPARENTÉS</translation>
    </message>
    <message>
        <source>SAME START</source>
        <translation>MÊME DÉBUT</translation>
    </message>
</context>
<context>
    <name>vx::ChooseVariablesDialog</name>
    <message>
        <source>Choose Variables</source>
        <translation>Choisir les variables</translation>
    </message>
    <message>
        <source>Text variables to analyze:</source>
        <translation>Variables texte à analyser :</translation>
    </message>
    <message>
        <source>In relation with:</source>
        <translation>En relation avec :</translation>
    </message>
    <message>
        <source>EXPLORE  -  Extract most frequent words, phrases and topics.</source>
        <translation>EXPLORER  -  Extraire les mots, expressions et thèmes les plus fréquents.</translation>
    </message>
    <message>
        <source>RUN EXPERT MODE  -  With dictionaries, crosstab, cooccurrence, etc.</source>
        <translation>MODE EXPERT  -  Avec dictionnaires, tableaux croisés, cooccurrences, etc.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>vx::ConfigurationWizardDialog</name>
    <message>
        <source>Project configuration</source>
        <translation>Configuration du projet</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Select the default language:</source>
        <translation>Choisissez la langue par défaut :</translation>
    </message>
    <message>
        <source>Number of topics desired:</source>
        <translation>Nombre de thèmes souhaité :</translation>
    </message>
</context>
<context>
    <name>vx::DocumentEditorCommand</name>
    <message>
        <source>Case #%1 not found!</source>
        <translation>Cas n° %1 introuvable !</translation>
    </message>
</context>
<context>
    <name>vx::EmptyCategorizationDialog</name>
    <message>
        <source>Create Categorization </source>
        <translation>Créer une catégorisation </translation>
    </message>
    <message>
        <source>This project does not have an associated categorization process file.

Would you like to:</source>
        <translation>Ce projet n&apos;a pas de fichier de processus de catégorisation associé.

Souhaitez-vous :</translation>
    </message>
    <message>
        <source>Open an existing categorization process file?</source>
        <translation>Ouvrir un fichier de processus de catégorisation existant ?</translation>
    </message>
    <message>
        <source>Create a new categorization process file? </source>
        <translation>Créer un nouveau fichier de processus de catégorisation ? </translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Parcourir</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Default exclusion list:</source>
        <translation>Liste d&apos;exclusion par défaut :</translation>
    </message>
    <message>
        <source>Exclusion list (*.EXC *.exc)</source>
        <translation>Liste d&apos;exclusion (*.EXC *.exc)</translation>
    </message>
</context>
<context>
    <name>vx::FrequencyOutput</name>
    <message>
        <source>Copy to clipboard</source>
        <translation>Copier dans le presse-papiers</translation>
    </message>
    <message>
        <source>Table as text</source>
        <translation>Tableau en texte</translation>
    </message>
    <message>
        <source>Table as HTML</source>
        <translation>Tableau en HTML</translation>
    </message>
    <message>
        <source>Selected rows</source>
        <translation>Lignes sélectionnées</translation>
    </message>
    <message>
        <source>Save Word count table</source>
        <translation>Enregistrer le tableau des fréquences de mots</translation>
    </message>
    <message>
        <source>Frequency table</source>
        <translation>Tableau des fréquences</translation>
    </message>
    <message>
        <source>Please select rows to chart</source>
        <translation>Veuillez sélectionner les lignes à représenter dans le graphique</translation>
    </message>
</context>
<context>
    <name>vx::HelpDesk</name>
    <message>
        <source>The help of Verbarix is not installed.</source>
        <translation>L&apos;aide de Verbarix n&apos;est pas installée.</translation>
    </message>
</context>
<context>
    <name>vx::HelpViewer</name>
    <message>
        <source>Verbarix Help</source>
        <translation>Aide de Verbarix</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <source>Show the page shown before this one</source>
        <translation>Afficher la page affichée avant celle-ci</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Show the next page again</source>
        <translation>Afficher de nouveau la page suivante</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Sommaire</translation>
    </message>
    <message>
        <source>Show the manual&apos;s table of contents</source>
        <translation>Afficher la table des matières du manuel</translation>
    </message>
    <message>
        <source>Search the manual</source>
        <translation>Rechercher dans le manuel</translation>
    </message>
    <message>
        <source>Type one or more words and press Enter: the pages holding all of them are listed</source>
        <translation>Tapez un ou plusieurs mots et appuyez sur Entrée : les pages qui les contiennent tous sont listées</translation>
    </message>
    <message>
        <source>Search:</source>
        <translation>Rechercher :</translation>
    </message>
    <message>
        <source>No page holds &quot;%1&quot;.</source>
        <translation>Aucune page ne contient « %1 ».</translation>
    </message>
</context>
<context>
    <name>vx::MainCommands</name>
    <message>
        <source>Filter Cases...</source>
        <translation>Filtrer les cas...</translation>
    </message>
    <message>
        <source>Edit Document...</source>
        <translation>Modifier le document...</translation>
    </message>
    <message>
        <source>Edit Case Descriptors</source>
        <translation>Modifier les descripteurs de cas</translation>
    </message>
    <message>
        <source>Import Settings...</source>
        <translation>Importer les paramètres...</translation>
    </message>
    <message>
        <source>Program Settings...</source>
        <translation>Paramètres du programme...</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Table of Content...</source>
        <translation>Sommaire...</translation>
    </message>
    <message>
        <source>Verbarix Home Page</source>
        <translation>Site web de Verbarix</translation>
    </message>
    <message>
        <source>Quennick Labs Home Page</source>
        <translation>Site web de Quennick Labs</translation>
    </message>
    <message>
        <source>Email Quennick Labs</source>
        <translation>Écrire à Quennick Labs</translation>
    </message>
    <message>
        <source>Check for Updates...</source>
        <translation>Rechercher des mises à jour...</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>À propos...</translation>
    </message>
    <message>
        <source>The help of Verbarix is not installed.</source>
        <translation>L&apos;aide de Verbarix n&apos;est pas installée.</translation>
    </message>
    <message>
        <source>The program settings could not be saved: %1</source>
        <translation>Les paramètres du programme n&apos;ont pas pu être enregistrés : %1</translation>
    </message>
    <message>
        <source>Changes to the temporary folder location will only be implemented after restarting Verbarix</source>
        <translation>Le changement d&apos;emplacement du dossier temporaire ne prendra effet qu&apos;après le redémarrage de Verbarix</translation>
    </message>
    <message>
        <source>Import Settings</source>
        <translation>Importer les paramètres</translation>
    </message>
    <message>
        <source>Quennick Project (*.qpj *.wpj)</source>
        <translation>Projet Quennick (*.qpj *.wpj)</translation>
    </message>
    <message>
        <source>Save ini</source>
        <translation>Enregistrement des paramètres</translation>
    </message>
    <message>
        <source>Spelling dictionaries come from the system&apos;s hunspell-* packages (for example hunspell-fr); install or remove them with the system&apos;s package manager. The list of dictionaries is now read again.</source>
        <translation>Les dictionnaires orthographiques proviennent des paquets hunspell-* du système (par exemple hunspell-fr) ; installez-les ou supprimez-les avec le gestionnaire de paquets du système. La liste des dictionnaires est maintenant relue.</translation>
    </message>
</context>
<context>
    <name>vx::MainWindow</name>
    <message>
        <source>Choosing the variables to analyse</source>
        <translation>Le choix des variables à analyser</translation>
    </message>
</context>
<context>
    <name>vx::NormCommands</name>
    <message>
        <source>Save as a norm file...</source>
        <translation>Enregistrer comme fichier de normes...</translation>
    </message>
    <message>
        <source>Save as word frequencies...</source>
        <translation>Enregistrer comme fréquences de mots...</translation>
    </message>
    <message>
        <source>Compare to norm file...</source>
        <translation>Comparer à un fichier de normes...</translation>
    </message>
    <message>
        <source>Compare to word frequencies...</source>
        <translation>Comparer à des fréquences de mots...</translation>
    </message>
    <message>
        <source>Remove norm statistics</source>
        <translation>Retirer les statistiques de normes</translation>
    </message>
    <message>
        <source>File %1 saved!</source>
        <translation>Fichier %1 enregistré !</translation>
    </message>
    <message>
        <source>Save as a norm file</source>
        <translation>Enregistrer comme fichier de normes</translation>
    </message>
    <message>
        <source>Word norms (*.wnorm)</source>
        <translation>Normes de mots (*.wnorm)</translation>
    </message>
    <message>
        <source>Save as word frequencies</source>
        <translation>Enregistrer comme fréquences de mots</translation>
    </message>
    <message>
        <source>Frequency List (*.wfreq)</source>
        <translation>Liste de fréquences (*.wfreq)</translation>
    </message>
    <message>
        <source>Compare to norm file</source>
        <translation>Comparer à un fichier de normes</translation>
    </message>
    <message>
        <source>Compare to word frequencies</source>
        <translation>Comparer à des fréquences de mots</translation>
    </message>
    <message>
        <source>Frequency list (*.wfreq *.wfl)</source>
        <translation>Liste de fréquences (*.wfreq *.wfl)</translation>
    </message>
    <message>
        <source>Expected frequency</source>
        <translation>Fréquence attendue</translation>
    </message>
    <message>
        <source>Deviation</source>
        <translation>Écart</translation>
    </message>
    <message>
        <source>Z value</source>
        <translation>Valeur Z</translation>
    </message>
    <message>
        <source>P value</source>
        <translation>Valeur p</translation>
    </message>
</context>
<context>
    <name>vx::OptionControls</name>
    <message>
        <source>Processes:</source>
        <translation>Traitements :</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Preprocessor:</source>
        <translation>Prétraitement :</translation>
    </message>
    <message>
        <source>Stemming:</source>
        <translation>Racinisation :</translation>
    </message>
    <message>
        <source>Lemmatization exceptions and the words the last run substituted</source>
        <translation>Exceptions de lemmatisation et mots substitués par la dernière analyse</translation>
    </message>
    <message>
        <source>Lemmatization:</source>
        <translation>Lemmatisation :</translation>
    </message>
    <message>
        <source>Character recognition:</source>
        <translation>Reconnaissance des caractères :</translation>
    </message>
    <message>
        <source>Add characters appearing:</source>
        <translation>Ajouter les caractères apparaissant :</translation>
    </message>
    <message>
        <source>Anywhere:</source>
        <translation>N&apos;importe où :</translation>
    </message>
    <message>
        <source>Embedded in words:</source>
        <translation>À l&apos;intérieur des mots :</translation>
    </message>
    <message>
        <source>Case sensitive</source>
        <translation>Respecter la casse</translation>
    </message>
    <message>
        <source>Accept &amp;numeric characters</source>
        <translation>Accepter les caractères &amp;numériques</translation>
    </message>
    <message>
        <source>Text to include:</source>
        <translation>Texte à inclure :</translation>
    </message>
    <message>
        <source>Don&apos;t process text within &amp;braces</source>
        <translation>Ne pas traiter le texte entre &amp;accolades</translation>
    </message>
    <message>
        <source>Process &amp;only text within brackets</source>
        <translation>Traiter &amp;uniquement le texte entre crochets</translation>
    </message>
    <message>
        <source>Don&apos;t process text within brackets</source>
        <translation>Ne pas traiter le texte entre crochets</translation>
    </message>
    <message>
        <source>Ignore duplicate:</source>
        <translation>Ignorer les doublons :</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Documents</translation>
    </message>
    <message>
        <source>Analyze the first</source>
        <translation>Analyser les</translation>
    </message>
    <message>
        <source>words.</source>
        <translation>premiers mots.</translation>
    </message>
    <message>
        <source>Up to the end of the paragraph</source>
        <translation>Jusqu&apos;à la fin du paragraphe</translation>
    </message>
    <message>
        <source>Convert Emojis to text</source>
        <translation>Convertir les émojis en texte</translation>
    </message>
    <message>
        <source>Case processing:</source>
        <translation>Traitement des cas :</translation>
    </message>
    <message>
        <source>Include cases with missing values</source>
        <translation>Inclure les cas avec des valeurs manquantes</translation>
    </message>
    <message>
        <source>Random &amp;sample: 1 out of:</source>
        <translation>&amp;Échantillon aléatoire : 1 sur :</translation>
    </message>
    <message>
        <source>Weighting variable:</source>
        <translation>Variable de pondération :</translation>
    </message>
    <message>
        <source>Post processing options:</source>
        <translation>Options de post-traitement :</translation>
    </message>
    <message>
        <source>Keep a maximum of</source>
        <translation>Conserver au maximum</translation>
    </message>
    <message>
        <source>items based on</source>
        <translation>éléments selon</translation>
    </message>
    <message>
        <source>Add words with:</source>
        <translation>Ajouter les mots avec :</translation>
    </message>
    <message>
        <source>case occurrence (else frequency) higher or equal to:</source>
        <translation>nombre de cas (sinon fréquence) supérieur ou égal à :</translation>
    </message>
    <message>
        <source>Remove any items with:</source>
        <translation>Retirer les éléments avec :</translation>
    </message>
    <message>
        <source>case occurrence (else frequency) less than:</source>
        <translation>nombre de cas (sinon fréquence) inférieur à :</translation>
    </message>
    <message>
        <source>Remove any items occurring in more than </source>
        <translation>Retirer les éléments présents dans plus de </translation>
    </message>
    <message>
        <source>percent of cases</source>
        <translation>pour cent des cas</translation>
    </message>
    <message>
        <source>Leave categories equal to zero</source>
        <translation>Conserver les catégories égales à zéro</translation>
    </message>
    <message>
        <source>Language Resources:</source>
        <translation>Ressources linguistiques :</translation>
    </message>
    <message>
        <source>Available:</source>
        <translation>Disponibles :</translation>
    </message>
    <message>
        <source>Active spelling dictionary:</source>
        <translation>Dictionnaire orthographique actif :</translation>
    </message>
    <message>
        <source>Active thesaurus:</source>
        <translation>Thésaurus actif :</translation>
    </message>
    <message>
        <source>Ignore words containing numbers</source>
        <translation>Ignorer les mots contenant des chiffres</translation>
    </message>
    <message>
        <source>Ignore words in uppercase</source>
        <translation>Ignorer les mots en majuscules</translation>
    </message>
    <message>
        <source>Add or Remove Language Resources</source>
        <translation>Ajouter ou retirer des ressources linguistiques</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>Niveau :</translation>
    </message>
    <message>
        <source>Up to level</source>
        <translation>Jusqu&apos;au niveau</translation>
    </message>
    <message>
        <source>As shown</source>
        <translation>Comme affiché</translation>
    </message>
    <message>
        <source>Use full path as category name</source>
        <translation>Utiliser le chemin complet comme nom de catégorie</translation>
    </message>
    <message>
        <source>Categories only</source>
        <translation>Catégories seulement</translation>
    </message>
    <message>
        <source>Allow overlaps</source>
        <translation>Autoriser les chevauchements</translation>
    </message>
    <message>
        <source>Show warnings</source>
        <translation>Afficher les avertissements</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucune</translation>
    </message>
</context>
<context>
    <name>vx::ProgramSettingsDialog</name>
    <message>
        <source>Program Settings</source>
        <translation>Paramètres du programme</translation>
    </message>
    <message>
        <source>Flat tables (without grid lines)</source>
        <translation>Tableaux plats (sans quadrillage)</translation>
    </message>
    <message>
        <source>Color scheme:</source>
        <translation>Jeu de couleurs :</translation>
    </message>
    <message>
        <source>Percent decimal places:</source>
        <translation>Décimales des pourcentages :</translation>
    </message>
    <message>
        <source>Show paragraph marks in keyword-in-context lists</source>
        <translation>Afficher les marques de paragraphe dans les listes de mots-clés en contexte</translation>
    </message>
    <message>
        <source>Treatment of items not found in norm files:</source>
        <translation>Traitement des éléments absents des fichiers de normes :</translation>
    </message>
    <message>
        <source>Leave cells empty</source>
        <translation>Laisser les cellules vides</translation>
    </message>
    <message>
        <source>Set expected frequency to lowest frequency</source>
        <translation>Fixer la fréquence attendue à la fréquence la plus basse</translation>
    </message>
    <message>
        <source>Log all dictionary changes</source>
        <translation>Journaliser toutes les modifications des dictionnaires</translation>
    </message>
    <message>
        <source>Disable all Internet access</source>
        <translation>Désactiver tout accès à Internet</translation>
    </message>
    <message>
        <source>RTF to Text compatibility mode for non-english languages</source>
        <translation>Mode de compatibilité RTF vers texte pour les langues autres que l&apos;anglais</translation>
    </message>
    <message>
        <source>Remember dictionary panel sizes</source>
        <translation>Mémoriser la taille des panneaux des dictionnaires</translation>
    </message>
    <message>
        <source>Display startup screen</source>
        <translation>Afficher l&apos;écran de démarrage</translation>
    </message>
    <message>
        <source>Check for updates (once per month)</source>
        <translation>Rechercher des mises à jour (une fois par mois)</translation>
    </message>
    <message>
        <source>Clear crosstab cells equal to zero</source>
        <translation>Vider les cellules du tableau croisé égales à zéro</translation>
    </message>
    <message>
        <source>Debug Mode</source>
        <translation>Mode débogage</translation>
    </message>
    <message>
        <source>Client Debug Mode</source>
        <translation>Mode débogage du client</translation>
    </message>
    <message>
        <source>Temporary data folder:</source>
        <translation>Dossier des données temporaires :</translation>
    </message>
    <message>
        <source>System default (%1)</source>
        <translation>Valeur par défaut du système (%1)</translation>
    </message>
    <message>
        <source>Custom path</source>
        <translation>Chemin personnalisé</translation>
    </message>
    <message>
        <source>Browse disk for default output folder</source>
        <translation>Parcourir le disque pour choisir le dossier de sortie par défaut</translation>
    </message>
    <message>
        <source>Temporary folder</source>
        <translation>Dossier temporaire</translation>
    </message>
</context>
<context>
    <name>vx::SplashWindow</name>
    <message>
        <source>Verbarix</source>
        <translation>Verbarix</translation>
    </message>
    <message>
        <source>Program path...</source>
        <translation>Dossier du programme...</translation>
    </message>
    <message>
        <source>User configuration path...</source>
        <translation>Dossier de configuration de l&apos;utilisateur...</translation>
    </message>
    <message>
        <source>Global configuration path...</source>
        <translation>Dossier de configuration globale...</translation>
    </message>
    <message>
        <source>The folder %1 could not be opened.</source>
        <translation>Le dossier %1 n&apos;a pas pu être ouvert.</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;%1&quot;&gt;Quennick Labs Web Site&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;%1&quot;&gt;Site web de Quennick Labs&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Internet connection forbidden!</source>
        <translation>Connexion Internet interdite !</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>aa</source>
        <extracomment>The translator&apos;s credit on the splash window and in the About box, e.g. &quot;French translation by ...&quot;. Left as &quot;aa&quot;, no credit is shown.</extracomment>
        <translation>Traduction française : l&apos;équipe Verbarix</translation>
    </message>
</context>
<context>
    <name>vx::StartDialog</name>
    <message>
        <source>Create a new project</source>
        <translation>Créer un nouveau projet</translation>
    </message>
    <message>
        <source>Open an existing project</source>
        <translation>Ouvrir un projet existant</translation>
    </message>
    <message>
        <source>Re-open a recently opened project</source>
        <translation>Rouvrir un projet récent</translation>
    </message>
    <message>
        <source>Don&apos;t show this dialog in the future</source>
        <translation>Ne plus afficher cette boîte de dialogue</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>vx::SuggestionPage</name>
    <message>
        <source>Less</source>
        <translation>Moins</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Plus</translation>
    </message>
    <message>
        <source>To categorization dictionary..</source>
        <translation>Vers le dictionnaire de catégorisation..</translation>
    </message>
    <message>
        <source>To exclusion list</source>
        <translation>Vers la liste d&apos;exclusion</translation>
    </message>
    <message>
        <source>Keyword-In-Context...</source>
        <translation>Mot-clé en contexte...</translation>
    </message>
    <message>
        <source>Sort suggestions</source>
        <translation>Trier les suggestions</translation>
    </message>
    <message>
        <source>Alphabetically</source>
        <translation>Par ordre alphabétique</translation>
    </message>
    <message>
        <source>By Frequency</source>
        <translation>Par fréquence</translation>
    </message>
    <message>
        <source>  *** WAIT ***</source>
        <translation>  *** PATIENTEZ ***</translation>
    </message>
    <message>
        <source>The suggestions could not be found: %1</source>
        <translation>Les suggestions sont introuvables : %1</translation>
    </message>
</context>
<context>
    <name>vx::UpdateCheck</name>
    <message>
        <source>No update address is set (&quot;Update address&quot; of [OPTIONS] in the program settings).</source>
        <translation>Aucune adresse de mise à jour n&apos;est définie (« Update address » de [OPTIONS] dans les paramètres du programme).</translation>
    </message>
    <message>
        <source>The update address &quot;%1&quot; is not an http or https address.</source>
        <translation>L&apos;adresse de mise à jour « %1 » n&apos;est pas une adresse http ou https.</translation>
    </message>
    <message>
        <source>Connecting to %1</source>
        <translation>Connexion à %1</translation>
    </message>
    <message>
        <source>Update check cancelled</source>
        <translation>Recherche de mises à jour annulée</translation>
    </message>
    <message>
        <source>%1 (HTTP %2) is not an update control file.</source>
        <translation>%1 (HTTP %2) n&apos;est pas un fichier de contrôle de mise à jour.</translation>
    </message>
    <message>
        <source>Version %1 is available: %2</source>
        <translation>La version %1 est disponible : %2</translation>
    </message>
    <message>
        <source>No new version available</source>
        <translation>Aucune nouvelle version disponible</translation>
    </message>
</context>
<context>
    <name>vx::WebUpdateDialog</name>
    <message>
        <source>Web update</source>
        <translation>Mise à jour par Internet</translation>
    </message>
    <message>
        <source>Checking for updates</source>
        <translation>Recherche de mises à jour</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Fichier :</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>A new version of Verbarix is available: %1<byte value="xd"/>
%2</source>
        <translation>Une nouvelle version de Verbarix est disponible : %1<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>No new version available</source>
        <translation>Aucune nouvelle version disponible</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source><byte value="xd"/>Update discontinued</source>
        <translation><byte value="xd"/>Mise à jour interrompue</translation>
    </message>
    <message>
        <source>File progress: %1</source>
        <translation>Progression du fichier : %1</translation>
    </message>
</context>
<context>
    <name>vx::WordGrid</name>
    <message>
        <source>Sorting grid</source>
        <translation>Tri du tableau</translation>
    </message>
    <message>
        <source>Finished sorting</source>
        <translation>Tri terminé</translation>
    </message>
</context>
<context>
    <name>vx::WordGridModel</name>
    <message>
        <source>FREQUENCY</source>
        <translation>FRÉQUENCE</translation>
    </message>
    <message>
        <source>% SHOWN</source>
        <translation>% AFFICHÉ</translation>
    </message>
    <message>
        <source>% PROCESSED</source>
        <translation>% TRAITÉ</translation>
    </message>
    <message>
        <source>% TOTAL</source>
        <translation>% TOTAL</translation>
    </message>
    <message>
        <source>NO. CASES</source>
        <translation>NB CAS</translation>
    </message>
    <message>
        <source>% CASES</source>
        <translation>% CAS</translation>
    </message>
    <message>
        <source>TF • IDF</source>
        <translation>TF • IDF</translation>
    </message>
    <message>
        <source>Expected</source>
        <translation>Attendu</translation>
    </message>
    <message>
        <source>Deviation</source>
        <translation>Écart</translation>
    </message>
    <message>
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>P (2-tails)</source>
        <translation>P (bilatéral)</translation>
    </message>
</context>
<context>
    <name>vx::ProgramInfo</name>
    <message>
        <source>%1 does not exist.</source>
        <translation>%1 n'existe pas.</translation>
    </message>
    <message>
        <source>%1 holds no readable &quot;%2&quot;.</source>
        <translation>%1 ne contient pas de « %2 » lisible.</translation>
    </message>
    <message>
        <source>%1: the member &quot;%2&quot; is too large.</source>
        <translation>%1 : le membre « %2 » est trop grand.</translation>
    </message>
    <message>
        <source>%1: the member &quot;%2&quot; names a folder and is not read.</source>
        <translation>%1 : le membre « %2 » désigne un dossier et n'est pas lu.</translation>
    </message>
</context>
</TS>
