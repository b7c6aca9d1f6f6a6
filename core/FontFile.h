#pragma once
// The routines through which the program touches files: raw font files (a
// dump of the glyphs, 768 bytes for 96 characters or 2048 for 256, no
// header), whole files of other formats, and the safe replacing write every
// save and export goes through. Paths are the bytes the system uses.
//
// None of them shows a message; when `reason` is given, a failure leaves the
// system's explanation in it for the caller to report.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rastrel {

// Reads `count` bytes of the file into `buffer`; bytes past the end of a short
// file become 0xFF. False when the file cannot be opened or a read fails.
bool ReadFontFile(const char *path, uint8_t *buffer, int32_t count, std::string *reason = nullptr);

// Writes exactly `count` bytes (none when count <= 0) through
// WriteFileAtomically.
bool WriteFontFile(const char *path, const uint8_t *buffer, int32_t count, std::string *reason = nullptr);

// When a replacing write reaches the disk. The editor waits for it, so a
// saved font survives a power cut; the command line, like other converters,
// leaves it to the system: its outputs still replace their targets whole or
// not at all, however the process ends, without waiting twice per file for
// the disk.
enum class Flush { ToDisk, BySystem };

// Writes `size` bytes to a temporary file beside the target, which replaces
// the target only once all of them are written (and, with Flush::ToDisk, on
// disk), so a failure leaves the old file as it was. A symbolic link keeps
// pointing at its target, which gets the new bytes. False on any failure,
// including a read-only target.
bool WriteFileAtomically(const char *path, const uint8_t *bytes, size_t size, std::string *reason = nullptr,
                         Flush flush = Flush::ToDisk);

// The file a replacing write of `path` replaces: the one its chain of
// symbolic links finally names, which may not exist yet; `path` itself
// where the links cannot be followed (the write then fails and says why).
std::string FileWrittenAt(const std::string &path);

// Reads a whole file of at most `maxBytes` into `bytes`: a plain file, or a
// pipe or device read until it ends, as a command line reads its input.
// False, with the reason, when it cannot be read, is a folder or holds more.
bool ReadWholeFile(const char *path, size_t maxBytes, std::vector<uint8_t> &bytes, std::string *reason = nullptr);

// The same for a plain file only, as the window reads: a named pipe or a
// device (dropped, named on the command line, picked in a dialog) is refused
// at once instead of holding the window until something writes to it.
bool ReadRegularFile(const char *path, size_t maxBytes, std::vector<uint8_t> &bytes, std::string *reason = nullptr);

// The file's length, or -1 when it cannot be opened for reading or is not a
// plain file. Lengths beyond the 32-bit range come back as INT32_MAX, which is
// no font size.
int32_t ProbeFileSize(const char *path);

// True when `path` names an existing plain file (following links), not a
// directory or device. When `reason` is given and the name cannot even be
// looked up (a path too long, a folder that may not be searched), it says
// why; nothing there, or something that is no plain file, leaves it empty.
bool FileExists(const std::string &path, std::string *reason = nullptr);
// True when nothing at all is found at `path` (following links): no file,
// folder, pipe or device.
bool NothingAt(const std::string &path);

}  // namespace rastrel
