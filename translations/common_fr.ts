<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>BoundedTextFile</name>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Impossible de lire %1 : %2</translation>
    </message>
    <message>
        <source>%1 is not read: it has %2 MB, more than the %3 MB %4 may have.</source>
        <translation>%1 n'est pas lu : il fait %2 Mo, plus que les %3 Mo autorisés pour %4.</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>The settings file %1 cannot be used.
%2
The program runs with its default settings and leaves the file as it is: settings changed now are not kept. Mend or remove the file to keep them again.</source>
        <translation>Le fichier de paramètres %1 est inutilisable.
%2
Le programme s'exécute avec ses paramètres par défaut et laisse le fichier tel quel : les paramètres modifiés maintenant ne seront pas conservés. Réparez ou supprimez le fichier pour qu'ils le soient de nouveau.</translation>
    </message>
</context>
<context>
    <name>vx::AtomicFile</name>
    <message>
        <source>Cannot write %1: the file name is empty or the file is already open</source>
        <translation>Impossible d'écrire %1 : le nom de fichier est vide ou le fichier est déjà ouvert</translation>
    </message>
    <message>
        <source>Cannot write %1</source>
        <translation>Impossible d'écrire %1</translation>
    </message>
    <message>
        <source>Cannot create a new file in %1</source>
        <translation>Impossible de créer un nouveau fichier dans %1</translation>
    </message>
    <message>
        <source>Cannot read back %1</source>
        <translation>Impossible de relire %1</translation>
    </message>
    <message>
        <source>Cannot write %1: the file is not open</source>
        <translation>Impossible d'écrire %1 : le fichier n'est pas ouvert</translation>
    </message>
    <message>
        <source>Cannot flush %1 to disk</source>
        <translation>Impossible d'écrire %1 sur le disque</translation>
    </message>
    <message>
        <source>Cannot replace %1</source>
        <translation>Impossible de remplacer %1</translation>
    </message>
    <message>
        <source>the folder %1 cannot be flushed to disk: %2</source>
        <translation>le dossier %1 ne peut pas être écrit sur le disque : %2</translation>
    </message>
</context>
<context>
    <name>vx::BatchProgressDialog</name>
    <message>
        <source>Execute</source>
        <translation>Exécution</translation>
    </message>
    <message>
        <source>1 of 1</source>
        <translation>1 sur 1</translation>
    </message>
    <message>
        <source>reading data</source>
        <translation>lecture des données</translation>
    </message>
    <message>
        <source> Cancel </source>
        <translation> Annuler </translation>
    </message>
    <message>
        <source>Number of cases:</source>
        <translation>Nombre de cas :</translation>
    </message>
    <message>
        <source>Number of analysis:</source>
        <translation>Nombre d'analyses :</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>État :</translation>
    </message>
</context>
<context>
    <name>vx::Compression</name>
    <message>
        <source>cannot start inflating</source>
        <translation>impossible de lancer la décompression</translation>
    </message>
    <message>
        <source>Wrong password provided</source>
        <translation>Mot de passe incorrect</translation>
    </message>
</context>
<context>
    <name>vx::CustomMessageDialog</name>
    <message>
        <source>&amp;Yes </source>
        <translation>&amp;Oui </translation>
    </message>
    <message>
        <source>&amp;No </source>
        <translation>&amp;Non </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>vx::DesktopOpen</name>
    <message>
        <source>No program on this computer opens %1 files; the file is saved as %2.</source>
        <translation>Aucun programme de cet ordinateur n'ouvre les fichiers %1 ; le fichier est enregistré sous %2.</translation>
    </message>
</context>
<context>
    <name>vx::DictionaryLists</name>
    <message>
        <source>Do you want to save changes to the categorization model %1?</source>
        <translation>Voulez-vous enregistrer les modifications du modèle de catégorisation %1 ?</translation>
    </message>
</context>
<context>
    <name>vx::EditDescriptionDialog</name>
    <message>
        <source>Title:</source>
        <translation>Titre :</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
</context>
<context>
    <name>vx::FileUtils</name>
    <message>
        <source>no file name</source>
        <translation>aucun nom de fichier</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>impossible de lire %1 : %2</translation>
    </message>
    <message>
        <source>the copy was stopped</source>
        <translation>la copie a été interrompue</translation>
    </message>
    <message>
        <source>cannot read %1 to its end</source>
        <translation>impossible de lire %1 jusqu'au bout</translation>
    </message>
    <message>
        <source>the program has no usable work folder</source>
        <translation>le programme n'a pas de dossier de travail utilisable</translation>
    </message>
    <message>
        <source>%1 cannot be removed</source>
        <translation>%1 ne peut pas être supprimé</translation>
    </message>
    <message>
        <source>the PDF helper did not start or did not finish within %1 seconds</source>
        <translation>l'outil PDF n'a pas démarré ou ne s'est pas terminé en %1 secondes</translation>
    </message>
    <message>
        <source>the PDF helper gave no text</source>
        <translation>l'outil PDF n'a produit aucun texte</translation>
    </message>
</context>
<context>
    <name>vx::FindDialog</name>
    <message>
        <source>Find</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Match &amp;beginning of item</source>
        <translation>Correspondance au &amp;début de l'élément</translation>
    </message>
    <message>
        <source>Match &amp;whole word only</source>
        <translation>&amp;Mot entier uniquement</translation>
    </message>
    <message>
        <source>Case Sensitive</source>
        <translation>Respecter la casse</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Rechercher</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Find &amp;what:</source>
        <translation>&amp;Texte recherché :</translation>
    </message>
</context>
<context>
    <name>vx::FindInLists</name>
    <message>
        <source>Not found!</source>
        <translation>Introuvable !</translation>
    </message>
</context>
<context>
    <name>vx::FrequencySummary</name>
    <message>
        <source>Shown: %1     Types: %2     Tokens: %3</source>
        <translation>Affichés : %1     Types : %2     Occurrences : %3</translation>
    </message>
    <message>
        <source>     Time: %1m%2s</source>
        <translation>     Durée : %1 min %2 s</translation>
    </message>
    <message>
        <source>     Time: %1s</source>
        <translation>     Durée : %1 s</translation>
    </message>
    <message>
        <source>       (%1 cases excluded)</source>
        <translation>       (%1 cas exclus)</translation>
    </message>
    <message>
        <source>FREQUENCY</source>
        <translation>FRÉQUENCE</translation>
    </message>
    <message>
        <source>% SHOWN</source>
        <translation>% AFFICHÉS</translation>
    </message>
    <message>
        <source>% PROCESSED</source>
        <translation>% TRAITÉS</translation>
    </message>
    <message>
        <source>% TOTAL</source>
        <translation>% TOTAL</translation>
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
        <source>WARNING! No dictionary item has been found or has met frequency criteria!
The included list will be set to all valid words.</source>
        <translation>ATTENTION ! Aucune entrée du dictionnaire n'a été trouvée ou n'a satisfait aux critères de fréquence !
La liste d'inclusion contiendra tous les mots valides.</translation>
    </message>
</context>
<context>
    <name>vx::GridFitting</name>
    <message>
        <source>Sorting &amp; Resizing Grid</source>
        <translation>Tri et redimensionnement de la grille</translation>
    </message>
</context>
<context>
    <name>vx::GridPrinting</name>
    <message>
        <source>Print title</source>
        <translation>Titre de l'impression</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Titre :</translation>
    </message>
</context>
<context>
    <name>vx::IniFile</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>Impossible d'écrire dans %1</translation>
    </message>
    <message>
        <source>Unable to write to %1: %2</source>
        <translation>Impossible d'écrire dans %1 : %2</translation>
    </message>
    <message>
        <source>no file name</source>
        <translation>aucun nom de fichier</translation>
    </message>
    <message>
        <source>it could not be read (%1)</source>
        <translation>il n'a pas pu être lu (%1)</translation>
    </message>
</context>
<context>
    <name>vx::InputLineDialog</name>
    <message>
        <source>OK </source>
        <translation>OK </translation>
    </message>
    <message>
        <source>Cancel </source>
        <translation>Annuler </translation>
    </message>
</context>
<context>
    <name>vx::ItemColorsDialog</name>
    <message>
        <source>Color codes</source>
        <translation>Codes de couleur</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>Police :</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>Background:</source>
        <translation>Arrière-plan :</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Arrière-plan</translation>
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
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>&amp;Other</source>
        <translation>&amp;Autre</translation>
    </message>
</context>
<context>
    <name>vx::Messages</name>
    <message>
        <source>DEBUG
%1</source>
        <translation>DÉBOGAGE
%1</translation>
    </message>
    <message>
        <source>Cannot perform this command while Report Manager is running!

Do you want to close Report Manager?</source>
        <translation>Impossible d'exécuter cette commande pendant que le gestionnaire de rapports est ouvert !

Voulez-vous fermer le gestionnaire de rapports ?</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>Échec !</translation>
    </message>
</context>
<context>
    <name>vx::Progress</name>
    <message>
        <source> %1 cases</source>
        <translation> %1 cas</translation>
    </message>
    <message>
        <source> FILTER: %1 of %2 cases</source>
        <translation> FILTRE : %1 cas sur %2</translation>
    </message>
    <message>
        <source>Line %1</source>
        <translation>Ligne %1</translation>
    </message>
</context>
<context>
    <name>vx::ProgressDialog</name>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Stop processing</source>
        <translation>Arrêter le traitement</translation>
    </message>
</context>
<context>
    <name>vx::ReadLimits</name>
    <message>
        <source>The document of %1 is not shown: it has %2.</source>
        <translation>Le document de %1 n'est pas affiché : il fait %2.</translation>
    </message>
</context>
<context>
    <name>vx::SlotGuard</name>
    <message>
        <source>there is not enough memory for it</source>
        <translation>la mémoire est insuffisante</translation>
    </message>
    <message>
        <source>an error of unknown kind</source>
        <translation>une erreur de nature inconnue</translation>
    </message>
    <message>
        <source>an error without a description</source>
        <translation>une erreur sans description</translation>
    </message>
    <message>
        <source>%1 failed: %2</source>
        <translation>%1 a échoué : %2</translation>
    </message>
</context>
<context>
    <name>vx::SmallRoutines</name>
    <message>
        <source>Marrowby program not found in the program folder!<byte value="xd" />
Using tags requires the use of Marrowby.<byte value="xd" />
<byte value="xd" />
Do you still want to tag segments?</source>
        <translation>Le programme Marrowby est introuvable dans le dossier du programme !<byte value="xd" />
L'utilisation des balises nécessite Marrowby.<byte value="xd" />
<byte value="xd" />
Voulez-vous tout de même baliser des segments ?</translation>
    </message>
</context>
<context>
    <name>vx::Startup</name>
    <message>
        <source>Resource files extracted</source>
        <translation>Fichiers de ressources extraits</translation>
    </message>
</context>
<context>
    <name>vx::StringUtils</name>
    <message>
        <source>Invalid starting position (zvGetTokenAtPosSeq)</source>
        <translation>Position de départ non valide (zvGetTokenAtPosSeq)</translation>
    </message>
</context>
<context>
    <name>vx::TextSearchDialog</name>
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
        <source>Replace with:</source>
        <translation>Remplacer par :</translation>
    </message>
    <message>
        <source>Match case</source>
        <translation>Respecter la casse</translation>
    </message>
    <message>
        <source>Match whole word only</source>
        <translation>Mot entier uniquement</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Replace All</source>
        <translation>Remplacer tout</translation>
    </message>
    <message numerus="yes">
        <source>%n occurrence(s) replaced.</source>
        <translation>
            <numerusform>%n occurrence remplacée.</numerusform>
            <numerusform>%n occurrences remplacées.</numerusform>
        </translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Not found!</source>
        <translation>Introuvable !</translation>
    </message>
</context>
<context>
    <name>vx::WorkFolderLock</name>
    <message>
        <source>cannot create %1</source>
        <translation>impossible de créer %1</translation>
    </message>
    <message>
        <source>cannot lock %1</source>
        <translation>impossible de verrouiller %1</translation>
    </message>
</context>
<context>
    <name>vx::XmlElementText</name>
    <message>
        <source>elements nested deeper than %1 levels</source>
        <translation>des éléments imbriqués sur plus de %1 niveaux</translation>
    </message>
</context>
<context>
    <name>vx::ZipFiles</name>
    <message>
        <source>the member %1 cannot be read: %2</source>
        <translation>l'élément %1 est illisible : %2</translation>
    </message>
    <message>
        <source>the member %1 is damaged: %2</source>
        <translation>l'élément %1 est endommagé : %2</translation>
    </message>
    <message>
        <source>the member %1 holds more than the %2 bytes it declares</source>
        <translation>l'élément %1 contient plus que les %2 octets déclarés</translation>
    </message>
</context>
</TS>
