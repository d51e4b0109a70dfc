/*
 * Follows whether the chosen output device is in the engine's list and signals when it goes or
 * returns. choose() passes the name to the engine and forces a fresh look; later sync() calls read
 * the list only when the engine's change counter has moved.
 */
#include "engine/outputchoice.h"

#include <QDebug>

OutputChoice::OutputChoice(PlaybackEngine *pEngine, QObject *pParent)
    : QObject(pParent), engine_(pEngine)
{}

void OutputChoice::choose(const QString &pName)
{
    qDebug() << "Sound output:" << (pName.isEmpty() ? QStringLiteral("system default") : pName);
    chosen_ = pName;
    engine_->setOutputDevice(pName);
    listRead_ = false; // presence is judged afresh for the new choice
    sync();
}

QString OutputChoice::chosenDescription() const
{
    for (const OutputDevice &device : devices_) {
        if (device.name == chosen_)
            return device.description;
    }
    return QString();
}

void OutputChoice::sync()
{
    const quint32 changes = engine_->outputDeviceChanges();
    if (listRead_ && changes == changes_)
        return;
    changes_ = changes;
    devices_ = engine_->outputDevices();
    // An empty list is a server not answered yet (or gone): nothing to judge by.
    if (devices_.isEmpty())
        return;
    // On the first list after a choice, a missing device is reported at once, while one that is
    // present is noted silently: nothing came back, it was simply there. After that only a change
    // of presence is signalled.
    const bool firstRead = !listRead_;
    listRead_ = true;
    if (chosen_.isEmpty()) {
        chosenPresent_ = false;
        return;
    }
    const QString description = chosenDescription();
    const bool present = !description.isEmpty();
    if (present)
        lastDescription_ = description;
    if (present == chosenPresent_ && !firstRead)
        return;
    const bool was = chosenPresent_;
    chosenPresent_ = present;
    if (!present && (was || firstRead)) {
        const QString shown = lastDescription_.isEmpty() ? chosen_ : lastDescription_;
        qDebug() << "Sound output gone:" << chosen_;
        emit chosenGone(shown);
    } else if (present && !was && !firstRead) {
        qDebug() << "Sound output back:" << chosen_;
        emit chosenBack(description);
    }
}
