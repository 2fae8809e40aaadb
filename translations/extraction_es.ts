<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>DefinitionWindow</name>
    <message>
        <source> WordNet definition(s) of %1</source>
        <translation> Definición(es) de WordNet de %1</translation>
    </message>
    <message>
        <source>View definition</source>
        <translation>Ver la definición</translation>
    </message>
</context>
<context>
    <name>ExtractionSettings</name>
    <message>
        <source>Find topics by non-negative matrix factorization: every word loads 0 or more on a topic</source>
        <translation>Encontrar los temas mediante factorización de matrices no negativas: cada palabra carga 0 o más en un tema</translation>
    </message>
    <message>
        <source>Find topics by factor analysis of the words&apos; correlations: loadings may be negative</source>
        <translation>Encontrar los temas mediante análisis factorial de las correlaciones entre palabras: las cargas pueden ser negativas</translation>
    </message>
    <message>
        <source>The text unit in which words must occur together to form a topic</source>
        <translation>La unidad de texto en la que las palabras deben aparecer juntas para formar un tema</translation>
    </message>
    <message>
        <source>The lowest loading a word needs to be listed among a topic&apos;s keywords</source>
        <translation>La carga mínima que necesita una palabra para figurar entre las palabras clave de un tema</translation>
    </message>
    <message>
        <source>Start the factorization from a new random point at each run</source>
        <translation>Iniciar la factorización desde un nuevo punto aleatorio en cada ejecución</translation>
    </message>
    <message>
        <source>Start from the seed given, so that a run gives the same topics again</source>
        <translation>Iniciar desde la semilla indicada, para que una ejecución vuelva a dar los mismos temas</translation>
    </message>
    <message>
        <source>The seed of a repeatable run</source>
        <translation>La semilla de una ejecución reproducible</translation>
    </message>
    <message>
        <source>Add the inflected forms and synonyms of each topic&apos;s words to the topic</source>
        <translation>Añadir a cada tema las formas flexionadas y los sinónimos de sus palabras</translation>
    </message>
    <message>
        <source>How closely a word must relate to a topic to be added to it</source>
        <translation>El grado de relación que una palabra debe tener con un tema para añadirse a él</translation>
    </message>
    <message>
        <source>Also add the misspellings of each topic&apos;s words found in the documents</source>
        <translation>Añadir también los errores ortográficos de las palabras de cada tema encontrados en los documentos</translation>
    </message>
    <message>
        <source>Weigh each word by its loading when topics are saved or analyzed</source>
        <translation>Ponderar cada palabra por su carga cuando se guardan o analizan los temas</translation>
    </message>
    <message>
        <source>The fewest words a phrase may have</source>
        <translation>El número mínimo de palabras de una frase</translation>
    </message>
    <message>
        <source>The most words a phrase may have</source>
        <translation>El número máximo de palabras de una frase</translation>
    </message>
    <message>
        <source>Leave out phrases whose first or last word is on the exclusion list</source>
        <translation>Excluir las frases cuya primera o última palabra está en la lista de exclusión</translation>
    </message>
    <message>
        <source>Leave out phrases the categorization dictionary already holds</source>
        <translation>Excluir las frases que ya contiene el diccionario de categorización</translation>
    </message>
    <message>
        <source>Only the most frequent phrases up to this number are kept</source>
        <translation>Solo se conservan las frases más frecuentes, hasta este número</translation>
    </message>
    <message>
        <source>Leave out the entities the categorization dictionary already holds</source>
        <translation>Excluir las entidades que ya contiene el diccionario de categorización</translation>
    </message>
    <message>
        <source>Leave out common words that are capitalized only at the start of a sentence</source>
        <translation>Excluir las palabras comunes que solo llevan mayúscula al inicio de una oración</translation>
    </message>
    <message>
        <source>Entities found fewer times than this are not listed</source>
        <translation>Las entidades encontradas menos veces que esto no se listan</translation>
    </message>
    <message>
        <source>Do not list unknown words the categorization dictionary already holds</source>
        <translation>No listar las palabras desconocidas que ya contiene el diccionario de categorización</translation>
    </message>
    <message>
        <source>Suggest the dictionary&apos;s own words as corrections of misspelled words</source>
        <translation>Sugerir las palabras del diccionario como correcciones de las palabras mal escritas</translation>
    </message>
    <message>
        <source>How close to a misspelled word a suggestion must be to be offered</source>
        <translation>Lo cerca que debe estar una sugerencia de la palabra mal escrita para ofrecerse</translation>
    </message>
    <message>
        <source>Unknown words found fewer times than this are not listed</source>
        <translation>Las palabras desconocidas encontradas menos veces que esto no se listan</translation>
    </message>
    <message>
        <source>Also look for misspellings of the words inside the dictionary&apos;s phrases</source>
        <translation>Buscar también los errores ortográficos de las palabras dentro de las frases del diccionario</translation>
    </message>
</context>
<context>
    <name>LexiconCommands</name>
    <message>
        <source> Definition of category %1</source>
        <translation> Definición de la categoría %1</translation>
    </message>
</context>
<context>
    <name>NamedEntities</name>
    <message>
        <source>Extracting Named Entities: %1%</source>
        <translation>Extracción de entidades nombradas: %1%</translation>
    </message>
</context>
<context>
    <name>PhraseOptionsDialog</name>
    <message>
        <source> already exists! Overwrite this file?</source>
        <translation> ¡ya existe! ¿Desea sobrescribir este archivo?</translation>
    </message>
</context>
<context>
    <name>PhrasePages</name>
    <message>
        <source>To categorization dictionary...</source>
        <translation>Al diccionario de categorización...</translation>
    </message>
    <message>
        <source>Remove from the list</source>
        <translation>Quitar de la lista</translation>
    </message>
    <message>
        <source>Keyword-In-Context...</source>
        <translation>Palabra clave en contexto (KWIC)...</translation>
    </message>
</context>
<context>
    <name>PhraseRun</name>
    <message>
        <source>Extracting phrases</source>
        <translation>Extracción de frases</translation>
    </message>
    <message>
        <source>Cleaning phrases (It may be long)</source>
        <translation>Limpieza de las frases (puede tardar)</translation>
    </message>
</context>
<context>
    <name>PhraseSessionCommands</name>
    <message>
        <source>The analysis of the phrases failed: %1</source>
        <translation>El análisis de las frases falló: %1</translation>
    </message>
    <message>
        <source>Phrase list</source>
        <translation>Lista de frases</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Nombre del archivo</translation>
    </message>
    <message>
        <source>Please select rows to chart</source>
        <translation>Seleccione las filas que desea representar</translation>
    </message>
</context>
<context>
    <name>PhraseWindow</name>
    <message>
        <source>Min cases:</source>
        <translation>Casos mín.:</translation>
    </message>
    <message>
        <source>Min frequency:</source>
        <translation>Frecuencia mín.:</translation>
    </message>
    <message>
        <source>Phrases found fewer times (or in fewer cases) than this are not listed</source>
        <translation>Las frases encontradas menos veces (o en menos casos) que esto no se listan</translation>
    </message>
</context>
<context>
    <name>PhraseWindowControls</name>
    <message>
        <source>Add selected phrases to dictionaries</source>
        <translation>Añadir las frases seleccionadas a los diccionarios</translation>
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
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Extract phrases</source>
        <translation>Extraer frases</translation>
    </message>
    <message>
        <source>Guidelines</source>
        <translation>Guías</translation>
    </message>
    <message>
        <source>Keyword retrieval</source>
        <translation>Recuperación por palabra clave</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>Filter phrases</source>
        <translation>Filtrar las frases</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Girar</translation>
    </message>
    <message>
        <source>Rotate column labels</source>
        <translation>Girar las etiquetas de las columnas</translation>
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
        <source>Map</source>
        <translation>Mapa</translation>
    </message>
    <message>
        <source>Map selected items</source>
        <translation>Cartografiar los elementos seleccionados</translation>
    </message>
    <message>
        <source>Co-occurrences</source>
        <translation>Coocurrencias</translation>
    </message>
    <message>
        <source>Perform cooccurrence analysis on phrases</source>
        <translation>Realizar un análisis de coocurrencia de las frases</translation>
    </message>
    <message>
        <source>Crosstab</source>
        <translation>Tabla cruzada</translation>
    </message>
    <message>
        <source>Perform crosstab on phrases</source>
        <translation>Realizar una tabla cruzada de las frases</translation>
    </message>
    <message>
        <source>Tableau</source>
        <translation>Tableau</translation>
    </message>
    <message>
        <source>Send to Tableau</source>
        <translation>Enviar a Tableau</translation>
    </message>
    <message>
        <source>Phrases</source>
        <translation>Frases</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Frecuencia</translation>
    </message>
    <message>
        <source>Case occurrence</source>
        <translation>Ocurrencia en los casos</translation>
    </message>
    <message>
        <source>Phrase length</source>
        <translation>Longitud de la frase</translation>
    </message>
    <message>
        <source>TF x IDF</source>
        <translation>TF x IDF</translation>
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
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Save phrases</source>
        <translation>Guardar las frases</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Print phrases</source>
        <translation>Imprimir las frases</translation>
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
        <source>Comparison</source>
        <translation>Comparación</translation>
    </message>
    <message>
        <source>Overlaps</source>
        <translation>Solapamientos</translation>
    </message>
</context>
<context>
    <name>ReplacementDialog</name>
    <message>
        <source>Automatic Replacement file (*.wrpl)</source>
        <translation>Archivo de reemplazos automáticos (*.wrpl)</translation>
    </message>
    <message>
        <source>Tab delimited file (*.tab *.tsv)</source>
        <translation>Archivo delimitado por tabulaciones (*.tab *.tsv)</translation>
    </message>
    <message>
        <source>Choose spelling dictionary</source>
        <translation>Elegir el diccionario ortográfico</translation>
    </message>
    <message>
        <source>Active spell checking dictionaries:</source>
        <translation>Diccionarios activos de corrección ortográfica:</translation>
    </message>
    <message>
        <source>More dictionaries come with the system&apos;s hunspell packages (hunspell-fr, hunspell-de-de...).</source>
        <translation>Los paquetes hunspell del sistema traen más diccionarios (hunspell-fr, hunspell-de-de...).</translation>
    </message>
</context>
<context>
    <name>ThesaurusPackage</name>
    <message>
        <source>Lines without a whole number were skipped in &quot;%1&quot;</source>
        <translation>Se omitieron líneas sin número entero en «%1»</translation>
    </message>
    <message>
        <source>Cannot find the lemma of %1</source>
        <translation>No se encuentra el lema de %1</translation>
    </message>
</context>
<context>
    <name>UnknownWords</name>
    <message>
        <source>The search leaves out the words of the named entities found by the last named-entity search of this session, so its list changes after such a search.</source>
        <translation>La búsqueda omite las palabras de las entidades nombradas encontradas por la última búsqueda de entidades nombradas de esta sesión, por lo que su lista cambia después de esa búsqueda.</translation>
    </message>
    <message>
        <source>1 unknown word</source>
        <translation>1 palabra desconocida</translation>
    </message>
    <message>
        <source>%1 unknown words</source>
        <translation>%1 palabras desconocidas</translation>
    </message>
    <message>
        <source>%1, names included: no named entities have been searched in this session.</source>
        <translation>%1, nombres incluidos: no se ha buscado ninguna entidad nombrada en esta sesión.</translation>
    </message>
    <message>
        <source>%1; %2 more left out as words of the named entities found in this session.</source>
        <translation>%1; otras %2 omitidas como palabras de las entidades nombradas encontradas en esta sesión.</translation>
    </message>
    <message>
        <source>Misspellings %1</source>
        <translation>Errores ortográficos %1</translation>
    </message>
</context>
<context>
    <name>UnknownWordsWindow</name>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Search unknown words</source>
        <translation>Buscar las palabras desconocidas</translation>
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
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Save phrases</source>
        <translation>Guardar las frases</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Print phrases</source>
        <translation>Imprimir las frases</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Conservar</translation>
    </message>
    <message>
        <source>Append table to report
Press SHIFT key to edit/enter description</source>
        <translation>Añadir la tabla al informe
Mantenga pulsada la tecla MAYÚS para escribir o editar una descripción</translation>
    </message>
    <message>
        <source>CATEGORIES &amp; WORDS</source>
        <translation>CATEGORÍAS Y PALABRAS</translation>
    </message>
    <message>
        <source>FREQ</source>
        <translation>FREC.</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Categorías</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Otros</translation>
    </message>
    <message>
        <source>Actions to be performed:</source>
        <translation>Acciones que se realizarán:</translation>
    </message>
    <message>
        <source>&amp;Perform actions</source>
        <translation>&amp;Realizar las acciones</translation>
    </message>
    <message>
        <source>Dictionaries</source>
        <translation>Diccionarios</translation>
    </message>
    <message>
        <source> Add to Spell Dictionary</source>
        <translation> Añadir al diccionario ortográfico</translation>
    </message>
    <message>
        <source>Remove Action</source>
        <translation>Quitar acción</translation>
    </message>
    <message>
        <source>Replace in text</source>
        <translation>Reemplazar en el texto</translation>
    </message>
    <message>
        <source>Add to Substitution</source>
        <translation>Añadir a sustituciones</translation>
    </message>
    <message>
        <source>Categorize</source>
        <translation>Categorizar</translation>
    </message>
    <message>
        <source>Keyword-In-Context</source>
        <translation>Palabra clave en contexto</translation>
    </message>
</context>
<context>
    <name>vx::DefinitionWindow</name>
    <message>
        <source>Definitions</source>
        <translation>Definiciones</translation>
    </message>
</context>
<context>
    <name>vx::ExtractionSettingsDialog</name>
    <message>
        <source>(none: choose...)</source>
        <translation>(ninguno: elegir...)</translation>
    </message>
    <message>
        <source>Extraction Settings</source>
        <translation>Configuración de extracción</translation>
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
        <source>Misspellings</source>
        <translation>Errores ortográficos</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>NNMF</source>
        <translation>NNMF</translation>
    </message>
    <message>
        <source>Factor Analysis </source>
        <translation>Análisis factorial </translation>
    </message>
    <message>
        <source>Method:</source>
        <translation>Método:</translation>
    </message>
    <message>
        <source>by Document</source>
        <translation>por documento</translation>
    </message>
    <message>
        <source>by Paragraph</source>
        <translation>por párrafo</translation>
    </message>
    <message>
        <source>by Sentence</source>
        <translation>por oración</translation>
    </message>
    <message>
        <source>Segmentation:</source>
        <translation>Segmentación:</translation>
    </message>
    <message>
        <source>Loading:</source>
        <translation>Carga:</translation>
    </message>
    <message>
        <source>Seed:</source>
        <translation>Semilla:</translation>
    </message>
    <message>
        <source>Random</source>
        <translation>Aleatoria</translation>
    </message>
    <message>
        <source>Fixed:</source>
        <translation>Fija:</translation>
    </message>
    <message>
        <source>Generate a random number to be used as a random seed</source>
        <translation>Generar un número aleatorio para usarlo como semilla</translation>
    </message>
    <message>
        <source>Pruning</source>
        <translation>Poda</translation>
    </message>
    <message>
        <source>Removes poorly correlated words to speed up factor analysis</source>
        <translation>Quita las palabras poco correlacionadas para acelerar el análisis factorial</translation>
    </message>
    <message>
        <source>Topic Enrichment</source>
        <translation>Enriquecimiento de temas</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Baja</translation>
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
        <source>Highest</source>
        <translation>Muy alta</translation>
    </message>
    <message>
        <source>Default confidence level:</source>
        <translation>Nivel de confianza predeterminado:</translation>
    </message>
    <message>
        <source>Check for misspelling</source>
        <translation>Comprobar la ortografía</translation>
    </message>
    <message>
        <source>Use topic weights (when saving or analyzing topics)</source>
        <translation>Usar los pesos de los temas (al guardar o analizar los temas)</translation>
    </message>
    <message>
        <source>Cluster topics by similarity</source>
        <translation>Agrupar los temas por similitud</translation>
    </message>
    <message>
        <source>Fast Topic Enrichment</source>
        <translation>Enriquecimiento rápido de temas</translation>
    </message>
    <message>
        <source>Short topic names</source>
        <translation>Nombres de temas cortos</translation>
    </message>
    <message>
        <source>Max words:</source>
        <translation>Palabras máx.:</translation>
    </message>
    <message>
        <source>Min words:</source>
        <translation>Palabras mín.:</translation>
    </message>
    <message>
        <source>Remove phrases ending with excluded words</source>
        <translation>Quitar las frases que terminan en palabras excluidas</translation>
    </message>
    <message>
        <source>Remove phrases in categorization dictionary</source>
        <translation>Quitar las frases presentes en el diccionario de categorización</translation>
    </message>
    <message>
        <source>Maximum number of phrases:</source>
        <translation>Número máximo de frases:</translation>
    </message>
    <message>
        <source>Remove items in categorization dictionary</source>
        <translation>Quitar los elementos presentes en el diccionario de categorización</translation>
    </message>
    <message>
        <source>Remove known common words</source>
        <translation>Quitar las palabras comunes conocidas</translation>
    </message>
    <message>
        <source>Min total frequency:</source>
        <translation>Frecuencia total mín.:</translation>
    </message>
    <message>
        <source>&amp;Dictionary:</source>
        <translation>&amp;Diccionario:</translation>
    </message>
    <message>
        <source>American</source>
        <translation>Americano</translation>
    </message>
    <message>
        <source>Remove words already in the categorization dictionary</source>
        <translation>Quitar las palabras que ya están en el diccionario de categorización</translation>
    </message>
    <message>
        <source>Find match for words in the categorization dictionary</source>
        <translation>Buscar coincidencias de las palabras en el diccionario de categorización</translation>
    </message>
    <message>
        <source>Confidence of suggestions:</source>
        <translation>Confianza de las sugerencias:</translation>
    </message>
    <message>
        <source>Min frequency for uncategorized words:</source>
        <translation>Frecuencia mín. de las palabras no categorizadas:</translation>
    </message>
    <message>
        <source>Identify misspellings of words in categorized phrases</source>
        <translation>Identificar los errores ortográficos de las palabras en las frases categorizadas</translation>
    </message>
    <message>
        <source>Batch Replacements Settings</source>
        <translation>Configuración de los reemplazos por lotes</translation>
    </message>
</context>
<context>
    <name>vx::FoundPhrases</name>
    <message>
        <source>FREQUENCY</source>
        <translation>FRECUENCIA</translation>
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
        <source>LENGTH</source>
        <translation>LONGITUD</translation>
    </message>
    <message>
        <source>TF • IDF</source>
        <translation>TF • IDF</translation>
    </message>
</context>
<context>
    <name>vx::NamedEntityWindow</name>
    <message>
        <source>Named Entities</source>
        <translation>Entidades nombradas</translation>
    </message>
    <message>
        <source>Add to / remove from a list</source>
        <translation>Añadir a una lista / quitar de una lista</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Seach text for phrases</source>
        <translation>Buscar frases en el texto</translation>
    </message>
    <message>
        <source>Guidelines</source>
        <translation>Guías</translation>
    </message>
    <message>
        <source> Settings</source>
        <translation> Configuración</translation>
    </message>
    <message>
        <source>Adjust extraction settings</source>
        <translation>Ajustar la configuración de extracción</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Save phrases</source>
        <translation>Guardar las frases</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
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
        <source>Add to Categorization...</source>
        <translation>Añadir a la categorización...</translation>
    </message>
    <message>
        <source>Add to Exclusion List...</source>
        <translation>Añadir a la lista de exclusión...</translation>
    </message>
    <message>
        <source>Substitute with...</source>
        <translation>Sustituir por...</translation>
    </message>
    <message>
        <source>Keyword-In-Context...</source>
        <translation>Palabra clave en contexto (KWIC)...</translation>
    </message>
    <message>
        <source>Named-entity extraction failed: %1</source>
        <translation>La extracción de entidades nombradas falló: %1</translation>
    </message>
    <message>
        <source>Dictionaries</source>
        <translation>Diccionarios</translation>
    </message>
</context>
<context>
    <name>vx::PhraseFilterDialog</name>
    <message>
        <source>Filter phrases</source>
        <translation>Filtrar las frases</translation>
    </message>
    <message>
        <source>Phrases containing:</source>
        <translation>Frases que contienen:</translation>
    </message>
    <message>
        <source>Whole word only</source>
        <translation>Solo palabra completa</translation>
    </message>
    <message>
        <source>Scoring high for:</source>
        <translation>Puntuación alta para:</translation>
    </message>
    <message>
        <source>&lt;all classes&gt;</source>
        <translation>&lt;todas las clases&gt;</translation>
    </message>
    <message>
        <source>List only the phrases that contain this text</source>
        <translation>Listar solo las frases que contienen este texto</translation>
    </message>
    <message>
        <source>The text must match whole words of the phrase, not parts of words</source>
        <translation>El texto debe coincidir con palabras completas de la frase, no con partes de palabras</translation>
    </message>
    <message>
        <source>List only the phrases typical of this class</source>
        <translation>Listar solo las frases típicas de esta clase</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Aplicar</translation>
    </message>
</context>
<context>
    <name>vx::PhraseOptionsDialog</name>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Processing options</source>
        <translation>Opciones de procesamiento</translation>
    </message>
    <message>
        <source>Add words with:</source>
        <translation>Añadir las palabras con:</translation>
    </message>
    <message>
        <source>frequency</source>
        <translation>frecuencia</translation>
    </message>
    <message>
        <source>case occurrence higher or equal to:</source>
        <translation>ocurrencia en los casos mayor o igual que:</translation>
    </message>
    <message>
        <source>Remove phrases with:</source>
        <translation>Quitar las frases con:</translation>
    </message>
    <message>
        <source>case occurrence less than:</source>
        <translation>ocurrencia en los casos menor que:</translation>
    </message>
    <message>
        <source>Remove words or phrases occurring in more than: </source>
        <translation>Quitar las palabras o frases presentes en más del: </translation>
    </message>
    <message>
        <source>percent of cases</source>
        <translation>por ciento de los casos</translation>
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
        <source>Saving options</source>
        <translation>Opciones de guardado</translation>
    </message>
    <message>
        <source>Save into a new dictionary:</source>
        <translation>Guardar en un nuevo diccionario:</translation>
    </message>
    <message>
        <source>All phrases</source>
        <translation>Todas las frases</translation>
    </message>
    <message>
        <source>All items meeting the above criteria</source>
        <translation>Todos los elementos que cumplen los criterios anteriores</translation>
    </message>
    <message>
        <source>Also analyze the frequent single words, beside the phrases</source>
        <translation>Analizar también las palabras sueltas frecuentes, junto a las frases</translation>
    </message>
    <message>
        <source>Compare the number of occurrences with the limit</source>
        <translation>Comparar el número de ocurrencias con el límite</translation>
    </message>
    <message>
        <source>Compare the number of cases holding the item with the limit</source>
        <translation>Comparar el número de casos que contienen el elemento con el límite</translation>
    </message>
    <message>
        <source>The smallest count a word needs to be added</source>
        <translation>El recuento mínimo que necesita una palabra para añadirse</translation>
    </message>
    <message>
        <source>Drop the phrases counted fewer times than the limit</source>
        <translation>Descartar las frases contadas menos veces que el límite</translation>
    </message>
    <message>
        <source>Compare the number of cases holding the phrase with the limit</source>
        <translation>Comparar el número de casos que contienen la frase con el límite</translation>
    </message>
    <message>
        <source>Phrases counted fewer times than this are dropped</source>
        <translation>Las frases contadas menos veces que esto se descartan</translation>
    </message>
    <message>
        <source>Drop the items found in nearly every case</source>
        <translation>Descartar los elementos presentes en casi todos los casos</translation>
    </message>
    <message>
        <source>Items found in more than this percentage of the cases are dropped</source>
        <translation>Los elementos presentes en un porcentaje de casos superior a este se descartan</translation>
    </message>
    <message>
        <source>Keep only the highest-ranking items</source>
        <translation>Conservar solo los elementos mejor clasificados</translation>
    </message>
    <message>
        <source>How many items are kept</source>
        <translation>Cuántos elementos se conservan</translation>
    </message>
    <message>
        <source>The figure by which the items are ranked</source>
        <translation>El valor según el cual se clasifican los elementos</translation>
    </message>
    <message>
        <source>Also write the phrases as a new categorization dictionary</source>
        <translation>Escribir también las frases en un nuevo diccionario de categorización</translation>
    </message>
    <message>
        <source>The dictionary holds every phrase found</source>
        <translation>El diccionario contiene todas las frases encontradas</translation>
    </message>
    <message>
        <source>The dictionary holds only the items kept by the criteria above</source>
        <translation>El diccionario contiene solo los elementos conservados según los criterios anteriores</translation>
    </message>
    <message>
        <source>Minimum frequency set to 10 or more!</source>
        <translation>¡Frecuencia mínima fijada en 10 o más!</translation>
    </message>
</context>
<context>
    <name>vx::PhraseWindow</name>
    <message>
        <source>%1 phrases in %2 seconds</source>
        <translation>%1 frases en %2 segundos</translation>
    </message>
    <message>
        <source>Stopped: no phrases listed (%1 seconds)</source>
        <translation>Detenido: ninguna frase listada (%1 segundos)</translation>
    </message>
    <message>
        <source>Phrase Finder</source>
        <translation>Buscador de frases</translation>
    </message>
    <message>
        <source>Minimum frequency</source>
        <translation>Frecuencia mínima</translation>
    </message>
    <message>
        <source>Minimum nb of cases</source>
        <translation>Número mínimo de casos</translation>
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
        <source>Keyword-In-Context...</source>
        <translation>Palabra clave en contexto (KWIC)...</translation>
    </message>
    <message>
        <source>Keyword Retrieval...</source>
        <translation>Recuperación por palabra clave...</translation>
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
        <source>Finding phrases</source>
        <translation>Búsqueda de frases</translation>
    </message>
    <message>
        <source>Without an active exclusion list, phrase extraction can be long. Do you want to proceed?</source>
        <translation>Sin una lista de exclusión activa, la extracción de frases puede tardar. ¿Desea continuar?</translation>
    </message>
    <message>
        <source>Filling grid</source>
        <translation>Llenado de la cuadrícula</translation>
    </message>
    <message>
        <source>The phrase work files could not be written: %1</source>
        <translation>No se pudieron escribir los archivos de trabajo de las frases: %1</translation>
    </message>
    <message>
        <source>Phrase extraction failed: %1</source>
        <translation>La extracción de frases falló: %1</translation>
    </message>
    <message>
        <source>Click the search button to find phrases</source>
        <translation>Haga clic en el botón de búsqueda para encontrar frases</translation>
    </message>
    <message>
        <source>%1 phrases</source>
        <translation>%1 frases</translation>
    </message>
    <message>
        <source>Phrase list sorted by %1</source>
        <translation>Lista de frases ordenada por %1</translation>
    </message>
    <message>
        <source>Phrase finder table</source>
        <translation>Tabla del buscador de frases</translation>
    </message>
</context>
<context>
    <name>vx::ReplacementDialog</name>
    <message>
        <source>%1 line(s) of %2 had no replacement and were not imported.</source>
        <translation>%1 línea(s) de %2 sin reemplazo no se importaron.</translation>
    </message>
    <message>
        <source>Automatic Replacements</source>
        <translation>Reemplazos automáticos</translation>
    </message>
    <message>
        <source>MISSPELLED FORM</source>
        <translation>FORMA MAL ESCRITA</translation>
    </message>
    <message>
        <source>REPLACED WITH</source>
        <translation>REEMPLAZADA POR</translation>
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
        <source>Do you want to replace the following substitution: %1 -&gt; %2</source>
        <translation>¿Desea reemplazar la siguiente sustitución: %1 -&gt; %2?</translation>
    </message>
    <message>
        <source>Substitution already exists!</source>
        <translation>¡Esta sustitución ya existe!</translation>
    </message>
    <message>
        <source>A substitution already exists!</source>
        <translation>¡Ya existe una sustitución!</translation>
    </message>
    <message>
        <source>Importation resulted in %1 new item(s), %2 duplicate(s), and %3 conflicting replacement(s)</source>
        <translation>La importación dio %1 elemento(s) nuevo(s), %2 duplicado(s) y %3 reemplazo(s) en conflicto</translation>
    </message>
    <message>
        <source>Do you want to review conflicting replacements?</source>
        <translation>¿Desea revisar los reemplazos en conflicto?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is currently being replaced by &quot;%2&quot;. Do you want to replace it with &quot;%3&quot; instead?</source>
        <translation>«%1» se reemplaza actualmente por «%2». ¿Desea reemplazarlo por «%3»?</translation>
    </message>
    <message>
        <source>Do you want to save changes?</source>
        <translation>¿Desea guardar los cambios?</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Importar...</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Exportar...</translation>
    </message>
    <message>
        <source>To Substitution</source>
        <translation>A sustituciones</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>vx::SuggestedWordsDialog</name>
    <message>
        <source>Suggested words</source>
        <translation>Palabras sugeridas</translation>
    </message>
    <message>
        <source>Synonyms</source>
        <translation>Sinónimos</translation>
    </message>
    <message>
        <source>Inflected forms</source>
        <translation>Formas flexionadas</translation>
    </message>
    <message>
        <source> Show existing words only</source>
        <translation> Mostrar solo las palabras existentes</translation>
    </message>
    <message>
        <source>Keyword-In-Context</source>
        <translation>Palabra clave en contexto (KWIC)</translation>
    </message>
    <message>
        <source>View definition</source>
        <translation>Ver la definición</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>Could not open thesaurus</source>
        <translation>No se pudo abrir el tesauro</translation>
    </message>
    <message>
        <source>Error #3</source>
        <translation>Error n.º 3</translation>
    </message>
    <message>
        <source>Are you sure you want to quit this dialog box without adding the selected %1 word(s)?</source>
        <translation>¿Está seguro de que desea salir de este cuadro de diálogo sin añadir las %1 palabra(s) seleccionada(s)?</translation>
    </message>
</context>
<context>
    <name>vx::UnknownWordsWindow</name>
    <message>
        <source>Replacing in the documents was stopped after %1 cases: the cases after it keep their words.</source>
        <translation>El reemplazo en los documentos se detuvo después de %1 casos: los casos siguientes conservan sus palabras.</translation>
    </message>
    <message>
        <source>These actions could not be carried out and stay in the list:</source>
        <translation>Estas acciones no se pudieron realizar y permanecen en la lista:</translation>
    </message>
    <message>
        <source>Replacing in the documents failed for:</source>
        <translation>El reemplazo en los documentos falló para:</translation>
    </message>
    <message>
        <source>The analysis before the misspelling search failed: %1</source>
        <translation>El análisis previo a la búsqueda de errores ortográficos falló: %1</translation>
    </message>
    <message>
        <source>No analysis results to search: the analysis of the texts must run to completion before misspellings can be identified.</source>
        <translation>No hay resultados de análisis en los que buscar: el análisis de los textos debe completarse antes de poder identificar los errores ortográficos.</translation>
    </message>
    <message>
        <source> prior spelling corrections have been found and may be applied again. Do you want to apply them?</source>
        <translation> correcciones ortográficas anteriores se han encontrado y pueden aplicarse de nuevo. ¿Desea aplicarlas?</translation>
    </message>
    <message>
        <source>Misspelling Identification: %1%</source>
        <translation>Identificación de errores ortográficos: %1%</translation>
    </message>
    <message>
        <source>Partial list: the search was stopped after %1 of %2 unknown words (up to &quot;%3&quot;).</source>
        <translation>Lista parcial: la búsqueda se detuvo tras %1 de %2 palabras desconocidas (hasta «%3»).</translation>
    </message>
    <message>
        <source>Not available yet</source>
        <translation>Aún no disponible</translation>
    </message>
    <message>
        <source>Frequency table</source>
        <translation>Tabla de frecuencias</translation>
    </message>
    <message>
        <source>Included words and their expressions</source>
        <translation>Palabras incluidas y sus frases</translation>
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
        <source>&amp;Select all</source>
        <translation>&amp;Seleccionar todo</translation>
    </message>
    <message>
        <source>&amp;Unselect all</source>
        <translation>&amp;Deseleccionar todo</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Find...</source>
        <translation>Buscar...</translation>
    </message>
    <message>
        <source>Keyword-In-Context</source>
        <translation>Palabra clave en contexto</translation>
    </message>
</context>
</TS>
