<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>ChooseVariables</name>
    <message>
        <source>The chosen variables could not be stored in the project: %1</source>
        <translation>No se pudieron guardar las variables elegidas en el proyecto: %1</translation>
    </message>
</context>
<context>
    <name>CloseRules</name>
    <message>
        <source>Do you want to quit Verbarix?</source>
        <translation>¿Desea salir de Verbarix?</translation>
    </message>
    <message>
        <source>The coordinates could not be stored</source>
        <translation>No se pudieron guardar las coordenadas</translation>
    </message>
    <message>
        <source>The options of the project could not be saved</source>
        <translation>No se pudieron guardar las opciones del proyecto</translation>
    </message>
    <message>
        <source>Do you want to save changes to a new Stata file?</source>
        <translation>¿Desea guardar los cambios en un nuevo archivo Stata?</translation>
    </message>
    <message>
        <source>Do you want to save the data into a new project file?</source>
        <translation>¿Desea guardar los datos en un nuevo archivo de proyecto?</translation>
    </message>
    <message>
        <source>The program settings could not be saved</source>
        <translation>No se pudo guardar la configuración del programa</translation>
    </message>
</context>
<context>
    <name>ConfigurationWizard</name>
    <message>
        <source>Amount of text is too small for reliable topic modeling.</source>
        <translation>La cantidad de texto es demasiado pequeña para un modelado de temas fiable.</translation>
    </message>
</context>
<context>
    <name>CreateCategorization</name>
    <message>
        <source>Warning #%1</source>
        <translation>Advertencia n.º %1</translation>
    </message>
</context>
<context>
    <name>Frequencies</name>
    <message>
        <source>1 category</source>
        <translation>1 categoría</translation>
    </message>
    <message>
        <source>%1 categories</source>
        <translation>%1 categorías</translation>
    </message>
    <message>
        <source>1 word</source>
        <translation>1 palabra</translation>
    </message>
    <message>
        <source>%1 words</source>
        <translation>%1 palabras</translation>
    </message>
    <message>
        <source>Post-processing left out %1</source>
        <translation>El posprocesamiento descartó %1</translation>
    </message>
    <message>
        <source>Post-processing left out %1 and %2</source>
        <translation>El posprocesamiento descartó %1 y %2</translation>
    </message>
    <message>
        <source>The criteria of the Postprocessing page (Text Processing) took these items out of the included list and the tables built on it.</source>
        <translation>Los criterios de la página Posprocesamiento (Procesamiento de textos) quitaron estos elementos de la lista de inclusión y de las tablas construidas a partir de ella.</translation>
    </message>
    <message>
        <source>Categories: %1</source>
        <translation>Categorías: %1</translation>
    </message>
    <message>
        <source>The words are in the Leftover words list.</source>
        <translation>Las palabras están en la lista de palabras restantes.</translation>
    </message>
</context>
<context>
    <name>FrequencyCommands</name>
    <message>
        <source>WARNING! No dictionary item has been found or has met frequency criteria!
The included list will be set to all valid words.</source>
        <translation>¡ATENCIÓN! ¡No se encontró ningún elemento del diccionario o ninguno cumplió los criterios de frecuencia!
La lista de inclusión contendrá todas las palabras válidas.</translation>
    </message>
    <message>
        <source>     Categorization: %1</source>
        <translation>     Categorización: %1</translation>
    </message>
    <message>
        <source>     Categorization: off (%1)</source>
        <translation>     Categorización: desactivada (%1)</translation>
    </message>
    <message>
        <source>No analysis has been run yet.</source>
        <translation>Todavía no se ha ejecutado ningún análisis.</translation>
    </message>
</context>
<context>
    <name>FrequencyOutput</name>
    <message>
        <source>All</source>
        <translation>Todas</translation>
    </message>
    <message>
        <source>Included</source>
        <translation>Incluidas</translation>
    </message>
    <message>
        <source>Leftover</source>
        <translation>Restantes</translation>
    </message>
    <message>
        <source>Word</source>
        <translation>Palabra</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Frecuencia</translation>
    </message>
    <message>
        <source>Case occurrence</source>
        <translation>Número de casos</translation>
    </message>
    <message>
        <source>Dictionary Order</source>
        <translation>Orden del diccionario</translation>
    </message>
    <message>
        <source>Word ending</source>
        <translation>Terminación de palabra</translation>
    </message>
    <message>
        <source>TF*IDF</source>
        <translation>TF*IDF</translation>
    </message>
    <message>
        <source>%1 words sorted by %2</source>
        <translation>Palabras %1 ordenadas por %2</translation>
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
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Print word count table</source>
        <translation>Imprimir la tabla de frecuencias</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Conservar</translation>
    </message>
    <message>
        <source>Append table to report
Press SHIFT key to edit/enter description</source>
        <translation>Añadir la tabla al informe
Mantenga MAYÚS para editar o introducir una descripción</translation>
    </message>
</context>
<context>
    <name>HelpSearch</name>
    <message>
        <source>%1 holds no search index.</source>
        <translation>%1 no contiene ningún índice de búsqueda.</translation>
    </message>
</context>
<context>
    <name>MainCommands</name>
    <message>
        <source>Internet connection forbidden!</source>
        <translation>¡Conexión a Internet prohibida!</translation>
    </message>
</context>
<context>
    <name>MainPages</name>
    <message>
        <source>Data</source>
        <translation>Datos</translation>
    </message>
    <message>
        <source>Text Processing</source>
        <translation>Procesamiento de textos</translation>
    </message>
    <message>
        <source>Frequencies </source>
        <translation>Frecuencias </translation>
    </message>
    <message>
        <source>Extraction </source>
        <translation>Extracción </translation>
    </message>
    <message>
        <source>Cooccurrences</source>
        <translation>Coocurrencias</translation>
    </message>
    <message>
        <source>Crosstab </source>
        <translation>Tabla cruzada </translation>
    </message>
    <message>
        <source>Keyword-In-Context </source>
        <translation>Palabra clave en contexto </translation>
    </message>
    <message>
        <source>Classification</source>
        <translation>Clasificación</translation>
    </message>
    <message>
        <source>Phrases</source>
        <translation>Frases</translation>
    </message>
    <message>
        <source>Topics</source>
        <translation>Temas</translation>
    </message>
</context>
<context>
    <name>MainServices</name>
    <message>
        <source>The Stata file %1 cannot be written.</source>
        <translation>No se puede escribir el archivo Stata %1.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Select all</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message>
        <source>Clear all</source>
        <translation>Borrar todo</translation>
    </message>
    <message>
        <source>The analysis</source>
        <translation>El análisis</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>Analizar</translation>
    </message>
    <message>
        <source>Topics</source>
        <translation>Temas</translation>
    </message>
    <message>
        <source>Phrases</source>
        <translation>Frases</translation>
    </message>
    <message>
        <source>Named Entities</source>
        <translation>Entidades nombradas</translation>
    </message>
    <message>
        <source>Misspellings &amp;&amp; Unknowns</source>
        <translation>Errores &amp;&amp; desconocidas</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Switch to Expert Mode</source>
        <translation>Cambiar al modo experto</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modo</translation>
    </message>
    <message>
        <source>Explorer</source>
        <translation>Exploración</translation>
    </message>
    <message>
        <source>Expert</source>
        <translation>Experto</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Export data matrix...</source>
        <translation>Exportar la matriz de datos...</translation>
    </message>
    <message>
        <source>Geocoding...</source>
        <translation>Geocodificación...</translation>
    </message>
    <message>
        <source>Leave Verbarix</source>
        <translation>Salir de Verbarix</translation>
    </message>
    <message>
        <source>Do you want to quit Verbarix?</source>
        <translation>¿Desea salir de Verbarix?</translation>
    </message>
    <message>
        <source>To exclusion list</source>
        <translation>A la lista de exclusión</translation>
    </message>
    <message>
        <source>To categorization dictionary...</source>
        <translation>Al diccionario de categorización...</translation>
    </message>
    <message>
        <source>Keyword-In-Context</source>
        <translation>Palabra clave en contexto</translation>
    </message>
    <message>
        <source>Dictionary panel</source>
        <translation>Panel de diccionarios</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>Idiomas</translation>
    </message>
    <message>
        <source>Preprocessing</source>
        <translation>Preprocesamiento</translation>
    </message>
    <message>
        <source>Substitution</source>
        <translation>Sustitución</translation>
    </message>
    <message>
        <source>Exclusion</source>
        <translation>Exclusión</translation>
    </message>
    <message>
        <source>Categorization</source>
        <translation>Categorización</translation>
    </message>
    <message>
        <source>Postprocessing</source>
        <translation>Posprocesamiento</translation>
    </message>
    <message>
        <source>Recompute statistics</source>
        <translation>Recalcular estadísticas</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Get detailed information about processing</source>
        <translation>Obtener información detallada sobre el procesamiento</translation>
    </message>
    <message>
        <source>Guidelines</source>
        <translation>Cuadrícula</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Dendrogram</source>
        <translation>Dendrograma</translation>
    </message>
    <message>
        <source>Display dendrogram of keywords</source>
        <translation>Mostrar el dendrograma de las palabras clave</translation>
    </message>
    <message>
        <source>Save word count table to disk</source>
        <translation>Guardar en disco la tabla de recuento de palabras</translation>
    </message>
    <message>
        <source>Scripts</source>
        <translation>Scripts</translation>
    </message>
    <message>
        <source>Postprocessing scripts</source>
        <translation>Scripts de posprocesamiento</translation>
    </message>
    <message>
        <source>Retrieval</source>
        <translation>Recuperación</translation>
    </message>
    <message>
        <source>Keyword retrieval</source>
        <translation>Recuperación por palabras clave</translation>
    </message>
    <message>
        <source>Word x word</source>
        <translation>Palabra x palabra</translation>
    </message>
    <message>
        <source>Word-by-word crosstab</source>
        <translation>Tabla cruzada palabra por palabra</translation>
    </message>
    <message>
        <source>Autocode</source>
        <translation>Autocodificar</translation>
    </message>
    <message>
        <source>Apply Marrowby codes to text segments using all content categories</source>
        <translation>Aplicar códigos Marrowby a los segmentos de texto con todas las categorías de contenido</translation>
    </message>
    <message>
        <source>Norms</source>
        <translation>Normas</translation>
    </message>
    <message>
        <source>Norm creation or comparison</source>
        <translation>Creación o comparación de normas</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Mapa</translation>
    </message>
    <message>
        <source>Map selected items</source>
        <translation>Representar en un mapa los elementos seleccionados</translation>
    </message>
    <message>
        <source>Tableau</source>
        <translation>Tableau</translation>
    </message>
    <message>
        <source>Export to Tableau</source>
        <translation>Exportar a Tableau</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Export data matrix</source>
        <translation>Exportar la matriz de datos</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modelo</translation>
    </message>
    <message>
        <source>Export categorization model to disk</source>
        <translation>Exportar a disco el modelo de categorización</translation>
    </message>
    <message>
        <source>Open the dictionary panel</source>
        <translation>Abrir el panel de diccionarios</translation>
    </message>
    <message>
        <source>Dictionaries</source>
        <translation>Diccionarios</translation>
    </message>
    <message>
        <source>Included</source>
        <translation>Incluidas</translation>
    </message>
    <message>
        <source>Leftover words</source>
        <translation>Palabras restantes</translation>
    </message>
    <message>
        <source>Special sort</source>
        <translation>Ordenación especial</translation>
    </message>
    <message>
        <source>Dictionary order</source>
        <translation>Orden del diccionario</translation>
    </message>
    <message>
        <source>Word ending</source>
        <translation>Terminación de palabra</translation>
    </message>
    <message>
        <source>Remove temporarily</source>
        <translation>Quitar temporalmente</translation>
    </message>
    <message>
        <source>Substitute with...</source>
        <translation>Sustituir por...</translation>
    </message>
    <message>
        <source>Lemmatize to...</source>
        <translation>Lematizar como...</translation>
    </message>
    <message>
        <source>Keyword Retrieval...</source>
        <translation>Recuperación por palabras clave...</translation>
    </message>
    <message>
        <source>Comparisons / Suggestions</source>
        <translation>Comparaciones / Sugerencias</translation>
    </message>
    <message>
        <source>Comparisons</source>
        <translation>Comparaciones</translation>
    </message>
    <message>
        <source>Suggestions</source>
        <translation>Sugerencias</translation>
    </message>
    <message>
        <source>The program settings could not be saved</source>
        <translation>No se pudo guardar la configuración del programa</translation>
    </message>
    <message>
        <source>The options of the project could not be saved</source>
        <translation>No se pudieron guardar las opciones del proyecto</translation>
    </message>
    <message>
        <source>Opening %1</source>
        <translation>La apertura de %1</translation>
    </message>
    <message>
        <source>Save the read-only project as</source>
        <translation>Guardar el proyecto de solo lectura como</translation>
    </message>
    <message>
        <source>Verbarix project (*.qpj)</source>
        <translation>Proyecto Verbarix (*.qpj)</translation>
    </message>
    <message>
        <source>Stata 13 (*.dta);;Stata 14-15 (*.dta)</source>
        <translation>Stata 13 (*.dta);;Stata 14-15 (*.dta)</translation>
    </message>
</context>
<context>
    <name>OptionControls</name>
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
    <name>OptionHints</name>
    <message>
        <source>Pass every document through the chosen routine before its words are counted</source>
        <translation>Pasar cada documento por la rutina elegida antes de contar sus palabras</translation>
    </message>
    <message>
        <source>The preprocessing routine the analysis applies</source>
        <translation>La rutina de preprocesamiento que aplica el análisis</translation>
    </message>
    <message>
        <source>Count words by their stem, so that &quot;economy&quot; and &quot;economies&quot; count as one word</source>
        <translation>Contar las palabras por su raíz, de modo que «economía» y «economías» cuenten como una sola palabra</translation>
    </message>
    <message>
        <source>The language whose stemming rules are applied</source>
        <translation>El idioma cuyas reglas de stemming se aplican</translation>
    </message>
    <message>
        <source>Count inflected forms under their dictionary form (&quot;went&quot; as &quot;go&quot;)</source>
        <translation>Contar las formas flexionadas bajo su forma de diccionario («fue» como «ir»)</translation>
    </message>
    <message>
        <source>The lemmatization list the analysis uses</source>
        <translation>La lista de lematización que usa el análisis</translation>
    </message>
    <message>
        <source>Characters that count as letters wherever they appear (for example _ or #)</source>
        <translation>Caracteres que cuentan como letras dondequiera que aparezcan (por ejemplo _ o #)</translation>
    </message>
    <message>
        <source>Characters that count as letters only between two letters (for example &apos; or -)</source>
        <translation>Caracteres que cuentan como letras solo entre dos letras (por ejemplo &apos; o -)</translation>
    </message>
    <message>
        <source>Keep upper and lower case apart: &quot;Union&quot; and &quot;union&quot; become two words</source>
        <translation>Distinguir mayúsculas y minúsculas: «Unión» y «unión» pasan a ser dos palabras</translation>
    </message>
    <message>
        <source>Count numbers as words instead of word separators</source>
        <translation>Contar los números como palabras en lugar de separadores de palabras</translation>
    </message>
    <message>
        <source>Leave out any text written between { and }</source>
        <translation>Omitir todo texto escrito entre { y }</translation>
    </message>
    <message>
        <source>Analyze only the text written between [ and ]</source>
        <translation>Analizar solo el texto escrito entre [ y ]</translation>
    </message>
    <message>
        <source>Leave out any text written between [ and ]</source>
        <translation>Omitir todo texto escrito entre [ y ]</translation>
    </message>
    <message>
        <source>Count a repeated paragraph (or document) only the first time it occurs</source>
        <translation>Contar un párrafo (o documento) repetido solo la primera vez que aparece</translation>
    </message>
    <message>
        <source>Look for whole repeated documents instead of repeated paragraphs</source>
        <translation>Buscar documentos enteros repetidos en lugar de párrafos repetidos</translation>
    </message>
    <message>
        <source>Analyze only the beginning of each document</source>
        <translation>Analizar solo el comienzo de cada documento</translation>
    </message>
    <message>
        <source>How many words of each document are analyzed</source>
        <translation>Cuántas palabras de cada documento se analizan</translation>
    </message>
    <message>
        <source>Extend the cut to the end of the paragraph where it falls</source>
        <translation>Extender el corte hasta el final del párrafo donde cae</translation>
    </message>
    <message>
        <source>Replace each emoji by its name, so that it counts as words</source>
        <translation>Reemplazar cada emoji por su nombre, para que cuente como palabras</translation>
    </message>
    <message>
        <source>Also analyze cases whose independent variables have missing values</source>
        <translation>Analizar también los casos cuyas variables independientes tienen valores perdidos</translation>
    </message>
    <message>
        <source>Analyze a random sample of the cases instead of all of them</source>
        <translation>Analizar una muestra aleatoria de los casos en lugar de todos</translation>
    </message>
    <message>
        <source>One case out of this many is drawn into the sample</source>
        <translation>Se extrae para la muestra un caso de cada este número</translation>
    </message>
    <message>
        <source>Keep only the highest-ranking items in the results</source>
        <translation>Conservar en los resultados solo los elementos mejor clasificados</translation>
    </message>
    <message>
        <source>How many items are kept</source>
        <translation>Cuántos elementos se conservan</translation>
    </message>
    <message>
        <source>The figure by which the items are ranked before the maximum is applied</source>
        <translation>El valor por el que se clasifican los elementos antes de aplicar el máximo</translation>
    </message>
    <message>
        <source>With a categorization dictionary, also list frequent words that no category holds</source>
        <translation>Con un diccionario de categorización, listar también las palabras frecuentes que no pertenecen a ninguna categoría</translation>
    </message>
    <message>
        <source>Checked: count the cases holding the word; unchecked: count its occurrences</source>
        <translation>Marcado: contar los casos que contienen la palabra; sin marcar: contar sus apariciones</translation>
    </message>
    <message>
        <source>The smallest count a word needs to be added</source>
        <translation>El recuento mínimo que necesita una palabra para ser añadida</translation>
    </message>
    <message>
        <source>Drop the items counted fewer times than the limit</source>
        <translation>Descartar los elementos contados menos veces que el límite</translation>
    </message>
    <message>
        <source>Checked: count the cases holding the item; unchecked: count its occurrences</source>
        <translation>Marcado: contar los casos que contienen el elemento; sin marcar: contar sus apariciones</translation>
    </message>
    <message>
        <source>Items counted fewer times than this are dropped</source>
        <translation>Se descartan los elementos contados menos veces que esto</translation>
    </message>
    <message>
        <source>Drop the items found in nearly every case: they tell the cases apart poorly</source>
        <translation>Descartar los elementos presentes en casi todos los casos: distinguen mal los casos</translation>
    </message>
    <message>
        <source>Items found in more than this percentage of the cases are dropped</source>
        <translation>Se descartan los elementos presentes en más de este porcentaje de los casos</translation>
    </message>
    <message>
        <source>Keep the categories no word of the documents matched, with a count of 0</source>
        <translation>Conservar, con un recuento de 0, las categorías que ninguna palabra de los documentos alcanzó</translation>
    </message>
    <message>
        <source>Count under the categories down to a level, or exactly as the tree is expanded</source>
        <translation>Contar bajo las categorías hasta un nivel, o exactamente según cómo está desplegado el árbol</translation>
    </message>
    <message>
        <source>The deepest level of the tree whose categories are counted</source>
        <translation>El nivel más profundo del árbol cuyas categorías se cuentan</translation>
    </message>
    <message>
        <source>Name each category by its whole path (&quot;ECONOMY\TAXES&quot;) instead of its own name</source>
        <translation>Nombrar cada categoría por su ruta completa («ECONOMIA\IMPUESTOS») en lugar de su propio nombre</translation>
    </message>
    <message>
        <source>Count categories only, never the words listed under them</source>
        <translation>Contar solo las categorías, nunca las palabras listadas debajo</translation>
    </message>
    <message>
        <source>The numeric variable whose value weights the words of each case</source>
        <translation>La variable numérica cuyo valor pondera las palabras de cada caso</translation>
    </message>
    <message>
        <source>Let a word belong to several categories; otherwise the run warns of such words first</source>
        <translation>Permitir que una palabra pertenezca a varias categorías; si no, el análisis avisa primero de esas palabras</translation>
    </message>
    <message>
        <source>Keep exclusion words listed twice instead of merging them</source>
        <translation>Conservar las palabras de exclusión listadas dos veces en lugar de fusionarlas</translation>
    </message>
    <message>
        <source>The thesaurus whose synonyms the word suggestions offer</source>
        <translation>El tesauro cuyos sinónimos ofrecen las sugerencias de palabras</translation>
    </message>
    <message>
        <source>The spelling dictionaries the spelling checks use</source>
        <translation>Los diccionarios ortográficos que usan las revisiones ortográficas</translation>
    </message>
    <message>
        <source>The spelling check skips words that contain digits</source>
        <translation>La revisión ortográfica omite las palabras que contienen dígitos</translation>
    </message>
    <message>
        <source>The spelling check skips words written in capitals</source>
        <translation>La revisión ortográfica omite las palabras escritas en mayúsculas</translation>
    </message>
</context>
<context>
    <name>OutputCommands</name>
    <message>
        <source>No format is chosen for %1</source>
        <translation>No se ha elegido ningún formato para %1</translation>
    </message>
    <message>
        <source>Width of the picture in screen pixels</source>
        <translation>Anchura de la imagen en píxeles de pantalla</translation>
    </message>
    <message>
        <source>Height of the picture in screen pixels</source>
        <translation>Altura de la imagen en píxeles de pantalla</translation>
    </message>
    <message>
        <source>Dots per inch of a bitmap (PNG, BMP, JPG): 96 as on screen, 300 for print. SVG and PDF are drawn as vectors</source>
        <translation>Puntos por pulgada de un mapa de bits (PNG, BMP, JPG): 96 como en pantalla, 300 para imprimir. SVG y PDF se dibujan como vectores</translation>
    </message>
    <message>
        <source>pixels, at</source>
        <translation>píxeles, a</translation>
    </message>
    <message>
        <source>dots per inch</source>
        <translation>puntos por pulgada</translation>
    </message>
    <message>
        <source>Picture size:</source>
        <translation>Tamaño de la imagen:</translation>
    </message>
    <message>
        <source>Portable Network Graphic (*.png);;Windows Bitmap (*.bmp);;JPEG (*.jpg)</source>
        <translation>Imagen PNG (*.png);;Mapa de bits de Windows (*.bmp);;JPEG (*.jpg)</translation>
    </message>
</context>
<context>
    <name>ProgramInfo</name>
    <message>
        <source>Version %1</source>
        <translation>Versión %1</translation>
    </message>
    <message>
        <source>What&apos;s new?</source>
        <translation>¿Qué hay de nuevo?</translation>
    </message>
    <message>
        <source>What&apos;s new in version %1?</source>
        <translation>¿Qué hay de nuevo en la versión %1?</translation>
    </message>
</context>
<context>
    <name>ProgramSettings</name>
    <message>
        <source>Please note that all content analysis performed on coded documents<byte value="xd"/>
will be restricted to segments coded as:<byte value="xd"/>
<byte value="xd"/>
%1</source>
        <translation>Tenga en cuenta que todo análisis de contenido realizado sobre documentos codificados<byte value="xd"/>
se limitará a los segmentos codificados como:<byte value="xd"/>
<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Please note that all content analysis performed on coded documents<byte value="xd"/>
will exclude segments coded as:<byte value="xd"/>
<byte value="xd"/>
%1</source>
        <translation>Tenga en cuenta que todo análisis de contenido realizado sobre documentos codificados<byte value="xd"/>
excluirá los segmentos codificados como:<byte value="xd"/>
<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>The settings could not be written to %1: %2</source>
        <translation>No se pudo escribir la configuración en %1: %2</translation>
    </message>
</context>
<context>
    <name>ProgramSettingsDialog</name>
    <message>
        <source>Error on line #%1</source>
        <translation>Error en la línea n.º %1</translation>
    </message>
</context>
<context>
    <name>ProjectOpening</name>
    <message>
        <source>%1 cannot be copied to %2</source>
        <translation>%1 no se puede copiar en %2</translation>
    </message>
    <message>
        <source>%1 cannot be opened: Error #%2 - %3</source>
        <translation>%1 no se puede abrir: error n.º %2 - %3</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2</source>
        <translation>%1 no se puede abrir: %2</translation>
    </message>
    <message>
        <source>The index %1 cannot be used: %2</source>
        <translation>No se puede usar el índice %1: %2</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Find...</source>
        <translation>Buscar...</translation>
    </message>
    <message>
        <source>Copy as bitmap</source>
        <translation>Copiar como mapa de bits</translation>
    </message>
    <message>
        <source>Copy as Metafile</source>
        <translation>Copiar como metarchivo</translation>
    </message>
</context>
<context>
    <name>StartDialog</name>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Verbarix Project (*.qpj *.wpj);;All files (*)</source>
        <translation>Proyecto Verbarix (*.qpj *.wpj);;Todos los archivos (*)</translation>
    </message>
</context>
<context>
    <name>WordNorms</name>
    <message>
        <source>True</source>
        <translation>Verdadero</translation>
    </message>
    <message>
        <source>False</source>
        <translation>Falso</translation>
    </message>
    <message>
        <source>&lt;NONE&gt;</source>
        <translation>&lt;NINGUNO&gt;</translation>
    </message>
    <message>
        <source>Preprocessing setting used for those norms: %1</source>
        <translation>Preprocesamiento usado para estas normas: %1</translation>
    </message>
    <message>
        <source>Lemmatization setting used for those norms: %1</source>
        <translation>Lematización usada para estas normas: %1</translation>
    </message>
    <message>
        <source>Exclusion setting used for those norms: %1</source>
        <translation>Exclusión usada para estas normas: %1</translation>
    </message>
    <message>
        <source>Dictionary used for those norms: %1</source>
        <translation>Diccionario usado para estas normas: %1</translation>
    </message>
    <message>
        <source>   Level of analysis different (Level=%1)</source>
        <translation>   Nivel de análisis diferente (nivel=%1)</translation>
    </message>
    <message>
        <source>Category only setting used: %1</source>
        <translation>Opción «Solo categorías» usada: %1</translation>
    </message>
    <message>
        <source>Use full path name: %1</source>
        <translation>Ruta completa como nombre: %1</translation>
    </message>
    <message>
        <source>Exclude words equal to category name: %1</source>
        <translation>Excluir las palabras iguales al nombre de la categoría: %1</translation>
    </message>
    <message>
        <source>Accept numeric characters: %1</source>
        <translation>Aceptar caracteres numéricos: %1</translation>
    </message>
    <message>
        <source>Case sensitive: %1</source>
        <translation>Distinguir mayúsculas y minúsculas: %1</translation>
    </message>
    <message>
        <source>Valid characters used in norm files: %1</source>
        <translation>Caracteres válidos usados en los archivos de normas: %1</translation>
    </message>
    <message>
        <source>&lt;none&gt;</source>
        <translation>&lt;ninguno&gt;</translation>
    </message>
    <message>
        <source>*** WARNING - DICTIONARY SETTINGS DIFFERS ***</source>
        <translation>*** ATENCIÓN - LA CONFIGURACIÓN DEL DICCIONARIO DIFIERE ***</translation>
    </message>
    <message>
        <source>The reference gives no total number of words: 10,000,000 is assumed.</source>
        <translation>La referencia no indica el número total de palabras: se supone 10.000.000.</translation>
    </message>
</context>
<context>
    <name>WordSuggestions</name>
    <message>
        <source>Lemmatization failed</source>
        <translation>Falló la lematización</translation>
    </message>
    <message>
        <source>SYNONYMS</source>
        <translation>SINÓNIMOS</translation>
    </message>
    <message>
        <source>ANTONYMS</source>
        <translation>ANTÓNIMOS</translation>
    </message>
    <message>
        <source>RELATED WORDS</source>
        <translation>PALABRAS RELACIONADAS</translation>
    </message>
    <message>
        <source>SAME START</source>
        <translation>MISMO COMIENZO</translation>
    </message>
</context>
<context>
    <name>vx::ChooseVariablesDialog</name>
    <message>
        <source>Choose Variables</source>
        <translation>Elegir variables</translation>
    </message>
    <message>
        <source>Text variables to analyze:</source>
        <translation>Variables de texto para analizar:</translation>
    </message>
    <message>
        <source>In relation with:</source>
        <translation>En relación con:</translation>
    </message>
    <message>
        <source>EXPLORE  -  Extract most frequent words, phrases and topics.</source>
        <translation>EXPLORAR  -  Extraer las palabras, frases y temas más frecuentes.</translation>
    </message>
    <message>
        <source>RUN EXPERT MODE  -  With dictionaries, crosstab, cooccurrence, etc.</source>
        <translation>MODO EXPERTO  -  Con diccionarios, tablas cruzadas, coocurrencias, etc.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>vx::ConfigurationWizardDialog</name>
    <message>
        <source>Project configuration</source>
        <translation>Configuración del proyecto</translation>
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
        <source>Select the default language:</source>
        <translation>Seleccione el idioma predeterminado:</translation>
    </message>
    <message>
        <source>Number of topics desired:</source>
        <translation>Número de temas deseado:</translation>
    </message>
</context>
<context>
    <name>vx::DocumentEditorCommand</name>
    <message>
        <source>Case #%1 not found!</source>
        <translation>¡No se encontró el caso n.º %1!</translation>
    </message>
</context>
<context>
    <name>vx::EmptyCategorizationDialog</name>
    <message>
        <source>Create Categorization </source>
        <translation>Crear categorización </translation>
    </message>
    <message>
        <source>This project does not have an associated categorization process file.

Would you like to:</source>
        <translation>Este proyecto no tiene un archivo de proceso de categorización asociado.

¿Desea:</translation>
    </message>
    <message>
        <source>Open an existing categorization process file?</source>
        <translation>abrir un archivo de proceso de categorización existente?</translation>
    </message>
    <message>
        <source>Create a new categorization process file? </source>
        <translation>crear un nuevo archivo de proceso de categorización? </translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Examinar</translation>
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
        <source>Default exclusion list:</source>
        <translation>Lista de exclusión predeterminada:</translation>
    </message>
    <message>
        <source>Exclusion list (*.EXC *.exc)</source>
        <translation>Lista de exclusión (*.EXC *.exc)</translation>
    </message>
</context>
<context>
    <name>vx::FrequencyOutput</name>
    <message>
        <source>Copy to clipboard</source>
        <translation>Copiar al portapapeles</translation>
    </message>
    <message>
        <source>Table as text</source>
        <translation>Tabla como texto</translation>
    </message>
    <message>
        <source>Table as HTML</source>
        <translation>Tabla como HTML</translation>
    </message>
    <message>
        <source>Selected rows</source>
        <translation>Filas seleccionadas</translation>
    </message>
    <message>
        <source>Save Word count table</source>
        <translation>Guardar la tabla de recuento de palabras</translation>
    </message>
    <message>
        <source>Frequency table</source>
        <translation>Tabla de frecuencias</translation>
    </message>
    <message>
        <source>Please select rows to chart</source>
        <translation>Seleccione las filas que desea representar en el gráfico</translation>
    </message>
</context>
<context>
    <name>vx::HelpDesk</name>
    <message>
        <source>The help of Verbarix is not installed.</source>
        <translation>La ayuda de Verbarix no está instalada.</translation>
    </message>
</context>
<context>
    <name>vx::HelpViewer</name>
    <message>
        <source>Verbarix Help</source>
        <translation>Ayuda de Verbarix</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Show the page shown before this one</source>
        <translation>Mostrar la página anterior a esta</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Adelante</translation>
    </message>
    <message>
        <source>Show the next page again</source>
        <translation>Volver a mostrar la página siguiente</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Contenido</translation>
    </message>
    <message>
        <source>Show the manual&apos;s table of contents</source>
        <translation>Mostrar el índice del manual</translation>
    </message>
    <message>
        <source>Search the manual</source>
        <translation>Buscar en el manual</translation>
    </message>
    <message>
        <source>Type one or more words and press Enter: the pages holding all of them are listed</source>
        <translation>Escriba una o varias palabras y pulse Intro: se listan las páginas que las contienen todas</translation>
    </message>
    <message>
        <source>Search:</source>
        <translation>Buscar:</translation>
    </message>
    <message>
        <source>No page holds &quot;%1&quot;.</source>
        <translation>Ninguna página contiene «%1».</translation>
    </message>
</context>
<context>
    <name>vx::MainCommands</name>
    <message>
        <source>Filter Cases...</source>
        <translation>Filtrar casos...</translation>
    </message>
    <message>
        <source>Edit Document...</source>
        <translation>Editar documento...</translation>
    </message>
    <message>
        <source>Edit Case Descriptors</source>
        <translation>Editar descriptores de casos</translation>
    </message>
    <message>
        <source>Import Settings...</source>
        <translation>Importar configuración...</translation>
    </message>
    <message>
        <source>Program Settings...</source>
        <translation>Configuración del programa...</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Table of Content...</source>
        <translation>Contenido...</translation>
    </message>
    <message>
        <source>Verbarix Home Page</source>
        <translation>Página web de Verbarix</translation>
    </message>
    <message>
        <source>Quennick Labs Home Page</source>
        <translation>Página web de Quennick Labs</translation>
    </message>
    <message>
        <source>Email Quennick Labs</source>
        <translation>Escribir a Quennick Labs</translation>
    </message>
    <message>
        <source>Check for Updates...</source>
        <translation>Buscar actualizaciones...</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Acerca de...</translation>
    </message>
    <message>
        <source>The help of Verbarix is not installed.</source>
        <translation>La ayuda de Verbarix no está instalada.</translation>
    </message>
    <message>
        <source>The program settings could not be saved: %1</source>
        <translation>No se pudo guardar la configuración del programa: %1</translation>
    </message>
    <message>
        <source>Changes to the temporary folder location will only be implemented after restarting Verbarix</source>
        <translation>El cambio de ubicación de la carpeta temporal solo se aplicará después de reiniciar Verbarix</translation>
    </message>
    <message>
        <source>Import Settings</source>
        <translation>Importar configuración</translation>
    </message>
    <message>
        <source>Quennick Project (*.qpj *.wpj)</source>
        <translation>Proyecto Quennick (*.qpj *.wpj)</translation>
    </message>
    <message>
        <source>Save ini</source>
        <translation>Guardando la configuración</translation>
    </message>
    <message>
        <source>Spelling dictionaries come from the system&apos;s hunspell-* packages (for example hunspell-fr); install or remove them with the system&apos;s package manager. The list of dictionaries is now read again.</source>
        <translation>Los diccionarios ortográficos provienen de los paquetes hunspell-* del sistema (por ejemplo hunspell-es); instálelos o elimínelos con el gestor de paquetes del sistema. La lista de diccionarios se vuelve a leer ahora.</translation>
    </message>
</context>
<context>
    <name>vx::MainWindow</name>
    <message>
        <source>Choosing the variables to analyse</source>
        <translation>La elección de las variables que se analizan</translation>
    </message>
</context>
<context>
    <name>vx::NormCommands</name>
    <message>
        <source>Save as a norm file...</source>
        <translation>Guardar como archivo de normas...</translation>
    </message>
    <message>
        <source>Save as word frequencies...</source>
        <translation>Guardar como frecuencias de palabras...</translation>
    </message>
    <message>
        <source>Compare to norm file...</source>
        <translation>Comparar con un archivo de normas...</translation>
    </message>
    <message>
        <source>Compare to word frequencies...</source>
        <translation>Comparar con frecuencias de palabras...</translation>
    </message>
    <message>
        <source>Remove norm statistics</source>
        <translation>Quitar las estadísticas de normas</translation>
    </message>
    <message>
        <source>File %1 saved!</source>
        <translation>¡Archivo %1 guardado!</translation>
    </message>
    <message>
        <source>Save as a norm file</source>
        <translation>Guardar como archivo de normas</translation>
    </message>
    <message>
        <source>Word norms (*.wnorm)</source>
        <translation>Normas de palabras (*.wnorm)</translation>
    </message>
    <message>
        <source>Save as word frequencies</source>
        <translation>Guardar como frecuencias de palabras</translation>
    </message>
    <message>
        <source>Frequency List (*.wfreq)</source>
        <translation>Lista de frecuencias (*.wfreq)</translation>
    </message>
    <message>
        <source>Compare to norm file</source>
        <translation>Comparar con un archivo de normas</translation>
    </message>
    <message>
        <source>Compare to word frequencies</source>
        <translation>Comparar con frecuencias de palabras</translation>
    </message>
    <message>
        <source>Frequency list (*.wfreq *.wfl)</source>
        <translation>Lista de frecuencias (*.wfreq *.wfl)</translation>
    </message>
    <message>
        <source>Expected frequency</source>
        <translation>Frecuencia esperada</translation>
    </message>
    <message>
        <source>Deviation</source>
        <translation>Desviación</translation>
    </message>
    <message>
        <source>Z value</source>
        <translation>Valor Z</translation>
    </message>
    <message>
        <source>P value</source>
        <translation>Valor p</translation>
    </message>
</context>
<context>
    <name>vx::OptionControls</name>
    <message>
        <source>Processes:</source>
        <translation>Procesos:</translation>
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
        <source>Preprocessor:</source>
        <translation>Preprocesador:</translation>
    </message>
    <message>
        <source>Stemming:</source>
        <translation>Stemming:</translation>
    </message>
    <message>
        <source>Lemmatization exceptions and the words the last run substituted</source>
        <translation>Excepciones de lematización y palabras sustituidas en el último análisis</translation>
    </message>
    <message>
        <source>Lemmatization:</source>
        <translation>Lematización:</translation>
    </message>
    <message>
        <source>Character recognition:</source>
        <translation>Reconocimiento de caracteres:</translation>
    </message>
    <message>
        <source>Add characters appearing:</source>
        <translation>Añadir los caracteres que aparecen:</translation>
    </message>
    <message>
        <source>Anywhere:</source>
        <translation>En cualquier lugar:</translation>
    </message>
    <message>
        <source>Embedded in words:</source>
        <translation>Dentro de las palabras:</translation>
    </message>
    <message>
        <source>Case sensitive</source>
        <translation>Distinguir mayúsculas y minúsculas</translation>
    </message>
    <message>
        <source>Accept &amp;numeric characters</source>
        <translation>Aceptar caracteres &amp;numéricos</translation>
    </message>
    <message>
        <source>Text to include:</source>
        <translation>Texto que se incluye:</translation>
    </message>
    <message>
        <source>Don&apos;t process text within &amp;braces</source>
        <translation>No procesar el texto entre &amp;llaves</translation>
    </message>
    <message>
        <source>Process &amp;only text within brackets</source>
        <translation>Procesar &amp;solo el texto entre corchetes</translation>
    </message>
    <message>
        <source>Don&apos;t process text within brackets</source>
        <translation>No procesar el texto entre corchetes</translation>
    </message>
    <message>
        <source>Ignore duplicate:</source>
        <translation>Ignorar duplicados:</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Documentos</translation>
    </message>
    <message>
        <source>Analyze the first</source>
        <translation>Analizar las primeras</translation>
    </message>
    <message>
        <source>words.</source>
        <translation>palabras.</translation>
    </message>
    <message>
        <source>Up to the end of the paragraph</source>
        <translation>Hasta el final del párrafo</translation>
    </message>
    <message>
        <source>Convert Emojis to text</source>
        <translation>Convertir emojis en texto</translation>
    </message>
    <message>
        <source>Case processing:</source>
        <translation>Procesamiento de casos:</translation>
    </message>
    <message>
        <source>Include cases with missing values</source>
        <translation>Incluir los casos con valores perdidos</translation>
    </message>
    <message>
        <source>Random &amp;sample: 1 out of:</source>
        <translation>&amp;Muestra aleatoria: 1 de cada:</translation>
    </message>
    <message>
        <source>Weighting variable:</source>
        <translation>Variable de ponderación:</translation>
    </message>
    <message>
        <source>Post processing options:</source>
        <translation>Opciones de posprocesamiento:</translation>
    </message>
    <message>
        <source>Keep a maximum of</source>
        <translation>Conservar un máximo de</translation>
    </message>
    <message>
        <source>items based on</source>
        <translation>elementos según</translation>
    </message>
    <message>
        <source>Add words with:</source>
        <translation>Añadir las palabras con:</translation>
    </message>
    <message>
        <source>case occurrence (else frequency) higher or equal to:</source>
        <translation>número de casos (si no, frecuencia) mayor o igual que:</translation>
    </message>
    <message>
        <source>Remove any items with:</source>
        <translation>Quitar los elementos con:</translation>
    </message>
    <message>
        <source>case occurrence (else frequency) less than:</source>
        <translation>número de casos (si no, frecuencia) menor que:</translation>
    </message>
    <message>
        <source>Remove any items occurring in more than </source>
        <translation>Quitar los elementos presentes en más del </translation>
    </message>
    <message>
        <source>percent of cases</source>
        <translation>por ciento de los casos</translation>
    </message>
    <message>
        <source>Leave categories equal to zero</source>
        <translation>Conservar las categorías iguales a cero</translation>
    </message>
    <message>
        <source>Language Resources:</source>
        <translation>Recursos lingüísticos:</translation>
    </message>
    <message>
        <source>Available:</source>
        <translation>Disponibles:</translation>
    </message>
    <message>
        <source>Active spelling dictionary:</source>
        <translation>Diccionario ortográfico activo:</translation>
    </message>
    <message>
        <source>Active thesaurus:</source>
        <translation>Tesauro activo:</translation>
    </message>
    <message>
        <source>Ignore words containing numbers</source>
        <translation>Ignorar las palabras que contienen números</translation>
    </message>
    <message>
        <source>Ignore words in uppercase</source>
        <translation>Ignorar las palabras en mayúsculas</translation>
    </message>
    <message>
        <source>Add or Remove Language Resources</source>
        <translation>Añadir o quitar recursos lingüísticos</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>Nivel:</translation>
    </message>
    <message>
        <source>Up to level</source>
        <translation>Hasta el nivel</translation>
    </message>
    <message>
        <source>As shown</source>
        <translation>Como se muestra</translation>
    </message>
    <message>
        <source>Use full path as category name</source>
        <translation>Usar la ruta completa como nombre de categoría</translation>
    </message>
    <message>
        <source>Categories only</source>
        <translation>Solo categorías</translation>
    </message>
    <message>
        <source>Allow overlaps</source>
        <translation>Permitir solapamientos</translation>
    </message>
    <message>
        <source>Show warnings</source>
        <translation>Mostrar advertencias</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguna</translation>
    </message>
</context>
<context>
    <name>vx::ProgramSettingsDialog</name>
    <message>
        <source>Program Settings</source>
        <translation>Configuración del programa</translation>
    </message>
    <message>
        <source>Flat tables (without grid lines)</source>
        <translation>Tablas planas (sin líneas de cuadrícula)</translation>
    </message>
    <message>
        <source>Color scheme:</source>
        <translation>Esquema de colores:</translation>
    </message>
    <message>
        <source>Percent decimal places:</source>
        <translation>Decimales de los porcentajes:</translation>
    </message>
    <message>
        <source>Show paragraph marks in keyword-in-context lists</source>
        <translation>Mostrar las marcas de párrafo en las listas de palabras clave en contexto</translation>
    </message>
    <message>
        <source>Treatment of items not found in norm files:</source>
        <translation>Tratamiento de los elementos ausentes de los archivos de normas:</translation>
    </message>
    <message>
        <source>Leave cells empty</source>
        <translation>Dejar las celdas vacías</translation>
    </message>
    <message>
        <source>Set expected frequency to lowest frequency</source>
        <translation>Fijar la frecuencia esperada en la frecuencia más baja</translation>
    </message>
    <message>
        <source>Log all dictionary changes</source>
        <translation>Registrar todos los cambios de los diccionarios</translation>
    </message>
    <message>
        <source>Disable all Internet access</source>
        <translation>Desactivar todo acceso a Internet</translation>
    </message>
    <message>
        <source>RTF to Text compatibility mode for non-english languages</source>
        <translation>Modo de compatibilidad de RTF a texto para idiomas distintos del inglés</translation>
    </message>
    <message>
        <source>Remember dictionary panel sizes</source>
        <translation>Recordar el tamaño de los paneles de diccionarios</translation>
    </message>
    <message>
        <source>Display startup screen</source>
        <translation>Mostrar la pantalla de inicio</translation>
    </message>
    <message>
        <source>Check for updates (once per month)</source>
        <translation>Buscar actualizaciones (una vez al mes)</translation>
    </message>
    <message>
        <source>Clear crosstab cells equal to zero</source>
        <translation>Vaciar las celdas de la tabla cruzada iguales a cero</translation>
    </message>
    <message>
        <source>Debug Mode</source>
        <translation>Modo de depuración</translation>
    </message>
    <message>
        <source>Client Debug Mode</source>
        <translation>Modo de depuración del cliente</translation>
    </message>
    <message>
        <source>Temporary data folder:</source>
        <translation>Carpeta de datos temporales:</translation>
    </message>
    <message>
        <source>System default (%1)</source>
        <translation>Predeterminada del sistema (%1)</translation>
    </message>
    <message>
        <source>Custom path</source>
        <translation>Ruta personalizada</translation>
    </message>
    <message>
        <source>Browse disk for default output folder</source>
        <translation>Examinar el disco para elegir la carpeta de salida predeterminada</translation>
    </message>
    <message>
        <source>Temporary folder</source>
        <translation>Carpeta temporal</translation>
    </message>
</context>
<context>
    <name>vx::SplashWindow</name>
    <message>
        <source>Verbarix</source>
        <translation>Verbarix</translation>
    </message>
    <message>
        <source>Program path...</source>
        <translation>Carpeta del programa...</translation>
    </message>
    <message>
        <source>User configuration path...</source>
        <translation>Carpeta de configuración del usuario...</translation>
    </message>
    <message>
        <source>Global configuration path...</source>
        <translation>Carpeta de configuración global...</translation>
    </message>
    <message>
        <source>The folder %1 could not be opened.</source>
        <translation>No se pudo abrir la carpeta %1.</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;%1&quot;&gt;Quennick Labs Web Site&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;%1&quot;&gt;Sitio web de Quennick Labs&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Internet connection forbidden!</source>
        <translation>¡Conexión a Internet prohibida!</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>aa</source>
        <extracomment>The translator&apos;s credit on the splash window and in the About box, e.g. &quot;French translation by ...&quot;. Left as &quot;aa&quot;, no credit is shown.</extracomment>
        <translation>Traducción al español: el equipo de Verbarix</translation>
    </message>
</context>
<context>
    <name>vx::StartDialog</name>
    <message>
        <source>Create a new project</source>
        <translation>Crear un proyecto nuevo</translation>
    </message>
    <message>
        <source>Open an existing project</source>
        <translation>Abrir un proyecto existente</translation>
    </message>
    <message>
        <source>Re-open a recently opened project</source>
        <translation>Volver a abrir un proyecto reciente</translation>
    </message>
    <message>
        <source>Don&apos;t show this dialog in the future</source>
        <translation>No volver a mostrar este cuadro de diálogo</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>vx::SuggestionPage</name>
    <message>
        <source>Less</source>
        <translation>Menos</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Más</translation>
    </message>
    <message>
        <source>To categorization dictionary..</source>
        <translation>Al diccionario de categorización..</translation>
    </message>
    <message>
        <source>To exclusion list</source>
        <translation>A la lista de exclusión</translation>
    </message>
    <message>
        <source>Keyword-In-Context...</source>
        <translation>Palabra clave en contexto...</translation>
    </message>
    <message>
        <source>Sort suggestions</source>
        <translation>Ordenar las sugerencias</translation>
    </message>
    <message>
        <source>Alphabetically</source>
        <translation>Alfabéticamente</translation>
    </message>
    <message>
        <source>By Frequency</source>
        <translation>Por frecuencia</translation>
    </message>
    <message>
        <source>  *** WAIT ***</source>
        <translation>  *** ESPERE ***</translation>
    </message>
    <message>
        <source>The suggestions could not be found: %1</source>
        <translation>No se encontraron las sugerencias: %1</translation>
    </message>
</context>
<context>
    <name>vx::UpdateCheck</name>
    <message>
        <source>No update address is set (&quot;Update address&quot; of [OPTIONS] in the program settings).</source>
        <translation>No hay ninguna dirección de actualización («Update address» de [OPTIONS] en la configuración del programa).</translation>
    </message>
    <message>
        <source>The update address &quot;%1&quot; is not an http or https address.</source>
        <translation>La dirección de actualización «%1» no es una dirección http o https.</translation>
    </message>
    <message>
        <source>Connecting to %1</source>
        <translation>Conectando con %1</translation>
    </message>
    <message>
        <source>Update check cancelled</source>
        <translation>Búsqueda de actualizaciones cancelada</translation>
    </message>
    <message>
        <source>%1 (HTTP %2) is not an update control file.</source>
        <translation>%1 (HTTP %2) no es un archivo de control de actualizaciones.</translation>
    </message>
    <message>
        <source>Version %1 is available: %2</source>
        <translation>La versión %1 está disponible: %2</translation>
    </message>
    <message>
        <source>No new version available</source>
        <translation>No hay ninguna versión nueva disponible</translation>
    </message>
</context>
<context>
    <name>vx::WebUpdateDialog</name>
    <message>
        <source>Web update</source>
        <translation>Actualización por Internet</translation>
    </message>
    <message>
        <source>Checking for updates</source>
        <translation>Buscando actualizaciones</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Archivo:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>A new version of Verbarix is available: %1<byte value="xd"/>
%2</source>
        <translation>Hay una nueva versión de Verbarix disponible: %1<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>No new version available</source>
        <translation>No hay ninguna versión nueva disponible</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source><byte value="xd"/>Update discontinued</source>
        <translation><byte value="xd"/>Actualización interrumpida</translation>
    </message>
    <message>
        <source>File progress: %1</source>
        <translation>Progreso del archivo: %1</translation>
    </message>
</context>
<context>
    <name>vx::WordGrid</name>
    <message>
        <source>Sorting grid</source>
        <translation>Ordenando la tabla</translation>
    </message>
    <message>
        <source>Finished sorting</source>
        <translation>Ordenación terminada</translation>
    </message>
</context>
<context>
    <name>vx::WordGridModel</name>
    <message>
        <source>FREQUENCY</source>
        <translation>FRECUENCIA</translation>
    </message>
    <message>
        <source>% SHOWN</source>
        <translation>% MOSTRADO</translation>
    </message>
    <message>
        <source>% PROCESSED</source>
        <translation>% PROCESADO</translation>
    </message>
    <message>
        <source>% TOTAL</source>
        <translation>% TOTAL</translation>
    </message>
    <message>
        <source>NO. CASES</source>
        <translation>N.º CASOS</translation>
    </message>
    <message>
        <source>% CASES</source>
        <translation>% CASOS</translation>
    </message>
    <message>
        <source>TF • IDF</source>
        <translation>TF • IDF</translation>
    </message>
    <message>
        <source>Expected</source>
        <translation>Esperado</translation>
    </message>
    <message>
        <source>Deviation</source>
        <translation>Desviación</translation>
    </message>
    <message>
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>P (2-tails)</source>
        <translation>P (bilateral)</translation>
    </message>
</context>
<context>
    <name>vx::ProgramInfo</name>
    <message>
        <source>%1 does not exist.</source>
        <translation>%1 no existe.</translation>
    </message>
    <message>
        <source>%1 holds no readable &quot;%2&quot;.</source>
        <translation>%1 no contiene ningún «%2» legible.</translation>
    </message>
    <message>
        <source>%1: the member &quot;%2&quot; is too large.</source>
        <translation>%1: el miembro «%2» es demasiado grande.</translation>
    </message>
    <message>
        <source>%1: the member &quot;%2&quot; names a folder and is not read.</source>
        <translation>%1: el miembro «%2» designa una carpeta y no se lee.</translation>
    </message>
</context>
</TS>
