<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>ClusterCommands</name>
    <message>
        <source>Save cluster as dictionary</source>
        <translation>Guardar el clúster como diccionario</translation>
    </message>
    <message>
        <source>Categorisation model file (*.wmodel)</source>
        <translation>Archivo de modelo de categorización (*.wmodel)</translation>
    </message>
    <message>
        <source>No new items to categorize</source>
        <translation>No hay elementos nuevos que categorizar</translation>
    </message>
    <message>
        <source>Variable name already exists!
Do you want to overwrite %1?</source>
        <translation>¡El nombre de variable ya existe!
¿Desea sobrescribir %1?</translation>
    </message>
    <message>
        <source>Saving dictionary</source>
        <translation>Guardando el diccionario</translation>
    </message>
    <message>
        <source>The variable %1 could not be added to the data file.</source>
        <translation>No se pudo añadir la variable %1 al archivo de datos.</translation>
    </message>
</context>
<context>
    <name>ClusterResults</name>
    <message>
        <source>The cluster file holds %1 items, the item list %2</source>
        <translation>El archivo de clústeres contiene %1 elementos y la lista de elementos %2</translation>
    </message>
</context>
<context>
    <name>CooccurrenceControls</name>
    <message>
        <source>Options </source>
        <translation>Opciones </translation>
    </message>
    <message>
        <source>Dendrogram </source>
        <translation>Dendrograma </translation>
    </message>
    <message>
        <source>Topic Modeling</source>
        <translation>Modelado de temas</translation>
    </message>
    <message>
        <source>Mapping</source>
        <translation>Mapas</translation>
    </message>
    <message>
        <source>Link Analysis</source>
        <translation>Análisis de vínculos</translation>
    </message>
    <message>
        <source>Proximity Plot </source>
        <translation>Gráfico de proximidad </translation>
    </message>
    <message>
        <source>Statistics </source>
        <translation>Estadísticas </translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Stop processing</source>
        <translation>Detener el procesamiento</translation>
    </message>
    <message>
        <source>Clustering</source>
        <translation>Agrupamiento</translation>
    </message>
    <message>
        <source>Keywords/Categories</source>
        <translation>Palabras clave/categorías</translation>
    </message>
    <message>
        <source>Cases/Documents</source>
        <translation>Casos/documentos</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Tipo:</translation>
    </message>
    <message>
        <source>Word co-occurrence - First order</source>
        <translation>Coocurrencia de palabras - primer orden</translation>
    </message>
    <message>
        <source>Co-occurrence profile - Second order</source>
        <translation>Perfil de coocurrencia - segundo orden</translation>
    </message>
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
        <source>Window of n words</source>
        <translation>Ventana de n palabras</translation>
    </message>
    <message>
        <source>Occurrence:</source>
        <translation>Ocurrencia:</translation>
    </message>
    <message>
        <source>Number of words:</source>
        <translation>Número de palabras:</translation>
    </message>
    <message>
        <source>same document</source>
        <translation>mismo documento</translation>
    </message>
    <message>
        <source>same paragraph</source>
        <translation>mismo párrafo</translation>
    </message>
    <message>
        <source>same sentence</source>
        <translation>misma oración</translation>
    </message>
    <message>
        <source>Index:</source>
        <translation>Índice:</translation>
    </message>
    <message>
        <source>Probabilistic</source>
        <translation>Probabilístico</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Estándar</translation>
    </message>
    <message>
        <source>Probabilistic (2)</source>
        <translation>Probabilístico (2)</translation>
    </message>
    <message>
        <source>Remove single word clusters</source>
        <translation>Quitar los clústeres de una sola palabra</translation>
    </message>
    <message>
        <source>Anchored clustering</source>
        <translation>Agrupamiento anclado</translation>
    </message>
    <message>
        <source>Multidimensional scaling options</source>
        <translation>Opciones del escalamiento multidimensional</translation>
    </message>
    <message>
        <source>Real time animation</source>
        <translation>Animación en tiempo real</translation>
    </message>
    <message>
        <source>Tolerance:</source>
        <translation>Tolerancia:</translation>
    </message>
    <message>
        <source>Classical scaling</source>
        <translation>Escalamiento clásico</translation>
    </message>
    <message>
        <source>Randomized location</source>
        <translation>Posición aleatoria</translation>
    </message>
    <message>
        <source>Initial configuration:</source>
        <translation>Configuración inicial:</translation>
    </message>
    <message>
        <source>Seed:</source>
        <translation>Semilla:</translation>
    </message>
    <message>
        <source>History:</source>
        <translation>Historial:</translation>
    </message>
    <message>
        <source>Maximum Iterations:</source>
        <translation>Iteraciones máximas:</translation>
    </message>
    <message>
        <source>Boost cluster grouping</source>
        <translation>Reforzar la agrupación de clústeres</translation>
    </message>
    <message>
        <source>RSQ optimization</source>
        <translation>Optimización del RSQ</translation>
    </message>
    <message>
        <source>Isotonic regression</source>
        <translation>Regresión isotónica</translation>
    </message>
    <message>
        <source>Display:</source>
        <translation>Mostrar:</translation>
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
        <source>Zoom In</source>
        <translation>Acercar</translation>
    </message>
    <message>
        <source>Zoom Reset</source>
        <translation>Restablecer el zoom</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Seach text for keywords</source>
        <translation>Buscar las palabras clave en el texto</translation>
    </message>
    <message>
        <source>Bars</source>
        <translation>Barras</translation>
    </message>
    <message>
        <source>Display dendrogram of keywords</source>
        <translation>Mostrar el dendrograma de las palabras clave</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>Paleta</translation>
    </message>
    <message>
        <source>Change cluster palette</source>
        <translation>Cambiar la paleta de los clústeres</translation>
    </message>
    <message>
        <source>Silhouette</source>
        <translation>Silueta</translation>
    </message>
    <message>
        <source>Display Silhouette Graph</source>
        <translation>Mostrar el gráfico de siluetas</translation>
    </message>
    <message>
        <source>No. clusters:</source>
        <translation>N.º de clústeres:</translation>
    </message>
    <message>
        <source>Save clusters</source>
        <translation>Guardar los clústeres</translation>
    </message>
    <message>
        <source>Save cluster as dictionary</source>
        <translation>Guardar el clúster como diccionario</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Conservar</translation>
    </message>
    <message>
        <source>Append to report</source>
        <translation>Añadir al informe</translation>
    </message>
    <message>
        <source>Crosstab</source>
        <translation>Tabla cruzada</translation>
    </message>
    <message>
        <source>Perform crosstab on cluster solution</source>
        <translation>Hacer una tabla cruzada de la solución de clústeres</translation>
    </message>
    <message>
        <source>Save cluster number in a variable</source>
        <translation>Guardar el número de clúster en una variable</translation>
    </message>
    <message>
        <source>Copy Image to Clipboard</source>
        <translation>Copiar la imagen al portapapeles</translation>
    </message>
    <message>
        <source>Save Image to Disk...</source>
        <translation>Guardar la imagen en el disco...</translation>
    </message>
    <message>
        <source>Print Image...</source>
        <translation>Imprimir la imagen...</translation>
    </message>
    <message>
        <source>Keyword Retrieval...</source>
        <translation>Recuperación de palabras clave...</translation>
    </message>
    <message>
        <source>Save Cluster  into a Category...</source>
        <translation>Guardar el clúster  en una categoría...</translation>
    </message>
    <message>
        <source>Hide menus</source>
        <translation>Ocultar los menús</translation>
    </message>
</context>
<context>
    <name>CooccurrenceWindow</name>
    <message>
        <source>Group the words or categories that occur together</source>
        <translation>Agrupar las palabras o categorías que aparecen juntas</translation>
    </message>
    <message>
        <source>Group the cases that hold the same words or categories</source>
        <translation>Agrupar los casos que contienen las mismas palabras o categorías</translation>
    </message>
    <message>
        <source>Items are close when they occur together, or when they occur with the same other items</source>
        <translation>Los elementos están cerca cuando aparecen juntos o con los mismos otros elementos</translation>
    </message>
    <message>
        <source>The text unit in which two items count as occurring together</source>
        <translation>La unidad de texto en la que dos elementos cuentan como coocurrentes</translation>
    </message>
    <message>
        <source>How many words apart two items may stand</source>
        <translation>Cuántas palabras pueden separar dos elementos</translation>
    </message>
    <message>
        <source>The unit the window of words may not cross</source>
        <translation>La unidad que la ventana de palabras no puede cruzar</translation>
    </message>
    <message>
        <source>The measure of how similar two items are, from 0 to 1</source>
        <translation>La medida de la similitud de dos elementos, de 0 a 1</translation>
    </message>
    <message>
        <source>Leave out the clusters of a single item</source>
        <translation>Omitir los clústeres de un solo elemento</translation>
    </message>
</context>
<context>
    <name>DendrogramTitle</name>
    <message>
        <source>: COSINE</source>
        <translation>: COSENO</translation>
    </message>
    <message>
        <source> Probabilistic</source>
        <translation> Probabilístico</translation>
    </message>
</context>
<context>
    <name>EngineClusteringSource</name>
    <message>
        <source>Computing Cooccurrences</source>
        <translation>Calculando las coocurrencias</translation>
    </message>
</context>
<context>
    <name>LinkDiagram</name>
    <message>
        <source>Error create link</source>
        <translation>Error al crear el vínculo</translation>
    </message>
</context>
<context>
    <name>LinkLayouts</name>
    <message>
        <source>Cannot generate MDS with less than 5 words</source>
        <translation>No se puede generar un escalamiento multidimensional con menos de 5 palabras</translation>
    </message>
</context>
<context>
    <name>ProximityPlotTable</name>
    <message>
        <source>The co-occurrence results are missing (%1 or %2 in %3): compute the co-occurrences again.</source>
        <translation>Faltan los resultados de coocurrencia (%1 o %2 en %3): vuelva a calcular las coocurrencias.</translation>
    </message>
    <message>
        <source>%1 time</source>
        <translation>%1 vez</translation>
    </message>
    <message>
        <source>%1 times</source>
        <translation>%1 veces</translation>
    </message>
    <message>
        <source>%1 appears along with %2 %3, and without it %4.  %5 appears without %6 %7.</source>
        <translation>%1 aparece junto con %2 %3, y sin él %4.  %5 aparece sin %6 %7.</translation>
    </message>
</context>
<context>
    <name>vx::CaseListDialog</name>
    <message>
        <source>List of cases</source>
        <translation>Lista de casos</translation>
    </message>
    <message>
        <source>Add variables:</source>
        <translation>Añadir variables:</translation>
    </message>
    <message>
        <source>Save selected text</source>
        <translation>Guardar el texto seleccionado</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>RTF Document (*.rtf)</source>
        <translation>Documento RTF (*.rtf)</translation>
    </message>
    <message>
        <source>Cannot write "%1": %2</source>
        <translation>No se puede escribir "%1": %2</translation>
    </message>
</context>
<context>
    <name>vx::ConceptMapView2D</name>
    <message>
        <source>2D Concept map</source>
        <translation>Mapa conceptual 2D</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>Elementos</translation>
    </message>
</context>
<context>
    <name>vx::CooccurrenceWindow</name>
    <message>
        <source>Cophenetic = n/a</source>
        <translation>Cofenética = n/d</translation>
    </message>
    <message>
        <source>Matrix is empty.</source>
        <translation>La matriz está vacía.</translation>
    </message>
    <message>
        <source>Cophenetic = %1</source>
        <translation>Cofenética = %1</translation>
    </message>
    <message>
        <source>Read matrix</source>
        <translation>Leyendo la matriz</translation>
    </message>
    <message>
        <source>Set Cluster Color</source>
        <translation>Colores de los clústeres</translation>
    </message>
    <message>
        <source>Paint dendrogram</source>
        <translation>Dibujando el dendrograma</translation>
    </message>
    <message>
        <source>Error boosting clusters</source>
        <translation>Error al reforzar los clústeres</translation>
    </message>
    <message>
        <source> Dendrogram</source>
        <translation> Dendrograma</translation>
    </message>
</context>
<context>
    <name>vx::DiagramEditDialog</name>
    <message>
        <source>Square</source>
        <translation>Cuadrado</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Círculo</translation>
    </message>
    <message>
        <source>Diamond</source>
        <translation>Rombo</translation>
    </message>
    <message>
        <source>Round Square</source>
        <translation>Cuadrado redondeado</translation>
    </message>
    <message>
        <source>Font...</source>
        <translation>Fuente...</translation>
    </message>
    <message>
        <source>Shape:</source>
        <translation>Forma:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Tamaño:</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Color:</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>Fuente:</translation>
    </message>
    <message>
        <source>Nodes</source>
        <translation>Nodos</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>Continuo</translation>
    </message>
    <message>
        <source>Dash</source>
        <translation>Guiones</translation>
    </message>
    <message>
        <source>Dot</source>
        <translation>Puntos</translation>
    </message>
    <message>
        <source>Dash Dot</source>
        <translation>Guion punto</translation>
    </message>
    <message>
        <source>Dash Dot Dot</source>
        <translation>Guion punto punto</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>Estilo:</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Vínculos</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>vx::DiagramSelectionDialog</name>
    <message>
        <source>Selection dialog</source>
        <translation>Selección</translation>
    </message>
    <message>
        <source>Source List:</source>
        <translation>Lista de origen:</translation>
    </message>
    <message>
        <source>Destination List:</source>
        <translation>Lista de destino:</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Short Target Items Only</source>
        <translation>Solo elementos objetivo cortos</translation>
    </message>
    <message>
        <source>Target Only</source>
        <translation>Solo el objetivo</translation>
    </message>
    <message>
        <source>Primary Links</source>
        <translation>Vínculos primarios</translation>
    </message>
    <message>
        <source>Secondary Links</source>
        <translation>Vínculos secundarios</translation>
    </message>
    <message>
        <source>Direct Links Only</source>
        <translation>Solo vínculos directos</translation>
    </message>
    <message>
        <source>Number of Nodes:</source>
        <translation>Número de nodos:</translation>
    </message>
    <message>
        <source>Similarity:</source>
        <translation>Similitud:</translation>
    </message>
    <message>
        <source>Number of Links:</source>
        <translation>Número de vínculos:</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
</context>
<context>
    <name>vx::DiagramSizingDialog</name>
    <message>
        <source>Edit size of nodes, links, and texts</source>
        <translation>Editar el tamaño de los nodos, vínculos y textos</translation>
    </message>
    <message>
        <source>Node:</source>
        <translation>Nodo:</translation>
    </message>
    <message>
        <source>Node Text:</source>
        <translation>Texto de los nodos:</translation>
    </message>
    <message>
        <source>Link Text:</source>
        <translation>Texto de los vínculos:</translation>
    </message>
    <message>
        <source>Link:</source>
        <translation>Vínculo:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>vx::DiagramStylesDialog</name>
    <message>
        <source>EditBlocksDlg</source>
        <translation>Estilos de bloques y vínculos</translation>
    </message>
    <message>
        <source>Square</source>
        <translation>Cuadrado</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Círculo</translation>
    </message>
    <message>
        <source>Diamond</source>
        <translation>Rombo</translation>
    </message>
    <message>
        <source>Round Square</source>
        <translation>Cuadrado redondeado</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Fuente</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Color:</translation>
    </message>
    <message>
        <source>Shape:</source>
        <translation>Forma:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Tamaño:</translation>
    </message>
    <message>
        <source>Edit Blocks</source>
        <translation>Editar los bloques</translation>
    </message>
    <message>
        <source>Sample font</source>
        <translation>Ejemplo de fuente</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>Continuo</translation>
    </message>
    <message>
        <source>Dash</source>
        <translation>Guiones</translation>
    </message>
    <message>
        <source>Dot</source>
        <translation>Puntos</translation>
    </message>
    <message>
        <source>Dash Dot</source>
        <translation>Guion punto</translation>
    </message>
    <message>
        <source>Dash Dot Dot</source>
        <translation>Guion punto punto</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>Estilo:</translation>
    </message>
    <message>
        <source>Edit Links</source>
        <translation>Editar los vínculos</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>vx::LinkDiagramWindow</name>
    <message>
        <source>Page Settings</source>
        <translation>Configurar página</translation>
    </message>
    <message>
        <source>Diagram Print Preview</source>
        <translation>Vista previa de impresión del diagrama</translation>
    </message>
    <message>
        <source>Computing force based graph</source>
        <translation>Calculando el grafo por fuerzas</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Select Items</source>
        <translation>Elegir los elementos</translation>
    </message>
    <message>
        <source>Add more links</source>
        <translation>Añadir más vínculos</translation>
    </message>
    <message>
        <source>Select association strengths</source>
        <translation>Elegir las fuerzas de asociación</translation>
    </message>
    <message>
        <source>Update display (remove hidden links and unconnected nodes)</source>
        <translation>Actualizar la vista (quitar los vínculos ocultos y los nodos sin conexión)</translation>
    </message>
    <message>
        <source>Update display</source>
        <translation>Actualizar la vista</translation>
    </message>
    <message>
        <source>MDS</source>
        <translation>MDS</translation>
    </message>
    <message>
        <source>Mutlidimensional Scaling Chart</source>
        <translation>Gráfico del escalamiento multidimensional</translation>
    </message>
    <message>
        <source>Force</source>
        <translation>Fuerzas</translation>
    </message>
    <message>
        <source>Force based diagram</source>
        <translation>Diagrama por fuerzas</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Círculo</translation>
    </message>
    <message>
        <source>Circular graph</source>
        <translation>Grafo circular</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Selección</translation>
    </message>
    <message>
        <source>Selection tool</source>
        <translation>Herramienta de selección</translation>
    </message>
    <message>
        <source>Pan</source>
        <translation>Desplazar</translation>
    </message>
    <message>
        <source>Move image</source>
        <translation>Mover la imagen</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Ajustar</translation>
    </message>
    <message>
        <source>Fit in window</source>
        <translation>Ajustar a la ventana</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Acercar</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Alejar</translation>
    </message>
    <message>
        <source>Values</source>
        <translation>Valores</translation>
    </message>
    <message>
        <source>Show association strengths</source>
        <translation>Mostrar las fuerzas de asociación</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Delete selected items</source>
        <translation>Eliminar los elementos seleccionados</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Edit selected items</source>
        <translation>Editar los elementos seleccionados</translation>
    </message>
    <message>
        <source>Retrieve</source>
        <translation>Recuperar</translation>
    </message>
    <message>
        <source>Keyword retrieval</source>
        <translation>Recuperación de palabras clave</translation>
    </message>
    <message>
        <source>Sizes</source>
        <translation>Tamaños</translation>
    </message>
    <message>
        <source>Edit size of nodes, links, and texts</source>
        <translation>Editar el tamaño de los nodos, vínculos y textos</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Save diagram to disk</source>
        <translation>Guardar el diagrama en el disco</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Print Diagram</source>
        <translation>Imprimir el diagrama</translation>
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
        <source>Zoom region</source>
        <translation>Zoom a una zona</translation>
    </message>
    <message>
        <source>Zoom to a selected region</source>
        <translation>Ampliar la zona seleccionada</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Informe</translation>
    </message>
    <message>
        <source>Save to Report Manager</source>
        <translation>Guardar en el gestor de informes</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>Previous diagram</source>
        <translation>Diagrama anterior</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Next diagram</source>
        <translation>Diagrama siguiente</translation>
    </message>
    <message>
        <source>Copy as bitmap</source>
        <translation>Copiar como mapa de bits</translation>
    </message>
    <message>
        <source>Copy as metafile</source>
        <translation>Copiar como metarchivo</translation>
    </message>
    <message>
        <source>Hide menus</source>
        <translation>Ocultar los menús</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>Editar...</translation>
    </message>
    <message>
        <source>Retrieve...</source>
        <translation>Recuperar...</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Reemplazar</translation>
    </message>
    <message>
        <source>One level</source>
        <translation>Un nivel</translation>
    </message>
    <message>
        <source>Two Levels</source>
        <translation>Dos niveles</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Two levels</source>
        <translation>Dos niveles</translation>
    </message>
    <message>
        <source>Get Neighbors</source>
        <translation>Obtener los vecinos</translation>
    </message>
    <message>
        <source>Filter out links and blocks</source>
        <translation>Filtrar los vínculos y los bloques</translation>
    </message>
    <message>
        <source>Go to Link Analysis page</source>
        <translation>Ir a la página Análisis de vínculos</translation>
    </message>
    <message>
        <source>Link Analysis</source>
        <translation>Análisis de vínculos</translation>
    </message>
    <message>
        <source>Error on %1</source>
        <translation>Error en %1</translation>
    </message>
</context>
<context>
    <name>vx::MapChartOptionsDialog</name>
    <message>
        <source>Chart Options</source>
        <translation>Opciones del gráfico</translation>
    </message>
    <message>
        <source>Background color:</source>
        <translation>Color de fondo:</translation>
    </message>
    <message>
        <source>Title font...</source>
        <translation>Fuente del título...</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Título:</translation>
    </message>
    <message>
        <source>Label font...</source>
        <translation>Fuente de las etiquetas...</translation>
    </message>
    <message>
        <source>Labels:</source>
        <translation>Etiquetas:</translation>
    </message>
    <message>
        <source>Transparent labels</source>
        <translation>Etiquetas transparentes</translation>
    </message>
    <message>
        <source>Label color:</source>
        <translation>Color de las etiquetas:</translation>
    </message>
    <message>
        <source>Label frame</source>
        <translation>Marco de las etiquetas</translation>
    </message>
    <message>
        <source>Show points</source>
        <translation>Mostrar los puntos</translation>
    </message>
    <message>
        <source>Point size:</source>
        <translation>Tamaño de los puntos:</translation>
    </message>
    <message>
        <source>Point style:</source>
        <translation>Estilo de los puntos:</translation>
    </message>
    <message>
        <source>Show walls</source>
        <translation>Mostrar las paredes</translation>
    </message>
    <message>
        <source>Transparent walls</source>
        <translation>Paredes transparentes</translation>
    </message>
    <message>
        <source>Dark 3D</source>
        <translation>3D oscuro</translation>
    </message>
</context>
<context>
    <name>vx::MappingPage</name>
    <message>
        <source>n/a</source>
        <translation>n/d</translation>
    </message>
    <message>
        <source>RECORDING!</source>
        <translation>¡GRABANDO!</translation>
    </message>
    <message>
        <source>New random location</source>
        <translation>Nueva posición aleatoria</translation>
    </message>
    <message>
        <source>Keep clustering structure</source>
        <translation>Conservar la estructura de los clústeres</translation>
    </message>
    <message>
        <source>Show link strengths</source>
        <translation>Mostrar la fuerza de los vínculos</translation>
    </message>
    <message>
        <source>Bubble chart</source>
        <translation>Gráfico de burbujas</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Girar</translation>
    </message>
    <message>
        <source>Animated rotation</source>
        <translation>Rotación animada</translation>
    </message>
    <message>
        <source>Start/Stop video recording</source>
        <translation>Iniciar/detener la grabación de vídeo</translation>
    </message>
    <message>
        <source>Show walls</source>
        <translation>Mostrar las paredes</translation>
    </message>
    <message>
        <source>Show base lines</source>
        <translation>Mostrar las líneas de base</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Alejar</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Copiar al portapapeles</translation>
    </message>
    <message>
        <source>Save map to disk</source>
        <translation>Guardar el mapa en el disco</translation>
    </message>
    <message>
        <source>Print map</source>
        <translation>Imprimir el mapa</translation>
    </message>
    <message>
        <source>Append to report</source>
        <translation>Añadir al informe</translation>
    </message>
    <message>
        <source>Chart options</source>
        <translation>Opciones del gráfico</translation>
    </message>
    <message>
        <source>No. clusters:</source>
        <translation>N.º de clústeres:</translation>
    </message>
    <message>
        <source>3D Concept map</source>
        <translation>Mapa conceptual 3D</translation>
    </message>
    <message>
        <source>Thin lines</source>
        <translation>Líneas finas</translation>
    </message>
    <message>
        <source>Link strength:</source>
        <translation>Fuerza de los vínculos:</translation>
    </message>
    <message>
        <source> Stress = %1   Iteration: %2</source>
        <translation> Estrés = %1   Iteración: %2</translation>
    </message>
    <message>
        <source> Scaling failed (%1): the map shows where it stopped.</source>
        <translation> El escalamiento falló (%1): el mapa muestra dónde se detuvo.</translation>
    </message>
    <message>
        <source> Stress = %1    R² = %2  Time: %3</source>
        <translation> Estrés = %1    R² = %2  Tiempo: %3</translation>
    </message>
    <message>
        <source>Stress = %1    R² = %2</source>
        <translation>Estrés = %1    R² = %2</translation>
    </message>
    <message>
        <source>2D Concept map</source>
        <translation>Mapa conceptual 2D</translation>
    </message>
</context>
<context>
    <name>vx::ProximityPlotWindow</name>
    <message>
        <source>Proximity plot</source>
        <translation>Gráfico de proximidad</translation>
    </message>
    <message>
        <source>Target:</source>
        <translation>Objetivo:</translation>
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
        <source>100% Stacked bar</source>
        <translation>Barras apiladas al 100 %</translation>
    </message>
    <message>
        <source>Dual bar chart</source>
        <translation>Gráfico de barras doble</translation>
    </message>
    <message>
        <source>Sort alphabetically</source>
        <translation>Ordenar alfabéticamente</translation>
    </message>
    <message>
        <source>Items...</source>
        <translation>Elementos...</translation>
    </message>
    <message>
        <source>Item Selection</source>
        <translation>Selección de elementos</translation>
    </message>
    <message>
        <source>Retrieve</source>
        <translation>Recuperar</translation>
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
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Save proximity plot to disk</source>
        <translation>Guardar el gráfico de proximidad en el disco</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Print proximity plot</source>
        <translation>Imprimir el gráfico de proximidad</translation>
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
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Edit 3D Map</source>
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
        <source>Plot</source>
        <translation>Gráfico</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tabla</translation>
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
        <source>TARGET</source>
        <translation>OBJETIVO</translation>
    </message>
    <message>
        <source>KEYWORD</source>
        <translation>PALABRA CLAVE</translation>
    </message>
    <message>
        <source>CO-OCCURS</source>
        <translation>COOCURRE</translation>
    </message>
    <message>
        <source>DO NOT</source>
        <translation>NO COOCURRE</translation>
    </message>
    <message>
        <source>IS ABSENT</source>
        <translation>ESTÁ AUSENTE</translation>
    </message>
    <message>
        <source>STRENGTH</source>
        <translation>FUERZA</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>Quitar %1</translation>
    </message>
    <message>
        <source>Add %1 to target items</source>
        <translation>Añadir %1 a los elementos objetivo</translation>
    </message>
    <message>
        <source>Add %1 to target items &amp;&amp; replace %2</source>
        <translation>Añadir %1 a los elementos objetivo &amp;&amp; reemplazar %2</translation>
    </message>
    <message>
        <source>Retrieve segments with %1 and %2</source>
        <translation>Recuperar los segmentos con %1 y %2</translation>
    </message>
    <message>
        <source>Co-occurrences with %1</source>
        <translation>Coocurrencias con %1</translation>
    </message>
    <message>
        <source>Cooccurrence table</source>
        <translation>Tabla de coocurrencias</translation>
    </message>
</context>
<context>
    <name>vx::SelectCloseDialog</name>
    <message>
        <source>Item Selection</source>
        <translation>Selección de elementos</translation>
    </message>
    <message>
        <source>Automatically select the</source>
        <translation>Elegir automáticamente los</translation>
    </message>
    <message>
        <source>highest items</source>
        <translation>elementos más altos</translation>
    </message>
    <message>
        <source>for each target</source>
        <translation>para cada objetivo</translation>
    </message>
    <message>
        <source>across all targets</source>
        <translation>para todos los objetivos</translation>
    </message>
    <message>
        <source>Manually select items</source>
        <translation>Elegir los elementos manualmente</translation>
    </message>
</context>
<context>
    <name>vx::SilhouetteWindow</name>
    <message>
        <source>Silhouette Analysis</source>
        <translation>Análisis de siluetas</translation>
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
        <source>Append to report</source>
        <translation>Añadir al informe</translation>
    </message>
    <message>
        <source>Append table to report</source>
        <translation>Añadir la tabla al informe</translation>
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
        <source>Palette</source>
        <translation>Paleta</translation>
    </message>
    <message>
        <source>Choose color palette</source>
        <translation>Elegir la paleta de colores</translation>
    </message>
    <message>
        <source>Edit chart</source>
        <translation>Editar el gráfico</translation>
    </message>
    <message>
        <source>All cluster counts</source>
        <translation>Todos los números de clústeres</translation>
    </message>
    <message>
        <source>No. clusters:</source>
        <translation>N.º de clústeres:</translation>
    </message>
    <message>
        <source>Double-click to copy the report lines</source>
        <translation>Haga doble clic para copiar las líneas del informe</translation>
    </message>
    <message>
        <source>ITEM</source>
        <translation>ELEMENTO</translation>
    </message>
    <message>
        <source>CLUSTER</source>
        <translation>CLÚSTER</translation>
    </message>
    <message>
        <source>SILHOUETTE</source>
        <translation>SILUETA</translation>
    </message>
    <message>
        <source>ALTERNATE</source>
        <translation>CLÚSTER ALTERNATIVO</translation>
    </message>
    <message>
        <source>SCORE</source>
        <translation>PUNTUACIÓN</translation>
    </message>
    <message>
        <source>ALTERNATE ITEMS</source>
        <translation>ELEMENTOS DEL CLÚSTER ALTERNATIVO</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Gráfico</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tabla</translation>
    </message>
    <message>
        <source>Pas possible</source>
        <translation>No es posible</translation>
    </message>
    <message>
        <source>Average Silhouette Coefficient = %1  (%2 misclassified)</source>
        <translation>Coeficiente de silueta medio = %1  (%2 mal clasificados)</translation>
    </message>
</context>
<context>
    <name>vx::StatisticsPage</name>
    <message>
        <source>Cooccurrence Matrix</source>
        <translation>Matriz de coocurrencias</translation>
    </message>
    <message>
        <source>Similarity Matrix</source>
        <translation>Matriz de similitud</translation>
    </message>
    <message>
        <source>Cluster Analysis Statistics</source>
        <translation>Estadísticas del análisis de clústeres</translation>
    </message>
    <message>
        <source>Clustering Analysis Statistics</source>
        <translation>Estadísticas del agrupamiento</translation>
    </message>
    <message>
        <source>Cooccurrences frequencies</source>
        <translation>Frecuencias de coocurrencia</translation>
    </message>
    <message>
        <source>Cooccurrence frequencies table</source>
        <translation>Tabla de frecuencias de coocurrencia</translation>
    </message>
    <message>
        <source>Full Matrix</source>
        <translation>Matriz completa</translation>
    </message>
    <message>
        <source>Save statistics to disk</source>
        <translation>Guardar las estadísticas en el disco</translation>
    </message>
    <message>
        <source>Save network data file</source>
        <translation>Guardar un archivo de datos de red</translation>
    </message>
    <message>
        <source>Print statistics</source>
        <translation>Imprimir las estadísticas</translation>
    </message>
    <message>
        <source>Append to report</source>
        <translation>Añadir al informe</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Create cooccurrence frequency table</source>
        <translation>Crear la tabla de frecuencias de coocurrencia</translation>
    </message>
    <message>
        <source>Save word count table to disk</source>
        <translation>Guardar la tabla de recuentos en el disco</translation>
    </message>
    <message>
        <source>Min Freq:</source>
        <translation>Frec. mín.:</translation>
    </message>
    <message>
        <source>Guidelines</source>
        <translation>Líneas guía</translation>
    </message>
    <message>
        <source>Chart selected rows</source>
        <translation>Graficar las filas seleccionadas</translation>
    </message>
    <message>
        <source>Print word count table</source>
        <translation>Imprimir la tabla de recuentos</translation>
    </message>
    <message>
        <source>FREQUENCY</source>
        <translation>FRECUENCIA</translation>
    </message>
    <message>
        <source>JACCARD</source>
        <translation>JACCARD</translation>
    </message>
    <message>
        <source>NO CASES</source>
        <translation>N.º DE CASOS</translation>
    </message>
    <message>
        <source>% CASES</source>
        <translation>% DE CASOS</translation>
    </message>
    <message>
        <source>Cooccurrences</source>
        <translation>Coocurrencias</translation>
    </message>
    <message>
        <source>Similarity</source>
        <translation>Similitud</translation>
    </message>
    <message>
        <source>Agglomeration</source>
        <translation>Aglomeración</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Estadísticas</translation>
    </message>
    <message>
        <source>No pair meet frequency criterion</source>
        <translation>Ningún par cumple el criterio de frecuencia</translation>
    </message>
    <message>
        <source>UCINET file (*.dl)</source>
        <translation>Archivo UCINET (*.dl)</translation>
    </message>
    <message>
        <source>Pajek Network (*.net)</source>
        <translation>Red Pajek (*.net)</translation>
    </message>
    <message>
        <source>NetDraw (*.vna)</source>
        <translation>NetDraw (*.vna)</translation>
    </message>
    <message>
        <source>NetMiner (*.ntf)</source>
        <translation>NetMiner (*.ntf)</translation>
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
        <source>Selected cells</source>
        <translation>Celdas seleccionadas</translation>
    </message>
    <message>
        <source>Decimal places</source>
        <translation>Decimales</translation>
    </message>
    <message>
        <source>Increase</source>
        <translation>Aumentar</translation>
    </message>
    <message>
        <source>Decrease</source>
        <translation>Disminuir</translation>
    </message>
    <message>
        <source>Please select rows to chart</source>
        <translation>Seleccione las filas que desea graficar</translation>
    </message>
</context>
</TS>
