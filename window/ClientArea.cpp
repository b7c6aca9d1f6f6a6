/*
 * Passes mouse and key input on to the form as plain coordinates and key codes, and shows whatever
 * the form has drawn into the backing image.
 */
#include "window/ClientArea.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "window/QtKeys.h"
#include "window/MainWindow.h"

using namespace rastrel;

ClientArea::ClientArea(TForm1 *form) : QWidget(form), form_(form)
{
    setObjectName(QStringLiteral("ClientArea"));
    setFocusPolicy(Qt::StrongFocus);
    // Qt then skips erasing the widget before a paint, which holds because the image is as large
    // as the widget and covers it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

QColor ClientArea::Background() const { return palette().color(QPalette::Window); }

void ClientArea::SetClientSize(int width, int height)
{
    setFixedSize(width, height);
    // A new image replaces the old one, so the form has to paint everything again after a change
    // of size.
    image_ = QImage(width, height, QImage::Format_RGB32);
    image_.fill(Background());
}

void ClientArea::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.drawImage(event->rect(), image_, event->rect());
}

void ClientArea::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    form_->FormMouseDown(ShiftStateOf(event->modifiers(), event->buttons()), pos.x(), pos.y());
}

void ClientArea::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click is a press like any other.
    mousePressEvent(event);
}

void ClientArea::mouseReleaseEvent(QMouseEvent *event)
{
    // buttons() holds those still down, so letting go of one of two does not end the stroke.
    if (event->buttons() == Qt::NoButton)
        form_->FormMouseUp();
}

void ClientArea::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    form_->FormMouseMove(ShiftStateOf(event->modifiers(), event->buttons()), pos.x(), pos.y());
}

void ClientArea::keyPressEvent(QKeyEvent *event)
{
    uint16_t key = VirtualKeyOf(event->key());
    if (key != 0)
        form_->FormKeyDown(key, ShiftStateOf(event->modifiers()));
    // The key is not consumed: it goes on to the window as before.
    event->ignore();
}
