// The dialog in which the user edits one station: title, playlist and stream URLs.
#pragma once

#include <QDialog>
#include <QPoint>

#include "widgets/backgrounddrag.h"
#include "widgets/windowchrome.h"

class PlaylistFetch;
class QPushButton;
class RadioCL;
class Ui_RadioEdit;

// Changes the station only when the user confirms with "Ok". Main thread only.
class RadioEdit final : public BackgroundDragged<QDialog>
{
    Q_OBJECT
    Q_DISABLE_COPY(RadioEdit)
public:
    // pRadio is not owned and must outlive the dialog.
    RadioEdit(RadioCL *pRadio, QWidget *pParent = nullptr);
    ~RadioEdit() override;

    // 1 after "Ok", with the station updated; 0 otherwise, with the station untouched.
    int exec() override;
    // "Title encoding": shown when pOffer, with the station's (empty: Automatic).
    void offerTitleEncoding(bool pOffer, const QByteArray &pEncoding);
    QByteArray titleEncoding() const;
    // "Logo": shown when pOffer, with the station's logo file (may be empty);
    // the image file the user chose, empty when none.
    void offerLogo(bool pOffer, const QString &pCurrent);
    QString chosenLogo() const { return chosenLogo_; }
    void fillURLs(bool pClear);

protected:
private slots:
    void on_pbLoadURLs_clicked();
    void on_ePlaylist_textChanged(const QString &arg1);
    // "Ok" stays disabled while the title is empty: such a station could not be saved.
    void on_eRadioTitle_textChanged(const QString &arg1);
    void on_pbLogoFile_clicked();

private:
    void setShadow(QPushButton *pButton);
    void storeFields();
    void streamsFetched(RadioCL *pFetched, const QString &pFailure);
    void updateLoadButton();

    Ui_RadioEdit *ui;
    RadioCL *radio;                 // not owned
    PlaylistFetch *fetch = nullptr; // child, while "Get streams" waits for a playlist
    QString chosenLogo_;
};
