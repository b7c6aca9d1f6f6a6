// The transform and font-wide commands of the main window: questions, the
// changed mark, CHAR and FONT mode, and the conversion between 96 and 256.

#include <QAction>
#include <QTest>
#include <random>

#include "GuiTestSupport.h"
#include "support/RandomFont.h"
#include "window/main/ClientArea.h"
#include "window/components/Controls.h"
#include "window/components/MessageSeam.h"
#include "window/main/MainWindow.h"
#include "core/FontOps.h"
#include "core/GlyphTransforms.h"

using namespace rastrel;

namespace {

const QString kInconvertible = QStringLiteral("This operation is inconvertible. Continue?");
const QString kLoseChars = QStringLiteral("Chars 96..255 will be lost. Continue?");

using testsupport::FillRandomFont;

// Never returns null, since qFatal ends the program on an unknown name; callers use the result
// unchecked.
QAction *Action(TForm1 &form, const QString &name)
{
    auto *action = form.findChild<QAction *>(name);
    if (!action)
        qFatal("no action %s", qPrintable(name));
    return action;
}

}  // namespace

// Most tests fill the form's document directly, copy it, apply the expected core operation to the
// copy, then trigger the command and compare whole buffers. That checks that a command reaches the
// right operation on the right characters, and not that the operation itself is correct.
class OpsCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void noChangesNothing_data();
    void noChangesNothing();
    void yesAsksOnceAndMarks_data();
    void yesAsksOnceAndMarks();
    void buttonsMarkChangedOnEmptyGlyph_data();
    void buttonsMarkChangedOnEmptyGlyph();
    void fontModeTransformsEveryGlyph_data();
    void fontModeTransformsEveryGlyph();
    void charModeTransformsOnlyCurChr();
    void clearCharIgnoresFontMode();
    void fontOpsIgnoreCharMode();
    void convertUp();
    void convertDown_data();
    void convertDown();
    void shiftRowKeysColumns();
};

void OpsCommandsTest::noChangesNothing_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("question");
    for (const char *name : {"Doubleleftnibbletoright1", "Clearleftnibble1", "Clearrightnibble1", "Bold1",
                             "Tracecontour4pixmat1", "Traceboldcontour1", "Gridreset1"})
        QTest::newRow(name) << QString::fromLatin1(name) << kInconvertible;
    // Converting asks only on the way down from 256 characters, which is why noChangesNothing
    // starts from a 256-character font; convertUp checks that the way up asks nothing.
    QTest::newRow("Convert962561") << QStringLiteral("Convert962561") << kLoseChars;
}

// A No leaves the font, the count, the current char, the flag and the title.
void OpsCommandsTest::noChangesNothing()
{
    QFETCH(QString, action);
    QFETCH(QString, question);
    auto form = MakeForm();
    FontDocument &doc = form->Doc();
    FillRandomFont(doc, 256, 1);
    // Beyond 95 on purpose: a conversion that went ahead in spite of the No would pull it down to
    // 95.
    doc.CurChr = 200;
    // The document was filled without the form's knowledge. This brings the window in line with
    // the count: the canvas is 341 high for 256 characters and 251 for 96.
    form->ApplyWindowHeight();
    const auto before = doc.FontBuf;
    const QString title = form->windowTitle();

    // Must be set before the trigger, because the question is asked and answered inside that call.
    seam::setNextAnswer(MsgAnswer::No);
    Action(*form, action)->trigger();

    QCOMPARE(seam::asked().size(), size_t(1));
    QCOMPARE(seam::asked()[0].text, question);
    QCOMPARE(seam::asked()[0].caption, QStringLiteral("Warning"));
    QVERIFY(seam::asked()[0].icon == MsgIcon::Warning);
    QVERIFY(seam::asked()[0].buttons == MsgButtons::YesNo);
    QVERIFY(doc.FontBuf == before);
    QCOMPARE(doc.ChrCount, 256);
    QCOMPARE(doc.CurChr, 200);
    QCOMPARE(int(doc.Changed), 0);
    QCOMPARE(form->windowTitle(), title);
    QCOMPARE(form->Canvas()->height(), 341);
}

void OpsCommandsTest::yesAsksOnceAndMarks_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("asks");
    for (const char *name : {"Doubleleftnibbletoright1", "Clearleftnibble1", "Clearrightnibble1", "Bold1",
                             "Tracecontour4pixmat1", "Traceboldcontour1", "Gridreset1"})
        QTest::newRow(name) << QString::fromLatin1(name) << true;
    for (const char *name : {"Swapbytes1", "SwapbytesHLfor256chronly1", "ShiftL1chr1", "Shiftright1chr1",
                             "Shiftleft32chr1", "Shiftright32chr1"})
        QTest::newRow(name) << QString::fromLatin1(name) << false;
}

// On an empty font no byte changes, yet every command marks the font changed.
void OpsCommandsTest::yesAsksOnceAndMarks()
{
    QFETCH(QString, action);
    QFETCH(bool, asks);
    auto form = MakeForm();
    form->Doc().ChrCount = 256;  // an empty 256-character font, so the swaps are enabled
    form->ApplyWindowHeight();
    QVERIFY(Action(*form, action)->isEnabled());
    // Set for the commands that ask nothing as well; there it goes unused, and the number of
    // questions recorded below tells the two groups apart.
    seam::setNextAnswer(MsgAnswer::Yes);
    Action(*form, action)->trigger();

    QCOMPARE(seam::asked().size(), size_t(asks ? 1 : 0));
    QCOMPARE(int(form->Doc().Changed), 1);
    // A new document serves as the empty reference. The changed mark therefore comes from running
    // the command, not from a difference in the bytes.
    QVERIFY(form->Doc().FontBuf == FontDocument().FontBuf);
    QCOMPARE(form->windowTitle(), QStringLiteral("(Untitled)* [256chr] - Rastrel"));
}

void OpsCommandsTest::buttonsMarkChangedOnEmptyGlyph_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("mode");
    // Button 11 is left out because it inverts: it would turn the empty glyph to ink and fail the
    // check that no byte changes. Nine buttons in two modes make 18 rows.
    for (int n : {3, 7, 8, 9, 10, 12, 13, 14, 15})
        for (int mode : {0, 1})
            QTest::addRow("SpeedButton%d %s", n, mode ? "FONT" : "CHAR") << n << mode;
}

void OpsCommandsTest::buttonsMarkChangedOnEmptyGlyph()
{
    QFETCH(int, button);
    QFETCH(int, mode);
    auto form = MakeForm();
    form->SetOpMode(static_cast<uint8_t>(mode));
    QTest::mouseClick(form->SpeedButton[button], Qt::LeftButton);
    QCOMPARE(int(form->Doc().Changed), 1);
    QVERIFY(form->Doc().FontBuf == FontDocument().FontBuf);
    QCOMPARE(form->windowTitle(), QStringLiteral("(Untitled)* [96chr] - Rastrel"));
    QVERIFY(seam::asked().empty());
}

void OpsCommandsTest::fontModeTransformsEveryGlyph_data()
{
    QTest::addColumn<int>("button");
    // The function pointer travels as void *, a type Qt's meta-type system already knows, and the
    // test casts it back to GlyphTransform before the call.
    QTest::addColumn<void *>("transform");
    // Button 3 is missing here because it clears the current character alone even in FONT mode;
    // clearCharIgnoresFontMode covers it.
    const std::pair<int, GlyphTransform> rows[] = {
        {7, RotateClockwise}, {8, ScrollUp},     {9, RotateCounterClockwise},
        {10, ScrollLeft},     {11, Inverse},     {12, ScrollRight},
        {13, MirrorHorizontal}, {14, ScrollDown}, {15, MirrorVertical},
    };
    for (const auto &row : rows)
        QTest::addRow("SpeedButton%d", row.first) << row.first << reinterpret_cast<void *>(row.second);
}

// Every glyph below ChrCount, and nothing past the font.
void OpsCommandsTest::fontModeTransformsEveryGlyph()
{
    QFETCH(int, button);
    QFETCH(void *, transform);
    auto form = MakeForm();
    FontDocument &doc = form->Doc();
    FillRandomFont(doc, 96, 2);
    doc.CurChr = 17;
    form->SetOpMode(1);
    // Copied after the fill and before the click, so both sides start from the same bytes.
    FontDocument expected = doc;
    TransformAll(expected, reinterpret_cast<GlyphTransform>(transform));

    QTest::mouseClick(form->SpeedButton[button], Qt::LeftButton);
    QVERIFY(doc.FontBuf == expected.FontBuf);
    // 96 characters of 8 bytes end at 768. Comparing with expected is not enough here, since
    // TransformAll made that copy and could itself have written past the font.
    for (int i = 768; i < kFontBufSize; ++i)
        QCOMPARE(int(doc.FontBuf[i]), 0);
    QCOMPARE(doc.CurChr, 17);
}

void OpsCommandsTest::charModeTransformsOnlyCurChr()
{
    auto form = MakeForm();
    FontDocument &doc = form->Doc();
    FillRandomFont(doc, 96, 3);
    doc.CurChr = 0;  // its neighbours wrap to 95 and 1
    FontDocument expected = doc;
    // Only character 0 changes in the copy, so the full comparison also catches a change to any
    // other character. The form is still in CHAR mode, which it starts in.
    Inverse(expected, 0);
    QTest::mouseClick(form->SpeedButton[11], Qt::LeftButton);
    QVERIFY(doc.FontBuf == expected.FontBuf);
}

void OpsCommandsTest::clearCharIgnoresFontMode()
{
    auto form = MakeForm();
    FontDocument &doc = form->Doc();
    FillRandomFont(doc, 96, 4);
    doc.CurChr = 50;
    form->SetOpMode(1);
    FontDocument expected = doc;
    // One cleared glyph is expected; if the button obeyed FONT mode, the other 95 would be blank
    // too.
    ClearGlyph(expected, 50);
    QTest::mouseClick(form->SpeedButton[3], Qt::LeftButton);
    QVERIFY(doc.FontBuf == expected.FontBuf);
}

void OpsCommandsTest::fontOpsIgnoreCharMode()
{
    auto form = MakeForm();
    FontDocument &doc = form->Doc();
    FillRandomFont(doc, 96, 5);
    FontDocument expected = doc;
    BoldFont(expected);
    // Makes sure the command really runs in CHAR mode, where a glyph transform would touch the
    // current character alone.
    QCOMPARE(int(doc.OpMode), 0);
    seam::setNextAnswer(MsgAnswer::Yes);
    form->Bold1->trigger();
    QVERIFY(doc.FontBuf == expected.FontBuf);
}

void OpsCommandsTest::convertUp()
{
    auto form = MakeForm();
    FontDocument &doc = form->Doc();
    FillRandomFont(doc, 96, 6);
    doc.CurChr = 70;
    const auto before = doc.FontBuf;
    QVERIFY(!form->Swapbytes1->isEnabled());
    QCOMPARE(form->Canvas()->height(), 251);

    // No answer is prepared, as growing the font loses nothing and must not ask.
    form->Convert962561->trigger();
    QVERIFY(seam::asked().empty());
    QCOMPARE(doc.ChrCount, 256);
    QCOMPARE(doc.CurChr, 70);
    QCOMPARE(int(doc.Changed), 1);
    // The whole buffer is compared, so the 160 added characters must keep the bytes that already
    // lay behind the first 96.
    for (int i = 0; i < kFontBufSize; ++i)
        QCOMPARE(doc.FontBuf[i], before[i]);
    QVERIFY(form->Swapbytes1->isEnabled());
    QVERIFY(form->SwapbytesHLfor256chronly1->isEnabled());
    QCOMPARE(form->Canvas()->height(), 341);
    QCOMPARE(form->windowTitle(), QStringLiteral("(Untitled)* [256chr] - Rastrel"));
}

void OpsCommandsTest::convertDown_data()
{
    QTest::addColumn<int>("cur");
    QTest::addColumn<int>("expected");
    // The current character must stay inside the font: 200 and 96, the first one lost, both become
    // 95, while 40 is still valid and stays.
    QTest::newRow("200") << 200 << 95;
    QTest::newRow("96") << 96 << 95;
    QTest::newRow("40") << 40 << 40;
}

void OpsCommandsTest::convertDown()
{
    QFETCH(int, cur);
    QFETCH(int, expected);
    auto form = MakeForm();
    FontDocument &doc = form->Doc();
    FillRandomFont(doc, 256, 7);
    doc.CurChr = cur;
    form->ApplyWindowHeight();
    const auto before = doc.FontBuf;

    seam::setNextAnswer(MsgAnswer::Yes);
    form->Convert962561->trigger();
    QCOMPARE(seam::asked().size(), size_t(1));
    QCOMPARE(doc.ChrCount, 96);
    QCOMPARE(doc.CurChr, expected);
    QCOMPARE(int(doc.Changed), 1);
    // The first 96 characters, 768 bytes, survive unchanged; the rest of the buffer must be zeroed
    // and not merely left out of the count.
    for (int i = 0; i < kFontBufSize; ++i)
        QCOMPARE(int(doc.FontBuf[i]), i < 768 ? int(before[i]) : 0);
    QVERIFY(!form->Swapbytes1->isEnabled());
    QVERIFY(!form->SwapbytesHLfor256chronly1->isEnabled());
    QCOMPARE(form->Canvas()->height(), 251);
    QCOMPARE(form->windowTitle(), QStringLiteral("(Untitled)* [96chr] - Rastrel"));
}

// One command moves every character a whole map row.
void OpsCommandsTest::shiftRowKeysColumns()
{
    auto form = MakeForm();
    FontDocument &doc = form->Doc();
    FillRandomFont(doc, 96, 8);
    const FontDocument orig = doc;
    form->Shiftleft32chr1->trigger();
    // Each character takes the glyph 32 places on, wrapping at 96: character 0 gets the old 32,
    // and character 70 gets the old 6, as 102 % 96 is 6.
    for (int c = 0; c < 96; ++c)
        QVERIFY(std::equal(Glyph(doc, c), Glyph(doc, c) + 8, Glyph(orig, (c + 32) % 96)));
    form->Shiftright32chr1->trigger();
    // The right shift undoes the left one exactly, so the wrapped row returns to its place and no
    // glyph is lost.
    QVERIFY(doc.FontBuf == orig.FontBuf);
}

QTEST_MAIN(OpsCommandsTest)
#include "ops_commands_test.moc"
