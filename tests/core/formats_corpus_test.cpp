// The fuzzers' seed inputs and every input a fuzzer ever found to fail
// (fuzz/corpus/<reader>/, fuzz/regressions/<reader>/), read with the same
// option sets the fuzzers use: each gives a font or a one-line reason.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/BdfFormat.h"
#include "core/PsfFormat.h"
#include "core/RawFormat.h"
#include "fuzz/FuzzCheck.h"
#include "support/FileBytes.h"
#include "support/FontSamples.h"

using namespace rastrel;
using testsupport::Bytes;

namespace {

namespace fs = std::filesystem;

// Runs the raw, PSF and BDF readers over files on disk to pin down their contract: a font of 96 or
// 256 characters, or an error of one line. Inputs gathers the files from the two folders named
// after the reader, and the test reads each file once per option set. A folder that does not exist
// adds nothing, so a reader without regressions still runs.
std::vector<fs::path> Inputs(const std::string &reader)
{
    std::vector<fs::path> files;
    for (const char *folder : {"corpus", "regressions"}) {
        const fs::path dir = fs::path(FUZZ_DIR) / folder / reader;
        if (fs::is_directory(dir))
            for (const auto &entry : fs::directory_iterator(dir))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
    }
    return files;
}

// The name is both the folder to search and the test's suffix; the function pointer lets one test
// body serve all three readers.
struct Reader {
    const char *name;
    ReadResult (*read)(const uint8_t *, size_t, const ReadOptions &);
};

class FuzzInputs : public ::testing::TestWithParam<Reader> {};

TEST_P(FuzzInputs, AnswerWithAFontOrOneLine)
{
    const auto files = Inputs(GetParam().name);
    // Without this check a wrong FUZZ_DIR would leave the loop empty.
    EXPECT_FALSE(files.empty()) << "no seed inputs for " << GetParam().name;
    int fonts = 0;
    for (const fs::path &file : files) {
        const Bytes bytes = testsupport::FileBytes(file);
        for (const ReadOptions &options : fuzz::OptionSets()) {
            const ReadResult read = GetParam().read(bytes.data(), bytes.size(), options);
            if (read.ok) {
                ++fonts;
                EXPECT_TRUE(read.font.count == 96 || read.font.count == 256) << file;
            } else {
                EXPECT_FALSE(read.error.empty()) << file;
                EXPECT_EQ(read.error.find('\n'), std::string::npos) << file << ": " << read.error;
            }
        }
    }
    // Refusals alone would satisfy the loop, so at least one read must succeed.
    EXPECT_GT(fonts, 0) << "no seed input of " << GetParam().name << " reads";
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzInputs,
                         ::testing::Values(Reader{"raw", ReadRaw}, Reader{"psf", ReadPsf}, Reader{"bdf", ReadBdf}),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
