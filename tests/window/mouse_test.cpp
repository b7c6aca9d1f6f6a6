// Mouse editing: presses and drags on the client area, through real mouse
// events, checked against the font, the current character and the canvas.

#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <algorithm>

#include "GuiTestSupport.h"
#include "window/main/ClientArea.h"
#include "window/main/MainWindow.h"

using namespace rastrel;

namespace {

// Takes the button that caused the event and the buttons held as separate values, so tests can
// send combinations and points outside the canvas. sendEvent returns after the handler has run, so
// results can be checked on the next line.
void Send(TForm1 &form, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    ClientArea *canvas = form.Canvas();
    QMouseEvent event(type, at, canvas->mapToGlobal(at), button, buttons, modifiers);
    QCoreApplication::sendEvent(canvas, &event);
}

// Derives the causing button from the held ones, left before right before middle: left and right
// together arrive as a left press with both held. No release follows, so consecutive presses are
// independent events.
void Press(TForm1 &form, QPoint at, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const Qt::MouseButton button = buttons & Qt::LeftButton ? Qt::LeftButton
                                   : buttons & Qt::RightButton ? Qt::RightButton
                                                               : Qt::MiddleButton;
    Send(form, QEvent::MouseButtonPress, at, button, buttons, modifiers);
}

// A move is caused by no button, so what makes it a drag is the set of held buttons alone.
void Move(TForm1 &form, QPoint at, Qt::MouseButtons buttons)
{
    Send(form, QEvent::MouseMove, at, Qt::NoButton, buttons);
}

// The count comes first, as the height depends on it. Without the new height the canvas would
// still end at y 250, above most of the added map rows.
void Make256(TForm1 &form)
{
    form.Doc().ChrCount = 256;
    form.ApplyWindowHeight();
}

}  // namespace

// The points follow from the layout. A grid cell is 16 pixels, so the middle grid covers x 145 to
// 272 and y 10 to 137; the left one starts at x 10. A map cell is 18 pixels, 32 to a row, starting
// at (10, 190). The left, middle and right grids hold the previous, current and next character.
class MouseTest : public QObject {
    Q_OBJECT

private slots:
    void cornerPixelsOfTheMiddleGrid()
    {
        auto form = MakeForm();
        form->Doc().CurChr = 5;
        // CurChr was set behind the editor's back, so the grids have to be redrawn by hand to show
        // character 5.
        form->RedrawEditor();
        Glyph(form->Doc(), 5)[7] = 0xFF;
        // The first pixel of the grid is column 0, row 0, and column 0 is the top bit, 0x80.
        Press(*form, {145, 10}, Qt::LeftButton);
        QCOMPARE(int(Glyph(form->Doc(), 5)[0]), 0x80);
        // The last pixel: (272 - 145) / 16 and (137 - 10) / 16 are both 7, so bit 0 of row 7 is
        // cleared and 0xFF becomes 0xFE.
        Press(*form, {272, 137}, Qt::RightButton);
        QCOMPARE(int(Glyph(form->Doc(), 5)[7]), 0xFE);
        QCOMPARE(CanvasPixel(*form, 150, 15), QColor(Qt::black));
        QCOMPARE(CanvasPixel(*form, 265, 130), QColor(Qt::white));
    }

    // Modifier keys, the double-click flag and the middle button are not looked at.
    void onlyLeftAndRightCount_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("row0");
        QTest::newRow("left") << int(Qt::LeftButton) << int(Qt::NoModifier) << 0x80;
        QTest::newRow("left+ctrl") << int(Qt::LeftButton) << int(Qt::ControlModifier) << 0x80;
        QTest::newRow("left+shift") << int(Qt::LeftButton) << int(Qt::ShiftModifier) << 0x80;
        QTest::newRow("left+alt") << int(Qt::LeftButton) << int(Qt::AltModifier) << 0x80;
        QTest::newRow("left+middle") << int(Qt::LeftButton | Qt::MiddleButton) << int(Qt::NoModifier) << 0x80;
        QTest::newRow("middle") << int(Qt::MiddleButton) << int(Qt::NoModifier) << 0x00;
        QTest::newRow("middle+ctrl") << int(Qt::MiddleButton) << int(Qt::ControlModifier) << 0x00;
        // On a blank pixel, clearing and doing nothing look the same, so the test presses once
        // more on ink for this row.
        QTest::newRow("both clear") << int(Qt::LeftButton | Qt::RightButton) << int(Qt::NoModifier) << 0x00;
    }
    void onlyLeftAndRightCount()
    {
        QFETCH(int, buttons);
        QFETCH(int, modifiers);
        QFETCH(int, row0);
        auto form = MakeForm();
        Press(*form, {150, 15}, Qt::MouseButtons(buttons), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(int(Glyph(form->Doc(), 0)[0]), row0);
        // Changed follows the font, not the press: a press that leaves the row at 0 must not mark
        // the document.
        QCOMPARE(int(form->Doc().Changed), row0 != 0 ? 1 : 0);
        // A pixel that is ink is cleared when both buttons are held.
        if (buttons == int(Qt::LeftButton | Qt::RightButton)) {
            Glyph(form->Doc(), 0)[0] = 0x80;
            Press(*form, {150, 15}, Qt::MouseButtons(buttons));
            QCOMPARE(int(Glyph(form->Doc(), 0)[0]), 0);
        }
    }

    // Grid lines on the right and bottom, gaps and far-off points do nothing,
    // with either button, pressed or dragged.
    void outsideEveryArea_data()
    {
        // Several points lie one pixel past an edge: 138 and 273 after the left and middle grids,
        // 244 below the map of 96 characters. The negative ones catch a division without a range
        // check, since (-3 - 10) / 16 rounds to 0 in C++ and would pass for column 0.
        QTest::addColumn<QPoint>("at");
        QTest::newRow("x 138") << QPoint(138, 50);
        QTest::newRow("x 140") << QPoint(140, 50);
        QTest::newRow("x 273") << QPoint(273, 50);
        QTest::newRow("x 408") << QPoint(408, 50);
        QTest::newRow("y 138 left") << QPoint(50, 138);
        QTest::newRow("y 138 middle") << QPoint(200, 138);
        QTest::newRow("y 138 right") << QPoint(300, 138);
        QTest::newRow("between grids and map") << QPoint(100, 170);
        QTest::newRow("x 586") << QPoint(586, 200);
        QTest::newRow("y 244") << QPoint(50, 244);
        QTest::newRow("negative x") << QPoint(-3, 50);
        QTest::newRow("negative y") << QPoint(50, -3);
        QTest::newRow("far off") << QPoint(5000, 5000);
    }
    void outsideEveryArea()
    {
        QFETCH(QPoint, at);
        auto form = MakeForm();
        const auto before = form->Doc().FontBuf;
        const QString title = form->windowTitle();
        for (Qt::MouseButtons b : {Qt::MouseButtons(Qt::LeftButton), Qt::MouseButtons(Qt::RightButton)}) {
            Press(*form, at, b);
            Move(*form, at, b);
        }
        QVERIFY(form->Doc().FontBuf == before);
        QCOMPARE(form->Doc().CurChr, 0);
        QCOMPARE(int(form->Doc().Changed), 0);
        QCOMPARE(form->windowTitle(), title);
    }

    // The pick is the row times 32 plus the column. At y 243 the row is 53 / 18 = 2, giving 64; at
    // y 333 it is 143 / 18 = 7, giving 224. At x 27 the column is 17 / 18 = 0, at x 28 it is 1. A
    // point below the last row of the font picks nothing.
    void mapPicks_data()
    {
        QTest::addColumn<int>("chrCount");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("picked");  // -1: nothing
        QTest::newRow("96 y 243") << 96 << QPoint(10, 243) << 64;
        QTest::newRow("96 y 244") << 96 << QPoint(10, 244) << -1;
        QTest::newRow("256 y 244") << 256 << QPoint(10, 244) << 96;
        QTest::newRow("256 y 333") << 256 << QPoint(10, 333) << 224;
        QTest::newRow("256 y 334") << 256 << QPoint(10, 334) << -1;
        QTest::newRow("x 26") << 96 << QPoint(26, 190) << 0;
        QTest::newRow("x 27") << 96 << QPoint(27, 190) << 0;
        QTest::newRow("x 28") << 96 << QPoint(28, 190) << 1;
        QTest::newRow("x 585") << 96 << QPoint(585, 200) << 31;
        QTest::newRow("x 586") << 96 << QPoint(586, 200) << -1;
        QTest::newRow("x 9") << 96 << QPoint(9, 200) << -1;
        QTest::newRow("y 189") << 96 << QPoint(20, 189) << -1;
    }
    void mapPicks()
    {
        QFETCH(int, chrCount);
        QFETCH(QPoint, at);
        QFETCH(int, picked);
        for (Qt::MouseButtons b : {Qt::MouseButtons(Qt::LeftButton), Qt::MouseButtons(Qt::RightButton)}) {
            // A new form per button, so the second press cannot pass on the pick of the first.
            auto form = MakeForm();
            if (chrCount == 256)
                Make256(*form);
            // No row of the table picks 3, so an unchanged 3 means that the press picked nothing,
            // and a pick of 0 can be told from it.
            form->Doc().CurChr = 3;
            form->RedrawEditor();
            Press(*form, at, b);
            QCOMPARE(form->Doc().CurChr, picked < 0 ? 3 : picked);
            QCOMPARE(form->Doc().MarkedChr, form->Doc().CurChr);
            QCOMPARE(form->Label2->text(), QStringLiteral("CHR: %1").arg(form->Doc().CurChr));
            QCOMPARE(int(form->Doc().Changed), 0);
        }
    }

    // With CurChr 0 the left grid holds character 95; its thumbnail is redrawn.
    void leftGridEditsThePreviousCharacter()
    {
        auto form = MakeForm();
        Press(*form, {10, 10}, Qt::LeftButton);
        QCOMPARE(int(Glyph(form->Doc(), 95)[0]), 0x80);
        QCOMPARE(int(Glyph(form->Doc(), 0)[0]), 0);
        // Character 95 is column 31, row 2 of the map: x = 10 + 31 * 18 = 568, y = 190 + 2 * 18 =
        // 226. A font pixel takes 2 x 2 canvas pixels there, so the ink ends before x 570, and the
        // thumbnail's last pixel is 15 further on, at (583, 241).
        QCOMPARE(CanvasPixel(*form, 568, 226), QColor(Qt::black));
        QCOMPARE(CanvasPixel(*form, 569, 227), QColor(Qt::black));
        QCOMPARE(CanvasPixel(*form, 570, 226), QColor(Qt::white));
        QCOMPARE(CanvasPixel(*form, 583, 241), QColor(Qt::white));
        QCOMPARE(CanvasPixel(*form, 15, 15), QColor(Qt::black));  // the left grid's cell
    }

    // The first change marks the title; later changes leave it to itself.
    void firstChangeMarksTitle()
    {
        auto form = MakeForm();
        Press(*form, {150, 15}, Qt::LeftButton);
        QCOMPARE(int(form->Doc().Changed), 1);
        QCOMPARE(form->windowTitle(), QStringLiteral("(Untitled)* [96chr] - Rastrel"));
        // A title the editor would not write itself, so any later update of the caption would
        // replace it and be seen.
        form->setWindowTitle(QStringLiteral("sentinel"));
        Press(*form, {170, 15}, Qt::LeftButton);
        // (170 - 145) / 16 = 1, so the second press adds 0x40 to the 0x80 of the first.
        QCOMPARE(int(Glyph(form->Doc(), 0)[0]), 0xC0);
        QCOMPARE(form->windowTitle(), QStringLiteral("sentinel"));
    }

    // A press that changes nothing redraws nothing: the canvas keeps a mark
    // made behind the editor's back.
    void noChangeNoRedraw()
    {
        auto form = MakeForm();
        // Set directly, so the left press below meets ink and the right press a blank pixel:
        // neither has anything to change.
        Glyph(form->Doc(), 0)[0] = 0x80;
        // The red dot lies inside the cell of that pixel; redrawing the cell would paint over it.
        form->Canvas()->Image().setPixelColor(150, 15, Qt::red);
        Press(*form, {150, 15}, Qt::LeftButton);
        Press(*form, {170, 15}, Qt::RightButton);
        QCOMPARE(CanvasPixel(*form, 150, 15), QColor(Qt::red));
        QCOMPARE(int(form->Doc().Changed), 0);
    }

    void dragPaintsAcrossGridsAndSweepsTheMap()
    {
        auto form = MakeForm();
        form->Doc().CurChr = 10;
        form->RedrawEditor();
        Move(*form, {150, 15}, Qt::NoButton);  // a plain move does nothing
        QCOMPARE(int(Glyph(form->Doc(), 10)[0]), 0);
        // Column 7 of the middle grid, bit 0x01 of character 10. The drag then enters the right
        // grid at its column 0, which is bit 0x80 of character 11.
        Press(*form, {265, 15}, Qt::LeftButton);
        Move(*form, {285, 15}, Qt::LeftButton);
        QCOMPARE(int(Glyph(form->Doc(), 10)[0]), 0x01);
        QCOMPARE(int(Glyph(form->Doc(), 11)[0]), 0x80);
        // Down into the map: every cell crossed becomes current.
        Move(*form, {15, 195}, Qt::LeftButton);
        QCOMPARE(form->Doc().CurChr, 0);
        Move(*form, {33, 195}, Qt::LeftButton);
        QCOMPARE(form->Doc().CurChr, 1);
        // Row (215 - 190) / 18 = 1 and column 1 give 32 + 1 = 33. The right button sweeps the map
        // just as the left does.
        Move(*form, {33, 215}, Qt::RightButton);
        QCOMPARE(form->Doc().CurChr, 33);
        // With no button held the move is no drag, so the current character stays at 33 though the
        // pointer is over cell 0.
        Move(*form, {15, 195}, Qt::NoButton);
        QCOMPARE(form->Doc().CurChr, 33);
    }
};

QTEST_MAIN(MouseTest)
#include "mouse_test.moc"
