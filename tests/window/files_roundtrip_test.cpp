// A real 8 x 8 console font through the whole cycle: Open it in the browser,
// check every cell of the preview and every thumbnail of the character map
// against its bytes, edit, Save, compare.

#include <QDir>
#include <cstdio>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QPushButton>
#include <QTest>

#include "GuiTestSupport.h"
#include "support/FileBytes.h"
#include "support/FontSamples.h"
#include "support/ScratchDir.h"
#include "window/components/BitImage.h"
#include "window/main/ClientArea.h"
#include "core/Geometry.h"
#include "window/components/MessageSeam.h"
#include "window/main/MainWindow.h"
#include "core/Directories.h"
#include "formats/FormatRegistry.h"
#include "window/dialogs/OpenFontDialog.h"

using namespace rastrel;

namespace {

using testsupport::Bytes;
using testsupport::FileBytes;

// The 2048 glyph bytes of the first VGA 8 x 8 console font installed, or an
// empty block. A PSF1 file: magic 0x36 0x04, mode, glyph height, then glyphs.
Bytes ExtractVgaFont(QString &source)
{
    const QStringList fonts =
        QDir(QStringLiteral("/usr/share/consolefonts")).entryList({QStringLiteral("*-VGA8.psf.gz")}, QDir::Files, QDir::Name);
    if (fonts.isEmpty())
        return {};
    source = QStringLiteral("/usr/share/consolefonts/") + fonts.front();
    QProcess gzip;
    gzip.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), source});
    if (!gzip.waitForFinished(10000) || gzip.exitCode() != 0)
        return {};
    const QByteArray psf = gzip.readAllStandardOutput();
    if (psf.size() < 4 + 2048 || uchar(psf[0]) != 0x36 || uchar(psf[1]) != 0x04 || psf[3] != 8)
        return {};
    return Bytes(psf.begin() + 4, psf.begin() + 4 + 2048);
}

// Pixels of the character map that disagree with the font's bytes: each glyph
// pixel is a 2 x 2 block of its 16 x 16 thumbnail.
int ThumbMismatches(const TForm1 &form, const Bytes &font)
{
    int mismatches = 0;
    for (int n = 0; n < 256; ++n)
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c) {
                const bool ink = font[static_cast<size_t>(8 * n + r)] & (0x80 >> c);
                const QColor pixel = CanvasPixel(form, geom::ThumbLeft(n) + 2 * c + 1, geom::ThumbTop(n) + 2 * r + 1);
                mismatches += ink != (pixel == Qt::black);
            }
    return mismatches;
}

// What kbd's psfgettable lists of a font (gzip or not), or empty when it fails.
QByteArray TableOf(const QString &path)
{
    QProcess unpack;
    unpack.start(QStringLiteral("sh"), {QStringLiteral("-c"),
                                        QStringLiteral("gzip -dcf \"$0\" > \"$0.plain\" && psfgettable \"$0.plain\""), path});
    if (!unpack.waitForFinished(10000) || unpack.exitCode() != 0)
        return {};
    QFile::remove(path + QStringLiteral(".plain"));
    return unpack.readAllStandardOutput();
}

}  // namespace

class RoundTripTest : public QObject {
    Q_OBJECT

private:
    testsupport::ScratchDir tmp_{"rastrel-window"};
    Bytes font_;
    QString source_;
    std::string startDir_;
    std::string path_;

private slots:
    void initTestCase()
    {
        font_ = ExtractVgaFont(source_);
        if (font_.empty())
            QSKIP("no /usr/share/consolefonts/*-VGA8.psf.gz (package console-setup-linux): round trip skipped");
        startDir_ = CurrentDirectory();
        const std::string dir = tmp_.Path();
        path_ = dir + "/vga8.fnt";
        std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char *>(font_.data()), 2048);
        QVERIFY(ChangeDirectory(dir));
    }

    void cleanupTestCase() { ChangeDirectory(startDir_); }

    void openPreviewEditSave()
    {
        qInfo("font from %s", qPrintable(source_));
        auto form = MakeForm();
        int mismatches = -1;
        seam::setDialogDriver([&](QDialog &dialog) {
            auto &browser = dynamic_cast<TForm4 &>(dialog);
            const QImage &picture = browser.BitImage1->Picture();
            mismatches = 0;
            for (int n = 0; n < 256; ++n)
                for (int r = 0; r < 8; ++r)
                    for (int c = 0; c < 8; ++c) {
                        const bool ink = font_[static_cast<size_t>(8 * n + r)] & (0x80 >> c);
                        const bool black = picture.pixelColor(8 * (n % 16) + c, 8 * (n / 16) + r) == Qt::black;
                        mismatches += ink != black;
                    }
            QTest::mouseClick(browser.Button1, Qt::LeftButton);
            return browser.result();
        });
        form->Open1Click();
        QCOMPARE(mismatches, 0);
        QCOMPARE(form->Doc().FileName, path_);
        QCOMPARE(form->Doc().ChrCount, 256);
        QCOMPARE(ThumbMismatches(*form, font_), 0);

        // Copy "A" (65) over "@" (64) with the keys, then Ctrl+S and Yes.
        QWidget *canvas = form->Canvas();
        QTest::keyClick(canvas, Qt::Key_Down);
        QTest::keyClick(canvas, Qt::Key_Down);
        QTest::keyClick(canvas, Qt::Key_Right);
        QCOMPARE(form->Doc().CurChr, 65);
        QTest::keyClick(canvas, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(canvas, Qt::Key_Left);
        QTest::keyClick(canvas, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(form->windowTitle().contains('*'));
        seam::setNextAnswer(MsgAnswer::Yes);
        QTest::keyClick(canvas, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(form->Doc().Changed, 0);

        Bytes want = font_;
        std::copy(font_.begin() + 8 * 65, font_.begin() + 8 * 66, want.begin() + 8 * 64);
        QVERIFY(want != font_);
        QCOMPARE(ThumbMismatches(*form, want), 0);
        QCOMPARE(FileBytes(path_), want);
    }

    // Every installed 8 x 8 console font, opened by name, edited and saved
    // with Ctrl+S, stays a gzip PSF with its Unicode table; Save As a .psf
    // name writes PSF too.
    void consoleFontsSaveInTheirOwnFormat()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("psfgettable")).isEmpty())
            QSKIP("no psfgettable (package kbd)");
        const QDir fonts(QStringLiteral("/usr/share/consolefonts"));
        const QStringList names = fonts.entryList({QStringLiteral("*-VGA8.psf.gz")}, QDir::Files, QDir::Name);
        for (const QString &name : names) {
            const QString copy = QString::fromStdString(tmp_.Path()) + '/' + name;
            QFile::remove(copy);
            QVERIFY(QFile::copy(fonts.filePath(name), copy));
            const QByteArray table = TableOf(copy);
            QVERIFY2(!table.isEmpty(), qPrintable(name));
            // A font of 512 glyphs gives its first 256, and so cannot be saved over.
            const Bytes original = FileBytes(copy.toStdString());
            const bool whole = ReadFont(*FormatByName("psf"), original.data(), original.size(), {}).notes.empty();
            auto form = MakeForm();
            form->OpenFromCommandLine(copy.toStdString());
            QCOMPARE(form->Doc().FileName, whole ? copy.toStdString() : std::string(kUntitled));
            if (!whole)
                continue;
            form->Doc().CurChr = 65;
            form->SpeedButton11Click();  // Inverse
            const Font edited = FontOf(form->Doc());
            seam::setNextAnswer(MsgAnswer::Yes);  // "File already exists. Overwrite?"
            form->Save1Click();
            QCOMPARE(form->Doc().Changed, 0);
            const Bytes saved = FileBytes(copy.toStdString());
            QVERIFY2(saved.size() > 2 && saved[0] == 0x1f && saved[1] == 0x8b, qPrintable(name));
            QCOMPARE(TableOf(copy), table);
            const ReadResult back = ReadFont(*FormatByName("psf"), saved.data(), saved.size(), {});
            QVERIFY(back.ok);
            QVERIFY(back.font == edited);

            const QString plain = QString::fromStdString(tmp_.Path()) + QStringLiteral("/plain.psf");
            QFile::remove(plain);
            seam::setNextFileName(plain);
            form->SaveAs1Click();
            QCOMPARE(form->Doc().FileName, plain.toStdString());
            const Bytes psf = FileBytes(plain.toStdString());
            QVERIFY(psf.size() > 4 && (psf[0] == 0x72 || psf[0] == 0x36));
            QCOMPARE(TableOf(plain), table);
        }
    }

    // A name ending in ".gz" is the name's format compressed, on Save As,
    // on Ctrl+S after it, and when opened again under that name.
    void compressedNamesStayCompressed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("format");
        QTest::newRow("bdf") << "font.bdf.gz" << "bdf";
        QTest::newRow("c header") << "font.h.gz" << "c";
        QTest::newRow("raw") << "font.fnt.gz" << "raw";
    }

    void compressedNamesStayCompressed()
    {
        QFETCH(QString, name);
        QFETCH(QString, format);
        const std::string path = tmp_.Path() + "/" + name.toStdString();
        std::remove(path.c_str());
        auto form = MakeForm();
        form->New256chr1Click();
        form->Doc().CurChr = 65;
        auto savedFont = [&] {
            const Bytes saved = FileBytes(path);
            if (saved.size() < 2 || saved[0] != 0x1f || saved[1] != 0x8b)
                return Font{};
            const ReadResult back = ReadFont(*FormatByName(format.toStdString()), saved.data(), saved.size(), {});
            return back.ok ? back.font : Font{};
        };
        form->SpeedButton11Click();  // Inverse
        seam::setNextFileName(QString::fromStdString(path));
        form->SaveAs1Click();
        QCOMPARE(form->Doc().FileName, path);
        QCOMPARE(form->Doc().Changed, 0);
        QVERIFY(savedFont() == FontOf(form->Doc()));

        form->SpeedButton7Click();  // Rotate clockwise
        seam::setNextAnswer(MsgAnswer::Yes);  // "File already exists. Overwrite?"
        form->Save1Click();
        QCOMPARE(form->Doc().Changed, 0);
        const Font edited = FontOf(form->Doc());
        QVERIFY(savedFont() == edited);

        auto again = MakeForm();
        again->OpenFromCommandLine(path);
        QCOMPARE(again->Doc().FileName, path);
        QVERIFY(FontOf(again->Doc()) == edited);
    }

    // A name of a format that is read but not written is refused: a raw dump
    // under it would be no such file. The font keeps its name and its "*".
    void namesOfFormatsOnlyReadAreRefused()
    {
        for (const char *name : {"x.ttf", "x.pcf.gz", "x.fon"}) {
            const std::string path = tmp_.Path() + "/" + name;
            auto form = MakeForm();
            form->New256chr1Click();
            form->SpeedButton11Click();  // Inverse
            seam::setNextFileName(QString::fromStdString(path));
            form->SaveAs1Click();
            QVERIFY2(!seam::asked().empty() && seam::asked().back().caption == QStringLiteral("Error"), name);
            QVERIFY2(seam::asked().back().text.contains(QStringLiteral("does not write them")), name);
            QVERIFY2(!QFile::exists(QString::fromStdString(path)), name);
            QCOMPARE(form->Doc().FileName, std::string(kUntitled));
            QCOMPARE(form->Doc().Changed, 1);
        }
    }

    // A BDF of Unicode codes saves its table back with it; once an edit moves
    // the glyphs off their characters, Save says once that it is left out.
    void unicodeBdfSavesItsTableOrSaysOnceThatItCannot()
    {
        Font font = testsupport::RandomFont(256, 21);
        font.unicode.resize(256);
        for (size_t c = 0; c < 256; ++c) {
            font.bytes[8 * c] |= 1;
            font.unicode[c] = {std::u32string(1, static_cast<char32_t>(c))};
        }
        const std::string path = tmp_.Path() + "/unicode.bdf";
        std::string error;
        QVERIFY(ExportFontFile(path, *FormatByName("bdf"), font, {}, error));
        auto form = MakeForm();
        form->OpenFromCommandLine(path);
        QCOMPARE(form->Doc().FileName, path);
        const qsizetype askedBefore = AskedTexts().size();
        auto saveOver = [&] {
            seam::setNextAnswer(MsgAnswer::Yes);  // "File already exists. Overwrite?"
            form->Save1Click();
            const Bytes saved = FileBytes(path);
            return ReadFont(*FormatByName("bdf"), saved.data(), saved.size(), {}).font;
        };
        form->Doc().CurChr = 65;
        form->SpeedButton11Click();  // Inverse
        QVERIFY(saveOver() == FontOf(form->Doc()));
        QCOMPARE(form->Doc().Changed, 0);
        QCOMPARE(AskedTexts().mid(askedBefore), QStringList{"File already exists. Overwrite?"});

        form->ShiftL1chr1Click();
        QVERIFY(saveOver().unicode.empty());
        const QString lost = QString::fromStdString("\"" + path +
                                                    "\":\nthe font's Unicode table is left out: a BDF "
                                                    "font holds one only where each glyph's character is its code");
        QCOMPARE(AskedTexts().mid(askedBefore + 1), (QStringList{"File already exists. Overwrite?", lost}));
        form->SpeedButton11Click();
        saveOver();
        QVERIFY2(AskedTexts().size() == askedBefore + 4, "said once");
    }
};

QTEST_MAIN(RoundTripTest)
#include "files_roundtrip_test.moc"
