// The status and information panels of the window, and the history entries.
#include <QDebug>

#include "app/displaytext.h"
#include "ui/mainwindow.h"

// The dashes stand until there is something to show. The meter has to be reset with them, or the
// first position of a new stream would be compared with the last one of the old stream.
void MainWindow::initBitRate()
{
    networkRate.reset();
    ui.lNetUsageTxt->setText(QStringLiteral("-"));
    ui.lAudioQuality->setText(QStringLiteral("-"));
}

void MainWindow::setBitrateDisplay(const QString &pText)
{
    ui.lNetUsageTxt->setText(pText);
}

void MainWindow::setAudioQuaDisplay(const QString &pText)
{
    ui.lAudioQuality->setText(pText);
}

// While the meter returns nothing, the label keeps what it shows: the dash at the start, later the
// last average. The elapsed time comes from rateClock, so a change of the system's time does not
// bend the rate.
void MainWindow::sampleNetworkRate(qint64 pDownloadPosition)
{
    if (const auto average = networkRate.sample(pDownloadPosition, rateClock.elapsed()))
        setBitrateDisplay(QString::number(*average));
}

void MainWindow::cleanRadioInfo()
{
    ui.lNetUsageTxt->setText(QString());
    ui.lTrackNameTxt->setText(QString());
    ui.lStationNameTxt->setText(QString());
    ui.lStationURL->setText(QString());
    ui.lGenreTxt->setText(QString());
}

void MainWindow::on_UpdRadioInfo(QString pRadioTitle, QString pRadioWeb, QString pGenre,
                                 QString pBPS)
{
    // The stream's own texts are plain text labels; the link is made safe by the engine.
    ui.lStationNameTxt->setText(shownText(pRadioTitle.trimmed()));
    // Only the closing tag of the link is added here, so pRadioWeb has to bring the opening one
    // with the address and the visible text. It goes in as markup, unlike the texts of the other
    // labels.
    ui.lStationURL->setText(QStringLiteral("<html><head><style type=text/css>a:link {color:green; "
                                           "text-decoration:underline;}a:hover {color:green; "
                                           "text-decoration:underline}</style></head><body>") +
                            pRadioWeb + QStringLiteral("</a></body></html>"));
    ui.lGenreTxt->setText(shownText(pGenre));
    ui.lAudioQuality->setText(shownText(pBPS));
    // The station's site may hold its logo.
    if (RadioCL *station = playbackControl->station())
        fetchLogo(*station, QUrl(), QUrl(playbackControl->stationWebsite()));
}

// What append() returns is passed on with the signal, so listeners need not read the history again
// to learn of the new entry.
void MainWindow::AddToHistory(const QString &pText, bool pNewStation)
{
    emit HistoryChanged(history.append(pText, pNewStation));
}
