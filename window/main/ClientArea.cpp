#include "window/main/ClientArea.h"

#include "window/components/FormHelpers.h"

#include <QKeyEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QPainter>
#include <cmath>

#include "window/components/QtKeys.h"
#include "window/main/MainWindow.h"
#include "window/main/ScaledCanvas.h"

using namespace rastrel;

namespace {

QPointF Rounded(QPointF p) { return QPointF(std::round(p.x()), std::round(p.y())); }

}  // namespace

ClientArea::ClientArea(TForm1 *form) : QWidget(form), form_(form)
{
    setObjectName(QStringLiteral("ClientArea"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

ClientArea::~ClientArea() = default;

QColor ClientArea::Background() const { return palette().color(QPalette::Window); }

void ClientArea::SetClientSize(int width, int height)
{
    setFixedSize(width, height);
    image_ = QImage(width, height, QImage::Format_RGB32);
    image_.fill(Background());
}

void ClientArea::SetSharpPictures(const TImageList *list, QPoint at)
{
    sharpList_ = list;
    sharpAt_ = at;
    if (scaled_)
        scaled_->SetSharpPictures(list, at);
}

const ScaledCanvas *ClientArea::Scaled()
{
    const qreal ratio = devicePixelRatioF();
    if (ratio <= 1) {
        scaled_.reset();
        screen_ = QImage();
        return nullptr;
    }
    if (!scaled_ || scaled_->Ratio() != ratio || scaled_->ClientSize() != image_.size()) {
        scaled_ = std::make_unique<ScaledCanvas>(image_.size(), ratio);
        scaled_->SetSharpPictures(sharpList_, sharpAt_);
        screen_ = QImage(scaled_->DeviceSize(), QImage::Format_RGB32);
    }
    return scaled_.get();
}

QPointF ClientArea::DeviceOrigin() const
{
    return QPointF(mapTo(window(), QPoint(0, 0))) * devicePixelRatioF();
}

void ClientArea::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const ScaledCanvas *scaled = Scaled();
    if (scaled == nullptr) {
        p.drawImage(event->rect(), image_, event->rect());
        return;
    }
    // Qt rounds the dirty rectangle to device pixels its own way: one device
    // pixel more on every side covers it.
    const QRect area =
        scaled->DeviceRect(event->rect()).adjusted(-1, -1, 1, 1).intersected(QRect(QPoint(0, 0), scaled->DeviceSize()));
    scaled->Compose(image_, area, screen_);
    // Drawn one to one in device pixels, from the device pixel nearest to the
    // widget's corner, which on a fractional scale may fall between two.
    const QPointF origin = p.deviceTransform().map(QPointF(0, 0));
    const qreal ratio = scaled->Ratio();
    p.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    p.drawImage(QPointF(area.topLeft()) + Rounded(origin) - origin, screen_, area);
}

QPoint ClientArea::ClientPoint(QPointF position)
{
    const ScaledCanvas *scaled = Scaled();
    if (scaled == nullptr)
        return position.toPoint();
    // The same corner paintEvent rounds to: the window's backing store is
    // where both the painter and the mouse positions start.
    const QPointF origin = DeviceOrigin();
    return scaled->ClientPoint(position * scaled->Ratio() + origin - Rounded(origin));
}

bool ClientArea::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto *help = static_cast<QHelpEvent *>(event);
    const QPoint pos = ClientPoint(QPointF(help->pos()));
    const QString text = form_->ToolTipAt(pos.x(), pos.y());
    if (text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), text, this);
    }
    return true;
}

void ClientArea::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = ClientPoint(ExactMousePosition(*this, *event));
    form_->FormMouseDown(ShiftStateOf(event->modifiers(), event->buttons()), pos.x(), pos.y());
}

void ClientArea::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click is a press like any other.
    mousePressEvent(event);
}

void ClientArea::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->buttons() == Qt::NoButton)
        form_->FormMouseUp();
}

void ClientArea::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = ClientPoint(ExactMousePosition(*this, *event));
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
