// Reads pixels from a screenshot (binary PPM) for the end-to-end test.
//
//   shot_probe pixel <shot.ppm> <x> <y>
//       prints "r g b" of the pixel
//   shot_probe thumbs <shot.ppm> <font> <count> <x0> <y0>
//       checks that the character map whose client origin is (x0, y0) shows
//       the first <count> glyphs of <font>: ink black, paper white, 2 x 2
//       blocks on an 18-pixel pitch; prints the first mismatch

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Answers questions about a screenshot from the command line: the colour of one pixel, or whether
// a block of glyph thumbnails matches a font file. The main function loads the picture into a Shot
// with ReadPpm, then prints the pixel or hands the Shot and the font bytes to CheckThumbs. The
// exit code is 0 for success, 1 for a mismatch and 2 for bad arguments or input.
struct Shot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // Rows follow each other without padding, three bytes to a pixel. There is no range check
    // here, so x and y must lie inside the picture.
    const unsigned char *At(int x, int y) const { return &rgb[3 * (size_t(y) * width + x)]; }
};

bool ReadPpm(const char *path, Shot &shot)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxval = 0;
    in >> magic >> shot.width >> shot.height >> maxval;
    // Takes the single whitespace byte after the maximum value; left in place, it would shift the
    // colours by one byte.
    in.get();
    if (magic != "P6" || maxval != 255 || shot.width <= 0 || shot.height <= 0)
        return false;
    shot.rgb.resize(size_t(shot.width) * shot.height * 3);
    in.read(reinterpret_cast<char *>(shot.rgb.data()), std::streamsize(shot.rgb.size()));
    // False when the file held fewer pixel bytes than its header promised.
    return bool(in);
}

int CheckThumbs(const Shot &shot, const std::vector<unsigned char> &font, int count, int x0, int y0)
{
    for (int c = 0; c < count; ++c)
        for (int r = 0; r < 8; ++r)
            for (int k = 0; k < 8; ++k) {
                const bool ink = (font[8 * c + r] >> (7 - k)) & 1;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) {
                        // Character 33 is column 1, row 1 of the map; its font pixel k = 3 with dx
                        // = 1 lands at x0 + 10 + 18 + 6 + 1 = x0 + 35.
                        const int x = x0 + 10 + 18 * (c % 32) + 2 * k + dx;
                        const int y = y0 + 190 + 18 * (c / 32) + 2 * r + dy;
                        if (x >= shot.width || y >= shot.height) {
                            std::printf("character %d lies outside the screenshot\n", c);
                            return 1;
                        }
                        const unsigned char *p = shot.At(x, y);
                        const int want = ink ? 0 : 255;
                        if (p[0] != want || p[1] != want || p[2] != want) {
                            std::printf("character %d row %d column %d at (%d,%d) is %d %d %d, expected %s\n", c, r,
                                        k, x, y, p[0], p[1], p[2], ink ? "ink" : "paper");
                            return 1;
                        }
                    }
            }
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    Shot shot;
    if (argc >= 3 && !ReadPpm(argv[2], shot)) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 2;
    }
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "pixel" && argc == 5) {
        const int x = std::atoi(argv[3]), y = std::atoi(argv[4]);
        if (x < 0 || y < 0 || x >= shot.width || y >= shot.height)
            return 2;
        const unsigned char *p = shot.At(x, y);
        std::printf("%d %d %d\n", p[0], p[1], p[2]);
        return 0;
    }
    if (mode == "thumbs" && argc == 7) {
        std::ifstream in(argv[3], std::ios::binary);
        // The extra parentheses keep this from being parsed as a function declaration.
        std::vector<unsigned char> font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const int count = std::atoi(argv[4]);
        if (int(font.size()) < 8 * count) {
            std::fprintf(stderr, "%s is too short\n", argv[3]);
            return 2;
        }
        return CheckThumbs(shot, font, count, std::atoi(argv[5]), std::atoi(argv[6]));
    }
    std::fprintf(stderr, "usage: shot_probe pixel <ppm> <x> <y> | thumbs <ppm> <font> <count> <x0> <y0>\n");
    return 2;
}
