<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>ClusterCommands</name>
    <message>
        <source>Save cluster as dictionary</source>
        <translation>Enregistrer la classe comme dictionnaire</translation>
    </message>
    <message>
        <source>Categorisation model file (*.wmodel)</source>
        <translation>Fichier de modèle de catégorisation (*.wmodel)</translation>
    </message>
    <message>
        <source>No new items to categorize</source>
        <translation>Aucun nouvel élément à catégoriser</translation>
    </message>
    <message>
        <source>Variable name already exists!
Do you want to overwrite %1?</source>
        <translation>Ce nom de variable existe déjà !
Voulez-vous vraiment remplacer %1 ?</translation>
    </message>
    <message>
        <source>Saving dictionary</source>
        <translation>Enregistrement du dictionnaire</translation>
    </message>
    <message>
        <source>The variable %1 could not be added to the data file.</source>
        <translation>La variable %1 n'a pas pu être ajoutée au fichier de données.</translation>
    </message>
</context>
<context>
    <name>ClusterResults</name>
    <message>
        <source>The cluster file holds %1 items, the item list %2</source>
        <translation>Le fichier des classes contient %1 éléments, la liste des éléments %2</translation>
    </message>
</context>
<context>
    <name>CooccurrenceControls</name>
    <message>
        <source>Options </source>
        <translation>Options </translation>
    </message>
    <message>
        <source>Dendrogram </source>
        <translation>Dendrogramme </translation>
    </message>
    <message>
        <source>Topic Modeling</source>
        <translation>Modélisation thématique</translation>
    </message>
    <message>
        <source>Mapping</source>
        <translation>Cartographie</translation>
    </message>
    <message>
        <source>Link Analysis</source>
        <translation>Analyse des liens</translation>
    </message>
    <message>
        <source>Proximity Plot </source>
        <translation>Graphe de proximité </translation>
    </message>
    <message>
        <source>Statistics </source>
        <translation>Statistiques </translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Stop processing</source>
        <translation>Arrêter le traitement</translation>
    </message>
    <message>
        <source>Clustering</source>
        <translation>Classification automatique</translation>
    </message>
    <message>
        <source>Keywords/Categories</source>
        <translation>Mots-clés/catégories</translation>
    </message>
    <message>
        <source>Cases/Documents</source>
        <translation>Cas/documents</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Type :</translation>
    </message>
    <message>
        <source>Word co-occurrence - First order</source>
        <translation>Cooccurrence des mots - premier ordre</translation>
    </message>
    <message>
        <source>Co-occurrence profile - Second order</source>
        <translation>Profil de cooccurrence - second ordre</translation>
    </message>
    <message>
        <source>Same case</source>
        <translation>Même cas</translation>
    </message>
    <message>
        <source>Same document</source>
        <translation>Même document</translation>
    </message>
    <message>
        <source>Same paragraph</source>
        <translation>Même paragraphe</translation>
    </message>
    <message>
        <source>Same sentence</source>
        <translation>Même phrase</translation>
    </message>
    <message>
        <source>Window of n words</source>
        <translation>Fenêtre de n mots</translation>
    </message>
    <message>
        <source>Occurrence:</source>
        <translation>Occurrence :</translation>
    </message>
    <message>
        <source>Number of words:</source>
        <translation>Nombre de mots :</translation>
    </message>
    <message>
        <source>same document</source>
        <translation>même document</translation>
    </message>
    <message>
        <source>same paragraph</source>
        <translation>même paragraphe</translation>
    </message>
    <message>
        <source>same sentence</source>
        <translation>même phrase</translation>
    </message>
    <message>
        <source>Index:</source>
        <translation>Indice :</translation>
    </message>
    <message>
        <source>Probabilistic</source>
        <translation>Probabiliste</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Probabilistic (2)</source>
        <translation>Probabiliste (2)</translation>
    </message>
    <message>
        <source>Remove single word clusters</source>
        <translation>Supprimer les classes d'un seul mot</translation>
    </message>
    <message>
        <source>Anchored clustering</source>
        <translation>Classification ancrée</translation>
    </message>
    <message>
        <source>Multidimensional scaling options</source>
        <translation>Options du positionnement multidimensionnel</translation>
    </message>
    <message>
        <source>Real time animation</source>
        <translation>Animation en temps réel</translation>
    </message>
    <message>
        <source>Tolerance:</source>
        <translation>Tolérance :</translation>
    </message>
    <message>
        <source>Classical scaling</source>
        <translation>Positionnement classique</translation>
    </message>
    <message>
        <source>Randomized location</source>
        <translation>Position aléatoire</translation>
    </message>
    <message>
        <source>Initial configuration:</source>
        <translation>Configuration initiale :</translation>
    </message>
    <message>
        <source>Seed:</source>
        <translation>Graine :</translation>
    </message>
    <message>
        <source>History:</source>
        <translation>Historique :</translation>
    </message>
    <message>
        <source>Maximum Iterations:</source>
        <translation>Itérations maximales :</translation>
    </message>
    <message>
        <source>Boost cluster grouping</source>
        <translation>Renforcer le regroupement des classes</translation>
    </message>
    <message>
        <source>RSQ optimization</source>
        <translation>Optimisation du RSQ</translation>
    </message>
    <message>
        <source>Isotonic regression</source>
        <translation>Régression isotonique</translation>
    </message>
    <message>
        <source>Display:</source>
        <translation>Affichage :</translation>
    </message>
    <message>
        <source>Agglomeration Order</source>
        <translation>Ordre d'agrégation</translation>
    </message>
    <message>
        <source>Similarity Index</source>
        <translation>Indice de similarité</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>Zoom Reset</source>
        <translation>Réinitialiser le zoom</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Seach text for keywords</source>
        <translation>Rechercher les mots-clés dans le texte</translation>
    </message>
    <message>
        <source>Bars</source>
        <translation>Barres</translation>
    </message>
    <message>
        <source>Display dendrogram of keywords</source>
        <translation>Afficher le dendrogramme des mots-clés</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>Change cluster palette</source>
        <translation>Changer la palette des classes</translation>
    </message>
    <message>
        <source>Silhouette</source>
        <translation>Silhouette</translation>
    </message>
    <message>
        <source>Display Silhouette Graph</source>
        <translation>Afficher le graphique des silhouettes</translation>
    </message>
    <message>
        <source>No. clusters:</source>
        <translation>Nb de classes :</translation>
    </message>
    <message>
        <source>Save clusters</source>
        <translation>Enregistrer les classes</translation>
    </message>
    <message>
        <source>Save cluster as dictionary</source>
        <translation>Enregistrer la classe comme dictionnaire</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Garder</translation>
    </message>
    <message>
        <source>Append to report</source>
        <translation>Ajouter au rapport</translation>
    </message>
    <message>
        <source>Crosstab</source>
        <translation>Tableau croisé</translation>
    </message>
    <message>
        <source>Perform crosstab on cluster solution</source>
        <translation>Faire un tableau croisé de la solution en classes</translation>
    </message>
    <message>
        <source>Save cluster number in a variable</source>
        <translation>Enregistrer le numéro de classe dans une variable</translation>
    </message>
    <message>
        <source>Copy Image to Clipboard</source>
        <translation>Copier l'image dans le presse-papiers</translation>
    </message>
    <message>
        <source>Save Image to Disk...</source>
        <translation>Enregistrer l'image sur le disque...</translation>
    </message>
    <message>
        <source>Print Image...</source>
        <translation>Imprimer l'image...</translation>
    </message>
    <message>
        <source>Keyword Retrieval...</source>
        <translation>Recherche des mots-clés...</translation>
    </message>
    <message>
        <source>Save Cluster  into a Category...</source>
        <translation>Enregistrer la classe  dans une catégorie...</translation>
    </message>
    <message>
        <source>Hide menus</source>
        <translation>Masquer les menus</translation>
    </message>
</context>
<context>
    <name>CooccurrenceWindow</name>
    <message>
        <source>Group the words or categories that occur together</source>
        <translation>Regrouper les mots ou catégories qui apparaissent ensemble</translation>
    </message>
    <message>
        <source>Group the cases that hold the same words or categories</source>
        <translation>Regrouper les cas qui contiennent les mêmes mots ou catégories</translation>
    </message>
    <message>
        <source>Items are close when they occur together, or when they occur with the same other items</source>
        <translation>Les éléments sont proches quand ils apparaissent ensemble, ou avec les mêmes autres éléments</translation>
    </message>
    <message>
        <source>The text unit in which two items count as occurring together</source>
        <translation>L'unité de texte dans laquelle deux éléments comptent comme cooccurrents</translation>
    </message>
    <message>
        <source>How many words apart two items may stand</source>
        <translation>Combien de mots peuvent séparer deux éléments</translation>
    </message>
    <message>
        <source>The unit the window of words may not cross</source>
        <translation>L'unité que la fenêtre de mots ne peut pas dépasser</translation>
    </message>
    <message>
        <source>The measure of how similar two items are, from 0 to 1</source>
        <translation>La mesure de la similarité de deux éléments, de 0 à 1</translation>
    </message>
    <message>
        <source>Leave out the clusters of a single item</source>
        <translation>Laisser de côté les classes d'un seul élément</translation>
    </message>
</context>
<context>
    <name>DendrogramTitle</name>
    <message>
        <source>: COSINE</source>
        <translation> : COSINUS</translation>
    </message>
    <message>
        <source> Probabilistic</source>
        <translation> Probabiliste</translation>
    </message>
</context>
<context>
    <name>EngineClusteringSource</name>
    <message>
        <source>Computing Cooccurrences</source>
        <translation>Calcul des cooccurrences</translation>
    </message>
</context>
<context>
    <name>LinkDiagram</name>
    <message>
        <source>Error create link</source>
        <translation>Erreur lors de la création du lien</translation>
    </message>
</context>
<context>
    <name>LinkLayouts</name>
    <message>
        <source>Cannot generate MDS with less than 5 words</source>
        <translation>Impossible de produire un positionnement multidimensionnel avec moins de 5 mots</translation>
    </message>
</context>
<context>
    <name>ProximityPlotTable</name>
    <message>
        <source>The co-occurrence results are missing (%1 or %2 in %3): compute the co-occurrences again.</source>
        <translation>Les résultats des cooccurrences manquent (%1 ou %2 dans %3) : calculez de nouveau les cooccurrences.</translation>
    </message>
    <message>
        <source>%1 time</source>
        <translation>%1 fois</translation>
    </message>
    <message>
        <source>%1 times</source>
        <translation>%1 fois</translation>
    </message>
    <message>
        <source>%1 appears along with %2 %3, and without it %4.  %5 appears without %6 %7.</source>
        <translation>%1 apparaît avec %2 %3, et sans lui %4.  %5 apparaît sans %6 %7.</translation>
    </message>
</context>
<context>
    <name>vx::CaseListDialog</name>
    <message>
        <source>List of cases</source>
        <translation>Liste des cas</translation>
    </message>
    <message>
        <source>Add variables:</source>
        <translation>Ajouter des variables :</translation>
    </message>
    <message>
        <source>Save selected text</source>
        <translation>Enregistrer le texte sélectionné</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>RTF Document (*.rtf)</source>
        <translation>Document RTF (*.rtf)</translation>
    </message>
    <message>
        <source>Cannot write "%1": %2</source>
        <translation>Impossible d'écrire « %1 » : %2</translation>
    </message>
</context>
<context>
    <name>vx::ConceptMapView2D</name>
    <message>
        <source>2D Concept map</source>
        <translation>Carte conceptuelle 2D</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>Éléments</translation>
    </message>
</context>
<context>
    <name>vx::CooccurrenceWindow</name>
    <message>
        <source>Cophenetic = n/a</source>
        <translation>Cophénétique = n/d</translation>
    </message>
    <message>
        <source>Matrix is empty.</source>
        <translation>La matrice est vide.</translation>
    </message>
    <message>
        <source>Cophenetic = %1</source>
        <translation>Cophénétique = %1</translation>
    </message>
    <message>
        <source>Read matrix</source>
        <translation>Lecture de la matrice</translation>
    </message>
    <message>
        <source>Set Cluster Color</source>
        <translation>Couleurs des classes</translation>
    </message>
    <message>
        <source>Paint dendrogram</source>
        <translation>Dessin du dendrogramme</translation>
    </message>
    <message>
        <source>Error boosting clusters</source>
        <translation>Erreur lors du renforcement des classes</translation>
    </message>
    <message>
        <source> Dendrogram</source>
        <translation> Dendrogramme</translation>
    </message>
</context>
<context>
    <name>vx::DiagramEditDialog</name>
    <message>
        <source>Square</source>
        <translation>Carré</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Cercle</translation>
    </message>
    <message>
        <source>Diamond</source>
        <translation>Losange</translation>
    </message>
    <message>
        <source>Round Square</source>
        <translation>Carré arrondi</translation>
    </message>
    <message>
        <source>Font...</source>
        <translation>Police...</translation>
    </message>
    <message>
        <source>Shape:</source>
        <translation>Forme :</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Taille :</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Couleur :</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>Police :</translation>
    </message>
    <message>
        <source>Nodes</source>
        <translation>Nœuds</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>Continu</translation>
    </message>
    <message>
        <source>Dash</source>
        <translation>Tirets</translation>
    </message>
    <message>
        <source>Dot</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Dash Dot</source>
        <translation>Tiret point</translation>
    </message>
    <message>
        <source>Dash Dot Dot</source>
        <translation>Tiret point point</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>Style :</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Liens</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>vx::DiagramSelectionDialog</name>
    <message>
        <source>Selection dialog</source>
        <translation>Sélection</translation>
    </message>
    <message>
        <source>Source List:</source>
        <translation>Liste source :</translation>
    </message>
    <message>
        <source>Destination List:</source>
        <translation>Liste de destination :</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Short Target Items Only</source>
        <translation>Éléments cibles courts seulement</translation>
    </message>
    <message>
        <source>Target Only</source>
        <translation>Cible seulement</translation>
    </message>
    <message>
        <source>Primary Links</source>
        <translation>Liens primaires</translation>
    </message>
    <message>
        <source>Secondary Links</source>
        <translation>Liens secondaires</translation>
    </message>
    <message>
        <source>Direct Links Only</source>
        <translation>Liens directs seulement</translation>
    </message>
    <message>
        <source>Number of Nodes:</source>
        <translation>Nombre de nœuds :</translation>
    </message>
    <message>
        <source>Similarity:</source>
        <translation>Similarité :</translation>
    </message>
    <message>
        <source>Number of Links:</source>
        <translation>Nombre de liens :</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
</context>
<context>
    <name>vx::DiagramSizingDialog</name>
    <message>
        <source>Edit size of nodes, links, and texts</source>
        <translation>Modifier la taille des nœuds, des liens et des textes</translation>
    </message>
    <message>
        <source>Node:</source>
        <translation>Nœud :</translation>
    </message>
    <message>
        <source>Node Text:</source>
        <translation>Texte des nœuds :</translation>
    </message>
    <message>
        <source>Link Text:</source>
        <translation>Texte des liens :</translation>
    </message>
    <message>
        <source>Link:</source>
        <translation>Lien :</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>vx::DiagramStylesDialog</name>
    <message>
        <source>EditBlocksDlg</source>
        <translation>Styles des blocs et des liens</translation>
    </message>
    <message>
        <source>Square</source>
        <translation>Carré</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Cercle</translation>
    </message>
    <message>
        <source>Diamond</source>
        <translation>Losange</translation>
    </message>
    <message>
        <source>Round Square</source>
        <translation>Carré arrondi</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Couleur :</translation>
    </message>
    <message>
        <source>Shape:</source>
        <translation>Forme :</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Taille :</translation>
    </message>
    <message>
        <source>Edit Blocks</source>
        <translation>Modifier les blocs</translation>
    </message>
    <message>
        <source>Sample font</source>
        <translation>Exemple de police</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>Continu</translation>
    </message>
    <message>
        <source>Dash</source>
        <translation>Tirets</translation>
    </message>
    <message>
        <source>Dot</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Dash Dot</source>
        <translation>Tiret point</translation>
    </message>
    <message>
        <source>Dash Dot Dot</source>
        <translation>Tiret point point</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>Style :</translation>
    </message>
    <message>
        <source>Edit Links</source>
        <translation>Modifier les liens</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>vx::LinkDiagramWindow</name>
    <message>
        <source>Page Settings</source>
        <translation>Mise en page</translation>
    </message>
    <message>
        <source>Diagram Print Preview</source>
        <translation>Aperçu avant impression du diagramme</translation>
    </message>
    <message>
        <source>Computing force based graph</source>
        <translation>Calcul du graphe par forces</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Select Items</source>
        <translation>Choisir les éléments</translation>
    </message>
    <message>
        <source>Add more links</source>
        <translation>Ajouter des liens</translation>
    </message>
    <message>
        <source>Select association strengths</source>
        <translation>Choisir les forces d'association</translation>
    </message>
    <message>
        <source>Update display (remove hidden links and unconnected nodes)</source>
        <translation>Mettre à jour l'affichage (supprimer les liens masqués et les nœuds isolés)</translation>
    </message>
    <message>
        <source>Update display</source>
        <translation>Mettre à jour l'affichage</translation>
    </message>
    <message>
        <source>MDS</source>
        <translation>MDS</translation>
    </message>
    <message>
        <source>Mutlidimensional Scaling Chart</source>
        <translation>Graphique du positionnement multidimensionnel</translation>
    </message>
    <message>
        <source>Force</source>
        <translation>Forces</translation>
    </message>
    <message>
        <source>Force based diagram</source>
        <translation>Diagramme par forces</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Cercle</translation>
    </message>
    <message>
        <source>Circular graph</source>
        <translation>Graphe circulaire</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Sélection</translation>
    </message>
    <message>
        <source>Selection tool</source>
        <translation>Outil de sélection</translation>
    </message>
    <message>
        <source>Pan</source>
        <translation>Déplacer</translation>
    </message>
    <message>
        <source>Move image</source>
        <translation>Déplacer l'image</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Ajuster</translation>
    </message>
    <message>
        <source>Fit in window</source>
        <translation>Ajuster à la fenêtre</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>Values</source>
        <translation>Valeurs</translation>
    </message>
    <message>
        <source>Show association strengths</source>
        <translation>Afficher les forces d'association</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Delete selected items</source>
        <translation>Supprimer les éléments sélectionnés</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Edit selected items</source>
        <translation>Modifier les éléments sélectionnés</translation>
    </message>
    <message>
        <source>Retrieve</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Keyword retrieval</source>
        <translation>Recherche des mots-clés</translation>
    </message>
    <message>
        <source>Sizes</source>
        <translation>Tailles</translation>
    </message>
    <message>
        <source>Edit size of nodes, links, and texts</source>
        <translation>Modifier la taille des nœuds, des liens et des textes</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save diagram to disk</source>
        <translation>Enregistrer le diagramme sur le disque</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Print Diagram</source>
        <translation>Imprimer le diagramme</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Copier dans le presse-papiers</translation>
    </message>
    <message>
        <source>Zoom region</source>
        <translation>Zoom sur une zone</translation>
    </message>
    <message>
        <source>Zoom to a selected region</source>
        <translation>Zoomer sur la zone sélectionnée</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Rapport</translation>
    </message>
    <message>
        <source>Save to Report Manager</source>
        <translation>Enregistrer dans le gestionnaire de rapports</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <source>Previous diagram</source>
        <translation>Diagramme précédent</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Next diagram</source>
        <translation>Diagramme suivant</translation>
    </message>
    <message>
        <source>Copy as bitmap</source>
        <translation>Copier en image bitmap</translation>
    </message>
    <message>
        <source>Copy as metafile</source>
        <translation>Copier en métafichier</translation>
    </message>
    <message>
        <source>Hide menus</source>
        <translation>Masquer les menus</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>Modifier...</translation>
    </message>
    <message>
        <source>Retrieve...</source>
        <translation>Rechercher...</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Remplacer</translation>
    </message>
    <message>
        <source>One level</source>
        <translation>Un niveau</translation>
    </message>
    <message>
        <source>Two Levels</source>
        <translation>Deux niveaux</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Two levels</source>
        <translation>Deux niveaux</translation>
    </message>
    <message>
        <source>Get Neighbors</source>
        <translation>Obtenir les voisins</translation>
    </message>
    <message>
        <source>Filter out links and blocks</source>
        <translation>Filtrer les liens et les blocs</translation>
    </message>
    <message>
        <source>Go to Link Analysis page</source>
        <translation>Aller à la page Analyse des liens</translation>
    </message>
    <message>
        <source>Link Analysis</source>
        <translation>Analyse des liens</translation>
    </message>
    <message>
        <source>Error on %1</source>
        <translation>Erreur sur %1</translation>
    </message>
</context>
<context>
    <name>vx::MapChartOptionsDialog</name>
    <message>
        <source>Chart Options</source>
        <translation>Options du graphique</translation>
    </message>
    <message>
        <source>Background color:</source>
        <translation>Couleur de fond :</translation>
    </message>
    <message>
        <source>Title font...</source>
        <translation>Police du titre...</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Titre :</translation>
    </message>
    <message>
        <source>Label font...</source>
        <translation>Police des étiquettes...</translation>
    </message>
    <message>
        <source>Labels:</source>
        <translation>Étiquettes :</translation>
    </message>
    <message>
        <source>Transparent labels</source>
        <translation>Étiquettes transparentes</translation>
    </message>
    <message>
        <source>Label color:</source>
        <translation>Couleur des étiquettes :</translation>
    </message>
    <message>
        <source>Label frame</source>
        <translation>Cadre des étiquettes</translation>
    </message>
    <message>
        <source>Show points</source>
        <translation>Afficher les points</translation>
    </message>
    <message>
        <source>Point size:</source>
        <translation>Taille des points :</translation>
    </message>
    <message>
        <source>Point style:</source>
        <translation>Style des points :</translation>
    </message>
    <message>
        <source>Show walls</source>
        <translation>Afficher les parois</translation>
    </message>
    <message>
        <source>Transparent walls</source>
        <translation>Parois transparentes</translation>
    </message>
    <message>
        <source>Dark 3D</source>
        <translation>3D sombre</translation>
    </message>
</context>
<context>
    <name>vx::MappingPage</name>
    <message>
        <source>n/a</source>
        <translation>n/d</translation>
    </message>
    <message>
        <source>RECORDING!</source>
        <translation>ENREGISTREMENT !</translation>
    </message>
    <message>
        <source>New random location</source>
        <translation>Nouvelle position aléatoire</translation>
    </message>
    <message>
        <source>Keep clustering structure</source>
        <translation>Garder la structure des classes</translation>
    </message>
    <message>
        <source>Show link strengths</source>
        <translation>Afficher la force des liens</translation>
    </message>
    <message>
        <source>Bubble chart</source>
        <translation>Graphique à bulles</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Pivoter</translation>
    </message>
    <message>
        <source>Animated rotation</source>
        <translation>Rotation animée</translation>
    </message>
    <message>
        <source>Start/Stop video recording</source>
        <translation>Démarrer/arrêter l'enregistrement vidéo</translation>
    </message>
    <message>
        <source>Show walls</source>
        <translation>Afficher les parois</translation>
    </message>
    <message>
        <source>Show base lines</source>
        <translation>Afficher les lignes de base</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Copier dans le presse-papiers</translation>
    </message>
    <message>
        <source>Save map to disk</source>
        <translation>Enregistrer la carte sur le disque</translation>
    </message>
    <message>
        <source>Print map</source>
        <translation>Imprimer la carte</translation>
    </message>
    <message>
        <source>Append to report</source>
        <translation>Ajouter au rapport</translation>
    </message>
    <message>
        <source>Chart options</source>
        <translation>Options du graphique</translation>
    </message>
    <message>
        <source>No. clusters:</source>
        <translation>Nb de classes :</translation>
    </message>
    <message>
        <source>3D Concept map</source>
        <translation>Carte conceptuelle 3D</translation>
    </message>
    <message>
        <source>Thin lines</source>
        <translation>Traits fins</translation>
    </message>
    <message>
        <source>Link strength:</source>
        <translation>Force des liens :</translation>
    </message>
    <message>
        <source> Stress = %1   Iteration: %2</source>
        <translation> Stress = %1   Itération : %2</translation>
    </message>
    <message>
        <source> Scaling failed (%1): the map shows where it stopped.</source>
        <translation> Le positionnement a échoué (%1) : la carte montre où il s'est arrêté.</translation>
    </message>
    <message>
        <source> Stress = %1    R² = %2  Time: %3</source>
        <translation> Stress = %1    R² = %2  Durée : %3</translation>
    </message>
    <message>
        <source>Stress = %1    R² = %2</source>
        <translation>Stress = %1    R² = %2</translation>
    </message>
    <message>
        <source>2D Concept map</source>
        <translation>Carte conceptuelle 2D</translation>
    </message>
</context>
<context>
    <name>vx::ProximityPlotWindow</name>
    <message>
        <source>Proximity plot</source>
        <translation>Graphe de proximité</translation>
    </message>
    <message>
        <source>Target:</source>
        <translation>Cible :</translation>
    </message>
    <message>
        <source>Vertical barchart</source>
        <translation>Diagramme en barres verticales</translation>
    </message>
    <message>
        <source>Horizontal barchart</source>
        <translation>Diagramme en barres horizontales</translation>
    </message>
    <message>
        <source>100% Stacked bar</source>
        <translation>Barres empilées à 100 %</translation>
    </message>
    <message>
        <source>Dual bar chart</source>
        <translation>Diagramme en barres double</translation>
    </message>
    <message>
        <source>Sort alphabetically</source>
        <translation>Trier par ordre alphabétique</translation>
    </message>
    <message>
        <source>Items...</source>
        <translation>Éléments...</translation>
    </message>
    <message>
        <source>Item Selection</source>
        <translation>Sélection des éléments</translation>
    </message>
    <message>
        <source>Retrieve</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Rapport</translation>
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
        <source>Save proximity plot to disk</source>
        <translation>Enregistrer le graphe de proximité sur le disque</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Print proximity plot</source>
        <translation>Imprimer le graphe de proximité</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Copier dans le presse-papiers</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Edit 3D Map</source>
        <translation>Modifier le graphique</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>Choose color palette</source>
        <translation>Choisir la palette de couleurs</translation>
    </message>
    <message>
        <source>Plot</source>
        <translation>Graphique</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tableau</translation>
    </message>
    <message>
        <source>Copy as bitmap</source>
        <translation>Copier en image bitmap</translation>
    </message>
    <message>
        <source>Copy as Metafile</source>
        <translation>Copier en métafichier</translation>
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
        <source>TARGET</source>
        <translation>CIBLE</translation>
    </message>
    <message>
        <source>KEYWORD</source>
        <translation>MOT-CLÉ</translation>
    </message>
    <message>
        <source>CO-OCCURS</source>
        <translation>COOCCURRE</translation>
    </message>
    <message>
        <source>DO NOT</source>
        <translation>NE COOCCURRE PAS</translation>
    </message>
    <message>
        <source>IS ABSENT</source>
        <translation>EST ABSENT</translation>
    </message>
    <message>
        <source>STRENGTH</source>
        <translation>FORCE</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>Supprimer %1</translation>
    </message>
    <message>
        <source>Add %1 to target items</source>
        <translation>Ajouter %1 aux éléments cibles</translation>
    </message>
    <message>
        <source>Add %1 to target items &amp;&amp; replace %2</source>
        <translation>Ajouter %1 aux éléments cibles &amp;&amp; remplacer %2</translation>
    </message>
    <message>
        <source>Retrieve segments with %1 and %2</source>
        <translation>Rechercher les segments avec %1 et %2</translation>
    </message>
    <message>
        <source>Co-occurrences with %1</source>
        <translation>Cooccurrences avec %1</translation>
    </message>
    <message>
        <source>Cooccurrence table</source>
        <translation>Tableau des cooccurrences</translation>
    </message>
</context>
<context>
    <name>vx::SelectCloseDialog</name>
    <message>
        <source>Item Selection</source>
        <translation>Sélection des éléments</translation>
    </message>
    <message>
        <source>Automatically select the</source>
        <translation>Choisir automatiquement les</translation>
    </message>
    <message>
        <source>highest items</source>
        <translation>éléments les plus élevés</translation>
    </message>
    <message>
        <source>for each target</source>
        <translation>pour chaque cible</translation>
    </message>
    <message>
        <source>across all targets</source>
        <translation>pour l'ensemble des cibles</translation>
    </message>
    <message>
        <source>Manually select items</source>
        <translation>Choisir les éléments manuellement</translation>
    </message>
</context>
<context>
    <name>vx::SilhouetteWindow</name>
    <message>
        <source>Silhouette Analysis</source>
        <translation>Analyse des silhouettes</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save chart</source>
        <translation>Enregistrer le graphique</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Print chart</source>
        <translation>Imprimer le graphique</translation>
    </message>
    <message>
        <source>Append to report</source>
        <translation>Ajouter au rapport</translation>
    </message>
    <message>
        <source>Append table to report</source>
        <translation>Ajouter le tableau au rapport</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Copier dans le presse-papiers</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>Choose color palette</source>
        <translation>Choisir la palette de couleurs</translation>
    </message>
    <message>
        <source>Edit chart</source>
        <translation>Modifier le graphique</translation>
    </message>
    <message>
        <source>All cluster counts</source>
        <translation>Tous les nombres de classes</translation>
    </message>
    <message>
        <source>No. clusters:</source>
        <translation>Nb de classes :</translation>
    </message>
    <message>
        <source>Double-click to copy the report lines</source>
        <translation>Double-cliquez pour copier les lignes du rapport</translation>
    </message>
    <message>
        <source>ITEM</source>
        <translation>ÉLÉMENT</translation>
    </message>
    <message>
        <source>CLUSTER</source>
        <translation>CLASSE</translation>
    </message>
    <message>
        <source>SILHOUETTE</source>
        <translation>SILHOUETTE</translation>
    </message>
    <message>
        <source>ALTERNATE</source>
        <translation>AUTRE CLASSE</translation>
    </message>
    <message>
        <source>SCORE</source>
        <translation>SCORE</translation>
    </message>
    <message>
        <source>ALTERNATE ITEMS</source>
        <translation>ÉLÉMENTS DE L'AUTRE CLASSE</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Graphique</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tableau</translation>
    </message>
    <message>
        <source>Pas possible</source>
        <translation>Pas possible</translation>
    </message>
    <message>
        <source>Average Silhouette Coefficient = %1  (%2 misclassified)</source>
        <translation>Coefficient de silhouette moyen = %1  (%2 mal classés)</translation>
    </message>
</context>
<context>
    <name>vx::StatisticsPage</name>
    <message>
        <source>Cooccurrence Matrix</source>
        <translation>Matrice des cooccurrences</translation>
    </message>
    <message>
        <source>Similarity Matrix</source>
        <translation>Matrice de similarité</translation>
    </message>
    <message>
        <source>Cluster Analysis Statistics</source>
        <translation>Statistiques de la classification</translation>
    </message>
    <message>
        <source>Clustering Analysis Statistics</source>
        <translation>Statistiques de la classification automatique</translation>
    </message>
    <message>
        <source>Cooccurrences frequencies</source>
        <translation>Fréquences des cooccurrences</translation>
    </message>
    <message>
        <source>Cooccurrence frequencies table</source>
        <translation>Tableau des fréquences des cooccurrences</translation>
    </message>
    <message>
        <source>Full Matrix</source>
        <translation>Matrice complète</translation>
    </message>
    <message>
        <source>Save statistics to disk</source>
        <translation>Enregistrer les statistiques sur le disque</translation>
    </message>
    <message>
        <source>Save network data file</source>
        <translation>Enregistrer un fichier de données de réseau</translation>
    </message>
    <message>
        <source>Print statistics</source>
        <translation>Imprimer les statistiques</translation>
    </message>
    <message>
        <source>Append to report</source>
        <translation>Ajouter au rapport</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Create cooccurrence frequency table</source>
        <translation>Créer le tableau des fréquences des cooccurrences</translation>
    </message>
    <message>
        <source>Save word count table to disk</source>
        <translation>Enregistrer le tableau des effectifs sur le disque</translation>
    </message>
    <message>
        <source>Min Freq:</source>
        <translation>Fréq. min. :</translation>
    </message>
    <message>
        <source>Guidelines</source>
        <translation>Lignes de repère</translation>
    </message>
    <message>
        <source>Chart selected rows</source>
        <translation>Représenter les lignes sélectionnées</translation>
    </message>
    <message>
        <source>Print word count table</source>
        <translation>Imprimer le tableau des effectifs</translation>
    </message>
    <message>
        <source>FREQUENCY</source>
        <translation>FRÉQUENCE</translation>
    </message>
    <message>
        <source>JACCARD</source>
        <translation>JACCARD</translation>
    </message>
    <message>
        <source>NO CASES</source>
        <translation>NB DE CAS</translation>
    </message>
    <message>
        <source>% CASES</source>
        <translation>% DES CAS</translation>
    </message>
    <message>
        <source>Cooccurrences</source>
        <translation>Cooccurrences</translation>
    </message>
    <message>
        <source>Similarity</source>
        <translation>Similarité</translation>
    </message>
    <message>
        <source>Agglomeration</source>
        <translation>Agrégation</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistiques</translation>
    </message>
    <message>
        <source>No pair meet frequency criterion</source>
        <translation>Aucune paire ne satisfait le critère de fréquence</translation>
    </message>
    <message>
        <source>UCINET file (*.dl)</source>
        <translation>Fichier UCINET (*.dl)</translation>
    </message>
    <message>
        <source>Pajek Network (*.net)</source>
        <translation>Réseau Pajek (*.net)</translation>
    </message>
    <message>
        <source>NetDraw (*.vna)</source>
        <translation>NetDraw (*.vna)</translation>
    </message>
    <message>
        <source>NetMiner (*.ntf)</source>
        <translation>NetMiner (*.ntf)</translation>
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
        <source>Selected cells</source>
        <translation>Cellules sélectionnées</translation>
    </message>
    <message>
        <source>Decimal places</source>
        <translation>Décimales</translation>
    </message>
    <message>
        <source>Increase</source>
        <translation>Augmenter</translation>
    </message>
    <message>
        <source>Decrease</source>
        <translation>Diminuer</translation>
    </message>
    <message>
        <source>Please select rows to chart</source>
        <translation>Veuillez sélectionner les lignes à représenter</translation>
    </message>
</context>
</TS>
