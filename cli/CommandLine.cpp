/*
 * Decides whether a command line is answered on the console or in the window, and parses it for
 * either. WantsConsole gives the decision; RunConsole then prints the help or the version, or lets
 * ParseConvert turn the words after "convert" into a request for RunConvert, while
 * ParseWindowArguments picks the one file for the editor. The help's tables and the table
 * getopt_long matches against are both built from the format registry, so a new format option
 * reaches both. Faults in convert's words travel as UsageFault up to RunConsole, which turns them
 * into a message and an exit status.
 */
#include "cli/CommandLine.h"

#include <getopt.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>

#include "cli/Convert.h"
#include "formats/FormatRegistry.h"

#ifndef RASTREL_VERSION
// Stands in when the build defines no version, so that --version still prints a line.
#define RASTREL_VERSION "unknown"
#endif

namespace rastrel::cli {

namespace {

// Compares whole words, so an abbreviation such as --vers does not match here; inside convert
// getopt_long accepts those.
bool IsConsoleWord(const char *arg)
{
    for (const char *word : {"--help", "-h", "-?", "--version", "-v"})
        if (std::strcmp(arg, word) == 0)
            return true;
    return false;
}

// Words of `text` in lines of at most `width` columns, the later ones
// indented by `indent` (the first starts where the caller is).
std::string Wrapped(const std::string &text, size_t indent, size_t width)
{
    // Columns are counted in bytes. Runs of spaces collapse into one, and a word longer than a
    // whole line is kept in one piece and runs past the width.
    std::string out;
    size_t column = indent;
    size_t start = 0;
    while (start < text.size()) {
        // Without a further space, find gives npos and min turns it into the text's end; start
        // then lands one past the end and the loop stops.
        const size_t end = std::min(text.find(' ', start), text.size());
        const std::string word = text.substr(start, end - start);
        start = end + 1;
        if (word.empty())
            continue;
        // A column beyond the indent means the line already holds a word. With width 80 and column
        // 70, a word of 9 still fits (70 + 1 + 9 = 80) and one of 10 starts a new line.
        if (column > indent && column + 1 + word.size() > width) {
            out += "\n" + std::string(indent, ' ');
            column = indent;
        } else if (column > indent) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
    }
    return out;
}

std::string Padded(std::string text, size_t width)
{
    // Longer text is returned uncut, so a caller that needs aligned columns must pass a width that
    // covers its widest entry.
    if (text.size() < width)
        text.resize(width, ' ');
    return text;
}

// A column for each of name, description and access, as wide as its widest
// entry; the extensions last, wrapped within 80 columns.
std::string FormatTable()
{
    auto access = [](const FormatDescriptor &format) {
        return std::string(format.Readable() && format.Writable() ? "read, write"
                           : format.Readable()                    ? "read"
                                                                  : "write");
    };
    // The first pass over the formats only measures; the rows can be padded once the widest entry
    // of each column is known.
    size_t nameWidth = 0, descriptionWidth = 0, accessWidth = 0;
    for (const FormatDescriptor *format : AllFormats()) {
        nameWidth = std::max(nameWidth, format->name.size());
        descriptionWidth = std::max(descriptionWidth, format->description.size());
        accessWidth = std::max(accessWidth, access(*format).size());
    }
    // Must add up to the same margin and gaps as the row built below, or wrapped extensions would
    // not line up. Widths of 4, 10 and 11 give 2 + 4 + 2 + 10 + 2 + 11 + 2 = 33.
    const size_t extensionsColumn = 2 + nameWidth + 2 + descriptionWidth + 2 + accessWidth + 2;
    std::string table;
    for (const FormatDescriptor *format : AllFormats()) {
        std::string extensions;
        for (const std::string &ext : format->extensions)
            extensions += (extensions.empty() ? "" : " ") + ext;
        table += "  " + Padded(format->name, nameWidth + 2) + Padded(format->description, descriptionWidth + 2) +
                 Padded(access(*format), accessWidth + 2) + Wrapped(extensions, extensionsColumn, 80) + "\n";
    }
    return table;
}

// One line per option, then what each group of formats does with it:
//   --name IDENT           c, asm output: The array's or label's name.
std::string OptionTable()
{
    std::string text;
    for (const OptionInfo *option : AllOptions()) {
        std::string left = "--" + option->name;
        if (option->kind != OptionKind::Flag)
            left += " " + option->valueName;
        // Formats that share an option (the same help on the same side) are named together.
        std::vector<std::pair<const OptionInfo *, std::string>> uses;
        for (const FormatDescriptor *format : AllFormats())
            for (const OptionInfo &listed : format->options) {
                if (listed.name != option->name)
                    continue;
                // Both the help and the side must agree: an option that reads and writes under one
                // name gets a line for each side, even where the help text is the same.
                auto same = std::find_if(uses.begin(), uses.end(), [&](const auto &use) {
                    return use.first->help == listed.help && use.first->side == listed.side;
                });
                if (same == uses.end())
                    uses.emplace_back(&listed, format->name);
                else
                    same->second += ", " + format->name;
            }
        // A spelling too long for its column stands on a line of its own.
        if (left.size() > 22)
            text += "  " + left + "\n";
        // The spelling goes on the first line if it fits in 22 columns; the other lines get blanks
        // there. The text starts at column 25: a margin of 2, the 22 and one space.
        for (size_t i = 0; i < uses.size(); ++i) {
            const std::string where =
                uses[i].second + (uses[i].first->side == OptionSide::Read ? " input: " : " output: ");
            text += "  " + Padded(i == 0 && left.size() <= 22 ? left : std::string(), 22) + " " +
                    Wrapped(where + uses[i].first->help, 25, 80) + "\n";
        }
    }
    return text;
}

std::string HelpText()
{
    std::string text = "Usage: rastrel [FILE]\n"
                       "       rastrel convert [options] INPUT OUTPUT\n"
                       "       rastrel convert --to FORMAT --output-dir DIR [options] INPUT...\n"
                       "       rastrel convert --family NAME [options] OUTPUT\n"
                       "       rastrel --help | --version\n"
                       "\n"
                       "Rastrel edits 1-bit 8 x 8 bitmap fonts of 96 or 256 characters. Given a FILE,\n"
                       "the editor opens it: under its name when Save can write it back as it was (a\n"
                       "raw font, a whole PSF, a file Rastrel wrote), else as an untitled import.\n"
                       "\n"
                       "convert reads a font and writes it in another format, with no window. The\n"
                       "formats come from the names' extensions, or from --from and --to; an input\n"
                       "with no known extension is recognised by its content, else taken as raw.\n"
                       "'-' is standard input or standard output. With --output-dir, every INPUT is\n"
                       "converted into DIR under its own name with the output format's extension.\n"
                       "An option both the input's and the output's format take is the output's;\n"
                       "--in-NAME gives it for the input (--in-scan columns --scan rows).\n"
                       "\n"
                       "Formats:\n";
    text += FormatTable();
    text += "\nOptions of convert:\n";
    // The options written by hand are padded to the same 25 columns that OptionTable uses; a
    // change of that layout has to be made in both places.
    text += "  --from FORMAT          " + Wrapped("Input format, instead of the one the name or content shows.", 25, 80) +
            "\n";
    text += "  --to FORMAT            Output format, instead of the one the name shows.\n";
    text += "  --output-dir DIR       Convert every INPUT into DIR (needs --to).\n";
    text += OptionTable();
    text +=
        "  -h, --help             Show this help and exit.\n"
        "  -v, --version          Show the version and exit.\n"
        "\n"
        "Exit status: 0 done; 1 an input could not be read or an output not written\n"
        "(that output is then left as it was); 2 the command line is wrong.\n"
        "\n"
        "Examples:\n"
        "  rastrel convert /usr/share/consolefonts/Lat15-VGA8.psf.gz vga.fnt\n"
        "  rastrel convert --name vga_font --bit-order lsb vga.fnt font.h\n"
        "  rastrel convert --offset 53248 --count 96 rom.bin sheet.png\n"
        "  rastrel convert --from bdf --to psf - - < font.bdf > font.psf\n"
        "  rastrel convert --to psf --output-dir psf/ bdf/*.bdf\n";
    return text;
}

// The help or the version on standard output; the exit status, with a line
// saying why where it could not be written (a full disk, a closed pipe).
int PrintAll(const std::string &text)
{
    // Cleared first, so that a failure which sets no errno is not explained by a stale error from
    // an earlier call.
    errno = 0;
    // The flush belongs to the test: fwrite may only fill stdio's buffer, and a full disk then
    // shows when the buffer is written out.
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0)
        return kExitOk;
    Say(std::string("standard output: ") + (errno != 0 ? std::strerror(errno) : "cannot be written"));
    return kExitFailed;
}

std::string ConsoleText(bool version)
{
    return version ? std::string("rastrel ") + RASTREL_VERSION + "\n" : HelpText();
}

// The options convert takes: its own, then every format's, each name once,
// then --in-NAME for each name some format reads and some format writes.
enum OwnOption { kFrom = 1000, kTo, kOutputDir, kHelp, kVersion, kFirstFormatOption, kFirstInputOption = 3000 };

// Whether some format reads an option of this name and some format writes one.
bool ReadAndWritten(const std::string &name)
{
    // The two need not be the same format: one that reads the option and another that writes it
    // are enough to call for an --in- form.
    return !FormatsTaking(name, OptionSide::Read).empty() && !FormatsTaking(name, OptionSide::Write).empty();
}

struct Parsed {
    std::vector<std::string> positional;
    ConvertRequest request;
    bool help = false;  // --help or --version, also abbreviated
    bool version = false;
};

// Carries a finished message out of the parsing helpers. It does not derive from std::exception,
// so a handler for that type would miss it.
class UsageFault {
public:
    explicit UsageFault(std::string message) : message(std::move(message)) {}
    std::string message;
};

// Throws instead of returning null, so the caller can store the result unchecked. `option` is the
// name without its dashes, as the message adds them.
const FormatDescriptor *NamedFormat(const std::string &name, const char *option)
{
    const FormatDescriptor *format = FormatByName(name);
    if (format == nullptr)
        throw UsageFault("unknown format \"" + name + "\" for --" + option);
    return format;
}

// What getopt_long refused: a value given to a flag, an abbreviation of
// several options (saying which), or a word no option starts with.
std::string UnknownOption(const std::string &argument, const std::vector<option> &table)
{
    const size_t equals = argument.find('=');
    const std::string given = argument.substr(0, equals);
    std::vector<const option *> matches;
    // The size test keeps a bare "--" from matching every entry as an empty prefix; the null test
    // skips the table's terminator.
    if (given.rfind("--", 0) == 0 && given.size() > 2)
        for (const option &known : table)
            if (known.name != nullptr && std::strncmp(known.name, given.c_str() + 2, given.size() - 2) == 0)
                matches.push_back(&known);
    // One match and an "=" on a flag mean the name was right and the value was not: "--help=x"
    // gives "--help takes no value".
    if (matches.size() == 1 && equals != std::string::npos && matches[0]->has_arg == no_argument)
        return std::string("--") + matches[0]->name + " takes no value";
    if (matches.size() < 2)
        return "unknown option " + given;
    std::string names;
    for (const option *match : matches)
        names += std::string(names.empty() ? "--" : ", --") + match->name;
    return "ambiguous option " + given + " (" + names + ")";
}

Parsed ParseConvert(int argc, char **argv)
{
    const std::vector<const OptionInfo *> formatOptions = AllOptions();
    std::vector<option> table = {
        {"from", required_argument, nullptr, kFrom},          {"to", required_argument, nullptr, kTo},
        {"output-dir", required_argument, nullptr, kOutputDir}, {"help", no_argument, nullptr, kHelp},
        {"version", no_argument, nullptr, kVersion},
    };
    // An option's code is its index in formatOptions plus a base, which the switch below subtracts
    // again: index 2 is 1007 as --NAME and 3002 as --in-NAME. The codes lie above every character,
    // so they cannot be taken for 'h', 'v', '?' or ':'; the first range must end before 3000.
    for (size_t i = 0; i < formatOptions.size(); ++i)
        table.push_back({formatOptions[i]->name.c_str(),
                         formatOptions[i]->kind == OptionKind::Flag ? no_argument : required_argument, nullptr,
                         kFirstFormatOption + static_cast<int>(i)});
    // Sized once and not grown afterwards: a reallocation could move the characters of short
    // strings and leave the table with dangling pointers.
    std::vector<std::string> inputNames(formatOptions.size());  // the table points into these
    for (size_t i = 0; i < formatOptions.size(); ++i)
        if (ReadAndWritten(formatOptions[i]->name)) {
            inputNames[i] = "in-" + formatOptions[i]->name;
            table.push_back({inputNames[i].c_str(),
                             formatOptions[i]->kind == OptionKind::Flag ? no_argument : required_argument, nullptr,
                             kFirstInputOption + static_cast<int>(i)});
        }
    // getopt_long has no count of the entries and stops at this one of zeros.
    table.push_back({nullptr, 0, nullptr, 0});

    Parsed parsed;
    ConvertRequest &request = parsed.request;
    // Holds codes, not spellings, so an abbreviation and the full name count as the same option,
    // while --scan and --in-scan are different ones and may stand together.
    std::set<int> seen;
    // Silences getopt's own messages, as the faults are worded here. opterr, optind, optopt and
    // optarg are globals, so two parses must not run at once.
    opterr = 0;
    optind = 1;
    for (;;) {
        // getopt_long sets this for long options and leaves it alone for short ones, so -1 marks a
        // short one.
        int index = -1;
        // The leading colon makes a missing value come back as ':' instead of '?', which keeps it
        // apart from an unknown option.
        int c = getopt_long(argc, argv, ":hv", table.data(), &index);
        if (c == -1)
            break;
        // The last word getopt consumed. For an option with a separate value that is the value,
        // which is why the message for a repeated option takes its name from the table.
        const std::string given = argv[optind - 1];
        // getopt also answers '?' for an option it does not know, so "-?" counts as help only when
        // both the refused letter and the word itself say so.
        if (c == 'h' || (c == '?' && optopt == '?' && given == "-?"))
            c = kHelp;
        else if (c == 'v')
            c = kVersion;
        // A short option's letter is all getopt names of it, and may sit in a cluster ("-ab").
        if (c == '?' && optopt > 0 && optopt < 128 && given.rfind("--", 0) != 0)
            throw UsageFault("unknown option -" + std::string(1, static_cast<char>(optopt)));
        // Only long options get here: for them optopt is 0 or a table code of 1000 or more, so it
        // did not pass as a letter above.
        if (c == '?')
            throw UsageFault(UnknownOption(given, table));
        if (c == ':')
            throw UsageFault(given + " needs a value");
        // Help and version may be repeated, as a second one changes nothing.
        if (c != kHelp && c != kVersion && !seen.insert(c).second)
            throw UsageFault((index >= 0 ? "--" + std::string(table[static_cast<size_t>(index)].name) : given) +
                             " is given twice");
        // A flag has no optarg and gets an empty value, the same as an option written "--name=".
        const std::string value = optarg != nullptr ? optarg : "";
        switch (c) {
        case kFrom: request.from = NamedFormat(value, "from"); break;
        case kTo: request.to = NamedFormat(value, "to"); break;
        case kOutputDir:
            if (value.empty())
                throw UsageFault("--output-dir needs a folder, not an empty name");
            request.outputDir = value;
            break;
        case kHelp: parsed.help = true; break;
        case kVersion: parsed.version = true; break;
        default:
            // The input codes are the higher range, so they have to be tested first; the other way
            // round 3002 would pass as a format option with index 1997.
            if (c >= kFirstInputOption)
                request.givenForInput.emplace_back(formatOptions[static_cast<size_t>(c - kFirstInputOption)], value);
            else
                request.given.emplace_back(formatOptions[static_cast<size_t>(c - kFirstFormatOption)], value);
            break;
        }
    }
    // GNU getopt_long moves the words that are not options behind the options, so by now they
    // stand together from optind on, in their given order.
    for (int i = optind; i < argc; ++i)
        parsed.positional.emplace_back(argv[i]);
    return parsed;
}

}  // namespace

// "convert" counts only as the first word. The scan for help words ends at "--", so a file that is
// itself named --help can still be opened after it.
bool WantsConsole(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "convert") == 0)
        return true;
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
        if (IsConsoleWord(argv[i]))
            return true;
    return false;
}

// Expects a command line that WantsConsole accepted: with neither "convert" nor a console word,
// the first argument would be skipped as if it were "convert".
int RunConsole(int argc, char **argv)
{
    // Outside convert a help or version word anywhere asks for it; inside,
    // getopt tells one from an option's value ("--name -v").
    const bool converting = argc > 1 && std::strcmp(argv[1], "convert") == 0;
    // The first such word decides here, so "--help -v" prints the help. Inside convert the whole
    // line is parsed first: a later fault wins over --help, and --version wins over --help when
    // both are given.
    for (int i = 1; !converting && i < argc && std::strcmp(argv[i], "--") != 0; ++i)
        if (IsConsoleWord(argv[i]))
            return PrintAll(ConsoleText(std::strcmp(argv[i], "--version") == 0 || std::strcmp(argv[i], "-v") == 0));
    try {
        // getopt sees "convert" where a program's name stands.
        Parsed parsed = ParseConvert(argc - 1, argv + 1);
        if (parsed.help || parsed.version)
            return PrintAll(ConsoleText(parsed.version));
        return RunConvert(parsed.request, parsed.positional);
    } catch (const UsageFault &fault) {
        return ReportUsageError(fault.message);
    }
}

// Checks the words without acting on the toolkit's options: those are skipped with their values,
// and what remains must be at most one file. The result's ok flag is written only on failure, so
// success rests on its default.
WindowRequest ParseWindowArguments(const std::vector<std::string> &arguments)
{
    // Qt's own options, which the window's toolkit takes out of the arguments.
    static const std::set<std::string> withValue = {
        "platform", "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry", "geometry",
        "qwindowicon", "icon",         "qwindowtitle",  "title",   "session",         "display",
        "style",       "stylesheet",   "name",          "font",    "fn",              "background",
        "bg",          "foreground",   "fg",            "button",  "btn",             "visual",
        "ncols",       "cmap",         "inputstyle",    "im",      "qmljsdebugger"};
    static const std::set<std::string> alone = {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};
    WindowRequest request;
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string &arg = arguments[i];
        // The tests for "-" and for an empty word also guarantee that arg[1] exists further down.
        if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
            files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Qt's options are accepted with one dash or two, so both are stripped before the lookup.
        std::string word = arg.substr(arg[1] == '-' ? 2 : 1);
        const size_t equals = word.find('=');
        const bool hasValue = equals != std::string::npos;
        word = word.substr(0, equals);
        // A flag written with a value, such as "-sync=1", falls through and is refused as unknown.
        if (alone.count(word) != 0 && !hasValue)
            continue;
        if (withValue.count(word) != 0) {
            // The increment takes the separate value along: in "-style fusion a.fnt" it steps over
            // "fusion" and leaves a.fnt as the file. With "-style=fusion" the test stops early and
            // i stays where it is.
            if (!hasValue && ++i >= arguments.size()) {
                request.ok = false;
                request.error = arg + " needs a value";
                return request;
            }
            continue;
        }
        request.ok = false;
        request.error = "unknown option " + arg.substr(0, arg.find('='));
        return request;
    }
    if (files.size() > 1) {
        request.ok = false;
        request.error = "the editor opens one FILE at a time (convert --output-dir takes many)";
        return request;
    }
    if (!files.empty())
        request.file = files.front();
    return request;
}

// Returns the usage status, so a caller can report and leave in one statement. Printable keeps a
// line break in a quoted argument from splitting the message.
int ReportUsageError(const std::string &message)
{
    std::fprintf(stderr, "rastrel: %s\nTry 'rastrel --help'.\n", Printable(message).c_str());
    return kExitUsage;
}

void Say(const std::string &message) { std::fprintf(stderr, "rastrel: %s\n", Printable(message).c_str()); }

namespace {

// Characters that change how the text around them shows without showing
// themselves: line and paragraph separators and the marks, embeddings,
// overrides and isolates of bidirectional text, which could make a name
// read as another.
bool ReordersOrBreaks(uint32_t code)
{
    return code == 0x061c || code == 0x200e || code == 0x200f || (code >= 0x2028 && code <= 0x202e) ||
           (code >= 0x2066 && code <= 0x2069) || code == 0xfeff;
}

// The length of the UTF-8 sequence of a printable character at `at`, or 0
// where the bytes are not one: overlong forms, surrogates, code points past
// U+10FFFF, the C1 controls and the characters above are not.
size_t Utf8Length(const std::string &text, size_t at)
{
    // Plain char may be signed; without the cast a byte such as 0xe2 could be negative and fail
    // the range tests.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // A continuation byte (0x80 to 0xbf) cannot lead and gives 0. The leads 0xc0 and 0xc1 pass
    // here and fail later as overlong forms.
    const size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 0;
    if (length == 0 || lead > 0xf4 || at + length > text.size())
        return 0;
    // The shifted mask keeps the lead's payload bits: 0x1f, 0x0f or 0x07 for lengths 2, 3 and 4.
    // The bytes c3 a9 give 3, then 3 * 64 + 0x29 = 0xe9, which is accepted; e2 80 ae gives 0x202e,
    // which reorders text and is refused.
    uint32_t code = lead & (0x7f >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xc0) != 0x80)
            return 0;
        code = (code << 6) | (byte(at + i) & 0x3f);
    }
    // The smallest code point that needs each length, indexed by that length. The bytes c0 af
    // decode to 0x2f, below 0x80, and are refused as overlong.
    const uint32_t lowest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < lowest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff) || code < 0xa0 ||
        ReordersOrBreaks(code))
        return 0;
    return length;
}

}  // namespace

// Walks the bytes once: printable ASCII and accepted UTF-8 sequences are copied, and any other
// byte becomes \x and two hex digits, so the result holds no control characters.
std::string Printable(const std::string &text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f) {
            // The backslash is doubled so that a name containing the four characters \x0a cannot
            // be confused with an escaped line break.
            out += c == '\\' ? "\\\\" : std::string(1, static_cast<char>(c));
            ++i;
            continue;
        }
        if (const size_t length = c >= 0x80 ? Utf8Length(text, i) : 0) {
            out.append(text, i, length);
            i += length;
            continue;
        }
        static const char kHex[] = "0123456789abcdef";
        // Escapes one byte and goes on with the next, so a broken sequence does not swallow the
        // valid text after it. A refused e2 80 ae comes out as \xe2\x80\xae, since its other two
        // bytes cannot lead a sequence.
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 15];
        ++i;
    }
    return out;
}

}  // namespace rastrel::cli
