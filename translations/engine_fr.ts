<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>AnalysisRun</name>
    <message>
        <source>Stopped after %1 of %2 cases, %3 words counted.</source>
        <translation>Arrêté après %1 cas sur %2, %3 mots comptés.</translation>
    </message>
    <message>
        <source> The lists are those of the last complete run until a full run.</source>
        <translation> Les listes restent celles de la dernière analyse complète jusqu'à une analyse complète.</translation>
    </message>
    <message>
        <source> No results until a full run.</source>
        <translation> Aucun résultat jusqu'à une analyse complète.</translation>
    </message>
    <message>
        <source>Words processed: %1   Case #%2</source>
        <translation>Mots traités : %1   Cas n° %2</translation>
    </message>
    <message>
        <source>Finalizing</source>
        <translation>Finalisation</translation>
    </message>
    <message>
        <source>Loading resources</source>
        <translation>Chargement des ressources</translation>
    </message>
    <message>
        <source>No word match all selection criteria</source>
        <translation>Aucun mot ne répond à tous les critères de sélection</translation>
    </message>
</context>
<context>
    <name>CategorizationModel</name>
    <message>
        <source>The category %1 is no longer in the dictionary: nothing was added.</source>
        <translation>La catégorie %1 n'est plus dans le dictionnaire : rien n'a été ajouté.</translation>
    </message>
    <message>
        <source>Word : %1 already exists</source>
        <translation>Le mot %1 existe déjà</translation>
    </message>
    <message>
        <source>The following words already exist!<byte value="xd" />
<byte value="xd" />
</source>
        <translation>Les mots suivants existent déjà !<byte value="xd" />
<byte value="xd" />
</translation>
    </message>
</context>
<context>
    <name>CategoryEditing</name>
    <message>
        <source>Category %1 already exists</source>
        <translation>La catégorie %1 existe déjà</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this category?</source>
        <translation>Voulez-vous vraiment supprimer cette catégorie ?</translation>
    </message>
    <message>
        <source>%1 rule(s) referencing this category or its subcategories will be deleted. Do you want to continue?</source>
        <translation>%1 règle(s) faisant référence à cette catégorie ou à ses sous-catégories seront supprimées. Voulez-vous continuer ?</translation>
    </message>
    <message>
        <source>Cannot move a category into one of his own subcatgory</source>
        <translation>Impossible de déplacer une catégorie dans l'une de ses propres sous-catégories</translation>
    </message>
    <message>
        <source>Cannot edit items and regular expressions at the same time</source>
        <translation>Impossible de modifier des éléments et des expressions régulières en même temps</translation>
    </message>
    <message>
        <source>Cannot edit items and rules at the same time</source>
        <translation>Impossible de modifier des éléments et des règles en même temps</translation>
    </message>
</context>
<context>
    <name>Compiler</name>
    <message>
        <source>Error with %1</source>
        <translation>Erreur dans %1</translation>
    </message>
</context>
<context>
    <name>DictionaryChangeLog</name>
    <message>
        <source>Categorization</source>
        <translation>Catégorisation</translation>
    </message>
    <message>
        <source>Exclusion list</source>
        <translation>Liste d'exclusion</translation>
    </message>
    <message>
        <source>Substitution</source>
        <translation>Substitution</translation>
    </message>
    <message>
        <source>Add %1</source>
        <translation>Ajouter %1</translation>
    </message>
    <message>
        <source>Replace %1 by %2</source>
        <translation>Remplacer %1 par %2</translation>
    </message>
    <message>
        <source>Remove "%1"</source>
        <translation>Retirer « %1 »</translation>
    </message>
    <message>
        <source>Add "%1"</source>
        <translation>Ajouter « %1 »</translation>
    </message>
    <message>
        <source>Change "%1" into "%2"</source>
        <translation>Changer « %1 » en « %2 »</translation>
    </message>
    <message>
        <source>Remove %1\%2</source>
        <translation>Retirer %1\%2</translation>
    </message>
    <message>
        <source>Add %1 into category %2</source>
        <translation>Ajouter %1 dans la catégorie %2</translation>
    </message>
    <message>
        <source>&lt;ROOT&gt;</source>
        <translation>&lt;RACINE&gt;</translation>
    </message>
    <message>
        <source>Change category %1 into %2</source>
        <translation>Renommer la catégorie %1 en %2</translation>
    </message>
    <message>
        <source>Change item %1 into %2\%3</source>
        <translation>Changer l'élément %1 en %2\%3</translation>
    </message>
    <message>
        <source>Move %1 to %2</source>
        <translation>Déplacer %1 vers %2</translation>
    </message>
    <message>
        <source>The change log %1 could not be read: %2</source>
        <translation>Le journal des modifications %1 n'a pas pu être lu : %2</translation>
    </message>
    <message>
        <source>Do you want to replace the following substitution: %1 -&gt; %2</source>
        <translation>Voulez-vous remplacer la substitution suivante : %1 -&gt; %2</translation>
    </message>
    <message>
        <source>Cannot restore this category and all its items from memory.
Do you want to try retrieving the category from the initial version?</source>
        <translation>Impossible de restaurer cette catégorie et tous ses éléments à partir de la mémoire.
Voulez-vous essayer de récupérer la catégorie dans la version initiale ?</translation>
    </message>
    <message>
        <source>Cannot perform this operation!</source>
        <translation>Impossible d'effectuer cette opération !</translation>
    </message>
    <message>
        <source>The change log %1 could not be written: %2</source>
        <translation>Le journal des modifications %1 n'a pas pu être écrit : %2</translation>
    </message>
</context>
<context>
    <name>DictionaryCompiler</name>
    <message>
        <source>Invalid weight for %1 in %2</source>
        <translation>Pondération non valide pour %1 dans %2</translation>
    </message>
    <message>
        <source>Circular references</source>
        <translation>Références circulaires</translation>
    </message>
    <message>
        <source>Creating linked list</source>
        <translation>Création de la liste chaînée</translation>
    </message>
    <message>
        <source>%1 overlap(s) in dictionary.</source>
        <translation>%1 chevauchement(s) dans le dictionnaire.</translation>
    </message>
</context>
<context>
    <name>DictionaryTables</name>
    <message>
        <source>Not a valid XML table: %1 (line %2)</source>
        <translation>Table XML non valide : %1 (ligne %2)</translation>
    </message>
</context>
<context>
    <name>DocumentTransformation</name>
    <message>
        <source>Variable Transformation</source>
        <translation>Transformation de variable</translation>
    </message>
</context>
<context>
    <name>DropPanel</name>
    <message>
        <source>Undo %1</source>
        <translation>Annuler : %1</translation>
    </message>
    <message>
        <source>Undo %1 from %2</source>
        <translation>Annuler : %1 de %2</translation>
    </message>
    <message>
        <source>Undo %1 in %2</source>
        <translation>Annuler : %1 dans %2</translation>
    </message>
    <message>
        <source>EXCLUSION LIST</source>
        <translation>LISTE D'EXCLUSION</translation>
    </message>
    <message>
        <source>SUBSTITUTION</source>
        <translation>SUBSTITUTION</translation>
    </message>
    <message>
        <source>NEW CATEGORY</source>
        <translation>NOUVELLE CATÉGORIE</translation>
    </message>
    <message>
        <source>&lt;ROOT&gt;</source>
        <translation>&lt;RACINE&gt;</translation>
    </message>
</context>
<context>
    <name>EngineSession</name>
    <message>
        <source>Initializing</source>
        <translation>Initialisation</translation>
    </message>
    <message>
        <source>Reading dictionary</source>
        <translation>Lecture du dictionnaire</translation>
    </message>
    <message>
        <source>Indexing (it can be long)</source>
        <translation>Indexation (cela peut être long)</translation>
    </message>
    <message>
        <source>Indexing</source>
        <translation>Indexation</translation>
    </message>
    <message>
        <source>Moving data </source>
        <translation>Déplacement des données </translation>
    </message>
    <message>
        <source>Second Indexing</source>
        <translation>Seconde indexation</translation>
    </message>
    <message>
        <source>Computing Cooccurrences</source>
        <translation>Calcul des cooccurrences</translation>
    </message>
</context>
<context>
    <name>FastStringList</name>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Impossible de lire %1 : %2</translation>
    </message>
</context>
<context>
    <name>ListEditing</name>
    <message>
        <source>Substitution already exists!</source>
        <translation>Cette substitution existe déjà !</translation>
    </message>
    <message>
        <source>Do you want to replace the following substitution: %1 -&gt; %2</source>
        <translation>Voulez-vous remplacer la substitution suivante : %1 -&gt; %2</translation>
    </message>
    <message>
        <source>A substitution already exists!</source>
        <translation>Une substitution existe déjà !</translation>
    </message>
</context>
<context>
    <name>ListSheets</name>
    <message>
        <source>Comma Separate file (*.csv)</source>
        <translation>Fichier séparé par des virgules (*.csv)</translation>
    </message>
    <message>
        <source>Tab Separated file (*.tab)</source>
        <translation>Fichier séparé par des tabulations (*.tab)</translation>
    </message>
    <message>
        <source>Excel (*.xls)</source>
        <translation>Excel (*.xls)</translation>
    </message>
</context>
<context>
    <name>ModelCommands</name>
    <message>
        <source>Cannot read dictionary</source>
        <translation>Impossible de lire le dictionnaire</translation>
    </message>
    <message>
        <source>Do you want to save changes to the categorization model %1?</source>
        <translation>Voulez-vous enregistrer les modifications du modèle de catégorisation %1 ?</translation>
    </message>
    <message>
        <source>%1 change(s) to the categorization model %2 were made after it was last saved and were not saved:
%3
Do you want to restore them?</source>
        <translation>%1 modification(s) du modèle de catégorisation %2 ont été faites après son dernier enregistrement et n'ont pas été enregistrées :
%3
Voulez-vous les restaurer ?</translation>
    </message>
    <message>
        <source>%1 of the %2 changes to %3 could not be restored.</source>
        <translation>%1 des %2 modifications de %3 n'ont pas pu être restaurées.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete %1?</source>
        <translation>Voulez-vous vraiment supprimer %1 ?</translation>
    </message>
    <message>
        <source>Cannot append a dictionary to itself!</source>
        <translation>Impossible d'ajouter un dictionnaire à lui-même !</translation>
    </message>
    <message>
        <source>
%1 duplicated items(s) ignored.</source>
        <translation>
%1 élément(s) en double ignoré(s).</translation>
    </message>
</context>
<context>
    <name>ModelFile</name>
    <message>
        <source>No file name</source>
        <translation>Aucun nom de fichier</translation>
    </message>
    <message>
        <source>%1 is not a categorization model file.</source>
        <translation>%1 n'est pas un fichier de modèle de catégorisation.</translation>
    </message>
    <message>
        <source>The categorization model %1 could not be read completely.</source>
        <translation>Le modèle de catégorisation %1 n'a pas pu être lu entièrement.</translation>
    </message>
    <message>
        <source>
Missing sections: </source>
        <translation>
Sections manquantes : </translation>
    </message>
    <message>
        <source>
Entries cut short and left out: </source>
        <translation>
Entrées tronquées et ignorées : </translation>
    </message>
    <message>
        <source>The open folders could not be removed from the categorization model %1: %2</source>
        <translation>Les dossiers ouverts n'ont pas pu être retirés du modèle de catégorisation %1 : %2</translation>
    </message>
</context>
<context>
    <name>PreprocessingRoutine</name>
    <message>
        <source>Preprocessing program %1 not found!</source>
        <translation>Programme de prétraitement %1 introuvable !</translation>
    </message>
    <message>
        <source>%1 belongs to another user</source>
        <translation>%1 appartient à un autre utilisateur</translation>
    </message>
    <message>
        <source>%1 can be changed by every user</source>
        <translation>%1 peut être modifié par tous les utilisateurs</translation>
    </message>
    <message>
        <source>%1 can be changed by the members of its group</source>
        <translation>%1 peut être modifié par les membres de son groupe</translation>
    </message>
    <message>
        <source>%1 cannot be examined</source>
        <translation>%1 ne peut pas être examiné</translation>
    </message>
    <message>
        <source>%1 does not exist</source>
        <translation>%1 n'existe pas</translation>
    </message>
    <message>
        <source>%1 cannot be opened</source>
        <translation>%1 ne peut pas être ouvert</translation>
    </message>
    <message>
        <source>%1 is not a file</source>
        <translation>%1 n'est pas un fichier</translation>
    </message>
    <message>
        <source>%1 cannot be read</source>
        <translation>%1 ne peut pas être lu</translation>
    </message>
    <message>
        <source>%1 is larger than a routine file can be</source>
        <translation>%1 est plus grand qu'un fichier de routine ne peut l'être</translation>
    </message>
    <message>
        <source>Preprocessing routine %1 is not used: %2.</source>
        <translation>La routine de prétraitement %1 n'est pas utilisée : %2.</translation>
    </message>
    <message>
        <source>Preprocessing routine %1 is a Python script; Python routines are not available.</source>
        <translation>La routine de prétraitement %1 est un script Python ; les routines Python ne sont pas disponibles.</translation>
    </message>
    <message>
        <source>Preprocessing program %1: %2; the texts it did not process are analysed unchanged.</source>
        <translation>Programme de prétraitement %1 : %2 ; les textes qu'il n'a pas traités sont analysés tels quels.</translation>
    </message>
    <message>
        <source>the work folder cannot be written</source>
        <translation>le dossier de travail n'est pas accessible en écriture</translation>
    </message>
    <message>
        <source>its input %1 cannot be written (%2)</source>
        <translation>son entrée %1 ne peut pas être écrite (%2)</translation>
    </message>
    <message>
        <source>it could not be run or did not finish within %1 seconds</source>
        <translation>il n'a pas pu être lancé ou ne s'est pas terminé en %1 secondes</translation>
    </message>
    <message>
        <source>it wrote no output %1</source>
        <translation>il n'a pas écrit de sortie %1</translation>
    </message>
    <message>
        <source>its output %1 cannot be read (%2)</source>
        <translation>sa sortie %1 ne peut pas être lue (%2)</translation>
    </message>
    <message>
        <source>%1 library not found!</source>
        <translation>Bibliothèque %1 introuvable !</translation>
    </message>
    <message>
        <source>%1 DLL Function not found!</source>
        <translation>Fonction %1 de la bibliothèque introuvable !</translation>
    </message>
</context>
<context>
    <name>PublishedModel</name>
    <message>
        <source>Cannot create %1: %2</source>
        <translation>Impossible de créer %1 : %2</translation>
    </message>
    <message>
        <source>Cannot add %1 to %2: %3</source>
        <translation>Impossible d'ajouter %1 à %2 : %3</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d'écrire %1 : %2</translation>
    </message>
    <message>
        <source>%1 is not a lemmatization list archive (libzip error %2)</source>
        <translation>%1 n'est pas une archive de liste de lemmatisation (erreur libzip %2)</translation>
    </message>
    <message>
        <source>%1 holds an unsafe member name: %2</source>
        <translation>%1 contient un nom de membre dangereux : %2</translation>
    </message>
    <message>
        <source>%1 holds no lemmatization list.</source>
        <translation>%1 ne contient aucune liste de lemmatisation.</translation>
    </message>
    <message>
        <source>%1: the lemmatization list cannot be read.</source>
        <translation>%1 : la liste de lemmatisation ne peut pas être lue.</translation>
    </message>
    <message>
        <source>%1: the lemmatization list is damaged.</source>
        <translation>%1 : la liste de lemmatisation est endommagée.</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Impossible de lire %1 : %2</translation>
    </message>
    <message>
        <source>The dictionaries could not be compiled.</source>
        <translation>Les dictionnaires n'ont pas pu être compilés.</translation>
    </message>
    <message>
        <source>The lemmatization list %1 cannot be found.</source>
        <translation>La liste de lemmatisation %1 est introuvable.</translation>
    </message>
</context>
<context>
    <name>PythonEditorDialog</name>
    <message>
        <source>Unable to load Python script.</source>
        <translation>Impossible de charger le script Python.</translation>
    </message>
    <message>
        <source>Python script error: %1</source>
        <translation>Erreur du script Python : %1</translation>
    </message>
    <message>
        <source>The script was stopped.</source>
        <translation>Le script a été arrêté.</translation>
    </message>
    <message>
        <source>{Enter sample text here}</source>
        <translation>{Saisissez un exemple de texte ici}</translation>
    </message>
    <message>
        <source>Running Python script...</source>
        <translation>Exécution du script Python...</translation>
    </message>
    <message>
        <source>Loading Python script...</source>
        <translation>Chargement du script Python...</translation>
    </message>
</context>
<context>
    <name>PythonRoutine</name>
    <message>
        <source>the routine ended its Python process (exit code %1)</source>
        <translation>la routine a terminé son processus Python (code de sortie %1)</translation>
    </message>
    <message>
        <source>the routine's Python process ended on signal %1 (%2)</source>
        <translation>le processus Python de la routine s'est terminé sur le signal %1 (%2)</translation>
    </message>
    <message>
        <source>the routine's Python process ended</source>
        <translation>le processus Python de la routine s'est terminé</translation>
    </message>
    <message>
        <source>the Python routine program %1 is missing</source>
        <translation>le programme de routine Python %1 est absent</translation>
    </message>
    <message>
        <source>no socket for the Python routine: %1</source>
        <translation>aucun socket pour la routine Python : %1</translation>
    </message>
    <message>
        <source>the Python routine cannot be started: %1</source>
        <translation>la routine Python ne peut pas être lancée : %1</translation>
    </message>
    <message>
        <source>the routine's Python process stopped answering</source>
        <translation>le processus Python de la routine ne répond plus</translation>
    </message>
    <message>
        <source>the routine did not finish within %1 seconds</source>
        <translation>la routine ne s'est pas terminée en %1 secondes</translation>
    </message>
    <message>
        <source>the routine's Python process gave an answer of unknown kind</source>
        <translation>le processus Python de la routine a donné une réponse de type inconnu</translation>
    </message>
    <message>
        <source>Unable to load Python script.</source>
        <translation>Impossible de charger le script Python.</translation>
    </message>
    <message>
        <source>Python script error: %1</source>
        <translation>Erreur du script Python : %1</translation>
    </message>
    <message>
        <source>Loading Python script...</source>
        <translation>Chargement du script Python...</translation>
    </message>
    <message>
        <source>Running Python script...</source>
        <translation>Exécution du script Python...</translation>
    </message>
</context>
<context>
    <name>RoutineCommands</name>
    <message>
        <source>External Process</source>
        <translation>Processus externe</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Name required!</source>
        <translation>Nom obligatoire !</translation>
    </message>
    <message>
        <source>This external routine already exists. Do you want to overwrite it?</source>
        <translation>Cette routine externe existe déjà. Voulez-vous la remplacer ?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this routine?</source>
        <translation>Voulez-vous vraiment supprimer cette routine ?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete %1?</source>
        <translation>Voulez-vous vraiment supprimer %1 ?</translation>
    </message>
</context>
<context>
    <name>RuleText</name>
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
        <source>Error reading rule %1</source>
        <translation>Erreur de lecture de la règle %1</translation>
    </message>
</context>
<context>
    <name>ScriptExchange</name>
    <message>
        <source>Exporting %1</source>
        <translation>Exportation de %1</translation>
    </message>
</context>
<context>
    <name>ScriptFile</name>
    <message>
        <source>Value of %1 is not a whole number</source>
        <translation>La valeur de %1 n'est pas un nombre entier</translation>
    </message>
    <message>
        <source>Value of %1 is not a number</source>
        <translation>La valeur de %1 n'est pas un nombre</translation>
    </message>
</context>
<context>
    <name>ScriptRun</name>
    <message>
        <source>R not installed!</source>
        <translation>R n'est pas installé !</translation>
    </message>
    <message>
        <source>Python 64-bit not installed!</source>
        <translation>Python 64 bits n'est pas installé !</translation>
    </message>
    <message>
        <source>Unable to create the exchange folder in %1: %2</source>
        <translation>Impossible de créer le dossier d'échange dans %1 : %2</translation>
    </message>
    <message>
        <source>Unable to start %1: %2</source>
        <translation>Impossible de lancer %1 : %2</translation>
    </message>
    <message>
        <source>Excecuting script.</source>
        <translation>Exécution du script.</translation>
    </message>
    <message>
        <source>Excecuting script</source>
        <translation>Exécution du script</translation>
    </message>
    <message>
        <source>The script stopped abnormally.</source>
        <translation>Le script s'est arrêté anormalement.</translation>
    </message>
    <message>
        <source>The script ended with an error (exit code %1).</source>
        <translation>Le script s'est terminé avec une erreur (code de sortie %1).</translation>
    </message>
</context>
<context>
    <name>StringEntryList</name>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d'écrire %1 : %2</translation>
    </message>
</context>
<context>
    <name>TextProcessingOptions</name>
    <message>
        <source>Frequency</source>
        <translation>Fréquence</translation>
    </message>
    <message>
        <source>Case occurrence</source>
        <translation>Occurrence par cas</translation>
    </message>
    <message>
        <source>WARNING! Lemmatization cannot be used in combination with stemming.</source>
        <translation>ATTENTION ! La lemmatisation ne peut pas être combinée avec la racinisation.</translation>
    </message>
    <message>
        <source>WARNING! Lemmatization cannot be used in combination with n-grams.</source>
        <translation>ATTENTION ! La lemmatisation ne peut pas être combinée avec les n-grammes.</translation>
    </message>
    <message>
        <source>WARNING! Stemming cannot be used in combination with n-grams.</source>
        <translation>ATTENTION ! La racinisation ne peut pas être combinée avec les n-grammes.</translation>
    </message>
    <message>
        <source>Minimum frequency set to 10 or more!</source>
        <translation>Fréquence minimale fixée à 10 ou plus !</translation>
    </message>
    <message>
        <source>Character already in the other list of characters!</source>
        <translation>Caractère déjà présent dans l'autre liste de caractères !</translation>
    </message>
</context>
<context>
    <name>TextTransformationDialog</name>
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
    <name>WordLists</name>
    <message>
        <source>WORD COVERAGE</source>
        <translation>COUVERTURE DES MOTS</translation>
    </message>
    <message>
        <source>DICTIONARY COVERAGE</source>
        <translation>COUVERTURE DU DICTIONNAIRE</translation>
    </message>
    <message>
        <source>PERFORMANCE</source>
        <translation>PERFORMANCES</translation>
    </message>
    <message>
        <source>COLLECTION STATISTICS</source>
        <translation>STATISTIQUES DU CORPUS</translation>
    </message>
    <message>
        <source>     Percentage of documents: %1%</source>
        <translation>     Pourcentage de documents : %1%</translation>
    </message>
    <message>
        <source>     Percentage of cases: %1%</source>
        <translation>     Pourcentage de cas : %1%</translation>
    </message>
    <message>
        <source>     Percentage of paragraphs: %1%</source>
        <translation>     Pourcentage de paragraphes : %1%</translation>
    </message>
    <message>
        <source>     Percentage of sentences: %1%</source>
        <translation>     Pourcentage de phrases : %1%</translation>
    </message>
    <message>
        <source>     Percentage of words not excluded: %1%</source>
        <translation>     Pourcentage des mots non exclus : %1%</translation>
    </message>
    <message>
        <source>          with excluded words: %1%</source>
        <translation>          avec les mots exclus : %1%</translation>
    </message>
    <message>
        <source>     Percentage of all words: %1%</source>
        <translation>     Pourcentage de tous les mots : %1%</translation>
    </message>
    <message>
        <source>     Processing speed: %1 words/second</source>
        <translation>     Vitesse de traitement : %1 mots/seconde</translation>
    </message>
    <message>
        <source>     Processing time: %1 seconds</source>
        <translation>     Durée du traitement : %1 secondes</translation>
    </message>
    <message>
        <source>     Words per non-empty case: %1</source>
        <translation>     Mots par cas non vide : %1</translation>
    </message>
    <message>
        <source>     Words per paragraph: %1</source>
        <translation>     Mots par paragraphe : %1</translation>
    </message>
    <message>
        <source>     Words per sentence: %1</source>
        <translation>     Mots par phrase : %1</translation>
    </message>
    <message>
        <source>     Percentage of words excluded: %1%</source>
        <translation>     Pourcentage de mots exclus : %1%</translation>
    </message>
    <message>
        <source>     Total words excluded: %1</source>
        <translation>     Total des mots exclus : %1</translation>
    </message>
    <message>
        <source>     Type/Token Ratio: %1</source>
        <translation>     Rapport types/occurrences : %1</translation>
    </message>
    <message>
        <source>     Total number of word forms (type): %1</source>
        <translation>     Nombre total de formes (types) : %1</translation>
    </message>
    <message>
        <source>     Total number of words (token): %1</source>
        <translation>     Nombre total de mots (occurrences) : %1</translation>
    </message>
    <message>
        <source>     Total number of sentences: %1</source>
        <translation>     Nombre total de phrases : %1</translation>
    </message>
    <message>
        <source>     Total number of paragraphs: %1</source>
        <translation>     Nombre total de paragraphes : %1</translation>
    </message>
    <message>
        <source>     Total number of non-empty cases: %1</source>
        <translation>     Nombre total de cas non vides : %1</translation>
    </message>
    <message>
        <source>     Total number of cases: %1</source>
        <translation>     Nombre total de cas : %1</translation>
    </message>
    <message>
        <source>Adding words</source>
        <translation>Ajout des mots</translation>
    </message>
    <message>
        <source>Indexing (it can be long)</source>
        <translation>Indexation (cela peut être long)</translation>
    </message>
    <message>
        <source>     Duplicate documents: </source>
        <translation>     Documents en double : </translation>
    </message>
    <message>
        <source>     Duplicate paragraphs: </source>
        <translation>     Paragraphes en double : </translation>
    </message>
    <message>
        <source><byte value="xd" />
Total number of sentence hits/no hits: </source>
        <translation><byte value="xd" />
Nombre total de phrases codées/non codées : </translation>
    </message>
    <message>
        <source>Total number of paragraph hits/no hits: </source>
        <translation>Nombre total de paragraphes codés/non codés : </translation>
    </message>
    <message>
        <source>Coded sentences: </source>
        <translation>Phrases codées : </translation>
    </message>
    <message>
        <source>Coded paragraphs: </source>
        <translation>Paragraphes codés : </translation>
    </message>
    <message>
        <source>Computing record frequency table</source>
        <translation>Calcul du tableau des fréquences par cas</translation>
    </message>
    <message>
        <source>Computing record frequency table </source>
        <translation>Calcul du tableau des fréquences par cas </translation>
    </message>
</context>
<context>
    <name>vx::AddWordsDialog</name>
    <message>
        <source>Add Words / Categories</source>
        <translation>Ajouter des mots / catégories</translation>
    </message>
    <message>
        <source>Existing category</source>
        <translation>Catégorie existante</translation>
    </message>
    <message>
        <source>New category</source>
        <translation>Nouvelle catégorie</translation>
    </message>
    <message>
        <source>Location:</source>
        <translation>Emplacement :</translation>
    </message>
    <message>
        <source>Under:</source>
        <translation>Sous :</translation>
    </message>
    <message>
        <source>Words or phrases:</source>
        <translation>Mots ou expressions :</translation>
    </message>
    <message>
        <source>Add:</source>
        <translation>Ajouter :</translation>
    </message>
    <message>
        <source>&amp;Main category</source>
        <translation>Catégorie &amp;principale</translation>
    </message>
    <message>
        <source>&amp;Sub-category</source>
        <translation>&amp;Sous-catégorie</translation>
    </message>
    <message>
        <source>Weight:</source>
        <translation>Pondération :</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Ajouter</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Add Words/Phrases</source>
        <translation>Ajouter des mots/expressions</translation>
    </message>
    <message>
        <source>Add Categories</source>
        <translation>Ajouter des catégories</translation>
    </message>
    <message>
        <source>Word:</source>
        <translation>Mot :</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>No items to add</source>
        <translation>Aucun élément à ajouter</translation>
    </message>
</context>
<context>
    <name>vx::CategoryChoiceTree</name>
    <message>
        <source>&lt;ROOT&gt;</source>
        <translation>&lt;RACINE&gt;</translation>
    </message>
    <message>
        <source>Category %1 already exists</source>
        <translation>La catégorie %1 existe déjà</translation>
    </message>
</context>
<context>
    <name>vx::CommentDialog</name>
    <message>
        <source>Comment</source>
        <translation>Commentaire</translation>
    </message>
    <message>
        <source>Memo labels</source>
        <translation>Étiquettes de mémo</translation>
    </message>
</context>
<context>
    <name>vx::DictionaryInfoDialog</name>
    <message>
        <source>Information</source>
        <translation>Informations</translation>
    </message>
    <message>
        <source>Show dictionary description upon opening</source>
        <translation>Afficher la description du dictionnaire à l'ouverture</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version :</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Changes:</source>
        <translation>Modifications :</translation>
    </message>
    <message>
        <source>Prevent changes to exclusion list</source>
        <translation>Empêcher les modifications de la liste d'exclusion</translation>
    </message>
    <message>
        <source>Prevent changes to categorization dictionary (inclusion list)</source>
        <translation>Empêcher les modifications du dictionnaire de catégorisation (liste d'inclusion)</translation>
    </message>
    <message>
        <source>Prevent changes to the substitution list</source>
        <translation>Empêcher les modifications de la liste de substitution</translation>
    </message>
    <message>
        <source>Other pages:</source>
        <translation>Autres pages :</translation>
    </message>
    <message>
        <source>Exclusion list</source>
        <translation>Liste d'exclusion</translation>
    </message>
    <message>
        <source>Level of analysis</source>
        <translation>Niveau d'analyse</translation>
    </message>
    <message>
        <source>Overlap</source>
        <translation>Chevauchement</translation>
    </message>
    <message>
        <source>Categories only</source>
        <translation>Catégories seulement</translation>
    </message>
    <message>
        <source>Preprocessing options:</source>
        <translation>Options de prétraitement :</translation>
    </message>
    <message>
        <source>Exclude words equal to category name</source>
        <translation>Exclure les mots identiques au nom de la catégorie</translation>
    </message>
    <message>
        <source>Inclusion of numeric characters</source>
        <translation>Inclusion des caractères numériques</translation>
    </message>
    <message>
        <source>Valid characters</source>
        <translation>Caractères valides</translation>
    </message>
    <message>
        <source>Case sensitivity</source>
        <translation>Sensibilité à la casse</translation>
    </message>
    <message>
        <source>Stemming / Lemmatization</source>
        <translation>Racinisation / lemmatisation</translation>
    </message>
    <message>
        <source>Lock Options</source>
        <translation>Options de verrouillage</translation>
    </message>
</context>
<context>
    <name>vx::DictionaryTreePanel</name>
    <message>
        <source>Categorization Model:</source>
        <translation>Modèle de catégorisation :</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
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
        <source>Move to...</source>
        <translation>Déplacer vers...</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Commentaire</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Fusionner</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Trier</translation>
    </message>
    <message>
        <source>&amp;Drag &amp;&amp; drop editing</source>
        <translation>Édition par &amp;glisser-déposer</translation>
    </message>
    <message>
        <source>Select items</source>
        <translation>Sélectionner des éléments</translation>
    </message>
    <message>
        <source>Suggest</source>
        <translation>Suggérer</translation>
    </message>
    <message>
        <source>Edit selected words</source>
        <translation>Modifier les mots sélectionnés</translation>
    </message>
    <message>
        <source>&amp;Basic...</source>
        <translation>&amp;Simple...</translation>
    </message>
    <message>
        <source>View definition</source>
        <translation>Afficher la définition</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Actif</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Export the dictionary as a table</source>
        <translation>Exporter le dictionnaire sous forme de tableau</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Publish</source>
        <translation>Publier</translation>
    </message>
    <message>
        <source>Publish categorization model...</source>
        <translation>Publier le modèle de catégorisation...</translation>
    </message>
    <message>
        <source>Words / Phrases...</source>
        <translation>Mots / expressions...</translation>
    </message>
    <message>
        <source>Categories...</source>
        <translation>Catégories...</translation>
    </message>
    <message>
        <source>Proximity Rule...</source>
        <translation>Règle de proximité...</translation>
    </message>
    <message>
        <source>RegEx...</source>
        <translation>Expression régulière...</translation>
    </message>
    <message>
        <source>&amp;Expand all</source>
        <translation>&amp;Développer tout</translation>
    </message>
    <message>
        <source>&amp;Collapse all</source>
        <translation>&amp;Réduire tout</translation>
    </message>
    <message>
        <source>Keyword-In-Context</source>
        <translation>Mot-clé en contexte</translation>
    </message>
    <message>
        <source>Find...</source>
        <translation>Rechercher...</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>Modifier...</translation>
    </message>
    <message>
        <source>Comment...</source>
        <translation>Commentaire...</translation>
    </message>
    <message>
        <source>&amp;Select all</source>
        <translation>&amp;Tout sélectionner</translation>
    </message>
    <message>
        <source>&amp;Unselect all</source>
        <translation>Tout dé&amp;sélectionner</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>Deselect all</source>
        <translation>Tout désélectionner</translation>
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
        <source>Unbreakable</source>
        <translation>Insécable</translation>
    </message>
    <message>
        <source>Conceal results</source>
        <translation>Masquer les résultats</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>Smaller</source>
        <translation>Plus petite</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Petite</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normale</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Grande</translation>
    </message>
    <message>
        <source>Larger</source>
        <translation>Plus grande</translation>
    </message>
    <message>
        <source>Categorization models (*.wmodel *.WMODEL)</source>
        <translation>Modèles de catégorisation (*.wmodel *.WMODEL)</translation>
    </message>
    <message>
        <source>Verbarix categorization process (*.wmodel)</source>
        <translation>Processus de catégorisation Verbarix (*.wmodel)</translation>
    </message>
    <message>
        <source>Do you want to sort both items and content categories?<byte value="xd" />
(select NO to sort items only)</source>
        <translation>Voulez-vous trier à la fois les éléments et les catégories ?<byte value="xd" />
(choisissez NON pour ne trier que les éléments)</translation>
    </message>
    <message>
        <source>Verbarix Categorization formats (*.wmodel *.cat)</source>
        <translation>Formats de catégorisation Verbarix (*.wmodel *.cat)</translation>
    </message>
    <message>
        <source>Verbarix Categorization Model (*.wmodel)</source>
        <translation>Modèle de catégorisation Verbarix (*.wmodel)</translation>
    </message>
    <message>
        <source>Verbarix Categorization Dictionary (*.cat)</source>
        <translation>Dictionnaire de catégorisation Verbarix (*.cat)</translation>
    </message>
    <message>
        <source>Marrowby Codebook (*.qpj *.wpj *.MCB *.mcb)</source>
        <translation>Livre de codes Marrowby (*.qpj *.wpj *.MCB *.mcb)</translation>
    </message>
    <message>
        <source>Dictionary tables (*.tab *.tsv *.csv *.xls *.xlsx *.xml *.mdb)</source>
        <translation>Tableaux de dictionnaire (*.tab *.tsv *.csv *.xls *.xlsx *.xml *.mdb)</translation>
    </message>
    <message>
        <source>Categorization dictionary file (*.cat)</source>
        <translation>Fichier de dictionnaire de catégorisation (*.cat)</translation>
    </message>
    <message>
        <source>Comma Separated Value (*.csv)</source>
        <translation>Valeurs séparées par des virgules (*.csv)</translation>
    </message>
    <message>
        <source>Tab Separated Value (*.tab)</source>
        <translation>Valeurs séparées par des tabulations (*.tab)</translation>
    </message>
    <message>
        <source>Excel Spreadsheet (*.xls)</source>
        <translation>Feuille de calcul Excel (*.xls)</translation>
    </message>
    <message>
        <source>XML files (*.xml)</source>
        <translation>Fichiers XML (*.xml)</translation>
    </message>
    <message>
        <source>Save dictionary</source>
        <translation>Enregistrer le dictionnaire</translation>
    </message>
    <message>
        <source>Do you want to open the file?</source>
        <translation>Voulez-vous ouvrir le fichier ?</translation>
    </message>
    <message>
        <source>Verbarix categorization model (*.wcat)</source>
        <translation>Modèle de catégorisation Verbarix (*.wcat)</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Terminé</translation>
    </message>
</context>
<context>
    <name>vx::DropPanel</name>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>Modifier...</translation>
    </message>
    <message>
        <source>Remove...</source>
        <translation>Retirer...</translation>
    </message>
    <message>
        <source>Expand all</source>
        <translation>Développer tout</translation>
    </message>
    <message>
        <source>Collapse all</source>
        <translation>Réduire tout</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Move to...</source>
        <translation>Déplacer vers...</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Introuvable</translation>
    </message>
</context>
<context>
    <name>vx::EditCategoryDialog</name>
    <message>
        <source>%1 - %2 children</source>
        <translation>%1 - %2 descendants</translation>
    </message>
    <message>
        <source>Unbreakable</source>
        <translation>Insécable</translation>
    </message>
    <message>
        <source>Conceal results</source>
        <translation>Masquer les résultats</translation>
    </message>
    <message>
        <source>Category Name:</source>
        <translation>Nom de la catégorie :</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Description :</translation>
    </message>
</context>
<context>
    <name>vx::EnterExceptionDialog</name>
    <message>
        <source>Add Substitution</source>
        <translation>Ajouter une substitution</translation>
    </message>
    <message>
        <source>Original:</source>
        <translation>Original :</translation>
    </message>
    <message>
        <source>Replace with:</source>
        <translation>Remplacer par :</translation>
    </message>
</context>
<context>
    <name>vx::ExclusionSheet</name>
    <message>
        <source>Active</source>
        <translation>Actif</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Add words</source>
        <translation>Ajouter des mots</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Remove selected words</source>
        <translation>Retirer les mots sélectionnés</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Edit selected words</source>
        <translation>Modifier les mots sélectionnés</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Fusionner</translation>
    </message>
    <message>
        <source>Merge words from a file</source>
        <translation>Fusionner les mots d'un fichier</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>Import words from a file</source>
        <translation>Importer des mots depuis un fichier</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Export the list to a file</source>
        <translation>Exporter la liste dans un fichier</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Print the list</source>
        <translation>Imprimer la liste</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>List of dictionary changes</source>
        <translation>Liste des modifications des dictionnaires</translation>
    </message>
    <message>
        <source>ANSI Exclusion list (*.EXC *.exc);;Unicode stop word list (*.STOP *.stop);;From a categorization process (*.WMODEL *.wmodel)</source>
        <translation>Liste d'exclusion ANSI (*.EXC *.exc);;Liste de mots vides Unicode (*.STOP *.stop);;Depuis un processus de catégorisation (*.WMODEL *.wmodel)</translation>
    </message>
    <message>
        <source>ANSI exclusion list (*.exc)</source>
        <translation>Liste d'exclusion ANSI (*.exc)</translation>
    </message>
    <message>
        <source>Unicode exclusion list (*.stop)</source>
        <translation>Liste d'exclusion Unicode (*.stop)</translation>
    </message>
    <message>
        <source>Do you want to append those words to the exclusion list?</source>
        <translation>Voulez-vous ajouter ces mots à la liste d'exclusion ?</translation>
    </message>
</context>
<context>
    <name>vx::ExternalRoutineDialog</name>
    <message>
        <source>External Preprocessing Routine Settings</source>
        <translation>Paramètres de la routine de prétraitement externe</translation>
    </message>
    <message>
        <source>Working dir:</source>
        <translation>Dossier de travail :</translation>
    </message>
    <message>
        <source>Parameters:</source>
        <translation>Paramètres :</translation>
    </message>
    <message>
        <source>times the size of the original text</source>
        <translation>fois la taille du texte d'origine</translation>
    </message>
    <message>
        <source>$IN - Input file
$OUT - Output file
$TEMP - Temporary folder</source>
        <translation>$IN - Fichier d'entrée
$OUT - Fichier de sortie
$TEMP - Dossier temporaire</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Program:</source>
        <translation>Programme :</translation>
    </message>
    <message>
        <source>Programs or library (*);;Library (*.so *.dll)</source>
        <translation>Programmes ou bibliothèque (*);;Bibliothèque (*.so *.dll)</translation>
    </message>
    <message>
        <source>Function:</source>
        <translation>Fonction :</translation>
    </message>
    <message>
        <source>Buffer size:</source>
        <translation>Taille du tampon :</translation>
    </message>
    <message>
        <source>No compatible functions!</source>
        <translation>Aucune fonction compatible !</translation>
    </message>
    <message>
        <source>Program name cannot be left blank!</source>
        <translation>Le nom du programme ne peut pas être vide !</translation>
    </message>
    <message>
        <source>Program not found!</source>
        <translation>Programme introuvable !</translation>
    </message>
</context>
<context>
    <name>vx::LemmatizationTestDialog</name>
    <message>
        <source>Lemmatization</source>
        <translation>Lemmatisation</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Substituted</source>
        <translation>Substitué</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Longueur</translation>
    </message>
    <message>
        <source>Freq</source>
        <translation>Fréq.</translation>
    </message>
    <message>
        <source>Inverted</source>
        <translation>Inversé</translation>
    </message>
    <message>
        <source>Substitute with...</source>
        <translation>Substituer par...</translation>
    </message>
    <message>
        <source>Keep invariant</source>
        <translation>Garder invariant</translation>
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
        <source>Selected rows</source>
        <translation>Lignes sélectionnées</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tableau</translation>
    </message>
    <message>
        <source>Save table</source>
        <translation>Enregistrer le tableau</translation>
    </message>
    <message>
        <source>Print table</source>
        <translation>Imprimer le tableau</translation>
    </message>
    <message>
        <source>Append table to report</source>
        <translation>Ajouter le tableau au rapport</translation>
    </message>
    <message>
        <source>Substituted Words</source>
        <translation>Mots substitués</translation>
    </message>
    <message>
        <source>Manual Substitutions:</source>
        <translation>Substitutions manuelles :</translation>
    </message>
    <message>
        <source> Add</source>
        <translation> Ajouter</translation>
    </message>
    <message>
        <source> Remove</source>
        <translation> Retirer</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Substitution Process</source>
        <translation>Processus de substitution</translation>
    </message>
    <message>
        <source>Close editor</source>
        <translation>Fermer l'éditeur</translation>
    </message>
    <message>
        <source>Save lemmatization table</source>
        <translation>Enregistrer le tableau de lemmatisation</translation>
    </message>
    <message>
        <source>Lemmatization table</source>
        <translation>Tableau de lemmatisation</translation>
    </message>
</context>
<context>
    <name>vx::MemoLabelsDialog</name>
    <message>
        <source>Memo labels</source>
        <translation>Étiquettes de mémo</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel </source>
        <translation>Annuler </translation>
    </message>
</context>
<context>
    <name>vx::NewProcessDialog</name>
    <message>
        <source>New categorization model</source>
        <translation>Nouveau modèle de catégorisation</translation>
    </message>
    <message>
        <source>Exclusion list (%1 stop words)</source>
        <translation>Liste d'exclusion (%1 mots vides)</translation>
    </message>
    <message>
        <source>Categorization dictionary (%1 items in %2 categories)</source>
        <translation>Dictionnaire de catégorisation (%1 éléments dans %2 catégories)</translation>
    </message>
    <message>
        <source>Substitution list (%1 items)</source>
        <translation>Liste de substitution (%1 éléments)</translation>
    </message>
    <message>
        <source>Keep items in:</source>
        <translation>Conserver les éléments de :</translation>
    </message>
</context>
<context>
    <name>vx::NewWordsDialog</name>
    <message>
        <source>Add new words</source>
        <translation>Ajouter de nouveaux mots</translation>
    </message>
    <message>
        <source>New words:</source>
        <translation>Nouveaux mots :</translation>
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
    <name>vx::OverlapListDialog</name>
    <message>
        <source>List of Overlaps</source>
        <translation>Liste des chevauchements</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Copy Table</source>
        <translation>Copier le tableau</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Imprimer...</translation>
    </message>
    <message>
        <source>Overlap list</source>
        <translation>Liste des chevauchements</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Enregistrer...</translation>
    </message>
    <message>
        <source>Save overlaps table</source>
        <translation>Enregistrer le tableau des chevauchements</translation>
    </message>
    <message>
        <source>Select duplicates</source>
        <translation>Sélectionner les doublons</translation>
    </message>
</context>
<context>
    <name>vx::OverlapWarningDialog</name>
    <message>
        <source>Overlaps detected</source>
        <translation>Chevauchements détectés</translation>
    </message>
    <message>
        <source>Enable overlap and run analysis</source>
        <translation>Autoriser les chevauchements et lancer l'analyse</translation>
    </message>
    <message>
        <source>Cancel analysis</source>
        <translation>Annuler l'analyse</translation>
    </message>
    <message>
        <source>Cancel and review duplicates</source>
        <translation>Annuler et examiner les doublons</translation>
    </message>
</context>
<context>
    <name>vx::ParameterDefinitionDialog</name>
    <message>
        <source>Variable Definition</source>
        <translation>Définition de variable</translation>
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
        <source>Default:</source>
        <translation>Par défaut :</translation>
    </message>
    <message>
        <source>Optional</source>
        <translation>Facultatif</translation>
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
        <source>Prompt:</source>
        <translation>Invite :</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Description :</translation>
    </message>
    <message>
        <source>Values:</source>
        <translation>Valeurs :</translation>
    </message>
    <message>
        <source>Range:</source>
        <translation>Plage :</translation>
    </message>
    <message>
        <source>Data type:</source>
        <translation>Type de données :</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Variable name exists </source>
        <translation>Ce nom de variable existe déjà </translation>
    </message>
</context>
<context>
    <name>vx::PrintTreeDialog</name>
    <message>
        <source>Properties...</source>
        <translation>Propriétés...</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tout</translation>
    </message>
    <message>
        <source>As shown</source>
        <translation>Tel qu'affiché</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>Sélection</translation>
    </message>
    <message>
        <source>Content:</source>
        <translation>Contenu :</translation>
    </message>
    <message>
        <source>Suppress weights</source>
        <translation>Masquer les pondérations</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Titre :</translation>
    </message>
    <message>
        <source>Start new page on root category</source>
        <translation>Nouvelle page à chaque catégorie racine</translation>
    </message>
    <message>
        <source>Footer</source>
        <translation>Pied de page</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Nom du fichier</translation>
    </message>
    <message>
        <source>Page number</source>
        <translation>Numéro de page</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Printer:</source>
        <translation>Imprimante :</translation>
    </message>
    <message>
        <source>Font size:</source>
        <translation>Taille de police :</translation>
    </message>
    <message>
        <source>Number of columns:</source>
        <translation>Nombre de colonnes :</translation>
    </message>
    <message>
        <source>Print categorization dictionary</source>
        <translation>Imprimer le dictionnaire de catégorisation</translation>
    </message>
    <message>
        <source>Print exclusion list</source>
        <translation>Imprimer la liste d'exclusion</translation>
    </message>
    <message>
        <source>Print to PDF</source>
        <translation>Imprimer en PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Fichiers PDF (*.pdf)</translation>
    </message>
</context>
<context>
    <name>vx::PythonEditorDialog</name>
    <message>
        <source>Python Editor</source>
        <translation>Éditeur Python</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Tester</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>vx::RegexEditorDialog</name>
    <message>
        <source>Regular Expression Editor</source>
        <translation>Éditeur d'expressions régulières</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Tester</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Ajouter</translation>
    </message>
    <message>
        <source>Existing category</source>
        <translation>Catégorie existante</translation>
    </message>
    <message>
        <source>New category</source>
        <translation>Nouvelle catégorie</translation>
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
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Regular Expression:</source>
        <translation>Expression régulière :</translation>
    </message>
    <message>
        <source>Sample text:</source>
        <translation>Exemple de texte :</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Résultats</translation>
    </message>
    <message>
        <source>&amp;Weight:</source>
        <translation>&amp;Pondération :</translation>
    </message>
    <message>
        <source>&amp;Location:</source>
        <translation>&amp;Emplacement :</translation>
    </message>
    <message>
        <source>Under:</source>
        <translation>Sous :</translation>
    </message>
    <message>
        <source>No items to add</source>
        <translation>Aucun élément à ajouter</translation>
    </message>
</context>
<context>
    <name>vx::ReplaceWordDialog</name>
    <message>
        <source>Replace Word</source>
        <translation>Remplacer le mot</translation>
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
        <source>Suggestions:</source>
        <translation>Suggestions :</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Remplacer</translation>
    </message>
    <message>
        <source>&amp;With:</source>
        <translation>&amp;Par :</translation>
    </message>
</context>
<context>
    <name>vx::RuleEditorDialog</name>
    <message>
        <source>Rule Editor</source>
        <translation>Éditeur de règles</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Opérateur</translation>
    </message>
    <message>
        <source>Word, phrase, or category:</source>
        <translation>Mot, expression ou catégorie :</translation>
    </message>
    <message>
        <source>Within:</source>
        <translation>Dans :</translation>
    </message>
    <message>
        <source>Distance:</source>
        <translation>Distance :</translation>
    </message>
    <message>
        <source>Match All</source>
        <translation>Toutes les conditions</translation>
    </message>
    <message>
        <source>Match Any</source>
        <translation>Au moins une condition</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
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
        <source>Rule name:</source>
        <translation>Nom de la règle :</translation>
    </message>
    <message>
        <source>Target word, phrase or category:</source>
        <translation>Mot, expression ou catégorie cible :</translation>
    </message>
    <message>
        <source>Weight:</source>
        <translation>Pondération :</translation>
    </message>
    <message>
        <source>Store in:</source>
        <translation>Enregistrer dans :</translation>
    </message>
    <message>
        <source>Proximity operators not available for 'Same case'</source>
        <translation>Opérateurs de proximité non disponibles pour « Même cas »</translation>
    </message>
    <message>
        <source>Rule name already exists!</source>
        <translation>Ce nom de règle existe déjà !</translation>
    </message>
    <message>
        <source>Category %1 does not exist!</source>
        <translation>La catégorie %1 n'existe pas !</translation>
    </message>
</context>
<context>
    <name>vx::ScriptEditor</name>
    <message>
        <source>Script Editor</source>
        <translation>Éditeur de scripts</translation>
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
        <source>Up</source>
        <translation>Monter</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Descendre</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>Preview the dialog box</source>
        <translation>Afficher un aperçu de la boîte de dialogue</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Exécuter</translation>
    </message>
    <message>
        <source>Run the script</source>
        <translation>Exécuter le script</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Enregistrer sous...</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Importer...</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>Script files (*.wscr)</source>
        <translation>Fichiers de script (*.wscr)</translation>
    </message>
    <message>
        <source>Do you want to open the file?</source>
        <translation>Voulez-vous ouvrir le fichier ?</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Exporter...</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rétablir</translation>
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
        <source>Find...</source>
        <translation>Rechercher...</translation>
    </message>
    <message>
        <source>Replace...</source>
        <translation>Remplacer...</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>Paramètres...</translation>
    </message>
    <message>
        <source>Test Dialog Box...</source>
        <translation>Tester la boîte de dialogue...</translation>
    </message>
    <message>
        <source>Run Script...</source>
        <translation>Exécuter le script...</translation>
    </message>
    <message>
        <source>Console...</source>
        <translation>Console...</translation>
    </message>
    <message>
        <source>The script has been modified! Do you want to save it?</source>
        <translation>Le script a été modifié ! Voulez-vous l'enregistrer ?</translation>
    </message>
    <message>
        <source>R not installed!</source>
        <translation>R n'est pas installé !</translation>
    </message>
    <message>
        <source>Python 64-bit not installed!</source>
        <translation>Python 64 bits n'est pas installé !</translation>
    </message>
    <message>
        <source>This external routine already exists. Do you want to overwrite it?</source>
        <translation>Cette routine externe existe déjà. Voulez-vous la remplacer ?</translation>
    </message>
    <message>
        <source>Unable to copy %1 to %2</source>
        <translation>Impossible de copier %1 vers %2</translation>
    </message>
    <message>
        <source>No terminal program (x-terminal-emulator) is installed: the console cannot be opened.</source>
        <translation>Aucun programme de terminal (x-terminal-emulator) n'est installé : la console ne peut pas être ouverte.</translation>
    </message>
    <message>
        <source>Do you want to delete this variable?</source>
        <translation>Voulez-vous supprimer cette variable ?</translation>
    </message>
</context>
<context>
    <name>vx::ScriptListDialog</name>
    <message>
        <source>Postprocessing Scripts</source>
        <translation>Scripts de post-traitement</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Exécuter</translation>
    </message>
    <message>
        <source>Run the selected post-processing script</source>
        <translation>Exécuter le script de post-traitement sélectionné</translation>
    </message>
    <message>
        <source>New script</source>
        <translation>Nouveau script</translation>
    </message>
    <message>
        <source>Python...</source>
        <translation>Python...</translation>
    </message>
    <message>
        <source>Stata...</source>
        <translation>Stata...</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Importer...</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>Script files (*.wscr)</source>
        <translation>Fichiers de script (*.wscr)</translation>
    </message>
    <message>
        <source>Edit script...</source>
        <translation>Modifier le script...</translation>
    </message>
    <message>
        <source>Delete script</source>
        <translation>Supprimer le script</translation>
    </message>
    <message>
        <source>Select a script to run!</source>
        <translation>Sélectionnez un script à exécuter !</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this routine?</source>
        <translation>Voulez-vous vraiment supprimer cette routine ?</translation>
    </message>
</context>
<context>
    <name>vx::ScriptParameterForm</name>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Quantified data</source>
        <translation>Données quantifiées</translation>
    </message>
    <message>
        <source>Value of %1 cannot be left blank!</source>
        <translation>La valeur de %1 ne peut pas être vide !</translation>
    </message>
</context>
<context>
    <name>vx::ScriptSettingsDialog</name>
    <message>
        <source>Script Options (with punctuations &amp; paragraphs)</source>
        <translation>Options du script (avec ponctuation &amp; paragraphes)</translation>
    </message>
    <message>
        <source>Document x Term matrix (input.tab):</source>
        <translation>Matrice documents x termes (input.tab) :</translation>
    </message>
    <message>
        <source>Original text data (sources.tab)</source>
        <translation>Données textuelles d'origine (sources.tab)</translation>
    </message>
    <message>
        <source>Tokenized &amp;&amp; transformed text (tokens.tab):</source>
        <translation>Texte segmenté &amp;&amp; transformé (tokens.tab) :</translation>
    </message>
    <message>
        <source>not segmented</source>
        <translation>non segmenté</translation>
    </message>
    <message>
        <source>segmented by paragraphs</source>
        <translation>segmenté par paragraphes</translation>
    </message>
    <message>
        <source>segmented by sentences</source>
        <translation>segmenté par phrases</translation>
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
        <source>File exists! Do you want to overwrite it?</source>
        <translation>Le fichier existe ! Voulez-vous le remplacer ?</translation>
    </message>
</context>
<context>
    <name>vx::SelectCategoriesDialog</name>
    <message>
        <source>Select categories</source>
        <translation>Sélectionner des catégories</translation>
    </message>
    <message>
        <source>Expand all</source>
        <translation>Développer tout</translation>
    </message>
    <message>
        <source>Collapse All</source>
        <translation>Réduire tout</translation>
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
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Put a check mark beside the categories to import:</source>
        <translation>Cochez les catégories à importer :</translation>
    </message>
</context>
<context>
    <name>vx::SelectCategoryDialog</name>
    <message>
        <source>Select category</source>
        <translation>Sélectionner une catégorie</translation>
    </message>
    <message>
        <source>Move words to the following category:</source>
        <translation>Déplacer les mots vers la catégorie suivante :</translation>
    </message>
    <message>
        <source>Add word or category</source>
        <translation>Ajouter un mot ou une catégorie</translation>
    </message>
    <message>
        <source>Expand all</source>
        <translation>Développer tout</translation>
    </message>
    <message>
        <source>Collapse All</source>
        <translation>Réduire tout</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>vx::SubstitutionDialog</name>
    <message>
        <source>Substitution</source>
        <translation>Substitution</translation>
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
        <source>&amp;Substitute:</source>
        <translation>&amp;Substituer :</translation>
    </message>
    <message>
        <source>&amp;With:</source>
        <translation>&amp;Par :</translation>
    </message>
</context>
<context>
    <name>vx::SubstitutionSheet</name>
    <message>
        <source>&amp;Active</source>
        <translation>&amp;Actif</translation>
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
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Keyword-In-Context</source>
        <translation>Mot-clé en contexte</translation>
    </message>
    <message>
        <source>Find...</source>
        <translation>Rechercher...</translation>
    </message>
    <message>
        <source>Categorization models (*.WMODEL *.wmodel);;</source>
        <translation>Modèles de catégorisation (*.WMODEL *.wmodel);;</translation>
    </message>
    <message>
        <source>No substitution</source>
        <translation>Aucune substitution</translation>
    </message>
    <message>
        <source>Do you want to append those words to the substitution list?</source>
        <translation>Voulez-vous ajouter ces mots à la liste de substitution ?</translation>
    </message>
    <message>
        <source>%1 item(s) added!</source>
        <translation>%1 élément(s) ajouté(s) !</translation>
    </message>
    <message>
        <source>No new substitutions!</source>
        <translation>Aucune nouvelle substitution !</translation>
    </message>
    <message>
        <source>Substitutions for %1</source>
        <translation>Substitutions pour %1</translation>
    </message>
</context>
<context>
    <name>vx::TextTransformationDialog</name>
    <message>
        <source>Text Transformation</source>
        <translation>Transformation du texte</translation>
    </message>
    <message>
        <source>Destination:</source>
        <translation>Destination :</translation>
    </message>
    <message>
        <source>Overwrite existing variable</source>
        <translation>Remplacer la variable existante</translation>
    </message>
    <message>
        <source>Store into a new variable named:</source>
        <translation>Enregistrer dans une nouvelle variable nommée :</translation>
    </message>
    <message>
        <source>Transformation:</source>
        <translation>Transformation :</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Edit module properties</source>
        <translation>Modifier les propriétés du module</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>Add a preprocessing module</source>
        <translation>Ajouter un module de prétraitement</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>vx::UndoDialog</name>
    <message>
        <source>List of Dictionary Changes</source>
        <translation>Liste des modifications des dictionnaires</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>View prior changes</source>
        <translation>Afficher les modifications antérieures</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Process</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>Opération</translation>
    </message>
    <message>
        <source>Are you sure you want to remove all log entries?</source>
        <translation>Voulez-vous vraiment supprimer toutes les entrées du journal ?</translation>
    </message>
</context>
</TS>
