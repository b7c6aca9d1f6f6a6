#include "window/main/Application.h"

#include <exception>

#include "window/components/MessageSeam.h"

namespace {

void Report(const QString &text)
{
    seam::Message(QApplication::activeWindow(), text, QStringLiteral("Rastrel"), MsgIcon::Error, MsgButtons::Ok);
}

}  // namespace

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    // The menu bar stays in the window, where its geometry is laid out, also
    // on desktops that offer a global menu; and the bus is not asked for
    // one before the first window shows.
    setAttribute(Qt::AA_DontUseNativeMenuBar);
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        Report(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        Report(QStringLiteral("An unknown error stopped the command."));
    }
    return false;
}
