/*
 * Keeps the list of recently used files in the program's settings, newest first and without
 * duplicates. Nothing is held in memory between calls: Add and Remove read the whole list through
 * Files, change it and write it back through Store.
 */
#include "window/main/RecentFiles.h"

#include <QSettings>
#include <algorithm>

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
    // Files ignores the stored size, so when five entries shrink to three, a leftover 4\path would
    // come back as a recent file.
    settings.remove(QString::fromLatin1(kGroup));
    if (files.isEmpty())
        return;
    settings.beginWriteArray(QString::fromLatin1(kGroup), static_cast<int>(files.size()));
    for (int i = 0; i < files.size(); ++i) {
        // The index counts from 0 but the keys from 1: i = 0 writes 1\path.
        settings.setArrayIndex(i);
        settings.setValue(QString::fromLatin1(kPath), files[i]);
    }
    settings.endArray();
}

}  // namespace

namespace recent {

QList<QByteArray> Files()
{
    // The stored size is not trusted: a damaged file may claim two billion
    // entries. Only the entries present are read, in their order, and the
    // first kMaxFiles distinct ones kept.
    QSettings settings(QStringLiteral("Rastrel"), QStringLiteral("Rastrel"));
    settings.beginGroup(QString::fromLatin1(kGroup));
    QList<int> present;
    for (const QString &entry : settings.childGroups()) {
        bool isNumber = false;
        const int index = entry.toInt(&isNumber);
        if (isNumber && index >= 1)
            present.append(index);
    }
    // Group names are text, where "10" sorts before "2"; numeric order keeps the newest first.
    std::sort(present.begin(), present.end());
    QList<QByteArray> files;
    for (int index : present) {
        if (files.size() >= kMaxFiles)
            break;
        const QByteArray file =
            settings.value(QStringLiteral("%1/%2").arg(index).arg(QString::fromLatin1(kPath))).toByteArray();
        if (!file.isEmpty() && !files.contains(file))
            files.append(file);
    }
    settings.endGroup();
    return files;
}

void Add(const std::string &path)
{
    if (path.empty())
        return;
    const QByteArray absolute =
        QByteArray::fromStdString(path.front() == '/' ? path : JoinPath(CurrentDirectory(), path));
    QList<QByteArray> files = Files();
    // A file already listed moves to the front: adding C to A, B, C gives C, A, B.
    files.removeAll(absolute);
    files.prepend(absolute);
    while (files.size() > kMaxFiles)
        files.removeLast();
    Store(files);
}

void Remove(const QByteArray &path)
{
    QList<QByteArray> files = Files();
    // The bytes must match exactly; an unlisted path leaves the settings unwritten.
    if (files.removeAll(path) > 0)
        Store(files);
}

void Clear() { Store({}); }

}  // namespace recent
