#include "formats/SourceFormat.h"

#include <algorithm>

#include "formats/FormatRegistry.h"
#include "formats/SourceOptions.h"
#include "formats/SourceReader.h"
#include "formats/SourceScanner.h"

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

// Source has no magic: a file whose start is text holding an array (C) or
// a byte list (assembler) is taken for one. A raw font is seldom text.
constexpr size_t kSourceHead = 4096;

bool StartsAsText(const uint8_t *data, size_t size)
{
    if (size == 0)
        return false;
    for (size_t i = 0; i < std::min(size, kSourceHead); ++i)
        if (data[i] < 0x20 && data[i] != '\t' && data[i] != '\n' && data[i] != '\r' && data[i] != '\f')
            return false;
    return true;
}

bool LooksLikeC(const uint8_t *data, size_t size)
{
    return StartsAsText(data, size) && !ScanC(data, std::min(size, kSourceHead)).arrays.empty();
}

bool LooksLikeAsm(const uint8_t *data, size_t size)
{
    return StartsAsText(data, size) && !ScanAsm(data, std::min(size, kSourceHead)).arrays.empty();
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
                                          ReadFirstCodeOption()};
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
        f.options = SourceOptions({ProgmemOption()});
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
        return f;
    }();
    return format;
}

}  // namespace rastrel
