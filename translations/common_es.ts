<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>BoundedTextFile</name>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>No se puede leer %1: %2</translation>
    </message>
    <message>
        <source>%1 is not read: it has %2 MB, more than the %3 MB %4 may have.</source>
        <translation>%1 no se lee: tiene %2 MB, más que los %3 MB que puede tener %4.</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>The settings file %1 cannot be used.
%2
The program runs with its default settings and leaves the file as it is: settings changed now are not kept. Mend or remove the file to keep them again.</source>
        <translation>No se puede usar el archivo de configuración %1.
%2
El programa funciona con su configuración predeterminada y deja el archivo como está: los cambios de configuración que haga ahora no se conservarán. Repare o elimine el archivo para volver a conservarlos.</translation>
    </message>
</context>
<context>
    <name>vx::AtomicFile</name>
    <message>
        <source>Cannot write %1: the file name is empty or the file is already open</source>
        <translation>No se puede escribir %1: el nombre de archivo está vacío o el archivo ya está abierto</translation>
    </message>
    <message>
        <source>Cannot write %1</source>
        <translation>No se puede escribir %1</translation>
    </message>
    <message>
        <source>Cannot create a new file in %1</source>
        <translation>No se puede crear un archivo nuevo en %1</translation>
    </message>
    <message>
        <source>Cannot read back %1</source>
        <translation>No se puede volver a leer %1</translation>
    </message>
    <message>
        <source>Cannot write %1: the file is not open</source>
        <translation>No se puede escribir %1: el archivo no está abierto</translation>
    </message>
    <message>
        <source>Cannot flush %1 to disk</source>
        <translation>No se puede volcar %1 al disco</translation>
    </message>
    <message>
        <source>Cannot replace %1</source>
        <translation>No se puede reemplazar %1</translation>
    </message>
    <message>
        <source>the folder %1 cannot be flushed to disk: %2</source>
        <translation>no se puede volcar la carpeta %1 al disco: %2</translation>
    </message>
</context>
<context>
    <name>vx::BatchProgressDialog</name>
    <message>
        <source>Execute</source>
        <translation>Ejecución</translation>
    </message>
    <message>
        <source>1 of 1</source>
        <translation>1 de 1</translation>
    </message>
    <message>
        <source>reading data</source>
        <translation>lectura de datos</translation>
    </message>
    <message>
        <source> Cancel </source>
        <translation> Cancelar </translation>
    </message>
    <message>
        <source>Number of cases:</source>
        <translation>Número de casos:</translation>
    </message>
    <message>
        <source>Number of analysis:</source>
        <translation>Número de análisis:</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>Estado:</translation>
    </message>
</context>
<context>
    <name>vx::Compression</name>
    <message>
        <source>cannot start inflating</source>
        <translation>no se puede iniciar la descompresión</translation>
    </message>
    <message>
        <source>Wrong password provided</source>
        <translation>Contraseña incorrecta</translation>
    </message>
</context>
<context>
    <name>vx::CustomMessageDialog</name>
    <message>
        <source>&amp;Yes </source>
        <translation>&amp;Sí </translation>
    </message>
    <message>
        <source>&amp;No </source>
        <translation>&amp;No </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>vx::DesktopOpen</name>
    <message>
        <source>No program on this computer opens %1 files; the file is saved as %2.</source>
        <translation>Ningún programa de este equipo abre archivos %1; el archivo se guarda como %2.</translation>
    </message>
</context>
<context>
    <name>vx::DictionaryLists</name>
    <message>
        <source>Do you want to save changes to the categorization model %1?</source>
        <translation>¿Desea guardar los cambios del modelo de categorización %1?</translation>
    </message>
</context>
<context>
    <name>vx::EditDescriptionDialog</name>
    <message>
        <source>Title:</source>
        <translation>Título:</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
</context>
<context>
    <name>vx::FileUtils</name>
    <message>
        <source>no file name</source>
        <translation>ningún nombre de archivo</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>no se puede leer %1: %2</translation>
    </message>
    <message>
        <source>the copy was stopped</source>
        <translation>se detuvo la copia</translation>
    </message>
    <message>
        <source>cannot read %1 to its end</source>
        <translation>no se puede leer %1 hasta el final</translation>
    </message>
    <message>
        <source>the program has no usable work folder</source>
        <translation>el programa no tiene una carpeta de trabajo utilizable</translation>
    </message>
    <message>
        <source>%1 cannot be removed</source>
        <translation>%1 no se puede eliminar</translation>
    </message>
    <message>
        <source>the PDF helper did not start or did not finish within %1 seconds</source>
        <translation>la herramienta PDF no se inició o no terminó en %1 segundos</translation>
    </message>
    <message>
        <source>the PDF helper gave no text</source>
        <translation>la herramienta PDF no produjo ningún texto</translation>
    </message>
</context>
<context>
    <name>vx::FindDialog</name>
    <message>
        <source>Find</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Match &amp;beginning of item</source>
        <translation>Coincidir con el &amp;inicio del elemento</translation>
    </message>
    <message>
        <source>Match &amp;whole word only</source>
        <translation>Solo palabra &amp;completa</translation>
    </message>
    <message>
        <source>Case Sensitive</source>
        <translation>Distinguir mayúsculas y minúsculas</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Find &amp;what:</source>
        <translation>&amp;Texto a buscar:</translation>
    </message>
</context>
<context>
    <name>vx::FindInLists</name>
    <message>
        <source>Not found!</source>
        <translation>¡No se encontró!</translation>
    </message>
</context>
<context>
    <name>vx::FrequencySummary</name>
    <message>
        <source>Shown: %1     Types: %2     Tokens: %3</source>
        <translation>Mostrados: %1     Tipos: %2     Ocurrencias: %3</translation>
    </message>
    <message>
        <source>     Time: %1m%2s</source>
        <translation>     Tiempo: %1 min %2 s</translation>
    </message>
    <message>
        <source>     Time: %1s</source>
        <translation>     Tiempo: %1 s</translation>
    </message>
    <message>
        <source>       (%1 cases excluded)</source>
        <translation>       (%1 casos excluidos)</translation>
    </message>
    <message>
        <source>FREQUENCY</source>
        <translation>FRECUENCIA</translation>
    </message>
    <message>
        <source>% SHOWN</source>
        <translation>% MOSTRADOS</translation>
    </message>
    <message>
        <source>% PROCESSED</source>
        <translation>% PROCESADOS</translation>
    </message>
    <message>
        <source>% TOTAL</source>
        <translation>% TOTAL</translation>
    </message>
    <message>
        <source>NO. CASES</source>
        <translation>N.º DE CASOS</translation>
    </message>
    <message>
        <source>% CASES</source>
        <translation>% CASOS</translation>
    </message>
    <message>
        <source>WARNING! No dictionary item has been found or has met frequency criteria!
The included list will be set to all valid words.</source>
        <translation>¡ATENCIÓN! ¡No se encontró ninguna entrada del diccionario o ninguna cumplió los criterios de frecuencia!
La lista de inclusión contendrá todas las palabras válidas.</translation>
    </message>
</context>
<context>
    <name>vx::GridFitting</name>
    <message>
        <source>Sorting &amp; Resizing Grid</source>
        <translation>Ordenando y ajustando la cuadrícula</translation>
    </message>
</context>
<context>
    <name>vx::GridPrinting</name>
    <message>
        <source>Print title</source>
        <translation>Título de la impresión</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Título:</translation>
    </message>
</context>
<context>
    <name>vx::IniFile</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>No se puede escribir en %1</translation>
    </message>
    <message>
        <source>Unable to write to %1: %2</source>
        <translation>No se puede escribir en %1: %2</translation>
    </message>
    <message>
        <source>no file name</source>
        <translation>ningún nombre de archivo</translation>
    </message>
    <message>
        <source>it could not be read (%1)</source>
        <translation>no se pudo leer (%1)</translation>
    </message>
</context>
<context>
    <name>vx::InputLineDialog</name>
    <message>
        <source>OK </source>
        <translation>Aceptar </translation>
    </message>
    <message>
        <source>Cancel </source>
        <translation>Cancelar </translation>
    </message>
</context>
<context>
    <name>vx::ItemColorsDialog</name>
    <message>
        <source>Color codes</source>
        <translation>Códigos de color</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>Fuente:</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Fuente</translation>
    </message>
    <message>
        <source>Background:</source>
        <translation>Fondo:</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Fondo</translation>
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
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>&amp;Other</source>
        <translation>&amp;Otro</translation>
    </message>
</context>
<context>
    <name>vx::Messages</name>
    <message>
        <source>DEBUG
%1</source>
        <translation>DEPURACIÓN
%1</translation>
    </message>
    <message>
        <source>Cannot perform this command while Report Manager is running!

Do you want to close Report Manager?</source>
        <translation>¡No se puede ejecutar este comando mientras el gestor de informes está abierto!

¿Desea cerrar el gestor de informes?</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>¡Error!</translation>
    </message>
</context>
<context>
    <name>vx::Progress</name>
    <message>
        <source> %1 cases</source>
        <translation> %1 casos</translation>
    </message>
    <message>
        <source> FILTER: %1 of %2 cases</source>
        <translation> FILTRO: %1 de %2 casos</translation>
    </message>
    <message>
        <source>Line %1</source>
        <translation>Línea %1</translation>
    </message>
</context>
<context>
    <name>vx::ProgressDialog</name>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Stop processing</source>
        <translation>Detener el procesamiento</translation>
    </message>
</context>
<context>
    <name>vx::ReadLimits</name>
    <message>
        <source>The document of %1 is not shown: it has %2.</source>
        <translation>No se muestra el documento de %1: tiene %2.</translation>
    </message>
</context>
<context>
    <name>vx::SlotGuard</name>
    <message>
        <source>there is not enough memory for it</source>
        <translation>no hay memoria suficiente</translation>
    </message>
    <message>
        <source>an error of unknown kind</source>
        <translation>un error de tipo desconocido</translation>
    </message>
    <message>
        <source>an error without a description</source>
        <translation>un error sin descripción</translation>
    </message>
    <message>
        <source>%1 failed: %2</source>
        <translation>%1 falló: %2</translation>
    </message>
</context>
<context>
    <name>vx::SmallRoutines</name>
    <message>
        <source>Marrowby program not found in the program folder!<byte value="xd" />
Using tags requires the use of Marrowby.<byte value="xd" />
<byte value="xd" />
Do you still want to tag segments?</source>
        <translation>¡No se encontró el programa Marrowby en la carpeta del programa!<byte value="xd" />
El uso de etiquetas requiere Marrowby.<byte value="xd" />
<byte value="xd" />
¿Desea etiquetar segmentos de todos modos?</translation>
    </message>
</context>
<context>
    <name>vx::Startup</name>
    <message>
        <source>Resource files extracted</source>
        <translation>Archivos de recursos extraídos</translation>
    </message>
</context>
<context>
    <name>vx::StringUtils</name>
    <message>
        <source>Invalid starting position (zvGetTokenAtPosSeq)</source>
        <translation>Posición inicial no válida (zvGetTokenAtPosSeq)</translation>
    </message>
</context>
<context>
    <name>vx::TextSearchDialog</name>
    <message>
        <source>Replace</source>
        <translation>Reemplazar</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Find what:</source>
        <translation>Buscar:</translation>
    </message>
    <message>
        <source>Replace with:</source>
        <translation>Reemplazar por:</translation>
    </message>
    <message>
        <source>Match case</source>
        <translation>Distinguir mayúsculas y minúsculas</translation>
    </message>
    <message>
        <source>Match whole word only</source>
        <translation>Solo palabra completa</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>Buscar siguiente</translation>
    </message>
    <message>
        <source>Replace All</source>
        <translation>Reemplazar todo</translation>
    </message>
    <message numerus="yes">
        <source>%n occurrence(s) replaced.</source>
        <translation>
            <numerusform>%n aparición reemplazada.</numerusform>
            <numerusform>%n apariciones reemplazadas.</numerusform>
        </translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Not found!</source>
        <translation>¡No se encontró!</translation>
    </message>
</context>
<context>
    <name>vx::WorkFolderLock</name>
    <message>
        <source>cannot create %1</source>
        <translation>no se puede crear %1</translation>
    </message>
    <message>
        <source>cannot lock %1</source>
        <translation>no se puede bloquear %1</translation>
    </message>
</context>
<context>
    <name>vx::XmlElementText</name>
    <message>
        <source>elements nested deeper than %1 levels</source>
        <translation>elementos anidados en más de %1 niveles</translation>
    </message>
</context>
<context>
    <name>vx::ZipFiles</name>
    <message>
        <source>the member %1 cannot be read: %2</source>
        <translation>no se puede leer el elemento %1: %2</translation>
    </message>
    <message>
        <source>the member %1 is damaged: %2</source>
        <translation>el elemento %1 está dañado: %2</translation>
    </message>
    <message>
        <source>the member %1 holds more than the %2 bytes it declares</source>
        <translation>el elemento %1 contiene más de los %2 bytes que declara</translation>
    </message>
</context>
</TS>
