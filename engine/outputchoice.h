// Which of the sound server's devices the player plays on.
#pragma once

#include <QObject>
#include <QString>
#include <QVector>

#include "engine/playbackengine.h"

// The user's choice, by the device's name (empty: the system default), and the
// devices to offer. The engine moves the sound; this follows the device list
// the engine keeps and says once when the chosen device went away. Main thread
// only.
class OutputChoice : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(OutputChoice)
public:
    // pEngine must outlive the choice.
    explicit OutputChoice(PlaybackEngine *pEngine, QObject *pParent = nullptr);

    QString chosen() const { return chosen_; }
    // Sets the choice and hands it to the engine; empty follows the default.
    void choose(const QString &pName);
    // The devices as last read (sync() reads them again when they changed).
    const QVector<OutputDevice> &devices() const { return devices_; }
    // The chosen device's description while it is in the list, else empty.
    QString chosenDescription() const;

    // Cheap when nothing changed: call it on every status tick and before
    // the devices are offered.
    void sync();

signals:
    // The chosen device left the list: the sound moved to the default.
    void chosenGone(const QString &pDescription);
    // It is there again and the sound went back to it.
    void chosenBack(const QString &pDescription);

private:
    PlaybackEngine *engine_;
    QString chosen_;
    QVector<OutputDevice> devices_;
    bool listRead_ = false;
    quint32 changes_ = 0;
    bool chosenPresent_ = false;
    QString lastDescription_; // the chosen device's, from when it was there
};
