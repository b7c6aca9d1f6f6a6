/*
 * Builds and paints small fixed-position widgets whose constructors set name and geometry. Buttons
 * and click labels stop mouse events at themselves through KeepMouseToItself, while bevels let
 * them fall through to the widget beneath. Bevel lines take their colours from the widget's
 * palette when painted.
 */
#include "window/components/Controls.h"

#include <QMouseEvent>
#include <QPainter>


void KeepMouseToItself(QWidget *control) { control->setAttribute(Qt::WA_NoMousePropagation); }

TSpeedButton::TSpeedButton(QWidget *parent, const QString &name, const QRect &geometry,
                           const QString &hint, const QIcon &picture)
    : QToolButton(parent)
{
    setObjectName(name);
    setGeometry(geometry);
    setToolTip(hint);
    setIcon(picture);
    // Leaves 4 pixels around the icon on each side: a 25 x 25 button gets a 17 x 17 icon.
    setIconSize(QSize(geometry.width() - 8, geometry.height() - 8));
    setAutoRaise(false);
    setFocusPolicy(Qt::NoFocus);
    KeepMouseToItself(this);
}

TBevel::TBevel(QWidget *parent, const QString &name, const QRect &geometry, Shape shape)
    : QWidget(parent), shape_(shape)
{
    setObjectName(name);
    setGeometry(geometry);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TBevel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor dark = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    const int w = width(), h = height();
    switch (shape_) {
    case TopLine:
        p.fillRect(0, 0, w, 1, dark);
        p.fillRect(0, 1, w, 1, light);
        break;
    case LeftLine:
        p.fillRect(0, 0, 1, h, dark);
        p.fillRect(1, 0, 1, h, light);
        break;
    case Frame:
        p.setPen(dark);
        // A one-pixel pen covers one pixel more than the given size: at width 10 the dark sides
        // fall on columns 0 and 8, the light ones on 1 and 9.
        p.drawRect(0, 0, w - 2, h - 2);
        p.setPen(light);
        p.drawRect(1, 1, w - 2, h - 2);
        break;
    }
}

TClickLabel::TClickLabel(QWidget *parent, const QString &name, const QRect &geometry,
                         const QString &hint)
    : QLabel(parent)
{
    setObjectName(name);
    setGeometry(geometry);
    setToolTip(hint);
    setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_TranslucentBackground);
    KeepMouseToItself(this);
}

// Only the left button clicks; a press of another button is taken and does
// nothing, so it cannot reach the canvas below either.
void TClickLabel::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

void TClickLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt reports the second press of a quick pair as a double click, so it is handled as another
    // press.
    mousePressEvent(event);
}
