#pragma once
// FormatRegistry: every font format Rastrel reads or writes, one descriptor
// each, in one table. Detection by name and content, ReadFont / WriteFont,
// the Import and Export option dialogs, the command line's options, checks
// and help, the fuzzers and the shared format tests all walk this table;
// nothing outside a format's own file switches on a format.
//
// A new format is its own file (a descriptor function), one line in
// FormatRegistry.cpp's table, and its fixtures.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Font.h"
#include "formats/ByteLayout.h"

namespace rastrel {

// --- Options as data ---------------------------------------------------

enum class OptionKind {
    Flag,     // present or not: --invert
    Integer,  // decimal, or hexadecimal with 0x: --offset 0x3000
    Choice,   // one of `choices`: --bit-order msb|lsb
    Text,     // free text, checked by the format: --name vga_font
};

// Which side of a conversion an option belongs to: an input format's
// options are checked against the format read, an output format's against
// the format written.
enum class OptionSide { Read, Write };

// A Text option's own test of a value, with `accepted` saying what it takes.
using TextTest = bool (*)(const std::string &text);
// Why a Text option's test refuses a value: "it is a C or C++ keyword".
using TextReason = std::string (*)(const std::string &text);

struct OptionInfo {
    std::string name;       // as the command line takes it, without "--"; also the dialog row's object name
    OptionKind kind = OptionKind::Flag;
    OptionSide side = OptionSide::Write;
    std::string label;      // the dialog row's label, "Bit order:"; a Flag's check box text
    std::string valueName;  // for help: "BYTES", "msb|lsb"
    std::string help;       // one sentence, for --help and the dialog's tooltip
    int64_t low = 0;        // Integer: the range taken; Text: `high` is the longest text taken
    int64_t high = 0;
    std::vector<std::string> choices;       // Choice: the values taken, the first the default unless one is given
    std::vector<std::string> choiceLabels;  // Choice: what the dialog shows for each; empty = the values
    std::string defaultValue;               // as text; empty = unset (the format decides)
    // Where an option may stay unset: what the dialog shows for "unset"
    // ("From the picture's width"); empty = the option always has a value.
    std::string unsetLabel;
    // Integer: the number an unset value behaves as, where it is one (a size
    // of 8), so the dialog's arrows step from it.
    std::optional<int64_t> unsetStandsFor;
    bool withinInput = false;  // Integer: a place in the input, so at most its size
    bool hexadecimal = false;  // Integer: an address, which the dialog shows in hexadecimal
    // Integer: the first code of the font's characters, so it and the codes
    // after it (96 or 256 in all) must stay at most `high`.
    bool startsCodeRun = false;
    // Text: a range FIRST-LAST of the codes, the only ones written.
    bool narrowsCodeRun = false;
    TextTest test = nullptr;   // Text: the format's test of a value; null = any text
    // Text: true for text that can still become a value as it is typed; null:
    // text that passes `test` with a letter added (the tests of names).
    TextTest prefix = nullptr;
    TextReason reason = nullptr;  // Text: said after `accepted` when `test` refuses, if set
    std::string accepted;     // Text: what `test` takes, for messages: "an identifier (letters, digits, _)"
    // Text: values worth offering in a list (the installed typeface families);
    // null = a plain text box. Asked when a dialog is built, never on the
    // command line.
    std::vector<std::string> (*suggestions)() = nullptr;
    // Read: the option names what is read instead of an input file (an
    // installed typeface by family), so convert then takes only an OUTPUT.
    bool replacesInput = false;
    // Write: the value an unset option takes where the output's name ends in
    // `nameEnding` (a header, ".h", is written static); empty = none.
    std::string nameEnding;
    std::string nameValue;
};

// Option values by name, as text, already checked against their descriptions.
class OptionValues {
public:
    bool Has(const std::string &name) const { return values_.count(name) != 0; }
    void Set(const std::string &name, std::string value) { values_[name] = std::move(value); }
    void Clear(const std::string &name) { values_.erase(name); }

    std::string Text(const std::string &name, const std::string &fallback = {}) const;
    int64_t Integer(const std::string &name, int64_t fallback) const;
    std::optional<int64_t> Integer(const std::string &name) const;
    bool Flag(const std::string &name) const { return Has(name); }

    const std::map<std::string, std::string> &All() const { return values_; }

    // Set by ReadFont when the reader is given what a gzip file unpacked to,
    // so that a message giving their size does not call them the file.
    void MarkUnpacked() { unpacked_ = true; }
    bool Unpacked() const { return unpacked_; }

private:
    std::map<std::string, std::string> values_;
    bool unpacked_ = false;
};

// Values kept as a plain map (a document's save format) as option values.
inline OptionValues OptionValuesOf(const std::map<std::string, std::string> &values)
{
    OptionValues options;
    for (const auto &[name, value] : values)
        options.Set(name, value);
    return options;
}

// Parses `text` for `option`: the value as stored, or an error such as
// "--scale takes a number from 1 to 8, not \"9\"".
bool ParseOptionValue(const OptionInfo &option, const std::string &text, std::string &value, std::string &error);

// The options several formats share, defined once and listed by each.
const OptionInfo &CountOption();           // read: 96 or 256, unset = what the file holds
// write: FIRST-LAST, only the glyphs of those codes (narrowsCodeRun).
OptionInfo CodesOption();
// "A-B" as CodesOption takes it; false when the text is not two codes
// 0-65535 in order.
bool ParseCodeRange(const std::string &text, std::pair<int64_t, int64_t> &range);
// A note when the codes asked for reach outside the font's codes first-last
// (which they meet): only those the font holds are written. Empty when it
// holds them all.
std::string CodesOutsideFont(const std::pair<int64_t, int64_t> &asked, int64_t first, int64_t last);

// The first of the codes read (take-from) or written (first-code), as high
// as the format's codes go: the whole run of characters must fit below it.
OptionInfo TakeFromOption(int64_t highestCode = 65535);
OptionInfo WriteFirstCodeOption(int64_t highestCode = 65535);

// --- Formats -------------------------------------------------------------

// A reader takes the whole file and the read-side options; it trusts nothing.
using FontReader = ReadResult (*)(const uint8_t *data, size_t size, const OptionValues &options);
// A writer takes the font and the write-side options and gives the bytes.
using FontWriter = WriteResult (*)(const Font &font, const OptionValues &options);
// True when the first bytes are this format's (a magic number, a keyword).
using ContentTest = bool (*)(const uint8_t *data, size_t size);
// Read options a file of this size suggests, for the Import dialog to start from.
using ReadSuggestion = OptionValues (*)(size_t fileSize);
// How a format that packs each glyph into 8 bytes packs them with these
// (write) options, for the Export dialog's picture.
using LayoutOf = std::optional<ByteLayout> (*)(const OptionValues &options);
// What of the font's Unicode characters a file written with these options
// leaves out, as a line for a person; empty when it holds them all.
using UnicodeLimit = std::string (*)(const Font &font, const OptionValues &options);

struct FormatDescriptor {
    std::string name;         // as --from / --to take it: "psf"
    std::string description;  // for file dialogs and help: "PSF console font"
    std::vector<std::string> extensions;  // with the dot, lower case; the first is the usual one
    ContentTest content = nullptr;        // null: recognised by name only
    // For a file named as this format and of a raw font's size (768 or 2048
    // bytes): true when it is this format, not a raw font under its name.
    // Null: the content test tells, or, for a format without one, the name.
    ContentTest namedFileTest = nullptr;
    FontReader read = nullptr;            // null: written only
    FontWriter write = nullptr;           // null: read only
    std::vector<OptionInfo> options;      // both sides; each format lists every option it takes
    ReadSuggestion suggest = nullptr;     // null: the Import dialog starts from the defaults
    // Whether the format holds each glyph's Unicode characters: null, never;
    // else what it says about a font whose table it cannot hold. A font that
    // has them, written where they cannot go, is told so.
    UnicodeLimit unicodeLimit = nullptr;
    LayoutOf layout = nullptr;            // null: glyphs are not 8 bytes in a byte layout
    // The reader takes gzip-compressed files itself (a PSF, a PCF); any other
    // format's gzip-compressed file is unpacked by ReadFont first.
    bool unpacksGzip = false;

    bool Readable() const { return read != nullptr; }
    bool Writable() const { return write != nullptr; }
    const OptionInfo *Option(std::string_view optionName) const;
    const OptionInfo *Option(std::string_view optionName, OptionSide side) const;
    bool HasOptions(OptionSide side) const;
};

// What a font loses when written in `format` with these write options: a
// line for a person, or empty.
std::string WhatIsLeftOut(const FormatDescriptor &format, const Font &font, const OptionValues &options);

// The table, in the order help and file dialogs list it.
const std::vector<const FormatDescriptor *> &AllFormats();
const FormatDescriptor *FormatByName(std::string_view name);
// From the end of a path, case-insensitive, the longest extension winning
// (".psf.gz" is PSF, not something ending in ".gz").
const FormatDescriptor *FormatByExtension(std::string_view path);
// From the first bytes, by each format's content test.
const FormatDescriptor *FormatByContent(const uint8_t *data, size_t size);
// What an input file is: its (readable) extension, else its content, else raw;
// a file of 768 or 2048 bytes whose content is not what its name says (by the
// format's namedFileTest, else its content test) is raw.
// A gzip-compressed file is what it unpacks to ("font.bdf.gz" is BDF), unless
// its format unpacks gzip itself.
const FormatDescriptor &DetectInputFormat(std::string_view path, const uint8_t *data, size_t size);
// The editor's own raw dumps: what Save writes and unknown input is taken as.
const FormatDescriptor &RawFormat();

// "PSF console font (*.psf *.psfu *.psf.gz *.psfu.gz)", as file dialogs list it.
std::string NameFilter(const FormatDescriptor &format);

// Every option of every format, each name once (formats sharing a name share
// its option), for help and the command line's parser.
std::vector<const OptionInfo *> AllOptions();
// The formats that list an option of this name, "c, asm", for messages;
// with a side, those that take it on that side.
std::string FormatsTaking(std::string_view optionName);
std::string FormatsTaking(std::string_view optionName, OptionSide side);

// Where the characters the options give codes to (from a startsCodeRun
// option on, as many as the read options' count, or at least 96 where it
// is not yet known, narrowed by a narrowsCodeRun range) pass the highest
// code the format holds on that side: the usage error; empty when they
// fit. Known before anything is read.
std::string CodeRunError(const FormatDescriptor &format, OptionSide side, const OptionValues &values,
                         const OptionValues &readValues);

// The size of the data the format's reader is given: what a gzip file
// unpacks to, for a format that does not unpack gzip itself (the file's
// size where it cannot be unpacked, which the read then says).
size_t SizeAsRead(const FormatDescriptor &format, const uint8_t *data, size_t size);

// A reader's or writer's message as a dialog shows it: each option it names
// as the command line spells it ("--take-from") named by the dialog row's
// label instead ("Take from code").
std::string InDialogTerms(std::string message);

// Fills in each option's default that `values` leaves unset.
OptionValues WithDefaults(const FormatDescriptor &format, OptionSide side, OptionValues values);

// A gzip-compressed file of a format that does not unpack gzip itself
// unpacks to at most this.
constexpr size_t kMaxUnpackedBytes = 16u << 20;

// Reads through the format (refusing more than kMaxInputBytes, and unpacking
// gzip data for a format that does not itself) and writes
// (refusing a count other than 96 or 256), with the format's defaults filled in.
ReadResult ReadFont(const FormatDescriptor &format, const uint8_t *data, size_t size, const OptionValues &options);
WriteResult WriteFont(const FormatDescriptor &format, const Font &font, const OptionValues &options);

// The options as a file of this name is written with: a format with a
// "gzip" write option gets it set for a name ending in ".gz", and each unset
// option with a `nameEnding` the name ends in its `nameValue`.
OptionValues ForFileName(const FormatDescriptor &format, std::string_view path, OptionValues options);

// The same for a font saved under a new name with the options it was read
// with: whether it is compressed, and the options set by a name's ending,
// follow the new name alone.
OptionValues ForNewFileName(const FormatDescriptor &format, std::string_view path, OptionValues options);

// Whether the name is that of a compressed file: it ends in ".gz".
bool NamesCompressedFile(std::string_view path);
// The name without its ".gz", which says what the file unpacks to.
std::string_view WithoutCompression(std::string_view path);

// The extension a file written with these options is named with: the
// format's usual one, and ".gz" after it where the options compress it.
std::string UsualExtension(const FormatDescriptor &format, const OptionValues &writeOptions);

// What a format writes, as a file of this name holds it: a name ending in
// ".gz" asks for gzip, which a format that compresses itself did by its
// option (ForFileName); any other's bytes are compressed here, whole.
std::vector<uint8_t> PackedForFileName(const FormatDescriptor &format, std::string_view path,
                                       std::vector<uint8_t> bytes);

// The format an output file's name asks for: its extension, or that of the
// name without ".gz" ("font.bdf.gz" is BDF); null when neither names one.
const FormatDescriptor *FormatForOutputName(std::string_view path);

// The write options under which `format` gives back `original`, the file
// `read` came from, so that Save may write over it: the reader's own word
// (sameFile), else its guesses (writeGuess) with each combination of the
// flags and choices they leave open (at most 64), each proved by writing
// the same bytes. Nothing when none does, or when the format is not written.
std::optional<std::map<std::string, std::string>> OptionsThatWriteBack(const FormatDescriptor &format,
                                                                       const ReadResult &read, const uint8_t *original,
                                                                       size_t size, std::string_view path);

// The font in `format` through the safe replacing write: a failure of either
// step leaves the file as it was. A name ending in ".gz" is written
// compressed (PackedForFileName). False with the reason.
bool ExportFontFile(const std::string &path, const FormatDescriptor &format, const Font &font,
                    const OptionValues &options, std::string &error);

}  // namespace rastrel
