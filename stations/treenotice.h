// A message across the bottom of the station tree: shown without blocking anything,
// gone after a while or at a click.
#pragma once

#include <QLabel>
#include <QTimer>

// Child of the view it covers; follows its size. Main thread only.
class TreeNotice : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY(TreeNotice)
public:
    static constexpr int kShownMs = 15000;

    explicit TreeNotice(QWidget *pView);

    // Replaces what is shown.
    void showMessage(const QString &pText);

protected:
    bool eventFilter(QObject *pWatched, QEvent *pEvent) override;
    void mousePressEvent(QMouseEvent *pEvent) override;

private:
    void place();

    QTimer hideTimer; // single shot
};
