// Titles in legacy code pages through the real window: Icecast sends a
// Windows-1251 and a KOI8-R title as a legacy station does; the first reads
// right on Automatic and set to its encoding, the second once the station's
// edit dialog is set to KOI8-R, and the history keeps them in UTF-8.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include "stations/radioedit.h"
#include "tests/engine/playbackfixture.h"
#include "tests/support/icecastserver.h"
#include "tests/support/preconditions.h"
#include "tests/support/pump.h"
#include "ui/mainwindow.h"

using testsupport::IcecastServer;
using testsupport::pumpUntil;

namespace {
const QString kCyrillic = QStringLiteral("Кино - Группа крови");
const QString kKoi = QStringLiteral("ДДТ - Что такое осень");
} // namespace

class TestTitleEncodingWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void legacyTitles();

private:
    bool playsTitle(const QString &pStation, const QString &pTitle);

    IcecastServer icecast_;
    playbacktest::PlaybackFixture fixture_;
};

void TestTitleEncodingWindow::initTestCase()
{
    playbacktest::initTestProgram();
    WAVORIA_SKIP_UNLESS_INSTALLED(IcecastServer::tools());
    QString error;
    QVERIFY2(icecast_.start({{"/cp1251.mp3", "mp3", 440, QString(), 4000, "CP1251"},
                             {"/koi8.mp3", "mp3", 660, QString(), 4000, "KOI8-R"}},
                            &error),
             qPrintable(error));
    QVERIFY(icecast_.setSong("/cp1251.mp3", kCyrillic, true));
    QVERIFY(icecast_.setSong("/koi8.mp3", kKoi, true));
}

void TestTitleEncodingWindow::cleanup()
{
    playbacktest::printTracesIfFailed();
    fixture_.destroy();
}

bool TestTitleEncodingWindow::playsTitle(const QString &pStation, const QString &pTitle)
{
    fixture_.activate(pStation);
    // The stream's title, read one way or another (the server's untitled start aside).
    pumpUntil(
        [&] {
            const QString shown = fixture_.labelText("lTrackNameTxt");
            return shown == pTitle || (shown.contains(QLatin1String(" - ")));
        },
        15000);
    const bool shown = fixture_.labelText("lTrackNameTxt") == pTitle;
    if (!shown)
        qWarning("%s shows \"%s\"", qPrintable(pStation),
                 qPrintable(fixture_.labelText("lTrackNameTxt")));
    return shown;
}

void TestTitleEncodingWindow::legacyTitles()
{
    const QByteArray cp1251 = icecast_.url("/cp1251.mp3").toUtf8();
    const QByteArray koi8 = icecast_.url("/koi8.mp3").toUtf8();
    // "Set" is set to its encoding in the side file; "Auto" and "Koi" are not.
    QVERIFY(fixture_.create("Local\n Auto\t\t" + cp1251 + "?auto\t\n Set\t\t" + cp1251 +
                                "?set\t\n Koi\t\t" + koi8 + "\t\n",
                            "servicehost=\n",
                            {{"stationextras.txt", cp1251 + "?set\tencoding=windows-1251\n"}}));
    QVERIFY(playsTitle("Auto", kCyrillic));
    QVERIFY(playsTitle("Set", kCyrillic));

    // KOI8-R cannot be told from its bytes: set by hand in the edit dialog.
    QVERIFY(!playsTitle("Koi", kKoi));
    fixture_.window()->StopPlayback();
    fixture_.window()
        ->findChild<QTreeView *>("radioTree")
        ->setCurrentIndex(fixture_.viewIndex("Koi"));
    bool chosen = false;
    QTimer::singleShot(200, [&] {
        auto *dialog = qobject_cast<RadioEdit *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto *encoding = dialog->findChild<QComboBox *>("cbEncoding");
        const int koi = encoding->findData(QByteArray("KOI8-R"));
        chosen = encoding->isVisible() && koi > 0;
        encoding->setCurrentIndex(koi);
        QTest::mouseClick(dialog->findChild<QPushButton *>("pbOk"), Qt::LeftButton);
    });
    auto *edit = fixture_.window()->findChild<QAction *>("editRadioAction");
    QVERIFY(edit && edit->isEnabled());
    edit->trigger();
    QVERIFY(chosen);
    QFile extras(fixture_.appPath() + "stationextras.txt");
    QVERIFY(extras.open(QIODevice::ReadOnly));
    QVERIFY2(extras.readAll().contains(koi8 + "\tencoding=KOI8-R\n"), "not kept");
    QVERIFY(playsTitle("Koi", kKoi));

    // The history holds them in UTF-8.
    QFile history(fixture_.appPath() + "history.txt");
    QVERIFY(history.open(QIODevice::ReadOnly));
    const QByteArray lines = history.readAll();
    QVERIFY(lines.contains(kCyrillic.toUtf8()));
    QVERIFY(lines.contains(kKoi.toUtf8()));
}

QTEST_MAIN(TestTitleEncodingWindow)
#include "tst_titleencodingwindow.moc"
