// The window's side of the sleep timer: the tray's "Sleep timer" menu and its
// dialog, the fade on the playing stream, the stop, and the time left shown
// in the window and the tray.
#include <QAction>
#include <QActionGroup>
#include <QDebug>
#include <QMenu>
#include <QSettings>

#include "app/identity.h"
#include "engine/sleeptimer.h"
#include "ui/mainwindow.h"
#include "ui/sleepdialog.h"

namespace {

const char kSleepMinutesKey[] = "SleepMinutes";
constexpr int kDefaultSleepMinutes = 30;

// A stored text that is not a number reads as 0, so it falls back to 30 like every value outside 1
// to 1440: 1440 minutes, a whole day, is still accepted, 1441 gives 30.
int lastSleepMinutes()
{
    QSettings settings(identity::kOrganisationName, identity::kApplicationName);
    const int minutes = settings.value(kSleepMinutesKey, kDefaultSleepMinutes).toInt();
    return minutes > 0 && minutes <= 1440 ? minutes : kDefaultSleepMinutes;
}

void rememberSleepMinutes(int pMinutes)
{
    QSettings(identity::kOrganisationName, identity::kApplicationName)
        .setValue(kSleepMinutesKey, pMinutes);
}

} // namespace

void MainWindow::setupSleepTimer()
{
    sleepTimer = new SleepTimer(this);
    // The stream's own volume, not the device's: the next play is at the
    // user's volume by itself.
    connect(sleepTimer, &SleepTimer::gainChanged, this,
            [this](float pGain) { engine->setStreamGain(playbackControl->stream(), pGain); });
    connect(sleepTimer, &SleepTimer::expired, this, [this] {
        qDebug() << "Sleep timer: stopping";
        StopPlayback();
    });
    // An empty or changed text also tells that the timer may have ended by itself, so the menu's
    // check goes back to "Off" here. sleepOff is tested because createSleepMenu() sets it, not
    // this method. setChecked() does not emit triggered(), so the timer is not started again from
    // here.
    connect(sleepTimer, &SleepTimer::textChanged, this, [this](const QString &pText) {
        ui.lSleepTxt->setText(pText);
        tray.setSleepText(pText);
        if (!sleepTimer->isActive() && sleepOff)
            sleepOff->setChecked(true);
    });
    connect(playbackControl.get(), &PlaybackController::trackChanged, sleepTimer,
            &SleepTimer::trackChanged);
}

QMenu *MainWindow::createSleepMenu()
{
    auto *menu = new QMenu(tr("Sleep timer"), this);
    auto *group = new QActionGroup(menu);
    // The group lets one entry be checked at a time. "Off" passes 0 minutes, which is not
    // remembered, so the dialog still offers the last real length. The cast comes before the
    // multiplication to count in 64 bits: 30 minutes become 1800000 ms.
    const auto add = [this, menu, group](const QString &pText, int pMinutes) {
        QAction *action = menu->addAction(pText);
        action->setCheckable(true);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, pMinutes] {
            if (pMinutes > 0)
                rememberSleepMinutes(pMinutes);
            setSleepTimer(qint64(pMinutes) * 60000);
        });
        return action;
    };
    sleepOff = add(tr("Off"), 0);
    sleepOff->setChecked(true);
    for (int minutes : {15, 30, 60, 90})
        add(tr("%n minutes", nullptr, minutes), minutes);
    // Part of the same group, so choosing it takes the check from the other entries before the
    // dialog has an answer; a rejected dialog has to deal with that.
    QAction *other = menu->addAction(tr("Other…"));
    other->setCheckable(true);
    group->addAction(other);
    connect(other, &QAction::triggered, this, &MainWindow::showSleepDialog);
    return menu;
}

void MainWindow::setSleepTimer(qint64 pLengthMs)
{
    sleepTimer->start(pLengthMs);
}

void MainWindow::showSleepDialog()
{
    // open() returns at once, so the dialog lives on the heap and deletes itself. That deletion
    // waits for the event loop, which lets the accepted handler still read its fields.
    auto *dialog = new SleepDialog(lastSleepMinutes(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        // An end by track has no length, so the remembered minutes stay as they are.
        if (dialog->atTrackEnd()) {
            sleepTimer->startAtTrackEnd();
            return;
        }
        rememberSleepMinutes(dialog->minutes());
        setSleepTimer(qint64(dialog->minutes()) * 60000);
    });
    // The menu has already checked "Other…"; with no timer running the check returns to "Off".
    connect(dialog, &QDialog::rejected, this, [this] {
        if (!sleepTimer->isActive())
            sleepOff->setChecked(true);
    });
    dialog->open();
}
