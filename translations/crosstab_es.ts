<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>ChartOptionsDialog</name>
    <message>
        <source>Rectangle</source>
        <translation>Rectángulo</translation>
    </message>
    <message>
        <source>Pyramid</source>
        <translation>Pirámide</translation>
    </message>
    <message>
        <source>Inverted Pyramid</source>
        <translation>Pirámide invertida</translation>
    </message>
    <message>
        <source>Cilinder</source>
        <translation>Cilindro</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>Elipse</translation>
    </message>
    <message>
        <source>Arrow</source>
        <translation>Flecha</translation>
    </message>
    <message>
        <source>Rectangle with Gradiant</source>
        <translation>Rectángulo con degradado</translation>
    </message>
    <message>
        <source>Cone</source>
        <translation>Cono</translation>
    </message>
    <message>
        <source>Bevel Rectangle</source>
        <translation>Rectángulo biselado</translation>
    </message>
    <message>
        <source>Slant Cube</source>
        <translation>Cubo inclinado</translation>
    </message>
    <message>
        <source>Diamond</source>
        <translation>Rombo</translation>
    </message>
    <message>
        <source>Inverted Arrow</source>
        <translation>Flecha invertida</translation>
    </message>
    <message>
        <source>Inverted Cone</source>
        <translation>Cono invertido</translation>
    </message>
    <message>
        <source>Round Rectangle</source>
        <translation>Rectángulo redondeado</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Top Bottom</source>
        <translation>De arriba abajo</translation>
    </message>
    <message>
        <source>Bottom Top</source>
        <translation>De abajo arriba</translation>
    </message>
    <message>
        <source>Left Right</source>
        <translation>De izquierda a derecha</translation>
    </message>
    <message>
        <source>Right Left</source>
        <translation>De derecha a izquierda</translation>
    </message>
    <message>
        <source>From Center</source>
        <translation>Desde el centro</translation>
    </message>
    <message>
        <source>From Top Left</source>
        <translation>Desde la esquina superior izquierda</translation>
    </message>
    <message>
        <source>From Bottom Left</source>
        <translation>Desde la esquina inferior izquierda</translation>
    </message>
    <message>
        <source>Radial</source>
        <translation>Radial</translation>
    </message>
    <message>
        <source>Diagonal Up</source>
        <translation>Diagonal ascendente</translation>
    </message>
    <message>
        <source>Diagonal Down</source>
        <translation>Diagonal descendente</translation>
    </message>
</context>
<context>
    <name>ChartPanel</name>
    <message>
        <source>Please select rows to chart</source>
        <translation>Seleccione las filas que desea representar</translation>
    </message>
</context>
<context>
    <name>ComparisonChart</name>
    <message>
        <source>Vertical barchart</source>
        <translation>Gráfico de barras verticales</translation>
    </message>
    <message>
        <source>Horizontal barchart</source>
        <translation>Gráfico de barras horizontales</translation>
    </message>
    <message>
        <source>Line chart</source>
        <translation>Gráfico de líneas</translation>
    </message>
</context>
<context>
    <name>CrosstabAnalyses</name>
    <message>
        <source>Heatmap on case occurrence</source>
        <translation>Mapa de calor de la ocurrencia en los casos</translation>
    </message>
    <message>
        <source>Heatmap on keyword frequency</source>
        <translation>Mapa de calor de la frecuencia de las palabras clave</translation>
    </message>
</context>
<context>
    <name>CrosstabChoices</name>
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
        <source>Percent of cases</source>
        <translation>Porcentaje de casos</translation>
    </message>
    <message>
        <source>Category percent</source>
        <translation>Porcentaje de la categoría</translation>
    </message>
    <message>
        <source>Rate per 10,000</source>
        <translation>Tasa por 10.000</translation>
    </message>
    <message>
        <source>Standardized Residual</source>
        <translation>Residuo estandarizado</translation>
    </message>
    <message>
        <source>Adjusted Residual</source>
        <translation>Residuo ajustado</translation>
    </message>
    <message>
        <source>Keyword</source>
        <translation>Palabra clave</translation>
    </message>
    <message>
        <source>Keyword frequency</source>
        <translation>Frecuencia de palabras clave</translation>
    </message>
    <message>
        <source>Case occurrence</source>
        <translation>Ocurrencia en los casos</translation>
    </message>
    <message>
        <source>Dictionary order</source>
        <translation>Orden del diccionario</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Estadístico</translation>
    </message>
    <message>
        <source>Probability</source>
        <translation>Probabilidad</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Chi-square</source>
        <translation>Chi-cuadrado</translation>
    </message>
    <message>
        <source>Likelihood ratio</source>
        <translation>Razón de verosimilitud</translation>
    </message>
    <message>
        <source>F-test</source>
        <translation>Prueba F</translation>
    </message>
    <message>
        <source>Tau-a</source>
        <translation>Tau-a</translation>
    </message>
    <message>
        <source>Tau-b</source>
        <translation>Tau-b</translation>
    </message>
    <message>
        <source>Tau-c</source>
        <translation>Tau-c</translation>
    </message>
    <message>
        <source>Somers' D</source>
        <translation>D de Somers</translation>
    </message>
    <message>
        <source>Somers' Dxy</source>
        <translation>Dxy de Somers</translation>
    </message>
    <message>
        <source>Somers' Dyx</source>
        <translation>Dyx de Somers</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>Spearman's Rho</source>
        <translation>Rho de Spearman</translation>
    </message>
    <message>
        <source>Pearson's R</source>
        <translation>R de Pearson</translation>
    </message>
    <message>
        <source>Target specificity...</source>
        <translation>Especificidad del objetivo...</translation>
    </message>
    <message>
        <source>Target = %1</source>
        <translation>Objetivo = %1</translation>
    </message>
    <message>
        <source>P (1-tail)</source>
        <translation>P (unilateral)</translation>
    </message>
    <message>
        <source>P (2-tails)</source>
        <translation>P (bilateral)</translation>
    </message>
    <message>
        <source>Compute %1 x %2 table</source>
        <translation>Calcular la tabla %1 x %2</translation>
    </message>
    <message>
        <source> Select variables...</source>
        <translation> Seleccionar variables...</translation>
    </message>
    <message>
        <source> Combine variables...</source>
        <translation> Combinar variables...</translation>
    </message>
    <message>
        <source>&lt;other keywords&gt;</source>
        <translation>&lt;otras palabras clave&gt;</translation>
    </message>
    <message>
        <source>&lt;case number&gt;</source>
        <translation>&lt;número de caso&gt;</translation>
    </message>
    <message>
        <source>Variables</source>
        <translation>Variables</translation>
    </message>
</context>
<context>
    <name>CrosstabControls</name>
    <message>
        <source>Total Frequency</source>
        <translation>Frecuencia total</translation>
    </message>
    <message>
        <source>Case Occurrence</source>
        <translation>Ocurrencia en los casos</translation>
    </message>
    <message>
        <source>&amp;Statistic:</source>
        <translation>E&amp;stadístico:</translation>
    </message>
    <message>
        <source>Probability:</source>
        <translation>Probabilidad:</translation>
    </message>
    <message>
        <source>&amp;1 tail</source>
        <translation>&amp;Unilateral</translation>
    </message>
    <message>
        <source>&amp;2 tails</source>
        <translation>&amp;Bilateral</translation>
    </message>
    <message>
        <source>Frequency:</source>
        <translation>Frecuencia:</translation>
    </message>
    <message>
        <source>Absolute</source>
        <translation>Absoluta</translation>
    </message>
    <message>
        <source>Relative</source>
        <translation>Relativa</translation>
    </message>
    <message>
        <source>Recompute statistics</source>
        <translation>Recalcular estadísticas</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Ejecutar</translation>
    </message>
    <message>
        <source>&amp;Tabulate:</source>
        <translation>&amp;Tabular:</translation>
    </message>
    <message>
        <source>Displ&amp;ay:</source>
        <translation>&amp;Mostrar:</translation>
    </message>
    <message>
        <source>W&amp;ith:</source>
        <translation>C&amp;on:</translation>
    </message>
    <message>
        <source>Sort &amp;by:</source>
        <translation>Ordenar &amp;por:</translation>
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
        <source>Corresp.</source>
        <translation>Corresp.</translation>
    </message>
    <message>
        <source>Correspondence plot</source>
        <translation>Gráfico de análisis de correspondencias</translation>
    </message>
    <message>
        <source>Heatmap</source>
        <translation>Mapa de calor</translation>
    </message>
    <message>
        <source>Clustering and heatmap</source>
        <translation>Agrupamiento y mapa de calor</translation>
    </message>
    <message>
        <source>Bubbles</source>
        <translation>Burbujas</translation>
    </message>
    <message>
        <source>Bubble plot</source>
        <translation>Gráfico de burbujas</translation>
    </message>
    <message>
        <source>Deviation</source>
        <translation>Desviación</translation>
    </message>
    <message>
        <source>Deviation Table</source>
        <translation>Tabla de desviaciones</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Mapa</translation>
    </message>
    <message>
        <source>Map selected items</source>
        <translation>Cartografiar los elementos seleccionados</translation>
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
        <source>Guidelines</source>
        <translation>Guías</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Vertical labels</source>
        <translation>Etiquetas verticales</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Save crosstab</source>
        <translation>Guardar la tabla cruzada</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Print crosstab</source>
        <translation>Imprimir la tabla cruzada</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Conservar</translation>
    </message>
    <message>
        <source>Append table to report</source>
        <translation>Añadir la tabla al informe</translation>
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
        <source>Comparisons</source>
        <translation>Comparaciones</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filtro:</translation>
    </message>
</context>
<context>
    <name>CrosstabGridCommands</name>
    <message>
        <source>To exclusion list</source>
        <translation>A la lista de exclusión</translation>
    </message>
    <message>
        <source>To categorization dictionary...</source>
        <translation>Al diccionario de categorización...</translation>
    </message>
    <message>
        <source>Drag and drop editor...</source>
        <translation>Editor de arrastrar y soltar...</translation>
    </message>
    <message>
        <source>Remove from categorization list</source>
        <translation>Quitar de la lista de categorización</translation>
    </message>
    <message>
        <source>Keyword-In-Context</source>
        <translation>Palabra clave en contexto (KWIC)</translation>
    </message>
    <message>
        <source>Keyword retrieval...</source>
        <translation>Recuperación por palabra clave...</translation>
    </message>
    <message>
        <source>Chart selected rows...</source>
        <translation>Representar las filas seleccionadas...</translation>
    </message>
    <message>
        <source>Remove temporarily</source>
        <translation>Quitar temporalmente</translation>
    </message>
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
        <source>Table as bitmap</source>
        <translation>Tabla como mapa de bits</translation>
    </message>
    <message>
        <source>Selected rows</source>
        <translation>Filas seleccionadas</translation>
    </message>
    <message>
        <source>Find...</source>
        <translation>Buscar...</translation>
    </message>
    <message>
        <source>Number of decimals</source>
        <translation>Número de decimales</translation>
    </message>
    <message>
        <source>Dictionary panel</source>
        <translation>Panel de diccionarios</translation>
    </message>
    <message>
        <source>Please select rows to chart</source>
        <translation>Seleccione las filas que desea representar</translation>
    </message>
    <message>
        <source>%1 of %2 by %3 (sorted by %4)</source>
        <translation>%1 de %2 por %3 (ordenado por %4)</translation>
    </message>
    <message>
        <source>Save Crosstabulation table</source>
        <translation>Guardar la tabla cruzada</translation>
    </message>
    <message>
        <source>Crosstab</source>
        <translation>Tabla cruzada</translation>
    </message>
</context>
<context>
    <name>CrosstabLink</name>
    <message>
        <source>Computing record frequency table</source>
        <translation>Cálculo de la tabla de frecuencias por registro</translation>
    </message>
    <message>
        <source>Computing record frequency table </source>
        <translation>Cálculo de la tabla de frecuencias por registro </translation>
    </message>
</context>
<context>
    <name>CrosstabPanes</name>
    <message>
        <source>All</source>
        <translation>Todos</translation>
    </message>
    <message>
        <source>Multiple...</source>
        <translation>Varios...</translation>
    </message>
</context>
<context>
    <name>CrosstabWindow</name>
    <message>
        <source>Count every occurrence of an item, or each case holding it once</source>
        <translation>Contar cada ocurrencia de un elemento, o una sola vez cada caso que lo contiene</translation>
    </message>
    <message>
        <source>The figure each cell of the table shows</source>
        <translation>El valor que muestra cada celda de la tabla</translation>
    </message>
    <message>
        <source>The variable whose values make the table's columns</source>
        <translation>La variable cuyos valores forman las columnas de la tabla</translation>
    </message>
    <message>
        <source>The order of the table's rows</source>
        <translation>El orden de las filas de la tabla</translation>
    </message>
    <message>
        <source>The association statistic computed for each row</source>
        <translation>El estadístico de asociación calculado para cada fila</translation>
    </message>
    <message>
        <source>Probabilities of a directional hypothesis</source>
        <translation>Probabilidades de una hipótesis direccional</translation>
    </message>
    <message>
        <source>Probabilities of a non-directional hypothesis</source>
        <translation>Probabilidades de una hipótesis no direccional</translation>
    </message>
    <message>
        <source>The statistic compares each case's count of the item</source>
        <translation>El estadístico compara el recuento del elemento en cada caso</translation>
    </message>
    <message>
        <source>The statistic compares the item's share of each case's words</source>
        <translation>El estadístico compara la proporción del elemento entre las palabras de cada caso</translation>
    </message>
    <message>
        <source>Run the analysis again with the changed options and dictionaries</source>
        <translation>Volver a ejecutar el análisis con las opciones y los diccionarios modificados</translation>
    </message>
    <message>
        <source>Compute the large table now</source>
        <translation>Calcular ahora la tabla grande</translation>
    </message>
</context>
<context>
    <name>SeriesChartWindow</name>
    <message>
        <source> occurrence</source>
        <translation> ocurrencia</translation>
    </message>
    <message>
        <source> frequency</source>
        <translation> frecuencia</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Categorías</translation>
    </message>
    <message>
        <source>%1 by %2 x %3</source>
        <translation>%1 por %2 x %3</translation>
    </message>
    <message>
        <source>%1 by %2</source>
        <translation>%1 por %2</translation>
    </message>
</context>
<context>
    <name>ToolRow</name>
    <message>
        <source>Labels</source>
        <translation>Etiquetas</translation>
    </message>
    <message>
        <source>Vertical label on bottom axis</source>
        <translation>Etiquetas verticales en el eje inferior</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontales</translation>
    </message>
    <message>
        <source>Alternate</source>
        <translation>Alternas</translation>
    </message>
    <message>
        <source>45 degree</source>
        <translation>A 45 grados</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
</context>
<context>
    <name>vx::BubblePlotWindow</name>
    <message>
        <source>Bubble Chart</source>
        <translation>Gráfico de burbujas</translation>
    </message>
    <message>
        <source>Flip</source>
        <translation>Invertir</translation>
    </message>
    <message>
        <source>Flip the axes</source>
        <translation>Invertir los ejes</translation>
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
        <source>Save chart</source>
        <translation>Guardar el gráfico</translation>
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
        <source>Report</source>
        <translation>Informe</translation>
    </message>
    <message>
        <source>Append chart to report
Press SHIFT key to edit/enter description</source>
        <translation>Añadir el gráfico al informe
Mantenga pulsada la tecla MAYÚS para escribir o editar una descripción</translation>
    </message>
    <message>
        <source>Bubbles</source>
        <translation>Burbujas</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Tamaño:</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>Fuentes</translation>
    </message>
    <message>
        <source>Change...</source>
        <translation>Cambiar...</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Título:</translation>
    </message>
    <message>
        <source>Labels:</source>
        <translation>Etiquetas:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Set color...</source>
        <translation>Definir el color...</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Selected column(s)</source>
        <translation>Columna(s) seleccionada(s)</translation>
    </message>
    <message>
        <source>Selected row(s)</source>
        <translation>Fila(s) seleccionada(s)</translation>
    </message>
    <message>
        <source>Retrieve</source>
        <translation>Recuperar</translation>
    </message>
    <message>
        <source>Set criteria %1</source>
        <translation>Definir los criterios %1</translation>
    </message>
</context>
<context>
    <name>vx::ChartOptionsDialog</name>
    <message>
        <source>Chart options</source>
        <translation>Opciones del gráfico</translation>
    </message>
    <message>
        <source>&amp;Show grid</source>
        <translation>Mostrar la c&amp;uadrícula</translation>
    </message>
    <message>
        <source>Solid line</source>
        <translation>Línea continua</translation>
    </message>
    <message>
        <source>Dashed line</source>
        <translation>Línea discontinua</translation>
    </message>
    <message>
        <source>Dotted line </source>
        <translation>Línea de puntos </translation>
    </message>
    <message>
        <source>Dash dot</source>
        <translation>Raya punto</translation>
    </message>
    <message>
        <source>Dash dash dot</source>
        <translation>Raya raya punto</translation>
    </message>
    <message>
        <source>&amp;Minimum:</source>
        <translation>&amp;Mínimo:</translation>
    </message>
    <message>
        <source>Ma&amp;ximum:</source>
        <translation>Má&amp;ximo:</translation>
    </message>
    <message>
        <source>In&amp;crement:</source>
        <translation>&amp;Incremento:</translation>
    </message>
    <message>
        <source>Bottom axis</source>
        <translation>Eje inferior</translation>
    </message>
    <message>
        <source>Left Axis</source>
        <translation>Eje izquierdo</translation>
    </message>
    <message>
        <source>Lower bound:</source>
        <translation>Límite inferior:</translation>
    </message>
    <message>
        <source>Upper bound:</source>
        <translation>Límite superior:</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Anchura:</translation>
    </message>
    <message>
        <source>&amp;Top</source>
        <translation>&amp;Superior</translation>
    </message>
    <message>
        <source>&amp;Bottom</source>
        <translation>I&amp;nferior</translation>
    </message>
    <message>
        <source>&amp;Left</source>
        <translation>I&amp;zquierdo</translation>
    </message>
    <message>
        <source>&amp;Right</source>
        <translation>&amp;Derecho</translation>
    </message>
    <message>
        <source>Font...</source>
        <translation>Fuente...</translation>
    </message>
    <message>
        <source>Titles</source>
        <translation>Títulos</translation>
    </message>
    <message>
        <source>3D Enabled</source>
        <translation>3D activado</translation>
    </message>
    <message>
        <source>Orthogonal</source>
        <translation>Ortogonal</translation>
    </message>
    <message>
        <source>Bar shadow</source>
        <translation>Sombra de las barras</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Perspective</source>
        <translation>Perspectiva</translation>
    </message>
    <message>
        <source>Bar width</source>
        <translation>Anchura de las barras</translation>
    </message>
    <message>
        <source>Pie depth</source>
        <translation>Profundidad del sector</translation>
    </message>
    <message>
        <source>Bar depth</source>
        <translation>Profundidad de las barras</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Rotación</translation>
    </message>
    <message>
        <source>Elevation</source>
        <translation>Elevación</translation>
    </message>
    <message>
        <source>3D View</source>
        <translation>Vista 3D</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Visible</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>Estilo:</translation>
    </message>
    <message>
        <source>Gradient:</source>
        <translation>Degradado:</translation>
    </message>
    <message>
        <source>Outline:</source>
        <translation>Contorno:</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Estilo</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Advanced chart editing</source>
        <translation>Edición avanzada del gráfico</translation>
    </message>
    <message>
        <source>Not available in this version</source>
        <translation>No disponible en esta versión</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Derecha</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Arriba</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Izquierda</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Abajo</translation>
    </message>
    <message>
        <source>Legend</source>
        <translation>Leyenda</translation>
    </message>
    <message>
        <source>Left Axis:</source>
        <translation>Eje izquierdo:</translation>
    </message>
    <message>
        <source>Bottom axis:</source>
        <translation>Eje inferior:</translation>
    </message>
    <message>
        <source>Font size:</source>
        <translation>Tamaño de fuente:</translation>
    </message>
    <message>
        <source>Distance:</source>
        <translation>Distancia:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Tamaño:</translation>
    </message>
    <message>
        <source>Labels</source>
        <translation>Etiquetas</translation>
    </message>
    <message>
        <source>Fill area</source>
        <translation>Rellenar el área</translation>
    </message>
    <message>
        <source>Transparency:</source>
        <translation>Transparencia:</translation>
    </message>
    <message>
        <source>Radar</source>
        <translation>Radar</translation>
    </message>
    <message>
        <source>Bottom Axis</source>
        <translation>Eje inferior</translation>
    </message>
</context>
<context>
    <name>vx::ChartPanel</name>
    <message>
        <source>Comparisons</source>
        <translation>Comparaciones</translation>
    </message>
    <message>
        <source>Bug %1</source>
        <translation>Error %1</translation>
    </message>
</context>
<context>
    <name>vx::CombineVariablesDialog</name>
    <message>
        <source>Combinaison of Variables</source>
        <translation>Combinación de variables</translation>
    </message>
    <message>
        <source>First:</source>
        <translation>Primera:</translation>
    </message>
    <message>
        <source>Second:</source>
        <translation>Segunda:</translation>
    </message>
    <message>
        <source>The two variables should be different!</source>
        <translation>¡Las dos variables deben ser diferentes!</translation>
    </message>
</context>
<context>
    <name>vx::ComparisonChart</name>
    <message>
        <source>BY</source>
        <translation>POR</translation>
    </message>
    <message>
        <source>Case occurence</source>
        <translation>Ocurrencia en los casos</translation>
    </message>
    <message>
        <source>Category Percent</source>
        <translation>Porcentaje de la categoría</translation>
    </message>
    <message>
        <source>Word Frequency</source>
        <translation>Frecuencia de las palabras</translation>
    </message>
    <message>
        <source>Rate per 10,000 words</source>
        <translation>Tasa por 10.000 palabras</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Copiar al portapapeles</translation>
    </message>
    <message>
        <source>As bitmap</source>
        <translation>Como mapa de bits</translation>
    </message>
    <message>
        <source>As metafile</source>
        <translation>Como metarchivo</translation>
    </message>
    <message>
        <source>Save to disk...</source>
        <translation>Guardar en el disco...</translation>
    </message>
    <message>
        <source>Save to Report Manager</source>
        <translation>Guardar en el gestor de informes</translation>
    </message>
    <message>
        <source> BY </source>
        <translation> POR </translation>
    </message>
    <message>
        <source>Palette...</source>
        <translation>Paleta...</translation>
    </message>
    <message>
        <source>Edit Chart...</source>
        <translation>Editar el gráfico...</translation>
    </message>
    <message>
        <source>Keyword Retrieval...</source>
        <translation>Recuperación por palabra clave...</translation>
    </message>
    <message>
        <source>Keyword retrieval for </source>
        <translation>Recuperación por palabra clave de </translation>
    </message>
    <message>
        <source>&lt;none&gt;</source>
        <translation>&lt;ninguna&gt;</translation>
    </message>
    <message>
        <source> Select variables...</source>
        <translation> Seleccionar variables...</translation>
    </message>
    <message>
        <source>Retrieving frequency</source>
        <translation>Cálculo de las frecuencias</translation>
    </message>
</context>
<context>
    <name>vx::CrosstabWindow</name>
    <message>
        <source>Crosstabulation</source>
        <translation>Tabla cruzada</translation>
    </message>
    <message>
        <source>The analysis</source>
        <translation>El análisis</translation>
    </message>
    <message>
        <source>Reading</source>
        <translation>Lectura</translation>
    </message>
    <message>
        <source>%1 records could not be read and were left out of the table.
%2</source>
        <translation>%1 registros no se pudieron leer y se excluyeron de la tabla.
%2</translation>
    </message>
    <message>
        <source>Computing</source>
        <translation>Cálculo</translation>
    </message>
</context>
<context>
    <name>vx::DeviationTableWindow</name>
    <message>
        <source>Deviation Table</source>
        <translation>Tabla de desviaciones</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Informe</translation>
    </message>
    <message>
        <source>Append table to report
Press SHIFT key to edit/enter description</source>
        <translation>Añadir la tabla al informe
Mantenga pulsada la tecla MAYÚS para escribir o editar una descripción</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Save crosstab</source>
        <translation>Guardar la tabla cruzada</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Print crosstab</source>
        <translation>Imprimir la tabla cruzada</translation>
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
        <source>Flip</source>
        <translation>Invertir</translation>
    </message>
    <message>
        <source>Flip table</source>
        <translation>Invertir la tabla</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Fuente</translation>
    </message>
    <message>
        <source>Change font </source>
        <translation>Cambiar la fuente </translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Colores</translation>
    </message>
    <message>
        <source>Use font colors</source>
        <translation>Usar los colores de fuente</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Search selected item</source>
        <translation>Buscar el elemento seleccionado</translation>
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
        <source>Show:</source>
        <translation>Mostrar:</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Más</translation>
    </message>
    <message>
        <source>Less</source>
        <translation>Menos</translation>
    </message>
    <message>
        <source>More &amp; Less</source>
        <translation>Más y menos</translation>
    </message>
    <message>
        <source>characteristic features</source>
        <translation>rasgos característicos</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Buscar...</translation>
    </message>
    <message>
        <source>Keyword-In-Context...</source>
        <translation>Palabra clave en contexto (KWIC)...</translation>
    </message>
    <message>
        <source>Chart...</source>
        <translation>Gráfico...</translation>
    </message>
    <message>
        <source>Remove </source>
        <translation>Quitar </translation>
    </message>
    <message>
        <source>Copy table</source>
        <translation>Copiar la tabla</translation>
    </message>
    <message>
        <source>as Tab Delimited</source>
        <translation>como texto delimitado por tabulaciones</translation>
    </message>
    <message>
        <source>as HTML</source>
        <translation>como HTML</translation>
    </message>
    <message>
        <source>as Bitmap</source>
        <translation>como mapa de bits</translation>
    </message>
    <message>
        <source>Deviation table for %1</source>
        <translation>Tabla de desviaciones para %1</translation>
    </message>
    <message>
        <source>Deviation Table for %1</source>
        <translation>Tabla de desviaciones para %1</translation>
    </message>
</context>
<context>
    <name>vx::FrequencyChartWindow</name>
    <message>
        <source>Chart</source>
        <translation>Gráfico</translation>
    </message>
    <message>
        <source>Word Cloud</source>
        <translation>Nube de palabras</translation>
    </message>
    <message>
        <source>Vertical Barchart</source>
        <translation>Gráfico de barras verticales</translation>
    </message>
    <message>
        <source>Horizontal Barchart</source>
        <translation>Gráfico de barras horizontales</translation>
    </message>
    <message>
        <source>Pie Chart</source>
        <translation>Gráfico circular</translation>
    </message>
    <message>
        <source>Donut Chart</source>
        <translation>Gráfico de anillo</translation>
    </message>
    <message>
        <source>Plot:</source>
        <translation>Representar:</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Frecuencia</translation>
    </message>
    <message>
        <source>% Showed</source>
        <translation>% mostrado</translation>
    </message>
    <message>
        <source>% Processed</source>
        <translation>% procesado</translation>
    </message>
    <message>
        <source>% Total</source>
        <translation>% del total</translation>
    </message>
    <message>
        <source>No of Cases</source>
        <translation>Número de casos</translation>
    </message>
    <message>
        <source>% of Cases</source>
        <translation>% de casos</translation>
    </message>
    <message>
        <source>View Others</source>
        <translation>Mostrar «Otros»</translation>
    </message>
    <message>
        <source>Reorder</source>
        <translation>Reordenar</translation>
    </message>
    <message>
        <source>3D View</source>
        <translation>Vista 3D</translation>
    </message>
    <message>
        <source>Sort chart</source>
        <translation>Ordenar el gráfico</translation>
    </message>
    <message>
        <source>Edit chart</source>
        <translation>Editar el gráfico</translation>
    </message>
    <message>
        <source>Choose color palette</source>
        <translation>Elegir la paleta de colores</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Copiar al portapapeles</translation>
    </message>
    <message>
        <source>Append table to report
Press SHIFT key to edit/enter description</source>
        <translation>Añadir la tabla al informe
Mantenga pulsada la tecla MAYÚS para escribir o editar una descripción</translation>
    </message>
    <message>
        <source>Print chart</source>
        <translation>Imprimir el gráfico</translation>
    </message>
    <message>
        <source>Save chart</source>
        <translation>Guardar el gráfico</translation>
    </message>
    <message>
        <source>as Bitmap</source>
        <translation>como mapa de bits</translation>
    </message>
    <message>
        <source>as Metafile</source>
        <translation>como metarchivo</translation>
    </message>
    <message>
        <source>Save to disk...</source>
        <translation>Guardar en el disco...</translation>
    </message>
    <message>
        <source>Save to Report Manager</source>
        <translation>Guardar en el gestor de informes</translation>
    </message>
    <message>
        <source>Customize...</source>
        <translation>Personalizar...</translation>
    </message>
    <message>
        <source>Palette...</source>
        <translation>Paleta...</translation>
    </message>
    <message>
        <source>Keyword-In-Context...</source>
        <translation>Palabra clave en contexto (KWIC)...</translation>
    </message>
    <message>
        <source>Keyword Retrieval...</source>
        <translation>Recuperación por palabra clave...</translation>
    </message>
    <message>
        <source>Explode</source>
        <translation>Separar</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>Pantalla completa</translation>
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
        <source>Attach %1</source>
        <translation>Unir %1</translation>
    </message>
    <message>
        <source>Explode %1</source>
        <translation>Separar %1</translation>
    </message>
    <message>
        <source>Deviation</source>
        <translation>Desviación</translation>
    </message>
    <message>
        <source>Z value</source>
        <translation>Valor z</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Otros</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>Elementos</translation>
    </message>
    <message>
        <source>Distribution of keywords (%1)</source>
        <translation>Distribución de las palabras clave (%1)</translation>
    </message>
    <message>
        <source>Distribution of phrases (%1)</source>
        <translation>Distribución de las frases (%1)</translation>
    </message>
    <message>
        <source>Keyword retrieval for %1</source>
        <translation>Recuperación por palabra clave de %1</translation>
    </message>
    <message>
        <source>Word cloud</source>
        <translation>Nube de palabras</translation>
    </message>
    <message>
        <source>Pie chart (%1)</source>
        <translation>Gráfico circular (%1)</translation>
    </message>
    <message>
        <source>Donut chart (%1)</source>
        <translation>Gráfico de anillo (%1)</translation>
    </message>
    <message>
        <source>Bar chart (%1)</source>
        <translation>Gráfico de barras (%1)</translation>
    </message>
    <message>
        <source>Horizontal bar chart (%1)</source>
        <translation>Gráfico de barras horizontales (%1)</translation>
    </message>
</context>
<context>
    <name>vx::IndependentVariablesDialog</name>
    <message>
        <source>Independent variables</source>
        <translation>Variables independientes</translation>
    </message>
</context>
<context>
    <name>vx::OrderDialog</name>
    <message>
        <source>Order</source>
        <translation>Orden</translation>
    </message>
    <message>
        <source>Values</source>
        <translation>Valores</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>Series</translation>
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
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>vx::PaletteDialog</name>
    <message>
        <source>Chart colors:</source>
        <translation>Colores del gráfico:</translation>
    </message>
    <message>
        <source>Color each</source>
        <translation>Colorear cada punto</translation>
    </message>
</context>
<context>
    <name>vx::SelectValuesDialog</name>
    <message>
        <source>Select values</source>
        <translation>Elegir valores</translation>
    </message>
</context>
<context>
    <name>vx::SeriesChartWindow</name>
    <message>
        <source>%1 holds a map of points, which this chart window cannot show.</source>
        <translation>%1 contiene un mapa de puntos, que esta ventana de gráfico no puede mostrar.</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Gráfico</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>Orden</translation>
    </message>
    <message>
        <source>Reorder</source>
        <translation>Reordenar</translation>
    </message>
    <message>
        <source>Swap</source>
        <translation>Intercambiar</translation>
    </message>
    <message>
        <source>Exchange variables</source>
        <translation>Intercambiar las variables</translation>
    </message>
    <message>
        <source>3D View</source>
        <translation>Vista 3D</translation>
    </message>
    <message>
        <source>3D Clustered</source>
        <translation>3D agrupado</translation>
    </message>
    <message>
        <source>3D Columns</source>
        <translation>Columnas 3D</translation>
    </message>
    <message>
        <source>2D Barchart</source>
        <translation>Gráfico de barras 2D</translation>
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
        <source>Palette</source>
        <translation>Paleta</translation>
    </message>
    <message>
        <source>Choose color palette</source>
        <translation>Elegir la paleta de colores</translation>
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
        <source>Report</source>
        <translation>Informe</translation>
    </message>
    <message>
        <source>Append table to report
Press SHIFT key to edit/enter description</source>
        <translation>Añadir la tabla al informe
Mantenga pulsada la tecla MAYÚS para escribir o editar una descripción</translation>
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
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Print chart</source>
        <translation>Imprimir el gráfico</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Open chart</source>
        <translation>Abrir un gráfico</translation>
    </message>
    <message>
        <source>Verbarix chart (*.VXX)</source>
        <translation>Gráfico de Verbarix (*.VXX)</translation>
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
        <source>Search %1 in %2...</source>
        <translation>Buscar %1 en %2...</translation>
    </message>
    <message>
        <source>Line chart %1 by %2</source>
        <translation>Gráfico de líneas %1 por %2</translation>
    </message>
    <message>
        <source>Barchart %1 by %2</source>
        <translation>Gráfico de barras %1 por %2</translation>
    </message>
</context>
<context>
    <name>vx::SortChartDialog</name>
    <message>
        <source>Sort Chart</source>
        <translation>Ordenar el gráfico</translation>
    </message>
    <message>
        <source>Sort on:</source>
        <translation>Ordenar según:</translation>
    </message>
    <message>
        <source>Frequencies</source>
        <translation>Frecuencias</translation>
    </message>
    <message>
        <source>Labels</source>
        <translation>Etiquetas</translation>
    </message>
    <message>
        <source>Order:</source>
        <translation>Orden:</translation>
    </message>
    <message>
        <source>Ascending</source>
        <translation>Ascendente</translation>
    </message>
    <message>
        <source>Descending</source>
        <translation>Descendente</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>vx::TagOptionsDialog</name>
    <message>
        <source>Tag Cloud Options</source>
        <translation>Opciones de la nube de palabras</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>Color del texto</translation>
    </message>
    <message>
        <source>Text Font</source>
        <translation>Fuente del texto</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>Forma</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Advance editing</source>
        <translation>Edición avanzada</translation>
    </message>
    <message>
        <source>Color each with palette:</source>
        <translation>Colorear cada uno con la paleta:</translation>
    </message>
    <message>
        <source>Gradient scheme:</source>
        <translation>Degradado:</translation>
    </message>
    <message>
        <source>Multicolor</source>
        <translation>Multicolor</translation>
    </message>
    <message>
        <source>Warm</source>
        <translation>Cálido</translation>
    </message>
    <message>
        <source>Cool</source>
        <translation>Frío</translation>
    </message>
    <message>
        <source>Gray Scale</source>
        <translation>Escala de grises</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>De:</translation>
    </message>
    <message>
        <source>Middle:</source>
        <translation>Centro:</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>Centro</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>A:</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>Editar...</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Sombra</translation>
    </message>
    <message>
        <source> Bold</source>
        <translation> Negrita</translation>
    </message>
    <message>
        <source> Italic</source>
        <translation> Cursiva</translation>
    </message>
    <message>
        <source>Form:</source>
        <translation>Forma:</translation>
    </message>
    <message>
        <source>Rectangular</source>
        <translation>Rectangular</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>Elipse</translation>
    </message>
    <message>
        <source>Starting position:</source>
        <translation>Posición inicial:</translation>
    </message>
    <message>
        <source>From center</source>
        <translation>Desde el centro</translation>
    </message>
    <message>
        <source>Random</source>
        <translation>Aleatoria</translation>
    </message>
</context>
<context>
    <name>vx::TargetValueDialog</name>
    <message>
        <source>Target value</source>
        <translation>Valor objetivo</translation>
    </message>
    <message>
        <source>Variable:</source>
        <translation>Variable:</translation>
    </message>
    <message>
        <source>Target value:</source>
        <translation>Valor objetivo:</translation>
    </message>
</context>
<context>
    <name>vx::VariableChartWindow</name>
    <message>
        <source>Chart</source>
        <translation>Gráfico</translation>
    </message>
    <message>
        <source>Vertical barchart</source>
        <translation>Gráfico de barras verticales</translation>
    </message>
    <message>
        <source>Horizontal barchart</source>
        <translation>Gráfico de barras horizontales</translation>
    </message>
    <message>
        <source>Pie Chart</source>
        <translation>Gráfico circular</translation>
    </message>
    <message>
        <source>Plot:</source>
        <translation>Representar:</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Frecuencia</translation>
    </message>
    <message>
        <source>Percent</source>
        <translation>Porcentaje</translation>
    </message>
    <message>
        <source>3D View</source>
        <translation>Vista 3D</translation>
    </message>
    <message>
        <source>Edit chart</source>
        <translation>Editar el gráfico</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>Paleta</translation>
    </message>
    <message>
        <source>Change color palette</source>
        <translation>Cambiar la paleta de colores</translation>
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
        <source>Save chart</source>
        <translation>Guardar el gráfico</translation>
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
        <source>Report</source>
        <translation>Informe</translation>
    </message>
    <message>
        <source>Append chart to report
Press SHIFT key to edit/enter description</source>
        <translation>Añadir el gráfico al informe
Mantenga pulsada la tecla MAYÚS para escribir o editar una descripción</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>Elementos</translation>
    </message>
    <message>
        <source>Frequency distribution of </source>
        <translation>Distribución de frecuencias de </translation>
    </message>
    <message>
        <source>Histogram of </source>
        <translation>Histograma de </translation>
    </message>
    <message>
        <source>Box &amp; Whiskers plot of </source>
        <translation>Diagrama de caja y bigotes de </translation>
    </message>
</context>
<context>
    <name>vx::WordByWordWindow</name>
    <message>
        <source>CrosswordsDlg</source>
        <translation>Palabras cruzadas por palabra</translation>
    </message>
    <message>
        <source>Target Items:</source>
        <translation>Elementos objetivo:</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Seach text for keywords</source>
        <translation>Buscar las palabras clave en el texto</translation>
    </message>
    <message>
        <source>Case</source>
        <translation>Caso</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texto</translation>
    </message>
</context>
</TS>
