/*
 * Checks what the button paints by grabbing it into an image and comparing pixels. Before each
 * test a new host window is built with a button of 360 by 127 pixels filling it, so the expected
 * coordinates are fixed. The tests hand the button the address of one shared picture, which
 * outlives every button because it belongs to the test object.
 */
#include <QImage>
#include <QVBoxLayout>
#include <QtTest>

#include "widgets/graphicsbutton.h"

// The button sits on a magenta background, so any pixel it paints shows.
class TestGraphicsButton : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void paintsNothingWithoutImage_data();
    void paintsNothingWithoutImage();
    void paintsImageScaledToTheWholeButton();
    void drawsOverlayTextCentred();

private:
    QImage grabButton() const { return button->grab().toImage(); }

    std::unique_ptr<QWidget> host;
    // Child of host, deleted with it in cleanup.
    graphicsButton *button = nullptr;
    // Half the button's width and its full height, so scaling stretches it only sideways.
    QImage picture{180, 127, QImage::Format_RGB32};
};

void TestGraphicsButton::init()
{
    host = std::make_unique<QWidget>();
    host->setAutoFillBackground(true);
    QPalette pal = host->palette();
    pal.setColor(QPalette::Window, Qt::magenta);
    host->setPalette(pal);
    auto *layout = new QVBoxLayout(host.get());
    layout->setContentsMargins(0, 0, 0, 0);
    button = new graphicsButton(host.get());
    // The button has a text of its own so that the tests notice if it gets painted.
    button->setText("No sound");
    button->setFixedSize(360, 127);
    layout->addWidget(button);
    host->resize(360, 127);
    host->show();
    QVERIFY(QTest::qWaitForWindowExposed(host.get()));
    // The picture is kept from test to test, and one of them paints its left edge red.
    picture.fill(Qt::blue);
}

void TestGraphicsButton::cleanup()
{
    host.reset();
}

void TestGraphicsButton::paintsNothingWithoutImage_data()
{
    QTest::addColumn<bool>("withImage");
    QTest::addColumn<bool>("suppressed");
    QTest::addRow("no image") << false << false;
    QTest::addRow("image, painting suppressed") << true << true;
}

void TestGraphicsButton::paintsNothingWithoutImage()
{
    QFETCH(bool, withImage);
    QFETCH(bool, suppressed);
    if (withImage)
        button->setImage(&picture);
    button->setSuppressPainting(suppressed);
    // Set in both rows, since the overlay must stay away along with the image.
    button->setOverlayText("No sound");

    // Not even the face or the button's own text: every pixel is the host's.
    const QImage shot = grabButton();
    for (int y = 0; y < shot.height(); y += 3)
        for (int x = 0; x < shot.width(); x += 3)
            QCOMPARE(QColor(shot.pixel(x, y)), QColor(Qt::magenta));
}

void TestGraphicsButton::paintsImageScaledToTheWholeButton()
{
    picture.fill(Qt::blue);
    for (int y = 0; y < picture.height(); ++y)
        picture.setPixel(0, y, qRgb(255, 0, 0)); // left edge red
    button->setImage(&picture);

    const QImage shot = grabButton();
    QCOMPARE(shot.size(), QSize(360, 127));
    QCOMPARE(QColor(shot.pixel(0, 60)), QColor(Qt::red)); // 180 px stretched to 360
    QCOMPARE(QColor(shot.pixel(1, 60)), QColor(Qt::red));
    // The opposite corner shows that the image reaches the far edges.
    QCOMPARE(QColor(shot.pixel(359, 126)), QColor(Qt::blue));
    QCOMPARE(QColor(shot.pixel(180, 5)), QColor(Qt::blue)); // no text without an overlay
}

void TestGraphicsButton::drawsOverlayTextCentred()
{
    button->setImage(&picture);
    button->setOverlayText("No sound");

    const QImage shot = grabButton();
    // Grows into the bounding box of all pixels that are not blue: ink from (150, 58) to (209, 69)
    // has its centre at (179, 63).
    QRect inked;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (QColor(shot.pixel(x, y)) != QColor(Qt::blue))
                inked |= QRect(x, y, 1, 1);
    QVERIFY(!inked.isEmpty());
    // The button's middle is at 180 and 63; 4 pixels are allowed because the ink of the letters
    // need not fill their text box evenly.
    QVERIFY(qAbs(inked.center().x() - 180) <= 4);
    QVERIFY(qAbs(inked.center().y() - 63) <= 4);
}

QTEST_MAIN(TestGraphicsButton)
#include "tst_graphicsbutton.moc"
