<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>CommandLine</name>
    <message>
        <location filename="../app/commandline.cpp" line="+40"/>
        <source>Internet radio player.</source>
        <translation>Lecteur de radio Internet.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Shows these options.</source>
        <translation>Affiche ces options.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Shows the version of the player.</source>
        <translation>Affiche la version du lecteur.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Sets the sleep timer of the running player, or of this one once it runs: 20m, 90s, 1h, or off.</source>
        <translation>Programme l’arrêt du lecteur en cours d’exécution, ou de celui-ci une fois lancé&#xa0;: 20m, 90s, 1h ou off.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>length</source>
        <translation>durée</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>files</source>
        <translation>fichiers</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Playlist files (.pls, .m3u, .m3u8, .xspf) to add to the station list.</source>
        <translation>Fichiers de liste de lecture (.pls, .m3u, .m3u8, .xspf) à ajouter à la liste des stations.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>[files...]</source>
        <translation>[fichiers…]</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Try: wavoria --help</source>
        <translation>Essayez&#xa0;: wavoria --help</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>wavoria: --sleep takes a length such as 20m, 90s, 1h or off
</source>
        <translation>wavoria&#xa0;: --sleep attend une durée comme 20m, 90s, 1h ou off
</translation>
    </message>
</context>
<context>
    <name>ConnectionProgress</name>
    <message>
        <location filename="../ui/connectionprogress.ui" line="+17"/>
        <source>Connecting to radio</source>
        <translation>Connexion à la station</translation>
    </message>
    <message>
        <location line="+70"/>
        <source>TextLabelygg</source>
        <translation>TextLabelygg</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>URLyggg</source>
        <translation>URLyggg</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <location line="+47"/>
        <location filename="../ui/connectionprogress.cpp" line="+89"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location filename="../ui/connectionprogress.cpp" line="-10"/>
        <source>Connection failed</source>
        <translation>Échec de la connexion</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Connection failed: %1</source>
        <translation>Échec de la connexion&#xa0;: %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>DelConfirmDialogCL</name>
    <message>
        <location filename="../stations/delconfirmdialogcl.ui" line="+8"/>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Are you sure you want to delete</source>
        <translation>Voulez-vous vraiment supprimer</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ErrorReporter</name>
    <message>
        <location filename="../ui/errorreporter.cpp" line="+25"/>
        <location line="+20"/>
        <source>Wavoria</source>
        <translation>Wavoria</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Wavoria - Error</source>
        <translation>Wavoria - Erreur</translation>
    </message>
</context>
<context>
    <name>FindStationsDialog</name>
    <message>
        <location filename="../ui/findstationsdialog.ui" line="+9"/>
        <source>Find stations</source>
        <translation>Trouver des stations</translation>
    </message>
    <message>
        <location line="+40"/>
        <location line="+6"/>
        <source>Search</source>
        <translation>Recherche</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Station name, then Return</source>
        <translation>Nom de la station, puis Entrée</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Found stations</source>
        <translation>Stations trouvées</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Type a station name and press Return.</source>
        <translation>Saisissez le nom d&apos;une station et appuyez sur Entrée.</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Play</source>
        <translation>Lire</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Add to list</source>
        <translation>Ajouter à la liste</translation>
    </message>
    <message>
        <location filename="../ui/findstationsdialog.cpp" line="+61"/>
        <source>Finding stations is turned off.</source>
        <translation>La recherche de stations est désactivée.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Searching for the most played stations…</source>
        <translation>Recherche des stations les plus écoutées…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Searching for &quot;%1&quot;…</source>
        <translation>Recherche de «&#xa0;%1&#xa0;»…</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>No station found for &quot;%1&quot;.</source>
        <translation>Aucune station trouvée pour «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>1 station found.</source>
        <translation>1 station trouvée.</translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n stations found.</source>
        <translation>
            <numerusform>%n station trouvée.</numerusform>
            <numerusform>%n stations trouvées.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ImportPreview</name>
    <message>
        <location filename="../ui/importpreview.ui" line="+9"/>
        <source>Import stations</source>
        <translation>Importer des stations</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Into</source>
        <translation>Dans</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Into folder</source>
        <translation>Dans le dossier</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <location filename="../ui/importpreview.cpp" line="+42"/>
        <source>New stations: %1</source>
        <translation>Nouvelles stations&#xa0;: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Already in the list: %1</source>
        <translation>Déjà dans la liste&#xa0;: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>New folders: %1</source>
        <translation>Nouveaux dossiers&#xa0;: %1</translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>Left out: %1 (addresses that cannot be played, or beyond %n entries)</source>
        <translation>
            <numerusform>Entrées ignorées&#xa0;: %1 (adresses impossibles à lire, ou au-delà de %n entrée)</numerusform>
            <numerusform>Entrées ignorées&#xa0;: %1 (adresses impossibles à lire, ou au-delà de %n entrées)</numerusform>
        </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Left out: %1 (addresses that cannot be played)</source>
        <translation>Entrées ignorées&#xa0;: %1 (adresses impossibles à lire)</translation>
    </message>
</context>
<context>
    <name>KeptSongs</name>
    <message>
        <location filename="../history/keptsongs.cpp" line="+135"/>
        <source>%1 is larger than %2 MiB</source>
        <translation>%1 dépasse %2&#xa0;Mio</translation>
    </message>
</context>
<context>
    <name>KeptSongsView</name>
    <message>
        <location filename="../history/keptsongsview.ui" line="+15"/>
        <source>Kept songs</source>
        <translation>Morceaux gardés</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>When</source>
        <translation>Date</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Track</source>
        <translation>Morceau</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Station</source>
        <translation>Station</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Export…</source>
        <translation>Exporter…</translation>
    </message>
    <message>
        <location filename="../history/keptsongsview.cpp" line="+16"/>
        <source>Plain list (*.txt)</source>
        <translation>Liste simple (*.txt)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <location line="+94"/>
        <source>Couldn&apos;t delete: %1</source>
        <translation>Suppression impossible&#xa0;: %1</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Export kept songs</source>
        <translation>Exporter les morceaux gardés</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Couldn&apos;t write %1: %2</source>
        <translation>Impossible d&apos;écrire %1&#xa0;: %2</translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%n song(s) written to %1</source>
        <translation>
            <numerusform>%n morceau écrit dans %1</numerusform>
            <numerusform>%n morceaux écrits dans %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LogoFetch</name>
    <message>
        <location filename="../online/logofetch.cpp" line="+181"/>
        <source>the file is larger than %1 MiB</source>
        <translation>le fichier dépasse %1&#xa0;Mio</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../ui/mainwindow.ui" line="+20"/>
        <location filename="../ui/mainwindow_settings.cpp" line="+17"/>
        <location filename="../ui/mainwindow_tray.cpp" line="+100"/>
        <location filename="../ui/traypresenter.cpp" line="+102"/>
        <source>Wavoria</source>
        <translation>Wavoria</translation>
    </message>
    <message>
        <location line="+185"/>
        <source>Station:</source>
        <translation>Station&#xa0;:</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Station logo</source>
        <translation>Logo de la station</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Station</source>
        <translation>Station</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Wavoria website</source>
        <translation>Site web de Wavoria</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Opens the Wavoria website</source>
        <translation>Ouvre le site web de Wavoria</translation>
    </message>
    <message>
        <location line="+25"/>
        <location line="+3"/>
        <source>Genre</source>
        <translation>Genre</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Station website</source>
        <translation>Site web de la station</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Radio website</source>
        <translation>Site web de la station</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Track:</source>
        <translation>Morceau&#xa0;:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Track</source>
        <translation>Morceau</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Track name</source>
        <translation>Nom du morceau</translation>
    </message>
    <message>
        <location line="+37"/>
        <location line="+8"/>
        <source>How far behind live the sound is</source>
        <translation>Retard du son sur le direct</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Opens the listening history</source>
        <translation>Ouvre l&apos;historique d&apos;écoute</translation>
    </message>
    <message>
        <location line="+12"/>
        <location line="+543"/>
        <source>Show history</source>
        <translation>Historique</translation>
    </message>
    <message>
        <location line="-527"/>
        <source>Folders and stations</source>
        <translation>Dossiers et stations</translation>
    </message>
    <message>
        <location line="+131"/>
        <source>buffer status</source>
        <translation>état du tampon</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Buffer</source>
        <translation>Tampon</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Network</source>
        <translation>Réseau</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Network kb/s</source>
        <translation>Réseau kb/s</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+43"/>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <location line="-28"/>
        <location line="+46"/>
        <source>kb/s</source>
        <translation>kb/s</translation>
    </message>
    <message>
        <location line="-34"/>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Audio kb/s</source>
        <translation>Audio kb/s</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Turns the sound off or on</source>
        <translation>Coupe ou rétablit le son</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Spectrum</source>
        <translation>Spectre</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Changes how the spectrum is drawn</source>
        <translation>Change l&apos;affichage du spectre</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>No sound</source>
        <translation>Pas de son</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Plays or stops the selected station</source>
        <translation>Lit ou arrête la station sélectionnée</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../ui/mainwindow_playback.cpp" line="+156"/>
        <source>Play</source>
        <translation>Lire</translation>
    </message>
    <message>
        <location line="+23"/>
        <location filename="../ui/mainwindow_recording.cpp" line="+72"/>
        <source>Record</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Records the station to a file</source>
        <translation>Enregistre la station dans un fichier</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Rec</source>
        <translation>Enr.</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Closes the player</source>
        <translation>Ferme le lecteur</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../ui/mainwindow_tray.cpp" line="-67"/>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <location line="+40"/>
        <location line="+7"/>
        <source>Filter</source>
        <translation>Filtre</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Shows only the stations that match</source>
        <translation>N&apos;affiche que les stations correspondantes</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Add station</source>
        <translation>Ajouter une station</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../stations/stationexchange.cpp" line="+486"/>
        <location filename="../stations/stationlisttext.cpp" line="+53"/>
        <location filename="../stations/stationtreeeditor.cpp" line="+119"/>
        <location filename="../stations/treemodel.cpp" line="+469"/>
        <source>New folder</source>
        <translation>Nouveau dossier</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Create new folder</source>
        <translation>Créer un nouveau dossier</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+3"/>
        <source>Edit radio</source>
        <translation>Modifier la station</translation>
    </message>
    <message>
        <location line="-262"/>
        <location line="+267"/>
        <location filename="../ui/mainwindow_volume.cpp" line="+17"/>
        <source>Mute</source>
        <translation>Couper le son</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <location filename="../engine/basserrors.cpp" line="+14"/>
        <source>all is OK</source>
        <translation>tout va bien</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>memory error</source>
        <translation>erreur de mémoire</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>can&apos;t open the file</source>
        <translation>impossible d&apos;ouvrir le fichier</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>can&apos;t find a free/valid driver</source>
        <translation>aucun pilote libre ou valide trouvé</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the sample buffer was lost</source>
        <translation>le tampon d&apos;échantillons a été perdu</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>invalid handle</source>
        <translation>descripteur non valide</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>unsupported sample format</source>
        <translation>format d&apos;échantillon non pris en charge</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>invalid position</source>
        <translation>position non valide</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BASS_Init has not been successfully called</source>
        <translation>BASS_Init n&apos;a pas été appelé avec succès</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BASS_Start has not been successfully called</source>
        <translation>BASS_Start n&apos;a pas été appelé avec succès</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>already initialized/paused/whatever</source>
        <translation>déjà initialisé, en pause ou autre</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>can&apos;t get a free channel</source>
        <translation>impossible d&apos;obtenir un canal libre</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>an illegal type was specified</source>
        <translation>un type interdit a été indiqué</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>an illegal parameter was specified</source>
        <translation>un paramètre interdit a été indiqué</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no 3D support</source>
        <translation>3D non prise en charge</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no EAX support</source>
        <translation>EAX non pris en charge</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>illegal device number</source>
        <translation>numéro de périphérique interdit</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>not playing</source>
        <translation>pas en cours de lecture</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>illegal sample rate</source>
        <translation>fréquence d&apos;échantillonnage interdite</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the stream is not a file stream</source>
        <translation>le flux n&apos;est pas un flux de fichier</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no hardware voices available</source>
        <translation>aucune voix matérielle disponible</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the MOD music has no sequence data</source>
        <translation>la musique MOD n&apos;a pas de données de séquence</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no internet connection could be opened</source>
        <translation>aucune connexion Internet n&apos;a pu être ouverte</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>couldn&apos;t create the file</source>
        <translation>impossible de créer le fichier</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>effects are not available</source>
        <translation>les effets ne sont pas disponibles</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>requested data is not available</source>
        <translation>les données demandées ne sont pas disponibles</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the channel is a &quot;decoding channel&quot;</source>
        <translation>le canal est un «&#xa0;canal de décodage&#xa0;»</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>a sufficient DirectX version is not installed</source>
        <translation>aucune version suffisante de DirectX n&apos;est installée</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>connection timedout</source>
        <translation>délai de connexion dépassé</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>unsupported file format</source>
        <translation>format de fichier non pris en charge</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>unavailable speaker</source>
        <translation>haut-parleur indisponible</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>invalid BASS version (used by add-ons)</source>
        <translation>version de BASS non valide (utilisée par les greffons)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>codec is not available/supported</source>
        <translation>codec indisponible ou non pris en charge</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the channel/file has ended</source>
        <translation>le canal ou le fichier est terminé</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the device is busy</source>
        <translation>le périphérique est occupé</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>some other mystery problem</source>
        <translation>autre problème inconnu</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>
%1   
(error code: %2)   
%3   
</source>
        <translation>
%1   
(code d&apos;erreur&#xa0;: %2)   
%3   
</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>
 %1 
 Failed with Error %2: 
</source>
        <translation>
 %1 
 Échec avec l&apos;erreur %2&#xa0;: 
</translation>
    </message>
    <message>
        <location filename="../engine/trackinfo.cpp" line="+128"/>
        <source>Track %1</source>
        <translation>Morceau %1</translation>
    </message>
    <message>
        <location filename="../stations/playlistcl.cpp" line="+31"/>
        <location filename="../stations/stationtext.cpp" line="+60"/>
        <source>New radio</source>
        <translation>Nouvelle station</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow.cpp" line="+42"/>
        <source>Wavoria v%1</source>
        <translation>Wavoria v%1</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_engine.cpp" line="+57"/>
        <source>warning</source>
        <translation>avertissement</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>An incorrect version of BASS.DLL was loaded</source>
        <translation>Une version incorrecte de BASS.DLL a été chargée</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>
Unable to initialize BASS library
</source>
        <translation>
Impossible d&apos;initialiser la bibliothèque BASS
</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_exchange.cpp" line="+29"/>
        <source>M3U playlist (*.m3u)</source>
        <translation>Liste de lecture M3U (*.m3u)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>PLS playlist (*.pls)</source>
        <translation>Liste de lecture PLS (*.pls)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>XSPF playlist (*.xspf)</source>
        <translation>Liste de lecture XSPF (*.xspf)</translation>
    </message>
    <message>
        <location line="+35"/>
        <location filename="../ui/mainwindow_tray.cpp" line="+19"/>
        <source>Export stations…</source>
        <translation>Exporter les stations…</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../ui/mainwindow_tray.cpp" line="+2"/>
        <source>Import stations…</source>
        <translation>Importer des stations…</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow.ui" line="-535"/>
        <location filename="../ui/mainwindow_exchange.cpp" line="+5"/>
        <source>Stations</source>
        <translation>Stations</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_exchange.cpp" line="+4"/>
        <source>Export stations</source>
        <translation>Exporter les stations</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Couldn&apos;t export to %1: %2</source>
        <translation>Impossible d&apos;exporter vers %1&#xa0;: %2</translation>
    </message>
    <message numerus="yes">
        <location line="+5"/>
        <source>Exported %n stations to %1</source>
        <translation>
            <numerusform>%n station exportée vers %1</numerusform>
            <numerusform>%n stations exportées vers %1</numerusform>
        </translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Import stations</source>
        <translation>Importer des stations</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Station lists (*.m3u *.m3u8 *.pls *.xspf *.txt)</source>
        <translation>Listes de stations (*.m3u *.m3u8 *.pls *.xspf *.txt)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>All files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Not imported: %1 (%2)</source>
        <translation>Non importé&#xa0;: %1 (%2)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Top level</source>
        <translation>Racine</translation>
    </message>
    <message numerus="yes">
        <location line="+19"/>
        <source>Added %n stations</source>
        <translation>
            <numerusform>%n station ajoutée</numerusform>
            <numerusform>%n stations ajoutées</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_finder.cpp" line="+17"/>
        <source>Find stations</source>
        <translation>Trouver des stations</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_online.cpp" line="+28"/>
        <source>Wavoria new version is available for download!</source>
        <translation>Une nouvelle version de Wavoria est disponible au téléchargement&#x202f;!</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_output.cpp" line="+30"/>
        <location line="+13"/>
        <source>Sound output</source>
        <translation>Sortie audio</translation>
    </message>
    <message>
        <location line="-12"/>
        <source>%1 is gone: playing on the system default</source>
        <translation>%1 a disparu&#xa0;: lecture sur la sortie par défaut</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>System default</source>
        <translation>Par défaut (système)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1 (not connected)</source>
        <translation>%1 (non connecté)</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Even loudness</source>
        <translation>Volume uniforme</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_playback.cpp" line="-102"/>
        <source>
 BASS_ChannelPlay of URL failed 
</source>
        <translation>
 Échec de BASS_ChannelPlay sur l&apos;URL 
</translation>
    </message>
    <message>
        <location line="+66"/>
        <location line="+47"/>
        <location line="+12"/>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <location line="-26"/>
        <source>Sound output lost</source>
        <translation>Sortie audio perdue</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_schedule.cpp" line="+62"/>
        <location line="+107"/>
        <source>Alarm</source>
        <translation>Réveil</translation>
    </message>
    <message>
        <location line="-107"/>
        <source>No station of the alarm plays</source>
        <translation>Aucune station du réveil ne peut être lue</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+133"/>
        <source>Recording %1 until %2</source>
        <translation>Enregistrement de %1 jusqu&apos;à %2</translation>
    </message>
    <message>
        <location line="-110"/>
        <source>it is larger than %1 MiB and is not read</source>
        <translation>il dépasse %1&#xa0;Mio et n&apos;est pas lu</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>it cannot be read: %1</source>
        <translation>il ne peut pas être lu&#xa0;: %1</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>the station %1 is not in the list</source>
        <translation>la station %1 n&apos;est pas dans la liste</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>line %1: %2</source>
        <translation>ligne %1&#xa0;: %2</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+3"/>
        <location line="+64"/>
        <location filename="../ui/mainwindow_tray.cpp" line="+5"/>
        <source>Schedule</source>
        <translation>Programmation</translation>
    </message>
    <message>
        <location line="-67"/>
        <source>schedule.txt: %1</source>
        <translation>schedule.txt&#xa0;: %1</translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>schedule.txt: %n line(s) cannot be used (%1)</source>
        <translation>
            <numerusform>schedule.txt&#xa0;: %n ligne inutilisable (%1)</numerusform>
            <numerusform>schedule.txt&#xa0;: %n lignes inutilisables (%1)</numerusform>
        </translation>
    </message>
    <message>
        <location line="+8"/>
        <source>the file was not read whole</source>
        <translation>le fichier n&apos;a pas été lu en entier</translation>
    </message>
    <message>
        <location line="+38"/>
        <location line="+18"/>
        <source>The station %1 is not in the list</source>
        <translation>La station %1 n&apos;est pas dans la liste</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Alarm %1: %2</source>
        <translation>Réveil %1&#xa0;: %2</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Recording %1: %2</source>
        <translation>Enregistrement %1&#xa0;: %2</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_settings.cpp" line="+0"/>
        <source>Click this icon to start listening!</source>
        <translation>Cliquez sur cette icône pour commencer l&apos;écoute&#x202f;!</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow.ui" line="-67"/>
        <location filename="../ui/mainwindow_sleep.cpp" line="+58"/>
        <source>Sleep timer</source>
        <translation>Arrêt programmé</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_sleep.cpp" line="+13"/>
        <source>Off</source>
        <translation>Désactivé</translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%n minutes</source>
        <translation>
            <numerusform>%n&#xa0;minute</numerusform>
            <numerusform>%n&#xa0;minutes</numerusform>
        </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Other…</source>
        <translation>Autre…</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_songs.cpp" line="+30"/>
        <source>Copy title</source>
        <translation>Copier le titre</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+63"/>
        <source>Keep this song</source>
        <translation>Garder ce morceau</translation>
    </message>
    <message>
        <location line="-61"/>
        <location line="+74"/>
        <source>Search for this song</source>
        <translation>Rechercher ce morceau</translation>
    </message>
    <message>
        <location line="-13"/>
        <source>Couldn&apos;t keep the song: %1</source>
        <translation>Impossible de garder le morceau&#xa0;: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Song kept</source>
        <translation>Morceau gardé</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Kept already</source>
        <translation>Déjà gardé</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>No browser opens %1</source>
        <translation>Aucun navigateur ne peut ouvrir %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Kept songs</source>
        <translation>Morceaux gardés</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_timeshift.cpp" line="+49"/>
        <location line="+21"/>
        <location line="+27"/>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <location line="-45"/>
        <source>Back 30 s</source>
        <translation>Reculer de 30&#xa0;s</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Live</source>
        <translation>Direct</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Resume</source>
        <translation>Reprendre</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Pausing is off for this station: %1. It plays on live.</source>
        <translation>La pause est désactivée pour cette station&#xa0;: %1. La lecture continue en direct.</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_tray.cpp" line="-24"/>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>Wavoria v.%1</source>
        <translation>Wavoria v.%1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>(c) 2024 The Wavoria developers</source>
        <translation>© 2024 Les développeurs de Wavoria</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Built with QT SDK and Bass audio library</source>
        <translation>Conçu avec le SDK Qt et la bibliothèque audio BASS</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Thanks to every station that keeps its stream open to all.</source>
        <translation>Merci à toutes les stations qui laissent leur flux ouvert à tous.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Built with Qt %1 and FFmpeg</source>
        <translation>Conçu avec Qt %1 et FFmpeg</translation>
    </message>
    <message>
        <location filename="../ui/traypresenter.cpp" line="+20"/>
        <location line="+1"/>
        <source>Connection lost: Reconnecting...</source>
        <translation>Connexion perdue&#xa0;: reconnexion…</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Buffering %1%</source>
        <translation>Mise en mémoire tampon&#xa0;: %1&#xa0;%</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Next track: %1</source>
        <translation>Morceau suivant&#xa0;: %1</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_recording.cpp" line="-8"/>
        <source>Stop recording</source>
        <translation>Arrêter l’enregistrement</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_volume.cpp" line="+0"/>
        <source>Unmute</source>
        <translation>Rétablir le son</translation>
    </message>
</context>
<context>
    <name>PlaybackController</name>
    <message>
        <location filename="../engine/playbackcontroller.cpp" line="+515"/>
        <source>repulling streams from playlist</source>
        <translation>nouvelle récupération des flux depuis la liste de lecture</translation>
    </message>
    <message>
        <location line="+256"/>
        <source>Sound output lost</source>
        <translation>Sortie audio perdue</translation>
    </message>
</context>
<context>
    <name>PlaylistDownload</name>
    <message>
        <location filename="../stations/playlistdownload.cpp" line="+150"/>
        <source>The playlist is larger than %1 MB</source>
        <translation>La liste de lecture dépasse %1&#xa0;Mo</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>No answer within %1 s</source>
        <translation>Aucune réponse en %1&#xa0;s</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>The server answered %1 %2</source>
        <translation>Le serveur a répondu %1 %2</translation>
    </message>
</context>
<context>
    <name>PlaylistFetch</name>
    <message>
        <location filename="../stations/playlistfetch.cpp" line="+68"/>
        <location line="+2"/>
        <source>Cancelled</source>
        <translation>Annulé</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%1 is not a playlist file</source>
        <translation>%1 n&apos;est pas un fichier de liste de lecture</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Cannot open %1: %2</source>
        <translation>Impossible d&apos;ouvrir %1&#xa0;: %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Only .pls and .m3u playlists can be read</source>
        <translation>Seules les listes de lecture .pls et .m3u peuvent être lues</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The playlist is larger than %1 MB</source>
        <translation>La liste de lecture dépasse %1&#xa0;Mo</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>No stream address in %1</source>
        <translation>Aucune adresse de flux dans %1</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>The playlist is empty</source>
        <translation>La liste de lecture est vide</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>No stream address in the playlist</source>
        <translation>Aucune adresse de flux dans la liste de lecture</translation>
    </message>
</context>
<context>
    <name>RTreeView</name>
    <message>
        <location filename="../stations/rtreeview.cpp" line="+46"/>
        <source>The station list could not be saved to %1: %2. The change shows here but is lost when the player ends, unless a later change saves it.</source>
        <translation>La liste des stations n&apos;a pas pu être enregistrée dans %1&#xa0;: %2. La modification est visible ici, mais elle sera perdue à la fermeture du lecteur, sauf si une modification ultérieure l&apos;enregistre.</translation>
    </message>
    <message>
        <location line="+88"/>
        <source>Not added: %1 (%2)</source>
        <translation>Non ajouté&#xa0;: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>RadioEdit</name>
    <message>
        <location filename="../stations/radioedit.ui" line="+8"/>
        <source>Station</source>
        <translation>Station</translation>
    </message>
    <message>
        <location line="+41"/>
        <location line="+3"/>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+3"/>
        <source>Playlist</source>
        <translation>Playlist</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Streams URLs</source>
        <translation>URL des flux</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Get streams</source>
        <translation>Récupérer</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Stream URLs</source>
        <translation>URL des flux</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+3"/>
        <source>Title encoding</source>
        <translation>Encodage des titres</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+3"/>
        <location filename="../stations/radioedit.cpp" line="+95"/>
        <source>Logo</source>
        <translation>Logo</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Choose logo</source>
        <translation>Choisir le logo</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Choose…</source>
        <translation>Choisir…</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location filename="../stations/radioedit.cpp" line="+1"/>
        <source>Images (*.png *.jpg *.jpeg *.gif *.ico *.bmp)</source>
        <translation>Images (*.png *.jpg *.jpeg *.gif *.ico *.bmp)</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>%1 cannot be a logo: %2</source>
        <translation>%1 ne peut pas servir de logo&#xa0;: %2</translation>
    </message>
    <message>
        <location line="+86"/>
        <source>No streams: %1</source>
        <translation>Aucun flux&#xa0;: %1</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Every stream is listed already</source>
        <translation>Tous les flux sont déjà dans la liste</translation>
    </message>
    <message>
        <location filename="../stations/stationextras.cpp" line="+17"/>
        <source>Automatic</source>
        <translation>Automatique</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Windows-1251 (Cyrillic)</source>
        <translation>Windows-1251 (cyrillique)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>KOI8-R (Cyrillic)</source>
        <translation>KOI8-R (cyrillique)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ISO-8859-2 (Central European)</source>
        <translation>ISO-8859-2 (Europe centrale)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Windows-1250 (Central European)</source>
        <translation>Windows-1250 (Europe centrale)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ISO-8859-7 (Greek)</source>
        <translation>ISO-8859-7 (grec)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Windows-1253 (Greek)</source>
        <translation>Windows-1253 (grec)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Windows-1254 (Turkish)</source>
        <translation>Windows-1254 (turc)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ISO-8859-9 (Turkish)</source>
        <translation>ISO-8859-9 (turc)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Shift JIS (Japanese)</source>
        <translation>Shift JIS (japonais)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>GBK (Chinese, simplified)</source>
        <translation>GBK (chinois simplifié)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Big5 (Chinese, traditional)</source>
        <translation>Big5 (chinois traditionnel)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>EUC-KR (Korean)</source>
        <translation>EUC-KR (coréen)</translation>
    </message>
</context>
<context>
    <name>RecordingController</name>
    <message>
        <location filename="../recording/recordingcontroller.cpp" line="+101"/>
        <source> Couldn&apos;t start CoreAudio encoding </source>
        <translation> Impossible de démarrer l&apos;encodage CoreAudio </translation>
    </message>
    <message>
        <location line="+16"/>
        <source>
 BASS_Encode_Stop Failed 
</source>
        <translation>
 Échec de BASS_Encode_Stop 
</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Couldn&apos;t write the recording %1</source>
        <translation>Impossible d&apos;écrire l&apos;enregistrement %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Couldn&apos;t write the recording %1: %2</source>
        <translation>Impossible d&apos;écrire l&apos;enregistrement %1&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>Schedule</name>
    <message>
        <location filename="../engine/schedule.cpp" line="+108"/>
        <source>a ramp is a length such as 3m</source>
        <translation>«&#xa0;ramp&#xa0;» attend une durée telle que 3m</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&quot;%1&quot; is no option</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas une option</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>a line starts with alarm or record</source>
        <translation>une ligne commence par «&#xa0;alarm&#xa0;» ou «&#xa0;record&#xa0;»</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>a line needs four fields between tabs</source>
        <translation>une ligne doit avoir quatre champs séparés par des tabulations</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&quot;%1&quot; is no time of day (07:30)</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas une heure (07:30)</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>&quot;%1&quot; are no days (daily, Mon-Fri, Sat,Sun, 2026-12-24)</source>
        <translation>«&#xa0;%1&#xa0;» ne désigne pas des jours (daily, Mon-Fri, Sat,Sun, 2026-12-24)</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>&quot;%1&quot; is no start (Sat 20:00, 2026-12-20 20:00)</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas un début valide (Sat 20:00, 2026-12-20 20:00)</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>&quot;%1&quot; is no length of a minute or more (90m)</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas une durée d&apos;au moins une minute (90m)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>the station is missing</source>
        <translation>la station est absente</translation>
    </message>
    <message>
        <location line="+58"/>
        <source>%1 min</source>
        <translation>%1&#xa0;min</translation>
    </message>
    <message>
        <location line="+74"/>
        <source>more lines than a schedule holds</source>
        <translation>plus de lignes qu&apos;une programmation ne peut en contenir</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a NUL byte</source>
        <translation>un octet NUL</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a line too long</source>
        <translation>une ligne trop longue</translation>
    </message>
</context>
<context>
    <name>ScheduleDialog</name>
    <message>
        <location filename="../ui/scheduledialog.ui" line="+9"/>
        <source>Schedule</source>
        <translation>Programmation</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Alarms and recordings</source>
        <translation>Réveils et enregistrements</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>On</source>
        <translation>Actif</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+8"/>
        <location line="+5"/>
        <source>What</source>
        <translation>Type</translation>
    </message>
    <message>
        <location line="-12"/>
        <source>When</source>
        <translation>Horaire</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+57"/>
        <location line="+5"/>
        <source>Station</source>
        <translation>Station</translation>
    </message>
    <message>
        <location line="-50"/>
        <location filename="../ui/scheduledialog.cpp" line="+68"/>
        <source>Alarm</source>
        <translation>Réveil</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../ui/scheduledialog.cpp" line="+0"/>
        <source>Recording</source>
        <translation>Enregistrement</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+5"/>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HH:mm</source>
        <translation>HH:mm</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+5"/>
        <source>Days</source>
        <translation>Jours</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>daily, Mon-Fri, Sat,Sun or 2026-12-24</source>
        <translation>daily, Mon-Fri, Sat,Sun ou 2026-12-24</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+5"/>
        <source>Minutes</source>
        <translation>Minutes</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Change</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../ui/scheduledialog.cpp" line="+47"/>
        <source>The entry is empty</source>
        <translation>L&apos;entrée est vide</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>Couldn&apos;t write schedule.txt: %1</source>
        <translation>Impossible d&apos;écrire schedule.txt&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>ShowHistory</name>
    <message>
        <location filename="../history/showhistory.ui" line="+9"/>
        <location line="+19"/>
        <location line="+8"/>
        <source>History</source>
        <translation>Historique</translation>
    </message>
</context>
<context>
    <name>SleepDialog</name>
    <message>
        <location filename="../ui/sleepdialog.ui" line="+9"/>
        <source>Sleep timer</source>
        <translation>Arrêt programmé</translation>
    </message>
    <message>
        <location line="+32"/>
        <location line="+5"/>
        <source>Stop playing in</source>
        <translation>Arrêter dans</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> min</source>
        <translation> min</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Stop at the end of this track</source>
        <translation>Arrêter à la fin de ce morceau</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>SleepTimer</name>
    <message>
        <location filename="../engine/sleeptimer.cpp" line="+99"/>
        <source>Sleep after this track</source>
        <translation>Arrêt après ce morceau</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Sleep in %1 s</source>
        <translation>Arrêt dans %1&#xa0;s</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sleep in %1 min</source>
        <translation>Arrêt dans %1&#xa0;min</translation>
    </message>
</context>
<context>
    <name>SongSearch</name>
    <message>
        <location filename="../history/songsearch.cpp" line="+29"/>
        <source>no name before &quot;|&quot;</source>
        <translation>aucun nom avant «&#xa0;|&#xa0;»</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>no %s in the address</source>
        <translation>pas de %s dans l&apos;adresse</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>not an http or https address</source>
        <translation>adresse ni http ni https</translation>
    </message>
</context>
<context>
    <name>SpectrumPresenter</name>
    <message>
        <location filename="../ui/spectrumpresenter.cpp" line="+58"/>
        <source>No sound</source>
        <translation>Pas de son</translation>
    </message>
</context>
<context>
    <name>StationDirectory</name>
    <message>
        <location filename="../online/stationdirectory.cpp" line="+119"/>
        <source>The station directory address &quot;%1&quot; (directoryhost in wavoria.cfg) is not an http or https address.</source>
        <translation>L&apos;adresse de l&apos;annuaire de stations «&#xa0;%1&#xa0;» (directoryhost dans wavoria.cfg) n&apos;est pas une adresse http ou https.</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>The public station directory named no server to ask.</source>
        <translation>L&apos;annuaire public de stations n&apos;a indiqué aucun serveur à interroger.</translation>
    </message>
    <message>
        <location filename="../online/stationdirectoryreader.cpp" line="+178"/>
        <source>The station directory sent something other than a list of stations.</source>
        <translation>L&apos;annuaire de stations a envoyé autre chose qu&apos;une liste de stations.</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>The station directory sent an answer that is not readable (%1 at byte %2).</source>
        <translation>L&apos;annuaire de stations a envoyé une réponse illisible (%1 à l&apos;octet %2).</translation>
    </message>
    <message>
        <location filename="../online/stationdirectoryrequest.cpp" line="+109"/>
        <source>The station directory did not answer within %1 seconds.</source>
        <translation>L&apos;annuaire de stations n&apos;a pas répondu dans les %1&#xa0;secondes.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The station directory&apos;s answer is larger than %1 MiB; the search was stopped.</source>
        <translation>La réponse de l&apos;annuaire de stations dépasse %1&#xa0;Mio&#x202f;; la recherche a été arrêtée.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The station directory %1 answered with an error (HTTP %2).</source>
        <translation>L&apos;annuaire de stations %1 a répondu par une erreur (HTTP %2).</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The station directory %1 could not be reached (%2).</source>
        <translation>L&apos;annuaire de stations %1 est injoignable (%2).</translation>
    </message>
</context>
<context>
    <name>StationExchange</name>
    <message>
        <location filename="../stations/stationexchange.cpp" line="-263"/>
        <source>The file holds no station that can be played</source>
        <translation>Le fichier ne contient aucune station lisible</translation>
    </message>
    <message>
        <location line="+228"/>
        <source>The file declares entities, which are not read</source>
        <translation>Le fichier déclare des entités, qui ne sont pas lues</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The file is not an XSPF playlist</source>
        <translation>Le fichier n&apos;est pas une liste de lecture XSPF</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>The file is not valid XML: %1 (line %2)</source>
        <translation>Le fichier n&apos;est pas du XML valide&#xa0;: %1 (ligne %2)</translation>
    </message>
    <message>
        <location line="+218"/>
        <source>%1 is not a file</source>
        <translation>%1 n&apos;est pas un fichier</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Cannot open %1: %2</source>
        <translation>Impossible d&apos;ouvrir %1&#xa0;: %2</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The file is larger than %1 MB</source>
        <translation>Le fichier dépasse %1&#xa0;Mo</translation>
    </message>
</context>
<context>
    <name>StationMatcher</name>
    <message>
        <location filename="../stations/stationmatcher.cpp" line="+17"/>
        <source>Not a valid regular expression (%1): matched as plain text</source>
        <translation>Expression régulière non valide (%1)&#xa0;: recherche en texte simple</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Too much work as a regular expression: matched as plain text</source>
        <translation>Expression régulière trop coûteuse&#xa0;: recherche en texte simple</translation>
    </message>
</context>
<context>
    <name>StationMover</name>
    <message>
        <location filename="../stations/stationmover.cpp" line="+176"/>
        <source>Not moved: a folder cannot go into itself or a folder inside it.</source>
        <translation>Non déplacé&#xa0;: un dossier ne peut aller ni dans lui-même ni dans l&apos;un de ses sous-dossiers.</translation>
    </message>
</context>
<context>
    <name>StationResultsModel</name>
    <message>
        <location filename="../online/stationresultsmodel.cpp" line="+44"/>
        <source>HLS</source>
        <translation>HLS</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 (HLS)</source>
        <translation>%1 (HLS)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 kbit/s</source>
        <translation>%1&#xa0;kbit/s</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Country</source>
        <translation>Pays</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Codec</source>
        <translation>Codec</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Bit rate</source>
        <translation>Débit</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Tags</source>
        <translation>Étiquettes</translation>
    </message>
</context>
<context>
    <name>TreeNotice</name>
    <message>
        <location filename="../stations/treenotice.cpp" line="+18"/>
        <source>Click to close</source>
        <translation>Cliquez pour fermer</translation>
    </message>
</context>
</TS>
