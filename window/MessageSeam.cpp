#include "window/MessageSeam.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <deque>


namespace {

struct TestState {
    bool active = false;
    std::deque<MsgAnswer> answers;
    std::deque<QString> fileNames;
    std::function<int(QDialog &)> driver;
    std::function<MsgAnswer(const AskedMessage &)> answerer;
    std::function<QString(const SaveDialogRequest &)> namer;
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
    QMessageBox box(ToQt(icon), caption, text,
                    buttons == MsgButtons::Ok ? QMessageBox::Ok : (QMessageBox::Yes | QMessageBox::No),
                    parent);
    const int result = box.exec();
    if (buttons == MsgButtons::Ok)
        return MsgAnswer::Ok;
    return result == QMessageBox::Yes ? MsgAnswer::Yes : MsgAnswer::No;
}

QString SaveFileName(QWidget *parent, const SaveDialogRequest &request)
{
    TestState &t = Test();
    if (t.active) {
        t.saveRequests.push_back(request);
        if (t.fileNames.empty())
            return t.namer ? t.namer(request) : QString();
        QString path = t.fileNames.front();
        t.fileNames.pop_front();
        return path;
    }
    QFileDialog dialog(parent, request.title, QString(), request.filters.join(QStringLiteral(";;")));
    // Qt's own widget dialog; the program asks about overwriting itself.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.filters.isEmpty())
        dialog.selectNameFilter(request.filters.front());
    dialog.selectFile(request.initialName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().front();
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

void resetForTests()
{
    TestState &t = Test();
    t = TestState();
    t.active = true;
}

const std::vector<AskedMessage> &asked() { return Test().asked; }
const std::vector<SaveDialogRequest> &saveRequests() { return Test().saveRequests; }

}  // namespace seam
