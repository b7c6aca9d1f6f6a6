#include "window/MessageSeam.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <deque>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "core/Directories.h"
#include "core/FontListing.h"

using namespace rastrel;

namespace {

struct TestState {
    bool active = false;
    std::deque<MsgAnswer> answers;
    std::deque<QString> fileNames;
    std::function<int(QDialog &)> driver;
    std::function<MsgAnswer(const AskedMessage &)> answerer;
    std::function<QString(const SaveDialogRequest &)> namer;
    bool realSaveDialog = false;
    std::vector<AskedMessage> asked;
    std::vector<SaveDialogRequest> saveRequests;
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

// The folder the save dialog opens in. The dialog works in text, and a folder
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
            return JoinPath(folder_, QFile::encodeName(chosen.mid(inside.size())).toStdString());
        return QFile::encodeName(chosen).toStdString();
    }

private:
    std::string folder_;
    QString text_;
    int handle_ = -1;
};

// The real save dialog: Qt's own widget dialog, in the folder of the
// suggested path and offering its name.
QByteArray ShowSaveDialog(QWidget *parent, const SaveDialogRequest &request)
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
        dialog.selectNameFilter(request.filters.front());
    const QString offered = QFile::decodeName(QByteArray::fromStdString(name));
    dialog.selectFile(offered);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QByteArray();
    const QString chosen = dialog.selectedFiles().front();
    // The name as offered keeps its bytes, even those no text can carry.
    if (!name.empty() && chosen == QDir(shown.Text()).filePath(offered))
        return QByteArray::fromStdString(JoinPath(folder, name));
    return QByteArray::fromStdString(shown.Bytes(chosen));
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
    TestState &t = Test();
    if (t.active) {
        t.saveRequests.push_back(request);
        if (!t.fileNames.empty()) {
            const QString path = t.fileNames.front();
            t.fileNames.pop_front();
            return QFile::encodeName(path);
        }
        if (t.namer)
            return QFile::encodeName(t.namer(request));
        if (!t.realSaveDialog)
            return QByteArray();
    }
    return ShowSaveDialog(parent, request);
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

void setNextFileName(const QString &path)
{
    Test().active = true;
    Test().fileNames.push_back(path);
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

void resetForTests()
{
    TestState &t = Test();
    t = TestState();
    t.active = true;
}

const std::vector<AskedMessage> &asked() { return Test().asked; }
const std::vector<SaveDialogRequest> &saveRequests() { return Test().saveRequests; }

}  // namespace seam
