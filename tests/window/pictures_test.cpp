// The painted pictures: the mode switch pair and the button pictures.

#include <QtTest>

#include "window/pictures/BakedPictures.h"
#include "window/pictures/PictureArt.h"
#include "window/pictures/Pictures.h"


namespace {

// Knob centres of the FONT (left) and CHAR (right) positions.
const QPoint kFontKnob(12, 12);
const QPoint kCharKnob(92, 12);

bool HasInk(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
    return false;
}

}  // namespace

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void modeSwitch_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QPoint>("dot");
        QTest::addColumn<QPoint>("empty");
        QTest::newRow("0: CHAR selected") << 0 << kCharKnob << kFontKnob;
        QTest::newRow("1: FONT selected") << 1 << kFontKnob << kCharKnob;
    }

    void modeSwitch()
    {
        QFETCH(int, index);
        QFETCH(QPoint, dot);
        QFETCH(QPoint, empty);
        const QImage image = ModeSwitchPicture(index);
        QCOMPARE(image.size(), QSize(158, 25));
        QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);

        // Corners and the gap between the positions let the window show through.
        for (const QPoint pt : {QPoint(0, 0), QPoint(157, 0), QPoint(0, 24), QPoint(157, 24),
                                QPoint(78, 0), QPoint(78, 12), QPoint(79, 12), QPoint(79, 24)})
            QVERIFY2(qAlpha(image.pixel(pt)) == 0, qPrintable(QStringLiteral("(%1, %2)").arg(pt.x()).arg(pt.y())));

        // The grey fill inside each position, right of its label.
        const QColor grey(205, 213, 205);
        QCOMPARE(image.pixelColor(70, 12), grey);
        QCOMPARE(image.pixelColor(150, 12), grey);

        QCOMPARE(image.pixelColor(dot), QColor(Qt::black));
        QCOMPARE(image.pixelColor(empty), grey);
    }

    void buttonPictures_data()
    {
        QTest::addColumn<int>("n");
        for (int n = 1; n <= 15; ++n)
            QTest::addRow("SpeedButton%d", n) << n;
    }

    void buttonPictures()
    {
        QFETCH(int, n);
        const QIcon icon = SpeedButtonPicture(n);
        QVERIFY(!icon.isNull());
        for (const qreal scale : {1.0, 2.0}) {
            const QPixmap pixmap = icon.pixmap(QSize(17, 17), scale);
            QCOMPARE(pixmap.devicePixelRatio(), scale);
            QCOMPARE(pixmap.size(), QSize(17, 17) * scale);
            QVERIFY(HasInk(pixmap.toImage()));
        }
    }

    // The 1x pictures the build linked in are what the drawings paint now,
    // pixel for pixel; the window shows exactly those.
    void bakedPicturesAreTheDrawings()
    {
        for (int n = 1; n <= kButtonPictureCount; ++n) {
            QCOMPARE(BakedButtonPicture(n), PaintButtonPicture(n, 1));
            QCOMPARE(SpeedButtonPicture(n).pixmap(QSize(17, 17), 1.0).toImage(), BakedButtonPicture(n));
        }
        for (int index = 0; index < 2; ++index) {
            QCOMPARE(BakedModeSwitch(index), PaintModeSwitch(index, kModeSwitchSize));
            QCOMPARE(ModeSwitchPicture(index), BakedModeSwitch(index));
        }
        for (int n : {0, 16})
            QVERIFY(BakedButtonPicture(n).isNull());
        QVERIFY(BakedModeSwitch(2).isNull());
    }
};

QTEST_MAIN(PicturesTest)
#include "pictures_test.moc"
