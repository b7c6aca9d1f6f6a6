// The Cut bits dialog: its layout, mask editing with real mouse events, OK,
// Cancel, and a fresh mask and direction on every use.

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <random>

#include "GuiTestSupport.h"
#include "support/RandomFont.h"
#include "window/components/MessageSeam.h"
#include "window/main/MainWindow.h"
#include "core/CutBits.h"
#include "window/dialogs/CutBitsDialog.h"

using namespace rastrel;

namespace {

// Runs the command with a driver that shows the dialog, hands it to f and
// returns the dialog's result once f has closed it (or rejects it).
void RunCutBits(TForm1 &form, const std::function<void(TForm3 &)> &f)
{
    // Set by the driver and checked after the trigger. The checks in f run only if the dialog
    // opens, so without this flag a command that opened nothing would pass.
    bool ran = false;
    seam::setDialogDriver([&](QDialog &dialog) {
        auto *cut = qobject_cast<TForm3 *>(&dialog);
        if (!cut)
            qFatal("not the Cut bits dialog");
        ran = true;
        dialog.show();
        dialog.activateWindow();
        // A timeout here only warns, so f still runs, perhaps without keyboard focus in the
        // dialog.
        if (!QTest::qWaitForWindowActive(&dialog))
            qWarning("Cut bits dialog not active");
        f(*cut);
        // A failed QVERIFY or QCOMPARE in f returns from f alone and may leave the dialog open;
        // rejecting it here also lets f skip closing it.
        if (dialog.isVisible())
            dialog.reject();
        return dialog.result();
    });
    form.Cutbits1->trigger();
    QVERIFY(ran);
}

// The focus chain also holds widgets that Tab skips, such as labels, so the walk goes on until one
// accepts Tab focus. The chain is circular: at least one widget in it must accept Tab, or the loop
// would not end.
QWidget *NextTabStop(QWidget *w)
{
    do
        w = w->nextInFocusChain();
    while (!(w->focusPolicy() & Qt::TabFocus));
    return w;
}

// Samples the centre of cell i, counted from 0 at the left. Cells are 16 pixels wide from x 8, so
// cell 3 spans 56 to 72 and is read at x 64; y 38 is midway between the frame lines at 30 and 46.
bool CellBlack(TForm3 &dialog, int i)
{
    const QImage shot = dialog.grab().toImage();
    return shot.pixelColor(16 + 16 * i, 38) == QColor(Qt::black);
}

using testsupport::FillRandomFont;

}  // namespace

// Qt Test runs the private slots in turn. Each one makes its own form, so no mask, font or title
// carries over between tests.
class CutBitsTest : public QObject {
    Q_OBJECT

private slots:
    void layout();
    void pressMarksAndUnmarks();
    void bordersAreDead();
    void dragsPaintAndErase();
    void okCutsWholeFontAndReopensFresh();
    void okWithEmptyMaskStillMarks();
    void cancelLeavesFont();
};

void CutBitsTest::layout()
{
    auto form = MakeForm();
    RunCutBits(*form, [](TForm3 &d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Cut bits"));
        QCOMPARE(d.size(), QSize(216, 76));
        // Equal minimum and maximum sizes mean the user cannot resize the dialog, which the fixed
        // pixel positions in these tests rely on.
        QCOMPARE(d.minimumSize(), d.maximumSize());
        const Qt::WindowFlags flags = d.windowFlags();
        QVERIFY(!(flags & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(d.Label1->text(), QStringLiteral("Enter mask (mark bits for cut):"));
        QCOMPARE(d.Label1->geometry(), QRect(6, 8, 140, 13));
        QCOMPARE(d.Button1->text(), QStringLiteral("OK"));
        QCOMPARE(d.Button1->geometry(), QRect(152, 8, 57, 25));
        QCOMPARE(d.Button2->text(), QStringLiteral("Cancel"));
        QCOMPARE(d.Button2->geometry(), QRect(152, 48, 57, 25));
        QCOMPARE(d.RadioButton1->text(), QStringLiteral("Shift left"));
        QCOMPARE(d.RadioButton1->geometry(), QRect(8, 56, 65, 17));
        QCOMPARE(d.RadioButton2->text(), QStringLiteral("Shift right"));
        QCOMPARE(d.RadioButton2->geometry(), QRect(72, 56, 65, 17));
        QCOMPARE(d.RadioButton2->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(NextTabStop(d.Button1), static_cast<QWidget *>(d.Button2));
        QCOMPARE(NextTabStop(d.Button2), static_cast<QWidget *>(d.RadioButton1));
        QCOMPARE(NextTabStop(d.RadioButton1), static_cast<QWidget *>(d.RadioButton2));
        // findChild looks only at descendants, so the dialog's own name needs the separate
        // objectName comparison.
        for (const char *name : {"Form3", "Button1", "Button2", "Label1", "RadioButton1", "RadioButton2"})
            QVERIFY2(d.objectName() == QLatin1String(name) || d.findChild<QWidget *>(QLatin1String(name)), name);
        // No default button: Enter on a radio button does not close the dialog.
        d.RadioButton2->setFocus();
        QVERIFY(!d.Button1->isDefault() && !d.Button2->isDefault());
        QTest::keyClick(d.RadioButton2, Qt::Key_Return);
        QVERIFY(d.isVisible());
        // Cells are framed in black and start white.
        const QImage shot = d.grab().toImage();
        // The strip's two outer corners: eight cells of 16 pixels put the right line at 8 + 128 =
        // 136 and the bottom line at 30 + 16 = 46. The next two samples are the divider after cell
        // 0 and that cell's centre.
        QCOMPARE(shot.pixelColor(8, 30), QColor(Qt::black));
        QCOMPARE(shot.pixelColor(136, 46), QColor(Qt::black));
        QCOMPARE(shot.pixelColor(24, 38), QColor(Qt::black));
        QCOMPARE(shot.pixelColor(16, 38), QColor(Qt::white));
    });
}

void CutBitsTest::pressMarksAndUnmarks()
{
    auto form = MakeForm();
    RunCutBits(*form, [](TForm3 &d) {
        // The top left frame pixel already counts as cell 0, and cell 0 is the high bit, 0x80.
        QTest::mouseClick(&d, Qt::LeftButton, {}, QPoint(8, 30));
        QCOMPARE(int(d.CutMask), 0x80);
        QVERIFY(CellBlack(d, 0));
        QTest::mouseClick(&d, Qt::LeftButton, {}, QPoint(135, 45));  // last live pixel: cell 7
        QCOMPARE(int(d.CutMask), 0x81);
        QTest::mouseClick(&d, Qt::RightButton, {}, QPoint(8, 30));
        QCOMPARE(int(d.CutMask), 0x01);
        QVERIFY(!CellBlack(d, 0));
        QVERIFY(CellBlack(d, 7));
        // Both buttons held: the bit ends cleared.
        d.EditCutMask(130, 35, ssLeft | ssRight);
        QCOMPARE(int(d.CutMask), 0x00);
    });
}

void CutBitsTest::bordersAreDead()
{
    auto form = MakeForm();
    RunCutBits(*form, [](TForm3 &d) {
        // The live area is x 8 to 135 and y 30 to 45. The first four points each miss it by one
        // pixel, on the bottom, right, left and top; the last lies far to the right.
        for (QPoint p : {QPoint(8, 46), QPoint(136, 30), QPoint(7, 35), QPoint(60, 29), QPoint(200, 40)}) {
            QTest::mouseClick(&d, Qt::LeftButton, {}, p);
            QVERIFY2(d.CutMask == 0, qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
        }
    });
}

void CutBitsTest::dragsPaintAndErase()
{
    auto form = MakeForm();
    RunCutBits(*form, [](TForm3 &d) {
        // No button: moves over the strip change nothing.
        for (int x = 10; x < 136; x += 16)
            QTest::mouseMove(&d, QPoint(x, 38));
        QCOMPARE(int(d.CutMask), 0);

        // The press marks cell 0 and the moves at x 26, 42 and so on to 122 mark cells 1 to 7. The
        // release at x 138 is beyond the strip and adds nothing.
        QTest::mousePress(&d, Qt::LeftButton, {}, QPoint(10, 38));
        for (int x = 26; x < 136; x += 16)
            QTest::mouseMove(&d, QPoint(x, 38));
        QTest::mouseRelease(&d, Qt::LeftButton, {}, QPoint(138, 38));
        QCOMPARE(int(d.CutMask), 0xFF);
        for (int i = 0; i < 8; ++i)
            QVERIFY(CellBlack(d, i));

        QTest::mousePress(&d, Qt::RightButton, {}, QPoint(58, 38));  // cell 3
        QTest::mouseMove(&d, QPoint(74, 38));                           // cell 4
        QTest::mouseRelease(&d, Qt::RightButton, {}, QPoint(74, 38));
        // Cells 3 and 4 are bits 0x10 and 0x08, so erasing them turns 0xFF into 0xE7. The move
        // after the release must not erase cell 5.
        QCOMPARE(int(d.CutMask), 0xE7);
        QTest::mouseMove(&d, QPoint(90, 38));
        QCOMPARE(int(d.CutMask), 0xE7);
    });
}

void CutBitsTest::okCutsWholeFontAndReopensFresh()
{
    auto form = MakeForm();
    FontDocument &doc = form->Doc();
    FillRandomFont(doc, 256, 1);
    const auto before = doc.FontBuf;
    QCOMPARE(int(doc.OpMode), 0);  // CHAR mode: the cut still takes the whole font

    RunCutBits(*form, [](TForm3 &d) {
        QTest::mouseClick(&d, Qt::LeftButton, {}, QPoint(60, 38));  // column 3
        QTest::mouseClick(&d, Qt::LeftButton, {}, QPoint(76, 38));  // column 4
        QTest::mouseClick(d.RadioButton2, Qt::LeftButton);
        QCOMPARE(int(d.CutDir), 1);
        QVERIFY(!d.RadioButton1->isChecked());
        QTest::mouseClick(d.Button1, Qt::LeftButton);
        QVERIFY(!d.isVisible());
    });
    // The expected bytes come from CutRow itself, so this checks that mask 0x18 and the right
    // direction reach every byte of the buffer, not the arithmetic of the cut.
    for (int i = 0; i < kFontBufSize; ++i)
        QCOMPARE(int(doc.FontBuf[i]), int(CutRow(before[i], 0x18, kCutRight)));
    QCOMPARE(int(doc.Changed), 1);
    QCOMPARE(form->windowTitle(), QStringLiteral("(Untitled)* [256chr] - Rastrel"));

    // The second run uses the same form, so a mask or direction kept from the first would show
    // here.
    RunCutBits(*form, [](TForm3 &d) {
        QCOMPARE(int(d.CutMask), 0);
        QCOMPARE(int(d.CutDir), 0);
        QVERIFY(d.RadioButton1->isChecked());
        QVERIFY(!d.RadioButton2->isChecked());
        QVERIFY(!CellBlack(d, 3));
        // Back to the left after trying the right.
        QTest::mouseClick(d.RadioButton2, Qt::LeftButton);
        QTest::mouseClick(d.RadioButton1, Qt::LeftButton);
        QCOMPARE(int(d.CutDir), 0);
    });
}

void CutBitsTest::okWithEmptyMaskStillMarks()
{
    auto form = MakeForm();
    FontDocument &doc = form->Doc();
    FillRandomFont(doc, 96, 2);
    const auto before = doc.FontBuf;
    // OK with mask 0 leaves every byte as it was, yet the document counts as changed and the title
    // gains its asterisk.
    RunCutBits(*form, [](TForm3 &d) { QTest::mouseClick(d.Button1, Qt::LeftButton); });
    QVERIFY(doc.FontBuf == before);
    QCOMPARE(int(doc.Changed), 1);
    QCOMPARE(form->windowTitle(), QStringLiteral("(Untitled)* [96chr] - Rastrel"));
}

void CutBitsTest::cancelLeavesFont()
{
    auto form = MakeForm();
    FontDocument &doc = form->Doc();
    FillRandomFont(doc, 96, 3);
    const auto before = doc.FontBuf;
    const QString title = form->windowTitle();
    RunCutBits(*form, [](TForm3 &d) {
        // Marks a bit first, so that Cancel has a nonzero mask to discard.
        QTest::mouseClick(&d, Qt::LeftButton, {}, QPoint(8, 30));
        QTest::mouseClick(d.Button2, Qt::LeftButton);
        QVERIFY(!d.isVisible());
    });
    QVERIFY(doc.FontBuf == before);
    QCOMPARE(int(doc.Changed), 0);
    QCOMPARE(form->windowTitle(), title);
}

QTEST_MAIN(CutBitsTest)
#include "cutbits_test.moc"
