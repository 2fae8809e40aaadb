<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Gazetteer</name>
    <message>
        <source>The gazetteer %1 is not installed.</source>
        <translation>Le répertoire géographique %1 n'est pas installé.</translation>
    </message>
    <message>
        <source>%1 is no gazetteer.</source>
        <translation>%1 n'est pas un répertoire géographique.</translation>
    </message>
    <message>
        <source>Not connected.</source>
        <translation>Non connecté.</translation>
    </message>
</context>
<context>
    <name>Geocoding</name>
    <message>
        <source>Postal codes &amp; Countries</source>
        <translation>Codes postaux et pays</translation>
    </message>
    <message>
        <source>Postal Codes:</source>
        <translation>Codes postaux :</translation>
    </message>
    <message>
        <source>Postal Codes</source>
        <translation>Codes postaux</translation>
    </message>
    <message>
        <source>Cities, States/Provinces &amp; Countries</source>
        <translation>Villes, États/provinces et pays</translation>
    </message>
    <message>
        <source>Cities:</source>
        <translation>Villes :</translation>
    </message>
    <message>
        <source>Cities</source>
        <translation>Villes</translation>
    </message>
    <message>
        <source>States/Provinces &amp; Countries</source>
        <translation>États/provinces et pays</translation>
    </message>
    <message>
        <source>States/Provinces:</source>
        <translation>États/provinces :</translation>
    </message>
    <message>
        <source>States/Provinces</source>
        <translation>États/provinces</translation>
    </message>
    <message>
        <source>Countries</source>
        <translation>Pays</translation>
    </message>
    <message>
        <source>Countries:</source>
        <translation>Pays :</translation>
    </message>
    <message>
        <source>IP Addresses</source>
        <translation>Adresses IP</translation>
    </message>
    <message>
        <source>IP Addresses:</source>
        <translation>Adresses IP :</translation>
    </message>
    <message>
        <source>Invalid request</source>
        <translation>Requête non valide</translation>
    </message>
    <message>
        <source>Coordinates not found</source>
        <translation>Coordonnées introuvables</translation>
    </message>
    <message>
        <source>Invalid postal code</source>
        <translation>Code postal non valide</translation>
    </message>
    <message>
        <source>No postal code for this country</source>
        <translation>Pas de code postal pour ce pays</translation>
    </message>
    <message>
        <source>Country not found</source>
        <translation>Pays introuvable</translation>
    </message>
    <message>
        <source>Postal code not found</source>
        <translation>Code postal introuvable</translation>
    </message>
    <message>
        <source>Postal code pattern not found</source>
        <translation>Format de code postal introuvable</translation>
    </message>
    <message>
        <source>City not found</source>
        <translation>Ville introuvable</translation>
    </message>
    <message>
        <source>Region not found</source>
        <translation>Région introuvable</translation>
    </message>
    <message>
        <source>Subregion not found</source>
        <translation>Sous-région introuvable</translation>
    </message>
    <message>
        <source>Invalid IP address</source>
        <translation>Adresse IP non valide</translation>
    </message>
    <message>
        <source>IP Address not found</source>
        <translation>Adresse IP introuvable</translation>
    </message>
    <message>
        <source>Reserved IP address</source>
        <translation>Adresse IP réservée</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Erreur inconnue</translation>
    </message>
    <message>
        <source>The geocoding service cannot be reached.</source>
        <translation>Le service de géocodage est inaccessible.</translation>
    </message>
    <message>
        <source>The geocoding service failed.</source>
        <translation>Le service de géocodage a échoué.</translation>
    </message>
    <message>
        <source>Reading Data</source>
        <translation>Lecture des données</translation>
    </message>
    <message>
        <source>Geocoding</source>
        <translation>Géocodage</translation>
    </message>
    <message>
        <source>Storing Coordinates</source>
        <translation>Enregistrement des coordonnées</translation>
    </message>
    <message>
        <source>
%1 cases were not geocoded and keep their values.</source>
        <translation>
%1 cas n'ont pas été géocodés et gardent leurs valeurs.</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>Adresse IP</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Postal Code</source>
        <translation>Code postal</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Pays</translation>
    </message>
    <message>
        <source>Closest Match</source>
        <translation>Correspondance la plus proche</translation>
    </message>
    <message>
        <source>City</source>
        <translation>Ville</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>Région</translation>
    </message>
    <message>
        <source>Not sent</source>
        <translation>Non envoyé</translation>
    </message>
</context>
<context>
    <name>MapHandover</name>
    <message>
        <source>Not available yet!</source>
        <translation>Pas encore disponible !</translation>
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
        <translation>%1 points, %2 sans coordonnées</translation>
    </message>
</context>
<context>
    <name>PerCaseAppend</name>
    <message>
        <source>Too many variables</source>
        <translation>Trop de variables</translation>
    </message>
    <message>
        <source>The new variables could not be added to the data file.</source>
        <translation>Les nouvelles variables n'ont pas pu être ajoutées au fichier de données.</translation>
    </message>
    <message>
        <source>The values could not be saved in the data file.</source>
        <translation>Les valeurs n'ont pas pu être enregistrées dans le fichier de données.</translation>
    </message>
</context>
<context>
    <name>PerCaseExport</name>
    <message>
        <source>Tab Separated File (*.tab)</source>
        <translation>Fichier séparé par des tabulations (*.tab)</translation>
    </message>
    <message>
        <source>Comma Separated File (*.csv)</source>
        <translation>Fichier séparé par des virgules (*.csv)</translation>
    </message>
    <message>
        <source>HTML file (*.html *.htm)</source>
        <translation>Fichier HTML (*.html *.htm)</translation>
    </message>
    <message>
        <source>XML file (*.xml)</source>
        <translation>Fichier XML (*.xml)</translation>
    </message>
    <message>
        <source>JSON file (*.json)</source>
        <translation>Fichier JSON (*.json)</translation>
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
        <translation>Fichier dBase (*.dbf)</translation>
    </message>
    <message>
        <source>SPSS file (*.sav)</source>
        <translation>Fichier SPSS (*.sav)</translation>
    </message>
    <message>
        <source>Stata 8 to 12 File (*.dta)</source>
        <translation>Fichier Stata 8 à 12 (*.dta)</translation>
    </message>
    <message>
        <source>Stata 13 File (*.dta)</source>
        <translation>Fichier Stata 13 (*.dta)</translation>
    </message>
    <message>
        <source>Stata 14 &amp; 15 File (*.dta)</source>
        <translation>Fichier Stata 14 et 15 (*.dta)</translation>
    </message>
    <message>
        <source>Table too big for the selected file format!</source>
        <translation>Tableau trop grand pour le format de fichier choisi !</translation>
    </message>
    <message>
        <source>Labels stored in %1</source>
        <translation>Étiquettes enregistrées dans %1</translation>
    </message>
</context>
<context>
    <name>PlacemarkDialog</name>
    <message>
        <source>Square</source>
        <translation>Carré</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Cercle</translation>
    </message>
    <message>
        <source>Cross</source>
        <translation>Croix</translation>
    </message>
    <message>
        <source>Diagonal Cross</source>
        <translation>Croix diagonale</translation>
    </message>
    <message>
        <source>Triangle Up</source>
        <translation>Triangle vers le haut</translation>
    </message>
    <message>
        <source>Triangle Down</source>
        <translation>Triangle vers le bas</translation>
    </message>
    <message>
        <source>Triangle Left</source>
        <translation>Triangle vers la gauche</translation>
    </message>
    <message>
        <source>Triangle Right</source>
        <translation>Triangle vers la droite</translation>
    </message>
    <message>
        <source>Bitmap...</source>
        <translation>Image...</translation>
    </message>
</context>
<context>
    <name>TableauSource</name>
    <message>
        <source>Cannot create temporary directory.</source>
        <translation>Impossible de créer le dossier temporaire.</translation>
    </message>
    <message>
        <source>Data file does not exist.</source>
        <translation>Le fichier de données n'existe pas.</translation>
    </message>
    <message>
        <source>Invalid Tableau Filename.</source>
        <translation>Nom de fichier Tableau non valide.</translation>
    </message>
    <message>
        <source>Cancelled.</source>
        <translation>Annulé.</translation>
    </message>
    <message>
        <source>Could not analyze data file.</source>
        <translation>Impossible d'analyser le fichier de données.</translation>
    </message>
    <message>
        <source>No Fields.</source>
        <translation>Aucun champ.</translation>
    </message>
    <message>
        <source>Cannot create Data directory</source>
        <translation>Impossible de créer le dossier Data</translation>
    </message>
    <message>
        <source>Cannot copy datafile.</source>
        <translation>Impossible de copier le fichier de données.</translation>
    </message>
    <message>
        <source>Cannot create Tableau file.</source>
        <translation>Impossible de créer le fichier Tableau.</translation>
    </message>
    <message>
        <source>Cannot write %1.</source>
        <translation>Impossible d'écrire %1.</translation>
    </message>
</context>
<context>
    <name>vx::ExportDataDialog</name>
    <message>
        <source>Export to data file</source>
        <translation>Exporter vers un fichier de données</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Create a new data file</source>
        <translation>Créer un nouveau fichier de données</translation>
    </message>
    <message>
        <source>Append to current file</source>
        <translation>Ajouter au fichier courant</translation>
    </message>
    <message>
        <source>Keyword frequency</source>
        <translation>Fréquence des mots-clés</translation>
    </message>
    <message>
        <source>Case occurrence</source>
        <translation>Présence dans le cas</translation>
    </message>
    <message>
        <source>Rate per 10,000 words</source>
        <translation>Taux pour 10 000 mots</translation>
    </message>
    <message>
        <source>TF*IDF</source>
        <translation>TF*IDF</translation>
    </message>
    <message>
        <source>Data to export:</source>
        <translation>Données à exporter :</translation>
    </message>
    <message>
        <source>Occur if &gt; 0</source>
        <translation>Présent si &gt; 0</translation>
    </message>
    <message>
        <source>Occur if &gt;= 0.5</source>
        <translation>Présent si &gt;= 0,5</translation>
    </message>
    <message>
        <source>Occur if &gt;= 1.0</source>
        <translation>Présent si &gt;= 1,0</translation>
    </message>
    <message>
        <source>Criteria:</source>
        <translation>Critère :</translation>
    </message>
    <message>
        <source>Variable type (occurrence):</source>
        <translation>Type de variable (occurrence) :</translation>
    </message>
    <message>
        <source>Multiple dichotomous variables</source>
        <translation>Plusieurs variables dichotomiques</translation>
    </message>
    <message>
        <source>Multiple polynomial variables</source>
        <translation>Plusieurs variables polytomiques</translation>
    </message>
    <message>
        <source>Multiple string variables</source>
        <translation>Plusieurs variables texte</translation>
    </message>
    <message>
        <source>Single compound string</source>
        <translation>Une seule chaîne composée</translation>
    </message>
    <message>
        <source>Maximum number of variables:</source>
        <translation>Nombre maximal de variables :</translation>
    </message>
    <message>
        <source>Ordered by frequency</source>
        <translation>Triées par fréquence</translation>
    </message>
    <message>
        <source>Include item frequency</source>
        <translation>Inclure la fréquence de l'élément</translation>
    </message>
    <message>
        <source>Variable names</source>
        <translation>Noms des variables</translation>
    </message>
    <message>
        <source>Keyword</source>
        <translation>Mot-clé</translation>
    </message>
    <message>
        <source>Prefix:</source>
        <translation>Préfixe :</translation>
    </message>
    <message>
        <source>Save empty categories</source>
        <translation>Enregistrer les catégories vides</translation>
    </message>
    <message>
        <source>Save total number of words</source>
        <translation>Enregistrer le nombre total de mots</translation>
    </message>
    <message>
        <source>Add variables:</source>
        <translation>Ajouter des variables :</translation>
    </message>
    <message>
        <source>Preview »</source>
        <translation>Aperçu »</translation>
    </message>
    <message>
        <source>« Hide</source>
        <translation>« Masquer</translation>
    </message>
    <message>
        <source>Save Word Frequency List As</source>
        <translation>Enregistrer la liste des fréquences de mots sous</translation>
    </message>
    <message>
        <source>Saving data file     Percent: %1</source>
        <translation>Enregistrement du fichier de données     Pourcentage : %1</translation>
    </message>
    <message>
        <source>Exporting</source>
        <translation>Exportation</translation>
    </message>
    <message>
        <source>Error exporting file!</source>
        <translation>Erreur lors de l'exportation du fichier !</translation>
    </message>
    <message>
        <source>Do you want to open the file?</source>
        <translation>Voulez-vous ouvrir le fichier ?</translation>
    </message>
    <message>
        <source>Add %1 and replace %2 variables?</source>
        <translation>Ajouter %1 variables et en remplacer %2 ?</translation>
    </message>
    <message>
        <source>Initializing values</source>
        <translation>Initialisation des valeurs</translation>
    </message>
    <message>
        <source>Restructuring</source>
        <translation>Restructuration</translation>
    </message>
    <message>
        <source>Creating new variables</source>
        <translation>Création des nouvelles variables</translation>
    </message>
    <message>
        <source>Entering new values</source>
        <translation>Saisie des nouvelles valeurs</translation>
    </message>
    <message>
        <source>Data saved</source>
        <translation>Données enregistrées</translation>
    </message>
</context>
<context>
    <name>vx::GenerateMarkersDialog</name>
    <message>
        <source>Automatic Generation</source>
        <translation>Génération automatique</translation>
    </message>
    <message>
        <source>Symbols &amp; Colors</source>
        <translation>Symboles et couleurs</translation>
    </message>
    <message>
        <source>Symbols first</source>
        <translation>Symboles d'abord</translation>
    </message>
    <message>
        <source>Colors first</source>
        <translation>Couleurs d'abord</translation>
    </message>
    <message>
        <source>Outline</source>
        <translation>Contour</translation>
    </message>
    <message>
        <source>Overwrite existing symbols</source>
        <translation>Remplacer les symboles existants</translation>
    </message>
    <message>
        <source>Order:</source>
        <translation>Ordre :</translation>
    </message>
    <message>
        <source>Palette:</source>
        <translation>Palette :</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Taille :</translation>
    </message>
</context>
<context>
    <name>vx::GeocodingDialog</name>
    <message>
        <source>Geocoding</source>
        <translation>Géocodage</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>À partir de :</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Countries:</source>
        <translation>Pays :</translation>
    </message>
    <message>
        <source>Latitude:</source>
        <translation>Latitude :</translation>
    </message>
    <message>
        <source>Longitude:</source>
        <translation>Longitude :</translation>
    </message>
    <message>
        <source>Do not overwrite existing values (if exists)</source>
        <translation>Ne pas écraser les valeurs existantes (le cas échéant)</translation>
    </message>
    <message>
        <source>Places: GeoNames (geonames.org), CC-BY 4.0. IP addresses: GeoIP country database.</source>
        <translation>Lieux : GeoNames (geonames.org), CC-BY 4.0. Adresses IP : base de pays GeoIP.</translation>
    </message>
    <message>
        <source>States/Provinces:</source>
        <translation>États/provinces :</translation>
    </message>
    <message>
        <source>Add %1 and replace %2 variables?</source>
        <translation>Ajouter %1 variables et en remplacer %2 ?</translation>
    </message>
</context>
<context>
    <name>vx::GeocodingResultsDialog</name>
    <message>
        <source>Geocoding completed!</source>
        <translation>Géocodage terminé !</translation>
    </message>
    <message>
        <source>Cases</source>
        <translation>Cas</translation>
    </message>
    <message>
        <source>Found:</source>
        <translation>Trouvés :</translation>
    </message>
    <message>
        <source>Not found:</source>
        <translation>Introuvables :</translation>
    </message>
    <message>
        <source>Invalid:</source>
        <translation>Non valides :</translation>
    </message>
    <message>
        <source>Not sent:</source>
        <translation>Non envoyés :</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Afficher</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Geocoding Failure</source>
        <translation>Échecs du géocodage</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Conserver</translation>
    </message>
    <message>
        <source>Append table to report</source>
        <translation>Ajouter le tableau au rapport</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>vx::MappingDialog</name>
    <message>
        <source>Mapping</source>
        <translation>Cartographie</translation>
    </message>
    <message>
        <source>Coordinates:</source>
        <translation>Coordonnées :</translation>
    </message>
    <message>
        <source>Base map:</source>
        <translation>Fond de carte :</translation>
    </message>
    <message>
        <source>Shapefile:</source>
        <translation>Fichier de formes :</translation>
    </message>
    <message>
        <source>Additional variables:</source>
        <translation>Variables supplémentaires :</translation>
    </message>
    <message>
        <source>Placemark content</source>
        <translation>Contenu des repères</translation>
    </message>
    <message>
        <source>Case descriptor</source>
        <translation>Descripteur de cas</translation>
    </message>
    <message>
        <source>Topic name</source>
        <translation>Nom du thème</translation>
    </message>
    <message>
        <source>Additional variables</source>
        <translation>Variables supplémentaires</translation>
    </message>
    <message>
        <source>Document variable</source>
        <translation>Variable document</translation>
    </message>
    <message>
        <source>Text segment:</source>
        <translation>Segment de texte :</translation>
    </message>
    <message>
        <source>Sentence</source>
        <translation>Phrase</translation>
    </message>
    <message>
        <source>Paragraph</source>
        <translation>Paragraphe</translation>
    </message>
    <message>
        <source>Aggregate text segments by case</source>
        <translation>Regrouper les segments de texte par cas</translation>
    </message>
    <message>
        <source>Markers Setup</source>
        <translation>Configuration des repères</translation>
    </message>
    <message>
        <source>Assign Manually...</source>
        <translation>Attribuer manuellement...</translation>
    </message>
    <message>
        <source>Generate automatically...</source>
        <translation>Générer automatiquement...</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucune</translation>
    </message>
    <message>
        <source>Latitude &amp; longitude</source>
        <translation>Latitude et longitude</translation>
    </message>
    <message>
        <source>Projected Coordinates</source>
        <translation>Coordonnées projetées</translation>
    </message>
    <message>
        <source>Other...</source>
        <translation>Autre...</translation>
    </message>
    <message>
        <source>Raster images (*.tif *.tiff *.png *.jpg *.bmp)</source>
        <translation>Images matricielles (*.tif *.tiff *.png *.jpg *.bmp)</translation>
    </message>
    <message>
        <source>Shapefile (*.shp)</source>
        <translation>Fichier de formes (*.shp)</translation>
    </message>
    <message>
        <source>Cannot import raster files with no georeference information!</source>
        <translation>Impossible d'importer des images matricielles sans géoréférencement !</translation>
    </message>
    <message>
        <source>Do you want to move this file to the Quennick GIS resource folder?</source>
        <translation>Voulez-vous déplacer ce fichier dans le dossier des ressources SIG de Quennick ?</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>%1 n'a pas pu être écrit : %2</translation>
    </message>
    <message>
        <source>Mapvane already running!</source>
        <translation>Mapvane est déjà lancé !</translation>
    </message>
    <message>
        <source>Not available yet!</source>
        <translation>Pas encore disponible !</translation>
    </message>
    <message>
        <source>The map viewer %1 cannot be started.</source>
        <translation>Le visualiseur de cartes %1 ne peut pas être lancé.</translation>
    </message>
    <message>
        <source>Do you want to store the geographic coordinates in your data file?</source>
        <translation>Voulez-vous enregistrer les coordonnées géographiques dans votre fichier de données ?</translation>
    </message>
</context>
<context>
    <name>vx::MappingSettingsDialog</name>
    <message>
        <source>Geographic Information</source>
        <translation>Informations géographiques</translation>
    </message>
    <message>
        <source>Locations</source>
        <translation>Lieux</translation>
    </message>
    <message>
        <source>Country:</source>
        <translation>Pays :</translation>
    </message>
    <message>
        <source>State/Province:</source>
        <translation>État/province :</translation>
    </message>
    <message>
        <source>City:</source>
        <translation>Ville :</translation>
    </message>
    <message>
        <source>Postal code:</source>
        <translation>Code postal :</translation>
    </message>
    <message>
        <source>IP address:</source>
        <translation>Adresse IP :</translation>
    </message>
    <message>
        <source>Default city:</source>
        <translation>Ville par défaut :</translation>
    </message>
    <message>
        <source>Default state:</source>
        <translation>État par défaut :</translation>
    </message>
    <message>
        <source>Default country:</source>
        <translation>Pays par défaut :</translation>
    </message>
    <message>
        <source>Coordinates</source>
        <translation>Coordonnées</translation>
    </message>
    <message>
        <source>Latitude:</source>
        <translation>Latitude :</translation>
    </message>
    <message>
        <source>Longitude:</source>
        <translation>Longitude :</translation>
    </message>
    <message>
        <source>X coordinates:</source>
        <translation>Coordonnées X :</translation>
    </message>
    <message>
        <source>Y coordinates:</source>
        <translation>Coordonnées Y :</translation>
    </message>
    <message>
        <source>Projection:</source>
        <translation>Projection :</translation>
    </message>
    <message>
        <source> Geocode Variables</source>
        <translation> Géocoder les variables</translation>
    </message>
    <message>
        <source>Variable already used!</source>
        <translation>Variable déjà utilisée !</translation>
    </message>
    <message>
        <source>&lt;none&gt;</source>
        <translation>&lt;aucune&gt;</translation>
    </message>
</context>
<context>
    <name>vx::PerCaseAppend</name>
    <message>
        <source>The values of %1 cases could not be saved.</source>
        <translation>Les valeurs de %1 cas n'ont pas pu être enregistrées.</translation>
    </message>
</context>
<context>
    <name>vx::PlacemarkDialog</name>
    <message>
        <source>Placemark</source>
        <translation>Repère</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Catégories</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbole</translation>
    </message>
    <message>
        <source>Outline:</source>
        <translation>Contour :</translation>
    </message>
    <message>
        <source>Symbol:</source>
        <translation>Symbole :</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Taille :</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>Générer</translation>
    </message>
    <message>
        <source>All graphics (*.bmp *.emf *.wmf *.jpg *.jpeg *.png);;Bitmaps (*.bmp);;Jpeg (*.jpg *.jpeg);;Portable Network Graphic (*.png)</source>
        <translation>Toutes les images (*.bmp *.emf *.wmf *.jpg *.jpeg *.png);;Bitmaps (*.bmp);;Jpeg (*.jpg *.jpeg);;Portable Network Graphic (*.png)</translation>
    </message>
</context>
<context>
    <name>vx::TableauExportDialog</name>
    <message>
        <source>Export to Tableau</source>
        <translation>Exporter vers Tableau</translation>
    </message>
    <message>
        <source>Keyword frequency</source>
        <translation>Fréquence des mots-clés</translation>
    </message>
    <message>
        <source>Case occurrence</source>
        <translation>Présence dans le cas</translation>
    </message>
    <message>
        <source>Percent of all words</source>
        <translation>Pourcentage de tous les mots</translation>
    </message>
    <message>
        <source>TF*IDF</source>
        <translation>TF*IDF</translation>
    </message>
    <message>
        <source>Data to export:</source>
        <translation>Données à exporter :</translation>
    </message>
    <message>
        <source>Add variables:</source>
        <translation>Ajouter des variables :</translation>
    </message>
    <message>
        <source>Multinomial variables</source>
        <translation>Variables multinomiales</translation>
    </message>
    <message>
        <source>Number of variables:</source>
        <translation>Nombre de variables :</translation>
    </message>
    <message>
        <source>Prefix:</source>
        <translation>Préfixe :</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Exécuter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Tableau connection file (*.tdsx)</source>
        <translation>Fichier de connexion Tableau (*.tdsx)</translation>
    </message>
    <message>
        <source>Exporting</source>
        <translation>Exportation</translation>
    </message>
    <message>
        <source>Do you want to open the file?</source>
        <translation>Voulez-vous ouvrir le fichier ?</translation>
    </message>
</context>
</TS>
