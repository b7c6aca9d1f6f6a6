/*
 * Fills a combo box with the roots of the mounted volumes and keeps its selection in step with a
 * directory list. A user's choice goes to the list's SetDirectory; the list's changed() signal
 * then comes back through ShowVolumeOf, which selects the volume holding the new directory. Each
 * item carries its root as encoded bytes, so paths are compared and entered as bytes, not as the
 * displayed text.
 */
#include "window/components/DriveComboBox.h"

#include <QFile>
#include <QSignalBlocker>
#include <QStorageInfo>

#include "window/components/DirectoryListBox.h"


namespace {

constexpr int kRootRole = Qt::UserRole;

bool Holds(const std::string &root, const std::string &path)
{
    if (root == "/")
        return true;
    // The character after the prefix must be a slash: "/mnt/usb" holds "/mnt/usb/a" but not
    // "/mnt/usb2".
    return path.compare(0, root.size(), root) == 0 && (path.size() == root.size() || path[root.size()] == '/');
}

}  // namespace

TDriveComboBox::TDriveComboBox(QWidget *parent, TDirectoryListBox *dirList) : QComboBox(parent), dirList_(dirList)
{
    QStringList seen;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (!volume.isValid() || !volume.isReady() || seen.contains(root))
            continue;
        if (root.startsWith(QLatin1String("/proc")) || root.startsWith(QLatin1String("/sys")) ||
            root.startsWith(QLatin1String("/dev")))
            continue;
        seen << root;
        QString text = root;
        const QString name = volume.displayName();
        if (!name.isEmpty() && name != root)
            text += QStringLiteral("  [") + name + QLatin1Char(']');
        addItem(text, QFile::encodeName(root));
    }
    if (!seen.contains(QStringLiteral("/")))
        insertItem(0, QStringLiteral("/"), QByteArray("/"));
    ShowVolumeOf(dirList_->Directory());
    connect(this, QOverload<int>::of(&QComboBox::activated), this, &TDriveComboBox::Choose);
    connect(dirList_, &TDirectoryListBox::changed, this, [this] { ShowVolumeOf(dirList_->Directory()); });
}

void TDriveComboBox::ShowVolumeOf(const std::string &path)
{
    // Mounts nest, so the longest root wins: for "/home/a", "/home" (5 bytes) beats "/" (1 byte).
    int best = -1;
    size_t bestLength = 0;
    for (int i = 0; i < count(); ++i) {
        const std::string root = itemData(i, kRootRole).toByteArray().toStdString();
        if (Holds(root, path) && (best < 0 || root.size() > bestLength)) {
            best = i;
            bestLength = root.size();
        }
    }
    const QSignalBlocker blocker(this);
    setCurrentIndex(best);
}

void TDriveComboBox::Choose(int index)
{
    const std::string root = itemData(index, kRootRole).toByteArray().toStdString();
    // Success needs no step here, as changed() has already updated the selection; on failure the
    // box still shows the rejected volume.
    if (!dirList_->SetDirectory(root))
        ShowVolumeOf(dirList_->Directory());  // not ready: stay where we are
}
