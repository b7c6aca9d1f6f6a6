// TForm3, the Cut bits dialog.
#include "window/components/FormHelpers.h"
#include "window/dialogs/CutBitsDialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "window/components/QtKeys.h"
#include "core/CutBits.h"

using namespace rastrel;

namespace {

// The strip: cell i spans x 8 + 16i .. 24 + 16i and y 30 .. 46, sharing its
// border column with the next cell.
constexpr int kStripX = 8, kStripY = 30, kCellStep = 16, kCells = 8;
constexpr int kStripRight = kStripX + kCellStep * kCells;  // 136, the last border column
constexpr int kStripBottom = kStripY + kCellStep;          // 46, the bottom border row

}  // namespace

TForm3::TForm3(FontDocument &doc, QWidget *parent) : QDialog(parent), doc_(doc)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Cut bits"));
    // A title bar without system menu or any button; fixed size.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(216, 76);
    move(268, 275);
    // The sans serif is wider than the one the boxes were laid out for; its
    // condensed cut keeps every caption inside its designed box.
    setFont(FormFont(FontCut::Condensed));
    // Moves without a button reach EditCutMask too, which ignores them.
    setMouseTracking(true);

    // Neither button is the default: Enter presses only the focused one.
    Button1 = MakePlainButton(this, "Button1", QStringLiteral("OK"), {152, 8, 57, 25});
    Button2 = MakePlainButton(this, "Button2", QStringLiteral("Cancel"), {152, 48, 57, 25});
    Label1 = new QLabel(QStringLiteral("Enter mask (mark bits for cut):"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(6, 8, 140, 13);
    Label1->setTextFormat(Qt::PlainText);
    RadioButton1 = MakeChild<QRadioButton>(this, "RadioButton1", {8, 56, 65, 17}, QStringLiteral("Shift left"));
    RadioButton2 = MakeChild<QRadioButton>(this, "RadioButton2", {72, 56, 65, 17}, QStringLiteral("Shift right"));
    // Caption on the left of the button.
    RadioButton2->setLayoutDirection(Qt::RightToLeft);
    for (QRadioButton *radio : {RadioButton1, RadioButton2})
        radio->setStyleSheet(QStringLiteral("QRadioButton { spacing: 2px; }"));

    setTabOrder(Button1, Button2);
    setTabOrder(Button2, RadioButton1);
    setTabOrder(RadioButton1, RadioButton2);

    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm3::Button2Click);
    connect(RadioButton1, &QRadioButton::clicked, this, &TForm3::RadioButton1Click);
    connect(RadioButton2, &QRadioButton::clicked, this, &TForm3::RadioButton2Click);

    FormCreate();
    Button1->setFocus();
}

// Enter presses the push button that has the focus and does nothing
// anywhere else. Escape still cancels, as in any Qt dialog.
void TForm3::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto *button = qobject_cast<QPushButton *>(focusWidget()))
            button->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm3::FormCreate()
{
    CutDir = kCutLeft;
    RadioButton1->setChecked(true);
    RadioButton2->setChecked(false);
    CutMask = 0;
}

void TForm3::DrawCutMask() { update(kStripX, kStripY, kStripRight - kStripX + 1, kCellStep + 1); }

void TForm3::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(Qt::black);
    for (int i = 0; i < kCells; ++i) {
        p.setBrush((CutMask >> (7 - i)) & 1 ? Qt::black : Qt::white);
        // A 1-pixel pen outlines x .. x + 16, y .. y + 16: a 17 x 17 cell.
        p.drawRect(kStripX + kCellStep * i, kStripY, kCellStep, kCellStep);
    }
}

void TForm3::EditCutMask(int32_t X, int32_t Y, TShiftState Shift)
{
    if (!(Shift & (ssLeft | ssRight)))
        return;
    if (X < kStripX || X >= kStripRight || Y < kStripY || Y >= kStripBottom)
        return;
    const uint8_t bit = static_cast<uint8_t>(0x80 >> ((X - kStripX) / kCellStep));
    if (Shift & ssLeft)
        CutMask |= bit;
    if (Shift & ssRight)
        CutMask &= static_cast<uint8_t>(~bit);
    DrawCutMask();
}

void TForm3::FormMouseDown(TShiftState Shift, int32_t X, int32_t Y) { EditCutMask(X, Y, Shift); }
void TForm3::FormMouseMove(TShiftState Shift, int32_t X, int32_t Y) { EditCutMask(X, Y, Shift); }

namespace {

// The logical pixel a position falls in: at scale 2 the last device pixel
// of a cell is still that cell's, where rounding would give the next one.
QPoint WholePixel(QPointF position)
{
    return {static_cast<int>(std::floor(position.x())), static_cast<int>(std::floor(position.y()))};
}

}  // namespace

void TForm3::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = WholePixel(ExactMousePosition(*this, *event));
    FormMouseDown(ShiftStateOf(event->modifiers(), event->buttons()), pos.x(), pos.y());
}

void TForm3::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint pos = WholePixel(ExactMousePosition(*this, *event));
    FormMouseDown(ShiftStateOf(event->modifiers(), event->buttons()) | ssDouble, pos.x(), pos.y());
}

void TForm3::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = WholePixel(ExactMousePosition(*this, *event));
    FormMouseMove(ShiftStateOf(event->modifiers(), event->buttons()), pos.x(), pos.y());
}

void TForm3::RadioButton1Click()
{
    CutDir = kCutLeft;
    RadioButton1->setChecked(true);
    RadioButton2->setChecked(false);
}

void TForm3::RadioButton2Click()
{
    CutDir = kCutRight;
    RadioButton1->setChecked(false);
    RadioButton2->setChecked(true);
}

// OK: cut the whole font, whatever the operations mode (or the range the
// command gave for a selection), then close.
void TForm3::Button1Click()
{
    if (range_)
        CutBits(doc_, CutMask, CutDir, *range_);
    else
        CutBits(doc_, CutMask, CutDir);
    accept();
}

void TForm3::Button2Click() { reject(); }
