// The pictures the window shows at scale 1, as start-up gets them: the
// pixels baked in at build time, beside the same pictures decoded from PNG
// files in a Qt resource (the other way a program ships its pictures). The
// PNGs are made from the baked pictures before the timing and decoded from
// memory, as a compiled-in resource is.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <vector>

#include "WindowBench.h"
#include "window/pictures/BakedPictures.h"
#include "window/pictures/PictureArt.h"

namespace {

std::vector<QImage> Baked()
{
    std::vector<QImage> pictures;
    for (int n = 1; n <= kButtonPictureCount; ++n)
        pictures.push_back(BakedButtonPicture(n));
    for (int index : {0, 1})
        pictures.push_back(BakedModeSwitch(index));
    return pictures;
}

// What each picture costs until the window can draw it: a pixmap of it.
void BM_BakedPictures(benchmark::State &state)
{
    for (auto _ : state) {
        for (const QImage &picture : Baked())
            benchmark::DoNotOptimize(QPixmap::fromImage(picture));
    }
}
BENCHMARK(BM_BakedPictures);

void BM_PngResourcePictures(benchmark::State &state)
{
    std::vector<QByteArray> files;
    for (const QImage &picture : Baked()) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        files.push_back(png);
    }
    for (auto _ : state) {
        for (const QByteArray &png : files)
            benchmark::DoNotOptimize(QPixmap::fromImage(QImage::fromData(png, "PNG")));
    }
}
BENCHMARK(BM_PngResourcePictures);

}  // namespace

int main(int argc, char **argv) { return benchsupport::RunWithApplication(argc, argv); }
