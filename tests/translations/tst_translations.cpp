// The player in the user's language: the real main window, its tray menu and
// its dialogs under a German locale show the German .qm's texts and Qt's own
// German buttons; a locale without a translation stays English; and in every
// language each text fits the room the layout gives it.
#include <memory>

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

#include "app/apppath.h"
#include "app/identity.h"
#include "app/translations.h"
#include "engine/schedule.h"
#include "online/stationdirectory.h"
#include "stations/delconfirmdialogcl.h"
#include "stations/radiocl.h"
#include "stations/radioedit.h"
#include "tests/support/pump.h"
#include "tests/support/testpaths.h"
#include "tests/ui/testwindow.h"
#include "ui/connectionprogress.h"
#include "ui/findstationsdialog.h"
#include "ui/scheduledialog.h"
#include "ui/sleepdialog.h"

namespace {

// The .qm files of this build, beside the player.
QString builtTranslations()
{
    return QFileInfo(testsupport::playerProgram()).dir().filePath(QStringLiteral("translations"));
}

// Turns "&Play" into "Play" and "A && B" into "A & B": the pattern takes the ampersand together
// with the character after it, so a doubled one leaves a single one behind.
QString withoutMnemonic(QString pText)
{
    return pText.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
}

// A widget's place in its window, the same in every window built the same way.
QString pathOf(const QObject *pObject)
{
    QString path;
    // An unnamed object is known by its class and its position among its parent's children. Two
    // windows therefore give equal paths only when they create their children in the same order.
    // Dialogs are children of the main window, so their paths begin with its name.
    for (const QObject *o = pObject; o; o = o->parent()) {
        const QString name =
            o->objectName().isEmpty()
                ? QString::fromLatin1(o->metaObject()->className()) + '[' +
                      QString::number(
                          o->parent() ? o->parent()->children().indexOf(const_cast<QObject *>(o))
                                      : 0) +
                      ']'
                : o->objectName();
        path.prepend('/' + name);
    }
    return path;
}

// Every text a user reads in these windows: labels, buttons, group titles, tabs,
// window titles, menu entries (submenus included), by where they are.
using Texts = QMap<QString, QString>;

void addMenu(Texts &pTexts, const QString &pPath, const QMenu *pMenu)
{
    const QList<QAction *> actions = pMenu->actions();
    // The number is the action's position with separators counted: with a separator at 1, the
    // entries are "#0" and "#2". A submenu adds its own number to its parent's, as in "#2#0".
    for (int i = 0; i < actions.size(); ++i) {
        if (actions[i]->isSeparator())
            continue;
        const QString path = pPath + "#" + QString::number(i);
        pTexts.insert(path, actions[i]->text());
        if (actions[i]->menu())
            addMenu(pTexts, path, actions[i]->menu());
    }
}

Texts textsOf(const QList<QWidget *> &pWindows)
{
    Texts texts;
    for (QWidget *window : pWindows) {
        texts.insert(pathOf(window) + ":title", window->windowTitle());
        QList<QWidget *> widgets = window->findChildren<QWidget *>();
        widgets.prepend(window);
        for (QWidget *w : widgets) {
            // The search from the main window also finds the widgets inside its dialogs. They are
            // left to the turn of their own window, so that only the windows passed in are read.
            if (w->window() != window)
                continue;
            const QString path = pathOf(w);
            if (!w->toolTip().isEmpty())
                texts.insert(path + ":tip", w->toolTip());
            if (auto *label = qobject_cast<QLabel *>(w))
                texts.insert(path, label->text());
            else if (auto *button = qobject_cast<QAbstractButton *>(w))
                texts.insert(path, button->text());
            else if (auto *group = qobject_cast<QGroupBox *>(w))
                texts.insert(path, group->title());
            else if (auto *tabs = qobject_cast<QTabWidget *>(w))
                for (int i = 0; i < tabs->count(); ++i)
                    texts.insert(path + "#" + QString::number(i), tabs->tabText(i));
        }
        // The tray icon is not a widget, so the loop above does not meet it. Its menu is walked
        // from here, through the icon's own path.
        if (auto *tray = window->findChild<QSystemTrayIcon *>()) {
            texts.insert(pathOf(tray) + ":tip", tray->toolTip());
            addMenu(texts, pathOf(tray), tray->contextMenu());
        }
    }
    return texts;
}

// What the German .qm makes of each source text of the .ts, in any context.
struct Catalogue
{
    QHash<QString, QStringList> translated; // source -> its translations
    QSet<QString> untranslated;             // sources still English in some context
    QVector<QRegularExpression> templates;  // sources with %1 or %n that have a translation
};

// Reads the .ts only for its source texts and contexts and asks the translator for each
// translation, so the result reflects what the .qm really holds. A file that cannot be opened
// gives an empty catalogue, which the caller has to check for.
Catalogue catalogue(const QString &pTs, const QTranslator &pTranslator)
{
    Catalogue result;
    QFile file(pTs);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    QXmlStreamReader xml(&file);
    QString context;
    bool numerus = false;
    while (!xml.atEnd()) {
        // The context name and the message's numerus mark come before the source in the file, so
        // both are known by the time a source is looked up.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (xml.name() == QLatin1String("source")) {
            const QString source = xml.readElementText();
            const QByteArray key = source.toUtf8();
            // A message with plural forms needs a count to choose one; 2 asks for the plural, and
            // -1 means that there is no count.
            const QString translation = pTranslator.translate(
                context.toUtf8().constData(), key.constData(), nullptr, numerus ? 2 : -1);
            if (translation.isEmpty() || translation == source) {
                result.untranslated << source;
                continue;
            }
            result.translated[source] << translation;
            const QStringList pieces = source.split(QRegularExpression(QStringLiteral("%[1-9n]")));
            // Splitting "%n minutes" gives an empty piece and " minutes", which become a pattern
            // for any text followed by " minutes", so "15 minutes" matches. A source without a
            // placeholder stays in one piece and needs no pattern.
            if (pieces.size() > 1) {
                QStringList escaped;
                for (const QString &piece : pieces)
                    escaped << QRegularExpression::escape(piece);
                result.templates << QRegularExpression('^' + escaped.join(QStringLiteral(".+")) +
                                                       '$');
            }
        }
    }
    return result;
}

// Removes every translation the program has installed; the texts built after it are English.
void removeTranslations()
{
    // Finds only translators that are children of the application object. One that is installed
    // with another parent, or with none, would stay active and colour the texts of the next test.
    for (QTranslator *translator : qApp->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

bool installLanguage(const QString &pLanguage)
{
    // The application is made the parent so that removeTranslations() finds both of them after the
    // test. They are installed even when loading failed; the caller learns of that from the return
    // value.
    auto *player = new QTranslator(qApp);
    auto *qt = new QTranslator(qApp);
    const bool loaded = player->load(QStringLiteral("wavoria_") + pLanguage, builtTranslations()) &&
                        qt->load(QStringLiteral("qtbase_") + pLanguage,
                                 QLibraryInfo::location(QLibraryInfo::TranslationsPath));
    QCoreApplication::installTranslator(player);
    QCoreApplication::installTranslator(qt);
    return loaded;
}

// A main window in an application folder of its own with its dialogs open,
// built with whatever translation is installed at the time.
class Windows
{
public:
    Windows()
    {
        // The folder, the settings and the config file are prepared before the window is built, so
        // it cannot start from what an earlier Windows object left behind. The German test needs
        // this, as it compares two sets of windows text by text.
        AppPath = dir_.path() + '/';
        QSettings(identity::kOrganisationName, identity::kApplicationName).clear();
        QFile config(AppPath + "wavoria.cfg");
        // The online services and the station directory stay off.
        if (config.open(QIODevice::WriteOnly))
            config.write("servicehost=\ndirectoryhost=\n");
        config.close();

        window = std::make_unique<TestWindow>();
        window->resize(575, 420);
        window->show();
        (new SleepDialog(20, window.get()))->show();
        (new ScheduleDialog(parseSchedule(QStringLiteral("alarm\t07:30\tdaily\tRock\n")),
                            {{QStringLiteral("Rock")}}, window.get()))
            ->show();
        // Called by name through Qt's meta-object system, so renaming the slot does not break the
        // build; the history would just be missing from the windows examined.
        QMetaObject::invokeMethod(window.get(), "showHistory");
        (new ConnectionProgress(QStringLiteral("Test FM"), window.get()))->show();
        // These dialogs are created with the main window as parent, which deletes them along with
        // itself; nothing here keeps a pointer to them.
        auto *confirm = new DelConfirmDialogCL(window.get());
        confirm->setRemovingItemStr(QStringLiteral("Test FM"));
        confirm->show();
        (new RadioEdit(&radio_, window.get()))->show();
        (new FindStationsDialog(&directory_, window.get()))->show();
    }

    // The main window first, then each dialog, by object name.
    QList<QWidget *> all() const
    {
        // Only windows on screen count. Menus are windows too, but their texts are reached through
        // the tray icon.
        QList<QWidget *> windows{window.get()};
        for (QWidget *w : window->findChildren<QWidget *>())
            if (w->isWindow() && w->isVisible() && !qobject_cast<QMenu *>(w))
                windows << w;
        return windows;
    }

    bool exposed() const
    {
        // Waits for one window after the other and gives up at the first that does not appear.
        // Sizes are worth measuring only after this, once the layouts have been applied.
        for (QWidget *w : all())
            if (!QTest::qWaitForWindowExposed(w))
                return false;
        return true;
    }

private:
    QTemporaryDir dir_;
    // RadioEdit gets the address of this object and FindStationsDialog that of the directory
    // below, so both have to outlive the window that owns those dialogs.
    RadioCL radio_{QStringLiteral("Test FM"),
                   new QStringList{QStringLiteral("http://127.0.0.1:9/")}};
    StationDirectory directory_{DirectoryLocation::fromConfig(true, QString())};

public:
    std::unique_ptr<TestWindow> window; // declared last: goes first, with its dialogs
};

int textWidth(const QFontMetrics &pMetrics, const QString &pText)
{
    // Lines are measured one by one, since a line break in a text starts a new row: for
    // "&Add\nRemove" the result is the wider of "Add" and "Remove". An empty text gives 0.
    int widest = 0;
    for (const QString &line : withoutMnemonic(pText).split('\n'))
        widest = qMax(widest, pMetrics.horizontalAdvance(line));
    return widest;
}

// Texts cut off by their widget: wider (or, word-wrapped, taller) than its room.
QStringList cutOffTexts(QWidget *pWindow)
{
    QStringList problems;
    const auto report = [&problems](QWidget *pWidget, const QString &pText, int pNeeded,
                                    int pRoom) {
        problems << QStringLiteral("%1 \"%2\": needs %3 px, has %4")
                        .arg(pathOf(pWidget), pText)
                        .arg(pNeeded)
                        .arg(pRoom);
    };
    QList<QWidget *> widgets = pWindow->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        // A hidden widget may not have been laid out yet, so its size says nothing. Widgets of
        // other windows are measured when their own window is passed in.
        if (!w->isVisible() || w->window() != pWindow)
            continue;
        const QFontMetrics metrics = w->fontMetrics();
        QStyle *style = w->style();
        if (auto *label = qobject_cast<QLabel *>(w)) {
            const QString text = label->text();
            // Rich text is left out because the font metrics would count its markup as visible
            // characters.
            if (text.isEmpty() || label->textFormat() == Qt::RichText ||
                (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
                continue;
            // A negative indent means that Qt chooses one itself, and it counts as 0 here. A
            // margin of 2 and an indent of 5 take 9 px off the width and the height.
            const int margin = 2 * label->margin() + (label->indent() > 0 ? label->indent() : 0);
            const QRect room = label->contentsRect().adjusted(0, 0, -margin, -margin);
            if (label->wordWrap()) {
                // The width is fixed and the height practically unlimited, so the rectangle that
                // comes back shows how tall the text gets once it is wrapped.
                const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 100000),
                                                          Qt::TextWordWrap | label->alignment(),
                                                          withoutMnemonic(text));
                // Cut off: half a line or more does not show.
                if (needed.height() - room.height() >= metrics.lineSpacing() / 2)
                    report(label, text, needed.height(), room.height());
            } else if (textWidth(metrics, text) > room.width()) {
                report(label, text, textWidth(metrics, text), room.width());
            }
        } else if (auto *box = qobject_cast<QCheckBox *>(w)) {
            // Check boxes are handled ahead of the general button branch, which would also accept
            // them but knows nothing of the indicator and the gap beside it.
            const int room = box->contentsRect().width() -
                             style->pixelMetric(QStyle::PM_IndicatorWidth) -
                             style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
            if (!box->text().isEmpty() && textWidth(metrics, box->text()) > room)
                report(box, box->text(), textWidth(metrics, box->text()), room);
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            if (button->text().isEmpty())
                continue;
            // An icon 16 px wide takes 20 px with its gap. With a frame width of 2, a button with
            // 100 px of contents then has 100 - 20 - 4 = 76 px left for its text.
            const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
            const int room = button->contentsRect().width() - icon -
                             2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth);
            if (textWidth(metrics, button->text()) > room)
                report(button, button->text(), textWidth(metrics, button->text()), room);
        } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
            const int room = group->width() - 16;
            if (textWidth(metrics, group->title()) > room)
                report(group, group->title(), textWidth(metrics, group->title()), room);
        } else if (auto *tabs = qobject_cast<QTabBar *>(w)) {
            const int space = style->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs) / 2;
            for (int i = 0; i < tabs->count(); ++i) {
                const int needed = textWidth(metrics, tabs->tabText(i)) + space;
                // A tab fails in two ways: it is narrower than its text, or it reaches past the
                // right edge of the bar and shows only in part.
                if (tabs->tabRect(i).width() < needed || tabs->tabRect(i).right() > tabs->width())
                    report(tabs, tabs->tabText(i), needed, tabs->tabRect(i).width());
            }
        }
    }
    // Menus grow to their widest entry: they fit while the screen holds them.
    if (auto *tray = pWindow->findChild<QSystemTrayIcon *>()) {
        const int screen = pWindow->screen()->availableGeometry().width();
        QList<QMenu *> menus{tray->contextMenu()};
        // The list grows while it is walked, as submenus are appended below. An index stays valid
        // when that moves the list's storage, which an iterator would not.
        for (int i = 0; i < menus.size(); ++i) {
            if (menus[i]->sizeHint().width() > screen)
                report(menus[i], menus[i]->title(), menus[i]->sizeHint().width(), screen);
            for (QAction *action : menus[i]->actions())
                if (action->menu())
                    menus << action->menu();
        }
    }
    return problems;
}

} // namespace

// Qt Test runs initTestCase() once and cleanup() after each test function and each data row, also
// after a failed check, so a translation installed by one row does not reach the next.
class TestTranslations : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void germanLocaleShowsGermanTexts();
    void localeWithoutTranslationStaysEnglish();
    void textsFit_data();
    void textsFit();
};

void TestTranslations::initTestCase()
{
    // Registers the compiled-in resources explicitly, as Qt requires when they are linked in from
    // a static library.
    Q_INIT_RESOURCE(resources);
    QStandardPaths::setTestModeEnabled(true);
    // The tests close whole sets of windows and carry on; by default Qt would take the closing of
    // the last one as a reason to quit.
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY2(QFileInfo::exists(builtTranslations() + "/wavoria_de.qm"),
             qPrintable(builtTranslations()));
}

void TestTranslations::cleanup()
{
    removeTranslations();
}

// Run with LANG=de_DE.UTF-8 (its ctest registration): everything the window, its
// tray menu and its dialogs show is the German .qm's text wherever it has one,
// and the English source where not yet.
void TestTranslations::germanLocaleShowsGermanTexts()
{
    // The system locale comes from the environment of the process and cannot be changed from here,
    // so each run covers one language and skips the other language's test.
    if (QLocale::system().language() != QLocale::German)
        QSKIP("needs a German locale: LANG=de_DE.UTF-8 LANGUAGE=de");
    // The first folder does not exist, so this also shows that the search goes on to the next one.
    QCOMPARE(installTranslations({QStringLiteral("/nonexistent"), builtTranslations()}),
             QStringLiteral("de"));
    QCOMPARE(QLocale().language(), QLocale::German);
    QCOMPARE(QLocale().toString(1234.5, 'f', 1), QStringLiteral("1.234,5"));
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));

    // These two translators are never installed. They serve as a reference to look texts up in,
    // and so still work after removeTranslations() has taken the program's own away.
    QTranslator german;
    QVERIFY(german.load(QStringLiteral("wavoria_de"), builtTranslations()));
    QTranslator qtGerman;
    QVERIFY(qtGerman.load(QStringLiteral("qtbase_de"),
                          QLibraryInfo::location(QLibraryInfo::TranslationsPath)));
    const Catalogue known =
        catalogue(testsupport::sourcePath(QStringLiteral("translations/wavoria_de.ts")), german);
    // With an empty catalogue no text would be compared with its translation in the loop below.
    QVERIFY(!known.translated.isEmpty());

    Texts shown;
    {
        Windows windows;
        QVERIFY(windows.exposed());
        shown = textsOf(windows.all());
        QCOMPARE(windows.window->findChild<QPushButton *>("pbPlay")->text(),
                 QStringLiteral("Start"));
        QVERIFY(windows.window->findChild<QSystemTrayIcon *>()->contextMenu()->actions().size() >
                3);
    }
    // Widgets take their texts while they are built, so the translations have to go before the
    // second set is created. The first set has been destroyed by then, at the end of its block.
    removeTranslations();
    Texts english;
    {
        Windows windows;
        QVERIFY(windows.exposed());
        english = textsOf(windows.all());
    }
    // Equal keys mean that both sets hold the same widgets in the same places, so the loop can
    // pair each English text with the German one by its path.
    QCOMPARE(shown.keys(), english.keys());

    int translatedSeen = 0;
    for (auto it = english.cbegin(); it != english.cend(); ++it) {
        const QString source = it.value();
        const QString text = shown.value(it.key());
        const QByteArray where = (it.key() + ": \"" + source + "\" shows \"" + text + '"').toUtf8();
        if (known.translated.contains(source)) {
            // The same text in a context without a translation yet stays English.
            QVERIFY2(known.translated[source].contains(text) ||
                         (text == source && known.untranslated.contains(source)),
                     where.constData());
            // Adds 1 when the text differs from its source and 0 when it stayed English.
            translatedSeen += text != source;
        } else if (std::any_of(
                       known.templates.cbegin(), known.templates.cend(),
                       [&](const QRegularExpression &t) { return t.match(source).hasMatch(); })) {
            // The number or name put into the text keeps it from being found in the catalogue, so
            // all that can be checked is that it is no longer the English one.
            QVERIFY2(text != source, where.constData());
            ++translatedSeen;
            // e.g. "%n minutes": "15 Minuten"
        } else {
            // What remains is not translated in the .ts: it has to stay as it is, like the station
            // name "Test FM", or be a standard button that Qt translates itself, like "Cancel",
            // shown as "Abbrechen".
            QVERIFY2(text == source ||
                         text == qtGerman.translate("QPlatformTheme", source.toUtf8().constData()),
                     where.constData());
        }
    }
    // The play button, Quit, the sleep timer's menu and dialog at least.
    QVERIFY2(translatedSeen >= 6, QByteArray::number(translatedSeen).constData());
}

// Run with LANG=ja_JP.UTF-8: no file for Japanese, so English texts, English
// buttons of Qt's own and an English default locale.
void TestTranslations::localeWithoutTranslationStaysEnglish()
{
    if (QLocale::system().language() != QLocale::Japanese)
        QSKIP("needs a Japanese locale: LANG=ja_JP.UTF-8 LANGUAGE=ja");
    QCOMPARE(installTranslations({builtTranslations()}), QString());
    // No translator may stay behind when nothing was found, not even Qt's own, or English windows
    // would get foreign buttons.
    QVERIFY(qApp->findChildren<QTranslator *>().isEmpty());
    QCOMPARE(QLocale().language(), QLocale::English);
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));

    Windows windows;
    QCOMPARE(windows.window->findChild<QPushButton *>("pbPlay")->text(), QStringLiteral("Play"));
    QStringList tray;
    for (QAction *action : windows.window->findChild<QSystemTrayIcon *>()->contextMenu()->actions())
        tray << action->text();
    QVERIFY2(tray.contains("Quit") && tray.contains("Sleep timer"), qPrintable(tray.join('|')));
}

void TestTranslations::textsFit_data()
{
    QTest::addColumn<QString>("language");
    // A language added here needs its wavoria_ file in the build and a qtbase_ file in Qt's
    // translations folder, or installLanguage() fails its row.
    for (const char *language : {"de", "fr", "es", "ru"})
        QTest::addRow("%s", language) << QString(language);
}

// The main window at its size of 575 x 420 and each dialog: no text cut off.
// WAVORIA_SCREENSHOTS=DIR saves each of them as DIR/<language>-<window>.png.
void TestTranslations::textsFit()
{
    QFETCH(QString, language);
    // Has to come before the windows are built, as they take their texts in their constructors.
    QVERIFY(installLanguage(language));
    Windows windows;
    QVERIFY(windows.exposed());
    // A layout that needs more room makes the window grow beyond the size asked for, and the texts
    // would then fit only because of that.
    QCOMPARE(windows.window->size(), QSize(575, 420));
    const QString shots = qEnvironmentVariable("WAVORIA_SCREENSHOTS");
    QStringList problems;
    for (QWidget *window : windows.all()) {
        // Problems are gathered from all windows before the test fails, so one run lists every
        // text that is too long in this language.
        problems << cutOffTexts(window);
        if (!shots.isEmpty()) {
            QDir().mkpath(shots);
            // A window without an object name is saved under its class name, so two unnamed ones
            // of the same class would share a file.
            const QString name = window->objectName().isEmpty()
                                     ? QString::fromLatin1(window->metaObject()->className())
                                     : window->objectName();
            QVERIFY(window->grab().save(QDir(shots).filePath(language + '-' + name + ".png")));
        }
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

// Creates the QApplication that the widgets need. The .moc file is included below because the
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
