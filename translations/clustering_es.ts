<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>ClusterDrivers</name>
    <message>
        <source>Save map list</source>
        <translation>Guardando la lista del mapa</translation>
    </message>
    <message>
        <source>Computing cluster analysis</source>
        <translation>Calculando el análisis de clústeres</translation>
    </message>
    <message>
        <source>Sorting dendrogram</source>
        <translation>Ordenando el dendrograma</translation>
    </message>
    <message>
        <source>At least two items are needed to build clusters.</source>
        <translation>Se necesitan al menos dos elementos para formar clústeres.</translation>
    </message>
    <message>
        <source>Computing similarity matrix</source>
        <translation>Calculando la matriz de similitud</translation>
    </message>
    <message>
        <source>Storing matrix</source>
        <translation>Guardando la matriz</translation>
    </message>
    <message>
        <source>Computing similarity</source>
        <translation>Calculando la similitud</translation>
    </message>
    <message>
        <source>Saving data</source>
        <translation>Guardando los datos</translation>
    </message>
</context>
<context>
    <name>ClusterPaletteDialog</name>
    <message>
        <source>Default</source>
        <translation>Predeterminada</translation>
    </message>
    <message>
        <source>Excel</source>
        <translation>Excel</translation>
    </message>
    <message>
        <source>Victorian</source>
        <translation>Victoriana</translation>
    </message>
    <message>
        <source>Pastel</source>
        <translation>Pastel</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>Clásica</translation>
    </message>
    <message>
        <source>Web</source>
        <translation>Web</translation>
    </message>
    <message>
        <source>Modern</source>
        <translation>Moderna</translation>
    </message>
    <message>
        <source>Rainbow</source>
        <translation>Arcoíris</translation>
    </message>
    <message>
        <source>Vista</source>
        <translation>Vista</translation>
    </message>
    <message>
        <source>Gray Scale</source>
        <translation>Escala de grises</translation>
    </message>
    <message>
        <source>Opera</source>
        <translation>Ópera</translation>
    </message>
    <message>
        <source>Warm</source>
        <translation>Cálida</translation>
    </message>
    <message>
        <source>Cool</source>
        <translation>Fría</translation>
    </message>
    <message>
        <source>BlackOnBlack</source>
        <translation>Negro sobre negro</translation>
    </message>
    <message>
        <source>Metro</source>
        <translation>Metro</translation>
    </message>
    <message>
        <source>iOS</source>
        <translation>iOS</translation>
    </message>
    <message>
        <source>Android</source>
        <translation>Android</translation>
    </message>
    <message>
        <source>Lookout</source>
        <translation>Lookout</translation>
    </message>
    <message>
        <source>Seewash</source>
        <translation>Seewash</translation>
    </message>
    <message>
        <source>Single color...</source>
        <translation>Color único...</translation>
    </message>
</context>
<context>
    <name>CorrespondenceTable</name>
    <message>
        <source>At least two groups and two items are needed for a correspondence analysis.</source>
        <translation>Se necesitan al menos dos grupos y dos elementos para un análisis de correspondencias.</translation>
    </message>
    <message>
        <source>Case %1 has a total of 0; this analysis cannot be computed.</source>
        <translation>El caso %1 tiene un total de 0; este análisis no se puede calcular.</translation>
    </message>
    <message>
        <source>Variable %1 has a total of 0; this analysis cannot be computed.</source>
        <translation>La variable %1 tiene un total de 0; este análisis no se puede calcular.</translation>
    </message>
    <message>
        <source>A negative data value was found in variable %1; this analysis cannot be used with negative data.</source>
        <translation>Se encontró un valor negativo en la variable %1; este análisis no se puede usar con datos negativos.</translation>
    </message>
    <message>
        <source>The table has no axis to show: its groups do not differ.</source>
        <translation>La tabla no tiene ningún eje que mostrar: sus grupos no difieren.</translation>
    </message>
    <message>
        <source>EIGENVALUES</source>
        <translation>VALORES PROPIOS</translation>
    </message>
    <message>
        <source>VARIABLES COORDINATES</source>
        <translation>COORDENADAS DE LAS VARIABLES</translation>
    </message>
    <message>
        <source>WORDS/CATEGORIES COORDINATES</source>
        <translation>COORDENADAS DE LAS PALABRAS/CATEGORÍAS</translation>
    </message>
    <message>
        <source>LEFT OUT (NO COUNT LEFT)</source>
        <translation>OMITIDOS (SIN RECUENTO RESTANTE)</translation>
    </message>
</context>
<context>
    <name>DendrogramDrawing</name>
    <message>
        <source>%1 SINGLE WORD CLUSTERS REMOVED</source>
        <translation>%1 CLÚSTERES DE UNA SOLA PALABRA QUITADOS</translation>
    </message>
</context>
<context>
    <name>HeatMap</name>
    <message>
        <source>Monochrome (1)</source>
        <translation>Monocromo (1)</translation>
    </message>
    <message>
        <source>Monochome (2)</source>
        <translation>Monocromo (2)</translation>
    </message>
    <message>
        <source>Multicolor (1)</source>
        <translation>Multicolor (1)</translation>
    </message>
    <message>
        <source>Multicolor (2)</source>
        <translation>Multicolor (2)</translation>
    </message>
    <message>
        <source>Multicolor (3)</source>
        <translation>Multicolor (3)</translation>
    </message>
    <message>
        <source>Gray scale</source>
        <translation>Escala de grises</translation>
    </message>
</context>
<context>
    <name>HeatMapWindow</name>
    <message>
        <source>Heatmap Scale Limits</source>
        <translation>Límites de la escala del mapa de calor</translation>
    </message>
    <message>
        <source>Minimum value:</source>
        <translation>Valor mínimo:</translation>
    </message>
    <message>
        <source>Maximum value:</source>
        <translation>Valor máximo:</translation>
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
        <source>The minimum value must be lower than the maximum value</source>
        <translation>El valor mínimo debe ser menor que el valor máximo</translation>
    </message>
</context>
<context>
    <name>MapVideoRecorder</name>
    <message>
        <source>Save video</source>
        <translation>Guardar el vídeo</translation>
    </message>
    <message>
        <source>AVI Movie files (*.avi)</source>
        <translation>Archivos de vídeo AVI (*.avi)</translation>
    </message>
</context>
<context>
    <name>MjpegAviWriter</name>
    <message>
        <source>Cannot create the video file %1: %2</source>
        <translation>No se puede crear el archivo de vídeo %1: %2</translation>
    </message>
    <message>
        <source>Cannot write the video file</source>
        <translation>No se puede escribir el archivo de vídeo</translation>
    </message>
    <message>
        <source>Cannot encode a video frame as JPEG</source>
        <translation>No se puede codificar un fotograma del vídeo como JPEG</translation>
    </message>
    <message>
        <source>Cannot write the video index</source>
        <translation>No se puede escribir el índice del vídeo</translation>
    </message>
    <message>
        <source>Cannot finish the video file</source>
        <translation>No se puede terminar el archivo de vídeo</translation>
    </message>
</context>
<context>
    <name>SaveClusterDialog</name>
    <message>
        <source>%1 clusters out of %2</source>
        <translation>%1 clústeres de %2</translation>
    </message>
</context>
<context>
    <name>SimilarityIndex</name>
    <message>
        <source>Jaccard's coefficient (occurrence)</source>
        <translation>Coeficiente de Jaccard (ocurrencia)</translation>
    </message>
    <message>
        <source>Sorensen's coefficient (occurrence)</source>
        <translation>Coeficiente de Sorensen (ocurrencia)</translation>
    </message>
    <message>
        <source>Adjusted Phi coefficient (occurrence)</source>
        <translation>Coeficiente phi ajustado (ocurrencia)</translation>
    </message>
    <message>
        <source>Cosine theta (frequency)</source>
        <translation>Coseno theta (frecuencia)</translation>
    </message>
    <message>
        <source>Inclusion index (occurrence)</source>
        <translation>Índice de inclusión (ocurrencia)</translation>
    </message>
    <message>
        <source>Association Strength (occurrence)</source>
        <translation>Fuerza de asociación (ocurrencia)</translation>
    </message>
</context>
<context>
    <name>WorkFiles</name>
    <message>
        <source>Unable to write %1: %2</source>
        <translation>No se puede escribir %1: %2</translation>
    </message>
    <message>
        <source>Unable to read %1: %2</source>
        <translation>No se puede leer %1: %2</translation>
    </message>
    <message>
        <source>The item list does not begin with its number of items</source>
        <translation>La lista de elementos no empieza por su número de elementos</translation>
    </message>
    <message>
        <source>The item list announces %1 items but holds %2</source>
        <translation>La lista de elementos anuncia %1 elementos pero contiene %2</translation>
    </message>
    <message>
        <source>The cluster file does not begin with its number of items</source>
        <translation>El archivo de clústeres no empieza por su número de elementos</translation>
    </message>
    <message>
        <source>The proximity matrix %1 received %2 of its %3 records</source>
        <translation>La matriz de proximidad %1 recibió %2 de sus %3 registros</translation>
    </message>
    <message>
        <source>The proximity matrix has no record count</source>
        <translation>La matriz de proximidad no indica su número de registros</translation>
    </message>
    <message>
        <source>The proximity matrix holds %1 records instead of %2 for %3 items</source>
        <translation>La matriz de proximidad contiene %1 registros en lugar de %2 para %3 elementos</translation>
    </message>
    <message>
        <source>The proximity matrix is shorter than its %1 records</source>
        <translation>La matriz de proximidad es más corta que sus %1 registros</translation>
    </message>
    <message>
        <source>The proximity matrix ends before its first record</source>
        <translation>La matriz de proximidad termina antes de su primer registro</translation>
    </message>
    <message>
        <source>The proximity matrix ends in row %1 of %2</source>
        <translation>La matriz de proximidad termina en la fila %1 de %2</translation>
    </message>
</context>
<context>
    <name>vx::ClusterPaletteDialog</name>
    <message>
        <source>Cluster palette</source>
        <translation>Paleta de los clústeres</translation>
    </message>
    <message>
        <source>Chart colors:</source>
        <translation>Colores del gráfico:</translation>
    </message>
</context>
<context>
    <name>vx::CorrespondenceChartOptions</name>
    <message>
        <source>Chart Options</source>
        <translation>Opciones del gráfico</translation>
    </message>
    <message>
        <source>Transparent label</source>
        <translation>Etiqueta transparente</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>Borde</translation>
    </message>
    <message>
        <source>Background...</source>
        <translation>Fondo...</translation>
    </message>
    <message>
        <source>Font...</source>
        <translation>Fuente...</translation>
    </message>
    <message>
        <source>Code Labels</source>
        <translation>Etiquetas de los códigos</translation>
    </message>
    <message>
        <source>Group Labels</source>
        <translation>Etiquetas de los grupos</translation>
    </message>
    <message>
        <source>Walls visible</source>
        <translation>Paredes visibles</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Transparente</translation>
    </message>
    <message>
        <source>Dark 3D</source>
        <translation>3D oscuro</translation>
    </message>
    <message>
        <source>Background color:</source>
        <translation>Color de fondo:</translation>
    </message>
    <message>
        <source>Walls &amp;&amp; Frame </source>
        <translation>Paredes &amp;&amp; marco </translation>
    </message>
    <message>
        <source>Show Title</source>
        <translation>Mostrar el título</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>Save chart setting</source>
        <translation>Guardar la configuración del gráfico</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>vx::CorrespondenceWindow</name>
    <message>
        <source>Correspondence Analysis</source>
        <translation>Análisis de correspondencias</translation>
    </message>
    <message>
        <source>Axes:</source>
        <translation>Ejes:</translation>
    </message>
    <message>
        <source>Axis 1 vs Axis 2</source>
        <translation>Eje 1 frente a eje 2</translation>
    </message>
    <message>
        <source>Axis 1 vs Axis 3</source>
        <translation>Eje 1 frente a eje 3</translation>
    </message>
    <message>
        <source>Axis 2 vs Axis 3</source>
        <translation>Eje 2 frente a eje 3</translation>
    </message>
    <message>
        <source>Keywords</source>
        <translation>Palabras clave</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Grupos</translation>
    </message>
    <message>
        <source>Shrink or enlarge the group points</source>
        <translation>Reducir o ampliar los puntos de los grupos</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Acercar</translation>
    </message>
    <message>
        <source>Zoom Reset</source>
        <translation>Restablecer el zoom</translation>
    </message>
    <message>
        <source>List</source>
        <translation>Lista</translation>
    </message>
    <message>
        <source>Show list of items under mouse cursor</source>
        <translation>Mostrar la lista de elementos bajo el puntero</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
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
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>Separar</translation>
    </message>
    <message>
        <source>Slightly move horizontally overlapping items</source>
        <translation>Mover ligeramente los elementos que se solapan en horizontal</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>Profundidad</translation>
    </message>
    <message>
        <source>Use gradient for 3rd dimension</source>
        <translation>Degradado para la 3.ª dimensión</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Informe</translation>
    </message>
    <message>
        <source>Append to report</source>
        <translation>Añadir al informe</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Edit chart</source>
        <translation>Editar el gráfico</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Categorías</translation>
    </message>
    <message>
        <source>2D Map</source>
        <translation>Mapa 2D</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Estadísticas</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>2D Correspondence plot</source>
        <translation>Mapa de correspondencias 2D</translation>
    </message>
    <message>
        <source>RECORDING!</source>
        <translation>¡GRABANDO!</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Girar</translation>
    </message>
    <message>
        <source>Rotate the map with the mouse</source>
        <translation>Girar el mapa con el ratón</translation>
    </message>
    <message>
        <source>Zoom with the mouse wheel</source>
        <translation>Hacer zoom con la rueda del ratón</translation>
    </message>
    <message>
        <source>Walls</source>
        <translation>Paredes</translation>
    </message>
    <message>
        <source>Show walls</source>
        <translation>Mostrar las paredes</translation>
    </message>
    <message>
        <source>Base</source>
        <translation>Base</translation>
    </message>
    <message>
        <source>Show base line</source>
        <translation>Mostrar la línea de base</translation>
    </message>
    <message>
        <source>Animate</source>
        <translation>Animar</translation>
    </message>
    <message>
        <source>Animated rotation</source>
        <translation>Rotación animada</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vídeo</translation>
    </message>
    <message>
        <source>Start/Stop video recording</source>
        <translation>Iniciar/detener la grabación de vídeo</translation>
    </message>
    <message>
        <source>3D Map</source>
        <translation>Mapa 3D</translation>
    </message>
    <message>
        <source>3D Correspondence plot</source>
        <translation>Mapa de correspondencias 3D</translation>
    </message>
    <message>
        <source>CLASSES</source>
        <translation>CLASES</translation>
    </message>
    <message>
        <source>ITEMS</source>
        <translation>ELEMENTOS</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Keyword-In-Context</source>
        <translation>Palabra clave en contexto (KWIC)</translation>
    </message>
    <message>
        <source>Keyword Retrieval</source>
        <translation>Recuperación de palabras clave</translation>
    </message>
    <message>
        <source>Plot</source>
        <translation>Gráfico</translation>
    </message>
    <message>
        <source>To Exclusion List</source>
        <translation>A la lista de exclusión</translation>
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
    <name>vx::HeatMapWindow</name>
    <message>
        <source>Keyword by Keyword Matrix</source>
        <translation>Matriz palabra clave por palabra clave</translation>
    </message>
    <message>
        <source>Group by Group matrix</source>
        <translation>Matriz grupo por grupo</translation>
    </message>
    <message>
        <source>Clustering statistics</source>
        <translation>Estadísticas del agrupamiento</translation>
    </message>
    <message>
        <source>Heatmap</source>
        <translation>Mapa de calor</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Heatmap </source>
        <translation>Mapa de calor </translation>
    </message>
    <message>
        <source>Colors:</source>
        <translation>Colores:</translation>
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
        <source>Set limits...</source>
        <translation>Definir los límites...</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>Filas</translation>
    </message>
    <message>
        <source>Clustering of rows</source>
        <translation>Agrupamiento de las filas</translation>
    </message>
    <message>
        <source>Keyword</source>
        <translation>Palabra clave</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Frecuencia</translation>
    </message>
    <message>
        <source>Case occurrence</source>
        <translation>Presencia en los casos</translation>
    </message>
    <message>
        <source>Dictionary order</source>
        <translation>Orden del diccionario</translation>
    </message>
    <message>
        <source>Nb clusters:</source>
        <translation>N.º de clústeres:</translation>
    </message>
    <message>
        <source>Sort by:</source>
        <translation>Ordenar por:</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Columnas</translation>
    </message>
    <message>
        <source>Clustering of columns</source>
        <translation>Agrupamiento de las columnas</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Print heatmap</source>
        <translation>Imprimir el mapa de calor</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Save heatmap to disk</source>
        <translation>Guardar el mapa de calor en el disco</translation>
    </message>
    <message>
        <source>Hits</source>
        <translation>Coincidencias</translation>
    </message>
    <message>
        <source>View hits for selected cells</source>
        <translation>Ver las coincidencias de las celdas seleccionadas</translation>
    </message>
    <message>
        <source>Retrieve </source>
        <translation>Recuperar </translation>
    </message>
    <message>
        <source>Documents...</source>
        <translation>Documentos...</translation>
    </message>
    <message>
        <source>Paragraphs...</source>
        <translation>Párrafos...</translation>
    </message>
    <message>
        <source>Sentences...</source>
        <translation>Oraciones...</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Informe</translation>
    </message>
    <message>
        <source>Append table to report</source>
        <translation>Añadir la tabla al informe</translation>
    </message>
    <message>
        <source>Agglomeration Order</source>
        <translation>Orden de aglomeración</translation>
    </message>
    <message>
        <source>Similarity Index</source>
        <translation>Índice de similitud</translation>
    </message>
    <message>
        <source>Append to report</source>
        <translation>Añadir al informe</translation>
    </message>
    <message>
        <source>Display:</source>
        <translation>Mostrar:</translation>
    </message>
    <message>
        <source>Keyword Dendrogram </source>
        <translation>Dendrograma de las palabras clave </translation>
    </message>
    <message>
        <source>Keyword dendrogram</source>
        <translation>Dendrograma de las palabras clave</translation>
    </message>
    <message>
        <source>Group Dendrogram </source>
        <translation>Dendrograma de los grupos </translation>
    </message>
    <message>
        <source>Group Dendrogram</source>
        <translation>Dendrograma de los grupos</translation>
    </message>
    <message>
        <source>Save table to disk</source>
        <translation>Guardar la tabla en el disco</translation>
    </message>
    <message>
        <source>Vertical headings</source>
        <translation>Encabezados verticales</translation>
    </message>
    <message>
        <source>Keyword x Keyword</source>
        <translation>Palabra clave x palabra clave</translation>
    </message>
    <message>
        <source>Group x Group</source>
        <translation>Grupo x grupo</translation>
    </message>
    <message>
        <source>Clustering</source>
        <translation>Agrupamiento</translation>
    </message>
    <message>
        <source>Statistics  </source>
        <translation>Estadísticas  </translation>
    </message>
    <message>
        <source>Word by Word matrix</source>
        <translation>Matriz palabra por palabra</translation>
    </message>
    <message>
        <source>Preparing matrix</source>
        <translation>Preparando la matriz</translation>
    </message>
    <message>
        <source>Clustering rows - </source>
        <translation>Agrupamiento de las filas - </translation>
    </message>
    <message>
        <source>Clustering columns - </source>
        <translation>Agrupamiento de las columnas - </translation>
    </message>
    <message>
        <source>Computing similarity matrix</source>
        <translation>Calculando la matriz de similitud</translation>
    </message>
    <message>
        <source>cluster items</source>
        <translation>agrupando los elementos</translation>
    </message>
    <message>
        <source>displaying</source>
        <translation>mostrando</translation>
    </message>
    <message>
        <source>Clustering rows</source>
        <translation>Agrupamiento de las filas</translation>
    </message>
    <message>
        <source>Clustering columns</source>
        <translation>Agrupamiento de las columnas</translation>
    </message>
    <message>
        <source>The minimum value must be lower than the maximum value</source>
        <translation>El valor mínimo debe ser menor que el valor máximo</translation>
    </message>
    <message>
        <source>Node</source>
        <translation>Nodo</translation>
    </message>
    <message>
        <source>Group 1</source>
        <translation>Grupo 1</translation>
    </message>
    <message>
        <source>Group 2</source>
        <translation>Grupo 2</translation>
    </message>
    <message>
        <source>Similarity</source>
        <translation>Similitud</translation>
    </message>
    <message>
        <source>Clustering progress of rows</source>
        <translation>Progreso del agrupamiento de las filas</translation>
    </message>
    <message>
        <source>Clustering progress of columns</source>
        <translation>Progreso del agrupamiento de las columnas</translation>
    </message>
</context>
<context>
    <name>vx::SaveCaseClusterDialog</name>
    <message>
        <source>Save Clusters</source>
        <translation>Guardar los clústeres</translation>
    </message>
    <message>
        <source>Name of variable:</source>
        <translation>Nombre de la variable:</translation>
    </message>
    <message>
        <source>Invalid var name</source>
        <translation>Nombre de variable no válido</translation>
    </message>
</context>
<context>
    <name>vx::SaveClusterDialog</name>
    <message>
        <source>Export Clusters to Dictionaries</source>
        <translation>Exportar los clústeres a diccionarios</translation>
    </message>
    <message>
        <source>Clusters containing at least:</source>
        <translation>Clústeres que contienen al menos:</translation>
    </message>
    <message>
        <source>items</source>
        <translation>elementos</translation>
    </message>
    <message>
        <source> Cancel </source>
        <translation> Cancelar </translation>
    </message>
</context>
</TS>
