#pragma once
// Raw access to the pixel rows and colour table of a picture held in the
// device-independent bitmap layout: rows top first, each padded to 4 bytes,
// a colour table of up to 256 entries.
//
// TBitImage is a widget that shows its picture; TBitBitmap is a bitmap
// object. Blocks returned by GetBits and GetPal come from malloc and are
// released by the caller with free; GetBMIH's copy comes from a non-throwing
// new and is released with delete.

#include <QImage>
#include <QWidget>
#include <cstdint>

struct BITMAPINFOHEADER {  // 40 bytes, the layout the pixel blocks follow
    uint32_t biSize;
    int32_t biWidth;
    int32_t biHeight;  // positive: stored bottom-up
    uint16_t biPlanes;
    uint16_t biBitCount;
    uint32_t biCompression;
    uint32_t biSizeImage;
    int32_t biXPelsPerMeter;
    int32_t biYPelsPerMeter;
    uint32_t biClrUsed;
    uint32_t biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40, "header must be 40 bytes");

struct tagRGBQUAD {
    uint8_t rgbBlue;
    uint8_t rgbGreen;
    uint8_t rgbRed;
    uint8_t rgbReserved;
};

class TBitImage : public QWidget {
    Q_OBJECT
public:
    explicit TBitImage(QWidget *owner);

    QImage &Picture() { return picture_; }
    const QImage &Picture() const { return picture_; }

    void ShowError(const char *text);
    unsigned char *GetBits();
    void SetBits(unsigned char *bits);
    tagRGBQUAD *GetPal();
    void SetPal(tagRGBQUAD *pal);
    BITMAPINFOHEADER *GetBMIH();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void Refresh();

    QImage picture_;
};

class TBitBitmap {
public:
    TBitBitmap();

    QImage &Picture() { return picture_; }
    const QImage &Picture() const { return picture_; }

    void ShowError(const char *text);
    unsigned char *GetBits();
    void SetBits(unsigned char *bits);
    tagRGBQUAD *GetPal();
    void SetPal(tagRGBQUAD *pal);
    BITMAPINFOHEADER *GetBMIH();

private:
    QImage picture_;
};

namespace Bitimage {
// Puts TBitImage on the designer's palette page "Custom" (ComponentRegistry.h).
// Only a designer integration calls it; the editor never does.
void Register();
}
