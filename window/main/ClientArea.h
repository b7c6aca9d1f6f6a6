#pragma once
// The main window's client area: a widget that owns a backing image of its
// size. Drawing routines paint into the image and ask for an update of the
// rectangle they touched; paintEvent copies the image, or on a scaled screen
// composes it at device resolution (ScaledCanvas).

#include <QImage>
#include <QWidget>
#include <memory>

class TForm1;
class TImageList;
class ScaledCanvas;

class ClientArea : public QWidget {
    Q_OBJECT
public:
    explicit ClientArea(TForm1 *form);
    ~ClientArea() override;

    QImage &Image() { return image_; }
    const QImage &Image() const { return image_; }
    QColor Background() const;
    // Fixes the widget and the image at width x height; the image is erased.
    void SetClientSize(int width, int height);
    // The pictures a scaled screen paints afresh wherever the image shows one
    // of them at `at` (the mode switch).
    void SetSharpPictures(const TImageList *list, QPoint at);
    // The composer for the screen's ratio, or null at scale 1 (and below).
    const ScaledCanvas *Scaled();

protected:
    bool event(QEvent *event) override;  // tooltips of the character map
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The client pixel under a mouse position: on a scaled screen, the one
    // shown at that device pixel.
    QPoint ClientPoint(QPointF position);
    // Where the widget's top left corner falls in its window's device pixels.
    QPointF DeviceOrigin() const;

    TForm1 *form_;
    QImage image_;
    const TImageList *sharpList_ = nullptr;
    QPoint sharpAt_;
    std::unique_ptr<ScaledCanvas> scaled_;
    QImage screen_;  // the composed device pixels, DeviceSize() of scaled_
};
