// The program's pictures as the window uses them: at scale 1 the pictures
// baked in at build time, at any other scale painted when first asked for.

#include "window/pictures/Pictures.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include "window/pictures/BakedPictures.h"
#include "window/pictures/PictureArt.h"

namespace {

// A button picture given at the whole scale it is shown at: the baked one at
// 1x, and for any scaled screen one painted at 2x when a button first asks.
class ButtonIconEngine : public QIconEngine {
public:
    explicit ButtonIconEngine(int n) : n_(n) {}

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }
    QPixmap scaledPixmap(const QSize &, QIcon::Mode, QIcon::State, qreal scale) override
    {
        const int whole = scale > 1.0 ? 2 : 1;
        QPixmap &cached = cache_[whole - 1];
        if (cached.isNull()) {
            cached = QPixmap::fromImage(whole == 1 ? BakedButtonPicture(n_) : PaintButtonPicture(n_, whole));
            cached.setDevicePixelRatio(whole);
        }
        return cached;
    }
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        return QSize(kButtonPictureSize, kButtonPictureSize).boundedTo(size);
    }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, painter->device()->devicePixelRatioF()));
    }
    QIconEngine *clone() const override { return new ButtonIconEngine(n_); }

private:
    int n_;
    QPixmap cache_[2];
};

}  // namespace

QIcon SpeedButtonPicture(int n)
{
    if (n < 1 || n > kButtonPictureCount)
        return QIcon();
    return QIcon(new ButtonIconEngine(n));
}

QIcon WindowIcon()
{
    QIcon icon;
    for (int size : kWindowIconSizes)
        icon.addPixmap(QPixmap::fromImage(BakedWindowIcon(size)));
    return icon;
}

QImage ModeSwitchPicture(int index) { return BakedModeSwitch(index); }

QImage ModeSwitchPicture(int index, QSize size)
{
    return size == kModeSwitchSize ? BakedModeSwitch(index) : PaintModeSwitch(index, size);
}
