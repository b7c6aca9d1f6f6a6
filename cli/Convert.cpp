#include "cli/Convert.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <new>
#include <optional>
#include <tuple>

#include "cli/CommandLine.h"
#include "core/FontFile.h"

namespace rastrel::cli {

namespace {

int Failure(const std::string &file, const std::string &reason)
{
    Say(file + ": " + reason);
    return kExitFailed;
}

bool EndsWithNoCase(const std::string &text, const std::string &tail)
{
    return text.size() > tail.size() &&
           std::equal(tail.rbegin(), tail.rend(), text.rbegin(),
                      [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

// A readable format's read-side option of this name, to check a value against
// before the input's format is known: of those that take the name, the one
// with the widest range, so that no value some format takes is refused.
const OptionInfo *AnyReadOption(const std::string &name)
{
    const OptionInfo *widest = nullptr;
    for (const FormatDescriptor *format : AllFormats())
        if (const OptionInfo *option = format->Option(name, OptionSide::Read); option != nullptr && format->Readable())
            if (widest == nullptr || option->high - option->low > widest->high - widest->low)
                widest = option;
    return widest;
}

// The given option that names what is read instead of an input file, and
// the format that reads it (--from, else the first that takes the option).
struct InputReplacement {
    const OptionInfo *option = nullptr;
    std::string value;
    const FormatDescriptor *format = nullptr;
};

InputReplacement ReplacedInput(const ConvertRequest &request)
{
    InputReplacement replacement;
    for (const auto &[given, text] : request.given) {
        const OptionInfo *option = AnyReadOption(given->name);
        if (option == nullptr || !option->replacesInput)
            continue;
        replacement.option = option;
        replacement.value = text;
        replacement.format = request.from;
        for (const FormatDescriptor *format : AllFormats())
            if (replacement.format == nullptr && format->Readable() &&
                format->Option(option->name, OptionSide::Read) != nullptr)
                replacement.format = format;
    }
    return replacement;
}

// The formats that take an option, by side where the sides differ:
// "c, asm output and c, asm, png, bmp input".
std::string WhereOptionApplies(const std::string &name)
{
    const std::string written = FormatsTaking(name, OptionSide::Write);
    const std::string read = FormatsTaking(name, OptionSide::Read);
    if (written == read)
        return written;
    if (read.empty())
        return written + " output";
    if (written.empty())
        return read + " input";
    return written + " output and " + read + " input";
}

// A reader's message in the words of the command line: an option the output's
// format takes too is the input's as --in-NAME ("--scan" is the output's).
// Only the reader's own words change: an option at the start or after a
// space or parenthesis, never inside a quote of the file or of a value.
std::string InInputTerms(std::string message, const FormatDescriptor &from, const FormatDescriptor &to)
{
    bool quoted = false;
    for (size_t at = 0; at + 1 < message.size(); ++at) {
        if (message[at] == '"')
            quoted = !quoted;
        if (quoted || message.compare(at, 2, "--") != 0 || (at > 0 && message[at - 1] != ' ' && message[at - 1] != '('))
            continue;
        size_t end = at + 2;
        while (end < message.size() && (std::isalnum(static_cast<unsigned char>(message[end])) || message[end] == '-'))
            ++end;
        const std::string name = message.substr(at + 2, end - at - 2);
        if (from.Option(name, OptionSide::Read) != nullptr && to.Option(name, OptionSide::Write) != nullptr)
            message.insert(at + 2, "in-");
        at = end;
    }
    return message;
}

// Sorts the given options onto the read and the write side of a conversion
// from `from` (null: not known yet, any reader's options pass) to `to`.
// An option both formats take is the output's: "--scan columns" asks for
// columns written, and the input is read without it (a file of Rastrel's by
// its record, a sheet by its size); `outputOnly` lists such options, whose
// value is checked for the output alone. --in-NAME gives the input's. False
// with the usage error.
bool SplitOptions(const ConvertRequest &request, const FormatDescriptor *from, const FormatDescriptor &to,
                  OptionValues &read, OptionValues &write, std::string &error,
                  std::vector<std::string> *outputOnly = nullptr)
{
    for (const auto &[option, text] : request.given) {
        const std::string &name = option->name;
        const OptionInfo *readOption = from != nullptr ? from->Option(name, OptionSide::Read) : AnyReadOption(name);
        const OptionInfo *writeOption = to.Option(name, OptionSide::Write);
        if (readOption == nullptr && writeOption == nullptr) {
            error = "--" + name + " applies only to " + WhereOptionApplies(name);
            return false;
        }
        // Taken by the output: not the input's, whatever the input's format
        // (known here, or not yet) makes of it.
        const bool forOutputOnly = writeOption != nullptr && readOption != nullptr;
        if (forOutputOnly && from != nullptr && outputOnly != nullptr)
            outputOnly->push_back(name);
        std::string value;
        for (const auto &[option, side, format] : {std::tuple{readOption, &read, from}, std::tuple{writeOption, &write, &to}}) {
            if (option == nullptr || (forOutputOnly && side == &read))
                continue;
            if (!ParseOptionValue(*option, text, value, error)) {
                // "--first-code for psf output takes ...": the format named
                // with the option, before the value and any reason.
                if (format != nullptr && error.rfind("--" + name + " ", 0) == 0)
                    error.insert(2 + name.size(), " for " + format->name + (side == &read ? " input" : " output"));
                return false;
            }
            side->Set(name, value);
        }
    }
    for (const auto &[option, text] : request.givenForInput) {
        const std::string &name = option->name;
        const OptionInfo *readOption = from != nullptr ? from->Option(name, OptionSide::Read) : AnyReadOption(name);
        if (readOption == nullptr) {
            error = "--in-" + name + " applies only to " + FormatsTaking(name, OptionSide::Read) + " input";
            return false;
        }
        if (read.Has(name)) {
            error = "--in-" + name + " and --" + name + " both give the input's " + name;
            return false;
        }
        std::string value;
        if (!ParseOptionValue(*readOption, text, value, error)) {
            if (error.rfind("--" + name + " ", 0) == 0)
                error.replace(0, 2 + name.size(),
                              "--in-" + name + (from != nullptr ? " for " + from->name + " input" : std::string()));
            return false;
        }
        read.Set(name, value);
        if (outputOnly != nullptr)
            outputOnly->erase(std::remove(outputOnly->begin(), outputOnly->end(), name), outputOnly->end());
    }
    for (const auto &[format, side, values] :
         {std::tuple{from, OptionSide::Read, &read}, std::tuple{&to, OptionSide::Write, &write}})
        if (format != nullptr)
            if (std::string run = CodeRunError(*format, side, *values, read); !run.empty()) {
                error = std::move(run);
                return false;
            }
    return true;
}

// The folders whose entries name this process's descriptors by number.
constexpr const char *kOwnDescriptorFolders[] = {"/dev/fd/", "/proc/self/fd/", "/proc/thread-self/fd/"};

// Another name for an open descriptor: /dev/stdout, /dev/fd/1,
// /proc/self/fd/1, /proc/PID/fd/N. Replacing it would only rename a file
// behind the descriptor's back, so the bytes go into what it names.
bool NamesADescriptor(const std::string &path)
{
    for (const char *alias : {"/dev/stdin", "/dev/stdout", "/dev/stderr"})
        if (path == alias)
            return true;
    for (const char *folder : kOwnDescriptorFolders)
        if (path.rfind(folder, 0) == 0)
            return true;
    if (path.rfind("/proc/", 0) != 0)
        return false;
    const size_t digits = path.find_first_not_of("0123456789", 6);
    return digits > 6 && digits != std::string::npos && path.compare(digits, 4, "/fd/") == 0;
}

// This process's descriptor open for writing on the very file a
// descriptor's name (/proc/PID/fd/N of this process) comes to, or -1. One
// open for reading (the input on standard input) is no way to write it.
int DescriptorOfFile(const std::string &path)
{
    struct stat named;
    if (stat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode))
        return -1;
    auto same = [&named](int fd) {
        struct stat open;
        const int flags = fcntl(fd, F_GETFL);
        return flags != -1 && (flags & O_ACCMODE) != O_RDONLY && fstat(fd, &open) == 0 &&
               open.st_dev == named.st_dev && open.st_ino == named.st_ino;
    };
    if (DIR *fds = opendir("/proc/self/fd")) {
        int found = -1;
        while (const dirent *entry = readdir(fds)) {
            const int fd = std::atoi(entry->d_name);
            if (entry->d_name[0] >= '0' && entry->d_name[0] <= '9' && fd != dirfd(fds) && same(fd)) {
                found = fd;
                break;
            }
        }
        closedir(fds);
        return found;
    }
    for (int fd = 0; fd < 64; ++fd)
        if (same(fd))
            return fd;
    return -1;
}

// The number of this process's own descriptor a path names, or -1. Writing
// through it keeps where the shell left it: its offset, and ">>".
int OwnDescriptor(const std::string &path)
{
    if (path == "-" || path == "/dev/stdout")
        return STDOUT_FILENO;
    if (path == "/dev/stderr")
        return STDERR_FILENO;
    if (path == "/dev/stdin")
        return STDIN_FILENO;
    for (const char *folder : kOwnDescriptorFolders) {
        const size_t length = std::strlen(folder);
        if (path.rfind(folder, 0) != 0 || path.size() == length || path.size() > length + 6 ||
            path.find_first_not_of("0123456789", length) != std::string::npos)
            continue;
        const int fd = std::atoi(path.c_str() + length);
        return fcntl(fd, F_GETFD) == -1 ? -1 : fd;
    }
    return DescriptorOfFile(path);
}

// The descriptor's name a path comes to, however it is spelt ("//dev/stdout",
// "/dev/./fd/1") and through links to it ("lnout" linked to /dev/stdout);
// empty when it names a file, however that file is open. Only a name of a
// descriptor is written through one: a file name is the file, replaced
// whole even where a descriptor (the shell's "<>" or ">>") is open on it.
std::string DescriptorName(const std::string &path)
{
    std::filesystem::path name(path);
    for (int links = 0; links < 40; ++links) {
        name = name.lexically_normal();
        if (NamesADescriptor(name.string()))
            return name.string();
        char target[4096];
        const ssize_t length = readlink(name.c_str(), target, sizeof target);
        if (length <= 0 || static_cast<size_t>(length) >= sizeof target)
            return std::string();
        const std::filesystem::path linked(std::string(target, static_cast<size_t>(length)));
        name = linked.is_absolute() ? linked : name.parent_path() / linked;
    }
    return std::string();
}

// Outputs that cannot be replaced: descriptors, devices, pipes, sockets.
// Any other regular file, /dev/shm included, is replaced whole.
bool IsStreamPath(const std::string &path)
{
    if (!DescriptorName(path).empty())
        return true;
    struct stat st;
    return stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

bool WriteStream(const std::string &path, const std::vector<uint8_t> &bytes, std::string &reason)
{
    // A name opened anew starts at its beginning, so O_TRUNC as a shell's ">"
    // would: no tail of what was there before is left behind the font.
    const std::string descriptor = path == "-" ? path : DescriptorName(path);
    const int own = descriptor.empty() ? -1 : OwnDescriptor(descriptor);
    const int fd = own >= 0 ? dup(own) : open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            reason = std::strerror(n < 0 ? errno : EIO);
            close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (close(fd) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    return true;
}

// What a failed step of one conversion says, and where.
struct Fault {
    std::string file;
    std::string reason;
    bool usage = false;  // the options do not fit the input's format
};

// One input to one output, the formats and options settled as far as the
// command line settles them. Notes go to stderr as they come.
bool ConvertOneFile(const ConvertRequest &request, const std::string &input, const std::string &output,
                    const FormatDescriptor &to, Fault &fault)
{
    const InputReplacement replaced = ReplacedInput(request);
    const bool fromStdin = input == "-";
    const std::string inputName = replaced.option != nullptr ? replaced.value : fromStdin ? "standard input" : input;
    std::vector<uint8_t> bytes;
    std::string reason;
    if (replaced.option == nullptr &&
        !ReadWholeFile(fromStdin ? "/dev/stdin" : input.c_str(), kMaxInputBytes, bytes, &reason)) {
        fault = {inputName, reason};
        return false;
    }
    const FormatDescriptor &from =
        replaced.format != nullptr ? *replaced.format
        : request.from != nullptr  ? *request.from
                                   : DetectInputFormat(fromStdin ? std::string() : input, bytes.data(), bytes.size());
    OptionValues readOptions, writeOptions;
    std::vector<std::string> outputOnly;
    if (!SplitOptions(request, &from, to, readOptions, writeOptions, reason, &outputOnly)) {
        fault = {inputName, reason + ", and " + inputName + " is read as " + from.description, true};
        return false;
    }
    for (const std::string &name : outputOnly)
        Say(inputName + ": --" + name + " is for the output; the input is read without it (--in-" + name +
            " gives it for the input)");
    const ReadResult read = ReadFont(from, bytes.data(), bytes.size(), readOptions);
    if (!read.ok) {
        fault = {inputName, InInputTerms(read.error, from, to)};
        return false;
    }
    for (const std::string &note : read.notes)
        Say(inputName + ": " + InInputTerms(note, from, to));

    const bool toStream = output == "-" || IsStreamPath(output);
    const std::string outputName = output == "-" ? "standard output" : output;
    const OptionValues options = output == "-" ? writeOptions : ForFileName(to, output, writeOptions);
    WriteResult written = WriteFont(to, read.font, options);
    if (!written.ok) {
        fault = {outputName, written.error};
        return false;
    }
    for (const std::string &note : written.notes)
        Say(outputName + ": " + note);
    if (const std::string leftOut = WhatIsLeftOut(to, read.font, options); !leftOut.empty())
        Say(outputName + ": " + leftOut);
    if (output != "-")
        written.bytes = PackedForFileName(to, output, std::move(written.bytes));
    const bool ok = toStream ? WriteStream(output, written.bytes, reason)
                             : WriteFileAtomically(output.c_str(), written.bytes.data(), written.bytes.size(), &reason,
                                                   Flush::BySystem);
    if (!ok)
        fault = {outputName, reason};
    return ok;
}

// Memory running out (a limit, a full machine) fails that one conversion
// with a line saying so, as any other failure does.
bool ConvertOne(const ConvertRequest &request, const std::string &input, const std::string &output,
                const FormatDescriptor &to, Fault &fault)
{
    try {
        return ConvertOneFile(request, input, output, to, fault);
    } catch (const std::bad_alloc &) {
        fault = {input == "-" ? "standard input" : input, "there is not enough memory to convert it"};
        return false;
    }
}

int ConvertPair(const ConvertRequest &request, const std::vector<std::string> &positional)
{
    const InputReplacement replaced = ReplacedInput(request);
    if (replaced.option != nullptr && positional.size() != 1)
        return ReportUsageError("with --" + replaced.option->name + ", convert takes only an OUTPUT");
    if (replaced.option == nullptr && positional.size() != 2)
        return ReportUsageError("convert needs an INPUT and an OUTPUT");
    const std::string input = replaced.option != nullptr ? std::string() : positional[0];
    const std::string &output = positional.back();
    if ((replaced.option == nullptr && input.empty()) || output.empty())
        return ReportUsageError(std::string(output.empty() ? "OUTPUT" : "INPUT") + " is an empty name, which names no file");
    const FormatDescriptor *known = replaced.format != nullptr ? replaced.format : request.from;
    if (known == nullptr && input != "-" && replaced.option == nullptr) {
        known = FormatByExtension(input);
        if (known != nullptr && !known->Readable())
            return ReportUsageError(input + " is " + known->description + ", which can be written but not read");
    }
    const FormatDescriptor *to = request.to != nullptr ? request.to
                                 : output == "-"        ? nullptr
                                                        : FormatForOutputName(output);
    if (to == nullptr)
        return ReportUsageError("cannot tell the output format from \"" + output + "\"; give --to");
    if (!to->Writable())
        return ReportUsageError(to->name + " can be read but not written");
    OptionValues read, write;
    std::string error;
    if (!SplitOptions(request, known, *to, read, write, error))
        return ReportUsageError(error);
    Fault fault;
    if (ConvertOne(request, input, output, *to, fault))
        return kExitOk;
    return fault.usage ? ReportUsageError(fault.reason) : Failure(fault.file, fault.reason);
}

// A file as the system knows it, whatever name and links lead to it.
struct FileIdentity {
    dev_t device;
    ino_t inode;
    bool operator<(const FileIdentity &other) const
    {
        return device != other.device ? device < other.device : inode < other.inode;
    }
    bool operator==(const FileIdentity &other) const { return device == other.device && inode == other.inode; }
};

std::optional<FileIdentity> IdentityOf(const std::string &path)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return FileIdentity{st.st_dev, st.st_ino};
}

// One input of a batch: where it goes, or why it may not go anywhere.
struct BatchStep {
    std::string input;
    std::string output;
    std::string refusal;  // empty: convert it
    bool repeated = false;  // a file given before, by this name or another: converted once, no failure
};

// Every output of a batch is settled before any is written. An output that
// is another input of the batch would replace that font (before it is read,
// or with something else after), and an output two inputs share would keep
// only the later one: such an input is refused, the first to claim an
// output keeps it. An input may be its own output, as in a single
// conversion.
std::vector<BatchStep> PlanBatch(const std::vector<std::string> &inputs, const std::string &folder,
                                 const FormatDescriptor &to, const OptionValues &writeOptions)
{
    std::map<FileIdentity, std::string> inputFiles;
    for (const std::string &input : inputs)
        if (const std::optional<FileIdentity> identity = IdentityOf(input))
            inputFiles.emplace(*identity, input);
    std::map<std::string, std::string> claimedNames;  // by the file a write lands in, through any links
    std::map<FileIdentity, std::string> claimedFiles;
    std::vector<BatchStep> steps;
    std::map<FileIdentity, std::string> inputsSeen;
    for (const std::string &input : inputs) {
        BatchStep step{input, folder + OutputName(input, to, writeOptions), ""};
        const std::optional<FileIdentity> in = IdentityOf(input), out = IdentityOf(step.output);
        if (in && !inputsSeen.emplace(*in, input).second) {
            step.repeated = true;
            step.refusal = "it is given before" +
                           (inputsSeen[*in] == input ? std::string() : " as " + inputsSeen[*in]) + "; converted once";
            steps.push_back(std::move(step));
            continue;
        }
        const auto otherInput = out ? inputFiles.find(*out) : inputFiles.end();
        const std::string landsIn = std::filesystem::path(FileWrittenAt(step.output)).lexically_normal().string();
        const auto byName = claimedNames.find(landsIn);
        const auto byFile = out ? claimedFiles.find(*out) : claimedFiles.end();
        // A pipe or device under an output's name would take the font as a
        // stream would, and a pipe no one reads would hold the batch forever.
        if (IsStreamPath(step.output)) {
            step.refusal = "its output " + step.output +
                           " is not a plain file but a pipe, socket or device; nothing "
                           "written";
            steps.push_back(std::move(step));
            continue;
        }
        if (otherInput != inputFiles.end() && !(in && *in == *out))
            step.refusal = "its output " + step.output + " is the input " + otherInput->second +
                           ", which it would replace; nothing written";
        else if (byName != claimedNames.end() || byFile != claimedFiles.end()) {
            const std::string &claimer = byName != claimedNames.end() ? byName->second : byFile->second;
            step.refusal = "its output " + step.output + " is also the output of " + claimer + "; nothing written";
        }
        if (step.refusal.empty()) {
            claimedNames.emplace(landsIn, input);
            if (out)
                claimedFiles.emplace(*out, input);
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

int ConvertIntoFolder(const ConvertRequest &request, const std::vector<std::string> &inputs)
{
    if (request.to == nullptr)
        return ReportUsageError("--output-dir needs --to FORMAT");
    if (!request.to->Writable())
        return ReportUsageError(request.to->name + " can be read but not written");
    if (const InputReplacement replaced = ReplacedInput(request); replaced.option != nullptr)
        return ReportUsageError("--" + replaced.option->name + " names the input; --output-dir converts files");
    if (inputs.empty())
        return ReportUsageError("convert --output-dir needs at least one INPUT");
    if (std::find(inputs.begin(), inputs.end(), "-") != inputs.end())
        return ReportUsageError("convert --output-dir reads named files, not standard input");
    if (std::find(inputs.begin(), inputs.end(), "") != inputs.end())
        return ReportUsageError("an INPUT is an empty name, which names no file");
    OptionValues read, write;
    std::string error;
    if (!SplitOptions(request, request.from, *request.to, read, write, error))
        return ReportUsageError(error);
    // An input whose name shows its format is checked as a single one is,
    // before anything of the batch is written.
    if (request.from == nullptr)
        for (const std::string &input : inputs)
            if (const FormatDescriptor *known = FormatByExtension(input); known != nullptr && known->Readable()) {
                OptionValues knownRead, knownWrite;
                if (!SplitOptions(request, known, *request.to, knownRead, knownWrite, error))
                    return ReportUsageError(input + " (" + known->description + "): " + error);
            }
    struct stat st;
    if (stat(request.outputDir.c_str(), &st) != 0)
        return Failure(request.outputDir, std::strerror(errno));
    if (!S_ISDIR(st.st_mode))
        return Failure(request.outputDir, std::strerror(ENOTDIR));

    const std::string folder = request.outputDir.back() == '/' ? request.outputDir : request.outputDir + "/";
    const std::vector<BatchStep> steps = PlanBatch(inputs, folder, *request.to, write);
    int status = kExitOk;
    for (const BatchStep &step : steps) {
        if (step.repeated) {
            Say(step.input + ": " + step.refusal);
            continue;
        }
        if (!step.refusal.empty()) {
            status = Failure(step.input, step.refusal);
            continue;
        }
        Fault fault;
        if (!ConvertOne(request, step.input, step.output, *request.to, fault))
            status = Failure(fault.file, fault.reason);
    }
    return status;
}

}  // namespace

std::string OutputName(const std::string &input, const FormatDescriptor &to, const OptionValues &writeOptions)
{
    std::string name = input.substr(input.find_last_of('/') + 1);
    if (FormatByExtension(name) == nullptr && !WithoutCompression(name).empty())
        name.resize(WithoutCompression(name).size());  // font.bdf.gz is a BDF, and its output no .gz
    size_t cut = name.size();
    if (const FormatDescriptor *format = FormatByExtension(name)) {
        for (const std::string &ext : format->extensions)
            if (EndsWithNoCase(name, ext))
                cut = std::min(cut, name.size() - ext.size());
    } else if (const size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) {
        cut = dot;
    }
    return name.substr(0, cut) + UsualExtension(to, writeOptions);
}

int RunConvert(const ConvertRequest &request, const std::vector<std::string> &positional)
{
    std::vector<std::string> files = positional;
    if (!files.empty() && files.front() == "convert")
        files.erase(files.begin());
    if (request.from != nullptr && !request.from->Readable())
        return ReportUsageError(request.from->name + " can be written but not read");
    return request.outputDir.empty() ? ConvertPair(request, files) : ConvertIntoFolder(request, files);
}

}  // namespace rastrel::cli
