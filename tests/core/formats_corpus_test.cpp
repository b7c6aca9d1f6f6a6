// The fuzzers' seed inputs and every input a fuzzer ever found to fail
// (fuzz/corpus/<reader>/, fuzz/regressions/<reader>/), read with the same
// option sets the fuzzers use: each gives a font or a one-line reason.

#include <gtest/gtest.h>

#include <filesystem>

#include "formats/FormatRegistry.h"
#include "fuzz/FuzzCheck.h"
#include "support/FileBytes.h"
#include "support/FontSamples.h"

using namespace rastrel;
using testsupport::Bytes;

namespace {

namespace fs = std::filesystem;

// Gathers the regular files lying directly in the reader's folder under both parents; subfolders
// are not entered, and the order is whatever the file system gives.
std::vector<fs::path> Inputs(const std::string &reader)
{
    std::vector<fs::path> files;
    for (const char *folder : {"corpus", "regressions"}) {
        const fs::path dir = fs::path(FUZZ_DIR) / folder / reader;
        // A reader may lack either folder: directory_iterator would throw on a missing one, so it
        // is skipped and adds no files.
        if (fs::is_directory(dir))
            for (const auto &entry : fs::directory_iterator(dir))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
    }
    return files;
}

class FuzzInputs : public ::testing::TestWithParam<const FormatDescriptor *> {};

TEST_P(FuzzInputs, AnswerWithAFontOrOneLine)
{
    const FormatDescriptor &format = *GetParam();
    const auto files = Inputs(format.name);
    EXPECT_FALSE(files.empty()) << "no seed inputs for " << format.name;
    // Counts successful reads, not files: one file that reads under two option sets adds two.
    int fonts = 0;
    for (const fs::path &file : files) {
        const Bytes bytes = testsupport::FileBytes(file);
        for (const OptionValues &options : fuzz::OptionSets()) {
            const ReadResult read = ReadFont(format, bytes.data(), bytes.size(), options);
            if (read.ok) {
                ++fonts;
                // A refusal is a valid answer here, but a font that is given must have one of the
                // two supported sizes.
                EXPECT_TRUE(read.font.count == 96 || read.font.count == 256) << file;
            } else {
                EXPECT_FALSE(read.error.empty()) << file;
                EXPECT_EQ(read.error.find('\n'), std::string::npos) << file << ": " << read.error;
            }
        }
    }
    // Without this, a reader that refused every input with a tidy one-line reason would pass the
    // loop above.
    EXPECT_GT(fonts, 0) << "no seed input of " << format.name << " reads";
}

// Every readable format has seeds (fuzz/corpus/<name>/) for its fuzzer.
std::vector<const FormatDescriptor *> Readable()
{
    std::vector<const FormatDescriptor *> formats;
    for (const FormatDescriptor *format : AllFormats())
        if (format->Readable())
            formats.push_back(format);
    return formats;
}

// The format's name becomes the test's suffix, so it must be unique and hold only letters, digits
// and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Readers, FuzzInputs, ::testing::ValuesIn(Readable()),
                         [](const auto &info) { return info.param->name; });

}  // namespace
