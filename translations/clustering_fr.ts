<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>ClusterDrivers</name>
    <message>
        <source>Save map list</source>
        <translation>Enregistrement de la liste de la carte</translation>
    </message>
    <message>
        <source>Computing cluster analysis</source>
        <translation>Calcul de la classification</translation>
    </message>
    <message>
        <source>Sorting dendrogram</source>
        <translation>Tri du dendrogramme</translation>
    </message>
    <message>
        <source>At least two items are needed to build clusters.</source>
        <translation>Il faut au moins deux éléments pour former des classes.</translation>
    </message>
    <message>
        <source>Computing similarity matrix</source>
        <translation>Calcul de la matrice de similarité</translation>
    </message>
    <message>
        <source>Storing matrix</source>
        <translation>Enregistrement de la matrice</translation>
    </message>
    <message>
        <source>Computing similarity</source>
        <translation>Calcul de la similarité</translation>
    </message>
    <message>
        <source>Saving data</source>
        <translation>Enregistrement des données</translation>
    </message>
</context>
<context>
    <name>ClusterPaletteDialog</name>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Excel</source>
        <translation>Excel</translation>
    </message>
    <message>
        <source>Victorian</source>
        <translation>Victorien</translation>
    </message>
    <message>
        <source>Pastel</source>
        <translation>Pastel</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>Classique</translation>
    </message>
    <message>
        <source>Web</source>
        <translation>Web</translation>
    </message>
    <message>
        <source>Modern</source>
        <translation>Moderne</translation>
    </message>
    <message>
        <source>Rainbow</source>
        <translation>Arc-en-ciel</translation>
    </message>
    <message>
        <source>Vista</source>
        <translation>Vista</translation>
    </message>
    <message>
        <source>Gray Scale</source>
        <translation>Niveaux de gris</translation>
    </message>
    <message>
        <source>Opera</source>
        <translation>Opéra</translation>
    </message>
    <message>
        <source>Warm</source>
        <translation>Chaud</translation>
    </message>
    <message>
        <source>Cool</source>
        <translation>Froid</translation>
    </message>
    <message>
        <source>BlackOnBlack</source>
        <translation>Noir sur noir</translation>
    </message>
    <message>
        <source>Metro</source>
        <translation>Metro</translation>
    </message>
    <message>
        <source>iOS</source>
        <translation>iOS</translation>
    </message>
    <message>
        <source>Android</source>
        <translation>Android</translation>
    </message>
    <message>
        <source>Lookout</source>
        <translation>Lookout</translation>
    </message>
    <message>
        <source>Seewash</source>
        <translation>Seewash</translation>
    </message>
    <message>
        <source>Single color...</source>
        <translation>Couleur unique...</translation>
    </message>
</context>
<context>
    <name>CorrespondenceTable</name>
    <message>
        <source>At least two groups and two items are needed for a correspondence analysis.</source>
        <translation>Il faut au moins deux groupes et deux éléments pour une analyse des correspondances.</translation>
    </message>
    <message>
        <source>Case %1 has a total of 0; this analysis cannot be computed.</source>
        <translation>Le cas %1 a un total de 0 ; cette analyse ne peut pas être calculée.</translation>
    </message>
    <message>
        <source>Variable %1 has a total of 0; this analysis cannot be computed.</source>
        <translation>La variable %1 a un total de 0 ; cette analyse ne peut pas être calculée.</translation>
    </message>
    <message>
        <source>A negative data value was found in variable %1; this analysis cannot be used with negative data.</source>
        <translation>Une valeur négative a été trouvée dans la variable %1 ; cette analyse ne s'applique pas aux données négatives.</translation>
    </message>
    <message>
        <source>The table has no axis to show: its groups do not differ.</source>
        <translation>Le tableau n'a aucun axe à montrer : ses groupes ne diffèrent pas.</translation>
    </message>
    <message>
        <source>EIGENVALUES</source>
        <translation>VALEURS PROPRES</translation>
    </message>
    <message>
        <source>VARIABLES COORDINATES</source>
        <translation>COORDONNÉES DES VARIABLES</translation>
    </message>
    <message>
        <source>WORDS/CATEGORIES COORDINATES</source>
        <translation>COORDONNÉES DES MOTS/CATÉGORIES</translation>
    </message>
    <message>
        <source>LEFT OUT (NO COUNT LEFT)</source>
        <translation>LAISSÉS DE CÔTÉ (AUCUN EFFECTIF RESTANT)</translation>
    </message>
</context>
<context>
    <name>DendrogramDrawing</name>
    <message>
        <source>%1 SINGLE WORD CLUSTERS REMOVED</source>
        <translation>%1 CLASSES D'UN SEUL MOT SUPPRIMÉES</translation>
    </message>
</context>
<context>
    <name>HeatMap</name>
    <message>
        <source>Monochrome (1)</source>
        <translation>Monochrome (1)</translation>
    </message>
    <message>
        <source>Monochome (2)</source>
        <translation>Monochrome (2)</translation>
    </message>
    <message>
        <source>Multicolor (1)</source>
        <translation>Multicolore (1)</translation>
    </message>
    <message>
        <source>Multicolor (2)</source>
        <translation>Multicolore (2)</translation>
    </message>
    <message>
        <source>Multicolor (3)</source>
        <translation>Multicolore (3)</translation>
    </message>
    <message>
        <source>Gray scale</source>
        <translation>Niveaux de gris</translation>
    </message>
</context>
<context>
    <name>HeatMapWindow</name>
    <message>
        <source>Heatmap Scale Limits</source>
        <translation>Limites de l'échelle de la carte de chaleur</translation>
    </message>
    <message>
        <source>Minimum value:</source>
        <translation>Valeur minimale :</translation>
    </message>
    <message>
        <source>Maximum value:</source>
        <translation>Valeur maximale :</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>The minimum value must be lower than the maximum value</source>
        <translation>La valeur minimale doit être inférieure à la valeur maximale</translation>
    </message>
</context>
<context>
    <name>MapVideoRecorder</name>
    <message>
        <source>Save video</source>
        <translation>Enregistrer la vidéo</translation>
    </message>
    <message>
        <source>AVI Movie files (*.avi)</source>
        <translation>Fichiers vidéo AVI (*.avi)</translation>
    </message>
</context>
<context>
    <name>MjpegAviWriter</name>
    <message>
        <source>Cannot create the video file %1: %2</source>
        <translation>Impossible de créer le fichier vidéo %1 : %2</translation>
    </message>
    <message>
        <source>Cannot write the video file</source>
        <translation>Impossible d'écrire le fichier vidéo</translation>
    </message>
    <message>
        <source>Cannot encode a video frame as JPEG</source>
        <translation>Impossible d'encoder une image de la vidéo en JPEG</translation>
    </message>
    <message>
        <source>Cannot write the video index</source>
        <translation>Impossible d'écrire l'index de la vidéo</translation>
    </message>
    <message>
        <source>Cannot finish the video file</source>
        <translation>Impossible de terminer le fichier vidéo</translation>
    </message>
</context>
<context>
    <name>SaveClusterDialog</name>
    <message>
        <source>%1 clusters out of %2</source>
        <translation>%1 classes sur %2</translation>
    </message>
</context>
<context>
    <name>SimilarityIndex</name>
    <message>
        <source>Jaccard's coefficient (occurrence)</source>
        <translation>Coefficient de Jaccard (occurrence)</translation>
    </message>
    <message>
        <source>Sorensen's coefficient (occurrence)</source>
        <translation>Coefficient de Sorensen (occurrence)</translation>
    </message>
    <message>
        <source>Adjusted Phi coefficient (occurrence)</source>
        <translation>Coefficient phi ajusté (occurrence)</translation>
    </message>
    <message>
        <source>Cosine theta (frequency)</source>
        <translation>Cosinus thêta (fréquence)</translation>
    </message>
    <message>
        <source>Inclusion index (occurrence)</source>
        <translation>Indice d'inclusion (occurrence)</translation>
    </message>
    <message>
        <source>Association Strength (occurrence)</source>
        <translation>Force d'association (occurrence)</translation>
    </message>
</context>
<context>
    <name>WorkFiles</name>
    <message>
        <source>Unable to write %1: %2</source>
        <translation>Impossible d'écrire %1 : %2</translation>
    </message>
    <message>
        <source>Unable to read %1: %2</source>
        <translation>Impossible de lire %1 : %2</translation>
    </message>
    <message>
        <source>The item list does not begin with its number of items</source>
        <translation>La liste des éléments ne commence pas par son nombre d'éléments</translation>
    </message>
    <message>
        <source>The item list announces %1 items but holds %2</source>
        <translation>La liste des éléments annonce %1 éléments mais en contient %2</translation>
    </message>
    <message>
        <source>The cluster file does not begin with its number of items</source>
        <translation>Le fichier des classes ne commence pas par son nombre d'éléments</translation>
    </message>
    <message>
        <source>The proximity matrix %1 received %2 of its %3 records</source>
        <translation>La matrice de proximité %1 a reçu %2 de ses %3 enregistrements</translation>
    </message>
    <message>
        <source>The proximity matrix has no record count</source>
        <translation>La matrice de proximité n'indique pas son nombre d'enregistrements</translation>
    </message>
    <message>
        <source>The proximity matrix holds %1 records instead of %2 for %3 items</source>
        <translation>La matrice de proximité contient %1 enregistrements au lieu de %2 pour %3 éléments</translation>
    </message>
    <message>
        <source>The proximity matrix is shorter than its %1 records</source>
        <translation>La matrice de proximité est plus courte que ses %1 enregistrements</translation>
    </message>
    <message>
        <source>The proximity matrix ends before its first record</source>
        <translation>La matrice de proximité se termine avant son premier enregistrement</translation>
    </message>
    <message>
        <source>The proximity matrix ends in row %1 of %2</source>
        <translation>La matrice de proximité se termine à la ligne %1 sur %2</translation>
    </message>
</context>
<context>
    <name>vx::ClusterPaletteDialog</name>
    <message>
        <source>Cluster palette</source>
        <translation>Palette des classes</translation>
    </message>
    <message>
        <source>Chart colors:</source>
        <translation>Couleurs du graphique :</translation>
    </message>
</context>
<context>
    <name>vx::CorrespondenceChartOptions</name>
    <message>
        <source>Chart Options</source>
        <translation>Options du graphique</translation>
    </message>
    <message>
        <source>Transparent label</source>
        <translation>Étiquette transparente</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>Bordure</translation>
    </message>
    <message>
        <source>Background...</source>
        <translation>Fond...</translation>
    </message>
    <message>
        <source>Font...</source>
        <translation>Police...</translation>
    </message>
    <message>
        <source>Code Labels</source>
        <translation>Étiquettes des codes</translation>
    </message>
    <message>
        <source>Group Labels</source>
        <translation>Étiquettes des groupes</translation>
    </message>
    <message>
        <source>Walls visible</source>
        <translation>Parois visibles</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>Dark 3D</source>
        <translation>3D sombre</translation>
    </message>
    <message>
        <source>Background color:</source>
        <translation>Couleur de fond :</translation>
    </message>
    <message>
        <source>Walls &amp;&amp; Frame </source>
        <translation>Parois &amp;&amp; cadre </translation>
    </message>
    <message>
        <source>Show Title</source>
        <translation>Afficher le titre</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Save chart setting</source>
        <translation>Enregistrer les réglages du graphique</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>vx::CorrespondenceWindow</name>
    <message>
        <source>Correspondence Analysis</source>
        <translation>Analyse des correspondances</translation>
    </message>
    <message>
        <source>Axes:</source>
        <translation>Axes :</translation>
    </message>
    <message>
        <source>Axis 1 vs Axis 2</source>
        <translation>Axe 1 et axe 2</translation>
    </message>
    <message>
        <source>Axis 1 vs Axis 3</source>
        <translation>Axe 1 et axe 3</translation>
    </message>
    <message>
        <source>Axis 2 vs Axis 3</source>
        <translation>Axe 2 et axe 3</translation>
    </message>
    <message>
        <source>Keywords</source>
        <translation>Mots-clés</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Groupes</translation>
    </message>
    <message>
        <source>Shrink or enlarge the group points</source>
        <translation>Réduire ou agrandir les points des groupes</translation>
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
        <source>List</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Show list of items under mouse cursor</source>
        <translation>Afficher la liste des éléments sous le pointeur</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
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
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>Écarter</translation>
    </message>
    <message>
        <source>Slightly move horizontally overlapping items</source>
        <translation>Déplacer légèrement les éléments qui se chevauchent horizontalement</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>Profondeur</translation>
    </message>
    <message>
        <source>Use gradient for 3rd dimension</source>
        <translation>Dégradé pour la 3e dimension</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Rapport</translation>
    </message>
    <message>
        <source>Append to report</source>
        <translation>Ajouter au rapport</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Edit chart</source>
        <translation>Modifier le graphique</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Catégories</translation>
    </message>
    <message>
        <source>2D Map</source>
        <translation>Carte 2D</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistiques</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>2D Correspondence plot</source>
        <translation>Carte des correspondances 2D</translation>
    </message>
    <message>
        <source>RECORDING!</source>
        <translation>ENREGISTREMENT !</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Pivoter</translation>
    </message>
    <message>
        <source>Rotate the map with the mouse</source>
        <translation>Faire pivoter la carte avec la souris</translation>
    </message>
    <message>
        <source>Zoom with the mouse wheel</source>
        <translation>Zoomer avec la molette de la souris</translation>
    </message>
    <message>
        <source>Walls</source>
        <translation>Parois</translation>
    </message>
    <message>
        <source>Show walls</source>
        <translation>Afficher les parois</translation>
    </message>
    <message>
        <source>Base</source>
        <translation>Base</translation>
    </message>
    <message>
        <source>Show base line</source>
        <translation>Afficher la ligne de base</translation>
    </message>
    <message>
        <source>Animate</source>
        <translation>Animer</translation>
    </message>
    <message>
        <source>Animated rotation</source>
        <translation>Rotation animée</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vidéo</translation>
    </message>
    <message>
        <source>Start/Stop video recording</source>
        <translation>Démarrer/arrêter l'enregistrement vidéo</translation>
    </message>
    <message>
        <source>3D Map</source>
        <translation>Carte 3D</translation>
    </message>
    <message>
        <source>3D Correspondence plot</source>
        <translation>Carte des correspondances 3D</translation>
    </message>
    <message>
        <source>CLASSES</source>
        <translation>CLASSES</translation>
    </message>
    <message>
        <source>ITEMS</source>
        <translation>ÉLÉMENTS</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Keyword-In-Context</source>
        <translation>Mot-clé en contexte (KWIC)</translation>
    </message>
    <message>
        <source>Keyword Retrieval</source>
        <translation>Recherche des mots-clés</translation>
    </message>
    <message>
        <source>Plot</source>
        <translation>Graphique</translation>
    </message>
    <message>
        <source>To Exclusion List</source>
        <translation>Vers la liste d'exclusion</translation>
    </message>
    <message>
        <source>Copy as bitmap</source>
        <translation>Copier en image bitmap</translation>
    </message>
    <message>
        <source>Copy as Metafile</source>
        <translation>Copier en métafichier</translation>
    </message>
</context>
<context>
    <name>vx::HeatMapWindow</name>
    <message>
        <source>Keyword by Keyword Matrix</source>
        <translation>Matrice mot-clé par mot-clé</translation>
    </message>
    <message>
        <source>Group by Group matrix</source>
        <translation>Matrice groupe par groupe</translation>
    </message>
    <message>
        <source>Clustering statistics</source>
        <translation>Statistiques de la classification</translation>
    </message>
    <message>
        <source>Heatmap</source>
        <translation>Carte de chaleur</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Heatmap </source>
        <translation>Carte de chaleur </translation>
    </message>
    <message>
        <source>Colors:</source>
        <translation>Couleurs :</translation>
    </message>
    <message>
        <source>Minimum:</source>
        <translation>Minimum :</translation>
    </message>
    <message>
        <source>Maximum:</source>
        <translation>Maximum :</translation>
    </message>
    <message>
        <source>Set limits...</source>
        <translation>Définir les limites...</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>Lignes</translation>
    </message>
    <message>
        <source>Clustering of rows</source>
        <translation>Classification des lignes</translation>
    </message>
    <message>
        <source>Keyword</source>
        <translation>Mot-clé</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Fréquence</translation>
    </message>
    <message>
        <source>Case occurrence</source>
        <translation>Présence dans les cas</translation>
    </message>
    <message>
        <source>Dictionary order</source>
        <translation>Ordre du dictionnaire</translation>
    </message>
    <message>
        <source>Nb clusters:</source>
        <translation>Nb de classes :</translation>
    </message>
    <message>
        <source>Sort by:</source>
        <translation>Trier par :</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Colonnes</translation>
    </message>
    <message>
        <source>Clustering of columns</source>
        <translation>Classification des colonnes</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Print heatmap</source>
        <translation>Imprimer la carte de chaleur</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save heatmap to disk</source>
        <translation>Enregistrer la carte de chaleur sur le disque</translation>
    </message>
    <message>
        <source>Hits</source>
        <translation>Occurrences</translation>
    </message>
    <message>
        <source>View hits for selected cells</source>
        <translation>Voir les occurrences des cellules sélectionnées</translation>
    </message>
    <message>
        <source>Retrieve </source>
        <translation>Rechercher </translation>
    </message>
    <message>
        <source>Documents...</source>
        <translation>Documents...</translation>
    </message>
    <message>
        <source>Paragraphs...</source>
        <translation>Paragraphes...</translation>
    </message>
    <message>
        <source>Sentences...</source>
        <translation>Phrases...</translation>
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
        <source>Agglomeration Order</source>
        <translation>Ordre d'agrégation</translation>
    </message>
    <message>
        <source>Similarity Index</source>
        <translation>Indice de similarité</translation>
    </message>
    <message>
        <source>Append to report</source>
        <translation>Ajouter au rapport</translation>
    </message>
    <message>
        <source>Display:</source>
        <translation>Affichage :</translation>
    </message>
    <message>
        <source>Keyword Dendrogram </source>
        <translation>Dendrogramme des mots-clés </translation>
    </message>
    <message>
        <source>Keyword dendrogram</source>
        <translation>Dendrogramme des mots-clés</translation>
    </message>
    <message>
        <source>Group Dendrogram </source>
        <translation>Dendrogramme des groupes </translation>
    </message>
    <message>
        <source>Group Dendrogram</source>
        <translation>Dendrogramme des groupes</translation>
    </message>
    <message>
        <source>Save table to disk</source>
        <translation>Enregistrer le tableau sur le disque</translation>
    </message>
    <message>
        <source>Vertical headings</source>
        <translation>En-têtes verticaux</translation>
    </message>
    <message>
        <source>Keyword x Keyword</source>
        <translation>Mot-clé x mot-clé</translation>
    </message>
    <message>
        <source>Group x Group</source>
        <translation>Groupe x groupe</translation>
    </message>
    <message>
        <source>Clustering</source>
        <translation>Classification automatique</translation>
    </message>
    <message>
        <source>Statistics  </source>
        <translation>Statistiques  </translation>
    </message>
    <message>
        <source>Word by Word matrix</source>
        <translation>Matrice mot par mot</translation>
    </message>
    <message>
        <source>Preparing matrix</source>
        <translation>Préparation de la matrice</translation>
    </message>
    <message>
        <source>Clustering rows - </source>
        <translation>Classification des lignes - </translation>
    </message>
    <message>
        <source>Clustering columns - </source>
        <translation>Classification des colonnes - </translation>
    </message>
    <message>
        <source>Computing similarity matrix</source>
        <translation>Calcul de la matrice de similarité</translation>
    </message>
    <message>
        <source>cluster items</source>
        <translation>regroupement des éléments</translation>
    </message>
    <message>
        <source>displaying</source>
        <translation>affichage</translation>
    </message>
    <message>
        <source>Clustering rows</source>
        <translation>Classification des lignes</translation>
    </message>
    <message>
        <source>Clustering columns</source>
        <translation>Classification des colonnes</translation>
    </message>
    <message>
        <source>The minimum value must be lower than the maximum value</source>
        <translation>La valeur minimale doit être inférieure à la valeur maximale</translation>
    </message>
    <message>
        <source>Node</source>
        <translation>Nœud</translation>
    </message>
    <message>
        <source>Group 1</source>
        <translation>Groupe 1</translation>
    </message>
    <message>
        <source>Group 2</source>
        <translation>Groupe 2</translation>
    </message>
    <message>
        <source>Similarity</source>
        <translation>Similarité</translation>
    </message>
    <message>
        <source>Clustering progress of rows</source>
        <translation>Déroulement de la classification des lignes</translation>
    </message>
    <message>
        <source>Clustering progress of columns</source>
        <translation>Déroulement de la classification des colonnes</translation>
    </message>
</context>
<context>
    <name>vx::SaveCaseClusterDialog</name>
    <message>
        <source>Save Clusters</source>
        <translation>Enregistrer les classes</translation>
    </message>
    <message>
        <source>Name of variable:</source>
        <translation>Nom de la variable :</translation>
    </message>
    <message>
        <source>Invalid var name</source>
        <translation>Nom de variable non valide</translation>
    </message>
</context>
<context>
    <name>vx::SaveClusterDialog</name>
    <message>
        <source>Export Clusters to Dictionaries</source>
        <translation>Exporter les classes vers des dictionnaires</translation>
    </message>
    <message>
        <source>Clusters containing at least:</source>
        <translation>Classes contenant au moins :</translation>
    </message>
    <message>
        <source>items</source>
        <translation>éléments</translation>
    </message>
    <message>
        <source> Cancel </source>
        <translation> Annuler </translation>
    </message>
</context>
</TS>
