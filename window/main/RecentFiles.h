// RecentFiles: the last fonts opened, imported or saved, kept across runs in the program's settings.
#pragma once
// Paths are kept as the system's bytes, so names that are not valid UTF-8
// come back as they were. The list is read from the settings each time it is
// shown, so two windows running at once add to one list.

#include <QByteArray>
#include <QList>
#include <string>

namespace recent {

constexpr int kMaxFiles = 8;

// Newest first, at most kMaxFiles.
QList<QByteArray> Files();
// Puts `path` (made absolute) first, taking it out of where it was, and drops
// the oldest beyond kMaxFiles.
void Add(const std::string &path);
void Remove(const QByteArray &path);
void Clear();

}  // namespace recent
