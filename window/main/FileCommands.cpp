// TForm1 handlers: New, Open, Save, Save As, Import, Export, the recent
// files, the question before a close, and files named on the command line or
// dropped on the window.

#include <QFile>
#include <QLayout>
#include <QFontMetrics>
#include <QMenu>
#include <QScreen>
#include <QStringList>
#include <algorithm>

#include "window/components/FormHelpers.h"
#include "window/components/MessageSeam.h"
#include "window/main/MainWindow.h"
#include "core/Directories.h"
#include "core/DiskStamp.h"
#include "core/DocumentFiles.h"
#include "core/FontFile.h"
#include "core/FontListing.h"
#include "formats/FormatRegistry.h"
#include "formats/Gzip.h"
#include "window/dialogs/FormatOptionsDialog.h"
#include "window/dialogs/OpenFontDialog.h"
#include "window/main/EditHistory.h"
#include "window/main/RecentFiles.h"

using namespace rastrel;

namespace {

QString PathText(const std::string &path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

void ShowFileError(QWidget *parent, const char *what, const std::string &path, const std::string &reason)
{
    seam::Message(parent,
                  QStringLiteral("%1 \"%2\":\n%3").arg(QLatin1String(what), PathText(path),
                                                      QString::fromLocal8Bit(InDialogTerms(reason).c_str())),
                  QStringLiteral("Error"), MsgIcon::Error, MsgButtons::Ok);
}

std::string FolderOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string BaseName(const std::string &path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

QString Filter(const FormatDescriptor &format) { return QString::fromStdString(NameFilter(format)); }

// The format the chosen filter stands for; none for the filters of every font
// or every file, where the file's name and content tell.
const FormatDescriptor *FilterFormat(const QString &filter)
{
    for (const FormatDescriptor *format : AllFormats())
        if (filter == Filter(*format))
            return format;
    return nullptr;
}

const QString kAllFiles = QStringLiteral("All files (*)");

// "Font files (...)" with every extension a font is read from, then one
// filter per readable format, then every file (a raw dump can be called anything).
QStringList ImportFilters()
{
    QStringList patterns;
    QStringList filters;
    for (const FormatDescriptor *format : AllFormats()) {
        if (!format->Readable())
            continue;
        for (const std::string &extension : format->extensions)
            patterns << QStringLiteral("*") + QString::fromStdString(extension);
        filters << Filter(*format);
    }
    filters.prepend(QStringLiteral("Font files (%1)").arg(patterns.join(QLatin1Char(' '))));
    filters << kAllFiles;
    return filters;
}

QStringList ExportFilters()
{
    QStringList filters;
    for (const FormatDescriptor *format : AllFormats())
        if (format->Writable())
            filters << Filter(*format);
    return filters;
}

// The format an export is written in: the one its name ends in, else the
// chosen filter's, whose usual extension is then added to the name.
const FormatDescriptor &ExportFormat(std::string &path, const QString &filter, const FormatDescriptor &fallback)
{
    if (const FormatDescriptor *byName = FormatForOutputName(path); byName != nullptr && byName->Writable())
        return *byName;
    const FormatDescriptor *chosen = FilterFormat(filter);
    const FormatDescriptor &format = chosen != nullptr && chosen->Writable() ? *chosen : fallback;
    // "font.gz" is the font compressed: the extension goes before the ".gz".
    path.insert(WithoutCompression(path).size(), format.extensions.front());
    return format;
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
    StartFont([&] {
        ResetFont(doc_, chrCount);
        return true;
    });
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
    LoadRawFont(path, size);
}

// A raw font file of `size` bytes (768 or 2048) becomes the document, with a
// fresh history; a file that cannot be read leaves everything as it was.
void TForm1::LoadRawFont(const std::string &path, int32_t size)
{
    std::string reason;
    bool loaded = false;
    const DiskStamp read = StampOf(path);  // before the read: a write during it is noticed
    StartFont([&] { return loaded = LoadFontDocument(doc_, path, size, &reason); });
    if (!loaded) {
        ShowFileError(this, "Cannot read", path, reason);
        return;
    }
    RememberOpened(path, read);
}

// The file a font was opened from: how it looked (for Save's question on a
// file changed on disk) and a place among the recent files.
void TForm1::RememberOpened(const std::string &path, const DiskStamp &stamp)
{
    stampedFile_ = path;
    stamp_ = stamp;
    recent::Add(path);
}

void TForm1::Save1Click()
{
    if (doc_.FileName == kUntitled) {
        SaveAs1Click();
        return;
    }
    SaveTo(doc_.FileName, doc_.Format);
}

namespace {

// What Save As writes a name in: the format its extension names when that
// format is written ("font.bdf.gz" too, compressed), else the editor's raw
// dump. The font's own format keeps the options it came with, but for
// compression, which follows the name.
SaveFormat SaveFormatFor(const std::string &path, const SaveFormat &own)
{
    const FormatDescriptor *format = FormatForOutputName(path);
    if (format == nullptr || !format->Writable() || (format == &RawFormat() && !NamesCompressedFile(path)))
        return SaveFormat{};
    const OptionValues kept = own.name == format->name ? OptionValuesOf(own.options) : OptionValues{};
    return SaveFormat{format->name, ForNewFileName(*format, path, kept).All()};
}

}  // namespace

// The end of Save and Save As: the questions, then the write. The font takes
// the name and format, and the history its saved state, only once the write
// succeeded. A raw dump is written as the editor always wrote it; any other
// format through the registry, by the same safe replacing write.
void TForm1::SaveTo(const std::string &path, const SaveFormat &saveFormat)
{
    if (path == stampedFile_) {
        const DiskStamp now = StampOf(path);
        if (now.present && now != stamp_ &&
            !seam::AskYesNo(this, QStringLiteral("File was changed on disk. Overwrite?"), QStringLiteral("Warning"),
                            MsgIcon::Warning))
            return;
    }
    if (FileExists(path) && !seam::AskYesNo(this, QStringLiteral("File already exists. Overwrite?"),
                                            QStringLiteral("Warning"), MsgIcon::Question))
        return;
    // Only the program itself names a save format, from the registry.
    const FormatDescriptor &format = saveFormat.name.empty() ? RawFormat() : *FormatByName(saveFormat.name);
    const OptionValues saveOptions = OptionValuesOf(saveFormat.options);
    const Font font = FontOf(doc_);
    std::string reason;
    bool written = false;
    if (&format == &RawFormat() && !NamesCompressedFile(path))
        written = WriteFontFile(path.c_str(), doc_.FontBuf.data(), kGlyphBytes * doc_.ChrCount, &reason);
    else
        written = ExportFontFile(path, format, font, saveOptions, reason);
    if (!written) {
        ShowFileError(this, "Cannot save", path, reason);
        return;
    }
    stampedFile_ = path;
    stamp_ = StampOf(path);
    doc_.FileName = path;
    doc_.Format = saveFormat;
    history_->MarkSaved();
    recent::Add(path);
    TellWhatIsLeftOut(path, WhatIsLeftOut(format, font, saveOptions));
}

// What a file just written could not hold, said once for that file (each
// later Ctrl+S would say it again), after the write where no options dialog
// showed it before. A font whose own format held its table until an edit
// (a BDF whose glyphs moved off their characters) is told too.
void TForm1::TellWhatIsLeftOut(const std::string &path, const std::string &lost)
{
    if (lost.empty() || toldLeftOut_ == std::make_pair(path, lost))
        return;
    toldLeftOut_ = {path, lost};
    seam::Message(this, QStringLiteral("\"%1\":\n%2").arg(PathText(path), QString::fromStdString(lost)),
                  QStringLiteral("Information"), MsgIcon::Information, MsgButtons::Ok);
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
    const std::string path = chosen.toStdString();
    // A name of a format only read (a typeface, a PCF) would get a raw dump
    // that no reader of that format takes.
    if (const FormatDescriptor *named = FormatForOutputName(path); named != nullptr && !named->Writable()) {
        ShowFileError(this, "Cannot save", path,
                      "Rastrel reads " + named->description +
                          " files but does not write them: choose a name "
                          "ending in .fnt for the raw font, or in the extension of a format Export writes");
        return;
    }
    SaveTo(path, SaveFormatFor(path, doc_.Format));
}

// Whether the window may close: not when the question was cancelled or the
// save it asked for did not happen.
bool TForm1::FormClose() { return AskSaveChanges() == AfterAsking::Proceed; }

// The name is made absolute now: the Open browser changes the current
// directory, and a relative name would then name another file. A window
// placed for the empty font and grown for this one is centred again, unless
// it has been moved since.
void TForm1::OpenFromCommandLine(const std::string &path)
{
    const QPoint placedAt = pos();
    const QSize placedSize = size();
    OpenNamedFile(AbsolutePath(path), ImportAs::Start);
    if (!isVisible() || pos() != placedAt)
        return;
    layout()->activate();  // the new height now, not at the next layout pass
    if (size() != placedSize)
        CentreOnScreen(this);
}

void TForm1::OpenNamedFile(const std::string &path, ImportAs as)
{
    std::vector<uint8_t> bytes;
    std::string reason;
    if (!ReadRegularFile(path.c_str(), kMaxInputBytes, bytes, &reason)) {
        ShowFileError(this, "Cannot read", path, reason);
        return;
    }
    const FormatDescriptor &format = DetectInputFormat(path, bytes.data(), bytes.size());
    // A raw font's size on disk is the font only where the file is not
    // compressed: a gzip of 768 or 2048 bytes is read as any other.
    if (&format == &RawFormat() && (bytes.size() == 768 || bytes.size() == 2048) &&
        !LooksGzipped(bytes.data(), bytes.size())) {
        LoadRawFont(path, static_cast<int32_t>(bytes.size()));
        return;
    }
    const ReadResult read = ReadFont(format, bytes.data(), bytes.size(), OptionValues{});
    if (!read.ok) {
        ShowFileError(this, "Cannot read", path, read.error);
        return;
    }
    if (const auto options = OptionsThatWriteBack(format, read, bytes.data(), bytes.size(), path)) {
        OpenInOwnFormat(path, SaveFormat{format.name, *options}, read);
        return;
    }
    TakeImportedFont(path, read, as);
}

// A font whose file its format writes back as it is (a console font read
// whole, a source or BDF file as Rastrel wrote it) opens as a raw file
// does: under its name, with a fresh history, and Save writes it in its
// format with the same options.
void TForm1::OpenInOwnFormat(const std::string &path, const SaveFormat &format, const ReadResult &read)
{
    const DiskStamp stamp = StampOf(path);
    StartFont([&] {
        ImportFont(doc_, read.font);
        doc_.FileName = path;
        doc_.Format = format;
        return true;
    });
    RememberOpened(path, stamp);
    ShowReadNotes(path, read);
}

void TForm1::ShowReadNotes(const std::string &path, const ReadResult &read)
{
    if (read.notes.empty())
        return;
    QStringList notes;
    for (const std::string &note : read.notes)
        notes << QString::fromStdString(InDialogTerms(note));
    seam::Message(this, QStringLiteral("\"%1\":\n%2").arg(PathText(path), notes.join(QLatin1Char('\n'))),
                  QStringLiteral("Information"), MsgIcon::Information, MsgButtons::Ok);
}

// An import can be undone: it is one step of the history, which takes the
// bytes and the count back (the font stays untitled, so a save asks for a
// name). Only the file the program starts with begins a fresh history.
void TForm1::TakeImportedFont(const std::string &path, const ReadResult &read, ImportAs as)
{
    if (as == ImportAs::Start) {
        StartFont([&] {
            ImportFont(doc_, read.font);
            return true;
        });
    } else {
        Edit(tr("Import"), StepScope::Font, [&] {
            const int32_t ringAt = doc_.MarkedChr;  // so the redraw takes the ring off the old cell
            ImportFont(doc_, read.font);
            doc_.MarkedChr = ringAt;
            return true;
        });
    }
    // A typeface asked for by family is that family's file, not the one picked.
    const std::string &source = read.readFrom.empty() ? path : read.readFrom;
    recent::Add(source);
    ShowReadNotes(source, read);
}

// Where a file dialog opens: the folder last used for the same kind of file
// (fonts read in, or written out), else the font's own folder. Exports do not
// open among the fonts imported from, a system folder as often as not.
QByteArray TForm1::FileDialogFolder(const std::string &lastUsed) const
{
    if (!lastUsed.empty())
        return QByteArray::fromStdString(lastUsed);
    if (doc_.FileName != kUntitled)
        return QByteArray::fromStdString(FolderOf(doc_.FileName));
    return QByteArray();
}

// Import and Compare: a file picked in the open dialog, read into `bytes`,
// and the format it is read in: the chosen filter's, else the one its name
// and content tell. False when cancelled, or once the "Error" box has said
// why the file cannot be read.
bool TForm1::PickFontFile(const QString &title, std::string &path, std::vector<uint8_t> &bytes,
                          const FormatDescriptor *&format)
{
    OpenDialogRequest request;
    request.title = title;
    request.filters = ImportFilters();
    request.folder = FileDialogFolder(importFolder_);
    const FileChoice choice = seam::OpenFileName(this, request);
    if (choice.Cancelled())
        return false;
    path = choice.path.toStdString();
    importFolder_ = FolderOf(path);
    std::string reason;
    if (!ReadRegularFile(path.c_str(), kMaxInputBytes, bytes, &reason)) {
        ShowFileError(this, "Cannot read", path, reason);
        return false;
    }
    format = FilterFormat(choice.filter);
    if (format == nullptr)
        format = &DetectInputFormat(path, bytes.data(), bytes.size());
    return true;
}

void TForm1::Import1Click()
{
    if (AskSaveChanges() == AfterAsking::Stop)
        return;
    std::string path;
    std::vector<uint8_t> bytes;
    const FormatDescriptor *picked = nullptr;
    if (!PickFontFile(QStringLiteral("Import font"), path, bytes, picked))
        return;
    const FormatDescriptor &format = *picked;
    // The options and their ranges are those of the data read: what a
    // compressed file unpacks to.
    const size_t size = SizeAsRead(format, bytes.data(), bytes.size());
    OptionValues options = format.suggest != nullptr ? format.suggest(size) : OptionValues{};
    if (FormatOptionsDialog::HasOptions(format, OptionSide::Read)) {
        const QString what = size == bytes.size()
                                 ? QStringLiteral("%1, %2 bytes").arg(QString::fromStdString(format.description)).arg(size)
                                 : QStringLiteral("%1, %2 bytes (%3 compressed)")
                                       .arg(QString::fromStdString(format.description))
                                       .arg(size)
                                       .arg(bytes.size());
        FormatOptionsDialog dialog(format, OptionSide::Read, what, options, this, static_cast<int64_t>(size));
        dialog.AddPreview(bytes);
        if (seam::Exec(dialog) != QDialog::Accepted)
            return;
        options = dialog.Values();
    }
    const ReadResult read = ReadFont(format, bytes.data(), bytes.size(), options);
    if (!read.ok) {
        ShowFileError(this, "Cannot read", path, read.error);
        return;
    }
    TakeImportedFont(path, read, ImportAs::Step);
}

namespace {

// The format that reads an installed typeface named by an option instead of
// a file, and that option; null when no format does.
const FormatDescriptor *ReaderByName(const OptionInfo *&byName)
{
    for (const FormatDescriptor *format : AllFormats())
        for (const OptionInfo &option : format->options)
            if (option.side == OptionSide::Read && option.replacesInput) {
                byName = &option;
                return format;
            }
    return nullptr;
}

}  // namespace

// The Import dialog of the typeface reader without a file, its family list
// starting on a monospaced family (what a cell of 8 pixels suits), the
// preview showing it at once.
void TForm1::ImportTypeface1Click()
{
    const OptionInfo *byName = nullptr;
    const FormatDescriptor *format = ReaderByName(byName);
    if (format == nullptr || AskSaveChanges() == AfterAsking::Stop)
        return;
    OptionValues options;
    if (byName->suggestions != nullptr) {
        const std::vector<std::string> names = byName->suggestions();
        const auto mono = std::find_if(names.begin(), names.end(),
                                       [](const std::string &name) { return name.find("Mono") != std::string::npos; });
        if (mono != names.end())
            options.Set(byName->name, *mono);
        else if (!names.empty())
            options.Set(byName->name, names.front());
    }
    FormatOptionsDialog dialog(*format, OptionSide::Read,
                               QStringLiteral("%1, installed").arg(QString::fromStdString(format->description)),
                               options, this);
    dialog.AddPreview({});
    if (seam::Exec(dialog) != QDialog::Accepted)
        return;
    const OptionValues chosen = dialog.Values();
    const ReadResult read = ReadFont(*format, nullptr, 0, chosen);
    if (!read.ok) {
        ShowFileError(this, "Cannot read", chosen.Text(byName->name), read.error);
        return;
    }
    TakeImportedFont(read.readFrom, read, ImportAs::Step);
}

// Compare with: a font picked as Import picks it, read with the options its
// format suggests for the file (no dialog: it is only looked at).
bool TForm1::PickAndReadFont(const QString &title, std::string &path, ReadResult &read)
{
    std::vector<uint8_t> bytes;
    const FormatDescriptor *format = nullptr;
    if (!PickFontFile(title, path, bytes, format))
        return false;
    const OptionValues options =
        format->suggest != nullptr ? format->suggest(SizeAsRead(*format, bytes.data(), bytes.size())) : OptionValues{};
    read = ReadFont(*format, bytes.data(), bytes.size(), options);
    if (!read.ok) {
        ShowFileError(this, "Cannot read", path, read.error);
        return false;
    }
    return true;
}

// The format the Export dialog offers first: the last one exported, else the
// first the table lists that is not the editor's own (Save writes that).
const FormatDescriptor &TForm1::LastExportFormat() const
{
    if (lastExportFormat_ != nullptr)
        return *lastExportFormat_;
    for (const FormatDescriptor *format : AllFormats())
        if (format->Writable() && format != &RawFormat())
            return *format;
    return RawFormat();
}

void TForm1::Export1Click()
{
    SaveDialogRequest request;
    request.title = QStringLiteral("Export font");
    request.filters = ExportFilters();
    request.selectedFilter = Filter(LastExportFormat());
    // The font's own name without its extension (and a ".gz" after it), or
    // "untitled", in the folder of the last export.
    std::string name =
        doc_.FileName == kUntitled ? std::string("untitled") : std::string(WithoutCompression(BaseName(doc_.FileName)));
    if (const auto dot = name.rfind('.'); dot != std::string::npos && dot > 0)
        name.resize(dot);
    const QByteArray folder = FileDialogFolder(exportFolder_);
    request.initialPath = folder.isEmpty() ? QByteArray::fromStdString(name)
                                           : QByteArray::fromStdString(JoinPath(folder.toStdString(), name));
    request.initialName = QFile::decodeName(request.initialPath);
    const FileChoice choice = seam::SaveFileChoice(this, request);
    if (choice.Cancelled())
        return;
    std::string path = choice.path.toStdString();
    const FormatDescriptor &format = ExportFormat(path, choice.filter, LastExportFormat());

    if (FileExists(path) && !seam::AskYesNo(this, QStringLiteral("File already exists. Overwrite?"),
                                            QStringLiteral("Warning"), MsgIcon::Question))
        return;
    const Font font = FontOf(doc_);
    const bool withOptions = FormatOptionsDialog::HasOptions(format, OptionSide::Write);
    if (withOptions) {
        // The options last used, but for those the name decides (gzip, a
        // header's storage), which follow this name.
        FormatOptionsDialog dialog(format, OptionSide::Write, QString::fromStdString(format.description),
                                   ForNewFileName(format, path, exportOptions_), this);
        dialog.ShowPreview(font, path);
        if (seam::Exec(dialog) != QDialog::Accepted)
            return;
        exportOptions_ = dialog.Values();
    }
    std::string error;
    if (!ExportFontFile(path, format, font, exportOptions_, error)) {
        ShowFileError(this, "Cannot export", path, error);
        return;
    }
    lastExportFormat_ = &format;
    exportFolder_ = FolderOf(path);
    if (!withOptions)
        TellWhatIsLeftOut(path, WhatIsLeftOut(format, font, exportOptions_));
}

namespace {

// A recent file's path as its menu entry shows it: a tab or other control
// character would end the caption (a tab starts the shortcut column) and
// shows as a blank; a long path is cut in the middle, so the folder's start
// and the file's name stay, to about 120 characters and at most most of the
// screen's width.
QString RecentEntryText(QString path, const QFontMetrics &metrics, const QScreen *screen)
{
    for (QChar &c : path)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    int widest = 120 * metrics.averageCharWidth();
    if (screen != nullptr)
        widest = std::min(widest, screen->availableGeometry().width() * 9 / 10);
    QString shown = metrics.elidedText(path, Qt::ElideMiddle, widest);
    return shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

void TForm1::FillRecentMenu()
{
    QAction *separator = nullptr;  // above Clear; the entries go before it
    for (QAction *item : OpenRecent1->actions()) {
        if (item->objectName() == QLatin1String("N5"))
            separator = item;
        if (item->objectName().startsWith(QLatin1String("RecentFile"))) {
            OpenRecent1->removeAction(item);
            item->deleteLater();
        }
    }
    const QList<QByteArray> files = recent::Files();
    for (int i = 0; i < files.size(); ++i) {
        const QByteArray path = files[i];
        const QString shown = RecentEntryText(QFile::decodeName(path), OpenRecent1->fontMetrics(), screen());
        auto *item = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown), OpenRecent1);
        item->setObjectName(QStringLiteral("RecentFile%1").arg(i + 1));
        connect(item, &QAction::triggered, this, [this, path] { OpenRecentFile(path); });
        OpenRecent1->insertAction(separator, item);
    }
    OpenRecent1->menuAction()->setEnabled(!files.isEmpty());
}

void TForm1::OpenRecentFile(const QByteArray &path)
{
    const std::string name = path.toStdString();
    // Only a name with nothing behind it is gone; a folder or a pipe there
    // is refused by the open below, saying what it is, and stays listed.
    if (NothingAt(name)) {
        recent::Remove(path);
        seam::Message(this,
                      QStringLiteral("\"%1\" is no longer there; it is taken off the recent files.")
                          .arg(PathText(name)),
                      QStringLiteral("Warning"), MsgIcon::Warning, MsgButtons::Ok);
        return;
    }
    if (AskSaveChanges() == AfterAsking::Stop)
        return;
    OpenNamedFile(name);
}

void TForm1::Clear1Click() { recent::Clear(); }

void TForm1::OpenDroppedFile(const std::string &path)
{
    if (AskSaveChanges() == AfterAsking::Stop)
        return;
    OpenNamedFile(path);
}
