#pragma once
// FontFormats: every reader and writer by format, and the file end of an
// export, for the window and the command line alike.

#include <string>

#include "core/FontFormat.h"

namespace rastrel {

ReadResult ReadFont(FormatId format, const uint8_t *data, size_t size, const ReadOptions &options);
WriteResult WriteFont(FormatId format, const Font &font, const WriteOptions &options);

// The font in `format` (a PSF font gzip-compressed when the name ends in
// ".gz"), written through the safe replacing write: a failure of either step
// leaves the file as it was. False with the reason.
bool ExportFontFile(const std::string &path, FormatId format, const Font &font, const WriteOptions &options,
                    std::string &error);

}  // namespace rastrel
