<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>AutocodingSummary</name>
    <message>
        <source>Stopped: the segments after the last one coded were not coded.</source>
        <translation>Arrêté : les segments après le dernier codé n'ont pas été codés.</translation>
    </message>
    <message>
        <source>A total of %1 codes have been assigned to %2 of %3 %4</source>
        <translation>Au total, %1 codes ont été attribués à %2 sur %3 %4</translation>
    </message>
    <message>
        <source>%1 segment(s) with categories could not be located in their document and were not coded</source>
        <translation>%1 segment(s) avec des catégories n'ont pu être retrouvés dans leur document et n'ont pas été codés</translation>
    </message>
    <message>
        <source>%1 document(s) larger than the setting "%2" were not coded</source>
        <translation>%1 document(s) plus grands que le paramètre « %2 » n'ont pas été codés</translation>
    </message>
    <message>
        <source>These codes could not be created and were not applied: %1</source>
        <translation>Ces codes n'ont pu être créés et n'ont pas été appliqués : %1</translation>
    </message>
    <message>
        <source>The run ended early: %1</source>
        <translation>L'exécution s'est arrêtée avant la fin : %1</translation>
    </message>
</context>
<context>
    <name>Codebook</name>
    <message>
        <source>A code name cannot hold %, &amp;, :, ;, | or ¦</source>
        <translation>Un nom de code ne peut contenir %, &amp;, :, ;, | ou ¦</translation>
    </message>
    <message>
        <source>Code name required</source>
        <translation>Nom de code requis</translation>
    </message>
    <message>
        <source>Category name required</source>
        <translation>Nom de catégorie requis</translation>
    </message>
    <message>
        <source>Code name %1 already exists!</source>
        <translation>Le nom de code %1 existe déjà !</translation>
    </message>
    <message>
        <source>A category path has at most 10 levels</source>
        <translation>Un chemin de catégorie compte au plus 10 niveaux</translation>
    </message>
    <message>
        <source>Cannot create a code</source>
        <translation>Impossible de créer un code</translation>
    </message>
</context>
<context>
    <name>FilterOp</name>
    <message>
        <source>contains</source>
        <translation>contient</translation>
    </message>
    <message>
        <source>does not contain</source>
        <translation>ne contient pas</translation>
    </message>
    <message>
        <source>is empty</source>
        <translation>est vide</translation>
    </message>
    <message>
        <source>is not empty</source>
        <translation>n'est pas vide</translation>
    </message>
    <message>
        <source>is true</source>
        <translation>est vrai</translation>
    </message>
    <message>
        <source>is false</source>
        <translation>est faux</translation>
    </message>
    <message>
        <source>equals</source>
        <translation>est égal à</translation>
    </message>
    <message>
        <source>does not equal</source>
        <translation>est différent de</translation>
    </message>
    <message>
        <source>is greater than</source>
        <translation>est supérieur à</translation>
    </message>
    <message>
        <source>is lower than</source>
        <translation>est inférieur à</translation>
    </message>
    <message>
        <source>is greater or equal to</source>
        <translation>est supérieur ou égal à</translation>
    </message>
    <message>
        <source>is lower or equal to</source>
        <translation>est inférieur ou égal à</translation>
    </message>
</context>
<context>
    <name>KeywordRetrieval</name>
    <message>
        <source>Documents</source>
        <translation>Documents</translation>
    </message>
    <message>
        <source>Paragraphs</source>
        <translation>Paragraphes</translation>
    </message>
    <message>
        <source>Sentences</source>
        <translation>Phrases</translation>
    </message>
    <message>
        <source>Case #</source>
        <translation>Cas n°</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Matching</source>
        <translation>Correspondances</translation>
    </message>
    <message>
        <source>Case</source>
        <translation>Cas</translation>
    </message>
    <message>
        <source>Variable</source>
        <translation>Variable</translation>
    </message>
    <message>
        <source>Paragraph</source>
        <translation>Paragraphe</translation>
    </message>
    <message>
        <source>Sentence</source>
        <translation>Phrase</translation>
    </message>
    <message>
        <source>Word Count</source>
        <translation>Nombre de mots</translation>
    </message>
    <message>
        <source>Click to see the case</source>
        <translation>Cliquez pour voir le cas</translation>
    </message>
</context>
<context>
    <name>KwicOutlineTree</name>
    <message>
        <source>SHOW ALL ITEMS</source>
        <translation>AFFICHER TOUS LES ÉLÉMENTS</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Élément</translation>
    </message>
    <message>
        <source>Freq</source>
        <translation>Fréq.</translation>
    </message>
    <message>
        <source>Expand all</source>
        <translation>Tout développer</translation>
    </message>
    <message>
        <source>Collapse all</source>
        <translation>Tout réduire</translation>
    </message>
    <message>
        <source>Set minimum...</source>
        <translation>Définir le minimum...</translation>
    </message>
    <message>
        <source>Reset to 1</source>
        <translation>Rétablir à 1</translation>
    </message>
    <message>
        <source>+ %1 (to %2)</source>
        <translation>+ %1 (à %2)</translation>
    </message>
    <message>
        <source>Set %1 as default</source>
        <translation>Utiliser %1 par défaut</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Trier</translation>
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
        <source>Target</source>
        <translation>Cible</translation>
    </message>
</context>
<context>
    <name>KwicRetrieval</name>
    <message>
        <source>Searching</source>
        <translation>Recherche en cours</translation>
    </message>
    <message>
        <source>Retrieving records</source>
        <translation>Lecture des enregistrements</translation>
    </message>
    <message>
        <source>No hit</source>
        <translation>Aucun résultat</translation>
    </message>
    <message>
        <source>The results of the last analysis are out of date: the contexts of its hits may not match the documents as they are now. Recompute statistics to update them.</source>
        <translation>Les résultats de la dernière analyse ne sont plus à jour : les contextes de ses résultats peuvent ne plus correspondre aux documents actuels. Recalculez les statistiques pour les mettre à jour.</translation>
    </message>
    <message>
        <source>Retrieving</source>
        <translation>Recherche en cours</translation>
    </message>
    <message>
        <source>Results limited to the first 300,000 hits!</source>
        <translation>Résultats limités aux 300 000 premiers résultats !</translation>
    </message>
    <message>
        <source>%1 of the hits lie outside the text of their document, which changed since the analysis: their contexts are empty or cut short. Recompute statistics to update them.</source>
        <translation>%1 des résultats se trouvent hors du texte de leur document, qui a changé depuis l'analyse : leurs contextes sont vides ou tronqués. Recalculez les statistiques pour les mettre à jour.</translation>
    </message>
    <message>
        <source>Number of items: %1</source>
        <translation>Nombre d'éléments : %1</translation>
    </message>
</context>
<context>
    <name>KwicSorting</name>
    <message>
        <source>Case number</source>
        <translation>Numéro de cas</translation>
    </message>
    <message>
        <source>Keyword &amp; Before</source>
        <translation>Mot-clé et avant</translation>
    </message>
    <message>
        <source>Keyword &amp; After</source>
        <translation>Mot-clé et après</translation>
    </message>
    <message>
        <source>Keyword &amp; %1</source>
        <translation>Mot-clé et %1</translation>
    </message>
    <message>
        <source>Keyword &amp; VARIABLE</source>
        <translation>Mot-clé et VARIABLE</translation>
    </message>
    <message>
        <source>%1 &amp; Keyword</source>
        <translation>%1 et mot-clé</translation>
    </message>
    <message>
        <source>VARIABLE &amp; Keyword</source>
        <translation>VARIABLE et mot-clé</translation>
    </message>
</context>
<context>
    <name>ScopedRetrievalFilter</name>
    <message>
        <source>The filter %1 could not be set again: %2</source>
        <translation>Le filtre %1 n'a pu être rétabli : %2</translation>
    </message>
</context>
<context>
    <name>vx::AutocodingDialog</name>
    <message>
        <source>Autocoding using Content Categories</source>
        <translation>Codage automatique par catégories de contenu</translation>
    </message>
    <message>
        <source>Automatically retrieve and code:</source>
        <translation>Rechercher et coder automatiquement les :</translation>
    </message>
    <message>
        <source>paragraphs</source>
        <translation>paragraphes</translation>
    </message>
    <message>
        <source>sentences</source>
        <translation>phrases</translation>
    </message>
    <message>
        <source>using the current content categories.</source>
        <translation>à l'aide des catégories de contenu actuelles.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel </source>
        <translation>Annuler </translation>
    </message>
    <message>
        <source>Are you sure you want to add %1 new codes to the Marrowby codebook,
use %2 existing one(s), and apply codings on relevant %3?</source>
        <translation>Voulez-vous vraiment ajouter %1 nouveaux codes au livre de codes de Marrowby,
utiliser %2 code(s) existant(s) et appliquer les codages aux %3 concernés ?</translation>
    </message>
    <message>
        <source>Are you sure you want to use %1 existing codes and assign codings on relevant %2?</source>
        <translation>Voulez-vous vraiment utiliser %1 codes existants et attribuer les codages aux %2 concernés ?</translation>
    </message>
</context>
<context>
    <name>vx::CodeDefinitionDialog</name>
    <message>
        <source>Code definition</source>
        <translation>Définition du code</translation>
    </message>
    <message>
        <source>Select under which category the new category will be stored</source>
        <translation>Choisir la catégorie sous laquelle la nouvelle catégorie sera enregistrée</translation>
    </message>
    <message>
        <source>Code name:</source>
        <translation>Nom du code :</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Description :</translation>
    </message>
    <message>
        <source>Under:</source>
        <translation>Sous :</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Couleur :</translation>
    </message>
</context>
<context>
    <name>vx::KeywordRetrievalWindow</name>
    <message>
        <source>stopped</source>
        <translation>arrêté</translation>
    </message>
    <message>
        <source>And </source>
        <translation>Et </translation>
    </message>
    <message>
        <source>Or</source>
        <translation>Ou</translation>
    </message>
    <message>
        <source>Not</source>
        <translation>Sauf</translation>
    </message>
    <message>
        <source>Keyword Retrieval</source>
        <translation>Recherche par mots-clés</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Documents</translation>
    </message>
    <message>
        <source>Paragraphs</source>
        <translation>Paragraphes</translation>
    </message>
    <message>
        <source>Sentences</source>
        <translation>Phrases</translation>
    </message>
    <message>
        <source>Include at least</source>
        <translation>Inclure au moins</translation>
    </message>
    <message>
        <source>No keyword</source>
        <translation>Aucun mot-clé</translation>
    </message>
    <message>
        <source>More »</source>
        <translation>Plus »</translation>
    </message>
    <message>
        <source>Retrieve</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>of these keywords:</source>
        <translation>de ces mots-clés :</translation>
    </message>
    <message>
        <source>Where</source>
        <translation>Où</translation>
    </message>
    <message>
        <source>Show variables:</source>
        <translation>Afficher les variables :</translation>
    </message>
    <message>
        <source>Source variable</source>
        <translation>Variable source</translation>
    </message>
    <message>
        <source>Paragraph &amp;&amp; sentence numbers</source>
        <translation>Numéros de paragraphe &amp;&amp; de phrase</translation>
    </message>
    <message>
        <source>Word count</source>
        <translation>Nombre de mots</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Rechercher</translation>
    </message>
    <message>
        <source>Criterion</source>
        <translation>Critère</translation>
    </message>
    <message>
        <source>CODE:</source>
        <translation>CODE :</translation>
    </message>
    <message>
        <source>Code selected hit</source>
        <translation>Coder le résultat sélectionné</translation>
    </message>
    <message>
        <source>Code all hits</source>
        <translation>Coder tous les résultats</translation>
    </message>
    <message>
        <source>Define new code</source>
        <translation>Définir un nouveau code</translation>
    </message>
    <message>
        <source>Delete hit from the list</source>
        <translation>Supprimer le résultat de la liste</translation>
    </message>
    <message>
        <source>Append table to report</source>
        <translation>Ajouter le tableau au rapport</translation>
    </message>
    <message>
        <source>Create coded segments report</source>
        <translation>Créer le rapport des segments codés</translation>
    </message>
    <message>
        <source>Setup...</source>
        <translation>Configuration...</translation>
    </message>
    <message>
        <source>Multilines grid</source>
        <translation>Grille multiligne</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Résultats</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Couper</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>To &amp;Categorization dictionary...</source>
        <translation>Vers le &amp;dictionnaire de catégorisation...</translation>
    </message>
    <message>
        <source>To &amp;Exclusion list...</source>
        <translation>Vers la liste d'&amp;exclusion...</translation>
    </message>
    <message>
        <source>&amp;Keyword-In-Context</source>
        <translation>Mot-clé en &amp;contexte</translation>
    </message>
    <message>
        <source>Sort by Relevance</source>
        <translation>Trier par pertinence</translation>
    </message>
    <message>
        <source>Sort in Natural Order</source>
        <translation>Trier dans l'ordre naturel</translation>
    </message>
    <message>
        <source>Copy Table</source>
        <translation>Copier le tableau</translation>
    </message>
    <message>
        <source>Print table</source>
        <translation>Imprimer le tableau</translation>
    </message>
    <message>
        <source>Keyword Retrieval hits</source>
        <translation>Résultats de la recherche par mots-clés</translation>
    </message>
    <message>
        <source>Save table to disk</source>
        <translation>Enregistrer le tableau sur le disque</translation>
    </message>
    <message>
        <source>Keyword retrieval table</source>
        <translation>Tableau de la recherche par mots-clés</translation>
    </message>
    <message>
        <source>View/Edit...</source>
        <translation>Afficher/Modifier...</translation>
    </message>
    <message>
        <source>« Less</source>
        <translation>« Moins</translation>
    </message>
    <message>
        <source>No code!</source>
        <translation>Aucun code !</translation>
    </message>
    <message>
        <source>Retrieving</source>
        <translation>Recherche en cours</translation>
    </message>
    <message>
        <source>The variable conditions give a filter the project cannot use: %1</source>
        <translation>Les conditions sur les variables donnent un filtre inutilisable pour le projet : %1</translation>
    </message>
    <message>
        <source>Results limited to the first 300,000 hits!</source>
        <translation>Résultats limités aux 300 000 premiers résultats !</translation>
    </message>
    <message>
        <source>No hit!</source>
        <translation>Aucun résultat !</translation>
    </message>
    <message>
        <source>Case #%1 not found!</source>
        <translation>Cas n° %1 introuvable !</translation>
    </message>
    <message>
        <source>Keyword retrieval</source>
        <translation>Recherche par mots-clés</translation>
    </message>
    <message>
        <source>Are you sure you want to code all %1 hits?</source>
        <translation>Voulez-vous vraiment coder les %1 résultats ?</translation>
    </message>
    <message>
        <source>Coding</source>
        <translation>Codage</translation>
    </message>
    <message>
        <source>Could not apply codes to %1 segment(s)</source>
        <translation>Impossible d'appliquer les codes à %1 segment(s)</translation>
    </message>
    <message>
        <source>%1 of the %2 hits could not be put in the report: %3</source>
        <translation>%1 des %2 résultats n'ont pu être ajoutés au rapport : %3</translation>
    </message>
    <message>
        <source>The filter %1 could not be set again: %2</source>
        <translation>Le filtre %1 n'a pu être rétabli : %2</translation>
    </message>
</context>
<context>
    <name>vx::KwicTable</name>
    <message>
        <source>CASENO</source>
        <translation>N° DE CAS</translation>
    </message>
    <message>
        <source>KEYWORD</source>
        <translation>MOT-CLÉ</translation>
    </message>
    <message>
        <source>VARIABLE</source>
        <translation>VARIABLE</translation>
    </message>
</context>
<context>
    <name>vx::KwicWindow</name>
    <message>
        <source>Keyword-In-Context</source>
        <translation>Mot-clé en contexte</translation>
    </message>
    <message>
        <source>Included</source>
        <translation>Inclus</translation>
    </message>
    <message>
        <source>Leftover</source>
        <translation>Mots restants</translation>
    </message>
    <message>
        <source>User defined</source>
        <translation>Défini par l'utilisateur</translation>
    </message>
    <message>
        <source>Key&amp;word:</source>
        <translation>Mot-&amp;clé :</translation>
    </message>
    <message>
        <source>Sort:</source>
        <translation>Tri :</translation>
    </message>
    <message>
        <source>Context:</source>
        <translation>Contexte :</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Paragraph</source>
        <translation>Paragraphe</translation>
    </message>
    <message>
        <source>Sentences</source>
        <translation>Phrases</translation>
    </message>
    <message>
        <source>Window of n words</source>
        <translation>Fenêtre de n mots</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Search text for keywords</source>
        <translation>Rechercher les mots-clés dans le texte</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Rapport</translation>
    </message>
    <message>
        <source>Create keywords out of context report </source>
        <translation>Créer le rapport des mots-clés hors contexte </translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Cible</translation>
    </message>
    <message>
        <source>Select a target value  to predict</source>
        <translation>Choisir une valeur cible  à prédire</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Print KWIC List</source>
        <translation>Imprimer la liste KWIC</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save KWIC list</source>
        <translation>Enregistrer la liste KWIC</translation>
    </message>
    <message>
        <source>Dock</source>
        <translation>Ancrer</translation>
    </message>
    <message>
        <source>Dock the window</source>
        <translation>Ancrer la fenêtre</translation>
    </message>
    <message>
        <source>Float</source>
        <translation>Détacher</translation>
    </message>
    <message>
        <source>Detach the window</source>
        <translation>Détacher la fenêtre</translation>
    </message>
    <message>
        <source>View/Edit</source>
        <translation>Afficher/Modifier</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Remove </source>
        <translation>Retirer </translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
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
        <source>Cu&amp;t</source>
        <translation>Co&amp;uper</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>To &amp;Categorization dictionary...</source>
        <translation>Vers le &amp;dictionnaire de catégorisation...</translation>
    </message>
    <message>
        <source>To &amp;Exclusion list...</source>
        <translation>Vers la liste d'&amp;exclusion...</translation>
    </message>
    <message>
        <source>The word pattern to search cannot be blank.</source>
        <translation>Le motif de mots à rechercher ne peut pas être vide.</translation>
    </message>
    <message>
        <source>&amp;Word:</source>
        <translation>&amp;Mot :</translation>
    </message>
    <message>
        <source>Sorting (wait)</source>
        <translation>Tri en cours (patientez)</translation>
    </message>
    <message>
        <source>Loading tree</source>
        <translation>Chargement de l'arbre</translation>
    </message>
    <message>
        <source>Sorting</source>
        <translation>Tri en cours</translation>
    </message>
    <message>
        <source>Keyword-in-context of %1</source>
        <translation>Mot-clé en contexte de %1</translation>
    </message>
    <message>
        <source>Case #%1 cannot be opened: %2</source>
        <translation>Impossible d'ouvrir le cas n° %1 : %2</translation>
    </message>
    <message>
        <source>Remove %1 from %2</source>
        <translation>Retirer %1 de %2</translation>
    </message>
    <message>
        <source>Edit %1 in %2</source>
        <translation>Modifier %1 dans %2</translation>
    </message>
    <message>
        <source>Not found!</source>
        <translation>Introuvable !</translation>
    </message>
</context>
<context>
    <name>vx::KwicWindowDefinition</name>
    <message>
        <source>Window definition</source>
        <translation>Définition de la fenêtre</translation>
    </message>
    <message>
        <source>within same sentence</source>
        <translation>dans la même phrase</translation>
    </message>
    <message>
        <source>Keep up to</source>
        <translation>Garder jusqu'à</translation>
    </message>
    <message>
        <source>words</source>
        <translation>mots</translation>
    </message>
</context>
<context>
    <name>vx::ReportOptionsDialog</name>
    <message>
        <source>Report Options</source>
        <translation>Options du rapport</translation>
    </message>
    <message>
        <source>Reference then segment (indented)</source>
        <translation>Référence puis segment (en retrait)</translation>
    </message>
    <message>
        <source>Segment then reference (flush right)</source>
        <translation>Segment puis référence (alignée à droite)</translation>
    </message>
    <message>
        <source>Layout mode</source>
        <translation>Mise en page</translation>
    </message>
</context>
<context>
    <name>vx::ReportWindow</name>
    <message>
        <source>Text (*.txt)</source>
        <translation>Texte (*.txt)</translation>
    </message>
    <message>
        <source>HTML (*.htm *.html)</source>
        <translation>HTML (*.htm *.html)</translation>
    </message>
    <message>
        <source>Rich text (*.rtf)</source>
        <translation>Texte enrichi (*.rtf)</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Rapport</translation>
    </message>
    <message>
        <source>Append document to report</source>
        <translation>Ajouter le document au rapport</translation>
    </message>
    <message>
        <source>Append document to report
Press SHIFT key to edit/enter description</source>
        <translation>Ajouter le document au rapport
Maintenez MAJ pour saisir ou modifier une description</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Rich text (*.rtf);;HTML (*.htm *.html);;Text (*.txt)</source>
        <translation>Texte enrichi (*.rtf);;HTML (*.htm *.html);;Texte (*.txt)</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Ouvrir...</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Enregistrer sous...</translation>
    </message>
    <message>
        <source>Page setup...</source>
        <translation>Mise en page...</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Imprimer...</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Édition</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Couper</translation>
    </message>
    <message>
        <source>Copy </source>
        <translation>Copier </translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Coller</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Select all...</source>
        <translation>Tout sélectionner...</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Rechercher</translation>
    </message>
    <message>
        <source>Find...</source>
        <translation>Rechercher...</translation>
    </message>
    <message>
        <source>Replace...</source>
        <translation>Remplacer...</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Gauche</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Droite</translation>
    </message>
    <message>
        <source>Justify</source>
        <translation>Justifier</translation>
    </message>
    <message>
        <source>Bullets</source>
        <translation>Puces</translation>
    </message>
    <message>
        <source>Numbering</source>
        <translation>Numérotation</translation>
    </message>
    <message>
        <source>Decrease indent</source>
        <translation>Diminuer le retrait</translation>
    </message>
    <message>
        <source>Increase indent</source>
        <translation>Augmenter le retrait</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Gras</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Italique</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Souligné</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>Impossible d'ouvrir %1 : %2</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Remplacer</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Find what:</source>
        <translation>Rechercher :</translation>
    </message>
    <message>
        <source>Search string '%1' not found</source>
        <translation>Chaîne recherchée « %1 » introuvable</translation>
    </message>
    <message>
        <source>Replace with:</source>
        <translation>Remplacer par :</translation>
    </message>
    <message>
        <source>%1 replacement(s)</source>
        <translation>%1 remplacement(s)</translation>
    </message>
</context>
<context>
    <name>vx::SubcategoryDialog</name>
    <message>
        <source>Create Subcategory</source>
        <translation>Créer une sous-catégorie</translation>
    </message>
    <message>
        <source>&lt;ROOT&gt;</source>
        <translation>&lt;RACINE&gt;</translation>
    </message>
</context>
<context>
    <name>vx::TargetDialog</name>
    <message>
        <source>Target value</source>
        <translation>Valeur cible</translation>
    </message>
    <message>
        <source>Select the target variable and value:</source>
        <translation>Choisissez la variable cible et sa valeur :</translation>
    </message>
    <message>
        <source>Variable:</source>
        <translation>Variable :</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>Valeur :</translation>
    </message>
</context>
</TS>
