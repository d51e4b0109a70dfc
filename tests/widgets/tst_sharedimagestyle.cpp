#include <memory>

#include <QApplication>
#include <QPixmapCache>
#include <QPushButton>
#include <QStyleFactory>
#include <QVBoxLayout>
#include <QtTest>

#include "widgets/sharedimagestyle.h"

// A window made new for every message, as a tray balloon is: its own palette with
// the same colours each time, and a close button with a standard icon.
class TestSharedImageStyle : public QObject
{
    Q_OBJECT
private slots:
    void newWindowsReuseCachedImages_data();
    void newWindowsReuseCachedImages();
    void differentColoursStillDrawTheirOwn();

private:
    static void showBalloon(const QColor &pBackground);
};

void TestSharedImageStyle::showBalloon(const QColor &pBackground)
{
    QWidget balloon;
    auto *layout = new QVBoxLayout(&balloon);
    auto *close = new QPushButton;
    close->setIcon(balloon.style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    close->setIconSize(QSize(15, 15));
    close->setFixedSize(15, 15);
    layout->addWidget(close);
    QPalette palette = balloon.palette();
    palette.setColor(QPalette::Window, pBackground);
    palette.setColor(QPalette::WindowText, Qt::black);
    balloon.setPalette(palette);
    balloon.grab();
}

void TestSharedImageStyle::newWindowsReuseCachedImages_data()
{
    QTest::addColumn<bool>("shared");
    // The plain style shows that the windows would fill the cache.
    QTest::addRow("plain style") << false;
    QTest::addRow("shared images") << true;
}

void TestSharedImageStyle::newWindowsReuseCachedImages()
{
    QFETCH(bool, shared);
    QApplication::setStyle(shared ? new SharedImageStyle(QStringLiteral("Fusion"))
                                  : QStyleFactory::create(QStringLiteral("Fusion")));
    QPixmapCache::setCacheLimit(16);
    QPixmapCache::clear();

    // Images the windows add push the oldest entry, a marker, out of the small cache.
    showBalloon(QColor(0xff, 0xff, 0xe1));
    QPixmap marker(8, 8);
    marker.fill(Qt::red);
    const QPixmapCache::Key key = QPixmapCache::insert(marker);
    for (int i = 0; i < 30; ++i)
        showBalloon(QColor(0xff, 0xff, 0xe1));

    QPixmap found;
    QCOMPARE(QPixmapCache::find(key, &found), shared);
}

void TestSharedImageStyle::differentColoursStillDrawTheirOwn()
{
    auto *style = new SharedImageStyle(QStringLiteral("Fusion"));
    QApplication::setStyle(style);
    QPixmapCache::clear();
    showBalloon(Qt::yellow);
    const int palettes = style->paletteCount();
    showBalloon(Qt::yellow);
    QCOMPARE(style->paletteCount(), palettes);

    // A window in other colours gets frames in its colours, not in the first one's.
    QWidget green;
    QPalette palette = green.palette();
    palette.setColor(QPalette::Button, Qt::green);
    green.setPalette(palette);
    auto *button = new QPushButton(QStringLiteral("OK"), &green);
    button->resize(60, 30);
    const QImage image = green.grab().toImage();
    QCOMPARE(style->paletteCount(), palettes + 1);
    const QColor middle = image.pixelColor(button->geometry().center() + QPoint(-20, 0));
    QVERIFY2(middle.green() > middle.red() + 40, qPrintable(middle.name()));
}

QTEST_MAIN(TestSharedImageStyle)
#include "tst_sharedimagestyle.moc"
