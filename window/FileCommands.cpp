// TForm1 handlers: New, Open, Save, Save As, the question before a close, and
// the file named on the command line.

#include <QFile>
#include <QFileInfo>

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

// The save dialog answers in text, which cannot carry every byte of a file
// name. Where the answer is the suggested path, or a name in its folder, the
// folder keeps the bytes it had.
std::string ChosenPath(const std::string &suggested, const QString &chosen)
{
    if (suggested != kUntitled) {
        if (chosen == PathText(suggested))
            return suggested;
        const auto slash = suggested.rfind('/');
        const QFileInfo info(chosen);
        if (slash != std::string::npos && info.path() == PathText(suggested.substr(0, slash ? slash : 1)))
            return suggested.substr(0, slash + 1) + QFile::encodeName(info.fileName()).toStdString();
    }
    return QFile::encodeName(chosen).toStdString();
}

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

// True when the user chose to save (whether or not the save then wrote).
bool TForm1::AskSaveChanges()
{
    if (doc_.Changed != 1)
        return false;
    if (!seam::AskYesNo(this, QStringLiteral("File was changed. Save?"), QStringLiteral("Warning"),
                        MsgIcon::Question))
        return false;
    Save1Click();
    return true;
}

void TForm1::New1Click() { NewFont(96); }
void TForm1::New256chr1Click() { NewFont(256); }

void TForm1::NewFont(int32_t chrCount)
{
    AskSaveChanges();
    ResetFont(doc_, chrCount);
    history_->Reset();
    ApplyWindowHeight();
    UpdateCaption();
}

void TForm1::Open1Click()
{
    AskSaveChanges();
    {
        TForm4 browser(doc_, this);
        seam::Exec(browser);
    }
    const std::string path = doc_.OpenFileName;
    if (path.empty() || !FileExists(path))
        return;
    const int32_t size = ProbeFileSize(path.c_str());
    if (size != 768 && size != 2048) {
        seam::Message(this, QStringLiteral("File size must be 768 or 2048 byte"), QStringLiteral("Error"),
                      MsgIcon::Error, MsgButtons::Ok);
        return;
    }
    std::string reason;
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
    request.initialName = doc_.FileName == kUntitled ? QStringLiteral("untitled") : PathText(doc_.FileName);
    const QString chosen = seam::SaveFileName(this, request);
    if (chosen.isEmpty())
        return;
    doc_.FileName = ChosenPath(doc_.FileName, chosen);
    WriteAskingToOverwrite(*this);
}

void TForm1::FormClose() { AskSaveChanges(); }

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
