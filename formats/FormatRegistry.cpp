/*
 * Holds the table of font formats and the work they share: choosing a format by name, extension or
 * content, checking option values, and handling gzip around the readers and writers. Input goes
 * through DetectInputFormat to pick a descriptor, then ReadFont, which checks the size, unpacks,
 * fills in defaults and calls the descriptor's read. Output goes through ForFileName, WriteFont
 * and PackedForFileName in that order, as ExportFontFile does it. Option values travel as text:
 * ParseOptionValue checks them and brings them to one form, and OptionValues parses numbers again
 * on each request. The table is the one shared state, and its order settles ties between formats.
 */
#include "formats/FormatRegistry.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>
#include <new>

#include "core/FontFile.h"
#include "formats/Gzip.h"

namespace rastrel {

// Each format's descriptor lives in its own file.
const FormatDescriptor &RawDumpFormat();
const FormatDescriptor &PsfFormat();
const FormatDescriptor &BdfFormat();
const FormatDescriptor &CSourceFormat();
const FormatDescriptor &AsmSourceFormat();
const FormatDescriptor &U8x8Format();
const FormatDescriptor &GfxFormat();
const FormatDescriptor &PrgFormat();
const FormatDescriptor &PngSheetFormat();
const FormatDescriptor &BmpSheetFormat();
const FormatDescriptor &TypefaceFormat();
const FormatDescriptor &PcfFormat();
const FormatDescriptor &WindowsFontFormat();

namespace {

// In the order help and the file dialogs list them; a new format adds one line.
const std::vector<const FormatDescriptor *> &Table()
{
    // Built on the first call, so it does not depend on the order in which other files set up
    // their globals. The order also decides ties: FormatByContent returns the first format whose
    // test passes, and AllOptions keeps the first option of each name.
    static const std::vector<const FormatDescriptor *> table = {
        &RawDumpFormat(),
        &PsfFormat(),
        &BdfFormat(),
        &CSourceFormat(),
        &AsmSourceFormat(),
        &U8x8Format(),
        &GfxFormat(),
        &PrgFormat(),
        &PngSheetFormat(),
        &BmpSheetFormat(),
        &TypefaceFormat(),
        &PcfFormat(),
        &WindowsFontFormat(),
    };
    return table;
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    // The cast to unsigned char matters here: std::tolower is undefined for a negative char, which
    // bytes above 127 can be.
    for (char &c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool EndsWith(std::string_view text, std::string_view tail)
{
    // The length is compared first because the subtraction would wrap round for a longer tail, and
    // substr throws on a start past the end.
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// Decimal (a minus sign allowed), or hexadecimal with 0x as dumps give
// offsets; never octal.
bool ParseInteger(const std::string &text, int64_t &number)
{
    // A minus sign rules out both hexadecimal forms, so "-0x10" fails at the x, and "-" alone
    // fails for want of digits.
    const bool negative = !text.empty() && text[0] == '-';
    const std::string unsigned_ = negative ? text.substr(1) : text;
    // Hexadecimal as C writes it (0x3000) or as 6502 assemblers do ($3000).
    const bool cHex =
        !negative && unsigned_.size() > 2 && unsigned_[0] == '0' && (unsigned_[1] == 'x' || unsigned_[1] == 'X');
    const bool dollarHex = !negative && unsigned_.size() > 1 && unsigned_[0] == '$';
    const bool hex = cHex || dollarHex;
    const std::string digits = cHex ? unsigned_.substr(2) : dollarHex ? unsigned_.substr(1) : unsigned_;
    // Eighteen digits of decimal fit an int64_t, but sixteen of hexadecimal may not, so the loop
    // still checks for overflow. Leading zeros count towards the eighteen.
    if (digits.empty() || digits.size() > 18)
        return false;
    int64_t value = 0;
    for (char c : digits) {
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                          : hex && std::isxdigit(static_cast<unsigned char>(c))
                              ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                              : -1;
        const int base = hex ? 16 : 10;
        // Tests value * base + digit against the maximum without computing it, as signed overflow
        // is undefined. For 0x8000000000000000 the last step has 0x800000000000000 against a bound
        // of 0x7FFFFFFFFFFFFFF, and the number is refused. On a refusal the caller's number stays
        // as it was.
        if (digit < 0 || value > (std::numeric_limits<int64_t>::max() - digit) / base)
            return false;
        value = value * base + digit;
    }
    // The value is at most the int64_t maximum, so negating it cannot overflow.
    number = negative ? -value : value;
    return true;
}

}  // namespace

// The fallback stands in only for an option that is absent; one stored with empty text gives that
// empty text.
std::string OptionValues::Text(const std::string &name, const std::string &fallback) const
{
    const auto found = values_.find(name);
    return found == values_.end() ? fallback : found->second;
}

// Gives nothing both for an absent option and for one whose text is not a number, so a caller
// cannot tell the two apart here. A choice such as "96" can be read this way too.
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

// On success `value` holds the text to store and `error` is untouched; on failure it is the other
// way round. A refused value can therefore not overwrite an accepted one.
bool ParseOptionValue(const OptionInfo &option, const std::string &text, std::string &value, std::string &error)
{
    switch (option.kind) {
    case OptionKind::Flag:
        // A flag counts by being present, so whatever text came with it is dropped.
        value.clear();
        return true;
    case OptionKind::Integer: {
        int64_t number = 0;
        if (!ParseInteger(text, number) || number < option.low || number > option.high) {
            error = "--" + option.name + " takes a number from " + std::to_string(option.low) + " to " +
                    std::to_string(option.high) + ", not \"" + text + "\"";
            return false;
        }
        // Stored again as decimal, whatever form it came in: "$3000" and "0x3000" both become
        // "12288", so equal numbers compare equal as text.
        value = std::to_string(number);
        return true;
    }
    case OptionKind::Choice: {
        if (std::find(option.choices.begin(), option.choices.end(), text) == option.choices.end()) {
            std::string list;
            for (const std::string &choice : option.choices)
                list += (list.empty() ? "" : "|") + choice;
            error = "--" + option.name + " takes " + list + ", not \"" + text + "\"";
            return false;
        }
        value = text;
        return true;
    }
    case OptionKind::Text:
        // For text, `high` is a limit in bytes, and zero or less means no limit. The length is
        // checked first, so the option's own test does not see text over the limit.
        if ((option.high > 0 && static_cast<int64_t>(text.size()) > option.high) ||
            (option.test != nullptr && !option.test(text))) {
            // A reason is asked for only when the length was within the limit, since then it was
            // the option's test that refused the text. The message quotes at most 64 bytes of it.
            const bool fits = option.high <= 0 || static_cast<int64_t>(text.size()) <= option.high;
            error = "--" + option.name + " takes " +
                    (option.accepted.empty() ? "at most " + std::to_string(option.high) + " characters" : option.accepted) +
                    ", not \"" + text.substr(0, 64) + "\"" +
                    (option.reason != nullptr && fits ? ": " + option.reason(text) : std::string());
            return false;
        }
        value = text;
        return true;
    }
    return false;
}

// A choice rather than an integer, since only two counts are possible, yet both values parse as
// numbers, which CodeRunError relies on. It has no default value, so an unset count stays
// distinguishable from a chosen one.
const OptionInfo &CountOption()
{
    static const OptionInfo option = [] {
        OptionInfo s;
        s.name = "count";
        s.kind = OptionKind::Choice;
        s.side = OptionSide::Read;
        s.label = "Characters:";
        s.valueName = "96|256";
        s.help = "Characters to take from the input.";
        s.choices = {"96", "256"};
        s.unsetLabel = "As the file holds";
        return s;
    }();
    return option;
}

namespace {

std::string CodeRangeText(int64_t first, int64_t last) { return std::to_string(first) + "-" + std::to_string(last); }

OptionInfo FirstCode(OptionSide side, int64_t highestCode)
{
    // The codes read and the codes written are two options, so a font can
    // be taken from some codes and written at others.
    OptionInfo s;
    const bool reading = side == OptionSide::Read;
    s.name = reading ? "take-from" : "first-code";
    s.kind = OptionKind::Integer;
    s.side = side;
    s.label = reading ? "Take from code:" : "First code:";
    s.valueName = "N";
    s.help = reading ? "The input's code of the first character taken (usually 32 for 96 characters, 0 for 256)."
                     : "The code the output gives the font's first character (usually 32 for 96 characters, "
                       "0 for 256).";
    // The upper limit serves twice: ParseOptionValue holds the first code to it, and through
    // startsCodeRun CodeRunError holds the last code of the run to it as well.
    s.low = 0;
    s.high = highestCode;
    s.startsCodeRun = true;
    s.unsetLabel = "Usual: 32 for 96 characters, 0 for 256";
    return s;
}

}  // namespace

// Checks what ParseOptionValue cannot, as it needs several options together: whether the run of
// characters ends within the format's codes. With a highest code of 255, a first code of 200 and
// 96 characters, the run would end at 295 and is refused. Empty text means no objection.
std::string CodeRunError(const FormatDescriptor &format, OptionSide side, const OptionValues &values,
                         const OptionValues &readValues)
{
    // The count is a read option, so it comes from `readValues` even when the write side is being
    // checked.
    const std::optional<int64_t> count = readValues.Integer(CountOption().name);
    const int64_t characters = count.value_or(96);  // where not known yet, at least 96
    for (const OptionInfo &option : format.options) {
        const std::optional<int64_t> first = values.Integer(option.name);
        if (option.side != side || !option.startsCodeRun || !first)
            continue;
        int64_t last = *first + characters - 1;
        for (const OptionInfo &narrowing : format.options) {
            std::pair<int64_t, int64_t> range;
            // A narrowing range such as --codes only pulls the end in: with 200-255 the end above
            // drops from 295 to 255 and the run passes. A range that does not parse changes
            // nothing.
            if (narrowing.side == side && narrowing.narrowsCodeRun && ParseCodeRange(values.Text(narrowing.name), range))
                last = std::min(last, range.second);
        }
        if (last <= option.high)
            continue;
        const std::string characters_ = (count ? "" : "at least ") + std::to_string(characters) + " characters";
        const std::string what = side == OptionSide::Read ? " takes " + characters_ + " from the codes "
                                                          : " puts " + characters_ + " at the codes ";
        return "--" + option.name + " " + std::to_string(*first) + what + CodeRangeText(*first, last) +
               ", past the codes " + CodeRangeText(0, option.high) + " the " + format.name + " format holds";
    }
    return std::string();
}

// The size of the bytes the format's reader will be handed. A format that unpacks gzip itself gets
// the packed bytes, so their size stands; it also stands when unpacking fails.
size_t SizeAsRead(const FormatDescriptor &format, const uint8_t *data, size_t size)
{
    if (format.unpacksGzip || !LooksGzipped(data, size))
        return size;
    std::vector<uint8_t> unpacked;
    std::string error;
    return Gunzip(data, size, kMaxUnpackedBytes, unpacked, error) ? unpacked.size() : size;
}

namespace {

// The end of a word of an option's name or value ("iso8859-1") from `at`.
size_t WordEnd(const std::string &text, size_t at)
{
    // Capitals, spaces and other punctuation end the word, so a comma or quote after a value is
    // left out of it. Where no word starts, the result is `at` itself.
    while (at < text.size() && (std::islower(static_cast<unsigned char>(text[at])) ||
                                std::isdigit(static_cast<unsigned char>(text[at])) || text[at] == '-'))
        ++at;
    return at;
}

// An option's row as the dialog labels it: "\"Code page\"".
std::string RowName(const OptionInfo &option)
{
    std::string label = option.label;
    if (!label.empty() && label.back() == ':')
        label.pop_back();
    return "\"" + label + "\"";
}

// What the dialog shows for one of a choice's values, or empty when `value`
// is none of them.
std::string ChoiceLabel(const OptionInfo &option, const std::string &value)
{
    if (option.kind != OptionKind::Choice)
        return {};
    const auto chosen = std::find(option.choices.begin(), option.choices.end(), value);
    if (chosen == option.choices.end())
        return {};
    const size_t index = static_cast<size_t>(chosen - option.choices.begin());
    // A choice may have fewer labels than values; those without one are shown by the value itself.
    return index < option.choiceLabels.size() ? option.choiceLabels[index] : value;
}

}  // namespace

// Turns messages worded for the command line into ones that name the dialog's rows. With the
// option from CountOption, "--count 96" becomes "\"Characters\" set to \"96\"". Names that are not
// a known option stay as they are.
std::string InDialogTerms(std::string message)
{
    // Only the name is known here, not the format, so a label comes from the first format in the
    // table that has an option of that name.
    const std::vector<const OptionInfo *> options = AllOptions();
    for (size_t at = message.find("--"); at != std::string::npos; at = message.find("--", at + 1)) {
        size_t end = WordEnd(message, at + 2);
        const std::string name = message.substr(at + 2, end - at - 2);
        const auto option =
            std::find_if(options.begin(), options.end(), [&](const OptionInfo *known) { return known->name == name; });
        if (option == options.end())
            continue;
        std::string term = RowName(**option);
        // A choice's value after it goes with it: "--code-page codes" is
        // "\"Code page\" set to \"Character codes\"".
        if (end < message.size() && message[end] == ' ') {
            // `end` is below the message's size here, so the start passed is at most the size and
            // substr accepts it. A word that is not one of the option's choices stays in the
            // message after the row's name.
            const size_t valueEnd = WordEnd(message, end + 1);
            if (const std::string label = ChoiceLabel(**option, message.substr(end + 1, valueEnd - end - 1));
                !label.empty()) {
                term += " set to \"" + label + "\"";
                end = valueEnd;
            }
        }
        message.replace(at, end - at, term);
        // Moves to the last character of the inserted term, so the search goes on right after it
        // and does not look for options inside a label. The quotes make the term at least two
        // characters long, so the subtraction cannot wrap.
        at += term.size() - 1;
    }
    return message;
}

std::string CodesOutsideFont(const std::pair<int64_t, int64_t> &asked, int64_t first, int64_t last)
{
    if (asked.first >= first && asked.second <= last)
        return {};
    // What is written is the overlap of the two ranges, both ends included: codes 20-40 of a font
    // holding 32-127 give "32-40 are", and 127-200 give "127 is".
    const int64_t from = std::max(asked.first, first);
    const int64_t to = std::min(asked.second, last);
    return "--codes " + std::to_string(asked.first) + "-" + std::to_string(asked.second) +
           " reaches outside the font's codes " + std::to_string(first) + "-" + std::to_string(last) + ": only " +
           std::to_string(from) + (to > from ? "-" + std::to_string(to) + " are" : " is") + " written";
}

// Both ends are included and may be equal, and each may be decimal or hexadecimal: "0x20-127" is
// 32 to 127. The first dash splits the text, so "-5-9" fails on an empty first number, and "5--3"
// fails because 5 is above -3. `range` changes only on success.
bool ParseCodeRange(const std::string &text, std::pair<int64_t, int64_t> &range)
{
    const size_t dash = text.find('-');
    int64_t from = 0, to = 0;
    if (dash == std::string::npos || !ParseInteger(text.substr(0, dash), from) ||
        !ParseInteger(text.substr(dash + 1), to) || from < 0 || from > to || to > 65535)
        return false;
    range = {from, to};
    return true;
}

namespace {

bool IsCodeRange(const std::string &text)
{
    // The option's test wants only a yes or no, so the parsed range is dropped.
    std::pair<int64_t, int64_t> range;
    return ParseCodeRange(text, range);
}

// "", "6", "65-", "65-9", "0x", "0x41-0x5": numbers, decimal or hexadecimal
// with 0x as the command line takes them, then a dash and a number, on the
// way to a range.
bool IsCodeRangePrefix(const std::string &text)
{
    const size_t dash = text.find('-');
    // Without a dash, `dash` is npos and substr takes the whole text as the first number.
    const std::string from = text.substr(0, dash);
    const std::string to = dash == std::string::npos ? std::string() : text.substr(dash + 1);
    const auto number = [](const std::string &part) {
        const bool hex = part.size() >= 2 && part[0] == '0' && (part[1] == 'x' || part[1] == 'X');
        const std::string digits = hex ? part.substr(2) : part;
        // 65535 has five decimal digits and 0xFFFF four hexadecimal ones, so longer parts are
        // refused early. "99999" still passes here, and ParseCodeRange refuses it once the range
        // is complete.
        return digits.size() <= (hex ? 4u : 5u) && std::all_of(digits.begin(), digits.end(), [hex](char c) {
                   return hex ? std::isxdigit(static_cast<unsigned char>(c)) != 0 : c >= '0' && c <= '9';
               });
    };
    // Once a dash is typed there must be a number before it, while the one after it may still be
    // missing. A second dash lands in the last part and fails as a non-digit.
    return number(from) && number(to) && (dash == std::string::npos || !from.empty());
}

}  // namespace

OptionInfo CodesOption()
{
    OptionInfo option;
    option.name = "codes";
    option.kind = OptionKind::Text;
    option.side = OptionSide::Write;
    option.label = "Codes:";
    option.valueName = "FIRST-LAST";
    option.help = "Only the glyphs of these character codes, as the file numbers them (from --first-code on), "
                  "such as 32-127.";
    // Room enough for the longest form the prefix test allows, such as "0x0000-0xFFFF" with 13
    // characters.
    option.high = 16;
    option.test = IsCodeRange;
    option.prefix = IsCodeRangePrefix;
    option.accepted = "FIRST-LAST, two codes from 0 to 65535 in order";
    // Lets CodeRunError shorten the run to the end of this range, so a first code whose full run
    // would be too long is accepted when only the codes that fit are written.
    option.narrowsCodeRun = true;
    option.unsetLabel = "All";
    return option;
}

OptionInfo TakeFromOption(int64_t highestCode) { return FirstCode(OptionSide::Read, highestCode); }

OptionInfo WriteFirstCodeOption(int64_t highestCode) { return FirstCode(OptionSide::Write, highestCode); }

// Takes the first option of that name from either side; use the overload with a side where reading
// and writing must be told apart. The pointer leads into this descriptor's own list, so it lasts
// only as long as that does.
const OptionInfo *FormatDescriptor::Option(std::string_view optionName) const
{
    for (const OptionInfo &option : options)
        if (option.name == optionName)
            return &option;
    return nullptr;
}

const OptionInfo *FormatDescriptor::Option(std::string_view optionName, OptionSide side) const
{
    for (const OptionInfo &option : options)
        if (option.name == optionName && option.side == side)
            return &option;
    return nullptr;
}

bool FormatDescriptor::HasOptions(OptionSide side) const
{
    return std::any_of(options.begin(), options.end(), [side](const OptionInfo &option) { return option.side == side; });
}

const std::vector<const FormatDescriptor *> &AllFormats() { return Table(); }

// Only the name asked for is put in lower case, so a descriptor whose own name held a capital
// would not be found.
const FormatDescriptor *FormatByName(std::string_view name)
{
    const std::string lower = Lower(name);
    for (const FormatDescriptor *format : Table())
        if (lower == format->name)
            return format;
    return nullptr;
}

// The longest matching extension wins, so a format listing ".font.c" would take "a.font.c" from
// one listing ".c"; on equal length the earlier format in the table keeps it. Something other than
// a slash must precede the extension, so "dir/.psf" matches none. Extensions in the descriptors
// must be in lower case.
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

// Formats without a content test are passed over, so null means that no test recognised the bytes,
// not that the file is unreadable.
const FormatDescriptor *FormatByContent(const uint8_t *data, size_t size)
{
    for (const FormatDescriptor *format : Table())
        if (format->content != nullptr && format->content(data, size))
            return format;
    return nullptr;
}

const FormatDescriptor &RawFormat()
{
    // Looked up by name rather than place, so the table can be reordered freely. Callers get a
    // reference and need no null check.
    const FormatDescriptor *raw = FormatByName("raw");
    if (raw == nullptr)
        std::abort();  // the table always holds the editor's own format
    return *raw;
}

namespace {

// What a file that is not (or is no longer) gzip is: its name, then its
// content, raw last.
const FormatDescriptor &DetectUnpackedFormat(std::string_view path, const uint8_t *data, size_t size)
{
    if (const FormatDescriptor *byName = FormatByExtension(path); byName != nullptr && byName->Readable()) {
        // A raw font under another format's name (once written by an editor
        // that saved only raw bytes) is still the font it holds.
        const bool rawSize = size == 768 || size == 2048;
        // A format's test for files bearing its name takes precedence over its general one. With
        // neither, the name decides even at a raw font's size, and at other sizes it decides
        // whatever the content, leaving the verdict to the reader.
        const ContentTest isFormat = byName->namedFileTest != nullptr ? byName->namedFileTest : byName->content;
        if (rawSize && isFormat != nullptr && !isFormat(data, size))
            return RawFormat();
        return *byName;
    }
    if (const FormatDescriptor *byContent = FormatByContent(data, size))
        return *byContent;
    return RawFormat();
}

}  // namespace

const FormatDescriptor &DetectInputFormat(std::string_view path, const uint8_t *data, size_t size)
{
    if (!LooksGzipped(data, size))
        return DetectUnpackedFormat(path, data, size);
    // A file some format unpacks itself is that format (but a raw font
    // compressed under its name, which is still raw); any other gzip file
    // is what its name without ".gz" and its unpacked first bytes say. Only
    // one level is unpacked: a gzip stream can unpack to itself, and the
    // reader refuses gzip inside gzip anyway.
    const FormatDescriptor *byName = FormatByExtension(path);
    // The limit lies above 2048, so a longer font is not cut down to a raw font's size and
    // mistaken for one.
    const std::vector<uint8_t> head = GzipHead(data, size, 4096);
    // The format keeps the file unless its content test rejects the unpacked bytes and they also
    // have a raw font's size; then the checks below go on.
    if (byName != nullptr && byName->Readable() && byName->unpacksGzip &&
        (byName->content == nullptr || byName->content(head.data(), head.size()) ||
         (head.size() != 768 && head.size() != 2048)))
        return *byName;
    // This test sees the packed bytes, unlike the next step, which works on the unpacked ones.
    if (const FormatDescriptor *byContent = FormatByContent(data, size))
        return *byContent;
    // "font.bdf.gz" is looked up here as "font.bdf"; a name without the ending goes in unchanged.
    return DetectUnpackedFormat(WithoutCompression(path), head.data(), head.size());
}

std::string WhatIsLeftOut(const FormatDescriptor &format, const Font &font, const OptionValues &options)
{
    if (!HasCharacters(font))
        return {};
    // A format with a limit of its own words the loss itself, as it may depend on the font and the
    // write options. The general message below is for formats that keep no Unicode table at all.
    if (format.unicodeLimit != nullptr)
        return format.unicodeLimit(font, options);
    return "the font's Unicode table is left out: " + format.description + " cannot hold it";
}

// Extensions carry their own dot, so a format with ".a" and ".b" gives "Description (*.a *.b)".
std::string NameFilter(const FormatDescriptor &format)
{
    std::string filter = format.description + " (";
    for (size_t i = 0; i < format.extensions.size(); ++i)
        filter += (i ? " *" : "*") + format.extensions[i];
    return filter + ")";
}

// One option stands for all of the same name, taken from the first format that has it; another
// format's limits or labels may differ, so checks for a given format need its own Option. The
// pointers lead into the descriptors.
std::vector<const OptionInfo *> AllOptions()
{
    std::vector<const OptionInfo *> options;
    for (const FormatDescriptor *format : Table())
        for (const OptionInfo &option : format->options)
            if (std::none_of(options.begin(), options.end(),
                             [&](const OptionInfo *seen) { return seen->name == option.name; }))
                options.push_back(&option);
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

std::string FormatsTaking(std::string_view optionName, OptionSide side)
{
    std::string names;
    for (const FormatDescriptor *format : Table())
        if (format->Option(optionName, side) != nullptr)
            names += (names.empty() ? "" : ", ") + format->name;
    return names;
}

// Works on a copy, so the caller's values keep showing what was really set. Flags are skipped
// because storing even an empty value would switch them on. Defaults bypass ParseOptionValue, so a
// descriptor must give them in the form that function stores.
OptionValues WithDefaults(const FormatDescriptor &format, OptionSide side, OptionValues values)
{
    for (const OptionInfo &option : format.options)
        if (option.side == side && !values.Has(option.name) && !option.defaultValue.empty() &&
            option.kind != OptionKind::Flag)
            values.Set(option.name, option.defaultValue);
    return values;
}

namespace {

ReadResult ReadWithinLimits(const FormatDescriptor &format, const uint8_t *data, size_t size,
                            const OptionValues &options)
{
    // This limits the bytes as given; a small gzip file can unpack to far more, so the unpacking
    // below has its own limit.
    if (size > kMaxInputBytes)
        return ReadFailure("the file is larger than " + std::to_string(kMaxInputBytes >> 20) +
                           " MB, larger than any font");
    if (!format.Readable())
        return ReadFailure(format.description + " cannot be read, only written");
    if (!format.unpacksGzip && LooksGzipped(data, size)) {
        std::vector<uint8_t> unpacked;
        std::string error;
        if (!GunzipFont(data, size, kMaxUnpackedBytes, unpacked, error))
            return ReadFailure(error);
        OptionValues unpackedOptions = WithDefaults(format, OptionSide::Read, options);
        // Tells the reader that its bytes came out of gzip, which it could not see from the bytes
        // themselves.
        unpackedOptions.MarkUnpacked();
        return format.read(unpacked.data(), unpacked.size(), unpackedOptions);
    }
    return format.read(data, size, WithDefaults(format, OptionSide::Read, options));
}

}  // namespace

// The readers keep within bounds of their own, but the memory at hand may be
// less (a limit, a full machine): that is an answer too, never an abort.
ReadResult ReadFont(const FormatDescriptor &format, const uint8_t *data, size_t size, const OptionValues &options)
{
    // Only running out of memory becomes a failure result; other exceptions pass through to the
    // caller.
    try {
        return ReadWithinLimits(format, data, size, options);
    } catch (const std::bad_alloc &) {
        return ReadFailure("there is not enough memory to read it");
    }
}

WriteResult WriteFont(const FormatDescriptor &format, const Font &font, const OptionValues &options)
{
    // Checked before the writer is called, so writers reached through here can count on one of
    // these two sizes.
    if (font.count != 96 && font.count != 256)
        return WriteFailure("a font has 96 or 256 characters, not " + std::to_string(font.count));
    if (!format.Writable())
        return WriteFailure(format.description + " cannot be written, only read");
    try {
        return format.write(font, WithDefaults(format, OptionSide::Write, options));
    } catch (const std::bad_alloc &) {
        return WriteFailure("there is not enough memory to write it");
    }
}

OptionValues ForFileName(const FormatDescriptor &format, std::string_view path, OptionValues options)
{
    // Only formats with a gzip option of their own are told to pack; for the rest
    // PackedForFileName does it afterwards. The option is set but not cleared here, so a request
    // for gzip holds even under a name without ".gz".
    if (format.Option("gzip", OptionSide::Write) != nullptr && NamesCompressedFile(path))
        options.Set("gzip", "");
    // "font.h.gz" is a header too, compressed.
    const std::string_view unpacked = WithoutCompression(path);
    // The name fills in only what is still unset, so an explicit choice wins over the ending. The
    // ending is compared with the name in lower case and must be so itself.
    for (const OptionInfo &option : format.options)
        if (option.side == OptionSide::Write && !option.nameEnding.empty() && !options.Has(option.name) &&
            EndsWith(Lower(unpacked), option.nameEnding))
            options.Set(option.name, option.nameValue);
    return options;
}

// Options taken from the old name must go first, as ForFileName leaves set ones alone: a font
// saved as a header and then under another ending would otherwise stay a header. Explicit choices
// for these options are dropped with them.
OptionValues ForNewFileName(const FormatDescriptor &format, std::string_view path, OptionValues options)
{
    options.Clear("gzip");
    for (const OptionInfo &option : format.options)
        if (option.side == OptionSide::Write && !option.nameEnding.empty())
            options.Clear(option.name);
    return ForFileName(format, path, std::move(options));
}

bool NamesCompressedFile(std::string_view path)
{
    return EndsWith(Lower(path), ".gz");
}

// Strips one ".gz", three characters in either case, and no more. The result is a view into the
// caller's text and must not outlive it.
std::string_view WithoutCompression(std::string_view path)
{
    return NamesCompressedFile(path) ? path.substr(0, path.size() - 3) : path;
}

std::string UsualExtension(const FormatDescriptor &format, const OptionValues &writeOptions)
{
    const bool packs = format.Option("gzip", OptionSide::Write) != nullptr && writeOptions.Flag("gzip");
    // Relies on each descriptor having at least one extension, as front() on an empty list is
    // undefined.
    return format.extensions.front() + (packs ? ".gz" : "");
}

std::vector<uint8_t> PackedForFileName(const FormatDescriptor &format, std::string_view path,
                                       std::vector<uint8_t> bytes)
{
    // A format with its own gzip option has already packed its bytes if asked to; packing them
    // again would put gzip inside gzip.
    if (!NamesCompressedFile(path) || format.Option("gzip", OptionSide::Write) != nullptr)
        return bytes;
    return GzipBytes(bytes.data(), bytes.size());
}

const FormatDescriptor *FormatForOutputName(std::string_view path)
{
    // The full name is tried first, so a format that lists an extension ending in ".gz" is
    // preferred to the one found by dropping it.
    if (const FormatDescriptor *format = FormatByExtension(path))
        return format;
    return NamesCompressedFile(path) ? FormatByExtension(WithoutCompression(path)) : nullptr;
}

// Finds write options that reproduce the file just read byte for byte, by writing the font and
// comparing. Nothing is returned when the format cannot be written, the read failed or no attempt
// matches.
std::optional<std::map<std::string, std::string>> OptionsThatWriteBack(const FormatDescriptor &format,
                                                                       const ReadResult &read, const uint8_t *original,
                                                                       size_t size, std::string_view path)
{
    if (!format.Writable() || !read.ok)
        return std::nullopt;
    // When the reader already knows the options, its answer is taken without a trial.
    if (read.sameFile)
        return read.sameFile;
    // A format that leaves compression to the name ("font.bdf.gz") gives
    // back the unpacked bytes, and only where the name says what the file
    // is: Save packs by the name, and must not add or drop the gzip.
    std::vector<uint8_t> unpacked;
    // `unpacked` is declared outside this block because `original` may point into it until the
    // last comparison.
    if (!format.unpacksGzip) {
        const bool packed = LooksGzipped(original, size);
        if (packed != NamesCompressedFile(path))
            return std::nullopt;
        std::string error;
        if (packed && !Gunzip(original, size, kMaxUnpackedBytes, unpacked, error))
            return std::nullopt;
        if (packed) {
            original = unpacked.data();
            size = unpacked.size();
        }
    }
    // The write side's flags and choices the guesses leave open, each with
    // its values (a flag: unset or set); compression follows the name.
    std::vector<std::pair<const OptionInfo *, std::vector<std::string>>> open;
    size_t combinations = 1;
    for (const OptionInfo &option : format.options) {
        if (option.side != OptionSide::Write || read.writeGuess.count(option.name) || option.name == "gzip")
            continue;
        if (option.kind == OptionKind::Flag)
            open.push_back({&option, {"-", ""}});  // "-": left unset
        else if (option.kind == OptionKind::Choice)
            open.push_back({&option, option.choices});
        else
            continue;
        // Stays the product of the numbers of values, so each number below it names one
        // combination.
        combinations *= open.back().second.size();
    }
    constexpr size_t kMostTried = 64;
    if (combinations > kMostTried) {
        // With too many combinations only the reader's guess, completed from the file name, is
        // tried, in a single pass.
        open.clear();
        combinations = 1;
    }
    for (size_t n = 0; n < combinations; ++n) {
        OptionValues options = OptionValuesOf(read.writeGuess);
        // Reads `n` as a number with one digit per open option. With a flag and then a choice of
        // three there are six combinations, and n = 3 gives 3 % 2 = 1, the flag set, then 1 % 3 =
        // 1, the second choice.
        for (size_t k = 0, rest = n; k < open.size(); ++k) {
            const std::vector<std::string> &values = open[k].second;
            const std::string &value = values[rest % values.size()];
            rest /= values.size();
            if (value != "-")
                options.Set(open[k].first->name, value);
        }
        // Applied here because ExportFontFile applies it too, so the comparison is with what a
        // save under this name would write.
        options = ForFileName(format, path, options);
        const WriteResult written = WriteFont(format, read.font, options);
        // The sizes must be compared first: std::equal takes its length from the written bytes and
        // would read past the end of a shorter original.
        if (written.ok && written.bytes.size() == size && std::equal(written.bytes.begin(), written.bytes.end(), original))
            return options.All();
    }
    return std::nullopt;
}

// The font is written and packed in memory before the file is touched, so a format's failure
// leaves an existing file alone. On false, `error` holds the writer's reason or what
// WriteFileAtomically reports.
bool ExportFontFile(const std::string &path, const FormatDescriptor &format, const Font &font,
                    const OptionValues &options, std::string &error)
{
    const WriteResult written = WriteFont(format, font, ForFileName(format, path, options));
    if (!written.ok) {
        error = written.error;
        return false;
    }
    const std::vector<uint8_t> bytes = PackedForFileName(format, path, written.bytes);
    return WriteFileAtomically(path.c_str(), bytes.data(), bytes.size(), &error);
}

}  // namespace rastrel
