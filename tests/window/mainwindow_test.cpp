// The main window: start state, menu and hint texts, the key table reaching
// its handlers, navigation and the one-glyph clipboard.

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QPushButton>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include "GuiTestSupport.h"
#include "window/main/ClientArea.h"
#include "window/components/Controls.h"
#include "window/components/MessageSeam.h"
#include "window/main/MainWindow.h"
#include "window/dialogs/AboutBox.h"

using namespace rastrel;

namespace {

// An asymmetric glyph, so every transform changes it.
const uint8_t kLetterF[8] = {0x7E, 0x40, 0x40, 0x7C, 0x40, 0x40, 0x40, 0x00};

// Writes the same glyph into all the characters straight through Doc(), past the editor's own
// handlers, so the step leaves Changed alone and redraws nothing. As the characters are alike, a
// test that needs to tell one from another must first blank it, as clipboardSetsChangedAndTitle
// does with character 11.
void LoadFixture(TForm1 &form, int32_t cur)
{
    FontDocument &doc = form.Doc();
    // Runs to the document's own count: 96 in a form fresh from MakeForm, so any bytes of the
    // buffer past those characters keep what they held.
    for (int c = 0; c < doc.ChrCount; ++c)
        std::copy(kLetterF, kLetterF + 8, Glyph(doc, c));
    doc.CurChr = cur;
}

// Equality over the fields listed here and no others: MarkedChr and Format, for instance, are left
// out, so a handler that altered just those would pass as having done nothing. A new field that
// handlers change has to be added here before the key tests can see it.
bool SameDocument(const FontDocument &a, const FontDocument &b)
{
    return a.FontBuf == b.FontBuf && a.ChrCount == b.ChrCount && a.CurChr == b.CurChr &&
           a.Changed == b.Changed && a.OpMode == b.OpMode && a.ChrClipboard == b.ChrClipboard &&
           a.FileName == b.FileName;
}

}  // namespace

// Qt Test runs the private slots in the order declared; where a slot has a partner ending in
// _data, that one builds a table first and the slot then runs once per row. The slots make their
// own forms, so no document state passes from one test to the next.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void freshStart();
    void menuCaptions_data();
    void menuCaptions();
    void mnemonicsDifferWithinEachMenu();
    void buttonHints_data();
    void buttonHints();
    void keysReachTheirHandlers_data();
    void keysReachTheirHandlers();
    void keysThatDoNothing_data();
    void keysThatDoNothing();
    void autoRepeatRunsAgain();
    void navigationWraps_data();
    void navigationWraps();
    void clipboardSetsChangedAndTitle();
    void clipboardIgnoresFontMode();
    void modeToggle();
    void aboutBox();
};

// The state the other tests build on: 96 blank-titled characters, mode 0 and a canvas of 595 x
// 251. A change to these start values shows up here first, and then in tests that count on them,
// such as the wrap at 95.
void MainWindowTest::freshStart()
{
    auto form = MakeForm();
    QCOMPARE(form->windowTitle(), QStringLiteral("(Untitled) [96chr] - Rastrel"));
    QCOMPARE(form->Canvas()->size(), QSize(595, 251));
    // The image has the size of the widget, so a point in the canvas and a pixel in the image
    // share their coordinates.
    QCOMPARE(form->Canvas()->Image().size(), QSize(595, 251));
    // Both swaps are for 256 characters, as their captions say, and the start font has 96, so they
    // begin disabled.
    QVERIFY(!form->Swapbytes1->isEnabled());
    QVERIFY(!form->SwapbytesHLfor256chronly1->isEnabled());
    QCOMPARE(int(form->Doc().OpMode), 0);
    QCOMPARE(form->Doc().ChrCount, 96);
    QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
    // A fixed window: minimum and maximum size are the same.
    QCOMPARE(form->minimumSize(), form->maximumSize());
    // Arrow keys and the key table need the canvas focused from the start; buttonHints checks that
    // the buttons refuse focus, so a click on them does not take it away.
    QVERIFY(form->Canvas()->hasFocus());
}

// The row's name is the menu's object name, which the test looks the menu up by. An item is
// written as object name, equals sign, caption; a caption of "-" stands for a separator. The items
// are compared by position, so the list must keep the order of the menu.
void MainWindowTest::menuCaptions_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("File1") << "&File"
                           << QStringList{"New1=&New 96chr...",
                                          "New256chr1=N&ew 256chr...",
                                          "N2=-",
                                          "Open1=&Open...",
                                          "OpenRecent1=Open &Recent",
                                          "Save1=&Save (Ctrl+S)",
                                          "SaveAs1=Save &As...",
                                          "Import1=&Import...",
                                          "Export1=Ex&port...",
                                          "ImportTypeface1=Import &Typeface...",
                                          "N1=-",
                                          "Exit1=E&xit"};
    QTest::newRow("Font1") << "Fo&nt"
                           << QStringList{"Convert962561=&Convert 96chr <-> 256chr",
                                          "Doubleleftnibbletoright1=&Double left nibble to right",
                                          "Swapbytes1=&Swap bytes L->H (for 256chr only)",
                                          "SwapbytesHLfor256chronly1=S&wap bytes H->L (for 256chr only)",
                                          "ShiftL1chr1=Shift &left 1chr", "Shiftright1chr1=Shift &right 1chr",
                                          "Shiftleft32chr1=Shift le&ft 32chr",
                                          "Shiftright32chr1=Shift ri&ght 32chr",
                                          "Clearleftnibble1=Cl&ear left nibble",
                                          "Clearrightnibble1=Cle&ar right nibble", "N4=-",
                                          "Textpreview1=&Text preview...", "N6=-",
                                          "Comparewith1=Co&mpare with...", "Nextdifference1=Ne&xt difference",
                                          "Takefromother1=Take from &other", "Stopcomparing1=Stop compar&ing"};
    QTest::newRow("FontFX1") << "Font F&X"
                             << QStringList{"Bold1=&Bold", "Cutbits1=&Cut bits",
                                            "Tracecontour4pixmat1=Trace &thin contour ",
                                            "Traceboldcontour1=Trace b&old contour",
                                            "Gridreset1=&Grid overlay (AND)"};
    QTest::newRow("Char1") << "&Char"
                           << QStringList{"Undo1=U&ndo", "Redo1=&Redo", "N3=-",
                                          "CuttoclipboardCtrlX1=C&ut to clipboard (Ctrl+X)",
                                          "CopytoclipboardCtrlC1=&Copy to clipboard (Ctrl+C)",
                                          "PastefromclipboardCtrlP1=&Paste from clipboard (Ctrl+V)", "N7=-",
                                          "Selectall1=Select &All", "Gotocode1=&Go to code..."};
    QTest::newRow("About1") << "&Help" << QStringList{"About2=&About"};
}

void MainWindowTest::menuCaptions()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, items);
    auto form = MakeForm();
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    // findChild searches the whole tree below the menu bar, by object name; a renamed menu gives
    // null and stops the row at the next line instead of crashing.
    auto *submenu = form->menuBar()->findChild<QMenu *>(name);
    QVERIFY(submenu);
    QCOMPARE(submenu->title(), menu);
    const QList<QAction *> actions = submenu->actions();
    // The lengths must match before the loop, which uses one index for both lists; a missing item
    // would otherwise run past the end of actions.
    QCOMPARE(actions.size(), items.size());
    for (int i = 0; i < items.size(); ++i) {
        const QString expected = items[i];
        // "Save1=&Save (Ctrl+S)" splits into "Save1" and "&Save (Ctrl+S)". The second call has no
        // end index, so it takes all that follows the first equals sign, further equals signs
        // included.
        const QString itemName = expected.section('=', 0, 0);
        const QString caption = expected.section('=', 1);
        // Separators are checked by name too, so N1 and N2 cannot trade places unnoticed.
        QCOMPARE(actions[i]->objectName(), itemName);
        if (caption == "-") {
            QVERIFY(actions[i]->isSeparator());
        } else {
            QCOMPARE(actions[i]->text(), caption);
            // Only these items carry keys of their own, none of them in the
            // key table; the form's keys (Ctrl+S for Save among them) go
            // through its key table.
            static const QMap<QString, QKeySequence> kOwnKeys = {
                {"Undo1", QKeySequence(Qt::CTRL | Qt::Key_Z)},
                {"Redo1", QKeySequence(Qt::CTRL | Qt::Key_Y)},
                {"Textpreview1", QKeySequence(Qt::CTRL | Qt::Key_T)},
                {"New1", QKeySequence(Qt::CTRL | Qt::Key_N)},
                {"Open1", QKeySequence(Qt::CTRL | Qt::Key_O)},
                {"SaveAs1", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
                {"Exit1", QKeySequence(Qt::CTRL | Qt::Key_Q)},
                {"Selectall1", QKeySequence(Qt::CTRL | Qt::Key_A)},
                {"Gotocode1", QKeySequence(Qt::CTRL | Qt::Key_G)},
                {"Nextdifference1", QKeySequence(Qt::Key_F3)},
            };
            // For a name that is not in the map, value() gives an empty key sequence, so the line
            // also demands that all other items have no shortcut. Save1 is such a case: its
            // caption mentions Ctrl+S, but its action must not carry it.
            QCOMPARE(actions[i]->shortcut(), kOwnKeys.value(itemName));
        }
    }
}

// Every menu of every window the main window opens without a question (the
// menu bar, its menus and submenus, and the context menus made of actions):
// pressing a letter must pick one item, not move the highlight between two.
void MainWindowTest::mnemonicsDifferWithinEachMenu()
{
    auto form = MakeForm();
    // The recent files submenu is filled by this call, so its entries are there to be compared
    // with the rest.
    form->FillRecentMenu();
    // Opens the preview as a second window, which brings its menus into topLevelWidgets() below.
    form->Textpreview1->trigger();
    QList<QPair<QString, QList<QAction *>>> menus;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        for (QMenuBar *bar : window->findChildren<QMenuBar *>())
            menus.append({bar->objectName(), bar->actions()});
        for (QMenu *menu : window->findChildren<QMenu *>())
            menus.append({menu->objectName(), menu->actions()});
        // A widget with this policy shows its own actions as its context menu, with no QMenu to be
        // found by the search above, so its action list is taken as a menu.
        for (QWidget *widget : window->findChildren<QWidget *>())
            if (widget->contextMenuPolicy() == Qt::ActionsContextMenu)
                menus.append({widget->objectName(), widget->actions()});
    }
    // Keeps the test from passing on an empty or shrunken list, where the loop below would have
    // little or nothing to compare.
    QVERIFY(menus.size() >= 7);  // the bar, five menus, Open Recent, the preview's picture
    for (const auto &[name, actions] : menus) {
        // Made anew for each menu, since a letter has to be unique just within its own: "E&xit" in
        // File and "Ne&xt difference" in Font may both use x.
        QHash<QChar, QString> taken;
        for (const QAction *action : actions) {
            const QChar letter = Mnemonic(action->text());
            // Items without a mnemonic give a null letter. Without this check two of them would be
            // stored under the same null key and be reported as a clash.
            if (action->isSeparator() || letter.isNull())
                continue;
            // The message names the menu, both captions and the letter, so a failure tells which
            // item to change.
            QVERIFY2(!taken.contains(letter), qPrintable(QStringLiteral("%1: \"%2\" and \"%3\" share %4")
                                                             .arg(name, taken.value(letter), action->text(), letter)));
            taken.insert(letter, action->text());
        }
    }
}

// The row's name is the widget's object name. The rectangle is relative to the widget's parent, as
// geometry() gives it. The keys in the hints are the ones keysReachTheirHandlers_data ties to the
// same numbers: Home, for example, runs SpeedButton7Click.
void MainWindowTest::buttonHints_data()
{
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("SpeedButton1") << "Previos char (Left)" << QRect(8, 144, 25, 25);
    QTest::newRow("SpeedButton2") << "Next char (Right)" << QRect(384, 144, 25, 25);
    QTest::newRow("SpeedButton3") << "Clear char (Del)" << QRect(432, 16, 38, 25);
    QTest::newRow("SpeedButton4") << "Cut char (Ctrl+X)" << QRect(472, 16, 38, 25);
    QTest::newRow("SpeedButton5") << "Copy char (Ctrl+C)" << QRect(512, 16, 38, 25);
    QTest::newRow("SpeedButton6") << "Paste char (Ctrl+V)" << QRect(552, 16, 38, 25);
    QTest::newRow("SpeedButton7") << "Rotate clockwise (Home)" << QRect(440, 80, 45, 25);
    QTest::newRow("SpeedButton8") << "Scroll up (Ctrl+Up)" << QRect(488, 80, 45, 25);
    QTest::newRow("SpeedButton9") << "Rotate counter-clockwise (End)" << QRect(536, 80, 45, 25);
    QTest::newRow("SpeedButton10") << "Scroll left (Ctrl+Left)" << QRect(440, 112, 45, 25);
    QTest::newRow("SpeedButton11") << "Inverse (Ins)" << QRect(488, 112, 45, 25);
    QTest::newRow("SpeedButton12") << "Scroll right (Ctrl+Right)" << QRect(536, 112, 45, 25);
    QTest::newRow("SpeedButton13") << "Mirror horizontal (Page Up)" << QRect(440, 144, 45, 25);
    QTest::newRow("SpeedButton14") << "Scroll down (Ctrl+Down)" << QRect(488, 144, 45, 25);
    QTest::newRow("SpeedButton15") << "Mirror vertical (Page Down)" << QRect(536, 144, 45, 25);
    // Label4, the mode switch, is no tool button but follows the same rules for hint, place and
    // focus, so it shares the table.
    QTest::newRow("Label4") << "Change operations mode (Ctrl+M)" << QRect(431, 47, 158, 25);
}

void MainWindowTest::buttonHints()
{
    QFETCH(QString, hint);
    QFETCH(QRect, geometry);
    auto form = MakeForm();
    auto *widget = form->Canvas()->findChild<QWidget *>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(widget);
    QCOMPARE(widget->toolTip(), hint);
    QCOMPARE(widget->geometry(), geometry);
    // A widget that took the focus on a click would draw the following arrow keys to itself and
    // away from the canvas.
    QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
    // The cast gives null for a widget that is no QToolButton, such as Label4, and the icon check
    // is then skipped.
    if (auto *button = qobject_cast<QToolButton *>(widget))
        QVERIFY(!button->icon().isNull());
}

using Handler = void (TForm1::*)();
// Lets a pointer to a member function travel in a QVariant, which addColumn and QFETCH rely on. It
// has to stand outside any function and before the first use of Handler as a column type.
Q_DECLARE_METATYPE(Handler)

void MainWindowTest::keysReachTheirHandlers_data()
{
    // A streamed value must have exactly the type of its column, or Qt Test stops the program.
    // Hence int() around the Qt enums and Handler() around the member pointers.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<Handler>("handler");
    const int ctrl = Qt::ControlModifier, none = Qt::NoModifier;
    QTest::newRow("Ctrl+S") << int(Qt::Key_S) << ctrl << Handler(&TForm1::Save1Click);
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << ctrl << Handler(&TForm1::CopytoclipboardCtrlC1Click);
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << ctrl << Handler(&TForm1::PastefromclipboardCtrlP1Click);
    QTest::newRow("Ctrl+X") << int(Qt::Key_X) << ctrl << Handler(&TForm1::CuttoclipboardCtrlX1Click);
    QTest::newRow("Ctrl+M") << int(Qt::Key_M) << ctrl << Handler(&TForm1::Label4Click);
    QTest::newRow("Ctrl+Up") << int(Qt::Key_Up) << ctrl << Handler(&TForm1::SpeedButton8Click);
    QTest::newRow("Ctrl+Down") << int(Qt::Key_Down) << ctrl << Handler(&TForm1::SpeedButton14Click);
    // With Ctrl the arrows scroll the glyph; without it, in the rows further down, they move to
    // another character. The pairs make sure that the modifier picks the handler.
    QTest::newRow("Ctrl+Left") << int(Qt::Key_Left) << ctrl << Handler(&TForm1::SpeedButton10Click);
    QTest::newRow("Ctrl+Right") << int(Qt::Key_Right) << ctrl << Handler(&TForm1::SpeedButton12Click);
    QTest::newRow("Delete") << int(Qt::Key_Delete) << none << Handler(&TForm1::SpeedButton3Click);
    QTest::newRow("Left") << int(Qt::Key_Left) << none << Handler(&TForm1::SpeedButton1Click);
    QTest::newRow("Right") << int(Qt::Key_Right) << none << Handler(&TForm1::SpeedButton2Click);
    QTest::newRow("Up") << int(Qt::Key_Up) << none << Handler(&TForm1::RowUp);
    QTest::newRow("Down") << int(Qt::Key_Down) << none << Handler(&TForm1::RowDown);
    // These five keys do the same with and without Ctrl, unlike the arrows, so the loop adds two
    // rows for each. addRow formats the name, giving "Home" in the first pass and "Ctrl+Home" in
    // the second.
    for (int mods : {none, ctrl}) {
        const char *prefix = mods == ctrl ? "Ctrl+" : "";
        QTest::addRow("%sHome", prefix) << int(Qt::Key_Home) << mods << Handler(&TForm1::SpeedButton7Click);
        QTest::addRow("%sEnd", prefix) << int(Qt::Key_End) << mods << Handler(&TForm1::SpeedButton9Click);
        QTest::addRow("%sPageUp", prefix) << int(Qt::Key_PageUp) << mods << Handler(&TForm1::SpeedButton13Click);
        QTest::addRow("%sPageDown", prefix) << int(Qt::Key_PageDown) << mods << Handler(&TForm1::SpeedButton15Click);
        QTest::addRow("%sInsert", prefix) << int(Qt::Key_Insert) << mods << Handler(&TForm1::SpeedButton11Click);
    }
    // Shift makes no difference to a key in the table: with it Right still goes to the next
    // character and Ctrl+C still copies.
    QTest::newRow("Shift+Right") << int(Qt::Key_Right) << int(Qt::ShiftModifier) << Handler(&TForm1::SpeedButton2Click);
    QTest::newRow("Ctrl+Shift+C") << int(Qt::Key_C) << int(Qt::ControlModifier | Qt::ShiftModifier)
                                  << Handler(&TForm1::CopytoclipboardCtrlC1Click);
}

// Checks the wiring, not what the handlers compute: if a handler is wrong, both windows go wrong
// alike and the row still passes.
void MainWindowTest::keysReachTheirHandlers()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(Handler, handler);

    // The same fixture in two windows: one gets the key, the other runs the
    // handler directly; they must end up alike, and unlike the fixture.
    auto byKey = MakeForm();
    // Character 40 lies far enough inside 96 that steps of 1 and 32 land on 39, 41, 8 and 72
    // without wrapping.
    LoadFixture(*byKey, 40);
    // A copy, not a reference: the last check needs the fixture as it was before the key arrived.
    FontDocument before = byKey->Doc();
    QTest::keyClick(byKey->Canvas(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Counted before the second window runs its handler, so that nothing the direct call asks can
    // be put down to the key.
    const size_t askedByKey = seam::saveRequests().size() + seam::asked().size();

    auto direct = MakeForm();
    LoadFixture(*direct, 40);
    (direct.get()->*handler)();
    const size_t askedDirect = seam::saveRequests().size() + seam::asked().size();

    QVERIFY(SameDocument(byKey->Doc(), direct->Doc()));
    QCOMPARE(askedByKey, askedDirect);
    // Guards against a row that passes because neither window did anything. Some handlers, Save
    // among them, may show their effect as a request to the user and not in the document, so a
    // request counts as an effect too.
    QVERIFY2(!SameDocument(byKey->Doc(), before) || askedByKey > 0, "the key had no effect");
}

// The other side of the key table: letters that act with Ctrl must do nothing without it, and
// Delete, which clears the character when pressed alone, must do nothing with it.
void MainWindowTest::keysThatDoNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    const int none = Qt::NoModifier;
    QTest::newRow("Ctrl+Delete") << int(Qt::Key_Delete) << int(Qt::ControlModifier);
    QTest::newRow("S") << int(Qt::Key_S) << none;
    QTest::newRow("C") << int(Qt::Key_C) << none;
    QTest::newRow("V") << int(Qt::Key_V) << none;
    QTest::newRow("X") << int(Qt::Key_X) << none;
    QTest::newRow("M") << int(Qt::Key_M) << none;
    QTest::newRow("Shift+X") << int(Qt::Key_X) << int(Qt::ShiftModifier);
    // Ctrl+A is the shortcut of Selectall1; whatever becomes selected, the fields that
    // SameDocument compares must stay as they are.
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << int(Qt::ControlModifier);
}

void MainWindowTest::keysThatDoNothing()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    auto form = MakeForm();
    LoadFixture(*form, 40);
    const FontDocument before = form->Doc();
    const QString title = form->windowTitle();
    QTest::keyClick(form->Canvas(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(SameDocument(form->Doc(), before));
    // The title is compared as well because the change mark in it is updated apart from the
    // Changed field.
    QCOMPARE(form->windowTitle(), title);
    QVERIFY(seam::asked().empty());
    QVERIFY(seam::saveRequests().empty());
}

// Holding a key down must keep moving. The first press goes from 0 to 1 and the two repeats to 2
// and 3; a handler that dropped repeated events would stay at 1.
void MainWindowTest::autoRepeatRunsAgain()
{
    auto form = MakeForm();
    QTest::keyPress(form->Canvas(), Qt::Key_Right);
    for (int i = 0; i < 2; ++i) {
        // The last argument marks the event as an auto-repeat. It is built by hand to set that
        // flag, and sendEvent delivers it before returning, so CurChr can be read right after the
        // loop.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(form->Canvas(), &repeat);
    }
    QCOMPARE(form->Doc().CurChr, 3);
}

// Left and Right step by 1, Up and Down by a map row of 32, all modulo the count, so the column
// survives a wrap. Up from 5 of 96 is 5 - 32 + 96 = 69, the same column two rows down; down from
// 250 of 256 is 250 + 32 - 256 = 26.
void MainWindowTest::navigationWraps_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    QTest::newRow("left 0/96") << 96 << 0 << int(Qt::Key_Left) << 95;
    QTest::newRow("left 0/256") << 256 << 0 << int(Qt::Key_Left) << 255;
    QTest::newRow("right 95/96") << 96 << 95 << int(Qt::Key_Right) << 0;
    QTest::newRow("up 5/96") << 96 << 5 << int(Qt::Key_Up) << 69;
    QTest::newRow("up 5/256") << 256 << 5 << int(Qt::Key_Up) << 229;
    QTest::newRow("down 70/96") << 96 << 70 << int(Qt::Key_Down) << 6;
    QTest::newRow("down 250/256") << 256 << 250 << int(Qt::Key_Down) << 26;
}

void MainWindowTest::navigationWraps()
{
    QFETCH(int, count);
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    auto form = MakeForm();
    // Written straight into the document, without resizing the window: the wrap has to follow
    // ChrCount and not the canvas height.
    form->Doc().ChrCount = count;
    form->Doc().CurChr = from;
    const QString title = form->windowTitle();
    QTest::keyClick(form->Canvas(), Qt::Key(key));
    QCOMPARE(form->Doc().CurChr, to);
    // Moving to another character is no edit, so neither the flag nor the title may change.
    QCOMPARE(int(form->Doc().Changed), 0);
    QCOMPARE(form->windowTitle(), title);
}

// Copy leaves the font as it is and must not mark it; cut and paste both must. The three buttons
// run in that order on one form, with the mark taken back before the paste.
void MainWindowTest::clipboardSetsChangedAndTitle()
{
    auto form = MakeForm();
    LoadFixture(*form, 10);
    const QString clean = QStringLiteral("(Untitled) [96chr] - Rastrel");
    const QString dirty = QStringLiteral("(Untitled)* [96chr] - Rastrel");

    form->SpeedButton[5]->click();  // Copy
    QCOMPARE(int(form->Doc().Changed), 0);
    QCOMPARE(form->windowTitle(), clean);

    form->SpeedButton[4]->click();  // Cut
    QCOMPARE(int(form->Doc().Changed), 1);
    QCOMPARE(form->windowTitle(), dirty);
    QCOMPARE(Glyph(form->Doc(), 10)[0], uint8_t(0));

    // Takes back the mark the cut left; without these two lines the checks after the paste would
    // pass even if the paste marked nothing. Changed and the title are separate, so resetting the
    // field needs UpdateCaption after it.
    form->Doc().Changed = 0;
    form->UpdateCaption();
    form->Doc().CurChr = 11;
    // The fixture gave character 11 the same letter that is on the clipboard, so it is blanked
    // here for the paste to be visible.
    std::fill(Glyph(form->Doc(), 11), Glyph(form->Doc(), 11) + 8, 0);
    form->SpeedButton[6]->click();  // Paste
    QCOMPARE(int(form->Doc().Changed), 1);
    QCOMPARE(form->windowTitle(), dirty);
    // The letter comes from the clipboard: character 10, where it was cut, is blank by now.
    QVERIFY(std::equal(kLetterF, kLetterF + 8, Glyph(form->Doc(), 11)));
}

// In mode 1 the clipboard must still work on the current character alone, not on the whole font.
void MainWindowTest::clipboardIgnoresFontMode()
{
    auto form = MakeForm();
    LoadFixture(*form, 20);
    QTest::keyClick(form->Canvas(), Qt::Key_M, Qt::ControlModifier);
    QCOMPARE(int(form->Doc().OpMode), 1);
    QTest::keyClick(form->Canvas(), Qt::Key_X, Qt::ControlModifier);
    // The first row tells the two cases apart: 0x7E where the letter is still in place, 0 in
    // character 20, the one that was cut.
    for (int c = 0; c < 96; ++c)
        QCOMPARE(Glyph(form->Doc(), c)[0], uint8_t(c == 20 ? 0 : kLetterF[0]));
    form->Doc().CurChr = 30;
    QTest::keyClick(form->Canvas(), Qt::Key_V, Qt::ControlModifier);
    QVERIFY(std::equal(kLetterF, kLetterF + 8, Glyph(form->Doc(), 30)));
    // A paste applied to the whole font would have given character 20 its letter back, so its
    // blank row shows that the paste kept to one character.
    QCOMPARE(Glyph(form->Doc(), 20)[0], uint8_t(0));
}

void MainWindowTest::modeToggle()
{
    auto form = MakeForm();
    QTest::keyClick(form->Canvas(), Qt::Key_M, Qt::ControlModifier);
    QCOMPARE(int(form->Doc().OpMode), 1);
    QTest::keyClick(form->Canvas(), Qt::Key_M, Qt::ControlModifier);
    QCOMPARE(int(form->Doc().OpMode), 0);
    // A point inside the 158 x 25 label, in the label's own coordinates.
    const QPoint onSwitch(20, 10);
    // A double click arrives as a press, then a double-click press: each toggles,
    // so the mode ends where it started.
    QTest::mouseClick(form->Label4, Qt::LeftButton, Qt::NoModifier, onSwitch);
    QCOMPARE(int(form->Doc().OpMode), 1);
    // The click above served as the first press of the double click and left the mode at 1. A
    // switch that ignored the double-click press would still be at 1 after this line.
    QTest::mouseDClick(form->Label4, Qt::LeftButton, Qt::NoModifier, onSwitch);
    QCOMPARE(int(form->Doc().OpMode), 0);
}

// Opens the box through its menu action, with a driver standing in for the user. The driver copies
// the texts out while the dialog exists, and the checks run on the copies after trigger() returns.
void MainWindowTest::aboutBox()
{
    auto form = MakeForm();
    LoadFixture(*form, 5);
    const FontDocument before = form->Doc();
    QString caption, name, version, contact;
    bool closedByX = false;
    // The lambda fills local variables by reference, so it has to run inside trigger() below,
    // while they are alive and before they are compared.
    seam::setDialogDriver([&](QDialog &dialog) {
        auto *about = qobject_cast<TForm2 *>(&dialog);
        // Any other dialog is turned away, and the strings stay empty, so the comparisons after
        // trigger() fail and show the mix-up.
        if (!about)
            return int(QDialog::Rejected);
        caption = about->windowTitle();
        name = about->Label1->text();
        version = about->Label3->text();
        contact = about->Label4->text();
        // The dialog must be visible before the click: the next check takes a hidden dialog as
        // proof that the button closed it.
        about->show();
        QTest::mouseClick(about->Button1, Qt::LeftButton);
        closedByX = !about->isVisible();
        return about->result();
    });
    form->About2->trigger();
    QCOMPARE(caption, QStringLiteral("About"));
    QCOMPARE(name, QStringLiteral("Rastrel"));
    QCOMPARE(version, QStringLiteral("1bpp font 96/256chr editor v2.1"));
    // The two checks cover the start and the end of the contact line and leave the part between
    // them open.
    QVERIFY(contact.startsWith(QStringLiteral("mailto: ")));
    QVERIFY(contact.endsWith(QStringLiteral("example.org")));
    QVERIFY(closedByX);
    QVERIFY(SameDocument(form->Doc(), before));
    QCOMPARE(form->windowTitle(), QStringLiteral("(Untitled) [96chr] - Rastrel"));
}

// Supplies main() with a QApplication and runs the slots. The .moc file is included below because
// the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
