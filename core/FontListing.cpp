/*
 * Lists the font files of a directory for a chosen filter entry and converts between files and
 * list texts. Each directory entry passes the cheap tests first, its name and reported type, and
 * only then is probed for size and read access. Size is the sole evidence that a file is a font:
 * 768 bytes mean 96 characters, 2048 mean 256. The contents are not read.
 */
#include "core/FontListing.h"

#include <cctype>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rastrel {

// The filter numbers passed around are indexes into this array, and kDefaultFilter names the third
// entry, so the order matters.
const std::array<FilterEntry, 4> kFilterEntries = {{
    {"Font 96chr (*.fnt)", "*.fnt", true, false},
    {"Font 256chr (*.fnt)", "*.fnt", false, true},
    {"Font 96/256chr (*.fnt)", "*.fnt", true, true},
    {"All files suitable size (*.*)", "*.*", true, true},
}};

namespace {

unsigned char Fold(char c) { return static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(c))); }

bool Glob(const char *mask, const char *name)
{
    // Iterative match with one backtrack point for the last '*'.
    const char *starMask = nullptr, *starName = nullptr;
    while (*name) {
        if (*mask == '*') {
            starMask = ++mask;
            starName = name;
        } else if (*mask && (*mask == '?' || Fold(*mask) == Fold(*name))) {
            ++mask;
            ++name;
        } else if (starMask) {
            mask = starMask;
            name = ++starName;
        } else {
            return false;
        }
    }
    while (*mask == '*')
        ++mask;
    return *mask == '\0';
}

// The size of a listable entry of `dirFd`, or -1: a plain file (links
// followed) that can be opened for reading.
int32_t ProbeAt(int dirFd, const char *name, int32_t wanted768, int32_t wanted2048)
{
    struct stat st;
    if (fstatat(dirFd, name, &st, 0) != 0 || !S_ISREG(st.st_mode))
        return -1;
    // A wanted size of -1 switches that size off, since a regular file's size is not negative.
    // Past this test the size is 768 or 2048, so the narrowing cast below loses nothing.
    if (st.st_size != wanted768 && st.st_size != wanted2048)
        return -1;  // no font size: not worth opening
    // Readable as a whole-file probe would open it; a check is cheaper than an open.
    if (faccessat(dirFd, name, R_OK, AT_EACCESS) != 0)
        return -1;
    return static_cast<int32_t>(st.st_size);
}

}  // namespace

bool MaskMatches(const std::string &mask, const std::string &name)
{
    // Glob would insist on a dot here, and a name such as "README" would be dropped.
    if (mask == "*.*")
        return true;
    return Glob(mask.c_str(), name.c_str());
}

bool SizeAccepted(int filter, int32_t size)
{
    if (filter < 0 || filter >= static_cast<int>(kFilterEntries.size()))
        return false;
    const FilterEntry &entry = kFilterEntries[static_cast<size_t>(filter)];
    return (size == 768 && entry.accepts768) || (size == 2048 && entry.accepts2048);
}

std::string EntryText(int32_t size, const std::string &name)
{
    // Both prefixes are six characters wide, hence the two spaces after "[96]". EntryFileName cuts
    // that fixed width without looking at the text.
    if (size == 768)
        return "[96]  " + name;
    if (size == 2048)
        return "[256] " + name;
    return std::string();
}

std::string EntryFileName(const std::string &entry)
{
    return entry.size() > kEntryPrefixLength ? entry.substr(kEntryPrefixLength) : std::string();
}

std::string JoinPath(const std::string &dir, const std::string &name)
{
    if (!dir.empty() && dir.back() == '/')
        return dir + name;
    return dir + "/" + name;
}

std::vector<std::string> ListFontFiles(const std::string &dir, int filter)
{
    std::vector<std::string> entries;
    if (filter < 0 || filter >= static_cast<int>(kFilterEntries.size()))
        return entries;
    const FilterEntry &entry = kFilterEntries[static_cast<size_t>(filter)];
    DIR *d = opendir(dir.c_str());
    if (!d)
        return entries;
    // This descriptor belongs to the directory stream: closedir releases it, so it must not be
    // closed separately or used afterwards.
    const int dirFd = dirfd(d);
    const int32_t wanted768 = entry.accepts768 ? 768 : -1;
    const int32_t wanted2048 = entry.accepts2048 ? 2048 : -1;
    while (const dirent *e = readdir(d)) {
        if (e->d_name[0] == '.')
            continue;  // hidden, and the "." and ".." entries
        // Some file systems report DT_UNKNOWN, and a link's target type is not known yet. Both go
        // on to ProbeAt, which follows links and keeps regular files only.
        if (e->d_type != DT_REG && e->d_type != DT_LNK && e->d_type != DT_UNKNOWN)
            continue;
        if (!MaskMatches(entry.mask, e->d_name))
            continue;
        const int32_t size = ProbeAt(dirFd, e->d_name, wanted768, wanted2048);
        if (size >= 0)
            entries.push_back(EntryText(size, e->d_name));
    }
    closedir(d);
    return entries;
}

}  // namespace rastrel
