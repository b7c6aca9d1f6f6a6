// The Open font browser on its own: layout, listing, preview pixels and what
// each way of leaving it leaves in OpenFileName.

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

#include "GuiTestSupport.h"
#include "window/components/BitImage.h"
#include "window/components/MessageSeam.h"
#include "core/Directories.h"
#include "window/components/DirectoryListBox.h"
#include "window/components/DriveComboBox.h"
#include "window/components/FormHelpers.h"
#include "window/dialogs/OpenFontDialog.h"
#include "support/FileBytes.h"
#include "support/ScratchDir.h"

using namespace rastrel;

namespace {

// The size decides how the dialog treats a file: 768 bytes are 96 characters of 8 rows, 2048 bytes
// are 256. A fill byte that differs from file to file lets a test tell from PreviewBuf which file
// was loaded.
std::vector<uint8_t> FontBytes(size_t size, uint8_t fill = 0) { return std::vector<uint8_t>(size, fill); }

// Reads the picture behind the control, not the screen, so the pixel tests work on a dialog that
// was never shown.
bool Black(const TForm4 &dialog, int x, int y) { return dialog.BitImage1->Picture().pixelColor(x, y) == Qt::black; }

// QRect's bottom() and right() are the last row and column inside the area, hence the <= in both
// loops: QRect(8, 8, 8, 8) covers 8 to 15 each way, 64 pixels.
int BlackCount(const TForm4 &dialog, const QRect &area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += Black(dialog, x, y);
    return n;
}

QStringList Texts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Chooses filter entry `index` the way the keyboard does.
void ChooseFilter(TForm4 &dialog, int index)
{
    dialog.ComboBox1->setCurrentIndex(index);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the signal
    // is sent by hand after the index is set. The order matters to a slot that reads the box's
    // current index.
    emit dialog.ComboBox1->activated(index);
}

// Picks a directory entry and opens it with Enter, as the keyboard does.
void OpenDirectoryItem(TDirectoryListBox *dirs, QListWidgetItem *item)
{
    dirs->setFocus();
    dirs->setCurrentItem(item);
    // Opening an entry makes the list show another directory, so callers fetch items from the list
    // again afterwards instead of keeping old pointers.
    QTest::keyClick(dirs, Qt::Key_Return);
}

}  // namespace

// The dialog works on the test's own document: it puts the chosen path in OpenFileName and the
// file's bytes in PreviewBuf, and the tests read the outcome there. It is given no folder and
// opens on the process's current directory, so files must be in place, and the directory entered,
// before a TForm4 is built.
class OpenFontTest : public QObject {
    Q_OBJECT

private:
    FolderPerTest folders_{"rastrel-window"};
    std::string dir_;
    FontDocument doc_;

    std::string Path(const std::string &name) const { return dir_ + "/" + name; }

private slots:
    // Qt Test runs this before each test function, so no document, folder or queued dialog state
    // carries over from one test to the next.
    void init()
    {
        seam::resetForTests();
        doc_ = FontDocument();
        // A name no test creates. The layout test expects it to be empty once the dialog stands on
        // an empty folder, which shows that building the dialog clears an old choice.
        doc_.OpenFileName = "stale";
        // Must come before Dir() is read. Entering also makes the new folder the current
        // directory, which is how the dialog comes to list it.
        QVERIFY(folders_.Enter());
        dir_ = folders_.Dir();
    }

    void layout()
    {
        TForm4 dialog(doc_);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Open font"));
        QCOMPARE(dialog.size(), QSize(463, 251));
        QCOMPARE(dialog.ComboBox1->count(), 4);
        const QStringList filters{"Font 96chr (*.fnt)", "Font 256chr (*.fnt)", "Font 96/256chr (*.fnt)",
                                  "All files suitable size (*.*)"};
        // Each filter shows whole in the box's text field, at its given width.
        QCOMPARE(dialog.ComboBox1->width(), 145);
        const int room = ComboTextField(dialog.ComboBox1).width();
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(dialog.ComboBox1->itemText(i), filters[i]);
            QVERIFY2(dialog.ComboBox1->fontMetrics().horizontalAdvance(filters[i]) <= room, qPrintable(filters[i]));
        }
        // Entry 2 takes both font sizes, so the tests below see 96 and 256 character files without
        // choosing a filter first.
        QCOMPARE(dialog.ComboBox1->currentIndex(), 2);
        QCOMPARE(dialog.ListBox1->geometry(), QRect(160, 8, 145, 233));
        QCOMPARE(dialog.BitImage1->geometry(), QRect(320, 16, 128, 128));
        QCOMPARE(dialog.Button1->text(), QStringLiteral("&Open"));
        QCOMPARE(dialog.Button2->text(), QStringLiteral("&Cancel"));
        // A push button in a QDialog is auto-default unless told otherwise and can then be pressed
        // by Enter, the key that OpenDirectoryItem uses to open a folder.
        QVERIFY(!dialog.Button1->isDefault() && !dialog.Button1->autoDefault());
        for (const char *name : {"DirectoryListBox1", "ListBox1", "Bevel1", "BitImage1", "DriveComboBox1",
                                 "ComboBox1", "Button1", "Button2"})
            QVERIFY2(dialog.findChild<QWidget *>(QString::fromLatin1(name)), name);
        // An empty folder: nothing chosen, a white picture.
        QVERIFY(doc_.OpenFileName.empty());
        QCOMPARE(BlackCount(dialog, QRect(0, 0, 128, 128)), 0);
        QCOMPARE(QString::fromStdString(dialog.DirectoryListBox1->Directory()), QString::fromStdString(dir_));
    }

    void firstFontIsSelectedAndFiltersList()
    {
        testsupport::PutFile(Path("a.fnt"), FontBytes(768, 0x01));
        testsupport::PutFile(Path("b.fnt"), FontBytes(2048, 0x02));
        // 1000 bytes is neither font size, so this file stays out of the list under each filter
        // tried here; d.bin has a good size but the wrong extension, so only the last filter shows
        // it.
        testsupport::PutFile(Path("c.fnt"), FontBytes(1000));
        testsupport::PutFile(Path("d.bin"), FontBytes(2048));
        TForm4 dialog(doc_);
        const QStringList listed = Texts(dialog.ListBox1);
        QCOMPARE(listed.size(), 2);
        QVERIFY(listed.contains("[96]  a.fnt") && listed.contains("[256] b.fnt"));
        QCOMPARE(dialog.ListBox1->currentRow(), 0);
        // Both prefixes, "[96]  " and "[256] ", are six characters long, so mid(6) leaves the bare
        // file name. Which file comes first is not assumed; the test only asks that the first row
        // is the one chosen.
        QCOMPARE(doc_.OpenFileName, Path(listed[0].mid(6).toStdString()));

        ChooseFilter(dialog, 3);
        QCOMPARE(dialog.ListBox1->count(), 3);
        QVERIFY(Texts(dialog.ListBox1).contains("[256] d.bin"));
        ChooseFilter(dialog, 0);
        QCOMPARE(Texts(dialog.ListBox1), QStringList{"[96]  a.fnt"});
        QCOMPARE(doc_.OpenFileName, Path("a.fnt"));
        // a.fnt was filled with 0x01 and b.fnt with 0x02, so this byte shows that the preview
        // followed the filter to a.fnt.
        QCOMPARE(doc_.PreviewBuf[0], 0x01);
    }

    void emptyFilterKeepsTheEarlierChoice()
    {
        testsupport::PutFile(Path("a.fnt"), FontBytes(768, 0xFF));
        TForm4 dialog(doc_);
        QCOMPARE(doc_.OpenFileName, Path("a.fnt"));
        const int black = BlackCount(dialog, QRect(0, 0, 128, 128));
        // 96 characters of 8 by 8 pixels, all ink: 6144 black pixels.
        QCOMPARE(black, 96 * 64);
        // Entry 1 lists 256-character fonts, of which there are none here. The list runs empty,
        // but neither the name nor the picture may be dropped with it.
        ChooseFilter(dialog, 1);
        QCOMPARE(dialog.ListBox1->count(), 0);
        QCOMPARE(doc_.OpenFileName, Path("a.fnt"));
        QCOMPARE(BlackCount(dialog, QRect(0, 0, 128, 128)), black);
        // The close box behaves like Open, not like Cancel.
        dialog.show();
        dialog.close();
        QCOMPARE(doc_.OpenFileName, Path("a.fnt"));
    }

    void previewPixels()
    {
        // Character 17 has only its top-left pixel; character 1 is all ink.
        std::vector<uint8_t> font(768, 0);
        // Character n starts at byte 8 * n, and the top bit is the leftmost pixel. With 16
        // characters to a row, 17 sits in column 1 of row 1, so its first pixel is at (8, 8);
        // character 1 sits above it at (8, 0).
        font[8 * 17] = 0x80;
        for (int r = 0; r < 8; ++r)
            font[static_cast<size_t>(8 + r)] = 0xFF;
        testsupport::PutFile(Path("a.fnt"), font);
        TForm4 dialog(doc_);
        QVERIFY(Black(dialog, 8, 8));
        QCOMPARE(BlackCount(dialog, QRect(8, 8, 8, 8)), 1);
        QCOMPARE(BlackCount(dialog, QRect(8, 0, 8, 8)), 64);
        // 64 pixels of character 1 and one of character 17, so nothing is drawn elsewhere.
        QCOMPARE(BlackCount(dialog, QRect(0, 0, 128, 128)), 65);

        // A 96-character font of all ink fills the top 6 cell rows; the lower 10 stay white.
        testsupport::PutFile(Path("a.fnt"), FontBytes(768, 0xFF));
        // Called directly because the file changed under the same name: the selection has not
        // moved, so nothing else would read it again.
        dialog.LoadPreview(Path("a.fnt"));
        QCOMPARE(BlackCount(dialog, QRect(0, 0, 128, 48)), 128 * 48);
        QCOMPARE(BlackCount(dialog, QRect(0, 48, 128, 80)), 0);
        testsupport::PutFile(Path("a.fnt"), FontBytes(2048, 0xFF));
        dialog.LoadPreview(Path("a.fnt"));
        QCOMPARE(BlackCount(dialog, QRect(0, 0, 128, 128)), 128 * 128);
    }

    void selectionByKeyboardAndDoubleClick()
    {
        testsupport::PutFile(Path("a.fnt"), FontBytes(768, 0x11));
        testsupport::PutFile(Path("b.fnt"), FontBytes(768, 0x22));
        TForm4 dialog(doc_);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Taken from the document, since the order of the two files in the list is not assumed.
        const std::string first = doc_.OpenFileName;
        dialog.ListBox1->setFocus();
        QTest::keyClick(dialog.ListBox1, Qt::Key_Down);
        QCOMPARE(dialog.ListBox1->currentRow(), 1);
        const std::string second = doc_.OpenFileName;
        QVERIFY(second != first);
        QCOMPARE(doc_.PreviewBuf[0], second == Path("a.fnt") ? 0x11 : 0x22);

        QListWidgetItem *item = dialog.ListBox1->item(0);
        const QPoint at = dialog.ListBox1->visualItemRect(item).center();
        // The single click brings the choice back from row 1 to row 0 before the double click
        // accepts it. visualItemRect gives viewport coordinates, so both clicks go to the viewport
        // and not to the list itself.
        QTest::mouseClick(dialog.ListBox1->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(dialog.ListBox1->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(doc_.OpenFileName, first);
    }

    void openAndCancelButtons()
    {
        testsupport::PutFile(Path("a.fnt"), FontBytes(768));
        {
            TForm4 dialog(doc_);
            dialog.show();
            QTest::mouseClick(dialog.Button1, Qt::LeftButton);
            QVERIFY(!dialog.isVisible());
            QCOMPARE(doc_.OpenFileName, Path("a.fnt"));
        }
        TForm4 dialog(doc_);
        dialog.show();
        QTest::mouseClick(dialog.Button2, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        // The name was a.fnt before this click, so it is Cancel that empties it.
        QVERIFY(doc_.OpenFileName.empty());
    }

    void directoriesAndVolumes()
    {
        mkdir(Path("sub").c_str(), 0755);
        mkdir(Path(".hidden").c_str(), 0755);
        testsupport::PutFile(Path("sub/s.fnt"), FontBytes(2048));
        testsupport::PutFile(Path("a.fnt"), FontBytes(768));
        TForm4 dialog(doc_);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        TDirectoryListBox *dirs = dialog.DirectoryListBox1;
        QListWidgetItem *sub = nullptr;
        for (int i = 0; i < dirs->count(); ++i) {
            QVERIFY(!dirs->item(i)->text().contains(QStringLiteral(".hidden")));
            if (dirs->item(i)->text().trimmed() == QStringLiteral("sub"))
                sub = dirs->item(i);
        }
        // Ends the test if the entry was not found, so the null pointer never reaches
        // OpenDirectoryItem.
        QVERIFY(sub);
        OpenDirectoryItem(dirs, sub);
        // The process directory, the folder list, the file list and the chosen name must all move
        // together.
        QCOMPARE(CurrentDirectory(), Path("sub"));
        QCOMPARE(dirs->Directory(), Path("sub"));
        QCOMPARE(Texts(dialog.ListBox1), QStringList{"[256] s.fnt"});
        QCOMPARE(doc_.OpenFileName, Path("sub/s.fnt"));

        // The parent is listed above; opening it goes back up.
        QListWidgetItem *up = dirs->item(dirs->currentRow() - 1);
        // The current row is the folder shown and the row just above it is its parent. This holds
        // only while the folder has a parent.
        OpenDirectoryItem(dirs, up);
        QCOMPARE(CurrentDirectory(), dir_);
        QCOMPARE(doc_.OpenFileName, Path("a.fnt"));

        // Choosing the root volume enters "/" and relists there.
        TDriveComboBox *volumes = dialog.DriveComboBox1;
        const int root = volumes->findData(QByteArray("/"));
        QVERIFY(root >= 0);
        // Sent by hand as in ChooseFilter. The signal itself moves no index, so the box must end
        // up on the root entry through the dialog's own handling.
        emit volumes->activated(root);
        QCOMPARE(CurrentDirectory(), std::string("/"));
        QCOMPARE(dirs->Directory(), std::string("/"));
        QCOMPARE(volumes->currentIndex(), root);
    }

    // The folder shown is deleted with its parent: opening the parent's
    // entry leads to the nearest folder left, and the folder list and the
    // file list both show it.
    void deletedFolderGivesWayToTheNearestOneLeft()
    {
        mkdir(Path("a").c_str(), 0755);
        mkdir(Path("a/b").c_str(), 0755);
        mkdir(Path("a/b/c").c_str(), 0755);
        testsupport::PutFile(Path("a/up.fnt"), FontBytes(768));
        testsupport::PutFile(Path("a/b/c/gone.fnt"), FontBytes(768));
        // Has to precede the dialog, which opens on the current directory.
        QVERIFY(ChangeDirectory(Path("a/b/c")));
        TForm4 dialog(doc_);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(Texts(dialog.ListBox1), QStringList{"[96]  gone.fnt"});

        // rmdir removes only empty directories, so the order runs from the inside out: the file,
        // then c, then b. Folder a stays, with up.fnt in it.
        unlink(Path("a/b/c/gone.fnt").c_str());
        rmdir(Path("a/b/c").c_str());
        rmdir(Path("a/b").c_str());
        TDirectoryListBox *dirs = dialog.DirectoryListBox1;
        // Nothing has refreshed the list since the folders went, so it still holds an entry for b,
        // which no longer exists on disk.
        QListWidgetItem *b = dirs->item(dirs->currentRow() - 1);
        QCOMPARE(b->text().trimmed(), QStringLiteral("b"));
        OpenDirectoryItem(dirs, b);
        QCOMPARE(dirs->Directory(), Path("a"));
        QCOMPARE(CurrentDirectory(), Path("a"));
        QCOMPARE(Texts(dialog.ListBox1), QStringList{"[96]  up.fnt"});
        QCOMPARE(doc_.OpenFileName, Path("a/up.fnt"));
    }

    void oddFiles()
    {
        // A name that is not UTF-8 is listed, previewed and handed back byte for byte.
        const std::string odd = Path("caf\xe9.fnt");
        // The byte 0xE9 followed by a dot is not valid UTF-8, so a round trip through QString's
        // UTF-8 conversion would change the name and the file would not be found.
        testsupport::PutFile(odd, FontBytes(2048, 0x0F));
        TForm4 dialog(doc_);
        QCOMPARE(dialog.ListBox1->count(), 1);
        QCOMPARE(doc_.OpenFileName, odd);
        // The last byte of a 256-character font, so the whole file was read and not just its
        // start.
        QCOMPARE(doc_.PreviewBuf[2047], 0x0F);

        // A file that has grown shows its first 2048 bytes, nothing beyond.
        std::vector<uint8_t> grown(3000, 0xF0);
        testsupport::PutFile(odd, grown);
        dialog.LoadPreview(odd);
        QCOMPARE(doc_.PreviewBuf[2047], 0xF0);
        // 0xF0 inks the left four pixels of each row, so the first four picture columns are black
        // from top to bottom.
        QCOMPARE(BlackCount(dialog, QRect(0, 0, 4, 128)), 4 * 128);

        // A file that has vanished leaves the preview as it was.
        unlink(odd.c_str());
        dialog.LoadPreview(odd);
        QCOMPARE(doc_.PreviewBuf[0], 0xF0);

        // Without a pixel block nothing is cleared or drawn.
        testsupport::PutFile(Path("b.fnt"), FontBytes(768, 0x01));
        dialog.BitImage1->Picture() = QImage();
        dialog.LoadPreview(Path("b.fnt"));
        // b.fnt holds 0x01, yet the buffer still has the bytes of the earlier file: without a
        // picture, the load leaves PreviewBuf alone too.
        QCOMPARE(doc_.PreviewBuf[0], 0xF0);
    }
};

QTEST_MAIN(OpenFontTest)
#include "openfont_test.moc"
