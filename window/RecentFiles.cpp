/*
 * Keeps a short list of file paths in QSettings, with no copy held in memory between calls. Adding
 * and removing both read the whole list, change it and write it back as a whole, and clearing
 * writes an empty one.
 */
#include "window/RecentFiles.h"

#include <QSettings>

#include "core/Directories.h"
#include "core/FontListing.h"

using namespace rastrel;

namespace {

// [RecentFiles] 1\path=@ByteArray(...), 2\path=..., size=N
const char kGroup[] = "RecentFiles";
const char kPath[] = "path";

void Store(const QList<QByteArray> &files)
{
    QSettings settings(QStringLiteral("Rastrel"), QStringLiteral("Rastrel"));
    // Writing an array leaves higher indices alone, so without this the tail of a longer old list
    // would stay in the settings.
    settings.remove(QString::fromLatin1(kGroup));
    if (files.isEmpty())
        return;
    settings.beginWriteArray(QString::fromLatin1(kGroup), static_cast<int>(files.size()));
    for (int i = 0; i < files.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(QString::fromLatin1(kPath), files[i]);
    }
    settings.endArray();
}

}  // namespace

namespace recent {

QList<QByteArray> Files()
{
    QSettings settings(QStringLiteral("Rastrel"), QStringLiteral("Rastrel"));
    QList<QByteArray> files;
    const int size = settings.beginReadArray(QString::fromLatin1(kGroup));
    // The limit counts the paths accepted, so a skipped blank or repeat takes no place from a
    // later entry.
    for (int i = 0; i < size && files.size() < kMaxFiles; ++i) {
        settings.setArrayIndex(i);
        const QByteArray file = settings.value(QString::fromLatin1(kPath)).toByteArray();
        if (!file.isEmpty() && !files.contains(file))
            files.append(file);
    }
    settings.endArray();
    return files;
}
void Add(const std::string &path)
{
    if (path.empty())
        return;
    const QByteArray absolute =
        QByteArray::fromStdString(path.front() == '/' ? path : JoinPath(CurrentDirectory(), path));
    QList<QByteArray> files = Files();
    // Paths are compared byte by byte: /a/../b and /b count as two entries.
    files.removeAll(absolute);
    files.prepend(absolute);
    while (files.size() > kMaxFiles)
        files.removeLast();
    Store(files);
}

void Remove(const QByteArray &path)
{
    QList<QByteArray> files = Files();
    if (files.removeAll(path) > 0)
        Store(files);
}

void Clear() { Store({}); }

}  // namespace recent
