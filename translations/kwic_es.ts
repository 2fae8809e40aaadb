<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>AutocodingSummary</name>
    <message>
        <source>Stopped: the segments after the last one coded were not coded.</source>
        <translation>Detenido: los segmentos posteriores al último codificado no se han codificado.</translation>
    </message>
    <message>
        <source>A total of %1 codes have been assigned to %2 of %3 %4</source>
        <translation>Se asignaron en total %1 códigos a %2 de %3 %4</translation>
    </message>
    <message>
        <source>%1 segment(s) with categories could not be located in their document and were not coded</source>
        <translation>%1 segmento(s) con categorías no se pudieron localizar en su documento y no se codificaron</translation>
    </message>
    <message>
        <source>%1 document(s) larger than the setting "%2" were not coded</source>
        <translation>%1 documento(s) mayores que el ajuste «%2» no se codificaron</translation>
    </message>
    <message>
        <source>These codes could not be created and were not applied: %1</source>
        <translation>Estos códigos no se pudieron crear y no se aplicaron: %1</translation>
    </message>
    <message>
        <source>The run ended early: %1</source>
        <translation>La ejecución terminó antes de tiempo: %1</translation>
    </message>
</context>
<context>
    <name>Codebook</name>
    <message>
        <source>A code name cannot hold %, &amp;, :, ;, | or ¦</source>
        <translation>Un nombre de código no puede contener %, &amp;, :, ;, | ni ¦</translation>
    </message>
    <message>
        <source>Code name required</source>
        <translation>Se requiere un nombre de código</translation>
    </message>
    <message>
        <source>Category name required</source>
        <translation>Se requiere un nombre de categoría</translation>
    </message>
    <message>
        <source>Code name %1 already exists!</source>
        <translation>¡El nombre de código %1 ya existe!</translation>
    </message>
    <message>
        <source>A category path has at most 10 levels</source>
        <translation>Una ruta de categoría tiene como máximo 10 niveles</translation>
    </message>
    <message>
        <source>Cannot create a code</source>
        <translation>No se puede crear un código</translation>
    </message>
</context>
<context>
    <name>FilterOp</name>
    <message>
        <source>contains</source>
        <translation>contiene</translation>
    </message>
    <message>
        <source>does not contain</source>
        <translation>no contiene</translation>
    </message>
    <message>
        <source>is empty</source>
        <translation>está vacío</translation>
    </message>
    <message>
        <source>is not empty</source>
        <translation>no está vacío</translation>
    </message>
    <message>
        <source>is true</source>
        <translation>es verdadero</translation>
    </message>
    <message>
        <source>is false</source>
        <translation>es falso</translation>
    </message>
    <message>
        <source>equals</source>
        <translation>es igual a</translation>
    </message>
    <message>
        <source>does not equal</source>
        <translation>es distinto de</translation>
    </message>
    <message>
        <source>is greater than</source>
        <translation>es mayor que</translation>
    </message>
    <message>
        <source>is lower than</source>
        <translation>es menor que</translation>
    </message>
    <message>
        <source>is greater or equal to</source>
        <translation>es mayor o igual que</translation>
    </message>
    <message>
        <source>is lower or equal to</source>
        <translation>es menor o igual que</translation>
    </message>
</context>
<context>
    <name>KeywordRetrieval</name>
    <message>
        <source>Documents</source>
        <translation>Documentos</translation>
    </message>
    <message>
        <source>Paragraphs</source>
        <translation>Párrafos</translation>
    </message>
    <message>
        <source>Sentences</source>
        <translation>Oraciones</translation>
    </message>
    <message>
        <source>Case #</source>
        <translation>Caso n.º</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>Matching</source>
        <translation>Coincidencias</translation>
    </message>
    <message>
        <source>Case</source>
        <translation>Caso</translation>
    </message>
    <message>
        <source>Variable</source>
        <translation>Variable</translation>
    </message>
    <message>
        <source>Paragraph</source>
        <translation>Párrafo</translation>
    </message>
    <message>
        <source>Sentence</source>
        <translation>Oración</translation>
    </message>
    <message>
        <source>Word Count</source>
        <translation>Recuento de palabras</translation>
    </message>
    <message>
        <source>Click to see the case</source>
        <translation>Haga clic para ver el caso</translation>
    </message>
</context>
<context>
    <name>KwicOutlineTree</name>
    <message>
        <source>SHOW ALL ITEMS</source>
        <translation>MOSTRAR TODOS LOS ELEMENTOS</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Elemento</translation>
    </message>
    <message>
        <source>Freq</source>
        <translation>Frec.</translation>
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
        <source>Set minimum...</source>
        <translation>Definir el mínimo...</translation>
    </message>
    <message>
        <source>Reset to 1</source>
        <translation>Restablecer a 1</translation>
    </message>
    <message>
        <source>+ %1 (to %2)</source>
        <translation>+ %1 (hasta %2)</translation>
    </message>
    <message>
        <source>Set %1 as default</source>
        <translation>Usar %1 como predeterminado</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Ordenar</translation>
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
        <source>Target</source>
        <translation>Objetivo</translation>
    </message>
</context>
<context>
    <name>KwicRetrieval</name>
    <message>
        <source>Searching</source>
        <translation>Buscando</translation>
    </message>
    <message>
        <source>Retrieving records</source>
        <translation>Recuperando registros</translation>
    </message>
    <message>
        <source>No hit</source>
        <translation>Ningún resultado</translation>
    </message>
    <message>
        <source>The results of the last analysis are out of date: the contexts of its hits may not match the documents as they are now. Recompute statistics to update them.</source>
        <translation>Los resultados del último análisis están desactualizados: los contextos de sus resultados pueden no coincidir con los documentos actuales. Recalcule las estadísticas para actualizarlos.</translation>
    </message>
    <message>
        <source>Retrieving</source>
        <translation>Recuperando</translation>
    </message>
    <message>
        <source>Results limited to the first 300,000 hits!</source>
        <translation>¡Resultados limitados a los primeros 300.000 resultados!</translation>
    </message>
    <message>
        <source>%1 of the hits lie outside the text of their document, which changed since the analysis: their contexts are empty or cut short. Recompute statistics to update them.</source>
        <translation>%1 de los resultados quedan fuera del texto de su documento, que cambió desde el análisis: sus contextos están vacíos o recortados. Recalcule las estadísticas para actualizarlos.</translation>
    </message>
    <message>
        <source>Number of items: %1</source>
        <translation>Número de elementos: %1</translation>
    </message>
</context>
<context>
    <name>KwicSorting</name>
    <message>
        <source>Case number</source>
        <translation>Número de caso</translation>
    </message>
    <message>
        <source>Keyword &amp; Before</source>
        <translation>Palabra clave y anterior</translation>
    </message>
    <message>
        <source>Keyword &amp; After</source>
        <translation>Palabra clave y posterior</translation>
    </message>
    <message>
        <source>Keyword &amp; %1</source>
        <translation>Palabra clave y %1</translation>
    </message>
    <message>
        <source>Keyword &amp; VARIABLE</source>
        <translation>Palabra clave y VARIABLE</translation>
    </message>
    <message>
        <source>%1 &amp; Keyword</source>
        <translation>%1 y palabra clave</translation>
    </message>
    <message>
        <source>VARIABLE &amp; Keyword</source>
        <translation>VARIABLE y palabra clave</translation>
    </message>
</context>
<context>
    <name>ScopedRetrievalFilter</name>
    <message>
        <source>The filter %1 could not be set again: %2</source>
        <translation>No se pudo restablecer el filtro %1: %2</translation>
    </message>
</context>
<context>
    <name>vx::AutocodingDialog</name>
    <message>
        <source>Autocoding using Content Categories</source>
        <translation>Codificación automática con categorías de contenido</translation>
    </message>
    <message>
        <source>Automatically retrieve and code:</source>
        <translation>Recuperar y codificar automáticamente:</translation>
    </message>
    <message>
        <source>paragraphs</source>
        <translation>párrafos</translation>
    </message>
    <message>
        <source>sentences</source>
        <translation>oraciones</translation>
    </message>
    <message>
        <source>using the current content categories.</source>
        <translation>con las categorías de contenido actuales.</translation>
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
        <source>Are you sure you want to add %1 new codes to the Marrowby codebook,
use %2 existing one(s), and apply codings on relevant %3?</source>
        <translation>¿Está seguro de que desea añadir %1 códigos nuevos al libro de códigos de Marrowby,
usar %2 existente(s) y aplicar las codificaciones a los %3 pertinentes?</translation>
    </message>
    <message>
        <source>Are you sure you want to use %1 existing codes and assign codings on relevant %2?</source>
        <translation>¿Está seguro de que desea usar %1 códigos existentes y asignar las codificaciones a los %2 pertinentes?</translation>
    </message>
</context>
<context>
    <name>vx::CodeDefinitionDialog</name>
    <message>
        <source>Code definition</source>
        <translation>Definición del código</translation>
    </message>
    <message>
        <source>Select under which category the new category will be stored</source>
        <translation>Elegir la categoría bajo la que se guardará la nueva categoría</translation>
    </message>
    <message>
        <source>Code name:</source>
        <translation>Nombre del código:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Descripción:</translation>
    </message>
    <message>
        <source>Under:</source>
        <translation>Bajo:</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Color:</translation>
    </message>
</context>
<context>
    <name>vx::KeywordRetrievalWindow</name>
    <message>
        <source>stopped</source>
        <translation>detenido</translation>
    </message>
    <message>
        <source>And </source>
        <translation>Y </translation>
    </message>
    <message>
        <source>Or</source>
        <translation>O</translation>
    </message>
    <message>
        <source>Not</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Keyword Retrieval</source>
        <translation>Recuperación por palabras clave</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Documentos</translation>
    </message>
    <message>
        <source>Paragraphs</source>
        <translation>Párrafos</translation>
    </message>
    <message>
        <source>Sentences</source>
        <translation>Oraciones</translation>
    </message>
    <message>
        <source>Include at least</source>
        <translation>Incluir al menos</translation>
    </message>
    <message>
        <source>No keyword</source>
        <translation>Ninguna palabra clave</translation>
    </message>
    <message>
        <source>More »</source>
        <translation>Más »</translation>
    </message>
    <message>
        <source>Retrieve</source>
        <translation>Recuperar</translation>
    </message>
    <message>
        <source>of these keywords:</source>
        <translation>de estas palabras clave:</translation>
    </message>
    <message>
        <source>Where</source>
        <translation>Donde</translation>
    </message>
    <message>
        <source>Show variables:</source>
        <translation>Mostrar variables:</translation>
    </message>
    <message>
        <source>Source variable</source>
        <translation>Variable de origen</translation>
    </message>
    <message>
        <source>Paragraph &amp;&amp; sentence numbers</source>
        <translation>Números de párrafo &amp;&amp; oración</translation>
    </message>
    <message>
        <source>Word count</source>
        <translation>Recuento de palabras</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Criterion</source>
        <translation>Criterio</translation>
    </message>
    <message>
        <source>CODE:</source>
        <translation>CÓDIGO:</translation>
    </message>
    <message>
        <source>Code selected hit</source>
        <translation>Codificar el resultado seleccionado</translation>
    </message>
    <message>
        <source>Code all hits</source>
        <translation>Codificar todos los resultados</translation>
    </message>
    <message>
        <source>Define new code</source>
        <translation>Definir un código nuevo</translation>
    </message>
    <message>
        <source>Delete hit from the list</source>
        <translation>Eliminar el resultado de la lista</translation>
    </message>
    <message>
        <source>Append table to report</source>
        <translation>Añadir la tabla al informe</translation>
    </message>
    <message>
        <source>Create coded segments report</source>
        <translation>Crear el informe de segmentos codificados</translation>
    </message>
    <message>
        <source>Setup...</source>
        <translation>Configuración...</translation>
    </message>
    <message>
        <source>Multilines grid</source>
        <translation>Cuadrícula multilínea</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Resultados</translation>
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
        <source>To &amp;Categorization dictionary...</source>
        <translation>Al &amp;diccionario de categorización...</translation>
    </message>
    <message>
        <source>To &amp;Exclusion list...</source>
        <translation>A la lista de &amp;exclusión...</translation>
    </message>
    <message>
        <source>&amp;Keyword-In-Context</source>
        <translation>Palabra clave en &amp;contexto</translation>
    </message>
    <message>
        <source>Sort by Relevance</source>
        <translation>Ordenar por relevancia</translation>
    </message>
    <message>
        <source>Sort in Natural Order</source>
        <translation>Ordenar en el orden natural</translation>
    </message>
    <message>
        <source>Copy Table</source>
        <translation>Copiar la tabla</translation>
    </message>
    <message>
        <source>Print table</source>
        <translation>Imprimir la tabla</translation>
    </message>
    <message>
        <source>Keyword Retrieval hits</source>
        <translation>Resultados de la recuperación por palabras clave</translation>
    </message>
    <message>
        <source>Save table to disk</source>
        <translation>Guardar la tabla en el disco</translation>
    </message>
    <message>
        <source>Keyword retrieval table</source>
        <translation>Tabla de recuperación por palabras clave</translation>
    </message>
    <message>
        <source>View/Edit...</source>
        <translation>Ver/Editar...</translation>
    </message>
    <message>
        <source>« Less</source>
        <translation>« Menos</translation>
    </message>
    <message>
        <source>No code!</source>
        <translation>¡Ningún código!</translation>
    </message>
    <message>
        <source>Retrieving</source>
        <translation>Recuperando</translation>
    </message>
    <message>
        <source>The variable conditions give a filter the project cannot use: %1</source>
        <translation>Las condiciones de las variables dan un filtro que el proyecto no puede usar: %1</translation>
    </message>
    <message>
        <source>Results limited to the first 300,000 hits!</source>
        <translation>¡Resultados limitados a los primeros 300.000 resultados!</translation>
    </message>
    <message>
        <source>No hit!</source>
        <translation>¡Ningún resultado!</translation>
    </message>
    <message>
        <source>Case #%1 not found!</source>
        <translation>¡No se encontró el caso n.º %1!</translation>
    </message>
    <message>
        <source>Keyword retrieval</source>
        <translation>Recuperación por palabras clave</translation>
    </message>
    <message>
        <source>Are you sure you want to code all %1 hits?</source>
        <translation>¿Está seguro de que desea codificar los %1 resultados?</translation>
    </message>
    <message>
        <source>Coding</source>
        <translation>Codificando</translation>
    </message>
    <message>
        <source>Could not apply codes to %1 segment(s)</source>
        <translation>No se pudieron aplicar los códigos a %1 segmento(s)</translation>
    </message>
    <message>
        <source>%1 of the %2 hits could not be put in the report: %3</source>
        <translation>%1 de los %2 resultados no se pudieron añadir al informe: %3</translation>
    </message>
    <message>
        <source>The filter %1 could not be set again: %2</source>
        <translation>No se pudo restablecer el filtro %1: %2</translation>
    </message>
</context>
<context>
    <name>vx::KwicTable</name>
    <message>
        <source>CASENO</source>
        <translation>N.º DE CASO</translation>
    </message>
    <message>
        <source>KEYWORD</source>
        <translation>PALABRA CLAVE</translation>
    </message>
    <message>
        <source>VARIABLE</source>
        <translation>VARIABLE</translation>
    </message>
</context>
<context>
    <name>vx::KwicWindow</name>
    <message>
        <source>Keyword-In-Context</source>
        <translation>Palabra clave en contexto</translation>
    </message>
    <message>
        <source>Included</source>
        <translation>Incluidas</translation>
    </message>
    <message>
        <source>Leftover</source>
        <translation>Palabras restantes</translation>
    </message>
    <message>
        <source>User defined</source>
        <translation>Definido por el usuario</translation>
    </message>
    <message>
        <source>Key&amp;word:</source>
        <translation>Palabra &amp;clave:</translation>
    </message>
    <message>
        <source>Sort:</source>
        <translation>Orden:</translation>
    </message>
    <message>
        <source>Context:</source>
        <translation>Contexto:</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Paragraph</source>
        <translation>Párrafo</translation>
    </message>
    <message>
        <source>Sentences</source>
        <translation>Oraciones</translation>
    </message>
    <message>
        <source>Window of n words</source>
        <translation>Ventana de n palabras</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Search text for keywords</source>
        <translation>Buscar las palabras clave en el texto</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Informe</translation>
    </message>
    <message>
        <source>Create keywords out of context report </source>
        <translation>Crear el informe de palabras clave fuera de contexto </translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Objetivo</translation>
    </message>
    <message>
        <source>Select a target value  to predict</source>
        <translation>Elegir un valor objetivo  para predecir</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Print KWIC List</source>
        <translation>Imprimir la lista KWIC</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Save KWIC list</source>
        <translation>Guardar la lista KWIC</translation>
    </message>
    <message>
        <source>Dock</source>
        <translation>Acoplar</translation>
    </message>
    <message>
        <source>Dock the window</source>
        <translation>Acoplar la ventana</translation>
    </message>
    <message>
        <source>Float</source>
        <translation>Desacoplar</translation>
    </message>
    <message>
        <source>Detach the window</source>
        <translation>Desacoplar la ventana</translation>
    </message>
    <message>
        <source>View/Edit</source>
        <translation>Ver/Editar</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Remove </source>
        <translation>Quitar </translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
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
        <source>Table as bitmap</source>
        <translation>Tabla como mapa de bits</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Cor&amp;tar</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copiar</translation>
    </message>
    <message>
        <source>To &amp;Categorization dictionary...</source>
        <translation>Al &amp;diccionario de categorización...</translation>
    </message>
    <message>
        <source>To &amp;Exclusion list...</source>
        <translation>A la lista de &amp;exclusión...</translation>
    </message>
    <message>
        <source>The word pattern to search cannot be blank.</source>
        <translation>El patrón de palabras que se busca no puede estar vacío.</translation>
    </message>
    <message>
        <source>&amp;Word:</source>
        <translation>&amp;Palabra:</translation>
    </message>
    <message>
        <source>Sorting (wait)</source>
        <translation>Ordenando (espere)</translation>
    </message>
    <message>
        <source>Loading tree</source>
        <translation>Cargando el árbol</translation>
    </message>
    <message>
        <source>Sorting</source>
        <translation>Ordenando</translation>
    </message>
    <message>
        <source>Keyword-in-context of %1</source>
        <translation>Palabra clave en contexto de %1</translation>
    </message>
    <message>
        <source>Case #%1 cannot be opened: %2</source>
        <translation>No se puede abrir el caso n.º %1: %2</translation>
    </message>
    <message>
        <source>Remove %1 from %2</source>
        <translation>Quitar %1 de %2</translation>
    </message>
    <message>
        <source>Edit %1 in %2</source>
        <translation>Editar %1 en %2</translation>
    </message>
    <message>
        <source>Not found!</source>
        <translation>¡No encontrado!</translation>
    </message>
</context>
<context>
    <name>vx::KwicWindowDefinition</name>
    <message>
        <source>Window definition</source>
        <translation>Definición de la ventana</translation>
    </message>
    <message>
        <source>within same sentence</source>
        <translation>dentro de la misma oración</translation>
    </message>
    <message>
        <source>Keep up to</source>
        <translation>Conservar hasta</translation>
    </message>
    <message>
        <source>words</source>
        <translation>palabras</translation>
    </message>
</context>
<context>
    <name>vx::ReportOptionsDialog</name>
    <message>
        <source>Report Options</source>
        <translation>Opciones del informe</translation>
    </message>
    <message>
        <source>Reference then segment (indented)</source>
        <translation>Referencia y después segmento (con sangría)</translation>
    </message>
    <message>
        <source>Segment then reference (flush right)</source>
        <translation>Segmento y después referencia (alineada a la derecha)</translation>
    </message>
    <message>
        <source>Layout mode</source>
        <translation>Diseño</translation>
    </message>
</context>
<context>
    <name>vx::ReportWindow</name>
    <message>
        <source>Text (*.txt)</source>
        <translation>Texto (*.txt)</translation>
    </message>
    <message>
        <source>HTML (*.htm *.html)</source>
        <translation>HTML (*.htm *.html)</translation>
    </message>
    <message>
        <source>Rich text (*.rtf)</source>
        <translation>Texto enriquecido (*.rtf)</translation>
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
        <source>Append document to report
Press SHIFT key to edit/enter description</source>
        <translation>Añadir el documento al informe
Pulse MAYÚS para escribir o editar una descripción</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Rich text (*.rtf);;HTML (*.htm *.html);;Text (*.txt)</source>
        <translation>Texto enriquecido (*.rtf);;HTML (*.htm *.html);;Texto (*.txt)</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Guardar como</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nuevo</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Abrir...</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Guardar como...</translation>
    </message>
    <message>
        <source>Page setup...</source>
        <translation>Configurar página...</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Imprimir...</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Edición</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Cortar</translation>
    </message>
    <message>
        <source>Copy </source>
        <translation>Copiar </translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Pegar</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Select all...</source>
        <translation>Seleccionar todo...</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Buscar</translation>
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
        <source>Left</source>
        <translation>Izquierda</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centro</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Derecha</translation>
    </message>
    <message>
        <source>Justify</source>
        <translation>Justificar</translation>
    </message>
    <message>
        <source>Bullets</source>
        <translation>Viñetas</translation>
    </message>
    <message>
        <source>Numbering</source>
        <translation>Numeración</translation>
    </message>
    <message>
        <source>Decrease indent</source>
        <translation>Reducir la sangría</translation>
    </message>
    <message>
        <source>Increase indent</source>
        <translation>Aumentar la sangría</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Negrita</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Cursiva</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Subrayado</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>No se puede abrir %1: %2</translation>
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
        <source>Find what:</source>
        <translation>Buscar:</translation>
    </message>
    <message>
        <source>Search string '%1' not found</source>
        <translation>No se encontró la cadena buscada «%1»</translation>
    </message>
    <message>
        <source>Replace with:</source>
        <translation>Reemplazar por:</translation>
    </message>
    <message>
        <source>%1 replacement(s)</source>
        <translation>%1 reemplazo(s)</translation>
    </message>
</context>
<context>
    <name>vx::SubcategoryDialog</name>
    <message>
        <source>Create Subcategory</source>
        <translation>Crear una subcategoría</translation>
    </message>
    <message>
        <source>&lt;ROOT&gt;</source>
        <translation>&lt;RAÍZ&gt;</translation>
    </message>
</context>
<context>
    <name>vx::TargetDialog</name>
    <message>
        <source>Target value</source>
        <translation>Valor objetivo</translation>
    </message>
    <message>
        <source>Select the target variable and value:</source>
        <translation>Elija la variable objetivo y su valor:</translation>
    </message>
    <message>
        <source>Variable:</source>
        <translation>Variable:</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>Valor:</translation>
    </message>
</context>
</TS>
