<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>vx::AccessImport</name>
    <message>
        <source>%1  Data type unrecognized: %2</source>
        <translation>%1  Tipo de datos no reconocido: %2</translation>
    </message>
    <message>
        <source>Too many variables - maximum 2030</source>
        <translation>Demasiadas variables: máximo 2030</translation>
    </message>
    <message>
        <source>The import table %1 cannot be written: %2</source>
        <translation>No se puede escribir la tabla de importación %1: %2</translation>
    </message>
</context>
<context>
    <name>vx::AccessImportDialog</name>
    <message>
        <source>Import Access table</source>
        <translation>Importar una tabla de Access</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Archivo:</translation>
    </message>
    <message>
        <source>Table:</source>
        <translation>Tabla:</translation>
    </message>
    <message>
        <source>Preview &gt;&gt;</source>
        <translation>Vista previa &gt;&gt;</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Not successful</source>
        <translation>Sin éxito</translation>
    </message>
    <message>
        <source>MS Access (*.mdb *.MDB *.accdb)</source>
        <translation>MS Access (*.mdb *.MDB *.accdb)</translation>
    </message>
    <message>
        <source>Preview &lt;&lt;</source>
        <translation>Vista previa &lt;&lt;</translation>
    </message>
</context>
<context>
    <name>vx::ArchiveParts</name>
    <message>
        <source>the part %1 is too large</source>
        <translation>la parte %1 es demasiado grande</translation>
    </message>
    <message>
        <source>its parts hold more than the %1 MB of the setting "%2"</source>
        <translation>sus partes contienen más de los %1 MB del parámetro «%2»</translation>
    </message>
    <message>
        <source>the part is too large</source>
        <translation>la parte es demasiado grande</translation>
    </message>
    <message>
        <source>the part %1 is missing</source>
        <translation>falta la parte %1</translation>
    </message>
    <message>
        <source>the part %1: %2</source>
        <translation>la parte %1: %2</translation>
    </message>
</context>
<context>
    <name>vx::ConversionWizard</name>
    <message>
        <source>No document could be converted.</source>
        <translation>No se pudo convertir ningún documento.</translation>
    </message>
</context>
<context>
    <name>vx::ConversionWizardWindow</name>
    <message>
        <source>Document Conversion Wizard</source>
        <translation>Asistente de conversión de documentos</translation>
    </message>
    <message>
        <source>1. Documents to convert (each becomes a case):</source>
        <translation>1. Documentos que convertir (cada uno se convierte en un caso):</translation>
    </message>
    <message>
        <source>Add documents...</source>
        <translation>Añadir documentos...</translation>
    </message>
    <message>
        <source>Add a folder...</source>
        <translation>Añadir una carpeta...</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Store the folder of each document (LOCATION)</source>
        <translation>Guardar la carpeta de cada documento (LOCATION)</translation>
    </message>
    <message>
        <source>Store the date of each document (CREATED)</source>
        <translation>Guardar la fecha de cada documento (CREATED)</translation>
    </message>
    <message>
        <source>2. Data file to create:</source>
        <translation>2. Archivo de datos que crear:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Examinar...</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Convertir</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Documents to convert</source>
        <translation>Documentos que convertir</translation>
    </message>
    <message>
        <source>Documents (*.pdf *.doc *.docx *.odt *.rtf *.txt *.htm *.html *.epub *.pptx *.xps);;All files (*)</source>
        <translation>Documentos (*.pdf *.doc *.docx *.odt *.rtf *.txt *.htm *.html *.epub *.pptx *.xps);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Folder of documents</source>
        <translation>Carpeta de documentos</translation>
    </message>
    <message>
        <source>Data file</source>
        <translation>Archivo de datos</translation>
    </message>
    <message>
        <source>Data file (*.dbf)</source>
        <translation>Archivo de datos (*.dbf)</translation>
    </message>
    <message>
        <source>%1 (%2 of %3)</source>
        <translation>%1 (%2 de %3)</translation>
    </message>
</context>
<context>
    <name>vx::DictionarySource</name>
    <message>
        <source>Cannot run %1: %2</source>
        <translation>No se puede ejecutar %1: %2</translation>
    </message>
    <message>
        <source>%1 did not finish in time.</source>
        <translation>%1 no terminó a tiempo.</translation>
    </message>
    <message>
        <source>The database holds no table.</source>
        <translation>La base de datos no contiene ninguna tabla.</translation>
    </message>
    <message>
        <source>Cannot import a dictionary from "%1" files.</source>
        <translation>No se puede importar un diccionario desde archivos «%1».</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>No se puede leer %1: %2</translation>
    </message>
</context>
<context>
    <name>vx::DocumentConversion</name>
    <message>
        <source>its part %1 is damaged: %2</source>
        <translation>su parte %1 está dañada: %2</translation>
    </message>
    <message>
        <source>%1 (line %2)</source>
        <translation>%1 (línea %2)</translation>
    </message>
    <message>
        <source>the conversion took longer than %1 seconds (setting "%2") and was stopped</source>
        <translation>la conversión tardó más de %1 segundos (parámetro «%2») y se detuvo</translation>
    </message>
    <message>
        <source>its text has %1</source>
        <translation>su texto tiene %1</translation>
    </message>
    <message>
        <source>it has %1</source>
        <translation>tiene %1</translation>
    </message>
    <message>
        <source>it is no MIME message that can be read</source>
        <translation>no es un mensaje MIME legible</translation>
    </message>
    <message>
        <source>its MIME parts are nested deeper than %1 levels</source>
        <translation>sus partes MIME están anidadas en más de %1 niveles</translation>
    </message>
    <message>
        <source>it holds no HTML part (looked for in the page and two levels of its multiparts)</source>
        <translation>no contiene ninguna parte HTML (buscada en la página y en dos niveles de sus partes múltiples)</translation>
    </message>
</context>
<context>
    <name>vx::DocumentListDialogs</name>
    <message>
        <source>Documents (*.rtf *.doc *.docx *.odt *.txt *.htm *.html *.mht *.mhtml *.epub *.pptx *.ppt *.pdf *.xps *.wpd *.wri *.trs);;Pictures (*.jpg *.jpeg *.png *.bmp *.gif *.wmf);;All files (*)</source>
        <translation>Documentos (*.rtf *.doc *.docx *.odt *.txt *.htm *.html *.mht *.mhtml *.epub *.pptx *.ppt *.pdf *.xps *.wpd *.wri *.trs);;Imágenes (*.jpg *.jpeg *.png *.bmp *.gif *.wmf);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Documentos</translation>
    </message>
    <message>
        <source>Save the new project as</source>
        <translation>Guardar el nuevo proyecto como</translation>
    </message>
    <message>
        <source>Project file (*.qpj)</source>
        <translation>Archivo de proyecto (*.qpj)</translation>
    </message>
    <message>
        <source>Could not create table</source>
        <translation>No se pudo crear la tabla</translation>
    </message>
    <message>
        <source>No document variable in the current project. Cannot import documents!</source>
        <translation>El proyecto actual no tiene ninguna variable de documento. ¡No se pueden importar documentos!</translation>
    </message>
    <message>
        <source>Cases can be added to a project table only.</source>
        <translation>Solo se pueden añadir casos a una tabla de proyecto.</translation>
    </message>
</context>
<context>
    <name>vx::DocumentListImport</name>
    <message>
        <source>The project is made with the %1 file(s) that could be read.</source>
        <translation>El proyecto se crea con los %1 archivo(s) que se pudieron leer.</translation>
    </message>
    <message>
        <source>The project is made without cases: none of the files could be read.</source>
        <translation>El proyecto se crea sin casos: no se pudo leer ninguno de los archivos.</translation>
    </message>
    <message>
        <source>The data file is written with the %1 file(s) that could be read.</source>
        <translation>El archivo de datos se escribe con los %1 archivo(s) que se pudieron leer.</translation>
    </message>
    <message>
        <source>The data file is written without cases: none of the files could be read.</source>
        <translation>El archivo de datos se escribe sin casos: no se pudo leer ninguno de los archivos.</translation>
    </message>
    <message>
        <source>The %1 file(s) that could be read are added as cases.</source>
        <translation>Los %1 archivo(s) que se pudieron leer se añaden como casos.</translation>
    </message>
    <message>
        <source>No case is added: none of the files could be read.</source>
        <translation>No se añade ningún caso: no se pudo leer ninguno de los archivos.</translation>
    </message>
    <message>
        <source>The following %1 file(s) could not be imported:<byte value="xd" />
<byte value="xd" />
</source>
        <translation>No se pudieron importar los %1 archivo(s) siguientes:<byte value="xd" />
<byte value="xd" />
</translation>
    </message>
    <message>
        <source>Parts of %1 imported file(s) were left out:<byte value="xd" />
<byte value="xd" />
</source>
        <translation>Se omitieron partes de %1 archivo(s) importado(s):<byte value="xd" />
<byte value="xd" />
</translation>
    </message>
    <message>
        <source>Could not create table: %1</source>
        <translation>No se pudo crear la tabla: %1</translation>
    </message>
    <message>
        <source>The structure file of %1 cannot be written</source>
        <translation>No se puede escribir el archivo de estructura de %1</translation>
    </message>
</context>
<context>
    <name>vx::DocumentVariablesDialog</name>
    <message>
        <source>Variable Selection</source>
        <translation>Selección de variables</translation>
    </message>
    <message>
        <source>Store file name in:</source>
        <translation>Guardar el nombre de archivo en:</translation>
    </message>
    <message>
        <source>Store file location in:</source>
        <translation>Guardar la ubicación del archivo en:</translation>
    </message>
    <message>
        <source>Store document in:</source>
        <translation>Guardar el documento en:</translation>
    </message>
    <message>
        <source>&lt;none&gt;</source>
        <translation>&lt;ninguna&gt;</translation>
    </message>
    <message>
        <source>Locations and file names cannot be stored in the same variable!</source>
        <translation>¡Las ubicaciones y los nombres de archivo no se pueden guardar en la misma variable!</translation>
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
        <translation>Tipo de referencia</translation>
    </message>
    <message>
        <source>Text Styles</source>
        <translation>Estilos de texto</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Autor</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Año</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Páginas</translation>
    </message>
    <message>
        <source>Secondary Title</source>
        <translation>Título secundario</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volumen</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Number Of Volumes</source>
        <translation>Número de volúmenes</translation>
    </message>
    <message>
        <source>Secondary Author</source>
        <translation>Autor secundario</translation>
    </message>
    <message>
        <source>Place Published</source>
        <translation>Lugar de publicación</translation>
    </message>
    <message>
        <source>Publisher</source>
        <translation>Editorial</translation>
    </message>
    <message>
        <source>Subsidiary Author</source>
        <translation>Autor subsidiario</translation>
    </message>
    <message>
        <source>Edition</source>
        <translation>Edición</translation>
    </message>
    <message>
        <source>Keywords</source>
        <translation>Palabras clave</translation>
    </message>
    <message>
        <source>Type Of Work</source>
        <translation>Tipo de obra</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Abstract</source>
        <translation>Resumen</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Etiqueta</translation>
    </message>
    <message>
        <source>Url</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Tertiary Title</source>
        <translation>Título terciario</translation>
    </message>
    <message>
        <source>Tertiary Author</source>
        <translation>Autor terciario</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notas</translation>
    </message>
    <message>
        <source>ISBN</source>
        <translation>ISBN</translation>
    </message>
    <message>
        <source>Custom 1</source>
        <translation>Personalizado 1</translation>
    </message>
    <message>
        <source>Custom 2</source>
        <translation>Personalizado 2</translation>
    </message>
    <message>
        <source>Custom 3</source>
        <translation>Personalizado 3</translation>
    </message>
    <message>
        <source>Custom 4</source>
        <translation>Personalizado 4</translation>
    </message>
    <message>
        <source>Alternate Title</source>
        <translation>Título alternativo</translation>
    </message>
    <message>
        <source>Accession Number</source>
        <translation>Número de acceso</translation>
    </message>
    <message>
        <source>Call Number</source>
        <translation>Signatura</translation>
    </message>
    <message>
        <source>Short Title</source>
        <translation>Título abreviado</translation>
    </message>
    <message>
        <source>Custom 5</source>
        <translation>Personalizado 5</translation>
    </message>
    <message>
        <source>Custom 6</source>
        <translation>Personalizado 6</translation>
    </message>
    <message>
        <source>Section</source>
        <translation>Sección</translation>
    </message>
    <message>
        <source>Original Publication</source>
        <translation>Publicación original</translation>
    </message>
    <message>
        <source>Reprint Edition</source>
        <translation>Edición de reimpresión</translation>
    </message>
    <message>
        <source>Reviewed Item</source>
        <translation>Obra reseñada</translation>
    </message>
    <message>
        <source>Author Address</source>
        <translation>Dirección del autor</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Imagen</translation>
    </message>
    <message>
        <source>Caption</source>
        <translation>Leyenda</translation>
    </message>
    <message>
        <source>Custom 7</source>
        <translation>Personalizado 7</translation>
    </message>
    <message>
        <source>Electronic Resource Number</source>
        <translation>Número de recurso electrónico (DOI)</translation>
    </message>
    <message>
        <source>Link To PDF</source>
        <translation>Enlace al PDF</translation>
    </message>
    <message>
        <source>Translated Author</source>
        <translation>Autor traducido</translation>
    </message>
    <message>
        <source>Translated Title</source>
        <translation>Título traducido</translation>
    </message>
    <message>
        <source>Name Of Database</source>
        <translation>Nombre de la base de datos</translation>
    </message>
    <message>
        <source>Database Provider</source>
        <translation>Proveedor de la base de datos</translation>
    </message>
    <message>
        <source>Research Notes</source>
        <translation>Notas de investigación</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Access Date</source>
        <translation>Fecha de acceso</translation>
    </message>
    <message>
        <source>Last Modified Date</source>
        <translation>Fecha de última modificación</translation>
    </message>
</context>
<context>
    <name>vx::EndNoteImport</name>
    <message>
        <source>The record file %1 cannot be written: %2</source>
        <translation>No se puede escribir el archivo de registros %1: %2</translation>
    </message>
    <message>
        <source>Reading Endnote data file</source>
        <translation>Lectura del archivo de datos de EndNote</translation>
    </message>
    <message>
        <source>The record file %1 cannot be read: %2</source>
        <translation>No se puede leer el archivo de registros %1: %2</translation>
    </message>
    <message>
        <source>Creating Marrowby project</source>
        <translation>Creación del proyecto Marrowby</translation>
    </message>
    <message>
        <source>Downloading: %1</source>
        <translation>Descargando: %1</translation>
    </message>
    <message>
        <source>The structure file of %1 cannot be written</source>
        <translation>No se puede escribir el archivo de estructura de %1</translation>
    </message>
    <message>
        <source>The import table %1 cannot be written: %2</source>
        <translation>No se puede escribir la tabla de importación %1: %2</translation>
    </message>
</context>
<context>
    <name>vx::EndNoteImportDialog</name>
    <message>
        <source>Select the variables</source>
        <translation>Seleccionar las variables</translation>
    </message>
    <message>
        <source>Variables</source>
        <translation>Variables</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Grupos</translation>
    </message>
    <message>
        <source>Import Documents</source>
        <translation>Importar los documentos</translation>
    </message>
    <message>
        <source>Remove Images</source>
        <translation>Eliminar las imágenes</translation>
    </message>
    <message>
        <source>On disk only</source>
        <translation>Solo en disco</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Check All</source>
        <translation>Marcar todo</translation>
    </message>
    <message>
        <source>Uncheck All</source>
        <translation>Desmarcar todo</translation>
    </message>
    <message>
        <source>Check all groups</source>
        <translation>Marcar todos los grupos</translation>
    </message>
    <message>
        <source>Uncheck all groups</source>
        <translation>Desmarcar todos los grupos</translation>
    </message>
    <message>
        <source>All References</source>
        <translation>Todas las referencias</translation>
    </message>
    <message>
        <source>All Groups</source>
        <translation>Todos los grupos</translation>
    </message>
</context>
<context>
    <name>vx::EndNoteLibrary</name>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>No se puede leer %1: %2</translation>
    </message>
    <message>
        <source>%1 does not exist</source>
        <translation>%1 no existe</translation>
    </message>
    <message>
        <source>The folder %1 cannot be made</source>
        <translation>No se puede crear la carpeta %1</translation>
    </message>
    <message>
        <source>%1 cannot be unpacked</source>
        <translation>No se puede descomprimir %1</translation>
    </message>
    <message>
        <source>%1 holds no reference table</source>
        <translation>%1 no contiene ninguna tabla de referencias</translation>
    </message>
</context>
<context>
    <name>vx::ImportDictionaryDialog</name>
    <message>
        <source>Import Dictionary</source>
        <translation>Importar un diccionario</translation>
    </message>
    <message>
        <source>Table:</source>
        <translation>Tabla:</translation>
    </message>
    <message>
        <source>Main Categories</source>
        <translation>Categorías principales</translation>
    </message>
    <message>
        <source>Subcategories Level 2 (optional)</source>
        <translation>Subcategorías de nivel 2 (opcional)</translation>
    </message>
    <message>
        <source>Subcategories Level 3 (optional)</source>
        <translation>Subcategorías de nivel 3 (opcional)</translation>
    </message>
    <message>
        <source>Subcategories Level 4 (optional)</source>
        <translation>Subcategorías de nivel 4 (opcional)</translation>
    </message>
    <message>
        <source>Words &amp;&amp; Phrases</source>
        <translation>Palabras &amp;&amp; frases</translation>
    </message>
    <message>
        <source>Weight (optional)</source>
        <translation>Ponderación (opcional)</translation>
    </message>
    <message>
        <source>Sparse entry of categories</source>
        <translation>Entrada dispersa de categorías</translation>
    </message>
    <message>
        <source>Column already used!</source>
        <translation>¡Columna ya utilizada!</translation>
    </message>
</context>
<context>
    <name>vx::ImportDispatch</name>
    <message>
        <source>%1 is not read: the quoted cell that starts on line %2 has no closing quote.</source>
        <translation>%1 no se lee: la celda entre comillas que empieza en la línea %2 no tiene comilla de cierre.</translation>
    </message>
    <message>
        <source>MBox e-mail</source>
        <translation>Correo MBox</translation>
    </message>
    <message>
        <source>The sheet %1 holds no data.</source>
        <translation>La hoja %1 no contiene datos.</translation>
    </message>
    <message>
        <source>Unknown file extension</source>
        <translation>Extensión de archivo desconocida</translation>
    </message>
    <message>
        <source>%1 cannot be imported: this program has no reader for this kind of file.</source>
        <translation>No se puede importar %1: este programa no tiene lector para este tipo de archivo.</translation>
    </message>
    <message>
        <source>%1 is not read: the quoted cell that starts on line %2 is larger than %3 MB; a closing quote may be missing.</source>
        <translation>No se lee %1: la celda entre comillas que empieza en la línea %2 supera los %3 MB; quizá falte una comilla de cierre.</translation>
    </message>
    <message>
        <source>%1 holds no data.</source>
        <translation>%1 no contiene datos.</translation>
    </message>
    <message>
        <source>This XLS file is not fully Excel compatible!<byte value="xd" />
</source>
        <translation>¡Este archivo XLS no es totalmente compatible con Excel!<byte value="xd" />
</translation>
    </message>
    <message>
        <source>%1 files cannot be imported in this version of the program.</source>
        <translation>Los archivos %1 no se pueden importar en esta versión del programa.</translation>
    </message>
    <message>
        <source>The new project cannot be made: %1</source>
        <translation>No se puede crear el nuevo proyecto: %1</translation>
    </message>
    <message>
        <source>File saving failed for %1<byte value="xd" />
The backup %2 cannot be written.</source>
        <translation>Error al guardar %1<byte value="xd" />
No se puede escribir la copia de seguridad %2.</translation>
    </message>
</context>
<context>
    <name>vx::ImportOptionsDialog</name>
    <message>
        <source>Importation Options</source>
        <translation>Opciones de importación</translation>
    </message>
    <message>
        <source>Document Importation</source>
        <translation>Importación de documentos</translation>
    </message>
    <message>
        <source>Remove Images</source>
        <translation>Eliminar las imágenes</translation>
    </message>
    <message>
        <source>Remove text formatting</source>
        <translation>Eliminar el formato del texto</translation>
    </message>
    <message>
        <source>Fast PDF Importation (plain text)</source>
        <translation>Importación rápida de PDF (texto sin formato)</translation>
    </message>
    <message>
        <source>Importation</source>
        <translation>Importación</translation>
    </message>
    <message>
        <source>Import file location</source>
        <translation>Importar la ubicación del archivo</translation>
    </message>
    <message>
        <source>Import creation date &amp;&amp; time</source>
        <translation>Importar la fecha &amp;&amp; hora de creación</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel </source>
        <translation>Cancelar </translation>
    </message>
    <message>
        <source>WARNING! Importing PDF files with image can take a large amount of time and will slow down Verbarix!</source>
        <translation>¡ATENCIÓN! Importar archivos PDF con imágenes puede llevar mucho tiempo y ralentizará Verbarix.</translation>
    </message>
</context>
<context>
    <name>vx::ImportTable</name>
    <message>
        <source>Too many variables - maximum 2030</source>
        <translation>Demasiadas variables: máximo 2030</translation>
    </message>
    <message>
        <source>The file holds no column to import</source>
        <translation>El archivo no contiene ninguna columna que importar</translation>
    </message>
    <message>
        <source>The import table %1 cannot be written: %2</source>
        <translation>No se puede escribir la tabla de importación %1: %2</translation>
    </message>
    <message>
        <source>The structure file of %1 cannot be written</source>
        <translation>No se puede escribir el archivo de estructura de %1</translation>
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
        <translation>Enviado a</translation>
    </message>
    <message>
        <source>CC</source>
        <translation>CC</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Asunto</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Body</source>
        <translation>Cuerpo</translation>
    </message>
    <message>
        <source>Sender IP Address</source>
        <translation>Dirección IP del remitente</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Carpeta</translation>
    </message>
    <message>
        <source>From Name</source>
        <translation>Nombre del remitente</translation>
    </message>
    <message>
        <source>From Email</source>
        <translation>Correo del remitente</translation>
    </message>
    <message>
        <source>BCC</source>
        <translation>CCO</translation>
    </message>
    <message>
        <source>Received Time</source>
        <translation>Hora de recepción</translation>
    </message>
    <message>
        <source>Sent On</source>
        <translation>Enviado el</translation>
    </message>
    <message>
        <source>Importance</source>
        <translation>Importancia</translation>
    </message>
</context>
<context>
    <name>vx::MailTable</name>
    <message>
        <source>The mail records cannot be stored in %1: %2</source>
        <translation>No se pueden almacenar los registros de correo en %1: %2</translation>
    </message>
    <message>
        <source>Creating Verbarix project</source>
        <translation>Creación del proyecto Verbarix</translation>
    </message>
    <message>
        <source>The mail records cannot be stored: %1</source>
        <translation>No se pueden almacenar los registros de correo: %1</translation>
    </message>
    <message>
        <source>The mail records cannot be read back from %1</source>
        <translation>No se pueden volver a leer los registros de correo desde %1</translation>
    </message>
    <message>
        <source>The import table %1 cannot be written: %2</source>
        <translation>No se puede escribir la tabla de importación %1: %2</translation>
    </message>
    <message>
        <source>The structure file of %1 cannot be written</source>
        <translation>No se puede escribir el archivo de estructura de %1</translation>
    </message>
</context>
<context>
    <name>vx::MboxImport</name>
    <message>
        <source>it has %1</source>
        <translation>tiene %1</translation>
    </message>
    <message>
        <source>it needs more memory than is free</source>
        <translation>necesita más memoria de la que hay libre</translation>
    </message>
    <message>
        <source>message %1 is larger than %2 MB (the setting "%3") and was left out.</source>
        <translation>el mensaje %1 supera los %2 MB (el parámetro «%3») y se omitió.</translation>
    </message>
    <message>
        <source>message %1 is larger than %2 MB and was left out.</source>
        <translation>el mensaje %1 supera los %2 MB y se omitió.</translation>
    </message>
    <message>
        <source>Error loading stream.</source>
        <translation>Error al cargar el flujo.</translation>
    </message>
    <message>
        <source>message %1</source>
        <translation>mensaje %1</translation>
    </message>
    <message>
        <source>message %1 ("%2")</source>
        <translation>mensaje %1 («%2»)</translation>
    </message>
    <message>
        <source>the body of %1 is not stored: %2.</source>
        <translation>el cuerpo de %1 no se guarda: %2.</translation>
    </message>
    <message>
        <source>a message needs more memory than is free</source>
        <translation>un mensaje necesita más memoria de la que hay libre</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>No se puede leer %1: %2</translation>
    </message>
    <message>
        <source>The messages of %1 cannot be read: %2</source>
        <translation>No se pueden leer los mensajes de %1: %2</translation>
    </message>
</context>
<context>
    <name>vx::MboxImportDialog</name>
    <message>
        <source>Import Mbox</source>
        <translation>Importar un buzón MBox</translation>
    </message>
    <message>
        <source>Select Fields</source>
        <translation>Seleccionar los campos</translation>
    </message>
    <message>
        <source>Unread Only</source>
        <translation>Solo no leídos</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>Check All</source>
        <translation>Marcar todo</translation>
    </message>
    <message>
        <source>Uncheck All</source>
        <translation>Desmarcar todo</translation>
    </message>
    <message>
        <source>No Emails.</source>
        <translation>Ningún correo.</translation>
    </message>
</context>
<context>
    <name>vx::MonitorDialog</name>
    <message>
        <source>Monitoring Settings</source>
        <translation>Configuración de la supervisión</translation>
    </message>
    <message>
        <source>No Monitoring</source>
        <translation>Sin supervisión</translation>
    </message>
    <message>
        <source>Monitor new documents or images stored in designated folder</source>
        <translation>Supervisar los nuevos documentos o imágenes guardados en la carpeta designada</translation>
    </message>
    <message>
        <source>Monitor data files for changes:</source>
        <translation>Supervisar los cambios de los archivos de datos:</translation>
    </message>
    <message>
        <source>Monitor from original online source:</source>
        <translation>Supervisar desde la fuente en línea original:</translation>
    </message>
    <message>
        <source>Folder to monitor:</source>
        <translation>Carpeta que supervisar:</translation>
    </message>
    <message>
        <source>Browse system for default project folder</source>
        <translation>Examinar el sistema para elegir la carpeta</translation>
    </message>
    <message>
        <source>Store in variable:</source>
        <translation>Guardar en la variable:</translation>
    </message>
    <message>
        <source>Store file name:</source>
        <translation>Guardar el nombre de archivo:</translation>
    </message>
    <message>
        <source>After importation:</source>
        <translation>Después de la importación:</translation>
    </message>
    <message>
        <source>Delete files</source>
        <translation>Eliminar los archivos</translation>
    </message>
    <message>
        <source>Move files to a folder</source>
        <translation>Mover los archivos a una carpeta</translation>
    </message>
    <message>
        <source>Leave files in place</source>
        <translation>Dejar los archivos en su sitio</translation>
    </message>
    <message>
        <source>Required variables:</source>
        <translation>Variables obligatorias:</translation>
    </message>
    <message>
        <source>Optional variables:</source>
        <translation>Variables opcionales:</translation>
    </message>
    <message>
        <source>Every:</source>
        <translation>Cada:</translation>
    </message>
    <message>
        <source>Runs</source>
        <translation>Ejecuciones</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Días</translation>
    </message>
    <message>
        <source>Weeks</source>
        <translation>Semanas</translation>
    </message>
    <message>
        <source>Months</source>
        <translation>Meses</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Check Now</source>
        <translation>Comprobar ahora</translation>
    </message>
    <message>
        <source>Document storage folder</source>
        <translation>Carpeta de almacenamiento de documentos</translation>
    </message>
    <message>
        <source>&lt;none&gt;</source>
        <translation>&lt;ninguna&gt;</translation>
    </message>
</context>
<context>
    <name>vx::Monitoring</name>
    <message>
        <source>Each file imported is then DELETED from this folder.</source>
        <translation>A continuación, cada archivo importado se ELIMINA de esta carpeta.</translation>
    </message>
    <message>
        <source>Each file imported is then moved to %1.</source>
        <translation>A continuación, cada archivo importado se mueve a %1.</translation>
    </message>
    <message>
        <source>The files imported are left in place.</source>
        <translation>Los archivos importados se dejan en su sitio.</translation>
    </message>
    <message>
        <source>The project %1 asks to take new cases from the archive
%2
and then to DELETE it, with the article files it names in its folder.

You have not confirmed this source for this project on this computer. Take the new cases from it?</source>
        <translation>El proyecto %1 pide tomar nuevos casos del archivo comprimido
%2
y después ELIMINARLO, con los archivos de artículos que nombra en su carpeta.

No ha confirmado esta fuente para este proyecto en este equipo. ¿Tomar los nuevos casos?</translation>
    </message>
    <message>
        <source>The project %1 asks to monitor the folder
%2
and to import the new documents found there. %3

You have not confirmed this folder for this project on this computer. Monitor this folder?</source>
        <translation>El proyecto %1 pide supervisar la carpeta
%2
e importar los nuevos documentos que contenga. %3

No ha confirmado esta carpeta para este proyecto en este equipo. ¿Supervisar esta carpeta?</translation>
    </message>
    <message>
        <source>The documents of %1 cannot be imported: the monitoring settings name no document variable of this project ("%2"). Choose one in Monitoring Settings.</source>
        <translation>No se pueden importar los documentos de %1: la configuración de la supervisión no indica ninguna variable de documento de este proyecto («%2»). Elija una en Configuración de la supervisión.</translation>
    </message>
    <message>
        <source>%1 new file(s) found in %2! Do you want to import them?
%3</source>
        <translation>¡Se encontraron %1 archivo(s) nuevo(s) en %2! ¿Desea importarlos?
%3</translation>
    </message>
    <message>
        <source>Importing file %1</source>
        <translation>Importando el archivo %1</translation>
    </message>
    <message>
        <source>These files could not be moved to %1 and were left in place:<byte value="xd" />
%2</source>
        <translation>Estos archivos no se pudieron mover a %1 y se dejaron en su sitio:<byte value="xd" />
%2</translation>
    </message>
    <message>
        <source>No new case!</source>
        <translation>¡Ningún caso nuevo!</translation>
    </message>
    <message>
        <source>Do you want to import %1 new cases</source>
        <translation>¿Desea importar %1 casos nuevos</translation>
    </message>
    <message>
        <source>Importation</source>
        <translation>Importación</translation>
    </message>
    <message>
        <source>%1 of the %2 new cases could not be added to %3: %4</source>
        <translation>No se pudieron añadir %1 de los %2 casos nuevos a %3: %4</translation>
    </message>
    <message>
        <source>Does not exists!</source>
        <translation>¡No existe!</translation>
    </message>
    <message>
        <source>File not modified</source>
        <translation>Archivo no modificado</translation>
    </message>
    <message>
        <source>The file %1 has been modified. Do you want to append new cases (if any)?</source>
        <translation>El archivo %1 se ha modificado. ¿Desea añadir los casos nuevos (si los hay)?</translation>
    </message>
</context>
<context>
    <name>vx::MyIsamTable</name>
    <message>
        <source>no table definition (the first bytes are not FE 01)</source>
        <translation>no hay definición de tabla (los primeros bytes no son FE 01)</translation>
    </message>
    <message>
        <source>the definition ends before the position of its form information</source>
        <translation>la definición termina antes de la posición de su información de formulario</translation>
    </message>
    <message>
        <source>the form information at %1 lies outside the definition</source>
        <translation>la información de formulario en %1 está fuera de la definición</translation>
    </message>
    <message>
        <source>the definition's %1 fields run past its end</source>
        <translation>los %1 campos de la definición sobrepasan su final</translation>
    </message>
    <message>
        <source>the definition's field names are missing at %1</source>
        <translation>faltan los nombres de campo de la definición en %1</translation>
    </message>
    <message>
        <source>the definition holds fewer names than its %1 fields</source>
        <translation>la definición contiene menos nombres que sus %1 campos</translation>
    </message>
</context>
<context>
    <name>vx::NewProjectDialog</name>
    <message>
        <source>All data format|*.mdb;*.xls;*.xlsx;*.tab;*.csv;*.sav;*.sss;*.xml;*.ris;*.dta;*.tsv;*.enl;*.mbox|MS Access (*.mdb)|*.mdb;*.accdb|MS Excel (*.xls;*.xlsx)|*.xls;*.xlsx|Tab delimited (*.tab, *.tsv)|*.tab;*.tsv|Comma delimited (*.csv)|*.csv|SPSS for Windows (*.sav)|*.sav|Triple-S (*.sss;*.xml)|*.sss;*.xml|Reference file (*.ris;*.txt)|*.ris;*.txt|Stata 8 to 15 (*.dta)|*.dta|EndNote (*.enl)|*.enl|MBox eMail (*.mbox)|*.mbox</source>
        <translation>Todos los formatos de datos|*.mdb;*.xls;*.xlsx;*.tab;*.csv;*.sav;*.sss;*.xml;*.ris;*.dta;*.tsv;*.enl;*.mbox|MS Access (*.mdb)|*.mdb;*.accdb|MS Excel (*.xls;*.xlsx)|*.xls;*.xlsx|Delimitado por tabulaciones (*.tab, *.tsv)|*.tab;*.tsv|Delimitado por comas (*.csv)|*.csv|SPSS para Windows (*.sav)|*.sav|Triple-S (*.sss;*.xml)|*.sss;*.xml|Archivo de referencias (*.ris;*.txt)|*.ris;*.txt|Stata 8 a 15 (*.dta)|*.dta|EndNote (*.enl)|*.enl|Correo MBox (*.mbox)|*.mbox</translation>
    </message>
    <message>
        <source>Import data file</source>
        <translation>Importar un archivo de datos</translation>
    </message>
    <message>
        <source>Save the new project as</source>
        <translation>Guardar el nuevo proyecto como</translation>
    </message>
    <message>
        <source>Project file (*.qpj)</source>
        <translation>Archivo de proyecto (*.qpj)</translation>
    </message>
    <message>
        <source>RSS Feed</source>
        <translation>Fuente RSS</translation>
    </message>
    <message>
        <source>Feed file or address:</source>
        <translation>Archivo o dirección de la fuente:</translation>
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
        <translation>Valores separados por comas (*.csv)|*.csv</translation>
    </message>
    <message>
        <source>Tab Separated Value (*.txt;*.tsv;*.tab)|*.tsv;*.txt;*.tab</source>
        <translation>Valores separados por tabulaciones (*.txt;*.tsv;*.tab)|*.tsv;*.txt;*.tab</translation>
    </message>
    <message>
        <source>SPSS data file (*.sav)|*.sav</source>
        <translation>Archivo de datos SPSS (*.sav)|*.sav</translation>
    </message>
    <message>
        <source>Stata file (*.dta)|*.dta</source>
        <translation>Archivo Stata (*.dta)|*.dta</translation>
    </message>
    <message>
        <source>Triple-S XML files (*.sss)|*.sss</source>
        <translation>Archivos XML Triple-S (*.sss)|*.sss</translation>
    </message>
    <message>
        <source>EndNote (*.enl;*.enlx)|*.enl;*.enlx</source>
        <translation>EndNote (*.enl;*.enlx)|*.enl;*.enlx</translation>
    </message>
    <message>
        <source>RIS file (*.ris)|*.ris</source>
        <translation>Archivo RIS (*.ris)|*.ris</translation>
    </message>
    <message>
        <source>MBox (*.mbox)|*.mbox</source>
        <translation>MBox (*.mbox)|*.mbox</translation>
    </message>
    <message>
        <source>Personal Storage Table (*.pst)|*.pst</source>
        <translation>Archivo de almacenamiento personal (*.pst)|*.pst</translation>
    </message>
    <message>
        <source>MSG Files|*.msg</source>
        <translation>Archivos MSG|*.msg</translation>
    </message>
    <message>
        <source>MRW XML (*.xml)|*.xml</source>
        <translation>XML MRW (*.xml)|*.xml</translation>
    </message>
    <message>
        <source>%1 is not available: this program cannot reach this online source.</source>
        <translation>%1 no está disponible: este programa no puede acceder a esta fuente en línea.</translation>
    </message>
    <message>
        <source>New project</source>
        <translation>Nuevo proyecto</translation>
    </message>
    <message>
        <source>Create a project from a list of documents</source>
        <translation>Crear un proyecto a partir de una lista de documentos</translation>
    </message>
    <message>
        <source>&amp;Import from datafiles or web services</source>
        <translation>&amp;Importar desde archivos de datos o servicios web</translation>
    </message>
    <message>
        <source>Run Document Conversion &amp;Wizard</source>
        <translation>Ejecutar el &amp;asistente de conversión de documentos</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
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
        <translation>Valores separados por comas...</translation>
    </message>
    <message>
        <source>Tab Separated Value...</source>
        <translation>Valores separados por tabulaciones...</translation>
    </message>
    <message>
        <source>Statistical Software</source>
        <translation>Software estadístico</translation>
    </message>
    <message>
        <source>SPSS data file...</source>
        <translation>Archivo de datos SPSS...</translation>
    </message>
    <message>
        <source>Stata v8 to v15 data file...</source>
        <translation>Archivo de datos Stata v8 a v15...</translation>
    </message>
    <message>
        <source>Survey</source>
        <translation>Encuestas</translation>
    </message>
    <message>
        <source>TripleS v1.2 ...</source>
        <translation>Triple-S v1.2 ...</translation>
    </message>
    <message>
        <source>Reference Managers</source>
        <translation>Gestores de referencias</translation>
    </message>
    <message>
        <source>Endnote...</source>
        <translation>EndNote...</translation>
    </message>
    <message>
        <source>RIS file...</source>
        <translation>Archivo RIS...</translation>
    </message>
    <message>
        <source>E-Mails</source>
        <translation>Correos electrónicos</translation>
    </message>
    <message>
        <source>MBox...</source>
        <translation>MBox...</translation>
    </message>
    <message>
        <source>Social Media</source>
        <translation>Redes sociales</translation>
    </message>
    <message>
        <source>RSS Feed...</source>
        <translation>Fuente RSS...</translation>
    </message>
    <message>
        <source>Outlook...</source>
        <translation>Outlook...</translation>
    </message>
    <message>
        <source>Account...</source>
        <translation>Cuenta...</translation>
    </message>
    <message>
        <source>The import of a mail account is not available: this program cannot reach the mail system's profiles.</source>
        <translation>La importación de una cuenta de correo no está disponible: este programa no puede acceder a los perfiles del sistema de correo.</translation>
    </message>
    <message>
        <source>PST file...</source>
        <translation>Archivo PST...</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Otros</translation>
    </message>
    <message>
        <source>ODBC Connection...</source>
        <translation>Conexión ODBC...</translation>
    </message>
    <message>
        <source>XML file...</source>
        <translation>Archivo XML...</translation>
    </message>
    <message>
        <source>News</source>
        <translation>Noticias</translation>
    </message>
    <message>
        <source>Internet connection forbidden!</source>
        <translation>¡Conexión a Internet prohibida!</translation>
    </message>
</context>
<context>
    <name>vx::PdfConversion</name>
    <message>
        <source>  (%1 of %2 pages)</source>
        <translation>  (página %1 de %2)</translation>
    </message>
</context>
<context>
    <name>vx::PstImport</name>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>No se puede leer %1: %2</translation>
    </message>
</context>
<context>
    <name>vx::PstImportDialog</name>
    <message>
        <source>Import from Outlook</source>
        <translation>Importar desde Outlook</translation>
    </message>
    <message>
        <source>Folders:</source>
        <translation>Carpetas:</translation>
    </message>
    <message>
        <source>Variables</source>
        <translation>Variables</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Check Subfolders</source>
        <translation>Marcar las subcarpetas</translation>
    </message>
    <message>
        <source>Uncheck Subfolders</source>
        <translation>Desmarcar las subcarpetas</translation>
    </message>
    <message>
        <source>Check All</source>
        <translation>Marcar todo</translation>
    </message>
    <message>
        <source>Uncheck All</source>
        <translation>Desmarcar todo</translation>
    </message>
    <message>
        <source>No field selected.</source>
        <translation>Ningún campo seleccionado.</translation>
    </message>
    <message>
        <source>No Folder selected.</source>
        <translation>Ninguna carpeta seleccionada.</translation>
    </message>
    <message>
        <source>No Emails.</source>
        <translation>Ningún correo.</translation>
    </message>
    <message>
        <source>Import From %1</source>
        <translation>Importando desde %1</translation>
    </message>
    <message>
        <source>Unable to retrieve emails.</source>
        <translation>No se pueden recuperar los correos.</translation>
    </message>
    <message>
        <source>Unable to create the project.</source>
        <translation>No se puede crear el proyecto.</translation>
    </message>
    <message>
        <source>Invalid File.</source>
        <translation>Archivo no válido.</translation>
    </message>
    <message>
        <source>Opening PST</source>
        <translation>Apertura del archivo PST</translation>
    </message>
    <message>
        <source>Cannot open "Personal Information Store"</source>
        <translation>No se puede abrir «Personal Information Store»</translation>
    </message>
    <message>
        <source>Getting Folders</source>
        <translation>Lectura de las carpetas</translation>
    </message>
</context>
<context>
    <name>vx::QueryImport</name>
    <message>
        <source>unknown error</source>
        <translation>error desconocido</translation>
    </message>
    <message>
        <source>The %1 driver of Qt SQL is not installed.</source>
        <translation>El controlador %1 de Qt SQL no está instalado.</translation>
    </message>
    <message>
        <source>"%1" is not a data source name.</source>
        <translation>«%1» no es un nombre de origen de datos.</translation>
    </message>
    <message>
        <source>A user name or password with ";" cannot be passed to an ODBC data source safely.</source>
        <translation>Un nombre de usuario o una contraseña con «;» no se puede pasar con seguridad a un origen de datos ODBC.</translation>
    </message>
    <message>
        <source>The database %1 does not exist.</source>
        <translation>La base de datos %1 no existe.</translation>
    </message>
    <message>
        <source>the data source %1</source>
        <translation>el origen de datos %1</translation>
    </message>
    <message>
        <source>The database cannot be opened: %1</source>
        <translation>No se puede abrir la base de datos: %1</translation>
    </message>
    <message>
        <source>No database is open.</source>
        <translation>No hay ninguna base de datos abierta.</translation>
    </message>
    <message>
        <source>The query is empty.</source>
        <translation>La consulta está vacía.</translation>
    </message>
    <message>
        <source>The query on %1 took longer than %2 seconds (setting "%3") and was stopped: %4</source>
        <translation>La consulta sobre %1 tardó más de %2 segundos (parámetro «%3») y se detuvo: %4</translation>
    </message>
    <message>
        <source>The query on %1 was stopped after %2 rows: %3</source>
        <translation>La consulta sobre %1 se detuvo después de %2 filas: %3</translation>
    </message>
    <message>
        <source>The query failed: %1</source>
        <translation>La consulta falló: %1</translation>
    </message>
    <message>
        <source>The query gives no columns.</source>
        <translation>La consulta no devuelve ninguna columna.</translation>
    </message>
    <message>
        <source>The result of the query on %1 is not read: it has more than the %2 MB of the setting "%3": %4</source>
        <translation>No se lee el resultado de la consulta sobre %1: supera los %2 MB del parámetro «%3»: %4</translation>
    </message>
</context>
<context>
    <name>vx::QueryImportDialog</name>
    <message>
        <source>Running the query: %1 rows read</source>
        <translation>Ejecutando la consulta: %1 filas leídas</translation>
    </message>
    <message>
        <source>Import from a database query</source>
        <translation>Importar desde una consulta de base de datos</translation>
    </message>
    <message>
        <source>SQLite database file</source>
        <translation>Archivo de base de datos SQLite</translation>
    </message>
    <message>
        <source>ODBC data source</source>
        <translation>Origen de datos ODBC</translation>
    </message>
    <message>
        <source>Database file:</source>
        <translation>Archivo de base de datos:</translation>
    </message>
    <message>
        <source>Data source name:</source>
        <translation>Nombre del origen de datos:</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>Usuario:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Contraseña:</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Conectar</translation>
    </message>
    <message>
        <source>Table:</source>
        <translation>Tabla:</translation>
    </message>
    <message>
        <source>Query:</source>
        <translation>Consulta:</translation>
    </message>
    <message>
        <source>Preview &gt;&gt;</source>
        <translation>Vista previa &gt;&gt;</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Preview &lt;&lt;</source>
        <translation>Vista previa &lt;&lt;</translation>
    </message>
    <message>
        <source>Not successful<byte value="xd" />
</source>
        <translation>Sin éxito<byte value="xd" />
</translation>
    </message>
    <message>
        <source>SQLite database</source>
        <translation>Base de datos SQLite</translation>
    </message>
    <message>
        <source>SQLite database (*.sqlite *.sqlite3 *.db *.db3);;All files (*)</source>
        <translation>Base de datos SQLite (*.sqlite *.sqlite3 *.db *.db3);;Todos los archivos (*)</translation>
    </message>
</context>
<context>
    <name>vx::RisImport</name>
    <message>
        <source>The import table %1 cannot be written: %2</source>
        <translation>No se puede escribir la tabla de importación %1: %2</translation>
    </message>
    <message>
        <source>The structure file of %1 cannot be written</source>
        <translation>No se puede escribir el archivo de estructura de %1</translation>
    </message>
</context>
<context>
    <name>vx::RisImportDialog</name>
    <message>
        <source>Import RIS Data File</source>
        <translation>Importar un archivo de datos RIS</translation>
    </message>
    <message>
        <source>Select variables to import:</source>
        <translation>Seleccione las variables que importar:</translation>
    </message>
    <message>
        <source>Transform publication year into a date</source>
        <translation>Transformar el año de publicación en fecha</translation>
    </message>
    <message>
        <source>Merge start and end pages</source>
        <translation>Combinar las páginas inicial y final</translation>
    </message>
    <message>
        <source>Import authors in a document variable</source>
        <translation>Importar los autores en una variable de documento</translation>
    </message>
    <message>
        <source>Import title in a document variable</source>
        <translation>Importar el título en una variable de documento</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>vx::RssFeed</name>
    <message>
        <source>it is no RSS or Atom feed</source>
        <translation>no es una fuente RSS ni Atom</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>línea %1: %2</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>No se puede leer %1: %2</translation>
    </message>
    <message>
        <source>%1 is larger than a feed can be</source>
        <translation>%1 es más grande de lo que puede ser una fuente</translation>
    </message>
    <message>
        <source>%1 is no feed address (http: or https:) nor a file</source>
        <translation>%1 no es una dirección de fuente (http: o https:) ni un archivo</translation>
    </message>
    <message>
        <source>%1 cannot be read as a feed: %2</source>
        <translation>No se puede leer %1 como fuente: %2</translation>
    </message>
    <message>
        <source>The feed %1 holds no item.</source>
        <translation>La fuente %1 no contiene ningún elemento.</translation>
    </message>
</context>
<context>
    <name>vx::SpssImport</name>
    <message>
        <source>variable %1 is out of order</source>
        <translation>la variable %1 está fuera de orden</translation>
    </message>
    <message>
        <source>case %1 does not fit the variables</source>
        <translation>el caso %1 no se ajusta a las variables</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>memoria insuficiente</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>No se puede leer %1: %2</translation>
    </message>
    <message>
        <source>%1 is not an SPSS data file that can be read: %2</source>
        <translation>%1 no es un archivo de datos SPSS legible: %2</translation>
    </message>
    <message>
        <source>Too many variables - maximum 2030</source>
        <translation>Demasiadas variables: máximo 2030</translation>
    </message>
    <message>
        <source>The import table %1 cannot be written: %2</source>
        <translation>No se puede escribir la tabla de importación %1: %2</translation>
    </message>
</context>
<context>
    <name>vx::StataImport</name>
    <message>
        <source>Invalid file or version.</source>
        <translation>Archivo o versión no válidos.</translation>
    </message>
    <message>
        <source>Too many variables - maximum 2030</source>
        <translation>Demasiadas variables: máximo 2030</translation>
    </message>
    <message>
        <source>The import table %1 cannot be written: %2</source>
        <translation>No se puede escribir la tabla de importación %1: %2</translation>
    </message>
</context>
<context>
    <name>vx::TripleSImport</name>
    <message>
        <source>This is not a valid Triple-s file</source>
        <translation>No es un archivo Triple-S válido</translation>
    </message>
    <message>
        <source>%1 has no valid starting position.</source>
        <translation>%1 no tiene una posición inicial válida.</translation>
    </message>
    <message>
        <source>%1 end position is lower than start position.</source>
        <translation>La posición final de %1 es menor que la posición inicial.</translation>
    </message>
    <message>
        <source>Variable %1 without a name.</source>
        <translation>Variable %1 sin nombre.</translation>
    </message>
    <message>
        <source>%1 has no value codes.</source>
        <translation>%1 no tiene códigos de valor.</translation>
    </message>
    <message>
        <source>%1 size is too small to hold all values.</source>
        <translation>El tamaño de %1 es demasiado pequeño para contener todos los valores.</translation>
    </message>
    <message>
        <source>%1 has no variable size defined</source>
        <translation>%1 no tiene definido un tamaño de variable</translation>
    </message>
    <message>
        <source>%1 contains a non-numeric value</source>
        <translation>%1 contiene un valor no numérico</translation>
    </message>
    <message>
        <source>%1 has no subfield values.</source>
        <translation>%1 no tiene valores de subcampo.</translation>
    </message>
    <message>
        <source>%1 size is invalid.</source>
        <translation>El tamaño de %1 no es válido.</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>No se puede leer %1: %2</translation>
    </message>
    <message>
        <source>%1 names the data file %2, which is not in its folder: put the data file beside the definition and import it again.</source>
        <translation>%1 indica el archivo de datos %2, que no está en su carpeta: coloque el archivo de datos junto a la definición e impórtela de nuevo.</translation>
    </message>
    <message>
        <source>Unable to create data file<byte value="xd" />
%1</source>
        <translation>No se puede crear el archivo de datos<byte value="xd" />
%1</translation>
    </message>
    <message>
        <source>The import table %1 cannot be written: %2</source>
        <translation>No se puede escribir la tabla de importación %1: %2</translation>
    </message>
    <message>
        <source>The structure file of %1 cannot be written</source>
        <translation>No se puede escribir el archivo de estructura de %1</translation>
    </message>
</context>
<context>
    <name>vx::XlsWorkbook</name>
    <message>
        <source>The sheet %1 is not read: its %2 rows of %3 columns pass the %4 cells of the setting "%5".</source>
        <translation>La hoja %1 no se lee: sus %2 filas de %3 columnas superan las %4 celdas del ajuste «%5».</translation>
    </message>
</context>
<context>
    <name>vx::XlsxImportDialog</name>
    <message>
        <source>Import </source>
        <translation>Importar </translation>
    </message>
    <message>
        <source>Sheet:</source>
        <translation>Hoja:</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Todo</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Rango</translation>
    </message>
    <message>
        <source>Preview &gt;&gt;</source>
        <translation>Vista previa &gt;&gt;</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Not a valid range</source>
        <translation>Rango no válido</translation>
    </message>
    <message>
        <source>&lt;&lt; Preview</source>
        <translation>&lt;&lt; Vista previa</translation>
    </message>
    <message>
        <source>This XLS file is not fully Excel compatible!<byte value="xd" />
</source>
        <translation>¡Este archivo XLS no es totalmente compatible con Excel!<byte value="xd" />
</translation>
    </message>
    <message>
        <source>Cannot read this XLSX file!<byte value="xd" />
</source>
        <translation>¡No se puede leer este archivo XLSX!<byte value="xd" />
</translation>
    </message>
</context>
<context>
    <name>vx::XlsxReader</name>
    <message>
        <source>Cannot read this XLSX file! (%1: no such file)</source>
        <translation>¡No se puede leer este archivo XLSX! (%1: el archivo no existe)</translation>
    </message>
    <message>
        <source>Cannot read this XLSX file! (%1)</source>
        <translation>¡No se puede leer este archivo XLSX! (%1)</translation>
    </message>
    <message>
        <source>This XLSX file is not fully Excel compatible!</source>
        <translation>¡Este archivo XLSX no es totalmente compatible con Excel!</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 de %2</translation>
    </message>
    <message>
        <source>Cannot read this XLSX file! (%1: %2, line %3)</source>
        <translation>¡No se puede leer este archivo XLSX! (%1: %2, línea %3)</translation>
    </message>
    <message>
        <source>shared strings</source>
        <translation>cadenas compartidas</translation>
    </message>
    <message>
        <source>Cannot read this XLSX file! (the sheet %1 is missing)</source>
        <translation>¡No se puede leer este archivo XLSX! (falta la hoja %1)</translation>
    </message>
    <message>
        <source>The sheet %1 is not read: by row %2 its rows of %3 columns pass the %4 cells of the setting "%5".</source>
        <translation>No se lee la hoja %1: en la fila %2, sus filas de %3 columnas superan las %4 celdas del parámetro «%5».</translation>
    </message>
    <message>
        <source>Cannot read this XLSX file! (sheet %1: %2)</source>
        <translation>¡No se puede leer este archivo XLSX! (hoja %1: %2)</translation>
    </message>
    <message>
        <source>Cannot read this XLSX file! (sheet %1: %2, line %3)</source>
        <translation>¡No se puede leer este archivo XLSX! (hoja %1: %2, línea %3)</translation>
    </message>
</context>
<context>
    <name>vx::XpsReader</name>
    <message>
        <source>it is missing from the package or empty</source>
        <translation>falta en el paquete o está vacía</translation>
    </message>
    <message>
        <source>it holds more than %1 elements</source>
        <translation>contiene más de %1 elementos</translation>
    </message>
    <message>
        <source>its elements are nested more than %1 levels deep</source>
        <translation>sus elementos están anidados en más de %1 niveles</translation>
    </message>
    <message>
        <source>it is no well-formed XML (%1, line %2)</source>
        <translation>no es XML bien formado (%1, línea %2)</translation>
    </message>
    <message>
        <source>page %1 (%2) is left out: %3</source>
        <translation>se omite la página %1 (%2): %3</translation>
    </message>
    <message>
        <source>its story fragment %1 cannot be read: %2</source>
        <translation>no se puede leer su fragmento de historia %1: %2</translation>
    </message>
</context>
</TS>
