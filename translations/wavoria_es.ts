<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>CommandLine</name>
    <message>
        <location filename="../app/commandline.cpp" line="+40"/>
        <source>Internet radio player.</source>
        <translation>Reproductor de radio por Internet.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Shows these options.</source>
        <translation>Muestra estas opciones.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Shows the version of the player.</source>
        <translation>Muestra la versión del reproductor.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Sets the sleep timer of the running player, or of this one once it runs: 20m, 90s, 1h, or off.</source>
        <translation>Programa el temporizador de apagado del reproductor en marcha, o de este en cuanto se inicie: 20m, 90s, 1h u off.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>length</source>
        <translation>duración</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>files</source>
        <translation>archivos</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Playlist files (.pls, .m3u, .m3u8, .xspf) to add to the station list.</source>
        <translation>Archivos de lista de reproducción (.pls, .m3u, .m3u8, .xspf) que se añaden a la lista de emisoras.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>[files...]</source>
        <translation>[archivos…]</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Try: wavoria --help</source>
        <translation>Pruebe: wavoria --help</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>wavoria: --sleep takes a length such as 20m, 90s, 1h or off
</source>
        <translation>wavoria: --sleep requiere una duración como 20m, 90s, 1h u off
</translation>
    </message>
</context>
<context>
    <name>ConnectionProgress</name>
    <message>
        <location filename="../ui/connectionprogress.ui" line="+17"/>
        <source>Connecting to radio</source>
        <translation>Conectando con la emisora</translation>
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
        <translation>Progreso</translation>
    </message>
    <message>
        <location line="+47"/>
        <location filename="../ui/connectionprogress.cpp" line="+89"/>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <location filename="../ui/connectionprogress.cpp" line="-10"/>
        <source>Connection failed</source>
        <translation>Error de conexión</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Connection failed: %1</source>
        <translation>Error de conexión: %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>DelConfirmDialogCL</name>
    <message>
        <location filename="../stations/delconfirmdialogcl.ui" line="+8"/>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Are you sure you want to delete</source>
        <translation>¿Seguro que quiere eliminar esto?</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Ok</source>
        <translation>Aceptar</translation>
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
        <translation>Wavoria - Error</translation>
    </message>
</context>
<context>
    <name>FindStationsDialog</name>
    <message>
        <location filename="../ui/findstationsdialog.ui" line="+9"/>
        <source>Find stations</source>
        <translation>Buscar emisoras</translation>
    </message>
    <message>
        <location line="+40"/>
        <location line="+6"/>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Station name, then Return</source>
        <translation>Nombre de la emisora, luego Intro</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Found stations</source>
        <translation>Emisoras encontradas</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Type a station name and press Return.</source>
        <translation>Escriba el nombre de una emisora y pulse Intro.</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Add to list</source>
        <translation>Añadir a la lista</translation>
    </message>
    <message>
        <location filename="../ui/findstationsdialog.cpp" line="+61"/>
        <source>Finding stations is turned off.</source>
        <translation>La búsqueda de emisoras está desactivada.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Searching for the most played stations…</source>
        <translation>Buscando las emisoras más escuchadas…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Searching for &quot;%1&quot;…</source>
        <translation>Buscando «%1»…</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>No station found for &quot;%1&quot;.</source>
        <translation>No se ha encontrado ninguna emisora para «%1».</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>1 station found.</source>
        <translation>Se ha encontrado 1 emisora.</translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n stations found.</source>
        <translation>
            <numerusform>Se ha encontrado %n emisora.</numerusform>
            <numerusform>Se han encontrado %n emisoras.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ImportPreview</name>
    <message>
        <location filename="../ui/importpreview.ui" line="+9"/>
        <source>Import stations</source>
        <translation>Importar emisoras</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Into</source>
        <translation>Destino</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Into folder</source>
        <translation>Carpeta de destino</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <location filename="../ui/importpreview.cpp" line="+42"/>
        <source>New stations: %1</source>
        <translation>Emisoras nuevas: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Already in the list: %1</source>
        <translation>Ya en la lista: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>New folders: %1</source>
        <translation>Carpetas nuevas: %1</translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>Left out: %1 (addresses that cannot be played, or beyond %n entries)</source>
        <translation>
            <numerusform>Descartadas: %1 (direcciones que no se pueden reproducir o por encima del límite de %n entrada)</numerusform>
            <numerusform>Descartadas: %1 (direcciones que no se pueden reproducir o por encima del límite de %n entradas)</numerusform>
        </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Left out: %1 (addresses that cannot be played)</source>
        <translation>Descartadas: %1 (direcciones que no se pueden reproducir)</translation>
    </message>
</context>
<context>
    <name>KeptSongs</name>
    <message>
        <location filename="../history/keptsongs.cpp" line="+135"/>
        <source>%1 is larger than %2 MiB</source>
        <translation>%1 ocupa más de %2&#xa0;MiB</translation>
    </message>
</context>
<context>
    <name>KeptSongsView</name>
    <message>
        <location filename="../history/keptsongsview.ui" line="+15"/>
        <source>Kept songs</source>
        <translation>Canciones guardadas</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>When</source>
        <translation>Cuándo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Track</source>
        <translation>Pista</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Station</source>
        <translation>Emisora</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Export…</source>
        <translation>Exportar…</translation>
    </message>
    <message>
        <location filename="../history/keptsongsview.cpp" line="+16"/>
        <source>Plain list (*.txt)</source>
        <translation>Texto sin formato (*.txt)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <location line="+94"/>
        <source>Couldn&apos;t delete: %1</source>
        <translation>No se ha podido eliminar: %1</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Export kept songs</source>
        <translation>Exportar canciones guardadas</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Couldn&apos;t write %1: %2</source>
        <translation>No se ha podido escribir %1: %2</translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%n song(s) written to %1</source>
        <translation>
            <numerusform>Se ha escrito %n canción en %1</numerusform>
            <numerusform>Se han escrito %n canciones en %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LogoFetch</name>
    <message>
        <location filename="../online/logofetch.cpp" line="+181"/>
        <source>the file is larger than %1 MiB</source>
        <translation>el archivo ocupa más de %1&#xa0;MiB</translation>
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
        <translation>Emisora:</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Station logo</source>
        <translation>Logotipo de la emisora</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Station</source>
        <translation>Emisora</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Wavoria website</source>
        <translation>Sitio web de Wavoria</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Opens the Wavoria website</source>
        <translation>Abre el sitio web de Wavoria</translation>
    </message>
    <message>
        <location line="+25"/>
        <location line="+3"/>
        <source>Genre</source>
        <translation>Género</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Station website</source>
        <translation>Sitio web de la emisora</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Radio website</source>
        <translation>Web de la emisora</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Track:</source>
        <translation>Pista:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Track</source>
        <translation>Pista</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Track name</source>
        <translation>Nombre de la pista</translation>
    </message>
    <message>
        <location line="+37"/>
        <location line="+8"/>
        <source>How far behind live the sound is</source>
        <translation>Retraso del sonido respecto al directo</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Opens the listening history</source>
        <translation>Abre el historial de escucha</translation>
    </message>
    <message>
        <location line="+12"/>
        <location line="+543"/>
        <source>Show history</source>
        <translation>Ver historial</translation>
    </message>
    <message>
        <location line="-527"/>
        <source>Folders and stations</source>
        <translation>Carpetas y emisoras</translation>
    </message>
    <message>
        <location line="+131"/>
        <source>buffer status</source>
        <translation>estado del búfer</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Buffer</source>
        <translation>Búfer</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Network</source>
        <translation>Red</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Network kb/s</source>
        <translation>kb/s de red</translation>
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
        <translation>kb/s de audio</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Turns the sound off or on</source>
        <translation>Desactiva o activa el sonido</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Volume</source>
        <translation>Volumen</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Spectrum</source>
        <translation>Espectro</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Changes how the spectrum is drawn</source>
        <translation>Cambia el modo de dibujar el espectro</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>No sound</source>
        <translation>Sin sonido</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Plays or stops the selected station</source>
        <translation>Reproduce o detiene la emisora seleccionada</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../ui/mainwindow_playback.cpp" line="+156"/>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <location line="+23"/>
        <location filename="../ui/mainwindow_recording.cpp" line="+72"/>
        <source>Record</source>
        <translation>Grabar</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Records the station to a file</source>
        <translation>Graba la emisora en un archivo</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Rec</source>
        <translation>Grabar</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Closes the player</source>
        <translation>Cierra el reproductor</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../ui/mainwindow_tray.cpp" line="-67"/>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <location line="+40"/>
        <location line="+7"/>
        <source>Filter</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Shows only the stations that match</source>
        <translation>Muestra solo las emisoras que coinciden</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Add station</source>
        <translation>Añadir emisora</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../stations/stationexchange.cpp" line="+486"/>
        <location filename="../stations/stationlisttext.cpp" line="+53"/>
        <location filename="../stations/stationtreeeditor.cpp" line="+119"/>
        <location filename="../stations/treemodel.cpp" line="+469"/>
        <source>New folder</source>
        <translation>Nueva carpeta</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Create new folder</source>
        <translation>Crear una carpeta nueva</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+3"/>
        <source>Edit radio</source>
        <translation>Editar emisora</translation>
    </message>
    <message>
        <location line="-262"/>
        <location line="+267"/>
        <location filename="../ui/mainwindow_volume.cpp" line="+17"/>
        <source>Mute</source>
        <translation>Silenciar</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Rename</source>
        <translation>Renombrar</translation>
    </message>
    <message>
        <location filename="../engine/basserrors.cpp" line="+14"/>
        <source>all is OK</source>
        <translation>todo correcto</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>memory error</source>
        <translation>error de memoria</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>can&apos;t open the file</source>
        <translation>no se puede abrir el archivo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>can&apos;t find a free/valid driver</source>
        <translation>no se encuentra ningún controlador libre o válido</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the sample buffer was lost</source>
        <translation>se ha perdido el búfer de muestras</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>invalid handle</source>
        <translation>identificador no válido</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>unsupported sample format</source>
        <translation>formato de muestra no admitido</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>invalid position</source>
        <translation>posición no válida</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BASS_Init has not been successfully called</source>
        <translation>no se ha llamado con éxito a BASS_Init</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BASS_Start has not been successfully called</source>
        <translation>no se ha llamado con éxito a BASS_Start</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>already initialized/paused/whatever</source>
        <translation>ya inicializado, en pausa o similar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>can&apos;t get a free channel</source>
        <translation>no se puede obtener un canal libre</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>an illegal type was specified</source>
        <translation>se ha indicado un tipo no válido</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>an illegal parameter was specified</source>
        <translation>se ha indicado un parámetro no válido</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no 3D support</source>
        <translation>sin compatibilidad con 3D</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no EAX support</source>
        <translation>sin compatibilidad con EAX</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>illegal device number</source>
        <translation>número de dispositivo no válido</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>not playing</source>
        <translation>no se está reproduciendo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>illegal sample rate</source>
        <translation>frecuencia de muestreo no válida</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the stream is not a file stream</source>
        <translation>el flujo no es un flujo de archivo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no hardware voices available</source>
        <translation>no hay voces de hardware disponibles</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the MOD music has no sequence data</source>
        <translation>la música MOD no tiene datos de secuencia</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no internet connection could be opened</source>
        <translation>no se ha podido abrir ninguna conexión a Internet</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>couldn&apos;t create the file</source>
        <translation>no se ha podido crear el archivo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>effects are not available</source>
        <translation>los efectos no están disponibles</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>requested data is not available</source>
        <translation>los datos solicitados no están disponibles</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the channel is a &quot;decoding channel&quot;</source>
        <translation>el canal es un «canal de decodificación»</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>a sufficient DirectX version is not installed</source>
        <translation>no hay instalada una versión suficiente de DirectX</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>connection timedout</source>
        <translation>se ha agotado el tiempo de espera de la conexión</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>unsupported file format</source>
        <translation>formato de archivo no admitido</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>unavailable speaker</source>
        <translation>altavoz no disponible</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>invalid BASS version (used by add-ons)</source>
        <translation>versión de BASS no válida (la usan los complementos)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>codec is not available/supported</source>
        <translation>el códec no está disponible o no es compatible</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the channel/file has ended</source>
        <translation>el canal o el archivo ha terminado</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the device is busy</source>
        <translation>el dispositivo está ocupado</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>some other mystery problem</source>
        <translation>algún otro problema desconocido</translation>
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
(código de error: %2)   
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
 Ha fallado con el error %2: 
</translation>
    </message>
    <message>
        <location filename="../engine/trackinfo.cpp" line="+128"/>
        <source>Track %1</source>
        <translation>Pista %1</translation>
    </message>
    <message>
        <location filename="../stations/playlistcl.cpp" line="+31"/>
        <location filename="../stations/stationtext.cpp" line="+60"/>
        <source>New radio</source>
        <translation>Nueva emisora</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow.cpp" line="+42"/>
        <source>Wavoria v%1</source>
        <translation>Wavoria v%1</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_engine.cpp" line="+57"/>
        <source>warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>An incorrect version of BASS.DLL was loaded</source>
        <translation>Se ha cargado una versión incorrecta de BASS.DLL</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>
Unable to initialize BASS library
</source>
        <translation>
No se puede inicializar la biblioteca BASS
</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_exchange.cpp" line="+29"/>
        <source>M3U playlist (*.m3u)</source>
        <translation>Lista de reproducción M3U (*.m3u)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>PLS playlist (*.pls)</source>
        <translation>Lista de reproducción PLS (*.pls)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>XSPF playlist (*.xspf)</source>
        <translation>Lista de reproducción XSPF (*.xspf)</translation>
    </message>
    <message>
        <location line="+35"/>
        <location filename="../ui/mainwindow_tray.cpp" line="+19"/>
        <source>Export stations…</source>
        <translation>Exportar emisoras…</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../ui/mainwindow_tray.cpp" line="+2"/>
        <source>Import stations…</source>
        <translation>Importar emisoras…</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow.ui" line="-535"/>
        <location filename="../ui/mainwindow_exchange.cpp" line="+5"/>
        <source>Stations</source>
        <translation>Emisoras</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_exchange.cpp" line="+4"/>
        <source>Export stations</source>
        <translation>Exportar emisoras</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Couldn&apos;t export to %1: %2</source>
        <translation>No se ha podido exportar a %1: %2</translation>
    </message>
    <message numerus="yes">
        <location line="+5"/>
        <source>Exported %n stations to %1</source>
        <translation>
            <numerusform>Se ha exportado %n emisora a %1</numerusform>
            <numerusform>Se han exportado %n emisoras a %1</numerusform>
        </translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Import stations</source>
        <translation>Importar emisoras</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Station lists (*.m3u *.m3u8 *.pls *.xspf *.txt)</source>
        <translation>Listas de emisoras (*.m3u *.m3u8 *.pls *.xspf *.txt)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>All files (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Not imported: %1 (%2)</source>
        <translation>No se ha importado %1 (%2)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Top level</source>
        <translation>Nivel superior</translation>
    </message>
    <message numerus="yes">
        <location line="+19"/>
        <source>Added %n stations</source>
        <translation>
            <numerusform>Se ha añadido %n emisora</numerusform>
            <numerusform>Se han añadido %n emisoras</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_finder.cpp" line="+17"/>
        <source>Find stations</source>
        <translation>Buscar emisoras</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_online.cpp" line="+28"/>
        <source>Wavoria new version is available for download!</source>
        <translation>¡Hay una nueva versión de Wavoria disponible para descargar!</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_output.cpp" line="+30"/>
        <location line="+13"/>
        <source>Sound output</source>
        <translation>Salida de sonido</translation>
    </message>
    <message>
        <location line="-12"/>
        <source>%1 is gone: playing on the system default</source>
        <translation>%1 ya no está disponible: se reproduce por la salida predeterminada del sistema</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>System default</source>
        <translation>Predeterminada del sistema</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1 (not connected)</source>
        <translation>%1 (sin conexión)</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Even loudness</source>
        <translation>Volumen uniforme</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_playback.cpp" line="-102"/>
        <source>
 BASS_ChannelPlay of URL failed 
</source>
        <translation>
 Ha fallado BASS_ChannelPlay de la URL 
</translation>
    </message>
    <message>
        <location line="+66"/>
        <location line="+47"/>
        <location line="+12"/>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <location line="-26"/>
        <source>Sound output lost</source>
        <translation>Se ha perdido la salida de sonido</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_schedule.cpp" line="+62"/>
        <location line="+107"/>
        <source>Alarm</source>
        <translation>Alarma</translation>
    </message>
    <message>
        <location line="-107"/>
        <source>No station of the alarm plays</source>
        <translation>No se puede reproducir ninguna emisora de la alarma</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+133"/>
        <source>Recording %1 until %2</source>
        <translation>Grabando %1 hasta las %2</translation>
    </message>
    <message>
        <location line="-110"/>
        <source>it is larger than %1 MiB and is not read</source>
        <translation>ocupa más de %1&#xa0;MiB y no se lee</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>it cannot be read: %1</source>
        <translation>no se puede leer: %1</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>the station %1 is not in the list</source>
        <translation>la emisora %1 no está en la lista</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>line %1: %2</source>
        <translation>línea %1: %2</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+3"/>
        <location line="+64"/>
        <location filename="../ui/mainwindow_tray.cpp" line="+5"/>
        <source>Schedule</source>
        <translation>Programación</translation>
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
            <numerusform>schedule.txt: %n línea no se puede usar (%1)</numerusform>
            <numerusform>schedule.txt: %n líneas no se pueden usar (%1)</numerusform>
        </translation>
    </message>
    <message>
        <location line="+8"/>
        <source>the file was not read whole</source>
        <translation>el archivo no se ha leído completo</translation>
    </message>
    <message>
        <location line="+38"/>
        <location line="+18"/>
        <source>The station %1 is not in the list</source>
        <translation>La emisora %1 no está en la lista</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Alarm %1: %2</source>
        <translation>Alarma %1: %2</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Recording %1: %2</source>
        <translation>Grabación %1: %2</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_settings.cpp" line="+0"/>
        <source>Click this icon to start listening!</source>
        <translation>¡Pulse este icono para empezar a escuchar!</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow.ui" line="-67"/>
        <location filename="../ui/mainwindow_sleep.cpp" line="+58"/>
        <source>Sleep timer</source>
        <translation>Temporizador de apagado</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_sleep.cpp" line="+13"/>
        <source>Off</source>
        <translation>Desactivado</translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%n minutes</source>
        <translation>
            <numerusform>%n minuto</numerusform>
            <numerusform>%n minutos</numerusform>
        </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Other…</source>
        <translation>Otro…</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_songs.cpp" line="+30"/>
        <source>Copy title</source>
        <translation>Copiar título</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+63"/>
        <source>Keep this song</source>
        <translation>Guardar esta canción</translation>
    </message>
    <message>
        <location line="-61"/>
        <location line="+74"/>
        <source>Search for this song</source>
        <translation>Buscar esta canción</translation>
    </message>
    <message>
        <location line="-13"/>
        <source>Couldn&apos;t keep the song: %1</source>
        <translation>No se ha podido guardar la canción: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Song kept</source>
        <translation>Canción guardada</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Kept already</source>
        <translation>Ya estaba guardada</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>No browser opens %1</source>
        <translation>Ningún navegador puede abrir %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Kept songs</source>
        <translation>Canciones guardadas</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_timeshift.cpp" line="+49"/>
        <location line="+21"/>
        <location line="+27"/>
        <source>Pause</source>
        <translation>Pausar</translation>
    </message>
    <message>
        <location line="-45"/>
        <source>Back 30 s</source>
        <translation>Retroceder 30&#xa0;s</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Live</source>
        <translation>En directo</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Resume</source>
        <translation>Reanudar</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Pausing is off for this station: %1. It plays on live.</source>
        <translation>La pausa no está disponible para esta emisora: %1. Sigue sonando en directo.</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_tray.cpp" line="-24"/>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>Wavoria v.%1</source>
        <translation>Wavoria v.%1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>(c) 2024 The Wavoria developers</source>
        <translation>(c) 2024 Los desarrolladores de Wavoria</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Built with QT SDK and Bass audio library</source>
        <translation>Creado con el SDK de Qt y la biblioteca de audio Bass</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Thanks to every station that keeps its stream open to all.</source>
        <translation>Gracias a todas las emisoras que mantienen su emisión abierta a todo el mundo.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Built with Qt %1 and FFmpeg</source>
        <translation>Creado con Qt %1 y FFmpeg</translation>
    </message>
    <message>
        <location filename="../ui/traypresenter.cpp" line="+20"/>
        <location line="+1"/>
        <source>Connection lost: Reconnecting...</source>
        <translation>Conexión perdida: reconectando…</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Buffering %1%</source>
        <translation>Almacenando en búfer: %1&#xa0;%</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Next track: %1</source>
        <translation>Ahora suena: %1</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_recording.cpp" line="-8"/>
        <source>Stop recording</source>
        <translation>Detener grabación</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_volume.cpp" line="+0"/>
        <source>Unmute</source>
        <translation>Activar sonido</translation>
    </message>
</context>
<context>
    <name>PlaybackController</name>
    <message>
        <location filename="../engine/playbackcontroller.cpp" line="+515"/>
        <source>repulling streams from playlist</source>
        <translation>volviendo a obtener los flujos de la lista de reproducción</translation>
    </message>
    <message>
        <location line="+256"/>
        <source>Sound output lost</source>
        <translation>Se ha perdido la salida de sonido</translation>
    </message>
</context>
<context>
    <name>PlaylistDownload</name>
    <message>
        <location filename="../stations/playlistdownload.cpp" line="+150"/>
        <source>The playlist is larger than %1 MB</source>
        <translation>La lista de reproducción ocupa más de %1&#xa0;MB</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>No answer within %1 s</source>
        <translation>Sin respuesta en %1&#xa0;s</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>The server answered %1 %2</source>
        <translation>El servidor respondió %1 %2</translation>
    </message>
</context>
<context>
    <name>PlaylistFetch</name>
    <message>
        <location filename="../stations/playlistfetch.cpp" line="+68"/>
        <location line="+2"/>
        <source>Cancelled</source>
        <translation>Cancelado</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%1 is not a playlist file</source>
        <translation>%1 no es un archivo de lista de reproducción</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Cannot open %1: %2</source>
        <translation>No se puede abrir %1: %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Only .pls and .m3u playlists can be read</source>
        <translation>Solo se pueden leer listas de reproducción .pls y .m3u</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The playlist is larger than %1 MB</source>
        <translation>La lista de reproducción ocupa más de %1&#xa0;MB</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>No stream address in %1</source>
        <translation>No hay ninguna dirección de flujo en %1</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>The playlist is empty</source>
        <translation>La lista de reproducción está vacía</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>No stream address in the playlist</source>
        <translation>No hay ninguna dirección de flujo en la lista de reproducción</translation>
    </message>
</context>
<context>
    <name>RTreeView</name>
    <message>
        <location filename="../stations/rtreeview.cpp" line="+46"/>
        <source>The station list could not be saved to %1: %2. The change shows here but is lost when the player ends, unless a later change saves it.</source>
        <translation>No se ha podido guardar la lista de emisoras en %1: %2. El cambio se ve aquí, pero se perderá al cerrar el reproductor, salvo que un cambio posterior la guarde.</translation>
    </message>
    <message>
        <location line="+88"/>
        <source>Not added: %1 (%2)</source>
        <translation>No se ha añadido %1 (%2)</translation>
    </message>
</context>
<context>
    <name>RadioEdit</name>
    <message>
        <location filename="../stations/radioedit.ui" line="+8"/>
        <source>Station</source>
        <translation>Emisora</translation>
    </message>
    <message>
        <location line="+41"/>
        <location line="+3"/>
        <source>Title</source>
        <translation>Título</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+3"/>
        <source>Playlist</source>
        <translation>Lista</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Streams URLs</source>
        <translation>URL de los flujos</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Get streams</source>
        <translation>Leer flujos</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Stream URLs</source>
        <translation>URL de los flujos</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+3"/>
        <source>Title encoding</source>
        <translation>Codificación</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+3"/>
        <location filename="../stations/radioedit.cpp" line="+95"/>
        <source>Logo</source>
        <translation>Logotipo</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Choose logo</source>
        <translation>Elegir logotipo</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Choose…</source>
        <translation>Elegir…</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <location filename="../stations/radioedit.cpp" line="+1"/>
        <source>Images (*.png *.jpg *.jpeg *.gif *.ico *.bmp)</source>
        <translation>Imágenes (*.png *.jpg *.jpeg *.gif *.ico *.bmp)</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>%1 cannot be a logo: %2</source>
        <translation>%1 no sirve como logotipo: %2</translation>
    </message>
    <message>
        <location line="+86"/>
        <source>No streams: %1</source>
        <translation>No hay flujos: %1</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Every stream is listed already</source>
        <translation>Todos los flujos ya están en la lista</translation>
    </message>
    <message>
        <location filename="../stations/stationextras.cpp" line="+17"/>
        <source>Automatic</source>
        <translation>Automática</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Windows-1251 (Cyrillic)</source>
        <translation>Windows-1251 (cirílico)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>KOI8-R (Cyrillic)</source>
        <translation>KOI8-R (cirílico)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ISO-8859-2 (Central European)</source>
        <translation>ISO-8859-2 (Europa central)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Windows-1250 (Central European)</source>
        <translation>Windows-1250 (Europa central)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ISO-8859-7 (Greek)</source>
        <translation>ISO-8859-7 (griego)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Windows-1253 (Greek)</source>
        <translation>Windows-1253 (griego)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Windows-1254 (Turkish)</source>
        <translation>Windows-1254 (turco)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ISO-8859-9 (Turkish)</source>
        <translation>ISO-8859-9 (turco)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Shift JIS (Japanese)</source>
        <translation>Shift JIS (japonés)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>GBK (Chinese, simplified)</source>
        <translation>GBK (chino simplificado)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Big5 (Chinese, traditional)</source>
        <translation>Big5 (chino tradicional)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>EUC-KR (Korean)</source>
        <translation>EUC-KR (coreano)</translation>
    </message>
</context>
<context>
    <name>RecordingController</name>
    <message>
        <location filename="../recording/recordingcontroller.cpp" line="+101"/>
        <source> Couldn&apos;t start CoreAudio encoding </source>
        <translation> No se ha podido iniciar la codificación CoreAudio </translation>
    </message>
    <message>
        <location line="+16"/>
        <source>
 BASS_Encode_Stop Failed 
</source>
        <translation>
 Ha fallado BASS_Encode_Stop 
</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Couldn&apos;t write the recording %1</source>
        <translation>No se ha podido escribir la grabación %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Couldn&apos;t write the recording %1: %2</source>
        <translation>No se ha podido escribir la grabación %1: %2</translation>
    </message>
</context>
<context>
    <name>Schedule</name>
    <message>
        <location filename="../engine/schedule.cpp" line="+108"/>
        <source>a ramp is a length such as 3m</source>
        <translation>«ramp» requiere una duración como 3m</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&quot;%1&quot; is no option</source>
        <translation>«%1» no es una opción</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>a line starts with alarm or record</source>
        <translation>cada línea empieza por «alarm» o «record»</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>a line needs four fields between tabs</source>
        <translation>cada línea necesita cuatro campos separados por tabuladores</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&quot;%1&quot; is no time of day (07:30)</source>
        <translation>«%1» no es una hora del día (07:30)</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>&quot;%1&quot; are no days (daily, Mon-Fri, Sat,Sun, 2026-12-24)</source>
        <translation>«%1» no son días válidos (daily, Mon-Fri, Sat,Sun, 2026-12-24)</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>&quot;%1&quot; is no start (Sat 20:00, 2026-12-20 20:00)</source>
        <translation>«%1» no es un inicio válido (Sat 20:00, 2026-12-20 20:00)</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>&quot;%1&quot; is no length of a minute or more (90m)</source>
        <translation>«%1» no es una duración de un minuto o más (90m)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>the station is missing</source>
        <translation>falta la emisora</translation>
    </message>
    <message>
        <location line="+58"/>
        <source>%1 min</source>
        <translation>%1&#xa0;min</translation>
    </message>
    <message>
        <location line="+74"/>
        <source>more lines than a schedule holds</source>
        <translation>más líneas de las que admite una programación</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a NUL byte</source>
        <translation>un byte NUL</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a line too long</source>
        <translation>una línea demasiado larga</translation>
    </message>
</context>
<context>
    <name>ScheduleDialog</name>
    <message>
        <location filename="../ui/scheduledialog.ui" line="+9"/>
        <source>Schedule</source>
        <translation>Programación</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Alarms and recordings</source>
        <translation>Alarmas y grabaciones</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>On</source>
        <translation>Activa</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+8"/>
        <location line="+5"/>
        <source>What</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <location line="-12"/>
        <source>When</source>
        <translation>Cuándo</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+57"/>
        <location line="+5"/>
        <source>Station</source>
        <translation>Emisora</translation>
    </message>
    <message>
        <location line="-50"/>
        <location filename="../ui/scheduledialog.cpp" line="+68"/>
        <source>Alarm</source>
        <translation>Alarma</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../ui/scheduledialog.cpp" line="+0"/>
        <source>Recording</source>
        <translation>Grabación</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+5"/>
        <source>Time</source>
        <translation>Hora</translation>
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
        <translation>Días</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>daily, Mon-Fri, Sat,Sun or 2026-12-24</source>
        <translation>daily, Mon-Fri, Sat,Sun o 2026-12-24</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+5"/>
        <source>Minutes</source>
        <translation>Minutos</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Change</source>
        <translation>Modificar</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <location filename="../ui/scheduledialog.cpp" line="+47"/>
        <source>The entry is empty</source>
        <translation>La entrada está vacía</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>Couldn&apos;t write schedule.txt: %1</source>
        <translation>No se ha podido escribir schedule.txt: %1</translation>
    </message>
</context>
<context>
    <name>ShowHistory</name>
    <message>
        <location filename="../history/showhistory.ui" line="+9"/>
        <location line="+19"/>
        <location line="+8"/>
        <source>History</source>
        <translation>Historial</translation>
    </message>
</context>
<context>
    <name>SleepDialog</name>
    <message>
        <location filename="../ui/sleepdialog.ui" line="+9"/>
        <source>Sleep timer</source>
        <translation>Temporizador de apagado</translation>
    </message>
    <message>
        <location line="+32"/>
        <location line="+5"/>
        <source>Stop playing in</source>
        <translation>Detener dentro de</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> min</source>
        <translation> min</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Stop at the end of this track</source>
        <translation>Detener al final de esta pista</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>SleepTimer</name>
    <message>
        <location filename="../engine/sleeptimer.cpp" line="+99"/>
        <source>Sleep after this track</source>
        <translation>Apagado tras esta pista</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Sleep in %1 s</source>
        <translation>Apagado en %1&#xa0;s</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sleep in %1 min</source>
        <translation>Apagado en %1&#xa0;min</translation>
    </message>
</context>
<context>
    <name>SongSearch</name>
    <message>
        <location filename="../history/songsearch.cpp" line="+29"/>
        <source>no name before &quot;|&quot;</source>
        <translation>falta el nombre antes de «|»</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>no %s in the address</source>
        <translation>falta %s en la dirección</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>not an http or https address</source>
        <translation>no es una dirección http o https</translation>
    </message>
</context>
<context>
    <name>SpectrumPresenter</name>
    <message>
        <location filename="../ui/spectrumpresenter.cpp" line="+58"/>
        <source>No sound</source>
        <translation>Sin sonido</translation>
    </message>
</context>
<context>
    <name>StationDirectory</name>
    <message>
        <location filename="../online/stationdirectory.cpp" line="+119"/>
        <source>The station directory address &quot;%1&quot; (directoryhost in wavoria.cfg) is not an http or https address.</source>
        <translation>La dirección del directorio de emisoras «%1» (directoryhost en wavoria.cfg) no es una dirección http o https.</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>The public station directory named no server to ask.</source>
        <translation>El directorio público de emisoras no ha indicado ningún servidor al que consultar.</translation>
    </message>
    <message>
        <location filename="../online/stationdirectoryreader.cpp" line="+178"/>
        <source>The station directory sent something other than a list of stations.</source>
        <translation>El directorio de emisoras ha enviado algo que no es una lista de emisoras.</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>The station directory sent an answer that is not readable (%1 at byte %2).</source>
        <translation>El directorio de emisoras ha enviado una respuesta ilegible (%1 en el byte %2).</translation>
    </message>
    <message>
        <location filename="../online/stationdirectoryrequest.cpp" line="+109"/>
        <source>The station directory did not answer within %1 seconds.</source>
        <translation>El directorio de emisoras no ha respondido en %1 segundos.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The station directory&apos;s answer is larger than %1 MiB; the search was stopped.</source>
        <translation>La respuesta del directorio de emisoras ocupa más de %1&#xa0;MiB; se ha detenido la búsqueda.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The station directory %1 answered with an error (HTTP %2).</source>
        <translation>El directorio de emisoras %1 ha respondido con un error (HTTP %2).</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The station directory %1 could not be reached (%2).</source>
        <translation>No se ha podido contactar con el directorio de emisoras %1 (%2).</translation>
    </message>
</context>
<context>
    <name>StationExchange</name>
    <message>
        <location filename="../stations/stationexchange.cpp" line="-263"/>
        <source>The file holds no station that can be played</source>
        <translation>El archivo no contiene ninguna emisora que se pueda reproducir</translation>
    </message>
    <message>
        <location line="+228"/>
        <source>The file declares entities, which are not read</source>
        <translation>El archivo declara entidades, que no se leen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The file is not an XSPF playlist</source>
        <translation>El archivo no es una lista de reproducción XSPF</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>The file is not valid XML: %1 (line %2)</source>
        <translation>El archivo no es XML válido: %1 (línea %2)</translation>
    </message>
    <message>
        <location line="+218"/>
        <source>%1 is not a file</source>
        <translation>%1 no es un archivo</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Cannot open %1: %2</source>
        <translation>No se puede abrir %1: %2</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The file is larger than %1 MB</source>
        <translation>El archivo ocupa más de %1&#xa0;MB</translation>
    </message>
</context>
<context>
    <name>StationMatcher</name>
    <message>
        <location filename="../stations/stationmatcher.cpp" line="+17"/>
        <source>Not a valid regular expression (%1): matched as plain text</source>
        <translation>Expresión regular no válida (%1): se busca como texto normal</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Too much work as a regular expression: matched as plain text</source>
        <translation>Expresión regular demasiado costosa: se busca como texto normal</translation>
    </message>
</context>
<context>
    <name>StationMover</name>
    <message>
        <location filename="../stations/stationmover.cpp" line="+176"/>
        <source>Not moved: a folder cannot go into itself or a folder inside it.</source>
        <translation>No se ha movido: una carpeta no puede ir dentro de sí misma ni de una carpeta que contenga.</translation>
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
        <translation>Nombre</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Country</source>
        <translation>País</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Codec</source>
        <translation>Códec</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Bit rate</source>
        <translation>Tasa de bits</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Tags</source>
        <translation>Etiquetas</translation>
    </message>
</context>
<context>
    <name>TreeNotice</name>
    <message>
        <location filename="../stations/treenotice.cpp" line="+18"/>
        <source>Click to close</source>
        <translation>Pulse para cerrar</translation>
    </message>
</context>
</TS>
