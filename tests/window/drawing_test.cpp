// Editor drawing: grids, thumbnails, the ring, the labels and the mode
// switch, read back pixel by pixel from the client area.

#include <QLabel>
#include <QPainter>
#include <QTest>

#include "GuiTestSupport.h"
#include "window/BitImage.h"
#include "window/ClientArea.h"
#include "window/MainWindow.h"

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

    void canvasGetsTheUpdate()
    {
        auto form = MakeForm();
        QCoreApplication::processEvents();
        std::fill_n(Glyph(form->Doc(), 1), 8, 0xFF);
        form->DrawThumb(1);
        // The widget shows the image once the pending update is painted.
        QTRY_COMPARE(form->Canvas()->grab().toImage().pixelColor(30, 195), kBlack);
    }
};

QTEST_MAIN(DrawingTest)
#include "drawing_test.moc"
