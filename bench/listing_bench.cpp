// Listing a folder of 10,000 files, half of them fonts, under the browser's
// filter entries, beside the cheapest honest baseline: reading the same
// folder's entries and sizes with std::filesystem.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "core/FontListing.h"
#include "support/ScratchDir.h"

using namespace rastrel;

namespace {

namespace fs = std::filesystem;

// Made once per run: 5,000 fonts (768 and 2048 bytes) and 5,000 other files.
const std::string &Folder()
{
    // Removed with its files when the program exits, however it exits normally.
    static const testsupport::ScratchDir scratch("rastrel-listing-bench");
    static const std::string dir = [] {
        const std::string &d = scratch.Path();
        const std::string font96(768, '\x55'), font256(2048, '\x55'), other(1000, 'x');
        for (int i = 0; i < 10000; ++i) {
            const bool font = i % 2 == 0;
            const std::string name = d + "/f" + std::to_string(i) + (font ? ".fnt" : ".txt");
            const std::string &bytes = font ? (i % 4 == 0 ? font96 : font256) : other;
            std::ofstream(name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        return d;
    }();
    return dir;
}

void BM_FilesystemBaseline(benchmark::State &state)
{
    const std::string &dir = Folder();
    for (auto _ : state) {
        std::uintmax_t total = 0;
        size_t files = 0;
        for (const fs::directory_entry &e : fs::directory_iterator(dir)) {
            if (e.is_regular_file()) {
                total += e.file_size();
                ++files;
            }
        }
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(files);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}

void BM_ListFontFiles(benchmark::State &state)
{
    const std::string &dir = Folder();
    const int filter = static_cast<int>(state.range(0));
    size_t listed = 0;
    for (auto _ : state) {
        auto entries = ListFontFiles(dir, filter);
        listed = entries.size();
        benchmark::DoNotOptimize(entries);
    }
    state.counters["listed"] = static_cast<double>(listed);
    state.SetItemsProcessed(state.iterations() * 10000);
}

}  // namespace

BENCHMARK(BM_FilesystemBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListFontFiles)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
