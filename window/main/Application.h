#pragma once
// Application: the program's QApplication. An exception that escapes an event
// handler is reported in an "Error" box and the program goes on, so a fault
// in one command does not take the unsaved font with it. The menu bar is
// always the window's own.

#include <QApplication>

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
