#include "core/DocumentFiles.h"

#include "core/FontFile.h"

namespace rastrel {

bool LoadFontDocument(FontDocument &doc, const std::string &path, int32_t size, std::string *reason)
{
    if (size != 768 && size != 2048)
        return false;
    // Read aside first, so a file that cannot be read leaves the old font.
    std::array<uint8_t, kFontBufSize> bytes{};
    if (!ReadFontFile(path.c_str(), bytes.data(), size, reason))
        return false;
    doc.FontBuf = bytes;
    doc.CurChr = 0;
    doc.MarkedChr = 1;
    doc.ChrCount = size == 768 ? 96 : 256;
    doc.Unicode.clear();  // a raw file has no table
    doc.FileName = path;
    doc.Format = SaveFormat{};
    SelectOne(doc);
    return true;
}

bool WriteFontDocument(const FontDocument &doc, std::string *reason)
{
    return WriteFontFile(doc.FileName.c_str(), doc.FontBuf.data(), kGlyphBytes * doc.ChrCount, reason);
}

}  // namespace rastrel
