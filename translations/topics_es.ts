<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>FactorAnalysis</name>
    <message>
        <source>Running topic extraction routine - </source>
        <translation>Extrayendo los temas - </translation>
    </message>
    <message>
        <source>Optimization: Tolerance = </source>
        <translation>Optimización: tolerancia = </translation>
    </message>
</context>
<context>
    <name>TopicCommands</name>
    <message>
        <source>The categorization model cannot be kept aside for the map.</source>
        <translation>El modelo de categorización no se puede reservar para el mapa.</translation>
    </message>
</context>
<context>
    <name>TopicDictionaryDrop</name>
    <message>
        <source>Not allowed</source>
        <translation>No permitido</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Elemento</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>Ponderación</translation>
    </message>
</context>
<context>
    <name>TopicEnrichment</name>
    <message>
        <source>Naming topics</source>
        <translation>Nombrando los temas</translation>
    </message>
    <message>
        <source>Sorting</source>
        <translation>Ordenando</translation>
    </message>
    <message>
        <source>Get phrase list</source>
        <translation>Lista de frases</translation>
    </message>
    <message>
        <source>Relate phrases to topics</source>
        <translation>Relacionando las frases con los temas</translation>
    </message>
    <message>
        <source>Learning (1 of 9)</source>
        <translation>Aprendizaje (1 de 9)</translation>
    </message>
    <message>
        <source>Optimization (4 of 9)</source>
        <translation>Optimización (4 de 9)</translation>
    </message>
    <message>
        <source>Memory limit: the scan ended after </source>
        <translation>Límite de memoria: la lectura terminó después de </translation>
    </message>
    <message>
        <source>%1 phrases</source>
        <translation>%1 frases</translation>
    </message>
    <message>
        <source>Learning (2 of 9)</source>
        <translation>Aprendizaje (2 de 9)</translation>
    </message>
    <message>
        <source>Packing list</source>
        <translation>Compactando la lista</translation>
    </message>
    <message>
        <source>Removing redundant phrases</source>
        <translation>Eliminando frases redundantes</translation>
    </message>
    <message>
        <source>FINAL CLEANING</source>
        <translation>LIMPIEZA FINAL</translation>
    </message>
    <message>
        <source>Optimization (3 of 9)</source>
        <translation>Optimización (3 de 9)</translation>
    </message>
    <message>
        <source>Optimization (5 of 9)</source>
        <translation>Optimización (5 de 9)</translation>
    </message>
    <message>
        <source>Revision (6 of 9)</source>
        <translation>Revisión (6 de 9)</translation>
    </message>
    <message>
        <source>Misspelling identification (7 of 9)</source>
        <translation>Identificación de errores ortográficos (7 de 9)</translation>
    </message>
    <message>
        <source>Misspelling identification (8 of 9)</source>
        <translation>Identificación de errores ortográficos (8 de 9)</translation>
    </message>
    <message>
        <source>Misspelling identification (9 of 9)</source>
        <translation>Identificación de errores ortográficos (9 de 9)</translation>
    </message>
</context>
<context>
    <name>TopicRun</name>
    <message>
        <source>The co-occurrences of the items could not be computed.</source>
        <translation>No se pudieron calcular las coocurrencias de los elementos.</translation>
    </message>
    <message>
        <source>Computing Cooccurrences</source>
        <translation>Calculando coocurrencias</translation>
    </message>
    <message>
        <source>Computing similarity</source>
        <translation>Calculando similitudes</translation>
    </message>
    <message>
        <source>Computing similarity </source>
        <translation>Calculando similitudes </translation>
    </message>
    <message>
        <source>Computing Correlations Matrix</source>
        <translation>Calculando la matriz de correlaciones</translation>
    </message>
    <message>
        <source>Analysis unsuccessful</source>
        <translation>El análisis no tuvo éxito</translation>
    </message>
    <message>
        <source>Running topic extraction routine</source>
        <translation>Extrayendo los temas</translation>
    </message>
    <message>
        <source>Cannot write "%1".</source>
        <translation>No se puede escribir «%1».</translation>
    </message>
    <message>
        <source>Output data</source>
        <translation>Escribiendo los datos</translation>
    </message>
    <message>
        <source>Running NNMF</source>
        <translation>Ejecutando NNMF</translation>
    </message>
    <message>
        <source>Saving data</source>
        <translation>Guardando los datos</translation>
    </message>
    <message>
        <source>Preparing data</source>
        <translation>Preparando los datos</translation>
    </message>
    <message>
        <source>No topic have been extracted! Coherence too low!</source>
        <translation>¡No se extrajo ningún tema! ¡Coherencia demasiado baja!</translation>
    </message>
</context>
<context>
    <name>TopicSuggestions</name>
    <message>
        <source>SUGGESTED PHRASES</source>
        <translation>FRASES SUGERIDAS</translation>
    </message>
    <message>
        <source>SUGGESTED WORDS</source>
        <translation>PALABRAS SUGERIDAS</translation>
    </message>
    <message>
        <source>EXCEPTIONS ???</source>
        <translation>EXCEPCIONES ???</translation>
    </message>
    <message>
        <source>SPELLING CORRECTIONS</source>
        <translation>CORRECCIONES ORTOGRÁFICAS</translation>
    </message>
    <message>
        <source>NO SUGGESTION!</source>
        <translation>¡NINGUNA SUGERENCIA!</translation>
    </message>
    <message>
        <source>Lower</source>
        <translation>Más baja</translation>
    </message>
    <message>
        <source>Moderate</source>
        <translation>Moderada</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Alta</translation>
    </message>
    <message>
        <source>Higher</source>
        <translation>Más alta</translation>
    </message>
    <message>
        <source>Highest</source>
        <translation>Máxima</translation>
    </message>
</context>
<context>
    <name>TopicWindow</name>
    <message>
        <source>How many topics the next run extracts</source>
        <translation>Número de temas que extrae la próxima ejecución</translation>
    </message>
</context>
<context>
    <name>TopicWindowControls</name>
    <message>
        <source>NO</source>
        <translation>N.º</translation>
    </message>
    <message>
        <source>TOPIC</source>
        <translation>TEMA</translation>
    </message>
    <message>
        <source>KEYWORDS</source>
        <translation>PALABRAS CLAVE</translation>
    </message>
    <message>
        <source>ORDER</source>
        <translation>ORDEN</translation>
    </message>
    <message>
        <source>COHERENCE</source>
        <translation>COHERENCIA</translation>
    </message>
    <message>
        <source>EIGENVALUE</source>
        <translation>VALOR PROPIO</translation>
    </message>
    <message>
        <source>FREQ</source>
        <translation>FREC.</translation>
    </message>
    <message>
        <source>CASES</source>
        <translation>CASOS</translation>
    </message>
    <message>
        <source>% CASES</source>
        <translation>% CASOS</translation>
    </message>
    <message>
        <source>EXCEPTIONS</source>
        <translation>EXCEPCIONES</translation>
    </message>
    <message>
        <source>SPELLING CORRECTIONS</source>
        <translation>CORRECCIONES ORTOGRÁFICAS</translation>
    </message>
    <message>
        <source>No. topics:</source>
        <translation>N.º de temas:</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Ejecutar</translation>
    </message>
    <message>
        <source>Perform topic modeling</source>
        <translation>Ejecutar el modelado de temas</translation>
    </message>
    <message>
        <source>Multiple</source>
        <translation>Múltiple</translation>
    </message>
    <message>
        <source>Run multiple topic modeling</source>
        <translation>Ejecutar varios modelados de temas</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Edit the selected topic</source>
        <translation>Editar el tema seleccionado</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Remove selected topic</source>
        <translation>Eliminar el tema seleccionado</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Fusionar</translation>
    </message>
    <message>
        <source>Merge this topic into another one</source>
        <translation>Fusionar este tema con otro</translation>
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
        <source>Info</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Get detailled results</source>
        <translation>Obtener los resultados detallados</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Mapa</translation>
    </message>
    <message>
        <source>Map selected items</source>
        <translation>Mapear los elementos seleccionados</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Store topics in a dictionary</source>
        <translation>Guardar los temas en un diccionario</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Adjust extraction settings</source>
        <translation>Ajustar la configuración de extracción</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Recompute statistics</source>
        <translation>Recalcular estadísticas</translation>
    </message>
    <message>
        <source>First order</source>
        <translation>Primer orden</translation>
    </message>
    <message>
        <source>Second order</source>
        <translation>Segundo orden</translation>
    </message>
    <message>
        <source>Mixed</source>
        <translation>Mixto</translation>
    </message>
    <message>
        <source>Save table</source>
        <translation>Guardar la tabla</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Print table</source>
        <translation>Imprimir la tabla</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Conservar</translation>
    </message>
    <message>
        <source>Append table to report
Press SHIFT key to edit/enter description</source>
        <translation>Añadir la tabla al informe
Pulse MAYÚS para escribir o editar una descripción</translation>
    </message>
    <message>
        <source>Crosstab</source>
        <translation>Tabla cruzada</translation>
    </message>
    <message>
        <source>Perform crosstab on extracted topics</source>
        <translation>Hacer una tabla cruzada de los temas extraídos</translation>
    </message>
    <message>
        <source>Cooccurrences</source>
        <translation>Coocurrencias</translation>
    </message>
    <message>
        <source>Perform cooccurrence analysis on topics</source>
        <translation>Analizar las coocurrencias de los temas</translation>
    </message>
    <message>
        <source>Tableau</source>
        <translation>Tableau</translation>
    </message>
    <message>
        <source>Run Tableau on selected data...</source>
        <translation>Abrir Tableau con los datos seleccionados...</translation>
    </message>
    <message>
        <source>»</source>
        <translation>»</translation>
    </message>
    <message>
        <source>Dictionaries</source>
        <translation>Diccionarios</translation>
    </message>
    <message>
        <source>«</source>
        <translation>«</translation>
    </message>
    <message>
        <source>Comparisons / Suggestions</source>
        <translation>Comparaciones / Sugerencias</translation>
    </message>
    <message>
        <source>Close the panel</source>
        <translation>Cerrar el panel</translation>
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
        <source>Confidence:</source>
        <translation>Confianza:</translation>
    </message>
    <message>
        <source>Lower</source>
        <translation>Más baja</translation>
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
        <source>Edit topic...</source>
        <translation>Editar el tema...</translation>
    </message>
    <message>
        <source>Delete Topic</source>
        <translation>Eliminar el tema</translation>
    </message>
    <message>
        <source>Merge Topic...</source>
        <translation>Fusionar el tema...</translation>
    </message>
    <message>
        <source>Split topic...</source>
        <translation>Dividir el tema...</translation>
    </message>
    <message>
        <source>Keyword-In-Context...</source>
        <translation>Palabra clave en contexto...</translation>
    </message>
    <message>
        <source>Keyword Retrieval...</source>
        <translation>Recuperación por palabras clave...</translation>
    </message>
    <message>
        <source>Save topic to a category...</source>
        <translation>Guardar el tema en una categoría...</translation>
    </message>
    <message>
        <source>Sort by similarity</source>
        <translation>Ordenar por similitud</translation>
    </message>
    <message>
        <source>Hide menus</source>
        <translation>Ocultar los menús</translation>
    </message>
    <message>
        <source>Topic info...</source>
        <translation>Información del tema...</translation>
    </message>
    <message>
        <source>Add current item</source>
        <translation>Añadir el elemento actual</translation>
    </message>
    <message>
        <source>as an exception</source>
        <translation>como excepción</translation>
    </message>
    <message>
        <source>as a topic phrase</source>
        <translation>como frase del tema</translation>
    </message>
    <message>
        <source>Add all checked items</source>
        <translation>Añadir todos los elementos marcados</translation>
    </message>
    <message>
        <source>Check all</source>
        <translation>Marcar todo</translation>
    </message>
    <message>
        <source>Uncheck all</source>
        <translation>Desmarcar todo</translation>
    </message>
</context>
<context>
    <name>vx::EnrichmentWindow</name>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Print table</source>
        <translation>Imprimir la tabla</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Save table</source>
        <translation>Guardar la tabla</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Conservar</translation>
    </message>
    <message>
        <source>Append table to report
Press SHIFT key to edit/enter description</source>
        <translation>Añadir la tabla al informe
Pulse MAYÚS para escribir o editar una descripción</translation>
    </message>
    <message>
        <source>Min R:</source>
        <translation>R mín.:</translation>
    </message>
    <message>
        <source>Score &gt; </source>
        <translation>Puntuación &gt; </translation>
    </message>
    <message>
        <source>Ratio:</source>
        <translation>Razón:</translation>
    </message>
    <message>
        <source>Context:</source>
        <translation>Contexto:</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Ejecutar</translation>
    </message>
    <message>
        <source>Misspellings</source>
        <translation>Errores ortográficos</translation>
    </message>
    <message>
        <source>Save Dict</source>
        <translation>Guardar dicc.</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Actual</translation>
    </message>
    <message>
        <source>Duplicates</source>
        <translation>Duplicados</translation>
    </message>
    <message>
        <source>Non assocation</source>
        <translation>No asociación</translation>
    </message>
    <message>
        <source>Topics</source>
        <translation>Temas</translation>
    </message>
    <message>
        <source>Save topic as dictionary</source>
        <translation>Guardar el tema como diccionario</translation>
    </message>
    <message>
        <source>Categorization model files (*.wmodel)</source>
        <translation>Archivos de modelo de categorización (*.wmodel)</translation>
    </message>
</context>
<context>
    <name>vx::TopicItemsDialog</name>
    <message>
        <source>Topic Items</source>
        <translation>Elementos del tema</translation>
    </message>
    <message>
        <source>Topic Name:</source>
        <translation>Nombre del tema:</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Change the topic name</source>
        <translation>Cambiar el nombre del tema</translation>
    </message>
    <message>
        <source>Topic Items:</source>
        <translation>Elementos del tema:</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Remove selected items from the topic</source>
        <translation>Quitar del tema los elementos seleccionados</translation>
    </message>
    <message>
        <source>Exclude</source>
        <translation>Excluir</translation>
    </message>
    <message>
        <source>Remove selected items from the topic and add them to the exclusion list</source>
        <translation>Quitar del tema los elementos seleccionados y añadirlos a la lista de exclusión</translation>
    </message>
    <message>
        <source>Suggest</source>
        <translation>Sugerir</translation>
    </message>
    <message>
        <source>Add related phrases</source>
        <translation>Añadir frases relacionadas</translation>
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
        <source>Not available yet</source>
        <translation>Aún no disponible</translation>
    </message>
</context>
<context>
    <name>vx::TopicModelView</name>
    <message>
        <source>Keep</source>
        <translation>Conservar</translation>
    </message>
    <message>
        <source>Append table to report
Press SHIFT key to edit/enter description</source>
        <translation>Añadir la tabla al informe
Pulse MAYÚS para escribir o editar una descripción</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Save table</source>
        <translation>Guardar la tabla</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Print table</source>
        <translation>Imprimir la tabla</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Copiar al portapapeles</translation>
    </message>
    <message>
        <source>Scree plot</source>
        <translation>Gráfico de sedimentación</translation>
    </message>
    <message>
        <source>Factor Pattern</source>
        <translation>Matriz de patrones factoriales</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Resumen</translation>
    </message>
    <message>
        <source>Copy table</source>
        <translation>Copiar la tabla</translation>
    </message>
    <message>
        <source>Sort by topic loading</source>
        <translation>Ordenar por carga en el tema</translation>
    </message>
    <message>
        <source>Copy as bitmap</source>
        <translation>Copiar como mapa de bits</translation>
    </message>
    <message>
        <source>Copy as Metafile</source>
        <translation>Copiar como metarchivo</translation>
    </message>
    <message>
        <source>Hide menus</source>
        <translation>Ocultar los menús</translation>
    </message>
    <message>
        <source>Loadings</source>
        <translation>Cargas</translation>
    </message>
    <message>
        <source>Factor</source>
        <translation>Factor</translation>
    </message>
    <message>
        <source>Eigenvalue</source>
        <translation>Autovalor</translation>
    </message>
    <message>
        <source>% Variance</source>
        <translation>% de varianza</translation>
    </message>
    <message>
        <source>Tot Variance</source>
        <translation>Varianza acumulada</translation>
    </message>
    <message>
        <source>Save chart</source>
        <translation>Guardar el gráfico</translation>
    </message>
    <message>
        <source>PNG image (*.png);;SVG drawing (*.svg)</source>
        <translation>Imagen PNG (*.png);;Dibujo SVG (*.svg)</translation>
    </message>
    <message>
        <source>Cannot write "%1".</source>
        <translation>No se puede escribir «%1».</translation>
    </message>
</context>
<context>
    <name>vx::TopicOptionsDialog</name>
    <message>
        <source>Topic Modeling Options</source>
        <translation>Opciones de modelado de temas</translation>
    </message>
    <message>
        <source>Principal Component</source>
        <translation>Componentes principales</translation>
    </message>
    <message>
        <source>Image Covariance</source>
        <translation>Covarianza imagen</translation>
    </message>
    <message>
        <source>Principal Axis</source>
        <translation>Ejes principales</translation>
    </message>
    <message>
        <source>&amp;Type of analysis:</source>
        <translation>&amp;Tipo de análisis:</translation>
    </message>
    <message>
        <source>Value of 1.0</source>
        <translation>Valor 1,0</translation>
    </message>
    <message>
        <source>Maxmum correlation</source>
        <translation>Correlación máxima</translation>
    </message>
    <message>
        <source>Squared multiple r</source>
        <translation>r múltiple al cuadrado</translation>
    </message>
    <message>
        <source>Communality Estimates:</source>
        <translation>Estimaciones de comunalidad:</translation>
    </message>
    <message>
        <source>Allow Heywood</source>
        <translation>Permitir casos Heywood</translation>
    </message>
    <message>
        <source>Minimum Weight:</source>
        <translation>Ponderación mínima:</translation>
    </message>
</context>
<context>
    <name>vx::TopicRunWindow</name>
    <message>
        <source>Topic Modeling</source>
        <translation>Modelado de temas</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Wait!</source>
        <translation>¡Espere!</translation>
    </message>
    <message>
        <source>Debug error: 
%1
%2</source>
        <translation>Error de depuración: 
%1
%2</translation>
    </message>
</context>
<context>
    <name>vx::TopicStatDialog</name>
    <message>
        <source>Correlation</source>
        <translation>Correlación</translation>
    </message>
    <message>
        <source>Jaccard</source>
        <translation>Jaccard</translation>
    </message>
    <message>
        <source>Inclusion</source>
        <translation>Inclusión</translation>
    </message>
</context>
<context>
    <name>vx::TopicWindow</name>
    <message>
        <source>Topic Modeling</source>
        <translation>Modelado de temas</translation>
    </message>
    <message>
        <source>Finding topics</source>
        <translation>Buscando temas</translation>
    </message>
    <message>
        <source>Not enough items for topic extraction (minimum 20)!</source>
        <translation>¡No hay suficientes elementos para la extracción de temas (mínimo 20)!</translation>
    </message>
    <message>
        <source>Coherence:  R= %1    Q=%2   Seed=%3</source>
        <translation>Coherencia:  R= %1    Q=%2   Semilla=%3</translation>
    </message>
    <message>
        <source>Coherence:  R= %1    Q=%2</source>
        <translation>Coherencia:  R= %1    Q=%2</translation>
    </message>
    <message>
        <source>Topic model generator</source>
        <translation>Generador de modelos de temas</translation>
    </message>
    <message>
        <source>Extract from:</source>
        <translation>Extraer de:</translation>
    </message>
    <message>
        <source>to:</source>
        <translation>a:</translation>
    </message>
    <message>
        <source>topics by increment of:</source>
        <translation>temas en incrementos de:</translation>
    </message>
    <message>
        <source>Replications:</source>
        <translation>Réplicas:</translation>
    </message>
    <message>
        <source>Method: %1 (Segmentation: %2, Loading: %3)</source>
        <translation>Método: %1 (segmentación: %2, carga: %3)</translation>
    </message>
    <message>
        <source>NNMF</source>
        <translation>NNMF</translation>
    </message>
    <message>
        <source>Factor Analysis</source>
        <translation>Análisis factorial</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Estadísticas</translation>
    </message>
    <message>
        <source>Run time = %1 seconds</source>
        <translation>Tiempo de ejecución = %1 segundos</translation>
    </message>
    <message>
        <source>Topic enrichment failed: %1</source>
        <translation>El enriquecimiento de temas falló: %1</translation>
    </message>
    <message>
        <source>Computing frequencies</source>
        <translation>Calculando frecuencias</translation>
    </message>
    <message>
        <source>Merge Topic</source>
        <translation>Fusionar el tema</translation>
    </message>
    <message>
        <source>Select the topic to merge into:</source>
        <translation>Elija el tema con el que fusionar:</translation>
    </message>
    <message>
        <source>Save topics into a dictionary</source>
        <translation>Guardar los temas en un diccionario</translation>
    </message>
    <message>
        <source>Categorization model (*.wmodel)</source>
        <translation>Modelo de categorización (*.wmodel)</translation>
    </message>
    <message>
        <source>Saving dictionary</source>
        <translation>Guardando el diccionario</translation>
    </message>
    <message>
        <source>This topic has too few items to be split.</source>
        <translation>Este tema tiene muy pocos elementos para dividirse.</translation>
    </message>
    <message>
        <source>The topic could not be split.</source>
        <translation>No se pudo dividir el tema.</translation>
    </message>
</context>
</TS>
