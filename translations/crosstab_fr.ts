<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>ChartOptionsDialog</name>
    <message>
        <source>Rectangle</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>Pyramid</source>
        <translation>Pyramide</translation>
    </message>
    <message>
        <source>Inverted Pyramid</source>
        <translation>Pyramide inversée</translation>
    </message>
    <message>
        <source>Cilinder</source>
        <translation>Cylindre</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>Arrow</source>
        <translation>Flèche</translation>
    </message>
    <message>
        <source>Rectangle with Gradiant</source>
        <translation>Rectangle avec dégradé</translation>
    </message>
    <message>
        <source>Cone</source>
        <translation>Cône</translation>
    </message>
    <message>
        <source>Bevel Rectangle</source>
        <translation>Rectangle biseauté</translation>
    </message>
    <message>
        <source>Slant Cube</source>
        <translation>Cube incliné</translation>
    </message>
    <message>
        <source>Diamond</source>
        <translation>Losange</translation>
    </message>
    <message>
        <source>Inverted Arrow</source>
        <translation>Flèche inversée</translation>
    </message>
    <message>
        <source>Inverted Cone</source>
        <translation>Cône inversé</translation>
    </message>
    <message>
        <source>Round Rectangle</source>
        <translation>Rectangle arrondi</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Top Bottom</source>
        <translation>De haut en bas</translation>
    </message>
    <message>
        <source>Bottom Top</source>
        <translation>De bas en haut</translation>
    </message>
    <message>
        <source>Left Right</source>
        <translation>De gauche à droite</translation>
    </message>
    <message>
        <source>Right Left</source>
        <translation>De droite à gauche</translation>
    </message>
    <message>
        <source>From Center</source>
        <translation>Depuis le centre</translation>
    </message>
    <message>
        <source>From Top Left</source>
        <translation>Depuis le coin supérieur gauche</translation>
    </message>
    <message>
        <source>From Bottom Left</source>
        <translation>Depuis le coin inférieur gauche</translation>
    </message>
    <message>
        <source>Radial</source>
        <translation>Radial</translation>
    </message>
    <message>
        <source>Diagonal Up</source>
        <translation>Diagonale montante</translation>
    </message>
    <message>
        <source>Diagonal Down</source>
        <translation>Diagonale descendante</translation>
    </message>
</context>
<context>
    <name>ChartPanel</name>
    <message>
        <source>Please select rows to chart</source>
        <translation>Veuillez sélectionner les lignes à représenter</translation>
    </message>
</context>
<context>
    <name>ComparisonChart</name>
    <message>
        <source>Vertical barchart</source>
        <translation>Diagramme en barres verticales</translation>
    </message>
    <message>
        <source>Horizontal barchart</source>
        <translation>Diagramme en barres horizontales</translation>
    </message>
    <message>
        <source>Line chart</source>
        <translation>Graphique linéaire</translation>
    </message>
</context>
<context>
    <name>CrosstabAnalyses</name>
    <message>
        <source>Heatmap on case occurrence</source>
        <translation>Carte de chaleur des occurrences dans les cas</translation>
    </message>
    <message>
        <source>Heatmap on keyword frequency</source>
        <translation>Carte de chaleur des fréquences des mots-clés</translation>
    </message>
</context>
<context>
    <name>CrosstabChoices</name>
    <message>
        <source>Count</source>
        <translation>Effectif</translation>
    </message>
    <message>
        <source>Row percent</source>
        <translation>Pourcentage en ligne</translation>
    </message>
    <message>
        <source>Column percent</source>
        <translation>Pourcentage en colonne</translation>
    </message>
    <message>
        <source>Total percent</source>
        <translation>Pourcentage du total</translation>
    </message>
    <message>
        <source>Percent of cases</source>
        <translation>Pourcentage des cas</translation>
    </message>
    <message>
        <source>Category percent</source>
        <translation>Pourcentage de la catégorie</translation>
    </message>
    <message>
        <source>Rate per 10,000</source>
        <translation>Taux pour 10 000</translation>
    </message>
    <message>
        <source>Standardized Residual</source>
        <translation>Résidu standardisé</translation>
    </message>
    <message>
        <source>Adjusted Residual</source>
        <translation>Résidu ajusté</translation>
    </message>
    <message>
        <source>Keyword</source>
        <translation>Mot-clé</translation>
    </message>
    <message>
        <source>Keyword frequency</source>
        <translation>Fréquence des mots-clés</translation>
    </message>
    <message>
        <source>Case occurrence</source>
        <translation>Occurrence dans les cas</translation>
    </message>
    <message>
        <source>Dictionary order</source>
        <translation>Ordre du dictionnaire</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistique</translation>
    </message>
    <message>
        <source>Probability</source>
        <translation>Probabilité</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Chi-square</source>
        <translation>Khi-deux</translation>
    </message>
    <message>
        <source>Likelihood ratio</source>
        <translation>Rapport de vraisemblance</translation>
    </message>
    <message>
        <source>F-test</source>
        <translation>Test F</translation>
    </message>
    <message>
        <source>Tau-a</source>
        <translation>Tau-a</translation>
    </message>
    <message>
        <source>Tau-b</source>
        <translation>Tau-b</translation>
    </message>
    <message>
        <source>Tau-c</source>
        <translation>Tau-c</translation>
    </message>
    <message>
        <source>Somers' D</source>
        <translation>D de Somers</translation>
    </message>
    <message>
        <source>Somers' Dxy</source>
        <translation>Dxy de Somers</translation>
    </message>
    <message>
        <source>Somers' Dyx</source>
        <translation>Dyx de Somers</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>Spearman's Rho</source>
        <translation>Rho de Spearman</translation>
    </message>
    <message>
        <source>Pearson's R</source>
        <translation>R de Pearson</translation>
    </message>
    <message>
        <source>Target specificity...</source>
        <translation>Spécificité de la cible...</translation>
    </message>
    <message>
        <source>Target = %1</source>
        <translation>Cible = %1</translation>
    </message>
    <message>
        <source>P (1-tail)</source>
        <translation>P (unilatéral)</translation>
    </message>
    <message>
        <source>P (2-tails)</source>
        <translation>P (bilatéral)</translation>
    </message>
    <message>
        <source>Compute %1 x %2 table</source>
        <translation>Calculer le tableau %1 x %2</translation>
    </message>
    <message>
        <source> Select variables...</source>
        <translation> Sélectionner des variables...</translation>
    </message>
    <message>
        <source> Combine variables...</source>
        <translation> Combiner des variables...</translation>
    </message>
    <message>
        <source>&lt;other keywords&gt;</source>
        <translation>&lt;autres mots-clés&gt;</translation>
    </message>
    <message>
        <source>&lt;case number&gt;</source>
        <translation>&lt;numéro de cas&gt;</translation>
    </message>
    <message>
        <source>Variables</source>
        <translation>Variables</translation>
    </message>
</context>
<context>
    <name>CrosstabControls</name>
    <message>
        <source>Total Frequency</source>
        <translation>Fréquence totale</translation>
    </message>
    <message>
        <source>Case Occurrence</source>
        <translation>Occurrence dans les cas</translation>
    </message>
    <message>
        <source>&amp;Statistic:</source>
        <translation>&amp;Statistique :</translation>
    </message>
    <message>
        <source>Probability:</source>
        <translation>Probabilité :</translation>
    </message>
    <message>
        <source>&amp;1 tail</source>
        <translation>&amp;Unilatérale</translation>
    </message>
    <message>
        <source>&amp;2 tails</source>
        <translation>&amp;Bilatérale</translation>
    </message>
    <message>
        <source>Frequency:</source>
        <translation>Fréquence :</translation>
    </message>
    <message>
        <source>Absolute</source>
        <translation>Absolue</translation>
    </message>
    <message>
        <source>Relative</source>
        <translation>Relative</translation>
    </message>
    <message>
        <source>Recompute statistics</source>
        <translation>Recalculer les statistiques</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Exécuter</translation>
    </message>
    <message>
        <source>&amp;Tabulate:</source>
        <translation>&amp;Tabuler :</translation>
    </message>
    <message>
        <source>Displ&amp;ay:</source>
        <translation>Affich&amp;er :</translation>
    </message>
    <message>
        <source>W&amp;ith:</source>
        <translation>A&amp;vec :</translation>
    </message>
    <message>
        <source>Sort &amp;by:</source>
        <translation>Trier &amp;par :</translation>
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
        <source>Corresp.</source>
        <translation>Corresp.</translation>
    </message>
    <message>
        <source>Correspondence plot</source>
        <translation>Graphique d'analyse des correspondances</translation>
    </message>
    <message>
        <source>Heatmap</source>
        <translation>Carte de chaleur</translation>
    </message>
    <message>
        <source>Clustering and heatmap</source>
        <translation>Classification automatique et carte de chaleur</translation>
    </message>
    <message>
        <source>Bubbles</source>
        <translation>Bulles</translation>
    </message>
    <message>
        <source>Bubble plot</source>
        <translation>Graphique à bulles</translation>
    </message>
    <message>
        <source>Deviation</source>
        <translation>Écarts</translation>
    </message>
    <message>
        <source>Deviation Table</source>
        <translation>Tableau des écarts</translation>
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
        <source>List</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Add to / remove from a list</source>
        <translation>Ajouter à une liste / retirer d'une liste</translation>
    </message>
    <message>
        <source>Guidelines</source>
        <translation>Repères</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Vertical labels</source>
        <translation>Étiquettes verticales</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save crosstab</source>
        <translation>Enregistrer le tableau croisé</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Print crosstab</source>
        <translation>Imprimer le tableau croisé</translation>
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
        <source>»</source>
        <translation>»</translation>
    </message>
    <message>
        <source>Dictionaries</source>
        <translation>Dictionnaires</translation>
    </message>
    <message>
        <source>Comparisons</source>
        <translation>Comparaisons</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filtre :</translation>
    </message>
</context>
<context>
    <name>CrosstabGridCommands</name>
    <message>
        <source>To exclusion list</source>
        <translation>Vers la liste d'exclusion</translation>
    </message>
    <message>
        <source>To categorization dictionary...</source>
        <translation>Vers le dictionnaire de catégorisation...</translation>
    </message>
    <message>
        <source>Drag and drop editor...</source>
        <translation>Éditeur par glisser-déposer...</translation>
    </message>
    <message>
        <source>Remove from categorization list</source>
        <translation>Retirer de la liste de catégorisation</translation>
    </message>
    <message>
        <source>Keyword-In-Context</source>
        <translation>Mot-clé en contexte (KWIC)</translation>
    </message>
    <message>
        <source>Keyword retrieval...</source>
        <translation>Recherche par mot-clé...</translation>
    </message>
    <message>
        <source>Chart selected rows...</source>
        <translation>Représenter les lignes sélectionnées...</translation>
    </message>
    <message>
        <source>Remove temporarily</source>
        <translation>Retirer temporairement</translation>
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
        <source>Number of decimals</source>
        <translation>Nombre de décimales</translation>
    </message>
    <message>
        <source>Dictionary panel</source>
        <translation>Panneau des dictionnaires</translation>
    </message>
    <message>
        <source>Please select rows to chart</source>
        <translation>Veuillez sélectionner les lignes à représenter</translation>
    </message>
    <message>
        <source>%1 of %2 by %3 (sorted by %4)</source>
        <translation>%1 de %2 par %3 (trié par %4)</translation>
    </message>
    <message>
        <source>Save Crosstabulation table</source>
        <translation>Enregistrer le tableau croisé</translation>
    </message>
    <message>
        <source>Crosstab</source>
        <translation>Tableau croisé</translation>
    </message>
</context>
<context>
    <name>CrosstabLink</name>
    <message>
        <source>Computing record frequency table</source>
        <translation>Calcul du tableau des fréquences par enregistrement</translation>
    </message>
    <message>
        <source>Computing record frequency table </source>
        <translation>Calcul du tableau des fréquences par enregistrement </translation>
    </message>
</context>
<context>
    <name>CrosstabPanes</name>
    <message>
        <source>All</source>
        <translation>Toutes</translation>
    </message>
    <message>
        <source>Multiple...</source>
        <translation>Plusieurs...</translation>
    </message>
</context>
<context>
    <name>CrosstabWindow</name>
    <message>
        <source>Count every occurrence of an item, or each case holding it once</source>
        <translation>Compter chaque occurrence d'un élément, ou une seule fois chaque cas qui le contient</translation>
    </message>
    <message>
        <source>The figure each cell of the table shows</source>
        <translation>La valeur affichée dans chaque cellule du tableau</translation>
    </message>
    <message>
        <source>The variable whose values make the table's columns</source>
        <translation>La variable dont les valeurs forment les colonnes du tableau</translation>
    </message>
    <message>
        <source>The order of the table's rows</source>
        <translation>L'ordre des lignes du tableau</translation>
    </message>
    <message>
        <source>The association statistic computed for each row</source>
        <translation>La statistique d'association calculée pour chaque ligne</translation>
    </message>
    <message>
        <source>Probabilities of a directional hypothesis</source>
        <translation>Probabilités d'une hypothèse orientée</translation>
    </message>
    <message>
        <source>Probabilities of a non-directional hypothesis</source>
        <translation>Probabilités d'une hypothèse non orientée</translation>
    </message>
    <message>
        <source>The statistic compares each case's count of the item</source>
        <translation>La statistique compare l'effectif de l'élément dans chaque cas</translation>
    </message>
    <message>
        <source>The statistic compares the item's share of each case's words</source>
        <translation>La statistique compare la part de l'élément parmi les mots de chaque cas</translation>
    </message>
    <message>
        <source>Run the analysis again with the changed options and dictionaries</source>
        <translation>Relancer l'analyse avec les options et les dictionnaires modifiés</translation>
    </message>
    <message>
        <source>Compute the large table now</source>
        <translation>Calculer maintenant le grand tableau</translation>
    </message>
</context>
<context>
    <name>SeriesChartWindow</name>
    <message>
        <source> occurrence</source>
        <translation> occurrence</translation>
    </message>
    <message>
        <source> frequency</source>
        <translation> fréquence</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Catégories</translation>
    </message>
    <message>
        <source>%1 by %2 x %3</source>
        <translation>%1 par %2 x %3</translation>
    </message>
    <message>
        <source>%1 by %2</source>
        <translation>%1 par %2</translation>
    </message>
</context>
<context>
    <name>ToolRow</name>
    <message>
        <source>Labels</source>
        <translation>Étiquettes</translation>
    </message>
    <message>
        <source>Vertical label on bottom axis</source>
        <translation>Étiquettes verticales sur l'axe horizontal</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontales</translation>
    </message>
    <message>
        <source>Alternate</source>
        <translation>En alternance</translation>
    </message>
    <message>
        <source>45 degree</source>
        <translation>À 45 degrés</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
</context>
<context>
    <name>vx::BubblePlotWindow</name>
    <message>
        <source>Bubble Chart</source>
        <translation>Graphique à bulles</translation>
    </message>
    <message>
        <source>Flip</source>
        <translation>Inverser</translation>
    </message>
    <message>
        <source>Flip the axes</source>
        <translation>Inverser les axes</translation>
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
        <source>Report</source>
        <translation>Rapport</translation>
    </message>
    <message>
        <source>Append chart to report
Press SHIFT key to edit/enter description</source>
        <translation>Ajouter le graphique au rapport
Maintenez la touche MAJ pour saisir ou modifier une description</translation>
    </message>
    <message>
        <source>Bubbles</source>
        <translation>Bulles</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Taille :</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>Polices</translation>
    </message>
    <message>
        <source>Change...</source>
        <translation>Modifier...</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Titre :</translation>
    </message>
    <message>
        <source>Labels:</source>
        <translation>Étiquettes :</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Set color...</source>
        <translation>Définir la couleur...</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Selected column(s)</source>
        <translation>Colonne(s) sélectionnée(s)</translation>
    </message>
    <message>
        <source>Selected row(s)</source>
        <translation>Ligne(s) sélectionnée(s)</translation>
    </message>
    <message>
        <source>Retrieve</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Set criteria %1</source>
        <translation>Définir les critères %1</translation>
    </message>
</context>
<context>
    <name>vx::ChartOptionsDialog</name>
    <message>
        <source>Chart options</source>
        <translation>Options du graphique</translation>
    </message>
    <message>
        <source>&amp;Show grid</source>
        <translation>&amp;Afficher la grille</translation>
    </message>
    <message>
        <source>Solid line</source>
        <translation>Ligne continue</translation>
    </message>
    <message>
        <source>Dashed line</source>
        <translation>Ligne en tirets</translation>
    </message>
    <message>
        <source>Dotted line </source>
        <translation>Ligne en pointillés </translation>
    </message>
    <message>
        <source>Dash dot</source>
        <translation>Tiret point</translation>
    </message>
    <message>
        <source>Dash dash dot</source>
        <translation>Tiret tiret point</translation>
    </message>
    <message>
        <source>&amp;Minimum:</source>
        <translation>M&amp;inimum :</translation>
    </message>
    <message>
        <source>Ma&amp;ximum:</source>
        <translation>Ma&amp;ximum :</translation>
    </message>
    <message>
        <source>In&amp;crement:</source>
        <translation>&amp;Pas :</translation>
    </message>
    <message>
        <source>Bottom axis</source>
        <translation>Axe horizontal</translation>
    </message>
    <message>
        <source>Left Axis</source>
        <translation>Axe vertical</translation>
    </message>
    <message>
        <source>Lower bound:</source>
        <translation>Borne inférieure :</translation>
    </message>
    <message>
        <source>Upper bound:</source>
        <translation>Borne supérieure :</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Largeur :</translation>
    </message>
    <message>
        <source>&amp;Top</source>
        <translation>&amp;Haut</translation>
    </message>
    <message>
        <source>&amp;Bottom</source>
        <translation>&amp;Bas</translation>
    </message>
    <message>
        <source>&amp;Left</source>
        <translation>&amp;Gauche</translation>
    </message>
    <message>
        <source>&amp;Right</source>
        <translation>&amp;Droite</translation>
    </message>
    <message>
        <source>Font...</source>
        <translation>Police...</translation>
    </message>
    <message>
        <source>Titles</source>
        <translation>Titres</translation>
    </message>
    <message>
        <source>3D Enabled</source>
        <translation>3D activée</translation>
    </message>
    <message>
        <source>Orthogonal</source>
        <translation>Orthogonale</translation>
    </message>
    <message>
        <source>Bar shadow</source>
        <translation>Ombre des barres</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Perspective</source>
        <translation>Perspective</translation>
    </message>
    <message>
        <source>Bar width</source>
        <translation>Largeur des barres</translation>
    </message>
    <message>
        <source>Pie depth</source>
        <translation>Profondeur du secteur</translation>
    </message>
    <message>
        <source>Bar depth</source>
        <translation>Profondeur des barres</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>Elevation</source>
        <translation>Élévation</translation>
    </message>
    <message>
        <source>3D View</source>
        <translation>Vue 3D</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Visible</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>Style :</translation>
    </message>
    <message>
        <source>Gradient:</source>
        <translation>Dégradé :</translation>
    </message>
    <message>
        <source>Outline:</source>
        <translation>Contour :</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Advanced chart editing</source>
        <translation>Édition avancée du graphique</translation>
    </message>
    <message>
        <source>Not available in this version</source>
        <translation>Non disponible dans cette version</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Droite</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Haut</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Gauche</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Bas</translation>
    </message>
    <message>
        <source>Legend</source>
        <translation>Légende</translation>
    </message>
    <message>
        <source>Left Axis:</source>
        <translation>Axe vertical :</translation>
    </message>
    <message>
        <source>Bottom axis:</source>
        <translation>Axe horizontal :</translation>
    </message>
    <message>
        <source>Font size:</source>
        <translation>Taille de police :</translation>
    </message>
    <message>
        <source>Distance:</source>
        <translation>Distance :</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Taille :</translation>
    </message>
    <message>
        <source>Labels</source>
        <translation>Étiquettes</translation>
    </message>
    <message>
        <source>Fill area</source>
        <translation>Remplir la zone</translation>
    </message>
    <message>
        <source>Transparency:</source>
        <translation>Transparence :</translation>
    </message>
    <message>
        <source>Radar</source>
        <translation>Radar</translation>
    </message>
    <message>
        <source>Bottom Axis</source>
        <translation>Axe horizontal</translation>
    </message>
</context>
<context>
    <name>vx::ChartPanel</name>
    <message>
        <source>Comparisons</source>
        <translation>Comparaisons</translation>
    </message>
    <message>
        <source>Bug %1</source>
        <translation>Erreur %1</translation>
    </message>
</context>
<context>
    <name>vx::CombineVariablesDialog</name>
    <message>
        <source>Combinaison of Variables</source>
        <translation>Combinaison de variables</translation>
    </message>
    <message>
        <source>First:</source>
        <translation>Première :</translation>
    </message>
    <message>
        <source>Second:</source>
        <translation>Deuxième :</translation>
    </message>
    <message>
        <source>The two variables should be different!</source>
        <translation>Les deux variables doivent être différentes !</translation>
    </message>
</context>
<context>
    <name>vx::ComparisonChart</name>
    <message>
        <source>BY</source>
        <translation>PAR</translation>
    </message>
    <message>
        <source>Case occurence</source>
        <translation>Occurrence dans les cas</translation>
    </message>
    <message>
        <source>Category Percent</source>
        <translation>Pourcentage de la catégorie</translation>
    </message>
    <message>
        <source>Word Frequency</source>
        <translation>Fréquence des mots</translation>
    </message>
    <message>
        <source>Rate per 10,000 words</source>
        <translation>Taux pour 10 000 mots</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Copier dans le presse-papiers</translation>
    </message>
    <message>
        <source>As bitmap</source>
        <translation>En image bitmap</translation>
    </message>
    <message>
        <source>As metafile</source>
        <translation>En métafichier</translation>
    </message>
    <message>
        <source>Save to disk...</source>
        <translation>Enregistrer sur le disque...</translation>
    </message>
    <message>
        <source>Save to Report Manager</source>
        <translation>Enregistrer dans le gestionnaire de rapports</translation>
    </message>
    <message>
        <source> BY </source>
        <translation> PAR </translation>
    </message>
    <message>
        <source>Palette...</source>
        <translation>Palette...</translation>
    </message>
    <message>
        <source>Edit Chart...</source>
        <translation>Modifier le graphique...</translation>
    </message>
    <message>
        <source>Keyword Retrieval...</source>
        <translation>Recherche par mot-clé...</translation>
    </message>
    <message>
        <source>Keyword retrieval for </source>
        <translation>Recherche par mot-clé pour </translation>
    </message>
    <message>
        <source>&lt;none&gt;</source>
        <translation>&lt;aucune&gt;</translation>
    </message>
    <message>
        <source> Select variables...</source>
        <translation> Sélectionner des variables...</translation>
    </message>
    <message>
        <source>Retrieving frequency</source>
        <translation>Calcul des fréquences</translation>
    </message>
</context>
<context>
    <name>vx::CrosstabWindow</name>
    <message>
        <source>Crosstabulation</source>
        <translation>Tableau croisé</translation>
    </message>
    <message>
        <source>The analysis</source>
        <translation>L'analyse</translation>
    </message>
    <message>
        <source>Reading</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>%1 records could not be read and were left out of the table.
%2</source>
        <translation>%1 enregistrements n'ont pas pu être lus et ont été exclus du tableau.
%2</translation>
    </message>
    <message>
        <source>Computing</source>
        <translation>Calcul</translation>
    </message>
</context>
<context>
    <name>vx::DeviationTableWindow</name>
    <message>
        <source>Deviation Table</source>
        <translation>Tableau des écarts</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Rapport</translation>
    </message>
    <message>
        <source>Append table to report
Press SHIFT key to edit/enter description</source>
        <translation>Ajouter le tableau au rapport
Maintenez la touche MAJ pour saisir ou modifier une description</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save crosstab</source>
        <translation>Enregistrer le tableau croisé</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Print crosstab</source>
        <translation>Imprimer le tableau croisé</translation>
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
        <source>Flip</source>
        <translation>Inverser</translation>
    </message>
    <message>
        <source>Flip table</source>
        <translation>Inverser le tableau</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>Change font </source>
        <translation>Changer la police </translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Couleurs</translation>
    </message>
    <message>
        <source>Use font colors</source>
        <translation>Utiliser les couleurs de police</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Search selected item</source>
        <translation>Rechercher l'élément sélectionné</translation>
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
        <source>Show:</source>
        <translation>Afficher :</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Plus</translation>
    </message>
    <message>
        <source>Less</source>
        <translation>Moins</translation>
    </message>
    <message>
        <source>More &amp; Less</source>
        <translation>Plus et moins</translation>
    </message>
    <message>
        <source>characteristic features</source>
        <translation>traits caractéristiques</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Rechercher...</translation>
    </message>
    <message>
        <source>Keyword-In-Context...</source>
        <translation>Mot-clé en contexte (KWIC)...</translation>
    </message>
    <message>
        <source>Chart...</source>
        <translation>Graphique...</translation>
    </message>
    <message>
        <source>Remove </source>
        <translation>Retirer </translation>
    </message>
    <message>
        <source>Copy table</source>
        <translation>Copier le tableau</translation>
    </message>
    <message>
        <source>as Tab Delimited</source>
        <translation>en texte délimité par tabulations</translation>
    </message>
    <message>
        <source>as HTML</source>
        <translation>en HTML</translation>
    </message>
    <message>
        <source>as Bitmap</source>
        <translation>en image bitmap</translation>
    </message>
    <message>
        <source>Deviation table for %1</source>
        <translation>Tableau des écarts pour %1</translation>
    </message>
    <message>
        <source>Deviation Table for %1</source>
        <translation>Tableau des écarts pour %1</translation>
    </message>
</context>
<context>
    <name>vx::FrequencyChartWindow</name>
    <message>
        <source>Chart</source>
        <translation>Graphique</translation>
    </message>
    <message>
        <source>Word Cloud</source>
        <translation>Nuage de mots</translation>
    </message>
    <message>
        <source>Vertical Barchart</source>
        <translation>Diagramme en barres verticales</translation>
    </message>
    <message>
        <source>Horizontal Barchart</source>
        <translation>Diagramme en barres horizontales</translation>
    </message>
    <message>
        <source>Pie Chart</source>
        <translation>Diagramme circulaire</translation>
    </message>
    <message>
        <source>Donut Chart</source>
        <translation>Graphique en anneau</translation>
    </message>
    <message>
        <source>Plot:</source>
        <translation>Représenter :</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Fréquence</translation>
    </message>
    <message>
        <source>% Showed</source>
        <translation>% affiché</translation>
    </message>
    <message>
        <source>% Processed</source>
        <translation>% traité</translation>
    </message>
    <message>
        <source>% Total</source>
        <translation>% du total</translation>
    </message>
    <message>
        <source>No of Cases</source>
        <translation>Nombre de cas</translation>
    </message>
    <message>
        <source>% of Cases</source>
        <translation>% des cas</translation>
    </message>
    <message>
        <source>View Others</source>
        <translation>Afficher « Autres »</translation>
    </message>
    <message>
        <source>Reorder</source>
        <translation>Réordonner</translation>
    </message>
    <message>
        <source>3D View</source>
        <translation>Vue 3D</translation>
    </message>
    <message>
        <source>Sort chart</source>
        <translation>Trier le graphique</translation>
    </message>
    <message>
        <source>Edit chart</source>
        <translation>Modifier le graphique</translation>
    </message>
    <message>
        <source>Choose color palette</source>
        <translation>Choisir la palette de couleurs</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Copier dans le presse-papiers</translation>
    </message>
    <message>
        <source>Append table to report
Press SHIFT key to edit/enter description</source>
        <translation>Ajouter le tableau au rapport
Maintenez la touche MAJ pour saisir ou modifier une description</translation>
    </message>
    <message>
        <source>Print chart</source>
        <translation>Imprimer le graphique</translation>
    </message>
    <message>
        <source>Save chart</source>
        <translation>Enregistrer le graphique</translation>
    </message>
    <message>
        <source>as Bitmap</source>
        <translation>en image bitmap</translation>
    </message>
    <message>
        <source>as Metafile</source>
        <translation>en métafichier</translation>
    </message>
    <message>
        <source>Save to disk...</source>
        <translation>Enregistrer sur le disque...</translation>
    </message>
    <message>
        <source>Save to Report Manager</source>
        <translation>Enregistrer dans le gestionnaire de rapports</translation>
    </message>
    <message>
        <source>Customize...</source>
        <translation>Personnaliser...</translation>
    </message>
    <message>
        <source>Palette...</source>
        <translation>Palette...</translation>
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
        <source>Explode</source>
        <translation>Détacher</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>Plein écran</translation>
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
        <source>Hide menus</source>
        <translation>Masquer les menus</translation>
    </message>
    <message>
        <source>Attach %1</source>
        <translation>Rattacher %1</translation>
    </message>
    <message>
        <source>Explode %1</source>
        <translation>Détacher %1</translation>
    </message>
    <message>
        <source>Deviation</source>
        <translation>Écarts</translation>
    </message>
    <message>
        <source>Z value</source>
        <translation>Valeur z</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Autres</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>Éléments</translation>
    </message>
    <message>
        <source>Distribution of keywords (%1)</source>
        <translation>Distribution des mots-clés (%1)</translation>
    </message>
    <message>
        <source>Distribution of phrases (%1)</source>
        <translation>Distribution des expressions (%1)</translation>
    </message>
    <message>
        <source>Keyword retrieval for %1</source>
        <translation>Recherche par mot-clé pour %1</translation>
    </message>
    <message>
        <source>Word cloud</source>
        <translation>Nuage de mots</translation>
    </message>
    <message>
        <source>Pie chart (%1)</source>
        <translation>Diagramme circulaire (%1)</translation>
    </message>
    <message>
        <source>Donut chart (%1)</source>
        <translation>Graphique en anneau (%1)</translation>
    </message>
    <message>
        <source>Bar chart (%1)</source>
        <translation>Diagramme en barres (%1)</translation>
    </message>
    <message>
        <source>Horizontal bar chart (%1)</source>
        <translation>Diagramme en barres horizontales (%1)</translation>
    </message>
</context>
<context>
    <name>vx::IndependentVariablesDialog</name>
    <message>
        <source>Independent variables</source>
        <translation>Variables indépendantes</translation>
    </message>
</context>
<context>
    <name>vx::OrderDialog</name>
    <message>
        <source>Order</source>
        <translation>Ordre</translation>
    </message>
    <message>
        <source>Values</source>
        <translation>Valeurs</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>Séries</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Monter</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Descendre</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>vx::PaletteDialog</name>
    <message>
        <source>Chart colors:</source>
        <translation>Couleurs du graphique :</translation>
    </message>
    <message>
        <source>Color each</source>
        <translation>Colorier chaque point</translation>
    </message>
</context>
<context>
    <name>vx::SelectValuesDialog</name>
    <message>
        <source>Select values</source>
        <translation>Choisir des valeurs</translation>
    </message>
</context>
<context>
    <name>vx::SeriesChartWindow</name>
    <message>
        <source>%1 holds a map of points, which this chart window cannot show.</source>
        <translation>%1 contient une carte de points, que cette fenêtre de graphique ne peut pas afficher.</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Graphique</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>Ordre</translation>
    </message>
    <message>
        <source>Reorder</source>
        <translation>Réordonner</translation>
    </message>
    <message>
        <source>Swap</source>
        <translation>Permuter</translation>
    </message>
    <message>
        <source>Exchange variables</source>
        <translation>Permuter les variables</translation>
    </message>
    <message>
        <source>3D View</source>
        <translation>Vue 3D</translation>
    </message>
    <message>
        <source>3D Clustered</source>
        <translation>3D groupé</translation>
    </message>
    <message>
        <source>3D Columns</source>
        <translation>Colonnes 3D</translation>
    </message>
    <message>
        <source>2D Barchart</source>
        <translation>Diagramme en barres 2D</translation>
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
        <source>Palette</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>Choose color palette</source>
        <translation>Choisir la palette de couleurs</translation>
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
        <source>Report</source>
        <translation>Rapport</translation>
    </message>
    <message>
        <source>Append table to report
Press SHIFT key to edit/enter description</source>
        <translation>Ajouter le tableau au rapport
Maintenez la touche MAJ pour saisir ou modifier une description</translation>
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
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Open chart</source>
        <translation>Ouvrir un graphique</translation>
    </message>
    <message>
        <source>Verbarix chart (*.VXX)</source>
        <translation>Graphique Verbarix (*.VXX)</translation>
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
        <source>Hide menus</source>
        <translation>Masquer les menus</translation>
    </message>
    <message>
        <source>Search %1 in %2...</source>
        <translation>Rechercher %1 dans %2...</translation>
    </message>
    <message>
        <source>Line chart %1 by %2</source>
        <translation>Graphique linéaire %1 par %2</translation>
    </message>
    <message>
        <source>Barchart %1 by %2</source>
        <translation>Diagramme en barres %1 par %2</translation>
    </message>
</context>
<context>
    <name>vx::SortChartDialog</name>
    <message>
        <source>Sort Chart</source>
        <translation>Trier le graphique</translation>
    </message>
    <message>
        <source>Sort on:</source>
        <translation>Trier selon :</translation>
    </message>
    <message>
        <source>Frequencies</source>
        <translation>Fréquences</translation>
    </message>
    <message>
        <source>Labels</source>
        <translation>Étiquettes</translation>
    </message>
    <message>
        <source>Order:</source>
        <translation>Ordre :</translation>
    </message>
    <message>
        <source>Ascending</source>
        <translation>Croissant</translation>
    </message>
    <message>
        <source>Descending</source>
        <translation>Décroissant</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>vx::TagOptionsDialog</name>
    <message>
        <source>Tag Cloud Options</source>
        <translation>Options du nuage de mots</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>Couleur du texte</translation>
    </message>
    <message>
        <source>Text Font</source>
        <translation>Police du texte</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>Forme</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Advance editing</source>
        <translation>Édition avancée</translation>
    </message>
    <message>
        <source>Color each with palette:</source>
        <translation>Colorier chacun avec la palette :</translation>
    </message>
    <message>
        <source>Gradient scheme:</source>
        <translation>Dégradé :</translation>
    </message>
    <message>
        <source>Multicolor</source>
        <translation>Multicolore</translation>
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
        <source>Gray Scale</source>
        <translation>Niveaux de gris</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>De :</translation>
    </message>
    <message>
        <source>Middle:</source>
        <translation>Milieu :</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>Milieu</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>À :</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>Modifier...</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Ombre</translation>
    </message>
    <message>
        <source> Bold</source>
        <translation> Gras</translation>
    </message>
    <message>
        <source> Italic</source>
        <translation> Italique</translation>
    </message>
    <message>
        <source>Form:</source>
        <translation>Forme :</translation>
    </message>
    <message>
        <source>Rectangular</source>
        <translation>Rectangulaire</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>Starting position:</source>
        <translation>Position de départ :</translation>
    </message>
    <message>
        <source>From center</source>
        <translation>Depuis le centre</translation>
    </message>
    <message>
        <source>Random</source>
        <translation>Aléatoire</translation>
    </message>
</context>
<context>
    <name>vx::TargetValueDialog</name>
    <message>
        <source>Target value</source>
        <translation>Valeur cible</translation>
    </message>
    <message>
        <source>Variable:</source>
        <translation>Variable :</translation>
    </message>
    <message>
        <source>Target value:</source>
        <translation>Valeur cible :</translation>
    </message>
</context>
<context>
    <name>vx::VariableChartWindow</name>
    <message>
        <source>Chart</source>
        <translation>Graphique</translation>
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
        <source>Pie Chart</source>
        <translation>Diagramme circulaire</translation>
    </message>
    <message>
        <source>Plot:</source>
        <translation>Représenter :</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Fréquence</translation>
    </message>
    <message>
        <source>Percent</source>
        <translation>Pourcentage</translation>
    </message>
    <message>
        <source>3D View</source>
        <translation>Vue 3D</translation>
    </message>
    <message>
        <source>Edit chart</source>
        <translation>Modifier le graphique</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>Change color palette</source>
        <translation>Changer la palette de couleurs</translation>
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
        <source>Report</source>
        <translation>Rapport</translation>
    </message>
    <message>
        <source>Append chart to report
Press SHIFT key to edit/enter description</source>
        <translation>Ajouter le graphique au rapport
Maintenez la touche MAJ pour saisir ou modifier une description</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>Éléments</translation>
    </message>
    <message>
        <source>Frequency distribution of </source>
        <translation>Distribution des fréquences de </translation>
    </message>
    <message>
        <source>Histogram of </source>
        <translation>Histogramme de </translation>
    </message>
    <message>
        <source>Box &amp; Whiskers plot of </source>
        <translation>Boîte à moustaches de </translation>
    </message>
</context>
<context>
    <name>vx::WordByWordWindow</name>
    <message>
        <source>CrosswordsDlg</source>
        <translation>Mots croisés par mot</translation>
    </message>
    <message>
        <source>Target Items:</source>
        <translation>Éléments cibles :</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Rechercher</translation>
    </message>
    <message>
        <source>Seach text for keywords</source>
        <translation>Rechercher les mots-clés dans le texte</translation>
    </message>
    <message>
        <source>Case</source>
        <translation>Cas</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
</context>
</TS>
