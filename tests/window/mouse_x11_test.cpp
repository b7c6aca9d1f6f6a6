// Clicks with a real pointer on a scaled screen land on the cell drawn under
// it, to the device pixel: Qt rounds a child widget's mouse position to whole
// logical pixels, which at scale 2 moved every other device pixel onto its
// neighbour. Runs on its own X server at QT_SCALE_FACTOR 2 unless the
// environment names another scale; 77, skipped, where no X server can start.

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "GuiTestSupport.h"
#include "XServer.h"
#include "core/Font.h"
#include "core/Geometry.h"
#include "window/components/MessageSeam.h"
#include "window/dialogs/CutBitsDialog.h"
#include "window/main/ClientArea.h"
#include "window/main/MainWindow.h"
#include "window/main/ScaledCanvas.h"

using namespace rastrel;

namespace {

QString XdoTool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStandardPaths::findExecutable(QStringLiteral("xdotool")), arguments);
    tool.waitForFinished();
    return tool.exitCode() == 0 ? QString::fromUtf8(tool.readAllStandardOutput()) : QString();
}

// Where a window's device pixel (0, 0) lies on the X screen.
QPoint WindowOnScreen(const QWidget &window)
{
    const QString shell = XdoTool({"getwindowgeometry", "--shell", QString::number(window.winId())});
    QPoint at;
    for (const QString &line : shell.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("X=")))
            at.setX(line.mid(2).toInt());
        if (line.startsWith(QLatin1String("Y=")))
            at.setY(line.mid(2).toInt());
    }
    return at;
}

// The first and last device pixel of each run of paper along a line of the
// composed screen: the insides of the grid's cells, in order.
struct Run {
    int first;
    int last;
};

}  // namespace

class MouseX11Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
                 "xdotool is missing (scripts/bootstrap installs it)");
    }

    // Left clicks on the last device pixel inside each cell of the diagonal
    // and on the first inside each cell of the other diagonal ink those
    // cells and no others; right clicks on the diagonal's last pixels clear
    // them again.
    void clicksLandOnTheCellDrawnUnderThePointer()
    {
        auto form = MakeForm();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        ClientArea *canvas = form->Canvas();
        const ScaledCanvas *scaled = canvas->Scaled();
        QVERIFY2(scaled != nullptr, "the screen is not scaled");
        QImage screen(scaled->DeviceSize(), QImage::Format_RGB32);
        scaled->Compose(canvas->Image(), QRect(QPoint(0, 0), scaled->DeviceSize()), screen);
        const QRgb paper = qRgb(255, 255, 255);
        auto runs = [&](bool across, int fixed, int from, int to) {
            std::vector<Run> found;
            for (int d = from; d < to; ++d) {
                const bool white = (across ? screen.pixel(d, fixed) : screen.pixel(fixed, d)) == paper;
                if (white && (found.empty() || found.back().last != d - 1))
                    found.push_back({d, d});
                else if (white)
                    found.back().last = d;
            }
            return found;
        };
        const int top = scaled->Rows().DeviceEdge(geom::kGridTop);
        const int bottom = scaled->Rows().DeviceEdge(geom::kGridTop + geom::kGridHitSize);
        std::vector<std::vector<Run>> columnsOfRow, rowsOfColumn;
        for (int i = 0; i < 8; ++i) {
            const int y = geom::kGridTop + 16 * i + 8;
            const AxisMap &columns = scaled->ColumnsOfRow(y);
            columnsOfRow.push_back(runs(true, scaled->Rows().DeviceEdge(y), columns.DeviceEdge(geom::kMiddleGridX),
                                        columns.DeviceEdge(geom::kMiddleGridX + geom::kGridHitSize)));
            const int x = scaled->ColumnsOfRow(geom::kGridTop).DeviceEdge(geom::kMiddleGridX + 16 * i + 8);
            rowsOfColumn.push_back(runs(false, x, top, bottom));
            QCOMPARE(columnsOfRow.back().size(), size_t(8));
            QCOMPARE(rowsOfColumn.back().size(), size_t(8));
        }

        // Where the canvas's device pixel (0, 0) lies on the X screen.
        const QPoint windowAt = WindowOnScreen(*form);
        const QPointF origin = QPointF(canvas->mapTo(form.get(), QPoint(0, 0))) * canvas->devicePixelRatioF();
        const QPoint canvasAt(windowAt.x() + int(std::round(origin.x())), windowAt.y() + int(std::round(origin.y())));

        // One xdotool run of clicks: at (column c, row r) of the middle grid,
        // its last or first inside pixel on each axis.
        auto clicks = [&](const std::vector<std::pair<int, int>> &cells, bool lastX, bool lastY, int button) {
            QStringList arguments;
            for (const auto &[c, r] : cells) {
                const Run &across = columnsOfRow[size_t(r)][size_t(c)];
                const Run &down = rowsOfColumn[size_t(c)][size_t(r)];
                arguments << "mousemove" << QString::number(canvasAt.x() + (lastX ? across.last : across.first))
                          << QString::number(canvasAt.y() + (lastY ? down.last : down.first)) << "click"
                          << QString::number(button);
            }
            XdoTool(arguments);
        };
        const uint8_t *glyph = Glyph(form->Doc(), form->Doc().CurChr);
        auto rows = [&] { return std::vector<uint8_t>(glyph, glyph + 8); };
        std::vector<std::pair<int, int>> diagonal, other;
        std::vector<uint8_t> diagonalRows, otherRows, both;
        for (int i = 0; i < 8; ++i) {
            diagonal.emplace_back(i, i);
            other.emplace_back(7 - i, i);
            diagonalRows.push_back(uint8_t(0x80 >> i));
            otherRows.push_back(uint8_t(0x01 << i));
            both.push_back(uint8_t(diagonalRows.back() | otherRows.back()));
        }
        QCOMPARE(rows(), std::vector<uint8_t>(8, 0));
        clicks(diagonal, true, true, 1);
        QTRY_COMPARE(rows(), diagonalRows);
        clicks(other, false, false, 1);
        QTRY_COMPARE(rows(), both);
        clicks(diagonal, true, false, 3);
        QTRY_COMPARE(rows(), otherRows);
    }

    // In the Cut bits dialog's strip of 8 cells (16 pixels apart from x 8),
    // a click on the last device pixel inside a cell marks that cell.
    void cutBitsClicksLandOnTheCellUnderThePointer()
    {
        auto form = MakeForm();
        bool ran = false;
        seam::setDialogDriver([&](QDialog &dialog) {
            auto *cut = qobject_cast<TForm3 *>(&dialog);
            if (cut == nullptr)
                return int(QDialog::Rejected);
            dialog.show();
            if (!QTest::qWaitForWindowExposed(&dialog))
                return int(QDialog::Rejected);
            const double ratio = dialog.devicePixelRatioF();
            const QPoint at = WindowOnScreen(dialog);
            QStringList arguments;
            for (int cell = 0; cell < 7; ++cell) {
                const int lastInside = 8 + 16 * cell + 15;  // logical; the cell's last column
                const int x = at.x() + int(std::ceil((lastInside + 1) * ratio)) - 1;
                const int y = at.y() + int(std::round(38 * ratio));
                arguments << "mousemove" << QString::number(x) << QString::number(y) << "click"
                          << "1";
            }
            XdoTool(arguments);
            ran = QTest::qWaitFor([cut] { return cut->CutMask == 0xFE; }, 3000);
            const int mask = cut->CutMask;
            dialog.reject();
            if (!ran)
                qWarning("the mask is %02x, not fe", mask);
            return int(QDialog::Rejected);
        });
        form->Cutbits1->trigger();
        QVERIFY(ran);
    }
};

int main(int argc, char *argv[])
{
    if (std::getenv("QT_SCALE_FACTOR") == nullptr)
        setenv("QT_SCALE_FACTOR", "2", 1);
    ScratchConfigFolder();
    return RunOnScratchXServer<MouseX11Test>("1280x1024x24", "mouse_x11_test", argc, argv);
}

#include "mouse_x11_test.moc"
