#pragma once
// TImageList: a list of pictures drawn through their masks, as the mode
// switch shows its two states.

#include <QImage>
#include <QPoint>
#include <QSize>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <vector>

class TImageList {
public:
    // Paints picture `index` afresh at `size` pixels: the same drawing, finer.
    using Redraw = std::function<QImage(size_t index, QSize size)>;

    TImageList() = default;
    // Keeps the pictures and, for each, the form it is drawn from. With
    // `redraw`, scaled screens get the pictures painted at their resolution;
    // without, the pictures blown up.
    TImageList(std::initializer_list<QImage> pictures, Redraw redraw = {});

    size_t size() const { return pictures_.size(); }
    const QImage &operator[](size_t index) const { return pictures_[index]; }

    // Draws picture `index` with its top left corner at (x, y), clipped to the
    // canvas (Format_RGB32). A pixel at least half covered is painted opaque;
    // any other keeps what lies under it, so drawing the same picture twice
    // changes nothing.
    void Draw(size_t index, QImage &canvas, int x, int y) const;

    // Whether picture `index` covers its pixel (x, y) at least half, hiding
    // what lies under it when drawn.
    bool Covers(size_t index, int x, int y) const;
    // Whether the canvas shows picture `index` drawn at `at`: every pixel the
    // picture covers holds the picture's colour.
    bool Shows(size_t index, const QImage &canvas, QPoint at) const;
    // Picture `index` at `size` pixels, as Format_ARGB32 (colours not
    // multiplied by alpha).
    QImage Scaled(size_t index, QSize size) const;

private:
    std::vector<QImage> pictures_;
    std::vector<QImage> straight_;  // the same pictures as Format_ARGB32: colours not multiplied by alpha
    Redraw redraw_;
};
