// New, Open, Save, Save As and the question on close, driven through the
// main window with every question and dialog answered by the seam.

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "GuiTestSupport.h"
#include "support/FileBytes.h"
#include "support/ScratchDir.h"
#include "window/main/ClientArea.h"
#include "window/components/MessageSeam.h"
#include "window/main/MainWindow.h"
#include "core/Directories.h"
#include "window/dialogs/OpenFontDialog.h"

using namespace rastrel;

namespace {

using testsupport::Bytes;
using testsupport::FileBytes;
using testsupport::PutFile;

// Checks the font editor's file commands end to end: a test writes font files into its folder,
// queues answers and a dialog driver in the seam, then calls a command on a fresh main window. It
// then compares the document, the title, the recorded questions and the bytes on disk. Answers,
// file names and drivers must be set before the command that uses them, because the questions come
// up while that command runs. Recorded questions add up within a test, so later checks count from
// the start or skip the earlier ones.
Bytes Pattern(size_t n, uint8_t seed)
{
    Bytes b(n);
    // The cast keeps the low 8 bits: seed 1 gives 1, 14, 27, and byte 20 is 261, stored as 5. Two
    // different seeds differ at every position, so a file overwritten with another pattern can't
    // pass for the old one.
    for (size_t i = 0; i < n; ++i)
        b[i] = static_cast<uint8_t>(seed + i * 13);
    return b;
}

// Decodes file name bytes for comparison with titles and messages. Bytes that are not valid in the
// locale's encoding may not survive this, so exact names are compared as std::string instead.
QString Text(const std::string &path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

// The browser as a user works it: pick the entry of `name`, then run `before`
// (to change the disk behind the dialog's back), then press `button`.
void DriveBrowser(const std::string &name, const char *button, std::function<void()> before = {})
{
    // Captured by copy, because the driver runs later, inside the command, when this function's
    // arguments are gone. What `before` itself holds by reference must still live then.
    seam::setDialogDriver([=](QDialog &dialog) {
        auto &browser = dynamic_cast<TForm4 &>(dialog);
        browser.show();
        // Rows are matched on the bytes stored with them, less the first six, and not on the text
        // shown, so a name that is not UTF-8 can be picked too. With no match the current row
        // stays as it was.
        for (int i = 0; i < browser.ListBox1->count(); ++i)
            if (browser.ListBox1->item(i)->data(Qt::UserRole).toByteArray().mid(6).toStdString() == name)
                browser.ListBox1->setCurrentRow(i);
        // The default is an empty std::function, and calling one throws std::bad_function_call.
        if (before)
            before();
        // The button is looked up by object name: the tests use "Button1" to open the picked file
        // and "Button2" to cancel.
        QTest::mouseClick(browser.findChild<QPushButton *>(QString::fromLatin1(button)), Qt::LeftButton);
        return browser.result();
    });
}

// The canvas height follows the character count: the tests expect 251 for 96 characters and 341
// for 256.
int ClientHeight(const TForm1 &form) { return form.Canvas()->height(); }

// Types `name` into the dialog's name box and presses Save.
void SaveAs(QFileDialog &dialog, const QString &name)
{
    // "fileNameEdit" is the object name inside Qt's own widget dialog, so this works on that
    // dialog and not on a native one.
    dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(name);
    dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Save)->click();
}

}  // namespace

// Qt Test runs each private slot as a test, except init(), which it calls before every test and
// every data row, and the slots ending in _data, which fill the table for the test of the same
// name.
class FileCommandsTest : public QObject {
    Q_OBJECT

private:
    FolderPerTest folders_{"rastrel-window"};
    std::string dir_;

    // Needs init() to have run: with dir_ still empty the result would be a name in the root
    // folder.
    std::string Path(const std::string &name) const { return dir_ + "/" + name; }

    // Marks the font changed as an edit does: Cut of the current character.
    static void Edit(TForm1 &form) { QTest::keyClick(form.Canvas(), Qt::Key_X, Qt::ControlModifier); }

private slots:
    void init()
    {
        // QVERIFY returns from init() on failure, so dir_ is read only after the folder has been
        // entered.
        QVERIFY(folders_.Enter());
        dir_ = folders_.Dir();
    }

    // New on an unchanged font goes straight ahead; after an edit it asks first. The 256-character
    // New comes first, so that the later New has a count, a height and a title to switch back.
    void newAsksOnlyWhenChanged()
    {
        auto form = MakeForm();
        // Filled with a nonzero byte so that the last check can tell a clipboard the cut has
        // written from an untouched one. Writing to the document directly does not count as a
        // change, so the New below asks nothing.
        form->Doc().ChrClipboard.fill(7);
        form->New256chr1Click();
        QVERIFY(seam::asked().empty());
        QCOMPARE(form->Doc().ChrCount, 256);
        QCOMPARE(ClientHeight(*form), 341);
        QCOMPARE(form->windowTitle(), QStringLiteral("(Untitled) [256chr] - Rastrel"));

        // These two are set by hand to values New has to reset. Character 40 is also the one
        // Edit() will cut: at 8 bytes a character it takes bytes 320 to 327, clear of byte 5.
        form->Doc().FontBuf[5] = 0xFF;
        form->Doc().CurChr = 40;
        form->Label4Click();  // FONT mode
        Edit(*form);
        seam::setNextAnswer(MsgAnswer::No);
        form->New1Click();
        QCOMPARE(AskedTexts(), QStringList{"File was changed. Save?"});
        QCOMPARE(seam::asked()[0].caption, QStringLiteral("Warning"));
        QCOMPARE(seam::asked()[0].icon, MsgIcon::Question);
        QCOMPARE(form->Doc().ChrCount, 96);
        QCOMPARE(form->Doc().FontBuf[5], 0);
        QCOMPARE(form->Doc().CurChr, 0);
        QCOMPARE(ClientHeight(*form), 251);
        QCOMPARE(form->windowTitle(), QStringLiteral("(Untitled) [96chr] - Rastrel"));
        // New resets the font and the current character but keeps the mode that Label4Click()
        // chose.
        QCOMPARE(form->Doc().OpMode, 1);
        QCOMPARE(form->Doc().ChrClipboard[0], 0);  // the cut above took glyph 40
    }

    void saveOfUntitledAsksForAName()
    {
        auto form = MakeForm();
        Edit(*form);
        // Yes leads to a save, and an untitled font has no file to go to, so the save dialog is
        // requested. No file name is queued for it, which counts as cancelling.
        seam::setNextAnswer(MsgAnswer::Yes);
        form->New256chr1Click();
        QCOMPARE(seam::asked()[0].buttons, MsgButtons::YesNoCancel);
        QCOMPARE(seam::saveRequests().size(), size_t(1));
        const SaveDialogRequest &r = seam::saveRequests()[0];
        QCOMPARE(r.title, QStringLiteral("Save font"));
        QCOMPARE(r.initialName, QStringLiteral("untitled"));
        // The same name as bytes: the request carries both forms, one to show and one that can
        // hold a name that is not UTF-8.
        QCOMPARE(r.initialPath, QByteArray("untitled"));
        QCOMPARE(r.defaultSuffix, QStringLiteral("fnt"));
        QCOMPARE(r.filters, (QStringList{QStringLiteral("Файлы 1bpp шрифтов (96chr, 256chr) (*.fnt)"),
                                         QStringLiteral("Все файлы (*)")}));
    }

    // "File was changed. Save?" before New, Open and closing: the command goes
    // on after No and after a save that happened; Cancel, and a Yes whose save
    // did not happen, stop it with the font, its name and the "*" as they were.
    void questionStopsOrLetsGo_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("font");  // "untitled", "file" or "read-only file"
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("asked");  // the start of each text
        QTest::addColumn<bool>("goesOn");
        const int yes = int(MsgAnswer::Yes), no = int(MsgAnswer::No), cancel = int(MsgAnswer::Cancel);
        const QString save = "File was changed. Save?", overwrite = "File already exists. Overwrite?";
        // Three commands with six outcomes each make 18 rows, so all three are held to the same
        // rules.
        for (const char *command : {"New", "Open", "close"}) {
            QTest::addRow("%s: Cancel", command) << command << "file" << QList<int>{cancel} << QStringList{save}
                                                 << false;
            QTest::addRow("%s: No", command) << command << "file" << QList<int>{no} << QStringList{save} << true;
            // The font has to be untitled here: with a named file, Yes would lead to the overwrite
            // question and not to the save dialog.
            QTest::addRow("%s: Yes, save dialog cancelled", command)
                << command << "untitled" << QList<int>{yes} << QStringList{save} << false;
            QTest::addRow("%s: Yes, overwrite declined", command)
                << command << "file" << QList<int>{yes, no} << QStringList{save, overwrite} << false;
            // Three texts but two answers: the third is the error report, which takes no queued
            // answer.
            QTest::addRow("%s: Yes, write fails", command) << command << "read-only file" << QList<int>{yes, yes}
                                                           << QStringList{save, overwrite, "Cannot save"} << false;
            QTest::addRow("%s: Yes, saved", command)
                << command << "file" << QList<int>{yes, yes} << QStringList{save, overwrite} << true;
        }
    }

    void questionStopsOrLetsGo()
    {
        QFETCH(QString, command);
        QFETCH(QString, font);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, asked);
        QFETCH(bool, goesOn);
        // Sizes are chosen by character count: 768 bytes are 96 characters of 8 bytes, 2048 are
        // 256. A command that goes on therefore shows in ChrCount.
        PutFile(Path("f.fnt"), Pattern(768, 1));
        PutFile(Path("other.fnt"), Pattern(2048, 2));
        auto form = MakeForm();
        if (font != "untitled") {
            // Opened before the edit, so that nothing is asked yet and the queue of answers stays
            // untouched for the command under test.
            DriveBrowser("f.fnt", "Button1");
            form->Open1Click();
            QCOMPARE(form->Doc().FileName, Path("f.fnt"));
        }
        if (font == "read-only file")
            chmod(Path("f.fnt").c_str(), 0444);
        Edit(*form);
        // Taken after the edit, so it holds the cut font. It serves twice: as the state a stopped
        // command must leave, and as the bytes a successful save must have written.
        const FontDocument before = form->Doc();
        const QString title = form->windowTitle();

        // Set from inside the driver, so it turns true only if Open got past the question and
        // reached the browser.
        bool browsed = false;
        DriveBrowser("other.fnt", "Button1", [&] { browsed = true; });
        // Queued in the order the questions will come: first whether to save, then whether to
        // overwrite.
        for (int answer : answers)
            seam::setNextAnswer(MsgAnswer(answer));
        bool closed = false;
        // The 256-character New is used because the font has 96 characters at this point, so the
        // count alone tells whether the command went on.
        if (command == "New")
            form->New256chr1Click();
        else if (command == "Open")
            form->Open1Click();
        else
            closed = form->close();

        QCOMPARE(seam::asked().size(), size_t(asked.size()));
        for (int i = 0; i < asked.size(); ++i)
            QVERIFY2(seam::asked()[i].text.startsWith(asked[i]), qPrintable(seam::asked()[i].text));
        if (command == "New")
            QCOMPARE(form->Doc().ChrCount, goesOn ? 256 : 96);
        if (command == "Open")
            QCOMPARE(browsed, goesOn);
        if (command == "close") {
            QCOMPARE(closed, goesOn);
            QCOMPARE(form->isVisible(), !goesOn);
        }
        if (!goesOn) {
            QVERIFY(form->Doc().FontBuf == before.FontBuf);
            QCOMPARE(form->Doc().FileName, before.FileName);
            QCOMPARE(form->Doc().Changed, 1);
            QCOMPARE(form->windowTitle(), title);
        }
        // The file holds the edit only where it was saved.
        Bytes saved(before.FontBuf.begin(), before.FontBuf.begin() + 768);
        // True for the "Yes, saved" row alone: "No" goes on with one question, "overwrite
        // declined" has two but stops, and "write fails" has three.
        const bool written = asked.size() == 2 && goesOn;
        QCOMPARE(FileBytes(Path("f.fnt")), written ? saved : Pattern(768, 1));
    }

    // The large font is opened first, so that whatever the small one fails to clear is still there
    // to be found.
    void openSwitchesCountAndHeight()
    {
        const Bytes big = Pattern(2048, 1);
        const Bytes small = Pattern(768, 2);
        PutFile(Path("big.fnt"), big);
        PutFile(Path("small.fnt"), small);
        auto form = MakeForm();
        form->Doc().ChrClipboard.fill(3);

        DriveBrowser("big.fnt", "Button1");
        form->Open1Click();
        QCOMPARE(form->Doc().ChrCount, 256);
        QCOMPARE(ClientHeight(*form), 341);
        QCOMPARE(Bytes(form->Doc().FontBuf.begin(), form->Doc().FontBuf.end()), big);
        QCOMPARE(Text(form->Doc().FileName), Text(Path("big.fnt")));
        QCOMPARE(form->windowTitle(), Text(Path("big.fnt")) + " [256chr] - Rastrel");

        // Valid among 256 characters but out of range among 96, so opening the small font has to
        // bring it back to 0.
        form->Doc().CurChr = 200;
        DriveBrowser("small.fnt", "Button1");
        form->Open1Click();
        QCOMPARE(form->Doc().ChrCount, 96);
        QCOMPARE(form->Doc().CurChr, 0);
        QCOMPARE(ClientHeight(*form), 251);
        QCOMPARE(Bytes(form->Doc().FontBuf.begin(), form->Doc().FontBuf.begin() + 768), small);
        // The buffer keeps its 2048 bytes whatever the count. Leftovers of the large font past
        // byte 768 would otherwise turn up again as characters.
        for (size_t i = 768; i < 2048; ++i)
            QCOMPARE(form->Doc().FontBuf[i], uint8_t(0));
        // The clipboard belongs to the editor and not to the font, so opening files leaves it
        // alone.
        QCOMPARE(form->Doc().ChrClipboard[0], uint8_t(3));
        QVERIFY(seam::asked().empty());
    }

    void openRefusesOtherSizes_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("1000 bytes") << 1000;
        QTest::newRow("empty") << 0;
    }

    // The size is checked again when the file is read, not just when the browser lists it. The
    // refusal comes after the question on unsaved changes, and answering No there does not yet
    // give up the font.
    void openRefusesOtherSizes()
    {
        QFETCH(int, size);
        PutFile(Path("f.fnt"), Pattern(768, 1));
        auto form = MakeForm();
        Edit(*form);
        // Listed as a font, then changed on disk before Open is pressed.
        const std::string path = Path("f.fnt");
        seam::setNextAnswer(MsgAnswer::No);
        // Path and size are captured by copy. A size of 0 leaves an empty file, which is refused
        // with the same message as 1000 bytes.
        DriveBrowser("f.fnt", "Button1", [=] { PutFile(path, Bytes(static_cast<size_t>(size), 0)); });
        form->Open1Click();
        QCOMPARE(AskedTexts(), (QStringList{"File was changed. Save?", "File size must be 768 or 2048 byte"}));
        QCOMPARE(seam::asked()[1].caption, QStringLiteral("Error"));
        QCOMPARE(seam::asked()[1].icon, MsgIcon::Error);
        QCOMPARE(seam::asked()[1].buttons, MsgButtons::Ok);
        QCOMPARE(form->Doc().FileName, std::string("(Untitled)"));
        // The edit is still unsaved, although the user chose to go on without saving: the old font
        // is replaced only by one that was really read.
        QCOMPARE(form->Doc().Changed, 1);
    }

    void openCancelledOrVanishedChangesNothing()
    {
        PutFile(Path("f.fnt"), Pattern(768, 1));
        auto form = MakeForm();
        Edit(*form);
        // Taken after the edit, so it carries the "*". The check for it further down keeps these
        // comparisons from passing on a title that never had one.
        const QString title = form->windowTitle();
        DriveBrowser("f.fnt", "Button2");
        form->Open1Click();
        QCOMPARE(form->windowTitle(), title);
        QVERIFY(title.contains('*'));

        const std::string path = Path("f.fnt");
        DriveBrowser("f.fnt", "Button1", [=] { unlink(path.c_str()); });
        form->Open1Click();
        QCOMPARE(form->windowTitle(), title);
        QCOMPARE(AskedTexts(), (QStringList{"File was changed. Save?", "File was changed. Save?"}));
    }

    void saveAsksBeforeOverwriting()
    {
        PutFile(Path("f.fnt"), Pattern(768, 1));
        auto form = MakeForm();
        DriveBrowser("f.fnt", "Button1");
        form->Open1Click();
        // Past the 768 bytes that 96 characters take. If a save wrote the whole buffer, the
        // comparison with `want` would fail on the length.
        form->Doc().FontBuf[1000] = 0xAA;  // never part of a 96-character file
        Edit(*form);

        // No must leave both sides alone: the bytes on disk and the mark that the font is unsaved.
        seam::setNextAnswer(MsgAnswer::No);
        form->Save1Click();
        QCOMPARE(AskedTexts(), QStringList{"File already exists. Overwrite?"});
        QCOMPARE(FileBytes(Path("f.fnt")), Pattern(768, 1));
        QVERIFY(form->windowTitle().contains('*'));

        seam::setNextAnswer(MsgAnswer::Yes);
        // The shortcut has to reach the same save as the menu command, with the same question
        // before it.
        QTest::keyClick(form->Canvas(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(seam::asked().size(), size_t(2));
        Bytes want = Pattern(768, 1);
        std::fill(want.begin(), want.begin() + 8, 0);  // the cut glyph 0
        QCOMPARE(FileBytes(Path("f.fnt")), want);
        QCOMPARE(form->Doc().Changed, 0);
        QCOMPARE(form->windowTitle(), Text(Path("f.fnt")) + " [96chr] - Rastrel");
    }

    void failedSaveSaysWhyAndKeepsTheStar()
    {
        PutFile(Path("ro.fnt"), Pattern(2048, 1));
        auto form = MakeForm();
        DriveBrowser("ro.fnt", "Button1");
        form->Open1Click();
        // Made read-only after it was opened, so the failure comes from the write. This needs a
        // user bound by permission bits, which root is not.
        chmod(Path("ro.fnt").c_str(), 0444);
        Edit(*form);
        seam::setNextAnswer(MsgAnswer::Yes);
        form->Save1Click();
        // The overwrite question comes first and the error second: the write is not tried until
        // the user has agreed to it.
        QCOMPARE(seam::asked().size(), size_t(2));
        const AskedMessage &error = seam::asked()[1];
        QCOMPARE(error.caption, QStringLiteral("Error"));
        QCOMPARE(error.icon, MsgIcon::Error);
        QVERIFY2(error.text.contains(Text(Path("ro.fnt"))), qPrintable(error.text));
        // The system's own text for EACCES, so it is expected in English.
        QVERIFY2(error.text.contains(QStringLiteral("Permission denied")), qPrintable(error.text));
        QCOMPARE(form->Doc().Changed, 1);
        QVERIFY(form->windowTitle().contains('*'));
        QCOMPARE(FileBytes(Path("ro.fnt")), Pattern(2048, 1));
    }

    void saveAsNewAndExistingNames()
    {
        PutFile(Path("old.fnt"), Pattern(2048, 9));
        auto form = MakeForm();
        form->New256chr1Click();
        Edit(*form);

        seam::setNextFileName(Text(Path("new.fnt")));
        form->SaveAs1Click();
        // Neither step has cause to ask: the New found an unchanged font, and no file called
        // new.fnt existed yet.
        QVERIFY(seam::asked().empty());
        QCOMPARE(FileBytes(Path("new.fnt")).size(), size_t(2048));
        QCOMPARE(form->Doc().Changed, 0);

        Edit(*form);
        seam::setNextFileName(Text(Path("old.fnt")));
        seam::setNextAnswer(MsgAnswer::No);
        form->SaveAs1Click();
        QCOMPARE(AskedTexts(), QStringList{"File already exists. Overwrite?"});
        // back() is the latest request. The dialog offers the name the font was last saved under.
        QCOMPARE(seam::saveRequests().back().initialName, Text(Path("new.fnt")));
        QCOMPARE(FileBytes(Path("old.fnt")), Pattern(2048, 9));
        // Refused: the font keeps its name and its "*", so the next Save
        // writes the file it came from, not the one refused.
        QCOMPARE(form->windowTitle(), Text(Path("new.fnt")) + "* [256chr] - Rastrel");
        seam::setNextAnswer(MsgAnswer::Yes);
        form->Save1Click();
        QCOMPARE(FileBytes(Path("old.fnt")), Pattern(2048, 9));
        QVERIFY(FileBytes(Path("new.fnt")) == Bytes(form->Doc().FontBuf.begin(), form->Doc().FontBuf.end()));
        QCOMPARE(form->Doc().Changed, 0);

        // A Save As that fails keeps the name, and the saved state stays the
        // one written: undoing the edit made since comes back to it.
        Edit(*form);
        // The missing folder makes the write fail by itself, and as there is no file there, no
        // overwrite question comes before the error.
        seam::setNextFileName(Text(Path("no such folder/lost.fnt")));
        form->SaveAs1Click();
        QCOMPARE(seam::asked().back().caption, QStringLiteral("Error"));
        QCOMPARE(form->Doc().FileName, Path("new.fnt"));
        QCOMPARE(form->windowTitle(), Text(Path("new.fnt")) + "* [256chr] - Rastrel");
        // Undo returns to the state last written to new.fnt, so the "*" goes. Had the failed save
        // moved that mark to the edited font, this undo would set the "*" instead.
        form->Undo1->trigger();
        QCOMPARE(form->windowTitle(), Text(Path("new.fnt")) + " [256chr] - Rastrel");

        // Cancelling the dialog changes nothing, not even the title.
        form->SaveAs1Click();
        // No file name is queued any more, so the dialog counts as cancelled.
        QCOMPARE(form->Doc().FileName, Path("new.fnt"));
    }

    // A file that something else wrote or replaced after it was opened or
    // saved here is overwritten only after a question; No leaves it.
    void saveAsksWhenTheFileChangedOnDisk_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("rewritten in place, same size, another time") << 0;
        QTest::newRow("replaced by another file") << 1;
        QTest::newRow("grown") << 2;
    }

    void saveAsksWhenTheFileChangedOnDisk()
    {
        QFETCH(int, how);
        PutFile(Path("f.fnt"), Pattern(768, 1));
        auto form = MakeForm();
        DriveBrowser("f.fnt", "Button1");
        form->Open1Click();
        Edit(*form);
        // Saved once: the file as this save left it is what the next Save compares with.
        seam::setNextAnswer(MsgAnswer::Yes);
        form->Save1Click();
        QCOMPARE(AskedTexts(), QStringList{"File already exists. Overwrite?"});
        Edit(*form);

        // Seed 2 differs from the file in every byte, so whether it was overwritten shows at once.
        Bytes theirs = Pattern(768, 2);
        if (how == 0) {
            PutFile(Path("f.fnt"), theirs);
            // The first entry is the access time, left as it is by UTIME_OMIT; the second is the
            // modification time. It is set to a fixed moment long past, because a rewrite right
            // after the save could otherwise carry the same time.
            const timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
            QCOMPARE(utimensat(AT_FDCWD, Path("f.fnt").c_str(), times, 0), 0);
        } else if (how == 1) {
            // Renaming puts a different file under the old name with the same size, so size alone
            // can't reveal the change.
            PutFile(Path("theirs.tmp"), theirs);
            QCOMPARE(rename(Path("theirs.tmp").c_str(), Path("f.fnt").c_str()), 0);
        } else {
            theirs = Pattern(2048, 2);
            PutFile(Path("f.fnt"), theirs);
        }

        // One answer is enough: No to the question about the disk ends the save before the usual
        // overwrite question.
        seam::setNextAnswer(MsgAnswer::No);
        form->Save1Click();
        QCOMPARE(AskedTexts().mid(1), QStringList{"File was changed on disk. Overwrite?"});
        QCOMPARE(FileBytes(Path("f.fnt")), theirs);
        QVERIFY(form->windowTitle().contains('*'));

        // Two answers, because agreeing to the change on disk does not stand in for the overwrite
        // question that follows it.
        seam::setNextAnswer(MsgAnswer::Yes);
        seam::setNextAnswer(MsgAnswer::Yes);
        form->Save1Click();
        QCOMPARE(AskedTexts().mid(2), (QStringList{"File was changed on disk. Overwrite?",
                                                    "File already exists. Overwrite?"}));
        // Also holds for the grown file: saving 96 characters over 2048 bytes must cut it back to
        // 768.
        QCOMPARE(FileBytes(Path("f.fnt")).size(), size_t(768));
        QCOMPARE(form->Doc().Changed, 0);
        // Written by this editor: the next Save asks only what every Save asks.
        Edit(*form);
        seam::setNextAnswer(MsgAnswer::Yes);
        form->Save1Click();
        // Four questions came before: one at the first save, one at the refused save and two at
        // the next.
        QCOMPARE(AskedTexts().mid(4), QStringList{"File already exists. Overwrite?"});
    }

    void namesThatAreNotUtf8KeepTheirBytes()
    {
        mkdir(Path("d\xe9").c_str(), 0755);
        // Neither 0xE9 before "/" nor 0xFF can occur there in valid UTF-8. A hex escape runs on as
        // long as hex digits follow, so "/" and "." also serve to end these two.
        const std::string odd = Path("d\xe9/f\xff.fnt");
        PutFile(odd, Pattern(768, 4));
        // The browser lists the current folder, so this is what puts the odd name in front of
        // DriveBrowser().
        QVERIFY(ChangeDirectory(Path("d\xe9")));
        auto form = MakeForm();
        DriveBrowser("f\xff.fnt", "Button1");
        form->Open1Click();
        // Compared as bytes: decoding both sides could make two different names look the same.
        QCOMPARE(form->Doc().FileName, odd);
        Edit(*form);
        seam::setNextAnswer(MsgAnswer::Yes);
        form->Save1Click();
        Bytes want = Pattern(768, 4);
        std::fill(want.begin(), want.begin() + 8, 0);
        QCOMPARE(FileBytes(odd), want);

    }

    // The real save dialog, in a folder whose name is not UTF-8: it opens in
    // the font's folder offering the font's name, and what is chosen there
    // keeps the folder's bytes, to and from that folder.
    void saveAsWithTheRealDialogInAFolderThatIsNotUtf8()
    {
        const std::string folder = Path("d\xe9");
        mkdir(folder.c_str(), 0755);
        const std::string odd = folder + "/f\xff.fnt";
        PutFile(odd, Pattern(768, 4));
        QVERIFY(ChangeDirectory(folder));
        auto form = MakeForm();
        // From here on Save As opens Qt's dialog in place of the queued file names.
        seam::setRealSaveDialog(true);

        // An untitled font: the dialog opens in the current folder.
        Edit(*form);
        // A failed check inside the callback returns from the callback alone, and a callback that
        // never runs checks nothing. The flag is tested afterwards so that a dialog that never
        // appeared fails the test.
        bool shown = false;
        // Has to be set up before SaveAs1Click(), which comes back only when the dialog is
        // finished.
        WhenFileDialogShows([&](QFileDialog &dialog) {
            shown = true;
            QVERIFY(SameFile(QFile::encodeName(dialog.directory().absolutePath()), folder));
            // Typed without a suffix: the dialog adds its default one, giving new.fnt.
            SaveAs(dialog, "new");
        });
        form->SaveAs1Click();
        QVERIFY(shown);
        QCOMPARE(form->Doc().FileName, folder + "/new.fnt");
        QCOMPARE(FileBytes(folder + "/new.fnt").size(), size_t(768));
        QCOMPARE(form->Doc().Changed, 0);

        DriveBrowser("f\xff.fnt", "Button1");
        form->Open1Click();
        QCOMPARE(form->Doc().FileName, odd);
        Edit(*form);
        Bytes want = Pattern(768, 4);
        std::fill(want.begin(), want.begin() + 8, 0);

        // The name offered, taken as it is.
        shown = false;
        WhenFileDialogShows([&](QFileDialog &dialog) {
            shown = true;
            QVERIFY(SameFile(QFile::encodeName(dialog.directory().absolutePath()), folder));
            const auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QCOMPARE(name->text(), Text("f\xff.fnt"));
            SaveAs(dialog, name->text());
        });
        seam::setNextAnswer(MsgAnswer::Yes);
        form->SaveAs1Click();
        QVERIFY(shown);
        QCOMPARE(AskedTexts(), QStringList{"File already exists. Overwrite?"});
        // The offered text was put back unchanged and must come out as the font's original bytes,
        // although in a UTF-8 locale decoding 0xFF for display does not keep it.
        QCOMPARE(form->Doc().FileName, odd);
        QCOMPARE(FileBytes(odd), want);

        // Another name typed in the same folder.
        Edit(*form);
        WhenFileDialogShows([&](QFileDialog &dialog) { SaveAs(dialog, "g"); });
        form->SaveAs1Click();
        QCOMPARE(form->Doc().FileName, folder + "/g.fnt");
        // `want` still fits after the second edit: character 0 was already zero, so cutting it
        // again leaves the same bytes.
        QCOMPARE(FileBytes(folder + "/g.fnt"), want);
        // Ctrl+S goes on writing there.
        Edit(*form);
        seam::setNextAnswer(MsgAnswer::Yes);
        QTest::keyClick(form->Canvas(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(form->Doc().Changed, 0);
    }

    // A font listed in a folder whose path, with the font's name, is longer
    // than the system takes: Open says so rather than doing nothing.
    void openOfANameTooLongSaysWhy()
    {
        std::string deep = dir_;
        const std::string step(200, 'd');
        // Each step adds 201 characters and stays short enough for mkdir to take the full path.
        // With a PATH_MAX of 4096 the loop ends at 3894 characters or more, so a slash and the
        // 244-character name bring the total to at least 4139.
        while (deep.size() + 1 + step.size() < PATH_MAX - 1) {
            deep += "/" + step;
            QVERIFY(mkdir(deep.c_str(), 0755) == 0);
        }
        // From inside the folder the font can be written by its bare name, which is within the
        // limit even though its full path is not.
        QVERIFY(ChangeDirectory(deep));
        const std::string name = std::string(240, 'f') + ".fnt";
        PutFile(name, Pattern(768, 5));
        // A destructor, so that the font is removed also when a failed check returns early. It
        // relies on the current folder still being the deep one.
        struct Unlink {
            std::string name;
            ~Unlink() { unlink(name.c_str()); }  // relative: the full path is too long to remove
        } unlinkFont{name};
        // Makes sure the path really is too long; otherwise the open below would be tested on an
        // ordinary name.
        QVERIFY(deep.size() + 1 + name.size() >= PATH_MAX);

        auto form = MakeForm();
        DriveBrowser(name, "Button1");
        form->Open1Click();
        QCOMPARE(seam::asked().size(), size_t(1));
        const AskedMessage &error = seam::asked()[0];
        QCOMPARE(error.caption, QStringLiteral("Error"));
        QVERIFY2(error.text.startsWith(QStringLiteral("Cannot open")), qPrintable(error.text));
        // Looks for the system's reason in the message. On failure only the last 80 characters are
        // printed, because the message can hold the whole long path.
        QVERIFY2(error.text.contains(QString::fromLocal8Bit(std::strerror(ENAMETOOLONG))),
                 qPrintable(error.text.right(80)));
        QCOMPARE(form->Doc().FileName, std::string("(Untitled)"));
    }

    // The two windows show both sides: an unchanged font closes without a word, a changed one
    // after a question, where No still lets the window close.
    void closeAsksWhenChanged()
    {
        auto form = MakeForm();
        form->close();
        QVERIFY(seam::asked().empty());

        auto changed = MakeForm();
        Edit(*changed);
        seam::setNextAnswer(MsgAnswer::No);
        QVERIFY(changed->close());
        QCOMPARE(AskedTexts(), QStringList{"File was changed. Save?"});
        QVERIFY(!changed->isVisible());
    }
};

// Supplies main() with a QApplication, which the widgets need. The include after it brings in the
// meta-object code for the class, needed here because a Q_OBJECT class is defined in a source file
// and not in a header.
QTEST_MAIN(FileCommandsTest)
#include "files_commands_test.moc"
