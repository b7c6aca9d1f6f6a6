// The program's application object: an exception that escapes an event
// handler is reported through the seam, and the window, its font and the
// event loop go on.

#include <QTest>
#include <stdexcept>

#include "GuiTestSupport.h"
#include "window/components/MessageSeam.h"
#include "window/main/Application.h"
#include "window/main/ClientArea.h"
#include "window/main/MainWindow.h"

using namespace rastrel;

namespace {

// A control whose handler of an event of its own fails, as a command with a
// fault would. (A mouse event would do as well, but Qt's mouse dispatch leaves
// a few bytes behind when an exception passes through it, which the leak
// checker of the sanitizer build reports.)
class FaultyControl : public QWidget {
public:
    static constexpr QEvent::Type kRun = QEvent::User;

    FaultyControl(QWidget *parent, std::function<void()> fault) : QWidget(parent), fault_(std::move(fault))
    {
        setObjectName(QStringLiteral("FaultyControl"));
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == kRun)
            fault_();
        return QWidget::event(event);
    }

private:
    std::function<void()> fault_;
};

}  // namespace

class ApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void handlerExceptionIsReportedAndTheProgramGoesOn_data()
    {
        QTest::addColumn<std::function<void()>>("fault");
        QTest::addColumn<QString>("text");
        QTest::newRow("standard exception")
            << std::function<void()>([] { throw std::runtime_error("glyph table damaged"); })
            << "glyph table damaged";
        QTest::newRow("out of memory") << std::function<void()>([] { throw std::bad_alloc(); }) << "std::bad_alloc";
        QTest::newRow("anything else") << std::function<void()>([] { throw 42; })
                                       << "An unknown error stopped the command.";
    }
    void handlerExceptionIsReportedAndTheProgramGoesOn()
    {
        QFETCH(std::function<void()>, fault);
        QFETCH(QString, text);
        auto form = MakeForm();
        QTest::keyClick(form->Canvas(), Qt::Key_X, Qt::ControlModifier);  // an unsaved edit
        const FontDocument before = form->Doc();
        auto *control = new FaultyControl(form->Canvas(), fault);

        QCoreApplication::postEvent(control, new QEvent(FaultyControl::kRun));
        QCoreApplication::processEvents();
        QCOMPARE(seam::asked().size(), size_t(1));
        const AskedMessage &shown = seam::asked()[0];
        QCOMPARE(shown.text, text);
        QCOMPARE(shown.caption, QStringLiteral("Rastrel"));
        QCOMPARE(shown.icon, MsgIcon::Error);
        QCOMPARE(shown.buttons, MsgButtons::Ok);

        QVERIFY(form->isVisible());
        QVERIFY(form->Doc().FontBuf == before.FontBuf);
        QCOMPARE(form->Doc().Changed, 1);
        // Later events are handled as before.
        QTest::keyClick(form->Canvas(), Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(int(form->Doc().OpMode), 1);
    }
};

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    ApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "application_test.moc"
