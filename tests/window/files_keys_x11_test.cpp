// The File keys on a real X server, typed with xdotool into the active main
// window: Ctrl+N, Ctrl+O, Ctrl+Shift+S and Ctrl+Q reach their items, and
// Ctrl+S stays the key table's Save. Skipped where no X server can start.

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <fstream>
#include <memory>

#include "GuiTestSupport.h"
#include "XServer.h"
#include "support/ScratchDir.h"
#include "window/components/MessageSeam.h"
#include "window/dialogs/OpenFontDialog.h"
#include "window/main/ClientArea.h"
#include "window/main/MainWindow.h"

using namespace rastrel;

namespace {

QString gSkipReason;  // set when no X server could start

bool XdoTool(const QStringList &arguments)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    return !tool.isEmpty() && QProcess::execute(tool, arguments) == 0;
}

}  // namespace

class FileKeysX11Test : public QObject {
    Q_OBJECT

    testsupport::ScratchDir tmp_{"rastrel-keys"};

private slots:
    void initTestCase()
    {
        if (!gSkipReason.isEmpty())
            QSKIP(qPrintable(gSkipReason));
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
                 "xdotool is missing (scripts/bootstrap installs it)");
    }

    void keysReachTheirItems_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("effect");
        QTest::newRow("Ctrl+N: New 96chr") << "ctrl+n" << "new";
        QTest::newRow("Ctrl+O: Open") << "ctrl+o" << "browser";
        QTest::newRow("Ctrl+Shift+S: Save As") << "ctrl+shift+s" << "save dialog";
        QTest::newRow("Ctrl+S: the key table's Save") << "ctrl+s" << "overwrite question";
        QTest::newRow("Ctrl+Q: Exit") << "ctrl+q" << "closed";
        // A menu closed with Escape leaves the menu bar lit; the keys still act.
        QTest::newRow("Ctrl+S after a menu closed") << "alt+f Escape ctrl+s"
                                                    << "overwrite question";
        QTest::newRow("Insert after a menu closed") << "alt+f Escape Insert"
                                                    << "inverted";
    }

    // Each key in a window holding a 256-character font opened from a file.
    void keysReachTheirItems()
    {
        QFETCH(QString, keys);
        QFETCH(QString, effect);
        const std::string path = tmp_.Path("font.fnt");
        std::ofstream(path, std::ios::binary) << std::string(2048, '\x5a');
        auto form = MakeForm();
        form->OpenFromCommandLine(path);
        QCOMPARE(form->Doc().ChrCount, 256);
        bool browsed = false;
        seam::setDialogDriver([&](QDialog &dialog) {
            browsed = dynamic_cast<TForm4 *>(&dialog) != nullptr;
            return int(QDialog::Rejected);
        });
        seam::setNextAnswer(MsgAnswer::No);

        // The main window active with the keyboard, by a real click on a
        // spot of its client area where a click does nothing. (No --sync: the
        // pointer may be there already from the case before, and then no
        // motion comes for it to wait for.)
        const QPoint spot = form->Canvas()->mapToGlobal(QPoint(300, 181));
        QVERIFY(XdoTool({"mousemove", QString::number(spot.x()), QString::number(spot.y()), "click", "1"}));
        QTRY_COMPARE(QApplication::activeWindow(), form.get());
        const auto before = form->Doc().FontBuf;
        QVERIFY(XdoTool(QStringList{"key", "--clearmodifiers"} + keys.split(QLatin1Char(' '))));

        if (effect == "new") {
            QTRY_COMPARE(form->Doc().ChrCount, 96);
        } else if (effect == "browser") {
            QTRY_VERIFY(browsed);
        } else if (effect == "save dialog") {
            QTRY_COMPARE(seam::saveRequests().size(), size_t(1));
            QVERIFY(seam::asked().empty());
        } else if (effect == "overwrite question") {
            QTRY_COMPARE(seam::asked().size(), size_t(1));
            QCOMPARE(seam::asked()[0].text, QStringLiteral("File already exists. Overwrite?"));
            QVERIFY(seam::saveRequests().empty());
        } else if (effect == "closed") {
            QTRY_VERIFY(!form->isVisible());
        } else if (effect == "inverted") {
            QTRY_VERIFY(form->Doc().FontBuf != before);
            QCOMPARE(form->Doc().FontBuf[0], uint8_t(~before[0]));
        }
        QTest::qWait(50);  // nothing more comes of the key
        QCOMPARE(seam::saveRequests().size(), size_t(effect == "save dialog" ? 1 : 0));
        QCOMPARE(browsed, effect == "browser");
    }
};

int main(int argc, char *argv[])
{
    ScratchConfigFolder();
    ScratchXServer server;
    if (!server.UseForQt())
        gSkipReason = QStringLiteral("no X server could start: %1").arg(QString::fromStdString(server.Failure()));
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    FileKeysX11Test test;
    return QTest::qExec(&test, argc, argv);
}

#include "files_keys_x11_test.moc"
