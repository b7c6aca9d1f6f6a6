#pragma once
// What a file looked like on disk when the editor last read or wrote it:
// enough to notice that another program, or a second editor, has written or
// replaced it since.

#include <cstdint>
#include <string>

namespace rastrel {

struct DiskStamp {
    bool present = false;  // false: nothing there, or it could not be looked up
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t mtimeSeconds = 0;
    int64_t mtimeNanoseconds = 0;

    bool operator==(const DiskStamp &other) const;
    bool operator!=(const DiskStamp &other) const { return !(*this == other); }
};

// The file `path` names now (following links).
DiskStamp StampOf(const std::string &path);

}  // namespace rastrel
