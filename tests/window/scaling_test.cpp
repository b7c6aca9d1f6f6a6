// The client area on scaled screens. The canvas itself is the same at every
// scale: its pixels after a fixed run of edits are pinned by checksums. What
// the screen shows at scale 1 is the canvas; at other scales it is the canvas
// composed at device resolution, with every line of one width and the mode
// switch drawn afresh. ctest runs this program at QT_SCALE_FACTOR 1, 1.5 and 2.

#include <QCryptographicHash>
#include <QLabel>
#include <QTest>
#include <algorithm>
#include <functional>
#include <set>

#include "GuiTestSupport.h"
#include "core/Geometry.h"
#include "core/ShiftState.h"
#include "window/ClientArea.h"
#include "window/MainWindow.h"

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
        QCOMPARE(CanvasChecksum(*form), checksum);
    }
};

QTEST_MAIN(ScalingTest)
#include "scaling_test.moc"
