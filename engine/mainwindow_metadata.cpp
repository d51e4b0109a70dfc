// Showing the station information and the track text of the playing stream.
#include <QDebug>

#include "stations/radiocl.h"
#include "ui/mainwindow.h"

void MainWindow::on_UpdTrackInfo(QString pTrackInfo)
{
    // An empty text leaves the last title, the history and the tray as they were.
    if (pTrackInfo.isEmpty())
        return;
    qDebug() << "Updating track info: " << pTrackInfo;
    ui.lTrackNameTxt->setText(pTrackInfo);
    AddToHistory(QStringLiteral("     ") + pTrackInfo, false);
    // Without a current station the message still appears, with an empty title.
    showTrayMessage(currentRadio ? currentRadio->StationTitle : QString(),
                    tr("Next track: ") + pTrackInfo);
    setTrayToolTip(pTrackInfo);
}

void MainWindow::on_UpdRadioInfo(QString pRadioTitle, QString pRadioWeb, QString pGenre,
                                 QString pBPS)
{
    ui.lStationNameTxt->setText(pRadioTitle.trimmed());
    // The string ends with a closing anchor tag but opens none, so pRadioWeb has to bring the
    // opening one for the link colours to apply. It is inserted as markup, not escaped.
    ui.lStationURL->setText(QStringLiteral("<html><head><style type=text/css>a:link {color:green; "
                                           "text-decoration:underline;}a:hover {color:green; "
                                           "text-decoration:underline}</style></head><body>") +
                            pRadioWeb + QStringLiteral("</a></body></html>"));
    // Unlike the title, genre and bit rate are shown untrimmed, and empty values clear the labels.
    ui.lGenreTxt->setText(pGenre);
    ui.lAudioQuality->setText(pBPS);
}
