// Station logos: in the tree beside each title, beside the playing station's
// name, in the track notification and for the desktop's media controls, from
// the cache folder; fetched in the background when a station offers where.
#include <QDebug>
#include <QStandardPaths>

#include "app/identity.h"
#include "online/logofetch.h"
#include "online/servicehost.h"
#include "stations/stationtreeeditor.h"
#include "stations/treeitem.h"
#include "stations/treemodel.h"
#include "stations/treesortfilterproxymodel.h"
#include "ui/desktopcontrolspresenter.h"
#include "ui/mainwindow.h"

// Logos are found by station key at two levels: logoFetch keeps the files and logoIcons the icons
// made from them. The tree asks for its icons through the proxy model's decoration callback, while
// the playing station's picture is set anew at each change of playback state. When logoFetch
// reports a new logo, the key's old icon is dropped before the tree repaints, or the repaint would
// show it again.
void MainWindow::setupLogos()
{
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/logos");
    logoFetch = new LogoFetch(folder, tr(identity::kUserAgent).toUtf8(), this);
    applyConfiguredProxy(logoFetch->network());
    connect(logoFetch, &LogoFetch::logoReady, this, [this](const QString &pKey) {
        logoIcons.remove(pKey);
        ui.radioTree->viewport()->update();
        showStationLogo();
    });
    proxyModel->setDecorationOf([this](const QModelIndex &pSource) -> QVariant {
        const TreeItem *item = pSource.isValid() ? model->getItem(pSource) : nullptr;
        const RadioCL *station = item ? item->radio() : nullptr;
        const QIcon icon = station ? logoIcon(stationKey(*station)) : QIcon();
        // An invalid QVariant tells the view there is no decoration, so a row without a logo shows
        // just its title.
        return icon.isNull() ? QVariant() : QVariant(icon);
    });
    connect(playbackControl.get(), &PlaybackController::stateChanged, this,
            &MainWindow::showStationLogo);
    StationTreeEditor::Logos logos;
    logos.fileOf = [this](const QString &pKey) {
        return logoFetch->cachedFile(pKey);
    };
    logos.use = [this](const QString &pKey, const QString &pFile) {
        return logoFetch->useFile(pKey, pFile);
    };
    treeEditor->setLogos(logos);
}

QIcon MainWindow::logoIcon(const QString &pKey) const
{
    // Looked for on disk once a station; a new logo clears its entry.
    auto found = logoIcons.constFind(pKey);
    if (found == logoIcons.constEnd()) {
        const QString file = logoFetch ? logoFetch->cachedFile(pKey) : QString();
        // A missing file is remembered as an empty icon, so repaints do not go to the disk again
        // for a station without a logo. The entry stays until logoReady removes it.
        found = logoIcons.insert(pKey, file.isEmpty() ? QIcon() : QIcon(file));
    }
    return *found;
}

QIcon MainWindow::stationLogo() const
{
    // Unlike showStationLogo(), this does not ask whether playback is active: the controller's
    // station is enough.
    const RadioCL *station = playbackControl->station();
    return station ? logoIcon(stationKey(*station)) : QIcon();
}

void MainWindow::fetchLogo(const RadioCL &pStation, const QUrl &pImage, const QUrl &pPage)
{
    if (logoFetch)
        logoFetch->fetch(stationKey(pStation), pImage, pPage);
}

void MainWindow::showStationLogo()
{
    // The logo beside the name belongs to active playback: once the controller is no longer
    // active, the station counts as null, the label is hidden and its pixmap emptied.
    const RadioCL *station = playbackControl->isActive() ? playbackControl->station() : nullptr;
    const QString file =
        station && logoFetch ? logoFetch->cachedFile(stationKey(*station)) : QString();
    ui.lStationLogo->setVisible(!file.isEmpty());
    ui.lStationLogo->setPixmap(file.isEmpty() ? QPixmap() : QPixmap(file));
    // Playback can change state before connectDesktopControls() has made the presenter, hence the
    // check.
    if (desktopControls)
        desktopControls->setStationArt(file.isEmpty() ? QUrl() : QUrl::fromLocalFile(file));
}
