<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Gazetteer</name>
    <message>
        <source>The gazetteer %1 is not installed.</source>
        <translation>El nomenclátor geográfico %1 no está instalado.</translation>
    </message>
    <message>
        <source>%1 is no gazetteer.</source>
        <translation>%1 no es un nomenclátor geográfico.</translation>
    </message>
    <message>
        <source>Not connected.</source>
        <translation>No conectado.</translation>
    </message>
</context>
<context>
    <name>Geocoding</name>
    <message>
        <source>Postal codes &amp; Countries</source>
        <translation>Códigos postales y países</translation>
    </message>
    <message>
        <source>Postal Codes:</source>
        <translation>Códigos postales:</translation>
    </message>
    <message>
        <source>Postal Codes</source>
        <translation>Códigos postales</translation>
    </message>
    <message>
        <source>Cities, States/Provinces &amp; Countries</source>
        <translation>Ciudades, estados/provincias y países</translation>
    </message>
    <message>
        <source>Cities:</source>
        <translation>Ciudades:</translation>
    </message>
    <message>
        <source>Cities</source>
        <translation>Ciudades</translation>
    </message>
    <message>
        <source>States/Provinces &amp; Countries</source>
        <translation>Estados/provincias y países</translation>
    </message>
    <message>
        <source>States/Provinces:</source>
        <translation>Estados/provincias:</translation>
    </message>
    <message>
        <source>States/Provinces</source>
        <translation>Estados/provincias</translation>
    </message>
    <message>
        <source>Countries</source>
        <translation>Países</translation>
    </message>
    <message>
        <source>Countries:</source>
        <translation>Países:</translation>
    </message>
    <message>
        <source>IP Addresses</source>
        <translation>Direcciones IP</translation>
    </message>
    <message>
        <source>IP Addresses:</source>
        <translation>Direcciones IP:</translation>
    </message>
    <message>
        <source>Invalid request</source>
        <translation>Solicitud no válida</translation>
    </message>
    <message>
        <source>Coordinates not found</source>
        <translation>Coordenadas no encontradas</translation>
    </message>
    <message>
        <source>Invalid postal code</source>
        <translation>Código postal no válido</translation>
    </message>
    <message>
        <source>No postal code for this country</source>
        <translation>No hay códigos postales para este país</translation>
    </message>
    <message>
        <source>Country not found</source>
        <translation>País no encontrado</translation>
    </message>
    <message>
        <source>Postal code not found</source>
        <translation>Código postal no encontrado</translation>
    </message>
    <message>
        <source>Postal code pattern not found</source>
        <translation>Formato de código postal no encontrado</translation>
    </message>
    <message>
        <source>City not found</source>
        <translation>Ciudad no encontrada</translation>
    </message>
    <message>
        <source>Region not found</source>
        <translation>Región no encontrada</translation>
    </message>
    <message>
        <source>Subregion not found</source>
        <translation>Subregión no encontrada</translation>
    </message>
    <message>
        <source>Invalid IP address</source>
        <translation>Dirección IP no válida</translation>
    </message>
    <message>
        <source>IP Address not found</source>
        <translation>Dirección IP no encontrada</translation>
    </message>
    <message>
        <source>Reserved IP address</source>
        <translation>Dirección IP reservada</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Error desconocido</translation>
    </message>
    <message>
        <source>The geocoding service cannot be reached.</source>
        <translation>No se puede acceder al servicio de geocodificación.</translation>
    </message>
    <message>
        <source>The geocoding service failed.</source>
        <translation>El servicio de geocodificación ha fallado.</translation>
    </message>
    <message>
        <source>Reading Data</source>
        <translation>Leyendo los datos</translation>
    </message>
    <message>
        <source>Geocoding</source>
        <translation>Geocodificación</translation>
    </message>
    <message>
        <source>Storing Coordinates</source>
        <translation>Guardando las coordenadas</translation>
    </message>
    <message>
        <source>
%1 cases were not geocoded and keep their values.</source>
        <translation>
%1 casos no se geocodificaron y conservan sus valores.</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>Dirección IP</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Postal Code</source>
        <translation>Código postal</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>País</translation>
    </message>
    <message>
        <source>Closest Match</source>
        <translation>Coincidencia más cercana</translation>
    </message>
    <message>
        <source>City</source>
        <translation>Ciudad</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>Región</translation>
    </message>
    <message>
        <source>Not sent</source>
        <translation>No enviado</translation>
    </message>
</context>
<context>
    <name>MapHandover</name>
    <message>
        <source>Not available yet!</source>
        <translation>¡Todavía no disponible!</translation>
    </message>
</context>
<context>
    <name>MapViewer</name>
    <message>
        <source>Mapvane - %1</source>
        <translation>Mapvane - %1</translation>
    </message>
    <message>
        <source>%1 points, %2 without coordinates</source>
        <translation>%1 puntos, %2 sin coordenadas</translation>
    </message>
</context>
<context>
    <name>PerCaseAppend</name>
    <message>
        <source>Too many variables</source>
        <translation>Demasiadas variables</translation>
    </message>
    <message>
        <source>The new variables could not be added to the data file.</source>
        <translation>No se pudieron añadir las variables nuevas al archivo de datos.</translation>
    </message>
    <message>
        <source>The values could not be saved in the data file.</source>
        <translation>No se pudieron guardar los valores en el archivo de datos.</translation>
    </message>
</context>
<context>
    <name>PerCaseExport</name>
    <message>
        <source>Tab Separated File (*.tab)</source>
        <translation>Archivo separado por tabulaciones (*.tab)</translation>
    </message>
    <message>
        <source>Comma Separated File (*.csv)</source>
        <translation>Archivo separado por comas (*.csv)</translation>
    </message>
    <message>
        <source>HTML file (*.html *.htm)</source>
        <translation>Archivo HTML (*.html *.htm)</translation>
    </message>
    <message>
        <source>XML file (*.xml)</source>
        <translation>Archivo XML (*.xml)</translation>
    </message>
    <message>
        <source>JSON file (*.json)</source>
        <translation>Archivo JSON (*.json)</translation>
    </message>
    <message>
        <source>Excel 97-2003 (*.xls)</source>
        <translation>Excel 97-2003 (*.xls)</translation>
    </message>
    <message>
        <source>Excel 2007 (*.xlsx)</source>
        <translation>Excel 2007 (*.xlsx)</translation>
    </message>
    <message>
        <source>Open Office (*.ods)</source>
        <translation>Open Office (*.ods)</translation>
    </message>
    <message>
        <source>dBase file (*.dbf)</source>
        <translation>Archivo dBase (*.dbf)</translation>
    </message>
    <message>
        <source>SPSS file (*.sav)</source>
        <translation>Archivo SPSS (*.sav)</translation>
    </message>
    <message>
        <source>Stata 8 to 12 File (*.dta)</source>
        <translation>Archivo Stata 8 a 12 (*.dta)</translation>
    </message>
    <message>
        <source>Stata 13 File (*.dta)</source>
        <translation>Archivo Stata 13 (*.dta)</translation>
    </message>
    <message>
        <source>Stata 14 &amp; 15 File (*.dta)</source>
        <translation>Archivo Stata 14 y 15 (*.dta)</translation>
    </message>
    <message>
        <source>Table too big for the selected file format!</source>
        <translation>¡Tabla demasiado grande para el formato de archivo elegido!</translation>
    </message>
    <message>
        <source>Labels stored in %1</source>
        <translation>Etiquetas guardadas en %1</translation>
    </message>
</context>
<context>
    <name>PlacemarkDialog</name>
    <message>
        <source>Square</source>
        <translation>Cuadrado</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Círculo</translation>
    </message>
    <message>
        <source>Cross</source>
        <translation>Cruz</translation>
    </message>
    <message>
        <source>Diagonal Cross</source>
        <translation>Cruz diagonal</translation>
    </message>
    <message>
        <source>Triangle Up</source>
        <translation>Triángulo hacia arriba</translation>
    </message>
    <message>
        <source>Triangle Down</source>
        <translation>Triángulo hacia abajo</translation>
    </message>
    <message>
        <source>Triangle Left</source>
        <translation>Triángulo hacia la izquierda</translation>
    </message>
    <message>
        <source>Triangle Right</source>
        <translation>Triángulo hacia la derecha</translation>
    </message>
    <message>
        <source>Bitmap...</source>
        <translation>Imagen...</translation>
    </message>
</context>
<context>
    <name>TableauSource</name>
    <message>
        <source>Cannot create temporary directory.</source>
        <translation>No se puede crear la carpeta temporal.</translation>
    </message>
    <message>
        <source>Data file does not exist.</source>
        <translation>El archivo de datos no existe.</translation>
    </message>
    <message>
        <source>Invalid Tableau Filename.</source>
        <translation>Nombre de archivo de Tableau no válido.</translation>
    </message>
    <message>
        <source>Cancelled.</source>
        <translation>Cancelado.</translation>
    </message>
    <message>
        <source>Could not analyze data file.</source>
        <translation>No se pudo analizar el archivo de datos.</translation>
    </message>
    <message>
        <source>No Fields.</source>
        <translation>Ningún campo.</translation>
    </message>
    <message>
        <source>Cannot create Data directory</source>
        <translation>No se puede crear la carpeta Data</translation>
    </message>
    <message>
        <source>Cannot copy datafile.</source>
        <translation>No se puede copiar el archivo de datos.</translation>
    </message>
    <message>
        <source>Cannot create Tableau file.</source>
        <translation>No se puede crear el archivo de Tableau.</translation>
    </message>
    <message>
        <source>Cannot write %1.</source>
        <translation>No se puede escribir %1.</translation>
    </message>
</context>
<context>
    <name>vx::ExportDataDialog</name>
    <message>
        <source>Export to data file</source>
        <translation>Exportar a un archivo de datos</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Destino</translation>
    </message>
    <message>
        <source>Create a new data file</source>
        <translation>Crear un archivo de datos nuevo</translation>
    </message>
    <message>
        <source>Append to current file</source>
        <translation>Añadir al archivo actual</translation>
    </message>
    <message>
        <source>Keyword frequency</source>
        <translation>Frecuencia de palabras clave</translation>
    </message>
    <message>
        <source>Case occurrence</source>
        <translation>Aparición en el caso</translation>
    </message>
    <message>
        <source>Rate per 10,000 words</source>
        <translation>Tasa por cada 10.000 palabras</translation>
    </message>
    <message>
        <source>TF*IDF</source>
        <translation>TF*IDF</translation>
    </message>
    <message>
        <source>Data to export:</source>
        <translation>Datos a exportar:</translation>
    </message>
    <message>
        <source>Occur if &gt; 0</source>
        <translation>Aparece si &gt; 0</translation>
    </message>
    <message>
        <source>Occur if &gt;= 0.5</source>
        <translation>Aparece si &gt;= 0,5</translation>
    </message>
    <message>
        <source>Occur if &gt;= 1.0</source>
        <translation>Aparece si &gt;= 1,0</translation>
    </message>
    <message>
        <source>Criteria:</source>
        <translation>Criterio:</translation>
    </message>
    <message>
        <source>Variable type (occurrence):</source>
        <translation>Tipo de variable (aparición):</translation>
    </message>
    <message>
        <source>Multiple dichotomous variables</source>
        <translation>Varias variables dicotómicas</translation>
    </message>
    <message>
        <source>Multiple polynomial variables</source>
        <translation>Varias variables politómicas</translation>
    </message>
    <message>
        <source>Multiple string variables</source>
        <translation>Varias variables de cadena</translation>
    </message>
    <message>
        <source>Single compound string</source>
        <translation>Una sola cadena compuesta</translation>
    </message>
    <message>
        <source>Maximum number of variables:</source>
        <translation>Número máximo de variables:</translation>
    </message>
    <message>
        <source>Ordered by frequency</source>
        <translation>Ordenadas por frecuencia</translation>
    </message>
    <message>
        <source>Include item frequency</source>
        <translation>Incluir la frecuencia del elemento</translation>
    </message>
    <message>
        <source>Variable names</source>
        <translation>Nombres de las variables</translation>
    </message>
    <message>
        <source>Keyword</source>
        <translation>Palabra clave</translation>
    </message>
    <message>
        <source>Prefix:</source>
        <translation>Prefijo:</translation>
    </message>
    <message>
        <source>Save empty categories</source>
        <translation>Guardar las categorías vacías</translation>
    </message>
    <message>
        <source>Save total number of words</source>
        <translation>Guardar el número total de palabras</translation>
    </message>
    <message>
        <source>Add variables:</source>
        <translation>Añadir variables:</translation>
    </message>
    <message>
        <source>Preview »</source>
        <translation>Vista previa »</translation>
    </message>
    <message>
        <source>« Hide</source>
        <translation>« Ocultar</translation>
    </message>
    <message>
        <source>Save Word Frequency List As</source>
        <translation>Guardar la lista de frecuencias de palabras como</translation>
    </message>
    <message>
        <source>Saving data file     Percent: %1</source>
        <translation>Guardando el archivo de datos     Porcentaje: %1</translation>
    </message>
    <message>
        <source>Exporting</source>
        <translation>Exportando</translation>
    </message>
    <message>
        <source>Error exporting file!</source>
        <translation>¡Error al exportar el archivo!</translation>
    </message>
    <message>
        <source>Do you want to open the file?</source>
        <translation>¿Desea abrir el archivo?</translation>
    </message>
    <message>
        <source>Add %1 and replace %2 variables?</source>
        <translation>¿Añadir %1 variables y reemplazar %2?</translation>
    </message>
    <message>
        <source>Initializing values</source>
        <translation>Inicializando los valores</translation>
    </message>
    <message>
        <source>Restructuring</source>
        <translation>Reestructurando</translation>
    </message>
    <message>
        <source>Creating new variables</source>
        <translation>Creando las variables nuevas</translation>
    </message>
    <message>
        <source>Entering new values</source>
        <translation>Introduciendo los valores nuevos</translation>
    </message>
    <message>
        <source>Data saved</source>
        <translation>Datos guardados</translation>
    </message>
</context>
<context>
    <name>vx::GenerateMarkersDialog</name>
    <message>
        <source>Automatic Generation</source>
        <translation>Generación automática</translation>
    </message>
    <message>
        <source>Symbols &amp; Colors</source>
        <translation>Símbolos y colores</translation>
    </message>
    <message>
        <source>Symbols first</source>
        <translation>Primero los símbolos</translation>
    </message>
    <message>
        <source>Colors first</source>
        <translation>Primero los colores</translation>
    </message>
    <message>
        <source>Outline</source>
        <translation>Contorno</translation>
    </message>
    <message>
        <source>Overwrite existing symbols</source>
        <translation>Sobrescribir los símbolos existentes</translation>
    </message>
    <message>
        <source>Order:</source>
        <translation>Orden:</translation>
    </message>
    <message>
        <source>Palette:</source>
        <translation>Paleta:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Tamaño:</translation>
    </message>
</context>
<context>
    <name>vx::GeocodingDialog</name>
    <message>
        <source>Geocoding</source>
        <translation>Geocodificación</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>A partir de:</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predeterminado</translation>
    </message>
    <message>
        <source>Countries:</source>
        <translation>Países:</translation>
    </message>
    <message>
        <source>Latitude:</source>
        <translation>Latitud:</translation>
    </message>
    <message>
        <source>Longitude:</source>
        <translation>Longitud:</translation>
    </message>
    <message>
        <source>Do not overwrite existing values (if exists)</source>
        <translation>No sobrescribir los valores existentes (si los hay)</translation>
    </message>
    <message>
        <source>Places: GeoNames (geonames.org), CC-BY 4.0. IP addresses: GeoIP country database.</source>
        <translation>Lugares: GeoNames (geonames.org), CC-BY 4.0. Direcciones IP: base de datos de países GeoIP.</translation>
    </message>
    <message>
        <source>States/Provinces:</source>
        <translation>Estados/provincias:</translation>
    </message>
    <message>
        <source>Add %1 and replace %2 variables?</source>
        <translation>¿Añadir %1 variables y reemplazar %2?</translation>
    </message>
</context>
<context>
    <name>vx::GeocodingResultsDialog</name>
    <message>
        <source>Geocoding completed!</source>
        <translation>¡Geocodificación terminada!</translation>
    </message>
    <message>
        <source>Cases</source>
        <translation>Casos</translation>
    </message>
    <message>
        <source>Found:</source>
        <translation>Encontrados:</translation>
    </message>
    <message>
        <source>Not found:</source>
        <translation>No encontrados:</translation>
    </message>
    <message>
        <source>Invalid:</source>
        <translation>No válidos:</translation>
    </message>
    <message>
        <source>Not sent:</source>
        <translation>No enviados:</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ver</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Geocoding Failure</source>
        <translation>Errores de geocodificación</translation>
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
        <source>Append table to report</source>
        <translation>Añadir la tabla al informe</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>vx::MappingDialog</name>
    <message>
        <source>Mapping</source>
        <translation>Cartografía</translation>
    </message>
    <message>
        <source>Coordinates:</source>
        <translation>Coordenadas:</translation>
    </message>
    <message>
        <source>Base map:</source>
        <translation>Mapa base:</translation>
    </message>
    <message>
        <source>Shapefile:</source>
        <translation>Archivo shape:</translation>
    </message>
    <message>
        <source>Additional variables:</source>
        <translation>Variables adicionales:</translation>
    </message>
    <message>
        <source>Placemark content</source>
        <translation>Contenido de los marcadores</translation>
    </message>
    <message>
        <source>Case descriptor</source>
        <translation>Descriptor del caso</translation>
    </message>
    <message>
        <source>Topic name</source>
        <translation>Nombre del tema</translation>
    </message>
    <message>
        <source>Additional variables</source>
        <translation>Variables adicionales</translation>
    </message>
    <message>
        <source>Document variable</source>
        <translation>Variable de documento</translation>
    </message>
    <message>
        <source>Text segment:</source>
        <translation>Segmento de texto:</translation>
    </message>
    <message>
        <source>Sentence</source>
        <translation>Oración</translation>
    </message>
    <message>
        <source>Paragraph</source>
        <translation>Párrafo</translation>
    </message>
    <message>
        <source>Aggregate text segments by case</source>
        <translation>Agrupar los segmentos de texto por caso</translation>
    </message>
    <message>
        <source>Markers Setup</source>
        <translation>Configuración de los marcadores</translation>
    </message>
    <message>
        <source>Assign Manually...</source>
        <translation>Asignar manualmente...</translation>
    </message>
    <message>
        <source>Generate automatically...</source>
        <translation>Generar automáticamente...</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguna</translation>
    </message>
    <message>
        <source>Latitude &amp; longitude</source>
        <translation>Latitud y longitud</translation>
    </message>
    <message>
        <source>Projected Coordinates</source>
        <translation>Coordenadas proyectadas</translation>
    </message>
    <message>
        <source>Other...</source>
        <translation>Otro...</translation>
    </message>
    <message>
        <source>Raster images (*.tif *.tiff *.png *.jpg *.bmp)</source>
        <translation>Imágenes ráster (*.tif *.tiff *.png *.jpg *.bmp)</translation>
    </message>
    <message>
        <source>Shapefile (*.shp)</source>
        <translation>Archivo shape (*.shp)</translation>
    </message>
    <message>
        <source>Cannot import raster files with no georeference information!</source>
        <translation>¡No se pueden importar imágenes ráster sin información de georreferenciación!</translation>
    </message>
    <message>
        <source>Do you want to move this file to the Quennick GIS resource folder?</source>
        <translation>¿Desea mover este archivo a la carpeta de recursos SIG de Quennick?</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>No se pudo escribir %1: %2</translation>
    </message>
    <message>
        <source>Mapvane already running!</source>
        <translation>¡Mapvane ya se está ejecutando!</translation>
    </message>
    <message>
        <source>Not available yet!</source>
        <translation>¡Todavía no disponible!</translation>
    </message>
    <message>
        <source>The map viewer %1 cannot be started.</source>
        <translation>No se puede iniciar el visor de mapas %1.</translation>
    </message>
    <message>
        <source>Do you want to store the geographic coordinates in your data file?</source>
        <translation>¿Desea guardar las coordenadas geográficas en su archivo de datos?</translation>
    </message>
</context>
<context>
    <name>vx::MappingSettingsDialog</name>
    <message>
        <source>Geographic Information</source>
        <translation>Información geográfica</translation>
    </message>
    <message>
        <source>Locations</source>
        <translation>Ubicaciones</translation>
    </message>
    <message>
        <source>Country:</source>
        <translation>País:</translation>
    </message>
    <message>
        <source>State/Province:</source>
        <translation>Estado/provincia:</translation>
    </message>
    <message>
        <source>City:</source>
        <translation>Ciudad:</translation>
    </message>
    <message>
        <source>Postal code:</source>
        <translation>Código postal:</translation>
    </message>
    <message>
        <source>IP address:</source>
        <translation>Dirección IP:</translation>
    </message>
    <message>
        <source>Default city:</source>
        <translation>Ciudad predeterminada:</translation>
    </message>
    <message>
        <source>Default state:</source>
        <translation>Estado predeterminado:</translation>
    </message>
    <message>
        <source>Default country:</source>
        <translation>País predeterminado:</translation>
    </message>
    <message>
        <source>Coordinates</source>
        <translation>Coordenadas</translation>
    </message>
    <message>
        <source>Latitude:</source>
        <translation>Latitud:</translation>
    </message>
    <message>
        <source>Longitude:</source>
        <translation>Longitud:</translation>
    </message>
    <message>
        <source>X coordinates:</source>
        <translation>Coordenadas X:</translation>
    </message>
    <message>
        <source>Y coordinates:</source>
        <translation>Coordenadas Y:</translation>
    </message>
    <message>
        <source>Projection:</source>
        <translation>Proyección:</translation>
    </message>
    <message>
        <source> Geocode Variables</source>
        <translation> Geocodificar las variables</translation>
    </message>
    <message>
        <source>Variable already used!</source>
        <translation>¡Variable ya utilizada!</translation>
    </message>
    <message>
        <source>&lt;none&gt;</source>
        <translation>&lt;ninguna&gt;</translation>
    </message>
</context>
<context>
    <name>vx::PerCaseAppend</name>
    <message>
        <source>The values of %1 cases could not be saved.</source>
        <translation>No se pudieron guardar los valores de %1 casos.</translation>
    </message>
</context>
<context>
    <name>vx::PlacemarkDialog</name>
    <message>
        <source>Placemark</source>
        <translation>Marcador</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Categorías</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Símbolo</translation>
    </message>
    <message>
        <source>Outline:</source>
        <translation>Contorno:</translation>
    </message>
    <message>
        <source>Symbol:</source>
        <translation>Símbolo:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Tamaño:</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>Generar</translation>
    </message>
    <message>
        <source>All graphics (*.bmp *.emf *.wmf *.jpg *.jpeg *.png);;Bitmaps (*.bmp);;Jpeg (*.jpg *.jpeg);;Portable Network Graphic (*.png)</source>
        <translation>Todas las imágenes (*.bmp *.emf *.wmf *.jpg *.jpeg *.png);;Mapas de bits (*.bmp);;Jpeg (*.jpg *.jpeg);;Portable Network Graphic (*.png)</translation>
    </message>
</context>
<context>
    <name>vx::TableauExportDialog</name>
    <message>
        <source>Export to Tableau</source>
        <translation>Exportar a Tableau</translation>
    </message>
    <message>
        <source>Keyword frequency</source>
        <translation>Frecuencia de palabras clave</translation>
    </message>
    <message>
        <source>Case occurrence</source>
        <translation>Aparición en el caso</translation>
    </message>
    <message>
        <source>Percent of all words</source>
        <translation>Porcentaje de todas las palabras</translation>
    </message>
    <message>
        <source>TF*IDF</source>
        <translation>TF*IDF</translation>
    </message>
    <message>
        <source>Data to export:</source>
        <translation>Datos a exportar:</translation>
    </message>
    <message>
        <source>Add variables:</source>
        <translation>Añadir variables:</translation>
    </message>
    <message>
        <source>Multinomial variables</source>
        <translation>Variables multinomiales</translation>
    </message>
    <message>
        <source>Number of variables:</source>
        <translation>Número de variables:</translation>
    </message>
    <message>
        <source>Prefix:</source>
        <translation>Prefijo:</translation>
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
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Tableau connection file (*.tdsx)</source>
        <translation>Archivo de conexión de Tableau (*.tdsx)</translation>
    </message>
    <message>
        <source>Exporting</source>
        <translation>Exportando</translation>
    </message>
    <message>
        <source>Do you want to open the file?</source>
        <translation>¿Desea abrir el archivo?</translation>
    </message>
</context>
</TS>
