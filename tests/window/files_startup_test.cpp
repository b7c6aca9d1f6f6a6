// The file named on the command line (`rastrel FILE`): a raw font opens as
// Open opens it, any other format comes in untitled, and a file that cannot
// be read says why over the empty font.

#include <QTest>
#include <sys/stat.h>

#include "GuiTestSupport.h"
#include "core/Font.h"
#include "formats/FormatRegistry.h"
#include "formats/Gzip.h"
#include "support/FileBytes.h"
#include "support/FontSamples.h"
#include "support/ScratchDir.h"
#include "window/components/MessageSeam.h"
#include "window/main/ClientArea.h"
#include "window/main/MainWindow.h"

using namespace rastrel;
using testsupport::Bytes;

namespace {

// Decodes the raw bytes of a path as a file name, so that titles and messages, which are QStrings,
// can be compared with a path held in a std::string.
QString Text(const std::string &path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

}  // namespace

class StartupFileTest : public QObject {
    Q_OBJECT

private:
    // One directory serves all rows of the run, so files from earlier rows stay in it. The
    // "missing" row depends on no other row writing missing.psf, and mkfifo depends on pipe.psf
    // being unused.
    testsupport::ScratchDir tmp_{"rastrel-startup"};

    std::string Path(const std::string &name) const { return tmp_.Path(name); }

    // A name starting "other-" is a BDF another program wrote.
    std::string Write(const std::string &name, const Font &font)
    {
        return name.rfind("other-", 0) == 0 ? WriteForeignBdf(Path(name), font) : WriteFontAs(Path(name), font);
    }

private slots:
    // QTest runs this before each data row. Without it a message box from one row would still be
    // in asked() and spoil the counts of the next.
    void init() { seam::resetForTests(); }

    void rawFontsOpenAsOpenDoes_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("height");
        // The map shows 32 characters to a row, 18 pixels apart: 256 characters need 8 rows
        // against 3 for 96, and 5 x 18 = 90 is the difference between 341 and 251.
        QTest::newRow("256 characters") << 256 << 341;
        QTest::newRow("96 characters") << 96 << 251;
    }

    void rawFontsOpenAsOpenDoes()
    {
        QFETCH(int, count);
        QFETCH(int, height);
        const Font font = testsupport::RandomFont(count, 17);
        const std::string path = Write("font.fnt", font);
        auto form = MakeForm();
        form->OpenFromCommandLine(path);
        QVERIFY(seam::asked().empty());
        QCOMPARE(FontOf(form->Doc()), font);
        QCOMPARE(Text(form->Doc().FileName), Text(path));
        QCOMPARE(form->Doc().Changed, 0);
        QCOMPARE(form->Canvas()->height(), height);
        // arg() applies to the literal alone, before the +, so a percent sign in the path is left
        // as it is.
        QCOMPARE(form->windowTitle(), Text(path) + QStringLiteral(" [%1chr] - Rastrel").arg(count));
    }

    // A font its format writes back as it is (a console font read whole, a
    // file as Rastrel writes it) opens under its name, to be saved in that
    // format; any other comes in untitled.
    void otherFormatsOpen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("format");  // empty: untitled
        QTest::newRow("psf.gz") << "font.psf.gz" << 256 << "psf";
        QTest::newRow("bdf, 96 characters") << "font.bdf" << 96 << "bdf";
        QTest::newRow("bdf from elsewhere") << "other-font.bdf" << 256 << "";
        QTest::newRow("bdf, compressed") << "font.bdf.gz" << 256 << "bdf";
        QTest::newRow("c, compressed") << "font.h.gz" << 96 << "c";
        QTest::newRow("png") << "font.png" << 256 << "png";
        QTest::newRow("psf") << "font.psf" << 256 << "psf";
        QTest::newRow("psf, 96 characters") << "font.psf" << 96 << "psf";
        QTest::newRow("bmp, 96 characters") << "font.bmp" << 96 << "bmp";
        QTest::newRow("c") << "font.h" << 256 << "c";
        QTest::newRow("asm") << "font.asm" << 96 << "asm";
    }

    void otherFormatsOpen()
    {
        QFETCH(QString, name);
        QFETCH(int, count);
        QFETCH(QString, format);
        const bool titled = !format.isEmpty();
        const Font font = testsupport::RandomFont(count, 23);
        const std::string path = Write(name.toStdString(), font);
        auto form = MakeForm();
        form->Doc().CurChr = 40;
        form->Doc().ChrClipboard.fill(9);
        QTest::keyClick(form->Canvas(), Qt::Key_Delete);  // a step to undo, which the import drops
        QVERIFY(form->Undo1->isEnabled());
        form->OpenFromCommandLine(path);
        QVERIFY(!form->Undo1->isEnabled());
        QVERIFY(seam::asked().empty());
        QCOMPARE(FontOf(form->Doc()), font);
        QCOMPARE(form->Doc().FileName, titled ? path : std::string(kUntitled));
        QCOMPARE(QString::fromStdString(form->Doc().Format.name), format);
        QCOMPARE(form->Doc().Changed, 0);
        QCOMPARE(form->Doc().CurChr, 0);
        QCOMPARE(form->Doc().ChrClipboard[0], uint8_t(9));
        QCOMPARE(form->windowTitle(), QStringLiteral("%1 [%2chr] - Rastrel")
                                          .arg(titled ? Text(path) : QStringLiteral("(Untitled)"))
                                          .arg(count));
    }

    // A compressed raw font whose gzip file is itself of a raw font's size
    // opens as the font it unpacks to, not as its compressed bytes.
    void aCompressedRawFontOfARawSizeIsUnpacked()
    {
        const Font font = testsupport::RandomFont(96, 29);
        const Bytes packed = GzipBytes(font.bytes.data(), 768);
        QVERIFY(packed.size() < 2047);
        // The same member with a file name in its header that pads it to 2048 bytes.
        Bytes file(packed.begin(), packed.begin() + 10);
        file[3] |= 0x08;  // FNAME
        file.insert(file.end(), 2048 - packed.size() - 1, 'a');
        file.push_back(0);
        file.insert(file.end(), packed.begin() + 10, packed.end());
        QCOMPARE(file.size(), size_t(2048));
        const std::string path = Path("padded.fnt.gz");
        testsupport::PutFile(path, file);
        auto form = MakeForm();
        form->OpenFromCommandLine(path);
        QVERIFY(seam::asked().empty());
        QCOMPARE(form->Doc().ChrCount, 96);
        QVERIFY(FontOf(form->Doc()) == font);
    }

    // A C header as Rastrel wrote it, with its options, opened, edited and
    // saved with Ctrl+S: C again, with the same options and the edit.
    void sourceFilesSaveBackWithTheirOptions()
    {
        const Font font = testsupport::RandomFont(96, 31);
        const std::string path = Path("font.h");
        OptionValues options;
        options.Set("binary", "");
        options.Set("bit-order", "lsb");
        options.Set("name", "tiny_font");
        std::string error;
        QVERIFY2(ExportFontFile(path, *FormatByName("c"), font, options, error), error.c_str());
        auto form = MakeForm();
        form->OpenFromCommandLine(path);
        QCOMPARE(form->Doc().FileName, path);
        form->Doc().CurChr = 10;
        form->SpeedButton11Click();  // Inverse
        seam::setNextAnswer(MsgAnswer::Yes);
        form->Save1Click();
        QCOMPARE(form->Doc().Changed, 0);
        const testsupport::Bytes saved = testsupport::FileBytes(path);
        const ReadResult back = ReadFont(*FormatByName("c"), saved.data(), saved.size(), {});
        QVERIFY2(back.ok, back.error.c_str());
        QVERIFY(back.font == FontOf(form->Doc()));
        // As a header is written: its array static.
        const WriteResult expected =
            WriteFont(*FormatByName("c"), FontOf(form->Doc()), ForFileName(*FormatByName("c"), path, options));
        QVERIFY(expected.bytes == saved);
        QVERIFY(std::string(saved.begin(), saved.end()).find("static const unsigned char tiny_font[96][8]") !=
                std::string::npos);
    }

    void unreadableFilesSayWhyOverTheEmptyFont_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("pipe");  // made as a named pipe that no one writes to
        QTest::newRow("missing") << "missing.psf" << QByteArray() << "No such file or directory" << false;
        // 1000 is neither 96 x 8 = 768 nor 256 x 8 = 2048.
        QTest::newRow("raw of another size") << "dump.fnt" << QByteArray(1000, 'x')
                                             << "the file is 1000 bytes; a raw font is 768 or 2048 bytes "
                                                "(give an offset to take one out of a larger file)"
                                             << false;
        // The length is passed because the bytes contain a zero, where a plain C string would end.
        // Four header bytes leave 2 of the claimed 256 x 8 = 2048.
        QTest::newRow("cut PSF") << "cut.psf" << QByteArray("\x36\x04\x00\x08\x01\x02", 6)
                                 << "the font is cut short: the header claims 256 glyphs (2048 bytes), but only "
                                    "2 bytes follow it"
                                 << false;
        // 256 x 16 = 4096 bytes follow the header, so the size is consistent and the height, 0x10,
        // is left as the reason.
        QTest::newRow("8 x 16 PSF") << "big.psf" << QByteArray("\x36\x04\x00\x10", 4).append(4096, '\0')
                                    << "the glyphs are 8 x 16 pixels; only 8 x 8 fonts can be read" << false;
        QTest::newRow("not a picture") << "sheet.png" << QByteArray("GIF89a") << "not a PNG or BMP picture"
                                       << false;
        // Opening a pipe for reading normally blocks until someone opens it for writing, so a
        // reader that did not look at the file's kind first would hang here.
        QTest::newRow("named pipe") << "pipe.psf" << QByteArray() << "not a plain file but a pipe, socket or device"
                                    << true;
    }

    void unreadableFilesSayWhyOverTheEmptyFont()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QFETCH(bool, pipe);
        const std::string path = Path(name.toStdString());
        // Empty bytes mean that no file is made, which keeps "missing" missing and the pipe's name
        // free.
        if (!bytes.isEmpty())
            testsupport::PutFile(path, Bytes(bytes.begin(), bytes.end()));
        if (pipe)
            QCOMPARE(mkfifo(path.c_str(), 0644), 0);
        auto form = MakeForm();
        const FontDocument before = form->Doc();
        form->OpenFromCommandLine(path);
        // Must come before asked()[0]: a failed QCOMPARE leaves the function, so an empty list is
        // not indexed.
        QCOMPARE(seam::asked().size(), size_t(1));
        const AskedMessage &box = seam::asked()[0];
        // The two-argument arg() fills both places in one pass, so a "%2" inside the path would
        // not be replaced by the reason.
        QCOMPARE(box.text, QStringLiteral("Cannot read \"%1\":\n%2").arg(Text(path), reason));
        QCOMPARE(box.caption, QStringLiteral("Error"));
        QCOMPARE(box.icon, MsgIcon::Error);
        QCOMPARE(box.buttons, MsgButtons::Ok);
        QCOMPARE(form->Doc().FontBuf, before.FontBuf);
        QCOMPARE(form->Doc().FileName, before.FileName);
        QCOMPARE(form->windowTitle(), QStringLiteral("(Untitled) [96chr] - Rastrel"));
    }
};

QTEST_MAIN(StartupFileTest)
#include "files_startup_test.moc"
