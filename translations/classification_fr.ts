<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>ClassificationApply</name>
    <message>
        <source>Document files (*.pdf *.rtf *.txt *.doc *.htm *.html *.wri *.wpd);;Acrobat PDF (*.pdf);;Rich Text Format (*.rtf);;MS Word (*.doc);;WordPerfect (*.wpd);;HTML (*.htm *.html);;Ascii file (*.txt);;All (*)</source>
        <translation>Fichiers de documents (*.pdf *.rtf *.txt *.doc *.htm *.html *.wri *.wpd);;Acrobat PDF (*.pdf);;Rich Text Format (*.rtf);;MS Word (*.doc);;WordPerfect (*.wpd);;HTML (*.htm *.html);;Fichier texte ASCII (*.txt);;Tous (*)</translation>
    </message>
    <message>
        <source>Marrowby or Ferrolt file (*.wpj *.qpj);;Ferrolt 1.0 to 2.5 data file (*.dbf)</source>
        <translation>Fichier Marrowby ou Ferrolt (*.wpj *.qpj);;Fichier de données Ferrolt 1.0 à 2.5 (*.dbf)</translation>
    </message>
    <message>
        <source>Cannot read %1</source>
        <translation>Impossible de lire %1</translation>
    </message>
    <message>
        <source>Classify:</source>
        <translation>Classer :</translation>
    </message>
    <message>
        <source>Single document</source>
        <translation>Document unique</translation>
    </message>
    <message>
        <source>List of documents</source>
        <translation>Liste de documents</translation>
    </message>
    <message>
        <source>Current data file</source>
        <translation>Fichier de données courant</translation>
    </message>
    <message>
        <source>External data file</source>
        <translation>Fichier de données externe</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Ouvrir un fichier</translation>
    </message>
    <message>
        <source>Edit list</source>
        <translation>Modifier la liste</translation>
    </message>
    <message>
        <source>Classify</source>
        <translation>Classer</translation>
    </message>
    <message>
        <source>Store classification results in datafile</source>
        <translation>Enregistrer les résultats de la classification dans le fichier de données</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>File not found!</source>
        <translation>Fichier introuvable !</translation>
    </message>
    <message>
        <source>Case</source>
        <translation>Cas</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Classification</source>
        <translation>Classification</translation>
    </message>
    <message>
        <source>Open document</source>
        <translation>Document ouvert</translation>
    </message>
    <message>
        <source>Error during the classification</source>
        <translation>Erreur pendant la classification</translation>
    </message>
    <message>
        <source>The new variables could not be added to the data file.</source>
        <translation>Les nouvelles variables n'ont pas pu être ajoutées au fichier de données.</translation>
    </message>
    <message>
        <source>The values of %1 cases could not be saved in %2: %3</source>
        <translation>Les valeurs de %1 cas n'ont pas pu être enregistrées dans %2 : %3</translation>
    </message>
</context>
<context>
    <name>ClassificationHistory</name>
    <message>
        <source>Nominal Accuracy</source>
        <translation>Exactitude nominale</translation>
    </message>
    <message>
        <source>Ordinal Accuracy</source>
        <translation>Exactitude ordinale</translation>
    </message>
    <message>
        <source>Precision</source>
        <translation>Précision</translation>
    </message>
    <message>
        <source>Recall</source>
        <translation>Rappel</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>Traits</translation>
    </message>
    <message>
        <source>Number of features</source>
        <translation>Nombre de traits</translation>
    </message>
</context>
<context>
    <name>ClassificationOutput</name>
    <message>
        <source>Save predictors table</source>
        <translation>Enregistrer le tableau des prédicteurs</translation>
    </message>
    <message>
        <source>List of predictors</source>
        <translation>Liste des prédicteurs</translation>
    </message>
    <message>
        <source>Relationship of features with %1</source>
        <translation>Relation des traits avec %1</translation>
    </message>
    <message>
        <source>Save History Table</source>
        <translation>Enregistrer le tableau de l'historique</translation>
    </message>
    <message>
        <source>History table</source>
        <translation>Tableau de l'historique</translation>
    </message>
    <message>
        <source>Classification history</source>
        <translation>Historique de la classification</translation>
    </message>
    <message>
        <source>Save Classification Table</source>
        <translation>Enregistrer le tableau de classification</translation>
    </message>
    <message>
        <source>Document Classification Results</source>
        <translation>Résultats de la classification de documents</translation>
    </message>
    <message>
        <source>Classification</source>
        <translation>Classification</translation>
    </message>
    <message>
        <source>Error lists</source>
        <translation>Listes d'erreurs</translation>
    </message>
    <message>
        <source>Review errors</source>
        <translation>Examiner les erreurs</translation>
    </message>
    <message>
        <source>Confusion Matrix</source>
        <translation>Matrice de confusion</translation>
    </message>
    <message>
        <source>Distribution of %1 across %2</source>
        <translation>Distribution de %1 selon %2</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Enregistrer...</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Imprimer...</translation>
    </message>
    <message>
        <source>Append to report</source>
        <translation>Ajouter au rapport</translation>
    </message>
    <message>
        <source>Copy table as text</source>
        <translation>Copier le tableau comme texte</translation>
    </message>
    <message>
        <source>Copy table as HTML</source>
        <translation>Copier le tableau en HTML</translation>
    </message>
    <message>
        <source>Copy table as picture</source>
        <translation>Copier le tableau comme image</translation>
    </message>
    <message>
        <source>Copy as bitmap</source>
        <translation>Copier comme image bitmap</translation>
    </message>
</context>
<context>
    <name>ClassificationPages</name>
    <message>
        <source>Variable to predict:</source>
        <translation>Variable à prédire :</translation>
    </message>
    <message>
        <source>Leave one out</source>
        <translation>Validation par exclusion individuelle (leave-one-out)</translation>
    </message>
    <message>
        <source>20 folds crossvalidation</source>
        <translation>Validation croisée à 20 blocs</translation>
    </message>
    <message>
        <source>10 folds crossvalidation</source>
        <translation>Validation croisée à 10 blocs</translation>
    </message>
    <message>
        <source>5 folds crossvalidation</source>
        <translation>Validation croisée à 5 blocs</translation>
    </message>
    <message>
        <source>External data</source>
        <translation>Données externes</translation>
    </message>
    <message>
        <source>Validation:</source>
        <translation>Validation :</translation>
    </message>
    <message>
        <source>RUN</source>
        <translation>EXÉCUTER</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Based on:</source>
        <translation>Basé sur :</translation>
    </message>
    <message>
        <source>Occurrence</source>
        <translation>Occurrence</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Fréquence</translation>
    </message>
    <message>
        <source>Pct of words</source>
        <translation>% des mots</translation>
    </message>
    <message>
        <source>Show:</source>
        <translation>Afficher :</translation>
    </message>
    <message>
        <source>Select...</source>
        <translation>Sélectionner...</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>Unselect all</source>
        <translation>Tout désélectionner</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Global Chi²</source>
        <translation>Khi² global</translation>
    </message>
    <message>
        <source>Max Chi²</source>
        <translation>Khi² max.</translation>
    </message>
    <message>
        <source>Biserial</source>
        <translation>Bisériel</translation>
    </message>
    <message>
        <source>Predict</source>
        <translation>Prédiction</translation>
    </message>
    <message>
        <source>Select Features</source>
        <translation>Sélection des traits</translation>
    </message>
    <message>
        <source>Class order</source>
        <translation>Ordre des classes</translation>
    </message>
    <message>
        <source>Bars in the order of the classes (up: sorted on their values)</source>
        <translation>Barres dans l'ordre des classes (enfoncé : triées selon leurs valeurs)</translation>
    </message>
    <message>
        <source>Below</source>
        <translation>Dessous</translation>
    </message>
    <message>
        <source>Chart below the table</source>
        <translation>Graphique sous le tableau</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>À droite</translation>
    </message>
    <message>
        <source>Chart right of the table</source>
        <translation>Graphique à droite du tableau</translation>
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
        <source>Report</source>
        <translation>Rapport</translation>
    </message>
    <message>
        <source>Append chart to report
Press SHIFT key to edit/enter description</source>
        <translation>Ajouter le graphique au rapport
Appuyez sur MAJ pour saisir ou modifier la description</translation>
    </message>
    <message>
        <source>Naive Bayes</source>
        <translation>Bayes naïf</translation>
    </message>
    <message>
        <source>K-Nearest Neighbour</source>
        <translation>k plus proches voisins</translation>
    </message>
    <message>
        <source>No.:</source>
        <translation>Nb :</translation>
    </message>
    <message>
        <source>Learn using:</source>
        <translation>Apprendre avec :</translation>
    </message>
    <message>
        <source>Case occurrence</source>
        <translation>Présence dans le cas</translation>
    </message>
    <message>
        <source>Keyword frequency</source>
        <translation>Fréquence des mots-clés</translation>
    </message>
    <message>
        <source>Percentage of words</source>
        <translation>Pourcentage des mots</translation>
    </message>
    <message>
        <source>Percentage of keywords</source>
        <translation>Pourcentage des mots-clés</translation>
    </message>
    <message>
        <source>Feature weighting:</source>
        <translation>Pondération des traits :</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucune</translation>
    </message>
    <message>
        <source>x IDF</source>
        <translation>x IDF</translation>
    </message>
    <message>
        <source>Chi-square</source>
        <translation>Khi-deux</translation>
    </message>
    <message>
        <source>Max-chi2</source>
        <translation>Khi-deux max.</translation>
    </message>
    <message>
        <source>Uniform Prior</source>
        <translation>A priori uniforme</translation>
    </message>
    <message>
        <source>Weighted ordinal score</source>
        <translation>Score ordinal pondéré</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Exécuter</translation>
    </message>
    <message>
        <source>Publish</source>
        <translation>Publier</translation>
    </message>
    <message>
        <source>Export classsification model to disk</source>
        <translation>Exporter le modèle de classification sur le disque</translation>
    </message>
    <message>
        <source>Confusion Matrix</source>
        <translation>Matrice de confusion</translation>
    </message>
    <message>
        <source>Error lists</source>
        <translation>Listes d'erreurs</translation>
    </message>
    <message>
        <source>Review errors</source>
        <translation>Examiner les erreurs</translation>
    </message>
    <message>
        <source>Learn &amp;&amp; Test</source>
        <translation>Apprentissage &amp;&amp; test</translation>
    </message>
    <message>
        <source>Class:</source>
        <translation>Classe :</translation>
    </message>
    <message>
        <source>&lt;all classes&gt;</source>
        <translation>&lt;toutes les classes&gt;</translation>
    </message>
    <message>
        <source>Experiment</source>
        <translation>Expérience</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Méthode</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>No. of Features</source>
        <translation>Nb de traits</translation>
    </message>
    <message>
        <source>Selection method</source>
        <translation>Méthode de sélection</translation>
    </message>
    <message>
        <source>Validation</source>
        <translation>Validation</translation>
    </message>
    <message>
        <source>Nominal Accuracy</source>
        <translation>Exactitude nominale</translation>
    </message>
    <message>
        <source>Ordinal Accuracy</source>
        <translation>Exactitude ordinale</translation>
    </message>
    <message>
        <source>Precision</source>
        <translation>Précision</translation>
    </message>
    <message>
        <source>Recall</source>
        <translation>Rappel</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tableau</translation>
    </message>
    <message>
        <source>Plot:</source>
        <translation>Tracer :</translation>
    </message>
    <message>
        <source>by:</source>
        <translation>selon :</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>Graphique</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historique</translation>
    </message>
</context>
<context>
    <name>ClassificationPublish</name>
    <message>
        <source>The text-processing setup is not available.</source>
        <translation>La configuration du traitement de texte n'est pas disponible.</translation>
    </message>
    <message>
        <source>Export classsification model to disk</source>
        <translation>Exporter le modèle de classification sur le disque</translation>
    </message>
    <message>
        <source>Classification model (*.wclas)</source>
        <translation>Modèle de classification (*.wclas)</translation>
    </message>
    <message>
        <source>The model could not be written.</source>
        <translation>Le modèle n'a pas pu être écrit.</translation>
    </message>
</context>
<context>
    <name>ExperimentTable</name>
    <message>
        <source>The file is empty</source>
        <translation>Le fichier est vide</translation>
    </message>
    <message>
        <source>The file is not a table: its first line gives no size</source>
        <translation>Le fichier n'est pas un tableau : sa première ligne ne donne pas de taille</translation>
    </message>
</context>
<context>
    <name>PermuteDialog</name>
    <message>
        <source>Option permutation (%1 settings)</source>
        <translation>Permutation des options (%1 réglages)</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Copy as Metafile</source>
        <translation>Copier comme métafichier</translation>
    </message>
    <message>
        <source>Edit chart...</source>
        <translation>Modifier le graphique...</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Imprimer...</translation>
    </message>
</context>
<context>
    <name>StoreResults</name>
    <message>
        <source>Do you want to create %1 new variables and overwrite %2 existing variables?</source>
        <translation>Voulez-vous créer %1 nouvelles variables et écraser %2 variables existantes ?</translation>
    </message>
    <message>
        <source>Do you want to create %1 new variables and overwrite %2 existing variable?</source>
        <translation>Voulez-vous créer %1 nouvelles variables et écraser %2 variable existante ?</translation>
    </message>
    <message>
        <source>Do you want to create %1 new variable and overwrite %2 existing variables?</source>
        <translation>Voulez-vous créer %1 nouvelle variable et écraser %2 variables existantes ?</translation>
    </message>
    <message>
        <source>Do you want to create %1 new variable and overwrite %2 existing variable?</source>
        <translation>Voulez-vous créer %1 nouvelle variable et écraser %2 variable existante ?</translation>
    </message>
    <message>
        <source>Do you want to create %1 new variables?</source>
        <translation>Voulez-vous créer %1 nouvelles variables ?</translation>
    </message>
    <message>
        <source>Do you want to create %1 new variable?</source>
        <translation>Voulez-vous créer %1 nouvelle variable ?</translation>
    </message>
    <message>
        <source>Do you want to overwrite %1 existing variables?</source>
        <translation>Voulez-vous écraser %1 variables existantes ?</translation>
    </message>
    <message>
        <source>Do you want to overwrite %1 existing variable?</source>
        <translation>Voulez-vous écraser %1 variable existante ?</translation>
    </message>
    <message>
        <source>Do you want to store the results?</source>
        <translation>Voulez-vous enregistrer les résultats ?</translation>
    </message>
</context>
<context>
    <name>ValidationResults</name>
    <message>
        <source>Correct =</source>
        <translation>Corrects =</translation>
    </message>
    <message>
        <source>Incorrect =</source>
        <translation>Incorrects =</translation>
    </message>
    <message>
        <source>Average precision =</source>
        <translation>Précision moyenne =</translation>
    </message>
    <message>
        <source>Average recall =</source>
        <translation>Rappel moyen =</translation>
    </message>
    <message>
        <source>Nominal Accuracy =</source>
        <translation>Exactitude nominale =</translation>
    </message>
    <message>
        <source>F1 =</source>
        <translation>F1 =</translation>
    </message>
    <message>
        <source>Ordinal Accuracy =</source>
        <translation>Exactitude ordinale =</translation>
    </message>
</context>
<context>
    <name>vx::ClassificationWindow</name>
    <message>
        <source>Change value...</source>
        <translation>Changer la valeur...</translation>
    </message>
    <message>
        <source> Select variables...</source>
        <translation> Sélectionner des variables...</translation>
    </message>
    <message>
        <source>Automatic Document Classification</source>
        <translation>Classification automatique de documents</translation>
    </message>
    <message>
        <source>Error when clearing data</source>
        <translation>Erreur lors de l'effacement des données</translation>
    </message>
    <message>
        <source>Initializing</source>
        <translation>Initialisation</translation>
    </message>
    <message>
        <source>Collecting data</source>
        <translation>Collecte des données</translation>
    </message>
    <message>
        <source>Line #%1</source>
        <translation>Ligne n° %1</translation>
    </message>
    <message>
        <source>&lt;all classes&gt;</source>
        <translation>&lt;toutes les classes&gt;</translation>
    </message>
    <message>
        <source>&lt;selected&gt;</source>
        <translation>&lt;sélectionnés&gt;</translation>
    </message>
    <message>
        <source>Feature grid</source>
        <translation>Grille des traits</translation>
    </message>
    <message>
        <source>Percentage of cases with %1</source>
        <translation>Pourcentage de cas avec %1</translation>
    </message>
    <message>
        <source>Average frequency of %1 per case</source>
        <translation>Fréquence moyenne de %1 par cas</translation>
    </message>
    <message>
        <source>Rate of %1 per 1000 words</source>
        <translation>Taux de %1 pour 1000 mots</translation>
    </message>
    <message>
        <source>Selection: %1 of %2 features</source>
        <translation>Sélection : %1 traits sur %2</translation>
    </message>
    <message>
        <source>Error during the validation</source>
        <translation>Erreur pendant la validation</translation>
    </message>
    <message>
        <source>Learning</source>
        <translation>Apprentissage</translation>
    </message>
    <message>
        <source>Testing</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Classification of %1 using %2 (Statistics = %3)</source>
        <translation>Classification de %1 par %2 (statistiques = %3)</translation>
    </message>
    <message>
        <source>Actual</source>
        <translation>Réel</translation>
    </message>
    <message>
        <source>Predicted</source>
        <translation>Prédit</translation>
    </message>
    <message>
        <source>Frequency
Row Pct
Col Pct
Tot Pct</source>
        <translation>Fréquence
% ligne
% colonne
% total</translation>
    </message>
    <message>
        <source>TOTAL</source>
        <translation>TOTAL</translation>
    </message>
    <message>
        <source>PRECISION
RECALL</source>
        <translation>PRÉCISION
RAPPEL</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Fréquence</translation>
    </message>
    <message>
        <source>Case #</source>
        <translation>Cas n°</translation>
    </message>
    <message>
        <source>The value of %1 in case %2 could not be changed: %3</source>
        <translation>La valeur de %1 dans le cas %2 n'a pas pu être modifiée : %3</translation>
    </message>
    <message>
        <source>FILE: %1</source>
        <translation>FICHIER : %1</translation>
    </message>
    <message>
        <source>VAR: %1 x %2</source>
        <translation>VAR : %1 x %2</translation>
    </message>
</context>
<context>
    <name>vx::ExperimentWindow</name>
    <message>
        <source>Method</source>
        <translation>Méthode</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>No. of Features</source>
        <translation>Nb de traits</translation>
    </message>
    <message>
        <source>Selection method</source>
        <translation>Méthode de sélection</translation>
    </message>
    <message>
        <source>Testing method</source>
        <translation>Méthode de test</translation>
    </message>
    <message>
        <source>Executed</source>
        <translation>Exécutée</translation>
    </message>
    <message>
        <source>Experiment</source>
        <translation>Expérience</translation>
    </message>
    <message>
        <source>Naive Bayes</source>
        <translation>Bayes naïf</translation>
    </message>
    <message>
        <source>K-Nearest Neighbour</source>
        <translation>k plus proches voisins</translation>
    </message>
    <message>
        <source>Case occurrence</source>
        <translation>Présence dans le cas</translation>
    </message>
    <message>
        <source>Keyword frequency</source>
        <translation>Fréquence des mots-clés</translation>
    </message>
    <message>
        <source>Percentage of words</source>
        <translation>Pourcentage des mots</translation>
    </message>
    <message>
        <source>Percentage of keywords</source>
        <translation>Pourcentage des mots-clés</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucune</translation>
    </message>
    <message>
        <source>x IDF</source>
        <translation>x IDF</translation>
    </message>
    <message>
        <source>Chi-square</source>
        <translation>Khi-deux</translation>
    </message>
    <message>
        <source>Max-chi2</source>
        <translation>Khi-deux max.</translation>
    </message>
    <message>
        <source>k:</source>
        <translation>k :</translation>
    </message>
    <message>
        <source>Global chi-square</source>
        <translation>Khi-deux global</translation>
    </message>
    <message>
        <source>Max chi-square</source>
        <translation>Khi-deux max.</translation>
    </message>
    <message>
        <source>Max Biserial r</source>
        <translation>r bisériel max.</translation>
    </message>
    <message>
        <source>Occurrence</source>
        <translation>Occurrence</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Fréquence</translation>
    </message>
    <message>
        <source>Pct of words</source>
        <translation>% des mots</translation>
    </message>
    <message>
        <source>Optimization</source>
        <translation>Optimisation</translation>
    </message>
    <message>
        <source>Method:</source>
        <translation>Méthode :</translation>
    </message>
    <message>
        <source>Learn using:</source>
        <translation>Apprendre avec :</translation>
    </message>
    <message>
        <source>Feature weighthing:</source>
        <translation>Pondération des traits :</translation>
    </message>
    <message>
        <source>Statistic:</source>
        <translation>Statistique :</translation>
    </message>
    <message>
        <source>Based on:</source>
        <translation>Basé sur :</translation>
    </message>
    <message>
        <source>Select:</source>
        <translation>Sélectionner :</translation>
    </message>
    <message>
        <source>Validation:</source>
        <translation>Validation :</translation>
    </message>
    <message>
        <source>Add analysis</source>
        <translation>Ajouter l'analyse</translation>
    </message>
    <message>
        <source>Permutation...</source>
        <translation>Permutation...</translation>
    </message>
    <message>
        <source>Option permutation</source>
        <translation>Permutation des options</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Exécuter</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Stop batch processing</source>
        <translation>Arrêter le traitement par lot</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Enregistrer...</translation>
    </message>
    <message>
        <source>Save analysis table</source>
        <translation>Enregistrer le tableau des analyses</translation>
    </message>
    <message>
        <source>Load...</source>
        <translation>Charger...</translation>
    </message>
    <message>
        <source>Load analysis table</source>
        <translation>Charger un tableau des analyses</translation>
    </message>
    <message>
        <source>Row %1: %2</source>
        <translation>Ligne %1 : %2</translation>
    </message>
    <message>
        <source>Some runs of the experiment failed:
</source>
        <translation>Certaines exécutions de l'expérience ont échoué :
</translation>
    </message>
    <message>
        <source>%1 of %2 - %3 %4 %5</source>
        <translation>%1 sur %2 - %3 %4 %5</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Experiment table (*.wxp)</source>
        <translation>Tableau d'expériences (*.wxp)</translation>
    </message>
    <message>
        <source>Cannot save %1: %2</source>
        <translation>Impossible d'enregistrer %1 : %2</translation>
    </message>
    <message>
        <source>Cannot load %1: %2</source>
        <translation>Impossible de charger %1 : %2</translation>
    </message>
</context>
<context>
    <name>vx::FileListDialog</name>
    <message>
        <source>File List</source>
        <translation>Liste de fichiers</translation>
    </message>
    <message>
        <source>Select the file(s) you want to classify, then click the Add button to add those files to the list.</source>
        <translation>Sélectionnez le ou les fichiers à classer, puis cliquez sur le bouton Ajouter pour les ajouter à la liste.</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>To remove files from this list, select them and click the Delete button.</source>
        <translation>Pour retirer des fichiers de cette liste, sélectionnez-les et cliquez sur le bouton Supprimer.</translation>
    </message>
</context>
<context>
    <name>vx::PermuteDialog</name>
    <message>
        <source>Statistics:</source>
        <translation>Statistiques :</translation>
    </message>
    <message>
        <source>Global Chi-Square</source>
        <translation>Khi-deux global</translation>
    </message>
    <message>
        <source>Max Chi-Square</source>
        <translation>Khi-deux max.</translation>
    </message>
    <message>
        <source>Based on:</source>
        <translation>Basé sur :</translation>
    </message>
    <message>
        <source>Occurrence</source>
        <translation>Occurrence</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Fréquence</translation>
    </message>
    <message>
        <source>Pct of Words</source>
        <translation>% des mots</translation>
    </message>
    <message>
        <source>Optimization:</source>
        <translation>Optimisation :</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Learn using:</source>
        <translation>Apprendre avec :</translation>
    </message>
    <message>
        <source>Case occurrence</source>
        <translation>Présence dans le cas</translation>
    </message>
    <message>
        <source>Keyword frequency</source>
        <translation>Fréquence des mots-clés</translation>
    </message>
    <message>
        <source>Pct of words</source>
        <translation>% des mots</translation>
    </message>
    <message>
        <source>Weighting:</source>
        <translation>Pondération :</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucune</translation>
    </message>
    <message>
        <source>IDF</source>
        <translation>IDF</translation>
    </message>
    <message>
        <source>Chi-Square</source>
        <translation>Khi-deux</translation>
    </message>
    <message>
        <source>Max Chi2</source>
        <translation>Khi-deux max.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>vx::SaveClassDialog</name>
    <message>
        <source>Save classification data</source>
        <translation>Enregistrer les données de classification</translation>
    </message>
    <message>
        <source>Save predicted class</source>
        <translation>Enregistrer la classe prédite</translation>
    </message>
    <message>
        <source>Save scores</source>
        <translation>Enregistrer les scores</translation>
    </message>
    <message>
        <source>Variable name:</source>
        <translation>Nom de la variable :</translation>
    </message>
    <message>
        <source>Variable prefix:</source>
        <translation>Préfixe des variables :</translation>
    </message>
    <message>
        <source>Invalid var name</source>
        <translation>Nom de variable non valide</translation>
    </message>
    <message>
        <source>Cannot overwrite this variable</source>
        <translation>Impossible d'écraser cette variable</translation>
    </message>
</context>
<context>
    <name>vx::SelectFeaturesDialog</name>
    <message>
        <source>Selection criteria</source>
        <translation>Critères de sélection</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tous</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Sélectionner</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucune</translation>
    </message>
    <message>
        <source>highest values using:</source>
        <translation>valeurs les plus élevées selon :</translation>
    </message>
    <message>
        <source>Global chi square</source>
        <translation>Khi-deux global</translation>
    </message>
    <message>
        <source>Max chi-square</source>
        <translation>Khi-deux max.</translation>
    </message>
    <message>
        <source>Max biserial r</source>
        <translation>r bisériel max.</translation>
    </message>
    <message>
        <source>Optimization</source>
        <translation>Optimisation</translation>
    </message>
</context>
<context>
    <name>vx::SelectTextDialog</name>
    <message>
        <source>Text Selection</source>
        <translation>Sélection du texte</translation>
    </message>
    <message>
        <source>Select document or text variables you would like to analyze:</source>
        <translation>Sélectionnez les variables document ou texte à analyser :</translation>
    </message>
</context>
<context>
    <name>vx::TestDatabaseDialog</name>
    <message>
        <source>Test database</source>
        <translation>Base de test</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Fichier :</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Texte :</translation>
    </message>
    <message>
        <source>Class:</source>
        <translation>Classe :</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Marrowby or Ferrolt data file (*.qpj);;Ferrolt 1.0 to 2.5 file (*.dbf)</source>
        <translation>Fichier de données Marrowby ou Ferrolt (*.qpj);;Fichier Ferrolt 1.0 à 2.5 (*.dbf)</translation>
    </message>
    <message>
        <source>File not found!</source>
        <translation>Fichier introuvable !</translation>
    </message>
</context>
</TS>
