// TForm1 handlers: New, Open, Save, Save As, the question before a close, and
// the file named on the command line.

#include <QFile>

#include "window/MessageSeam.h"
#include "window/MainWindow.h"
#include "core/DocumentFiles.h"
#include "core/FontFile.h"
#include "core/FontFormat.h"
#include "pictures/FontFormats.h"
#include "window/OpenFontDialog.h"
#include "window/EditHistory.h"

using namespace rastrel;

namespace {

QString PathText(const std::string &path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

void ShowFileError(QWidget *parent, const char *what, const std::string &path, const std::string &reason)
{
    seam::Message(parent,
                  QStringLiteral("%1 \"%2\":\n%3").arg(QLatin1String(what), PathText(path),
                                                      QString::fromLocal8Bit(reason.c_str())),
                  QStringLiteral("Error"), MsgIcon::Error, MsgButtons::Ok);
}

// The end of Save and Save As once FileName is settled: ask before replacing
// a file, write, and refresh the title whatever happened.
void WriteAskingToOverwrite(TForm1 &form)
{
    FontDocument &doc = form.Doc();
    if (!FileExists(doc.FileName) ||
        seam::AskYesNo(&form, QStringLiteral("File already exists. Overwrite?"), QStringLiteral("Warning"),
                       MsgIcon::Question)) {
        std::string reason;
        if (WriteFontDocument(doc, &reason)) {
            doc.Changed = 0;
            form.History().MarkSaved();
        } else
            ShowFileError(&form, "Cannot save", doc.FileName, reason);
    }
    form.UpdateCaption();
}

}  // namespace

// Whether the command that asks (New, Open, closing the window) may go on:
// yes when nothing is unsaved, on No, and on Yes once the font is saved; no on
// Cancel, and when Yes did not save it (the save dialog cancelled, the
// overwrite declined, the write failed after its "Error" box).
TForm1::AfterAsking TForm1::AskSaveChanges()
{
    if (doc_.Changed != 1)
        return AfterAsking::Proceed;
    switch (seam::Message(this, QStringLiteral("File was changed. Save?"), QStringLiteral("Warning"),
                          MsgIcon::Question, MsgButtons::YesNoCancel)) {
    case MsgAnswer::Yes:
        Save1Click();
        return doc_.Changed == 0 ? AfterAsking::Proceed : AfterAsking::Stop;
    case MsgAnswer::No:
        return AfterAsking::Proceed;
    default:
        return AfterAsking::Stop;
    }
}

void TForm1::New1Click() { NewFont(96); }
void TForm1::New256chr1Click() { NewFont(256); }

void TForm1::NewFont(int32_t chrCount)
{
    if (AskSaveChanges() == AfterAsking::Stop)
        return;
    ResetFont(doc_, chrCount);
    history_->Reset();
    ApplyWindowHeight();
    UpdateCaption();
}

void TForm1::Open1Click()
{
    if (AskSaveChanges() == AfterAsking::Stop)
        return;
    {
        TForm4 browser(doc_, this);
        seam::Exec(browser);
    }
    const std::string path = doc_.OpenFileName;
    if (path.empty())
        return;
    std::string reason;
    if (!FileExists(path, &reason)) {
        // A file that is not there is passed over in silence; one the system
        // cannot reach by its name (a path too long) is not.
        if (!reason.empty())
            ShowFileError(this, "Cannot open", path, reason);
        return;
    }
    const int32_t size = ProbeFileSize(path.c_str());
    if (size != 768 && size != 2048) {
        seam::Message(this, QStringLiteral("File size must be 768 or 2048 byte"), QStringLiteral("Error"),
                      MsgIcon::Error, MsgButtons::Ok);
        return;
    }
    if (!LoadFontDocument(doc_, path, size, &reason)) {
        ShowFileError(this, "Cannot read", path, reason);
        return;
    }
    history_->Reset();
    ApplyWindowHeight();
    UpdateCaption();
}

void TForm1::Save1Click()
{
    if (doc_.FileName == kUntitled) {
        SaveAs1Click();
        return;
    }
    WriteAskingToOverwrite(*this);
}

void TForm1::SaveAs1Click()
{
    SaveDialogRequest request;
    request.title = QStringLiteral("Save font");
    request.filters = QStringList{QStringLiteral("Файлы 1bpp шрифтов (96chr, 256chr) (*.fnt)"),
                                  QStringLiteral("Все файлы (*)")};
    request.defaultSuffix = QStringLiteral("fnt");
    request.initialPath = QByteArray::fromStdString(doc_.FileName == kUntitled ? "untitled" : doc_.FileName);
    request.initialName = QFile::decodeName(request.initialPath);
    const QByteArray chosen = seam::SaveFileName(this, request);
    if (chosen.isEmpty())
        return;
    doc_.FileName = chosen.toStdString();
    WriteAskingToOverwrite(*this);
}

// Whether the window may close: not when the question was cancelled or the
// save it asked for did not happen.
bool TForm1::FormClose() { return AskSaveChanges() == AfterAsking::Proceed; }

void TForm1::OpenFromCommandLine(const std::string &path)
{
    std::vector<uint8_t> bytes;
    std::string reason;
    if (!ReadWholeFile(path.c_str(), kMaxInputBytes, bytes, &reason)) {
        ShowFileError(this, "Cannot read", path, reason);
        return;
    }
    const FormatId format = DetectInputFormat(path, bytes.data(), bytes.size());
    if (format == FormatId::Raw && (bytes.size() == 768 || bytes.size() == 2048)) {
        if (!LoadFontDocument(doc_, path, static_cast<int32_t>(bytes.size()), &reason)) {
            ShowFileError(this, "Cannot read", path, reason);
            return;
        }
    } else {
        const ReadResult read = ReadFont(format, bytes.data(), bytes.size(), ReadOptions{});
        if (!read.ok) {
            ShowFileError(this, "Cannot read", path, read.error);
            return;
        }
        ImportFont(doc_, read.font);
    }
    history_->Reset();
    ApplyWindowHeight();
    UpdateCaption();
}
