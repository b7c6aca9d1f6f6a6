/*
 * Routes a font to the reader or writer of its format, and adds the file step for exports. Limits
 * that hold for every format are checked here before the dispatch, so the single readers and
 * writers are reached only with input that passed them. Failures travel back as results carrying a
 * reason, which the export hands on through its error argument.
 */
#include "pictures/FontFormats.h"

#include "core/BdfFormat.h"
#include "core/FontFile.h"
#include "core/PsfFormat.h"
#include "core/RawFormat.h"
#include "core/SourceFormat.h"
#include "pictures/SheetFormat.h"

namespace rastrel {

ReadResult ReadFont(FormatId format, const uint8_t *data, size_t size, const ReadOptions &options)
{
    // A file of exactly the limit still passes. The shift by 20 turns bytes into the megabytes of
    // the message.
    if (size > kMaxInputBytes)
        return ReadFailure("the file is larger than " + std::to_string(kMaxInputBytes >> 20) +
                           " MB, larger than any font");
    switch (format) {
    case FormatId::Raw: return ReadRaw(data, size, options);
    case FormatId::Psf: return ReadPsf(data, size, options);
    case FormatId::Bdf: return ReadBdf(data, size, options);
    // Both picture formats share a reader that tells them apart by the data's first bytes, so a
    // BMP opened as PNG still reads.
    case FormatId::Png:
    case FormatId::Bmp: return ReadSheet(data, size, options);
    case FormatId::C:
    case FormatId::Asm: break;
    }
    return ReadFailure(std::string(Info(format).description) + " cannot be read, only written");
}

WriteResult WriteFont(FormatId format, const Font &font, const WriteOptions &options)
{
    if (font.count != 96 && font.count != 256)
        return WriteFailure("a font has 96 or 256 characters, not " + std::to_string(font.count));
    // With no default case, a value outside the enumeration drops to the failure below.
    switch (format) {
    case FormatId::Raw: return WriteRaw(font, options);
    case FormatId::Psf: return WritePsf(font, options);
    case FormatId::Bdf: return WriteBdf(font, options);
    case FormatId::C: return WriteCSource(font, options);
    case FormatId::Asm: return WriteAsmSource(font, options);
    case FormatId::Png:
    case FormatId::Bmp: return WriteSheet(font, options, format);
    }
    return WriteFailure("unknown format");
}

bool ExportFontFile(const std::string &path, FormatId format, const Font &font, const WriteOptions &options,
                    std::string &error)
{
    // A copy, because the caller's options are const. The name can only turn compression on; a
    // flag the caller already set stays set.
    WriteOptions fileOptions = options;
    if (format == FormatId::Psf && IsGzipName(path))
        fileOptions.gzip = true;
    const WriteResult written = WriteFont(format, font, fileOptions);
    // Returns before the file is touched, so a font that cannot be encoded leaves an existing file
    // alone.
    if (!written.ok) {
        error = written.error;
        return false;
    }
    return WriteFileAtomically(path.c_str(), written.bytes.data(), written.bytes.size(), &error);
}

}  // namespace rastrel
