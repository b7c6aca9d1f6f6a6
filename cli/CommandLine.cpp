/*
 * Does the program's work that needs no window: it prints the help or version text, or converts a
 * font file to another format. WantsConsole looks at the raw arguments; RunConsole then prints a
 * text or hands the arguments to ParseConvert, whose ConvertRequest drives Convert through
 * reading, decoding, encoding and writing. Command line mistakes found while parsing travel as a
 * UsageFault up to RunConsole and end in status 2; trouble with the files or their contents goes
 * through Failure and ends in status 1. ParseWindowArguments stands apart and serves the editor's
 * start.
 */
#include "cli/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "core/FontFile.h"
#include "core/FontFormat.h"
#include "core/SourceFormat.h"
#include "pictures/FontFormats.h"

#ifndef RASTREL_VERSION
// A build that defines no version still compiles, and --version then prints "rastrel unknown".
#define RASTREL_VERSION "unknown"
#endif

namespace rastrel::cli {

namespace {

struct OptionEntry {
    QString name;
    QString valueName;  // empty for a switch
    QString description;
};

// ParseConvert registers its options from this list and HelpText prints them from it, so the two
// cannot drift apart. An entry added here is only recognised, though: ParseConvert must also look
// it up by the same name, or the option is accepted and has no effect.
const std::vector<OptionEntry> &ConvertOptions()
{
    static const std::vector<OptionEntry> options = {
        {"from", "FORMAT", "Input format, instead of the one the name or content shows."},
        {"to", "FORMAT", "Output format, instead of the one the name shows."},
        {"offset", "BYTES", "raw input: the font starts this far into the file."},
        {"count", "96|256", "Characters to take from the input."},
        {"first-code", "N", "Code of the font's first character (default 32 for 96 characters, 0 for 256)."},
        {"bit-order", "msb|lsb", "c, asm: the leftmost pixel in bit 7 (msb, default) or bit 0."},
        {"invert", "", "c, asm: ink is 0."},
        {"binary", "", "c, asm: binary literals instead of hexadecimal."},
        {"name", "IDENT", "c, asm: the array's name; bdf: the family name (default font)."},
        {"columns", "N", "png, bmp: cells per row (written: 16 or 32, default 16)."},
        {"scale", "N", "png, bmp output: pixels per font pixel, 1-8 (default 1)."},
        {"psf-version", "1|2", "psf output: PSF 1 or PSF 2 (default)."},
        {"asm-syntax", "gas|db", "asm output: GNU as .byte lines (default) or db lines."},
    };
    return options;
}

// Writes the text in the locale's encoding, by its length, so that messages and file names show as
// the terminal expects.
void Print(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

// Words of `text` in lines of at most `width` columns, the later ones
// indented by `indent` (the first starts where the caller is).
QString Wrapped(const QString &text, int indent, int width)
{
    QString out;
    int column = indent;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A word moves to the next line when the blank before it plus the word would pass the
        // width: with width 80 and column 70, a word of 9 characters ends at 80 and stays, one of
        // 10 wraps. The first word of a line skips this test, so a word longer than a whole line
        // overflows instead of leaving an empty line before it.
        if (column > indent && column + 1 + word.size() > width) {
            out += QLatin1Char('\n') + QString(indent, QLatin1Char(' '));
            column = indent;
        } else if (column > indent) {
            out += QLatin1Char(' ');
            ++column;
        }
        out += word;
        column += static_cast<int>(word.size());
    }
    return out;
}

QString FormatTable()
{
    QString table;
    for (const FormatInfo &info : AllFormats()) {
        QString extensions;
        for (const std::string &ext : info.extensions)
            extensions += QString::fromStdString(ext) + QLatin1Char(' ');
        const QString access = info.readable ? QStringLiteral("read, write") : QStringLiteral("write");
        // Negative field widths pad on the right, which lines up the columns. A longer entry is
        // not cut; it pushes the rest of its row to the right, so the widths have to follow the
        // longest entry.
        table += QStringLiteral("  %1 %2 %3 %4\n")
                     .arg(QLatin1String(info.name), -5)
                     .arg(QLatin1String(info.description), -18)
                     .arg(extensions, -29)
                     .arg(access);
    }
    return table;
}

QString HelpText()
{
    QString text = QStringLiteral(
        "Usage: rastrel [FILE]\n"
        "       rastrel convert [options] INPUT OUTPUT\n"
        "       rastrel --help | --version\n"
        "\n"
        "Rastrel edits 1-bit 8 x 8 bitmap fonts of 96 or 256 characters. Given a FILE,\n"
        "the editor opens it: a raw 768- or 2048-byte font as Open does, a font in any\n"
        "other format it reads as an untitled import.\n"
        "\n"
        "convert reads a font and writes it in another format, with no window. The\n"
        "formats come from the names' extensions, or from --from and --to; an input\n"
        "with no known extension is recognised by its content, else taken as raw.\n"
        "'-' is standard input or standard output.\n"
        "\n"
        "Formats:\n");
    text += FormatTable();
    text += QStringLiteral("\nOptions of convert:\n");
    for (const OptionEntry &entry : ConvertOptions()) {
        QString left = QStringLiteral("--") + entry.name;
        if (!entry.valueName.isEmpty())
            left += QLatin1Char(' ') + entry.valueName;
        // Two blanks, the option padded to 22 and one more blank make 25 columns, which is the
        // indent given to Wrapped, so continuation lines start under the description. A change of
        // padding must be made in the 25 too, and in the fixed --help and --version lines below.
        text += QStringLiteral("  %1 ").arg(left, -22) + Wrapped(entry.description, 25, 80) + QLatin1Char('\n');
    }
    text += QStringLiteral(
        "  -h, --help             Show this help and exit.\n"
        "  -v, --version          Show the version and exit.\n"
        "\n"
        "Exit status: 0 done; 1 the input could not be read or the output not written\n"
        "(OUTPUT is then left as it was); 2 the command line is wrong.\n"
        "\n"
        "Examples:\n"
        "  rastrel convert /usr/share/consolefonts/Lat15-VGA8.psf.gz vga.fnt\n"
        "  rastrel convert --name vga_font --bit-order lsb vga.fnt font.h\n"
        "  rastrel convert --offset 53248 --count 96 rom.bin sheet.png\n"
        "  rastrel convert --from bdf --to psf - - < font.bdf > font.psf\n");
    return text;
}

// Matches whole words, so "-vh" or "--help=x" is not one. WantsConsole and RunConsole share this
// test and therefore agree on what asks for a text.
bool IsConsoleWord(const char *arg)
{
    for (const char *word : {"--help", "-h", "-?", "--version", "-v"})
        if (std::strcmp(arg, word) == 0)
            return true;
    return false;
}

// Everything Convert needs, already checked against the options' rules. Options that were not
// given leave the defaults of ReadOptions and WriteOptions in place.
struct ConvertRequest {
    QString input;
    QString output;
    // Set only by --from. When empty, Convert detects the format from the name and the bytes, even
    // if ParseConvert could already tell it from the extension.
    std::optional<FormatId> from;
    FormatId to = FormatId::Raw;
    ReadOptions read;
    WriteOptions write;
};

// Thrown by the option helpers and ParseConvert, so that they can return plain values, and caught
// in RunConsole. It stands for a wrong command line; unreadable or unwritable files are reported
// by return value instead.
class UsageFault {
public:
    explicit UsageFault(QString message) : message(std::move(message)) {}
    QString message;
};

// Returns the option's value within low and high, both inclusive. "0xD000" and "53248" give the
// same number, and "010" is ten. An empty value, trailing letters or a number too large for 64
// bits clears `ok` and is refused like one out of range.
qint64 NumberOption(const QCommandLineParser &parser, const QString &name, qint64 low, qint64 high)
{
    bool ok = false;
    const QString value = parser.value(name);
    // Decimal, or hexadecimal with 0x as dumps give offsets; never octal.
    const bool hex = value.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    const qint64 number = (hex ? value.mid(2) : value).toLongLong(&ok, hex ? 16 : 10);
    // The typed value is filled in last, so a "%1" inside it is printed as it is and not taken for
    // a placeholder.
    if (!ok || number < low || number > high)
        throw UsageFault(QStringLiteral("--%1 takes a number from %2 to %3, not \"%4\"")
                             .arg(name)
                             .arg(low)
                             .arg(high)
                             .arg(value));
    return number;
}

QString ChoiceOption(const QCommandLineParser &parser, const QString &name, const QStringList &choices)
{
    const QString value = parser.value(name);
    // The comparison is exact, including case: "MSB" is refused where "msb" is a choice. Callers
    // rely on getting one of their own choices back, so they test for one word and treat the other
    // as the remaining case.
    if (!choices.contains(value))
        throw UsageFault(QStringLiteral("--%1 takes %2, not \"%3\"").arg(name, choices.join(QLatin1Char('|')), value));
    return value;
}

// An empty result means just that the option was not given; an unknown name throws, and so does a
// format that cannot be read when `forReading` is set. The caller can therefore fall back to the
// file's extension without hiding a mistyped name.
std::optional<FormatId> NamedFormat(const QCommandLineParser &parser, const QString &option, bool forReading)
{
    if (!parser.isSet(option))
        return std::nullopt;
    const QString name = parser.value(option);
    const auto format = FormatByName(name.toStdString());
    if (!format)
        throw UsageFault(QStringLiteral("unknown format \"%1\" for --%2").arg(name, option));
    if (forReading && !Info(*format).readable)
        throw UsageFault(QStringLiteral("%1 can be written but not read").arg(name));
    return format;
}

bool IsSheet(FormatId format) { return format == FormatId::Png || format == FormatId::Bmp; }
bool IsSource(FormatId format) { return format == FormatId::C || format == FormatId::Asm; }

// Options that only make sense for some formats are refused elsewhere, so a
// slip ("--psf-version 1" for a BDF output) is caught rather than ignored.
void RequireFormat(const QCommandLineParser &parser, const QString &option, bool applies, const QString &where)
{
    if (parser.isSet(option) && !applies)
        throw UsageFault(QStringLiteral("--%1 applies only to %2").arg(option, where));
}

// Goes from the words to the formats, then to the options, because which options are allowed
// depends on the formats. Nothing is opened here, so a mistake is reported before any file is
// touched.
ConvertRequest ParseConvert(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    // An option built without a value name is a switch; one built with a value name makes the
    // parser demand a value after it.
    for (const OptionEntry &entry : ConvertOptions())
        parser.addOption(entry.valueName.isEmpty() ? QCommandLineOption(entry.name)
                                                  : QCommandLineOption(entry.name, entry.description, entry.valueName));
    // parse() reports a fault by its result, where process() would print its own message and exit,
    // bypassing this program's wording and status.
    if (!parser.parse(arguments))
        throw UsageFault(parser.errorText());
    QStringList positional = parser.positionalArguments();
    // The command word arrives as the first positional argument. Just one is removed, so "convert
    // convert out.bdf" still reads an input file named "convert".
    if (!positional.isEmpty() && positional.front() == QLatin1String("convert"))
        positional.removeFirst();
    if (positional.size() != 2)
        throw UsageFault(QStringLiteral("convert needs an INPUT and an OUTPUT"));

    ConvertRequest request;
    request.input = positional[0];
    request.output = positional[1];
    request.from = NamedFormat(parser, QStringLiteral("from"), true);
    // Refuses an input whose extension belongs to a write-only format before it is read. The
    // format found is not stored; with --from given, the extension does not matter.
    if (!request.from && request.input != QLatin1String("-")) {
        const auto byName = FormatByExtension(QFile::encodeName(request.input).toStdString());
        if (byName && !Info(*byName).readable)
            throw UsageFault(QStringLiteral("%1 is %2, which can be written but not read")
                                 .arg(request.input, QLatin1String(Info(*byName).description)));
    }
    // The output has no content to recognise, so --to or a known extension is required; standard
    // output has no name and needs --to.
    const auto to = NamedFormat(parser, QStringLiteral("to"), false);
    if (to) {
        request.to = *to;
    } else {
        const auto byName = request.output == QLatin1String("-")
                                ? std::nullopt
                                : FormatByExtension(QFile::encodeName(request.output).toStdString());
        if (!byName)
            throw UsageFault(QStringLiteral("cannot tell the output format from \"%1\"; give --to").arg(request.output));
        request.to = *byName;
    }

    // The input's format may still be unknown (standard input, no extension):
    // input-only options are checked against it once it is read.
    const std::optional<FormatId> from =
        request.from ? request.from
                     : (request.input == QLatin1String("-") ? std::nullopt
                                                            : FormatByExtension(QFile::encodeName(request.input).toStdString()));
    // An unknown input format counts as a possible sheet, so --columns passes for standard input
    // or a name without a known extension.
    const bool sheetIn = !from || IsSheet(*from);
    RequireFormat(parser, QStringLiteral("offset"), !from || *from == FormatId::Raw, QStringLiteral("raw input"));
    RequireFormat(parser, QStringLiteral("bit-order"), IsSource(request.to), QStringLiteral("c and asm output"));
    RequireFormat(parser, QStringLiteral("invert"), IsSource(request.to), QStringLiteral("c and asm output"));
    RequireFormat(parser, QStringLiteral("binary"), IsSource(request.to), QStringLiteral("c and asm output"));
    RequireFormat(parser, QStringLiteral("name"), IsSource(request.to) || request.to == FormatId::Bdf,
                  QStringLiteral("c, asm and bdf output"));
    RequireFormat(parser, QStringLiteral("columns"), sheetIn || IsSheet(request.to), QStringLiteral("png and bmp sheets"));
    RequireFormat(parser, QStringLiteral("scale"), IsSheet(request.to), QStringLiteral("png and bmp output"));
    RequireFormat(parser, QStringLiteral("psf-version"), request.to == FormatId::Psf, QStringLiteral("psf output"));
    RequireFormat(parser, QStringLiteral("asm-syntax"), request.to == FormatId::Asm, QStringLiteral("asm output"));

    if (parser.isSet(QStringLiteral("offset")))
        request.read.offset = NumberOption(parser, QStringLiteral("offset"), 0, qint64(1) << 40);
    if (parser.isSet(QStringLiteral("count")))
        request.read.count = ChoiceOption(parser, QStringLiteral("count"), {"96", "256"}).toInt();
    // One number serves both sides: it selects where the characters are taken from in the input
    // and numbers them in the output. With "--first-code 1024 --count 96" the codes run from 1024
    // to 1119.
    if (parser.isSet(QStringLiteral("first-code"))) {
        const auto first = static_cast<int32_t>(NumberOption(parser, QStringLiteral("first-code"), 0, 65535));
        request.read.firstCode = first;
        request.write.firstCode = first;
    }
    if (parser.isSet(QStringLiteral("bit-order")))
        request.write.bitOrder = ChoiceOption(parser, QStringLiteral("bit-order"), {"msb", "lsb"}) == QLatin1String("lsb")
                                     ? BitOrder::LeftmostInBit0
                                     : BitOrder::LeftmostInBit7;
    request.write.invert = parser.isSet(QStringLiteral("invert"));
    request.write.binary = parser.isSet(QStringLiteral("binary"));
    if (parser.isSet(QStringLiteral("name"))) {
        request.write.name = parser.value(QStringLiteral("name")).toStdString();
        // Applies to BDF output as well as to c and asm, so the same names are refused for all
        // three.
        if (!IsSourceName(request.write.name))
            throw UsageFault(QStringLiteral("--name takes an identifier (letters, digits, _), not \"%1\"")
                                 .arg(parser.value(QStringLiteral("name"))));
    }
    if (parser.isSet(QStringLiteral("columns"))) {
        const auto columns = static_cast<int32_t>(NumberOption(parser, QStringLiteral("columns"), 1, 2048));
        // Reading accepts any count from 1 to 2048, but the same value also lays out a written
        // sheet, which allows two. So "--columns 8" works from a PNG to a raw font and is refused
        // from a PNG to a PNG.
        if (IsSheet(request.to) && columns != 16 && columns != 32)
            throw UsageFault(QStringLiteral("a written sheet has 16 or 32 columns, not %1").arg(columns));
        request.read.columns = columns;
        request.write.columns = columns;
    }
    if (parser.isSet(QStringLiteral("scale")))
        request.write.scale = static_cast<int32_t>(NumberOption(parser, QStringLiteral("scale"), 1, 8));
    if (parser.isSet(QStringLiteral("psf-version")))
        request.write.psfVersion = ChoiceOption(parser, QStringLiteral("psf-version"), {"1", "2"}).toInt();
    if (parser.isSet(QStringLiteral("asm-syntax")))
        request.write.asmSyntax = ChoiceOption(parser, QStringLiteral("asm-syntax"), {"gas", "db"}) == QLatin1String("db")
                                      ? AsmSyntax::Db
                                      : AsmSyntax::Gas;
    // Only a PSF written to a named file has its compression chosen by that name; on standard
    // output there is no name to go by and the default stays.
    if (request.to == FormatId::Psf && request.output != QLatin1String("-"))
        request.write.gzip = IsGzipName(QFile::encodeName(request.output).toStdString());
    return request;
}

int Failure(const QString &file, const std::string &reason)
{
    Print(stderr, QStringLiteral("rastrel: %1: %2\n").arg(file, QString::fromLocal8Bit(reason.c_str())));
    return kExitFailed;
}

// Flushes before reporting success, because the bytes may still sit in the stdio buffer after
// fwrite: a full disk or closed pipe may only show at the flush.
bool WriteStandardOutput(const std::vector<uint8_t> &bytes, std::string &reason)
{
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    return true;
}

// Writes as the last step, after the whole input has been read and converted, so a failure in
// reading or converting leaves OUTPUT untouched and the same file can be named for both. Returns
// the exit status.
int Convert(const ConvertRequest &request)
{
    const bool fromStdin = request.input == QLatin1String("-");
    const QString inputName = fromStdin ? QStringLiteral("standard input") : request.input;
    // Standard input is read through its device path, so the same size limit and error handling
    // serve it and ordinary files.
    const std::string inputPath = fromStdin ? "/dev/stdin" : QFile::encodeName(request.input).toStdString();

    std::vector<uint8_t> bytes;
    std::string reason;
    if (!ReadWholeFile(inputPath.c_str(), kMaxInputBytes, bytes, &reason))
        return Failure(inputName, reason);
    // Standard input passes an empty name, so that "/dev/stdin" is not examined as if it were the
    // font's own file name.
    const FormatId from = request.from ? *request.from
                                       : DetectInputFormat(fromStdin ? std::string() : inputPath, bytes.data(), bytes.size());
    // ParseConvert lets --offset through while the input's format is unknown; now that it is
    // known, the rule is applied. It is still a usage error, with status 2, although the input has
    // been read.
    if (request.read.offset && from != FormatId::Raw)
        return ReportUsageError(QStringLiteral("--offset applies only to raw input, and %1 is %2")
                                    .arg(inputName, QLatin1String(Info(from).description)));
    const ReadResult read = ReadFont(from, bytes.data(), bytes.size(), request.read);
    if (!read.ok)
        return Failure(inputName, read.error);
    // Notes do not stop the conversion. They go to standard error, which keeps them out of a font
    // written to standard output.
    for (const std::string &note : read.notes)
        Print(stderr, QStringLiteral("rastrel: %1: %2\n").arg(inputName, QString::fromStdString(note)));

    const WriteResult written = WriteFont(request.to, read.font, request.write);
    const bool toStdout = request.output == QLatin1String("-");
    const QString outputName = toStdout ? QStringLiteral("standard output") : request.output;
    if (!written.ok)
        return Failure(outputName, written.error);
    const bool ok = toStdout ? WriteStandardOutput(written.bytes, reason)
                             : WriteFileAtomically(QFile::encodeName(request.output).constData(), written.bytes.data(),
                                                   written.bytes.size(), &reason);
    return ok ? kExitOk : Failure(outputName, reason);
}

// Qt's own warnings (a damaged PNG makes its decoder complain) would add
// lines to the one-line error; only the program's own messages are shown.
void QuietQtMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // A fatal message still ends the program after this handler returns; here it just gets the
    // program's prefix.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        Print(stderr, QStringLiteral("rastrel: %1\n").arg(message));
}

}  // namespace

bool WantsConsole(int argc, char **argv)
{
    // Counts only as the first argument; elsewhere the word can be a file's name.
    if (argc > 1 && std::strcmp(argv[1], "convert") == 0)
        return true;
    // Words after "--" are file names, so "rastrel -- -v" opens a file named "-v". RunConsole
    // stops at the same place.
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
        if (IsConsoleWord(argv[i]))
            return true;
    return false;
}

int RunConsole(int argc, char **argv)
{
    // Installed before the application object, so that messages from its construction are filtered
    // too.
    qInstallMessageHandler(QuietQtMessages);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("rastrel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(RASTREL_VERSION));
    const QStringList arguments = QCoreApplication::arguments();
    // Help and version win over a conversion, wherever they stand before "--", and the first of
    // them decides: "convert a b --help" prints the help and converts nothing.
    for (int i = 1; i < arguments.size() && arguments[i] != QLatin1String("--"); ++i) {
        if (IsConsoleWord(arguments[i].toLocal8Bit().constData())) {
            const bool version = arguments[i] == QLatin1String("--version") || arguments[i] == QLatin1String("-v");
            Print(stdout, version ? QStringLiteral("rastrel %1\n").arg(QStringLiteral(RASTREL_VERSION)) : HelpText());
            // A text that could not be delivered, for example into a full disk, turns into a
            // failed status here.
            return std::fflush(stdout) == 0 ? kExitOk : kExitFailed;
        }
    }
    try {
        return Convert(ParseConvert(arguments));
    } catch (const UsageFault &fault) {
        return ReportUsageError(fault.message);
    }
}

WindowRequest ParseWindowArguments(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A font to open."));
    WindowRequest request;
    // No options are registered, so one that Qt left over is a parse error rather than a file
    // name. The fault is returned in the request, not thrown, as no UsageFault handler surrounds
    // this call here.
    if (!parser.parse(arguments)) {
        request.ok = false;
        request.error = parser.errorText();
        return request;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        request.ok = false;
        request.error = QStringLiteral("the editor opens one FILE; use convert for more");
        return request;
    }
    if (!files.isEmpty())
        request.file = files.front();
    return request;
}

int ReportUsageError(const QString &message)
{
    Print(stderr, QStringLiteral("rastrel: %1\nTry 'rastrel --help'.\n").arg(message));
    return kExitUsage;
}

}  // namespace rastrel::cli
