#pragma once
// ScaledCanvas: the client area composed for a screen whose device pixels are
// finer than the client's. The backing image stays at client size, the one
// model the drawing routines paint and tests read; the screen is made from it.
// A plain blow-up would give 1-pixel lines 1 or 2 device pixels by where they
// lie, and a blocky mode switch. Here every line gets the same device width,
// the pixels between lines share the rest, and the mode switch is painted
// afresh at the device resolution.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

class TImageList;

// One axis of the client area mapped to device pixels. Each 1-pixel line
// becomes max(1, floor(ratio)) device pixels and starts where the ratio puts
// it; the client pixels between lines share the device pixels left between.
class AxisMap {
public:
    AxisMap() = default;
    // `lines`: the client positions of 1-pixel lines along the axis. `ratio`
    // must be above 1.
    AxisMap(int clientLength, double ratio, std::vector<int> lines);

    int ClientLength() const { return static_cast<int>(edges_.size()) - 1; }
    int DeviceLength() const { return edges_.back(); }
    // First device pixel of client pixel x; x = ClientLength() gives the end.
    int DeviceEdge(int x) const { return edges_[static_cast<size_t>(x)]; }
    // The client pixel shown at device pixel d, 0 <= d < DeviceLength().
    int ClientAt(int d) const { return clientOf_[static_cast<size_t>(d)]; }

private:
    std::vector<int> edges_;     // ClientLength() + 1 device positions, rising
    std::vector<int> clientOf_;  // one per device pixel
};

class ScaledCanvas {
public:
    // The layout of a client area of `clientSize` (one of the window's two
    // heights) at `ratio` device pixels per client pixel, above 1.
    ScaledCanvas(QSize clientSize, double ratio);

    double Ratio() const { return ratio_; }
    QSize ClientSize() const { return {editorColumns_.ClientLength(), rows_.ClientLength()}; }
    QSize DeviceSize() const { return {editorColumns_.DeviceLength(), rows_.DeviceLength()}; }
    const AxisMap &Rows() const { return rows_; }
    // The columns of the client row y: the grids above the map, the map's own below.
    const AxisMap &ColumnsOfRow(int y) const { return y >= mapTop_ ? mapColumns_ : editorColumns_; }

    // The device pixels showing the client rectangle (clipped to the area).
    QRect DeviceRect(const QRect &clientRect) const;
    // The client pixel shown at a device point; outside the area, the point
    // scaled back plainly.
    QPoint ClientPoint(QPointF devicePoint) const;

    // The pictures drawn at device resolution: wherever the canvas shows one
    // of `list`'s pictures at `at`, that picture is painted afresh.
    void SetSharpPictures(const TImageList *list, QPoint at);

    // Writes the device pixels of `deviceRect` (clipped to DeviceSize()) into
    // `screen`, a Format_RGB32 image of DeviceSize(), from the client-size
    // Format_RGB32 `canvas`.
    void Compose(const QImage &canvas, const QRect &deviceRect, QImage &screen) const;

private:
    void ComposeSharpPicture(const QImage &canvas, const QRect &area, QImage &screen) const;
    const QImage &SharpPicture(size_t index) const;

    double ratio_;
    int mapTop_;
    AxisMap rows_;
    AxisMap editorColumns_;  // grid lines
    AxisMap mapColumns_;     // ring lines
    const TImageList *sharpList_ = nullptr;
    QPoint sharpAt_;
    // The list's pictures at their device size, painted on first use and
    // again when the list's pictures change.
    mutable std::vector<QImage> sharpPictures_;
    mutable std::vector<qint64> sharpKeys_;
};
