// Built only by the core_no_qt_headers test, which expects this to fail: the
// core's include paths must not reach any Qt header.
#include <QtCore/qglobal.h>
#include <QImage>
