#include "window/main/ScaledCanvas.h"

#include <algorithm>
#include <cmath>

#include "core/Geometry.h"
#include "window/components/ImageList.h"

using namespace rastrel;

namespace {

// Where the ratio puts client position x, to the nearest device pixel.
int Nearest(int x, double ratio) { return static_cast<int>(std::floor(x * ratio + 0.5)); }

std::vector<int> GridLines()
{
    std::vector<int> lines;
    for (const int origin : geom::kGridOrigins)
        for (int k = 0; k <= 8; ++k)
            lines.push_back(origin + geom::kCellPitch * k);
    return lines;
}

// The two sides of every ring of one map row (or column): a ring lies
// directly around its thumbnail, so the sides of neighbours touch.
std::vector<int> RingLines(int first, int count)
{
    std::vector<int> lines;
    for (int k = 0; k < count; ++k) {
        lines.push_back(first + geom::kThumbPitch * k);
        lines.push_back(first + geom::kThumbPitch * k + geom::kRingSize - 1);
    }
    return lines;
}

std::vector<int> RowLines(int clientHeight)
{
    std::vector<int> lines;
    for (int k = 0; k <= 8; ++k)
        lines.push_back(geom::kGridTop + geom::kCellPitch * k);
    const int mapRows = (clientHeight - geom::kMapTop) / geom::kThumbPitch + 1;  // the last may be cut
    for (const int line : RingLines(geom::RingTop(0), mapRows))
        lines.push_back(line);
    return lines;
}

QRgb Opaque(QRgb pixel) { return qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel)); }

}  // namespace

AxisMap::AxisMap(int clientLength, double ratio, std::vector<int> lines)
{
    const int lineWidth = std::max(1, static_cast<int>(std::floor(ratio)));
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    lines.erase(std::remove_if(lines.begin(), lines.end(), [&](int x) { return x < 0 || x >= clientLength; }),
                lines.end());

    // Edges fixed by the lines: a run of touching lines starts where the ratio
    // puts it, and each of its lines is lineWidth wide.
    const auto n = static_cast<size_t>(clientLength);
    std::vector<int> edges(n + 1, -1);
    edges[0] = 0;
    for (const int x : lines) {
        auto at = static_cast<size_t>(x);
        if (edges[at] < 0)
            edges[at] = Nearest(x, ratio);
        edges[at + 1] = edges[at] + lineWidth;
    }
    if (edges[n] < 0)
        edges[n] = Nearest(clientLength, ratio);

    // The pixels between fixed edges share the device pixels between them
    // evenly. With a ratio above 1 every client pixel keeps at least one.
    size_t from = 0;
    for (size_t to = 1; to <= n; ++to) {
        if (edges[to] < 0)
            continue;
        const double step = double(edges[to] - edges[from]) / double(to - from);
        for (size_t x = from + 1; x < to; ++x)
            edges[x] = edges[from] + static_cast<int>(std::floor((x - from) * step + 0.5));
        from = to;
    }

    edges_ = std::move(edges);
    clientOf_.resize(static_cast<size_t>(edges_.back()));
    for (size_t x = 0; x < n; ++x)
        std::fill(clientOf_.begin() + edges_[x], clientOf_.begin() + edges_[x + 1], static_cast<int>(x));
}

ScaledCanvas::ScaledCanvas(QSize clientSize, double ratio)
    : ratio_(ratio),
      mapTop_(geom::RingTop(0)),
      rows_(clientSize.height(), ratio, RowLines(clientSize.height())),
      editorColumns_(clientSize.width(), ratio, GridLines()),
      mapColumns_(clientSize.width(), ratio, RingLines(geom::RingLeft(0), geom::kMapColumns))
{
}

QRect ScaledCanvas::DeviceRect(const QRect &clientRect) const
{
    const QRect area = clientRect.intersected(QRect(QPoint(0, 0), ClientSize()));
    if (area.isEmpty())
        return {};
    // The two column maps part above the map: take the wider span of both.
    const int left = std::min(editorColumns_.DeviceEdge(area.left()), mapColumns_.DeviceEdge(area.left()));
    const int right = std::max(editorColumns_.DeviceEdge(area.right() + 1), mapColumns_.DeviceEdge(area.right() + 1));
    const int top = rows_.DeviceEdge(area.top());
    const int bottom = rows_.DeviceEdge(area.bottom() + 1);
    return QRect(left, top, right - left, bottom - top);
}

QPoint ScaledCanvas::ClientPoint(QPointF devicePoint) const
{
    // Qt hands a device position over divided by the ratio; multiplied back it
    // may fall a hair short of the pixel it was.
    constexpr double kSlack = 1e-6;
    const int dx = static_cast<int>(std::floor(devicePoint.x() + kSlack));
    const int dy = static_cast<int>(std::floor(devicePoint.y() + kSlack));
    if (dx < 0 || dy < 0 || dx >= DeviceSize().width() || dy >= DeviceSize().height())
        return QPoint(static_cast<int>(std::floor(devicePoint.x() / ratio_)),
                      static_cast<int>(std::floor(devicePoint.y() / ratio_)));
    const int y = rows_.ClientAt(dy);
    return QPoint(ColumnsOfRow(y).ClientAt(dx), y);
}

void ScaledCanvas::SetSharpPictures(const TImageList *list, QPoint at)
{
    sharpList_ = list;
    sharpAt_ = at;
    sharpPictures_.clear();
    sharpKeys_.clear();
}

const QImage &ScaledCanvas::SharpPicture(size_t index) const
{
    if (sharpPictures_.size() != sharpList_->size()) {
        sharpPictures_.assign(sharpList_->size(), QImage());
        sharpKeys_.assign(sharpList_->size(), 0);
    }
    const qint64 key = (*sharpList_)[index].cacheKey();
    if (sharpPictures_[index].isNull() || sharpKeys_[index] != key) {
        sharpPictures_[index] = sharpList_->Scaled(index, DeviceRect(QRect(sharpAt_, (*sharpList_)[index].size())).size());
        sharpKeys_[index] = key;
    }
    return sharpPictures_[index];
}

void ScaledCanvas::Compose(const QImage &canvas, const QRect &deviceRect, QImage &screen) const
{
    const QRect area = deviceRect.intersected(QRect(QPoint(0, 0), DeviceSize()));
    if (area.isEmpty())
        return;
    const int width = area.width();
    for (int dy = area.top(); dy <= area.bottom(); ++dy) {
        const int y = rows_.ClientAt(dy);
        auto *to = reinterpret_cast<QRgb *>(screen.scanLine(dy)) + area.left();
        // Device rows of the same client row are alike: copy the one above.
        if (dy > area.top() && rows_.ClientAt(dy - 1) == y) {
            const auto *above = reinterpret_cast<const QRgb *>(screen.constScanLine(dy - 1)) + area.left();
            std::copy(above, above + width, to);
            continue;
        }
        const AxisMap &columns = ColumnsOfRow(y);
        const auto *from = reinterpret_cast<const QRgb *>(canvas.constScanLine(y));
        for (int dx = area.left(); dx <= area.right(); ++dx)
            *to++ = from[columns.ClientAt(dx)];
    }
    ComposeSharpPicture(canvas, area, screen);
}

// The picture the canvas shows, painted at device resolution through the same
// mask rule. Where the finer picture leaves a device pixel uncovered but the
// client-size one covers its client pixel, the canvas holds the picture there,
// not what lies under it: that is taken from a neighbour the picture leaves
// uncovered.
void ScaledCanvas::ComposeSharpPicture(const QImage &canvas, const QRect &area, QImage &screen) const
{
    if (sharpList_ == nullptr)
        return;
    size_t shown = 0;
    while (shown < sharpList_->size() && !sharpList_->Shows(shown, canvas, sharpAt_))
        ++shown;
    if (shown == sharpList_->size())
        return;  // drawn over, or never drawn: the canvas as it is
    // A picture cut by the area's edge is left as the canvas shows it.
    const QRect client(sharpAt_, (*sharpList_)[shown].size());
    if (!QRect(QPoint(0, 0), ClientSize()).contains(client))
        return;
    const QRect placed = DeviceRect(client);
    const QRect target = placed.intersected(area);
    if (target.isEmpty())
        return;

    const QImage &picture = SharpPicture(shown);
    auto underColour = [&](int x, int y, QRgb fallback) {
        for (const QPoint step : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1), QPoint(-1, -1),
                                  QPoint(1, -1), QPoint(-1, 1), QPoint(1, 1)}) {
            const QPoint p(x + step.x(), y + step.y());
            if (canvas.rect().contains(p) && !sharpList_->Covers(shown, p.x() - sharpAt_.x(), p.y() - sharpAt_.y()))
                return canvas.pixel(p) | 0xFF000000u;
        }
        return fallback;
    };
    for (int dy = target.top(); dy <= target.bottom(); ++dy) {
        const auto *from = reinterpret_cast<const QRgb *>(picture.constScanLine(dy - placed.top()));
        auto *to = reinterpret_cast<QRgb *>(screen.scanLine(dy));
        const int y = rows_.ClientAt(dy);
        const AxisMap &columns = ColumnsOfRow(y);
        for (int dx = target.left(); dx <= target.right(); ++dx) {
            const QRgb pixel = from[dx - placed.left()];
            if (qAlpha(pixel) >= 128) {
                to[dx] = Opaque(pixel);
                continue;
            }
            const int x = columns.ClientAt(dx);
            if (sharpList_->Covers(shown, x - sharpAt_.x(), y - sharpAt_.y()))
                to[dx] = underColour(x, y, to[dx]);
        }
    }
}
