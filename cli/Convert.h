#pragma once
// Convert: `rastrel convert`, one file to another or many into a folder,
// once the command line has been parsed.

#include <string>
#include <utility>
#include <vector>

#include "formats/FormatRegistry.h"

namespace rastrel::cli {

struct ConvertRequest {
    const FormatDescriptor *from = nullptr;  // --from; null: from each input's name or content
    const FormatDescriptor *to = nullptr;    // --to; null: from the output's name
    std::string outputDir;                   // --output-dir: many inputs, one folder
    // The format options given, in order: an option of that name (any format's)
    // and the text given; each is checked against the formats converted.
    std::vector<std::pair<const OptionInfo *, std::string>> given;
    // The same given as --in-NAME: for the input alone, where the output's
    // format takes an option of that name too.
    std::vector<std::pair<const OptionInfo *, std::string>> givenForInput;
};

// Converts INPUT OUTPUT, or with an output folder every INPUT; the exit status.
int RunConvert(const ConvertRequest &request, const std::vector<std::string> &positional);

// The name an input gets in the output folder: its own without the
// extension of its format (or its last one), with `to`'s usual extension
// for these write options (UsualExtension).
std::string OutputName(const std::string &input, const FormatDescriptor &to, const OptionValues &writeOptions = {});

}  // namespace rastrel::cli
