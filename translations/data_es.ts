<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>ProjectLock</name>
    <message>
        <source>process %1</source>
        <translation>proceso %1</translation>
    </message>
    <message>
        <source>user %1 on host %2</source>
        <translation>el usuario %1 en el equipo %2</translation>
    </message>
    <message>
        <source>user %1</source>
        <translation>el usuario %1</translation>
    </message>
    <message>
        <source>host %1</source>
        <translation>el equipo %1</translation>
    </message>
    <message>
        <source>a program</source>
        <translation>un programa</translation>
    </message>
    <message>
        <source>%1 is held by another program.</source>
        <translation>%1 está en uso por otro programa.</translation>
    </message>
    <message>
        <source>%1 is held by %2.</source>
        <translation>%1 está en uso por %2.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be written: %2.</source>
        <translation>No se puede escribir en la carpeta %1: %2.</translation>
    </message>
</context>
<context>
    <name>ProjectPackage</name>
    <message>
        <source>the limit of "%1" in the [OPTIONS] section of %2, so the package could not be opened again. Raise that limit there, or make the project smaller (fewer or shorter documents). %3 is unchanged.</source>
        <translation>el límite de «%1» en la sección [OPTIONS] de %2, por lo que el paquete no podría volver a abrirse. Aumente ese límite o reduzca el proyecto (menos documentos o más cortos). %3 no se ha modificado.</translation>
    </message>
    <message>
        <source>%1 is not saved: its member "%2" has %3 MB, more than %4 MB, </source>
        <translation>%1 no se ha guardado: su elemento «%2» tiene %3 MB, más de %4 MB, </translation>
    </message>
    <message>
        <source>%1 is not saved: its files have %2 MB together, more than %3 MB, </source>
        <translation>%1 no se ha guardado: sus archivos suman %2 MB, más de %3 MB, </translation>
    </message>
</context>
<context>
    <name>SaveTable</name>
    <message>
        <source>%1 already exists. Do you want to replace it?</source>
        <translation>%1 ya existe. ¿Desea reemplazarlo?</translation>
    </message>
</context>
<context>
    <name>TableAppend</name>
    <message>
        <source>No project is open. Open or create a project before appending from a data file.</source>
        <translation>No hay ningún proyecto abierto. Abra o cree un proyecto antes de añadir datos desde un archivo.</translation>
    </message>
</context>
<context>
    <name>vx::AppendCasesDialog</name>
    <message>
        <source>Table</source>
        <translation>Tabla</translation>
    </message>
    <message>
        <source>Append all cases</source>
        <translation>Añadir todos los casos</translation>
    </message>
    <message>
        <source>Append new cases only</source>
        <translation>Añadir solo los casos nuevos</translation>
    </message>
</context>
<context>
    <name>vx::AppendDialogs</name>
    <message>
        <source>Marrowby project file (*.qpj);;Marrowby 1.0 to  4.0 project file (*.wpj);;Excel spreadsheet (*.xls *.xlsx *.XLS *.XLSX);;Tab delimited file (*.tab *.tsv *.TAB *.TSV);;Comma separated values (*.csv *.CSV);;MS Access (*.mdb *.MDB);;Stata 8 to 15 (*.dta *.DTA);;SPSS (*.sav *.SAV)</source>
        <translation>Archivo de proyecto Marrowby (*.qpj);;Archivo de proyecto Marrowby 1.0 a 4.0 (*.wpj);;Hoja de cálculo Excel (*.xls *.xlsx *.XLS *.XLSX);;Archivo delimitado por tabulaciones (*.tab *.tsv *.TAB *.TSV);;Valores separados por comas (*.csv *.CSV);;MS Access (*.mdb *.MDB);;Stata 8 a 15 (*.dta *.DTA);;SPSS (*.sav *.SAV)</translation>
    </message>
    <message>
        <source>Marrowby/Verbarix file (*.qpj);;Marrowby 1.0 to  4.0 (*.wpj);;Excel spreadsheet (*.xls *.xlsx *.XLS *.XLSX);;Tab delimited file (*.tab *.tsv *.TAB *.TSV);;Comma separated values (*.csv *.CSV);;MS Access (*.mdb *.MDB);;Stata 8 to 15 (*.dta *.DTA);;SPSS (*.sav *.SAV)</source>
        <translation>Archivo Marrowby/Verbarix (*.qpj);;Marrowby 1.0 a 4.0 (*.wpj);;Hoja de cálculo Excel (*.xls *.xlsx *.XLS *.XLSX);;Archivo delimitado por tabulaciones (*.tab *.tsv *.TAB *.TSV);;Valores separados por comas (*.csv *.CSV);;MS Access (*.mdb *.MDB);;Stata 8 a 15 (*.dta *.DTA);;SPSS (*.sav *.SAV)</translation>
    </message>
    <message>
        <source>Export Data</source>
        <translation>Exportar datos</translation>
    </message>
</context>
<context>
    <name>vx::AppendVariablesDialog</name>
    <message>
        <source>Append variables</source>
        <translation>Añadir variables</translation>
    </message>
    <message>
        <source>&amp;Select</source>
        <translation>&amp;Seleccionar</translation>
    </message>
</context>
<context>
    <name>vx::BinningDialog</name>
    <message>
        <source>Binning</source>
        <translation>Agrupación en intervalos</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Destino</translation>
    </message>
    <message>
        <source>Binning:</source>
        <translation>Agrupación:</translation>
    </message>
    <message>
        <source>Equal intervals</source>
        <translation>Intervalos iguales</translation>
    </message>
    <message>
        <source>Equal frequencies</source>
        <translation>Frecuencias iguales</translation>
    </message>
    <message>
        <source>Include upper boundary (&lt;=)</source>
        <translation>Incluir el límite superior (&lt;=)</translation>
    </message>
    <message>
        <source>Exclude upper boundary (&lt;)</source>
        <translation>Excluir el límite superior (&lt;)</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>Generar</translation>
    </message>
    <message>
        <source>Number of bins:</source>
        <translation>Número de intervalos:</translation>
    </message>
    <message>
        <source>Method:</source>
        <translation>Método:</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>Inicio:</translation>
    </message>
    <message>
        <source>Increment:</source>
        <translation>Incremento:</translation>
    </message>
    <message>
        <source>Boundaries:</source>
        <translation>Límites:</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Etiqueta</translation>
    </message>
    <message>
        <source>Upper boundary</source>
        <translation>Límite superior</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Frecuencia</translation>
    </message>
    <message>
        <source> Cancel</source>
        <translation> Cancelar</translation>
    </message>
    <message>
        <source>Binning %1</source>
        <translation>Agrupación en intervalos de %1</translation>
    </message>
    <message>
        <source>Variable Transformation</source>
        <translation>Transformación de variable</translation>
    </message>
    <message>
        <source>WARNING: %1 item(s) outside ranges will be stored as missing</source>
        <translation>ATENCIÓN: %1 elemento(s) fuera de los intervalos se guardarán como valores perdidos</translation>
    </message>
    <message>
        <source>Label cannot be blank</source>
        <translation>La etiqueta no puede estar vacía</translation>
    </message>
    <message>
        <source>The new upper boundary creates bin overlaps</source>
        <translation>El nuevo límite superior hace que los intervalos se solapen</translation>
    </message>
    <message>
        <source>Conflict in variable names</source>
        <translation>Conflicto en los nombres de variables</translation>
    </message>
    <message>
        <source>Do you want to overwrite %1?</source>
        <translation>¿Desea sobrescribir %1?</translation>
    </message>
    <message>
        <source>The values of %1 are no numbers: nothing to bin.</source>
        <translation>Los valores de %1 no son números: no hay nada que agrupar.</translation>
    </message>
</context>
<context>
    <name>vx::CaseDescriptionDialog</name>
    <message>
        <source>Case description</source>
        <translation>Descripción de casos</translation>
    </message>
    <message>
        <source>        Case description</source>
        <translation>        Descripción de casos</translation>
    </message>
    <message>
        <source>Description String:</source>
        <translation>Cadena de descripción:</translation>
    </message>
    <message>
        <source>Variables:</source>
        <translation>Variables:</translation>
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
        <source>Error in CaseDescDlg.ReadCaseDescriptor</source>
        <translation>Error en CaseDescDlg.ReadCaseDescriptor</translation>
    </message>
    <message>
        <source>The case description could not be stored in the project: %1</source>
        <translation>No se pudo guardar la descripción de casos en el proyecto: %1</translation>
    </message>
</context>
<context>
    <name>vx::CaseFilter</name>
    <message>
        <source>Error #%1 - %2<byte value="xd" />
%3</source>
        <translation>Error n.º %1 - %2<byte value="xd" />
%3</translation>
    </message>
    <message>
        <source>Cannot overwrite a variable used for case filtering</source>
        <translation>No se puede sobrescribir una variable usada para filtrar casos</translation>
    </message>
    <message>
        <source>No variable %1 to sort by</source>
        <translation>No hay ninguna variable %1 por la que ordenar</translation>
    </message>
</context>
<context>
    <name>vx::ChartFile</name>
    <message>
        <source>The chart file is empty.</source>
        <translation>El archivo de gráfico está vacío.</translation>
    </message>
    <message>
        <source>This is not a chart file (its first bytes are not those of a chart).</source>
        <translation>No es un archivo de gráfico (sus primeros bytes no son los de un gráfico).</translation>
    </message>
    <message>
        <source>The chart file is damaged: %1 at byte %2.</source>
        <translation>El archivo de gráfico está dañado: %1 en el byte %2.</translation>
    </message>
    <message>
        <source>The chart file holds no chart this version can read.</source>
        <translation>El archivo no contiene ningún gráfico que esta versión pueda leer.</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>No se puede abrir %1: %2</translation>
    </message>
</context>
<context>
    <name>vx::ConversionDestination</name>
    <message>
        <source>Invalid variable name</source>
        <translation>Nombre de variable no válido</translation>
    </message>
    <message>
        <source>Do you want to overwrite %1?</source>
        <translation>¿Desea sobrescribir %1?</translation>
    </message>
    <message>
        <source>Cannot perform transformation on a variable used for filtering.</source>
        <translation>No se puede transformar una variable usada para filtrar.</translation>
    </message>
</context>
<context>
    <name>vx::ConversionWork</name>
    <message>
        <source>After the conversion the table %1 could not be opened again: %2</source>
        <translation>Después de la conversión no se pudo volver a abrir la tabla %1: %2</translation>
    </message>
</context>
<context>
    <name>vx::DataCommands</name>
    <message>
        <source>The work folder's side folder cannot be made.</source>
        <translation>No se puede crear la carpeta auxiliar de la carpeta de trabajo.</translation>
    </message>
    <message>
        <source>The package holds a member outside its folder: %1</source>
        <translation>El paquete contiene un elemento fuera de su carpeta: %1</translation>
    </message>
    <message>
        <source>The package %1 cannot be unpacked: %2</source>
        <translation>No se puede desempaquetar el paquete %1: %2</translation>
    </message>
    <message>
        <source>No project is open.</source>
        <translation>No hay ningún proyecto abierto.</translation>
    </message>
</context>
<context>
    <name>vx::DataEditDialog</name>
    <message>
        <source>Data Editing</source>
        <translation>Edición de datos</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Acercar</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Alejar</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Cortar</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Pegar</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>vx::DataGridModel</name>
    <message>
        <source>[DOCUMENT]</source>
        <translation>[DOCUMENTO]</translation>
    </message>
    <message>
        <source>[document]</source>
        <translation>[documento]</translation>
    </message>
    <message>
        <source>"%1" is not a valid value for %2. The value is left as it was.</source>
        <translation>«%1» no es un valor válido para %2. El valor no se modifica.</translation>
    </message>
    <message>
        <source>The value of %1 in case %2 could not be stored: %3</source>
        <translation>No se pudo guardar el valor de %1 en el caso %2: %3</translation>
    </message>
    <message>
        <source>The cases could not be sorted by %1: %2</source>
        <translation>No se pudieron ordenar los casos por %1: %2</translation>
    </message>
</context>
<context>
    <name>vx::DataModule</name>
    <message>
        <source>Stata data files cannot be opened in this build</source>
        <translation>Los archivos de datos Stata no se pueden abrir en esta compilación</translation>
    </message>
    <message>
        <source>Restructuring (it can be long)</source>
        <translation>Reestructurando (puede tardar)</translation>
    </message>
    <message>
        <source>Restructuring</source>
        <translation>Reestructurando</translation>
    </message>
    <message>
        <source>Invalid variable name</source>
        <translation>Nombre de variable no válido</translation>
    </message>
    <message>
        <source>Do you want to overwrite %1?</source>
        <translation>¿Desea sobrescribir %1?</translation>
    </message>
</context>
<context>
    <name>vx::DataModuleReportLink</name>
    <message>
        <source>Error #%1 - %2</source>
        <translation>Error n.º %1 - %2</translation>
    </message>
</context>
<context>
    <name>vx::DataWindow</name>
    <message>
        <source>Data Editor</source>
        <translation>Editor de datos</translation>
    </message>
    <message>
        <source>Structure</source>
        <translation>Estructura</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Open a project</source>
        <translation>Abrir un proyecto</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nuevo</translation>
    </message>
    <message>
        <source>Create a new project</source>
        <translation>Crear un proyecto nuevo</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Save the current project file</source>
        <translation>Guardar el archivo del proyecto actual</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Guardar como</translation>
    </message>
    <message>
        <source>Save the current project under a new name</source>
        <translation>Guardar el proyecto actual con otro nombre</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Export the current project</source>
        <translation>Exportar el proyecto actual</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>Analizar</translation>
    </message>
    <message>
        <source>Append</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Append cases</source>
        <translation>Añadir casos</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Delete cases</source>
        <translation>Eliminar casos</translation>
    </message>
    <message>
        <source>Duplicates</source>
        <translation>Duplicados</translation>
    </message>
    <message>
        <source>Find duplicate records</source>
        <translation>Buscar registros duplicados</translation>
    </message>
    <message>
        <source>Descriptor</source>
        <translation>Descriptor</translation>
    </message>
    <message>
        <source>Edit the case descriptor</source>
        <translation>Editar el descriptor de casos</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>Filter cases</source>
        <translation>Filtrar casos</translation>
    </message>
    <message>
        <source>Allow editing</source>
        <translation>Permitir la edición</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Add new variables</source>
        <translation>Añadir variables nuevas</translation>
    </message>
    <message>
        <source>Delete variables</source>
        <translation>Eliminar variables</translation>
    </message>
    <message>
        <source>Reorder</source>
        <translation>Reordenar</translation>
    </message>
    <message>
        <source>Transform</source>
        <translation>Transformar</translation>
    </message>
    <message>
        <source>Transform or recode variables</source>
        <translation>Transformar o recodificar variables</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Propiedades</translation>
    </message>
    <message>
        <source>Edit variable properties &amp; labels</source>
        <translation>Editar las propiedades y etiquetas de las variables</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Estadísticas</translation>
    </message>
    <message>
        <source>Compute statistics on the currently selected variable</source>
        <translation>Calcular estadísticas de la variable seleccionada</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Missing Values</source>
        <translation>Valores perdidos</translation>
    </message>
    <message>
        <source>Values</source>
        <translation>Valores</translation>
    </message>
    <message>
        <source>Documents...</source>
        <translation>Documentos...</translation>
    </message>
    <message>
        <source>From a data file...</source>
        <translation>Desde un archivo de datos...</translation>
    </message>
    <message>
        <source>Monitoring...</source>
        <translation>Supervisión...</translation>
    </message>
    <message>
        <source>Current Case</source>
        <translation>Caso actual</translation>
    </message>
    <message>
        <source>Multiple cases...</source>
        <translation>Varios casos...</translation>
    </message>
    <message>
        <source>New variables...</source>
        <translation>Variables nuevas...</translation>
    </message>
    <message>
        <source>Append from a file...</source>
        <translation>Añadir desde un archivo...</translation>
    </message>
    <message>
        <source>Transform...</source>
        <translation>Transformar...</translation>
    </message>
    <message>
        <source>Statistics...</source>
        <translation>Estadísticas...</translation>
    </message>
    <message>
        <source>Properties...</source>
        <translation>Propiedades...</translation>
    </message>
    <message>
        <source>Delete the current case?</source>
        <translation>¿Eliminar el caso actual?</translation>
    </message>
    <message>
        <source>Project file (*.qpj);;Data file (*.dbf *.wpj)</source>
        <translation>Archivo de proyecto (*.qpj);;Archivo de datos (*.dbf *.wpj)</translation>
    </message>
    <message>
        <source>Save the project as</source>
        <translation>Guardar el proyecto como</translation>
    </message>
    <message>
        <source>Project file (*.qpj)</source>
        <translation>Archivo de proyecto (*.qpj)</translation>
    </message>
    <message>
        <source>String -&gt; Nominal/Ordinal</source>
        <translation>Cadena -&gt; Nominal/Ordinal</translation>
    </message>
    <message>
        <source>String -&gt; Document</source>
        <translation>Cadena -&gt; Documento</translation>
    </message>
    <message>
        <source>String -&gt; Numeric</source>
        <translation>Cadena -&gt; Numérica</translation>
    </message>
    <message>
        <source>String -&gt; Date</source>
        <translation>Cadena -&gt; Fecha</translation>
    </message>
    <message>
        <source>String -&gt; Date &amp;&amp; Time</source>
        <translation>Cadena -&gt; Fecha y hora</translation>
    </message>
    <message>
        <source>Float -&gt; Integer</source>
        <translation>Real -&gt; Entero</translation>
    </message>
    <message>
        <source>Float -&gt; String</source>
        <translation>Real -&gt; Cadena</translation>
    </message>
    <message>
        <source>Float -&gt; Nominal/Ordinal</source>
        <translation>Real -&gt; Nominal/Ordinal</translation>
    </message>
    <message>
        <source>Integer -&gt; Float</source>
        <translation>Entero -&gt; Real</translation>
    </message>
    <message>
        <source>Integer -&gt; String</source>
        <translation>Entero -&gt; Cadena</translation>
    </message>
    <message>
        <source>Integer -&gt; Nominal/Ordinal</source>
        <translation>Entero -&gt; Nominal/Ordinal</translation>
    </message>
    <message>
        <source>Nominal -&gt; String</source>
        <translation>Nominal -&gt; Cadena</translation>
    </message>
    <message>
        <source>Nominal -&gt; Date</source>
        <translation>Nominal -&gt; Fecha</translation>
    </message>
    <message>
        <source>Nominal -&gt; Date &amp;&amp; Time</source>
        <translation>Nominal -&gt; Fecha y hora</translation>
    </message>
    <message>
        <source>Date -&gt; String</source>
        <translation>Fecha -&gt; Cadena</translation>
    </message>
    <message>
        <source>Date -&gt; Nominal/Ordinal</source>
        <translation>Fecha -&gt; Nominal/Ordinal</translation>
    </message>
    <message>
        <source>Document -&gt; String</source>
        <translation>Documento -&gt; Cadena</translation>
    </message>
    <message>
        <source>Filename -&gt; Document</source>
        <translation>Nombre de archivo -&gt; Documento</translation>
    </message>
    <message>
        <source>Float -&gt; Date</source>
        <translation>Real -&gt; Fecha</translation>
    </message>
    <message>
        <source>Float -&gt; Date &amp;&amp; Time</source>
        <translation>Real -&gt; Fecha y hora</translation>
    </message>
    <message>
        <source>Integer -&gt; Date</source>
        <translation>Entero -&gt; Fecha</translation>
    </message>
    <message>
        <source>Recode...</source>
        <translation>Recodificar...</translation>
    </message>
    <message>
        <source>Compute Number...</source>
        <translation>Calcular un número...</translation>
    </message>
    <message>
        <source>Binning...</source>
        <translation>Agrupación en intervalos...</translation>
    </message>
    <message>
        <source>Transform Document...</source>
        <translation>Transformar el documento...</translation>
    </message>
    <message>
        <source>Transform Date &amp;&amp; Time...</source>
        <translation>Transformar la fecha y hora...</translation>
    </message>
</context>
<context>
    <name>vx::DateTransformDialog</name>
    <message>
        <source>Transform %1</source>
        <translation>Transformar %1</translation>
    </message>
    <message>
        <source>Transform dates into:</source>
        <translation>Transformar las fechas en:</translation>
    </message>
    <message>
        <source>Decades</source>
        <translation>Décadas</translation>
    </message>
    <message>
        <source>Years</source>
        <translation>Años</translation>
    </message>
    <message>
        <source>Quarters &amp;&amp; Years</source>
        <translation>Trimestres y años</translation>
    </message>
    <message>
        <source>Months &amp;&amp; Years</source>
        <translation>Meses y años</translation>
    </message>
    <message>
        <source>Months (12)</source>
        <translation>Meses (12)</translation>
    </message>
    <message>
        <source>Week days (7)</source>
        <translation>Días de la semana (7)</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Días</translation>
    </message>
    <message>
        <source>Weeks (starting day)</source>
        <translation>Semanas (día de inicio)</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Horas</translation>
    </message>
    <message>
        <source>Date &amp;&amp; Time</source>
        <translation>Fecha y hora</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>vx::DbfLayout</name>
    <message>
        <source>The field %1 is defined twice</source>
        <translation>El campo %1 está definido dos veces</translation>
    </message>
    <message>
        <source>Invalid length %1 for the field %2</source>
        <translation>Longitud %1 no válida para el campo %2</translation>
    </message>
    <message>
        <source>Too many fields for one table (%1 fields, %2 bytes a record)</source>
        <translation>Demasiados campos para una tabla (%1 campos, %2 bytes por registro)</translation>
    </message>
    <message>
        <source>the file is shorter than a table header</source>
        <translation>el archivo es más corto que un encabezado de tabla</translation>
    </message>
    <message>
        <source>header length %1</source>
        <translation>longitud de encabezado %1</translation>
    </message>
    <message>
        <source>record length 0</source>
        <translation>longitud de registro 0</translation>
    </message>
    <message>
        <source>a column descriptor is cut off</source>
        <translation>un descriptor de columna está truncado</translation>
    </message>
    <message>
        <source>column %1 has the invalid length %2</source>
        <translation>la columna %1 tiene la longitud no válida %2</translation>
    </message>
    <message>
        <source>the columns need %1 bytes but a record has %2</source>
        <translation>las columnas necesitan %1 bytes pero un registro tiene %2</translation>
    </message>
    <message>
        <source>the null flags are too short</source>
        <translation>los indicadores de nulos son demasiado cortos</translation>
    </message>
    <message>
        <source>it should hold %1 records but the file ends early</source>
        <translation>debería contener %1 registros pero el archivo termina antes</translation>
    </message>
</context>
<context>
    <name>vx::DeleteCasesDialog</name>
    <message>
        <source>Delete Cases</source>
        <translation>Eliminar casos</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message>
        <source>Unselect all</source>
        <translation>Deseleccionar todo</translation>
    </message>
    <message>
        <source>Reading</source>
        <translation>Leyendo</translation>
    </message>
    <message>
        <source>Only %1 cases could be listed: %2</source>
        <translation>Solo se pudieron listar %1 casos: %2</translation>
    </message>
    <message>
        <source>Creating record lists</source>
        <translation>Creando las listas de registros</translation>
    </message>
    <message>
        <source>Delete %1 case(s)</source>
        <translation>Eliminar %1 caso(s)</translation>
    </message>
</context>
<context>
    <name>vx::DeleteVariablesDialog</name>
    <message>
        <source>Delete variables</source>
        <translation>Eliminar variables</translation>
    </message>
    <message>
        <source>Existing variables:</source>
        <translation>Variables existentes:</translation>
    </message>
    <message>
        <source>Variables to delete:</source>
        <translation>Variables que se eliminarán:</translation>
    </message>
    <message>
        <source>Cannot delete a variable used for filtering</source>
        <translation>No se puede eliminar una variable usada para filtrar</translation>
    </message>
    <message>
        <source>Cannot delete all variables!</source>
        <translation>¡No se pueden eliminar todas las variables!</translation>
    </message>
</context>
<context>
    <name>vx::DestinationBox</name>
    <message>
        <source>Overwrite existing variable</source>
        <translation>Sobrescribir la variable existente</translation>
    </message>
    <message>
        <source>Store into a new variable named:</source>
        <translation>Guardar en una variable nueva llamada:</translation>
    </message>
</context>
<context>
    <name>vx::DocumentEditor</name>
    <message>
        <source>"%1" is not a valid value for %2. The value is left as it was.</source>
        <translation>«%1» no es un valor válido para %2. El valor no se modifica.</translation>
    </message>
    <message>
        <source>First case</source>
        <translation>Primer caso</translation>
    </message>
    <message>
        <source>Prior case</source>
        <translation>Caso anterior</translation>
    </message>
    <message>
        <source>Next case</source>
        <translation>Caso siguiente</translation>
    </message>
    <message>
        <source>Last case</source>
        <translation>Último caso</translation>
    </message>
    <message>
        <source>&amp;Field:</source>
        <translation>&amp;Campo:</translation>
    </message>
    <message>
        <source>Show all variables</source>
        <translation>Mostrar todas las variables</translation>
    </message>
    <message>
        <source>Press F2 or double-click on a cell to edit it</source>
        <translation>Pulse F2 o haga doble clic en una celda para editarla</translation>
    </message>
    <message>
        <source>&amp;Category:</source>
        <translation>Ca&amp;tegoría:</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Colores</translation>
    </message>
    <message>
        <source> Highlight </source>
        <translation> Resaltar </translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>To &amp;Categorization dictionary...</source>
        <translation>Al diccionario de &amp;categorización...</translation>
    </message>
    <message>
        <source>To &amp;Exclusion list...</source>
        <translation>A la lista de &amp;exclusión...</translation>
    </message>
    <message>
        <source>&amp;Keyword-In-Context</source>
        <translation>&amp;Palabra clave en contexto (KWIC)</translation>
    </message>
    <message>
        <source>Put within &amp;Braces { }</source>
        <translation>Poner entre &amp;llaves { }</translation>
    </message>
    <message>
        <source>Put withing Brackets [ ]</source>
        <translation>Poner entre corchetes [ ]</translation>
    </message>
    <message>
        <source>Join words with hyphens</source>
        <translation>Unir las palabras con guiones</translation>
    </message>
    <message>
        <source> Edit / Highlight </source>
        <translation> Editar / Resaltar </translation>
    </message>
    <message>
        <source>The edit of %1 in case %2 could not be stored: %3</source>
        <translation>No se pudo guardar la edición de %1 en el caso %2: %3</translation>
    </message>
    <message>
        <source>&lt;all categories&gt;</source>
        <translation>&lt;todas las categorías&gt;</translation>
    </message>
    <message>
        <source>Search string not found!</source>
        <translation>¡No se encontró la cadena buscada!</translation>
    </message>
    <message>
        <source>1 replacement</source>
        <translation>1 reemplazo</translation>
    </message>
    <message>
        <source>%1 replacements</source>
        <translation>%1 reemplazos</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Reemplazar</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Match case</source>
        <translation>Distinguir mayúsculas y minúsculas</translation>
    </message>
    <message>
        <source>Whole word</source>
        <translation>Palabra completa</translation>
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
        <source>Find next</source>
        <translation>Buscar siguiente</translation>
    </message>
    <message>
        <source>Replace all</source>
        <translation>Reemplazar todo</translation>
    </message>
    <message>
        <source>No spelling dictionary is installed.</source>
        <translation>No hay ningún diccionario ortográfico instalado.</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Cortar</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Pegar</translation>
    </message>
    <message>
        <source>Search and replace text</source>
        <translation>Buscar y reemplazar texto</translation>
    </message>
    <message>
        <source>Spell all</source>
        <translation>Revisar todo</translation>
    </message>
    <message>
        <source>Spell check this variable for all cases</source>
        <translation>Revisar la ortografía de esta variable en todos los casos</translation>
    </message>
    <message>
        <source>Spell</source>
        <translation>Ortografía</translation>
    </message>
    <message>
        <source>Spell check current document</source>
        <translation>Revisar la ortografía del documento actual</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Terminado</translation>
    </message>
    <message>
        <source>List</source>
        <translation>Lista</translation>
    </message>
    <message>
        <source>Add to / remove from a list</source>
        <translation>Añadir a una lista / quitar de una lista</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Undo last change</source>
        <translation>Deshacer el último cambio</translation>
    </message>
    <message>
        <source>ANSI document (*.TXT *.txt)</source>
        <translation>Documento ANSI (*.TXT *.txt)</translation>
    </message>
    <message>
        <source>Documents (*.rtf *.RTF *.txt *.TXT)</source>
        <translation>Documentos (*.rtf *.RTF *.txt *.TXT)</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>Import a document from a file</source>
        <translation>Importar un documento desde un archivo</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Export a document to a file</source>
        <translation>Exportar un documento a un archivo</translation>
    </message>
    <message>
        <source>Rich text document (*.rtf)</source>
        <translation>Documento de texto enriquecido (*.rtf)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Search for text</source>
        <translation>Buscar texto</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Fondo</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Spelling</source>
        <translation>Ortografía</translation>
    </message>
    <message>
        <source>Not in dictionary: %1</source>
        <translation>No está en el diccionario: %1</translation>
    </message>
    <message>
        <source>Change to:</source>
        <translation>Cambiar por:</translation>
    </message>
    <message>
        <source>&amp;Ignore</source>
        <translation>&amp;Ignorar</translation>
    </message>
    <message>
        <source>I&amp;gnore all</source>
        <translation>Ignorar &amp;todo</translation>
    </message>
    <message>
        <source>&amp;Change</source>
        <translation>&amp;Cambiar</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Añadir</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Cannot open "%1": %2</source>
        <translation>No se puede abrir «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot write "%1": %2</source>
        <translation>No se puede escribir «%1»: %2</translation>
    </message>
</context>
<context>
    <name>vx::DocumentToStringDialog</name>
    <message>
        <source>Document to String</source>
        <translation>Documento a cadena</translation>
    </message>
    <message>
        <source>String length:</source>
        <translation>Longitud de la cadena:</translation>
    </message>
    <message>
        <source>Set to the longest string (maximum %1)</source>
        <translation>Longitud de la cadena más larga (máximo %1)</translation>
    </message>
    <message>
        <source>Maximum length:</source>
        <translation>Longitud máxima:</translation>
    </message>
</context>
<context>
    <name>vx::DuplicateListDialog</name>
    <message>
        <source>List of duplicate cases</source>
        <translation>Lista de casos duplicados</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Conservar</translation>
    </message>
    <message>
        <source>Keep every case of this group</source>
        <translation>Conservar todos los casos de este grupo</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Save table to disk</source>
        <translation>Guardar la tabla en el disco</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source> Cancel </source>
        <translation> Cancelar </translation>
    </message>
    <message>
        <source>Duplicate cases</source>
        <translation>Casos duplicados</translation>
    </message>
    <message>
        <source>CASE NO.</source>
        <translation>N.º DE CASO</translation>
    </message>
    <message>
        <source>Retrieving Duplicates</source>
        <translation>Buscando duplicados</translation>
    </message>
    <message>
        <source>Sorting &amp; Resizing Grid</source>
        <translation>Ordenando y ajustando la cuadrícula</translation>
    </message>
</context>
<context>
    <name>vx::DuplicateSearch</name>
    <message>
        <source>Restructuring</source>
        <translation>Reestructurando</translation>
    </message>
    <message>
        <source>Not identical!</source>
        <translation>¡No son idénticos!</translation>
    </message>
</context>
<context>
    <name>vx::ExtractDocumentDialog</name>
    <message>
        <source>Extract Document</source>
        <translation>Extraer el documento</translation>
    </message>
    <message>
        <source>Store file in document variable:</source>
        <translation>Guardar el archivo en la variable de documento:</translation>
    </message>
</context>
<context>
    <name>vx::FieldDefinition</name>
    <message>
        <source>numeric columns hold at most 20 characters</source>
        <translation>las columnas numéricas contienen como máximo 20 caracteres</translation>
    </message>
    <message>
        <source>a change needs the old and the new name</source>
        <translation>un cambio necesita el nombre antiguo y el nuevo</translation>
    </message>
    <message>
        <source>invalid field name</source>
        <translation>nombre de campo no válido</translation>
    </message>
</context>
<context>
    <name>vx::FilterCasesDialog</name>
    <message>
        <source>Filter Cases</source>
        <translation>Filtrar casos</translation>
    </message>
    <message>
        <source>Codes:</source>
        <translation>Códigos:</translation>
    </message>
    <message>
        <source>Contains</source>
        <translation>Contiene</translation>
    </message>
    <message>
        <source>Does not contain</source>
        <translation>No contiene</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Aplicar</translation>
    </message>
    <message>
        <source>&amp;Ignore</source>
        <translation>&amp;Ignorar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Error in SimpleQuery.FormActivate</source>
        <translation>Error en SimpleQuery.FormActivate</translation>
    </message>
    <message>
        <source>choose an operator</source>
        <translation>elija un operador</translation>
    </message>
    <message>
        <source>give a value</source>
        <translation>indique un valor</translation>
    </message>
    <message>
        <source>Row %1 (%2) is not complete: %3, or remove the row with its X button.</source>
        <translation>La fila %1 (%2) está incompleta: %3, o elimine la fila con su botón X.</translation>
    </message>
    <message>
        <source>The filter could not be stored in %1: %2</source>
        <translation>No se pudo guardar el filtro en %1: %2</translation>
    </message>
</context>
<context>
    <name>vx::FindDuplicatesDialog</name>
    <message>
        <source>Find Duplicate Cases</source>
        <translation>Buscar casos duplicados</translation>
    </message>
    <message>
        <source>Match cases on: </source>
        <translation>Comparar los casos según: </translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message>
        <source>Unselect All</source>
        <translation>Deseleccionar todo</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Acción</translation>
    </message>
    <message>
        <source>Delete duplicates</source>
        <translation>Eliminar los duplicados</translation>
    </message>
    <message>
        <source>Create an indicator variable</source>
        <translation>Crear una variable indicadora</translation>
    </message>
    <message>
        <source>Review cases before deletion</source>
        <translation>Revisar los casos antes de eliminarlos</translation>
    </message>
    <message>
        <source>Create an index variable</source>
        <translation>Crear una variable de índice</translation>
    </message>
    <message>
        <source>Filter data:</source>
        <translation>Filtrar los datos:</translation>
    </message>
    <message>
        <source>Primary &amp;&amp; Duplicate Cases</source>
        <translation>Casos primarios y duplicados</translation>
    </message>
    <message>
        <source>Duplicate Cases Only</source>
        <translation>Solo duplicados</translation>
    </message>
    <message>
        <source>Unique and Primary Cases</source>
        <translation>Casos únicos y primarios</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nombre:</translation>
    </message>
    <message>
        <source>No duplicates!</source>
        <translation>¡No hay duplicados!</translation>
    </message>
    <message>
        <source>Do you want to overwrite %1?</source>
        <translation>¿Desea sobrescribir %1?</translation>
    </message>
    <message>
        <source>One duplicate case has been found! Do you want to delete it?</source>
        <translation>¡Se encontró un caso duplicado! ¿Desea eliminarlo?</translation>
    </message>
    <message>
        <source>%1 duplicate cases have been found! Do you want to delete them?</source>
        <translation>¡Se encontraron %1 casos duplicados! ¿Desea eliminarlos?</translation>
    </message>
</context>
<context>
    <name>vx::Formula</name>
    <message>
        <source>Variable name expected</source>
        <translation>Se esperaba un nombre de variable</translation>
    </message>
    <message>
        <source>Cannot compute string variable</source>
        <translation>No se puede calcular una variable de cadena</translation>
    </message>
    <message>
        <source>Unknown variable name</source>
        <translation>Nombre de variable desconocido</translation>
    </message>
    <message>
        <source>At most 10 whole-data functions in one formula (ZSCORE counts twice)</source>
        <translation>Como máximo 10 funciones sobre todos los datos en una fórmula (ZSCORE cuenta doble)</translation>
    </message>
    <message>
        <source>Invalid argument of YRMODA (year, month, day)</source>
        <translation>Argumento de YRMODA no válido (año, mes, día)</translation>
    </message>
    <message>
        <source>Value expected after the operator</source>
        <translation>Se esperaba un valor después del operador</translation>
    </message>
</context>
<context>
    <name>vx::GridSave</name>
    <message>
        <source>Saving a table as %1 is not available in this version.</source>
        <translation>Guardar una tabla como %1 no está disponible en esta versión.</translation>
    </message>
</context>
<context>
    <name>vx::KeyLists</name>
    <message>
        <source>&amp;Common variables:</source>
        <translation>Variables &amp;comunes:</translation>
    </message>
    <message>
        <source>&amp;Key variables:</source>
        <translation>Variables c&amp;lave:</translation>
    </message>
</context>
<context>
    <name>vx::LabelOrderDialog</name>
    <message>
        <source>Label Reordering</source>
        <translation>Reordenar las etiquetas</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Subir</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Bajar</translation>
    </message>
</context>
<context>
    <name>vx::MemoFile</name>
    <message>
        <source>The memo file %1 is damaged: block size 0</source>
        <translation>El archivo de memo %1 está dañado: tamaño de bloque 0</translation>
    </message>
    <message>
        <source>The memo file %1 is damaged: block %2 lies outside it</source>
        <translation>El archivo de memo %1 está dañado: el bloque %2 queda fuera de él</translation>
    </message>
    <message>
        <source>The memo file %1 is damaged: the memo at block %2 runs past its end</source>
        <translation>El archivo de memo %1 está dañado: el memo del bloque %2 sobrepasa su final</translation>
    </message>
    <message>
        <source>The memo file %1 is open for reading only</source>
        <translation>El archivo de memo %1 está abierto solo para lectura</translation>
    </message>
    <message>
        <source>The memo file %1 is full</source>
        <translation>El archivo de memo %1 está lleno</translation>
    </message>
</context>
<context>
    <name>vx::NumericTransform</name>
    <message>
        <source>The condition must be true or false for each case: %1</source>
        <translation>La condición debe ser verdadera o falsa para cada caso: %1</translation>
    </message>
    <message>
        <source>No variable %1</source>
        <translation>No hay ninguna variable %1</translation>
    </message>
    <message>
        <source>Computing</source>
        <translation>Calculando</translation>
    </message>
</context>
<context>
    <name>vx::NumericTransformDialog</name>
    <message>
        <source>Absolute value</source>
        <translation>Valor absoluto</translation>
    </message>
    <message>
        <source>Arc cosine is the inverse of the cosine value</source>
        <translation>El arco coseno es la inversa del coseno</translation>
    </message>
    <message>
        <source>Arc sine is the inverse of the sine value</source>
        <translation>El arco seno es la inversa del seno</translation>
    </message>
    <message>
        <source>Cosine</source>
        <translation>Coseno</translation>
    </message>
    <message>
        <source>The number of non-missing values for a case</source>
        <translation>Número de valores no perdidos de un caso</translation>
    </message>
    <message>
        <source>Consecant</source>
        <translation>Cosecante</translation>
    </message>
    <message>
        <source>Returns the day of a julian date</source>
        <translation>Devuelve el día de una fecha juliana</translation>
    </message>
    <message>
        <source>Exponential</source>
        <translation>Exponencial</translation>
    </message>
    <message>
        <source>Factorial</source>
        <translation>Factorial</translation>
    </message>
    <message>
        <source>Lag - value in the prior case</source>
        <translation>Retardo - valor del caso anterior</translation>
    </message>
    <message>
        <source>Natural logarithm</source>
        <translation>Logaritmo natural</translation>
    </message>
    <message>
        <source>Base-10 logarithm</source>
        <translation>Logaritmo en base 10</translation>
    </message>
    <message>
        <source>Maximum value of a list of variables for a case</source>
        <translation>Valor máximo de una lista de variables en un caso</translation>
    </message>
    <message>
        <source>Mean value of a list of variables for the case</source>
        <translation>Media de una lista de variables en el caso</translation>
    </message>
    <message>
        <source>Minimum value of a list of variables for the case</source>
        <translation>Valor mínimo de una lista de variables en el caso</translation>
    </message>
    <message>
        <source>Value is missing</source>
        <translation>Valor perdido</translation>
    </message>
    <message>
        <source>Modulus</source>
        <translation>Módulo</translation>
    </message>
    <message>
        <source>Returns the month of a julian date</source>
        <translation>Devuelve el mes de una fecha juliana</translation>
    </message>
    <message>
        <source>Return a pseudo-random number with a mean of 0 and standard deviation of x</source>
        <translation>Devuelve un número pseudoaleatorio de media 0 y desviación típica x</translation>
    </message>
    <message>
        <source>Numeric transformation</source>
        <translation>Transformación numérica</translation>
    </message>
    <message>
        <source> Cancel</source>
        <translation> Cancelar</translation>
    </message>
    <message>
        <source>Transformation</source>
        <translation>Transformación</translation>
    </message>
    <message>
        <source>&amp;Store in:</source>
        <translation>&amp;Guardar en:</translation>
    </message>
    <message>
        <source>&amp;Conditional transformation</source>
        <translation>Transformación &amp;condicional</translation>
    </message>
    <message>
        <source>&amp;If:</source>
        <translation>&amp;Si:</translation>
    </message>
    <message>
        <source>&amp;Then:</source>
        <translation>&amp;Entonces:</translation>
    </message>
    <message>
        <source>&amp;Else:</source>
        <translation>Si &amp;no:</translation>
    </message>
    <message>
        <source>Integer</source>
        <translation>Entero</translation>
    </message>
    <message>
        <source>Floating point</source>
        <translation>Punto flotante</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Todas</translation>
    </message>
    <message>
        <source>Numeric</source>
        <translation>Numéricas</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>String</source>
        <translation>Cadena</translation>
    </message>
    <message>
        <source>Functions</source>
        <translation>Funciones</translation>
    </message>
    <message>
        <source>Numeric transformation - %1</source>
        <translation>Transformación numérica - %1</translation>
    </message>
    <message>
        <source>&amp;Formula:</source>
        <translation>&amp;Fórmula:</translation>
    </message>
    <message>
        <source>Do you want to overwrite %1?</source>
        <translation>¿Desea sobrescribir %1?</translation>
    </message>
    <message>
        <source>Cannot perform transformation on a variable used for filtering.</source>
        <translation>No se puede transformar una variable usada para filtrar.</translation>
    </message>
    <message>
        <source>This command works on a project table, not on a Stata data file.</source>
        <translation>Este comando trabaja con una tabla de proyecto, no con un archivo de datos Stata.</translation>
    </message>
</context>
<context>
    <name>vx::OdsTableWriter</name>
    <message>
        <source>Table too big for the selected file format!</source>
        <translation>¡La tabla es demasiado grande para el formato de archivo elegido!</translation>
    </message>
    <message>
        <source>Cannot create %1: %2</source>
        <translation>No se puede crear %1: %2</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>No se puede escribir %1: %2</translation>
    </message>
</context>
<context>
    <name>vx::ProjectExport</name>
    <message>
        <source>File extension unknown!</source>
        <translation>¡Extensión de archivo desconocida!</translation>
    </message>
    <message>
        <source>Exporting</source>
        <translation>Exportando</translation>
    </message>
    <message>
        <source>Only a project table can be exported as a project package.</source>
        <translation>Solo una tabla de proyecto puede exportarse como paquete de proyecto.</translation>
    </message>
    <message>
        <source>Cannot write %1</source>
        <translation>No se puede escribir %1</translation>
    </message>
    <message>
        <source>The exported data will only contain currently filtered cases. Do you wish to proceed?</source>
        <translation>Los datos exportados solo contendrán los casos filtrados actualmente. ¿Desea continuar?</translation>
    </message>
    <message>
        <source>Do you want to open the file?</source>
        <translation>¿Desea abrir el archivo?</translation>
    </message>
</context>
<context>
    <name>vx::ProjectFiles</name>
    <message>
        <source>The project is currently being used by another user or application!</source>
        <translation>¡El proyecto está siendo usado por otro usuario u otra aplicación!</translation>
    </message>
    <message>
        <source>The project file %1 does not exist.</source>
        <translation>El archivo de proyecto %1 no existe.</translation>
    </message>
    <message>
        <source>The project file %1 cannot be read: permission denied.</source>
        <translation>No se puede leer el archivo de proyecto %1: permiso denegado.</translation>
    </message>
    <message>
        <source>Closing the half-opened project</source>
        <translation>Cierre del proyecto abierto a medias</translation>
    </message>
    <message>
        <source>The project files cannot be written to %1: %2</source>
        <translation>No se pueden escribir los archivos del proyecto en %1: %2</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2</source>
        <translation>No se puede abrir %1: %2</translation>
    </message>
    <message>
        <source>%1 not found!</source>
        <translation>¡No se encontró %1!</translation>
    </message>
    <message>
        <source>it holds no project table.</source>
        <translation>no contiene ninguna tabla de proyecto.</translation>
    </message>
    <message>
        <source>Error #%1 - %2<byte value="xd" />
%3</source>
        <translation>Error n.º %1 - %2<byte value="xd" />
%3</translation>
    </message>
    <message>
        <source>Error #%1 - %2</source>
        <translation>Error n.º %1 - %2</translation>
    </message>
    <message>
        <source>Loading data grid</source>
        <translation>Cargando la cuadrícula de datos</translation>
    </message>
    <message>
        <source>File saving failed for %1<byte value="xd" />
Please try again!<byte value="xd" />
<byte value="xd" />
%2</source>
        <translation>No se pudo guardar %1<byte value="xd" />
¡Inténtelo de nuevo!<byte value="xd" />
<byte value="xd" />
%2</translation>
    </message>
    <message>
        <source>Do you want to save changes to your project file %1?</source>
        <translation>¿Desea guardar los cambios del archivo de proyecto %1?</translation>
    </message>
    <message>
        <source>File saving failed for %1<byte value="xd" />
Please try again!</source>
        <translation>No se pudo guardar %1<byte value="xd" />
¡Inténtelo de nuevo!</translation>
    </message>
</context>
<context>
    <name>vx::ProjectPackage</name>
    <message>
        <source>member %1 cannot be read back</source>
        <translation>no se puede volver a leer el elemento %1</translation>
    </message>
    <message>
        <source>The save was stopped; the project file is unchanged.</source>
        <translation>Se detuvo el guardado; el archivo de proyecto no se ha modificado.</translation>
    </message>
    <message>
        <source>member %1 is damaged</source>
        <translation>el elemento %1 está dañado</translation>
    </message>
    <message>
        <source>cannot delete %1</source>
        <translation>no se puede eliminar %1</translation>
    </message>
    <message>
        <source>cannot copy member %1 of the old package</source>
        <translation>no se puede copiar el elemento %1 del paquete antiguo</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>no se puede leer %1: %2</translation>
    </message>
    <message>
        <source>cannot read %1</source>
        <translation>no se puede leer %1</translation>
    </message>
    <message>
        <source>cannot add %1</source>
        <translation>no se puede añadir %1</translation>
    </message>
    <message>
        <source>cannot write the new package %1: %2</source>
        <translation>no se puede escribir el paquete nuevo %1: %2</translation>
    </message>
    <message>
        <source>the new package cannot be read back: %1</source>
        <translation>no se puede volver a leer el paquete nuevo: %1</translation>
    </message>
    <message>
        <source>Some files could not be saved!</source>
        <translation>¡No se pudieron guardar algunos archivos!</translation>
    </message>
    <message>
        <source>Creating backup file</source>
        <translation>Creando el archivo de copia de seguridad</translation>
    </message>
    <message>
        <source>cannot copy %1 to %2: %3</source>
        <translation>no se puede copiar %1 en %2: %3</translation>
    </message>
    <message>
        <source>cannot create the new package %1: %2</source>
        <translation>no se puede crear el paquete nuevo %1: %2</translation>
    </message>
    <message>
        <source>the package %1 would hold no files</source>
        <translation>el paquete %1 no contendría ningún archivo</translation>
    </message>
    <message>
        <source>Cannot lock %1: %2</source>
        <translation>No se puede bloquear %1: %2</translation>
    </message>
    <message>
        <source>Cannot lock %1: it keeps being replaced</source>
        <translation>No se puede bloquear %1: se reemplaza continuamente</translation>
    </message>
</context>
<context>
    <name>vx::ProjectSave</name>
    <message>
        <source>The project is currently being used by another user or application!</source>
        <translation>¡El proyecto está siendo usado por otro usuario u otra aplicación!</translation>
    </message>
    <message>
        <source>The report store %1 could not be opened again after the save.</source>
        <translation>No se pudo volver a abrir el archivo de informes %1 después de guardar.</translation>
    </message>
    <message>
        <source>The save was stopped; %1 is unchanged.</source>
        <translation>Se detuvo el guardado; %1 no se ha modificado.</translation>
    </message>
</context>
<context>
    <name>vx::Recode</name>
    <message>
        <source>Recoding</source>
        <translation>Recodificando</translation>
    </message>
</context>
<context>
    <name>vx::RecodeDialog</name>
    <message>
        <source>Recode</source>
        <translation>Recodificar</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Destino</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Existing values:</source>
        <translation>Valores existentes:</translation>
    </message>
    <message>
        <source>Recode as:</source>
        <translation>Recodificar como:</translation>
    </message>
    <message>
        <source> Cancel</source>
        <translation> Cancelar</translation>
    </message>
    <message>
        <source>Recode %1</source>
        <translation>Recodificar %1</translation>
    </message>
    <message>
        <source>Cannot transform a floating point variable into a nominal one!</source>
        <translation>¡No se puede transformar una variable de punto flotante en una nominal!</translation>
    </message>
    <message>
        <source>Conflict in variable names</source>
        <translation>Conflicto en los nombres de variables</translation>
    </message>
    <message>
        <source>Do you want to overwrite %1?</source>
        <translation>¿Desea sobrescribir %1?</translation>
    </message>
</context>
<context>
    <name>vx::RenameVariableDialog</name>
    <message>
        <source>Rename variable %1</source>
        <translation>Cambiar el nombre de la variable %1</translation>
    </message>
</context>
<context>
    <name>vx::ReportStores</name>
    <message>
        <source>The report file %1 cannot be read: it was written in an older format or is damaged. It is kept unchanged in the project, and no report pages can be added to it.</source>
        <translation>No se puede leer el archivo de informe %1: se escribió en un formato antiguo o está dañado. Se conserva sin cambios en el proyecto y no se le pueden añadir páginas de informe.</translation>
    </message>
    <message>
        <source>The session file %1 cannot be read; it is left unchanged.</source>
        <translation>No se puede leer el archivo de sesión %1; se deja sin cambios.</translation>
    </message>
    <message>
        <source>The session file %1 cannot be opened.</source>
        <translation>No se puede abrir el archivo de sesión %1.</translation>
    </message>
    <message>
        <source>The report file %1 cannot be read; the page cannot be added to it.</source>
        <translation>No se puede leer el archivo de informe %1; no se le puede añadir la página.</translation>
    </message>
    <message>
        <source>No report file is open; open a project first.</source>
        <translation>No hay ningún archivo de informe abierto; abra primero un proyecto.</translation>
    </message>
    <message>
        <source>Saved!</source>
        <translation>¡Guardado!</translation>
    </message>
    <message>
        <source>The file %1 contains record specficic information.

Do you want to append %2 new variables and replace %3 existing ones?</source>
        <translation>El archivo %1 contiene información propia de cada registro.

¿Desea añadir %2 variables nuevas y reemplazar %3 existentes?</translation>
    </message>
    <message>
        <source>Restructuring</source>
        <translation>Reestructurando</translation>
    </message>
    <message>
        <source>The variables of %1 could not be added to the project.</source>
        <translation>No se pudieron añadir al proyecto las variables de %1.</translation>
    </message>
    <message>
        <source>Saving data</source>
        <translation>Guardando los datos</translation>
    </message>
    <message>
        <source>Importing file %1</source>
        <translation>Importando el archivo %1</translation>
    </message>
    <message>
        <source>%1 cannot be imported</source>
        <translation>No se puede importar %1</translation>
    </message>
</context>
<context>
    <name>vx::ResizeStringDialog</name>
    <message>
        <source>Resize string variable</source>
        <translation>Cambiar el tamaño de la variable de cadena</translation>
    </message>
    <message>
        <source>New size:</source>
        <translation>Tamaño nuevo:</translation>
    </message>
</context>
<context>
    <name>vx::SaveTableCommand</name>
    <message>
        <source>Compressing %1...</source>
        <translation>Comprimiendo %1...</translation>
    </message>
    <message>
        <source>The save was stopped: %1 was not written.</source>
        <translation>Se detuvo el guardado: %1 no se escribió.</translation>
    </message>
    <message>
        <source>Saving %1...</source>
        <translation>Guardando %1...</translation>
    </message>
    <message>
        <source>Table too big for the selected file format!</source>
        <translation>¡La tabla es demasiado grande para el formato de archivo elegido!</translation>
    </message>
    <message>
        <source>Error exporting file!</source>
        <translation>¡Error al exportar el archivo!</translation>
    </message>
    <message>
        <source>Do you want to open the file?</source>
        <translation>¿Desea abrir el archivo?</translation>
    </message>
</context>
<context>
    <name>vx::SelectVariablesDialog</name>
    <message>
        <source>Select variables</source>
        <translation>Seleccionar variables</translation>
    </message>
    <message>
        <source>&amp;New variables:</source>
        <translation>Variables &amp;nuevas:</translation>
    </message>
    <message>
        <source>&amp;Variables to add:</source>
        <translation>&amp;Variables que se añadirán:</translation>
    </message>
</context>
<context>
    <name>vx::SpssGridSave</name>
    <message>
        <source>Error exporting file! %1</source>
        <translation>¡Error al exportar el archivo! %1</translation>
    </message>
    <message>
        <source>There is no column to write.</source>
        <translation>No hay ninguna columna que escribir.</translation>
    </message>
    <message>
        <source>Cannot declare %1.</source>
        <translation>No se puede declarar %1.</translation>
    </message>
    <message>
        <source>Cannot declare the labels of %1.</source>
        <translation>No se pueden declarar las etiquetas de %1.</translation>
    </message>
</context>
<context>
    <name>vx::StataCaseFilter</name>
    <message>
        <source>The filter cannot be applied: %1 declares %2 records but holds %3.</source>
        <translation>No se puede aplicar el filtro: %1 declara %2 registros pero contiene %3.</translation>
    </message>
</context>
<context>
    <name>vx::StataDeclarations</name>
    <message>
        <source>Size reduced to 244 characters</source>
        <translation>Tamaño reducido a 244 caracteres</translation>
    </message>
    <message>
        <source>Size reduced to 2045 characters</source>
        <translation>Tamaño reducido a 2045 caracteres</translation>
    </message>
</context>
<context>
    <name>vx::StataFile</name>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>No se puede abrir %1: %2</translation>
    </message>
</context>
<context>
    <name>vx::StataGridExport</name>
    <message>
        <source>size reduced to 244 characters</source>
        <translation>tamaño reducido a 244 caracteres</translation>
    </message>
    <message>
        <source>DateTime format is not supported in STATA 8 to 12. DateTime format is converted to Date format.</source>
        <translation>El formato de fecha y hora no es compatible con Stata 8 a 12. Se convierte al formato de fecha.</translation>
    </message>
</context>
<context>
    <name>vx::StataLayoutReader</name>
    <message>
        <source>%1 ends inside its value labels (at byte %2 of %3): some value labels are missing.</source>
        <translation>%1 termina en medio de sus etiquetas de valores (en el byte %2 de %3): faltan algunas etiquetas de valores.</translation>
    </message>
    <message>
        <source>Invalid file or version.</source>
        <translation>Archivo o versión no válidos.</translation>
    </message>
</context>
<context>
    <name>vx::StataLongStrings</name>
    <message>
        <source>Cannot create a temporary file in %1: %2</source>
        <translation>No se puede crear un archivo temporal en %1: %2</translation>
    </message>
    <message>
        <source>Cannot write the temporary file %1</source>
        <translation>No se puede escribir el archivo temporal %1</translation>
    </message>
</context>
<context>
    <name>vx::StataRecordSource</name>
    <message>
        <source>Cannot open %1</source>
        <translation>No se puede abrir %1</translation>
    </message>
    <message>
        <source>The changes to %1 cannot be saved: %2</source>
        <translation>No se pueden guardar los cambios de %1: %2</translation>
    </message>
    <message>
        <source>The variables could not be added to %1.<byte value="xd" />
%2</source>
        <translation>No se pudieron añadir las variables a %1.<byte value="xd" />
%2</translation>
    </message>
    <message>
        <source>The variables could not be added: %1 cannot be written.<byte value="xd" />
%2</source>
        <translation>No se pudieron añadir las variables: no se puede escribir %1.<byte value="xd" />
%2</translation>
    </message>
</context>
<context>
    <name>vx::StataRecords</name>
    <message>
        <source>Cannot create a temporary file in %1: %2</source>
        <translation>No se puede crear un archivo temporal en %1: %2</translation>
    </message>
    <message>
        <source>Cannot keep record %1 of %2 in %3: %4</source>
        <translation>No se puede conservar el registro %1 de %2 en %3: %4</translation>
    </message>
</context>
<context>
    <name>vx::StataWriter</name>
    <message>
        <source>Cannot create stata file.</source>
        <translation>No se puede crear el archivo Stata.</translation>
    </message>
    <message>
        <source>Cannot create %1: %2</source>
        <translation>No se puede crear %1: %2</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>No se puede escribir %1: %2</translation>
    </message>
    <message>
        <source>Record %1 is not a record of %2</source>
        <translation>El registro %1 no es un registro de %2</translation>
    </message>
    <message>
        <source>Not in edit mode.</source>
        <translation>No está en modo de edición.</translation>
    </message>
    <message>
        <source>Not in edit mode</source>
        <translation>No está en modo de edición</translation>
    </message>
    <message>
        <source>Cannot read %1 to rewrite it</source>
        <translation>No se puede leer %1 para reescribirlo</translation>
    </message>
</context>
<context>
    <name>vx::StringToDateDialog</name>
    <message>
        <source>String to Date</source>
        <translation>Cadena a fecha</translation>
    </message>
    <message>
        <source>Date format:</source>
        <translation>Formato de fecha:</translation>
    </message>
    <message>
        <source>MDY</source>
        <translation>MDA</translation>
    </message>
    <message>
        <source>DMY</source>
        <translation>DMA</translation>
    </message>
    <message>
        <source>YMD</source>
        <translation>AMD</translation>
    </message>
    <message>
        <source>String to Date &amp; Time</source>
        <translation>Cadena a fecha y hora</translation>
    </message>
</context>
<context>
    <name>vx::StringToNumericDialog</name>
    <message>
        <source>String to Numeric</source>
        <translation>Cadena a numérica</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Tipo:</translation>
    </message>
    <message>
        <source>Integer</source>
        <translation>Entero</translation>
    </message>
    <message>
        <source>Floating point</source>
        <translation>Punto flotante</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Espacio</translation>
    </message>
    <message>
        <source>Comma</source>
        <translation>Coma</translation>
    </message>
    <message>
        <source>Any</source>
        <translation>Cualquiera</translation>
    </message>
    <message>
        <source>Point</source>
        <translation>Punto</translation>
    </message>
    <message>
        <source>Characters to ignore:</source>
        <translation>Caracteres que se ignoran:</translation>
    </message>
    <message>
        <source>Thousand separator:</source>
        <translation>Separador de miles:</translation>
    </message>
    <message>
        <source>Decimal separator:</source>
        <translation>Separador decimal:</translation>
    </message>
</context>
<context>
    <name>vx::StructureRows</name>
    <message>
        <source>String</source>
        <translation>Cadena</translation>
    </message>
    <message>
        <source>Nominal</source>
        <translation>Nominal</translation>
    </message>
    <message>
        <source>Integer</source>
        <translation>Entero</translation>
    </message>
    <message>
        <source>Boolean</source>
        <translation>Booleano</translation>
    </message>
    <message>
        <source>Float</source>
        <translation>Real</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Date time</source>
        <translation>Fecha y hora</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Documento</translation>
    </message>
</context>
<context>
    <name>vx::TableAppend</name>
    <message>
        <source>No table was found beside %1</source>
        <translation>No se encontró ninguna tabla junto a %1</translation>
    </message>
    <message>
        <source>Identical file name</source>
        <translation>Nombre de archivo idéntico</translation>
    </message>
    <message>
        <source>No new cases have been added!</source>
        <translation>¡No se ha añadido ningún caso nuevo!</translation>
    </message>
    <message>
        <source>One new case added!</source>
        <translation>¡Se añadió un caso nuevo!</translation>
    </message>
    <message>
        <source>Pass 5</source>
        <translation>Pasada 5</translation>
    </message>
    <message>
        <source>No variable with identical names.</source>
        <translation>Ninguna variable con el mismo nombre.</translation>
    </message>
    <message>
        <source>No variable to add</source>
        <translation>Ninguna variable que añadir</translation>
    </message>
    <message>
        <source>Too many variables</source>
        <translation>Demasiadas variables</translation>
    </message>
    <message>
        <source>Are you sure you want to create %1 new variables</source>
        <translation>¿Está seguro de que desea crear %1 variables nuevas?</translation>
    </message>
    <message>
        <source>Stopped: %1 of %2 cases got values.</source>
        <translation>Detenido: %1 de %2 casos recibieron valores.</translation>
    </message>
</context>
<context>
    <name>vx::TableFile</name>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>No se puede abrir %1: %2</translation>
    </message>
    <message>
        <source>The table %1 is in use by another user or application</source>
        <translation>La tabla %1 está en uso por otro usuario u otra aplicación</translation>
    </message>
    <message>
        <source>Cannot lock %1: %2</source>
        <translation>No se puede bloquear %1: %2</translation>
    </message>
    <message>
        <source>Cannot read the size of %1: %2</source>
        <translation>No se puede leer el tamaño de %1: %2</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>No se puede leer %1: %2</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>No se puede escribir %1: %2</translation>
    </message>
    <message>
        <source>Cannot resize %1: %2</source>
        <translation>No se puede cambiar el tamaño de %1: %2</translation>
    </message>
    <message>
        <source>Cannot flush %1 to disk: %2</source>
        <translation>No se puede volcar %1 al disco: %2</translation>
    </message>
    <message>
        <source>Cannot delete %1: %2</source>
        <translation>No se puede eliminar %1: %2</translation>
    </message>
    <message>
        <source>Cannot rename %1 to %2: %3</source>
        <translation>No se puede cambiar el nombre de %1 a %2: %3</translation>
    </message>
</context>
<context>
    <name>vx::TableRecordSource</name>
    <message>
        <source>The case being edited cannot be written to %1: %2</source>
        <translation>No se puede escribir en %1 el caso en edición: %2</translation>
    </message>
</context>
<context>
    <name>vx::TableRewrite</name>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>No se puede escribir %1: %2</translation>
    </message>
    <message>
        <source>The rewrite of the table was stopped; the table is unchanged</source>
        <translation>Se detuvo la reescritura de la tabla; la tabla no se ha modificado</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>No se puede leer %1: %2</translation>
    </message>
    <message>
        <source>A table needs at least one field (%1)</source>
        <translation>Una tabla necesita al menos un campo (%1)</translation>
    </message>
    <message>
        <source>Cannot drop the field %1: %2 has no such field</source>
        <translation>No se puede quitar el campo %1: %2 no tiene ese campo</translation>
    </message>
    <message>
        <source>Cannot change the field %1: %2 has no such field</source>
        <translation>No se puede cambiar el campo %1: %2 no tiene ese campo</translation>
    </message>
</context>
<context>
    <name>vx::TableStructure</name>
    <message>
        <source>Too many variables - maximum 2030</source>
        <translation>Demasiadas variables - máximo 2030</translation>
    </message>
</context>
<context>
    <name>vx::TableWriter</name>
    <message>
        <source>One text was cut to %1 characters.</source>
        <translation>Se recortó un texto a %1 caracteres.</translation>
    </message>
    <message>
        <source>There is no column to write.</source>
        <translation>No hay ninguna columna que escribir.</translation>
    </message>
    <message>
        <source>Cannot create %1</source>
        <translation>No se puede crear %1</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>No se puede escribir %1: %2</translation>
    </message>
    <message>
        <source>Cannot create %1: %2</source>
        <translation>No se puede crear %1: %2</translation>
    </message>
    <message>
        <source>Cannot write %1</source>
        <translation>No se puede escribir %1</translation>
    </message>
</context>
<context>
    <name>vx::TextConversion</name>
    <message>
        <source>Variable Transformation</source>
        <translation>Transformación de variable</translation>
    </message>
    <message>
        <source>%1 value(s) could not be stored in %2 and were left empty.</source>
        <translation>No se pudieron guardar %1 valor(es) en %2 y se dejaron vacíos.</translation>
    </message>
    <message>
        <source>%1 text(s) were cut to %2 characters.</source>
        <translation>Se recortaron %1 texto(s) a %2 caracteres.</translation>
    </message>
    <message>
        <source>Invalid variable name</source>
        <translation>Nombre de variable no válido</translation>
    </message>
    <message>
        <source>Cannot store documents in variable %1</source>
        <translation>No se pueden guardar documentos en la variable %1</translation>
    </message>
    <message>
        <source>Do you want to overwrite %1?</source>
        <translation>¿Desea sobrescribir %1?</translation>
    </message>
</context>
<context>
    <name>vx::TransformDateDialog</name>
    <message>
        <source>Decades</source>
        <translation>Décadas</translation>
    </message>
    <message>
        <source>Years</source>
        <translation>Años</translation>
    </message>
    <message>
        <source>Quarters &amp;&amp; Years</source>
        <translation>Trimestres y años</translation>
    </message>
    <message>
        <source>Months &amp;&amp; Years</source>
        <translation>Meses y años</translation>
    </message>
    <message>
        <source>Months (12)</source>
        <translation>Meses (12)</translation>
    </message>
    <message>
        <source>Week days (7)</source>
        <translation>Días de la semana (7)</translation>
    </message>
    <message>
        <source>Month days (31)</source>
        <translation>Días del mes (31)</translation>
    </message>
    <message>
        <source>Weeks (starting date)</source>
        <translation>Semanas (fecha de inicio)</translation>
    </message>
    <message>
        <source>Hours (24)</source>
        <translation>Horas (24)</translation>
    </message>
    <message>
        <source>Variable Transformation</source>
        <translation>Transformación de variable</translation>
    </message>
    <message>
        <source>Date tranformation</source>
        <translation>Transformación de fechas</translation>
    </message>
    <message>
        <source>Destination:</source>
        <translation>Destino:</translation>
    </message>
    <message>
        <source>Transform dates into:</source>
        <translation>Transformar las fechas en:</translation>
    </message>
    <message>
        <source>Date tranformation - %1</source>
        <translation>Transformación de fechas - %1</translation>
    </message>
    <message>
        <source>Are you sure you want to replace %1?</source>
        <translation>¿Está seguro de que desea reemplazar %1?</translation>
    </message>
    <message>
        <source>Conflict in variable names</source>
        <translation>Conflicto en los nombres de variables</translation>
    </message>
    <message>
        <source>Do you want to overwrite %1?</source>
        <translation>¿Desea sobrescribir %1?</translation>
    </message>
</context>
<context>
    <name>vx::TransformVariableDialog</name>
    <message>
        <source>Variable Transformation</source>
        <translation>Transformación de variable</translation>
    </message>
    <message>
        <source>Truncate values (default is rounding)</source>
        <translation>Truncar los valores (por defecto se redondean)</translation>
    </message>
    <message>
        <source>Order string values</source>
        <translation>Ordenar los valores de cadena</translation>
    </message>
    <message>
        <source>Transform %1 into %2</source>
        <translation>Transformar %1 en %2</translation>
    </message>
</context>
<context>
    <name>vx::TypeConversion</name>
    <message>
        <source>Integer</source>
        <translation>Entero</translation>
    </message>
    <message>
        <source>Float</source>
        <translation>Real</translation>
    </message>
    <message>
        <source>Nominal/Ordinal</source>
        <translation>Nominal/Ordinal</translation>
    </message>
    <message>
        <source>String</source>
        <translation>Cadena</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Date &amp;&amp; Time</source>
        <translation>Fecha y hora</translation>
    </message>
    <message>
        <source>Variable Transformation</source>
        <translation>Transformación de variable</translation>
    </message>
    <message>
        <source>date out of range</source>
        <translation>fecha fuera de rango</translation>
    </message>
</context>
<context>
    <name>vx::ValueEditorDialog</name>
    <message>
        <source>Value editor</source>
        <translation>Editor de valores</translation>
    </message>
    <message>
        <source>&lt;none&gt;</source>
        <translation>&lt;ninguna&gt;</translation>
    </message>
    <message>
        <source>Values (one per line):</source>
        <translation>Valores (uno por línea):</translation>
    </message>
    <message>
        <source>Link to values in:</source>
        <translation>Vincular a los valores de:</translation>
    </message>
</context>
<context>
    <name>vx::VariableDefinition</name>
    <message>
        <source>Variable name already exists</source>
        <translation>El nombre de variable ya existe</translation>
    </message>
    <message>
        <source>Variable name contains illegal characters</source>
        <translation>El nombre de variable contiene caracteres no permitidos</translation>
    </message>
</context>
<context>
    <name>vx::VariableDefinitionDialog</name>
    <message>
        <source>Variable Definition</source>
        <translation>Definición de variables</translation>
    </message>
    <message>
        <source>Identification:</source>
        <translation>Identificación:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nombre:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Descripción:</translation>
    </message>
    <message>
        <source>Data type:</source>
        <translation>Tipo de datos:</translation>
    </message>
    <message>
        <source>Integer</source>
        <translation>Entero</translation>
    </message>
    <message>
        <source>Floating point</source>
        <translation>Punto flotante</translation>
    </message>
    <message>
        <source>Number of decimals:</source>
        <translation>Número de decimales:</translation>
    </message>
    <message>
        <source>Length:</source>
        <translation>Longitud:</translation>
    </message>
    <message>
        <source>Values:</source>
        <translation>Valores:</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>Editar...</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Subir</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Bajar</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Crear</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>vx::VariableEditing</name>
    <message>
        <source>Invalid variable name</source>
        <translation>Nombre de variable no válido</translation>
    </message>
    <message>
        <source>Variable name already exists!</source>
        <translation>¡El nombre de variable ya existe!</translation>
    </message>
    <message>
        <source>A string variable holds 1 to %1 characters.</source>
        <translation>Una variable de cadena contiene de 1 a %1 caracteres.</translation>
    </message>
    <message>
        <source>%1 value(s) of %2 are longer than %3 characters and will be cut.<byte value="xd" />
Do you want to resize the variable?</source>
        <translation>%1 valor(es) de %2 tienen más de %3 caracteres y se recortarán.<byte value="xd" />
¿Desea cambiar el tamaño de la variable?</translation>
    </message>
    <message>
        <source>Are you sure you want to reorder values of %1  and %2 related variable(s)?</source>
        <translation>¿Está seguro de que desea reordenar los valores de %1 y de %2 variable(s) vinculada(s)?</translation>
    </message>
</context>
<context>
    <name>vx::VariableEditorDialog</name>
    <message>
        <source>Variable Editor</source>
        <translation>Editor de variables</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Cambiar nombre</translation>
    </message>
    <message>
        <source>Resize</source>
        <translation>Cambiar tamaño</translation>
    </message>
    <message>
        <source>Display:</source>
        <translation>Mostrar:</translation>
    </message>
    <message>
        <source> decimals</source>
        <translation> decimales</translation>
    </message>
    <message>
        <source>Read Only</source>
        <translation>Solo lectura</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nombre:</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Tipo:</translation>
    </message>
    <message>
        <source>Short description:</source>
        <translation>Descripción breve:</translation>
    </message>
    <message>
        <source>Long description:</source>
        <translation>Descripción larga:</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Propiedades</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Reorder</source>
        <translation>Reordenar</translation>
    </message>
    <message>
        <source>Link to values in:</source>
        <translation>Vincular a los valores de:</translation>
    </message>
    <message>
        <source>Values</source>
        <translation>Valores</translation>
    </message>
    <message>
        <source>Missing value #%1:</source>
        <translation>Valor perdido n.º %1:</translation>
    </message>
    <message>
        <source>Missing values</source>
        <translation>Valores perdidos</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Edit label</source>
        <translation>Editar la etiqueta</translation>
    </message>
    <message>
        <source>Label:</source>
        <translation>Etiqueta:</translation>
    </message>
    <message>
        <source>Variable Properties Editor - %1</source>
        <translation>Editor de propiedades de la variable - %1</translation>
    </message>
</context>
<context>
    <name>vx::VariableInfo</name>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>No se puede leer %1: %2</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>No se puede escribir %1: %2</translation>
    </message>
</context>
<context>
    <name>vx::VariableListCommands</name>
    <message>
        <source>Cannot delete all variables!</source>
        <translation>¡No se pueden eliminar todas las variables!</translation>
    </message>
    <message>
        <source>Cannot delete a variable used for filtering</source>
        <translation>No se puede eliminar una variable usada para filtrar</translation>
    </message>
    <message>
        <source>Are you sure you want to delete %1 variables?</source>
        <translation>¿Está seguro de que desea eliminar %1 variables?</translation>
    </message>
</context>
<context>
    <name>vx::VariableOrderDialog</name>
    <message>
        <source>Variable order</source>
        <translation>Orden de las variables</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Subir</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Bajar</translation>
    </message>
</context>
<context>
    <name>vx::VariableStatistics</name>
    <message>
        <source>Computing</source>
        <translation>Calculando</translation>
    </message>
</context>
<context>
    <name>vx::VariableStatisticsDialog</name>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Estadísticas</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Gráfico</translation>
    </message>
    <message>
        <source>Chart selected rows</source>
        <translation>Representar las filas seleccionadas</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Informe</translation>
    </message>
    <message>
        <source>Append document to report</source>
        <translation>Añadir el documento al informe</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Print chart</source>
        <translation>Imprimir el gráfico</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Save chart</source>
        <translation>Guardar el gráfico</translation>
    </message>
    <message>
        <source>Variable:</source>
        <translation>Variable:</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Frecuencia</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Recuento</translation>
    </message>
    <message>
        <source>Row percent</source>
        <translation>Porcentaje de fila</translation>
    </message>
    <message>
        <source>Column percent</source>
        <translation>Porcentaje de columna</translation>
    </message>
    <message>
        <source>Total percent</source>
        <translation>Porcentaje del total</translation>
    </message>
    <message>
        <source>With missing values</source>
        <translation>Con los valores perdidos</translation>
    </message>
    <message>
        <source>Vertical headers</source>
        <translation>Encabezados verticales</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>Filter cases</source>
        <translation>Filtrar casos</translation>
    </message>
    <message>
        <source>Tabulate:</source>
        <translation>Tabular:</translation>
    </message>
    <message>
        <source>With:</source>
        <translation>Con:</translation>
    </message>
    <message>
        <source>Display:</source>
        <translation>Mostrar:</translation>
    </message>
    <message>
        <source>Crosstab</source>
        <translation>Tabla cruzada</translation>
    </message>
    <message>
        <source>Frequency of %1</source>
        <translation>Frecuencia de %1</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tabla</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Selección</translation>
    </message>
    <message>
        <source>Selection &amp; Header</source>
        <translation>Selección y encabezado</translation>
    </message>
    <message>
        <source>Recode...</source>
        <translation>Recodificar...</translation>
    </message>
    <message>
        <source>Cells</source>
        <translation>Celdas</translation>
    </message>
    <message>
        <source>Cells &amp; headers</source>
        <translation>Celdas y encabezados</translation>
    </message>
    <message>
        <source>Statistics - %1</source>
        <translation>Estadísticas - %1</translation>
    </message>
    <message>
        <source>No data!</source>
        <translation>¡No hay datos!</translation>
    </message>
    <message>
        <source>VALUE</source>
        <translation>VALOR</translation>
    </message>
    <message>
        <source>FREQUENCY</source>
        <translation>FRECUENCIA</translation>
    </message>
    <message>
        <source>TOTAL PERCENT</source>
        <translation>PORCENTAJE DEL TOTAL</translation>
    </message>
    <message>
        <source>VALID PERCENT</source>
        <translation>PORCENTAJE VÁLIDO</translation>
    </message>
    <message>
        <source>Crosstab of %1 and %2</source>
        <translation>Tabla cruzada de %1 y %2</translation>
    </message>
</context>
<context>
    <name>vx::VariableTypes</name>
    <message>
        <source>Unknown</source>
        <translation>Desconocido</translation>
    </message>
    <message>
        <source>String (%1)</source>
        <translation>Cadena (%1)</translation>
    </message>
    <message>
        <source>Nominal/Ordinal</source>
        <translation>Nominal/Ordinal</translation>
    </message>
    <message>
        <source>Integer</source>
        <translation>Entero</translation>
    </message>
    <message>
        <source>Floating point</source>
        <translation>Punto flotante</translation>
    </message>
    <message>
        <source>Boolean</source>
        <translation>Booleano</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Date &amp;&amp; Time</source>
        <translation>Fecha y hora</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Imagen</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Plain text</source>
        <translation>Texto sin formato</translation>
    </message>
</context>
<context>
    <name>vx::VfpSortIndex</name>
    <message>
        <source>Cannot write the index %1: %2</source>
        <translation>No se puede escribir el índice %1: %2</translation>
    </message>
    <message>
        <source>Cannot open the index %1: %2</source>
        <translation>No se puede abrir el índice %1: %2</translation>
    </message>
    <message>
        <source>The index %1 is damaged</source>
        <translation>El índice %1 está dañado</translation>
    </message>
    <message>
        <source>The index of %1 has no tag %2</source>
        <translation>El índice de %1 no tiene la etiqueta %2</translation>
    </message>
</context>
<context>
    <name>vx::VfpTable</name>
    <message>
        <source>The memo file %1 of the table is missing</source>
        <translation>Falta el archivo de memo %1 de la tabla</translation>
    </message>
    <message>
        <source>The table %1 has no field number %2</source>
        <translation>La tabla %1 no tiene el campo número %2</translation>
    </message>
    <message>
        <source>The table %1 has no field %2</source>
        <translation>La tabla %1 no tiene el campo %2</translation>
    </message>
    <message>
        <source>The table %1 has no record %2</source>
        <translation>La tabla %1 no tiene el registro %2</translation>
    </message>
    <message>
        <source>The table %1 is not being edited (field %2)</source>
        <translation>La tabla %1 no está en edición (campo %2)</translation>
    </message>
    <message>
        <source>The table %1 is full</source>
        <translation>La tabla %1 está llena</translation>
    </message>
</context>
<context>
    <name>vx::XbaseExpression</name>
    <message>
        <source>the expression is empty</source>
        <translation>la expresión está vacía</translation>
    </message>
    <message>
        <source>end of expression</source>
        <translation>fin de la expresión</translation>
    </message>
    <message>
        <source>a text starting at position %1 is not closed</source>
        <translation>un texto que empieza en la posición %1 no está cerrado</translation>
    </message>
    <message>
        <source>the expression is nested too deeply</source>
        <translation>la expresión está anidada demasiado</translation>
    </message>
    <message>
        <source>a sign needs a number</source>
        <translation>un signo necesita un número</translation>
    </message>
    <message>
        <source>unexpected %1 at position %2</source>
        <translation>%1 inesperado en la posición %2</translation>
    </message>
    <message>
        <source>unknown function %1()</source>
        <translation>función desconocida %1()</translation>
    </message>
    <message>
        <source>argument %1 of %2() must be %3, not %4</source>
        <translation>el argumento %1 de %2() debe ser %3, no %4</translation>
    </message>
    <message>
        <source>the two results of IIF() must have one type, not %1 and %2</source>
        <translation>los dos resultados de IIF() deben tener un mismo tipo, no %1 y %2</translation>
    </message>
</context>
<context>
    <name>vx::XlsReader</name>
    <message>
        <source>the file does not exist.</source>
        <translation>el archivo no existe.</translation>
    </message>
    <message>
        <source>it is not an Excel 97-2003 workbook.</source>
        <translation>no es un libro de Excel 97-2003.</translation>
    </message>
    <message>
        <source>it holds no worksheet.</source>
        <translation>no contiene ninguna hoja de cálculo.</translation>
    </message>
    <message>
        <source>its worksheet %1 cannot be read.</source>
        <translation>no se puede leer su hoja de cálculo %1.</translation>
    </message>
</context>
<context>
    <name>vx::XlsTableWriter</name>
    <message>
        <source>Table too big for the selected file format!</source>
        <translation>¡La tabla es demasiado grande para el formato de archivo elegido!</translation>
    </message>
</context>
<context>
    <name>vx::XlsxTableWriter</name>
    <message>
        <source>Table too big for the selected file format!</source>
        <translation>¡La tabla es demasiado grande para el formato de archivo elegido!</translation>
    </message>
    <message>
        <source>Cannot create %1</source>
        <translation>No se puede crear %1</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>No se puede escribir %1: %2</translation>
    </message>
</context>
<context>
    <name>GridSave</name>
    <message>
        <source>PNG file (*.png)</source>
        <translation>Archivo PNG (*.png)</translation>
    </message>
    <message>
        <source>Bitmap file (*.bmp)</source>
        <translation>Archivo de mapa de bits (*.bmp)</translation>
    </message>
    <message>
        <source>Stata 14 &amp; 15 File (*.dta)</source>
        <translation>Archivo Stata 14 y 15 (*.dta)</translation>
    </message>
    <message>
        <source>Stata 13 File (*.dta)</source>
        <translation>Archivo Stata 13 (*.dta)</translation>
    </message>
    <message>
        <source>Stata 8 to 12 File (*.dta)</source>
        <translation>Archivo Stata 8 a 12 (*.dta)</translation>
    </message>
    <message>
        <source>SPSS file (*.sav)</source>
        <translation>Archivo SPSS (*.sav)</translation>
    </message>
    <message>
        <source>dBase file (*.dbf)</source>
        <translation>Archivo dBase (*.dbf)</translation>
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
        <translation>Archivo JSON (*.json)</translation>
    </message>
    <message>
        <source>XML file (*.xml)</source>
        <translation>Archivo XML (*.xml)</translation>
    </message>
    <message>
        <source>HTML file (*.htm *.html)</source>
        <translation>Archivo HTML (*.htm *.html)</translation>
    </message>
    <message>
        <source>Word file (*.doc)</source>
        <translation>Archivo de Word (*.doc)</translation>
    </message>
    <message>
        <source>Comma Separated File (*.csv)</source>
        <translation>Archivo separado por comas (*.csv)</translation>
    </message>
    <message>
        <source>Tab Separated File (*.tab)</source>
        <translation>Archivo separado por tabulaciones (*.tab)</translation>
    </message>
    <message>
        <source>ASCII (*.txt)</source>
        <translation>Texto ASCII (*.txt)</translation>
    </message>
</context>
</TS>
