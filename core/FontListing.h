#pragma once
// The Open font browser's listing rules: the four filter entries, which names
// and sizes each accepts, the "[96]  " / "[256] " entry texts and the joining
// of directory and name. Names and paths are the system's bytes.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace rastrel {

struct FilterEntry {
    const char *text;   // the item as the filter box shows it
    const char *mask;   // "*.fnt" or "*.*" (any name)
    bool accepts768;
    bool accepts2048;
};

extern const std::array<FilterEntry, 4> kFilterEntries;
constexpr int kDefaultFilter = 2;  // "Font 96/256chr (*.fnt)"
constexpr int kEntryPrefixLength = 6;

// Wildcard match ignoring ASCII letter case; '*' any run, '?' one byte.
// "*.*" matches every name, with or without a dot.
bool MaskMatches(const std::string &mask, const std::string &name);

// Whether a file of `size` bytes is listed under filter entry `filter`.
bool SizeAccepted(int filter, int32_t size);

// "[96]  name" for 768 bytes, "[256] name" for 2048, empty for any other size.
std::string EntryText(int32_t size, const std::string &name);

// The file name of a list entry: its text without the 6-character prefix.
std::string EntryFileName(const std::string &entry);

// "/" goes between directory and name unless the directory already ends in one.
std::string JoinPath(const std::string &dir, const std::string &name);

// The entries of `dir` under filter entry `filter`, in the order the file
// system keeps them: plain files only (links to them included), names
// starting with '.' skipped, each probed for its size and readability.
std::vector<std::string> ListFontFiles(const std::string &dir, int filter);

}  // namespace rastrel
