// Import and Export through the File menu: every readable format comes in
// untitled after the question on unsaved changes, every format goes out as
// the core's writers write it, and neither touches what it must not.

#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <sys/stat.h>

#include "GuiTestSupport.h"
#include "core/Directories.h"
#include "core/FontFile.h"
#include "core/Font.h"
#include "formats/FormatRegistry.h"
#include "formats/Gzip.h"
#include "support/FileBytes.h"
#include "support/FontSamples.h"
#include "support/ScratchDir.h"
#include "window/main/ClientArea.h"
#include "window/dialogs/FormatOptionsDialog.h"
#include "window/main/MainWindow.h"
#include "window/components/MessageSeam.h"
#include "window/main/RecentFiles.h"

using namespace rastrel;
using testsupport::Bytes;
using testsupport::FileBytes;

// Lets a QVariant hold OptionValues, which the export table needs for its "options" column and
// QFETCH needs to read it back. It stands outside any namespace and names the type in full because
// the macro specializes a Qt template.
Q_DECLARE_METATYPE(rastrel::OptionValues)

namespace {

// Passes the size along with the bytes, so contents with a zero byte in the middle, such as the
// PSF headers in the tables below, reach the disk whole rather than ending at the zero.
void Put(const std::string &path, const QByteArray &bytes)
{
    testsupport::PutFile(path, bytes.constData(), static_cast<size_t>(bytes.size()));
}

// Decodes as Qt decodes file names, not as plain UTF-8, so a path with odd bytes can be typed into
// a dialog and encoded back to the same bytes. The expected message texts go through it too, so
// both sides of those comparisons are decoded alike.
QString Text(const std::string &path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

// Dereferences the lookup's result unchecked, so `name` has to be the name of a registered format.
const FormatDescriptor &Named(const char *name) { return *FormatByName(name); }

// The seam picks a filter by its text, so the tests build that text with the same NameFilter that
// importFilters expects the dialog's list to be made of.
QString FilterOf(const char *format) { return QString::fromStdString(NameFilter(Named(format))); }

// Flags are given with an empty text, as in {"gzip", ""}: that the name is present is what counts,
// not its value.
OptionValues Values(std::initializer_list<std::pair<std::string, std::string>> values)
{
    OptionValues options;
    for (const auto &[name, value] : values)
        options.Set(name, value);
    return options;
}

// A options dialog as the test saw it: its name, its format line and its rows.
struct ShownDialog {
    QString name;
    QString format;
    QStringList rows;  // object names of the rows shown, in order
    QString leftOut;   // the export's note on what the file cannot hold, when shown
};

// Sets the rows named in `settings` (spin box: value, combo box: the item
// whose data is the value as text, check box, line edit), then OK or Cancel.
void FillDialog(QDialog &dialog, const QVariantMap &settings)
{
    // A QVariantMap runs in the order of its keys, not as the table wrote it: {"offset", "count"}
    // sets "count" first. Settings whose result depends on the order they are made in cannot be
    // expressed this way.
    for (auto it = settings.begin(); it != settings.end(); ++it) {
        QWidget *row = dialog.findChild<QWidget *>(it.key());
        // Stops the whole run, since a setting that was skipped would leave the test checking the
        // defaults while it claims to check something else.
        if (row == nullptr)
            qFatal("the options dialog has no row %s", qPrintable(it.key()));
        // The first cast that fits decides how the value is read from the QVariant, so psf-version
        // can be given as the number 1 and still match a combo box item whose data is "1". A combo
        // box without such an item gets index -1, which is no selection.
        if (auto *spin = qobject_cast<QSpinBox *>(row))
            spin->setValue(it.value().toInt());
        else if (auto *combo = qobject_cast<QComboBox *>(row))
            combo->setCurrentIndex(combo->findData(it.value().toString()));
        else if (auto *check = qobject_cast<QCheckBox *>(row))
            check->setChecked(it.value().toBool());
        else if (auto *edit = qobject_cast<QLineEdit *>(row))
            edit->setText(it.value().toString());
    }
}

}  // namespace

// The tests share one pattern. First the answers are laid ready in the seam: the file to choose,
// the reply to a question, and through AnswerOptions what to do with the options dialog. Then the
// menu action is triggered, which runs through all its dialogs before it returns. Last come the
// checks on what the seam recorded, on dialogs_, on the document and on the files in dir_. A slot
// ending in _data fills the table for the slot of the same name.
class ImportExportTest : public QObject {
    Q_OBJECT

private:
    FolderPerTest folders_{"rastrel-import"};
    // The folder of the running test, without a slash at its end; Path adds it. init sets it anew,
    // so no path may be kept from one test to the next.
    std::string dir_;
    // The options dialogs seen since the last AnswerOptions, which empties it. Tests that install
    // a dialog driver of their own add nothing here.
    std::vector<ShownDialog> dialogs_;

    std::string Path(const std::string &name) const { return dir_ + "/" + name; }

    // Writes `font` as `name` with the core's writer for its extension.
    std::string Write(const std::string &name, const Font &font, const OptionValues &options = {})
    {
        // The extension lookup is dereferenced unchecked, so `name` needs an extension a format
        // claims; that is why the .dat files of the import tests are written with Put instead. A
        // folder in `name` has to exist already. Failure ends the run, as no test could go on
        // without its input.
        std::string error;
        const std::string path = Path(name);
        if (!ExportFontFile(path, *FormatByExtension(name), font, options, error))
            qFatal("cannot write %s: %s", path.c_str(), error.c_str());
        return path;
    }

    // The options dialog, when it shows, gets `settings` and then OK (or Cancel).
    void AnswerOptions(const QVariantMap &settings = {}, bool ok = true)
    {
        // Starts the count afresh, so a later check on dialogs_.size() speaks of the dialogs since
        // this call, and an export without a dialog is seen as an empty list even when an earlier
        // one in the same test had one.
        dialogs_.clear();
        // `settings` and `ok` are captured by value because the driver runs later, when the dialog
        // comes up, long after this function has returned.
        seam::setDialogDriver([this, settings, ok](QDialog &dialog) {
            ShownDialog shown{dialog.objectName(), {}, {}, {}};
            if (auto *format = dialog.findChild<QLabel *>(QStringLiteral("FormatLabel")))
                shown.format = format->text();
            // This list, not the dialog's layout, sets the order in which rows are recorded, so
            // the expected rows in the tables have to follow it: "count" before "take-from",
            // "name" before "scan". A row not listed here goes unrecorded, and a new option has to
            // be added before a test can expect it.
            for (const char *row : {"offset", "columns", "count", "psf-version", "name", "scan", "bit-order", "invert",
                                    "binary", "c-standard", "progmem", "storage", "asm-syntax", "codes",
                                    "load-address", "scale", "first-code", "take-from", "gzip"})
                if (dialog.findChild<QWidget *>(QString::fromLatin1(row)))
                    shown.rows << QString::fromLatin1(row);
            // The rows are set before the note is read, because the note follows the options:
            // copy1.psf gets its note about PSF 1 once psf-version is 1. isVisibleTo asks whether
            // the note would show within the dialog, which has an answer even while the dialog
            // itself is not on the screen.
            FillDialog(dialog, settings);
            if (auto *note = dialog.findChild<QLabel *>(QStringLiteral("LeftOutNote")); note && note->isVisibleTo(&dialog))
                shown.leftOut = note->text();
            dialogs_.push_back(shown);
            return ok ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
    }

    // A window with a raw 256-character font opened from a file and one
    // undoable edit made, so Changed is 1.
    // What the raw import options show of a file, the dialog accepted as it opens.
    struct ShownOffset {
        // -1 is a real offset value, the one that stands for the whole file, so -2 marks that no
        // dialog was seen.
        int value = -2;
        int maximum = -2;
        QString format;
    };
    ShownOffset ImportWatchingTheOffset(TForm1 &form, const std::string &path)
    {
        ShownOffset shown;
        seam::setNextOpenFile(QByteArray::fromStdString(path));
        // Only looks and accepts, leaving each row as the dialog set it. The row and the label are
        // used without a null check, so `path` has to be a file that is read as raw.
        seam::setDialogDriver([&](QDialog &dialog) {
            auto *offset = dialog.findChild<QSpinBox *>("offset");
            shown.value = offset->value();
            shown.maximum = offset->maximum();
            shown.format = dialog.findChild<QLabel *>("FormatLabel")->text();
            return int(QDialog::Accepted);
        });
        form.Import1->trigger();
        return shown;
    }

    std::unique_ptr<TForm1> EditedForm()
    {
        // The file lands in dir_ itself, so a test that expects the folder to be empty starts from
        // MakeForm instead. Its name also matters to the export dialog's test, which expects
        // "opened" to be offered.
        const std::string opened = Write("opened.fnt", testsupport::RandomFont(256, 5));
        auto form = MakeForm();
        form->OpenFromCommandLine(opened);
        // A character other than the first is made current, so that the return to 0 after an
        // import can be seen. The Delete key then makes the one edit that sets Changed to 1 and
        // enables Undo.
        form->Doc().CurChr = 7;
        QTest::keyClick(form->Canvas(), Qt::Key_Delete);
        return form;
    }

private slots:
    void initTestCase()
    {
        ScratchConfigFolder();  // before anything reads the settings
        // Registers the type at run time as well, before the first table with an OptionValues
        // column is built.
        qRegisterMetaType<OptionValues>();
    }
    // Qt Test calls this before each test and before each row of its table, so one row's files and
    // recent entries are not there for the next. dir_ can be read only after Enter has made the
    // folder.
    void init()
    {
        QVERIFY(folders_.Enter());
        dir_ = folders_.Dir();
        recent::Clear();
    }

    void menuItems()
    {
        auto form = MakeForm();
        QCOMPARE(form->Import1->text(), QStringLiteral("&Import..."));
        QCOMPARE(form->Export1->text(), QStringLiteral("Ex&port..."));
        QVERIFY(form->Import1->shortcut().isEmpty());
        QVERIFY(form->Export1->shortcut().isEmpty());
    }

    void importEachReadableFormat_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("filter");  // empty: the dialog's first, every font file
        QTest::addColumn<QStringList>("rows");
        // What is offered depends on the format read: raw bytes need an offset, a picture needs
        // its grid and colours explained, and a format that carries its own structure needs just
        // the choice of characters. Both names are in the order AnswerOptions records them.
        const QStringList codes{"count", "take-from"};
        const QStringList raw{"offset", "count", "take-from"};
        const QStringList sheet{"columns", "count", "invert", "scale", "take-from"};
        QTest::newRow("psf") << "font.psf" << 256 << "" << codes;
        QTest::newRow("psf 1") << "font1.psf" << 256 << FilterOf("psf") << codes;
        QTest::newRow("psf.gz") << "font.psf.gz" << 256 << "" << codes;
        QTest::newRow("bdf") << "font.bdf" << 256 << "" << codes;
        QTest::newRow("bdf, 96 characters") << "font.bdf" << 96 << FilterOf("bdf") << codes;
        QTest::newRow("png") << "font.png" << 256 << "" << sheet;
        QTest::newRow("bmp, 96 characters") << "font.bmp" << 96 << FilterOf("bmp") << sheet;
        QTest::newRow("raw .bin") << "font.bin" << 256 << "" << raw;
        QTest::newRow("raw of another name") << "font.dat" << 96 << "All files (*)" << raw;
        // Raw bytes that begin like a PSF font: only the Raw filter reads them as raw.
        QTest::newRow("raw that looks like PSF") << "psf-like.dat" << 256 << FilterOf("raw") << raw;
    }

    void importEachReadableFormat()
    {
        QFETCH(QString, name);
        QFETCH(int, count);
        QFETCH(QString, filter);
        QFETCH(QStringList, rows);
        Font font = testsupport::RandomFont(count, 11);
        // The two bytes are the PSF 1 magic number. They are put into the font itself and not just
        // into the file, so the comparison of the imported font with `font` still holds for every
        // byte.
        if (name.startsWith("psf-like")) {
            font.bytes[0] = 0x36;
            font.bytes[1] = 0x04;
        }
        OptionValues written;
        if (name == "font1.psf")
            written.Set("psf-version", "1");
        std::string path;
        if (name.endsWith(".dat")) {
            path = Path(name.toStdString());
            // A raw font is 8 bytes a character with nothing around them: 96 characters make 768
            // bytes, 256 make 2048. The size alone tells the reader which of the two it is.
            Put(path, QByteArray(reinterpret_cast<const char *>(font.bytes.data()), 8 * count));
        } else {
            path = Write(name.toStdString(), font, written);
        }

        // An edited font brings up the question on unsaved changes, and the No below lets the
        // import go on without a save. The copy of the document taken here is what Undo has to
        // bring back.
        auto form = EditedForm();
        QVERIFY(form->Undo1->isEnabled());
        const FontDocument edited = form->Doc();
        seam::setNextAnswer(MsgAnswer::No);
        seam::setNextOpenFile(QByteArray::fromStdString(path), filter);
        AnswerOptions();
        form->Import1->trigger();

        QCOMPARE(AskedTexts(), QStringList{"File was changed. Save?"});
        QCOMPARE(seam::openRequests().size(), size_t(1));
        QCOMPARE(seam::openRequests()[0].title, QStringLiteral("Import font"));
        QCOMPARE(dialogs_.size(), size_t(1));
        QCOMPARE(dialogs_[0].name, QStringLiteral("ImportOptionsDialog"));
        QCOMPARE(dialogs_[0].rows, rows);
        QCOMPARE(FontOf(form->Doc()), font);
        QCOMPARE(form->Doc().FileName, std::string(kUntitled));
        QCOMPARE(form->Doc().CurChr, 0);
        // The font replaced had 256 characters, so the rows with 96 show that the canvas is
        // resized along with the document and does not keep its former height.
        QCOMPARE(form->Canvas()->height(), count == 256 ? 341 : 251);
        QCOMPARE(recent::Files().value(0), QByteArray::fromStdString(path));
        // The import is one step: not saved anywhere as a raw font, and undone
        // back to the font it replaced.
        QCOMPARE(form->Doc().Changed, 1);
        QCOMPARE(form->windowTitle(), QStringLiteral("(Untitled)* [%1chr] - Rastrel").arg(count));
        QCOMPARE(form->Undo1->text(), QStringLiteral("U&ndo Import"));
        form->Undo1->trigger();
        // The count is compared along with the buffer, since an import of 96 characters over 256
        // changes both, and an undo that restored the bytes alone would leave the wrong number of
        // characters.
        QVERIFY(form->Doc().FontBuf == edited.FontBuf);
        QCOMPARE(form->Doc().ChrCount, edited.ChrCount);
        form->Redo1->trigger();
        QCOMPARE(FontOf(form->Doc()), font);

        // Save asks for a name rather than writing over the imported file.
        const Bytes before = FileBytes(path);
        form->Save1Click();
        QCOMPARE(seam::saveRequests().size(), size_t(1));
        QCOMPARE(FileBytes(path), before);
    }

    // The filters: every font file first, one per readable format, every file.
    void importFilters()
    {
        auto form = MakeForm();
        // No file is laid ready; the test needs just the request that the open dialog was asked
        // with.
        form->Import1->trigger();
        QCOMPARE(seam::openRequests().size(), size_t(1));
        const QStringList filters = seam::openRequests()[0].filters;
        QStringList expected;
        for (const FormatDescriptor *format : AllFormats())
            if (format->Readable())
                expected << QString::fromStdString(NameFilter(*format));
        // Leaves out the first and the last filter, which are checked on their own below: with n
        // readable formats the list has n + 2 entries. The comparison holds the formats to the
        // order of AllFormats.
        QCOMPARE(filters.mid(1, filters.size() - 2), expected);
        QVERIFY(filters.front().startsWith(QStringLiteral("Font files (*.fnt ")));
        // The spaces on both sides make this a pattern of its own, and not the tail of another
        // one.
        QVERIFY(filters.front().contains(QStringLiteral(" *.psf.gz ")));
        QCOMPARE(filters.back(), QStringLiteral("All files (*)"));
    }

    // What the options dialog sets reaches the reader.
    void importOptionsReachTheReader_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QVariantMap>("settings");
        QTest::addColumn<QByteArray>("expected");  // the font's 768 or 2048 bytes
        const Font font = testsupport::PatternFont(256);
        const QByteArray all(reinterpret_cast<const char *>(font.bytes.data()), 2048);
        // The font lies at 100 in a file of 100 + 2048 + 300 = 2448 bytes. The fillers differ, so
        // a read that starts too early brings in 'x' and one that runs too far brings in 'y'.
        const QByteArray dump = QByteArray(100, 'x') + all + QByteArray(300, 'y');
        QTest::newRow("raw, offset") << "rom.bin" << dump << QVariantMap{{"offset", 100}} << all;
        // With an offset the 96 characters are the first 96 * 8 = 768 bytes from there on,
        // whatever codes they will have. Compare the row without an offset below.
        QTest::newRow("raw, offset and 96 characters")
            << "rom.bin" << dump << QVariantMap{{"offset", 100}, {"count", 96}} << all.left(768);
        QTest::newRow("raw, 96 characters from code 0")
            << "rom.bin" << all << QVariantMap{{"count", 96}, {"take-from", 0}} << all.left(768);
        // A whole file of 2048 bytes is a font with codes 0-255, and 96 characters are taken at
        // their usual codes, 32-127. They begin at byte 32 * 8 = 256, hence mid(256, 768).
        QTest::newRow("raw, 96 characters at the usual codes")
            << "rom.bin" << all << QVariantMap{{"count", 96}} << all.mid(256, 768);
        // Code 64 begins at byte 64 * 8 = 512 of the font, and 96 characters are 768 bytes from
        // there.
        QTest::newRow("psf, 96 characters from code 64")
            << "font.psf" << QByteArray() << QVariantMap{{"count", 96}, {"take-from", 64}} << all.mid(512, 768);
        QTest::newRow("png, 16 columns") << "font.png" << QByteArray() << QVariantMap{{"columns", 16}} << all;
    }

    void importOptionsReachTheReader()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QVariantMap, settings);
        QFETCH(QByteArray, expected);
        std::string path = Path(name.toStdString());
        // No bytes in the table means that the core writes the font in the format of the file's
        // name; the raw rows bring their own bytes.
        if (bytes.isEmpty())
            Write(name.toStdString(), testsupport::PatternFont(256));
        else
            Put(path, bytes);
        auto form = MakeForm();
        seam::setNextOpenFile(QByteArray::fromStdString(path));
        AnswerOptions(settings);
        form->Import1->trigger();
        const Font got = FontOf(form->Doc());
        // The length compared is 8 * got.count, so a wrong number of characters fails here as well
        // as a wrong byte.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(got.bytes.data()), 8 * got.count), expected);
    }

    // The raw options open on what the file's size suggests.
    void rawOffsetStartsFromTheSize_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("offset");
        // -1 stands for the whole file and is offered where the size is just that of a raw font,
        // 96 * 8 or 256 * 8. For 5000 bytes the whole file cannot be a font, so the offset starts
        // at 0.
        QTest::newRow("768 bytes: the whole file") << 768 << -1;
        QTest::newRow("2048 bytes: the whole file") << 2048 << -1;
        QTest::newRow("a larger dump: from its start") << 5000 << 0;
    }

    void rawOffsetStartsFromTheSize()
    {
        QFETCH(int, size);
        QFETCH(int, offset);
        const std::string path = Path("dump.bin");
        // Every byte is the same, so nothing but the size can decide what the options suggest.
        Put(path, QByteArray(size, '\x55'));
        auto form = MakeForm();
        const ShownOffset shown = ImportWatchingTheOffset(*form, path);
        QCOMPARE(shown.value, offset);
        QCOMPARE(shown.maximum, size);
        QCOMPARE(shown.format, QStringLiteral("Raw font dump, %1 bytes").arg(size));
        // The dialog is accepted as it opened, so this also shows the count that goes with the
        // size: 96 characters for 768 bytes, and 256 both for 2048 and, from the start, for 5000.
        QCOMPARE(form->Doc().ChrCount, size == 768 ? 96 : 256);
    }

    // A compressed file's options are those of what it unpacks to: its
    // size, what that size suggests, and the offset's range.
    void compressedFilesOfferTheUnpackedSize()
    {
        const std::string path = Path("packed.fnt.gz");
        // 768 bytes unpacked are a whole font of 96 characters, so the offset should stand at -1.
        // The packed length is another number, and taking it for the size would fail each of the
        // checks below.
        const QByteArray font(768, '\x3c');
        const Bytes packed = GzipBytes(reinterpret_cast<const uint8_t *>(font.constData()), 768);
        testsupport::PutFile(path, packed);
        auto form = MakeForm();
        const ShownOffset shown = ImportWatchingTheOffset(*form, path);
        // The compressed size is taken from the packed bytes rather than written out, as it
        // depends on the compressor.
        QCOMPARE(shown.format, QStringLiteral("Raw font dump, 768 bytes (%1 compressed)").arg(packed.size()));
        QCOMPARE(shown.value, -1);
        QCOMPARE(shown.maximum, 768);
        QCOMPARE(form->Doc().ChrCount, 96);
    }

    // "File was changed. Save?" comes first; Cancel, and a Yes whose save did
    // not happen, stop the import before its file dialog.
    void questionComesFirst_data()
    {
        QTest::addColumn<bool>("edited");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QString>("savedAs");  // the save dialog's answer, if any
        QTest::addColumn<bool>("goesOn");
        // The answers travel through the table as plain ints, a type QVariant knows, and are
        // turned back into MsgAnswer where they are used.
        const int yes = int(MsgAnswer::Yes), no = int(MsgAnswer::No), cancel = int(MsgAnswer::Cancel);
        QTest::newRow("nothing to save") << false << QList<int>{} << "" << true;
        QTest::newRow("No") << true << QList<int>{no} << "" << true;
        QTest::newRow("Cancel") << true << QList<int>{cancel} << "" << false;
        // The same answer as in the row below it; the difference is that no name is laid ready for
        // the save dialog, so the save does not happen and the import has to stop.
        QTest::newRow("Yes, save dialog cancelled") << true << QList<int>{yes} << "" << false;
        QTest::newRow("Yes, saved") << true << QList<int>{yes} << "saved.fnt" << true;
    }

    void questionComesFirst()
    {
        QFETCH(bool, edited);
        QFETCH(QList<int>, answers);
        QFETCH(QString, savedAs);
        QFETCH(bool, goesOn);
        const Font font = testsupport::RandomFont(256, 3);
        const std::string path = Write("font.psf", font);
        auto form = MakeForm();
        if (edited)
            QTest::keyClick(form->Canvas(), Qt::Key_Delete);
        // Taken after the edit, since a stopped import has to leave the edited font in place and
        // not the one from before it.
        const FontDocument before = form->Doc();
        for (int answer : answers)
            seam::setNextAnswer(MsgAnswer(answer));
        if (!savedAs.isEmpty())
            seam::setNextFileName(Text(Path(savedAs.toStdString())));
        seam::setNextOpenFile(QByteArray::fromStdString(path));
        AnswerOptions();
        form->Import1->trigger();

        // One question for each answer given, and none at all for a font without changes.
        QCOMPARE(seam::asked().size(), size_t(answers.size()));
        QCOMPARE(seam::openRequests().size(), size_t(goesOn ? 1 : 0));
        if (goesOn) {
            QCOMPARE(FontOf(form->Doc()), font);
        } else {
            QVERIFY(form->Doc().FontBuf == before.FontBuf);
            // Holds for each row that gets here: those that stop the import all start from an
            // edited font, and a save that did not happen must not clear the change.
            QCOMPARE(form->Doc().Changed, 1);
            QVERIFY(form->Undo1->isEnabled());
        }
        // The file is the window's own first font, written before the import replaced it. Its 768
        // bytes are 96 characters, while the imported font would have made 2048.
        if (!savedAs.isEmpty())
            QCOMPARE(FileBytes(Path(savedAs.toStdString())).size(), size_t(768));
    }

    // Cancelling the file dialog or the options changes nothing.
    void cancelledDialogsChangeNothing()
    {
        const std::string path = Write("font.psf", testsupport::RandomFont(256, 3));
        auto form = EditedForm();
        const FontDocument before = form->Doc();
        const QString title = form->windowTitle();

        // Both imports ask about the unsaved change, so the answer is given by a function that
        // serves every question rather than laid ready once.
        seam::setAnswerer([](const AskedMessage &) { return MsgAnswer::No; });
        // An empty name is a cancelled open dialog. The first import ends there, the second gets
        // as far as the options and ends with their Cancel, which is why two open requests go with
        // one options dialog below.
        seam::setNextOpenFile(QByteArray());
        form->Import1->trigger();
        seam::setNextOpenFile(QByteArray::fromStdString(path));
        AnswerOptions({}, false);
        form->Import1->trigger();

        QCOMPARE(seam::openRequests().size(), size_t(2));
        QCOMPARE(dialogs_.size(), size_t(1));
        QVERIFY(form->Doc().FontBuf == before.FontBuf);
        QCOMPARE(form->Doc().FileName, before.FileName);
        QCOMPARE(form->Doc().Changed, 1);
        QCOMPARE(form->windowTitle(), title);
        QVERIFY(form->Undo1->isEnabled());
        QVERIFY(!recent::Files().contains(QByteArray::fromStdString(path)));
    }

    // A file that cannot be read: an "Error" box naming it and the reason,
    // and the font, its name, its "*" and its history as they were.
    void importErrors_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");  // empty: no file
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QVariantMap>("settings");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "missing.psf" << QByteArray() << "" << QVariantMap{}
                                 << "No such file or directory";
        QTest::newRow("raw shorter than a font")
            << "short.bin" << QByteArray(500, 'x') << "" << QVariantMap{}
            << "only 500 bytes follow offset 0; 96 characters need 768";
        // 4096 - 4000 leaves 96 bytes, while 256 characters need 256 * 8 = 2048. The 96 in the
        // message is a number of bytes here, not of characters.
        QTest::newRow("raw offset near the end")
            << "rom.bin" << QByteArray(4096, 'x') << "" << QVariantMap{{"offset", 4000}, {"count", 256}}
            << "only 96 bytes follow offset 4000; 256 characters need 2048";
        // -1 asks for the whole file, and 1000 bytes are neither 768 nor 2048. The row sets it
        // explicitly, since a size like this one would not have suggested it.
        QTest::newRow("raw of another size, whole file")
            << "dump.bin" << QByteArray(1000, 'x') << "" << QVariantMap{{"offset", -1}}
            << "the file is 1000 bytes; a raw font is 768 or 2048 bytes (give an offset to take one out of a "
               "larger file)";
        // A PSF 1 header is four bytes: two of magic, a mode and the glyph's height. Mode 0 means
        // 256 glyphs, at 8 bytes each 2048, and of the six bytes here two are left after the
        // header. The length is given because of the zero in the text.
        QTest::newRow("cut PSF") << "cut.psf" << QByteArray("\x36\x04\x00\x08\x01\x02", 6) << "" << QVariantMap{}
                                 << "the font is cut short: the header claims 256 glyphs (2048 bytes), but only 2 "
                                    "bytes follow it";
        // The height byte is 0x10, 16 rows, and the 4096 bytes after the header are just what 256
        // such glyphs take. The file is whole, so the height is the one reason to refuse it.
        QTest::newRow("8 x 16 PSF") << "big.psf" << QByteArray("\x36\x04\x00\x10", 4).append(4096, '\0') << ""
                                    << QVariantMap{} << "the glyphs are 8 x 16 pixels; only 8 x 8 fonts can be read";
        // The filter chosen settles the format, as the name's .dat says nothing; the picture
        // reader then has to refuse what it is given.
        QTest::newRow("not a picture, under the PNG filter")
            << "sheet.dat" << QByteArray("GIF89a") << FilterOf("png") << QVariantMap{}
            << "not a PNG or BMP picture";
        // 32 columns of 8 pixels need a width of 256, and the sheet the core writes by default has
        // 16 columns, 128 pixels.
        QTest::newRow("columns the picture does not make")
            << "font.png" << QByteArray() << "" << QVariantMap{{"columns", 32}}
            << "a picture 128 pixels wide does not make 32 columns of 8 x 8 cells";
        // 96 characters from 300 on are the codes 300-395, and a font of 256 glyphs ends at 255,
        // so not one of them is there. Where some of them are, the read works and leaves a note
        // instead; see readerNotesAreShown.
        QTest::newRow("codes the font does not hold")
            << "font.psf" << QByteArray() << "" << QVariantMap{{"count", 96}, {"take-from", 300}}
            << "no glyph has codes 300-395; the font's glyphs have codes 0-255: \"Take from code\" and "
               "\"Characters\" take them";
    }

    void importErrors()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, filter);
        QFETCH(QVariantMap, settings);
        QFETCH(QString, reason);
        const std::string path = Path(name.toStdString());
        // No bytes stand for two cases. missing.psf is left unmade, while any other name gets a
        // good font of 256 characters, so that the error can come from the settings alone.
        if (!bytes.isEmpty())
            Put(path, bytes);
        else if (name != "missing.psf")
            Write(name.toStdString(), testsupport::RandomFont(256, 8));
        auto form = EditedForm();
        const FontDocument before = form->Doc();
        const QString title = form->windowTitle();
        seam::setNextAnswer(MsgAnswer::No);
        seam::setNextOpenFile(QByteArray::fromStdString(path), filter);
        AnswerOptions(settings);
        form->Import1->trigger();

        // The first message is the question on unsaved changes, answered with No; the second is
        // the error. A No therefore must not drop the old font before the new one has been read.
        QCOMPARE(seam::asked().size(), size_t(2));
        const AskedMessage &box = seam::asked()[1];
        QCOMPARE(box.text, QStringLiteral("Cannot read \"%1\":\n%2").arg(Text(path), reason));
        QCOMPARE(box.caption, QStringLiteral("Error"));
        QCOMPARE(box.icon, MsgIcon::Error);
        QCOMPARE(box.buttons, MsgButtons::Ok);
        QVERIFY(form->Doc().FontBuf == before.FontBuf);
        QCOMPARE(form->Doc().ChrCount, before.ChrCount);
        QCOMPARE(form->Doc().FileName, before.FileName);
        // Still the one edit from EditedForm: the failed import neither counts as a change nor
        // clears the one there was.
        QCOMPARE(form->Doc().Changed, 1);
        QCOMPARE(form->windowTitle(), title);
        QVERIFY(form->Undo1->isEnabled());
        QVERIFY(!recent::Files().contains(QByteArray::fromStdString(path)));
    }

    // What the reader noted about a read that worked is shown once the new
    // font is in the window.
    void readerNotesAreShown_data()
    {
        QTest::addColumn<QByteArray>("bytes");  // empty: a 256-character PSF written by the core
        QTest::addColumn<QVariantMap>("settings");
        QTest::addColumn<QString>("note");
        // Mode 1 in the third byte means 512 glyphs, so 512 * 8 = 4096 bytes follow the header.
        // 256 of them fit the font and 512 - 256 = 256 are reported as left out.
        QByteArray psf512("\x36\x04\x01\x08", 4);
        psf512.append(512 * 8, '\x18');
        QTest::newRow("512 glyphs") << psf512 << QVariantMap{}
                                    << "took codes 0-255; 256 other glyphs were left out";
        // The usual 96 codes run from 32 to 32 + 96 - 1 = 127, which leaves out 256 - 96 = 160
        // glyphs.
        QTest::newRow("96 of 256") << QByteArray() << QVariantMap{{"count", 96}}
                                   << "took codes 32-127; 160 other glyphs were left out";
        // 96 characters from 200 on are the codes 200-295, of which the font has 200-255, 56
        // glyphs. So 256 - 56 = 200 glyphs are left out and 96 - 56 = 40 characters stay blank.
        QTest::newRow("codes past the font") << QByteArray() << QVariantMap{{"count", 96}, {"take-from", 200}}
                                             << "took codes 200-295; 200 other glyphs were left out\n"
                                                "40 characters are not in the font and stayed blank";
    }

    void readerNotesAreShown()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QVariantMap, settings);
        QFETCH(QString, note);
        const std::string path = Path("font.psf");
        if (bytes.isEmpty())
            Write("font.psf", testsupport::RandomFont(256, 4));
        else
            Put(path, bytes);
        auto form = MakeForm();
        int countWhenShown = 0;
        // The document is looked at while the box is up, which is how the test tells that the font
        // was already replaced then and not after the box was closed.
        seam::setAnswerer([&](const AskedMessage &) {
            countWhenShown = form->Doc().ChrCount;
            return MsgAnswer::Ok;
        });
        seam::setNextOpenFile(QByteArray::fromStdString(path));
        AnswerOptions(settings);
        form->Import1->trigger();
        // The window's font is unchanged, so no question on saving comes first and the note is the
        // one message.
        QCOMPARE(seam::asked().size(), size_t(1));
        const AskedMessage &box = seam::asked()[0];
        QCOMPARE(box.text, QStringLiteral("\"%1\":\n%2").arg(Text(path), note));
        QCOMPARE(box.caption, QStringLiteral("Information"));
        QCOMPARE(box.icon, MsgIcon::Information);
        QCOMPARE(box.buttons, MsgButtons::Ok);
        QCOMPARE(countWhenShown, settings.isEmpty() ? 256 : 96);
        QCOMPARE(form->Doc().FileName, std::string(kUntitled));
    }

    // Each format written as the core's writer writes it with the options
    // chosen, and, where it reads, read back to the same font.
    void exportEachFormat_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("name");     // as chosen in the dialog
        QTest::addColumn<QString>("filter");   // empty: the dialog's first
        QTest::addColumn<QString>("written");  // the file's name in the end
        QTest::addColumn<QVariantMap>("settings");
        QTest::addColumn<OptionValues>("options");  // what the writer must have been given
        QTest::addColumn<QStringList>("rows");      // of the options dialog; none: no dialog
        const QStringList psfRows{"psf-version", "first-code", "gzip"};
        const QStringList cRows{"name",    "scan",    "bit-order", "invert", "binary",    "c-standard",
                                "progmem", "storage", "codes",     "first-code"};
        const QStringList asmRows{"name", "scan", "bit-order", "invert", "binary", "asm-syntax", "codes", "first-code"};
        const QStringList libraryRows{"name", "storage", "codes", "first-code"};
        const QStringList sheetRows{"columns", "scale"};
        // No options at all: the writer has to be given nothing but its own defaults.
        const OptionValues plain;

        // The raw format has nothing to choose, so the export goes straight from the file dialog
        // to the write.
        QTest::newRow("raw") << 256 << "out.fnt" << "" << "out.fnt" << QVariantMap{} << plain << QStringList{};
        QTest::newRow("psf 2") << 256 << "out.psf" << "" << "out.psf" << QVariantMap{} << plain << psfRows;
        const OptionValues psf1 = Values({{"psf-version", "1"}});
        QTest::newRow("psf 1, 96 characters")
            << 96 << "out.psfu" << "" << "out.psfu" << QVariantMap{{"psf-version", 1}} << psf1 << psfRows;
        // The settings of this row are empty; the flag has to come from the ".gz" in the name.
        const OptionValues gz = Values({{"gzip", ""}});
        QTest::newRow("psf.gz") << 256 << "out.psf.gz" << "" << "out.psf.gz" << QVariantMap{} << gz << psfRows;
        // With 64 as the first code the 96 characters get the codes 64-159, and the test below
        // reads them back from there.
        const OptionValues bdf = Values({{"name", "tiny"}, {"first-code", "64"}});
        QTest::newRow("bdf, family and first code")
            << 96 << "out.bdf" << "" << "out.bdf" << QVariantMap{{"name", "tiny"}, {"first-code", 64}} << bdf
            << QStringList{"name", "codes", "first-code"};
        // A header's array is static, as its name asks; a .c file's global.
        const OptionValues c = Values(
            {{"name", "glyphs"}, {"bit-order", "lsb"}, {"invert", ""}, {"binary", ""}, {"storage", "static"}});
        QTest::newRow("c: name, bit 0, inverted, binary")
            << 256 << "out.h" << "" << "out.h"
            << QVariantMap{{"name", "glyphs"}, {"bit-order", "lsb"}, {"invert", true},
                           {"binary", true}}
            << c << cRows;
        // No storage is expected among the options here, as a .c file's array is global by
        // default. The .h rows expect "static" without having set it.
        QTest::newRow("c, global") << 96 << "out.c" << "" << "out.c" << QVariantMap{} << plain << cRows;
        const OptionValues literals = Values({{"binary", ""}, {"c-standard", "c++14"}});
        QTest::newRow("c, binary literals of C++14")
            << 96 << "out.c" << "" << "out.c" << QVariantMap{{"binary", true}, {"c-standard", "c++14"}} << literals
            << cRows;
        // What is chosen in the dialog goes before what the name suggests, so a header can have a
        // global array.
        const OptionValues globalHeader = Values({{"storage", "global"}});
        QTest::newRow("c header, global as asked") << 96 << "out.h" << "" << "out.h"
                                                   << QVariantMap{{"storage", "global"}} << globalHeader << cRows;
        const OptionValues db = Values({{"asm-syntax", "db"}});
        QTest::newRow("asm, db") << 96 << "out.asm" << "" << "out.asm"
                                 << QVariantMap{{"asm-syntax", "db"}} << db << asmRows;
        QTest::newRow("asm, gas") << 256 << "out.s" << "" << "out.s" << QVariantMap{} << plain << asmRows;
        const OptionValues columns = Values({{"scan", "columns"}, {"bit-order", "lsb"}, {"asm-syntax", "z80"}});
        QTest::newRow("asm: columns, bit 0, z80")
            << 96 << "out.inc" << "" << "out.inc"
            << QVariantMap{{"scan", "columns"}, {"bit-order", "lsb"}, {"asm-syntax", "z80"}} << columns << asmRows;
        // Both library formats write headers, so their arrays are expected to be static. The name
        // has no extension, and the filter's own, with its two parts, is added to it.
        const OptionValues header = Values({{"storage", "static"}});
        QTest::newRow("u8x8, by its filter")
            << 256 << "display" << FilterOf("u8x8") << "display.u8x8.h" << QVariantMap{} << header << libraryRows;
        QTest::newRow("gfx, by its filter")
            << 96 << "display" << FilterOf("gfx") << "display.gfx.h" << QVariantMap{} << header << libraryRows;
        const OptionValues loaded = Values({{"load-address", "2048"}});
        QTest::newRow("prg, loaded at 0x800") << 256 << "out.prg" << "" << "out.prg"
                                              << QVariantMap{{"load-address", 2048}} << loaded
                                              << QStringList{"load-address"};
        const OptionValues sheet = Values({{"columns", "32"}, {"scale", "3"}});
        QTest::newRow("png, 32 columns, scale 3")
            << 256 << "out.png" << "" << "out.png" << QVariantMap{{"columns", 32}, {"scale", 3}} << sheet
            << sheetRows;
        QTest::newRow("bmp") << 96 << "out.bmp" << "" << "out.bmp" << QVariantMap{} << plain << sheetRows;
        // The ".bdf" within the name decides, not the filter for C. The format has no gzip option,
        // so the options stay plain and the compression is a matter of the file's name alone.
        QTest::newRow("bdf, compressed by its name") << 256 << "out.bdf.gz" << FilterOf("c") << "out.bdf.gz"
                                                    << QVariantMap{} << plain << QStringList{"name", "codes", "first-code"};
        QTest::newRow("no extension: the filter's") << 256 << "plain" << FilterOf("bdf") << "plain.bdf"
                                                   << QVariantMap{} << plain << QStringList{"name", "codes", "first-code"};
        // ".gz" says how the file is packed but not what is in it, so the filter supplies the
        // format and its extension goes in between. The name that results asks for gzip, hence the
        // flag.
        QTest::newRow("a compressed name: the filter's extension before the .gz")
            << 256 << "out.gz" << FilterOf("psf") << "out.psf.gz" << QVariantMap{} << gz << psfRows;
        // The extension is added after the unknown one, not put in its place, so no part of the
        // name typed is lost.
        QTest::newRow("an unknown extension: the filter's added")
            << 96 << "out.font" << FilterOf("png") << "out.font.png" << QVariantMap{} << plain << sheetRows;
        QTest::newRow("the name's extension before the filter")
            << 256 << "out.psf" << FilterOf("c") << "out.psf" << QVariantMap{} << plain << psfRows;
    }

    void exportEachFormat()
    {
        QFETCH(int, count);
        QFETCH(QString, name);
        QFETCH(QString, filter);
        QFETCH(QString, written);
        QFETCH(QVariantMap, settings);
        QFETCH(OptionValues, options);
        QFETCH(QStringList, rows);
        const Font font = testsupport::RandomFont(count, 21);
        auto form = MakeForm();
        // Puts the font into the document directly, with no dialog, so the seam holds nothing but
        // the export's own requests.
        ImportFont(form->Doc(), font);
        seam::setNextFileName(Text(Path(name.toStdString())), filter);
        AnswerOptions(settings);
        form->Export1->trigger();

        QVERIFY(seam::asked().empty());
        // The raw rows expect no dialog at all, which is something else than a dialog without
        // rows.
        QCOMPARE(dialogs_.size(), size_t(rows.isEmpty() ? 0 : 1));
        if (!rows.isEmpty()) {
            QCOMPARE(dialogs_[0].name, QStringLiteral("ExportOptionsDialog"));
            QCOMPARE(dialogs_[0].rows, rows);
        }
        const std::string path = Path(written.toStdString());
        // The name's format, or where it has no extension the filter's.
        const FormatDescriptor *format_ = FormatForOutputName(name.toStdString());
        // Follows the rule the window should follow: the name's format where it has one, else the
        // format whose filter was chosen. The comparison by text works because the table's filters
        // were made with NameFilter too.
        for (const FormatDescriptor *each : AllFormats())
            if (format_ == nullptr && Text(NameFilter(*each)) == filter)
                format_ = each;
        const FormatDescriptor &format = *format_;
        const Bytes bytes = FileBytes(path);
        // The expected bytes come from the core's writer with the options the table gives, so any
        // option the dialog lost, added or changed makes the files differ. The packing by name is
        // applied last, as out.bdf.gz needs it with plain options.
        const WriteResult expected = WriteFont(format, font, options);
        QVERIFY(expected.ok);
        QVERIFY(bytes == PackedForFileName(format, path, expected.bytes));
        if (format.Readable()) {
            // The reader has to be told what was written: the number of characters and, where the
            // first code was moved, where they begin. Otherwise a font of 96 characters from code
            // 64 would be looked for at its usual codes, 32-127.
            OptionValues back = Values({{"count", std::to_string(count)}});
            if (options.Has("first-code"))
                back.Set("take-from", options.Text("first-code"));
            const ReadResult read = ReadFont(format, bytes.data(), bytes.size(), back);
            QVERIFY2(read.ok, read.error.c_str());
            QCOMPARE(read.font, font);
        }
        // Nothing else was made beside it.
        QCOMPARE(QDir(Text(dir_)).entryList(QDir::Files | QDir::Hidden), QStringList{written});
    }

    // A flag the name asks for shows set and held; the next export, to a
    // name that does not ask for it, starts without it.
    void exportFlagsTheNameAsksFor()
    {
        auto form = EditedForm();
        // The compressed name goes first, so the second round shows whether the flag the first
        // name forced was remembered as though it had been chosen.
        for (const auto &[name, compressed] : {std::pair{"held.psf.gz", true}, std::pair{"plain.psf", false}}) {
            seam::setNextFileName(Text(Path(name)));
            // Both start as the opposite of what is expected, so the comparisons fail if the
            // dialog did not come up.
            bool checked = !compressed, enabled = compressed;
            seam::setDialogDriver([&](QDialog &dialog) {
                auto *gzip = dialog.findChild<QCheckBox *>(QStringLiteral("gzip"));
                checked = gzip->isChecked();
                enabled = gzip->isEnabled();
                return int(QDialog::Accepted);
            });
            form->Export1->trigger();
            QCOMPARE(checked, compressed);
            QCOMPARE(enabled, !compressed);
            const Bytes written = FileBytes(Path(name));
            // 0x1f 0x8b are the two bytes each gzip file begins with. The size is tested first so
            // that an empty file is not indexed.
            QCOMPARE(written.size() > 2 && written[0] == 0x1f && written[1] == 0x8b, compressed);
        }
    }

    // Export leaves the font, its name, its "*", its history and the recent
    // files alone.
    void exportLeavesTheDocumentAlone()
    {
        auto form = EditedForm();
        const FontDocument before = form->Doc();
        const QString title = form->windowTitle();
        // Taken after EditedForm, so whatever opening its file did to the list is part of the
        // state to be kept.
        const QList<QByteArray> recentBefore = recent::Files();
        seam::setNextFileName(Text(Path("copy.bdf")));
        AnswerOptions();
        form->Export1->trigger();
        QCOMPARE(FileBytes(Path("copy.bdf")).empty(), false);
        QVERIFY(form->Doc().FontBuf == before.FontBuf);
        QCOMPARE(form->Doc().FileName, before.FileName);
        QCOMPARE(form->Doc().Changed, 1);
        QCOMPARE(form->windowTitle(), title);
        QVERIFY(form->Undo1->isEnabled());
        QCOMPARE(recent::Files(), recentBefore);
    }

    // A font's Unicode table, exported where it cannot go, is said once: in
    // the options dialog as the options stand, or after the write where the
    // format has no options.
    void whatTheFileCannotHoldIsSaidOnce()
    {
        Font font = testsupport::RandomFont(256, 9);
        // One entry for each glyph, nearly all of them empty. Glyph 65 stands for two characters
        // that look alike. Glyph 66 has one beyond 0xFFFF, which PSF 1 with its 16-bit codes
        // cannot hold; that is the single mapping its note speaks of.
        font.unicode.assign(256, {});
        font.unicode[65] = {U"A", U"\u0391"};
        font.unicode[66] = {U"\U0001F600"};
        auto form = MakeForm();
        form->OpenFromCommandLine(Write("table.psf", font));
        const QString lost = QStringLiteral("The font's Unicode table is left out: C source cannot hold it.");
        const struct {
            const char *name;
            QVariantMap settings;
            QString note;    // in the options dialog
            QString asked;   // after the write
        } cases[] = {
            {"copy.c", {}, lost, {}},
            {"copy.psf", {}, {}, {}},
            {"copy1.psf", {{"psf-version", 1}}, QStringLiteral("1 of the font's Unicode mappings is left out: PSF 1 cannot hold it."), {}},
            {"copy.fnt", {}, {}, QString::fromStdString("\"" + Path("copy.fnt") +
                                 "\":\nthe font's Unicode table is left out: Raw font dump cannot hold it")},
        };
        for (const auto &c : cases) {
            // The messages pile up over the cases, so each case looks at those that came after
            // this count.
            const qsizetype askedBefore = AskedTexts().size();
            seam::setNextFileName(Text(Path(c.name)));
            AnswerOptions(c.settings);
            form->Export1->trigger();
            QVERIFY2(!FileBytes(Path(c.name)).empty(), c.name);
            // The raw file has no options dialog, so its note has to come as a message after the
            // write. The others are expected to say theirs in the dialog, or nothing, and to show
            // no message.
            QCOMPARE(dialogs_.empty() ? QString() : dialogs_[0].leftOut, c.note);
            QCOMPARE(AskedTexts().mid(askedBefore), c.asked.isEmpty() ? QStringList() : QStringList{c.asked});
        }
    }

    // The dialog offers the font's name without its extension, in the font's
    // folder, with the format last exported; afterwards it opens where the
    // last export went, whatever folder a font was imported from since. A
    // compressed font's name loses both its extension and the ".gz".
    void exportDialogStartsWhereItShould()
    {
        mkdir(Path("elsewhere").c_str(), 0755);
        mkdir(Path("fonts").c_str(), 0755);
        auto form = EditedForm();
        seam::setNextFileName(QString());  // cancelled
        form->Export1->trigger();
        QCOMPARE(seam::saveRequests().size(), size_t(1));
        SaveDialogRequest first = seam::saveRequests()[0];
        QCOMPARE(first.title, QStringLiteral("Export font"));
        // The document is opened.fnt, so its folder and its name without the extension are
        // offered; the extension is left to the filter.
        QCOMPARE(first.initialPath, QByteArray::fromStdString(Path("opened")));
        QCOMPARE(first.selectedFilter, FilterOf("psf"));
        QStringList writable;
        for (const FormatDescriptor *format : AllFormats())
            if (format->Writable())
                writable << QString::fromStdString(NameFilter(*format));
        QCOMPARE(first.filters, writable);

        // A finished export is what sets the folder and the format for the next. The name offered
        // stays that of the document, "opened", and does not become "sheet".
        seam::setNextFileName(Text(Path("elsewhere/sheet.png")));
        AnswerOptions();
        form->Export1->trigger();
        seam::setNextFileName(QString());
        form->Export1->trigger();
        const SaveDialogRequest &next = seam::saveRequests().back();
        QCOMPARE(next.initialPath, QByteArray::fromStdString(Path("elsewhere/opened")));
        QCOMPARE(next.selectedFilter, FilterOf("png"));

        // Brings in a font from a third folder and then saves it in dir_, so the last check can
        // tell that neither the import nor the save moved the export away from "elsewhere".
        seam::setNextOpenFile(QByteArray::fromStdString(Write("fonts/other.fnt", testsupport::RandomFont(256, 9))));
        AnswerOptions();
        form->Import1->trigger();
        seam::setNextFileName(Text(Path("packed.psf.gz")));
        form->SaveAs1->trigger();
        QCOMPARE(form->Doc().FileName, Path("packed.psf.gz"));
        seam::setNextFileName(QString());
        form->Export1->trigger();
        QCOMPARE(seam::saveRequests().back().initialPath, QByteArray::fromStdString(Path("elsewhere/packed")));
    }

    void exportAsksBeforeOverwriting_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << int(MsgAnswer::Yes);
        QTest::newRow("No") << int(MsgAnswer::No);
    }

    void exportAsksBeforeOverwriting()
    {
        QFETCH(int, answer);
        const std::string path = Path("old.psf");
        Put(path, QByteArray("old bytes"));
        auto form = MakeForm();
        seam::setNextFileName(Text(path));
        seam::setNextAnswer(MsgAnswer(answer));
        AnswerOptions();
        form->Export1->trigger();
        QCOMPARE(AskedTexts(), QStringList{"File already exists. Overwrite?"});
        QCOMPARE(seam::asked()[0].caption, QStringLiteral("Warning"));
        QCOMPARE(seam::asked()[0].buttons, MsgButtons::YesNo);
        const bool yes = MsgAnswer(answer) == MsgAnswer::Yes;
        // The question comes straight after the file dialog, so a No ends the export before any
        // options are asked for.
        QCOMPARE(dialogs_.size(), size_t(yes ? 1 : 0));
        // Compares with the nine bytes put there before: they stay after a No and have to be gone
        // after a Yes.
        QCOMPARE(FileBytes(path) == Bytes({'o', 'l', 'd', ' ', 'b', 'y', 't', 'e', 's'}), !yes);
    }

    // A failed export says why in an "Error" box and leaves nothing behind.
    void exportErrors_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariantMap>("settings");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no such folder") << "gone/out.psf" << QVariantMap{} << "No such file or directory";
        // Typed in, the 9 would be refused at once, but setText in FillDialog does not go through
        // a line edit's validator and the driver accepts without the OK button. So the name gets
        // to the writer, whose own check is the one tested here.
        QTest::newRow("a name C cannot take")
            << "out.c" << QVariantMap{{"name", "9lives"}} << "\"9lives\" cannot name an array: it begins with a digit";
    }

    void exportErrors()
    {
        QFETCH(QString, name);
        QFETCH(QVariantMap, settings);
        QFETCH(QString, reason);
        const std::string path = Path(name.toStdString());
        // MakeForm and not EditedForm, whose opened.fnt would lie in the folder that has to be
        // empty at the end.
        auto form = MakeForm();
        seam::setNextFileName(Text(path));
        AnswerOptions(settings);
        form->Export1->trigger();
        QCOMPARE(seam::asked().size(), size_t(1));
        const AskedMessage &box = seam::asked()[0];
        QCOMPARE(box.text, QStringLiteral("Cannot export \"%1\":\n%2").arg(Text(path), reason));
        QCOMPARE(box.caption, QStringLiteral("Error"));
        QCOMPARE(box.icon, MsgIcon::Error);
        // Hidden files are listed too, so a partly written file under a name with a dot in front
        // would be found.
        QVERIFY(QDir(Text(dir_)).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    void exportCancelledWritesNothing()
    {
        auto form = MakeForm();
        seam::setNextFileName(QString());
        form->Export1->trigger();
        seam::setNextFileName(Text(Path("out.c")));
        // The first export is cancelled in its file dialog, this one in its options; that makes
        // one options dialog for two exports.
        AnswerOptions({}, false);
        form->Export1->trigger();
        QCOMPARE(dialogs_.size(), size_t(1));
        QVERIFY(QDir(Text(dir_)).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // The C name accepts only what C and both assemblers take; OK waits for one.
    void sourceNameMustBeAnIdentifier()
    {
        FormatOptionsDialog dialog(Named("c"), OptionSide::Write, QStringLiteral("C source"), {});
        QPushButton *ok = dialog.findChild<QDialogButtonBox *>("ButtonBox")->button(QDialogButtonBox::Ok);
        auto *name = dialog.findChild<QLineEdit *>("name");
        QVERIFY(ok->isEnabled());
        name->clear();
        QVERIFY(!ok->isEnabled());
        // The keys go in one by one and each is accepted or refused on its own: the 9 cannot begin
        // a name and the "-" cannot be in one, so "ab_c" is left of "9a-b_c".
        QTest::keyClicks(name, QStringLiteral("9a-b_c"));
        QCOMPARE(name->text(), QStringLiteral("ab_c"));
        QVERIFY(ok->isEnabled());
        // A keyword is on the way to a longer name.
        name->clear();
        // "int" is complete after three keys. If a keyword were refused as it is typed, its last
        // letter would be lost and "interval" could not be entered.
        QTest::keyClicks(name, QStringLiteral("interval"));
        QCOMPARE(name->text(), QStringLiteral("interval"));
    }

    // A number typed as the command line or a listing writes it, in decimal,
    // 0x or $ hexadecimal, is that number; an address shows in hexadecimal.
    void numbersTypedInHexadecimal_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("address in $ hex") << "prg" << "load-address" << "$C000" << 0xc000 << "0xC000";
        QTest::newRow("address in 0x hex") << "prg" << "load-address" << "0x801" << 0x801 << "0x0801";
        // 2049 is 0x801, so three ways of typing lead to the same kind of display: "0x" and at
        // least four digits.
        QTest::newRow("address in decimal") << "prg" << "load-address" << "2049" << 0x801 << "0x0801";
        // The fifth digit would make 0x10000, past the range, so it does not go in and $1000 is
        // left, 4096.
        QTest::newRow("address past 0xFFFF: the last digit refused")
            << "prg" << "load-address" << "$10000" << 0x1000 << "0x1000";
        QTest::newRow("address in bad hex: the letters refused") << "prg" << "load-address" << "$1G2" << 0x12 << "0x0012";
        QTest::newRow("first code in hex") << "c" << "first-code" << "0x20" << 32 << "32";
    }

    void numbersTypedInHexadecimal()
    {
        QFETCH(QString, format);
        QFETCH(QString, option);
        QFETCH(QString, typed);
        QFETCH(int, value);
        QFETCH(QString, shown);
        FormatOptionsDialog dialog(Named(format.toLatin1().constData()), OptionSide::Write, format, {});
        auto *spin = dialog.findChild<QSpinBox *>(option);
        QVERIFY(spin != nullptr);
        // Selects what is there, so the first key replaces the value instead of adding to it.
        spin->selectAll();
        QTest::keyClicks(spin, typed);
        // Return makes the spin box take the typed text as finished and show the number in its own
        // form, which the comparison of the text relies on.
        QTest::keyClick(spin, Qt::Key_Return);
        QCOMPARE(spin->value(), value);
        QCOMPARE(spin->text(), shown);
        QCOMPARE(dialog.Values().Integer(option.toStdString()), std::optional<int64_t>(value));
    }

    // Codes are typed as the command line takes them, in decimal or 0x hex.
    void codesTypedInHexadecimal()
    {
        FormatOptionsDialog dialog(Named("c"), OptionSide::Write, QStringLiteral("C source"), {});
        QPushButton *ok = dialog.findChild<QDialogButtonBox *>("ButtonBox")->button(QDialogButtonBox::Ok);
        auto *codes = dialog.findChild<QLineEdit *>("codes");
        QTest::keyClicks(codes, QStringLiteral("0x41-0x5aq"));
        QCOMPARE(codes->text(), QStringLiteral("0x41-0x5a"));
        QVERIFY(ok->isEnabled());
        QCOMPARE(dialog.Values().Text("codes"), std::string("0x41-0x5a"));
        codes->clear();
        // "0x" has to be allowed while typing, or no hexadecimal code could be entered, but it is
        // not yet a number. So the text stays and OK is held back.
        QTest::keyClicks(codes, QStringLiteral("65-0x"));
        QVERIFY(!ok->isEnabled());
    }

    // OK waits for options the font writes with: codes the first code has
    // moved the font away from cannot be written, as the preview says.
    void exportOkFollowsThePreview()
    {
        FormatOptionsDialog dialog(Named("c"), OptionSide::Write, QStringLiteral("C source"), {});
        // OK can depend on the font only once the dialog has one to write, so the preview is given
        // before any option is set.
        dialog.ShowPreview(testsupport::RandomFont(256, 5));
        QPushButton *ok = dialog.findChild<QDialogButtonBox *>("ButtonBox")->button(QDialogButtonBox::Ok);
        QTest::keyClicks(dialog.findChild<QLineEdit *>("codes"), QStringLiteral("65-70"));
        QVERIFY(ok->isEnabled());
        // The 256 glyphs now have the codes 100-355, with none of 65-70 among them. With 60 as the
        // first code, further down, they have 60-315 and the same choice can be written again.
        dialog.findChild<QSpinBox *>("first-code")->setValue(100);
        QVERIFY(!ok->isEnabled());
        QVERIFY(dialog.findChild<QPlainTextEdit *>()->toPlainText().contains(QStringLiteral("none of 65-70")));
        dialog.findChild<QSpinBox *>("first-code")->setValue(60);
        QVERIFY(ok->isEnabled());

        // Codes past the font's are written as far as it goes, as noted.
        auto *note = dialog.findChild<QLabel *>(QStringLiteral("LeftOutNote"));
        QVERIFY(!note->isVisibleTo(&dialog));
        dialog.findChild<QSpinBox *>("first-code")->setValue(0);
        // Of the 51 codes asked for, the font has six, 250-255. That is enough to write a file, so
        // OK stays enabled and the rest is told in the note.
        dialog.findChild<QLineEdit *>("codes")->setText(QStringLiteral("250-300"));
        QVERIFY(ok->isEnabled());
        QVERIFY(note->isVisibleTo(&dialog));
        QCOMPARE(note->text(),
                 QStringLiteral("\"Codes\" 250-300 reaches outside the font's codes 0-255: only 250-255 are written."));
    }

    // The preview is the file as its name has it written: a header's array
    // static, a .c file's not.
    void exportPreviewFollowsTheName()
    {
        for (const auto &[name, storage] : {std::pair{"font.h", true}, std::pair{"font.c", false}}) {
            FormatOptionsDialog dialog(Named("c"), OptionSide::Write, QStringLiteral("C source"), {});
            dialog.ShowPreview(testsupport::RandomFont(96, 5), Path(name));
            const QString text = dialog.findChild<QPlainTextEdit *>(QStringLiteral("OutputView"))->toPlainText();
            // Shows first that the preview holds an array at all; without this, an empty preview
            // would pass for the .c file, where "static" must not be found.
            QVERIFY2(text.contains(QStringLiteral("unsigned char")), qPrintable(text));
            QCOMPARE(text.contains(QStringLiteral("static const unsigned char")), storage);
        }
    }

    // A sheet's preview is its picture, each of its pixels a whole number of
    // the screen's; any other output's is its start as text.
    void exportPreviewShowsASheetAsAPicture_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QVariantMap>("settings");
        QTest::addColumn<QSize>("sheet");  // empty: no picture
        // 256 characters in 16 columns make 16 rows, at 8 pixels a cell 128 x 128. In the row
        // below, 32 columns make 8 rows, and doubled that is 32 * 8 * 2 = 512 by 8 * 8 * 2 = 128.
        QTest::newRow("png") << "png" << QVariantMap{} << QSize(128, 128);
        QTest::newRow("bmp, 32 columns, scale 2") << "bmp" << QVariantMap{{"columns", 32}, {"scale", 2}} << QSize(512, 128);
        QTest::newRow("c") << "c" << QVariantMap{} << QSize();
    }

    void exportPreviewShowsASheetAsAPicture()
    {
        QFETCH(QString, format);
        QFETCH(QVariantMap, settings);
        QFETCH(QSize, sheet);
        FormatOptionsDialog dialog(Named(format.toLatin1().constData()), OptionSide::Write, format, {});
        dialog.ShowPreview(testsupport::RandomFont(256, 8));
        // The options are set after the preview was first made, so the picture has to follow them.
        FillDialog(dialog, settings);
        dialog.show();
        // isVisible is true only for a widget whose window is shown as well, so the dialog has to
        // be on the screen before the two views are compared.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *picture = dialog.findChild<QLabel *>(QStringLiteral("PictureView"));
        auto *text = dialog.findChild<QPlainTextEdit *>(QStringLiteral("OutputView"));
        QVERIFY(picture != nullptr && text != nullptr);
        QCOMPARE(dialog.findChild<QWidget *>(QStringLiteral("PictureArea"))->isVisible(), !sheet.isEmpty());
        QCOMPARE(text->isVisible(), sheet.isEmpty());
        if (sheet.isEmpty())
            return;
        const QSize shown = picture->pixmap().size();
        // The width has to be a whole multiple of the sheet's, and the height has to give the same
        // factor; otherwise some pixels of the sheet would come out wider or taller than others.
        QVERIFY2(shown.width() % sheet.width() == 0 && shown.width() / sheet.width() == shown.height() / sheet.height(),
                 qPrintable(QStringLiteral("%1 x %2").arg(shown.width()).arg(shown.height())));
    }

    // An unset value steps from the number it stands for, or a usual one:
    // the typeface's size, unset ("8, ..."), goes to 9 and 7; the baseline
    // from row 6, not the top row, which would cut every glyph; the
    // threshold from half covered, not from 1. One without such a number
    // (the first code) starts at the bottom of its range.
    void unsetSpinBoxesStepFromWhatTheyStandFor()
    {
        const struct {
            const char *row;
            int from;  // -1: the bottom of the range
        } rows[] = {{"size", 8}, {"baseline", 6}, {"threshold", 128}, {"take-from", -1}};
        for (const auto &row : rows)
            for (const int steps : {1, -1}) {
                // Each step gets a dialog of its own, because the first key press ends the unset
                // state that is being tested.
                FormatOptionsDialog dialog(Named("typeface"), OptionSide::Read, QStringLiteral("Typeface"), {});
                auto *spin = dialog.findChild<QSpinBox *>(row.row);
                QVERIFY(spin != nullptr);
                // Unset is kept as the lowest value of the range, so a plain step up would lead to
                // the number next to that minimum. For "size" the first press has to give 9 or 7
                // instead, one either side of 8.
                QCOMPARE(spin->value(), spin->minimum());
                QTest::keyClick(spin, steps > 0 ? Qt::Key_Up : Qt::Key_Down);
                if (row.from >= 0)
                    QCOMPARE(spin->value(), row.from + steps);
                else
                    QCOMPARE(spin->value(), steps > 0 ? spin->minimum() + 1 : spin->minimum());
            }
    }

    // The real open dialog in a folder whose name is not UTF-8, choosing a
    // file whose name is not either: the font's bytes are found.
    void importWithTheRealDialogFromNamesThatAreNotUtf8()
    {
        // 0xE9 is not a whole UTF-8 sequence on its own, and 0xFF occurs in no UTF-8 text.
        // Decoding these names as UTF-8 and encoding them again would give other bytes, and so
        // another file.
        const std::string folder = Path("d\xe9");
        mkdir(folder.c_str(), 0755);
        const Font font = testsupport::RandomFont(256, 31);
        const std::string odd = Write("d\xe9/f\xff.psf", font);
        // The process is moved into the folder because that is where the dialog is expected to
        // open.
        QVERIFY(ChangeDirectory(folder));
        auto form = MakeForm();
        seam::setRealOpenDialog(true);
        AnswerOptions();
        bool shown = false;
        // Has to be arranged before the action is triggered, since the trigger does not return
        // until the dialog is closed. A QVERIFY that fails in here leaves just this function, and
        // `shown` tells the test that the dialog came up at all.
        WhenFileDialogShows([&](QFileDialog &dialog) {
            shown = true;
            QVERIFY(SameFile(QFile::encodeName(dialog.directory().absolutePath()), folder));
            // Just the name is typed, so the dialog has to join it with its own folder and both
            // odd parts have to come through.
            dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(Text("f\xff.psf"));
            dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Open)->click();
        });
        form->Import1->trigger();
        QVERIFY(shown);
        QVERIFY(seam::asked().empty());
        QCOMPARE(FontOf(form->Doc()), font);
        // The recent files are kept as bytes, so the path can be compared as it is on the disk and
        // not as it was displayed.
        QCOMPARE(recent::Files().value(0), QByteArray::fromStdString(odd));
    }
};

// Makes the program's main with a QApplication, which the widgets need. The .moc file is included
// after it because a class with Q_OBJECT that is declared in a .cpp file has its generated code
// compiled along with that file.
QTEST_MAIN(ImportExportTest)
#include "files_import_export_test.moc"
