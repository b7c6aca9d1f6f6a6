// Rastrel: an editor for 1-bit 8 x 8 bitmap fonts of 96 or 256 characters.

#include <QMessageBox>
#include <exception>

#include "window/Application.h"
#include "window/MainWindow.h"

using namespace rastrel;

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Rastrel"));
    try {
        TForm1 form;
        form.show();
        QApplication::exec();
    } catch (const std::exception &e) {
        QMessageBox::critical(nullptr, QStringLiteral("Rastrel"), QString::fromLocal8Bit(e.what()));
    }
    return 0;
}
