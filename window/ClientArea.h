#pragma once
// The main window's client area: a widget that owns a backing image of its
// size. Drawing routines paint into the image and ask for an update of the
// rectangle they touched; paintEvent only copies the image.

#include <QImage>
#include <QWidget>

class TForm1;

class ClientArea : public QWidget {
    Q_OBJECT
public:
    explicit ClientArea(TForm1 *form);

    QImage &Image() { return image_; }
    const QImage &Image() const { return image_; }
    QColor Background() const;
    // Fixes the widget and the image at width x height; the image is erased.
    void SetClientSize(int width, int height);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    TForm1 *form_;
    QImage image_;
};
