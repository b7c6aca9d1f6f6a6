// Many glyphs at once: a run selected in the map with the mouse, the
// commands over it and its marks, the system clipboard, comparing with a
// second font, Go to code and the glyph tooltips.

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>

#include "GuiTestSupport.h"
#include "core/Geometry.h"
#include "support/FontSamples.h"
#include "core/CutBits.h"
#include "window/main/ClientArea.h"
#include "window/dialogs/CutBitsDialog.h"
#include "window/main/EditHistory.h"
#include "window/main/MainWindow.h"
#include "window/components/MessageSeam.h"

using namespace rastrel;

namespace {

const QColor kSelected(230, 120, 0), kDiffers(220, 0, 0), kRing(0, 0, 255);

// A click on glyph c's thumbnail, as the mouse gives it.
void ClickGlyph(TForm1 &form, int32_t c, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPoint at(geom::ThumbLeft(c) + 8, geom::ThumbTop(c) + 8);
    ClientArea *canvas = form.Canvas();
    QMouseEvent press(QEvent::MouseButtonPress, at, canvas->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(canvas, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, canvas->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, modifiers);
    QCoreApplication::sendEvent(canvas, &release);
}

// A click on `first`, then Shift+click on `last`: the run between them selected.
void ClickRun(TForm1 &form, int32_t first, int32_t last)
{
    ClickGlyph(form, first);
    ClickGlyph(form, last, Qt::ShiftModifier);
}

// The pixel in the middle of the gap left of glyph c's thumbnail, where its frame runs.
QColor FrameLeftOf(const TForm1 &form, int32_t c)
{
    return CanvasPixel(form, geom::RingLeft(c), geom::ThumbTop(c) + 8);
}
// The top left corner of glyph c's frame.
QColor FrameCorner(const TForm1 &form, int32_t c) { return CanvasPixel(form, geom::RingLeft(c), geom::RingTop(c)); }

void LoadFont(TForm1 &form, const Font &font)
{
    form.StartFont([&] {
        ImportFont(form.Doc(), font);
        return true;
    });
}

std::array<uint8_t, 8> BytesOf(const TForm1 &form, int32_t c)
{
    std::array<uint8_t, 8> bytes{};
    std::copy_n(Glyph(form.Doc(), c), 8, bytes.begin());
    return bytes;
}

}  // namespace

class SelectionTest : public QObject {
    Q_OBJECT

private:
    FolderPerTest folders_{"rastrel-selection"};

private slots:
    void init() { QVERIFY(folders_.Enter()); }

    // A click on 65, Shift+click on 70, Insert: 65-70 inverted as one step;
    // one Ctrl+Z gives them back; after a plain click Insert inverts one glyph.
    void shiftClickSelectsARunThatInsertInverts()
    {
        auto form = MakeForm();
        const Font font = testsupport::RandomFont(256, 7);
        LoadFont(*form, font);
        ClickRun(*form, 65, 70);
        QCOMPARE(form->Doc().CurChr, 65);
        QCOMPARE(Selected(form->Doc()), (GlyphRange{65, 70}));
        QTest::keyClick(form->Canvas(), Qt::Key_Insert);
        for (int32_t c = 0; c < 256; ++c)
            for (int r = 0; r < 8; ++r)
                QCOMPARE(int(Glyph(form->Doc(), c)[r]),
                         int(c >= 65 && c <= 70 ? uint8_t(~font.bytes[size_t(8 * c + r)]) : font.bytes[size_t(8 * c + r)]));
        QCOMPARE(form->Undo1->text(), QStringLiteral("U&ndo Inverse"));
        QTest::keyClick(form->Canvas(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(FontOf(form->Doc()) == font);
        QVERIFY(!form->Undo1->isEnabled());

        ClickGlyph(*form, 68);
        QVERIFY(!HasSelection(form->Doc()));
        QTest::keyClick(form->Canvas(), Qt::Key_Insert);
        for (int32_t c = 60; c < 76; ++c)
            QCOMPARE(int(Glyph(form->Doc(), c)[0]),
                     int(c == 68 ? uint8_t(~font.bytes[size_t(8 * c)]) : font.bytes[size_t(8 * c)]));
    }

    // Shift with the button held while moving extends the run as the pointer goes.
    void shiftDragExtendsTheRun()
    {
        auto form = MakeForm();
        LoadFont(*form, testsupport::RandomFont(256, 8));
        ClickGlyph(*form, 40);
        ClientArea *canvas = form->Canvas();
        for (int32_t c : {41, 45, 47}) {
            const QPoint at(geom::ThumbLeft(c) + 3, geom::ThumbTop(c) + 3);
            QMouseEvent move(QEvent::MouseMove, at, canvas->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                             Qt::ShiftModifier);
            QCoreApplication::sendEvent(canvas, &move);
            QCOMPARE(Selected(form->Doc()), (GlyphRange{40, c}));
        }
    }

    // Selected glyphs are framed in the gaps, the ring stays blue on the
    // current one, and a plain pick takes the frames away.
    void marksLieInTheGaps()
    {
        auto form = MakeForm();
        LoadFont(*form, testsupport::RandomFont(256, 9));
        const QColor background = form->Canvas()->Background();
        ClickGlyph(*form, 65);
        QCOMPARE(FrameLeftOf(*form, 66), background);
        form->Selectall1->trigger();
        QCOMPARE(FrameLeftOf(*form, 65), kRing);
        for (int32_t c : {0, 66, 100, 255})
            QCOMPARE(FrameLeftOf(*form, c), kSelected);
        // The thumbnails themselves keep the glyph's pixels.
        const uint8_t row0 = Glyph(form->Doc(), 100)[0];
        QCOMPARE(CanvasPixel(*form, geom::ThumbLeft(100), geom::ThumbTop(100)),
                 QColor(row0 & 0x80 ? Qt::black : Qt::white));
        form->Repaint();  // a full paint draws them again
        QCOMPARE(FrameLeftOf(*form, 100), kSelected);
        QTest::keyClick(form->Canvas(), Qt::Key_Right);
        QCOMPARE(form->Doc().CurChr, 66);
        QCOMPARE(FrameLeftOf(*form, 100), background);
        QCOMPARE(FrameLeftOf(*form, 65), background);
        QCOMPARE(FrameLeftOf(*form, 66), kRing);
    }

    // FONT mode acts on every glyph, selection or not; Delete in FONT mode
    // clears the current one only; Cut bits cuts the run.
    void fontModeAndCutBitsWithARun()
    {
        auto form = MakeForm();
        Font full;
        full.count = 256;
        full.bytes.fill(0xFF);
        LoadFont(*form, full);
        ClickRun(*form, 10, 12);
        form->Label4Click();  // FONT
        QTest::keyClick(form->Canvas(), Qt::Key_Delete);
        for (int32_t c = 9; c < 14; ++c)
            QCOMPARE(int(Glyph(form->Doc(), c)[0]), c == 10 ? 0 : 0xFF);
        QTest::keyClick(form->Canvas(), Qt::Key_Insert);
        QCOMPARE(int(Glyph(form->Doc(), 200)[0]), 0);
        QCOMPARE(int(Glyph(form->Doc(), 10)[0]), 0xFF);
        form->Label4Click();  // CHAR
        QTest::keyClick(form->Canvas(), Qt::Key_Insert);
        for (int32_t c = 9; c < 14; ++c)
            QCOMPARE(int(Glyph(form->Doc(), c)[0]), c == 11 || c == 12 ? 0xFF : 0);

        // Cut bits of the left half: the run only, as one step; glyph 13
        // would change if the whole font were cut.
        std::fill(Glyph(form->Doc(), 13), Glyph(form->Doc(), 13) + 8, 0xFF);
        const Font before = FontOf(form->Doc());
        seam::setDialogDriver([](QDialog &dialog) {
            auto &cut = dynamic_cast<TForm3 &>(dialog);
            cut.CutMask = 0xF0;
            cut.Button1Click();
            return cut.result();
        });
        form->Cutbits1->trigger();
        for (int32_t c = 0; c < 256; ++c)
            for (int r = 0; r < 8; ++r) {
                const uint8_t was = before.bytes[size_t(8 * c + r)];
                QCOMPARE(int(Glyph(form->Doc(), c)[r]), int(c >= 10 && c <= 12 ? CutRow(was, 0xF0, kCutLeft) : was));
            }
        form->Undo1->trigger();
        QVERIFY(FontOf(form->Doc()) == before);
    }

    // Copy of a run, paste at another place as one step; past the end the
    // rest is left out with a note; the system clipboard holds the glyphs as
    // the program's type, a picture and hex rows.
    void copyAndPasteARun()
    {
        auto form = MakeForm();
        const Font font = testsupport::RandomFont(256, 10);
        LoadFont(*form, font);
        ClickRun(*form, 65, 70);
        QTest::keyClick(form->Canvas(), Qt::Key_C, Qt::ControlModifier);
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data->hasFormat(QStringLiteral("application/x-rastrel-glyphs")));
        QVERIFY(data->text().startsWith(QStringLiteral("0x41: ")));
        const QImage picture = qvariant_cast<QImage>(data->imageData());
        QCOMPARE(picture.size(), QSize(48, 8));
        QCOMPARE(QColor(picture.pixel(8 + 0, 0)), QColor(font.bytes[8 * 66] & 0x80 ? Qt::black : Qt::white));

        ClickGlyph(*form, 97);
        QTest::keyClick(form->Canvas(), Qt::Key_V, Qt::ControlModifier);
        for (int32_t i = 0; i < 6; ++i)
            QCOMPARE(BytesOf(*form, 97 + i), BytesOf(*form, 65 + i));
        QCOMPARE(int(Glyph(form->Doc(), 103)[0]), int(font.bytes[8 * 103]));
        QCOMPARE(form->Undo1->text(), QStringLiteral("U&ndo Paste"));
        QCOMPARE(Selected(form->Doc()), (GlyphRange{97, 102}));

        ClickGlyph(*form, 252);
        QTest::keyClick(form->Canvas(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(BytesOf(*form, 255), BytesOf(*form, 68));
        QCOMPARE(AskedTexts().size(), 1);
        QVERIFY(AskedTexts().front().startsWith(QStringLiteral("2 of the 6 glyphs")));
        form->Undo1->trigger();
        QCOMPARE(int(Glyph(form->Doc(), 255)[0]), int(font.bytes[8 * 255]));
    }

    // One glyph keeps the one-glyph clipboard: a Copy here pastes as before,
    // and so does Cut of a run, which clears the run.
    void oneGlyphAndCutOfARun()
    {
        auto form = MakeForm();
        const Font font = testsupport::RandomFont(96, 11);
        LoadFont(*form, font);
        ClickGlyph(*form, 5);
        QTest::keyClick(form->Canvas(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(form->Doc().ChrClipboard, BytesOf(*form, 5));
        form->Doc().ChrClipboard.fill(0x3C);  // the one-glyph clipboard is what pastes
        ClickGlyph(*form, 6);
        QTest::keyClick(form->Canvas(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(int(Glyph(form->Doc(), 6)[0]), 0x3C);
        QCOMPARE(form->Undo1->text(), QStringLiteral("U&ndo Paste char"));

        ClickRun(*form, 20, 22);
        const auto kept = BytesOf(*form, 21);
        QTest::keyClick(form->Canvas(), Qt::Key_X, Qt::ControlModifier);
        for (int32_t c = 20; c <= 22; ++c)
            QCOMPARE(BytesOf(*form, c), (std::array<uint8_t, 8>{}));
        ClickGlyph(*form, 50);
        QTest::keyClick(form->Canvas(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(BytesOf(*form, 51), kept);
    }

    // A picture copied in another program pastes as 8 x 8 cells, row by row;
    // one smaller than a glyph is refused with a note.
    void pictureFromElsewherePastesAsCells()
    {
        auto form = MakeForm();
        LoadFont(*form, Font{});
        // A picture of one cell in a window that has copied nothing yet is
        // the picture, not the window's own (blank) one-glyph clipboard.
        for (const QSize size : {QSize(8, 8), QSize(15, 15)}) {
            QImage one(size, QImage::Format_ARGB32);
            one.fill(Qt::white);
            one.setPixel(0, 0, qRgb(0, 0, 0));
            one.setPixel(7, 7, qRgb(0, 0, 0));
            QGuiApplication::clipboard()->setImage(one);
            ClickGlyph(*form, 40);
            QTest::keyClick(form->Canvas(), Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(BytesOf(*form, 40), (std::array<uint8_t, 8>{0x80, 0, 0, 0, 0, 0, 0, 0x01}));
            QTest::keyClick(form->Canvas(), Qt::Key_Delete);
        }
        QImage picture(17, 9, QImage::Format_ARGB32);
        picture.fill(Qt::white);
        picture.setPixel(0, 0, qRgb(0, 0, 0));       // cell 0, top left
        picture.setPixel(15, 7, qRgb(40, 40, 40));   // cell 1, bottom right
        picture.setPixel(16, 0, qRgb(0, 0, 0));      // in no whole cell
        QGuiApplication::clipboard()->setImage(picture);
        ClickGlyph(*form, 30);
        QTest::keyClick(form->Canvas(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(BytesOf(*form, 30), (std::array<uint8_t, 8>{0x80, 0, 0, 0, 0, 0, 0, 0}));
        QCOMPARE(BytesOf(*form, 31), (std::array<uint8_t, 8>{0, 0, 0, 0, 0, 0, 0, 0x01}));
        QCOMPARE(BytesOf(*form, 32), (std::array<uint8_t, 8>{}));

        QGuiApplication::clipboard()->setImage(QImage(7, 30, QImage::Format_RGB32));
        const Font before = FontOf(form->Doc());
        QTest::keyClick(form->Canvas(), Qt::Key_V, Qt::ControlModifier);
        QVERIFY(FontOf(form->Doc()) == before);
        QVERIFY(AskedTexts().last().contains(QStringLiteral("smaller than one glyph")));

        // A picture that cannot be read is said to be so; the one-glyph
        // clipboard is not pasted in its place.
        auto *damaged = new QMimeData;
        damaged->setData(QStringLiteral("image/png"), QByteArray("not a picture at all"));
        QGuiApplication::clipboard()->setMimeData(damaged);
        QTest::keyClick(form->Canvas(), Qt::Key_V, Qt::ControlModifier);
        QVERIFY(FontOf(form->Doc()) == before);
        QVERIFY(AskedTexts().last().contains(QStringLiteral("picture on the clipboard cannot be read")));
    }

    // Compare marks exactly the glyphs that differ, by code across counts;
    // F3 goes to the next; Take from other copies them in; the marks go when
    // comparing stops and on New.
    void compareMarksTheGlyphsThatDiffer()
    {
        auto form = MakeForm();
        const Font ours = testsupport::RandomFont(96, 12);
        LoadFont(*form, ours);
        Font other;
        other.count = 256;
        std::copy_n(ours.bytes.begin(), 8 * 96, other.bytes.begin() + 8 * 32);  // codes 32-127
        for (int32_t code : {33, 65, 127})
            other.bytes[size_t(8 * code + 3)] ^= 0x18;
        const std::string path = WriteFontAs(folders_.Dir() + "/other.psf", other);
        seam::setNextOpenFile(QByteArray::fromStdString(path));
        form->Comparewith1->trigger();
        QVERIFY(form->Comparing());
        for (int32_t c = 0; c < 96; ++c) {
            const bool differs = c == 1 || c == 33 || c == 95;
            QCOMPARE(form->Differs(c), differs);
            if (c != form->Doc().CurChr)
                QCOMPARE(FrameCorner(*form, c), differs ? kDiffers : form->Canvas()->Background());
        }
        QVERIFY(form->GlyphInfo(33).contains(QStringLiteral("Differs")));

        QTest::keyClick(form->Canvas(), Qt::Key_F3);
        QCOMPARE(form->Doc().CurChr, 1);
        QTest::keyClick(form->Canvas(), Qt::Key_F3);
        QCOMPARE(form->Doc().CurChr, 33);
        form->Takefromother1->trigger();
        QVERIFY(!form->Differs(33));
        QCOMPARE(FrameCorner(*form, 1), kDiffers);
        QCOMPARE(int(Glyph(form->Doc(), 33)[3]), int(other.bytes[8 * 65 + 3]));
        form->Undo1->trigger();
        QVERIFY(form->Differs(33));

        form->Stopcomparing1->trigger();
        QVERIFY(!form->Comparing());
        QCOMPARE(FrameCorner(*form, 1), form->Canvas()->Background());
        QVERIFY(!form->Nextdifference1->isEnabled());

        seam::setNextOpenFile(QByteArray::fromStdString(path));
        form->Comparewith1->trigger();
        QVERIFY(form->Differs(95));
        form->New1Click();
        QVERIFY(!form->Comparing());
        QCOMPARE(FrameCorner(*form, 95), form->Canvas()->Background());
    }

    void goToCodeAndGlyphInfo()
    {
        auto form = MakeForm();
        Font font = testsupport::RandomFont(256, 13);
        font.unicode.assign(256, {});
        font.unicode[0xC4] = {U"\u2500"};
        LoadFont(*form, font);
        QString answer = QStringLiteral("0xC4");
        seam::setDialogDriver([&](QDialog &dialog) {
            auto &input = dynamic_cast<QInputDialog &>(dialog);
            input.setTextValue(answer);
            return int(QDialog::Accepted);
        });
        form->Gotocode1->trigger();
        QCOMPARE(form->Doc().CurChr, 0xC4);
        QCOMPARE(form->Label2->toolTip(),
                 QStringLiteral("CHR 196: code 196 (0xC4)\nU+2500 BOX DRAWINGS LIGHT HORIZONTAL"));
        QCOMPARE(form->ToolTipAt(geom::ThumbLeft(65) + 4, geom::ThumbTop(65) + 4),
                 QStringLiteral("CHR 65: code 65 (0x41)"));
        QVERIFY(form->ToolTipAt(5, 5).isEmpty());
        answer = QStringLiteral("300");
        form->Gotocode1->trigger();
        QCOMPARE(form->Doc().CurChr, 0xC4);
        QVERIFY(AskedTexts().last().contains(QStringLiteral("no character of code 300")));
    }
};

QTEST_MAIN(SelectionTest)
#include "selection_test.moc"
