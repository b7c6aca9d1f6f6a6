/*
 * ReadAs and WriteAs look the format up through Format on each call, so a misspelt name throws
 * instead of coming back as a failed result. Options builds the settings that both accept.
 */
#pragma once
// Reading and writing through the registry by format name, for the format tests.

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

#include "formats/FormatRegistry.h"
#include "support/FontSamples.h"

namespace testsupport {

inline rastrel::OptionValues Options(std::initializer_list<std::pair<std::string, std::string>> values)
{
    rastrel::OptionValues options;
    for (const auto &[name, value] : values)
        options.Set(name, value);
    return options;
}

// Hands out the registry's own descriptor by reference. The null check comes first because the
// callers dereference the result at once.
inline const rastrel::FormatDescriptor &Format(const char *name)
{
    const rastrel::FormatDescriptor *format = rastrel::FormatByName(name);
    if (format == nullptr)
        throw std::runtime_error(std::string("no format ") + name);
    return *format;
}

inline rastrel::ReadResult ReadAs(const char *format, const Bytes &bytes, const rastrel::OptionValues &options = {})
{
    return rastrel::ReadFont(Format(format), bytes.data(), bytes.size(), options);
}

inline rastrel::WriteResult WriteAs(const char *format, const rastrel::Font &font,
                                    const rastrel::OptionValues &options = {})
{
    return rastrel::WriteFont(Format(format), font, options);
}

}  // namespace testsupport
