#pragma once
// TImageList: a list of pictures drawn through their masks, as the mode
// switch shows its two states.

#include <QImage>
#include <cstddef>
#include <initializer_list>
#include <vector>

class TImageList {
public:
    TImageList() = default;
    // Keeps the pictures and, for each, the form it is drawn from.
    TImageList(std::initializer_list<QImage> pictures);

    size_t size() const { return pictures_.size(); }
    const QImage &operator[](size_t index) const { return pictures_[index]; }

    // Draws picture `index` with its top left corner at (x, y), clipped to the
    // canvas (Format_RGB32). A pixel at least half covered is painted opaque;
    // any other keeps what lies under it, so drawing the same picture twice
    // changes nothing.
    void Draw(size_t index, QImage &canvas, int x, int y) const;

private:
    std::vector<QImage> pictures_;
    std::vector<QImage> straight_;  // the same pictures as Format_ARGB32: colours not multiplied by alpha
};
