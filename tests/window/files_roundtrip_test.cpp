// A real 8 x 8 console font through the whole cycle: Open it in the browser,
// check every cell of the preview and every thumbnail of the character map
// against its bytes, edit, Save, compare.

#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include "GuiTestSupport.h"
#include "support/FileBytes.h"
#include "support/ScratchDir.h"
#include "window/BitImage.h"
#include "window/ClientArea.h"
#include "core/Geometry.h"
#include "window/MessageSeam.h"
#include "window/MainWindow.h"
#include "core/Directories.h"
#include "window/OpenFontDialog.h"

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
};

QTEST_MAIN(RoundTripTest)
#include "files_roundtrip_test.moc"
