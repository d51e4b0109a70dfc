// The settings the main window remembers by itself in the per-user store.
#include <QDebug>
#include <QSettings>
#include <QTime>

#include "app/identity.h"
#include "app/installationid.h"
#include "online/servicehost.h"
#include "ui/mainwindow.h"

// Keeps the installation's identifier and the window size between runs. Reading creates and stores
// an identifier when none is saved, and builds the ping address from it, so serviceBase must
// already be set by readConfiguration().
void MainWindow::readSettings()
{
    qDebug() << "readSettings";
    QSettings settings(identity::kOrganisationName, identity::kApplicationName);
    RadioUID = settings.value("UID", QString()).toString();
    if (RadioUID.isEmpty()) {
        trayIcon->showMessage(tr("Wavoria"), tr("Click this icon to start listening!"),
                              QSystemTrayIcon::Information, 10000);
        RadioUID = makeRadioUID(unsigned(QTime::currentTime().msecsSinceStartOfDay()));
    }
    qDebug() << "RadioUID=" << RadioUID;
    pingURL = usagePingUrl(serviceBase, RadioUID);
    settings.setValue("UID", RadioUID);

    const int width = settings.value("WinWidth", -1).toInt();
    const int height = settings.value("WinHeight", -1).toInt();
    // A saved size counts only when both values exist: a width of 800 with height -1 leaves the
    // default size.
    if (width != -1 && height != -1)
        resize(width, height);
}

void MainWindow::writeSettings()
{
    QSettings settings(identity::kOrganisationName, identity::kApplicationName);
    settings.setValue("WinWidth", width());
    settings.setValue("WinHeight", height());
}
