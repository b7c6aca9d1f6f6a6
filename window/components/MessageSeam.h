#pragma once
// Every question, message box, file dialog and modal dialog of the program
// goes through here, so tests can answer them and see what was asked.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QDialog;
class QWidget;

enum class MsgIcon { Question, Warning, Error, Information };
enum class MsgButtons { YesNo, YesNoCancel, Ok };
// Escape and the close box answer No to YesNo and Cancel to YesNoCancel.
enum class MsgAnswer { Yes, No, Cancel, Ok };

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
    QString initialName;     // the suggested name as shown: "untitled" or a full path
    QByteArray initialPath;  // the same as the system's bytes
    QString selectedFilter;  // the filter shown first; empty for the first of `filters`
};

struct OpenDialogRequest {
    QString title;
    QStringList filters;
    QString selectedFilter;  // the filter shown first; empty for the first of `filters`
    QByteArray folder;       // where the dialog opens, as the system's bytes; empty for the current folder
};

// A file picked in a file dialog: its path as the system's bytes (empty when
// the dialog was cancelled) and the name filter that was chosen with it.
struct FileChoice {
    QByteArray path;
    QString filter;
    bool Cancelled() const { return path.isEmpty(); }
};

namespace seam {

// A modal message box; only MsgAnswer::Yes counts as yes.
MsgAnswer Message(QWidget *parent, const QString &text, const QString &caption, MsgIcon icon,
                  MsgButtons buttons);
inline bool AskYesNo(QWidget *parent, const QString &text, const QString &caption, MsgIcon icon)
{
    return Message(parent, text, caption, icon, MsgButtons::YesNo) == MsgAnswer::Yes;
}

// The save dialog; returns the chosen path as the system's bytes, or nothing
// when cancelled. It opens in the folder of the suggested path (the current
// folder for a bare name), whatever bytes that folder's name holds.
QByteArray SaveFileName(QWidget *parent, const SaveDialogRequest &request);
// The same, with the name filter chosen in the dialog.
FileChoice SaveFileChoice(QWidget *parent, const SaveDialogRequest &request);

// The dialog that picks an existing file to read, in the request's folder,
// whatever bytes that folder's name holds; a file whose name is not valid in
// the file name encoding keeps its bytes too.
FileChoice OpenFileName(QWidget *parent, const OpenDialogRequest &request);

// Shows a modal dialog and returns its result code.
int Exec(QDialog &dialog);

// Test side. Once a test calls any of these the seam never blocks: questions
// with nothing queued answer No (or Ok), the save dialog answers "cancel",
// and dialogs with no driver are rejected.
void setNextAnswer(MsgAnswer answer);
// Queues a save dialog answer, turned into bytes as Qt encodes file names,
// chosen with `filter` (empty: the filter the dialog showed first).
void setNextFileName(const QString &path, const QString &filter = QString());
// Queues an open dialog answer, the path as the system's bytes; an empty path
// cancels. With nothing queued the open dialog answers "cancel".
void setNextOpenFile(const QByteArray &path, const QString &filter = QString());
void setDialogDriver(std::function<int(QDialog &)> driver);
// Answers every question with nothing queued (instead of No or Ok).
void setAnswerer(std::function<MsgAnswer(const AskedMessage &)> answerer);
// Answers every save dialog with nothing queued (instead of "cancel").
void setFileNamer(std::function<QString(const SaveDialogRequest &)> namer);
// With nothing queued and no namer, shows the real save dialog, which the
// test then works itself (it is found as the active modal widget).
void setRealSaveDialog(bool real);
// The same for the open dialog.
void setRealOpenDialog(bool real);
void resetForTests();
const std::vector<AskedMessage> &asked();
const std::vector<SaveDialogRequest> &saveRequests();
const std::vector<OpenDialogRequest> &openRequests();

}  // namespace seam
