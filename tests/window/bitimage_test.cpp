// The bit image component: DIB blocks of a picture held as a QImage, for the
// widget (TBitImage) and the bitmap object (TBitBitmap) alike.

#include <QTest>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "window/components/BitImage.h"
#include "window/components/ComponentRegistry.h"
#include "window/components/MessageSeam.h"

namespace {

// One of the two classes behind the same six calls.
class Subject {
public:
    // A null widget_ is what selects bitmap_ in every call below. The bitmap member exists in both
    // cases but stays unused when there is a widget.
    explicit Subject(bool widget) : widget_(widget ? std::make_unique<TBitImage>(nullptr) : nullptr) {}

    // Returns a reference, so tests can replace the picture or set single pixels in place.
    QImage &Picture() { return widget_ ? widget_->Picture() : bitmap_.Picture(); }
    QString Prefix() const { return widget_ ? QStringLiteral("TBitImage - ") : QStringLiteral("TBitBitmap - "); }

    unsigned char *GetBits() { return widget_ ? widget_->GetBits() : bitmap_.GetBits(); }
    void SetBits(unsigned char *b) { widget_ ? widget_->SetBits(b) : bitmap_.SetBits(b); }
    tagRGBQUAD *GetPal() { return widget_ ? widget_->GetPal() : bitmap_.GetPal(); }
    void SetPal(tagRGBQUAD *p) { widget_ ? widget_->SetPal(p) : bitmap_.SetPal(p); }
    BITMAPINFOHEADER *GetBMIH() { return widget_ ? widget_->GetBMIH() : bitmap_.GetBMIH(); }
    void ShowError(const char *t) { widget_ ? widget_->ShowError(t) : bitmap_.ShowError(t); }

private:
    std::unique_ptr<TBitImage> widget_;
    TBitBitmap bitmap_;
};

// Blocks from GetBits and GetPal are released with std::free, while headers from GetBMIH sit in a
// plain unique_ptr and are released with delete. The two must not be swapped, since releasing
// memory the wrong way is undefined behaviour.
struct FreeDeleter {
    void operator()(void *p) const { std::free(p); }
};
template <class T>
using Block = std::unique_ptr<T, FreeDeleter>;

// A 1-bit picture with the editor's colour table: 0 = black, 1 = white.
QImage MonoPicture(int size, bool white)
{
    QImage picture(size, size, QImage::Format_Mono);
    // The order matters: pixels store an index into this table, so fill(1) below means white and
    // not a colour value.
    picture.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    picture.fill(white ? 1 : 0);
    return picture;
}

// Lists what was shown since init() last reset the seam, in order, so one comparison checks both
// the number of messages and their captions.
QStringList Captions()
{
    QStringList captions;
    for (const AskedMessage &m : seam::asked())
        captions << m.caption;
    return captions;
}

}  // namespace

class BitImageTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row. The seam's record is shared,
    // so without the reset a message from one row would count in the next.
    void init() { seam::resetForTests(); }

    // Rows shared by several tests. Qt Test finds data by the name of the test plus "_data", so
    // each test has its own such slot that forwards here. Slots with that ending are not run as
    // tests themselves.
    void bothClasses_data()
    {
        QTest::addColumn<bool>("widget");
        QTest::newRow("TBitImage") << true;
        QTest::newRow("TBitBitmap") << false;
    }

    void blockSizeFollowsPicture_data()
    {
        QTest::addColumn<bool>("widget");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("bytes");
        for (bool widget : {true, false}) {
            const char *name = widget ? "TBitImage" : "TBitBitmap";
            // DIB rows are padded to 4 bytes. Eight 1-bit pixels take 1 byte, padded to 4, and 8
            // rows make 32. A row of 128 pixels takes 16 bytes, needs no padding, and 128 rows
            // make 2048.
            QTest::addRow("%s 8x8", name) << widget << 8 << 32;
            QTest::addRow("%s 128x128", name) << widget << 128 << 2048;
        }
    }
    void blockSizeFollowsPicture()
    {
        QFETCH(bool, widget);
        QFETCH(int, size);
        QFETCH(int, bytes);
        Subject s(widget);
        s.Picture() = MonoPicture(size, true);
        std::unique_ptr<BITMAPINFOHEADER> h(s.GetBMIH());
        QVERIFY(h);
        QCOMPARE(int(h->biSizeImage), bytes);
        Block<unsigned char> bits(s.GetBits());
        QVERIFY(bits);
        // Every bit of the picture is 1; the padding past the pixels is 0.
        const int stride = bytes / size;
        // For size 8 the stride is 4: byte 0 must be 0xFF and bytes 1 to 3 must be 0. For size 128
        // the stride is 16 and all 16 bytes hold pixels.
        for (int row = 0; row < size; ++row)
            for (int i = 0; i < stride; ++i)
                QCOMPARE(int(bits.get()[row * stride + i]), i < size / 8 ? 0xFF : 0);
        QVERIFY(seam::asked().empty());
    }

    void topRowComesFirst_data() { bothClasses_data(); }
    void topRowComesFirst()
    {
        QFETCH(bool, widget);
        Subject s(widget);
        s.Picture() = MonoPicture(8, false);
        s.Picture().setPixel(0, 0, 1);  // top row, leftmost pixel
        s.Picture().setPixel(7, 7, 1);  // bottom row, rightmost pixel
        Block<unsigned char> bits(s.GetBits());
        QVERIFY(bits);
        // The leftmost pixel is the highest bit of its byte, hence 0x80. Row 7 starts at byte 4 *
        // 7 = 28, and its rightmost pixel is the lowest bit, hence 0x01.
        QCOMPARE(int(bits.get()[0]), 0x80);
        QCOMPARE(int(bits.get()[28]), 0x01);
        for (int row = 1; row < 7; ++row)
            QCOMPARE(int(bits.get()[4 * row]), 0);
    }

    // Takes over the sizes too; the "bytes" column is simply not fetched.
    void roundTripLeavesPicture_data() { blockSizeFollowsPicture_data(); }
    void roundTripLeavesPicture()
    {
        QFETCH(bool, widget);
        QFETCH(int, size);
        Subject s(widget);
        s.Picture() = MonoPicture(size, false);
        // The sum is a multiple of 5 exactly when x and y leave the same remainder by 5, which
        // draws white diagonals: (0, 0) and (1, 1) are white, (1, 0) gives 7 and is black.
        // Mirrored columns or reversed rows would move the diagonals and fail the comparison.
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                s.Picture().setPixel(x, y, ((x * 7 + y * 3) % 5) == 0);
        // A deep copy, so nothing SetBits writes into the picture can reach the image it is
        // compared with.
        const QImage before = s.Picture().copy();
        Block<unsigned char> bits(s.GetBits());
        QVERIFY(bits);
        s.SetBits(bits.get());
        QCOMPARE(s.Picture(), before);
        QCOMPARE(s.Picture().format(), QImage::Format_Mono);
        QVERIFY(seam::asked().empty());
    }

    // The thumbnail rule: glyph rows go in complemented, so row value 0 is
    // all ink (black, index 0) and 255 all paper (white, index 1).
    void rowValueSetsColour_data()
    {
        QTest::addColumn<bool>("widget");
        QTest::addColumn<int>("value");
        QTest::addColumn<QColor>("colour");
        for (bool widget : {true, false}) {
            const char *name = widget ? "TBitImage" : "TBitBitmap";
            QTest::addRow("%s rows 0", name) << widget << 0 << QColor(Qt::black);
            QTest::addRow("%s rows 255", name) << widget << 255 << QColor(Qt::white);
        }
    }
    void rowValueSetsColour()
    {
        QFETCH(bool, widget);
        QFETCH(int, value);
        QFETCH(QColor, colour);
        Subject s(widget);
        // Starts in the opposite colour to the expected one, so the check passes only if SetBits
        // really changed the pixels.
        s.Picture() = MonoPicture(8, value == 0);
        Block<unsigned char> bits(s.GetBits());
        QVERIFY(bits);
        // Rows are 4 bytes apart and only the first byte of each holds pixels; the padding keeps
        // what GetBits put there.
        for (int row = 0; row < 8; ++row)
            bits.get()[4 * row] = static_cast<unsigned char>(value);
        s.SetBits(bits.get());
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                QCOMPARE(s.Picture().pixelColor(x, y), colour);
    }

    void paletteOfMonoPicture_data() { bothClasses_data(); }
    void paletteOfMonoPicture()
    {
        QFETCH(bool, widget);
        Subject s(widget);
        s.Picture() = MonoPicture(8, true);
        Block<tagRGBQUAD> pal(s.GetPal());
        QVERIFY(pal);
        // The fields run blue, green, red, reserved. The comparison covers all 4 bytes, so the
        // reserved byte has to be 0 as well.
        const tagRGBQUAD black{0, 0, 0, 0}, white{255, 255, 255, 0};
        QCOMPARE(std::memcmp(&pal.get()[0], &black, 4), 0);
        QCOMPARE(std::memcmp(&pal.get()[1], &white, 4), 0);

        // Written back with its entries swapped, the pixels show the other colour.
        tagRGBQUAD swapped[2] = {white, {0, 0, 255, 0}};
        // The picture is filled with index 1, and entry 1 is now blue 0, green 0, red 255. The
        // pixel turns red although its stored bit is unchanged, which shows that only the table
        // was written.
        s.SetPal(swapped);
        QCOMPARE(s.Picture().pixelColor(0, 0), QColor(255, 0, 0));
        QCOMPARE(s.Picture().format(), QImage::Format_Mono);
        QVERIFY(seam::asked().empty());
    }

    // The picture defines two colours, but an 8-bit DIB palette has room for 256, so the block
    // must be readable up to entry 255.
    void paletteOfIndexed8HasAllEntries()
    {
        Subject s(true);
        QImage picture(4, 4, QImage::Format_Indexed8);
        picture.setColorTable({qRgb(1, 2, 3), qRgb(4, 5, 6)});
        picture.fill(1);
        s.Picture() = picture;
        std::unique_ptr<BITMAPINFOHEADER> h(s.GetBMIH());
        QCOMPARE(int(h->biBitCount), 8);
        Block<tagRGBQUAD> pal(s.GetPal());
        QVERIFY(pal);
        QCOMPARE(int(pal.get()[1].rgbRed), 4);
        QCOMPARE(int(pal.get()[1].rgbBlue), 6);
        QCOMPARE(int(pal.get()[255].rgbRed), 0);  // entries the picture lacks read as black
        QVERIFY(seam::asked().empty());
    }

    void headerOf8x8Picture_data() { bothClasses_data(); }
    void headerOf8x8Picture()
    {
        QFETCH(bool, widget);
        Subject s(widget);
        s.Picture() = MonoPicture(8, true);
        std::unique_ptr<BITMAPINFOHEADER> h(s.GetBMIH());
        QVERIFY(h);
        QCOMPARE(int(h->biSize), 40);
        QCOMPARE(h->biWidth, 8);
        // In a DIB a positive height normally means that the bottom row comes first, yet GetBits
        // gives the top row first, as topRowComesFirst checks. Code using both must not take the
        // row order from this sign.
        QCOMPARE(h->biHeight, 8);  // as reported, not turned top-down
        QCOMPARE(int(h->biPlanes), 1);
        QCOMPARE(int(h->biBitCount), 1);
        // 0 is BI_RGB, plain uncompressed pixels.
        QCOMPARE(int(h->biCompression), 0);
    }

    // A 24-bit picture has no colour table: GetPal gives none and SetPal
    // writes none, both without a word; its pixel rows are still there.
    void truecolourPictureIsSilent_data() { bothClasses_data(); }
    void truecolourPictureIsSilent()
    {
        QFETCH(bool, widget);
        Subject s(widget);
        QImage picture(5, 2, QImage::Format_BGR888);
        picture.fill(QColor(10, 20, 30));
        s.Picture() = picture;
        QVERIFY(s.GetPal() == nullptr);
        tagRGBQUAD pal[2] = {{1, 1, 1, 0}, {2, 2, 2, 0}};
        s.SetPal(pal);
        // The palette handed to SetPal has real entries, so an unchanged picture shows that the
        // call ignored them.
        QCOMPARE(s.Picture(), picture);
        Block<unsigned char> bits(s.GetBits());
        QVERIFY(bits);
        // The fill colour is red 10, green 20, blue 30, and a 24-bit DIB stores blue, green, red,
        // so byte 0 is 30 and byte 2 is 10.
        QCOMPARE(int(bits.get()[0]), 30);  // blue first
        QCOMPARE(int(bits.get()[2]), 10);
        std::unique_ptr<BITMAPINFOHEADER> h(s.GetBMIH());
        QCOMPARE(int(h->biBitCount), 24);
        QCOMPARE(int(h->biSizeImage), 2 * 16);  // 15 bytes padded to 16
        QVERIFY(seam::asked().empty());
    }

    // A picture the calls cannot describe (none at all, or a format with no
    // DIB counterpart) has nothing to exchange: every call gives nothing or
    // changes nothing, and none shows a message.
    void undescribablePictureIsSilent_data()
    {
        QTest::addColumn<bool>("widget");
        QTest::addColumn<QImage>("picture");
        QImage grey(8, 8, QImage::Format_Grayscale8);
        grey.fill(200);
        // Differs from the BGR888 picture of truecolourPictureIsSilent only in the order of the
        // colour bytes, and that alone puts it among the formats that are not exchanged.
        QImage rgb(8, 8, QImage::Format_RGB888);
        rgb.fill(QColor(1, 2, 3));
        for (bool widget : {true, false}) {
            const char *name = widget ? "TBitImage" : "TBitBitmap";
            QTest::addRow("%s none", name) << widget << QImage();
            QTest::addRow("%s 8-bit grey", name) << widget << grey;
            QTest::addRow("%s RGB888", name) << widget << rgb;
        }
    }
    void undescribablePictureIsSilent()
    {
        QFETCH(bool, widget);
        QFETCH(QImage, picture);
        Subject s(widget);
        s.Picture() = picture;
        QVERIFY(s.GetBits() == nullptr);
        QVERIFY(s.GetPal() == nullptr);
        // Large enough for the biggest picture in the rows: 8 rows of 8 three-byte pixels are 192
        // bytes.
        unsigned char bits[256] = {};
        s.SetBits(bits);
        tagRGBQUAD pal[256] = {};
        s.SetPal(pal);
        QCOMPARE(s.Picture(), picture);
        std::unique_ptr<BITMAPINFOHEADER> h(s.GetBMIH());
        // Unlike the other getters, GetBMIH still returns a block here. A bit count of 0, not a
        // null pointer, tells the caller that the picture cannot be described.
        QVERIFY(h);
        QCOMPARE(int(h->biSize), 40);
        QCOMPARE(int(h->biBitCount), 0);
        QCOMPARE(int(h->biSizeImage), 0);
        QCOMPARE(Captions(), QStringList());
    }

    // A picture the calls can describe still reports a failed step under its
    // own caption and goes on: here the pixel block is missing.
    void failedWriteIsReported_data() { bothClasses_data(); }
    void failedWriteIsReported()
    {
        QFETCH(bool, widget);
        Subject s(widget);
        // Indexed8 is a format the calls support, so the null block is the only cause left for the
        // failure.
        s.Picture() = QImage(4, 4, QImage::Format_Indexed8);
        s.Picture().setColorTable({qRgb(0, 0, 0)});
        s.SetBits(nullptr);
        // Exactly one message is expected; its caption joins the class prefix, the method and the
        // step that failed.
        QCOMPARE(Captions(), QStringList{s.Prefix() + "SetBits - SetDIBits"});
        const AskedMessage &m = seam::asked().front();
        QCOMPARE(m.icon, MsgIcon::Information);
        QCOMPARE(m.buttons, MsgButtons::Ok);
        QVERIFY(!m.text.isEmpty());
    }

    // The second column is the caption each class uses when ShowError is given a null one.
    void showErrorUsesLastError_data()
    {
        QTest::addColumn<bool>("widget");
        QTest::addColumn<QString>("fallback");
        QTest::newRow("TBitImage") << true << QStringLiteral("GetLastError- BitImage");
        QTest::newRow("TBitBitmap") << false << QStringLiteral("GetLastError- BitBitmap");
    }
    void showErrorUsesLastError()
    {
        QFETCH(bool, widget);
        QFETCH(QString, fallback);
        Subject s(widget);
        // Set right before each call, since other library calls may change errno. Two different
        // codes show that the text is taken afresh each time and not kept from the first call.
        errno = ENOENT;
        s.ShowError(nullptr);
        errno = EACCES;
        s.ShowError("Caption");
        QCOMPARE(Captions(), QStringList({fallback, QStringLiteral("Caption")}));
        QCOMPARE(seam::asked()[0].text, QString::fromLocal8Bit(std::strerror(ENOENT)));
        QCOMPARE(seam::asked()[1].text, QString::fromLocal8Bit(std::strerror(EACCES)));
        QCOMPARE(seam::asked()[0].icon, MsgIcon::Information);
    }

    void registerPutsImageOnCustomPage()
    {
        // Called twice on purpose: the second call must add neither another "Custom" page nor a
        // second entry for the class.
        Bitimage::Register();
        Bitimage::Register();
        const QList<PalettePage> &pages = RegisteredPalette();
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages[0].name, QStringLiteral("Custom"));
        QCOMPARE(pages[0].classes.size(), 1);
        // Compares addresses: a class has one static meta-object, so the pointer identifies it.
        QCOMPARE(pages[0].classes[0], &TBitImage::staticMetaObject);
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_MAIN(BitImageTest)
#include "bitimage_test.moc"

