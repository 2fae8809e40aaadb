<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>FactorAnalysis</name>
    <message>
        <source>Running topic extraction routine - </source>
        <translation>Extraction des thèmes en cours - </translation>
    </message>
    <message>
        <source>Optimization: Tolerance = </source>
        <translation>Optimisation : tolérance = </translation>
    </message>
</context>
<context>
    <name>TopicCommands</name>
    <message>
        <source>The categorization model cannot be kept aside for the map.</source>
        <translation>Le modèle de catégorisation ne peut être mis de côté pour la carte.</translation>
    </message>
</context>
<context>
    <name>TopicDictionaryDrop</name>
    <message>
        <source>Not allowed</source>
        <translation>Non autorisé</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Élément</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>Pondération</translation>
    </message>
</context>
<context>
    <name>TopicEnrichment</name>
    <message>
        <source>Naming topics</source>
        <translation>Nommage des thèmes</translation>
    </message>
    <message>
        <source>Sorting</source>
        <translation>Tri en cours</translation>
    </message>
    <message>
        <source>Get phrase list</source>
        <translation>Liste des expressions</translation>
    </message>
    <message>
        <source>Relate phrases to topics</source>
        <translation>Association des expressions aux thèmes</translation>
    </message>
    <message>
        <source>Learning (1 of 9)</source>
        <translation>Apprentissage (1 sur 9)</translation>
    </message>
    <message>
        <source>Optimization (4 of 9)</source>
        <translation>Optimisation (4 sur 9)</translation>
    </message>
    <message>
        <source>Memory limit: the scan ended after </source>
        <translation>Limite de mémoire : la lecture s'est arrêtée après </translation>
    </message>
    <message>
        <source>%1 phrases</source>
        <translation>%1 expressions</translation>
    </message>
    <message>
        <source>Learning (2 of 9)</source>
        <translation>Apprentissage (2 sur 9)</translation>
    </message>
    <message>
        <source>Packing list</source>
        <translation>Compactage de la liste</translation>
    </message>
    <message>
        <source>Removing redundant phrases</source>
        <translation>Suppression des expressions redondantes</translation>
    </message>
    <message>
        <source>FINAL CLEANING</source>
        <translation>NETTOYAGE FINAL</translation>
    </message>
    <message>
        <source>Optimization (3 of 9)</source>
        <translation>Optimisation (3 sur 9)</translation>
    </message>
    <message>
        <source>Optimization (5 of 9)</source>
        <translation>Optimisation (5 sur 9)</translation>
    </message>
    <message>
        <source>Revision (6 of 9)</source>
        <translation>Révision (6 sur 9)</translation>
    </message>
    <message>
        <source>Misspelling identification (7 of 9)</source>
        <translation>Repérage des fautes d'orthographe (7 sur 9)</translation>
    </message>
    <message>
        <source>Misspelling identification (8 of 9)</source>
        <translation>Repérage des fautes d'orthographe (8 sur 9)</translation>
    </message>
    <message>
        <source>Misspelling identification (9 of 9)</source>
        <translation>Repérage des fautes d'orthographe (9 sur 9)</translation>
    </message>
</context>
<context>
    <name>TopicRun</name>
    <message>
        <source>The co-occurrences of the items could not be computed.</source>
        <translation>Les cooccurrences des éléments n'ont pas pu être calculées.</translation>
    </message>
    <message>
        <source>Computing Cooccurrences</source>
        <translation>Calcul des cooccurrences</translation>
    </message>
    <message>
        <source>Computing similarity</source>
        <translation>Calcul des similarités</translation>
    </message>
    <message>
        <source>Computing similarity </source>
        <translation>Calcul des similarités </translation>
    </message>
    <message>
        <source>Computing Correlations Matrix</source>
        <translation>Calcul de la matrice des corrélations</translation>
    </message>
    <message>
        <source>Analysis unsuccessful</source>
        <translation>L'analyse a échoué</translation>
    </message>
    <message>
        <source>Running topic extraction routine</source>
        <translation>Extraction des thèmes en cours</translation>
    </message>
    <message>
        <source>Cannot write "%1".</source>
        <translation>Impossible d'écrire « %1 ».</translation>
    </message>
    <message>
        <source>Output data</source>
        <translation>Écriture des données</translation>
    </message>
    <message>
        <source>Running NNMF</source>
        <translation>NNMF en cours</translation>
    </message>
    <message>
        <source>Saving data</source>
        <translation>Enregistrement des données</translation>
    </message>
    <message>
        <source>Preparing data</source>
        <translation>Préparation des données</translation>
    </message>
    <message>
        <source>No topic have been extracted! Coherence too low!</source>
        <translation>Aucun thème n'a été extrait ! Cohérence trop faible !</translation>
    </message>
</context>
<context>
    <name>TopicSuggestions</name>
    <message>
        <source>SUGGESTED PHRASES</source>
        <translation>EXPRESSIONS SUGGÉRÉES</translation>
    </message>
    <message>
        <source>SUGGESTED WORDS</source>
        <translation>MOTS SUGGÉRÉS</translation>
    </message>
    <message>
        <source>EXCEPTIONS ???</source>
        <translation>EXCEPTIONS ???</translation>
    </message>
    <message>
        <source>SPELLING CORRECTIONS</source>
        <translation>CORRECTIONS ORTHOGRAPHIQUES</translation>
    </message>
    <message>
        <source>NO SUGGESTION!</source>
        <translation>AUCUNE SUGGESTION !</translation>
    </message>
    <message>
        <source>Lower</source>
        <translation>Plus faible</translation>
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
        <source>Higher</source>
        <translation>Plus élevée</translation>
    </message>
    <message>
        <source>Highest</source>
        <translation>Maximale</translation>
    </message>
</context>
<context>
    <name>TopicWindow</name>
    <message>
        <source>How many topics the next run extracts</source>
        <translation>Nombre de thèmes que la prochaine exécution extrait</translation>
    </message>
</context>
<context>
    <name>TopicWindowControls</name>
    <message>
        <source>NO</source>
        <translation>N°</translation>
    </message>
    <message>
        <source>TOPIC</source>
        <translation>THÈME</translation>
    </message>
    <message>
        <source>KEYWORDS</source>
        <translation>MOTS-CLÉS</translation>
    </message>
    <message>
        <source>ORDER</source>
        <translation>ORDRE</translation>
    </message>
    <message>
        <source>COHERENCE</source>
        <translation>COHÉRENCE</translation>
    </message>
    <message>
        <source>EIGENVALUE</source>
        <translation>VALEUR PROPRE</translation>
    </message>
    <message>
        <source>FREQ</source>
        <translation>FRÉQ.</translation>
    </message>
    <message>
        <source>CASES</source>
        <translation>CAS</translation>
    </message>
    <message>
        <source>% CASES</source>
        <translation>% CAS</translation>
    </message>
    <message>
        <source>EXCEPTIONS</source>
        <translation>EXCEPTIONS</translation>
    </message>
    <message>
        <source>SPELLING CORRECTIONS</source>
        <translation>CORRECTIONS ORTHOGRAPHIQUES</translation>
    </message>
    <message>
        <source>No. topics:</source>
        <translation>Nb de thèmes :</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Exécuter</translation>
    </message>
    <message>
        <source>Perform topic modeling</source>
        <translation>Lancer la modélisation thématique</translation>
    </message>
    <message>
        <source>Multiple</source>
        <translation>Multiple</translation>
    </message>
    <message>
        <source>Run multiple topic modeling</source>
        <translation>Lancer plusieurs modélisations thématiques</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Edit the selected topic</source>
        <translation>Modifier le thème sélectionné</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Remove selected topic</source>
        <translation>Supprimer le thème sélectionné</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Fusionner</translation>
    </message>
    <message>
        <source>Merge this topic into another one</source>
        <translation>Fusionner ce thème avec un autre</translation>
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
        <source>Info</source>
        <translation>Infos</translation>
    </message>
    <message>
        <source>Get detailled results</source>
        <translation>Obtenir les résultats détaillés</translation>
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
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Store topics in a dictionary</source>
        <translation>Enregistrer les thèmes dans un dictionnaire</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Adjust extraction settings</source>
        <translation>Régler les paramètres d'extraction</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Recompute statistics</source>
        <translation>Recalculer les statistiques</translation>
    </message>
    <message>
        <source>First order</source>
        <translation>Premier ordre</translation>
    </message>
    <message>
        <source>Second order</source>
        <translation>Second ordre</translation>
    </message>
    <message>
        <source>Mixed</source>
        <translation>Mixte</translation>
    </message>
    <message>
        <source>Save table</source>
        <translation>Enregistrer le tableau</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Print table</source>
        <translation>Imprimer le tableau</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Conserver</translation>
    </message>
    <message>
        <source>Append table to report
Press SHIFT key to edit/enter description</source>
        <translation>Ajouter le tableau au rapport
Maintenez MAJ pour saisir ou modifier une description</translation>
    </message>
    <message>
        <source>Crosstab</source>
        <translation>Tableau croisé</translation>
    </message>
    <message>
        <source>Perform crosstab on extracted topics</source>
        <translation>Croiser les thèmes extraits dans un tableau croisé</translation>
    </message>
    <message>
        <source>Cooccurrences</source>
        <translation>Cooccurrences</translation>
    </message>
    <message>
        <source>Perform cooccurrence analysis on topics</source>
        <translation>Analyser les cooccurrences des thèmes</translation>
    </message>
    <message>
        <source>Tableau</source>
        <translation>Tableau</translation>
    </message>
    <message>
        <source>Run Tableau on selected data...</source>
        <translation>Ouvrir Tableau sur les données sélectionnées...</translation>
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
        <source>«</source>
        <translation>«</translation>
    </message>
    <message>
        <source>Comparisons / Suggestions</source>
        <translation>Comparaisons / Suggestions</translation>
    </message>
    <message>
        <source>Close the panel</source>
        <translation>Fermer le panneau</translation>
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
        <source>Confidence:</source>
        <translation>Confiance :</translation>
    </message>
    <message>
        <source>Lower</source>
        <translation>Plus faible</translation>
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
        <source>Edit topic...</source>
        <translation>Modifier le thème...</translation>
    </message>
    <message>
        <source>Delete Topic</source>
        <translation>Supprimer le thème</translation>
    </message>
    <message>
        <source>Merge Topic...</source>
        <translation>Fusionner le thème...</translation>
    </message>
    <message>
        <source>Split topic...</source>
        <translation>Scinder le thème...</translation>
    </message>
    <message>
        <source>Keyword-In-Context...</source>
        <translation>Mot-clé en contexte...</translation>
    </message>
    <message>
        <source>Keyword Retrieval...</source>
        <translation>Recherche par mots-clés...</translation>
    </message>
    <message>
        <source>Save topic to a category...</source>
        <translation>Enregistrer le thème dans une catégorie...</translation>
    </message>
    <message>
        <source>Sort by similarity</source>
        <translation>Trier par similarité</translation>
    </message>
    <message>
        <source>Hide menus</source>
        <translation>Masquer les menus</translation>
    </message>
    <message>
        <source>Topic info...</source>
        <translation>Infos sur le thème...</translation>
    </message>
    <message>
        <source>Add current item</source>
        <translation>Ajouter l'élément courant</translation>
    </message>
    <message>
        <source>as an exception</source>
        <translation>comme exception</translation>
    </message>
    <message>
        <source>as a topic phrase</source>
        <translation>comme expression du thème</translation>
    </message>
    <message>
        <source>Add all checked items</source>
        <translation>Ajouter tous les éléments cochés</translation>
    </message>
    <message>
        <source>Check all</source>
        <translation>Tout cocher</translation>
    </message>
    <message>
        <source>Uncheck all</source>
        <translation>Tout décocher</translation>
    </message>
</context>
<context>
    <name>vx::EnrichmentWindow</name>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Print table</source>
        <translation>Imprimer le tableau</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save table</source>
        <translation>Enregistrer le tableau</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Conserver</translation>
    </message>
    <message>
        <source>Append table to report
Press SHIFT key to edit/enter description</source>
        <translation>Ajouter le tableau au rapport
Maintenez MAJ pour saisir ou modifier une description</translation>
    </message>
    <message>
        <source>Min R:</source>
        <translation>R min. :</translation>
    </message>
    <message>
        <source>Score &gt; </source>
        <translation>Score &gt; </translation>
    </message>
    <message>
        <source>Ratio:</source>
        <translation>Rapport :</translation>
    </message>
    <message>
        <source>Context:</source>
        <translation>Contexte :</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Exécuter</translation>
    </message>
    <message>
        <source>Misspellings</source>
        <translation>Fautes d'orthographe</translation>
    </message>
    <message>
        <source>Save Dict</source>
        <translation>Enregistrer le dict.</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Actuel</translation>
    </message>
    <message>
        <source>Duplicates</source>
        <translation>Doublons</translation>
    </message>
    <message>
        <source>Non assocation</source>
        <translation>Non-association</translation>
    </message>
    <message>
        <source>Topics</source>
        <translation>Thèmes</translation>
    </message>
    <message>
        <source>Save topic as dictionary</source>
        <translation>Enregistrer le thème comme dictionnaire</translation>
    </message>
    <message>
        <source>Categorization model files (*.wmodel)</source>
        <translation>Fichiers de modèle de catégorisation (*.wmodel)</translation>
    </message>
</context>
<context>
    <name>vx::TopicItemsDialog</name>
    <message>
        <source>Topic Items</source>
        <translation>Éléments du thème</translation>
    </message>
    <message>
        <source>Topic Name:</source>
        <translation>Nom du thème :</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Change the topic name</source>
        <translation>Changer le nom du thème</translation>
    </message>
    <message>
        <source>Topic Items:</source>
        <translation>Éléments du thème :</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Remove selected items from the topic</source>
        <translation>Retirer du thème les éléments sélectionnés</translation>
    </message>
    <message>
        <source>Exclude</source>
        <translation>Exclure</translation>
    </message>
    <message>
        <source>Remove selected items from the topic and add them to the exclusion list</source>
        <translation>Retirer du thème les éléments sélectionnés et les ajouter à la liste d'exclusion</translation>
    </message>
    <message>
        <source>Suggest</source>
        <translation>Suggérer</translation>
    </message>
    <message>
        <source>Add related phrases</source>
        <translation>Ajouter des expressions associées</translation>
    </message>
    <message>
        <source>Check all</source>
        <translation>Tout cocher</translation>
    </message>
    <message>
        <source>Uncheck all</source>
        <translation>Tout décocher</translation>
    </message>
    <message>
        <source>Not available yet</source>
        <translation>Pas encore disponible</translation>
    </message>
</context>
<context>
    <name>vx::TopicModelView</name>
    <message>
        <source>Keep</source>
        <translation>Conserver</translation>
    </message>
    <message>
        <source>Append table to report
Press SHIFT key to edit/enter description</source>
        <translation>Ajouter le tableau au rapport
Maintenez MAJ pour saisir ou modifier une description</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save table</source>
        <translation>Enregistrer le tableau</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Print table</source>
        <translation>Imprimer le tableau</translation>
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
        <source>Scree plot</source>
        <translation>Diagramme des valeurs propres</translation>
    </message>
    <message>
        <source>Factor Pattern</source>
        <translation>Matrice des saturations</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Résumé</translation>
    </message>
    <message>
        <source>Copy table</source>
        <translation>Copier le tableau</translation>
    </message>
    <message>
        <source>Sort by topic loading</source>
        <translation>Trier par saturation sur le thème</translation>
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
        <source>Loadings</source>
        <translation>Saturations</translation>
    </message>
    <message>
        <source>Factor</source>
        <translation>Facteur</translation>
    </message>
    <message>
        <source>Eigenvalue</source>
        <translation>Valeur propre</translation>
    </message>
    <message>
        <source>% Variance</source>
        <translation>% de variance</translation>
    </message>
    <message>
        <source>Tot Variance</source>
        <translation>Variance cumulée</translation>
    </message>
    <message>
        <source>Save chart</source>
        <translation>Enregistrer le graphique</translation>
    </message>
    <message>
        <source>PNG image (*.png);;SVG drawing (*.svg)</source>
        <translation>Image PNG (*.png);;Dessin SVG (*.svg)</translation>
    </message>
    <message>
        <source>Cannot write "%1".</source>
        <translation>Impossible d'écrire « %1 ».</translation>
    </message>
</context>
<context>
    <name>vx::TopicOptionsDialog</name>
    <message>
        <source>Topic Modeling Options</source>
        <translation>Options de modélisation thématique</translation>
    </message>
    <message>
        <source>Principal Component</source>
        <translation>Composantes principales</translation>
    </message>
    <message>
        <source>Image Covariance</source>
        <translation>Covariance image</translation>
    </message>
    <message>
        <source>Principal Axis</source>
        <translation>Axes principaux</translation>
    </message>
    <message>
        <source>&amp;Type of analysis:</source>
        <translation>&amp;Type d'analyse :</translation>
    </message>
    <message>
        <source>Value of 1.0</source>
        <translation>Valeur 1,0</translation>
    </message>
    <message>
        <source>Maxmum correlation</source>
        <translation>Corrélation maximale</translation>
    </message>
    <message>
        <source>Squared multiple r</source>
        <translation>r multiple au carré</translation>
    </message>
    <message>
        <source>Communality Estimates:</source>
        <translation>Estimations des communautés :</translation>
    </message>
    <message>
        <source>Allow Heywood</source>
        <translation>Autoriser les cas de Heywood</translation>
    </message>
    <message>
        <source>Minimum Weight:</source>
        <translation>Pondération minimale :</translation>
    </message>
</context>
<context>
    <name>vx::TopicRunWindow</name>
    <message>
        <source>Topic Modeling</source>
        <translation>Modélisation thématique</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Wait!</source>
        <translation>Patientez !</translation>
    </message>
    <message>
        <source>Debug error: 
%1
%2</source>
        <translation>Erreur de débogage : 
%1
%2</translation>
    </message>
</context>
<context>
    <name>vx::TopicStatDialog</name>
    <message>
        <source>Correlation</source>
        <translation>Corrélation</translation>
    </message>
    <message>
        <source>Jaccard</source>
        <translation>Jaccard</translation>
    </message>
    <message>
        <source>Inclusion</source>
        <translation>Inclusion</translation>
    </message>
</context>
<context>
    <name>vx::TopicWindow</name>
    <message>
        <source>Topic Modeling</source>
        <translation>Modélisation thématique</translation>
    </message>
    <message>
        <source>Finding topics</source>
        <translation>Recherche des thèmes</translation>
    </message>
    <message>
        <source>Not enough items for topic extraction (minimum 20)!</source>
        <translation>Pas assez d'éléments pour l'extraction de thèmes (minimum 20) !</translation>
    </message>
    <message>
        <source>Coherence:  R= %1    Q=%2   Seed=%3</source>
        <translation>Cohérence :  R= %1    Q=%2   Graine=%3</translation>
    </message>
    <message>
        <source>Coherence:  R= %1    Q=%2</source>
        <translation>Cohérence :  R= %1    Q=%2</translation>
    </message>
    <message>
        <source>Topic model generator</source>
        <translation>Générateur de modèles thématiques</translation>
    </message>
    <message>
        <source>Extract from:</source>
        <translation>Extraire de :</translation>
    </message>
    <message>
        <source>to:</source>
        <translation>à :</translation>
    </message>
    <message>
        <source>topics by increment of:</source>
        <translation>thèmes par pas de :</translation>
    </message>
    <message>
        <source>Replications:</source>
        <translation>Réplications :</translation>
    </message>
    <message>
        <source>Method: %1 (Segmentation: %2, Loading: %3)</source>
        <translation>Méthode : %1 (segmentation : %2, saturation : %3)</translation>
    </message>
    <message>
        <source>NNMF</source>
        <translation>NNMF</translation>
    </message>
    <message>
        <source>Factor Analysis</source>
        <translation>Analyse factorielle</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistiques</translation>
    </message>
    <message>
        <source>Run time = %1 seconds</source>
        <translation>Durée d'exécution = %1 secondes</translation>
    </message>
    <message>
        <source>Topic enrichment failed: %1</source>
        <translation>L'enrichissement des thèmes a échoué : %1</translation>
    </message>
    <message>
        <source>Computing frequencies</source>
        <translation>Calcul des fréquences</translation>
    </message>
    <message>
        <source>Merge Topic</source>
        <translation>Fusionner le thème</translation>
    </message>
    <message>
        <source>Select the topic to merge into:</source>
        <translation>Choisissez le thème avec lequel fusionner :</translation>
    </message>
    <message>
        <source>Save topics into a dictionary</source>
        <translation>Enregistrer les thèmes dans un dictionnaire</translation>
    </message>
    <message>
        <source>Categorization model (*.wmodel)</source>
        <translation>Modèle de catégorisation (*.wmodel)</translation>
    </message>
    <message>
        <source>Saving dictionary</source>
        <translation>Enregistrement du dictionnaire</translation>
    </message>
    <message>
        <source>This topic has too few items to be split.</source>
        <translation>Ce thème a trop peu d'éléments pour être scindé.</translation>
    </message>
    <message>
        <source>The topic could not be split.</source>
        <translation>Le thème n'a pas pu être scindé.</translation>
    </message>
</context>
</TS>
