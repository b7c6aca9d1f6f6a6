// The start-up baseline: a bare Qt window that also shows a menu bar and a
// line of text, and nothing of the editor.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"), &window,
                                                                   &QMainWindow::close);
    window.setCentralWidget(new QLabel(QStringLiteral("The quick brown fox jumps over the lazy dog.")));
    // The editor's size: a client area of 595 x 251 below the menu bar, so
    // both programs fill and send the same number of pixels.
    window.resize(595, 251 + window.menuBar()->sizeHint().height());
    window.show();
    return QApplication::exec();
}
