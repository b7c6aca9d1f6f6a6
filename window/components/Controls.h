#pragma once
// Small widgets standing in for the form's graphic controls.

#include <QLabel>
#include <QToolButton>
#include <QWidget>

// A press on a control belongs to it until the button is released: what the
// control does not take (a label takes no press, a tool button no right
// button) and the moves of a drag that began on it are not passed on to the
// canvas below, which would draw with them.
void KeepMouseToItself(QWidget *control);

// A flat tool button that never takes the keyboard focus.
class TSpeedButton : public QToolButton {
    Q_OBJECT
public:
    TSpeedButton(QWidget *parent, const QString &name, const QRect &geometry, const QString &hint,
                 const QIcon &picture);
};

// A lowered line along the top or the left edge of its box.
class TBevel : public QWidget {
    Q_OBJECT
public:
    enum Shape { TopLine, LeftLine, Frame };
    TBevel(QWidget *parent, const QString &name, const QRect &geometry, Shape shape);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Shape shape_;
};

// A transparent click area; every press of the left button, the second of a
// double click included, emits clicked().
class TClickLabel : public QLabel {
    Q_OBJECT
public:
    TClickLabel(QWidget *parent, const QString &name, const QRect &geometry, const QString &hint);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};
