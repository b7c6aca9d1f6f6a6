// Editor drawing: grids, thumbnails, the ring, the labels and the mode
// switch, read back pixel by pixel from the client area.

#include <QDialog>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include "GuiTestSupport.h"
#include "core/FontFile.h"
#include "support/ScratchDir.h"
#include "window/components/MessageSeam.h"
#include "window/components/BitImage.h"
#include "window/main/ClientArea.h"
#include "window/components/Controls.h"
#include "window/main/MainWindow.h"

using namespace rastrel;

namespace {

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kBlue(0, 0, 255);

QColor Background(const TForm1 &form) { return form.Canvas()->Background(); }

// Every pixel of [x0, x1] x [y0, y1] (inclusive) has the colour.
bool AllOf(const TForm1 &form, int x0, int y0, int x1, int y1, const QColor &colour)
{
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (CanvasPixel(form, x, y) != colour) {
                qWarning("pixel (%d, %d) is %s, not %s", x, y, qPrintable(CanvasPixel(form, x, y).name()),
                         qPrintable(colour.name()));
                return false;
            }
    return true;
}

// The ring around c: the 18 x 18 frame one pixel outside its thumbnail.
bool RingIs(const TForm1 &form, int left, int top, const QColor &colour)
{
    const int right = left + 17, bottom = top + 17;
    return AllOf(form, left, top, right, top, colour) && AllOf(form, left, bottom, right, bottom, colour) &&
           AllOf(form, left, top, left, bottom, colour) && AllOf(form, right, top, right, bottom, colour);
}

void Make256(TForm1 &form)
{
    form.Doc().ChrCount = 256;
    form.ApplyWindowHeight();
}

// One command of the editor, run on the main window.
using Action = std::function<void(TForm1 &)>;

// Where the pixels on screen differ from the canvas image inside `area` (canvas
// coordinates), or an empty string. The screen is read back from the window
// as the platform shows it, so a region the drawing changed without asking
// for its update still shows the old pixels.
QString ScreenDiffers(TForm1 &form, const QRect &area)
{
    const QPoint origin = form.Canvas()->mapTo(&form, area.topLeft());
    const QImage shown = form.screen()
                             ->grabWindow(form.winId(), origin.x(), origin.y(), area.width(), area.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    const QImage drawn = form.Canvas()->Image().copy(area).convertToFormat(QImage::Format_RGB32);
    if (shown.size() != drawn.size())
        return QStringLiteral("screen area %1 x %2").arg(shown.width()).arg(shown.height());
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (shown.pixel(x, y) != drawn.pixel(x, y))
                return QStringLiteral("(%1, %2)").arg(area.x() + x).arg(area.y() + y);
    return QString();
}

// The parts of the canvas the drawing routines paint and no control covers:
// the grids, the character map and the mode switch.
QString ScreenShowsTheCanvas(TForm1 &form)
{
    const QRect areas[] = {{10, 10, 400, 129}, {431, 47, 158, 25},
                           {0, 186, 595, form.Canvas()->height() - 186}};
    for (const QRect &area : areas) {
        const QString diff = ScreenDiffers(form, area);
        if (!diff.isEmpty())
            return QStringLiteral("screen differs from the canvas at ") + diff;
    }
    return QString();
}

}  // namespace

class DrawingTest : public QObject {
    Q_OBJECT

private slots:
    // A row of 128 inks only the leftmost cell, a row of 1 only the rightmost;
    // outlines are shared, so lines sit every 16 pixels from x to x + 128.
    void gridRowPaintsOneCell_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("inkColumn");
        QTest::newRow("128") << 128 << 0;
        QTest::newRow("1") << 1 << 7;
    }
    void gridRowPaintsOneCell()
    {
        QFETCH(int, value);
        QFETCH(int, inkColumn);
        auto form = MakeForm();
        form->Doc().FontBuf[8 * 0 + 2] = static_cast<uint8_t>(value);  // CurChr 0, row 2
        form->DrawGrid(145, 10, 0);
        for (int k = 0; k < 8; ++k) {
            const int left = 145 + 16 * k, top = 10 + 16 * 2;
            QVERIFY(AllOf(*form, left + 1, top + 1, left + 15, top + 15, k == inkColumn ? kBlack : kWhite));
        }
        for (int line = 0; line <= 8; ++line) {
            QVERIFY(AllOf(*form, 145 + 16 * line, 10, 145 + 16 * line, 138, kBlack));
            QVERIFY(AllOf(*form, 145, 10 + 16 * line, 273, 10 + 16 * line, kBlack));
        }
        // Gaps between the grids are never painted.
        QVERIFY(AllOf(*form, 139, 10, 144, 138, Background(*form)));
        QVERIFY(AllOf(*form, 274, 10, 279, 138, Background(*form)));
        QVERIFY(AllOf(*form, 145, 139, 273, 139, Background(*form)));
    }

    void thumbnailOf33AndItsRing()
    {
        auto form = MakeForm();
        uint8_t *g = Glyph(form->Doc(), 33);
        g[0] = 0xFF;  // all ink
        g[1] = 0x80;  // leftmost pixel only
        form->DrawThumb(33);
        QVERIFY(AllOf(*form, 28, 208, 43, 209, kBlack));
        QVERIFY(AllOf(*form, 28, 210, 29, 211, kBlack));
        QVERIFY(AllOf(*form, 30, 210, 43, 211, kWhite));
        QVERIFY(AllOf(*form, 28, 212, 43, 223, kWhite));
        // The thumbnail went through the scratch picture, complemented.
        QCOMPARE(form->BitImage1->Picture().pixelIndex(0, 1), 0);
        QCOMPARE(form->BitImage1->Picture().pixelIndex(1, 1), 1);

        form->Doc().CurChr = 33;
        form->RedrawEditor();
        QVERIFY(RingIs(*form, 27, 207, kBlue));
        QVERIFY(RingIs(*form, 9, 189, Background(*form)));  // the ring around 0 is gone
        QVERIFY(AllOf(*form, 28, 208, 43, 208, kBlack));    // the ring leaves the thumbnail alone

        form->Doc().CurChr = 34;
        form->RedrawEditor();
        QVERIFY(RingIs(*form, 27, 207, Background(*form)));
        QVERIFY(RingIs(*form, 45, 207, kBlue));
    }

    // One ink pixel shows as one 2 x 2 block: bit 7 at the left, row 0 at the top.
    void thumbnailBlockFollowsBit_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("top left") << 0 << 0;
        QTest::newRow("top right") << 0 << 7;
        QTest::newRow("middle") << 3 << 4;
        QTest::newRow("bottom left") << 7 << 0;
        QTest::newRow("bottom right") << 7 << 7;
    }
    void thumbnailBlockFollowsBit()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        auto form = MakeForm();
        Glyph(form->Doc(), 40)[row] = static_cast<uint8_t>(0x80 >> column);
        form->DrawThumb(40);
        const int left = 10 + 18 * 8, top = 190 + 18;  // 40 is column 8 of map row 1
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const bool ink = x / 2 == column && y / 2 == row;
                QCOMPARE(CanvasPixel(*form, left + x, top + y), ink ? kBlack : kWhite);
            }
    }

    // A 256-character map drawn before the window grows is cut at the bottom
    // of the canvas: its fourth row shows only its top 7 pixel rows.
    void mapTallerThanCanvasIsCut()
    {
        auto form = MakeForm();
        QCOMPARE(form->Canvas()->Image().height(), 251);
        form->Doc().ChrCount = 256;
        std::fill_n(Glyph(form->Doc(), 96), 8, 0xFF);
        form->DrawAllThumbs();
        QVERIFY(AllOf(*form, 10, 244, 25, 250, kBlack));
        QVERIFY(AllOf(*form, 28, 244, 43, 250, kWhite));
        QVERIFY(AllOf(*form, 10, 242, 585, 243, Background(*form)));
    }

    void lastCharacterOf256()
    {
        auto form = MakeForm();
        Make256(*form);
        std::fill_n(Glyph(form->Doc(), 255), 8, 0xFF);
        form->Doc().CurChr = 255;
        form->DrawThumb(255);
        form->RedrawEditor();
        QVERIFY(AllOf(*form, 568, 316, 583, 331, kBlack));
        QVERIFY(RingIs(*form, 567, 315, kBlue));
        QCOMPARE(CanvasPixel(*form, 584, 332), kBlue);
        QCOMPARE(CanvasPixel(*form, 585, 333), Background(*form));
        // The right grid shows character 0, empty.
        QVERIFY(AllOf(*form, 281, 11, 295, 25, kWhite));
        QCOMPARE(form->Label3->text(), QStringLiteral("CHR: 0"));
        // The middle grid shows 255, all ink.
        QVERIFY(AllOf(*form, 146, 11, 160, 25, kBlack));
    }

    void firstPaintRingsZeroNotOne()
    {
        auto form = MakeForm();
        QVERIFY(RingIs(*form, 9, 189, kBlue));
        // Ring 1 shares no pixel with ring 0: its left edge is x 27.
        QVERIFY(AllOf(*form, 27, 190, 27, 205, Background(*form)));
        QVERIFY(AllOf(*form, 28, 189, 44, 189, Background(*form)));
        QCOMPARE(form->Doc().MarkedChr, 0);
        // Empty glyphs: white thumbnails for all 96, nothing below them.
        QVERIFY(AllOf(*form, 568, 226, 583, 241, kWhite));
        QVERIFY(AllOf(*form, 10, 243, 585, 250, Background(*form)));
    }

    void labelsName_data()
    {
        QTest::addColumn<int>("chrCount");
        QTest::addColumn<int>("curChr");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("0 of 96") << 96 << 0 << QStringList{"CHR: 95", "CHR: 0", "CHR: 1"};
        QTest::newRow("7 of 96") << 96 << 7 << QStringList{"CHR: 6", "CHR: 7", "CHR: 8"};
        QTest::newRow("255 of 256") << 256 << 255 << QStringList{"CHR: 254", "CHR: 255", "CHR: 0"};
    }
    void labelsName()
    {
        QFETCH(int, chrCount);
        QFETCH(int, curChr);
        QFETCH(QStringList, texts);
        auto form = MakeForm();
        if (chrCount == 256)
            Make256(*form);
        form->Doc().CurChr = curChr;
        form->RedrawEditor();
        QCOMPARE(form->Label1->text(), texts[0]);
        QCOMPARE(form->Label2->text(), texts[1]);
        QCOMPARE(form->Label3->text(), texts[2]);
    }

    // Each picture is drawn through its mask: what lies outside its shape
    // keeps what was there, the background or the other picture.
    void modeSwitchDrawsThroughAlpha()
    {
        auto form = MakeForm();
        QImage chr(158, 25, QImage::Format_ARGB32_Premultiplied);
        chr.fill(Qt::transparent);
        QImage font = chr;
        {
            QPainter p(&chr);
            p.fillRect(90, 5, 20, 10, Qt::red);
            p.fillRect(120, 5, 1, 1, QColor(0, 0, 0, 128));  // half covered: inside the mask
            p.fillRect(121, 5, 1, 1, QColor(0, 0, 0, 127));  // less: outside it
        }
        QPainter(&font).fillRect(10, 5, 20, 10, Qt::green);
        form->ImageList1 = {chr, font};
        form->Repaint();  // clears the program's own pictures, drawn at start

        form->SetOpMode(0);
        QCOMPARE(form->Doc().OpMode, 0);
        QCOMPARE(CanvasPixel(*form, 431 + 95, 47 + 8), QColor(Qt::red));
        QCOMPARE(CanvasPixel(*form, 431 + 15, 47 + 8), Background(*form));
        QCOMPARE(CanvasPixel(*form, 431 + 120, 47 + 5), QColor(Qt::black));
        QCOMPARE(CanvasPixel(*form, 431 + 121, 47 + 5), Background(*form));
        const QImage once = form->Canvas()->Image().copy();
        form->SetOpMode(0);  // drawing again changes no pixel
        QCOMPARE(form->Canvas()->Image(), once);
        form->SetOpMode(1);
        QCOMPARE(CanvasPixel(*form, 431 + 15, 47 + 8), QColor(Qt::green));
        QCOMPARE(CanvasPixel(*form, 431 + 95, 47 + 8), QColor(Qt::red));  // kept: outside picture 1
        QCOMPARE(CanvasPixel(*form, 431, 47), Background(*form));
        QCOMPARE(CanvasPixel(*form, 588, 71), Background(*form));
    }

    // The program's own pictures leave the corners of the box to the background.
    void realModePicturesKeepCorners_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("CHAR") << 0;
        QTest::newRow("FONT") << 1;
    }
    void realModePicturesKeepCorners()
    {
        QFETCH(int, mode);
        auto form = MakeForm();
        form->SetOpMode(static_cast<uint8_t>(mode));
        form->Repaint();
        for (const QPoint &p : {QPoint(431, 47), QPoint(588, 47), QPoint(431, 71), QPoint(588, 71)})
            QCOMPARE(CanvasPixel(*form, p.x(), p.y()), Background(*form));
    }

    // A full repaint erases first: what an old, larger map left is gone.
    void repaintErasesThenPaints()
    {
        auto form = MakeForm();
        Make256(*form);
        std::fill_n(Glyph(form->Doc(), 200), 8, 0xFF);
        form->DrawThumb(200);
        form->Doc().ChrCount = 96;
        form->Doc().Changed = 1;  // not yet in the title
        form->ApplyWindowHeight();
        QVERIFY(AllOf(*form, 10, 244, 585, 250, Background(*form)));
        QVERIFY(RingIs(*form, 9, 189, kBlue));
        QVERIFY(form->windowTitle().contains(QLatin1Char('*')));
    }

    // Every kind of command leaves on screen what it drew into the canvas:
    // each asked for the update of what it changed.
    void screenFollowsTheCanvas_data()
    {
        QTest::addColumn<Action>("action");
        auto key = [](Qt::Key k, Qt::KeyboardModifiers m = {}) {
            return Action([=](TForm1 &f) { QTest::keyClick(f.Canvas(), k, m); });
        };
        auto press = [](QPoint at, Qt::MouseButton button) {
            return Action([=](TForm1 &f) { QTest::mouseClick(f.Canvas(), button, {}, at); });
        };
        QTest::newRow("edit: ink in the middle grid") << press({150, 20}, Qt::LeftButton);
        QTest::newRow("edit: erase in the left grid") << press({47, 15}, Qt::RightButton);
        QTest::newRow("edit: ink in the right grid") << press({400, 130}, Qt::LeftButton);
        QTest::newRow("navigate: next character") << key(Qt::Key_Right);
        QTest::newRow("navigate: row down") << key(Qt::Key_Down);
        QTest::newRow("navigate: pick in the map") << press({10 + 18 * 7, 190 + 18 * 2}, Qt::LeftButton);
        QTest::newRow("toggle: Ctrl+M") << key(Qt::Key_M, Qt::ControlModifier);
        QTest::newRow("toggle: mode switch") << Action([](TForm1 &f) { QTest::mouseClick(f.Label4, Qt::LeftButton); });
        QTest::newRow("transform: rotate") << Action([](TForm1 &f) { f.SpeedButton[7]->click(); });
        QTest::newRow("transform: inverse of the whole font") << Action([](TForm1 &f) {
            f.Label4Click();
            f.SpeedButton[11]->click();
        });
        QTest::newRow("clipboard: cut") << key(Qt::Key_X, Qt::ControlModifier);
        QTest::newRow("font: bold") << Action([](TForm1 &f) {
            seam::setNextAnswer(MsgAnswer::Yes);
            f.Bold1->trigger();
        });
        QTest::newRow("font: shift left 1chr") << Action([](TForm1 &f) { f.ShiftL1chr1->trigger(); });
        QTest::newRow("font: convert to 256") << Action([](TForm1 &f) { f.Convert962561->trigger(); });
        QTest::newRow("open: a 2048-byte font") << Action([](TForm1 &f) {
            testsupport::ScratchDir folder("rastrel-drawing");
            const std::string path = folder.Path("f.fnt");
            std::vector<uint8_t> bytes(2048);
            for (size_t i = 0; i < bytes.size(); ++i)
                bytes[i] = static_cast<uint8_t>(i * 37);
            QVERIFY(WriteFontFile(path.c_str(), bytes.data(), 2048));
            seam::setDialogDriver([&](QDialog &dialog) {
                f.Doc().OpenFileName = path;
                return int(dialog.result());
            });
            f.Open1Click();
            QCOMPARE(f.Doc().ChrCount, 256);
        });
        QTest::newRow("new: 96 characters") << Action([](TForm1 &f) { f.New1Click(); });
    }

    void screenFollowsTheCanvas()
    {
        QFETCH(Action, action);
        auto form = MakeForm();
        for (int i = 0; i < 768; ++i)
            form->Doc().FontBuf[i] = static_cast<uint8_t>(i * 29 + 3);
        form->Doc().CurChr = 20;
        form->Repaint();
        QTRY_VERIFY2(ScreenShowsTheCanvas(*form).isEmpty(), qPrintable(ScreenShowsTheCanvas(*form)));
        const QImage before = form->Canvas()->Image().copy();
        action(*form);
        QVERIFY(form->Canvas()->Image() != before);  // the action drew something
        QTRY_VERIFY_WITH_TIMEOUT(ScreenShowsTheCanvas(*form).isEmpty(), 2000);
    }

    // The thumbnail writes 8 rows of 4 bytes into the block of the scratch
    // picture; a picture whose block is smaller gets nothing written, and
    // the cell stays as it was.
    void thumbnailNeedsAWholeBlock()
    {
        auto form = MakeForm();
        QImage small(8, 2, QImage::Format_Mono);  // a block of 8 bytes
        small.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        small.fill(1);
        form->BitImage1->Picture() = small;
        const QImage cellBefore = form->Canvas()->Image().copy(10, 190, 16, 16);
        std::fill_n(Glyph(form->Doc(), 0), 8, 0xFF);
        form->DrawThumb(0);
        QCOMPARE(form->BitImage1->Picture(), small);
        QCOMPARE(form->Canvas()->Image().copy(10, 190, 16, 16), cellBefore);
    }
};

QTEST_MAIN(DrawingTest)
#include "drawing_test.moc"
