// Saves one of two fonts over the same file again and again, until killed.
// Used by the crash-safety test: after a kill at any moment the file must
// hold one of the two fonts whole.
//
// usage: save_loop <path> <seed>; writes "ready\n" to stdout after the first save.

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/FontFile.h"

using namespace rastrel;

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    const unsigned seed = static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10));
    std::vector<uint8_t> fonts[2] = {std::vector<uint8_t>(2048), std::vector<uint8_t>(2048)};
    for (int i = 0; i < 2048; ++i) {
        fonts[0][i] = static_cast<uint8_t>(i * 7 + seed);
        fonts[1][i] = static_cast<uint8_t>(~(i * 13 + seed));
    }
    for (unsigned long n = 0;; ++n) {
        if (!WriteFontFile(argv[1], fonts[n & 1].data(), 2048))
            return 1;
        if (n == 0) {
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
        }
    }
}
