/*
 * Hands the BDF text's bytes to the core's reader with options for 256 glyphs from code 0.
 */
#include "formats/BdfOracle.h"

#include "core/BdfFormat.h"

namespace testsupport {

rastrel::ReadResult ReadBdfCodes0To255(const std::string &bdf)
{
    rastrel::ReadOptions options;
    options.count = 256;
    options.firstCode = 0;
    return rastrel::ReadBdf(reinterpret_cast<const uint8_t *>(bdf.data()), bdf.size(), options);
}

}  // namespace testsupport
