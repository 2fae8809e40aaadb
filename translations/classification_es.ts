<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>ClassificationApply</name>
    <message>
        <source>Document files (*.pdf *.rtf *.txt *.doc *.htm *.html *.wri *.wpd);;Acrobat PDF (*.pdf);;Rich Text Format (*.rtf);;MS Word (*.doc);;WordPerfect (*.wpd);;HTML (*.htm *.html);;Ascii file (*.txt);;All (*)</source>
        <translation>Archivos de documentos (*.pdf *.rtf *.txt *.doc *.htm *.html *.wri *.wpd);;Acrobat PDF (*.pdf);;Rich Text Format (*.rtf);;MS Word (*.doc);;WordPerfect (*.wpd);;HTML (*.htm *.html);;Archivo de texto ASCII (*.txt);;Todos (*)</translation>
    </message>
    <message>
        <source>Marrowby or Ferrolt file (*.wpj *.qpj);;Ferrolt 1.0 to 2.5 data file (*.dbf)</source>
        <translation>Archivo Marrowby o Ferrolt (*.wpj *.qpj);;Archivo de datos Ferrolt 1.0 a 2.5 (*.dbf)</translation>
    </message>
    <message>
        <source>Cannot read %1</source>
        <translation>No se puede leer %1</translation>
    </message>
    <message>
        <source>Classify:</source>
        <translation>Clasificar:</translation>
    </message>
    <message>
        <source>Single document</source>
        <translation>Documento único</translation>
    </message>
    <message>
        <source>List of documents</source>
        <translation>Lista de documentos</translation>
    </message>
    <message>
        <source>Current data file</source>
        <translation>Archivo de datos actual</translation>
    </message>
    <message>
        <source>External data file</source>
        <translation>Archivo de datos externo</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Abrir archivo</translation>
    </message>
    <message>
        <source>Edit list</source>
        <translation>Editar la lista</translation>
    </message>
    <message>
        <source>Classify</source>
        <translation>Clasificar</translation>
    </message>
    <message>
        <source>Store classification results in datafile</source>
        <translation>Guardar los resultados de la clasificación en el archivo de datos</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>File not found!</source>
        <translation>¡Archivo no encontrado!</translation>
    </message>
    <message>
        <source>Case</source>
        <translation>Caso</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Classification</source>
        <translation>Clasificación</translation>
    </message>
    <message>
        <source>Open document</source>
        <translation>Documento abierto</translation>
    </message>
    <message>
        <source>Error during the classification</source>
        <translation>Error durante la clasificación</translation>
    </message>
    <message>
        <source>The new variables could not be added to the data file.</source>
        <translation>No se pudieron añadir las variables nuevas al archivo de datos.</translation>
    </message>
    <message>
        <source>The values of %1 cases could not be saved in %2: %3</source>
        <translation>No se pudieron guardar los valores de %1 casos en %2: %3</translation>
    </message>
</context>
<context>
    <name>ClassificationHistory</name>
    <message>
        <source>Nominal Accuracy</source>
        <translation>Exactitud nominal</translation>
    </message>
    <message>
        <source>Ordinal Accuracy</source>
        <translation>Exactitud ordinal</translation>
    </message>
    <message>
        <source>Precision</source>
        <translation>Precisión</translation>
    </message>
    <message>
        <source>Recall</source>
        <translation>Exhaustividad</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>Características</translation>
    </message>
    <message>
        <source>Number of features</source>
        <translation>Número de características</translation>
    </message>
</context>
<context>
    <name>ClassificationOutput</name>
    <message>
        <source>Save predictors table</source>
        <translation>Guardar la tabla de predictores</translation>
    </message>
    <message>
        <source>List of predictors</source>
        <translation>Lista de predictores</translation>
    </message>
    <message>
        <source>Relationship of features with %1</source>
        <translation>Relación de las características con %1</translation>
    </message>
    <message>
        <source>Save History Table</source>
        <translation>Guardar la tabla del historial</translation>
    </message>
    <message>
        <source>History table</source>
        <translation>Tabla del historial</translation>
    </message>
    <message>
        <source>Classification history</source>
        <translation>Historial de la clasificación</translation>
    </message>
    <message>
        <source>Save Classification Table</source>
        <translation>Guardar la tabla de clasificación</translation>
    </message>
    <message>
        <source>Document Classification Results</source>
        <translation>Resultados de la clasificación de documentos</translation>
    </message>
    <message>
        <source>Classification</source>
        <translation>Clasificación</translation>
    </message>
    <message>
        <source>Error lists</source>
        <translation>Listas de errores</translation>
    </message>
    <message>
        <source>Review errors</source>
        <translation>Revisar los errores</translation>
    </message>
    <message>
        <source>Confusion Matrix</source>
        <translation>Matriz de confusión</translation>
    </message>
    <message>
        <source>Distribution of %1 across %2</source>
        <translation>Distribución de %1 según %2</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Guardar...</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Imprimir...</translation>
    </message>
    <message>
        <source>Append to report</source>
        <translation>Añadir al informe</translation>
    </message>
    <message>
        <source>Copy table as text</source>
        <translation>Copiar la tabla como texto</translation>
    </message>
    <message>
        <source>Copy table as HTML</source>
        <translation>Copiar la tabla como HTML</translation>
    </message>
    <message>
        <source>Copy table as picture</source>
        <translation>Copiar la tabla como imagen</translation>
    </message>
    <message>
        <source>Copy as bitmap</source>
        <translation>Copiar como mapa de bits</translation>
    </message>
</context>
<context>
    <name>ClassificationPages</name>
    <message>
        <source>Variable to predict:</source>
        <translation>Variable a predecir:</translation>
    </message>
    <message>
        <source>Leave one out</source>
        <translation>Dejar uno fuera (leave-one-out)</translation>
    </message>
    <message>
        <source>20 folds crossvalidation</source>
        <translation>Validación cruzada de 20 pliegues</translation>
    </message>
    <message>
        <source>10 folds crossvalidation</source>
        <translation>Validación cruzada de 10 pliegues</translation>
    </message>
    <message>
        <source>5 folds crossvalidation</source>
        <translation>Validación cruzada de 5 pliegues</translation>
    </message>
    <message>
        <source>External data</source>
        <translation>Datos externos</translation>
    </message>
    <message>
        <source>Validation:</source>
        <translation>Validación:</translation>
    </message>
    <message>
        <source>RUN</source>
        <translation>EJECUTAR</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Based on:</source>
        <translation>Basado en:</translation>
    </message>
    <message>
        <source>Occurrence</source>
        <translation>Aparición</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Frecuencia</translation>
    </message>
    <message>
        <source>Pct of words</source>
        <translation>% de palabras</translation>
    </message>
    <message>
        <source>Show:</source>
        <translation>Mostrar:</translation>
    </message>
    <message>
        <source>Select...</source>
        <translation>Seleccionar...</translation>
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
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Global Chi²</source>
        <translation>Chi² global</translation>
    </message>
    <message>
        <source>Max Chi²</source>
        <translation>Chi² máx.</translation>
    </message>
    <message>
        <source>Biserial</source>
        <translation>Biserial</translation>
    </message>
    <message>
        <source>Predict</source>
        <translation>Predicción</translation>
    </message>
    <message>
        <source>Select Features</source>
        <translation>Selección de características</translation>
    </message>
    <message>
        <source>Class order</source>
        <translation>Orden de las clases</translation>
    </message>
    <message>
        <source>Bars in the order of the classes (up: sorted on their values)</source>
        <translation>Barras en el orden de las clases (pulsado: ordenadas por sus valores)</translation>
    </message>
    <message>
        <source>Below</source>
        <translation>Debajo</translation>
    </message>
    <message>
        <source>Chart below the table</source>
        <translation>Gráfico debajo de la tabla</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>A la derecha</translation>
    </message>
    <message>
        <source>Chart right of the table</source>
        <translation>Gráfico a la derecha de la tabla</translation>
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
        <source>Report</source>
        <translation>Informe</translation>
    </message>
    <message>
        <source>Append chart to report
Press SHIFT key to edit/enter description</source>
        <translation>Añadir el gráfico al informe
Pulse MAYÚS para escribir o editar la descripción</translation>
    </message>
    <message>
        <source>Naive Bayes</source>
        <translation>Bayes ingenuo</translation>
    </message>
    <message>
        <source>K-Nearest Neighbour</source>
        <translation>k vecinos más cercanos</translation>
    </message>
    <message>
        <source>No.:</source>
        <translation>N.º:</translation>
    </message>
    <message>
        <source>Learn using:</source>
        <translation>Aprender con:</translation>
    </message>
    <message>
        <source>Case occurrence</source>
        <translation>Aparición en el caso</translation>
    </message>
    <message>
        <source>Keyword frequency</source>
        <translation>Frecuencia de palabras clave</translation>
    </message>
    <message>
        <source>Percentage of words</source>
        <translation>Porcentaje de palabras</translation>
    </message>
    <message>
        <source>Percentage of keywords</source>
        <translation>Porcentaje de palabras clave</translation>
    </message>
    <message>
        <source>Feature weighting:</source>
        <translation>Ponderación de características:</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguna</translation>
    </message>
    <message>
        <source>x IDF</source>
        <translation>x IDF</translation>
    </message>
    <message>
        <source>Chi-square</source>
        <translation>Chi-cuadrado</translation>
    </message>
    <message>
        <source>Max-chi2</source>
        <translation>Chi-cuadrado máx.</translation>
    </message>
    <message>
        <source>Uniform Prior</source>
        <translation>Probabilidad a priori uniforme</translation>
    </message>
    <message>
        <source>Weighted ordinal score</source>
        <translation>Puntuación ordinal ponderada</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Ejecutar</translation>
    </message>
    <message>
        <source>Publish</source>
        <translation>Publicar</translation>
    </message>
    <message>
        <source>Export classsification model to disk</source>
        <translation>Exportar el modelo de clasificación al disco</translation>
    </message>
    <message>
        <source>Confusion Matrix</source>
        <translation>Matriz de confusión</translation>
    </message>
    <message>
        <source>Error lists</source>
        <translation>Listas de errores</translation>
    </message>
    <message>
        <source>Review errors</source>
        <translation>Revisar los errores</translation>
    </message>
    <message>
        <source>Learn &amp;&amp; Test</source>
        <translation>Aprendizaje &amp;&amp; prueba</translation>
    </message>
    <message>
        <source>Class:</source>
        <translation>Clase:</translation>
    </message>
    <message>
        <source>&lt;all classes&gt;</source>
        <translation>&lt;todas las clases&gt;</translation>
    </message>
    <message>
        <source>Experiment</source>
        <translation>Experimento</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Método</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Parámetros</translation>
    </message>
    <message>
        <source>No. of Features</source>
        <translation>N.º de características</translation>
    </message>
    <message>
        <source>Selection method</source>
        <translation>Método de selección</translation>
    </message>
    <message>
        <source>Validation</source>
        <translation>Validación</translation>
    </message>
    <message>
        <source>Nominal Accuracy</source>
        <translation>Exactitud nominal</translation>
    </message>
    <message>
        <source>Ordinal Accuracy</source>
        <translation>Exactitud ordinal</translation>
    </message>
    <message>
        <source>Precision</source>
        <translation>Precisión</translation>
    </message>
    <message>
        <source>Recall</source>
        <translation>Exhaustividad</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tabla</translation>
    </message>
    <message>
        <source>Plot:</source>
        <translation>Trazar:</translation>
    </message>
    <message>
        <source>by:</source>
        <translation>según:</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>Gráfico</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historial</translation>
    </message>
</context>
<context>
    <name>ClassificationPublish</name>
    <message>
        <source>The text-processing setup is not available.</source>
        <translation>La configuración del procesamiento de textos no está disponible.</translation>
    </message>
    <message>
        <source>Export classsification model to disk</source>
        <translation>Exportar el modelo de clasificación al disco</translation>
    </message>
    <message>
        <source>Classification model (*.wclas)</source>
        <translation>Modelo de clasificación (*.wclas)</translation>
    </message>
    <message>
        <source>The model could not be written.</source>
        <translation>No se pudo escribir el modelo.</translation>
    </message>
</context>
<context>
    <name>ExperimentTable</name>
    <message>
        <source>The file is empty</source>
        <translation>El archivo está vacío</translation>
    </message>
    <message>
        <source>The file is not a table: its first line gives no size</source>
        <translation>El archivo no es una tabla: su primera línea no indica ningún tamaño</translation>
    </message>
</context>
<context>
    <name>PermuteDialog</name>
    <message>
        <source>Option permutation (%1 settings)</source>
        <translation>Permutación de opciones (%1 configuraciones)</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Copy as Metafile</source>
        <translation>Copiar como metarchivo</translation>
    </message>
    <message>
        <source>Edit chart...</source>
        <translation>Editar el gráfico...</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Imprimir...</translation>
    </message>
</context>
<context>
    <name>StoreResults</name>
    <message>
        <source>Do you want to create %1 new variables and overwrite %2 existing variables?</source>
        <translation>¿Desea crear %1 variables nuevas y sobrescribir %2 variables existentes?</translation>
    </message>
    <message>
        <source>Do you want to create %1 new variables and overwrite %2 existing variable?</source>
        <translation>¿Desea crear %1 variables nuevas y sobrescribir %2 variable existente?</translation>
    </message>
    <message>
        <source>Do you want to create %1 new variable and overwrite %2 existing variables?</source>
        <translation>¿Desea crear %1 variable nueva y sobrescribir %2 variables existentes?</translation>
    </message>
    <message>
        <source>Do you want to create %1 new variable and overwrite %2 existing variable?</source>
        <translation>¿Desea crear %1 variable nueva y sobrescribir %2 variable existente?</translation>
    </message>
    <message>
        <source>Do you want to create %1 new variables?</source>
        <translation>¿Desea crear %1 variables nuevas?</translation>
    </message>
    <message>
        <source>Do you want to create %1 new variable?</source>
        <translation>¿Desea crear %1 variable nueva?</translation>
    </message>
    <message>
        <source>Do you want to overwrite %1 existing variables?</source>
        <translation>¿Desea sobrescribir %1 variables existentes?</translation>
    </message>
    <message>
        <source>Do you want to overwrite %1 existing variable?</source>
        <translation>¿Desea sobrescribir %1 variable existente?</translation>
    </message>
    <message>
        <source>Do you want to store the results?</source>
        <translation>¿Desea guardar los resultados?</translation>
    </message>
</context>
<context>
    <name>ValidationResults</name>
    <message>
        <source>Correct =</source>
        <translation>Correctos =</translation>
    </message>
    <message>
        <source>Incorrect =</source>
        <translation>Incorrectos =</translation>
    </message>
    <message>
        <source>Average precision =</source>
        <translation>Precisión media =</translation>
    </message>
    <message>
        <source>Average recall =</source>
        <translation>Exhaustividad media =</translation>
    </message>
    <message>
        <source>Nominal Accuracy =</source>
        <translation>Exactitud nominal =</translation>
    </message>
    <message>
        <source>F1 =</source>
        <translation>F1 =</translation>
    </message>
    <message>
        <source>Ordinal Accuracy =</source>
        <translation>Exactitud ordinal =</translation>
    </message>
</context>
<context>
    <name>vx::ClassificationWindow</name>
    <message>
        <source>Change value...</source>
        <translation>Cambiar el valor...</translation>
    </message>
    <message>
        <source> Select variables...</source>
        <translation> Seleccionar variables...</translation>
    </message>
    <message>
        <source>Automatic Document Classification</source>
        <translation>Clasificación automática de documentos</translation>
    </message>
    <message>
        <source>Error when clearing data</source>
        <translation>Error al borrar los datos</translation>
    </message>
    <message>
        <source>Initializing</source>
        <translation>Inicializando</translation>
    </message>
    <message>
        <source>Collecting data</source>
        <translation>Recopilando datos</translation>
    </message>
    <message>
        <source>Line #%1</source>
        <translation>Línea n.º %1</translation>
    </message>
    <message>
        <source>&lt;all classes&gt;</source>
        <translation>&lt;todas las clases&gt;</translation>
    </message>
    <message>
        <source>&lt;selected&gt;</source>
        <translation>&lt;seleccionadas&gt;</translation>
    </message>
    <message>
        <source>Feature grid</source>
        <translation>Cuadrícula de características</translation>
    </message>
    <message>
        <source>Percentage of cases with %1</source>
        <translation>Porcentaje de casos con %1</translation>
    </message>
    <message>
        <source>Average frequency of %1 per case</source>
        <translation>Frecuencia media de %1 por caso</translation>
    </message>
    <message>
        <source>Rate of %1 per 1000 words</source>
        <translation>Tasa de %1 por cada 1000 palabras</translation>
    </message>
    <message>
        <source>Selection: %1 of %2 features</source>
        <translation>Selección: %1 de %2 características</translation>
    </message>
    <message>
        <source>Error during the validation</source>
        <translation>Error durante la validación</translation>
    </message>
    <message>
        <source>Learning</source>
        <translation>Aprendizaje</translation>
    </message>
    <message>
        <source>Testing</source>
        <translation>Prueba</translation>
    </message>
    <message>
        <source>Classification of %1 using %2 (Statistics = %3)</source>
        <translation>Clasificación de %1 mediante %2 (estadísticos = %3)</translation>
    </message>
    <message>
        <source>Actual</source>
        <translation>Real</translation>
    </message>
    <message>
        <source>Predicted</source>
        <translation>Predicho</translation>
    </message>
    <message>
        <source>Frequency
Row Pct
Col Pct
Tot Pct</source>
        <translation>Frecuencia
% fila
% columna
% total</translation>
    </message>
    <message>
        <source>TOTAL</source>
        <translation>TOTAL</translation>
    </message>
    <message>
        <source>PRECISION
RECALL</source>
        <translation>PRECISIÓN
EXHAUSTIVIDAD</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Frecuencia</translation>
    </message>
    <message>
        <source>Case #</source>
        <translation>Caso n.º</translation>
    </message>
    <message>
        <source>The value of %1 in case %2 could not be changed: %3</source>
        <translation>No se pudo cambiar el valor de %1 en el caso %2: %3</translation>
    </message>
    <message>
        <source>FILE: %1</source>
        <translation>ARCHIVO: %1</translation>
    </message>
    <message>
        <source>VAR: %1 x %2</source>
        <translation>VAR: %1 x %2</translation>
    </message>
</context>
<context>
    <name>vx::ExperimentWindow</name>
    <message>
        <source>Method</source>
        <translation>Método</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Parámetros</translation>
    </message>
    <message>
        <source>No. of Features</source>
        <translation>N.º de características</translation>
    </message>
    <message>
        <source>Selection method</source>
        <translation>Método de selección</translation>
    </message>
    <message>
        <source>Testing method</source>
        <translation>Método de prueba</translation>
    </message>
    <message>
        <source>Executed</source>
        <translation>Ejecutado</translation>
    </message>
    <message>
        <source>Experiment</source>
        <translation>Experimento</translation>
    </message>
    <message>
        <source>Naive Bayes</source>
        <translation>Bayes ingenuo</translation>
    </message>
    <message>
        <source>K-Nearest Neighbour</source>
        <translation>k vecinos más cercanos</translation>
    </message>
    <message>
        <source>Case occurrence</source>
        <translation>Aparición en el caso</translation>
    </message>
    <message>
        <source>Keyword frequency</source>
        <translation>Frecuencia de palabras clave</translation>
    </message>
    <message>
        <source>Percentage of words</source>
        <translation>Porcentaje de palabras</translation>
    </message>
    <message>
        <source>Percentage of keywords</source>
        <translation>Porcentaje de palabras clave</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguna</translation>
    </message>
    <message>
        <source>x IDF</source>
        <translation>x IDF</translation>
    </message>
    <message>
        <source>Chi-square</source>
        <translation>Chi-cuadrado</translation>
    </message>
    <message>
        <source>Max-chi2</source>
        <translation>Chi-cuadrado máx.</translation>
    </message>
    <message>
        <source>k:</source>
        <translation>k:</translation>
    </message>
    <message>
        <source>Global chi-square</source>
        <translation>Chi-cuadrado global</translation>
    </message>
    <message>
        <source>Max chi-square</source>
        <translation>Chi-cuadrado máx.</translation>
    </message>
    <message>
        <source>Max Biserial r</source>
        <translation>r biserial máx.</translation>
    </message>
    <message>
        <source>Occurrence</source>
        <translation>Aparición</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Frecuencia</translation>
    </message>
    <message>
        <source>Pct of words</source>
        <translation>% de palabras</translation>
    </message>
    <message>
        <source>Optimization</source>
        <translation>Optimización</translation>
    </message>
    <message>
        <source>Method:</source>
        <translation>Método:</translation>
    </message>
    <message>
        <source>Learn using:</source>
        <translation>Aprender con:</translation>
    </message>
    <message>
        <source>Feature weighthing:</source>
        <translation>Ponderación de características:</translation>
    </message>
    <message>
        <source>Statistic:</source>
        <translation>Estadístico:</translation>
    </message>
    <message>
        <source>Based on:</source>
        <translation>Basado en:</translation>
    </message>
    <message>
        <source>Select:</source>
        <translation>Seleccionar:</translation>
    </message>
    <message>
        <source>Validation:</source>
        <translation>Validación:</translation>
    </message>
    <message>
        <source>Add analysis</source>
        <translation>Añadir el análisis</translation>
    </message>
    <message>
        <source>Permutation...</source>
        <translation>Permutación...</translation>
    </message>
    <message>
        <source>Option permutation</source>
        <translation>Permutación de opciones</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Ejecutar</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Stop batch processing</source>
        <translation>Detener el procesamiento por lotes</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Guardar...</translation>
    </message>
    <message>
        <source>Save analysis table</source>
        <translation>Guardar la tabla de análisis</translation>
    </message>
    <message>
        <source>Load...</source>
        <translation>Cargar...</translation>
    </message>
    <message>
        <source>Load analysis table</source>
        <translation>Cargar una tabla de análisis</translation>
    </message>
    <message>
        <source>Row %1: %2</source>
        <translation>Fila %1: %2</translation>
    </message>
    <message>
        <source>Some runs of the experiment failed:
</source>
        <translation>Algunas ejecuciones del experimento fallaron:
</translation>
    </message>
    <message>
        <source>%1 of %2 - %3 %4 %5</source>
        <translation>%1 de %2 - %3 %4 %5</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>Experiment table (*.wxp)</source>
        <translation>Tabla de experimentos (*.wxp)</translation>
    </message>
    <message>
        <source>Cannot save %1: %2</source>
        <translation>No se puede guardar %1: %2</translation>
    </message>
    <message>
        <source>Cannot load %1: %2</source>
        <translation>No se puede cargar %1: %2</translation>
    </message>
</context>
<context>
    <name>vx::FileListDialog</name>
    <message>
        <source>File List</source>
        <translation>Lista de archivos</translation>
    </message>
    <message>
        <source>Select the file(s) you want to classify, then click the Add button to add those files to the list.</source>
        <translation>Seleccione los archivos que desea clasificar y pulse el botón Añadir para agregarlos a la lista.</translation>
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
        <source>To remove files from this list, select them and click the Delete button.</source>
        <translation>Para quitar archivos de esta lista, selecciónelos y pulse el botón Eliminar.</translation>
    </message>
</context>
<context>
    <name>vx::PermuteDialog</name>
    <message>
        <source>Statistics:</source>
        <translation>Estadísticos:</translation>
    </message>
    <message>
        <source>Global Chi-Square</source>
        <translation>Chi-cuadrado global</translation>
    </message>
    <message>
        <source>Max Chi-Square</source>
        <translation>Chi-cuadrado máx.</translation>
    </message>
    <message>
        <source>Based on:</source>
        <translation>Basado en:</translation>
    </message>
    <message>
        <source>Occurrence</source>
        <translation>Aparición</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Frecuencia</translation>
    </message>
    <message>
        <source>Pct of Words</source>
        <translation>% de palabras</translation>
    </message>
    <message>
        <source>Optimization:</source>
        <translation>Optimización:</translation>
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
        <source>Learn using:</source>
        <translation>Aprender con:</translation>
    </message>
    <message>
        <source>Case occurrence</source>
        <translation>Aparición en el caso</translation>
    </message>
    <message>
        <source>Keyword frequency</source>
        <translation>Frecuencia de palabras clave</translation>
    </message>
    <message>
        <source>Pct of words</source>
        <translation>% de palabras</translation>
    </message>
    <message>
        <source>Weighting:</source>
        <translation>Ponderación:</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguna</translation>
    </message>
    <message>
        <source>IDF</source>
        <translation>IDF</translation>
    </message>
    <message>
        <source>Chi-Square</source>
        <translation>Chi-cuadrado</translation>
    </message>
    <message>
        <source>Max Chi2</source>
        <translation>Chi-cuadrado máx.</translation>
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
    <name>vx::SaveClassDialog</name>
    <message>
        <source>Save classification data</source>
        <translation>Guardar los datos de clasificación</translation>
    </message>
    <message>
        <source>Save predicted class</source>
        <translation>Guardar la clase predicha</translation>
    </message>
    <message>
        <source>Save scores</source>
        <translation>Guardar las puntuaciones</translation>
    </message>
    <message>
        <source>Variable name:</source>
        <translation>Nombre de la variable:</translation>
    </message>
    <message>
        <source>Variable prefix:</source>
        <translation>Prefijo de las variables:</translation>
    </message>
    <message>
        <source>Invalid var name</source>
        <translation>Nombre de variable no válido</translation>
    </message>
    <message>
        <source>Cannot overwrite this variable</source>
        <translation>No se puede sobrescribir esta variable</translation>
    </message>
</context>
<context>
    <name>vx::SelectFeaturesDialog</name>
    <message>
        <source>Selection criteria</source>
        <translation>Criterios de selección</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Todas</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Seleccionar</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguna</translation>
    </message>
    <message>
        <source>highest values using:</source>
        <translation>valores más altos según:</translation>
    </message>
    <message>
        <source>Global chi square</source>
        <translation>Chi-cuadrado global</translation>
    </message>
    <message>
        <source>Max chi-square</source>
        <translation>Chi-cuadrado máx.</translation>
    </message>
    <message>
        <source>Max biserial r</source>
        <translation>r biserial máx.</translation>
    </message>
    <message>
        <source>Optimization</source>
        <translation>Optimización</translation>
    </message>
</context>
<context>
    <name>vx::SelectTextDialog</name>
    <message>
        <source>Text Selection</source>
        <translation>Selección del texto</translation>
    </message>
    <message>
        <source>Select document or text variables you would like to analyze:</source>
        <translation>Seleccione las variables de documento o de texto que desea analizar:</translation>
    </message>
</context>
<context>
    <name>vx::TestDatabaseDialog</name>
    <message>
        <source>Test database</source>
        <translation>Base de datos de prueba</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Archivo:</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Texto:</translation>
    </message>
    <message>
        <source>Class:</source>
        <translation>Clase:</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Marrowby or Ferrolt data file (*.qpj);;Ferrolt 1.0 to 2.5 file (*.dbf)</source>
        <translation>Archivo de datos Marrowby o Ferrolt (*.qpj);;Archivo Ferrolt 1.0 a 2.5 (*.dbf)</translation>
    </message>
    <message>
        <source>File not found!</source>
        <translation>¡Archivo no encontrado!</translation>
    </message>
</context>
</TS>
