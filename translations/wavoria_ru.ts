<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>CommandLine</name>
    <message>
        <location filename="../app/commandline.cpp" line="+40"/>
        <source>Internet radio player.</source>
        <translation>Проигрыватель интернет-радио.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Shows these options.</source>
        <translation>Показывает эти параметры.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Shows the version of the player.</source>
        <translation>Показывает версию проигрывателя.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Sets the sleep timer of the running player, or of this one once it runs: 20m, 90s, 1h, or off.</source>
        <translation>Устанавливает таймер сна запущенного проигрывателя или этого после его запуска: 20m, 90s, 1h или off.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>length</source>
        <translation>длительность</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>files</source>
        <translation>файлы</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Playlist files (.pls, .m3u, .m3u8, .xspf) to add to the station list.</source>
        <translation>Файлы плейлистов (.pls, .m3u, .m3u8, .xspf) для добавления в список станций.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>[files...]</source>
        <translation>[файлы…]</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Try: wavoria --help</source>
        <translation>Справка: wavoria --help</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>wavoria: --sleep takes a length such as 20m, 90s, 1h or off
</source>
        <translation>wavoria: для --sleep нужна длительность, например 20m, 90s, 1h или off
</translation>
    </message>
</context>
<context>
    <name>ConnectionProgress</name>
    <message>
        <location filename="../ui/connectionprogress.ui" line="+17"/>
        <source>Connecting to radio</source>
        <translation>Подключение к станции</translation>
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
        <translation>Ход подключения</translation>
    </message>
    <message>
        <location line="+47"/>
        <location filename="../ui/connectionprogress.cpp" line="+89"/>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <location filename="../ui/connectionprogress.cpp" line="-10"/>
        <source>Connection failed</source>
        <translation>Не удалось подключиться</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Connection failed: %1</source>
        <translation>Не удалось подключиться: %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>DelConfirmDialogCL</name>
    <message>
        <location filename="../stations/delconfirmdialogcl.ui" line="+8"/>
        <source>Delete</source>
        <translation>Удаление</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Are you sure you want to delete</source>
        <translation>Вы действительно хотите удалить</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Ok</source>
        <translation>ОК</translation>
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
        <translation>Wavoria&#xa0;— ошибка</translation>
    </message>
</context>
<context>
    <name>FindStationsDialog</name>
    <message>
        <location filename="../ui/findstationsdialog.ui" line="+9"/>
        <source>Find stations</source>
        <translation>Поиск станций</translation>
    </message>
    <message>
        <location line="+40"/>
        <location line="+6"/>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Station name, then Return</source>
        <translation>Название станции, затем Enter</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Found stations</source>
        <translation>Найденные станции</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Type a station name and press Return.</source>
        <translation>Введите название станции и нажмите Enter.</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Play</source>
        <translation>Слушать</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Add to list</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <location filename="../ui/findstationsdialog.cpp" line="+61"/>
        <source>Finding stations is turned off.</source>
        <translation>Поиск станций отключён.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Searching for the most played stations…</source>
        <translation>Поиск самых популярных станций…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Searching for &quot;%1&quot;…</source>
        <translation>Поиск «%1»…</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>No station found for &quot;%1&quot;.</source>
        <translation>По запросу «%1» станций не найдено.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>1 station found.</source>
        <translation>Найдена одна станция.</translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n stations found.</source>
        <translation>
            <numerusform>Найдена %n станция.</numerusform>
            <numerusform>Найдено %n станции.</numerusform>
            <numerusform>Найдено %n станций.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ImportPreview</name>
    <message>
        <location filename="../ui/importpreview.ui" line="+9"/>
        <source>Import stations</source>
        <translation>Импорт станций</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Into</source>
        <translation>В папку</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Into folder</source>
        <translation>В папку</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Import</source>
        <translation>Импорт</translation>
    </message>
    <message>
        <location filename="../ui/importpreview.cpp" line="+42"/>
        <source>New stations: %1</source>
        <translation>Новых станций: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Already in the list: %1</source>
        <translation>Уже в списке: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>New folders: %1</source>
        <translation>Новые папки: %1</translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>Left out: %1 (addresses that cannot be played, or beyond %n entries)</source>
        <translation>
            <numerusform>Пропущено: %1 (адреса, которые нельзя воспроизвести, или сверх предела в %n запись)</numerusform>
            <numerusform>Пропущено: %1 (адреса, которые нельзя воспроизвести, или сверх предела в %n записи)</numerusform>
            <numerusform>Пропущено: %1 (адреса, которые нельзя воспроизвести, или сверх предела в %n записей)</numerusform>
        </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Left out: %1 (addresses that cannot be played)</source>
        <translation>Пропущено: %1 (адреса, которые нельзя воспроизвести)</translation>
    </message>
</context>
<context>
    <name>KeptSongs</name>
    <message>
        <location filename="../history/keptsongs.cpp" line="+135"/>
        <source>%1 is larger than %2 MiB</source>
        <translation>Размер %1 превышает %2&#xa0;МиБ</translation>
    </message>
</context>
<context>
    <name>KeptSongsView</name>
    <message>
        <location filename="../history/keptsongsview.ui" line="+15"/>
        <source>Kept songs</source>
        <translation>Запомненные песни</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>When</source>
        <translation>Когда</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Track</source>
        <translation>Трек</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Station</source>
        <translation>Станция</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Search</source>
        <translation>Найти</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Export…</source>
        <translation>Экспорт…</translation>
    </message>
    <message>
        <location filename="../history/keptsongsview.cpp" line="+16"/>
        <source>Plain list (*.txt)</source>
        <translation>Простой список (*.txt)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <location line="+94"/>
        <source>Couldn&apos;t delete: %1</source>
        <translation>Не удалось удалить: %1</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Export kept songs</source>
        <translation>Экспорт запомненных песен</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Couldn&apos;t write %1: %2</source>
        <translation>Не удалось записать %1: %2</translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%n song(s) written to %1</source>
        <translation>
            <numerusform>%n песня сохранена в %1</numerusform>
            <numerusform>%n песни сохранены в %1</numerusform>
            <numerusform>%n песен сохранено в %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LogoFetch</name>
    <message>
        <location filename="../online/logofetch.cpp" line="+181"/>
        <source>the file is larger than %1 MiB</source>
        <translation>размер файла превышает %1&#xa0;МиБ</translation>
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
        <translation>Станция:</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Station logo</source>
        <translation>Логотип станции</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Station</source>
        <translation>Станция</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Wavoria website</source>
        <translation>Сайт Wavoria</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Opens the Wavoria website</source>
        <translation>Открывает сайт Wavoria</translation>
    </message>
    <message>
        <location line="+25"/>
        <location line="+3"/>
        <source>Genre</source>
        <translation>Жанр</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Station website</source>
        <translation>Сайт станции</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Radio website</source>
        <translation>Сайт станции</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Track:</source>
        <translation>Трек:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Track</source>
        <translation>Трек</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Track name</source>
        <translation>Название трека</translation>
    </message>
    <message>
        <location line="+37"/>
        <location line="+8"/>
        <source>How far behind live the sound is</source>
        <translation>Насколько звук отстаёт от прямого эфира</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Opens the listening history</source>
        <translation>Открывает историю прослушивания</translation>
    </message>
    <message>
        <location line="+12"/>
        <location line="+543"/>
        <source>Show history</source>
        <translation>История</translation>
    </message>
    <message>
        <location line="-527"/>
        <source>Folders and stations</source>
        <translation>Папки и станции</translation>
    </message>
    <message>
        <location line="+131"/>
        <source>buffer status</source>
        <translation>Буфер</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Buffer</source>
        <translation>Буфер</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Network</source>
        <translation>Сеть</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Network kb/s</source>
        <translation>Сеть, кбит/с</translation>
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
        <translation>кбит/с</translation>
    </message>
    <message>
        <location line="-34"/>
        <source>Audio</source>
        <translation>Аудио</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Audio kb/s</source>
        <translation>Аудио, кбит/с</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Turns the sound off or on</source>
        <translation>Выключает или включает звук</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Volume</source>
        <translation>Громкость</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Spectrum</source>
        <translation>Спектр</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Changes how the spectrum is drawn</source>
        <translation>Меняет вид спектра</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>No sound</source>
        <translation>Нет звука</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Plays or stops the selected station</source>
        <translation>Запускает или останавливает выбранную станцию</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../ui/mainwindow_playback.cpp" line="+156"/>
        <source>Play</source>
        <translation>Пуск</translation>
    </message>
    <message>
        <location line="+23"/>
        <location filename="../ui/mainwindow_recording.cpp" line="+72"/>
        <source>Record</source>
        <translation>Запись</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Records the station to a file</source>
        <translation>Записывает станцию в файл</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Rec</source>
        <translation>Запись</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Closes the player</source>
        <translation>Закрывает программу</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../ui/mainwindow_tray.cpp" line="-67"/>
        <source>Quit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <location line="+40"/>
        <location line="+7"/>
        <source>Filter</source>
        <translation>Фильтр</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Shows only the stations that match</source>
        <translation>Показывает только подходящие станции</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Add station</source>
        <translation>Добавить станцию</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../stations/stationexchange.cpp" line="+486"/>
        <location filename="../stations/stationlisttext.cpp" line="+53"/>
        <location filename="../stations/stationtreeeditor.cpp" line="+119"/>
        <location filename="../stations/treemodel.cpp" line="+469"/>
        <source>New folder</source>
        <translation>Новая папка</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Create new folder</source>
        <translation>Создать папку</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+3"/>
        <source>Edit radio</source>
        <translation>Изменить станцию</translation>
    </message>
    <message>
        <location line="-262"/>
        <location line="+267"/>
        <location filename="../ui/mainwindow_volume.cpp" line="+17"/>
        <source>Mute</source>
        <translation>Без звука</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Rename</source>
        <translation>Переименовать</translation>
    </message>
    <message>
        <location filename="../engine/basserrors.cpp" line="+14"/>
        <source>all is OK</source>
        <translation>всё в порядке</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>memory error</source>
        <translation>ошибка памяти</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>can&apos;t open the file</source>
        <translation>не удаётся открыть файл</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>can&apos;t find a free/valid driver</source>
        <translation>не найден свободный или подходящий драйвер</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the sample buffer was lost</source>
        <translation>буфер сэмпла потерян</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>invalid handle</source>
        <translation>недопустимый дескриптор</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>unsupported sample format</source>
        <translation>неподдерживаемый формат сэмплов</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>invalid position</source>
        <translation>недопустимая позиция</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BASS_Init has not been successfully called</source>
        <translation>BASS_Init не был успешно вызван</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BASS_Start has not been successfully called</source>
        <translation>BASS_Start не был успешно вызван</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>already initialized/paused/whatever</source>
        <translation>уже инициализировано, приостановлено и т.&#xa0;п.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>can&apos;t get a free channel</source>
        <translation>не удаётся получить свободный канал</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>an illegal type was specified</source>
        <translation>указан недопустимый тип</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>an illegal parameter was specified</source>
        <translation>указан недопустимый параметр</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no 3D support</source>
        <translation>нет поддержки 3D</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no EAX support</source>
        <translation>нет поддержки EAX</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>illegal device number</source>
        <translation>недопустимый номер устройства</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>not playing</source>
        <translation>не воспроизводится</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>illegal sample rate</source>
        <translation>недопустимая частота дискретизации</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the stream is not a file stream</source>
        <translation>поток не является файловым</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no hardware voices available</source>
        <translation>нет доступных аппаратных голосов</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the MOD music has no sequence data</source>
        <translation>в MOD-музыке нет данных последовательности</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no internet connection could be opened</source>
        <translation>не удалось открыть интернет-соединение</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>couldn&apos;t create the file</source>
        <translation>не удалось создать файл</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>effects are not available</source>
        <translation>эффекты недоступны</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>requested data is not available</source>
        <translation>запрошенные данные недоступны</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the channel is a &quot;decoding channel&quot;</source>
        <translation>канал является «декодирующим каналом»</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>a sufficient DirectX version is not installed</source>
        <translation>не установлена подходящая версия DirectX</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>connection timedout</source>
        <translation>время ожидания соединения истекло</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>unsupported file format</source>
        <translation>неподдерживаемый формат файла</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>unavailable speaker</source>
        <translation>динамик недоступен</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>invalid BASS version (used by add-ons)</source>
        <translation>недопустимая версия BASS (используется дополнениями)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>codec is not available/supported</source>
        <translation>кодек недоступен или не поддерживается</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the channel/file has ended</source>
        <translation>канал или файл закончился</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the device is busy</source>
        <translation>устройство занято</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>some other mystery problem</source>
        <translation>неизвестная ошибка</translation>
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
(код ошибки: %2)   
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
 Ошибка %2: 
</translation>
    </message>
    <message>
        <location filename="../engine/trackinfo.cpp" line="+128"/>
        <source>Track %1</source>
        <translation>Трек %1</translation>
    </message>
    <message>
        <location filename="../stations/playlistcl.cpp" line="+31"/>
        <location filename="../stations/stationtext.cpp" line="+60"/>
        <source>New radio</source>
        <translation>Новая станция</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow.cpp" line="+42"/>
        <source>Wavoria v%1</source>
        <translation>Wavoria v%1</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_engine.cpp" line="+57"/>
        <source>warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>An incorrect version of BASS.DLL was loaded</source>
        <translation>Загружена неподходящая версия BASS.DLL</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>
Unable to initialize BASS library
</source>
        <translation>
Не удалось инициализировать библиотеку BASS
</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_exchange.cpp" line="+29"/>
        <source>M3U playlist (*.m3u)</source>
        <translation>Плейлист M3U (*.m3u)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>PLS playlist (*.pls)</source>
        <translation>Плейлист PLS (*.pls)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>XSPF playlist (*.xspf)</source>
        <translation>Плейлист XSPF (*.xspf)</translation>
    </message>
    <message>
        <location line="+35"/>
        <location filename="../ui/mainwindow_tray.cpp" line="+19"/>
        <source>Export stations…</source>
        <translation>Экспорт станций…</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../ui/mainwindow_tray.cpp" line="+2"/>
        <source>Import stations…</source>
        <translation>Импорт станций…</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow.ui" line="-535"/>
        <location filename="../ui/mainwindow_exchange.cpp" line="+5"/>
        <source>Stations</source>
        <translation>Станции</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_exchange.cpp" line="+4"/>
        <source>Export stations</source>
        <translation>Экспорт станций</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Couldn&apos;t export to %1: %2</source>
        <translation>Не удалось экспортировать в %1: %2</translation>
    </message>
    <message numerus="yes">
        <location line="+5"/>
        <source>Exported %n stations to %1</source>
        <translation>
            <numerusform>%n станция экспортирована в %1</numerusform>
            <numerusform>%n станции экспортированы в %1</numerusform>
            <numerusform>%n станций экспортировано в %1</numerusform>
        </translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Import stations</source>
        <translation>Импорт станций</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Station lists (*.m3u *.m3u8 *.pls *.xspf *.txt)</source>
        <translation>Списки станций (*.m3u *.m3u8 *.pls *.xspf *.txt)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>All files (*)</source>
        <translation>Все файлы (*)</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Not imported: %1 (%2)</source>
        <translation>Не импортировано: %1 (%2)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Top level</source>
        <translation>Верхний уровень</translation>
    </message>
    <message numerus="yes">
        <location line="+19"/>
        <source>Added %n stations</source>
        <translation>
            <numerusform>Добавлена %n станция</numerusform>
            <numerusform>Добавлено %n станции</numerusform>
            <numerusform>Добавлено %n станций</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_finder.cpp" line="+17"/>
        <source>Find stations</source>
        <translation>Найти станции</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_online.cpp" line="+28"/>
        <source>Wavoria new version is available for download!</source>
        <translation>Доступна новая версия Wavoria!</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_output.cpp" line="+30"/>
        <location line="+13"/>
        <source>Sound output</source>
        <translation>Вывод звука</translation>
    </message>
    <message>
        <location line="-12"/>
        <source>%1 is gone: playing on the system default</source>
        <translation>Устройство %1 отключено: звук идёт на системное устройство по умолчанию</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>System default</source>
        <translation>Системное по умолчанию</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1 (not connected)</source>
        <translation>%1 (не подключено)</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Even loudness</source>
        <translation>Выравнивание громкости</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_playback.cpp" line="-102"/>
        <source>
 BASS_ChannelPlay of URL failed 
</source>
        <translation>
 Сбой BASS_ChannelPlay для URL 
</translation>
    </message>
    <message>
        <location line="+66"/>
        <location line="+47"/>
        <location line="+12"/>
        <source>Stop</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <location line="-26"/>
        <source>Sound output lost</source>
        <translation>Устройство вывода звука отключено</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_schedule.cpp" line="+62"/>
        <location line="+107"/>
        <source>Alarm</source>
        <translation>Будильник</translation>
    </message>
    <message>
        <location line="-107"/>
        <source>No station of the alarm plays</source>
        <translation>Ни одна из станций будильника не играет</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+133"/>
        <source>Recording %1 until %2</source>
        <translation>Запись %1 до %2</translation>
    </message>
    <message>
        <location line="-110"/>
        <source>it is larger than %1 MiB and is not read</source>
        <translation>размер превышает %1&#xa0;МиБ, файл не прочитан</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>it cannot be read: %1</source>
        <translation>не удаётся прочитать: %1</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>the station %1 is not in the list</source>
        <translation>станции %1 нет в списке</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>line %1: %2</source>
        <translation>строка %1: %2</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+3"/>
        <location line="+64"/>
        <location filename="../ui/mainwindow_tray.cpp" line="+5"/>
        <source>Schedule</source>
        <translation>Расписание</translation>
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
            <numerusform>schedule.txt: нельзя использовать %n строку (%1)</numerusform>
            <numerusform>schedule.txt: нельзя использовать %n строки (%1)</numerusform>
            <numerusform>schedule.txt: нельзя использовать %n строк (%1)</numerusform>
        </translation>
    </message>
    <message>
        <location line="+8"/>
        <source>the file was not read whole</source>
        <translation>файл был прочитан не полностью</translation>
    </message>
    <message>
        <location line="+38"/>
        <location line="+18"/>
        <source>The station %1 is not in the list</source>
        <translation>Станции %1 нет в списке</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Alarm %1: %2</source>
        <translation>Будильник %1: %2</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Recording %1: %2</source>
        <translation>Запись %1: %2</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_settings.cpp" line="+0"/>
        <source>Click this icon to start listening!</source>
        <translation>Нажмите на этот значок, чтобы начать слушать!</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow.ui" line="-67"/>
        <location filename="../ui/mainwindow_sleep.cpp" line="+58"/>
        <source>Sleep timer</source>
        <translation>Таймер сна</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_sleep.cpp" line="+13"/>
        <source>Off</source>
        <translation>Выключен</translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%n minutes</source>
        <translation>
            <numerusform>%n&#xa0;минута</numerusform>
            <numerusform>%n&#xa0;минуты</numerusform>
            <numerusform>%n&#xa0;минут</numerusform>
        </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Other…</source>
        <translation>Другое…</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_songs.cpp" line="+30"/>
        <source>Copy title</source>
        <translation>Копировать название</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+63"/>
        <source>Keep this song</source>
        <translation>Запомнить песню</translation>
    </message>
    <message>
        <location line="-61"/>
        <location line="+74"/>
        <source>Search for this song</source>
        <translation>Найти эту песню</translation>
    </message>
    <message>
        <location line="-13"/>
        <source>Couldn&apos;t keep the song: %1</source>
        <translation>Не удалось запомнить песню: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Song kept</source>
        <translation>Песня запомнена</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Kept already</source>
        <translation>Уже запомнена</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>No browser opens %1</source>
        <translation>Не удалось открыть %1 в браузере</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Kept songs</source>
        <translation>Запомненные песни</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_timeshift.cpp" line="+49"/>
        <location line="+21"/>
        <location line="+27"/>
        <source>Pause</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <location line="-45"/>
        <source>Back 30 s</source>
        <translation>Назад на 30&#xa0;с</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Live</source>
        <translation>Прямой эфир</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Resume</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Pausing is off for this station: %1. It plays on live.</source>
        <translation>Пауза для этой станции недоступна: %1. Вещание продолжается в прямом эфире.</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_tray.cpp" line="-24"/>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>Wavoria v.%1</source>
        <translation>Wavoria, версия %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>(c) 2024 The Wavoria developers</source>
        <translation>© 2024 Разработчики Wavoria</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Built with QT SDK and Bass audio library</source>
        <translation>Создано с помощью Qt SDK и аудиобиблиотеки BASS</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Thanks to every station that keeps its stream open to all.</source>
        <translation>Спасибо каждой станции, чьё вещание открыто для всех.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Built with Qt %1 and FFmpeg</source>
        <translation>Создано с помощью Qt %1 и FFmpeg</translation>
    </message>
    <message>
        <location filename="../ui/traypresenter.cpp" line="+20"/>
        <location line="+1"/>
        <source>Connection lost: Reconnecting...</source>
        <translation>Связь потеряна: переподключение…</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Buffering %1%</source>
        <translation>Буферизация: %1%</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Next track: %1</source>
        <translation>Новый трек: %1</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_recording.cpp" line="-8"/>
        <source>Stop recording</source>
        <translation>Остановить запись</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow_volume.cpp" line="+0"/>
        <source>Unmute</source>
        <translation>Включить звук</translation>
    </message>
</context>
<context>
    <name>PlaybackController</name>
    <message>
        <location filename="../engine/playbackcontroller.cpp" line="+515"/>
        <source>repulling streams from playlist</source>
        <translation>повторное получение потоков из плейлиста</translation>
    </message>
    <message>
        <location line="+256"/>
        <source>Sound output lost</source>
        <translation>Устройство вывода звука отключено</translation>
    </message>
</context>
<context>
    <name>PlaylistDownload</name>
    <message>
        <location filename="../stations/playlistdownload.cpp" line="+150"/>
        <source>The playlist is larger than %1 MB</source>
        <translation>Размер плейлиста превышает %1&#xa0;МБ</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>No answer within %1 s</source>
        <translation>Нет ответа в течение %1&#xa0;с</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>The server answered %1 %2</source>
        <translation>Сервер ответил: %1 %2</translation>
    </message>
</context>
<context>
    <name>PlaylistFetch</name>
    <message>
        <location filename="../stations/playlistfetch.cpp" line="+68"/>
        <location line="+2"/>
        <source>Cancelled</source>
        <translation>Отменено</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%1 is not a playlist file</source>
        <translation>%1 не является файлом плейлиста</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Cannot open %1: %2</source>
        <translation>Не удалось открыть %1: %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Only .pls and .m3u playlists can be read</source>
        <translation>Поддерживаются только плейлисты .pls и .m3u</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The playlist is larger than %1 MB</source>
        <translation>Размер плейлиста превышает %1&#xa0;МБ</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>No stream address in %1</source>
        <translation>В %1 нет адреса потока</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>The playlist is empty</source>
        <translation>Плейлист пуст</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>No stream address in the playlist</source>
        <translation>В плейлисте нет адреса потока</translation>
    </message>
</context>
<context>
    <name>RTreeView</name>
    <message>
        <location filename="../stations/rtreeview.cpp" line="+46"/>
        <source>The station list could not be saved to %1: %2. The change shows here but is lost when the player ends, unless a later change saves it.</source>
        <translation>Не удалось сохранить список станций в %1: %2. Изменение видно здесь, но будет потеряно при выходе из программы, если его не сохранит одно из следующих изменений.</translation>
    </message>
    <message>
        <location line="+88"/>
        <source>Not added: %1 (%2)</source>
        <translation>Не добавлено: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>RadioEdit</name>
    <message>
        <location filename="../stations/radioedit.ui" line="+8"/>
        <source>Station</source>
        <translation>Станция</translation>
    </message>
    <message>
        <location line="+41"/>
        <location line="+3"/>
        <source>Title</source>
        <translation>Название</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+3"/>
        <source>Playlist</source>
        <translation>Плейлист</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Streams URLs</source>
        <translation>URL потоков</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Get streams</source>
        <translation>Загрузить</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Stream URLs</source>
        <translation>URL потоков</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+3"/>
        <source>Title encoding</source>
        <translation>Кодировка</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+3"/>
        <location filename="../stations/radioedit.cpp" line="+95"/>
        <source>Logo</source>
        <translation>Логотип</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Choose logo</source>
        <translation>Выбрать логотип</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Choose…</source>
        <translation>Выбрать…</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Ok</source>
        <translation>ОК</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <location filename="../stations/radioedit.cpp" line="+1"/>
        <source>Images (*.png *.jpg *.jpeg *.gif *.ico *.bmp)</source>
        <translation>Изображения (*.png *.jpg *.jpeg *.gif *.ico *.bmp)</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>%1 cannot be a logo: %2</source>
        <translation>%1 не подходит для логотипа: %2</translation>
    </message>
    <message>
        <location line="+86"/>
        <source>No streams: %1</source>
        <translation>Нет потоков: %1</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Every stream is listed already</source>
        <translation>Все потоки уже есть в списке</translation>
    </message>
    <message>
        <location filename="../stations/stationextras.cpp" line="+17"/>
        <source>Automatic</source>
        <translation>Автоматически</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Windows-1251 (Cyrillic)</source>
        <translation>Windows-1251 (кириллица)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>KOI8-R (Cyrillic)</source>
        <translation>KOI8-R (кириллица)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ISO-8859-2 (Central European)</source>
        <translation>ISO-8859-2 (центральноевропейская)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Windows-1250 (Central European)</source>
        <translation>Windows-1250 (центральноевропейская)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ISO-8859-7 (Greek)</source>
        <translation>ISO-8859-7 (греческая)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Windows-1253 (Greek)</source>
        <translation>Windows-1253 (греческая)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Windows-1254 (Turkish)</source>
        <translation>Windows-1254 (турецкая)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ISO-8859-9 (Turkish)</source>
        <translation>ISO-8859-9 (турецкая)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Shift JIS (Japanese)</source>
        <translation>Shift JIS (японская)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>GBK (Chinese, simplified)</source>
        <translation>GBK (китайская упрощённая)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Big5 (Chinese, traditional)</source>
        <translation>Big5 (китайская традиционная)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>EUC-KR (Korean)</source>
        <translation>EUC-KR (корейская)</translation>
    </message>
</context>
<context>
    <name>RecordingController</name>
    <message>
        <location filename="../recording/recordingcontroller.cpp" line="+101"/>
        <source> Couldn&apos;t start CoreAudio encoding </source>
        <translation> Не удалось запустить кодирование CoreAudio </translation>
    </message>
    <message>
        <location line="+16"/>
        <source>
 BASS_Encode_Stop Failed 
</source>
        <translation>
 Сбой BASS_Encode_Stop 
</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Couldn&apos;t write the recording %1</source>
        <translation>Не удалось сохранить запись %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Couldn&apos;t write the recording %1: %2</source>
        <translation>Не удалось сохранить запись %1: %2</translation>
    </message>
</context>
<context>
    <name>Schedule</name>
    <message>
        <location filename="../engine/schedule.cpp" line="+108"/>
        <source>a ramp is a length such as 3m</source>
        <translation>ramp задаётся длительностью, например 3m</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&quot;%1&quot; is no option</source>
        <translation>«%1»&#xa0;— неизвестный параметр</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>a line starts with alarm or record</source>
        <translation>строка должна начинаться с alarm или record</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>a line needs four fields between tabs</source>
        <translation>в строке должно быть четыре поля, разделённых табуляцией</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&quot;%1&quot; is no time of day (07:30)</source>
        <translation>«%1» не является временем суток (07:30)</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>&quot;%1&quot; are no days (daily, Mon-Fri, Sat,Sun, 2026-12-24)</source>
        <translation>«%1» не задаёт дни (daily, Mon-Fri, Sat,Sun, 2026-12-24)</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>&quot;%1&quot; is no start (Sat 20:00, 2026-12-20 20:00)</source>
        <translation>«%1» не задаёт начало (Sat 20:00, 2026-12-20 20:00)</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>&quot;%1&quot; is no length of a minute or more (90m)</source>
        <translation>«%1» не является длительностью от одной минуты (90m)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>the station is missing</source>
        <translation>не указана станция</translation>
    </message>
    <message>
        <location line="+58"/>
        <source>%1 min</source>
        <translation>%1&#xa0;мин</translation>
    </message>
    <message>
        <location line="+74"/>
        <source>more lines than a schedule holds</source>
        <translation>строк больше, чем может содержать расписание</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a NUL byte</source>
        <translation>байт NUL</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a line too long</source>
        <translation>слишком длинная строка</translation>
    </message>
</context>
<context>
    <name>ScheduleDialog</name>
    <message>
        <location filename="../ui/scheduledialog.ui" line="+9"/>
        <source>Schedule</source>
        <translation>Расписание</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Alarms and recordings</source>
        <translation>Будильники и записи</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>On</source>
        <translation>Вкл.</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+8"/>
        <location line="+5"/>
        <source>What</source>
        <translation>Что</translation>
    </message>
    <message>
        <location line="-12"/>
        <source>When</source>
        <translation>Когда</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+57"/>
        <location line="+5"/>
        <source>Station</source>
        <translation>Станция</translation>
    </message>
    <message>
        <location line="-50"/>
        <location filename="../ui/scheduledialog.cpp" line="+68"/>
        <source>Alarm</source>
        <translation>Будильник</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../ui/scheduledialog.cpp" line="+0"/>
        <source>Recording</source>
        <translation>Запись</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+5"/>
        <source>Time</source>
        <translation>Время</translation>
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
        <translation>Дни</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>daily, Mon-Fri, Sat,Sun or 2026-12-24</source>
        <translation>daily, Mon-Fri, Sat,Sun или 2026-12-24</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+5"/>
        <source>Minutes</source>
        <translation>Минуты</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Change</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Ok</source>
        <translation>ОК</translation>
    </message>
    <message>
        <location filename="../ui/scheduledialog.cpp" line="+47"/>
        <source>The entry is empty</source>
        <translation>Пустой пункт расписания</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>Couldn&apos;t write schedule.txt: %1</source>
        <translation>Не удалось записать schedule.txt: %1</translation>
    </message>
</context>
<context>
    <name>ShowHistory</name>
    <message>
        <location filename="../history/showhistory.ui" line="+9"/>
        <location line="+19"/>
        <location line="+8"/>
        <source>History</source>
        <translation>История</translation>
    </message>
</context>
<context>
    <name>SleepDialog</name>
    <message>
        <location filename="../ui/sleepdialog.ui" line="+9"/>
        <source>Sleep timer</source>
        <translation>Таймер сна</translation>
    </message>
    <message>
        <location line="+32"/>
        <location line="+5"/>
        <source>Stop playing in</source>
        <translation>Остановить через</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> min</source>
        <translation> мин</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Stop at the end of this track</source>
        <translation>Остановить в конце этого трека</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Ok</source>
        <translation>ОК</translation>
    </message>
</context>
<context>
    <name>SleepTimer</name>
    <message>
        <location filename="../engine/sleeptimer.cpp" line="+99"/>
        <source>Sleep after this track</source>
        <translation>Остановка после этого трека</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Sleep in %1 s</source>
        <translation>Остановка через %1&#xa0;с</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sleep in %1 min</source>
        <translation>Остановка через %1&#xa0;мин</translation>
    </message>
</context>
<context>
    <name>SongSearch</name>
    <message>
        <location filename="../history/songsearch.cpp" line="+29"/>
        <source>no name before &quot;|&quot;</source>
        <translation>нет названия перед «|»</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>no %s in the address</source>
        <translation>в адресе нет %s</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>not an http or https address</source>
        <translation>не адрес http или https</translation>
    </message>
</context>
<context>
    <name>SpectrumPresenter</name>
    <message>
        <location filename="../ui/spectrumpresenter.cpp" line="+58"/>
        <source>No sound</source>
        <translation>Нет звука</translation>
    </message>
</context>
<context>
    <name>StationDirectory</name>
    <message>
        <location filename="../online/stationdirectory.cpp" line="+119"/>
        <source>The station directory address &quot;%1&quot; (directoryhost in wavoria.cfg) is not an http or https address.</source>
        <translation>Адрес каталога станций «%1» (directoryhost в wavoria.cfg) не является адресом http или https.</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>The public station directory named no server to ask.</source>
        <translation>Публичный каталог станций не назвал ни одного сервера для запроса.</translation>
    </message>
    <message>
        <location filename="../online/stationdirectoryreader.cpp" line="+178"/>
        <source>The station directory sent something other than a list of stations.</source>
        <translation>Каталог станций вернул не список станций, а что-то другое.</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>The station directory sent an answer that is not readable (%1 at byte %2).</source>
        <translation>Каталог станций вернул нечитаемый ответ (%1, байт %2).</translation>
    </message>
    <message>
        <location filename="../online/stationdirectoryrequest.cpp" line="+109"/>
        <source>The station directory did not answer within %1 seconds.</source>
        <translation>Каталог станций не ответил в течение %1&#xa0;с.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The station directory&apos;s answer is larger than %1 MiB; the search was stopped.</source>
        <translation>Ответ каталога станций больше %1&#xa0;МиБ; поиск остановлен.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The station directory %1 answered with an error (HTTP %2).</source>
        <translation>Каталог станций %1 вернул ошибку (HTTP %2).</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The station directory %1 could not be reached (%2).</source>
        <translation>Не удалось связаться с каталогом станций %1 (%2).</translation>
    </message>
</context>
<context>
    <name>StationExchange</name>
    <message>
        <location filename="../stations/stationexchange.cpp" line="-263"/>
        <source>The file holds no station that can be played</source>
        <translation>В файле нет станций, которые можно воспроизвести</translation>
    </message>
    <message>
        <location line="+228"/>
        <source>The file declares entities, which are not read</source>
        <translation>В файле объявлены XML-сущности, они не обрабатываются</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The file is not an XSPF playlist</source>
        <translation>Файл не является плейлистом XSPF</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>The file is not valid XML: %1 (line %2)</source>
        <translation>Файл не является корректным XML: %1 (строка %2)</translation>
    </message>
    <message>
        <location line="+218"/>
        <source>%1 is not a file</source>
        <translation>%1 не является файлом</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Cannot open %1: %2</source>
        <translation>Не удалось открыть %1: %2</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The file is larger than %1 MB</source>
        <translation>Размер файла превышает %1&#xa0;МБ</translation>
    </message>
</context>
<context>
    <name>StationMatcher</name>
    <message>
        <location filename="../stations/stationmatcher.cpp" line="+17"/>
        <source>Not a valid regular expression (%1): matched as plain text</source>
        <translation>Недопустимое регулярное выражение (%1): поиск по обычному тексту</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Too much work as a regular expression: matched as plain text</source>
        <translation>Регулярное выражение слишком сложное: поиск по обычному тексту</translation>
    </message>
</context>
<context>
    <name>StationMover</name>
    <message>
        <location filename="../stations/stationmover.cpp" line="+176"/>
        <source>Not moved: a folder cannot go into itself or a folder inside it.</source>
        <translation>Не перемещено: папку нельзя поместить в саму себя или во вложенную в неё папку.</translation>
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
        <translation>%1&#xa0;кбит/с</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Country</source>
        <translation>Страна</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Codec</source>
        <translation>Кодек</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Bit rate</source>
        <translation>Битрейт</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Tags</source>
        <translation>Теги</translation>
    </message>
</context>
<context>
    <name>TreeNotice</name>
    <message>
        <location filename="../stations/treenotice.cpp" line="+18"/>
        <source>Click to close</source>
        <translation>Нажмите, чтобы закрыть</translation>
    </message>
</context>
</TS>
