<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>DefinitionWindow</name>
    <message>
        <source> WordNet definition(s) of %1</source>
        <translation> Définition(s) WordNet de %1</translation>
    </message>
    <message>
        <source>View definition</source>
        <translation>Voir la définition</translation>
    </message>
</context>
<context>
    <name>ExtractionSettings</name>
    <message>
        <source>Find topics by non-negative matrix factorization: every word loads 0 or more on a topic</source>
        <translation>Trouver les thèmes par factorisation en matrices non négatives : chaque mot a une charge nulle ou positive sur un thème</translation>
    </message>
    <message>
        <source>Find topics by factor analysis of the words&apos; correlations: loadings may be negative</source>
        <translation>Trouver les thèmes par analyse factorielle des corrélations entre les mots : les charges peuvent être négatives</translation>
    </message>
    <message>
        <source>The text unit in which words must occur together to form a topic</source>
        <translation>L&apos;unité de texte dans laquelle les mots doivent apparaître ensemble pour former un thème</translation>
    </message>
    <message>
        <source>The lowest loading a word needs to be listed among a topic&apos;s keywords</source>
        <translation>La charge minimale qu&apos;un mot doit avoir pour figurer parmi les mots-clés d&apos;un thème</translation>
    </message>
    <message>
        <source>Start the factorization from a new random point at each run</source>
        <translation>Démarrer la factorisation d&apos;un nouveau point aléatoire à chaque exécution</translation>
    </message>
    <message>
        <source>Start from the seed given, so that a run gives the same topics again</source>
        <translation>Démarrer de la graine indiquée, pour qu&apos;une exécution redonne les mêmes thèmes</translation>
    </message>
    <message>
        <source>The seed of a repeatable run</source>
        <translation>La graine d&apos;une exécution reproductible</translation>
    </message>
    <message>
        <source>Add the inflected forms and synonyms of each topic&apos;s words to the topic</source>
        <translation>Ajouter à chaque thème les formes fléchies et les synonymes de ses mots</translation>
    </message>
    <message>
        <source>How closely a word must relate to a topic to be added to it</source>
        <translation>Le degré de proximité qu&apos;un mot doit avoir avec un thème pour y être ajouté</translation>
    </message>
    <message>
        <source>Also add the misspellings of each topic&apos;s words found in the documents</source>
        <translation>Ajouter aussi les fautes d&apos;orthographe des mots de chaque thème trouvées dans les documents</translation>
    </message>
    <message>
        <source>Weigh each word by its loading when topics are saved or analyzed</source>
        <translation>Pondérer chaque mot par sa charge quand les thèmes sont enregistrés ou analysés</translation>
    </message>
    <message>
        <source>The fewest words a phrase may have</source>
        <translation>Le plus petit nombre de mots d&apos;une expression</translation>
    </message>
    <message>
        <source>The most words a phrase may have</source>
        <translation>Le plus grand nombre de mots d&apos;une expression</translation>
    </message>
    <message>
        <source>Leave out phrases whose first or last word is on the exclusion list</source>
        <translation>Exclure les expressions dont le premier ou le dernier mot figure dans la liste d&apos;exclusion</translation>
    </message>
    <message>
        <source>Leave out phrases the categorization dictionary already holds</source>
        <translation>Exclure les expressions que contient déjà le dictionnaire de catégorisation</translation>
    </message>
    <message>
        <source>Only the most frequent phrases up to this number are kept</source>
        <translation>Seules les expressions les plus fréquentes, jusqu&apos;à ce nombre, sont conservées</translation>
    </message>
    <message>
        <source>Leave out the entities the categorization dictionary already holds</source>
        <translation>Exclure les entités que contient déjà le dictionnaire de catégorisation</translation>
    </message>
    <message>
        <source>Leave out common words that are capitalized only at the start of a sentence</source>
        <translation>Exclure les mots courants qui ne prennent une majuscule qu&apos;en début de phrase</translation>
    </message>
    <message>
        <source>Entities found fewer times than this are not listed</source>
        <translation>Les entités trouvées moins souvent que ceci ne sont pas listées</translation>
    </message>
    <message>
        <source>Do not list unknown words the categorization dictionary already holds</source>
        <translation>Ne pas lister les mots inconnus que contient déjà le dictionnaire de catégorisation</translation>
    </message>
    <message>
        <source>Suggest the dictionary&apos;s own words as corrections of misspelled words</source>
        <translation>Proposer les mots du dictionnaire comme corrections des mots mal orthographiés</translation>
    </message>
    <message>
        <source>How close to a misspelled word a suggestion must be to be offered</source>
        <translation>Le degré de proximité qu&apos;une suggestion doit avoir avec le mot mal orthographié pour être proposée</translation>
    </message>
    <message>
        <source>Unknown words found fewer times than this are not listed</source>
        <translation>Les mots inconnus trouvés moins souvent que ceci ne sont pas listés</translation>
    </message>
    <message>
        <source>Also look for misspellings of the words inside the dictionary&apos;s phrases</source>
        <translation>Rechercher aussi les fautes d&apos;orthographe des mots à l&apos;intérieur des expressions du dictionnaire</translation>
    </message>
</context>
<context>
    <name>LexiconCommands</name>
    <message>
        <source> Definition of category %1</source>
        <translation> Définition de la catégorie %1</translation>
    </message>
</context>
<context>
    <name>NamedEntities</name>
    <message>
        <source>Extracting Named Entities: %1%</source>
        <translation>Extraction des entités nommées : %1 %</translation>
    </message>
</context>
<context>
    <name>PhraseOptionsDialog</name>
    <message>
        <source> already exists! Overwrite this file?</source>
        <translation> existe déjà ! Écraser ce fichier ?</translation>
    </message>
</context>
<context>
    <name>PhrasePages</name>
    <message>
        <source>To categorization dictionary...</source>
        <translation>Vers le dictionnaire de catégorisation...</translation>
    </message>
    <message>
        <source>Remove from the list</source>
        <translation>Retirer de la liste</translation>
    </message>
    <message>
        <source>Keyword-In-Context...</source>
        <translation>Mot-clé en contexte (KWIC)...</translation>
    </message>
</context>
<context>
    <name>PhraseRun</name>
    <message>
        <source>Extracting phrases</source>
        <translation>Extraction des expressions</translation>
    </message>
    <message>
        <source>Cleaning phrases (It may be long)</source>
        <translation>Nettoyage des expressions (cela peut être long)</translation>
    </message>
</context>
<context>
    <name>PhraseSessionCommands</name>
    <message>
        <source>The analysis of the phrases failed: %1</source>
        <translation>L&apos;analyse des expressions a échoué : %1</translation>
    </message>
    <message>
        <source>Phrase list</source>
        <translation>Liste d&apos;expressions</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Nom du fichier</translation>
    </message>
    <message>
        <source>Please select rows to chart</source>
        <translation>Veuillez sélectionner les lignes à représenter</translation>
    </message>
</context>
<context>
    <name>PhraseWindow</name>
    <message>
        <source>Min cases:</source>
        <translation>Cas min. :</translation>
    </message>
    <message>
        <source>Min frequency:</source>
        <translation>Fréquence min. :</translation>
    </message>
    <message>
        <source>Phrases found fewer times (or in fewer cases) than this are not listed</source>
        <translation>Les expressions trouvées moins souvent (ou dans moins de cas) que ceci ne sont pas listées</translation>
    </message>
</context>
<context>
    <name>PhraseWindowControls</name>
    <message>
        <source>Add selected phrases to dictionaries</source>
        <translation>Ajouter les expressions sélectionnées aux dictionnaires</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Adjust extraction settings</source>
        <translation>Régler les paramètres d&apos;extraction</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Extract phrases</source>
        <translation>Extraire des expressions</translation>
    </message>
    <message>
        <source>Guidelines</source>
        <translation>Repères</translation>
    </message>
    <message>
        <source>Keyword retrieval</source>
        <translation>Recherche par mot-clé</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtre</translation>
    </message>
    <message>
        <source>Filter phrases</source>
        <translation>Filtrer les expressions</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Pivoter</translation>
    </message>
    <message>
        <source>Rotate column labels</source>
        <translation>Pivoter les étiquettes de colonnes</translation>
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
        <source>Map</source>
        <translation>Carte</translation>
    </message>
    <message>
        <source>Map selected items</source>
        <translation>Cartographier les éléments sélectionnés</translation>
    </message>
    <message>
        <source>Co-occurrences</source>
        <translation>Cooccurrences</translation>
    </message>
    <message>
        <source>Perform cooccurrence analysis on phrases</source>
        <translation>Effectuer une analyse de cooccurrence sur les expressions</translation>
    </message>
    <message>
        <source>Crosstab</source>
        <translation>Tableau croisé</translation>
    </message>
    <message>
        <source>Perform crosstab on phrases</source>
        <translation>Effectuer un tableau croisé sur les expressions</translation>
    </message>
    <message>
        <source>Tableau</source>
        <translation>Tableau</translation>
    </message>
    <message>
        <source>Send to Tableau</source>
        <translation>Envoyer vers Tableau</translation>
    </message>
    <message>
        <source>Phrases</source>
        <translation>Expressions</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Fréquence</translation>
    </message>
    <message>
        <source>Case occurrence</source>
        <translation>Occurrence dans les cas</translation>
    </message>
    <message>
        <source>Phrase length</source>
        <translation>Longueur de l&apos;expression</translation>
    </message>
    <message>
        <source>TF x IDF</source>
        <translation>TF x IDF</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Conserver</translation>
    </message>
    <message>
        <source>Append table to report</source>
        <translation>Ajouter le tableau au rapport</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save phrases</source>
        <translation>Enregistrer les expressions</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Print phrases</source>
        <translation>Imprimer les expressions</translation>
    </message>
    <message>
        <source>»</source>
        <translation>»</translation>
    </message>
    <message>
        <source>Dictionaries</source>
        <translation>Dictionnaires</translation>
    </message>
    <message>
        <source>Comparison</source>
        <translation>Comparaison</translation>
    </message>
    <message>
        <source>Overlaps</source>
        <translation>Chevauchements</translation>
    </message>
</context>
<context>
    <name>ReplacementDialog</name>
    <message>
        <source>Automatic Replacement file (*.wrpl)</source>
        <translation>Fichier de remplacements automatiques (*.wrpl)</translation>
    </message>
    <message>
        <source>Tab delimited file (*.tab *.tsv)</source>
        <translation>Fichier délimité par tabulations (*.tab *.tsv)</translation>
    </message>
    <message>
        <source>Choose spelling dictionary</source>
        <translation>Choisir le dictionnaire orthographique</translation>
    </message>
    <message>
        <source>Active spell checking dictionaries:</source>
        <translation>Dictionnaires actifs de vérification orthographique :</translation>
    </message>
    <message>
        <source>More dictionaries come with the system&apos;s hunspell packages (hunspell-fr, hunspell-de-de...).</source>
        <translation>D&apos;autres dictionnaires sont fournis par les paquets hunspell du système (hunspell-fr, hunspell-de-de...).</translation>
    </message>
</context>
<context>
    <name>ThesaurusPackage</name>
    <message>
        <source>Lines without a whole number were skipped in &quot;%1&quot;</source>
        <translation>Des lignes sans nombre entier ont été ignorées dans « %1 »</translation>
    </message>
    <message>
        <source>Cannot find the lemma of %1</source>
        <translation>Impossible de trouver le lemme de %1</translation>
    </message>
</context>
<context>
    <name>UnknownWords</name>
    <message>
        <source>The search leaves out the words of the named entities found by the last named-entity search of this session, so its list changes after such a search.</source>
        <translation>La recherche laisse de côté les mots des entités nommées trouvées par la dernière recherche d&apos;entités nommées de cette session : sa liste change donc après une telle recherche.</translation>
    </message>
    <message>
        <source>1 unknown word</source>
        <translation>1 mot inconnu</translation>
    </message>
    <message>
        <source>%1 unknown words</source>
        <translation>%1 mots inconnus</translation>
    </message>
    <message>
        <source>%1, names included: no named entities have been searched in this session.</source>
        <translation>%1, noms compris : aucune entité nommée n&apos;a été recherchée dans cette session.</translation>
    </message>
    <message>
        <source>%1; %2 more left out as words of the named entities found in this session.</source>
        <translation>%1 ; %2 autres laissés de côté comme mots des entités nommées trouvées dans cette session.</translation>
    </message>
    <message>
        <source>Misspellings %1</source>
        <translation>Fautes d&apos;orthographe %1</translation>
    </message>
</context>
<context>
    <name>UnknownWordsWindow</name>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Search unknown words</source>
        <translation>Rechercher les mots inconnus</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Adjust extraction settings</source>
        <translation>Régler les paramètres d&apos;extraction</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save phrases</source>
        <translation>Enregistrer les expressions</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Print phrases</source>
        <translation>Imprimer les expressions</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Conserver</translation>
    </message>
    <message>
        <source>Append table to report
Press SHIFT key to edit/enter description</source>
        <translation>Ajouter le tableau au rapport
Maintenez la touche MAJ pour saisir ou modifier une description</translation>
    </message>
    <message>
        <source>CATEGORIES &amp; WORDS</source>
        <translation>CATÉGORIES ET MOTS</translation>
    </message>
    <message>
        <source>FREQ</source>
        <translation>FRÉQ.</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Catégories</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Autres</translation>
    </message>
    <message>
        <source>Actions to be performed:</source>
        <translation>Actions à effectuer :</translation>
    </message>
    <message>
        <source>&amp;Perform actions</source>
        <translation>&amp;Effectuer les actions</translation>
    </message>
    <message>
        <source>Dictionaries</source>
        <translation>Dictionnaires</translation>
    </message>
    <message>
        <source> Add to Spell Dictionary</source>
        <translation> Ajouter au dictionnaire orthographique</translation>
    </message>
    <message>
        <source>Remove Action</source>
        <translation>Retirer l&apos;action</translation>
    </message>
    <message>
        <source>Replace in text</source>
        <translation>Remplacer dans le texte</translation>
    </message>
    <message>
        <source>Add to Substitution</source>
        <translation>Ajouter aux substitutions</translation>
    </message>
    <message>
        <source>Categorize</source>
        <translation>Catégoriser</translation>
    </message>
    <message>
        <source>Keyword-In-Context</source>
        <translation>Mot-clé en contexte</translation>
    </message>
</context>
<context>
    <name>vx::DefinitionWindow</name>
    <message>
        <source>Definitions</source>
        <translation>Définitions</translation>
    </message>
</context>
<context>
    <name>vx::ExtractionSettingsDialog</name>
    <message>
        <source>(none: choose...)</source>
        <translation>(aucun : choisir...)</translation>
    </message>
    <message>
        <source>Extraction Settings</source>
        <translation>Paramètres d&apos;extraction</translation>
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
        <source>Misspellings</source>
        <translation>Fautes d&apos;orthographe</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>NNMF</source>
        <translation>NNMF</translation>
    </message>
    <message>
        <source>Factor Analysis </source>
        <translation>Analyse factorielle </translation>
    </message>
    <message>
        <source>Method:</source>
        <translation>Méthode :</translation>
    </message>
    <message>
        <source>by Document</source>
        <translation>par document</translation>
    </message>
    <message>
        <source>by Paragraph</source>
        <translation>par paragraphe</translation>
    </message>
    <message>
        <source>by Sentence</source>
        <translation>par phrase</translation>
    </message>
    <message>
        <source>Segmentation:</source>
        <translation>Segmentation :</translation>
    </message>
    <message>
        <source>Loading:</source>
        <translation>Charge :</translation>
    </message>
    <message>
        <source>Seed:</source>
        <translation>Graine :</translation>
    </message>
    <message>
        <source>Random</source>
        <translation>Aléatoire</translation>
    </message>
    <message>
        <source>Fixed:</source>
        <translation>Fixe :</translation>
    </message>
    <message>
        <source>Generate a random number to be used as a random seed</source>
        <translation>Générer un nombre aléatoire à utiliser comme graine</translation>
    </message>
    <message>
        <source>Pruning</source>
        <translation>Élagage</translation>
    </message>
    <message>
        <source>Removes poorly correlated words to speed up factor analysis</source>
        <translation>Retire les mots peu corrélés pour accélérer l&apos;analyse factorielle</translation>
    </message>
    <message>
        <source>Topic Enrichment</source>
        <translation>Enrichissement des thèmes</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Faible</translation>
    </message>
    <message>
        <source>Moderate</source>
        <translation>Modérée</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Élevée</translation>
    </message>
    <message>
        <source>Highest</source>
        <translation>Très élevée</translation>
    </message>
    <message>
        <source>Default confidence level:</source>
        <translation>Niveau de confiance par défaut :</translation>
    </message>
    <message>
        <source>Check for misspelling</source>
        <translation>Vérifier l&apos;orthographe</translation>
    </message>
    <message>
        <source>Use topic weights (when saving or analyzing topics)</source>
        <translation>Utiliser les poids des thèmes (pour enregistrer ou analyser les thèmes)</translation>
    </message>
    <message>
        <source>Cluster topics by similarity</source>
        <translation>Regrouper les thèmes par similarité</translation>
    </message>
    <message>
        <source>Fast Topic Enrichment</source>
        <translation>Enrichissement rapide des thèmes</translation>
    </message>
    <message>
        <source>Short topic names</source>
        <translation>Noms de thèmes courts</translation>
    </message>
    <message>
        <source>Max words:</source>
        <translation>Mots max. :</translation>
    </message>
    <message>
        <source>Min words:</source>
        <translation>Mots min. :</translation>
    </message>
    <message>
        <source>Remove phrases ending with excluded words</source>
        <translation>Retirer les expressions se terminant par des mots exclus</translation>
    </message>
    <message>
        <source>Remove phrases in categorization dictionary</source>
        <translation>Retirer les expressions présentes dans le dictionnaire de catégorisation</translation>
    </message>
    <message>
        <source>Maximum number of phrases:</source>
        <translation>Nombre maximal d&apos;expressions :</translation>
    </message>
    <message>
        <source>Remove items in categorization dictionary</source>
        <translation>Retirer les éléments présents dans le dictionnaire de catégorisation</translation>
    </message>
    <message>
        <source>Remove known common words</source>
        <translation>Retirer les mots courants connus</translation>
    </message>
    <message>
        <source>Min total frequency:</source>
        <translation>Fréquence totale min. :</translation>
    </message>
    <message>
        <source>&amp;Dictionary:</source>
        <translation>&amp;Dictionnaire :</translation>
    </message>
    <message>
        <source>American</source>
        <translation>Américain</translation>
    </message>
    <message>
        <source>Remove words already in the categorization dictionary</source>
        <translation>Retirer les mots déjà présents dans le dictionnaire de catégorisation</translation>
    </message>
    <message>
        <source>Find match for words in the categorization dictionary</source>
        <translation>Chercher des correspondances pour les mots dans le dictionnaire de catégorisation</translation>
    </message>
    <message>
        <source>Confidence of suggestions:</source>
        <translation>Confiance des suggestions :</translation>
    </message>
    <message>
        <source>Min frequency for uncategorized words:</source>
        <translation>Fréquence min. des mots non catégorisés :</translation>
    </message>
    <message>
        <source>Identify misspellings of words in categorized phrases</source>
        <translation>Identifier les fautes d&apos;orthographe des mots dans les expressions catégorisées</translation>
    </message>
    <message>
        <source>Batch Replacements Settings</source>
        <translation>Paramètres des remplacements par lot</translation>
    </message>
</context>
<context>
    <name>vx::FoundPhrases</name>
    <message>
        <source>FREQUENCY</source>
        <translation>FRÉQUENCE</translation>
    </message>
    <message>
        <source>NO. CASES</source>
        <translation>NB DE CAS</translation>
    </message>
    <message>
        <source>% CASES</source>
        <translation>% CAS</translation>
    </message>
    <message>
        <source>LENGTH</source>
        <translation>LONGUEUR</translation>
    </message>
    <message>
        <source>TF • IDF</source>
        <translation>TF • IDF</translation>
    </message>
</context>
<context>
    <name>vx::NamedEntityWindow</name>
    <message>
        <source>Named Entities</source>
        <translation>Entités nommées</translation>
    </message>
    <message>
        <source>Add to / remove from a list</source>
        <translation>Ajouter à une liste / retirer d&apos;une liste</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Seach text for phrases</source>
        <translation>Rechercher des expressions dans le texte</translation>
    </message>
    <message>
        <source>Guidelines</source>
        <translation>Repères</translation>
    </message>
    <message>
        <source> Settings</source>
        <translation> Paramètres</translation>
    </message>
    <message>
        <source>Adjust extraction settings</source>
        <translation>Régler les paramètres d&apos;extraction</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save phrases</source>
        <translation>Enregistrer les expressions</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Find...</source>
        <translation>Rechercher...</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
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
        <source>Table as bitmap</source>
        <translation>Tableau en image bitmap</translation>
    </message>
    <message>
        <source>Add to Categorization...</source>
        <translation>Ajouter à la catégorisation...</translation>
    </message>
    <message>
        <source>Add to Exclusion List...</source>
        <translation>Ajouter à la liste d&apos;exclusion...</translation>
    </message>
    <message>
        <source>Substitute with...</source>
        <translation>Substituer par...</translation>
    </message>
    <message>
        <source>Keyword-In-Context...</source>
        <translation>Mot-clé en contexte (KWIC)...</translation>
    </message>
    <message>
        <source>Named-entity extraction failed: %1</source>
        <translation>L&apos;extraction des entités nommées a échoué : %1</translation>
    </message>
    <message>
        <source>Dictionaries</source>
        <translation>Dictionnaires</translation>
    </message>
</context>
<context>
    <name>vx::PhraseFilterDialog</name>
    <message>
        <source>Filter phrases</source>
        <translation>Filtrer les expressions</translation>
    </message>
    <message>
        <source>Phrases containing:</source>
        <translation>Expressions contenant :</translation>
    </message>
    <message>
        <source>Whole word only</source>
        <translation>Mot entier uniquement</translation>
    </message>
    <message>
        <source>Scoring high for:</source>
        <translation>Score élevé pour :</translation>
    </message>
    <message>
        <source>&lt;all classes&gt;</source>
        <translation>&lt;toutes les classes&gt;</translation>
    </message>
    <message>
        <source>List only the phrases that contain this text</source>
        <translation>Ne lister que les expressions qui contiennent ce texte</translation>
    </message>
    <message>
        <source>The text must match whole words of the phrase, not parts of words</source>
        <translation>Le texte doit correspondre à des mots entiers de l&apos;expression, non à des parties de mots</translation>
    </message>
    <message>
        <source>List only the phrases typical of this class</source>
        <translation>Ne lister que les expressions typiques de cette classe</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Appliquer</translation>
    </message>
</context>
<context>
    <name>vx::PhraseOptionsDialog</name>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Processing options</source>
        <translation>Options de traitement</translation>
    </message>
    <message>
        <source>Add words with:</source>
        <translation>Ajouter les mots dont :</translation>
    </message>
    <message>
        <source>frequency</source>
        <translation>la fréquence</translation>
    </message>
    <message>
        <source>case occurrence higher or equal to:</source>
        <translation>l&apos;occurrence dans les cas est supérieure ou égale à :</translation>
    </message>
    <message>
        <source>Remove phrases with:</source>
        <translation>Retirer les expressions dont :</translation>
    </message>
    <message>
        <source>case occurrence less than:</source>
        <translation>l&apos;occurrence dans les cas est inférieure à :</translation>
    </message>
    <message>
        <source>Remove words or phrases occurring in more than: </source>
        <translation>Retirer les mots ou expressions présents dans plus de : </translation>
    </message>
    <message>
        <source>percent of cases</source>
        <translation>pour cent des cas</translation>
    </message>
    <message>
        <source>Keep a maximum of</source>
        <translation>Garder au maximum</translation>
    </message>
    <message>
        <source>items based on</source>
        <translation>éléments selon</translation>
    </message>
    <message>
        <source>Saving options</source>
        <translation>Options d&apos;enregistrement</translation>
    </message>
    <message>
        <source>Save into a new dictionary:</source>
        <translation>Enregistrer dans un nouveau dictionnaire :</translation>
    </message>
    <message>
        <source>All phrases</source>
        <translation>Toutes les expressions</translation>
    </message>
    <message>
        <source>All items meeting the above criteria</source>
        <translation>Tous les éléments répondant aux critères ci-dessus</translation>
    </message>
    <message>
        <source>Also analyze the frequent single words, beside the phrases</source>
        <translation>Analyser aussi les mots isolés fréquents, à côté des expressions</translation>
    </message>
    <message>
        <source>Compare the number of occurrences with the limit</source>
        <translation>Comparer le nombre d&apos;occurrences à la limite</translation>
    </message>
    <message>
        <source>Compare the number of cases holding the item with the limit</source>
        <translation>Comparer le nombre de cas contenant l&apos;élément à la limite</translation>
    </message>
    <message>
        <source>The smallest count a word needs to be added</source>
        <translation>L&apos;effectif minimal qu&apos;un mot doit avoir pour être ajouté</translation>
    </message>
    <message>
        <source>Drop the phrases counted fewer times than the limit</source>
        <translation>Écarter les expressions comptées moins de fois que la limite</translation>
    </message>
    <message>
        <source>Compare the number of cases holding the phrase with the limit</source>
        <translation>Comparer le nombre de cas contenant l&apos;expression à la limite</translation>
    </message>
    <message>
        <source>Phrases counted fewer times than this are dropped</source>
        <translation>Les expressions comptées moins souvent que ceci sont écartées</translation>
    </message>
    <message>
        <source>Drop the items found in nearly every case</source>
        <translation>Écarter les éléments présents dans presque tous les cas</translation>
    </message>
    <message>
        <source>Items found in more than this percentage of the cases are dropped</source>
        <translation>Les éléments présents dans un pourcentage de cas supérieur à celui-ci sont écartés</translation>
    </message>
    <message>
        <source>Keep only the highest-ranking items</source>
        <translation>Ne garder que les éléments les mieux classés</translation>
    </message>
    <message>
        <source>How many items are kept</source>
        <translation>Combien d&apos;éléments sont gardés</translation>
    </message>
    <message>
        <source>The figure by which the items are ranked</source>
        <translation>La valeur selon laquelle les éléments sont classés</translation>
    </message>
    <message>
        <source>Also write the phrases as a new categorization dictionary</source>
        <translation>Écrire aussi les expressions dans un nouveau dictionnaire de catégorisation</translation>
    </message>
    <message>
        <source>The dictionary holds every phrase found</source>
        <translation>Le dictionnaire contient toutes les expressions trouvées</translation>
    </message>
    <message>
        <source>The dictionary holds only the items kept by the criteria above</source>
        <translation>Le dictionnaire ne contient que les éléments gardés selon les critères ci-dessus</translation>
    </message>
    <message>
        <source>Minimum frequency set to 10 or more!</source>
        <translation>Fréquence minimale fixée à 10 ou plus !</translation>
    </message>
</context>
<context>
    <name>vx::PhraseWindow</name>
    <message>
        <source>%1 phrases in %2 seconds</source>
        <translation>%1 expressions en %2 secondes</translation>
    </message>
    <message>
        <source>Stopped: no phrases listed (%1 seconds)</source>
        <translation>Arrêté : aucune expression listée (%1 secondes)</translation>
    </message>
    <message>
        <source>Phrase Finder</source>
        <translation>Extracteur d&apos;expressions</translation>
    </message>
    <message>
        <source>Minimum frequency</source>
        <translation>Fréquence minimale</translation>
    </message>
    <message>
        <source>Minimum nb of cases</source>
        <translation>Nombre minimal de cas</translation>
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
        <source>Keyword-In-Context...</source>
        <translation>Mot-clé en contexte (KWIC)...</translation>
    </message>
    <message>
        <source>Keyword Retrieval...</source>
        <translation>Recherche par mot-clé...</translation>
    </message>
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
        <source>Table as bitmap</source>
        <translation>Tableau en image bitmap</translation>
    </message>
    <message>
        <source>Selected rows</source>
        <translation>Lignes sélectionnées</translation>
    </message>
    <message>
        <source>Find...</source>
        <translation>Rechercher...</translation>
    </message>
    <message>
        <source>Finding phrases</source>
        <translation>Recherche des expressions</translation>
    </message>
    <message>
        <source>Without an active exclusion list, phrase extraction can be long. Do you want to proceed?</source>
        <translation>Sans liste d&apos;exclusion active, l&apos;extraction des expressions peut être longue. Voulez-vous continuer ?</translation>
    </message>
    <message>
        <source>Filling grid</source>
        <translation>Remplissage de la grille</translation>
    </message>
    <message>
        <source>The phrase work files could not be written: %1</source>
        <translation>Les fichiers de travail des expressions n&apos;ont pas pu être écrits : %1</translation>
    </message>
    <message>
        <source>Phrase extraction failed: %1</source>
        <translation>L&apos;extraction des expressions a échoué : %1</translation>
    </message>
    <message>
        <source>Click the search button to find phrases</source>
        <translation>Cliquez sur le bouton de recherche pour trouver des expressions</translation>
    </message>
    <message>
        <source>%1 phrases</source>
        <translation>%1 expressions</translation>
    </message>
    <message>
        <source>Phrase list sorted by %1</source>
        <translation>Liste d&apos;expressions triée par %1</translation>
    </message>
    <message>
        <source>Phrase finder table</source>
        <translation>Tableau de l&apos;extracteur d&apos;expressions</translation>
    </message>
</context>
<context>
    <name>vx::ReplacementDialog</name>
    <message>
        <source>%1 line(s) of %2 had no replacement and were not imported.</source>
        <translation>%1 ligne(s) de %2 sans remplacement n'ont pas été importée(s).</translation>
    </message>
    <message>
        <source>Automatic Replacements</source>
        <translation>Remplacements automatiques</translation>
    </message>
    <message>
        <source>MISSPELLED FORM</source>
        <translation>FORME MAL ORTHOGRAPHIÉE</translation>
    </message>
    <message>
        <source>REPLACED WITH</source>
        <translation>REMPLACÉE PAR</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Do you want to replace the following substitution: %1 -&gt; %2</source>
        <translation>Voulez-vous remplacer la substitution suivante : %1 -&gt; %2</translation>
    </message>
    <message>
        <source>Substitution already exists!</source>
        <translation>Cette substitution existe déjà !</translation>
    </message>
    <message>
        <source>A substitution already exists!</source>
        <translation>Une substitution existe déjà !</translation>
    </message>
    <message>
        <source>Importation resulted in %1 new item(s), %2 duplicate(s), and %3 conflicting replacement(s)</source>
        <translation>L&apos;importation a donné %1 nouvel(s) élément(s), %2 doublon(s) et %3 remplacement(s) en conflit</translation>
    </message>
    <message>
        <source>Do you want to review conflicting replacements?</source>
        <translation>Voulez-vous examiner les remplacements en conflit ?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is currently being replaced by &quot;%2&quot;. Do you want to replace it with &quot;%3&quot; instead?</source>
        <translation>« %1 » est actuellement remplacé par « %2 ». Voulez-vous plutôt le remplacer par « %3 » ?</translation>
    </message>
    <message>
        <source>Do you want to save changes?</source>
        <translation>Voulez-vous enregistrer les modifications ?</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Importer...</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Exporter...</translation>
    </message>
    <message>
        <source>To Substitution</source>
        <translation>Vers les substitutions</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>vx::SuggestedWordsDialog</name>
    <message>
        <source>Suggested words</source>
        <translation>Mots suggérés</translation>
    </message>
    <message>
        <source>Synonyms</source>
        <translation>Synonymes</translation>
    </message>
    <message>
        <source>Inflected forms</source>
        <translation>Formes fléchies</translation>
    </message>
    <message>
        <source> Show existing words only</source>
        <translation> Afficher uniquement les mots existants</translation>
    </message>
    <message>
        <source>Keyword-In-Context</source>
        <translation>Mot-clé en contexte (KWIC)</translation>
    </message>
    <message>
        <source>View definition</source>
        <translation>Voir la définition</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>Could not open thesaurus</source>
        <translation>Impossible d&apos;ouvrir le thésaurus</translation>
    </message>
    <message>
        <source>Error #3</source>
        <translation>Erreur n° 3</translation>
    </message>
    <message>
        <source>Are you sure you want to quit this dialog box without adding the selected %1 word(s)?</source>
        <translation>Voulez-vous vraiment quitter cette boîte de dialogue sans ajouter les %1 mot(s) sélectionné(s) ?</translation>
    </message>
</context>
<context>
    <name>vx::UnknownWordsWindow</name>
    <message>
        <source>Replacing in the documents was stopped after %1 cases: the cases after it keep their words.</source>
        <translation>Le remplacement dans les documents a été arrêté après %1 cas : les cas suivants gardent leurs mots.</translation>
    </message>
    <message>
        <source>These actions could not be carried out and stay in the list:</source>
        <translation>Ces actions n&apos;ont pas pu être effectuées et restent dans la liste :</translation>
    </message>
    <message>
        <source>Replacing in the documents failed for:</source>
        <translation>Le remplacement dans les documents a échoué pour :</translation>
    </message>
    <message>
        <source>The analysis before the misspelling search failed: %1</source>
        <translation>L&apos;analyse précédant la recherche des fautes d&apos;orthographe a échoué : %1</translation>
    </message>
    <message>
        <source>No analysis results to search: the analysis of the texts must run to completion before misspellings can be identified.</source>
        <translation>Aucun résultat d&apos;analyse à explorer : l&apos;analyse des textes doit aller jusqu&apos;au bout avant que les fautes d&apos;orthographe puissent être identifiées.</translation>
    </message>
    <message>
        <source> prior spelling corrections have been found and may be applied again. Do you want to apply them?</source>
        <translation> corrections orthographiques antérieures ont été trouvées et peuvent être appliquées à nouveau. Voulez-vous les appliquer ?</translation>
    </message>
    <message>
        <source>Misspelling Identification: %1%</source>
        <translation>Identification des fautes d&apos;orthographe : %1 %</translation>
    </message>
    <message>
        <source>Partial list: the search was stopped after %1 of %2 unknown words (up to &quot;%3&quot;).</source>
        <translation>Liste partielle : la recherche a été arrêtée après %1 mots inconnus sur %2 (jusqu&apos;à « %3 »).</translation>
    </message>
    <message>
        <source>Not available yet</source>
        <translation>Pas encore disponible</translation>
    </message>
    <message>
        <source>Frequency table</source>
        <translation>Tableau des fréquences</translation>
    </message>
    <message>
        <source>Included words and their expressions</source>
        <translation>Mots inclus et leurs expressions</translation>
    </message>
    <message>
        <source>&amp;Expand all</source>
        <translation>&amp;Tout développer</translation>
    </message>
    <message>
        <source>&amp;Collapse all</source>
        <translation>Tout &amp;réduire</translation>
    </message>
    <message>
        <source>&amp;Select all</source>
        <translation>&amp;Tout sélectionner</translation>
    </message>
    <message>
        <source>&amp;Unselect all</source>
        <translation>Tout &amp;désélectionner</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Find...</source>
        <translation>Rechercher...</translation>
    </message>
    <message>
        <source>Keyword-In-Context</source>
        <translation>Mot-clé en contexte</translation>
    </message>
</context>
</TS>
