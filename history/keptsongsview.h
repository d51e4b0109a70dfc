// The history window's "Kept songs": the songs kept, newest first, with Copy,
// Search and Delete for the selected ones and Export… of them all.
#pragma once

#include <QVector>
#include <QWidget>

#include "history/keptsongs.h"
#include "history/songsearch.h"

class QMenu;
class Ui_KeptSongsView;

// Main thread only.
class KeptSongsView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(KeptSongsView)
public:
    KeptSongsView(const QString &pFileName, const QVector<SearchPage> &pPages,
                  QWidget *pParent = nullptr);
    ~KeptSongsView() override;

public slots:
    // The file changed (a song was kept): read it again.
    void reload();

signals:
    // A search page to open in the desktop's browser.
    void openUrl(const QUrl &pUrl);

private slots:
    void on_pbCopySongs_clicked();
    void on_pbDeleteSongs_clicked();
    void on_pbExportSongs_clicked();

private:
    // The selected songs, newest first, and their lines in the file.
    QVector<KeptSong> selectedSongs(QVector<int> *pLines = nullptr) const;
    void updateButtons();
    void exportTo(const QString &pFileName, SongExport pFormat);

    Ui_KeptSongsView *ui;
    KeptSongs songs_;
    QVector<KeptSongs::Line> lines_; // as last read
    QMenu *searchMenu_;              // child of this
};
