// TForm3, the Cut bits dialog.
#pragma once
// The Cut bits dialog: an 8-cell strip for the columns to cut, the direction
// to close up, OK to cut the whole font and Cancel.

#include <QDialog>
#include <cstdint>
#include <optional>

#include "core/FontDocument.h"
#include "core/ShiftState.h"

class QLabel;
class QPushButton;
class QRadioButton;

class TForm3 : public QDialog {
    Q_OBJECT
public:
    TForm3(rastrel::FontDocument &doc, QWidget *parent = nullptr);
    // OK cuts only these glyphs (a selection) instead of the whole font.
    void SetRange(rastrel::GlyphRange range) { range_ = range; }

    void FormCreate();
    // Schedules the strip for repainting from CutMask.
    void DrawCutMask();
    // Left marks, right unmarks the column under (X, Y), both buttons unmark.
    void EditCutMask(int32_t X, int32_t Y, rastrel::TShiftState Shift);
    void FormMouseDown(rastrel::TShiftState Shift, int32_t X, int32_t Y);
    void FormMouseMove(rastrel::TShiftState Shift, int32_t X, int32_t Y);
    void RadioButton1Click();
    void RadioButton2Click();
    void Button1Click();
    void Button2Click();

    // Columns marked for cutting, bit 7 = column 0; 1 = close up to the right.
    uint8_t CutMask = 0;
    uint8_t CutDir = 0;

    QPushButton *Button1 = nullptr, *Button2 = nullptr;
    QLabel *Label1 = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    rastrel::FontDocument &doc_;
    std::optional<rastrel::GlyphRange> range_;
};
