#include "window/components/DirectoryListBox.h"

#include <QApplication>
#include <QFile>
#include <QStyle>

#include "core/Directories.h"
#include "core/FontListing.h"

using namespace rastrel;

namespace {

constexpr int kPathRole = Qt::UserRole;  // the entry's full path as the system's bytes

QString NameText(const std::string &path)
{
    if (path == "/")
        return QStringLiteral("/");
    return QFile::decodeName(QByteArray::fromStdString(path.substr(path.rfind('/') + 1)));
}

}  // namespace

TDirectoryListBox::TDirectoryListBox(QWidget *parent) : QListWidget(parent)
{
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemActivated, this, &TDirectoryListBox::OpenItem);
    Rebuild();
}

bool TDirectoryListBox::SetDirectory(const std::string &path)
{
    if (!ChangeDirectory(path))
        return false;
    Rebuild();
    emit changed();
    return true;
}

void TDirectoryListBox::Rebuild()
{
    directory_ = CurrentDirectory();
    clear();
    QStyle *style = QApplication::style();
    const QIcon open = style->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style->standardIcon(QStyle::SP_DirClosedIcon);
    const std::vector<std::string> ancestors = AncestorPaths(directory_);
    int depth = 0;
    for (const std::string &path : ancestors) {
        auto *item = new QListWidgetItem(open, QString(depth * 2, QLatin1Char(' ')) + NameText(path), this);
        item->setData(kPathRole, QByteArray::fromStdString(path));
        ++depth;
    }
    setCurrentRow(count() - 1);
    for (const std::string &name : SubDirectories(directory_)) {
        const std::string path = JoinPath(directory_, name);
        auto *item = new QListWidgetItem(closed, QString(depth * 2, QLatin1Char(' ')) + NameText(path), this);
        item->setData(kPathRole, QByteArray::fromStdString(path));
    }
    scrollToItem(currentItem());
}

void TDirectoryListBox::OpenItem(QListWidgetItem *item)
{
    const std::string path = item->data(kPathRole).toByteArray().toStdString();
    if (path != directory_ && !SetDirectory(path))
        EnterNearestAbove(path);
}

// The folder chosen has gone (or may not be entered), perhaps with the one
// shown: the deepest folder above it that can be entered is shown instead,
// and changed() makes the file list follow.
void TDirectoryListBox::EnterNearestAbove(const std::string &path)
{
    std::vector<std::string> above = AncestorPaths(path);
    above.pop_back();  // the path itself
    for (auto it = above.rbegin(); it != above.rend(); ++it)
        if (SetDirectory(*it))
            return;
}
