// What depends on focus, default buttons and the routing of mouse events
// between widgets, on a real X server: the test starts its own Xvfb and runs
// on the xcb platform (the offscreen platform sends no focus events and hides
// these faults). Exits with 77, skipped, where no X server can start.

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <string>

#include "GuiTestSupport.h"
#include "XServer.h"
#include "window/components/Controls.h"
#include "window/components/MessageSeam.h"
#include "window/dialogs/AboutBox.h"
#include "window/dialogs/CutBitsDialog.h"
#include "window/main/ClientArea.h"
#include "window/main/MainWindow.h"

using namespace rastrel;

namespace {

// Shows a dialog the command runs through the seam, active and with the
// keyboard, and hands it to `work`; a dialog `work` leaves open is rejected.
template <typename Dialog>
void RunDialog(const std::function<void()> &command, const std::function<void(Dialog &)> &work)
{
    bool ran = false;
    seam::setDialogDriver([&](QDialog &dialog) {
        auto *shown = qobject_cast<Dialog *>(&dialog);
        if (!shown)
            return int(QDialog::Rejected);
        ran = true;
        dialog.show();
        dialog.activateWindow();
        if (!QTest::qWaitForWindowActive(&dialog))
            qWarning("dialog did not become active");
        work(*shown);
        if (dialog.isVisible())
            dialog.reject();
        return dialog.result();
    });
    command();
    QVERIFY(ran);
}

// A point of `widget` in the coordinates of its window.
QPoint InWindow(const QWidget *widget, QPoint at) { return widget->mapTo(widget->window(), at); }

void FillFont(FontDocument &doc, uint8_t value)
{
    for (int i = 0; i < 8 * doc.ChrCount; ++i)
        doc.FontBuf[i] = value;
}

}  // namespace

class RealXTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }

    // Enter presses the push button that has the focus and nothing else;
    // neither button is a default the dialog falls back on.
    void cutBitsEnterPressesOnlyAFocusedButton_data()
    {
        QTest::addColumn<QString>("steps");    // how the focus moves before Enter
        QTest::addColumn<QString>("focused");  // where it is then
        QTest::addColumn<int>("result");       // -1: the dialog stays open
        QTest::newRow("OK, focused at the start") << "" << "Button1" << int(QDialog::Accepted);
        QTest::newRow("Tab to Cancel") << "tab" << "Button2" << int(QDialog::Rejected);
        QTest::newRow("Tab, Tab to Shift left") << "tab tab"
                                                << "RadioButton1" << -1;
        QTest::newRow("click on Shift right") << "click"
                                              << "RadioButton2" << -1;
        QTest::newRow("click on Shift right, back to OK") << "click backtab backtab"
                                                          << "Button1" << int(QDialog::Accepted);
    }
    void cutBitsEnterPressesOnlyAFocusedButton()
    {
        QFETCH(QString, steps);
        QFETCH(QString, focused);
        QFETCH(int, result);
        auto form = MakeForm();
        FillFont(form->Doc(), 0x80);
        const auto before = form->Doc().FontBuf;
        RunDialog<TForm3>([&] { form->Cutbits1->trigger(); }, [&](TForm3 &d) {
            QTest::mouseClick(d.windowHandle(), Qt::LeftButton, {}, InWindow(&d, {10, 35}));  // mark column 0
            QCOMPARE(int(d.CutMask), 0x80);
            for (const QString &step : steps.split(' ', Qt::SkipEmptyParts)) {
                if (step == "click")
                    QTest::mouseClick(d.windowHandle(), Qt::LeftButton, {},
                                      InWindow(d.RadioButton2, d.RadioButton2->rect().center()));
                else
                    QTest::keyClick(d.windowHandle(), step == "tab" ? Qt::Key_Tab : Qt::Key_Backtab);
            }
            QVERIFY(QApplication::focusWidget());
            QCOMPARE(QApplication::focusWidget()->objectName(), focused);
            QTest::keyClick(d.windowHandle(), Qt::Key_Return);
            if (result < 0) {
                QVERIFY(d.isVisible());
                return;
            }
            QTRY_VERIFY(!d.isVisible());
            QCOMPARE(d.result(), result);
        });
        const bool cut = result == int(QDialog::Accepted);
        QCOMPARE(form->Doc().FontBuf == before, !cut);
        QCOMPARE(int(form->Doc().Changed), int(cut));
    }

    // A press belongs to the widget it lands on until release: dragged from a
    // control onto the middle grid it draws nothing. From the canvas it does.
    void pressOnAControlNeverDraws_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("draws");
        QTest::newRow("canvas, left") << "ClientArea" << int(Qt::LeftButton) << true;
        QTest::newRow("canvas, right") << "ClientArea" << int(Qt::RightButton) << true;
        for (const char *control : {"SpeedButton7", "Label2", "Label4"})
            for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton})
                QTest::addRow("%s, %s", control, button == Qt::LeftButton ? "left" : "right")
                    << control << int(button) << false;
    }
    void pressOnAControlNeverDraws()
    {
        QFETCH(QString, control);
        QFETCH(int, button);
        QFETCH(bool, draws);
        auto form = MakeForm();
        FillFont(form->Doc(), 0x0F);  // paper on the left half, ink on the right
        form->Repaint();
        const auto before = form->Doc().FontBuf;
        QWindow *window = form->windowHandle();
        const QWidget *from = form->Canvas();
        QPoint start = InWindow(from, {141, 60});  // between the left and middle grids
        if (control != "ClientArea") {
            from = form->findChild<QWidget *>(control);
            QVERIFY(from);
            start = InWindow(from, from->rect().center());
        }
        const QPoint row = InWindow(form->Canvas(), {150, 20});  // middle grid, top row
        const auto held = Qt::MouseButton(button);
        QTest::mousePress(window, held, {}, start);
        for (int i = 1; i <= 10; ++i)
            QTest::mouseMove(window, start + (row - start) * i / 10);
        for (int x = 0; x < 128; x += 16)
            QTest::mouseMove(window, row + QPoint(x, 0));
        QTest::mouseRelease(window, held, {}, row + QPoint(112, 0));
        QCOMPARE(form->Doc().FontBuf != before, draws);
        QCOMPARE(int(form->Doc().Changed), int(draws));
    }

    // The mode switch answers the left button only; every left press toggles,
    // the second of a double click too.
    void modeSwitchTakesTheLeftButtonOnly_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<int>("mode");
        QTest::newRow("left") << int(Qt::LeftButton) << false << 1;
        QTest::newRow("left, double") << int(Qt::LeftButton) << true << 0;
        QTest::newRow("right") << int(Qt::RightButton) << false << 0;
        QTest::newRow("right, double") << int(Qt::RightButton) << true << 0;
        QTest::newRow("middle") << int(Qt::MiddleButton) << false << 0;
    }
    void modeSwitchTakesTheLeftButtonOnly()
    {
        QFETCH(int, button);
        QFETCH(bool, doubleClick);
        QFETCH(int, mode);
        auto form = MakeForm();
        const QPoint at = InWindow(form->Label4, {20, 10});
        if (doubleClick)
            QTest::mouseDClick(form->windowHandle(), Qt::MouseButton(button), {}, at);
        else
            QTest::mouseClick(form->windowHandle(), Qt::MouseButton(button), {}, at);
        QCOMPARE(int(form->Doc().OpMode), mode);
        QCOMPARE(int(form->Doc().Changed), 0);
    }

    // The About box opens in the middle of the screen wherever the main
    // window is, and only its "X" button closes it.
    void aboutBoxCentredOnTheScreenAndDeafToEscape()
    {
        auto form = MakeForm();
        form->move(0, 0);
        QTRY_COMPARE(form->geometry().topLeft().y() < 100, true);
        bool closedByX = false;
        RunDialog<TForm2>([&] { form->About2->trigger(); }, [&](TForm2 &about) {
            const QPoint screenCentre = about.screen()->availableGeometry().center();
            QTRY_VERIFY2((about.frameGeometry().center() - screenCentre).manhattanLength() <= 2,
                         qPrintable(QStringLiteral("centre (%1, %2), screen centre (%3, %4)")
                                        .arg(about.frameGeometry().center().x())
                                        .arg(about.frameGeometry().center().y())
                                        .arg(screenCentre.x())
                                        .arg(screenCentre.y())));
            QTest::keyClick(about.windowHandle(), Qt::Key_Escape);
            QTest::keyClick(about.windowHandle(), Qt::Key_Return);
            QVERIFY(about.isVisible());
            QTest::mouseClick(about.windowHandle(), Qt::LeftButton, {},
                              InWindow(about.Button1, about.Button1->rect().center()));
            closedByX = !about.isVisible();
        });
        QVERIFY(closedByX);
    }
};

int main(int argc, char *argv[]) { return RunOnScratchXServer<RealXTest>("1024x768x24", "realx", argc, argv); }

#include "realx_test.moc"
