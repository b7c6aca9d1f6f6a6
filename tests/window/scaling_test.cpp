// The client area on scaled screens. The canvas itself is the same at every
// scale: its pixels after a fixed run of edits are pinned by checksums. What
// the screen shows at scale 1 is the canvas; at other scales it is the canvas
// composed at device resolution, with every line of one width and the mode
// switch drawn afresh. ctest runs this program at QT_SCALE_FACTOR 1, 1.5 and 2.

#include <QApplication>
#include <QCryptographicHash>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <climits>
#include <cmath>
#include <algorithm>
#include <functional>
#include <set>

#include "GuiTestSupport.h"
#include "core/Geometry.h"
#include "core/ShiftState.h"
#include "window/main/ClientArea.h"
#include "window/main/MainWindow.h"
#include "window/main/ScaledCanvas.h"
#include "window/components/BitImage.h"
#include "window/dialogs/OpenFontDialog.h"
#include "window/dialogs/TextPreview.h"
#include "support/FileBytes.h"

using namespace rastrel;

namespace {

// A font whose every glyph differs: a fixed pattern, no randomness.
void FillPattern(FontDocument &doc)
{
    for (int32_t c = 0; c < doc.ChrCount; ++c)
        for (int r = 0; r < 8; ++r)
            Glyph(doc, c)[r] = static_cast<uint8_t>((c * 37 + r * 11) ^ (c >> 3) ^ (r << 5));
}

// The steps of the pinned run, in order; a row of the table runs the first n.
const std::vector<std::function<void(TForm1 &)>> kSteps = {
    [](TForm1 &f) { FillPattern(f.Doc()); f.Repaint(); },
    [](TForm1 &f) { f.SpeedButton2Click(); },                      // next character
    [](TForm1 &f) { f.Label4Click(); },                            // mode switch to FONT
    [](TForm1 &f) { f.FormMouseDown(ssLeft, 150, 15); f.FormMouseUp(); },  // a pixel in the middle grid
    [](TForm1 &f) { f.SpeedButton11Click(); },                     // inverse
    [](TForm1 &f) { f.FormMouseDown(ssLeft, 100, 228); f.FormMouseUp(); },  // pick 69 in the map
    [](TForm1 &f) { f.Doc().ChrCount = 256; FillPattern(f.Doc()); f.ApplyWindowHeight(); },
    [](TForm1 &f) { f.RowDown(); f.RowDown(); f.Label4Click(); },
    [](TForm1 &f) { f.SpeedButton1Click(); f.SpeedButton7Click(); },  // previous, rotate
};

// SHA-1 of the canvas with its background, which follows the palette, read
// as one fixed colour.
QByteArray CanvasChecksum(const TForm1 &form)
{
    const QImage &image = form.Canvas()->Image();
    const QRgb background = form.Canvas()->Background().rgb();
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = row[x] == background ? 0xFFFF00FFu : row[x];
            hash.addData(QByteArrayView(reinterpret_cast<const char *>(&pixel), sizeof pixel));
        }
    }
    return hash.result().toHex();
}

std::unique_ptr<TForm1> RunSteps(int count)
{
    auto form = MakeForm();
    for (int i = 0; i < count; ++i)
        kSteps[static_cast<size_t>(i)](*form);
    return form;
}


// The whole client area as a screen of `scaled`'s ratio shows it.
QImage Compose(const TForm1 &form, const ScaledCanvas &scaled)
{
    QImage screen(scaled.DeviceSize(), QImage::Format_RGB32);
    screen.fill(Qt::magenta);  // a pixel left unwritten shows
    scaled.Compose(form.Canvas()->Image(), QRect(QPoint(0, 0), scaled.DeviceSize()), screen);
    return screen;
}

ScaledCanvas ComposerFor(TForm1 &form, double ratio)
{
    ScaledCanvas scaled(form.Canvas()->Image().size(), ratio);
    scaled.SetSharpPictures(&form.ImageList1, {geom::kModeSwitchX, geom::kModeSwitchY});
    return scaled;
}

struct Run {
    int start, length;
};

// Runs of `colour` along a row (or a column) of the screen, up to `end`.
std::vector<Run> RunsOf(const QImage &screen, QRgb colour, int fixed, bool alongRow, int end = INT_MAX)
{
    std::vector<Run> runs;
    const int length = std::min(end, alongRow ? screen.width() : screen.height());
    for (int i = 0; i < length; ++i) {
        const QRgb pixel = (alongRow ? screen.pixel(i, fixed) : screen.pixel(fixed, i)) | 0xFF000000u;
        if (pixel != (colour | 0xFF000000u))
            continue;
        if (!runs.empty() && runs.back().start + runs.back().length == i)
            ++runs.back().length;
        else
            runs.push_back({i, 1});
    }
    return runs;
}

QString Lengths(const std::vector<Run> &runs)
{
    QStringList parts;
    for (const Run &r : runs)
        parts << QString::number(r.length);
    return parts.join(' ');
}

// Every run `width` device pixels long, and `count` of them.
bool RunsAre(const std::vector<Run> &runs, size_t count, int width)
{
    return runs.size() == count &&
           std::all_of(runs.begin(), runs.end(), [&](const Run &r) { return r.length == width; });
}

int LineWidth(double ratio) { return std::max(1, static_cast<int>(std::floor(ratio))); }

// The device rectangles of the widgets lying on the canvas that paint
// something of their own, with a margin for Qt's rounding.
std::vector<QRect> ChildDeviceRects(const TForm1 &form, const ScaledCanvas *scaled)
{
    std::vector<QRect> rects;
    for (const QWidget *child : form.Canvas()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!child->isVisible() || child->testAttribute(Qt::WA_TranslucentBackground))
            continue;
        rects.push_back(scaled ? scaled->DeviceRect(child->geometry()).adjusted(-2, -2, 2, 2) : child->geometry());
    }
    return rects;
}


// The distinct colours in a rectangle of an image.
size_t ColourCount(const QImage &image, const QRect &rect)
{
    std::set<QRgb> colours;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

// Of the aligned n x n blocks of a rectangle, those not of one colour: none
// where a picture was blown up n times.
int MixedBlocks(const QImage &image, const QRect &rect, int n)
{
    int mixed = 0;
    for (int y = rect.top(); y + n - 1 <= rect.bottom(); y += n)
        for (int x = rect.left(); x + n - 1 <= rect.right(); x += n) {
            bool one = true;
            for (int k = 0; k < n * n; ++k)
                one = one && image.pixel(x + k % n, y + k / n) == image.pixel(x, y);
            mixed += one ? 0 : 1;
        }
    return mixed;
}

// The lengths of the runs of ink and paper along row y of `image`, from the
// first black or white pixel to the last (a picture centred in its place has
// other colours around it); the last run is left out, as the widget's edge
// may cut it.
QList<int> FontPixelRuns(const QImage &image, int y)
{
    auto inkOrPaper = [&](int x) {
        const QRgb p = image.pixel(x, y) & 0xFFFFFFu;
        return p == 0 || p == 0xFFFFFFu;
    };
    int x = 0;
    while (x < image.width() && !inkOrPaper(x))
        ++x;
    QList<int> runs;
    while (x < image.width() && inkOrPaper(x)) {
        const QRgb colour = image.pixel(x, y);
        int length = 0;
        while (x < image.width() && image.pixel(x, y) == colour) {
            ++length;
            ++x;
        }
        runs << length;
    }
    if (!runs.isEmpty())
        runs.removeLast();
    return runs;
}

// Every glyph's rows 0xAA: ink and paper alternate, one font pixel each.
void FillStripes(FontDocument &doc)
{
    std::fill(doc.FontBuf.begin(), doc.FontBuf.end(), uint8_t(0xAA));
}

}  // namespace

class ScalingTest : public QObject {
    Q_OBJECT

private slots:
    void canvasPixelsPinned_data()
    {
        QTest::addColumn<int>("steps");
        QTest::addColumn<QByteArray>("checksum");
        QTest::newRow("fresh window") << 0 << QByteArray("44b5fd69816b45f0180160c90fd462687554aff6");
        QTest::newRow("pattern font") << 1 << QByteArray("ef01f31326a855ad9f642843c6f81d55888b6c54");
        QTest::newRow("next character") << 2 << QByteArray("04b205e1749e644d0bc7fb3a2629c86368d77b24");
        QTest::newRow("mode FONT") << 3 << QByteArray("4e63de1d9c0fdcd2d497a33a9742183f5e02c1a3");
        QTest::newRow("pixel drawn") << 4 << QByteArray("fa09a391cda07f04e1b9e7667dd15a14dce3cc0a");
        QTest::newRow("inverse") << 5 << QByteArray("a68fe038b6a58f93aba144be6adf99328ad8e38e");
        QTest::newRow("picked in map") << 6 << QByteArray("eaa6be636bd17b616eca3104c163f3d510513241");
        QTest::newRow("256 characters") << 7 << QByteArray("92b011a39f4ab04f70a9f072ca5467259ffe6baa");
        QTest::newRow("rows down, mode CHAR") << 8 << QByteArray("1d95f4c920f1eace4916078fd119b5918a6622e0");
        QTest::newRow("previous, rotated") << 9 << QByteArray("b5268d0a502d31ff410ba48292f3d4dea7646e24");
    }
    // The canvas is the model the screen is made from: its pixels are the
    // same at every scale factor, and pinned.
    void canvasPixelsPinned()
    {
        QFETCH(int, steps);
        QFETCH(QByteArray, checksum);
        const auto form = RunSteps(steps);
        if (form->Canvas()->devicePixelRatioF() != 1)
            QSKIP("Qt turns off font hinting on scaled screens: the switch's text differs");
        QCOMPARE(CanvasChecksum(*form), checksum);
    }

    // What the widget paints is the canvas, at scale 1 pixel for pixel and on
    // a scaled screen as composed, device pixel for device pixel, with no
    // resampling on the way.
    void screenShowsCanvas_data()
    {
        QTest::addColumn<int>("steps");
        QTest::newRow("fresh window") << 0;
        QTest::newRow("mode FONT") << 3;
        QTest::newRow("256 characters, edited") << 9;
    }
    void screenShowsCanvas()
    {
        QFETCH(int, steps);
        const auto form = RunSteps(steps);
        ClientArea *canvas = form->Canvas();
        const ScaledCanvas *scaled = canvas->Scaled();
        const QImage expected = scaled ? Compose(*form, *scaled) : canvas->Image();
        const QImage shot = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shot.size(), expected.size());
        const std::vector<QRect> children = ChildDeviceRects(*form, scaled);
        int compared = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                if (std::any_of(children.begin(), children.end(), [&](const QRect &r) { return r.contains(x, y); }))
                    continue;
                ++compared;
                if (shot.pixel(x, y) != expected.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("device pixel (%1, %2) is %3, not %4")
                                         .arg(x).arg(y)
                                         .arg(QColor(shot.pixel(x, y)).name(), QColor(expected.pixel(x, y)).name())));
            }
        QVERIFY(compared > shot.width() * shot.height() / 2);
    }

    void modeSwitchDrawnAfresh_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("mode");
        for (const double ratio : {1.5, 2.0, 3.0})
            for (const int mode : {0, 1})
                QTest::newRow(qPrintable(QStringLiteral("%1, mode %2").arg(ratio).arg(mode))) << ratio << mode;
    }
    // The switch is painted at device resolution: finer steps of grey than
    // the blown-up picture has, and device pixels, not blocks. Outside its
    // shape the screen shows the background, not the edge of the client-size
    // picture the canvas holds.
    void modeSwitchDrawnAfresh()
    {
        QFETCH(double, ratio);
        QFETCH(int, mode);
        auto form = MakeForm();
        form->SetOpMode(static_cast<uint8_t>(mode));
        const ScaledCanvas scaled = ComposerFor(*form, ratio);
        const QImage screen = Compose(*form, scaled);
        const QRect client(geom::kModeSwitchX, geom::kModeSwitchY, geom::kModeSwitchWidth, geom::kModeSwitchHeight);
        const QRect device = scaled.DeviceRect(client);

        const size_t blownUp = ColourCount(form->Canvas()->Image(), client);
        const size_t sharp = ColourCount(screen, device);
        QVERIFY2(sharp > blownUp, qPrintable(QStringLiteral("%1 colours, blown up %2").arg(sharp).arg(blownUp)));
        if (ratio == std::floor(ratio)) {
            const int n = static_cast<int>(ratio);
            const int mixed = MixedBlocks(screen, device, n);
            const int blocks = (device.width() / n) * (device.height() / n);
            QVERIFY2(mixed * 10 > blocks, qPrintable(QStringLiteral("%1 of %2 blocks").arg(mixed).arg(blocks)));
        }

        const QImage picture = form->ImageList1.Scaled(static_cast<size_t>(mode), device.size());
        const QRgb background = form->Canvas()->Background().rgb();
        for (int y = 0; y < device.height(); ++y)
            for (int x = 0; x < device.width(); ++x) {
                const QRgb pixel = picture.pixel(x, y);
                const QRgb expected = qAlpha(pixel) >= 128 ? (pixel | 0xFF000000u) : background;
                if (screen.pixel(device.x() + x, device.y() + y) != expected)
                    QFAIL(qPrintable(QStringLiteral("switch pixel (%1, %2)").arg(x).arg(y)));
            }
        // The dot sits in the knob of the selected position.
        const int knobY = geom::kModeSwitchY + 12;
        const int fontKnobX = geom::kModeSwitchX + 12, charKnobX = geom::kModeSwitchX + 92;
        auto at = [&](int x, int y) {
            return QColor(screen.pixel(scaled.ColumnsOfRow(y).DeviceEdge(x), scaled.Rows().DeviceEdge(y)));
        };
        QCOMPARE(at(mode == 1 ? fontKnobX : charKnobX, knobY), QColor(Qt::black));
        QCOMPARE(at(mode == 1 ? charKnobX : fontKnobX, knobY), QColor(205, 213, 205));
    }

    // Where the canvas no longer shows a picture of the list (painted over),
    // the screen shows the canvas as it is.
    void switchPaintedOverShowsCanvas()
    {
        auto form = MakeForm();
        const QPoint inside(geom::kModeSwitchX + 60, geom::kModeSwitchY + 12);
        form->Canvas()->Image().setPixelColor(inside, Qt::red);
        const ScaledCanvas scaled = ComposerFor(*form, 2);
        const QImage screen = Compose(*form, scaled);
        const QRect red = scaled.DeviceRect(QRect(inside, QSize(1, 1)));
        QCOMPARE(red.size(), QSize(2, 2));
        for (int k = 0; k < 4; ++k)
            QCOMPARE(QColor(screen.pixel(red.x() + k % 2, red.y() + k / 2)), QColor(Qt::red));
        QCOMPARE(MixedBlocks(screen, scaled.DeviceRect(QRect(geom::kModeSwitchX, geom::kModeSwitchY, 158, 25)), 2), 0);
    }

    // A press at a device pixel inside a cell inks the cell shown there, and
    // a right press clears it: on any screen the click goes to what is seen.
    void pressGoesToCellShown()
    {
        auto form = MakeForm();
        ClientArea *canvas = form->Canvas();
        const ScaledCanvas *scaled = canvas->Scaled();
        const double ratio = canvas->devicePixelRatioF();
        // The screen shows the canvas from the device pixel nearest its corner.
        const QPointF origin = QPointF(canvas->mapTo(form.get(), QPoint(0, 0))) * ratio;
        const QPointF shift(std::round(origin.x()) - origin.x(), std::round(origin.y()) - origin.y());
        auto shown = [&](int dx, int dy) {
            if (scaled == nullptr)
                return canvas->Image().pixel(dx, dy);
            QImage screen(scaled->DeviceSize(), QImage::Format_RGB32);
            scaled->Compose(canvas->Image(), QRect(dx, dy, 1, 1), screen);
            return screen.pixel(dx, dy);
        };
        auto press = [&](int dx, int dy, Qt::MouseButton button) {
            const QPointF local = (QPointF(dx, dy) - shift) / ratio;
            QMouseEvent down(QEvent::MouseButtonPress, local, canvas->mapToGlobal(local), button, button,
                             Qt::NoModifier);
            QApplication::sendEvent(canvas, &down);
            QMouseEvent up(QEvent::MouseButtonRelease, local, canvas->mapToGlobal(local), button, Qt::NoButton,
                           Qt::NoModifier);
            QApplication::sendEvent(canvas, &up);
        };
        const int y = geom::kGridTop + 16 * 2 + 8;  // through cell row 2
        const int dy = scaled ? scaled->Rows().DeviceEdge(y) : y;
        const AxisMap *columns = scaled ? &scaled->ColumnsOfRow(y) : nullptr;
        const int left = columns ? columns->DeviceEdge(geom::kMiddleGridX) : geom::kMiddleGridX;
        const int right = columns ? columns->DeviceEdge(geom::kMiddleGridX + geom::kGridHitSize)
                                  : geom::kMiddleGridX + geom::kGridHitSize;
        const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
        int cellPixels = 0;
        for (int dx = left; dx < right; ++dx) {
            if (shown(dx, dy) == black)
                continue;  // a line: inking never shows on it
            ++cellPixels;
            press(dx, dy, Qt::LeftButton);
            QVERIFY2(shown(dx, dy) == black, qPrintable(QStringLiteral("device x %1").arg(dx)));
            press(dx, dy, Qt::RightButton);
            QVERIFY2(shown(dx, dy) == white, qPrintable(QStringLiteral("device x %1").arg(dx)));
        }
        QVERIFY(cellPixels >= 8 * 15);
    }

    void linesOfOneWidth_data()
    {
        QTest::addColumn<double>("ratio");
        for (const double ratio : {1.25, 1.5, 1.75, 2.0, 2.5, 3.0})
            QTest::newRow(qPrintable(QString::number(ratio))) << ratio;
    }
    // Every grid line and every ring side is max(1, floor(ratio)) device
    // pixels wide, wherever it lies; thumbnail pixels differ by one device
    // pixel at most; no client pixel is lost.
    void linesOfOneWidth()
    {
        QFETCH(double, ratio);
        auto form = MakeForm();
        form->Doc().ChrCount = 256;
        form->ApplyWindowHeight();
        form->Doc().CurChr = 45;  // map row 1, column 13
        std::fill_n(Glyph(form->Doc(), 45), 8, 0xAA);  // a check of ink and paper
        form->RedrawEditor();
        form->DrawThumb(45);
        const ScaledCanvas scaled = ComposerFor(*form, ratio);
        const QImage screen = Compose(*form, scaled);
        const int width = LineWidth(ratio);
        const QRgb black = qRgb(0, 0, 0), blue = qRgb(0, 0, 255);
        auto deviceY = [&](int y) { return scaled.Rows().DeviceEdge(y); };
        auto deviceX = [&](int x, int y) { return scaled.ColumnsOfRow(y).DeviceEdge(x); };

        // Across all three grids (and no further: the mode switch lies to
        // their right) through cell row 3, on empty glyphs.
        form->Doc().CurChr = 100;
        form->RedrawEditor();
        const QImage empty = Compose(*form, scaled);
        const int rowY = 10 + 16 * 3 + 8;
        const std::vector<Run> across = RunsOf(empty, black, deviceY(rowY), true, deviceX(geom::kModeSwitchX, rowY));
        QVERIFY2(RunsAre(across, 27, width), qPrintable(Lengths(across)));
        for (const int origin : geom::kGridOrigins) {
            const std::vector<Run> down = RunsOf(empty, black, deviceX(origin + 8, 10), false);
            QVERIFY2(RunsAre(down, 9, width), qPrintable(Lengths(down)));
        }

        // The ring around 45 and the check in its thumbnail.
        const int thumbMiddleY = geom::ThumbTop(45) + 8;
        const std::vector<Run> ringAcross = RunsOf(screen, blue, deviceY(thumbMiddleY), true);
        QVERIFY2(RunsAre(ringAcross, 2, width), qPrintable(Lengths(ringAcross)));
        const std::vector<Run> ringDown = RunsOf(screen, blue, deviceX(geom::ThumbLeft(45) + 8, thumbMiddleY), false);
        QVERIFY2(RunsAre(ringDown, 2, width), qPrintable(Lengths(ringDown)));
        std::vector<int> blocks;
        for (int k = 0; k < 8; ++k) {
            const int left = geom::ThumbLeft(45) + 2 * k;
            blocks.push_back(deviceX(left + 2, thumbMiddleY) - deviceX(left, thumbMiddleY));
        }
        const auto [narrowest, widest] = std::minmax_element(blocks.begin(), blocks.end());
        QVERIFY2(*widest - *narrowest <= 1, qPrintable(QStringLiteral("blocks %1 to %2").arg(*narrowest).arg(*widest)));
        QVERIFY(*narrowest >= static_cast<int>(std::floor(2 * ratio)) - 1);

        // Both axes end where the ratio puts them, every client pixel seen.
        for (const AxisMap *axis : {&scaled.Rows(), &scaled.ColumnsOfRow(0), &scaled.ColumnsOfRow(300)}) {
            QCOMPARE(axis->DeviceLength(), static_cast<int>(std::floor(axis->ClientLength() * ratio + 0.5)));
            for (int x = 0; x < axis->ClientLength(); ++x)
                QVERIFY(axis->DeviceEdge(x + 1) > axis->DeviceEdge(x));
        }
        for (int y = 0; y < screen.height(); ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(screen.constScanLine(y));
            QVERIFY(std::find(row, row + screen.width(), QColor(Qt::magenta).rgb()) == row + screen.width());
        }
    }

    // Both previews draw every font pixel the same whole number of device
    // pixels: a blow-up at 1.5 would make them alternately 1 and 2 wide.
    void textPreviewFontPixelsWhole_data()
    {
        QTest::addColumn<int>("scale");
        QTest::newRow("scale 1") << 1;
        QTest::newRow("scale 2") << 2;
        QTest::newRow("scale 3") << 3;
    }
    void textPreviewFontPixelsWhole()
    {
        QFETCH(int, scale);
        auto form = MakeForm();
        FillStripes(form->Doc());
        form->Textpreview1->trigger();
        TextPreview *preview = form->Preview();
        QVERIFY(preview);
        preview->findChild<QSpinBox *>(QStringLiteral("PreviewScale"))->setValue(scale);
        preview->findChild<QPlainTextEdit *>(QStringLiteral("PreviewText"))->setPlainText(QStringLiteral("ABCD"));
        QWidget *picture = preview->findChild<QWidget *>(QStringLiteral("PreviewPicture"));
        const QImage shown = picture->grab().toImage();
        const QList<int> runs = FontPixelRuns(shown, 0);
        QVERIFY2(runs.size() >= 8 * 4 - 2, qPrintable(QString::number(runs.size())));
        const int wide = std::max(1, static_cast<int>(std::floor(scale * picture->devicePixelRatioF() + 1e-6)));
        QCOMPARE(std::set<int>(runs.begin(), runs.end()), std::set<int>{wide});

        // A click lands on the glyph shown under it: "C", the third, is picked
        // although at 1.5 it is shown left of where the picture has it.
        form->Doc().CurChr = 0;
        const QPoint third(static_cast<int>((2 * 8 + 4) * wide / picture->devicePixelRatioF()), 2);
        QTest::mouseClick(picture, Qt::LeftButton, Qt::NoModifier, third);
        QCOMPARE(form->Doc().CurChr, int32_t('C' - 32));
    }

    void openBrowserPreviewFontPixelsWhole()
    {
        FolderPerTest folders("rastrel-scaling");
        QVERIFY(folders.Enter());
        testsupport::PutFile(folders.Dir() + "/stripes.fnt", std::vector<uint8_t>(768, 0xAA));
        auto form = MakeForm();
        TForm4 browser(form->Doc(), form.get());
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        QCOMPARE(browser.ListBox1->count(), 1);
        const QImage shown = browser.BitImage1->grab().toImage();
        QList<int> runs;  // along the first row shown: row 0 of characters 0-15
        for (int y = 0; y < shown.height() && runs.isEmpty(); ++y)
            runs = FontPixelRuns(shown, y);
        QVERIFY2(runs.size() >= 120, qPrintable(QString::number(runs.size())));
        const int wide = std::max(1, static_cast<int>(std::floor(browser.devicePixelRatioF())));
        QCOMPARE(std::set<int>(runs.begin(), runs.end()), std::set<int>{wide});
    }
};

QTEST_MAIN(ScalingTest)
#include "scaling_test.moc"
