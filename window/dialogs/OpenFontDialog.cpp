// TForm4, the Open font browser.
#include "window/dialogs/OpenFontDialog.h"

#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <cstdlib>

#include "window/components/BitImage.h"
#include "window/components/Controls.h"
#include "window/components/DirectoryListBox.h"
#include "window/components/DriveComboBox.h"
#include "core/FontFile.h"
#include "core/FontListing.h"
#include "core/BrowserPicture.h"
#include "window/components/FormHelpers.h"

using namespace rastrel;

namespace {

constexpr int kEntryRole = Qt::UserRole;  // the entry text as the system's bytes

}  // namespace

TForm4::TForm4(FontDocument &doc, QWidget *parent) : QDialog(parent), doc_(doc)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Open font"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(463, 251);
    setFont(FormFont());

    DirectoryListBox1 = new TDirectoryListBox(this);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    DirectoryListBox1->setGeometry(8, 8, 145, 233);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(160, 8, 145, 233);
    ListBox1->setUniformItemSizes(true);
    // Rows keep the order in which ListFontFiles adds them.
    ListBox1->setSortingEnabled(false);

    Bevel1 = new TBevel(this, QStringLiteral("Bevel1"), {312, 8, 145, 145}, TBevel::Frame);

    BitImage1 = new TBitImage(this);
    BitImage1->setObjectName(QStringLiteral("BitImage1"));
    BitImage1->setGeometry(320, 16, 128, 128);
    QImage picture(kBrowserPictureSide, kBrowserPictureSide, QImage::Format_Mono);
    // In this one-bit image a 0 bit is black and a 1 bit white, so filling with 1 gives blank
    // paper.
    picture.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    picture.fill(1);  // white as designed
    BitImage1->Picture() = picture;

    // The drive box is handed the directory list, which therefore has to exist first.
    DriveComboBox1 = new TDriveComboBox(this, DirectoryListBox1);
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    DriveComboBox1->setGeometry(312, 160, 145, 19);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(312, 184, 145, 21);
    // The row's index is passed on as the filter number, so the items must stay in the order of
    // kFilterEntries.
    for (const FilterEntry &entry : kFilterEntries)
        ComboBox1->addItem(QString::fromLatin1(entry.text));
    FitItemsInComboBox(ComboBox1);  // "All files suitable size (*.*)" is wider than the box in the form's font

    // Neither button is the default or the cancel button of the dialog.
    Button1 = MakePlainButton(this, "Button1", QStringLiteral("&Open"), {312, 216, 65, 25});
    Button2 = MakePlainButton(this, "Button2", QStringLiteral("&Cancel"), {392, 216, 65, 25});

    // Each call puts its second widget right after its first, so the calls have to follow the
    // chain from Button1 to ListBox1.
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, ComboBox1);
    setTabOrder(ComboBox1, DirectoryListBox1);
    setTabOrder(DirectoryListBox1, DriveComboBox1);
    setTabOrder(DriveComboBox1, ListBox1);

    // Runs after the widgets exist, since it fills the list and draws the first preview, and
    // before the connections, so that this setup sets off none of the slots.
    FormCreate();

    connect(DirectoryListBox1, &TDirectoryListBox::changed, this, &TForm4::DirectoryListBox1Change);
    // The signal comes only from the user's choice, also when the same filter is picked again,
    // which then lists the folder anew.
    connect(ComboBox1, QOverload<int>::of(&QComboBox::activated), this, &TForm4::DirectoryListBox1Change);
    // Selection changes by mouse or keyboard; rows set from code block this.
    connect(ListBox1, &QListWidget::currentRowChanged, this, &TForm4::ListBox1Click);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TForm4::Button1Click);
    connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm4::Button2Click);
}

// The name is cleared first, so a folder with no matching files starts with none chosen. The
// filter is set before the listing, which reads it.
void TForm4::FormCreate()
{
    doc_.OpenFileName.clear();
    ComboBox1->setCurrentIndex(kDefaultFilter);
    doc_.PreviewBuf.fill(0);
    ListFontFiles();
    ListBox1Click();
}

void TForm4::ListFontFiles()
{
    // Clearing and filling can move the current row, which would load previews from a half-built
    // list.
    const QSignalBlocker blocker(ListBox1);
    ListBox1->clear();
    for (const std::string &entry : rastrel::ListFontFiles(".", ComboBox1->currentIndex())) {
        const QByteArray bytes = QByteArray::fromStdString(entry);
        auto *item = new QListWidgetItem(QFile::decodeName(bytes), ListBox1);
        // The shown text is decoded and may not turn back into the same bytes, so the path is
        // built from these instead.
        item->setData(kEntryRole, bytes);
    }
    ListBox1->setCurrentRow(-1);
}

void TForm4::ListBox1Click()
{
    if (ListBox1->count() == 0)
        return;
    // After a rebuild no row is current, so the first is taken; the blocker keeps that from
    // calling this method a second time.
    if (ListBox1->currentRow() < 0) {
        const QSignalBlocker blocker(ListBox1);
        ListBox1->setCurrentRow(0);
    }
    const std::string entry = ListBox1->currentItem()->data(kEntryRole).toByteArray().toStdString();
    const std::string path = JoinPath(DirectoryListBox1->Directory(), EntryFileName(entry));
    LoadPreview(path);
    BitImage1->repaint();
    doc_.OpenFileName = path;
}

void TForm4::LoadPreview(const std::string &path)
{
    if (!FileExists(path))
        return;
    unsigned char *bits = BitImage1->GetBits();
    if (!bits)
        return;  // nothing to draw into: the picture stays as it was
    // A file shorter than the buffer leaves zeros after its end, not the remains of the font shown
    // before.
    doc_.PreviewBuf.fill(0);
    // A file that has grown since it was listed shows its first 2048 bytes.
    int32_t size = ProbeFileSize(path.c_str());
    // For example, 5000 bytes are cut to 2048, while 768 stay 768.
    if (size > kFontBufSize)
        size = kFontBufSize;
    ReadFontFile(path.c_str(), doc_.PreviewBuf.data(), size);
    ComposeBrowserPicture(doc_.PreviewBuf, bits);
    BitImage1->SetBits(bits);
    // The buffer from GetBits is this method's to free, once SetBits has used it.
    std::free(bits);
}

// Serves a new folder and a new filter alike. The list is rebuilt first, because ListBox1Click
// then selects and previews its first row.
void TForm4::DirectoryListBox1Change()
{
    ListFontFiles();
    ListBox1Click();
}

// Nothing is stored here: ListBox1Click has already put the selected path in OpenFileName.
void TForm4::Button1Click() { accept(); }

void TForm4::Button2Click()
{
    doc_.OpenFileName.clear();
    reject();
}

void TForm4::keyPressEvent(QKeyEvent *event)
{
    // No button answers Escape or Enter; the close box and Alt+F4 still close.
    if (!SwallowEscape(event))
        QDialog::keyPressEvent(event);
}

void TForm4::showEvent(QShowEvent *event)
{
    // QDialog places the dialog itself on showing, so centring has to come after it.
    QDialog::showEvent(event);
    CentreOnScreen(this);
}
