#include "formats/SourceFormat.h"

#include <algorithm>
#include <cstring>

#include "formats/FormatRegistry.h"
#include "formats/SourceOptions.h"
#include "formats/SourceReader.h"
#include "formats/SourceScanner.h"
#include "formats/SourceWriter.h"

namespace rastrel {

namespace {

WriteResult WriteC(const Font &font, const OptionValues &options)
{
    SourceStyle style;
    std::string error;
    if (!SourceStyleFrom(options, style, error))
        return WriteFailure(error);
    return WriteCArray(font, style);
}

WriteResult WriteAsm(const Font &font, const OptionValues &options)
{
    SourceStyle style;
    std::string error;
    if (!SourceStyleFrom(options, style, error))
        return WriteFailure(error);
    return WriteAsmBytes(font, style);
}

std::optional<ByteLayout> SourceLayout(const OptionValues &options)
{
    SourceStyle style;
    std::string error;
    SourceStyleFrom(options, style, error);
    return style.layout;
}

// Source has no magic: a file whose start is text (no NUL byte, which raw
// fonts nearly always hold) with at least a glyph's worth of numbers in the
// braces of a typed C array, or in an assembler byte list, is taken for one. A raw font
// of printable bytes seldom is such text, and text that is no source
// (a script, a README) seldom holds such a list.
constexpr size_t kSourceHead = 64 * 1024;
constexpr size_t kGlyphNumbers = 8;

bool StartsAsText(const uint8_t *data, size_t size)
{
    return size > 0 && std::memchr(data, 0, std::min(size, kSourceHead)) == nullptr;
}

bool LooksLikeC(const uint8_t *data, size_t size)
{
    if (!StartsAsText(data, size))
        return false;
    const SourceFile file = ScanC(data, std::min(size, kSourceHead));
    return std::any_of(file.arrays.begin(), file.arrays.end(), [](const SourceArray &array) {
        return array.braced && !array.type.empty() && array.values.size() >= kGlyphNumbers;
    });
}

bool LooksLikeAsm(const uint8_t *data, size_t size)
{
    if (!StartsAsText(data, size))
        return false;
    const SourceFile file = ScanAsm(data, std::min(size, kSourceHead));
    return std::any_of(file.arrays.begin(), file.arrays.end(),
                       [](const SourceArray &array) { return array.values.size() >= kGlyphNumbers; });
}

// The options both take, in the order the dialogs show them; `extra` are
// the writer's own, after the layout.
std::vector<OptionInfo> SourceOptions(const std::vector<OptionInfo> &extra)
{
    std::vector<OptionInfo> options = {ArrayNameOption(), ScanOption(OptionSide::Write),
                                       BitOrderOption(OptionSide::Write)};
    options.insert(options.end(), extra.begin(), extra.end());
    const std::vector<OptionInfo> rest = {InvertOption(OptionSide::Write),
                                          BinaryOption(),
                                          CodesOption(),
                                          WriteFirstCodeOption(),
                                          ReadArrayNameOption(),
                                          ScanOption(OptionSide::Read),
                                          BitOrderOption(OptionSide::Read),
                                          InvertOption(OptionSide::Read),
                                          CountOption(),
                                          TakeFromOption()};
    options.insert(options.end(), rest.begin(), rest.end());
    return options;
}

}  // namespace

const FormatDescriptor &CSourceFormat()
{
    static const FormatDescriptor format = [] {
        FormatDescriptor f;
        f.name = "c";
        f.description = "C source";
        f.extensions = {".c", ".h"};
        f.content = LooksLikeC;
        f.read = ReadCSourceFile;
        f.write = WriteC;
        f.layout = SourceLayout;
        f.options = SourceOptions({ProgmemOption(), StorageOption(), CStandardOption()});
        return f;
    }();
    return format;
}

const FormatDescriptor &AsmSourceFormat()
{
    static const FormatDescriptor format = [] {
        FormatDescriptor f;
        f.name = "asm";
        f.description = "Assembler source";
        f.extensions = {".s", ".asm", ".inc"};
        f.content = LooksLikeAsm;
        f.read = ReadAsmSourceFile;
        f.write = WriteAsm;
        f.layout = SourceLayout;
        f.options = SourceOptions({AsmSyntaxOption()});
        // A label cannot be a word of the written file either: a usage
        // error, found before anything is read.
        for (OptionInfo &option : f.options)
            if (option.name == "name" && option.side == OptionSide::Write) {
                option.test = IsAsmLabelName;
                option.reason = AsmLabelProblem;
            }
        return f;
    }();
    return format;
}

}  // namespace rastrel
