<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>vx::AccessImport</name>
    <message>
        <source>%1  Data type unrecognized: %2</source>
        <translation>%1  Type de données non reconnu : %2</translation>
    </message>
    <message>
        <source>Too many variables - maximum 2030</source>
        <translation>Trop de variables - 2030 au maximum</translation>
    </message>
    <message>
        <source>The import table %1 cannot be written: %2</source>
        <translation>La table d'importation %1 ne peut pas être écrite : %2</translation>
    </message>
</context>
<context>
    <name>vx::AccessImportDialog</name>
    <message>
        <source>Import Access table</source>
        <translation>Importer une table Access</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Fichier :</translation>
    </message>
    <message>
        <source>Table:</source>
        <translation>Table :</translation>
    </message>
    <message>
        <source>Preview &gt;&gt;</source>
        <translation>Aperçu &gt;&gt;</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Not successful</source>
        <translation>Échec</translation>
    </message>
    <message>
        <source>MS Access (*.mdb *.MDB *.accdb)</source>
        <translation>MS Access (*.mdb *.MDB *.accdb)</translation>
    </message>
    <message>
        <source>Preview &lt;&lt;</source>
        <translation>Aperçu &lt;&lt;</translation>
    </message>
</context>
<context>
    <name>vx::ArchiveParts</name>
    <message>
        <source>the part %1 is too large</source>
        <translation>la partie %1 est trop volumineuse</translation>
    </message>
    <message>
        <source>its parts hold more than the %1 MB of the setting "%2"</source>
        <translation>ses parties contiennent plus que les %1 Mo du paramètre « %2 »</translation>
    </message>
    <message>
        <source>the part is too large</source>
        <translation>la partie est trop volumineuse</translation>
    </message>
    <message>
        <source>the part %1 is missing</source>
        <translation>la partie %1 est absente</translation>
    </message>
    <message>
        <source>the part %1: %2</source>
        <translation>la partie %1 : %2</translation>
    </message>
</context>
<context>
    <name>vx::ConversionWizard</name>
    <message>
        <source>No document could be converted.</source>
        <translation>Aucun document n'a pu être converti.</translation>
    </message>
</context>
<context>
    <name>vx::ConversionWizardWindow</name>
    <message>
        <source>Document Conversion Wizard</source>
        <translation>Assistant de conversion de documents</translation>
    </message>
    <message>
        <source>1. Documents to convert (each becomes a case):</source>
        <translation>1. Documents à convertir (chacun devient un cas) :</translation>
    </message>
    <message>
        <source>Add documents...</source>
        <translation>Ajouter des documents...</translation>
    </message>
    <message>
        <source>Add a folder...</source>
        <translation>Ajouter un dossier...</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Store the folder of each document (LOCATION)</source>
        <translation>Enregistrer le dossier de chaque document (LOCATION)</translation>
    </message>
    <message>
        <source>Store the date of each document (CREATED)</source>
        <translation>Enregistrer la date de chaque document (CREATED)</translation>
    </message>
    <message>
        <source>2. Data file to create:</source>
        <translation>2. Fichier de données à créer :</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Parcourir...</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Convertir</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Documents to convert</source>
        <translation>Documents à convertir</translation>
    </message>
    <message>
        <source>Documents (*.pdf *.doc *.docx *.odt *.rtf *.txt *.htm *.html *.epub *.pptx *.xps);;All files (*)</source>
        <translation>Documents (*.pdf *.doc *.docx *.odt *.rtf *.txt *.htm *.html *.epub *.pptx *.xps);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Folder of documents</source>
        <translation>Dossier de documents</translation>
    </message>
    <message>
        <source>Data file</source>
        <translation>Fichier de données</translation>
    </message>
    <message>
        <source>Data file (*.dbf)</source>
        <translation>Fichier de données (*.dbf)</translation>
    </message>
    <message>
        <source>%1 (%2 of %3)</source>
        <translation>%1 (%2 sur %3)</translation>
    </message>
</context>
<context>
    <name>vx::DictionarySource</name>
    <message>
        <source>Cannot run %1: %2</source>
        <translation>Impossible d'exécuter %1 : %2</translation>
    </message>
    <message>
        <source>%1 did not finish in time.</source>
        <translation>%1 ne s'est pas terminé à temps.</translation>
    </message>
    <message>
        <source>The database holds no table.</source>
        <translation>La base de données ne contient aucune table.</translation>
    </message>
    <message>
        <source>Cannot import a dictionary from "%1" files.</source>
        <translation>Impossible d'importer un dictionnaire depuis des fichiers « %1 ».</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Impossible de lire %1 : %2</translation>
    </message>
</context>
<context>
    <name>vx::DocumentConversion</name>
    <message>
        <source>its part %1 is damaged: %2</source>
        <translation>sa partie %1 est endommagée : %2</translation>
    </message>
    <message>
        <source>%1 (line %2)</source>
        <translation>%1 (ligne %2)</translation>
    </message>
    <message>
        <source>the conversion took longer than %1 seconds (setting "%2") and was stopped</source>
        <translation>la conversion a duré plus de %1 secondes (paramètre « %2 ») et a été arrêtée</translation>
    </message>
    <message>
        <source>its text has %1</source>
        <translation>son texte a %1</translation>
    </message>
    <message>
        <source>it has %1</source>
        <translation>il a %1</translation>
    </message>
    <message>
        <source>it is no MIME message that can be read</source>
        <translation>ce n'est pas un message MIME lisible</translation>
    </message>
    <message>
        <source>its MIME parts are nested deeper than %1 levels</source>
        <translation>ses parties MIME sont imbriquées sur plus de %1 niveaux</translation>
    </message>
    <message>
        <source>it holds no HTML part (looked for in the page and two levels of its multiparts)</source>
        <translation>il ne contient aucune partie HTML (cherchée dans la page et sur deux niveaux de ses parties multiples)</translation>
    </message>
</context>
<context>
    <name>vx::DocumentListDialogs</name>
    <message>
        <source>Documents (*.rtf *.doc *.docx *.odt *.txt *.htm *.html *.mht *.mhtml *.epub *.pptx *.ppt *.pdf *.xps *.wpd *.wri *.trs);;Pictures (*.jpg *.jpeg *.png *.bmp *.gif *.wmf);;All files (*)</source>
        <translation>Documents (*.rtf *.doc *.docx *.odt *.txt *.htm *.html *.mht *.mhtml *.epub *.pptx *.ppt *.pdf *.xps *.wpd *.wri *.trs);;Images (*.jpg *.jpeg *.png *.bmp *.gif *.wmf);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Documents</translation>
    </message>
    <message>
        <source>Save the new project as</source>
        <translation>Enregistrer le nouveau projet sous</translation>
    </message>
    <message>
        <source>Project file (*.qpj)</source>
        <translation>Fichier de projet (*.qpj)</translation>
    </message>
    <message>
        <source>Could not create table</source>
        <translation>Impossible de créer la table</translation>
    </message>
    <message>
        <source>No document variable in the current project. Cannot import documents!</source>
        <translation>Aucune variable document dans le projet en cours. Impossible d'importer des documents !</translation>
    </message>
    <message>
        <source>Cases can be added to a project table only.</source>
        <translation>Des cas ne peuvent être ajoutés qu'à une table de projet.</translation>
    </message>
</context>
<context>
    <name>vx::DocumentListImport</name>
    <message>
        <source>The project is made with the %1 file(s) that could be read.</source>
        <translation>Le projet est créé avec le ou les %1 fichier(s) qui ont pu être lus.</translation>
    </message>
    <message>
        <source>The project is made without cases: none of the files could be read.</source>
        <translation>Le projet est créé sans cas : aucun des fichiers n'a pu être lu.</translation>
    </message>
    <message>
        <source>The data file is written with the %1 file(s) that could be read.</source>
        <translation>Le fichier de données est écrit avec le ou les %1 fichier(s) qui ont pu être lus.</translation>
    </message>
    <message>
        <source>The data file is written without cases: none of the files could be read.</source>
        <translation>Le fichier de données est écrit sans cas : aucun des fichiers n'a pu être lu.</translation>
    </message>
    <message>
        <source>The %1 file(s) that could be read are added as cases.</source>
        <translation>Le ou les %1 fichier(s) qui ont pu être lus sont ajoutés comme cas.</translation>
    </message>
    <message>
        <source>No case is added: none of the files could be read.</source>
        <translation>Aucun cas n'est ajouté : aucun des fichiers n'a pu être lu.</translation>
    </message>
    <message>
        <source>The following %1 file(s) could not be imported:<byte value="xd" />
<byte value="xd" />
</source>
        <translation>Le ou les %1 fichier(s) suivants n'ont pas pu être importés :<byte value="xd" />
<byte value="xd" />
</translation>
    </message>
    <message>
        <source>Parts of %1 imported file(s) were left out:<byte value="xd" />
<byte value="xd" />
</source>
        <translation>Des parties de %1 fichier(s) importé(s) ont été omises :<byte value="xd" />
<byte value="xd" />
</translation>
    </message>
    <message>
        <source>Could not create table: %1</source>
        <translation>Impossible de créer la table : %1</translation>
    </message>
    <message>
        <source>The structure file of %1 cannot be written</source>
        <translation>Le fichier de structure de %1 ne peut pas être écrit</translation>
    </message>
</context>
<context>
    <name>vx::DocumentVariablesDialog</name>
    <message>
        <source>Variable Selection</source>
        <translation>Sélection des variables</translation>
    </message>
    <message>
        <source>Store file name in:</source>
        <translation>Enregistrer le nom de fichier dans :</translation>
    </message>
    <message>
        <source>Store file location in:</source>
        <translation>Enregistrer l'emplacement du fichier dans :</translation>
    </message>
    <message>
        <source>Store document in:</source>
        <translation>Enregistrer le document dans :</translation>
    </message>
    <message>
        <source>&lt;none&gt;</source>
        <translation>&lt;aucune&gt;</translation>
    </message>
    <message>
        <source>Locations and file names cannot be stored in the same variable!</source>
        <translation>Les emplacements et les noms de fichiers ne peuvent pas être enregistrés dans la même variable !</translation>
    </message>
</context>
<context>
    <name>vx::EndNoteFields</name>
    <message>
        <source>Id</source>
        <translation>Id</translation>
    </message>
    <message>
        <source>Reference Type</source>
        <translation>Type de référence</translation>
    </message>
    <message>
        <source>Text Styles</source>
        <translation>Styles de texte</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Auteur</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Année</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Secondary Title</source>
        <translation>Titre secondaire</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Numéro</translation>
    </message>
    <message>
        <source>Number Of Volumes</source>
        <translation>Nombre de volumes</translation>
    </message>
    <message>
        <source>Secondary Author</source>
        <translation>Auteur secondaire</translation>
    </message>
    <message>
        <source>Place Published</source>
        <translation>Lieu de publication</translation>
    </message>
    <message>
        <source>Publisher</source>
        <translation>Éditeur</translation>
    </message>
    <message>
        <source>Subsidiary Author</source>
        <translation>Auteur subsidiaire</translation>
    </message>
    <message>
        <source>Edition</source>
        <translation>Édition</translation>
    </message>
    <message>
        <source>Keywords</source>
        <translation>Mots-clés</translation>
    </message>
    <message>
        <source>Type Of Work</source>
        <translation>Type de travail</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Abstract</source>
        <translation>Résumé</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Étiquette</translation>
    </message>
    <message>
        <source>Url</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Tertiary Title</source>
        <translation>Titre tertiaire</translation>
    </message>
    <message>
        <source>Tertiary Author</source>
        <translation>Auteur tertiaire</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>ISBN</source>
        <translation>ISBN</translation>
    </message>
    <message>
        <source>Custom 1</source>
        <translation>Personnalisé 1</translation>
    </message>
    <message>
        <source>Custom 2</source>
        <translation>Personnalisé 2</translation>
    </message>
    <message>
        <source>Custom 3</source>
        <translation>Personnalisé 3</translation>
    </message>
    <message>
        <source>Custom 4</source>
        <translation>Personnalisé 4</translation>
    </message>
    <message>
        <source>Alternate Title</source>
        <translation>Titre alternatif</translation>
    </message>
    <message>
        <source>Accession Number</source>
        <translation>Numéro d'accès</translation>
    </message>
    <message>
        <source>Call Number</source>
        <translation>Cote</translation>
    </message>
    <message>
        <source>Short Title</source>
        <translation>Titre abrégé</translation>
    </message>
    <message>
        <source>Custom 5</source>
        <translation>Personnalisé 5</translation>
    </message>
    <message>
        <source>Custom 6</source>
        <translation>Personnalisé 6</translation>
    </message>
    <message>
        <source>Section</source>
        <translation>Section</translation>
    </message>
    <message>
        <source>Original Publication</source>
        <translation>Publication originale</translation>
    </message>
    <message>
        <source>Reprint Edition</source>
        <translation>Édition de réimpression</translation>
    </message>
    <message>
        <source>Reviewed Item</source>
        <translation>Ouvrage recensé</translation>
    </message>
    <message>
        <source>Author Address</source>
        <translation>Adresse de l'auteur</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Caption</source>
        <translation>Légende</translation>
    </message>
    <message>
        <source>Custom 7</source>
        <translation>Personnalisé 7</translation>
    </message>
    <message>
        <source>Electronic Resource Number</source>
        <translation>Numéro de ressource électronique (DOI)</translation>
    </message>
    <message>
        <source>Link To PDF</source>
        <translation>Lien vers le PDF</translation>
    </message>
    <message>
        <source>Translated Author</source>
        <translation>Auteur traduit</translation>
    </message>
    <message>
        <source>Translated Title</source>
        <translation>Titre traduit</translation>
    </message>
    <message>
        <source>Name Of Database</source>
        <translation>Nom de la base de données</translation>
    </message>
    <message>
        <source>Database Provider</source>
        <translation>Fournisseur de la base de données</translation>
    </message>
    <message>
        <source>Research Notes</source>
        <translation>Notes de recherche</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Access Date</source>
        <translation>Date d'accès</translation>
    </message>
    <message>
        <source>Last Modified Date</source>
        <translation>Date de dernière modification</translation>
    </message>
</context>
<context>
    <name>vx::EndNoteImport</name>
    <message>
        <source>The record file %1 cannot be written: %2</source>
        <translation>Le fichier d'enregistrements %1 ne peut pas être écrit : %2</translation>
    </message>
    <message>
        <source>Reading Endnote data file</source>
        <translation>Lecture du fichier de données EndNote</translation>
    </message>
    <message>
        <source>The record file %1 cannot be read: %2</source>
        <translation>Le fichier d'enregistrements %1 ne peut pas être lu : %2</translation>
    </message>
    <message>
        <source>Creating Marrowby project</source>
        <translation>Création du projet Marrowby</translation>
    </message>
    <message>
        <source>Downloading: %1</source>
        <translation>Téléchargement : %1</translation>
    </message>
    <message>
        <source>The structure file of %1 cannot be written</source>
        <translation>Le fichier de structure de %1 ne peut pas être écrit</translation>
    </message>
    <message>
        <source>The import table %1 cannot be written: %2</source>
        <translation>La table d'importation %1 ne peut pas être écrite : %2</translation>
    </message>
</context>
<context>
    <name>vx::EndNoteImportDialog</name>
    <message>
        <source>Select the variables</source>
        <translation>Sélectionner les variables</translation>
    </message>
    <message>
        <source>Variables</source>
        <translation>Variables</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Groupes</translation>
    </message>
    <message>
        <source>Import Documents</source>
        <translation>Importer les documents</translation>
    </message>
    <message>
        <source>Remove Images</source>
        <translation>Supprimer les images</translation>
    </message>
    <message>
        <source>On disk only</source>
        <translation>Sur disque seulement</translation>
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
        <source>Check All</source>
        <translation>Tout cocher</translation>
    </message>
    <message>
        <source>Uncheck All</source>
        <translation>Tout décocher</translation>
    </message>
    <message>
        <source>Check all groups</source>
        <translation>Cocher tous les groupes</translation>
    </message>
    <message>
        <source>Uncheck all groups</source>
        <translation>Décocher tous les groupes</translation>
    </message>
    <message>
        <source>All References</source>
        <translation>Toutes les références</translation>
    </message>
    <message>
        <source>All Groups</source>
        <translation>Tous les groupes</translation>
    </message>
</context>
<context>
    <name>vx::EndNoteLibrary</name>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 ne peut pas être lu : %2</translation>
    </message>
    <message>
        <source>%1 does not exist</source>
        <translation>%1 n'existe pas</translation>
    </message>
    <message>
        <source>The folder %1 cannot be made</source>
        <translation>Le dossier %1 ne peut pas être créé</translation>
    </message>
    <message>
        <source>%1 cannot be unpacked</source>
        <translation>%1 ne peut pas être décompressé</translation>
    </message>
    <message>
        <source>%1 holds no reference table</source>
        <translation>%1 ne contient aucune table de références</translation>
    </message>
</context>
<context>
    <name>vx::ImportDictionaryDialog</name>
    <message>
        <source>Import Dictionary</source>
        <translation>Importer un dictionnaire</translation>
    </message>
    <message>
        <source>Table:</source>
        <translation>Table :</translation>
    </message>
    <message>
        <source>Main Categories</source>
        <translation>Catégories principales</translation>
    </message>
    <message>
        <source>Subcategories Level 2 (optional)</source>
        <translation>Sous-catégories de niveau 2 (facultatif)</translation>
    </message>
    <message>
        <source>Subcategories Level 3 (optional)</source>
        <translation>Sous-catégories de niveau 3 (facultatif)</translation>
    </message>
    <message>
        <source>Subcategories Level 4 (optional)</source>
        <translation>Sous-catégories de niveau 4 (facultatif)</translation>
    </message>
    <message>
        <source>Words &amp;&amp; Phrases</source>
        <translation>Mots &amp;&amp; expressions</translation>
    </message>
    <message>
        <source>Weight (optional)</source>
        <translation>Pondération (facultatif)</translation>
    </message>
    <message>
        <source>Sparse entry of categories</source>
        <translation>Saisie clairsemée des catégories</translation>
    </message>
    <message>
        <source>Column already used!</source>
        <translation>Colonne déjà utilisée !</translation>
    </message>
</context>
<context>
    <name>vx::ImportDispatch</name>
    <message>
        <source>%1 is not read: the quoted cell that starts on line %2 has no closing quote.</source>
        <translation>%1 n'est pas lu : la cellule entre guillemets qui commence à la ligne %2 n'a pas de guillemet fermant.</translation>
    </message>
    <message>
        <source>MBox e-mail</source>
        <translation>Courriel MBox</translation>
    </message>
    <message>
        <source>The sheet %1 holds no data.</source>
        <translation>La feuille %1 ne contient aucune donnée.</translation>
    </message>
    <message>
        <source>Unknown file extension</source>
        <translation>Extension de fichier inconnue</translation>
    </message>
    <message>
        <source>%1 cannot be imported: this program has no reader for this kind of file.</source>
        <translation>%1 ne peut pas être importé : ce programme n'a pas de lecteur pour ce type de fichier.</translation>
    </message>
    <message>
        <source>%1 is not read: the quoted cell that starts on line %2 is larger than %3 MB; a closing quote may be missing.</source>
        <translation>%1 n'est pas lu : la cellule entre guillemets qui commence à la ligne %2 dépasse %3 Mo ; il manque peut-être un guillemet fermant.</translation>
    </message>
    <message>
        <source>%1 holds no data.</source>
        <translation>%1 ne contient aucune donnée.</translation>
    </message>
    <message>
        <source>This XLS file is not fully Excel compatible!<byte value="xd" />
</source>
        <translation>Ce fichier XLS n'est pas entièrement compatible avec Excel !<byte value="xd" />
</translation>
    </message>
    <message>
        <source>%1 files cannot be imported in this version of the program.</source>
        <translation>Les fichiers %1 ne peuvent pas être importés dans cette version du programme.</translation>
    </message>
    <message>
        <source>The new project cannot be made: %1</source>
        <translation>Le nouveau projet ne peut pas être créé : %1</translation>
    </message>
    <message>
        <source>File saving failed for %1<byte value="xd" />
The backup %2 cannot be written.</source>
        <translation>L'enregistrement de %1 a échoué<byte value="xd" />
La copie de sauvegarde %2 ne peut pas être écrite.</translation>
    </message>
</context>
<context>
    <name>vx::ImportOptionsDialog</name>
    <message>
        <source>Importation Options</source>
        <translation>Options d'importation</translation>
    </message>
    <message>
        <source>Document Importation</source>
        <translation>Importation des documents</translation>
    </message>
    <message>
        <source>Remove Images</source>
        <translation>Supprimer les images</translation>
    </message>
    <message>
        <source>Remove text formatting</source>
        <translation>Supprimer la mise en forme du texte</translation>
    </message>
    <message>
        <source>Fast PDF Importation (plain text)</source>
        <translation>Importation PDF rapide (texte brut)</translation>
    </message>
    <message>
        <source>Importation</source>
        <translation>Importation</translation>
    </message>
    <message>
        <source>Import file location</source>
        <translation>Importer l'emplacement du fichier</translation>
    </message>
    <message>
        <source>Import creation date &amp;&amp; time</source>
        <translation>Importer la date &amp;&amp; l'heure de création</translation>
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
        <source>WARNING! Importing PDF files with image can take a large amount of time and will slow down Verbarix!</source>
        <translation>ATTENTION ! L'importation de fichiers PDF avec images peut prendre beaucoup de temps et ralentira Verbarix !</translation>
    </message>
</context>
<context>
    <name>vx::ImportTable</name>
    <message>
        <source>Too many variables - maximum 2030</source>
        <translation>Trop de variables - 2030 au maximum</translation>
    </message>
    <message>
        <source>The file holds no column to import</source>
        <translation>Le fichier ne contient aucune colonne à importer</translation>
    </message>
    <message>
        <source>The import table %1 cannot be written: %2</source>
        <translation>La table d'importation %1 ne peut pas être écrite : %2</translation>
    </message>
    <message>
        <source>The structure file of %1 cannot be written</source>
        <translation>Le fichier de structure de %1 ne peut pas être écrit</translation>
    </message>
</context>
<context>
    <name>vx::MailFields</name>
    <message>
        <source>From</source>
        <translation>De</translation>
    </message>
    <message>
        <source>Sent To</source>
        <translation>Envoyé à</translation>
    </message>
    <message>
        <source>CC</source>
        <translation>Cc</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Objet</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Body</source>
        <translation>Corps</translation>
    </message>
    <message>
        <source>Sender IP Address</source>
        <translation>Adresse IP de l'expéditeur</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>From Name</source>
        <translation>Nom de l'expéditeur</translation>
    </message>
    <message>
        <source>From Email</source>
        <translation>Adresse de l'expéditeur</translation>
    </message>
    <message>
        <source>BCC</source>
        <translation>Cci</translation>
    </message>
    <message>
        <source>Received Time</source>
        <translation>Heure de réception</translation>
    </message>
    <message>
        <source>Sent On</source>
        <translation>Envoyé le</translation>
    </message>
    <message>
        <source>Importance</source>
        <translation>Importance</translation>
    </message>
</context>
<context>
    <name>vx::MailTable</name>
    <message>
        <source>The mail records cannot be stored in %1: %2</source>
        <translation>Les enregistrements des courriels ne peuvent pas être stockés dans %1 : %2</translation>
    </message>
    <message>
        <source>Creating Verbarix project</source>
        <translation>Création du projet Verbarix</translation>
    </message>
    <message>
        <source>The mail records cannot be stored: %1</source>
        <translation>Les enregistrements des courriels ne peuvent pas être stockés : %1</translation>
    </message>
    <message>
        <source>The mail records cannot be read back from %1</source>
        <translation>Les enregistrements des courriels ne peuvent pas être relus depuis %1</translation>
    </message>
    <message>
        <source>The import table %1 cannot be written: %2</source>
        <translation>La table d'importation %1 ne peut pas être écrite : %2</translation>
    </message>
    <message>
        <source>The structure file of %1 cannot be written</source>
        <translation>Le fichier de structure de %1 ne peut pas être écrit</translation>
    </message>
</context>
<context>
    <name>vx::MboxImport</name>
    <message>
        <source>it has %1</source>
        <translation>il a %1</translation>
    </message>
    <message>
        <source>it needs more memory than is free</source>
        <translation>il demande plus de mémoire qu'il n'en reste de libre</translation>
    </message>
    <message>
        <source>message %1 is larger than %2 MB (the setting "%3") and was left out.</source>
        <translation>le message %1 dépasse %2 Mo (le paramètre « %3 ») et a été omis.</translation>
    </message>
    <message>
        <source>message %1 is larger than %2 MB and was left out.</source>
        <translation>le message %1 dépasse %2 Mo et a été omis.</translation>
    </message>
    <message>
        <source>Error loading stream.</source>
        <translation>Erreur au chargement du flux.</translation>
    </message>
    <message>
        <source>message %1</source>
        <translation>message %1</translation>
    </message>
    <message>
        <source>message %1 ("%2")</source>
        <translation>message %1 (« %2 »)</translation>
    </message>
    <message>
        <source>the body of %1 is not stored: %2.</source>
        <translation>le corps de %1 n'est pas enregistré : %2.</translation>
    </message>
    <message>
        <source>a message needs more memory than is free</source>
        <translation>un message demande plus de mémoire qu'il n'en reste de libre</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 ne peut pas être lu : %2</translation>
    </message>
    <message>
        <source>The messages of %1 cannot be read: %2</source>
        <translation>Les messages de %1 ne peuvent pas être lus : %2</translation>
    </message>
</context>
<context>
    <name>vx::MboxImportDialog</name>
    <message>
        <source>Import Mbox</source>
        <translation>Importer une boîte MBox</translation>
    </message>
    <message>
        <source>Select Fields</source>
        <translation>Sélectionner les champs</translation>
    </message>
    <message>
        <source>Unread Only</source>
        <translation>Non lus seulement</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>Check All</source>
        <translation>Tout cocher</translation>
    </message>
    <message>
        <source>Uncheck All</source>
        <translation>Tout décocher</translation>
    </message>
    <message>
        <source>No Emails.</source>
        <translation>Aucun courriel.</translation>
    </message>
</context>
<context>
    <name>vx::MonitorDialog</name>
    <message>
        <source>Monitoring Settings</source>
        <translation>Paramètres de surveillance</translation>
    </message>
    <message>
        <source>No Monitoring</source>
        <translation>Aucune surveillance</translation>
    </message>
    <message>
        <source>Monitor new documents or images stored in designated folder</source>
        <translation>Surveiller les nouveaux documents ou images déposés dans le dossier désigné</translation>
    </message>
    <message>
        <source>Monitor data files for changes:</source>
        <translation>Surveiller les modifications des fichiers de données :</translation>
    </message>
    <message>
        <source>Monitor from original online source:</source>
        <translation>Surveiller depuis la source en ligne d'origine :</translation>
    </message>
    <message>
        <source>Folder to monitor:</source>
        <translation>Dossier à surveiller :</translation>
    </message>
    <message>
        <source>Browse system for default project folder</source>
        <translation>Parcourir le système pour choisir le dossier</translation>
    </message>
    <message>
        <source>Store in variable:</source>
        <translation>Enregistrer dans la variable :</translation>
    </message>
    <message>
        <source>Store file name:</source>
        <translation>Enregistrer le nom de fichier :</translation>
    </message>
    <message>
        <source>After importation:</source>
        <translation>Après l'importation :</translation>
    </message>
    <message>
        <source>Delete files</source>
        <translation>Supprimer les fichiers</translation>
    </message>
    <message>
        <source>Move files to a folder</source>
        <translation>Déplacer les fichiers dans un dossier</translation>
    </message>
    <message>
        <source>Leave files in place</source>
        <translation>Laisser les fichiers en place</translation>
    </message>
    <message>
        <source>Required variables:</source>
        <translation>Variables requises :</translation>
    </message>
    <message>
        <source>Optional variables:</source>
        <translation>Variables facultatives :</translation>
    </message>
    <message>
        <source>Every:</source>
        <translation>Tous les :</translation>
    </message>
    <message>
        <source>Runs</source>
        <translation>Exécutions</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Jours</translation>
    </message>
    <message>
        <source>Weeks</source>
        <translation>Semaines</translation>
    </message>
    <message>
        <source>Months</source>
        <translation>Mois</translation>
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
        <source>Check Now</source>
        <translation>Vérifier maintenant</translation>
    </message>
    <message>
        <source>Document storage folder</source>
        <translation>Dossier de stockage des documents</translation>
    </message>
    <message>
        <source>&lt;none&gt;</source>
        <translation>&lt;aucune&gt;</translation>
    </message>
</context>
<context>
    <name>vx::Monitoring</name>
    <message>
        <source>Each file imported is then DELETED from this folder.</source>
        <translation>Chaque fichier importé est ensuite SUPPRIMÉ de ce dossier.</translation>
    </message>
    <message>
        <source>Each file imported is then moved to %1.</source>
        <translation>Chaque fichier importé est ensuite déplacé dans %1.</translation>
    </message>
    <message>
        <source>The files imported are left in place.</source>
        <translation>Les fichiers importés sont laissés en place.</translation>
    </message>
    <message>
        <source>The project %1 asks to take new cases from the archive
%2
and then to DELETE it, with the article files it names in its folder.

You have not confirmed this source for this project on this computer. Take the new cases from it?</source>
        <translation>Le projet %1 demande de prendre de nouveaux cas dans l'archive
%2
puis de la SUPPRIMER, avec les fichiers d'articles qu'elle nomme dans son dossier.

Vous n'avez pas confirmé cette source pour ce projet sur cet ordinateur. Prendre les nouveaux cas ?</translation>
    </message>
    <message>
        <source>The project %1 asks to monitor the folder
%2
and to import the new documents found there. %3

You have not confirmed this folder for this project on this computer. Monitor this folder?</source>
        <translation>Le projet %1 demande de surveiller le dossier
%2
et d'importer les nouveaux documents qui s'y trouvent. %3

Vous n'avez pas confirmé ce dossier pour ce projet sur cet ordinateur. Surveiller ce dossier ?</translation>
    </message>
    <message>
        <source>The documents of %1 cannot be imported: the monitoring settings name no document variable of this project ("%2"). Choose one in Monitoring Settings.</source>
        <translation>Les documents de %1 ne peuvent pas être importés : les paramètres de surveillance ne nomment aucune variable document de ce projet (« %2 »). Choisissez-en une dans Paramètres de surveillance.</translation>
    </message>
    <message>
        <source>%1 new file(s) found in %2! Do you want to import them?
%3</source>
        <translation>%1 nouveau(x) fichier(s) trouvé(s) dans %2 ! Voulez-vous les importer ?
%3</translation>
    </message>
    <message>
        <source>Importing file %1</source>
        <translation>Importation du fichier %1</translation>
    </message>
    <message>
        <source>These files could not be moved to %1 and were left in place:<byte value="xd" />
%2</source>
        <translation>Ces fichiers n'ont pas pu être déplacés dans %1 et ont été laissés en place :<byte value="xd" />
%2</translation>
    </message>
    <message>
        <source>No new case!</source>
        <translation>Aucun nouveau cas !</translation>
    </message>
    <message>
        <source>Do you want to import %1 new cases</source>
        <translation>Voulez-vous importer %1 nouveaux cas</translation>
    </message>
    <message>
        <source>Importation</source>
        <translation>Importation</translation>
    </message>
    <message>
        <source>%1 of the %2 new cases could not be added to %3: %4</source>
        <translation>%1 des %2 nouveaux cas n'ont pas pu être ajoutés à %3 : %4</translation>
    </message>
    <message>
        <source>Does not exists!</source>
        <translation>N'existe pas !</translation>
    </message>
    <message>
        <source>File not modified</source>
        <translation>Fichier non modifié</translation>
    </message>
    <message>
        <source>The file %1 has been modified. Do you want to append new cases (if any)?</source>
        <translation>Le fichier %1 a été modifié. Voulez-vous ajouter les nouveaux cas (s'il y en a) ?</translation>
    </message>
</context>
<context>
    <name>vx::MyIsamTable</name>
    <message>
        <source>no table definition (the first bytes are not FE 01)</source>
        <translation>aucune définition de table (les premiers octets ne sont pas FE 01)</translation>
    </message>
    <message>
        <source>the definition ends before the position of its form information</source>
        <translation>la définition se termine avant la position de ses informations de formulaire</translation>
    </message>
    <message>
        <source>the form information at %1 lies outside the definition</source>
        <translation>les informations de formulaire en %1 sont hors de la définition</translation>
    </message>
    <message>
        <source>the definition's %1 fields run past its end</source>
        <translation>les %1 champs de la définition dépassent sa fin</translation>
    </message>
    <message>
        <source>the definition's field names are missing at %1</source>
        <translation>les noms de champs de la définition manquent en %1</translation>
    </message>
    <message>
        <source>the definition holds fewer names than its %1 fields</source>
        <translation>la définition contient moins de noms que ses %1 champs</translation>
    </message>
</context>
<context>
    <name>vx::NewProjectDialog</name>
    <message>
        <source>All data format|*.mdb;*.xls;*.xlsx;*.tab;*.csv;*.sav;*.sss;*.xml;*.ris;*.dta;*.tsv;*.enl;*.mbox|MS Access (*.mdb)|*.mdb;*.accdb|MS Excel (*.xls;*.xlsx)|*.xls;*.xlsx|Tab delimited (*.tab, *.tsv)|*.tab;*.tsv|Comma delimited (*.csv)|*.csv|SPSS for Windows (*.sav)|*.sav|Triple-S (*.sss;*.xml)|*.sss;*.xml|Reference file (*.ris;*.txt)|*.ris;*.txt|Stata 8 to 15 (*.dta)|*.dta|EndNote (*.enl)|*.enl|MBox eMail (*.mbox)|*.mbox</source>
        <translation>Tous les formats de données|*.mdb;*.xls;*.xlsx;*.tab;*.csv;*.sav;*.sss;*.xml;*.ris;*.dta;*.tsv;*.enl;*.mbox|MS Access (*.mdb)|*.mdb;*.accdb|MS Excel (*.xls;*.xlsx)|*.xls;*.xlsx|Séparé par des tabulations (*.tab, *.tsv)|*.tab;*.tsv|Séparé par des virgules (*.csv)|*.csv|SPSS pour Windows (*.sav)|*.sav|Triple-S (*.sss;*.xml)|*.sss;*.xml|Fichier de références (*.ris;*.txt)|*.ris;*.txt|Stata 8 à 15 (*.dta)|*.dta|EndNote (*.enl)|*.enl|Courriel MBox (*.mbox)|*.mbox</translation>
    </message>
    <message>
        <source>Import data file</source>
        <translation>Importer un fichier de données</translation>
    </message>
    <message>
        <source>Save the new project as</source>
        <translation>Enregistrer le nouveau projet sous</translation>
    </message>
    <message>
        <source>Project file (*.qpj)</source>
        <translation>Fichier de projet (*.qpj)</translation>
    </message>
    <message>
        <source>RSS Feed</source>
        <translation>Flux RSS</translation>
    </message>
    <message>
        <source>Feed file or address:</source>
        <translation>Fichier ou adresse du flux :</translation>
    </message>
    <message>
        <source>MS Access (*.mdb)|*.mdb</source>
        <translation>MS Access (*.mdb)|*.mdb</translation>
    </message>
    <message>
        <source>MS Excel (*.xls;*.xlsx)|*.xls;*.xlsx</source>
        <translation>MS Excel (*.xls;*.xlsx)|*.xls;*.xlsx</translation>
    </message>
    <message>
        <source>Comma Separated Value (*.csv)|*.csv</source>
        <translation>Valeurs séparées par des virgules (*.csv)|*.csv</translation>
    </message>
    <message>
        <source>Tab Separated Value (*.txt;*.tsv;*.tab)|*.tsv;*.txt;*.tab</source>
        <translation>Valeurs séparées par des tabulations (*.txt;*.tsv;*.tab)|*.tsv;*.txt;*.tab</translation>
    </message>
    <message>
        <source>SPSS data file (*.sav)|*.sav</source>
        <translation>Fichier de données SPSS (*.sav)|*.sav</translation>
    </message>
    <message>
        <source>Stata file (*.dta)|*.dta</source>
        <translation>Fichier Stata (*.dta)|*.dta</translation>
    </message>
    <message>
        <source>Triple-S XML files (*.sss)|*.sss</source>
        <translation>Fichiers XML Triple-S (*.sss)|*.sss</translation>
    </message>
    <message>
        <source>EndNote (*.enl;*.enlx)|*.enl;*.enlx</source>
        <translation>EndNote (*.enl;*.enlx)|*.enl;*.enlx</translation>
    </message>
    <message>
        <source>RIS file (*.ris)|*.ris</source>
        <translation>Fichier RIS (*.ris)|*.ris</translation>
    </message>
    <message>
        <source>MBox (*.mbox)|*.mbox</source>
        <translation>MBox (*.mbox)|*.mbox</translation>
    </message>
    <message>
        <source>Personal Storage Table (*.pst)|*.pst</source>
        <translation>Fichier de stockage personnel (*.pst)|*.pst</translation>
    </message>
    <message>
        <source>MSG Files|*.msg</source>
        <translation>Fichiers MSG|*.msg</translation>
    </message>
    <message>
        <source>MRW XML (*.xml)|*.xml</source>
        <translation>XML MRW (*.xml)|*.xml</translation>
    </message>
    <message>
        <source>%1 is not available: this program cannot reach this online source.</source>
        <translation>%1 n'est pas disponible : ce programme ne peut pas atteindre cette source en ligne.</translation>
    </message>
    <message>
        <source>New project</source>
        <translation>Nouveau projet</translation>
    </message>
    <message>
        <source>Create a project from a list of documents</source>
        <translation>Créer un projet à partir d'une liste de documents</translation>
    </message>
    <message>
        <source>&amp;Import from datafiles or web services</source>
        <translation>&amp;Importer depuis des fichiers de données ou des services web</translation>
    </message>
    <message>
        <source>Run Document Conversion &amp;Wizard</source>
        <translation>Lancer l'&amp;assistant de conversion de documents</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>MS Access...</source>
        <translation>MS Access...</translation>
    </message>
    <message>
        <source>MS Excel...</source>
        <translation>MS Excel...</translation>
    </message>
    <message>
        <source>Comma Separated Value...</source>
        <translation>Valeurs séparées par des virgules...</translation>
    </message>
    <message>
        <source>Tab Separated Value...</source>
        <translation>Valeurs séparées par des tabulations...</translation>
    </message>
    <message>
        <source>Statistical Software</source>
        <translation>Logiciels statistiques</translation>
    </message>
    <message>
        <source>SPSS data file...</source>
        <translation>Fichier de données SPSS...</translation>
    </message>
    <message>
        <source>Stata v8 to v15 data file...</source>
        <translation>Fichier de données Stata v8 à v15...</translation>
    </message>
    <message>
        <source>Survey</source>
        <translation>Enquêtes</translation>
    </message>
    <message>
        <source>TripleS v1.2 ...</source>
        <translation>Triple-S v1.2 ...</translation>
    </message>
    <message>
        <source>Reference Managers</source>
        <translation>Gestionnaires de références</translation>
    </message>
    <message>
        <source>Endnote...</source>
        <translation>EndNote...</translation>
    </message>
    <message>
        <source>RIS file...</source>
        <translation>Fichier RIS...</translation>
    </message>
    <message>
        <source>E-Mails</source>
        <translation>Courriels</translation>
    </message>
    <message>
        <source>MBox...</source>
        <translation>MBox...</translation>
    </message>
    <message>
        <source>Social Media</source>
        <translation>Réseaux sociaux</translation>
    </message>
    <message>
        <source>RSS Feed...</source>
        <translation>Flux RSS...</translation>
    </message>
    <message>
        <source>Outlook...</source>
        <translation>Outlook...</translation>
    </message>
    <message>
        <source>Account...</source>
        <translation>Compte...</translation>
    </message>
    <message>
        <source>The import of a mail account is not available: this program cannot reach the mail system's profiles.</source>
        <translation>L'importation d'un compte de messagerie n'est pas disponible : ce programme ne peut pas atteindre les profils du système de messagerie.</translation>
    </message>
    <message>
        <source>PST file...</source>
        <translation>Fichier PST...</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Autres</translation>
    </message>
    <message>
        <source>ODBC Connection...</source>
        <translation>Connexion ODBC...</translation>
    </message>
    <message>
        <source>XML file...</source>
        <translation>Fichier XML...</translation>
    </message>
    <message>
        <source>News</source>
        <translation>Actualités</translation>
    </message>
    <message>
        <source>Internet connection forbidden!</source>
        <translation>Connexion Internet interdite !</translation>
    </message>
</context>
<context>
    <name>vx::PdfConversion</name>
    <message>
        <source>  (%1 of %2 pages)</source>
        <translation>  (page %1 sur %2)</translation>
    </message>
</context>
<context>
    <name>vx::PstImport</name>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 ne peut pas être lu : %2</translation>
    </message>
</context>
<context>
    <name>vx::PstImportDialog</name>
    <message>
        <source>Import from Outlook</source>
        <translation>Importer depuis Outlook</translation>
    </message>
    <message>
        <source>Folders:</source>
        <translation>Dossiers :</translation>
    </message>
    <message>
        <source>Variables</source>
        <translation>Variables</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Check Subfolders</source>
        <translation>Cocher les sous-dossiers</translation>
    </message>
    <message>
        <source>Uncheck Subfolders</source>
        <translation>Décocher les sous-dossiers</translation>
    </message>
    <message>
        <source>Check All</source>
        <translation>Tout cocher</translation>
    </message>
    <message>
        <source>Uncheck All</source>
        <translation>Tout décocher</translation>
    </message>
    <message>
        <source>No field selected.</source>
        <translation>Aucun champ sélectionné.</translation>
    </message>
    <message>
        <source>No Folder selected.</source>
        <translation>Aucun dossier sélectionné.</translation>
    </message>
    <message>
        <source>No Emails.</source>
        <translation>Aucun courriel.</translation>
    </message>
    <message>
        <source>Import From %1</source>
        <translation>Importation depuis %1</translation>
    </message>
    <message>
        <source>Unable to retrieve emails.</source>
        <translation>Impossible de récupérer les courriels.</translation>
    </message>
    <message>
        <source>Unable to create the project.</source>
        <translation>Impossible de créer le projet.</translation>
    </message>
    <message>
        <source>Invalid File.</source>
        <translation>Fichier non valide.</translation>
    </message>
    <message>
        <source>Opening PST</source>
        <translation>Ouverture du fichier PST</translation>
    </message>
    <message>
        <source>Cannot open "Personal Information Store"</source>
        <translation>Impossible d'ouvrir « Personal Information Store »</translation>
    </message>
    <message>
        <source>Getting Folders</source>
        <translation>Lecture des dossiers</translation>
    </message>
</context>
<context>
    <name>vx::QueryImport</name>
    <message>
        <source>unknown error</source>
        <translation>erreur inconnue</translation>
    </message>
    <message>
        <source>The %1 driver of Qt SQL is not installed.</source>
        <translation>Le pilote %1 de Qt SQL n'est pas installé.</translation>
    </message>
    <message>
        <source>"%1" is not a data source name.</source>
        <translation>« %1 » n'est pas un nom de source de données.</translation>
    </message>
    <message>
        <source>A user name or password with ";" cannot be passed to an ODBC data source safely.</source>
        <translation>Un nom d'utilisateur ou un mot de passe contenant « ; » ne peut pas être transmis sans risque à une source de données ODBC.</translation>
    </message>
    <message>
        <source>The database %1 does not exist.</source>
        <translation>La base de données %1 n'existe pas.</translation>
    </message>
    <message>
        <source>the data source %1</source>
        <translation>la source de données %1</translation>
    </message>
    <message>
        <source>The database cannot be opened: %1</source>
        <translation>La base de données ne peut pas être ouverte : %1</translation>
    </message>
    <message>
        <source>No database is open.</source>
        <translation>Aucune base de données n'est ouverte.</translation>
    </message>
    <message>
        <source>The query is empty.</source>
        <translation>La requête est vide.</translation>
    </message>
    <message>
        <source>The query on %1 took longer than %2 seconds (setting "%3") and was stopped: %4</source>
        <translation>La requête sur %1 a duré plus de %2 secondes (paramètre « %3 ») et a été arrêtée : %4</translation>
    </message>
    <message>
        <source>The query on %1 was stopped after %2 rows: %3</source>
        <translation>La requête sur %1 a été arrêtée après %2 lignes : %3</translation>
    </message>
    <message>
        <source>The query failed: %1</source>
        <translation>La requête a échoué : %1</translation>
    </message>
    <message>
        <source>The query gives no columns.</source>
        <translation>La requête ne donne aucune colonne.</translation>
    </message>
    <message>
        <source>The result of the query on %1 is not read: it has more than the %2 MB of the setting "%3": %4</source>
        <translation>Le résultat de la requête sur %1 n'est pas lu : il dépasse les %2 Mo du paramètre « %3 » : %4</translation>
    </message>
</context>
<context>
    <name>vx::QueryImportDialog</name>
    <message>
        <source>Running the query: %1 rows read</source>
        <translation>Exécution de la requête : %1 lignes lues</translation>
    </message>
    <message>
        <source>Import from a database query</source>
        <translation>Importer depuis une requête de base de données</translation>
    </message>
    <message>
        <source>SQLite database file</source>
        <translation>Fichier de base de données SQLite</translation>
    </message>
    <message>
        <source>ODBC data source</source>
        <translation>Source de données ODBC</translation>
    </message>
    <message>
        <source>Database file:</source>
        <translation>Fichier de base de données :</translation>
    </message>
    <message>
        <source>Data source name:</source>
        <translation>Nom de la source de données :</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>Utilisateur :</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Mot de passe :</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Se connecter</translation>
    </message>
    <message>
        <source>Table:</source>
        <translation>Table :</translation>
    </message>
    <message>
        <source>Query:</source>
        <translation>Requête :</translation>
    </message>
    <message>
        <source>Preview &gt;&gt;</source>
        <translation>Aperçu &gt;&gt;</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Preview &lt;&lt;</source>
        <translation>Aperçu &lt;&lt;</translation>
    </message>
    <message>
        <source>Not successful<byte value="xd" />
</source>
        <translation>Échec<byte value="xd" />
</translation>
    </message>
    <message>
        <source>SQLite database</source>
        <translation>Base de données SQLite</translation>
    </message>
    <message>
        <source>SQLite database (*.sqlite *.sqlite3 *.db *.db3);;All files (*)</source>
        <translation>Base de données SQLite (*.sqlite *.sqlite3 *.db *.db3);;Tous les fichiers (*)</translation>
    </message>
</context>
<context>
    <name>vx::RisImport</name>
    <message>
        <source>The import table %1 cannot be written: %2</source>
        <translation>La table d'importation %1 ne peut pas être écrite : %2</translation>
    </message>
    <message>
        <source>The structure file of %1 cannot be written</source>
        <translation>Le fichier de structure de %1 ne peut pas être écrit</translation>
    </message>
</context>
<context>
    <name>vx::RisImportDialog</name>
    <message>
        <source>Import RIS Data File</source>
        <translation>Importer un fichier de données RIS</translation>
    </message>
    <message>
        <source>Select variables to import:</source>
        <translation>Sélectionnez les variables à importer :</translation>
    </message>
    <message>
        <source>Transform publication year into a date</source>
        <translation>Transformer l'année de publication en date</translation>
    </message>
    <message>
        <source>Merge start and end pages</source>
        <translation>Fusionner les pages de début et de fin</translation>
    </message>
    <message>
        <source>Import authors in a document variable</source>
        <translation>Importer les auteurs dans une variable document</translation>
    </message>
    <message>
        <source>Import title in a document variable</source>
        <translation>Importer le titre dans une variable document</translation>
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
    <name>vx::RssFeed</name>
    <message>
        <source>it is no RSS or Atom feed</source>
        <translation>ce n'est pas un flux RSS ou Atom</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>ligne %1 : %2</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 ne peut pas être lu : %2</translation>
    </message>
    <message>
        <source>%1 is larger than a feed can be</source>
        <translation>%1 est plus volumineux que ne peut l'être un flux</translation>
    </message>
    <message>
        <source>%1 is no feed address (http: or https:) nor a file</source>
        <translation>%1 n'est ni une adresse de flux (http: ou https:) ni un fichier</translation>
    </message>
    <message>
        <source>%1 cannot be read as a feed: %2</source>
        <translation>%1 ne peut pas être lu comme un flux : %2</translation>
    </message>
    <message>
        <source>The feed %1 holds no item.</source>
        <translation>Le flux %1 ne contient aucun élément.</translation>
    </message>
</context>
<context>
    <name>vx::SpssImport</name>
    <message>
        <source>variable %1 is out of order</source>
        <translation>la variable %1 n'est pas à sa place</translation>
    </message>
    <message>
        <source>case %1 does not fit the variables</source>
        <translation>le cas %1 ne correspond pas aux variables</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>mémoire insuffisante</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 ne peut pas être lu : %2</translation>
    </message>
    <message>
        <source>%1 is not an SPSS data file that can be read: %2</source>
        <translation>%1 n'est pas un fichier de données SPSS lisible : %2</translation>
    </message>
    <message>
        <source>Too many variables - maximum 2030</source>
        <translation>Trop de variables - 2030 au maximum</translation>
    </message>
    <message>
        <source>The import table %1 cannot be written: %2</source>
        <translation>La table d'importation %1 ne peut pas être écrite : %2</translation>
    </message>
</context>
<context>
    <name>vx::StataImport</name>
    <message>
        <source>Invalid file or version.</source>
        <translation>Fichier ou version non valide.</translation>
    </message>
    <message>
        <source>Too many variables - maximum 2030</source>
        <translation>Trop de variables - 2030 au maximum</translation>
    </message>
    <message>
        <source>The import table %1 cannot be written: %2</source>
        <translation>La table d'importation %1 ne peut pas être écrite : %2</translation>
    </message>
</context>
<context>
    <name>vx::TripleSImport</name>
    <message>
        <source>This is not a valid Triple-s file</source>
        <translation>Ce n'est pas un fichier Triple-S valide</translation>
    </message>
    <message>
        <source>%1 has no valid starting position.</source>
        <translation>%1 n'a pas de position de départ valide.</translation>
    </message>
    <message>
        <source>%1 end position is lower than start position.</source>
        <translation>La position de fin de %1 est inférieure à sa position de départ.</translation>
    </message>
    <message>
        <source>Variable %1 without a name.</source>
        <translation>Variable %1 sans nom.</translation>
    </message>
    <message>
        <source>%1 has no value codes.</source>
        <translation>%1 n'a pas de codes de valeur.</translation>
    </message>
    <message>
        <source>%1 size is too small to hold all values.</source>
        <translation>La taille de %1 est trop petite pour contenir toutes les valeurs.</translation>
    </message>
    <message>
        <source>%1 has no variable size defined</source>
        <translation>Aucune taille de variable n'est définie pour %1</translation>
    </message>
    <message>
        <source>%1 contains a non-numeric value</source>
        <translation>%1 contient une valeur non numérique</translation>
    </message>
    <message>
        <source>%1 has no subfield values.</source>
        <translation>%1 n'a pas de valeurs de sous-champ.</translation>
    </message>
    <message>
        <source>%1 size is invalid.</source>
        <translation>La taille de %1 n'est pas valide.</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 ne peut pas être lu : %2</translation>
    </message>
    <message>
        <source>%1 names the data file %2, which is not in its folder: put the data file beside the definition and import it again.</source>
        <translation>%1 désigne le fichier de données %2, qui n'est pas dans son dossier : placez le fichier de données à côté de la définition et importez-la de nouveau.</translation>
    </message>
    <message>
        <source>Unable to create data file<byte value="xd" />
%1</source>
        <translation>Impossible de créer le fichier de données<byte value="xd" />
%1</translation>
    </message>
    <message>
        <source>The import table %1 cannot be written: %2</source>
        <translation>La table d'importation %1 ne peut pas être écrite : %2</translation>
    </message>
    <message>
        <source>The structure file of %1 cannot be written</source>
        <translation>Le fichier de structure de %1 ne peut pas être écrit</translation>
    </message>
</context>
<context>
    <name>vx::XlsWorkbook</name>
    <message>
        <source>The sheet %1 is not read: its %2 rows of %3 columns pass the %4 cells of the setting "%5".</source>
        <translation>La feuille %1 n'est pas lue : ses %2 lignes de %3 colonnes dépassent les %4 cellules du réglage « %5 ».</translation>
    </message>
</context>
<context>
    <name>vx::XlsxImportDialog</name>
    <message>
        <source>Import </source>
        <translation>Importer </translation>
    </message>
    <message>
        <source>Sheet:</source>
        <translation>Feuille :</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tout</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Plage</translation>
    </message>
    <message>
        <source>Preview &gt;&gt;</source>
        <translation>Aperçu &gt;&gt;</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Not a valid range</source>
        <translation>Plage non valide</translation>
    </message>
    <message>
        <source>&lt;&lt; Preview</source>
        <translation>&lt;&lt; Aperçu</translation>
    </message>
    <message>
        <source>This XLS file is not fully Excel compatible!<byte value="xd" />
</source>
        <translation>Ce fichier XLS n'est pas entièrement compatible avec Excel !<byte value="xd" />
</translation>
    </message>
    <message>
        <source>Cannot read this XLSX file!<byte value="xd" />
</source>
        <translation>Impossible de lire ce fichier XLSX !<byte value="xd" />
</translation>
    </message>
</context>
<context>
    <name>vx::XlsxReader</name>
    <message>
        <source>Cannot read this XLSX file! (%1: no such file)</source>
        <translation>Impossible de lire ce fichier XLSX ! (%1 : fichier introuvable)</translation>
    </message>
    <message>
        <source>Cannot read this XLSX file! (%1)</source>
        <translation>Impossible de lire ce fichier XLSX ! (%1)</translation>
    </message>
    <message>
        <source>This XLSX file is not fully Excel compatible!</source>
        <translation>Ce fichier XLSX n'est pas entièrement compatible avec Excel !</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 de %2</translation>
    </message>
    <message>
        <source>Cannot read this XLSX file! (%1: %2, line %3)</source>
        <translation>Impossible de lire ce fichier XLSX ! (%1 : %2, ligne %3)</translation>
    </message>
    <message>
        <source>shared strings</source>
        <translation>chaînes partagées</translation>
    </message>
    <message>
        <source>Cannot read this XLSX file! (the sheet %1 is missing)</source>
        <translation>Impossible de lire ce fichier XLSX ! (la feuille %1 est absente)</translation>
    </message>
    <message>
        <source>The sheet %1 is not read: by row %2 its rows of %3 columns pass the %4 cells of the setting "%5".</source>
        <translation>La feuille %1 n'est pas lue : à la ligne %2, ses lignes de %3 colonnes dépassent les %4 cellules du paramètre « %5 ».</translation>
    </message>
    <message>
        <source>Cannot read this XLSX file! (sheet %1: %2)</source>
        <translation>Impossible de lire ce fichier XLSX ! (feuille %1 : %2)</translation>
    </message>
    <message>
        <source>Cannot read this XLSX file! (sheet %1: %2, line %3)</source>
        <translation>Impossible de lire ce fichier XLSX ! (feuille %1 : %2, ligne %3)</translation>
    </message>
</context>
<context>
    <name>vx::XpsReader</name>
    <message>
        <source>it is missing from the package or empty</source>
        <translation>elle est absente du paquet ou vide</translation>
    </message>
    <message>
        <source>it holds more than %1 elements</source>
        <translation>elle contient plus de %1 éléments</translation>
    </message>
    <message>
        <source>its elements are nested more than %1 levels deep</source>
        <translation>ses éléments sont imbriqués sur plus de %1 niveaux</translation>
    </message>
    <message>
        <source>it is no well-formed XML (%1, line %2)</source>
        <translation>ce n'est pas du XML bien formé (%1, ligne %2)</translation>
    </message>
    <message>
        <source>page %1 (%2) is left out: %3</source>
        <translation>la page %1 (%2) est omise : %3</translation>
    </message>
    <message>
        <source>its story fragment %1 cannot be read: %2</source>
        <translation>son fragment de récit %1 ne peut pas être lu : %2</translation>
    </message>
</context>
</TS>
