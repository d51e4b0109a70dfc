// The main window over the fake engine and encoder, for the tests of the
// window that need no sound: what they ask of the audio library shows in
// fakeEngine()->calls.
#pragma once

#include "tests/engine/fakeengine.h"
#include "tests/recording/fakeencoder.h"
#include "ui/mainwindow.h"

class TestWindow : public MainWindow
{
public:
    TestWindow() : TestWindow(new FakeEngine) {}
    FakeEngine *fakeEngine() const { return fake_; }

private:
    explicit TestWindow(FakeEngine *pEngine)
        : MainWindow(std::unique_ptr<PlaybackEngine>(pEngine), std::make_unique<FakeEncoder>()),
          fake_(pEngine)
    {
    }

    FakeEngine *fake_; // owned by the window
};
