#include "window/components/WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace {

qint64 Overlap(const QRect &a, const QRect &b)
{
    const QRect shared = a & b;
    return shared.isEmpty() ? 0 : qint64{shared.width()} * shared.height();
}

// The left (or top) edge of a window of `length` at `wanted`, kept within
// [low, high] where the window ends at `high`.
int Within(int wanted, int length, int low, int high) { return std::clamp(wanted, low, std::max(low, high + 1 - length)); }

}  // namespace

QRect PlaceBeside(const QRect &owner, const QRect &screen, QSize preferred, QSize least, int gap)
{
    struct Side {
        QRect room;
        bool vertical;  // above or below: aligned with the owner's left edge
        bool before;    // left or above: the window ends at the room's far edge
    };
    const Side sides[] = {
        {QRect(QPoint(owner.right() + 1 + gap, screen.top()), screen.bottomRight()), false, false},
        {QRect(screen.topLeft(), QPoint(owner.left() - 1 - gap, screen.bottom())), false, true},
        {QRect(QPoint(screen.left(), owner.bottom() + 1 + gap), screen.bottomRight()), true, false},
        {QRect(screen.topLeft(), QPoint(screen.right(), owner.top() - 1 - gap)), true, true},
    };
    // The first side with room for `least`; failing that, the side where a
    // window of at least `least`, pushed to the screen's edge, covers the
    // least of the owner.
    QRect best;
    qint64 bestOverlap = -1;
    for (const Side &side : sides) {
        const QRect &room = side.room;
        const bool fits = room.width() >= least.width() && room.height() >= least.height();
        const QSize size = preferred.boundedTo(room.size()).expandedTo(least).boundedTo(screen.size());
        QPoint at;
        if (side.vertical) {
            at.setX(Within(owner.left(), size.width(), screen.left(), screen.right()));
            at.setY(Within(side.before ? room.bottom() + 1 - size.height() : room.top(), size.height(), screen.top(),
                           screen.bottom()));
        } else {
            at.setX(Within(side.before ? room.right() + 1 - size.width() : room.left(), size.width(), screen.left(),
                           screen.right()));
            at.setY(Within(owner.top(), size.height(), screen.top(), screen.bottom()));
        }
        const QRect frame(at, size);
        if (fits)
            return frame;
        const qint64 overlap = Overlap(frame, owner);
        if (bestOverlap < 0 || overlap < bestOverlap) {
            best = frame;
            bestOverlap = overlap;
        }
    }
    return best;
}

QMargins FrameMarginsOf(const QRect &frame, const QRect &client)
{
    if (!frame.contains(client))
        return {};
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

QRect FitOnScreens(const QRect &client, const QMargins &frame, QSize least, const QList<QRect> &screens)
{
    // No screen reaches this far, and sums with edges beyond it could overflow.
    constexpr int kFar = 1 << 24;
    for (int edge : {client.left(), client.top(), client.right(), client.bottom()})
        if (edge > kFar || edge < -kFar)  // not std::abs: -2^31 has no absolute value
            return {};
    if (client.isEmpty())
        return {};
    const QRect outer = client.marginsAdded(frame);
    const QRect *best = nullptr;
    qint64 mostCovered = 0;
    for (const QRect &screen : screens) {
        const qint64 covered = Overlap(outer, screen);
        if (covered > mostCovered) {
            best = &screen;
            mostCovered = covered;
        }
    }
    if (best == nullptr)
        return {};
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QSize size = outer.size().expandedTo(least + frameSize).boundedTo(best->size());
    const QPoint at(Within(outer.left(), size.width(), best->left(), best->right()),
                    Within(outer.top(), size.height(), best->top(), best->bottom()));
    return QRect(at, size).marginsRemoved(frame);
}

QRect WhollyShown(const QRect &area, double ratio)
{
    auto whole = [ratio](int length) {
        const double device = length * ratio;
        return std::abs(device - std::round(device)) < 1e-6 ? length : std::max(0, length - 1);
    };
    return QRect(area.topLeft(), QSize(whole(area.width()), whole(area.height())));
}
