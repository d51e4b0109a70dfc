// The window's side of the sound output: the tray's "Sound output" menu, the
// stored choice, and the notice when the chosen device goes away; the tray's
// "Even loudness" switch.
#include <QAction>
#include <QActionGroup>
#include <QDebug>
#include <QMenu>
#include <QSettings>

#include "app/apppath.h"
#include "app/identity.h"
#include "engine/evenloudness.h"
#include "engine/outputchoice.h"
#include "ui/mainwindow.h"

namespace {

// The sound output is remembered in the settings by device name, an empty name standing for the
// system default. setupOutput() hands the stored name to OutputChoice, and picking a menu entry
// writes the setting and tells OutputChoice at once. The menu may open before setupOutput() has
// run, so its code checks outputChoice for null. The loudness switch keeps its own setting and
// passes each change to EvenLoudness.
const char kOutputDeviceKey[] = "OutputDevice";
const char kEvenLoudnessKey[] = "EvenLoudness";

} // namespace

// Once the engine is up: the stored choice is handed to it.
void MainWindow::setupOutput()
{
    // A repeated call changes nothing; otherwise the signals would be connected twice and the
    // notice shown twice.
    if (outputChoice)
        return;
    outputChoice = new OutputChoice(engine.get(), this);
    connect(outputChoice, &OutputChoice::chosenGone, this, [this](const QString &pDescription) {
        tray.showMessage(tr("Sound output"),
                         tr("%1 is gone: playing on the system default").arg(pDescription));
    });
    connect(playbackControl.get(), &PlaybackController::statusTick, outputChoice,
            &OutputChoice::sync);
    // With nothing stored, toString() gives an empty string, the same value the "System default"
    // entry carries.
    const QString stored = QSettings(identity::kOrganisationName, identity::kApplicationName)
                               .value(kOutputDeviceKey)
                               .toString();
    outputChoice->choose(stored);
}

QMenu *MainWindow::createOutputMenu()
{
    auto *menu = new QMenu(tr("Sound output"), this);
    menu->setObjectName(QStringLiteral("soundOutputMenu"));
    // Made afresh each time it opens: devices come and go.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        menu->clear();
        auto *group = new QActionGroup(menu);
        const auto add = [this, menu, group](const QString &pText, const QString &pName,
                                             bool pChecked) {
            QAction *action = menu->addAction(pText);
            action->setCheckable(true);
            action->setChecked(pChecked);
            action->setData(pName);
            // The group is exclusive, so checking one device unchecks the one before.
            group->addAction(action);
            // triggered() comes from the user's pick and not from setChecked(), so filling the
            // menu neither stores nor switches anything.
            connect(action, &QAction::triggered, this, [this, pName] {
                if (!outputChoice)
                    return;
                QSettings(identity::kOrganisationName, identity::kApplicationName)
                    .setValue(kOutputDeviceKey, pName);
                outputChoice->choose(pName);
            });
        };
        const QString chosen = outputChoice ? outputChoice->chosen() : QString();
        add(tr("System default"), QString(), chosen.isEmpty());
        // Without an OutputChoice there are no devices to ask for, and the menu ends with "System
        // default" as its single, checked entry.
        if (!outputChoice)
            return;
        outputChoice->sync();
        // Tells whether some entry already carries the check mark. With "B" chosen and only "A"
        // and "C" present it stays false, and "B" is added below as not connected; an empty choice
        // is covered by "System default".
        bool chosenListed = chosen.isEmpty();
        for (const OutputDevice &device : outputChoice->devices()) {
            add(device.description, device.name, device.name == chosen);
            chosenListed = chosenListed || device.name == chosen;
        }
        if (!chosenListed) // away now: still the choice, shown as such
            add(tr("%1 (not connected)").arg(chosen), chosen, true);
    });
    return menu;
}

QAction *MainWindow::createLoudnessAction()
{
    // On until the user switches it off: a missing setting reads as true.
    const bool on = QSettings(identity::kOrganisationName, identity::kApplicationName)
                        .value(kEvenLoudnessKey, true)
                        .toBool();
    evenLoudness = new EvenLoudness(engine.get(), playbackControl.get(), this);
    evenLoudness->memory().load(AppPath + QStringLiteral("loudness.txt"));
    evenLoudness->setEnabled(on);
    auto *action = new QAction(tr("Even loudness"), this);
    action->setCheckable(true);
    action->setChecked(on);
    // Connected after setChecked(), so restoring the state does not write the setting back; that
    // is why EvenLoudness is given its first state directly above.
    connect(action, &QAction::toggled, this, [this](bool pOn) {
        QSettings(identity::kOrganisationName, identity::kApplicationName)
            .setValue(kEvenLoudnessKey, pOn);
        evenLoudness->setEnabled(pOn);
    });
    return action;
}
