<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>ProjectLock</name>
    <message>
        <source>process %1</source>
        <translation>processus %1</translation>
    </message>
    <message>
        <source>user %1 on host %2</source>
        <translation>l'utilisateur %1 sur l'hôte %2</translation>
    </message>
    <message>
        <source>user %1</source>
        <translation>l'utilisateur %1</translation>
    </message>
    <message>
        <source>host %1</source>
        <translation>l'hôte %1</translation>
    </message>
    <message>
        <source>a program</source>
        <translation>un programme</translation>
    </message>
    <message>
        <source>%1 is held by another program.</source>
        <translation>%1 est utilisé par un autre programme.</translation>
    </message>
    <message>
        <source>%1 is held by %2.</source>
        <translation>%1 est utilisé par %2.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be written: %2.</source>
        <translation>Impossible d'écrire dans le dossier %1 : %2.</translation>
    </message>
</context>
<context>
    <name>ProjectPackage</name>
    <message>
        <source>the limit of "%1" in the [OPTIONS] section of %2, so the package could not be opened again. Raise that limit there, or make the project smaller (fewer or shorter documents). %3 is unchanged.</source>
        <translation>la limite « %1 » de la section [OPTIONS] de %2 : le paquet ne pourrait pas être rouvert. Augmentez cette limite, ou allégez le projet (documents moins nombreux ou plus courts). %3 est inchangé.</translation>
    </message>
    <message>
        <source>%1 is not saved: its member "%2" has %3 MB, more than %4 MB, </source>
        <translation>%1 n'est pas enregistré : son élément « %2 » fait %3 Mo, plus que %4 Mo, </translation>
    </message>
    <message>
        <source>%1 is not saved: its files have %2 MB together, more than %3 MB, </source>
        <translation>%1 n'est pas enregistré : ses fichiers font ensemble %2 Mo, plus que %3 Mo, </translation>
    </message>
</context>
<context>
    <name>SaveTable</name>
    <message>
        <source>%1 already exists. Do you want to replace it?</source>
        <translation>%1 existe déjà. Voulez-vous le remplacer ?</translation>
    </message>
</context>
<context>
    <name>TableAppend</name>
    <message>
        <source>No project is open. Open or create a project before appending from a data file.</source>
        <translation>Aucun projet n'est ouvert. Ouvrez ou créez un projet avant d'ajouter des données depuis un fichier.</translation>
    </message>
</context>
<context>
    <name>vx::AppendCasesDialog</name>
    <message>
        <source>Table</source>
        <translation>Tableau</translation>
    </message>
    <message>
        <source>Append all cases</source>
        <translation>Ajouter tous les cas</translation>
    </message>
    <message>
        <source>Append new cases only</source>
        <translation>Ajouter uniquement les nouveaux cas</translation>
    </message>
</context>
<context>
    <name>vx::AppendDialogs</name>
    <message>
        <source>Marrowby project file (*.qpj);;Marrowby 1.0 to  4.0 project file (*.wpj);;Excel spreadsheet (*.xls *.xlsx *.XLS *.XLSX);;Tab delimited file (*.tab *.tsv *.TAB *.TSV);;Comma separated values (*.csv *.CSV);;MS Access (*.mdb *.MDB);;Stata 8 to 15 (*.dta *.DTA);;SPSS (*.sav *.SAV)</source>
        <translation>Fichier de projet Marrowby (*.qpj);;Fichier de projet Marrowby 1.0 à 4.0 (*.wpj);;Classeur Excel (*.xls *.xlsx *.XLS *.XLSX);;Fichier délimité par des tabulations (*.tab *.tsv *.TAB *.TSV);;Valeurs séparées par des virgules (*.csv *.CSV);;MS Access (*.mdb *.MDB);;Stata 8 à 15 (*.dta *.DTA);;SPSS (*.sav *.SAV)</translation>
    </message>
    <message>
        <source>Marrowby/Verbarix file (*.qpj);;Marrowby 1.0 to  4.0 (*.wpj);;Excel spreadsheet (*.xls *.xlsx *.XLS *.XLSX);;Tab delimited file (*.tab *.tsv *.TAB *.TSV);;Comma separated values (*.csv *.CSV);;MS Access (*.mdb *.MDB);;Stata 8 to 15 (*.dta *.DTA);;SPSS (*.sav *.SAV)</source>
        <translation>Fichier Marrowby/Verbarix (*.qpj);;Marrowby 1.0 à 4.0 (*.wpj);;Classeur Excel (*.xls *.xlsx *.XLS *.XLSX);;Fichier délimité par des tabulations (*.tab *.tsv *.TAB *.TSV);;Valeurs séparées par des virgules (*.csv *.CSV);;MS Access (*.mdb *.MDB);;Stata 8 à 15 (*.dta *.DTA);;SPSS (*.sav *.SAV)</translation>
    </message>
    <message>
        <source>Export Data</source>
        <translation>Exporter les données</translation>
    </message>
</context>
<context>
    <name>vx::AppendVariablesDialog</name>
    <message>
        <source>Append variables</source>
        <translation>Ajouter des variables</translation>
    </message>
    <message>
        <source>&amp;Select</source>
        <translation>&amp;Sélectionner</translation>
    </message>
</context>
<context>
    <name>vx::BinningDialog</name>
    <message>
        <source>Binning</source>
        <translation>Découpage en intervalles</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Binning:</source>
        <translation>Découpage :</translation>
    </message>
    <message>
        <source>Equal intervals</source>
        <translation>Intervalles égaux</translation>
    </message>
    <message>
        <source>Equal frequencies</source>
        <translation>Effectifs égaux</translation>
    </message>
    <message>
        <source>Include upper boundary (&lt;=)</source>
        <translation>Inclure la borne supérieure (&lt;=)</translation>
    </message>
    <message>
        <source>Exclude upper boundary (&lt;)</source>
        <translation>Exclure la borne supérieure (&lt;)</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>Générer</translation>
    </message>
    <message>
        <source>Number of bins:</source>
        <translation>Nombre d'intervalles :</translation>
    </message>
    <message>
        <source>Method:</source>
        <translation>Méthode :</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>Début :</translation>
    </message>
    <message>
        <source>Increment:</source>
        <translation>Pas :</translation>
    </message>
    <message>
        <source>Boundaries:</source>
        <translation>Bornes :</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Étiquette</translation>
    </message>
    <message>
        <source>Upper boundary</source>
        <translation>Borne supérieure</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Fréquence</translation>
    </message>
    <message>
        <source> Cancel</source>
        <translation> Annuler</translation>
    </message>
    <message>
        <source>Binning %1</source>
        <translation>Découpage en intervalles de %1</translation>
    </message>
    <message>
        <source>Variable Transformation</source>
        <translation>Transformation de variable</translation>
    </message>
    <message>
        <source>WARNING: %1 item(s) outside ranges will be stored as missing</source>
        <translation>ATTENTION : %1 élément(s) hors des intervalles seront enregistrés comme valeurs manquantes</translation>
    </message>
    <message>
        <source>Label cannot be blank</source>
        <translation>L'étiquette ne peut pas être vide</translation>
    </message>
    <message>
        <source>The new upper boundary creates bin overlaps</source>
        <translation>La nouvelle borne supérieure fait se chevaucher des intervalles</translation>
    </message>
    <message>
        <source>Conflict in variable names</source>
        <translation>Conflit entre noms de variables</translation>
    </message>
    <message>
        <source>Do you want to overwrite %1?</source>
        <translation>Voulez-vous écraser %1 ?</translation>
    </message>
    <message>
        <source>The values of %1 are no numbers: nothing to bin.</source>
        <translation>Les valeurs de %1 ne sont pas des nombres : rien à découper.</translation>
    </message>
</context>
<context>
    <name>vx::CaseDescriptionDialog</name>
    <message>
        <source>Case description</source>
        <translation>Description des cas</translation>
    </message>
    <message>
        <source>        Case description</source>
        <translation>        Description des cas</translation>
    </message>
    <message>
        <source>Description String:</source>
        <translation>Chaîne de description :</translation>
    </message>
    <message>
        <source>Variables:</source>
        <translation>Variables :</translation>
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
        <source>Error in CaseDescDlg.ReadCaseDescriptor</source>
        <translation>Erreur dans CaseDescDlg.ReadCaseDescriptor</translation>
    </message>
    <message>
        <source>The case description could not be stored in the project: %1</source>
        <translation>La description des cas n'a pas pu être enregistrée dans le projet : %1</translation>
    </message>
</context>
<context>
    <name>vx::CaseFilter</name>
    <message>
        <source>Error #%1 - %2<byte value="xd" />
%3</source>
        <translation>Erreur n° %1 - %2<byte value="xd" />
%3</translation>
    </message>
    <message>
        <source>Cannot overwrite a variable used for case filtering</source>
        <translation>Impossible d'écraser une variable utilisée pour filtrer les cas</translation>
    </message>
    <message>
        <source>No variable %1 to sort by</source>
        <translation>Aucune variable %1 pour le tri</translation>
    </message>
</context>
<context>
    <name>vx::ChartFile</name>
    <message>
        <source>The chart file is empty.</source>
        <translation>Le fichier de graphique est vide.</translation>
    </message>
    <message>
        <source>This is not a chart file (its first bytes are not those of a chart).</source>
        <translation>Ce n'est pas un fichier de graphique (ses premiers octets ne sont pas ceux d'un graphique).</translation>
    </message>
    <message>
        <source>The chart file is damaged: %1 at byte %2.</source>
        <translation>Le fichier de graphique est endommagé : %1 à l'octet %2.</translation>
    </message>
    <message>
        <source>The chart file holds no chart this version can read.</source>
        <translation>Le fichier ne contient aucun graphique lisible par cette version.</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>Impossible d'ouvrir %1 : %2</translation>
    </message>
</context>
<context>
    <name>vx::ConversionDestination</name>
    <message>
        <source>Invalid variable name</source>
        <translation>Nom de variable non valide</translation>
    </message>
    <message>
        <source>Do you want to overwrite %1?</source>
        <translation>Voulez-vous écraser %1 ?</translation>
    </message>
    <message>
        <source>Cannot perform transformation on a variable used for filtering.</source>
        <translation>Impossible de transformer une variable utilisée pour le filtrage.</translation>
    </message>
</context>
<context>
    <name>vx::ConversionWork</name>
    <message>
        <source>After the conversion the table %1 could not be opened again: %2</source>
        <translation>Après la conversion, le tableau %1 n'a pas pu être rouvert : %2</translation>
    </message>
</context>
<context>
    <name>vx::DataCommands</name>
    <message>
        <source>The work folder's side folder cannot be made.</source>
        <translation>Le dossier annexe du dossier de travail ne peut pas être créé.</translation>
    </message>
    <message>
        <source>The package holds a member outside its folder: %1</source>
        <translation>Le paquet contient un élément hors de son dossier : %1</translation>
    </message>
    <message>
        <source>The package %1 cannot be unpacked: %2</source>
        <translation>Le paquet %1 ne peut pas être décompressé : %2</translation>
    </message>
    <message>
        <source>No project is open.</source>
        <translation>Aucun projet n'est ouvert.</translation>
    </message>
</context>
<context>
    <name>vx::DataEditDialog</name>
    <message>
        <source>Data Editing</source>
        <translation>Modification des données</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Couper</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Coller</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>vx::DataGridModel</name>
    <message>
        <source>[DOCUMENT]</source>
        <translation>[DOCUMENT]</translation>
    </message>
    <message>
        <source>[document]</source>
        <translation>[document]</translation>
    </message>
    <message>
        <source>"%1" is not a valid value for %2. The value is left as it was.</source>
        <translation>« %1 » n'est pas une valeur valide pour %2. La valeur reste inchangée.</translation>
    </message>
    <message>
        <source>The value of %1 in case %2 could not be stored: %3</source>
        <translation>La valeur de %1 pour le cas %2 n'a pas pu être enregistrée : %3</translation>
    </message>
    <message>
        <source>The cases could not be sorted by %1: %2</source>
        <translation>Les cas n'ont pas pu être triés selon %1 : %2</translation>
    </message>
</context>
<context>
    <name>vx::DataModule</name>
    <message>
        <source>Stata data files cannot be opened in this build</source>
        <translation>Les fichiers de données Stata ne peuvent pas être ouverts dans cette version</translation>
    </message>
    <message>
        <source>Restructuring (it can be long)</source>
        <translation>Restructuration (cela peut être long)</translation>
    </message>
    <message>
        <source>Restructuring</source>
        <translation>Restructuration</translation>
    </message>
    <message>
        <source>Invalid variable name</source>
        <translation>Nom de variable non valide</translation>
    </message>
    <message>
        <source>Do you want to overwrite %1?</source>
        <translation>Voulez-vous écraser %1 ?</translation>
    </message>
</context>
<context>
    <name>vx::DataModuleReportLink</name>
    <message>
        <source>Error #%1 - %2</source>
        <translation>Erreur n° %1 - %2</translation>
    </message>
</context>
<context>
    <name>vx::DataWindow</name>
    <message>
        <source>Data Editor</source>
        <translation>Éditeur de données</translation>
    </message>
    <message>
        <source>Structure</source>
        <translation>Structure</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Open a project</source>
        <translation>Ouvrir un projet</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>Create a new project</source>
        <translation>Créer un nouveau projet</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save the current project file</source>
        <translation>Enregistrer le fichier du projet courant</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>Save the current project under a new name</source>
        <translation>Enregistrer le projet courant sous un nouveau nom</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Export the current project</source>
        <translation>Exporter le projet courant</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>Analyser</translation>
    </message>
    <message>
        <source>Append</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Append cases</source>
        <translation>Ajouter des cas</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Delete cases</source>
        <translation>Supprimer des cas</translation>
    </message>
    <message>
        <source>Duplicates</source>
        <translation>Doublons</translation>
    </message>
    <message>
        <source>Find duplicate records</source>
        <translation>Rechercher les enregistrements en double</translation>
    </message>
    <message>
        <source>Descriptor</source>
        <translation>Descripteur</translation>
    </message>
    <message>
        <source>Edit the case descriptor</source>
        <translation>Modifier le descripteur des cas</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtre</translation>
    </message>
    <message>
        <source>Filter cases</source>
        <translation>Filtrer les cas</translation>
    </message>
    <message>
        <source>Allow editing</source>
        <translation>Autoriser la modification</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Add new variables</source>
        <translation>Ajouter de nouvelles variables</translation>
    </message>
    <message>
        <source>Delete variables</source>
        <translation>Supprimer des variables</translation>
    </message>
    <message>
        <source>Reorder</source>
        <translation>Réordonner</translation>
    </message>
    <message>
        <source>Transform</source>
        <translation>Transformer</translation>
    </message>
    <message>
        <source>Transform or recode variables</source>
        <translation>Transformer ou recoder des variables</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Propriétés</translation>
    </message>
    <message>
        <source>Edit variable properties &amp; labels</source>
        <translation>Modifier les propriétés et étiquettes des variables</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistiques</translation>
    </message>
    <message>
        <source>Compute statistics on the currently selected variable</source>
        <translation>Calculer des statistiques sur la variable sélectionnée</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Missing Values</source>
        <translation>Valeurs manquantes</translation>
    </message>
    <message>
        <source>Values</source>
        <translation>Valeurs</translation>
    </message>
    <message>
        <source>Documents...</source>
        <translation>Documents...</translation>
    </message>
    <message>
        <source>From a data file...</source>
        <translation>Depuis un fichier de données...</translation>
    </message>
    <message>
        <source>Monitoring...</source>
        <translation>Surveillance...</translation>
    </message>
    <message>
        <source>Current Case</source>
        <translation>Cas courant</translation>
    </message>
    <message>
        <source>Multiple cases...</source>
        <translation>Plusieurs cas...</translation>
    </message>
    <message>
        <source>New variables...</source>
        <translation>Nouvelles variables...</translation>
    </message>
    <message>
        <source>Append from a file...</source>
        <translation>Ajouter depuis un fichier...</translation>
    </message>
    <message>
        <source>Transform...</source>
        <translation>Transformer...</translation>
    </message>
    <message>
        <source>Statistics...</source>
        <translation>Statistiques...</translation>
    </message>
    <message>
        <source>Properties...</source>
        <translation>Propriétés...</translation>
    </message>
    <message>
        <source>Delete the current case?</source>
        <translation>Supprimer le cas courant ?</translation>
    </message>
    <message>
        <source>Project file (*.qpj);;Data file (*.dbf *.wpj)</source>
        <translation>Fichier de projet (*.qpj);;Fichier de données (*.dbf *.wpj)</translation>
    </message>
    <message>
        <source>Save the project as</source>
        <translation>Enregistrer le projet sous</translation>
    </message>
    <message>
        <source>Project file (*.qpj)</source>
        <translation>Fichier de projet (*.qpj)</translation>
    </message>
    <message>
        <source>String -&gt; Nominal/Ordinal</source>
        <translation>Chaîne -&gt; Nominale/Ordinale</translation>
    </message>
    <message>
        <source>String -&gt; Document</source>
        <translation>Chaîne -&gt; Document</translation>
    </message>
    <message>
        <source>String -&gt; Numeric</source>
        <translation>Chaîne -&gt; Numérique</translation>
    </message>
    <message>
        <source>String -&gt; Date</source>
        <translation>Chaîne -&gt; Date</translation>
    </message>
    <message>
        <source>String -&gt; Date &amp;&amp; Time</source>
        <translation>Chaîne -&gt; Date et heure</translation>
    </message>
    <message>
        <source>Float -&gt; Integer</source>
        <translation>Réel -&gt; Entier</translation>
    </message>
    <message>
        <source>Float -&gt; String</source>
        <translation>Réel -&gt; Chaîne</translation>
    </message>
    <message>
        <source>Float -&gt; Nominal/Ordinal</source>
        <translation>Réel -&gt; Nominale/Ordinale</translation>
    </message>
    <message>
        <source>Integer -&gt; Float</source>
        <translation>Entier -&gt; Réel</translation>
    </message>
    <message>
        <source>Integer -&gt; String</source>
        <translation>Entier -&gt; Chaîne</translation>
    </message>
    <message>
        <source>Integer -&gt; Nominal/Ordinal</source>
        <translation>Entier -&gt; Nominale/Ordinale</translation>
    </message>
    <message>
        <source>Nominal -&gt; String</source>
        <translation>Nominale -&gt; Chaîne</translation>
    </message>
    <message>
        <source>Nominal -&gt; Date</source>
        <translation>Nominale -&gt; Date</translation>
    </message>
    <message>
        <source>Nominal -&gt; Date &amp;&amp; Time</source>
        <translation>Nominale -&gt; Date et heure</translation>
    </message>
    <message>
        <source>Date -&gt; String</source>
        <translation>Date -&gt; Chaîne</translation>
    </message>
    <message>
        <source>Date -&gt; Nominal/Ordinal</source>
        <translation>Date -&gt; Nominale/Ordinale</translation>
    </message>
    <message>
        <source>Document -&gt; String</source>
        <translation>Document -&gt; Chaîne</translation>
    </message>
    <message>
        <source>Filename -&gt; Document</source>
        <translation>Nom de fichier -&gt; Document</translation>
    </message>
    <message>
        <source>Float -&gt; Date</source>
        <translation>Réel -&gt; Date</translation>
    </message>
    <message>
        <source>Float -&gt; Date &amp;&amp; Time</source>
        <translation>Réel -&gt; Date et heure</translation>
    </message>
    <message>
        <source>Integer -&gt; Date</source>
        <translation>Entier -&gt; Date</translation>
    </message>
    <message>
        <source>Recode...</source>
        <translation>Recoder...</translation>
    </message>
    <message>
        <source>Compute Number...</source>
        <translation>Calculer un nombre...</translation>
    </message>
    <message>
        <source>Binning...</source>
        <translation>Découpage en intervalles...</translation>
    </message>
    <message>
        <source>Transform Document...</source>
        <translation>Transformer le document...</translation>
    </message>
    <message>
        <source>Transform Date &amp;&amp; Time...</source>
        <translation>Transformer la date et l'heure...</translation>
    </message>
</context>
<context>
    <name>vx::DateTransformDialog</name>
    <message>
        <source>Transform %1</source>
        <translation>Transformer %1</translation>
    </message>
    <message>
        <source>Transform dates into:</source>
        <translation>Transformer les dates en :</translation>
    </message>
    <message>
        <source>Decades</source>
        <translation>Décennies</translation>
    </message>
    <message>
        <source>Years</source>
        <translation>Années</translation>
    </message>
    <message>
        <source>Quarters &amp;&amp; Years</source>
        <translation>Trimestres et années</translation>
    </message>
    <message>
        <source>Months &amp;&amp; Years</source>
        <translation>Mois et années</translation>
    </message>
    <message>
        <source>Months (12)</source>
        <translation>Mois (12)</translation>
    </message>
    <message>
        <source>Week days (7)</source>
        <translation>Jours de la semaine (7)</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Jours</translation>
    </message>
    <message>
        <source>Weeks (starting day)</source>
        <translation>Semaines (jour de début)</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Heures</translation>
    </message>
    <message>
        <source>Date &amp;&amp; Time</source>
        <translation>Date et heure</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>vx::DbfLayout</name>
    <message>
        <source>The field %1 is defined twice</source>
        <translation>Le champ %1 est défini deux fois</translation>
    </message>
    <message>
        <source>Invalid length %1 for the field %2</source>
        <translation>Longueur %1 non valide pour le champ %2</translation>
    </message>
    <message>
        <source>Too many fields for one table (%1 fields, %2 bytes a record)</source>
        <translation>Trop de champs pour un seul tableau (%1 champs, %2 octets par enregistrement)</translation>
    </message>
    <message>
        <source>the file is shorter than a table header</source>
        <translation>le fichier est plus court qu'un en-tête de tableau</translation>
    </message>
    <message>
        <source>header length %1</source>
        <translation>longueur d'en-tête %1</translation>
    </message>
    <message>
        <source>record length 0</source>
        <translation>longueur d'enregistrement 0</translation>
    </message>
    <message>
        <source>a column descriptor is cut off</source>
        <translation>un descripteur de colonne est tronqué</translation>
    </message>
    <message>
        <source>column %1 has the invalid length %2</source>
        <translation>la colonne %1 a une longueur non valide %2</translation>
    </message>
    <message>
        <source>the columns need %1 bytes but a record has %2</source>
        <translation>les colonnes demandent %1 octets mais un enregistrement en a %2</translation>
    </message>
    <message>
        <source>the null flags are too short</source>
        <translation>les indicateurs de valeur nulle sont trop courts</translation>
    </message>
    <message>
        <source>it should hold %1 records but the file ends early</source>
        <translation>il devrait contenir %1 enregistrements mais le fichier s'arrête avant</translation>
    </message>
</context>
<context>
    <name>vx::DeleteCasesDialog</name>
    <message>
        <source>Delete Cases</source>
        <translation>Supprimer des cas</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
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
        <source>Reading</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Only %1 cases could be listed: %2</source>
        <translation>Seuls %1 cas ont pu être listés : %2</translation>
    </message>
    <message>
        <source>Creating record lists</source>
        <translation>Création des listes d'enregistrements</translation>
    </message>
    <message>
        <source>Delete %1 case(s)</source>
        <translation>Supprimer %1 cas</translation>
    </message>
</context>
<context>
    <name>vx::DeleteVariablesDialog</name>
    <message>
        <source>Delete variables</source>
        <translation>Supprimer des variables</translation>
    </message>
    <message>
        <source>Existing variables:</source>
        <translation>Variables existantes :</translation>
    </message>
    <message>
        <source>Variables to delete:</source>
        <translation>Variables à supprimer :</translation>
    </message>
    <message>
        <source>Cannot delete a variable used for filtering</source>
        <translation>Impossible de supprimer une variable utilisée pour le filtrage</translation>
    </message>
    <message>
        <source>Cannot delete all variables!</source>
        <translation>Impossible de supprimer toutes les variables !</translation>
    </message>
</context>
<context>
    <name>vx::DestinationBox</name>
    <message>
        <source>Overwrite existing variable</source>
        <translation>Écraser la variable existante</translation>
    </message>
    <message>
        <source>Store into a new variable named:</source>
        <translation>Enregistrer dans une nouvelle variable nommée :</translation>
    </message>
</context>
<context>
    <name>vx::DocumentEditor</name>
    <message>
        <source>"%1" is not a valid value for %2. The value is left as it was.</source>
        <translation>« %1 » n'est pas une valeur valide pour %2. La valeur reste inchangée.</translation>
    </message>
    <message>
        <source>First case</source>
        <translation>Premier cas</translation>
    </message>
    <message>
        <source>Prior case</source>
        <translation>Cas précédent</translation>
    </message>
    <message>
        <source>Next case</source>
        <translation>Cas suivant</translation>
    </message>
    <message>
        <source>Last case</source>
        <translation>Dernier cas</translation>
    </message>
    <message>
        <source>&amp;Field:</source>
        <translation>&amp;Champ :</translation>
    </message>
    <message>
        <source>Show all variables</source>
        <translation>Afficher toutes les variables</translation>
    </message>
    <message>
        <source>Press F2 or double-click on a cell to edit it</source>
        <translation>Appuyez sur F2 ou double-cliquez sur une cellule pour la modifier</translation>
    </message>
    <message>
        <source>&amp;Category:</source>
        <translation>Ca&amp;tégorie :</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Couleurs</translation>
    </message>
    <message>
        <source> Highlight </source>
        <translation> Surligner </translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>To &amp;Categorization dictionary...</source>
        <translation>Vers le dictionnaire de &amp;catégorisation...</translation>
    </message>
    <message>
        <source>To &amp;Exclusion list...</source>
        <translation>Vers la liste d'&amp;exclusion...</translation>
    </message>
    <message>
        <source>&amp;Keyword-In-Context</source>
        <translation>&amp;Mot-clé en contexte (KWIC)</translation>
    </message>
    <message>
        <source>Put within &amp;Braces { }</source>
        <translation>Mettre entre &amp;accolades { }</translation>
    </message>
    <message>
        <source>Put withing Brackets [ ]</source>
        <translation>Mettre entre crochets [ ]</translation>
    </message>
    <message>
        <source>Join words with hyphens</source>
        <translation>Relier les mots par des traits d'union</translation>
    </message>
    <message>
        <source> Edit / Highlight </source>
        <translation> Modifier / Surligner </translation>
    </message>
    <message>
        <source>The edit of %1 in case %2 could not be stored: %3</source>
        <translation>La modification de %1 pour le cas %2 n'a pas pu être enregistrée : %3</translation>
    </message>
    <message>
        <source>&lt;all categories&gt;</source>
        <translation>&lt;toutes les catégories&gt;</translation>
    </message>
    <message>
        <source>Search string not found!</source>
        <translation>Chaîne recherchée introuvable !</translation>
    </message>
    <message>
        <source>1 replacement</source>
        <translation>1 remplacement</translation>
    </message>
    <message>
        <source>%1 replacements</source>
        <translation>%1 remplacements</translation>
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
        <source>Match case</source>
        <translation>Respecter la casse</translation>
    </message>
    <message>
        <source>Whole word</source>
        <translation>Mot entier</translation>
    </message>
    <message>
        <source>Find what:</source>
        <translation>Rechercher :</translation>
    </message>
    <message>
        <source>Replace with:</source>
        <translation>Remplacer par :</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Rechercher le suivant</translation>
    </message>
    <message>
        <source>Replace all</source>
        <translation>Remplacer tout</translation>
    </message>
    <message>
        <source>No spelling dictionary is installed.</source>
        <translation>Aucun dictionnaire orthographique n'est installé.</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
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
        <source>Paste</source>
        <translation>Coller</translation>
    </message>
    <message>
        <source>Search and replace text</source>
        <translation>Rechercher et remplacer du texte</translation>
    </message>
    <message>
        <source>Spell all</source>
        <translation>Vérifier tout</translation>
    </message>
    <message>
        <source>Spell check this variable for all cases</source>
        <translation>Vérifier l'orthographe de cette variable pour tous les cas</translation>
    </message>
    <message>
        <source>Spell</source>
        <translation>Orthographe</translation>
    </message>
    <message>
        <source>Spell check current document</source>
        <translation>Vérifier l'orthographe du document courant</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Terminé</translation>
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
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Undo last change</source>
        <translation>Annuler la dernière modification</translation>
    </message>
    <message>
        <source>ANSI document (*.TXT *.txt)</source>
        <translation>Document ANSI (*.TXT *.txt)</translation>
    </message>
    <message>
        <source>Documents (*.rtf *.RTF *.txt *.TXT)</source>
        <translation>Documents (*.rtf *.RTF *.txt *.TXT)</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>Import a document from a file</source>
        <translation>Importer un document depuis un fichier</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Export a document to a file</source>
        <translation>Exporter un document vers un fichier</translation>
    </message>
    <message>
        <source>Rich text document (*.rtf)</source>
        <translation>Document en texte enrichi (*.rtf)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Search for text</source>
        <translation>Rechercher du texte</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Arrière-plan</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Spelling</source>
        <translation>Orthographe</translation>
    </message>
    <message>
        <source>Not in dictionary: %1</source>
        <translation>Absent du dictionnaire : %1</translation>
    </message>
    <message>
        <source>Change to:</source>
        <translation>Remplacer par :</translation>
    </message>
    <message>
        <source>&amp;Ignore</source>
        <translation>&amp;Ignorer</translation>
    </message>
    <message>
        <source>I&amp;gnore all</source>
        <translation>Ignorer &amp;tout</translation>
    </message>
    <message>
        <source>&amp;Change</source>
        <translation>&amp;Remplacer</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Ajouter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Cannot open "%1": %2</source>
        <translation>Impossible d'ouvrir « %1 » : %2</translation>
    </message>
    <message>
        <source>Cannot write "%1": %2</source>
        <translation>Impossible d'écrire « %1 » : %2</translation>
    </message>
</context>
<context>
    <name>vx::DocumentToStringDialog</name>
    <message>
        <source>Document to String</source>
        <translation>Document en chaîne</translation>
    </message>
    <message>
        <source>String length:</source>
        <translation>Longueur de la chaîne :</translation>
    </message>
    <message>
        <source>Set to the longest string (maximum %1)</source>
        <translation>Longueur de la plus longue chaîne (maximum %1)</translation>
    </message>
    <message>
        <source>Maximum length:</source>
        <translation>Longueur maximale :</translation>
    </message>
</context>
<context>
    <name>vx::DuplicateListDialog</name>
    <message>
        <source>List of duplicate cases</source>
        <translation>Liste des cas en double</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Conserver</translation>
    </message>
    <message>
        <source>Keep every case of this group</source>
        <translation>Conserver tous les cas de ce groupe</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save table to disk</source>
        <translation>Enregistrer le tableau sur le disque</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source> Cancel </source>
        <translation> Annuler </translation>
    </message>
    <message>
        <source>Duplicate cases</source>
        <translation>Cas en double</translation>
    </message>
    <message>
        <source>CASE NO.</source>
        <translation>N° DE CAS</translation>
    </message>
    <message>
        <source>Retrieving Duplicates</source>
        <translation>Recherche des doublons</translation>
    </message>
    <message>
        <source>Sorting &amp; Resizing Grid</source>
        <translation>Tri et redimensionnement de la grille</translation>
    </message>
</context>
<context>
    <name>vx::DuplicateSearch</name>
    <message>
        <source>Restructuring</source>
        <translation>Restructuration</translation>
    </message>
    <message>
        <source>Not identical!</source>
        <translation>Non identiques !</translation>
    </message>
</context>
<context>
    <name>vx::ExtractDocumentDialog</name>
    <message>
        <source>Extract Document</source>
        <translation>Extraire le document</translation>
    </message>
    <message>
        <source>Store file in document variable:</source>
        <translation>Enregistrer le fichier dans la variable document :</translation>
    </message>
</context>
<context>
    <name>vx::FieldDefinition</name>
    <message>
        <source>numeric columns hold at most 20 characters</source>
        <translation>les colonnes numériques contiennent au plus 20 caractères</translation>
    </message>
    <message>
        <source>a change needs the old and the new name</source>
        <translation>une modification demande l'ancien et le nouveau nom</translation>
    </message>
    <message>
        <source>invalid field name</source>
        <translation>nom de champ non valide</translation>
    </message>
</context>
<context>
    <name>vx::FilterCasesDialog</name>
    <message>
        <source>Filter Cases</source>
        <translation>Filtrer les cas</translation>
    </message>
    <message>
        <source>Codes:</source>
        <translation>Codes :</translation>
    </message>
    <message>
        <source>Contains</source>
        <translation>Contient</translation>
    </message>
    <message>
        <source>Does not contain</source>
        <translation>Ne contient pas</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Appliquer</translation>
    </message>
    <message>
        <source>&amp;Ignore</source>
        <translation>&amp;Ignorer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Error in SimpleQuery.FormActivate</source>
        <translation>Erreur dans SimpleQuery.FormActivate</translation>
    </message>
    <message>
        <source>choose an operator</source>
        <translation>choisissez un opérateur</translation>
    </message>
    <message>
        <source>give a value</source>
        <translation>indiquez une valeur</translation>
    </message>
    <message>
        <source>Row %1 (%2) is not complete: %3, or remove the row with its X button.</source>
        <translation>La ligne %1 (%2) est incomplète : %3, ou supprimez la ligne avec son bouton X.</translation>
    </message>
    <message>
        <source>The filter could not be stored in %1: %2</source>
        <translation>Le filtre n'a pas pu être enregistré dans %1 : %2</translation>
    </message>
</context>
<context>
    <name>vx::FindDuplicatesDialog</name>
    <message>
        <source>Find Duplicate Cases</source>
        <translation>Rechercher les cas en double</translation>
    </message>
    <message>
        <source>Match cases on: </source>
        <translation>Comparer les cas sur : </translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>Unselect All</source>
        <translation>Tout désélectionner</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>Delete duplicates</source>
        <translation>Supprimer les doublons</translation>
    </message>
    <message>
        <source>Create an indicator variable</source>
        <translation>Créer une variable indicatrice</translation>
    </message>
    <message>
        <source>Review cases before deletion</source>
        <translation>Examiner les cas avant la suppression</translation>
    </message>
    <message>
        <source>Create an index variable</source>
        <translation>Créer une variable d'index</translation>
    </message>
    <message>
        <source>Filter data:</source>
        <translation>Filtrer les données :</translation>
    </message>
    <message>
        <source>Primary &amp;&amp; Duplicate Cases</source>
        <translation>Cas primaires et doublons</translation>
    </message>
    <message>
        <source>Duplicate Cases Only</source>
        <translation>Doublons uniquement</translation>
    </message>
    <message>
        <source>Unique and Primary Cases</source>
        <translation>Cas uniques et primaires</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom :</translation>
    </message>
    <message>
        <source>No duplicates!</source>
        <translation>Aucun doublon !</translation>
    </message>
    <message>
        <source>Do you want to overwrite %1?</source>
        <translation>Voulez-vous écraser %1 ?</translation>
    </message>
    <message>
        <source>One duplicate case has been found! Do you want to delete it?</source>
        <translation>Un cas en double a été trouvé ! Voulez-vous le supprimer ?</translation>
    </message>
    <message>
        <source>%1 duplicate cases have been found! Do you want to delete them?</source>
        <translation>%1 cas en double ont été trouvés ! Voulez-vous les supprimer ?</translation>
    </message>
</context>
<context>
    <name>vx::Formula</name>
    <message>
        <source>Variable name expected</source>
        <translation>Nom de variable attendu</translation>
    </message>
    <message>
        <source>Cannot compute string variable</source>
        <translation>Impossible de calculer une variable chaîne</translation>
    </message>
    <message>
        <source>Unknown variable name</source>
        <translation>Nom de variable inconnu</translation>
    </message>
    <message>
        <source>At most 10 whole-data functions in one formula (ZSCORE counts twice)</source>
        <translation>Au plus 10 fonctions portant sur toutes les données dans une formule (ZSCORE compte double)</translation>
    </message>
    <message>
        <source>Invalid argument of YRMODA (year, month, day)</source>
        <translation>Argument de YRMODA non valide (année, mois, jour)</translation>
    </message>
    <message>
        <source>Value expected after the operator</source>
        <translation>Valeur attendue après l'opérateur</translation>
    </message>
</context>
<context>
    <name>vx::GridSave</name>
    <message>
        <source>Saving a table as %1 is not available in this version.</source>
        <translation>L'enregistrement d'un tableau au format %1 n'est pas disponible dans cette version.</translation>
    </message>
</context>
<context>
    <name>vx::KeyLists</name>
    <message>
        <source>&amp;Common variables:</source>
        <translation>Variables &amp;communes :</translation>
    </message>
    <message>
        <source>&amp;Key variables:</source>
        <translation>Variables c&amp;lés :</translation>
    </message>
</context>
<context>
    <name>vx::LabelOrderDialog</name>
    <message>
        <source>Label Reordering</source>
        <translation>Réordonner les étiquettes</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Monter</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Descendre</translation>
    </message>
</context>
<context>
    <name>vx::MemoFile</name>
    <message>
        <source>The memo file %1 is damaged: block size 0</source>
        <translation>Le fichier mémo %1 est endommagé : taille de bloc 0</translation>
    </message>
    <message>
        <source>The memo file %1 is damaged: block %2 lies outside it</source>
        <translation>Le fichier mémo %1 est endommagé : le bloc %2 est hors du fichier</translation>
    </message>
    <message>
        <source>The memo file %1 is damaged: the memo at block %2 runs past its end</source>
        <translation>Le fichier mémo %1 est endommagé : le mémo du bloc %2 dépasse sa fin</translation>
    </message>
    <message>
        <source>The memo file %1 is open for reading only</source>
        <translation>Le fichier mémo %1 est ouvert en lecture seule</translation>
    </message>
    <message>
        <source>The memo file %1 is full</source>
        <translation>Le fichier mémo %1 est plein</translation>
    </message>
</context>
<context>
    <name>vx::NumericTransform</name>
    <message>
        <source>The condition must be true or false for each case: %1</source>
        <translation>La condition doit être vraie ou fausse pour chaque cas : %1</translation>
    </message>
    <message>
        <source>No variable %1</source>
        <translation>Aucune variable %1</translation>
    </message>
    <message>
        <source>Computing</source>
        <translation>Calcul</translation>
    </message>
</context>
<context>
    <name>vx::NumericTransformDialog</name>
    <message>
        <source>Absolute value</source>
        <translation>Valeur absolue</translation>
    </message>
    <message>
        <source>Arc cosine is the inverse of the cosine value</source>
        <translation>L'arc cosinus est l'inverse du cosinus</translation>
    </message>
    <message>
        <source>Arc sine is the inverse of the sine value</source>
        <translation>L'arc sinus est l'inverse du sinus</translation>
    </message>
    <message>
        <source>Cosine</source>
        <translation>Cosinus</translation>
    </message>
    <message>
        <source>The number of non-missing values for a case</source>
        <translation>Nombre de valeurs non manquantes d'un cas</translation>
    </message>
    <message>
        <source>Consecant</source>
        <translation>Cosécante</translation>
    </message>
    <message>
        <source>Returns the day of a julian date</source>
        <translation>Renvoie le jour d'une date julienne</translation>
    </message>
    <message>
        <source>Exponential</source>
        <translation>Exponentielle</translation>
    </message>
    <message>
        <source>Factorial</source>
        <translation>Factorielle</translation>
    </message>
    <message>
        <source>Lag - value in the prior case</source>
        <translation>Décalage - valeur du cas précédent</translation>
    </message>
    <message>
        <source>Natural logarithm</source>
        <translation>Logarithme népérien</translation>
    </message>
    <message>
        <source>Base-10 logarithm</source>
        <translation>Logarithme décimal</translation>
    </message>
    <message>
        <source>Maximum value of a list of variables for a case</source>
        <translation>Valeur maximale d'une liste de variables pour un cas</translation>
    </message>
    <message>
        <source>Mean value of a list of variables for the case</source>
        <translation>Moyenne d'une liste de variables pour le cas</translation>
    </message>
    <message>
        <source>Minimum value of a list of variables for the case</source>
        <translation>Valeur minimale d'une liste de variables pour le cas</translation>
    </message>
    <message>
        <source>Value is missing</source>
        <translation>La valeur est manquante</translation>
    </message>
    <message>
        <source>Modulus</source>
        <translation>Modulo</translation>
    </message>
    <message>
        <source>Returns the month of a julian date</source>
        <translation>Renvoie le mois d'une date julienne</translation>
    </message>
    <message>
        <source>Return a pseudo-random number with a mean of 0 and standard deviation of x</source>
        <translation>Renvoie un nombre pseudo-aléatoire de moyenne 0 et d'écart-type x</translation>
    </message>
    <message>
        <source>Numeric transformation</source>
        <translation>Transformation numérique</translation>
    </message>
    <message>
        <source> Cancel</source>
        <translation> Annuler</translation>
    </message>
    <message>
        <source>Transformation</source>
        <translation>Transformation</translation>
    </message>
    <message>
        <source>&amp;Store in:</source>
        <translation>&amp;Enregistrer dans :</translation>
    </message>
    <message>
        <source>&amp;Conditional transformation</source>
        <translation>Transformation &amp;conditionnelle</translation>
    </message>
    <message>
        <source>&amp;If:</source>
        <translation>&amp;Si :</translation>
    </message>
    <message>
        <source>&amp;Then:</source>
        <translation>&amp;Alors :</translation>
    </message>
    <message>
        <source>&amp;Else:</source>
        <translation>Si&amp;non :</translation>
    </message>
    <message>
        <source>Integer</source>
        <translation>Entier</translation>
    </message>
    <message>
        <source>Floating point</source>
        <translation>Virgule flottante</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Toutes</translation>
    </message>
    <message>
        <source>Numeric</source>
        <translation>Numériques</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>String</source>
        <translation>Chaîne</translation>
    </message>
    <message>
        <source>Functions</source>
        <translation>Fonctions</translation>
    </message>
    <message>
        <source>Numeric transformation - %1</source>
        <translation>Transformation numérique - %1</translation>
    </message>
    <message>
        <source>&amp;Formula:</source>
        <translation>&amp;Formule :</translation>
    </message>
    <message>
        <source>Do you want to overwrite %1?</source>
        <translation>Voulez-vous écraser %1 ?</translation>
    </message>
    <message>
        <source>Cannot perform transformation on a variable used for filtering.</source>
        <translation>Impossible de transformer une variable utilisée pour le filtrage.</translation>
    </message>
    <message>
        <source>This command works on a project table, not on a Stata data file.</source>
        <translation>Cette commande s'applique à un tableau de projet, pas à un fichier de données Stata.</translation>
    </message>
</context>
<context>
    <name>vx::OdsTableWriter</name>
    <message>
        <source>Table too big for the selected file format!</source>
        <translation>Tableau trop grand pour le format de fichier choisi !</translation>
    </message>
    <message>
        <source>Cannot create %1: %2</source>
        <translation>Impossible de créer %1 : %2</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d'écrire %1 : %2</translation>
    </message>
</context>
<context>
    <name>vx::ProjectExport</name>
    <message>
        <source>File extension unknown!</source>
        <translation>Extension de fichier inconnue !</translation>
    </message>
    <message>
        <source>Exporting</source>
        <translation>Exportation</translation>
    </message>
    <message>
        <source>Only a project table can be exported as a project package.</source>
        <translation>Seul un tableau de projet peut être exporté comme paquet de projet.</translation>
    </message>
    <message>
        <source>Cannot write %1</source>
        <translation>Impossible d'écrire %1</translation>
    </message>
    <message>
        <source>The exported data will only contain currently filtered cases. Do you wish to proceed?</source>
        <translation>Les données exportées ne contiendront que les cas actuellement filtrés. Voulez-vous continuer ?</translation>
    </message>
    <message>
        <source>Do you want to open the file?</source>
        <translation>Voulez-vous ouvrir le fichier ?</translation>
    </message>
</context>
<context>
    <name>vx::ProjectFiles</name>
    <message>
        <source>The project is currently being used by another user or application!</source>
        <translation>Le projet est actuellement utilisé par un autre utilisateur ou une autre application !</translation>
    </message>
    <message>
        <source>The project file %1 does not exist.</source>
        <translation>Le fichier de projet %1 n'existe pas.</translation>
    </message>
    <message>
        <source>The project file %1 cannot be read: permission denied.</source>
        <translation>Le fichier de projet %1 est illisible : accès refusé.</translation>
    </message>
    <message>
        <source>Closing the half-opened project</source>
        <translation>Fermeture du projet à moitié ouvert</translation>
    </message>
    <message>
        <source>The project files cannot be written to %1: %2</source>
        <translation>Les fichiers du projet ne peuvent pas être écrits dans %1 : %2</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2</source>
        <translation>%1 ne peut pas être ouvert : %2</translation>
    </message>
    <message>
        <source>%1 not found!</source>
        <translation>%1 introuvable !</translation>
    </message>
    <message>
        <source>it holds no project table.</source>
        <translation>il ne contient aucun tableau de projet.</translation>
    </message>
    <message>
        <source>Error #%1 - %2<byte value="xd" />
%3</source>
        <translation>Erreur n° %1 - %2<byte value="xd" />
%3</translation>
    </message>
    <message>
        <source>Error #%1 - %2</source>
        <translation>Erreur n° %1 - %2</translation>
    </message>
    <message>
        <source>Loading data grid</source>
        <translation>Chargement de la grille de données</translation>
    </message>
    <message>
        <source>File saving failed for %1<byte value="xd" />
Please try again!<byte value="xd" />
<byte value="xd" />
%2</source>
        <translation>L'enregistrement de %1 a échoué<byte value="xd" />
Veuillez réessayer !<byte value="xd" />
<byte value="xd" />
%2</translation>
    </message>
    <message>
        <source>Do you want to save changes to your project file %1?</source>
        <translation>Voulez-vous enregistrer les modifications du fichier de projet %1 ?</translation>
    </message>
    <message>
        <source>File saving failed for %1<byte value="xd" />
Please try again!</source>
        <translation>L'enregistrement de %1 a échoué<byte value="xd" />
Veuillez réessayer !</translation>
    </message>
</context>
<context>
    <name>vx::ProjectPackage</name>
    <message>
        <source>member %1 cannot be read back</source>
        <translation>l'élément %1 ne peut pas être relu</translation>
    </message>
    <message>
        <source>The save was stopped; the project file is unchanged.</source>
        <translation>L'enregistrement a été interrompu ; le fichier de projet est inchangé.</translation>
    </message>
    <message>
        <source>member %1 is damaged</source>
        <translation>l'élément %1 est endommagé</translation>
    </message>
    <message>
        <source>cannot delete %1</source>
        <translation>impossible de supprimer %1</translation>
    </message>
    <message>
        <source>cannot copy member %1 of the old package</source>
        <translation>impossible de copier l'élément %1 de l'ancien paquet</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>impossible de lire %1 : %2</translation>
    </message>
    <message>
        <source>cannot read %1</source>
        <translation>impossible de lire %1</translation>
    </message>
    <message>
        <source>cannot add %1</source>
        <translation>impossible d'ajouter %1</translation>
    </message>
    <message>
        <source>cannot write the new package %1: %2</source>
        <translation>impossible d'écrire le nouveau paquet %1 : %2</translation>
    </message>
    <message>
        <source>the new package cannot be read back: %1</source>
        <translation>le nouveau paquet ne peut pas être relu : %1</translation>
    </message>
    <message>
        <source>Some files could not be saved!</source>
        <translation>Certains fichiers n'ont pas pu être enregistrés !</translation>
    </message>
    <message>
        <source>Creating backup file</source>
        <translation>Création du fichier de sauvegarde</translation>
    </message>
    <message>
        <source>cannot copy %1 to %2: %3</source>
        <translation>impossible de copier %1 vers %2 : %3</translation>
    </message>
    <message>
        <source>cannot create the new package %1: %2</source>
        <translation>impossible de créer le nouveau paquet %1 : %2</translation>
    </message>
    <message>
        <source>the package %1 would hold no files</source>
        <translation>le paquet %1 ne contiendrait aucun fichier</translation>
    </message>
    <message>
        <source>Cannot lock %1: %2</source>
        <translation>Impossible de verrouiller %1 : %2</translation>
    </message>
    <message>
        <source>Cannot lock %1: it keeps being replaced</source>
        <translation>Impossible de verrouiller %1 : il est sans cesse remplacé</translation>
    </message>
</context>
<context>
    <name>vx::ProjectSave</name>
    <message>
        <source>The project is currently being used by another user or application!</source>
        <translation>Le projet est actuellement utilisé par un autre utilisateur ou une autre application !</translation>
    </message>
    <message>
        <source>The report store %1 could not be opened again after the save.</source>
        <translation>Le fichier de rapports %1 n'a pas pu être rouvert après l'enregistrement.</translation>
    </message>
    <message>
        <source>The save was stopped; %1 is unchanged.</source>
        <translation>L'enregistrement a été interrompu ; %1 est inchangé.</translation>
    </message>
</context>
<context>
    <name>vx::Recode</name>
    <message>
        <source>Recoding</source>
        <translation>Recodage</translation>
    </message>
</context>
<context>
    <name>vx::RecodeDialog</name>
    <message>
        <source>Recode</source>
        <translation>Recoder</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Existing values:</source>
        <translation>Valeurs existantes :</translation>
    </message>
    <message>
        <source>Recode as:</source>
        <translation>Recoder en :</translation>
    </message>
    <message>
        <source> Cancel</source>
        <translation> Annuler</translation>
    </message>
    <message>
        <source>Recode %1</source>
        <translation>Recoder %1</translation>
    </message>
    <message>
        <source>Cannot transform a floating point variable into a nominal one!</source>
        <translation>Impossible de transformer une variable à virgule flottante en variable nominale !</translation>
    </message>
    <message>
        <source>Conflict in variable names</source>
        <translation>Conflit entre noms de variables</translation>
    </message>
    <message>
        <source>Do you want to overwrite %1?</source>
        <translation>Voulez-vous écraser %1 ?</translation>
    </message>
</context>
<context>
    <name>vx::RenameVariableDialog</name>
    <message>
        <source>Rename variable %1</source>
        <translation>Renommer la variable %1</translation>
    </message>
</context>
<context>
    <name>vx::ReportStores</name>
    <message>
        <source>The report file %1 cannot be read: it was written in an older format or is damaged. It is kept unchanged in the project, and no report pages can be added to it.</source>
        <translation>Le fichier de rapport %1 est illisible : il a été écrit dans un ancien format ou il est endommagé. Il est conservé tel quel dans le projet, et aucune page de rapport ne peut y être ajoutée.</translation>
    </message>
    <message>
        <source>The session file %1 cannot be read; it is left unchanged.</source>
        <translation>Le fichier de session %1 est illisible ; il reste inchangé.</translation>
    </message>
    <message>
        <source>The session file %1 cannot be opened.</source>
        <translation>Le fichier de session %1 ne peut pas être ouvert.</translation>
    </message>
    <message>
        <source>The report file %1 cannot be read; the page cannot be added to it.</source>
        <translation>Le fichier de rapport %1 est illisible ; la page ne peut pas y être ajoutée.</translation>
    </message>
    <message>
        <source>No report file is open; open a project first.</source>
        <translation>Aucun fichier de rapport n'est ouvert ; ouvrez d'abord un projet.</translation>
    </message>
    <message>
        <source>Saved!</source>
        <translation>Enregistré !</translation>
    </message>
    <message>
        <source>The file %1 contains record specficic information.

Do you want to append %2 new variables and replace %3 existing ones?</source>
        <translation>Le fichier %1 contient des informations propres à chaque enregistrement.

Voulez-vous ajouter %2 nouvelles variables et remplacer %3 variables existantes ?</translation>
    </message>
    <message>
        <source>Restructuring</source>
        <translation>Restructuration</translation>
    </message>
    <message>
        <source>The variables of %1 could not be added to the project.</source>
        <translation>Les variables de %1 n'ont pas pu être ajoutées au projet.</translation>
    </message>
    <message>
        <source>Saving data</source>
        <translation>Enregistrement des données</translation>
    </message>
    <message>
        <source>Importing file %1</source>
        <translation>Importation du fichier %1</translation>
    </message>
    <message>
        <source>%1 cannot be imported</source>
        <translation>%1 ne peut pas être importé</translation>
    </message>
</context>
<context>
    <name>vx::ResizeStringDialog</name>
    <message>
        <source>Resize string variable</source>
        <translation>Redimensionner la variable chaîne</translation>
    </message>
    <message>
        <source>New size:</source>
        <translation>Nouvelle taille :</translation>
    </message>
</context>
<context>
    <name>vx::SaveTableCommand</name>
    <message>
        <source>Compressing %1...</source>
        <translation>Compression de %1...</translation>
    </message>
    <message>
        <source>The save was stopped: %1 was not written.</source>
        <translation>L'enregistrement a été arrêté : %1 n'a pas été écrit.</translation>
    </message>
    <message>
        <source>Saving %1...</source>
        <translation>Enregistrement de %1...</translation>
    </message>
    <message>
        <source>Table too big for the selected file format!</source>
        <translation>Tableau trop grand pour le format de fichier choisi !</translation>
    </message>
    <message>
        <source>Error exporting file!</source>
        <translation>Erreur lors de l'exportation du fichier !</translation>
    </message>
    <message>
        <source>Do you want to open the file?</source>
        <translation>Voulez-vous ouvrir le fichier ?</translation>
    </message>
</context>
<context>
    <name>vx::SelectVariablesDialog</name>
    <message>
        <source>Select variables</source>
        <translation>Sélectionner des variables</translation>
    </message>
    <message>
        <source>&amp;New variables:</source>
        <translation>&amp;Nouvelles variables :</translation>
    </message>
    <message>
        <source>&amp;Variables to add:</source>
        <translation>&amp;Variables à ajouter :</translation>
    </message>
</context>
<context>
    <name>vx::SpssGridSave</name>
    <message>
        <source>Error exporting file! %1</source>
        <translation>Erreur lors de l'exportation du fichier ! %1</translation>
    </message>
    <message>
        <source>There is no column to write.</source>
        <translation>Il n'y a aucune colonne à écrire.</translation>
    </message>
    <message>
        <source>Cannot declare %1.</source>
        <translation>Impossible de déclarer %1.</translation>
    </message>
    <message>
        <source>Cannot declare the labels of %1.</source>
        <translation>Impossible de déclarer les étiquettes de %1.</translation>
    </message>
</context>
<context>
    <name>vx::StataCaseFilter</name>
    <message>
        <source>The filter cannot be applied: %1 declares %2 records but holds %3.</source>
        <translation>Le filtre ne peut pas être appliqué : %1 déclare %2 enregistrements mais en contient %3.</translation>
    </message>
</context>
<context>
    <name>vx::StataDeclarations</name>
    <message>
        <source>Size reduced to 244 characters</source>
        <translation>Taille réduite à 244 caractères</translation>
    </message>
    <message>
        <source>Size reduced to 2045 characters</source>
        <translation>Taille réduite à 2045 caractères</translation>
    </message>
</context>
<context>
    <name>vx::StataFile</name>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>Impossible d'ouvrir %1 : %2</translation>
    </message>
</context>
<context>
    <name>vx::StataGridExport</name>
    <message>
        <source>size reduced to 244 characters</source>
        <translation>taille réduite à 244 caractères</translation>
    </message>
    <message>
        <source>DateTime format is not supported in STATA 8 to 12. DateTime format is converted to Date format.</source>
        <translation>Le format date et heure n'est pas pris en charge par Stata 8 à 12. Il est converti au format date.</translation>
    </message>
</context>
<context>
    <name>vx::StataLayoutReader</name>
    <message>
        <source>%1 ends inside its value labels (at byte %2 of %3): some value labels are missing.</source>
        <translation>%1 se termine au milieu de ses étiquettes de valeurs (à l'octet %2 sur %3) : des étiquettes de valeurs manquent.</translation>
    </message>
    <message>
        <source>Invalid file or version.</source>
        <translation>Fichier ou version non valide.</translation>
    </message>
</context>
<context>
    <name>vx::StataLongStrings</name>
    <message>
        <source>Cannot create a temporary file in %1: %2</source>
        <translation>Impossible de créer un fichier temporaire dans %1 : %2</translation>
    </message>
    <message>
        <source>Cannot write the temporary file %1</source>
        <translation>Impossible d'écrire le fichier temporaire %1</translation>
    </message>
</context>
<context>
    <name>vx::StataRecordSource</name>
    <message>
        <source>Cannot open %1</source>
        <translation>Impossible d'ouvrir %1</translation>
    </message>
    <message>
        <source>The changes to %1 cannot be saved: %2</source>
        <translation>Les modifications de %1 ne peuvent pas être enregistrées : %2</translation>
    </message>
    <message>
        <source>The variables could not be added to %1.<byte value="xd" />
%2</source>
        <translation>Les variables n'ont pas pu être ajoutées à %1.<byte value="xd" />
%2</translation>
    </message>
    <message>
        <source>The variables could not be added: %1 cannot be written.<byte value="xd" />
%2</source>
        <translation>Les variables n'ont pas pu être ajoutées : impossible d'écrire %1.<byte value="xd" />
%2</translation>
    </message>
</context>
<context>
    <name>vx::StataRecords</name>
    <message>
        <source>Cannot create a temporary file in %1: %2</source>
        <translation>Impossible de créer un fichier temporaire dans %1 : %2</translation>
    </message>
    <message>
        <source>Cannot keep record %1 of %2 in %3: %4</source>
        <translation>Impossible de conserver l'enregistrement %1 de %2 dans %3 : %4</translation>
    </message>
</context>
<context>
    <name>vx::StataWriter</name>
    <message>
        <source>Cannot create stata file.</source>
        <translation>Impossible de créer le fichier Stata.</translation>
    </message>
    <message>
        <source>Cannot create %1: %2</source>
        <translation>Impossible de créer %1 : %2</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d'écrire %1 : %2</translation>
    </message>
    <message>
        <source>Record %1 is not a record of %2</source>
        <translation>L'enregistrement %1 n'est pas un enregistrement de %2</translation>
    </message>
    <message>
        <source>Not in edit mode.</source>
        <translation>Pas en mode modification.</translation>
    </message>
    <message>
        <source>Not in edit mode</source>
        <translation>Pas en mode modification</translation>
    </message>
    <message>
        <source>Cannot read %1 to rewrite it</source>
        <translation>Impossible de lire %1 pour le réécrire</translation>
    </message>
</context>
<context>
    <name>vx::StringToDateDialog</name>
    <message>
        <source>String to Date</source>
        <translation>Chaîne en date</translation>
    </message>
    <message>
        <source>Date format:</source>
        <translation>Format de date :</translation>
    </message>
    <message>
        <source>MDY</source>
        <translation>MJA</translation>
    </message>
    <message>
        <source>DMY</source>
        <translation>JMA</translation>
    </message>
    <message>
        <source>YMD</source>
        <translation>AMJ</translation>
    </message>
    <message>
        <source>String to Date &amp; Time</source>
        <translation>Chaîne en date et heure</translation>
    </message>
</context>
<context>
    <name>vx::StringToNumericDialog</name>
    <message>
        <source>String to Numeric</source>
        <translation>Chaîne en numérique</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Type :</translation>
    </message>
    <message>
        <source>Integer</source>
        <translation>Entier</translation>
    </message>
    <message>
        <source>Floating point</source>
        <translation>Virgule flottante</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Espace</translation>
    </message>
    <message>
        <source>Comma</source>
        <translation>Virgule</translation>
    </message>
    <message>
        <source>Any</source>
        <translation>Indifférent</translation>
    </message>
    <message>
        <source>Point</source>
        <translation>Point</translation>
    </message>
    <message>
        <source>Characters to ignore:</source>
        <translation>Caractères à ignorer :</translation>
    </message>
    <message>
        <source>Thousand separator:</source>
        <translation>Séparateur des milliers :</translation>
    </message>
    <message>
        <source>Decimal separator:</source>
        <translation>Séparateur décimal :</translation>
    </message>
</context>
<context>
    <name>vx::StructureRows</name>
    <message>
        <source>String</source>
        <translation>Chaîne</translation>
    </message>
    <message>
        <source>Nominal</source>
        <translation>Nominale</translation>
    </message>
    <message>
        <source>Integer</source>
        <translation>Entier</translation>
    </message>
    <message>
        <source>Boolean</source>
        <translation>Booléen</translation>
    </message>
    <message>
        <source>Float</source>
        <translation>Réel</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Date time</source>
        <translation>Date et heure</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Document</translation>
    </message>
</context>
<context>
    <name>vx::TableAppend</name>
    <message>
        <source>No table was found beside %1</source>
        <translation>Aucun tableau n'a été trouvé à côté de %1</translation>
    </message>
    <message>
        <source>Identical file name</source>
        <translation>Nom de fichier identique</translation>
    </message>
    <message>
        <source>No new cases have been added!</source>
        <translation>Aucun nouveau cas n'a été ajouté !</translation>
    </message>
    <message>
        <source>One new case added!</source>
        <translation>Un nouveau cas ajouté !</translation>
    </message>
    <message>
        <source>Pass 5</source>
        <translation>Passe 5</translation>
    </message>
    <message>
        <source>No variable with identical names.</source>
        <translation>Aucune variable de même nom.</translation>
    </message>
    <message>
        <source>No variable to add</source>
        <translation>Aucune variable à ajouter</translation>
    </message>
    <message>
        <source>Too many variables</source>
        <translation>Trop de variables</translation>
    </message>
    <message>
        <source>Are you sure you want to create %1 new variables</source>
        <translation>Voulez-vous vraiment créer %1 nouvelles variables</translation>
    </message>
    <message>
        <source>Stopped: %1 of %2 cases got values.</source>
        <translation>Arrêté : %1 cas sur %2 ont reçu des valeurs.</translation>
    </message>
</context>
<context>
    <name>vx::TableFile</name>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>Impossible d'ouvrir %1 : %2</translation>
    </message>
    <message>
        <source>The table %1 is in use by another user or application</source>
        <translation>Le tableau %1 est utilisé par un autre utilisateur ou une autre application</translation>
    </message>
    <message>
        <source>Cannot lock %1: %2</source>
        <translation>Impossible de verrouiller %1 : %2</translation>
    </message>
    <message>
        <source>Cannot read the size of %1: %2</source>
        <translation>Impossible de lire la taille de %1 : %2</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Impossible de lire %1 : %2</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d'écrire %1 : %2</translation>
    </message>
    <message>
        <source>Cannot resize %1: %2</source>
        <translation>Impossible de redimensionner %1 : %2</translation>
    </message>
    <message>
        <source>Cannot flush %1 to disk: %2</source>
        <translation>Impossible d'écrire %1 sur le disque : %2</translation>
    </message>
    <message>
        <source>Cannot delete %1: %2</source>
        <translation>Impossible de supprimer %1 : %2</translation>
    </message>
    <message>
        <source>Cannot rename %1 to %2: %3</source>
        <translation>Impossible de renommer %1 en %2 : %3</translation>
    </message>
</context>
<context>
    <name>vx::TableRecordSource</name>
    <message>
        <source>The case being edited cannot be written to %1: %2</source>
        <translation>Le cas en cours de modification ne peut pas être écrit dans %1 : %2</translation>
    </message>
</context>
<context>
    <name>vx::TableRewrite</name>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d'écrire %1 : %2</translation>
    </message>
    <message>
        <source>The rewrite of the table was stopped; the table is unchanged</source>
        <translation>La réécriture du tableau a été interrompue ; le tableau est inchangé</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Impossible de lire %1 : %2</translation>
    </message>
    <message>
        <source>A table needs at least one field (%1)</source>
        <translation>Un tableau doit avoir au moins un champ (%1)</translation>
    </message>
    <message>
        <source>Cannot drop the field %1: %2 has no such field</source>
        <translation>Impossible de retirer le champ %1 : %2 n'a pas ce champ</translation>
    </message>
    <message>
        <source>Cannot change the field %1: %2 has no such field</source>
        <translation>Impossible de modifier le champ %1 : %2 n'a pas ce champ</translation>
    </message>
</context>
<context>
    <name>vx::TableStructure</name>
    <message>
        <source>Too many variables - maximum 2030</source>
        <translation>Trop de variables - 2030 au maximum</translation>
    </message>
</context>
<context>
    <name>vx::TableWriter</name>
    <message>
        <source>One text was cut to %1 characters.</source>
        <translation>Un texte a été tronqué à %1 caractères.</translation>
    </message>
    <message>
        <source>There is no column to write.</source>
        <translation>Il n'y a aucune colonne à écrire.</translation>
    </message>
    <message>
        <source>Cannot create %1</source>
        <translation>Impossible de créer %1</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d'écrire %1 : %2</translation>
    </message>
    <message>
        <source>Cannot create %1: %2</source>
        <translation>Impossible de créer %1 : %2</translation>
    </message>
    <message>
        <source>Cannot write %1</source>
        <translation>Impossible d'écrire %1</translation>
    </message>
</context>
<context>
    <name>vx::TextConversion</name>
    <message>
        <source>Variable Transformation</source>
        <translation>Transformation de variable</translation>
    </message>
    <message>
        <source>%1 value(s) could not be stored in %2 and were left empty.</source>
        <translation>%1 valeur(s) n'ont pas pu être enregistrées dans %2 et sont restées vides.</translation>
    </message>
    <message>
        <source>%1 text(s) were cut to %2 characters.</source>
        <translation>%1 texte(s) ont été tronqués à %2 caractères.</translation>
    </message>
    <message>
        <source>Invalid variable name</source>
        <translation>Nom de variable non valide</translation>
    </message>
    <message>
        <source>Cannot store documents in variable %1</source>
        <translation>Impossible d'enregistrer des documents dans la variable %1</translation>
    </message>
    <message>
        <source>Do you want to overwrite %1?</source>
        <translation>Voulez-vous écraser %1 ?</translation>
    </message>
</context>
<context>
    <name>vx::TransformDateDialog</name>
    <message>
        <source>Decades</source>
        <translation>Décennies</translation>
    </message>
    <message>
        <source>Years</source>
        <translation>Années</translation>
    </message>
    <message>
        <source>Quarters &amp;&amp; Years</source>
        <translation>Trimestres et années</translation>
    </message>
    <message>
        <source>Months &amp;&amp; Years</source>
        <translation>Mois et années</translation>
    </message>
    <message>
        <source>Months (12)</source>
        <translation>Mois (12)</translation>
    </message>
    <message>
        <source>Week days (7)</source>
        <translation>Jours de la semaine (7)</translation>
    </message>
    <message>
        <source>Month days (31)</source>
        <translation>Jours du mois (31)</translation>
    </message>
    <message>
        <source>Weeks (starting date)</source>
        <translation>Semaines (date de début)</translation>
    </message>
    <message>
        <source>Hours (24)</source>
        <translation>Heures (24)</translation>
    </message>
    <message>
        <source>Variable Transformation</source>
        <translation>Transformation de variable</translation>
    </message>
    <message>
        <source>Date tranformation</source>
        <translation>Transformation de dates</translation>
    </message>
    <message>
        <source>Destination:</source>
        <translation>Destination :</translation>
    </message>
    <message>
        <source>Transform dates into:</source>
        <translation>Transformer les dates en :</translation>
    </message>
    <message>
        <source>Date tranformation - %1</source>
        <translation>Transformation de dates - %1</translation>
    </message>
    <message>
        <source>Are you sure you want to replace %1?</source>
        <translation>Voulez-vous vraiment remplacer %1 ?</translation>
    </message>
    <message>
        <source>Conflict in variable names</source>
        <translation>Conflit entre noms de variables</translation>
    </message>
    <message>
        <source>Do you want to overwrite %1?</source>
        <translation>Voulez-vous écraser %1 ?</translation>
    </message>
</context>
<context>
    <name>vx::TransformVariableDialog</name>
    <message>
        <source>Variable Transformation</source>
        <translation>Transformation de variable</translation>
    </message>
    <message>
        <source>Truncate values (default is rounding)</source>
        <translation>Tronquer les valeurs (arrondi par défaut)</translation>
    </message>
    <message>
        <source>Order string values</source>
        <translation>Ordonner les valeurs de chaîne</translation>
    </message>
    <message>
        <source>Transform %1 into %2</source>
        <translation>Transformer %1 en %2</translation>
    </message>
</context>
<context>
    <name>vx::TypeConversion</name>
    <message>
        <source>Integer</source>
        <translation>Entier</translation>
    </message>
    <message>
        <source>Float</source>
        <translation>Réel</translation>
    </message>
    <message>
        <source>Nominal/Ordinal</source>
        <translation>Nominale/Ordinale</translation>
    </message>
    <message>
        <source>String</source>
        <translation>Chaîne</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Date &amp;&amp; Time</source>
        <translation>Date et heure</translation>
    </message>
    <message>
        <source>Variable Transformation</source>
        <translation>Transformation de variable</translation>
    </message>
    <message>
        <source>date out of range</source>
        <translation>date hors limites</translation>
    </message>
</context>
<context>
    <name>vx::ValueEditorDialog</name>
    <message>
        <source>Value editor</source>
        <translation>Éditeur de valeurs</translation>
    </message>
    <message>
        <source>&lt;none&gt;</source>
        <translation>&lt;aucune&gt;</translation>
    </message>
    <message>
        <source>Values (one per line):</source>
        <translation>Valeurs (une par ligne) :</translation>
    </message>
    <message>
        <source>Link to values in:</source>
        <translation>Lier aux valeurs de :</translation>
    </message>
</context>
<context>
    <name>vx::VariableDefinition</name>
    <message>
        <source>Variable name already exists</source>
        <translation>Ce nom de variable existe déjà</translation>
    </message>
    <message>
        <source>Variable name contains illegal characters</source>
        <translation>Le nom de variable contient des caractères non autorisés</translation>
    </message>
</context>
<context>
    <name>vx::VariableDefinitionDialog</name>
    <message>
        <source>Variable Definition</source>
        <translation>Définition des variables</translation>
    </message>
    <message>
        <source>Identification:</source>
        <translation>Identification :</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom :</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Description :</translation>
    </message>
    <message>
        <source>Data type:</source>
        <translation>Type de données :</translation>
    </message>
    <message>
        <source>Integer</source>
        <translation>Entier</translation>
    </message>
    <message>
        <source>Floating point</source>
        <translation>Virgule flottante</translation>
    </message>
    <message>
        <source>Number of decimals:</source>
        <translation>Nombre de décimales :</translation>
    </message>
    <message>
        <source>Length:</source>
        <translation>Longueur :</translation>
    </message>
    <message>
        <source>Values:</source>
        <translation>Valeurs :</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>Modifier...</translation>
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
        <source>Up</source>
        <translation>Monter</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Descendre</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Créer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>vx::VariableEditing</name>
    <message>
        <source>Invalid variable name</source>
        <translation>Nom de variable non valide</translation>
    </message>
    <message>
        <source>Variable name already exists!</source>
        <translation>Ce nom de variable existe déjà !</translation>
    </message>
    <message>
        <source>A string variable holds 1 to %1 characters.</source>
        <translation>Une variable chaîne contient de 1 à %1 caractères.</translation>
    </message>
    <message>
        <source>%1 value(s) of %2 are longer than %3 characters and will be cut.<byte value="xd" />
Do you want to resize the variable?</source>
        <translation>%1 valeur(s) de %2 dépassent %3 caractères et seront tronquées.<byte value="xd" />
Voulez-vous redimensionner la variable ?</translation>
    </message>
    <message>
        <source>Are you sure you want to reorder values of %1  and %2 related variable(s)?</source>
        <translation>Voulez-vous vraiment réordonner les valeurs de %1 et de %2 variable(s) liée(s) ?</translation>
    </message>
</context>
<context>
    <name>vx::VariableEditorDialog</name>
    <message>
        <source>Variable Editor</source>
        <translation>Éditeur de variables</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>Resize</source>
        <translation>Redimensionner</translation>
    </message>
    <message>
        <source>Display:</source>
        <translation>Affichage :</translation>
    </message>
    <message>
        <source> decimals</source>
        <translation> décimales</translation>
    </message>
    <message>
        <source>Read Only</source>
        <translation>Lecture seule</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom :</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Type :</translation>
    </message>
    <message>
        <source>Short description:</source>
        <translation>Description courte :</translation>
    </message>
    <message>
        <source>Long description:</source>
        <translation>Description longue :</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Propriétés</translation>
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
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Reorder</source>
        <translation>Réordonner</translation>
    </message>
    <message>
        <source>Link to values in:</source>
        <translation>Lier aux valeurs de :</translation>
    </message>
    <message>
        <source>Values</source>
        <translation>Valeurs</translation>
    </message>
    <message>
        <source>Missing value #%1:</source>
        <translation>Valeur manquante n° %1 :</translation>
    </message>
    <message>
        <source>Missing values</source>
        <translation>Valeurs manquantes</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Edit label</source>
        <translation>Modifier l'étiquette</translation>
    </message>
    <message>
        <source>Label:</source>
        <translation>Étiquette :</translation>
    </message>
    <message>
        <source>Variable Properties Editor - %1</source>
        <translation>Éditeur des propriétés de variable - %1</translation>
    </message>
</context>
<context>
    <name>vx::VariableInfo</name>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Impossible de lire %1 : %2</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d'écrire %1 : %2</translation>
    </message>
</context>
<context>
    <name>vx::VariableListCommands</name>
    <message>
        <source>Cannot delete all variables!</source>
        <translation>Impossible de supprimer toutes les variables !</translation>
    </message>
    <message>
        <source>Cannot delete a variable used for filtering</source>
        <translation>Impossible de supprimer une variable utilisée pour le filtrage</translation>
    </message>
    <message>
        <source>Are you sure you want to delete %1 variables?</source>
        <translation>Voulez-vous vraiment supprimer %1 variables ?</translation>
    </message>
</context>
<context>
    <name>vx::VariableOrderDialog</name>
    <message>
        <source>Variable order</source>
        <translation>Ordre des variables</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Monter</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Descendre</translation>
    </message>
</context>
<context>
    <name>vx::VariableStatistics</name>
    <message>
        <source>Computing</source>
        <translation>Calcul</translation>
    </message>
</context>
<context>
    <name>vx::VariableStatisticsDialog</name>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistiques</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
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
        <source>Report</source>
        <translation>Rapport</translation>
    </message>
    <message>
        <source>Append document to report</source>
        <translation>Ajouter le document au rapport</translation>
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
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save chart</source>
        <translation>Enregistrer le graphique</translation>
    </message>
    <message>
        <source>Variable:</source>
        <translation>Variable :</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Fréquence</translation>
    </message>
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
        <source>With missing values</source>
        <translation>Avec les valeurs manquantes</translation>
    </message>
    <message>
        <source>Vertical headers</source>
        <translation>En-têtes verticaux</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtre</translation>
    </message>
    <message>
        <source>Filter cases</source>
        <translation>Filtrer les cas</translation>
    </message>
    <message>
        <source>Tabulate:</source>
        <translation>Croiser :</translation>
    </message>
    <message>
        <source>With:</source>
        <translation>Avec :</translation>
    </message>
    <message>
        <source>Display:</source>
        <translation>Affichage :</translation>
    </message>
    <message>
        <source>Crosstab</source>
        <translation>Tableau croisé</translation>
    </message>
    <message>
        <source>Frequency of %1</source>
        <translation>Fréquence de %1</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tableau</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Sélection</translation>
    </message>
    <message>
        <source>Selection &amp; Header</source>
        <translation>Sélection et en-tête</translation>
    </message>
    <message>
        <source>Recode...</source>
        <translation>Recoder...</translation>
    </message>
    <message>
        <source>Cells</source>
        <translation>Cellules</translation>
    </message>
    <message>
        <source>Cells &amp; headers</source>
        <translation>Cellules et en-têtes</translation>
    </message>
    <message>
        <source>Statistics - %1</source>
        <translation>Statistiques - %1</translation>
    </message>
    <message>
        <source>No data!</source>
        <translation>Aucune donnée !</translation>
    </message>
    <message>
        <source>VALUE</source>
        <translation>VALEUR</translation>
    </message>
    <message>
        <source>FREQUENCY</source>
        <translation>FRÉQUENCE</translation>
    </message>
    <message>
        <source>TOTAL PERCENT</source>
        <translation>POURCENTAGE DU TOTAL</translation>
    </message>
    <message>
        <source>VALID PERCENT</source>
        <translation>POURCENTAGE VALIDE</translation>
    </message>
    <message>
        <source>Crosstab of %1 and %2</source>
        <translation>Tableau croisé de %1 et %2</translation>
    </message>
</context>
<context>
    <name>vx::VariableTypes</name>
    <message>
        <source>Unknown</source>
        <translation>Inconnu</translation>
    </message>
    <message>
        <source>String (%1)</source>
        <translation>Chaîne (%1)</translation>
    </message>
    <message>
        <source>Nominal/Ordinal</source>
        <translation>Nominale/Ordinale</translation>
    </message>
    <message>
        <source>Integer</source>
        <translation>Entier</translation>
    </message>
    <message>
        <source>Floating point</source>
        <translation>Virgule flottante</translation>
    </message>
    <message>
        <source>Boolean</source>
        <translation>Booléen</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Date &amp;&amp; Time</source>
        <translation>Date et heure</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Plain text</source>
        <translation>Texte brut</translation>
    </message>
</context>
<context>
    <name>vx::VfpSortIndex</name>
    <message>
        <source>Cannot write the index %1: %2</source>
        <translation>Impossible d'écrire l'index %1 : %2</translation>
    </message>
    <message>
        <source>Cannot open the index %1: %2</source>
        <translation>Impossible d'ouvrir l'index %1 : %2</translation>
    </message>
    <message>
        <source>The index %1 is damaged</source>
        <translation>L'index %1 est endommagé</translation>
    </message>
    <message>
        <source>The index of %1 has no tag %2</source>
        <translation>L'index de %1 n'a pas de balise %2</translation>
    </message>
</context>
<context>
    <name>vx::VfpTable</name>
    <message>
        <source>The memo file %1 of the table is missing</source>
        <translation>Le fichier mémo %1 du tableau est absent</translation>
    </message>
    <message>
        <source>The table %1 has no field number %2</source>
        <translation>Le tableau %1 n'a pas de champ numéro %2</translation>
    </message>
    <message>
        <source>The table %1 has no field %2</source>
        <translation>Le tableau %1 n'a pas de champ %2</translation>
    </message>
    <message>
        <source>The table %1 has no record %2</source>
        <translation>Le tableau %1 n'a pas d'enregistrement %2</translation>
    </message>
    <message>
        <source>The table %1 is not being edited (field %2)</source>
        <translation>Le tableau %1 n'est pas en cours de modification (champ %2)</translation>
    </message>
    <message>
        <source>The table %1 is full</source>
        <translation>Le tableau %1 est plein</translation>
    </message>
</context>
<context>
    <name>vx::XbaseExpression</name>
    <message>
        <source>the expression is empty</source>
        <translation>l'expression est vide</translation>
    </message>
    <message>
        <source>end of expression</source>
        <translation>fin de l'expression</translation>
    </message>
    <message>
        <source>a text starting at position %1 is not closed</source>
        <translation>un texte commençant à la position %1 n'est pas fermé</translation>
    </message>
    <message>
        <source>the expression is nested too deeply</source>
        <translation>l'expression est imbriquée trop profondément</translation>
    </message>
    <message>
        <source>a sign needs a number</source>
        <translation>un signe doit être suivi d'un nombre</translation>
    </message>
    <message>
        <source>unexpected %1 at position %2</source>
        <translation>%1 inattendu à la position %2</translation>
    </message>
    <message>
        <source>unknown function %1()</source>
        <translation>fonction inconnue %1()</translation>
    </message>
    <message>
        <source>argument %1 of %2() must be %3, not %4</source>
        <translation>l'argument %1 de %2() doit être %3, pas %4</translation>
    </message>
    <message>
        <source>the two results of IIF() must have one type, not %1 and %2</source>
        <translation>les deux résultats de IIF() doivent être du même type, pas %1 et %2</translation>
    </message>
</context>
<context>
    <name>vx::XlsReader</name>
    <message>
        <source>the file does not exist.</source>
        <translation>le fichier n'existe pas.</translation>
    </message>
    <message>
        <source>it is not an Excel 97-2003 workbook.</source>
        <translation>ce n'est pas un classeur Excel 97-2003.</translation>
    </message>
    <message>
        <source>it holds no worksheet.</source>
        <translation>il ne contient aucune feuille de calcul.</translation>
    </message>
    <message>
        <source>its worksheet %1 cannot be read.</source>
        <translation>sa feuille de calcul %1 est illisible.</translation>
    </message>
</context>
<context>
    <name>vx::XlsTableWriter</name>
    <message>
        <source>Table too big for the selected file format!</source>
        <translation>Tableau trop grand pour le format de fichier choisi !</translation>
    </message>
</context>
<context>
    <name>vx::XlsxTableWriter</name>
    <message>
        <source>Table too big for the selected file format!</source>
        <translation>Tableau trop grand pour le format de fichier choisi !</translation>
    </message>
    <message>
        <source>Cannot create %1</source>
        <translation>Impossible de créer %1</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d'écrire %1 : %2</translation>
    </message>
</context>
<context>
    <name>GridSave</name>
    <message>
        <source>PNG file (*.png)</source>
        <translation>Fichier PNG (*.png)</translation>
    </message>
    <message>
        <source>Bitmap file (*.bmp)</source>
        <translation>Fichier bitmap (*.bmp)</translation>
    </message>
    <message>
        <source>Stata 14 &amp; 15 File (*.dta)</source>
        <translation>Fichier Stata 14 et 15 (*.dta)</translation>
    </message>
    <message>
        <source>Stata 13 File (*.dta)</source>
        <translation>Fichier Stata 13 (*.dta)</translation>
    </message>
    <message>
        <source>Stata 8 to 12 File (*.dta)</source>
        <translation>Fichier Stata 8 à 12 (*.dta)</translation>
    </message>
    <message>
        <source>SPSS file (*.sav)</source>
        <translation>Fichier SPSS (*.sav)</translation>
    </message>
    <message>
        <source>dBase file (*.dbf)</source>
        <translation>Fichier dBase (*.dbf)</translation>
    </message>
    <message>
        <source>Open Office (*.ods)</source>
        <translation>Open Office (*.ods)</translation>
    </message>
    <message>
        <source>Excel 2007 (*.xlsx)</source>
        <translation>Excel 2007 (*.xlsx)</translation>
    </message>
    <message>
        <source>Excel 97-2003 (*.xls)</source>
        <translation>Excel 97-2003 (*.xls)</translation>
    </message>
    <message>
        <source>JSON file (*.json)</source>
        <translation>Fichier JSON (*.json)</translation>
    </message>
    <message>
        <source>XML file (*.xml)</source>
        <translation>Fichier XML (*.xml)</translation>
    </message>
    <message>
        <source>HTML file (*.htm *.html)</source>
        <translation>Fichier HTML (*.htm *.html)</translation>
    </message>
    <message>
        <source>Word file (*.doc)</source>
        <translation>Fichier Word (*.doc)</translation>
    </message>
    <message>
        <source>Comma Separated File (*.csv)</source>
        <translation>Fichier séparé par des virgules (*.csv)</translation>
    </message>
    <message>
        <source>Tab Separated File (*.tab)</source>
        <translation>Fichier séparé par des tabulations (*.tab)</translation>
    </message>
    <message>
        <source>ASCII (*.txt)</source>
        <translation>Texte ASCII (*.txt)</translation>
    </message>
</context>
</TS>
