<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>AnalysisRun</name>
    <message>
        <source>Stopped after %1 of %2 cases, %3 words counted.</source>
        <translation>Detenido tras %1 de %2 casos, %3 palabras contadas.</translation>
    </message>
    <message>
        <source> The lists are those of the last complete run until a full run.</source>
        <translation> Las listas son las del último análisis completo hasta un nuevo análisis completo.</translation>
    </message>
    <message>
        <source> No results until a full run.</source>
        <translation> No hay resultados hasta un análisis completo.</translation>
    </message>
    <message>
        <source>Words processed: %1   Case #%2</source>
        <translation>Palabras procesadas: %1   Caso n.º %2</translation>
    </message>
    <message>
        <source>Finalizing</source>
        <translation>Finalizando</translation>
    </message>
    <message>
        <source>Loading resources</source>
        <translation>Cargando recursos</translation>
    </message>
    <message>
        <source>No word match all selection criteria</source>
        <translation>Ninguna palabra cumple todos los criterios de selección</translation>
    </message>
</context>
<context>
    <name>CategorizationModel</name>
    <message>
        <source>The category %1 is no longer in the dictionary: nothing was added.</source>
        <translation>La categoría %1 ya no está en el diccionario: no se ha añadido nada.</translation>
    </message>
    <message>
        <source>Word : %1 already exists</source>
        <translation>La palabra %1 ya existe</translation>
    </message>
    <message>
        <source>The following words already exist!<byte value="xd" />
<byte value="xd" />
</source>
        <translation>¡Las siguientes palabras ya existen!<byte value="xd" />
<byte value="xd" />
</translation>
    </message>
</context>
<context>
    <name>CategoryEditing</name>
    <message>
        <source>Category %1 already exists</source>
        <translation>La categoría %1 ya existe</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this category?</source>
        <translation>¿Está seguro de que desea eliminar esta categoría?</translation>
    </message>
    <message>
        <source>%1 rule(s) referencing this category or its subcategories will be deleted. Do you want to continue?</source>
        <translation>Se eliminarán %1 regla(s) que hacen referencia a esta categoría o a sus subcategorías. ¿Desea continuar?</translation>
    </message>
    <message>
        <source>Cannot move a category into one of his own subcatgory</source>
        <translation>No se puede mover una categoría a una de sus propias subcategorías</translation>
    </message>
    <message>
        <source>Cannot edit items and regular expressions at the same time</source>
        <translation>No se pueden editar elementos y expresiones regulares a la vez</translation>
    </message>
    <message>
        <source>Cannot edit items and rules at the same time</source>
        <translation>No se pueden editar elementos y reglas a la vez</translation>
    </message>
</context>
<context>
    <name>Compiler</name>
    <message>
        <source>Error with %1</source>
        <translation>Error en %1</translation>
    </message>
</context>
<context>
    <name>DictionaryChangeLog</name>
    <message>
        <source>Categorization</source>
        <translation>Categorización</translation>
    </message>
    <message>
        <source>Exclusion list</source>
        <translation>Lista de exclusión</translation>
    </message>
    <message>
        <source>Substitution</source>
        <translation>Sustitución</translation>
    </message>
    <message>
        <source>Add %1</source>
        <translation>Agregar %1</translation>
    </message>
    <message>
        <source>Replace %1 by %2</source>
        <translation>Reemplazar %1 por %2</translation>
    </message>
    <message>
        <source>Remove "%1"</source>
        <translation>Quitar «%1»</translation>
    </message>
    <message>
        <source>Add "%1"</source>
        <translation>Agregar «%1»</translation>
    </message>
    <message>
        <source>Change "%1" into "%2"</source>
        <translation>Cambiar «%1» por «%2»</translation>
    </message>
    <message>
        <source>Remove %1\%2</source>
        <translation>Quitar %1\%2</translation>
    </message>
    <message>
        <source>Add %1 into category %2</source>
        <translation>Agregar %1 a la categoría %2</translation>
    </message>
    <message>
        <source>&lt;ROOT&gt;</source>
        <translation>&lt;RAÍZ&gt;</translation>
    </message>
    <message>
        <source>Change category %1 into %2</source>
        <translation>Cambiar la categoría %1 por %2</translation>
    </message>
    <message>
        <source>Change item %1 into %2\%3</source>
        <translation>Cambiar el elemento %1 por %2\%3</translation>
    </message>
    <message>
        <source>Move %1 to %2</source>
        <translation>Mover %1 a %2</translation>
    </message>
    <message>
        <source>The change log %1 could not be read: %2</source>
        <translation>No se pudo leer el registro de cambios %1: %2</translation>
    </message>
    <message>
        <source>Do you want to replace the following substitution: %1 -&gt; %2</source>
        <translation>¿Desea reemplazar la siguiente sustitución?: %1 -&gt; %2</translation>
    </message>
    <message>
        <source>Cannot restore this category and all its items from memory.
Do you want to try retrieving the category from the initial version?</source>
        <translation>No se puede restaurar esta categoría con todos sus elementos desde la memoria.
¿Desea intentar recuperar la categoría de la versión inicial?</translation>
    </message>
    <message>
        <source>Cannot perform this operation!</source>
        <translation>¡No se puede realizar esta operación!</translation>
    </message>
    <message>
        <source>The change log %1 could not be written: %2</source>
        <translation>No se pudo escribir el registro de cambios %1: %2</translation>
    </message>
</context>
<context>
    <name>DictionaryCompiler</name>
    <message>
        <source>Invalid weight for %1 in %2</source>
        <translation>Ponderación no válida para %1 en %2</translation>
    </message>
    <message>
        <source>Circular references</source>
        <translation>Referencias circulares</translation>
    </message>
    <message>
        <source>Creating linked list</source>
        <translation>Creando la lista enlazada</translation>
    </message>
    <message>
        <source>%1 overlap(s) in dictionary.</source>
        <translation>%1 solapamiento(s) en el diccionario.</translation>
    </message>
</context>
<context>
    <name>DictionaryTables</name>
    <message>
        <source>Not a valid XML table: %1 (line %2)</source>
        <translation>Tabla XML no válida: %1 (línea %2)</translation>
    </message>
</context>
<context>
    <name>DocumentTransformation</name>
    <message>
        <source>Variable Transformation</source>
        <translation>Transformación de variable</translation>
    </message>
</context>
<context>
    <name>DropPanel</name>
    <message>
        <source>Undo %1</source>
        <translation>Deshacer: %1</translation>
    </message>
    <message>
        <source>Undo %1 from %2</source>
        <translation>Deshacer: %1 de %2</translation>
    </message>
    <message>
        <source>Undo %1 in %2</source>
        <translation>Deshacer: %1 en %2</translation>
    </message>
    <message>
        <source>EXCLUSION LIST</source>
        <translation>LISTA DE EXCLUSIÓN</translation>
    </message>
    <message>
        <source>SUBSTITUTION</source>
        <translation>SUSTITUCIÓN</translation>
    </message>
    <message>
        <source>NEW CATEGORY</source>
        <translation>NUEVA CATEGORÍA</translation>
    </message>
    <message>
        <source>&lt;ROOT&gt;</source>
        <translation>&lt;RAÍZ&gt;</translation>
    </message>
</context>
<context>
    <name>EngineSession</name>
    <message>
        <source>Initializing</source>
        <translation>Inicializando</translation>
    </message>
    <message>
        <source>Reading dictionary</source>
        <translation>Leyendo el diccionario</translation>
    </message>
    <message>
        <source>Indexing (it can be long)</source>
        <translation>Indexando (puede tardar)</translation>
    </message>
    <message>
        <source>Indexing</source>
        <translation>Indexando</translation>
    </message>
    <message>
        <source>Moving data </source>
        <translation>Moviendo datos </translation>
    </message>
    <message>
        <source>Second Indexing</source>
        <translation>Segunda indexación</translation>
    </message>
    <message>
        <source>Computing Cooccurrences</source>
        <translation>Calculando coocurrencias</translation>
    </message>
</context>
<context>
    <name>FastStringList</name>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>No se puede leer %1: %2</translation>
    </message>
</context>
<context>
    <name>ListEditing</name>
    <message>
        <source>Substitution already exists!</source>
        <translation>¡Esta sustitución ya existe!</translation>
    </message>
    <message>
        <source>Do you want to replace the following substitution: %1 -&gt; %2</source>
        <translation>¿Desea reemplazar la siguiente sustitución?: %1 -&gt; %2</translation>
    </message>
    <message>
        <source>A substitution already exists!</source>
        <translation>¡Ya existe una sustitución!</translation>
    </message>
</context>
<context>
    <name>ListSheets</name>
    <message>
        <source>Comma Separate file (*.csv)</source>
        <translation>Archivo separado por comas (*.csv)</translation>
    </message>
    <message>
        <source>Tab Separated file (*.tab)</source>
        <translation>Archivo separado por tabulaciones (*.tab)</translation>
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
        <translation>No se puede leer el diccionario</translation>
    </message>
    <message>
        <source>Do you want to save changes to the categorization model %1?</source>
        <translation>¿Desea guardar los cambios del modelo de categorización %1?</translation>
    </message>
    <message>
        <source>%1 change(s) to the categorization model %2 were made after it was last saved and were not saved:
%3
Do you want to restore them?</source>
        <translation>%1 cambio(s) del modelo de categorización %2 se hicieron después de guardarlo por última vez y no se guardaron:
%3
¿Desea restaurarlos?</translation>
    </message>
    <message>
        <source>%1 of the %2 changes to %3 could not be restored.</source>
        <translation>No se pudieron restaurar %1 de los %2 cambios de %3.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete %1?</source>
        <translation>¿Está seguro de que desea eliminar %1?</translation>
    </message>
    <message>
        <source>Cannot append a dictionary to itself!</source>
        <translation>¡No se puede agregar un diccionario a sí mismo!</translation>
    </message>
    <message>
        <source>
%1 duplicated items(s) ignored.</source>
        <translation>
%1 elemento(s) duplicado(s) omitido(s).</translation>
    </message>
</context>
<context>
    <name>ModelFile</name>
    <message>
        <source>No file name</source>
        <translation>Sin nombre de archivo</translation>
    </message>
    <message>
        <source>%1 is not a categorization model file.</source>
        <translation>%1 no es un archivo de modelo de categorización.</translation>
    </message>
    <message>
        <source>The categorization model %1 could not be read completely.</source>
        <translation>No se pudo leer por completo el modelo de categorización %1.</translation>
    </message>
    <message>
        <source>
Missing sections: </source>
        <translation>
Secciones que faltan: </translation>
    </message>
    <message>
        <source>
Entries cut short and left out: </source>
        <translation>
Entradas truncadas y omitidas: </translation>
    </message>
    <message>
        <source>The open folders could not be removed from the categorization model %1: %2</source>
        <translation>No se pudieron quitar las carpetas abiertas del modelo de categorización %1: %2</translation>
    </message>
</context>
<context>
    <name>PreprocessingRoutine</name>
    <message>
        <source>Preprocessing program %1 not found!</source>
        <translation>¡No se encontró el programa de preprocesamiento %1!</translation>
    </message>
    <message>
        <source>%1 belongs to another user</source>
        <translation>%1 pertenece a otro usuario</translation>
    </message>
    <message>
        <source>%1 can be changed by every user</source>
        <translation>%1 puede ser modificado por cualquier usuario</translation>
    </message>
    <message>
        <source>%1 can be changed by the members of its group</source>
        <translation>%1 puede ser modificado por los miembros de su grupo</translation>
    </message>
    <message>
        <source>%1 cannot be examined</source>
        <translation>%1 no se puede examinar</translation>
    </message>
    <message>
        <source>%1 does not exist</source>
        <translation>%1 no existe</translation>
    </message>
    <message>
        <source>%1 cannot be opened</source>
        <translation>%1 no se puede abrir</translation>
    </message>
    <message>
        <source>%1 is not a file</source>
        <translation>%1 no es un archivo</translation>
    </message>
    <message>
        <source>%1 cannot be read</source>
        <translation>%1 no se puede leer</translation>
    </message>
    <message>
        <source>%1 is larger than a routine file can be</source>
        <translation>%1 es más grande de lo que puede ser un archivo de rutina</translation>
    </message>
    <message>
        <source>Preprocessing routine %1 is not used: %2.</source>
        <translation>La rutina de preprocesamiento %1 no se usa: %2.</translation>
    </message>
    <message>
        <source>Preprocessing routine %1 is a Python script; Python routines are not available.</source>
        <translation>La rutina de preprocesamiento %1 es un script de Python; las rutinas de Python no están disponibles.</translation>
    </message>
    <message>
        <source>Preprocessing program %1: %2; the texts it did not process are analysed unchanged.</source>
        <translation>Programa de preprocesamiento %1: %2; los textos que no procesó se analizan sin cambios.</translation>
    </message>
    <message>
        <source>the work folder cannot be written</source>
        <translation>no se puede escribir en la carpeta de trabajo</translation>
    </message>
    <message>
        <source>its input %1 cannot be written (%2)</source>
        <translation>no se puede escribir su entrada %1 (%2)</translation>
    </message>
    <message>
        <source>it could not be run or did not finish within %1 seconds</source>
        <translation>no se pudo ejecutar o no terminó en %1 segundos</translation>
    </message>
    <message>
        <source>it wrote no output %1</source>
        <translation>no escribió ninguna salida %1</translation>
    </message>
    <message>
        <source>its output %1 cannot be read (%2)</source>
        <translation>no se puede leer su salida %1 (%2)</translation>
    </message>
    <message>
        <source>%1 library not found!</source>
        <translation>¡No se encontró la biblioteca %1!</translation>
    </message>
    <message>
        <source>%1 DLL Function not found!</source>
        <translation>¡No se encontró la función %1 de la biblioteca!</translation>
    </message>
</context>
<context>
    <name>PublishedModel</name>
    <message>
        <source>Cannot create %1: %2</source>
        <translation>No se puede crear %1: %2</translation>
    </message>
    <message>
        <source>Cannot add %1 to %2: %3</source>
        <translation>No se puede agregar %1 a %2: %3</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>No se puede escribir %1: %2</translation>
    </message>
    <message>
        <source>%1 is not a lemmatization list archive (libzip error %2)</source>
        <translation>%1 no es un archivo comprimido de lista de lematización (error de libzip %2)</translation>
    </message>
    <message>
        <source>%1 holds an unsafe member name: %2</source>
        <translation>%1 contiene un nombre de miembro no seguro: %2</translation>
    </message>
    <message>
        <source>%1 holds no lemmatization list.</source>
        <translation>%1 no contiene ninguna lista de lematización.</translation>
    </message>
    <message>
        <source>%1: the lemmatization list cannot be read.</source>
        <translation>%1: no se puede leer la lista de lematización.</translation>
    </message>
    <message>
        <source>%1: the lemmatization list is damaged.</source>
        <translation>%1: la lista de lematización está dañada.</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>No se puede leer %1: %2</translation>
    </message>
    <message>
        <source>The dictionaries could not be compiled.</source>
        <translation>No se pudieron compilar los diccionarios.</translation>
    </message>
    <message>
        <source>The lemmatization list %1 cannot be found.</source>
        <translation>No se encuentra la lista de lematización %1.</translation>
    </message>
</context>
<context>
    <name>PythonEditorDialog</name>
    <message>
        <source>Unable to load Python script.</source>
        <translation>No se puede cargar el script de Python.</translation>
    </message>
    <message>
        <source>Python script error: %1</source>
        <translation>Error del script de Python: %1</translation>
    </message>
    <message>
        <source>The script was stopped.</source>
        <translation>El script se detuvo.</translation>
    </message>
    <message>
        <source>{Enter sample text here}</source>
        <translation>{Escriba aquí un texto de ejemplo}</translation>
    </message>
    <message>
        <source>Running Python script...</source>
        <translation>Ejecutando el script de Python...</translation>
    </message>
    <message>
        <source>Loading Python script...</source>
        <translation>Cargando el script de Python...</translation>
    </message>
</context>
<context>
    <name>PythonRoutine</name>
    <message>
        <source>the routine ended its Python process (exit code %1)</source>
        <translation>la rutina terminó su proceso de Python (código de salida %1)</translation>
    </message>
    <message>
        <source>the routine's Python process ended on signal %1 (%2)</source>
        <translation>el proceso de Python de la rutina terminó con la señal %1 (%2)</translation>
    </message>
    <message>
        <source>the routine's Python process ended</source>
        <translation>el proceso de Python de la rutina terminó</translation>
    </message>
    <message>
        <source>the Python routine program %1 is missing</source>
        <translation>falta el programa de rutina de Python %1</translation>
    </message>
    <message>
        <source>no socket for the Python routine: %1</source>
        <translation>no hay socket para la rutina de Python: %1</translation>
    </message>
    <message>
        <source>the Python routine cannot be started: %1</source>
        <translation>no se puede iniciar la rutina de Python: %1</translation>
    </message>
    <message>
        <source>the routine's Python process stopped answering</source>
        <translation>el proceso de Python de la rutina dejó de responder</translation>
    </message>
    <message>
        <source>the routine did not finish within %1 seconds</source>
        <translation>la rutina no terminó en %1 segundos</translation>
    </message>
    <message>
        <source>the routine's Python process gave an answer of unknown kind</source>
        <translation>el proceso de Python de la rutina dio una respuesta de tipo desconocido</translation>
    </message>
    <message>
        <source>Unable to load Python script.</source>
        <translation>No se puede cargar el script de Python.</translation>
    </message>
    <message>
        <source>Python script error: %1</source>
        <translation>Error del script de Python: %1</translation>
    </message>
    <message>
        <source>Loading Python script...</source>
        <translation>Cargando el script de Python...</translation>
    </message>
    <message>
        <source>Running Python script...</source>
        <translation>Ejecutando el script de Python...</translation>
    </message>
</context>
<context>
    <name>RoutineCommands</name>
    <message>
        <source>External Process</source>
        <translation>Proceso externo</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Name required!</source>
        <translation>¡Se requiere un nombre!</translation>
    </message>
    <message>
        <source>This external routine already exists. Do you want to overwrite it?</source>
        <translation>Esta rutina externa ya existe. ¿Desea sobrescribirla?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this routine?</source>
        <translation>¿Está seguro de que desea eliminar esta rutina?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete %1?</source>
        <translation>¿Está seguro de que desea eliminar %1?</translation>
    </message>
</context>
<context>
    <name>RuleText</name>
    <message>
        <source>Same case</source>
        <translation>Mismo caso</translation>
    </message>
    <message>
        <source>Same document</source>
        <translation>Mismo documento</translation>
    </message>
    <message>
        <source>Same paragraph</source>
        <translation>Mismo párrafo</translation>
    </message>
    <message>
        <source>Same sentence</source>
        <translation>Misma oración</translation>
    </message>
    <message>
        <source>Error reading rule %1</source>
        <translation>Error al leer la regla %1</translation>
    </message>
</context>
<context>
    <name>ScriptExchange</name>
    <message>
        <source>Exporting %1</source>
        <translation>Exportando %1</translation>
    </message>
</context>
<context>
    <name>ScriptFile</name>
    <message>
        <source>Value of %1 is not a whole number</source>
        <translation>El valor de %1 no es un número entero</translation>
    </message>
    <message>
        <source>Value of %1 is not a number</source>
        <translation>El valor de %1 no es un número</translation>
    </message>
</context>
<context>
    <name>ScriptRun</name>
    <message>
        <source>R not installed!</source>
        <translation>¡R no está instalado!</translation>
    </message>
    <message>
        <source>Python 64-bit not installed!</source>
        <translation>¡Python de 64 bits no está instalado!</translation>
    </message>
    <message>
        <source>Unable to create the exchange folder in %1: %2</source>
        <translation>No se puede crear la carpeta de intercambio en %1: %2</translation>
    </message>
    <message>
        <source>Unable to start %1: %2</source>
        <translation>No se puede iniciar %1: %2</translation>
    </message>
    <message>
        <source>Excecuting script.</source>
        <translation>Ejecutando el script.</translation>
    </message>
    <message>
        <source>Excecuting script</source>
        <translation>Ejecutando el script</translation>
    </message>
    <message>
        <source>The script stopped abnormally.</source>
        <translation>El script se detuvo de forma anómala.</translation>
    </message>
    <message>
        <source>The script ended with an error (exit code %1).</source>
        <translation>El script terminó con un error (código de salida %1).</translation>
    </message>
</context>
<context>
    <name>StringEntryList</name>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>No se puede escribir %1: %2</translation>
    </message>
</context>
<context>
    <name>TextProcessingOptions</name>
    <message>
        <source>Frequency</source>
        <translation>Frecuencia</translation>
    </message>
    <message>
        <source>Case occurrence</source>
        <translation>Aparición por caso</translation>
    </message>
    <message>
        <source>WARNING! Lemmatization cannot be used in combination with stemming.</source>
        <translation>¡ATENCIÓN! La lematización no se puede combinar con el stemming.</translation>
    </message>
    <message>
        <source>WARNING! Lemmatization cannot be used in combination with n-grams.</source>
        <translation>¡ATENCIÓN! La lematización no se puede combinar con los n-gramas.</translation>
    </message>
    <message>
        <source>WARNING! Stemming cannot be used in combination with n-grams.</source>
        <translation>¡ATENCIÓN! El stemming no se puede combinar con los n-gramas.</translation>
    </message>
    <message>
        <source>Minimum frequency set to 10 or more!</source>
        <translation>¡Frecuencia mínima fijada en 10 o más!</translation>
    </message>
    <message>
        <source>Character already in the other list of characters!</source>
        <translation>¡El carácter ya está en la otra lista de caracteres!</translation>
    </message>
</context>
<context>
    <name>TextTransformationDialog</name>
    <message>
        <source>Python function...</source>
        <translation>Función de Python...</translation>
    </message>
    <message>
        <source>Program...</source>
        <translation>Programa...</translation>
    </message>
    <message>
        <source>Library function...</source>
        <translation>Función de biblioteca...</translation>
    </message>
</context>
<context>
    <name>WordLists</name>
    <message>
        <source>WORD COVERAGE</source>
        <translation>COBERTURA DE LAS PALABRAS</translation>
    </message>
    <message>
        <source>DICTIONARY COVERAGE</source>
        <translation>COBERTURA DEL DICCIONARIO</translation>
    </message>
    <message>
        <source>PERFORMANCE</source>
        <translation>RENDIMIENTO</translation>
    </message>
    <message>
        <source>COLLECTION STATISTICS</source>
        <translation>ESTADÍSTICAS DEL CORPUS</translation>
    </message>
    <message>
        <source>     Percentage of documents: %1%</source>
        <translation>     Porcentaje de documentos: %1%</translation>
    </message>
    <message>
        <source>     Percentage of cases: %1%</source>
        <translation>     Porcentaje de casos: %1%</translation>
    </message>
    <message>
        <source>     Percentage of paragraphs: %1%</source>
        <translation>     Porcentaje de párrafos: %1%</translation>
    </message>
    <message>
        <source>     Percentage of sentences: %1%</source>
        <translation>     Porcentaje de oraciones: %1%</translation>
    </message>
    <message>
        <source>     Percentage of words not excluded: %1%</source>
        <translation>     Porcentaje de palabras no excluidas: %1%</translation>
    </message>
    <message>
        <source>          with excluded words: %1%</source>
        <translation>          con las palabras excluidas: %1%</translation>
    </message>
    <message>
        <source>     Percentage of all words: %1%</source>
        <translation>     Porcentaje de todas las palabras: %1%</translation>
    </message>
    <message>
        <source>     Processing speed: %1 words/second</source>
        <translation>     Velocidad de procesamiento: %1 palabras/segundo</translation>
    </message>
    <message>
        <source>     Processing time: %1 seconds</source>
        <translation>     Tiempo de procesamiento: %1 segundos</translation>
    </message>
    <message>
        <source>     Words per non-empty case: %1</source>
        <translation>     Palabras por caso no vacío: %1</translation>
    </message>
    <message>
        <source>     Words per paragraph: %1</source>
        <translation>     Palabras por párrafo: %1</translation>
    </message>
    <message>
        <source>     Words per sentence: %1</source>
        <translation>     Palabras por oración: %1</translation>
    </message>
    <message>
        <source>     Percentage of words excluded: %1%</source>
        <translation>     Porcentaje de palabras excluidas: %1%</translation>
    </message>
    <message>
        <source>     Total words excluded: %1</source>
        <translation>     Total de palabras excluidas: %1</translation>
    </message>
    <message>
        <source>     Type/Token Ratio: %1</source>
        <translation>     Razón tipos/ocurrencias: %1</translation>
    </message>
    <message>
        <source>     Total number of word forms (type): %1</source>
        <translation>     Número total de formas (tipos): %1</translation>
    </message>
    <message>
        <source>     Total number of words (token): %1</source>
        <translation>     Número total de palabras (ocurrencias): %1</translation>
    </message>
    <message>
        <source>     Total number of sentences: %1</source>
        <translation>     Número total de oraciones: %1</translation>
    </message>
    <message>
        <source>     Total number of paragraphs: %1</source>
        <translation>     Número total de párrafos: %1</translation>
    </message>
    <message>
        <source>     Total number of non-empty cases: %1</source>
        <translation>     Número total de casos no vacíos: %1</translation>
    </message>
    <message>
        <source>     Total number of cases: %1</source>
        <translation>     Número total de casos: %1</translation>
    </message>
    <message>
        <source>Adding words</source>
        <translation>Agregando palabras</translation>
    </message>
    <message>
        <source>Indexing (it can be long)</source>
        <translation>Indexando (puede tardar)</translation>
    </message>
    <message>
        <source>     Duplicate documents: </source>
        <translation>     Documentos duplicados: </translation>
    </message>
    <message>
        <source>     Duplicate paragraphs: </source>
        <translation>     Párrafos duplicados: </translation>
    </message>
    <message>
        <source><byte value="xd" />
Total number of sentence hits/no hits: </source>
        <translation><byte value="xd" />
Número total de oraciones con/sin coincidencias: </translation>
    </message>
    <message>
        <source>Total number of paragraph hits/no hits: </source>
        <translation>Número total de párrafos con/sin coincidencias: </translation>
    </message>
    <message>
        <source>Coded sentences: </source>
        <translation>Oraciones codificadas: </translation>
    </message>
    <message>
        <source>Coded paragraphs: </source>
        <translation>Párrafos codificados: </translation>
    </message>
    <message>
        <source>Computing record frequency table</source>
        <translation>Calculando la tabla de frecuencias por caso</translation>
    </message>
    <message>
        <source>Computing record frequency table </source>
        <translation>Calculando la tabla de frecuencias por caso </translation>
    </message>
</context>
<context>
    <name>vx::AddWordsDialog</name>
    <message>
        <source>Add Words / Categories</source>
        <translation>Agregar palabras / categorías</translation>
    </message>
    <message>
        <source>Existing category</source>
        <translation>Categoría existente</translation>
    </message>
    <message>
        <source>New category</source>
        <translation>Nueva categoría</translation>
    </message>
    <message>
        <source>Location:</source>
        <translation>Ubicación:</translation>
    </message>
    <message>
        <source>Under:</source>
        <translation>Debajo de:</translation>
    </message>
    <message>
        <source>Words or phrases:</source>
        <translation>Palabras o frases:</translation>
    </message>
    <message>
        <source>Add:</source>
        <translation>Agregar:</translation>
    </message>
    <message>
        <source>&amp;Main category</source>
        <translation>Categoría &amp;principal</translation>
    </message>
    <message>
        <source>&amp;Sub-category</source>
        <translation>&amp;Subcategoría</translation>
    </message>
    <message>
        <source>Weight:</source>
        <translation>Ponderación:</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Agregar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Add Words/Phrases</source>
        <translation>Agregar palabras/frases</translation>
    </message>
    <message>
        <source>Add Categories</source>
        <translation>Agregar categorías</translation>
    </message>
    <message>
        <source>Word:</source>
        <translation>Palabra:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Agregar</translation>
    </message>
    <message>
        <source>No items to add</source>
        <translation>No hay elementos que agregar</translation>
    </message>
</context>
<context>
    <name>vx::CategoryChoiceTree</name>
    <message>
        <source>&lt;ROOT&gt;</source>
        <translation>&lt;RAÍZ&gt;</translation>
    </message>
    <message>
        <source>Category %1 already exists</source>
        <translation>La categoría %1 ya existe</translation>
    </message>
</context>
<context>
    <name>vx::CommentDialog</name>
    <message>
        <source>Comment</source>
        <translation>Comentario</translation>
    </message>
    <message>
        <source>Memo labels</source>
        <translation>Etiquetas de notas</translation>
    </message>
</context>
<context>
    <name>vx::DictionaryInfoDialog</name>
    <message>
        <source>Information</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Show dictionary description upon opening</source>
        <translation>Mostrar la descripción del diccionario al abrirlo</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Versión:</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Changes:</source>
        <translation>Cambios:</translation>
    </message>
    <message>
        <source>Prevent changes to exclusion list</source>
        <translation>Impedir cambios en la lista de exclusión</translation>
    </message>
    <message>
        <source>Prevent changes to categorization dictionary (inclusion list)</source>
        <translation>Impedir cambios en el diccionario de categorización (lista de inclusión)</translation>
    </message>
    <message>
        <source>Prevent changes to the substitution list</source>
        <translation>Impedir cambios en la lista de sustitución</translation>
    </message>
    <message>
        <source>Other pages:</source>
        <translation>Otras páginas:</translation>
    </message>
    <message>
        <source>Exclusion list</source>
        <translation>Lista de exclusión</translation>
    </message>
    <message>
        <source>Level of analysis</source>
        <translation>Nivel de análisis</translation>
    </message>
    <message>
        <source>Overlap</source>
        <translation>Solapamiento</translation>
    </message>
    <message>
        <source>Categories only</source>
        <translation>Solo categorías</translation>
    </message>
    <message>
        <source>Preprocessing options:</source>
        <translation>Opciones de preprocesamiento:</translation>
    </message>
    <message>
        <source>Exclude words equal to category name</source>
        <translation>Excluir las palabras iguales al nombre de la categoría</translation>
    </message>
    <message>
        <source>Inclusion of numeric characters</source>
        <translation>Inclusión de caracteres numéricos</translation>
    </message>
    <message>
        <source>Valid characters</source>
        <translation>Caracteres válidos</translation>
    </message>
    <message>
        <source>Case sensitivity</source>
        <translation>Distinción entre mayúsculas y minúsculas</translation>
    </message>
    <message>
        <source>Stemming / Lemmatization</source>
        <translation>Stemming / lematización</translation>
    </message>
    <message>
        <source>Lock Options</source>
        <translation>Opciones de bloqueo</translation>
    </message>
</context>
<context>
    <name>vx::DictionaryTreePanel</name>
    <message>
        <source>Categorization Model:</source>
        <translation>Modelo de categorización:</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Guardar como</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nuevo</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Agregar</translation>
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
        <source>Move to...</source>
        <translation>Mover a...</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Comentario</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Combinar</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Ordenar</translation>
    </message>
    <message>
        <source>&amp;Drag &amp;&amp; drop editing</source>
        <translation>Edición &amp;arrastrando y soltando</translation>
    </message>
    <message>
        <source>Select items</source>
        <translation>Seleccionar elementos</translation>
    </message>
    <message>
        <source>Suggest</source>
        <translation>Sugerir</translation>
    </message>
    <message>
        <source>Edit selected words</source>
        <translation>Editar las palabras seleccionadas</translation>
    </message>
    <message>
        <source>&amp;Basic...</source>
        <translation>&amp;Básico...</translation>
    </message>
    <message>
        <source>View definition</source>
        <translation>Ver la definición</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Activo</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Export the dictionary as a table</source>
        <translation>Exportar el diccionario como tabla</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Publish</source>
        <translation>Publicar</translation>
    </message>
    <message>
        <source>Publish categorization model...</source>
        <translation>Publicar el modelo de categorización...</translation>
    </message>
    <message>
        <source>Words / Phrases...</source>
        <translation>Palabras / frases...</translation>
    </message>
    <message>
        <source>Categories...</source>
        <translation>Categorías...</translation>
    </message>
    <message>
        <source>Proximity Rule...</source>
        <translation>Regla de proximidad...</translation>
    </message>
    <message>
        <source>RegEx...</source>
        <translation>Expresión regular...</translation>
    </message>
    <message>
        <source>&amp;Expand all</source>
        <translation>&amp;Expandir todo</translation>
    </message>
    <message>
        <source>&amp;Collapse all</source>
        <translation>&amp;Contraer todo</translation>
    </message>
    <message>
        <source>Keyword-In-Context</source>
        <translation>Palabra clave en contexto</translation>
    </message>
    <message>
        <source>Find...</source>
        <translation>Buscar...</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>Editar...</translation>
    </message>
    <message>
        <source>Comment...</source>
        <translation>Comentario...</translation>
    </message>
    <message>
        <source>&amp;Select all</source>
        <translation>&amp;Seleccionar todo</translation>
    </message>
    <message>
        <source>&amp;Unselect all</source>
        <translation>&amp;Deseleccionar todo</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message>
        <source>Deselect all</source>
        <translation>Deseleccionar todo</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Unbreakable</source>
        <translation>Indivisible</translation>
    </message>
    <message>
        <source>Conceal results</source>
        <translation>Ocultar los resultados</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Fuente</translation>
    </message>
    <message>
        <source>Smaller</source>
        <translation>Más pequeña</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Pequeña</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Grande</translation>
    </message>
    <message>
        <source>Larger</source>
        <translation>Más grande</translation>
    </message>
    <message>
        <source>Categorization models (*.wmodel *.WMODEL)</source>
        <translation>Modelos de categorización (*.wmodel *.WMODEL)</translation>
    </message>
    <message>
        <source>Verbarix categorization process (*.wmodel)</source>
        <translation>Proceso de categorización de Verbarix (*.wmodel)</translation>
    </message>
    <message>
        <source>Do you want to sort both items and content categories?<byte value="xd" />
(select NO to sort items only)</source>
        <translation>¿Desea ordenar tanto los elementos como las categorías?<byte value="xd" />
(elija NO para ordenar solo los elementos)</translation>
    </message>
    <message>
        <source>Verbarix Categorization formats (*.wmodel *.cat)</source>
        <translation>Formatos de categorización de Verbarix (*.wmodel *.cat)</translation>
    </message>
    <message>
        <source>Verbarix Categorization Model (*.wmodel)</source>
        <translation>Modelo de categorización de Verbarix (*.wmodel)</translation>
    </message>
    <message>
        <source>Verbarix Categorization Dictionary (*.cat)</source>
        <translation>Diccionario de categorización de Verbarix (*.cat)</translation>
    </message>
    <message>
        <source>Marrowby Codebook (*.qpj *.wpj *.MCB *.mcb)</source>
        <translation>Libro de códigos Marrowby (*.qpj *.wpj *.MCB *.mcb)</translation>
    </message>
    <message>
        <source>Dictionary tables (*.tab *.tsv *.csv *.xls *.xlsx *.xml *.mdb)</source>
        <translation>Tablas de diccionario (*.tab *.tsv *.csv *.xls *.xlsx *.xml *.mdb)</translation>
    </message>
    <message>
        <source>Categorization dictionary file (*.cat)</source>
        <translation>Archivo de diccionario de categorización (*.cat)</translation>
    </message>
    <message>
        <source>Comma Separated Value (*.csv)</source>
        <translation>Valores separados por comas (*.csv)</translation>
    </message>
    <message>
        <source>Tab Separated Value (*.tab)</source>
        <translation>Valores separados por tabulaciones (*.tab)</translation>
    </message>
    <message>
        <source>Excel Spreadsheet (*.xls)</source>
        <translation>Hoja de cálculo de Excel (*.xls)</translation>
    </message>
    <message>
        <source>XML files (*.xml)</source>
        <translation>Archivos XML (*.xml)</translation>
    </message>
    <message>
        <source>Save dictionary</source>
        <translation>Guardar el diccionario</translation>
    </message>
    <message>
        <source>Do you want to open the file?</source>
        <translation>¿Desea abrir el archivo?</translation>
    </message>
    <message>
        <source>Verbarix categorization model (*.wcat)</source>
        <translation>Modelo de categorización de Verbarix (*.wcat)</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Terminado</translation>
    </message>
</context>
<context>
    <name>vx::DropPanel</name>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>Editar...</translation>
    </message>
    <message>
        <source>Remove...</source>
        <translation>Quitar...</translation>
    </message>
    <message>
        <source>Expand all</source>
        <translation>Expandir todo</translation>
    </message>
    <message>
        <source>Collapse all</source>
        <translation>Contraer todo</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Move to...</source>
        <translation>Mover a...</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>No encontrado</translation>
    </message>
</context>
<context>
    <name>vx::EditCategoryDialog</name>
    <message>
        <source>%1 - %2 children</source>
        <translation>%1 - %2 descendientes</translation>
    </message>
    <message>
        <source>Unbreakable</source>
        <translation>Indivisible</translation>
    </message>
    <message>
        <source>Conceal results</source>
        <translation>Ocultar los resultados</translation>
    </message>
    <message>
        <source>Category Name:</source>
        <translation>Nombre de la categoría:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Descripción:</translation>
    </message>
</context>
<context>
    <name>vx::EnterExceptionDialog</name>
    <message>
        <source>Add Substitution</source>
        <translation>Agregar una sustitución</translation>
    </message>
    <message>
        <source>Original:</source>
        <translation>Original:</translation>
    </message>
    <message>
        <source>Replace with:</source>
        <translation>Reemplazar por:</translation>
    </message>
</context>
<context>
    <name>vx::ExclusionSheet</name>
    <message>
        <source>Active</source>
        <translation>Activo</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Agregar</translation>
    </message>
    <message>
        <source>Add words</source>
        <translation>Agregar palabras</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Remove selected words</source>
        <translation>Quitar las palabras seleccionadas</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Edit selected words</source>
        <translation>Editar las palabras seleccionadas</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Combinar</translation>
    </message>
    <message>
        <source>Merge words from a file</source>
        <translation>Combinar palabras de un archivo</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>Import words from a file</source>
        <translation>Importar palabras de un archivo</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Export the list to a file</source>
        <translation>Exportar la lista a un archivo</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Print the list</source>
        <translation>Imprimir la lista</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>List of dictionary changes</source>
        <translation>Lista de cambios de los diccionarios</translation>
    </message>
    <message>
        <source>ANSI Exclusion list (*.EXC *.exc);;Unicode stop word list (*.STOP *.stop);;From a categorization process (*.WMODEL *.wmodel)</source>
        <translation>Lista de exclusión ANSI (*.EXC *.exc);;Lista de palabras vacías Unicode (*.STOP *.stop);;De un proceso de categorización (*.WMODEL *.wmodel)</translation>
    </message>
    <message>
        <source>ANSI exclusion list (*.exc)</source>
        <translation>Lista de exclusión ANSI (*.exc)</translation>
    </message>
    <message>
        <source>Unicode exclusion list (*.stop)</source>
        <translation>Lista de exclusión Unicode (*.stop)</translation>
    </message>
    <message>
        <source>Do you want to append those words to the exclusion list?</source>
        <translation>¿Desea agregar estas palabras a la lista de exclusión?</translation>
    </message>
</context>
<context>
    <name>vx::ExternalRoutineDialog</name>
    <message>
        <source>External Preprocessing Routine Settings</source>
        <translation>Configuración de la rutina de preprocesamiento externa</translation>
    </message>
    <message>
        <source>Working dir:</source>
        <translation>Carpeta de trabajo:</translation>
    </message>
    <message>
        <source>Parameters:</source>
        <translation>Parámetros:</translation>
    </message>
    <message>
        <source>times the size of the original text</source>
        <translation>veces el tamaño del texto original</translation>
    </message>
    <message>
        <source>$IN - Input file
$OUT - Output file
$TEMP - Temporary folder</source>
        <translation>$IN - Archivo de entrada
$OUT - Archivo de salida
$TEMP - Carpeta temporal</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Program:</source>
        <translation>Programa:</translation>
    </message>
    <message>
        <source>Programs or library (*);;Library (*.so *.dll)</source>
        <translation>Programas o biblioteca (*);;Biblioteca (*.so *.dll)</translation>
    </message>
    <message>
        <source>Function:</source>
        <translation>Función:</translation>
    </message>
    <message>
        <source>Buffer size:</source>
        <translation>Tamaño del búfer:</translation>
    </message>
    <message>
        <source>No compatible functions!</source>
        <translation>¡No hay funciones compatibles!</translation>
    </message>
    <message>
        <source>Program name cannot be left blank!</source>
        <translation>¡El nombre del programa no puede quedar vacío!</translation>
    </message>
    <message>
        <source>Program not found!</source>
        <translation>¡Programa no encontrado!</translation>
    </message>
</context>
<context>
    <name>vx::LemmatizationTestDialog</name>
    <message>
        <source>Lemmatization</source>
        <translation>Lematización</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Substituted</source>
        <translation>Sustituido</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Longitud</translation>
    </message>
    <message>
        <source>Freq</source>
        <translation>Frec.</translation>
    </message>
    <message>
        <source>Inverted</source>
        <translation>Invertido</translation>
    </message>
    <message>
        <source>Substitute with...</source>
        <translation>Sustituir por...</translation>
    </message>
    <message>
        <source>Keep invariant</source>
        <translation>Mantener invariable</translation>
    </message>
    <message>
        <source>Find...</source>
        <translation>Buscar...</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Selected rows</source>
        <translation>Filas seleccionadas</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tabla</translation>
    </message>
    <message>
        <source>Save table</source>
        <translation>Guardar la tabla</translation>
    </message>
    <message>
        <source>Print table</source>
        <translation>Imprimir la tabla</translation>
    </message>
    <message>
        <source>Append table to report</source>
        <translation>Agregar la tabla al informe</translation>
    </message>
    <message>
        <source>Substituted Words</source>
        <translation>Palabras sustituidas</translation>
    </message>
    <message>
        <source>Manual Substitutions:</source>
        <translation>Sustituciones manuales:</translation>
    </message>
    <message>
        <source> Add</source>
        <translation> Agregar</translation>
    </message>
    <message>
        <source> Remove</source>
        <translation> Quitar</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Substitution Process</source>
        <translation>Proceso de sustitución</translation>
    </message>
    <message>
        <source>Close editor</source>
        <translation>Cerrar el editor</translation>
    </message>
    <message>
        <source>Save lemmatization table</source>
        <translation>Guardar la tabla de lematización</translation>
    </message>
    <message>
        <source>Lemmatization table</source>
        <translation>Tabla de lematización</translation>
    </message>
</context>
<context>
    <name>vx::MemoLabelsDialog</name>
    <message>
        <source>Memo labels</source>
        <translation>Etiquetas de notas</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel </source>
        <translation>Cancelar </translation>
    </message>
</context>
<context>
    <name>vx::NewProcessDialog</name>
    <message>
        <source>New categorization model</source>
        <translation>Nuevo modelo de categorización</translation>
    </message>
    <message>
        <source>Exclusion list (%1 stop words)</source>
        <translation>Lista de exclusión (%1 palabras vacías)</translation>
    </message>
    <message>
        <source>Categorization dictionary (%1 items in %2 categories)</source>
        <translation>Diccionario de categorización (%1 elementos en %2 categorías)</translation>
    </message>
    <message>
        <source>Substitution list (%1 items)</source>
        <translation>Lista de sustitución (%1 elementos)</translation>
    </message>
    <message>
        <source>Keep items in:</source>
        <translation>Conservar los elementos de:</translation>
    </message>
</context>
<context>
    <name>vx::NewWordsDialog</name>
    <message>
        <source>Add new words</source>
        <translation>Agregar palabras nuevas</translation>
    </message>
    <message>
        <source>New words:</source>
        <translation>Palabras nuevas:</translation>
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
    <name>vx::OverlapListDialog</name>
    <message>
        <source>List of Overlaps</source>
        <translation>Lista de solapamientos</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Copy Table</source>
        <translation>Copiar la tabla</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Imprimir...</translation>
    </message>
    <message>
        <source>Overlap list</source>
        <translation>Lista de solapamientos</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Guardar...</translation>
    </message>
    <message>
        <source>Save overlaps table</source>
        <translation>Guardar la tabla de solapamientos</translation>
    </message>
    <message>
        <source>Select duplicates</source>
        <translation>Seleccionar los duplicados</translation>
    </message>
</context>
<context>
    <name>vx::OverlapWarningDialog</name>
    <message>
        <source>Overlaps detected</source>
        <translation>Solapamientos detectados</translation>
    </message>
    <message>
        <source>Enable overlap and run analysis</source>
        <translation>Permitir solapamientos y ejecutar el análisis</translation>
    </message>
    <message>
        <source>Cancel analysis</source>
        <translation>Cancelar el análisis</translation>
    </message>
    <message>
        <source>Cancel and review duplicates</source>
        <translation>Cancelar y revisar los duplicados</translation>
    </message>
</context>
<context>
    <name>vx::ParameterDefinitionDialog</name>
    <message>
        <source>Variable Definition</source>
        <translation>Definición de variable</translation>
    </message>
    <message>
        <source>Minimum:</source>
        <translation>Mínimo:</translation>
    </message>
    <message>
        <source>Maximum:</source>
        <translation>Máximo:</translation>
    </message>
    <message>
        <source>Default:</source>
        <translation>Predeterminado:</translation>
    </message>
    <message>
        <source>Optional</source>
        <translation>Opcional</translation>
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
        <source>Prompt:</source>
        <translation>Indicación:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Descripción:</translation>
    </message>
    <message>
        <source>Values:</source>
        <translation>Valores:</translation>
    </message>
    <message>
        <source>Range:</source>
        <translation>Intervalo:</translation>
    </message>
    <message>
        <source>Data type:</source>
        <translation>Tipo de datos:</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Agregar</translation>
    </message>
    <message>
        <source>Variable name exists </source>
        <translation>El nombre de variable ya existe </translation>
    </message>
</context>
<context>
    <name>vx::PrintTreeDialog</name>
    <message>
        <source>Properties...</source>
        <translation>Propiedades...</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Todo</translation>
    </message>
    <message>
        <source>As shown</source>
        <translation>Tal como se muestra</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>Selección</translation>
    </message>
    <message>
        <source>Content:</source>
        <translation>Contenido:</translation>
    </message>
    <message>
        <source>Suppress weights</source>
        <translation>Ocultar las ponderaciones</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Título:</translation>
    </message>
    <message>
        <source>Start new page on root category</source>
        <translation>Nueva página en cada categoría raíz</translation>
    </message>
    <message>
        <source>Footer</source>
        <translation>Pie de página</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Nombre del archivo</translation>
    </message>
    <message>
        <source>Page number</source>
        <translation>Número de página</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Printer:</source>
        <translation>Impresora:</translation>
    </message>
    <message>
        <source>Font size:</source>
        <translation>Tamaño de fuente:</translation>
    </message>
    <message>
        <source>Number of columns:</source>
        <translation>Número de columnas:</translation>
    </message>
    <message>
        <source>Print categorization dictionary</source>
        <translation>Imprimir el diccionario de categorización</translation>
    </message>
    <message>
        <source>Print exclusion list</source>
        <translation>Imprimir la lista de exclusión</translation>
    </message>
    <message>
        <source>Print to PDF</source>
        <translation>Imprimir en PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Archivos PDF (*.pdf)</translation>
    </message>
</context>
<context>
    <name>vx::PythonEditorDialog</name>
    <message>
        <source>Python Editor</source>
        <translation>Editor de Python</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Probar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>vx::RegexEditorDialog</name>
    <message>
        <source>Regular Expression Editor</source>
        <translation>Editor de expresiones regulares</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Probar</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Agregar</translation>
    </message>
    <message>
        <source>Existing category</source>
        <translation>Categoría existente</translation>
    </message>
    <message>
        <source>New category</source>
        <translation>Nueva categoría</translation>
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
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Regular Expression:</source>
        <translation>Expresión regular:</translation>
    </message>
    <message>
        <source>Sample text:</source>
        <translation>Texto de ejemplo:</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Resultados</translation>
    </message>
    <message>
        <source>&amp;Weight:</source>
        <translation>&amp;Ponderación:</translation>
    </message>
    <message>
        <source>&amp;Location:</source>
        <translation>&amp;Ubicación:</translation>
    </message>
    <message>
        <source>Under:</source>
        <translation>Debajo de:</translation>
    </message>
    <message>
        <source>No items to add</source>
        <translation>No hay elementos que agregar</translation>
    </message>
</context>
<context>
    <name>vx::ReplaceWordDialog</name>
    <message>
        <source>Replace Word</source>
        <translation>Reemplazar la palabra</translation>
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
        <source>Suggestions:</source>
        <translation>Sugerencias:</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Reemplazar</translation>
    </message>
    <message>
        <source>&amp;With:</source>
        <translation>&amp;Con:</translation>
    </message>
</context>
<context>
    <name>vx::RuleEditorDialog</name>
    <message>
        <source>Rule Editor</source>
        <translation>Editor de reglas</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Operador</translation>
    </message>
    <message>
        <source>Word, phrase, or category:</source>
        <translation>Palabra, frase o categoría:</translation>
    </message>
    <message>
        <source>Within:</source>
        <translation>Dentro de:</translation>
    </message>
    <message>
        <source>Distance:</source>
        <translation>Distancia:</translation>
    </message>
    <message>
        <source>Match All</source>
        <translation>Todas las condiciones</translation>
    </message>
    <message>
        <source>Match Any</source>
        <translation>Al menos una condición</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Agregar</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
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
        <source>Rule name:</source>
        <translation>Nombre de la regla:</translation>
    </message>
    <message>
        <source>Target word, phrase or category:</source>
        <translation>Palabra, frase o categoría objetivo:</translation>
    </message>
    <message>
        <source>Weight:</source>
        <translation>Ponderación:</translation>
    </message>
    <message>
        <source>Store in:</source>
        <translation>Guardar en:</translation>
    </message>
    <message>
        <source>Proximity operators not available for 'Same case'</source>
        <translation>Operadores de proximidad no disponibles para «Mismo caso»</translation>
    </message>
    <message>
        <source>Rule name already exists!</source>
        <translation>¡El nombre de regla ya existe!</translation>
    </message>
    <message>
        <source>Category %1 does not exist!</source>
        <translation>¡La categoría %1 no existe!</translation>
    </message>
</context>
<context>
    <name>vx::ScriptEditor</name>
    <message>
        <source>Script Editor</source>
        <translation>Editor de scripts</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nuevo</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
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
        <source>Preview</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>Preview the dialog box</source>
        <translation>Ver una vista previa del cuadro de diálogo</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Ejecutar</translation>
    </message>
    <message>
        <source>Run the script</source>
        <translation>Ejecutar el script</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Guardar como...</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Importar...</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>Script files (*.wscr)</source>
        <translation>Archivos de script (*.wscr)</translation>
    </message>
    <message>
        <source>Do you want to open the file?</source>
        <translation>¿Desea abrir el archivo?</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Exportar...</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rehacer</translation>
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
        <source>Find...</source>
        <translation>Buscar...</translation>
    </message>
    <message>
        <source>Replace...</source>
        <translation>Reemplazar...</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>Configuración...</translation>
    </message>
    <message>
        <source>Test Dialog Box...</source>
        <translation>Probar el cuadro de diálogo...</translation>
    </message>
    <message>
        <source>Run Script...</source>
        <translation>Ejecutar el script...</translation>
    </message>
    <message>
        <source>Console...</source>
        <translation>Consola...</translation>
    </message>
    <message>
        <source>The script has been modified! Do you want to save it?</source>
        <translation>¡El script se ha modificado! ¿Desea guardarlo?</translation>
    </message>
    <message>
        <source>R not installed!</source>
        <translation>¡R no está instalado!</translation>
    </message>
    <message>
        <source>Python 64-bit not installed!</source>
        <translation>¡Python de 64 bits no está instalado!</translation>
    </message>
    <message>
        <source>This external routine already exists. Do you want to overwrite it?</source>
        <translation>Esta rutina externa ya existe. ¿Desea sobrescribirla?</translation>
    </message>
    <message>
        <source>Unable to copy %1 to %2</source>
        <translation>No se puede copiar %1 a %2</translation>
    </message>
    <message>
        <source>No terminal program (x-terminal-emulator) is installed: the console cannot be opened.</source>
        <translation>No hay ningún programa de terminal (x-terminal-emulator) instalado: no se puede abrir la consola.</translation>
    </message>
    <message>
        <source>Do you want to delete this variable?</source>
        <translation>¿Desea eliminar esta variable?</translation>
    </message>
</context>
<context>
    <name>vx::ScriptListDialog</name>
    <message>
        <source>Postprocessing Scripts</source>
        <translation>Scripts de posprocesamiento</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Ejecutar</translation>
    </message>
    <message>
        <source>Run the selected post-processing script</source>
        <translation>Ejecutar el script de posprocesamiento seleccionado</translation>
    </message>
    <message>
        <source>New script</source>
        <translation>Nuevo script</translation>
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
        <translation>Importar...</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>Script files (*.wscr)</source>
        <translation>Archivos de script (*.wscr)</translation>
    </message>
    <message>
        <source>Edit script...</source>
        <translation>Editar el script...</translation>
    </message>
    <message>
        <source>Delete script</source>
        <translation>Eliminar el script</translation>
    </message>
    <message>
        <source>Select a script to run!</source>
        <translation>¡Seleccione un script para ejecutar!</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this routine?</source>
        <translation>¿Está seguro de que desea eliminar esta rutina?</translation>
    </message>
</context>
<context>
    <name>vx::ScriptParameterForm</name>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Quantified data</source>
        <translation>Datos cuantificados</translation>
    </message>
    <message>
        <source>Value of %1 cannot be left blank!</source>
        <translation>¡El valor de %1 no puede quedar vacío!</translation>
    </message>
</context>
<context>
    <name>vx::ScriptSettingsDialog</name>
    <message>
        <source>Script Options (with punctuations &amp; paragraphs)</source>
        <translation>Opciones del script (con puntuación &amp; párrafos)</translation>
    </message>
    <message>
        <source>Document x Term matrix (input.tab):</source>
        <translation>Matriz documentos x términos (input.tab):</translation>
    </message>
    <message>
        <source>Original text data (sources.tab)</source>
        <translation>Datos de texto originales (sources.tab)</translation>
    </message>
    <message>
        <source>Tokenized &amp;&amp; transformed text (tokens.tab):</source>
        <translation>Texto segmentado &amp;&amp; transformado (tokens.tab):</translation>
    </message>
    <message>
        <source>not segmented</source>
        <translation>sin segmentar</translation>
    </message>
    <message>
        <source>segmented by paragraphs</source>
        <translation>segmentado por párrafos</translation>
    </message>
    <message>
        <source>segmented by sentences</source>
        <translation>segmentado por oraciones</translation>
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
        <source>File exists! Do you want to overwrite it?</source>
        <translation>¡El archivo existe! ¿Desea sobrescribirlo?</translation>
    </message>
</context>
<context>
    <name>vx::SelectCategoriesDialog</name>
    <message>
        <source>Select categories</source>
        <translation>Seleccionar categorías</translation>
    </message>
    <message>
        <source>Expand all</source>
        <translation>Expandir todo</translation>
    </message>
    <message>
        <source>Collapse All</source>
        <translation>Contraer todo</translation>
    </message>
    <message>
        <source>Check all</source>
        <translation>Marcar todo</translation>
    </message>
    <message>
        <source>Uncheck all</source>
        <translation>Desmarcar todo</translation>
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
        <source>Put a check mark beside the categories to import:</source>
        <translation>Marque las categorías que desea importar:</translation>
    </message>
</context>
<context>
    <name>vx::SelectCategoryDialog</name>
    <message>
        <source>Select category</source>
        <translation>Seleccionar una categoría</translation>
    </message>
    <message>
        <source>Move words to the following category:</source>
        <translation>Mover las palabras a la siguiente categoría:</translation>
    </message>
    <message>
        <source>Add word or category</source>
        <translation>Agregar una palabra o categoría</translation>
    </message>
    <message>
        <source>Expand all</source>
        <translation>Expandir todo</translation>
    </message>
    <message>
        <source>Collapse All</source>
        <translation>Contraer todo</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>vx::SubstitutionDialog</name>
    <message>
        <source>Substitution</source>
        <translation>Sustitución</translation>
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
        <source>&amp;Substitute:</source>
        <translation>&amp;Sustituir:</translation>
    </message>
    <message>
        <source>&amp;With:</source>
        <translation>&amp;Con:</translation>
    </message>
</context>
<context>
    <name>vx::SubstitutionSheet</name>
    <message>
        <source>&amp;Active</source>
        <translation>&amp;Activo</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Agregar</translation>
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
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Keyword-In-Context</source>
        <translation>Palabra clave en contexto</translation>
    </message>
    <message>
        <source>Find...</source>
        <translation>Buscar...</translation>
    </message>
    <message>
        <source>Categorization models (*.WMODEL *.wmodel);;</source>
        <translation>Modelos de categorización (*.WMODEL *.wmodel);;</translation>
    </message>
    <message>
        <source>No substitution</source>
        <translation>Ninguna sustitución</translation>
    </message>
    <message>
        <source>Do you want to append those words to the substitution list?</source>
        <translation>¿Desea agregar estas palabras a la lista de sustitución?</translation>
    </message>
    <message>
        <source>%1 item(s) added!</source>
        <translation>¡%1 elemento(s) agregado(s)!</translation>
    </message>
    <message>
        <source>No new substitutions!</source>
        <translation>¡Ninguna sustitución nueva!</translation>
    </message>
    <message>
        <source>Substitutions for %1</source>
        <translation>Sustituciones de %1</translation>
    </message>
</context>
<context>
    <name>vx::TextTransformationDialog</name>
    <message>
        <source>Text Transformation</source>
        <translation>Transformación del texto</translation>
    </message>
    <message>
        <source>Destination:</source>
        <translation>Destino:</translation>
    </message>
    <message>
        <source>Overwrite existing variable</source>
        <translation>Sobrescribir la variable existente</translation>
    </message>
    <message>
        <source>Store into a new variable named:</source>
        <translation>Guardar en una nueva variable llamada:</translation>
    </message>
    <message>
        <source>Transformation:</source>
        <translation>Transformación:</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Edit module properties</source>
        <translation>Editar las propiedades del módulo</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nuevo</translation>
    </message>
    <message>
        <source>Add a preprocessing module</source>
        <translation>Agregar un módulo de preprocesamiento</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>vx::UndoDialog</name>
    <message>
        <source>List of Dictionary Changes</source>
        <translation>Lista de cambios de los diccionarios</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>View prior changes</source>
        <translation>Ver los cambios anteriores</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Process</source>
        <translation>Lista</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>Operación</translation>
    </message>
    <message>
        <source>Are you sure you want to remove all log entries?</source>
        <translation>¿Está seguro de que desea eliminar todas las entradas del registro?</translation>
    </message>
</context>
</TS>
