/*
 * Drives the real main window from a test while questions go to the message seam and settings to a
 * scratch folder. MakeForm sets up that isolation before it builds the window, so a test starts
 * there and then reads pixels or asked texts. The remaining helpers write font files, compare
 * paths and keep a current folder for each test; the font writers stop the whole program when they
 * fail.
 */
#include "GuiTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <sys/stat.h>

#include "core/Directories.h"
#include "formats/FormatRegistry.h"
#include "support/ScratchDir.h"
#include "window/main/ClientArea.h"
#include "window/components/MessageSeam.h"
#include "window/main/MainWindow.h"

using namespace rastrel;

const std::string &ScratchConfigFolder()
{
    static const testsupport::ScratchDir folder("rastrel-config");
    // A static, so the variable is set once, on the first call. The folder is declared before it
    // because its path must exist to be exported.
    static const bool pointed = qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(folder.Path()));
    Q_UNUSED(pointed);
    return folder.Path();
}

std::unique_ptr<TForm1> MakeForm()
{
    // Must come before the form is built, so that settings it looks up are already redirected.
    ScratchConfigFolder();
    seam::resetForTests();
    // What an earlier test copied would be pasted instead of the one-glyph clipboard.
    QGuiApplication::clipboard()->clear();
    auto form = std::make_unique<TForm1>();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        qWarning("main window was not exposed");
    return form;
}

QColor CanvasPixel(const TForm1 &form, int x, int y)
{
    return form.Canvas()->Image().pixelColor(x, y);
}

QStringList AskedTexts()
{
    QStringList texts;
    for (const AskedMessage &m : seam::asked())
        texts << m.text;
    return texts;
}

// Arm this before opening the dialog: a modal dialog holds up the caller in its own event loop,
// and only the timer still gets a turn there. It polls every 10 ms until a file dialog is the
// active modal widget.
void WhenFileDialogShows(std::function<void(QFileDialog &)> act)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before `act`, which may run events itself, so a further tick cannot call it
        // twice. The deletion is deferred because this lambda belongs to the timer's own
        // connection.
        timer->stop();
        timer->deleteLater();
        act(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    timer->start();
}

QChar Mnemonic(const QString &text)
{
    // "A && &B" gives 'b': the pair at 2 and 3 is skipped whole, then the "&" at 5 is followed by
    // "B". A lone "&" at the end gives none, as the loop stops one short.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toLower();
        ++i;
    }
    return {};
}

bool SameFile(const QByteArray &a, const std::string &b)
{
    struct stat sa, sb;
    // Device and inode together identify a file, so links and different spellings match. A path
    // that cannot be examined matches nothing.
    return stat(a.constData(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

std::string WriteFontAs(const std::string &path, const Font &font)
{
    std::string error;
    const auto format = FormatForOutputName(path);
    if (!format || !ExportFontFile(path, *format, font, {}, error))
        qFatal("cannot write %s: %s", path.c_str(), error.c_str());
    return path;
}

std::string WriteForeignBdf(const std::string &path, const Font &font)
{
    const WriteResult written = WriteFont(*FormatByName("bdf"), font, {});
    if (!written.ok)
        qFatal("cannot write %s: %s", path.c_str(), written.error.c_str());
    std::string text(written.bytes.begin(), written.bytes.end());
    // Goes in after the first line, because a BDF has to open with its STARTFONT line.
    text.insert(text.find('\n') + 1, "COMMENT made by another program\n");
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

FolderPerTest::FolderPerTest(const std::string &prefix) : scratch_(prefix), start_(CurrentDirectory()) {}

// This body runs before the members are destroyed, so the process has left the scratch folder by
// the time scratch_ removes it.
FolderPerTest::~FolderPerTest() { ChangeDirectory(start_); }

bool FolderPerTest::Enter()
{
    // The counter goes up even when the folder cannot be made, so a name such as "t1" is not tried
    // again.
    dir_ = scratch_.Path("t" + std::to_string(++entered_));
    return mkdir(dir_.c_str(), 0755) == 0 && ChangeDirectory(dir_);
}
