#include "formats/FormatRegistry.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "core/FontFile.h"

namespace rastrel {

// Each format's descriptor lives in its own file.
// (The table below lists them; a new format adds one line there.)

namespace {

const std::vector<const FormatDescriptor *> &Table()
{
    static const std::vector<const FormatDescriptor *> table = {
    };
    return table;
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char &c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool EndsWith(std::string_view text, std::string_view tail)
{
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// Decimal, or hexadecimal with 0x as dumps give offsets; never octal. A
// leading minus for options that move things left or up.
bool ParseInteger(const std::string &text, int64_t &number)
{
    if (text.size() > 1 && text[0] == '-' && text[1] != '-') {
        if (!ParseInteger(text.substr(1), number))
            return false;
        number = -number;
        return true;
    }
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::string digits = hex ? text.substr(2) : text;
    if (digits.empty() || digits.size() > 18)
        return false;
    int64_t value = 0;
    for (char c : digits) {
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                          : hex && std::isxdigit(static_cast<unsigned char>(c))
                              ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                              : -1;
        if (digit < 0)
            return false;
        value = value * (hex ? 16 : 10) + digit;
    }
    number = value;
    return true;
}

}  // namespace

std::string OptionValues::Text(const std::string &name, const std::string &fallback) const
{
    const auto found = values_.find(name);
    return found == values_.end() ? fallback : found->second;
}

std::optional<int64_t> OptionValues::Integer(const std::string &name) const
{
    const auto found = values_.find(name);
    int64_t number = 0;
    if (found == values_.end() || !ParseInteger(found->second, number))
        return std::nullopt;
    return number;
}

int64_t OptionValues::Integer(const std::string &name, int64_t fallback) const
{
    return Integer(name).value_or(fallback);
}

bool ParseOptionValue(const OptionSpec &spec, const std::string &text, std::string &value, std::string &error)
{
    switch (spec.kind) {
    case OptionKind::Flag:
        value.clear();
        return true;
    case OptionKind::Integer: {
        int64_t number = 0;
        if (!ParseInteger(text, number) || number < spec.low || number > spec.high) {
            error = "--" + spec.name + " takes a number from " + std::to_string(spec.low) + " to " +
                    std::to_string(spec.high) + ", not \"" + text + "\"";
            return false;
        }
        value = std::to_string(number);
        return true;
    }
    case OptionKind::Choice: {
        if (std::find(spec.choices.begin(), spec.choices.end(), text) == spec.choices.end()) {
            std::string list;
            for (const std::string &choice : spec.choices)
                list += (list.empty() ? "" : "|") + choice;
            error = "--" + spec.name + " takes " + list + ", not \"" + text + "\"";
            return false;
        }
        value = text;
        return true;
    }
    case OptionKind::Text:
        value = text;
        return true;
    }
    return false;
}

const OptionSpec *FormatDescriptor::Option(std::string_view optionName) const
{
    for (const OptionSpec &spec : options)
        if (spec.name == optionName)
            return &spec;
    return nullptr;
}

const std::vector<const FormatDescriptor *> &AllFormats() { return Table(); }

const FormatDescriptor *FormatByName(std::string_view name)
{
    const std::string lower = Lower(name);
    for (const FormatDescriptor *format : Table())
        if (lower == format->name)
            return format;
    return nullptr;
}

const FormatDescriptor *FormatByExtension(std::string_view path)
{
    const std::string lower = Lower(path);
    const FormatDescriptor *best = nullptr;
    size_t bestLength = 0;
    for (const FormatDescriptor *format : Table())
        for (const std::string &ext : format->extensions)
            if (ext.size() > bestLength && lower.size() > ext.size() && EndsWith(lower, ext) &&
                lower[lower.size() - ext.size() - 1] != '/') {
                best = format;
                bestLength = ext.size();
            }
    return best;
}

const FormatDescriptor *FormatByContent(const uint8_t *data, size_t size)
{
    for (const FormatDescriptor *format : Table())
        if (format->content != nullptr && format->content(data, size))
            return format;
    return nullptr;
}

const FormatDescriptor &RawFormat()
{
    const FormatDescriptor *raw = FormatByName("raw");
    if (raw == nullptr)
        std::abort();  // the table always holds the editor's own format
    return *raw;
}

const FormatDescriptor &DetectInputFormat(std::string_view path, const uint8_t *data, size_t size)
{
    if (const FormatDescriptor *byName = FormatByExtension(path); byName != nullptr && byName->Readable())
        return *byName;
    if (const FormatDescriptor *byContent = FormatByContent(data, size))
        return *byContent;
    return RawFormat();
}

std::string NameFilter(const FormatDescriptor &format)
{
    std::string filter = format.description + " (";
    for (size_t i = 0; i < format.extensions.size(); ++i)
        filter += (i ? " *" : "*") + format.extensions[i];
    return filter + ")";
}

std::vector<const OptionSpec *> AllOptions()
{
    std::vector<const OptionSpec *> options;
    for (const FormatDescriptor *format : Table())
        for (const OptionSpec &spec : format->options)
            if (std::none_of(options.begin(), options.end(),
                             [&](const OptionSpec *seen) { return seen->name == spec.name; }))
                options.push_back(&spec);
    return options;
}

std::string FormatsTaking(std::string_view optionName)
{
    std::string names;
    for (const FormatDescriptor *format : Table())
        if (format->Option(optionName) != nullptr)
            names += (names.empty() ? "" : ", ") + format->name;
    return names;
}

OptionValues WithDefaults(const FormatDescriptor &format, OptionSide side, OptionValues values)
{
    for (const OptionSpec &spec : format.options)
        if (spec.side == side && !values.Has(spec.name) && !spec.defaultValue.empty() &&
            spec.kind != OptionKind::Flag)
            values.Set(spec.name, spec.defaultValue);
    return values;
}

ReadResult ReadFont(const FormatDescriptor &format, const uint8_t *data, size_t size, const OptionValues &options)
{
    if (size > kMaxInputBytes)
        return ReadFailure("the file is larger than " + std::to_string(kMaxInputBytes >> 20) +
                           " MB, larger than any font");
    if (!format.Readable())
        return ReadFailure(format.description + " cannot be read, only written");
    return format.read(data, size, WithDefaults(format, OptionSide::Read, options));
}

WriteResult WriteFont(const FormatDescriptor &format, const Font &font, const OptionValues &options)
{
    if (font.count != 96 && font.count != 256)
        return WriteFailure("a font has 96 or 256 characters, not " + std::to_string(font.count));
    if (!format.Writable())
        return WriteFailure(format.description + " cannot be written, only read");
    return format.write(font, WithDefaults(format, OptionSide::Write, options));
}

bool ExportFontFile(const std::string &path, const FormatDescriptor &format, const Font &font,
                    const OptionValues &options, std::string &error)
{
    OptionValues fileOptions = options;
    if (format.Option("gzip") != nullptr && EndsWith(Lower(path), ".gz"))
        fileOptions.Set("gzip", "");
    const WriteResult written = WriteFont(format, font, fileOptions);
    if (!written.ok) {
        error = written.error;
        return false;
    }
    return WriteFileAtomically(path.c_str(), written.bytes.data(), written.bytes.size(), &error);
}

}  // namespace rastrel
