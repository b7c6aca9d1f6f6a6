// The drawings behind the program's pictures: tool buttons, mode switch and
// window icon. Each is drawn by code at every scale it is needed in, so the
// 2x button pictures are painted afresh, not blown up from the 1x ones.

#include "window/pictures/PictureArt.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>


namespace {

const QColor kInk(0, 0, 0);
const QColor kPaper(255, 255, 255);
const QColor kSteel(88, 92, 104);
const QColor kBoard(176, 120, 64);
const QColor kClip(200, 200, 204);
const QColor kSwitchFill(205, 213, 205);

// ---- Button pictures --------------------------------------------------------

// Button pictures are designed on a 17 x 17 grid: the icon area of the square
// buttons; the wider buttons show them centred.
constexpr int kGrid = kButtonPictureSize;
constexpr qreal kMid = kGrid / 2.0;   // the centre of pixel 8

QFont BoldSans(int pixelSize)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

// Quarter turns (clockwise) about the grid's centre map the grid onto itself,
// so turned pictures keep their edges on pixel lines.
void Turn(QPainter &p, int quarters)
{
    p.translate(kMid, kMid);
    p.rotate(90 * quarters);
    p.translate(-kMid, -kMid);
}

// Mirror about the vertical line x = axis.
void MirrorX(QPainter &p, qreal axis)
{
    p.translate(2 * axis, 0);
    p.scale(-1, 1);
}

// A solid triangle pointing left, its tip at (tipX, cy), 45 degree sides
// back to its base at baseX. Unsmoothed, so it is a clean pixel staircase.
void LeftTriangle(QPainter &p, qreal tipX, qreal baseX, qreal cy = kMid)
{
    const qreal h = baseX - tipX;
    const QPointF corners[] = {{tipX, cy}, {baseX, cy - h}, {baseX, cy + h}};
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawPolygon(corners, 3);
    p.restore();
}

// The filled pixels of r with a one-pixel border in another colour.
void Box(QPainter &p, const QRect &r, const QColor &fill, const QColor &border = kInk)
{
    p.fillRect(r, border);
    p.fillRect(r.adjusted(1, 1, -1, -1), fill);
}

// A sheet of paper over the pixels of r, its top right corner folded down.
void Sheet(QPainter &p, const QRect &r, int fold)
{
    const qreal l = r.left() + 0.5, t = r.top() + 0.5;   // outline through pixel centres
    const qreal rt = r.right() + 0.5, b = r.bottom() + 0.5;
    QPainterPath page;
    page.moveTo(l, t);
    page.lineTo(rt - fold, t);
    page.lineTo(rt, t + fold);
    page.lineTo(rt, b);
    page.lineTo(l, b);
    page.closeSubpath();
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawPath(page);
    p.drawPolyline(QPolygonF({{rt - fold, t}, {rt - fold, t + fold}, {rt, t + fold}}));
}

// A two-headed horizontal arrow centred on the line y = cy.
void DoubleArrow(QPainter &p, qreal cy)
{
    p.fillRect(QRectF(4, cy - 0.5, 9, 1), kInk);
    LeftTriangle(p, 0.6, 5, cy);
    p.save();
    MirrorX(p, kMid);
    LeftTriangle(p, 0.6, 5, cy);
    p.restore();
}

// A left triangle with a bar behind it: the scroll pictures, turned.
void TriangleAndBar(QPainter &p, int quarters)
{
    Turn(p, quarters);
    LeftTriangle(p, 3.6, 10);
    p.fillRect(12, 3, 2, 11, kInk);
}

// A ring arrow about (8, 9) running clockwise from the right round to the
// top, where its head points right.
void ClockwiseArrow(QPainter &p)
{
    const QPointF c(8, 9);
    const qreal r = 5.75;
    const QRectF ring(c.x() - r, c.y() - r, 2 * r, 2 * r);
    QPainterPath arc;
    arc.arcMoveTo(ring, 20);
    arc.arcTo(ring, 20, -290);
    p.setPen(QPen(kInk, 1.6, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    const QPointF end(c.x(), c.y() - r);
    const QPointF head[] = {end + QPointF(3.5, 0), end + QPointF(-0.5, -3.5), end + QPointF(-0.5, 3.5)};
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawPolygon(head, 3);
}

void Scissors(QPainter &p)
{
    // Blades cross at the pivot and taper to their tips.
    const QPointF pivot(8.5, 8.5);
    const QPointF blades[2][4] = {
        {{5.5, 12}, {7.2, 11}, {12.5, 0.5}, {pivot.x() - 0.2, pivot.y()}},
        {{11.5, 12}, {9.8, 11}, {4.5, 0.5}, {pivot.x() + 0.2, pivot.y()}},
    };
    p.setPen(QPen(kSteel, 1));
    p.setBrush(kSteel);
    for (const auto &blade : blades)
        p.drawPolygon(blade, 4);
    // Finger rings.
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(4.5, 13.5), 2.6, 2.6);
    p.drawEllipse(QPointF(12.5, 13.5), 2.6, 2.6);
    p.setPen(Qt::NoPen);
    p.setBrush(kPaper);
    p.drawEllipse(pivot, 0.8, 0.8);
}

void Clipboard(QPainter &p)
{
    Box(p, {3, 2, 11, 15}, kBoard);
    Box(p, {5, 4, 7, 11}, kPaper, kPaper);
    for (int y = 7; y <= 13; y += 2)
        p.fillRect(6, y, 5, 1, QColor(120, 120, 120));
    Box(p, {6, 1, 5, 4}, kClip);
}

void InverseLetter(QPainter &p)
{
    const QRect square(3, 2, 11, 13);
    p.fillRect(square, kInk);
    p.setFont(BoldSans(11));
    p.setPen(kPaper);
    p.drawText(square, Qt::AlignCenter, QStringLiteral("A"));
}

void VerticalMirror(QPainter &p)
{
    Box(p, {1, 1, 7, 7}, kInk);
    Box(p, {1, 9, 7, 7}, kPaper);
    Turn(p, 1);   // row 4 becomes column 12
    DoubleArrow(p, 4.5);
}

using Painter = void (*)(QPainter &);

// The picture of SpeedButton n is kButtonPictures[n - 1].
const std::array<Painter, kButtonPictureCount> kButtonPictures = {
    [](QPainter &p) { LeftTriangle(p, 4.6, 11); },
    [](QPainter &p) { Turn(p, 2); LeftTriangle(p, 4.6, 11); },
    [](QPainter &p) { Sheet(p, {3, 1, 11, 15}, 4); },
    Scissors,
    [](QPainter &p) { Sheet(p, {1, 1, 9, 11}, 3); Sheet(p, {6, 5, 10, 11}, 3); },
    Clipboard,
    [](QPainter &p) {
        for (int k = 0; k < 9; ++k)   // 3 x 3 checks of 2 x 2 pixels
            p.fillRect(5 + 2 * (k % 3), 6 + 2 * (k / 3), 2, 2, (k % 2) ? kPaper : kInk);
        ClockwiseArrow(p);
    },
    [](QPainter &p) { TriangleAndBar(p, 1); },
    [](QPainter &p) { MirrorX(p, 8); ClockwiseArrow(p); },
    [](QPainter &p) { TriangleAndBar(p, 0); },
    InverseLetter,
    [](QPainter &p) { TriangleAndBar(p, 2); },
    [](QPainter &p) { DoubleArrow(p, kMid); },
    [](QPainter &p) { TriangleAndBar(p, 3); },
    VerticalMirror,
};

QImage Paint(Painter paint, int scale)
{
    QImage image(kGrid * scale, kGrid * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale, scale);
    paint(p);
    p.end();
    image.setDevicePixelRatio(scale);
    return image;
}

// ---- Window icon ------------------------------------------------------------

// The glyph shown enlarged on the icon, one byte per row, bit 7 leftmost.
constexpr std::uint8_t kIconGlyph[8] = {0xFC, 0x66, 0x66, 0x7C, 0x6C, 0x66, 0xE6, 0x00};

struct IconRect {
    QRect rect;
    QColor colour;
};

// The icon as rectangles, back to front, so the same drawing gives the
// pixmaps and the scalable picture the desktop installs.
std::vector<IconRect> IconRects(int size)
{
    const QColor face(192, 192, 192), shade(96, 96, 96), gridLines(128, 128, 128);
    // A raised grey tile.
    std::vector<IconRect> rects = {{{0, 0, size, size}, face},      {{0, 0, size, 1}, kPaper},
                                   {{0, 0, 1, size}, kPaper},       {{0, size - 1, size, 1}, shade},
                                   {{size - 1, 0, 1, size}, shade}};
    // The glyph's 8 x 8 cells; grid lines once there is room for them.
    const int step = (size - 2 * (size / 8)) / 8;
    const int line = step >= 3 ? 1 : 0;
    const int span = 8 * step + line;
    const int origin = (size - span) / 2;
    rects.push_back({{origin, origin, span, span}, gridLines});
    for (int r = 0; r < 8; ++r)
        for (int k = 0; k < 8; ++k)
            rects.push_back({{origin + line + step * k, origin + line + step * r, step - line, step - line},
                             (kIconGlyph[r] >> (7 - k)) & 1 ? kInk : kPaper});
    return rects;
}

// ---- Mode switch ------------------------------------------------------------

constexpr int kSwitchWidth = kModeSwitchSize.width();
constexpr int kSwitchHeight = kModeSwitchSize.height();
constexpr int kPositionWidth = 78;   // two positions and a 2-pixel gap
constexpr qreal kKnobX = 12.5;       // knob centre from a position's left edge

// One switch position: a capsule with a knob at its left end and its label.
// The capsule is unsmoothed so that every pixel is either inside it, opaque,
// or outside, fully transparent; knob and label are smoothed inside it.
void SwitchPosition(QPainter &p, int left, const QString &label, bool selected)
{
    // The outline is as many device pixels wide as the grid lines beside it,
    // max(1, floor(scale)), and runs along the picture's edge.
    const qreal scale = std::min(p.transform().m11(), p.transform().m22());
    const qreal outline = std::max(1.0, std::floor(scale)) / scale;
    const QRectF capsule(left + outline / 2, outline / 2, kPositionWidth - outline, kSwitchHeight - outline);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(kInk, outline));
    p.setBrush(kSwitchFill);
    p.drawRoundedRect(capsule, 12, 12);

    p.setRenderHint(QPainter::Antialiasing, true);
    const QPointF knob(left + kKnobX, kSwitchHeight / 2.0);
    p.setPen(QPen(kInk, 1.25));
    p.drawEllipse(knob, 8, 8);
    if (selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        p.drawEllipse(knob, 4.5, 4.5);
    }
    p.setPen(kInk);
    p.setFont(BoldSans(12));
    p.drawText(QRectF(left + 22, 0, 48, kSwitchHeight), Qt::AlignCenter, label);
}

}  // namespace

QImage PaintButtonPicture(int n, int scale)
{
    if (n < 1 || n > kButtonPictureCount || scale < 1)
        return QImage();
    return Paint(kButtonPictures[n - 1], scale);
}

QImage WindowIconImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    for (const IconRect &r : IconRects(size))
        p.fillRect(r.rect, r.colour);
    p.end();
    return image;
}

QByteArray WindowIconSvg()
{
    constexpr int kSize = 64;  // the drawing the scalable icon is made from
    QByteArray svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\" "
                     "shape-rendering=\"crispEdges\">\n";
    for (const IconRect &r : IconRects(kSize))
        svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>\n")
                   .arg(r.rect.x())
                   .arg(r.rect.y())
                   .arg(r.rect.width())
                   .arg(r.rect.height())
                   .arg(r.colour.name())
                   .toLatin1();
    return svg + "</svg>\n";
}

QImage PaintModeSwitch(int index, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The drawing is made for 158 x 25; other sizes draw it through a scale.
    if (size != QSize(kSwitchWidth, kSwitchHeight))
        p.scale(qreal(size.width()) / kSwitchWidth, qreal(size.height()) / kSwitchHeight);
    SwitchPosition(p, 0, QStringLiteral("FONT"), index == 1);
    SwitchPosition(p, kSwitchWidth - kPositionWidth, QStringLiteral("CHAR"), index == 0);
    p.end();
    return image;
}
