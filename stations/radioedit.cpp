/*
 * Copies a station's fields into widgets, lets the user edit them and writes them back only after
 * the dialog was accepted. Until then the record is merely read: fetched streams and a chosen logo
 * change the widgets or the dialog's own members. "Get streams" runs one PlaylistFetch at a time,
 * and the fetch pointer doubles as the busy mark that keeps the button disabled. The title
 * encoding and the logo are not stored in the record; the caller offers them before exec() and
 * reads them back afterwards.
 */
#include "stations/radioedit.h"

#include <memory>

#include <QDebug>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMouseEvent>
#include <QTextCursor>
#include <QTextEdit>
#include <QUrl>

#include "stations/playlistfetch.h"
#include "stations/radiocl.h"
#include "stations/stationextras.h"
#include "stations/stationtext.h"
#include "ui_radioedit.h"
#include "widgets/logoimage.h"

namespace {

// A bare host and path gets "http://"; what already names a scheme stays as it is.
// Cleaned first, so blanks typed before an address do not end up after the scheme.
QString completedAddress(const QString &pText)
{
    const QString address = stationText(pText);
    if (!address.isEmpty() && !address.contains(QLatin1String("://")))
        return QLatin1String("http://") + address;
    return address;
}

// Plain-text lines after what is there; QTextEdit::append would take "<...>" for markup.
void appendLines(QTextEdit *pEdit, const QStringList &pLines)
{
    if (pLines.isEmpty())
        return;
    QTextCursor cursor(pEdit->document());
    cursor.movePosition(QTextCursor::End);
    // An empty document already holds one empty block; inserting another would leave a blank first
    // line.
    if (!pEdit->document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(pLines.join(QLatin1Char('\n')));
}

} // namespace

RadioEdit::RadioEdit(RadioCL *pRadio, QWidget *pParent)
    : BackgroundDragged(pParent), ui(new Ui_RadioEdit), radio(pRadio)
{
    ui->setupUi(this);
    ui->eRadioTitle->setText(radio->StationTitle);
    // Set by hand because setting an empty title changes no text, so no textChanged signal would
    // arrive to disable the button.
    ui->pbOk->setEnabled(!stationText(radio->StationTitle).isEmpty());
    ui->ePlaylist->setText(radio->Playlist);
    updateLoadButton();
    fillURLs(true);
    setShadow(ui->pbLoadURLs);
    setShadow(ui->pbOk);
    setShadow(ui->pbCancel);
    // Both rows start hidden and appear only when the caller offers them with true.
    offerTitleEncoding(false, QByteArray());
    offerLogo(false, QString());
}

RadioEdit::~RadioEdit()
{
    delete ui;
}

void RadioEdit::offerTitleEncoding(bool pOffer, const QByteArray &pEncoding)
{
    ui->lEncoding->setVisible(pOffer);
    ui->cbEncoding->setVisible(pOffer);
    ui->cbEncoding->clear();
    for (const TitleEncoding &encoding : titleEncodings())
        ui->cbEncoding->addItem(tr(qPrintable(encoding.label)), encoding.name);
    // One that the list does not hold stays as it was set.
    int at = ui->cbEncoding->findData(pEncoding);
    // The unknown name serves as label and as data, so titleEncoding() returns it unchanged when
    // the user leaves the box alone.
    if (at < 0) {
        ui->cbEncoding->addItem(QString::fromLatin1(pEncoding), pEncoding);
        at = ui->cbEncoding->count() - 1;
    }
    ui->cbEncoding->setCurrentIndex(at);
}

void RadioEdit::offerLogo(bool pOffer, const QString &pCurrent)
{
    for (QWidget *widget :
         {static_cast<QWidget *>(ui->lLogo), static_cast<QWidget *>(ui->lLogoImage),
          static_cast<QWidget *>(ui->pbLogoFile)})
        widget->setVisible(pOffer);
    ui->lLogoImage->setPixmap(pCurrent.isEmpty() ? QPixmap() : QPixmap(pCurrent));
}

void RadioEdit::on_pbLogoFile_clicked()
{
    auto *dialog = new QFileDialog(this, tr("Logo"), QString(),
                                   tr("Images (*.png *.jpg *.jpeg *.gif *.ico *.bmp)"));
    // open() returns at once, so the dialog cannot live on the stack; it deletes itself on closing
    // and the choice arrives through fileSelected.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString &pFile) {
        // Shown as it will be kept, or why it cannot be.
        QFile file(pFile);
        QString why;
        // The size is checked before opening, so a file above 8 MiB (8,388,608 bytes) is never
        // read into memory.
        const QImage logo = file.size() <= 8 * 1024 * 1024 && file.open(QIODevice::ReadOnly)
                                ? decodeLogo(file.readAll(), 64, &why)
                                : QImage();
        if (logo.isNull()) {
            ui->lLoadStatus->setText(
                tr("%1 cannot be a logo: %2")
                    .arg(QFileInfo(pFile).fileName(), why.isEmpty() ? file.errorString() : why));
            return;
        }
        ui->lLoadStatus->clear();
        // Remembered only after the image was decoded; a rejected file leaves the earlier choice
        // and its picture in place.
        chosenLogo_ = pFile;
        ui->lLogoImage->setPixmap(QPixmap::fromImage(logo));
    });
    dialog->open();
}

QByteArray RadioEdit::titleEncoding() const
{
    // After exec() the dialog is hidden and isVisible() is false; the entry count is what keeps
    // the choice readable then.
    return ui->cbEncoding->isVisible() || ui->cbEncoding->count() > 0
               ? ui->cbEncoding->currentData().toByteArray()
               : QByteArray();
}

int RadioEdit::exec()
{
    const int result = QDialog::exec();
    if (result != QDialog::Accepted)
        return 0;
    storeFields();
    return 1;
}

void RadioEdit::storeFields()
{
    radio->StationTitle = stationText(ui->eRadioTitle->text());
    radio->Playlist = completedAddress(ui->ePlaylist->text());
    if (!radio->URLs)
        radio->SetURLs(new QStringList);
    // The same list object stays with the station: playback may be reading it.
    radio->URLs->clear();
    const QStringList lines = ui->eStreams->toPlainText().split(QLatin1Char('\n'));
    for (const QString &line : lines)
        radio->URLs->append(completedAddress(line));
    normalizeStation(*radio);
}

void RadioEdit::fillURLs(bool pClear)
{
    if (pClear)
        ui->eStreams->clear();
    if (radio->URLs)
        appendLines(ui->eStreams, *radio->URLs);
}

void RadioEdit::on_eRadioTitle_textChanged(const QString &arg1)
{
    ui->pbOk->setEnabled(!stationText(arg1).isEmpty());
}

void RadioEdit::on_ePlaylist_textChanged(const QString &)
{
    updateLoadButton();
}

// Pressed again only after the last fetch has answered.
void RadioEdit::updateLoadButton()
{
    // A non-null fetch means one is under way. Whoever changes that pointer must call this
    // afterwards, or the button keeps its old state.
    ui->pbLoadURLs->setEnabled(!ui->ePlaylist->text().isEmpty() && !fetch);
}

void RadioEdit::on_pbLoadURLs_clicked()
{
    qDebug() << "RadioEdit::on_pbLoadURLs_clicked";
    if (fetch)
        return;
    fetch = new PlaylistFetch(this);
    connect(fetch, &PlaylistFetch::finished, this, &RadioEdit::streamsFetched);
    // finished() never comes from within start(), so the lines below cannot wipe out the status
    // text or cursor that streamsFetched() sets.
    fetch->start(QUrl(ui->ePlaylist->text(), QUrl::TolerantMode));
    ui->lLoadStatus->clear();
    setCursor(Qt::BusyCursor);
    updateLoadButton();
}

void RadioEdit::streamsFetched(RadioCL *pFetched, const QString &pFailure)
{
    // Owns the record from here on, so it is freed on each way out; only its title and URLs are
    // copied.
    const std::unique_ptr<RadioCL> fetched(pFetched);
    // This slot runs inside the fetch's own signal, hence the deferred deletion. The pointer is
    // cleared before updateLoadButton(), which would otherwise leave the button disabled.
    fetch->deleteLater();
    fetch = nullptr;
    unsetCursor();
    updateLoadButton();
    if (!fetched) {
        ui->lLoadStatus->setText(tr("No streams: %1").arg(pFailure));
        return;
    }
    if (ui->eRadioTitle->text().isEmpty())
        ui->eRadioTitle->setText(fetched->StationTitle);
    // Pressing the button again lists only what is new.
    QStringList listed;
    for (const QString &line : ui->eStreams->toPlainText().split(QLatin1Char('\n')))
        listed << completedAddress(line);
    QStringList added;
    // Repeats within the playlist are dropped too: with A listed, fetching A, B, B adds B once.
    for (const QString &url : *fetched->URLs) {
        if (!listed.contains(url) && !added.contains(url))
            added << url;
    }
    appendLines(ui->eStreams, added);
    ui->lLoadStatus->setText(added.isEmpty() ? tr("Every stream is listed already") : QString());
}

void RadioEdit::setShadow(QPushButton *pButton)
{
    applyButtonShadow(pButton);
}
