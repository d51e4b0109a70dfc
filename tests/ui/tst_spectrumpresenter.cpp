// The spectrum display over the fake engine: what the playing stream's FFT,
// waveform and level give the picture, and what is read while nobody sees it.
#include <QSignalSpy>
#include <QtTest>

#include "engine/playbackcontroller.h"
#include "stations/radiocl.h"
#include "tests/engine/fakeengine.h"
#include "tests/support/pump.h"
#include "widgets/graphicsbutton.h"
#include "ui/spectrumpresenter.h"

class TestSpectrumPresenter : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void drawsWhatTheStreamPlays_data();
    void drawsWhatTheStreamPlays();
    void readsNothingWhileNobodySees();
    void quietStreamReadsNoSound();
    void stopLeavesTheRestingPicture();

private:
    int drawnPixels() const;
    int readings(const QString &pWhat) const { return engine->calls.filter(pWhat).size(); }

    std::unique_ptr<FakeEngine> engine;
    std::unique_ptr<PlaybackController> control;
    std::unique_ptr<QWidget> window;
    graphicsButton *button = nullptr; // child of window
    std::unique_ptr<SpectrumPresenter> presenter;
    RadioCL *station = nullptr; // retained by the test
    StreamHandle stream = 0;
};

void TestSpectrumPresenter::init()
{
    engine = std::make_unique<FakeEngine>();
    control = std::make_unique<PlaybackController>(engine.get());
    window = std::make_unique<QWidget>();
    button = new graphicsButton(window.get());
    button->resize(SpectrumRenderer::width, SpectrumRenderer::height);
    presenter = std::make_unique<SpectrumPresenter>(engine.get(), control.get(), button);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    station = new RadioCL("A", "", new QStringList{"a1"});
    station->retain();
    control->play(station);
    stream = engine->succeed("a1");
    engine->fill(stream, 1000);
    QVERIFY(testsupport::pumpUntil([this] { return control->isPlaying(); }, 3000));
    // Loud enough for the picture: half of full scale on both channels.
    engine->levelOf[stream] = 0x40004000u;
    presenter->updateLevels();
}

void TestSpectrumPresenter::cleanup()
{
    presenter.reset();
    window.reset();
    control.reset();
    engine.reset();
    station->release();
}

// Pixels of the picture that are not the resting grey.
int TestSpectrumPresenter::drawnPixels() const
{
    const QImage &image = presenter->renderer().image();
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            drawn += image.pixelIndex(x, y) != SpectrumRenderer::grey ? 1 : 0;
    return drawn;
}

void TestSpectrumPresenter::drawsWhatTheStreamPlays_data()
{
    QTest::addColumn<int>("clicks"); // mode changes from the first mode, bands
    QTest::addColumn<QString>("reading");
    QTest::addRow("bands") << 0 << "fft";
    QTest::addRow("spectrogram") << 1 << "fft";
    QTest::addRow("waveform") << 2 << "wave";
    QTest::addRow("bars") << 3 << "fft";
}

// A peak in the FFT or a sine in the samples draws another picture than the
// same tick with nothing to read, from the reading of its mode.
void TestSpectrumPresenter::drawsWhatTheStreamPlays()
{
    QFETCH(int, clicks);
    QFETCH(QString, reading);
    const auto picture = [&] {
        presenter = std::make_unique<SpectrumPresenter>(engine.get(), control.get(), button);
        presenter->updateLevels();
        for (int i = 0; i < clicks; ++i)
            presenter->nextMode();
        presenter->tick();
        return presenter->renderer().image().copy();
    };
    const QImage silent = picture();
    QCOMPARE(readings(reading + " 1"), 1);

    engine->fftOf[stream] = QVector<float>(PlaybackEngine::fftBins, 0.0f);
    for (int bin = 10; bin < 40; ++bin)
        engine->fftOf[stream][bin] = 0.5f;
    engine->channelsOf[stream] = 2;
    QVector<float> samples;
    for (int frame = 0; frame < 2 * SpectrumRenderer::waveFrames; ++frame)
        samples << 0.4f * float(std::sin(frame / 5.0)) << 0.4f * float(std::sin(frame / 5.0));
    engine->waveOf[stream] = samples;
    const QImage sound = picture();
    QCOMPARE(readings(reading + " 1"), 2);
    QVERIFY(sound != silent);
    QVERIFY(drawnPixels() > 50);
}

// Hidden in the tray or minimised, the window reads no FFT and draws nothing;
// the quiet count still goes on, so that "No sound" is right when it shows again.
void TestSpectrumPresenter::readsNothingWhileNobodySees()
{
    engine->levelOf[stream] = 0;
    presenter->updateLevels();
    window->hide();
    for (int i = 0; i < SpectrumRenderer::quietTicksForNoSound; ++i)
        presenter->tick();
    QCOMPARE(readings("fft"), 0);
    QCOMPARE(button->overlay(), QStringLiteral("No sound"));

    window->showMinimized();
    QVERIFY(testsupport::pumpUntil([this] { return window->isMinimized(); }, 3000));
    presenter->tick();
    QCOMPARE(readings("fft"), 0);
    window->showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    presenter->tick();
    QCOMPARE(readings("fft"), 1);
}

// 21 quiet ticks in a row read "No sound", until the sound comes back; a
// level the engine cannot read counts as quiet.
void TestSpectrumPresenter::quietStreamReadsNoSound()
{
    engine->levelOf.remove(stream); // no reading
    presenter->updateLevels();
    QCOMPARE(presenter->levels().level, 0.0f);
    for (int i = 0; i < SpectrumRenderer::quietTicksForNoSound - 1; ++i)
        presenter->tick();
    QCOMPARE(button->overlay(), QString());
    presenter->tick();
    QCOMPARE(button->overlay(), QStringLiteral("No sound"));

    engine->levelOf[stream] = 0x40004000u;
    presenter->updateLevels();
    QCOMPARE(presenter->levels().level, 1.0f);
    presenter->tick();
    QCOMPARE(button->overlay(), QString());
}

void TestSpectrumPresenter::stopLeavesTheRestingPicture()
{
    engine->fftOf[stream] = QVector<float>(PlaybackEngine::fftBins, 0.5f);
    presenter->start();
    QVERIFY(presenter->running());
    QVERIFY(testsupport::pumpUntil([this] { return drawnPixels() > 0; }, 3000));
    presenter->stop();
    QVERIFY(!presenter->running());
    QCOMPARE(drawnPixels(), 0);
    QCOMPARE(button->currentImage(), &presenter->renderer().image());
}

QTEST_MAIN(TestSpectrumPresenter)
#include "tst_spectrumpresenter.moc"
