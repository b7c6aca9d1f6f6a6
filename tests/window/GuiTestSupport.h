#pragma once
// Shared bits for the window tests: a fresh main window with every question
// answered through the seam, and pixel reads from its client area.

#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>

#include "support/ScratchDir.h"

class QByteArray;
class QFileDialog;
class TForm1;

namespace rastrel {
struct Font;
}

// A shown main window, ready for events; the seam never blocks, and the
// program's settings go to ScratchConfigFolder().
std::unique_ptr<TForm1> MakeForm();
// The folder XDG_CONFIG_HOME names from the first call on, made for this test
// process and removed when it ends, so no test reads or writes the user's own
// settings (the recent files, the text preview's place).
const std::string &ScratchConfigFolder();
// The pixel at client point (x, y) as the editor left its canvas.
QColor CanvasPixel(const TForm1 &form, int x, int y);
// The texts of the questions and messages asked through the seam so far.
QStringList AskedTexts();
// Works the real file dialog once it shows: `act` looks at it and presses its
// buttons; a dialog `act` leaves open is cancelled, so no test can hang on it.
void WhenFileDialogShows(std::function<void(QFileDialog &)> act);
// The letter after a single "&" of a caption, lower case; none when it has
// no mnemonic ("&&" is a plain "&").
QChar Mnemonic(const QString &text);
// Whether two paths name the same file or folder.
bool SameFile(const QByteArray &a, const std::string &b);
// Writes `font` at `path` in the format its extension names; a failure ends the test program.
std::string WriteFontAs(const std::string &path, const rastrel::Font &font);
// Writes `font` at `path` as a BDF that another program made: the same font,
// but not the bytes Rastrel writes, so the editor cannot save over it.
std::string WriteForeignBdf(const std::string &path, const rastrel::Font &font);

// A scratch folder with a fresh subfolder for each test function, made the
// current folder; the folder the process was in comes back when it goes.
class FolderPerTest {
public:
    explicit FolderPerTest(const std::string &prefix);
    ~FolderPerTest();
    FolderPerTest(const FolderPerTest &) = delete;
    FolderPerTest &operator=(const FolderPerTest &) = delete;

    // A new empty subfolder, made current; false when it cannot be.
    bool Enter();
    const std::string &Dir() const { return dir_; }

private:
    testsupport::ScratchDir scratch_;
    std::string start_;
    std::string dir_;
    int entered_ = 0;
};
