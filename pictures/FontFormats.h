#pragma once
// FontFormats: every reader and writer by format, and the file ends of an
// import or export, for the window and the command line alike.

#include <optional>
#include <string>

#include "core/FontFormat.h"

namespace rastrel {

ReadResult ReadFont(FormatId format, const uint8_t *data, size_t size, const ReadOptions &options);
WriteResult WriteFont(FormatId format, const Font &font, const WriteOptions &options);

// Reads the file (at most kMaxInputBytes) and the font in it, in `format` or,
// when none is given, the one its name or content shows. Errors carry no
// file name; `detected` gets the format used.
ReadResult ImportFontFile(const std::string &path, std::optional<FormatId> format, const ReadOptions &options,
                          FormatId *detected = nullptr);

// The font in `format` (a PSF font gzip-compressed when the name ends in
// ".gz"), written through the safe replacing write: a failure of either step
// leaves the file as it was. False with the reason.
bool ExportFontFile(const std::string &path, FormatId format, const Font &font, const WriteOptions &options,
                    std::string &error);

}  // namespace rastrel
