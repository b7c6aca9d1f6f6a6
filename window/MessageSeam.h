#pragma once
// Every question, message box, save dialog and modal dialog of the program
// goes through here, so tests can answer them and see what was asked.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QDialog;
class QWidget;

enum class MsgIcon { Question, Warning, Error, Information };
enum class MsgButtons { YesNo, Ok };
enum class MsgAnswer { Yes, No, Ok };

struct AskedMessage {
    QString text;
    QString caption;
    MsgIcon icon;
    MsgButtons buttons;
};

struct SaveDialogRequest {
    QString title;
    QStringList filters;
    QString defaultSuffix;
    QString initialName;
};

namespace seam {

// A modal message box; only MsgAnswer::Yes counts as yes.
MsgAnswer Message(QWidget *parent, const QString &text, const QString &caption, MsgIcon icon,
                  MsgButtons buttons);
inline bool AskYesNo(QWidget *parent, const QString &text, const QString &caption, MsgIcon icon)
{
    return Message(parent, text, caption, icon, MsgButtons::YesNo) == MsgAnswer::Yes;
}

// The save dialog; returns the chosen path, or an empty string when cancelled.
QString SaveFileName(QWidget *parent, const SaveDialogRequest &request);

// Shows a modal dialog and returns its result code.
int Exec(QDialog &dialog);

// Test side. Once a test calls any of these the seam never blocks: questions
// with nothing queued answer No (or Ok), the save dialog answers "cancel",
// and dialogs with no driver are rejected.
void setNextAnswer(MsgAnswer answer);
void setNextFileName(const QString &path);
void setDialogDriver(std::function<int(QDialog &)> driver);
// Answers every question with nothing queued (instead of No or Ok).
void setAnswerer(std::function<MsgAnswer(const AskedMessage &)> answerer);
// Answers every save dialog with nothing queued (instead of "cancel").
void setFileNamer(std::function<QString(const SaveDialogRequest &)> namer);
void resetForTests();
const std::vector<AskedMessage> &asked();
const std::vector<SaveDialogRequest> &saveRequests();

}  // namespace seam
