<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CommandLine</name>
    <message>
        <location filename="../app/commandline.cpp" line="+40"/>
        <source>Internet radio player.</source>
        <translation>Internetradio-Player.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Shows these options.</source>
        <translation>Zeigt diese Optionen.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Shows the version of the player.</source>
        <translation>Zeigt die Version des Programms.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Sets the sleep timer of the running player, or of this one once it runs: 20m, 90s, 1h, or off.</source>
        <translation>Stellt den Einschlaf-Timer des laufenden Programms ein, oder dieses Programms, sobald es läuft: 20m, 90s, 1h oder off.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>length</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Playlist files (.pls, .m3u, .m3u8, .xspf) to add to the station list.</source>
        <translation>Playlist-Dateien (.pls, .m3u, .m3u8, .xspf), die zur Senderliste hinzugefügt werden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>[files...]</source>
        <translation>[Dateien…]</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Try: wavoria --help</source>
        <translation>Siehe: wavoria --help</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>wavoria: --sleep takes a length such as 20m, 90s, 1h or off
</source>
        <translation>wavoria: --sleep erwartet eine Dauer wie 20m, 90s, 1h oder off
</translation>
    </message>
</context>
<context>
    <name>ConnectionProgress</name>
    <message>
        <location filename="../ui/connectionprogress.ui" line="+17"/>
        <source>Connecting to radio</source>
        <translation>Verbindung zum Sender</translation>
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
        <translation>Fortschritt</translation>
    </message>
    <message>
        <location line="+47"/>
        <location filename="../ui/connectionprogress.cpp" line="+89"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location filename="../ui/connectionprogress.cpp" line="-10"/>
        <source>Connection failed</source>
        <translation>Verbindung fehlgeschlagen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Connection failed: %1</source>
        <translation>Verbindung fehlgeschlagen: %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>DelConfirmDialogCL</name>
    <message>
        <location filename="../stations/delconfirmdialogcl.ui" line="+8"/>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Are you sure you want to delete</source>
        <translation>Möchten Sie Folgendes wirklich löschen?</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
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
        <translation>Wavoria – Fehler</translation>
    </message>
</context>
<context>
    <name>FindStationsDialog</name>
    <message>
        <location filename="../ui/findstationsdialog.ui" line="+9"/>
        <source>Find stations</source>
        <translation>Sender suchen</translation>
    </message>
    <message>
        <location line="+40"/>
        <location line="+6"/>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Station name, then Return</source>
        <translation>Sendername, dann Eingabetaste</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Found stations</source>
        <translation>Gefundene Sender</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Type a station name and press Return.</source>
        <translation>Geben Sie einen Sendernamen ein und drücken Sie die Eingabetaste.</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Add to list</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <location filename="../ui/findstationsdialog.cpp" line="+61"/>
        <source>Finding stations is turned off.</source>
        <translation>Die Sendersuche ist ausgeschaltet.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Searching for the most played stations…</source>
        <translation>Die meistgehörten Sender werden gesucht…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Searching for &quot;%1&quot;…</source>
        <translation>Suche nach „%1“…</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>No station found for &quot;%1&quot;.</source>
        <translation>Kein Sender für „%1“ gefunden.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>1 station found.</source>
        <translation>1 Sender gefunden.</translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n stations found.</source>
        <translation>
            <numerusform>%n Sender gefunden.</numerusform>
            <numerusform>%n Sender gefunden.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ImportPreview</name>
    <message>
        <location filename="../ui/importpreview.ui" line="+9"/>
        <source>Import stations</source>
        <translation>Sender importieren</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Into</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Into folder</source>
        <translation>Zielordner</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <location filename="../ui/importpreview.cpp" line="+42"/>
        <source>New stations: %1</source>
        <translation>Neue Sender: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Already in the list: %1</source>
        <translation>Bereits in der Liste: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>New folders: %1</source>
        <translation>Neue Ordner: %1</translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>Left out: %1 (addresses that cannot be played, or beyond %n entries)</source>
        <translation>
            <numerusform>Ausgelassen: %1 (nicht abspielbare Adressen oder mehr als %n Eintrag)</numerusform>
            <numerusform>Ausgelassen: %1 (nicht abspielbare Adressen oder mehr als %n Einträge)</numerusform>
        </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Left out: %1 (addresses that cannot be played)</source>
        <translation>Ausgelassen: %1 (nicht abspielbare Adressen)</translation>
    </message>
</context>
<context>
    <name>KeptSongs</name>
    <message>
        <location filename="../history/keptsongs.cpp" line="+135"/>
        <source>%1 is larger than %2 MiB</source>
        <translation>%1 ist größer als %2&#xa0;MiB</translation>
    </message>
</context>
<context>
    <name>KeptSongsView</name>
    <message>
        <location filename="../history/keptsongsview.ui" line="+15"/>
        <source>Kept songs</source>
        <translation>Gemerkte Titel</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>When</source>
        <translation>Wann</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Track</source>
        <translation>Titel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Station</source>
        <translation>Sender</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Export…</source>
        <translation>Exportieren…</translation>
    </message>
    <message>
        <location filename="../history/keptsongsview.cpp" line="+16"/>
        <source>Plain list (*.txt)</source>
        <translation>Einfache Liste (*.txt)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <location line="+94"/>
        <source>Couldn&apos;t delete: %1</source>
        <translation>Löschen fehlgeschlagen: %1</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Export kept songs</source>
        <translation>Gemerkte Titel exportieren</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Couldn&apos;t write %1: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%n song(s) written to %1</source>
        <translation>
            <numerusform>%n Titel in %1 gespeichert</numerusform>
            <numerusform>%n Titel in %1 gespeichert</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LogoFetch</name>
    <message>
        <location filename="../online/logofetch.cpp" line="+181"/>
        <source>the file is larger than %1 MiB</source>
        <translation>die Datei ist größer als %1&#xa0;MiB</translation>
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
        <translation>Sender:</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Station logo</source>
        <translation>Senderlogo</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Station</source>
        <translation>Sender</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Wavoria website</source>
        <translation>Wavoria-Website</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Opens the Wavoria website</source>
        <translation>Öffnet die Wavoria-Website</translation>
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
        <translation>Website des Senders</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Radio website</source>
        <translation>Website des Senders</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Track:</source>
        <translation>Titel:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Track</source>
        <translation>Titel</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Track name</source>
        <translation>Titelname</translation>
    </message>
    <message>
        <location line="+37"/>
        <location line="+8"/>
        <source>How far behind live the sound is</source>
        <translation>Wie weit die Wiedergabe hinter der Live-Sendung liegt</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Opens the listening history</source>
        <translation>Öffnet den Hörverlauf</translation>
    </message>
    <message>
        <location line="+12"/>
        <location line="+543"/>
        <source>Show history</source>
        <translation>Verlauf anzeigen</translation>
    </message>
    <message>
        <location line="-527"/>
        <source>Folders and stations</source>
        <translation>Ordner und Sender</translation>
    </message>
    <message>
        <location line="+131"/>
        <source>buffer status</source>
        <translation>Pufferstatus</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Buffer</source>
        <translation>Puffer</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Network</source>
        <translation>Netzwerk</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Network kb/s</source>
        <translation>Netzwerk in kb/s</translation>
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
        <translation>Audio in kb/s</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Turns the sound off or on</source>
        <translation>Schaltet den Ton aus oder ein</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Spectrum</source>
        <translation>Spektrum</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Changes how the spectrum is drawn</source>
        <translation>Ändert die Darstellung des Spektrums</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>No sound</source>
        <translation>Kein Ton</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Plays or stops the selected station</source>
        <translation>Spielt den ausgewählten Sender ab oder stoppt ihn</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../ui/mainwindow_playback.cpp" line="+156"/>
        <source>Play</source>
        <translation>Start</translation>
    </message>
    <message>
        <location line="+23"/>
        <location filename="../ui/mainwindow_recording.cpp" line="+72"/>
        <source>Record</source>
        <translation>Aufnehmen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Records the station to a file</source>
        <translation>Nimmt den Sender in eine Datei auf</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Rec</source>
        <translation>Aufn.</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Closes the player</source>
        <translation>Beendet das Programm</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../ui/mainwindow_tray.cpp" line="-67"/>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <location line="+40"/>
        <location line="+7"/>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Shows only the stations that match</source>
        <translation>Zeigt nur die passenden Sender</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Add station</source>
        <translation>Sender hinzufügen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../stations/stationexchange.cpp" line="+486"/>
        <location filename="../stations/stationlisttext.cpp" line="+53"/>
        <location filename="../stations/stationtreeeditor.cpp" line="+119"/>
        <location filename="../stations/treemodel.cpp" line="+469"/>
        <source>New folder</source>
        <translation>Neuer Ordner</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Create new folder</source>
        <translation>Neuen Ordner anlegen</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+3"/>
        <source>Edit radio</source>
        <translation>Sender bearbeiten</translation>
    </message>
    <message>
        <location line="-262"/>
        <location line="+267"/>
        <location filename="../ui/mainwindow_volume.cpp" line="+17"/>
        <source>Mute</source>
        <translation>Stummschalten</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <location filename="../engine/basserrors.cpp" line="+14"/>
        <source>all is OK</source>
        <translation>alles in Ordnung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>memory error</source>
        <translation>Speicherfehler</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>can&apos;t open the file</source>
        <translation>die Datei kann nicht geöffnet werden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>can&apos;t find a free/valid driver</source>
        <translation>kein freier/gültiger Treiber gefunden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the sample buffer was lost</source>
        <translation>der Sample-Puffer ging verloren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>invalid handle</source>
        <translation>ungültiges Handle</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>unsupported sample format</source>
        <translation>nicht unterstütztes Sample-Format</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>invalid position</source>
        <translation>ungültige Position</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BASS_Init has not been successfully called</source>
        <translation>BASS_Init wurde nicht erfolgreich aufgerufen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BASS_Start has not been successfully called</source>
        <translation>BASS_Start wurde nicht erfolgreich aufgerufen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>already initialized/paused/whatever</source>
        <translation>bereits initialisiert/pausiert o. Ä.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>can&apos;t get a free channel</source>
        <translation>kein freier Kanal verfügbar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>an illegal type was specified</source>
        <translation>ein unzulässiger Typ wurde angegeben</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>an illegal parameter was specified</source>
        <translation>ein unzulässiger Parameter wurde angegeben</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no 3D support</source>
        <translation>keine 3D-Unterstützung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no EAX support</source>
        <translation>keine EAX-Unterstützung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>illegal device number</source>
        <translation>unzulässige Gerätenummer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>not playing</source>
        <translation>keine Wiedergabe</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>illegal sample rate</source>
        <translation>unzulässige Abtastrate</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the stream is not a file stream</source>
        <translation>der Stream ist kein Datei-Stream</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no hardware voices available</source>
        <translation>keine Hardware-Stimmen verfügbar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the MOD music has no sequence data</source>
        <translation>die MOD-Musik hat keine Sequenzdaten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no internet connection could be opened</source>
        <translation>es konnte keine Internetverbindung hergestellt werden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>couldn&apos;t create the file</source>
        <translation>die Datei konnte nicht erstellt werden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>effects are not available</source>
        <translation>Effekte sind nicht verfügbar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>requested data is not available</source>
        <translation>die angeforderten Daten sind nicht verfügbar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the channel is a &quot;decoding channel&quot;</source>
        <translation>der Kanal ist ein „Dekodierkanal“</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>a sufficient DirectX version is not installed</source>
        <translation>keine ausreichende DirectX-Version installiert</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>connection timedout</source>
        <translation>Zeitüberschreitung der Verbindung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>unsupported file format</source>
        <translation>nicht unterstütztes Dateiformat</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>unavailable speaker</source>
        <translation>Lautsprecher nicht verfügbar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>invalid BASS version (used by add-ons)</source>
        <translation>ungültige BASS-Version (von Erweiterungen verwendet)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>codec is not available/supported</source>
        <translation>Codec nicht verfügbar/nicht unterstützt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the channel/file has ended</source>
        <translation>Kanal/Datei ist zu Ende</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the device is busy</source>
        <translation>das Gerät ist belegt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>some other mystery problem</source>
        <translation>ein anderes, unbekanntes Problem</translation>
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
(Fehlercode: %2)   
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
 Fehlgeschlagen mit Fehler %2: 
</translation>
    </message>
    <message>
        <location filename="../engine/trackinfo.cpp" line="+128"/>
        <source>Track %1</source>
        <translation>Titel %1</translation>
    </message>
    <message>
        <location filename="../stations/playlistcl.cpp" line="+31"/>
        <location filename="../stations/stationtext.cpp" line="+60"/>
        <source>New radio</source>
        <translation>Neuer Sender</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow.cpp" line="+42"/>
        <source>Wavoria v%1</source>
        <translation>Wavoria v%1</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_engine.cpp" line="+57"/>
        <source>warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>An incorrect version of BASS.DLL was loaded</source>
        <translation>Eine falsche Version von BASS.DLL wurde geladen</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>
Unable to initialize BASS library
</source>
        <translation>
Die BASS-Bibliothek konnte nicht initialisiert werden
</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_exchange.cpp" line="+29"/>
        <source>M3U playlist (*.m3u)</source>
        <translation>M3U-Playlist (*.m3u)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>PLS playlist (*.pls)</source>
        <translation>PLS-Playlist (*.pls)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>XSPF playlist (*.xspf)</source>
        <translation>XSPF-Playlist (*.xspf)</translation>
    </message>
    <message>
        <location line="+35"/>
        <location filename="../ui/mainwindow_tray.cpp" line="+19"/>
        <source>Export stations…</source>
        <translation>Sender exportieren…</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../ui/mainwindow_tray.cpp" line="+2"/>
        <source>Import stations…</source>
        <translation>Sender importieren…</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow.ui" line="-535"/>
        <location filename="../ui/mainwindow_exchange.cpp" line="+5"/>
        <source>Stations</source>
        <translation>Sender</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_exchange.cpp" line="+4"/>
        <source>Export stations</source>
        <translation>Sender exportieren</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Couldn&apos;t export to %1: %2</source>
        <translation>Export nach %1 fehlgeschlagen: %2</translation>
    </message>
    <message numerus="yes">
        <location line="+5"/>
        <source>Exported %n stations to %1</source>
        <translation>
            <numerusform>%n Sender nach %1 exportiert</numerusform>
            <numerusform>%n Sender nach %1 exportiert</numerusform>
        </translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Import stations</source>
        <translation>Sender importieren</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Station lists (*.m3u *.m3u8 *.pls *.xspf *.txt)</source>
        <translation>Senderlisten (*.m3u *.m3u8 *.pls *.xspf *.txt)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Not imported: %1 (%2)</source>
        <translation>Nicht importiert: %1 (%2)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Top level</source>
        <translation>Oberste Ebene</translation>
    </message>
    <message numerus="yes">
        <location line="+19"/>
        <source>Added %n stations</source>
        <translation>
            <numerusform>%n Sender hinzugefügt</numerusform>
            <numerusform>%n Sender hinzugefügt</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_finder.cpp" line="+17"/>
        <source>Find stations</source>
        <translation>Sender suchen</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_online.cpp" line="+28"/>
        <source>Wavoria new version is available for download!</source>
        <translation>Eine neue Version von Wavoria steht zum Herunterladen bereit!</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_output.cpp" line="+30"/>
        <location line="+13"/>
        <source>Sound output</source>
        <translation>Tonausgabe</translation>
    </message>
    <message>
        <location line="-12"/>
        <source>%1 is gone: playing on the system default</source>
        <translation>%1 ist nicht mehr verfügbar: Wiedergabe über den Systemstandard</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>System default</source>
        <translation>Systemstandard</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1 (not connected)</source>
        <translation>%1 (nicht verbunden)</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Even loudness</source>
        <translation>Lautstärke angleichen</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_playback.cpp" line="-102"/>
        <source>
 BASS_ChannelPlay of URL failed 
</source>
        <translation>
 BASS_ChannelPlay der URL fehlgeschlagen 
</translation>
    </message>
    <message>
        <location line="+66"/>
        <location line="+47"/>
        <location line="+12"/>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <location line="-26"/>
        <source>Sound output lost</source>
        <translation>Tonausgabe verloren</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_schedule.cpp" line="+62"/>
        <location line="+107"/>
        <source>Alarm</source>
        <translation>Wecker</translation>
    </message>
    <message>
        <location line="-107"/>
        <source>No station of the alarm plays</source>
        <translation>Kein Sender des Weckers lässt sich abspielen</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+133"/>
        <source>Recording %1 until %2</source>
        <translation>%1 wird bis %2 aufgenommen</translation>
    </message>
    <message>
        <location line="-110"/>
        <source>it is larger than %1 MiB and is not read</source>
        <translation>größer als %1&#xa0;MiB, wird nicht gelesen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>it cannot be read: %1</source>
        <translation>kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>the station %1 is not in the list</source>
        <translation>der Sender %1 ist nicht in der Liste</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+3"/>
        <location line="+64"/>
        <location filename="../ui/mainwindow_tray.cpp" line="+5"/>
        <source>Schedule</source>
        <translation>Zeitplan</translation>
    </message>
    <message>
        <location line="-67"/>
        <source>schedule.txt: %1</source>
        <translation>schedule.txt: %1</translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>schedule.txt: %n line(s) cannot be used (%1)</source>
        <translation>
            <numerusform>schedule.txt: %n Zeile ist nicht verwendbar (%1)</numerusform>
            <numerusform>schedule.txt: %n Zeilen sind nicht verwendbar (%1)</numerusform>
        </translation>
    </message>
    <message>
        <location line="+8"/>
        <source>the file was not read whole</source>
        <translation>die Datei wurde nicht vollständig gelesen</translation>
    </message>
    <message>
        <location line="+38"/>
        <location line="+18"/>
        <source>The station %1 is not in the list</source>
        <translation>Der Sender %1 ist nicht in der Liste</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Alarm %1: %2</source>
        <translation>Wecker %1: %2</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Recording %1: %2</source>
        <translation>Aufnahme %1: %2</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_settings.cpp" line="+0"/>
        <source>Click this icon to start listening!</source>
        <translation>Klicken Sie auf dieses Symbol, um Radio zu hören!</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow.ui" line="-67"/>
        <location filename="../ui/mainwindow_sleep.cpp" line="+58"/>
        <source>Sleep timer</source>
        <translation>Einschlaf-Timer</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_sleep.cpp" line="+13"/>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%n minutes</source>
        <translation>
            <numerusform>%n Minute</numerusform>
            <numerusform>%n Minuten</numerusform>
        </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Other…</source>
        <translation>Andere Dauer…</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_songs.cpp" line="+30"/>
        <source>Copy title</source>
        <translation>Titel kopieren</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+63"/>
        <source>Keep this song</source>
        <translation>Diesen Titel merken</translation>
    </message>
    <message>
        <location line="-61"/>
        <location line="+74"/>
        <source>Search for this song</source>
        <translation>Diesen Titel suchen</translation>
    </message>
    <message>
        <location line="-13"/>
        <source>Couldn&apos;t keep the song: %1</source>
        <translation>Der Titel konnte nicht gemerkt werden: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Song kept</source>
        <translation>Titel gemerkt</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Kept already</source>
        <translation>Bereits gemerkt</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>No browser opens %1</source>
        <translation>Kein Browser konnte %1 öffnen</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Kept songs</source>
        <translation>Gemerkte Titel</translation>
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
        <translation>30&#xa0;s zurück</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Live</source>
        <translation>Live</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Pausing is off for this station: %1. It plays on live.</source>
        <translation>Pausieren ist für diesen Sender abgeschaltet: %1. Er läuft live weiter.</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_tray.cpp" line="-24"/>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>Wavoria v.%1</source>
        <translation>Wavoria v.%1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>(c) 2024 The Wavoria developers</source>
        <translation>© 2024 Die Wavoria-Entwickler</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Built with QT SDK and Bass audio library</source>
        <translation>Erstellt mit dem Qt SDK und der Audiobibliothek BASS</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Thanks to every station that keeps its stream open to all.</source>
        <translation>Dank an jeden Sender, dessen Stream für alle offen bleibt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Built with Qt %1 and FFmpeg</source>
        <translation>Erstellt mit Qt %1 und FFmpeg</translation>
    </message>
    <message>
        <location filename="../ui/traypresenter.cpp" line="+20"/>
        <location line="+1"/>
        <source>Connection lost: Reconnecting...</source>
        <translation>Verbindung unterbrochen: wird wiederhergestellt…</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Buffering %1%</source>
        <translation>Puffern: %1&#xa0;%</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Next track: %1</source>
        <translation>Neuer Titel: %1</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_recording.cpp" line="-8"/>
        <source>Stop recording</source>
        <translation>Aufnahme beenden</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_volume.cpp" line="+0"/>
        <source>Unmute</source>
        <translation>Ton einschalten</translation>
    </message>
</context>
<context>
    <name>PlaybackController</name>
    <message>
        <location filename="../engine/playbackcontroller.cpp" line="+515"/>
        <source>repulling streams from playlist</source>
        <translation>Streams werden erneut aus der Playlist geholt</translation>
    </message>
    <message>
        <location line="+256"/>
        <source>Sound output lost</source>
        <translation>Tonausgabe verloren</translation>
    </message>
</context>
<context>
    <name>PlaylistDownload</name>
    <message>
        <location filename="../stations/playlistdownload.cpp" line="+150"/>
        <source>The playlist is larger than %1 MB</source>
        <translation>Die Playlist ist größer als %1&#xa0;MB</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>No answer within %1 s</source>
        <translation>Keine Antwort innerhalb von %1&#xa0;s</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>The server answered %1 %2</source>
        <translation>Der Server antwortete mit %1 %2</translation>
    </message>
</context>
<context>
    <name>PlaylistFetch</name>
    <message>
        <location filename="../stations/playlistfetch.cpp" line="+68"/>
        <location line="+2"/>
        <source>Cancelled</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%1 is not a playlist file</source>
        <translation>%1 ist keine Playlist-Datei</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Cannot open %1: %2</source>
        <translation>%1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Only .pls and .m3u playlists can be read</source>
        <translation>Nur .pls- und .m3u-Playlists können gelesen werden</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The playlist is larger than %1 MB</source>
        <translation>Die Playlist ist größer als %1&#xa0;MB</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>No stream address in %1</source>
        <translation>Keine Stream-Adresse in %1</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>The playlist is empty</source>
        <translation>Die Playlist ist leer</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>No stream address in the playlist</source>
        <translation>Keine Stream-Adresse in der Playlist</translation>
    </message>
</context>
<context>
    <name>RTreeView</name>
    <message>
        <location filename="../stations/rtreeview.cpp" line="+46"/>
        <source>The station list could not be saved to %1: %2. The change shows here but is lost when the player ends, unless a later change saves it.</source>
        <translation>Die Senderliste konnte nicht in %1 gespeichert werden: %2. Die Änderung ist hier zu sehen, geht aber beim Beenden des Programms verloren, sofern sie nicht mit einer späteren Änderung gespeichert wird.</translation>
    </message>
    <message>
        <location line="+88"/>
        <source>Not added: %1 (%2)</source>
        <translation>Nicht hinzugefügt: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>RadioEdit</name>
    <message>
        <location filename="../stations/radioedit.ui" line="+8"/>
        <source>Station</source>
        <translation>Sender</translation>
    </message>
    <message>
        <location line="+41"/>
        <location line="+3"/>
        <source>Title</source>
        <translation>Name</translation>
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
        <translation>Stream-URLs</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Get streams</source>
        <translation>Abrufen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Stream URLs</source>
        <translation>Stream-URLs</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+3"/>
        <source>Title encoding</source>
        <translation>Titelkodierung</translation>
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
        <translation>Logo auswählen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Choose…</source>
        <translation>Auswählen…</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location filename="../stations/radioedit.cpp" line="+1"/>
        <source>Images (*.png *.jpg *.jpeg *.gif *.ico *.bmp)</source>
        <translation>Bilder (*.png *.jpg *.jpeg *.gif *.ico *.bmp)</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>%1 cannot be a logo: %2</source>
        <translation>%1 kann nicht als Logo verwendet werden: %2</translation>
    </message>
    <message>
        <location line="+86"/>
        <source>No streams: %1</source>
        <translation>Keine Streams: %1</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Every stream is listed already</source>
        <translation>Alle Streams sind bereits aufgeführt</translation>
    </message>
    <message>
        <location filename="../stations/stationextras.cpp" line="+17"/>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Windows-1251 (Cyrillic)</source>
        <translation>Windows-1251 (Kyrillisch)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>KOI8-R (Cyrillic)</source>
        <translation>KOI8-R (Kyrillisch)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ISO-8859-2 (Central European)</source>
        <translation>ISO-8859-2 (Mitteleuropäisch)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Windows-1250 (Central European)</source>
        <translation>Windows-1250 (Mitteleuropäisch)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ISO-8859-7 (Greek)</source>
        <translation>ISO-8859-7 (Griechisch)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Windows-1253 (Greek)</source>
        <translation>Windows-1253 (Griechisch)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Windows-1254 (Turkish)</source>
        <translation>Windows-1254 (Türkisch)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ISO-8859-9 (Turkish)</source>
        <translation>ISO-8859-9 (Türkisch)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Shift JIS (Japanese)</source>
        <translation>Shift JIS (Japanisch)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>GBK (Chinese, simplified)</source>
        <translation>GBK (Chinesisch, vereinfacht)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Big5 (Chinese, traditional)</source>
        <translation>Big5 (Chinesisch, traditionell)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>EUC-KR (Korean)</source>
        <translation>EUC-KR (Koreanisch)</translation>
    </message>
</context>
<context>
    <name>RecordingController</name>
    <message>
        <location filename="../recording/recordingcontroller.cpp" line="+101"/>
        <source> Couldn&apos;t start CoreAudio encoding </source>
        <translation> CoreAudio-Kodierung konnte nicht gestartet werden </translation>
    </message>
    <message>
        <location line="+16"/>
        <source>
 BASS_Encode_Stop Failed 
</source>
        <translation>
 BASS_Encode_Stop fehlgeschlagen 
</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Couldn&apos;t write the recording %1</source>
        <translation>Die Aufnahme %1 konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Couldn&apos;t write the recording %1: %2</source>
        <translation>Die Aufnahme %1 konnte nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>Schedule</name>
    <message>
        <location filename="../engine/schedule.cpp" line="+108"/>
        <source>a ramp is a length such as 3m</source>
        <translation>„ramp“ braucht eine Dauer wie 3m</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&quot;%1&quot; is no option</source>
        <translation>„%1“ ist keine Option</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>a line starts with alarm or record</source>
        <translation>eine Zeile beginnt mit „alarm“ oder „record“</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>a line needs four fields between tabs</source>
        <translation>eine Zeile braucht vier durch Tabulatoren getrennte Felder</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&quot;%1&quot; is no time of day (07:30)</source>
        <translation>„%1“ ist keine Uhrzeit (07:30)</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>&quot;%1&quot; are no days (daily, Mon-Fri, Sat,Sun, 2026-12-24)</source>
        <translation>„%1“ ist keine Tagesangabe (daily, Mon-Fri, Sat,Sun, 2026-12-24)</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>&quot;%1&quot; is no start (Sat 20:00, 2026-12-20 20:00)</source>
        <translation>„%1“ ist kein Startzeitpunkt (Sat 20:00, 2026-12-20 20:00)</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>&quot;%1&quot; is no length of a minute or more (90m)</source>
        <translation>„%1“ ist keine Dauer von mindestens einer Minute (90m)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>the station is missing</source>
        <translation>der Sender fehlt</translation>
    </message>
    <message>
        <location line="+58"/>
        <source>%1 min</source>
        <translation>%1&#xa0;min</translation>
    </message>
    <message>
        <location line="+74"/>
        <source>more lines than a schedule holds</source>
        <translation>mehr Zeilen, als ein Zeitplan fassen kann</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a NUL byte</source>
        <translation>ein NUL-Byte</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a line too long</source>
        <translation>eine zu lange Zeile</translation>
    </message>
</context>
<context>
    <name>ScheduleDialog</name>
    <message>
        <location filename="../ui/scheduledialog.ui" line="+9"/>
        <source>Schedule</source>
        <translation>Zeitplan</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Alarms and recordings</source>
        <translation>Wecker und Aufnahmen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>On</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+8"/>
        <location line="+5"/>
        <source>What</source>
        <translation>Art</translation>
    </message>
    <message>
        <location line="-12"/>
        <source>When</source>
        <translation>Wann</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+57"/>
        <location line="+5"/>
        <source>Station</source>
        <translation>Sender</translation>
    </message>
    <message>
        <location line="-50"/>
        <location filename="../ui/scheduledialog.cpp" line="+68"/>
        <source>Alarm</source>
        <translation>Wecker</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../ui/scheduledialog.cpp" line="+0"/>
        <source>Recording</source>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+5"/>
        <source>Time</source>
        <translation>Uhrzeit</translation>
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
        <translation>Tage</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>daily, Mon-Fri, Sat,Sun or 2026-12-24</source>
        <translation>daily, Mon-Fri, Sat,Sun oder 2026-12-24</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+5"/>
        <source>Minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Change</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../ui/scheduledialog.cpp" line="+47"/>
        <source>The entry is empty</source>
        <translation>Der Eintrag ist leer</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>Couldn&apos;t write schedule.txt: %1</source>
        <translation>schedule.txt konnte nicht geschrieben werden: %1</translation>
    </message>
</context>
<context>
    <name>ShowHistory</name>
    <message>
        <location filename="../history/showhistory.ui" line="+9"/>
        <location line="+19"/>
        <location line="+8"/>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
</context>
<context>
    <name>SleepDialog</name>
    <message>
        <location filename="../ui/sleepdialog.ui" line="+9"/>
        <source>Sleep timer</source>
        <translation>Einschlaf-Timer</translation>
    </message>
    <message>
        <location line="+32"/>
        <location line="+5"/>
        <source>Stop playing in</source>
        <translation>Wiedergabe beenden in</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> min</source>
        <translation> min</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Stop at the end of this track</source>
        <translation>Am Ende dieses Titels beenden</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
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
        <translation>Aus nach diesem Titel</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Sleep in %1 s</source>
        <translation>Aus in %1&#xa0;s</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sleep in %1 min</source>
        <translation>Aus in %1&#xa0;min</translation>
    </message>
</context>
<context>
    <name>SongSearch</name>
    <message>
        <location filename="../history/songsearch.cpp" line="+29"/>
        <source>no name before &quot;|&quot;</source>
        <translation>kein Name vor „|“</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>no %s in the address</source>
        <translation>kein %s in der Adresse</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>not an http or https address</source>
        <translation>keine http- oder https-Adresse</translation>
    </message>
</context>
<context>
    <name>SpectrumPresenter</name>
    <message>
        <location filename="../ui/spectrumpresenter.cpp" line="+58"/>
        <source>No sound</source>
        <translation>Kein Ton</translation>
    </message>
</context>
<context>
    <name>StationDirectory</name>
    <message>
        <location filename="../online/stationdirectory.cpp" line="+119"/>
        <source>The station directory address &quot;%1&quot; (directoryhost in wavoria.cfg) is not an http or https address.</source>
        <translation>Die Adresse des Senderverzeichnisses „%1“ (directoryhost in wavoria.cfg) ist keine http- oder https-Adresse.</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>The public station directory named no server to ask.</source>
        <translation>Das öffentliche Senderverzeichnis hat keinen Server für die Anfrage genannt.</translation>
    </message>
    <message>
        <location filename="../online/stationdirectoryreader.cpp" line="+178"/>
        <source>The station directory sent something other than a list of stations.</source>
        <translation>Das Senderverzeichnis hat etwas anderes als eine Senderliste gesendet.</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>The station directory sent an answer that is not readable (%1 at byte %2).</source>
        <translation>Die Antwort des Senderverzeichnisses ist nicht lesbar (%1 bei Byte %2).</translation>
    </message>
    <message>
        <location filename="../online/stationdirectoryrequest.cpp" line="+109"/>
        <source>The station directory did not answer within %1 seconds.</source>
        <translation>Das Senderverzeichnis hat nicht innerhalb von %1 Sekunden geantwortet.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The station directory&apos;s answer is larger than %1 MiB; the search was stopped.</source>
        <translation>Die Antwort des Senderverzeichnisses ist größer als %1&#xa0;MiB; die Suche wurde abgebrochen.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The station directory %1 answered with an error (HTTP %2).</source>
        <translation>Das Senderverzeichnis %1 hat mit einem Fehler geantwortet (HTTP %2).</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The station directory %1 could not be reached (%2).</source>
        <translation>Das Senderverzeichnis %1 war nicht erreichbar (%2).</translation>
    </message>
</context>
<context>
    <name>StationExchange</name>
    <message>
        <location filename="../stations/stationexchange.cpp" line="-263"/>
        <source>The file holds no station that can be played</source>
        <translation>Die Datei enthält keinen abspielbaren Sender</translation>
    </message>
    <message>
        <location line="+228"/>
        <source>The file declares entities, which are not read</source>
        <translation>Die Datei deklariert Entitäten; diese werden nicht gelesen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The file is not an XSPF playlist</source>
        <translation>Die Datei ist keine XSPF-Playlist</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>The file is not valid XML: %1 (line %2)</source>
        <translation>Die Datei ist kein gültiges XML: %1 (Zeile %2)</translation>
    </message>
    <message>
        <location line="+218"/>
        <source>%1 is not a file</source>
        <translation>%1 ist keine Datei</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Cannot open %1: %2</source>
        <translation>%1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The file is larger than %1 MB</source>
        <translation>Die Datei ist größer als %1&#xa0;MB</translation>
    </message>
</context>
<context>
    <name>StationMatcher</name>
    <message>
        <location filename="../stations/stationmatcher.cpp" line="+17"/>
        <source>Not a valid regular expression (%1): matched as plain text</source>
        <translation>Kein gültiger regulärer Ausdruck (%1): wird als einfacher Text verglichen</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Too much work as a regular expression: matched as plain text</source>
        <translation>Regulärer Ausdruck zu aufwendig: wird als einfacher Text verglichen</translation>
    </message>
</context>
<context>
    <name>StationMover</name>
    <message>
        <location filename="../stations/stationmover.cpp" line="+176"/>
        <source>Not moved: a folder cannot go into itself or a folder inside it.</source>
        <translation>Nicht verschoben: Ein Ordner kann nicht in sich selbst oder in einen seiner Unterordner verschoben werden.</translation>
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
        <translation>Name</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Country</source>
        <translation>Land</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Codec</source>
        <translation>Codec</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Bit rate</source>
        <translation>Bitrate</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Tags</source>
        <translation>Tags</translation>
    </message>
</context>
<context>
    <name>TreeNotice</name>
    <message>
        <location filename="../stations/treenotice.cpp" line="+18"/>
        <source>Click to close</source>
        <translation>Zum Schließen klicken</translation>
    </message>
</context>
</TS>
