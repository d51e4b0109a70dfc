// Test helper: acts on the next modal dialog once it shows, so a test can drive code
// that runs exec().
#pragma once

#include <functional>

#include <QApplication>
#include <QDialog>
#include <QTimer>

inline void onNextModalDialog(std::function<void(QDialog *)> pAct)
{
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, pAct] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            pAct(dialog);
        }
    });
    poll->start();
}
