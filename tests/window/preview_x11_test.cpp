// The text preview on a real X server, with real keys and clicks: it opens
// beside the main window, the main window keeps the keys of its key table
// while it is active, a click on a glyph in the picture moves CurChr, and
// Ctrl+V in the text survives a clipboard owner that does not answer.

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <memory>

#include "GuiTestSupport.h"
#include "XServer.h"
#include "window/dialogs/TextPreview.h"
#include "window/main/ClientArea.h"
#include "window/main/MainWindow.h"

using namespace rastrel;

namespace {

QString gSkipReason;  // set when no X server could start

// Runs xdotool against the test's own server; real events, routed by X.
bool XdoTool(const QStringList &arguments)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (tool.isEmpty())
        return false;
    return QProcess::execute(tool, arguments) == 0;
}

bool ClickAt(QPoint global)
{
    return XdoTool({"mousemove", "--sync", QString::number(global.x()), QString::number(global.y()), "click", "1"});
}

bool Keys(const QString &keys) { return XdoTool({"key", "--clearmodifiers", keys}); }

// The window that has the X server's keyboard focus.
WId XFocus()
{
    QProcess xdotool;
    xdotool.start(QStandardPaths::findExecutable(QStringLiteral("xdotool")), {QStringLiteral("getwindowfocus")});
    xdotool.waitForFinished();
    return xdotool.readAllStandardOutput().trimmed().toULongLong();
}

// The gap between two rectangles side by side (or one above the other),
// or -1 when they overlap or share neither rows nor columns.
int GapBetween(const QRect &a, const QRect &b)
{
    if (a.intersects(b))
        return -1;
    const bool rowsShared = a.top() <= b.bottom() && b.top() <= a.bottom();
    const bool columnsShared = a.left() <= b.right() && b.left() <= a.right();
    if (rowsShared)
        return std::max(b.left() - a.right(), a.left() - b.right()) - 1;
    if (columnsShared)
        return std::max(b.top() - a.bottom(), a.top() - b.bottom()) - 1;
    return -1;
}

}  // namespace

class PreviewX11Test : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form_;
    TextPreview *preview_ = nullptr;

    // Activates the main window with a real click on a spot of its client
    // area where a click does nothing (between the grids and the map), and
    // waits until both the server and Qt have moved the focus there.
    bool ActivateMainByClick()
    {
        ClickAt(form_->Canvas()->mapToGlobal(QPoint(300, 181)));
        return QTest::qWaitFor(
            [&] { return XFocus() == form_->winId() && QApplication::activeWindow() == form_.get(); }, 5000);
    }

private slots:
    void initTestCase()
    {
        if (!gSkipReason.isEmpty())
            QSKIP(qPrintable(gSkipReason));
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
                 "xdotool is missing (scripts/bootstrap installs it)");
        form_ = MakeForm();
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }

    // First time, on a 1600 x 1200 screen with the main window centred.
    void ctrlTOpensItBesideTheMainWindow()
    {
        const QRect screen = form_->screen()->availableGeometry();
        QCOMPARE(screen.size(), QSize(1600, 1200));
        form_->move(screen.center() - form_->rect().center());
        QTRY_COMPARE(form_->frameGeometry().center(), screen.center());
        const QSize mainSize = form_->size();
        QVERIFY(Keys(QStringLiteral("ctrl+t")));
        QTRY_VERIFY(form_->Preview() != nullptr && form_->Preview()->isVisible());
        preview_ = form_->Preview();
        QVERIFY(QTest::qWaitForWindowExposed(preview_));

        const QRect main = form_->frameGeometry();
        const QRect beside = preview_->frameGeometry();
        const int gap = GapBetween(main, beside);
        QVERIFY2(gap >= 0 && gap <= 32, qPrintable(QStringLiteral("main %1,%2 %3x%4; preview %5,%6 %7x%8")
                                                       .arg(main.x()).arg(main.y()).arg(main.width())
                                                       .arg(main.height()).arg(beside.x()).arg(beside.y())
                                                       .arg(beside.width()).arg(beside.height())));
        QVERIFY(form_->screen()->availableGeometry().contains(beside));
        QCOMPARE(form_->size(), mainSize);
        QTRY_COMPARE(QApplication::activeWindow(), preview_);
    }

    void theMainWindowKeepsItsKeysWhileActive()
    {
        QVERIFY(preview_ != nullptr);
        auto *text = preview_->findChild<QPlainTextEdit *>(QStringLiteral("PreviewText"));
        text->setPlainText(QStringLiteral("A"));
        FontDocument &doc = form_->Doc();
        doc.CurChr = 32;
        form_->RedrawEditor();

        QVERIFY(ActivateMainByClick());
        // Right, Insert (inverse the glyph), Ctrl+C (copy the glyph), Left.
        QVERIFY(Keys(QStringLiteral("Right")));
        QTRY_COMPARE(doc.CurChr, 33);
        QVERIFY(Keys(QStringLiteral("Insert")));
        QTRY_COMPARE(Glyph(doc, 33)[0], uint8_t(0xFF));
        // The preview shows the change, and has not taken the focus for it.
        QCOMPARE(preview_->Picture().pixel(0, 0), 0xFF000000u);
        QCOMPARE(QApplication::activeWindow(), form_.get());
        QVERIFY(Keys(QStringLiteral("ctrl+c")));
        QTRY_COMPARE(doc.ChrClipboard[7], uint8_t(0xFF));
        QVERIFY(Keys(QStringLiteral("Left")));
        QTRY_COMPARE(doc.CurChr, 32);

        // A pixel drawn with the mouse redraws the preview; the keys stay.
        ClickAt(form_->Canvas()->mapToGlobal(QPoint(145 + 8, 10 + 8)));
        QTRY_COMPARE(Glyph(doc, 32)[0], uint8_t(0x80));
        QVERIFY(Keys(QStringLiteral("Right")));
        QTRY_COMPARE(doc.CurChr, 33);
        QCOMPARE(text->toPlainText(), QStringLiteral("A"));  // none of the keys reached the text
        QCOMPARE(QApplication::activeWindow(), form_.get());
    }

    void aClickOnAGlyphMovesCurChr()
    {
        QVERIFY(preview_ != nullptr);
        auto *text = preview_->findChild<QPlainTextEdit *>(QStringLiteral("PreviewText"));
        text->setPlainText(QStringLiteral("Hello"));
        QWidget *picture = preview_->findChild<QWidget *>(QStringLiteral("PreviewPicture"));
        QCoreApplication::processEvents();
        // Scale 2: cells of 16 pixels; "e" is the second.
        QVERIFY(ClickAt(picture->mapToGlobal(QPoint(16 + 7, 7))));
        QTRY_COMPARE(form_->Doc().CurChr, int32_t('e' - 32));
        QTRY_COMPARE(form_->Label2->text(), QStringLiteral("CHR: 69"));
        QTRY_COMPARE(QApplication::activeWindow(), preview_);  // a click activates the window it lands in

        // Back in the main window its keys go on from the picked glyph.
        QVERIFY(ActivateMainByClick());
        QVERIFY(Keys(QStringLiteral("Right")));
        QTRY_COMPARE(form_->Doc().CurChr, int32_t('f' - 32));
    }

    // Ctrl+V in the text while the clipboard's owner does not answer (a
    // program stopped, or still closing): after the wait nothing is pasted,
    // and the program is still there.
    void pasteWhileTheClipboardOwnerDoesNotAnswer()
    {
        QVERIFY(preview_ != nullptr);
        const QString xclip = QStandardPaths::findExecutable(QStringLiteral("xclip"));
        QVERIFY2(!xclip.isEmpty(), "xclip is missing (scripts/bootstrap installs it)");
        auto *text = preview_->findChild<QPlainTextEdit *>(QStringLiteral("PreviewText"));
        text->setPlainText(QStringLiteral("A"));

        QProcess owner;
        owner.start(xclip, {"-quiet", "-selection", "clipboard"});
        QVERIFY(owner.waitForStarted());
        owner.write("hi");
        owner.closeWriteChannel();
        // Asked from another process: this one must not have the text yet.
        auto served = [&xclip] {
            QProcess reader;
            reader.start(xclip, {"-o", "-selection", "clipboard"});
            return reader.waitForFinished(2000) && reader.readAllStandardOutput() == "hi";
        };
        QTRY_VERIFY(served());
        QVERIFY(::kill(static_cast<pid_t>(owner.processId()), SIGSTOP) == 0);

        preview_->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), preview_);
        QVERIFY(ClickAt(text->viewport()->mapToGlobal(QPoint(40, 8))));
        QTRY_VERIFY(text->hasFocus());
        QVERIFY(Keys(QStringLiteral("ctrl+v")));
        // Qt gives up on the owner after 5 s; the fault struck soon after.
        QTest::qWait(8000);
        QCOMPARE(text->toPlainText(), QStringLiteral("A"));

        ::kill(static_cast<pid_t>(owner.processId()), SIGKILL);
        ::kill(static_cast<pid_t>(owner.processId()), SIGCONT);
        QVERIFY(owner.waitForFinished());
        // An owner that answers is pasted from as before.
        QGuiApplication::clipboard()->setText(QStringLiteral("ok"));
        QVERIFY(Keys(QStringLiteral("ctrl+v")));
        QTRY_VERIFY(text->toPlainText().contains(QStringLiteral("ok")));
    }

    // The main window's clipboard with other programs: a run copied here is
    // served as the program's type, a PNG picture and text; Ctrl+V while the
    // owner does not answer waits one timeout, not one per type, then pastes
    // the one-glyph clipboard.
    void theMainWindowsClipboardWithOtherPrograms()
    {
        const QString xclip = QStandardPaths::findExecutable(QStringLiteral("xclip"));
        QVERIFY2(!xclip.isEmpty(), "xclip is missing (scripts/bootstrap installs it)");
        // Asked from another process while this one's event loop runs, so
        // that it can answer as the clipboard's owner.
        auto served = [&xclip](const QString &type) {
            QProcess reader;
            reader.start(xclip, {"-o", "-selection", "clipboard", "-t", type});
            if (!QTest::qWaitFor([&] { return reader.state() == QProcess::NotRunning; }, 3000)) {
                reader.kill();
                reader.waitForFinished();
                return QByteArray();
            }
            return reader.readAllStandardOutput();
        };
        form_->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), form_.get());
        form_->Doc().CurChr = 65;
        SelectTo(form_->Doc(), 66);
        form_->CopytoclipboardCtrlC1Click();
        QTRY_VERIFY(served(QStringLiteral("application/x-rastrel-glyphs")).startsWith("rastrel-glyphs 1\n"));
        QVERIFY(served(QStringLiteral("image/png")).startsWith("\x89PNG"));
        QVERIFY(served(QStringLiteral("UTF8_STRING")).startsWith("0x"));

        QProcess owner;
        owner.start(xclip, {"-quiet", "-selection", "clipboard"});
        QVERIFY(owner.waitForStarted());
        owner.write("hi");
        owner.closeWriteChannel();
        QTRY_COMPARE(served(QStringLiteral("UTF8_STRING")), QByteArray("hi"));
        QVERIFY(::kill(static_cast<pid_t>(owner.processId()), SIGSTOP) == 0);
        form_->Doc().ChrClipboard.fill(0x5A);
        form_->Doc().CurChr = 10;
        SelectOne(form_->Doc());
        QElapsedTimer waited;
        waited.start();
        form_->PastefromclipboardCtrlP1Click();
        QVERIFY2(waited.elapsed() < 7000, qPrintable(QString::number(waited.elapsed())));
        QCOMPARE(int(Glyph(form_->Doc(), 10)[0]), 0x5A);
        ::kill(static_cast<pid_t>(owner.processId()), SIGKILL);
        ::kill(static_cast<pid_t>(owner.processId()), SIGCONT);
        QVERIFY(owner.waitForFinished());

        // A PNG another program offers pastes as glyph cells.
        QImage picture(16, 8, QImage::Format_RGB32);
        picture.fill(Qt::white);
        picture.setPixel(0, 0, qRgb(0, 0, 0));
        picture.setPixel(15, 7, qRgb(0, 0, 0));
        const QString png = QString::fromStdString(ScratchConfigFolder()) + QStringLiteral("/cells.png");
        QVERIFY(picture.save(png, "PNG"));
        QProcess painter;
        painter.start(xclip, {"-quiet", "-selection", "clipboard", "-t", "image/png", "-i", png});
        QVERIFY(painter.waitForStarted());
        QTRY_VERIFY(served(QStringLiteral("image/png")).startsWith("\x89PNG"));
        form_->Doc().CurChr = 20;
        SelectOne(form_->Doc());
        form_->PastefromclipboardCtrlP1Click();
        QCOMPARE(int(Glyph(form_->Doc(), 20)[0]), 0x80);
        QCOMPARE(int(Glyph(form_->Doc(), 21)[7]), 0x01);
        painter.kill();
        painter.waitForFinished();
    }

    void cleanupTestCase() { form_.reset(); }
};

int main(int argc, char *argv[])
{
    ScratchConfigFolder();  // settings never go to the user's own folder
    ScratchXServer server("1600x1200x24");
    if (!server.UseForQt())
        gSkipReason = QStringLiteral("no X server could start: %1").arg(QString::fromStdString(server.Failure()));
    QApplication app(argc, argv);
    PreviewX11Test test;
    return QTest::qExec(&test, argc, argv);
}

#include "preview_x11_test.moc"
