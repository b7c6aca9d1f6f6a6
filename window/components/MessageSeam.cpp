#include "window/components/MessageSeam.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <algorithm>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "core/Directories.h"
#include "core/FontListing.h"

using namespace rastrel;

namespace {

struct TestState {
    bool active = false;
    std::deque<MsgAnswer> answers;
    std::deque<std::pair<QString, QString>> fileNames;  // path, filter
    std::deque<FileChoice> openFiles;
    std::function<int(QDialog &)> driver;
    std::function<MsgAnswer(const AskedMessage &)> answerer;
    std::function<QString(const SaveDialogRequest &)> namer;
    bool realSaveDialog = false;
    bool realOpenDialog = false;
    std::vector<AskedMessage> asked;
    std::vector<SaveDialogRequest> saveRequests;
    std::vector<OpenDialogRequest> openRequests;
};

TestState &Test()
{
    static TestState state;
    return state;
}

QMessageBox::Icon ToQt(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQt(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::Ok: return QMessageBox::Ok;
    }
    return QMessageBox::Ok;
}

MsgAnswer FromQt(int result, MsgButtons buttons)
{
    switch (result) {
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    default: break;
    }
    switch (buttons) {
    case MsgButtons::YesNo: return MsgAnswer::No;
    case MsgButtons::YesNoCancel: return MsgAnswer::Cancel;
    case MsgButtons::Ok: break;
    }
    return MsgAnswer::Ok;
}

std::string Join(const std::string &folder, const std::string &name)
{
    if (folder.empty() || folder == "/")
        return "/" + name;
    return JoinPath(folder, name);
}

// The one entry of `folder` whose name reads as `text`, or nothing.
std::string EntryReadingAs(const std::string &folder, const QString &text)
{
    DIR *dir = opendir(folder.empty() ? "/" : folder.c_str());
    if (dir == nullptr)
        return std::string();
    std::string found;
    int matches = 0;
    while (const dirent *entry = readdir(dir)) {
        if (QFile::decodeName(QByteArray(entry->d_name)) == text) {
            found = entry->d_name;
            ++matches;
        }
    }
    closedir(dir);
    return matches == 1 ? found : std::string();
}

// `relative` (as Qt encodes the text a file dialog gave) inside `folder`, as
// the system's bytes. The dialog knows names only as text, and a name that is
// not valid in the file name encoding comes back with replacement characters:
// each part that does not exist as encoded is looked up among the names of its
// folder that read the same. What cannot be found is kept as encoded.
std::string FindByText(const std::string &folder, const std::string &relative)
{
    std::string path = folder;
    size_t start = 0;
    while (start < relative.size()) {
        const size_t end = std::min(relative.find('/', start), relative.size());
        const std::string part = relative.substr(start, end - start);
        if (!part.empty()) {
            std::string next = Join(path, part);
            struct stat info;
            if (lstat(next.c_str(), &info) != 0) {
                const std::string match =
                    EntryReadingAs(path, QFile::decodeName(QByteArray::fromStdString(part)));
                if (match.empty())
                    return Join(path, relative.substr(start));
                next = Join(path, match);
            }
            path = next;
        }
        start = end + 1;
    }
    return path;
}

// The folder a file dialog opens in. The dialog works in text, and a folder
// whose name is not valid in the file name encoding has no text that leads
// back to it; such a folder is shown through the process's own link to an
// open handle of it (/proc/self/fd/N), plain ASCII naming the same folder.
// Paths the dialog hands back through that link get the folder's bytes again.
class DialogFolder {
public:
    explicit DialogFolder(const std::string &folder) : folder_(folder)
    {
        const QByteArray bytes = QByteArray::fromStdString(folder);
        text_ = QFile::decodeName(bytes);
        if (QFile::encodeName(text_) == bytes)
            return;
        handle_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (handle_ >= 0)
            text_ = QStringLiteral("/proc/self/fd/%1").arg(handle_);
    }
    ~DialogFolder()
    {
        if (handle_ >= 0)
            close(handle_);
    }
    DialogFolder(const DialogFolder &) = delete;
    DialogFolder &operator=(const DialogFolder &) = delete;

    const QString &Text() const { return text_; }

    // The bytes of a path the dialog chose.
    std::string Bytes(const QString &chosen) const
    {
        const QString inside = text_ + QLatin1Char('/');
        if (handle_ >= 0 && chosen.startsWith(inside))
            return FindByText(folder_, QFile::encodeName(chosen.mid(inside.size())).toStdString());
        const std::string encoded = QFile::encodeName(chosen).toStdString();
        if (encoded.empty() || encoded[0] != '/')
            return encoded;
        return FindByText("/", encoded.substr(1));
    }

private:
    std::string folder_;
    QString text_;
    int handle_ = -1;
};

QString FirstShown(const QStringList &filters, const QString &selected)
{
    return selected.isEmpty() ? filters.value(0) : selected;
}

// The real save dialog: Qt's own widget dialog, in the folder of the
// suggested path and offering its name.
FileChoice ShowSaveDialog(QWidget *parent, const SaveDialogRequest &request)
{
    const std::string suggested = request.initialPath.toStdString();
    const auto slash = suggested.rfind('/');
    const std::string folder = slash == std::string::npos ? CurrentDirectory()
                               : slash == 0               ? std::string("/")
                                                          : suggested.substr(0, slash);
    const std::string name = slash == std::string::npos ? suggested : suggested.substr(slash + 1);
    const DialogFolder shown(folder);

    QFileDialog dialog(parent, request.title, shown.Text(), request.filters.join(QStringLiteral(";;")));
    // The program asks about overwriting itself.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.filters.isEmpty())
        dialog.selectNameFilter(FirstShown(request.filters, request.selectedFilter));
    const QString offered = QFile::decodeName(QByteArray::fromStdString(name));
    dialog.selectFile(offered);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return FileChoice();
    const QString chosen = dialog.selectedFiles().front();
    FileChoice choice;
    choice.filter = dialog.selectedNameFilter();
    // The name as offered keeps its bytes, even those no text can carry.
    if (!name.empty() && chosen == QDir(shown.Text()).filePath(offered))
        choice.path = QByteArray::fromStdString(JoinPath(folder, name));
    else
        choice.path = QByteArray::fromStdString(shown.Bytes(chosen));
    return choice;
}

// The real open dialog, in the request's folder.
FileChoice ShowOpenDialog(QWidget *parent, const OpenDialogRequest &request)
{
    const std::string folder = request.folder.isEmpty() ? CurrentDirectory() : request.folder.toStdString();
    const DialogFolder shown(folder);
    QFileDialog dialog(parent, request.title, shown.Text(), request.filters.join(QStringLiteral(";;")));
    dialog.setOptions(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Not ExistingFile: that mode refuses, as "not found", a file whose name
    // no text carries. The bytes of what is chosen are looked up below, and a
    // name that is really not there is reported when the file is read.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!request.filters.isEmpty())
        dialog.selectNameFilter(FirstShown(request.filters, request.selectedFilter));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return FileChoice();
    return FileChoice{QByteArray::fromStdString(shown.Bytes(dialog.selectedFiles().front())),
                      dialog.selectedNameFilter()};
}

}  // namespace

namespace seam {

MsgAnswer Message(QWidget *parent, const QString &text, const QString &caption, MsgIcon icon,
                  MsgButtons buttons)
{
    TestState &t = Test();
    if (t.active) {
        t.asked.push_back({text, caption, icon, buttons});
        MsgAnswer answer = buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::No;
        if (!t.answers.empty()) {
            answer = t.answers.front();
            t.answers.pop_front();
        } else if (t.answerer) {
            answer = t.answerer(t.asked.back());
        }
        return answer;
    }
    QMessageBox box(ToQt(icon), caption, text, ToQt(buttons), parent);
    // The first button is the default; Escape and the close box cancel
    // where there is a Cancel (QMessageBox picks No where there is not).
    if (buttons != MsgButtons::Ok)
        box.setDefaultButton(QMessageBox::Yes);
    if (buttons == MsgButtons::YesNoCancel)
        box.setEscapeButton(QMessageBox::Cancel);
    return FromQt(box.exec(), buttons);
}

QByteArray SaveFileName(QWidget *parent, const SaveDialogRequest &request)
{
    return SaveFileChoice(parent, request).path;
}

FileChoice SaveFileChoice(QWidget *parent, const SaveDialogRequest &request)
{
    TestState &t = Test();
    if (t.active) {
        t.saveRequests.push_back(request);
        const QString shownFilter = FirstShown(request.filters, request.selectedFilter);
        if (!t.fileNames.empty()) {
            const auto [path, filter] = t.fileNames.front();
            t.fileNames.pop_front();
            return FileChoice{QFile::encodeName(path), filter.isEmpty() ? shownFilter : filter};
        }
        if (t.namer)
            return FileChoice{QFile::encodeName(t.namer(request)), shownFilter};
        if (!t.realSaveDialog)
            return FileChoice();
    }
    return ShowSaveDialog(parent, request);
}

FileChoice OpenFileName(QWidget *parent, const OpenDialogRequest &request)
{
    TestState &t = Test();
    if (t.active) {
        t.openRequests.push_back(request);
        if (!t.openFiles.empty()) {
            FileChoice choice = t.openFiles.front();
            t.openFiles.pop_front();
            if (!choice.Cancelled() && choice.filter.isEmpty())
                choice.filter = FirstShown(request.filters, request.selectedFilter);
            return choice;
        }
        if (!t.realOpenDialog)
            return FileChoice();
    }
    return ShowOpenDialog(parent, request);
}

int Exec(QDialog &dialog)
{
    TestState &t = Test();
    if (t.active)
        return t.driver ? t.driver(dialog) : QDialog::Rejected;
    return dialog.exec();
}

void setNextAnswer(MsgAnswer answer)
{
    Test().active = true;
    Test().answers.push_back(answer);
}

void setNextFileName(const QString &path, const QString &filter)
{
    Test().active = true;
    Test().fileNames.emplace_back(path, filter);
}

void setNextOpenFile(const QByteArray &path, const QString &filter)
{
    Test().active = true;
    Test().openFiles.push_back(FileChoice{path, filter});
}

void setDialogDriver(std::function<int(QDialog &)> driver)
{
    Test().active = true;
    Test().driver = std::move(driver);
}

void setAnswerer(std::function<MsgAnswer(const AskedMessage &)> answerer)
{
    Test().active = true;
    Test().answerer = std::move(answerer);
}

void setFileNamer(std::function<QString(const SaveDialogRequest &)> namer)
{
    Test().active = true;
    Test().namer = std::move(namer);
}

void setRealSaveDialog(bool real)
{
    Test().active = true;
    Test().realSaveDialog = real;
}

void setRealOpenDialog(bool real)
{
    Test().active = true;
    Test().realOpenDialog = real;
}

void resetForTests()
{
    TestState &t = Test();
    t = TestState();
    t.active = true;
}

const std::vector<AskedMessage> &asked() { return Test().asked; }
const std::vector<SaveDialogRequest> &saveRequests() { return Test().saveRequests; }
const std::vector<OpenDialogRequest> &openRequests() { return Test().openRequests; }

}  // namespace seam
