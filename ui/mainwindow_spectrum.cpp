// The window's spectrum slots, forwarded to the SpectrumPresenter.
#include "ui/mainwindow.h"
#include "ui/spectrumpresenter.h"

void MainWindow::initSpectrum()
{
    spectrum = new SpectrumPresenter(engine.get(), playbackControl.get(), ui.specButton, this);
}

void MainWindow::specTimeout()
{
    spectrum->tick();
}

void MainWindow::clearSpec()
{
    spectrum->stop();
}

void MainWindow::on_specButton_clicked()
{
    spectrum->nextMode();
}
