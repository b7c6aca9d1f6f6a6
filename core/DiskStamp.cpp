/*
 * Condenses a stat result into a stamp whose fields must all match for two to be equal. A failed
 * lookup gives the default stamp, so two failed lookups compare equal, and a file that appears or
 * vanishes compares different.
 */
#include "core/DiskStamp.h"

#include <sys/stat.h>

namespace rastrel {

bool DiskStamp::operator==(const DiskStamp &other) const
{
    return present == other.present && device == other.device && inode == other.inode && size == other.size &&
           mtimeSeconds == other.mtimeSeconds && mtimeNanoseconds == other.mtimeNanoseconds;
}

DiskStamp StampOf(const std::string &path)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return DiskStamp{};
    DiskStamp stamp;
    stamp.present = true;
    stamp.device = static_cast<uint64_t>(info.st_dev);
    stamp.inode = static_cast<uint64_t>(info.st_ino);
    stamp.size = static_cast<int64_t>(info.st_size);
    stamp.mtimeSeconds = static_cast<int64_t>(info.st_mtim.tv_sec);
    stamp.mtimeNanoseconds = static_cast<int64_t>(info.st_mtim.tv_nsec);
    return stamp;
}

}  // namespace rastrel
