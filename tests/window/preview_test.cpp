// The text preview window: its menu item, the picture against the glyph
// bytes, live redrawing after every kind of change, picking a glyph, copying
// and saving the picture, and its place kept across runs.

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDataStream>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QTextCursor>
#include <QTextDocument>
#include <QTest>
#include <limits>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "GuiTestSupport.h"
#include "core/Directories.h"
#include "core/FontDocument.h"
#include "core/Geometry.h"
#include "core/TextPicture.h"
#include "support/Formats.h"
#include "support/RandomFont.h"
#include "support/ScratchDir.h"
#include "window/components/MessageSeam.h"
#include "window/components/WindowPlacement.h"
#include "window/dialogs/TextPreview.h"
#include "window/main/EditHistory.h"
#include "window/main/MainWindow.h"

using namespace rastrel;

namespace {

using Cells = QList<QList<int>>;  // expected glyph per cell, row by row; -1 frame, -2 paper

// Both values have a full alpha byte, because QImage::pixel reports alpha 0xFF for a Format_RGB32
// image; without it no comparison here could match.
constexpr QRgb kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu;

// Goes through the menu action as a user would. The result may be null, and a second call on the
// same form gives back the same window at the test size again.
TextPreview *OpenPreview(TForm1 &form)
{
    form.Textpreview1->trigger();
    TextPreview *preview = form.Preview();
    if (preview != nullptr) {
        preview->resize(1400, 500);  // wide enough that no test text wraps
        // Lets the resize reach the layout before a test reads the grid or clicks at a position in
        // the picture.
        QCoreApplication::processEvents();
    }
    return preview;
}

// Searches all descendants by type and object name and gives null when none fits. The callers use
// the result unchecked, so renaming a control in the window breaks these tests.
template <typename T>
T *Child(const QWidget *parent, const char *name)
{
    return parent->findChild<T *>(QString::fromLatin1(name));
}

// Replaces the whole text. Tests read Grid() and Picture() straight afterwards without processing
// events, so they rely on the preview updating within this call.
void SetText(TextPreview &preview, const QString &text)
{
    Child<QPlainTextEdit>(&preview, "PreviewText")->setPlainText(text);
}

// Every pixel of the picture against the glyph row bit it stands for.
int WrongPixels(const QImage &picture, const FontDocument &doc, const Cells &cells, int scale, bool inverse)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    int wrong = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            // Integer division finds the cell, and the remainder finds the dot inside it. At scale
            // 2, pixel (37, 5) is in cell column 37 / 16 = 2, row 0, and shows glyph column 18 % 8
            // = 2, row 2. Nothing checks the indexes, so the picture must not be larger than the
            // area the cells describe.
            const int cell = cells[y / (8 * scale)][x / (8 * scale)];
            const int row = y / scale % 8, column = x / scale % 8;
            const uint8_t bits = cell == kBlank     ? 0
                                 : cell == kNoGlyph ? kMissingGlyphFrame[row]
                                                    : Glyph(doc, cell)[row];
            // The high bit is the leftmost dot: a row byte of 0x80 inks column 0 only.
            const bool ink = (bits >> (7 - column)) & 1;
            // Inverse swaps the two colours for frames and blank cells too, so ink with inverse
            // set must be white. Each mismatch adds one.
            wrong += rgb.pixel(x, y) != (ink != inverse ? kBlack : kWhite);
        }
    return wrong;
}

// Images from a grab, a PNG or the clipboard may have another pixel format than the picture, and
// QImage's == is false when formats differ. Both sides go through here first.
QImage Rgb(const QImage &image) { return image.convertToFormat(QImage::Format_RGB32); }

// A saved place as QWidget::saveGeometry writes it (version 3), every
// rectangle in it `rect`, saved on a screen as wide as the one here.
QByteArray GeometryBlob(const QRect &rect, bool fullScreen = false)
{
    QByteArray blob;
    QDataStream out(&blob, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_0);
    const qint32 screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    out << quint32{0x1D9D0CB} << quint16{3} << quint16{0} << rect << rect << qint32{0} << quint8{0}
        << quint8{fullScreen} << screenWidth << rect;
    return blob;
}

void StorePreviewGeometry(const QByteArray &blob)
{
    QSettings settings(QStringLiteral("Rastrel"), QStringLiteral("Rastrel"));
    if (blob.isEmpty())
        settings.remove(QStringLiteral("TextPreview/geometry"));
    else
        settings.setValue(QStringLiteral("TextPreview/geometry"), blob);
}

}  // namespace

class PreviewTest : public QObject {
    Q_OBJECT

    testsupport::ScratchDir scratch_{"rastrel-preview"};

private slots:
    // Qt Test calls this once before the other tests, so the variable is set before the first form
    // exists.
    void initTestCase()
    {
        // Settings go to a scratch folder, never to the user's own.
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(scratch_.Path("config")));
    }

    // A picture whose memory cannot be had (here under an address-space
    // limit) is said to be too large, and nothing is drawn into nothing.
    // First of the tests: later the heap holds large free blocks left by
    // other tests, which would serve the picture within the limit.
    void pictureThatCannotBeAllocatedIsSaid()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the address sanitizer reserves more address space than the limit allows");
#else
        auto form = MakeForm();
        TextPreview *preview = OpenPreview(*form);
        Child<QSpinBox>(preview, "PreviewScale")->setValue(8);
        const QString text(200000, QLatin1Char('x'));
        rlimit old{};
        QVERIFY(getrlimit(RLIMIT_AS, &old) == 0);
        std::ifstream statm("/proc/self/statm");
        unsigned long pages = 0;
        statm >> pages;
        QVERIFY(pages > 0);
        rlimit tight = old;
        tight.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (24u << 20);
        QVERIFY(setrlimit(RLIMIT_AS, &tight) == 0);
        SetText(*preview, text);
        const bool pictureMissing = preview->Picture().isNull();
        QVERIFY(setrlimit(RLIMIT_AS, &old) == 0);

        QVERIFY(pictureMissing);
        auto *note = Child<QLabel>(preview, "PreviewCutNote");
        QVERIFY(note->isVisible());
        QVERIFY2(note->text().contains(QStringLiteral("too large")), qPrintable(note->text()));
        // With memory back the picture is drawn again.
        SetText(*preview, QStringLiteral("short"));
        QVERIFY(!preview->Picture().isNull());
        QVERIFY(!note->isVisible());
#endif
    }

    void menuItemOpensOneWindowAndClosingHidesIt()
    {
        auto form = MakeForm();
        const QList<QAction *> items = form->findChild<QMenu *>("Font1")->actions();
        const qsizetype at = items.indexOf(form->Textpreview1);
        QVERIFY(at > 0);
        QVERIFY(items[at - 1]->isSeparator());
        QCOMPARE(form->Textpreview1->text(), QStringLiteral("&Text preview..."));
        QCOMPARE(form->Textpreview1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));

        QCOMPARE(form->Preview(), nullptr);
        const QSize mainSize = form->size();
        TextPreview *preview = OpenPreview(*form);
        QVERIFY(preview != nullptr);
        QVERIFY(preview->isVisible());
        QVERIFY(preview->isWindow());
        QCOMPARE(form->size(), mainSize);  // the main window keeps its size and layout

        OpenPreview(*form);
        QCOMPARE(form->Preview(), preview);
        QCOMPARE(form->findChildren<TextPreview *>().size(), 1);
        preview->close();
        QVERIFY(!preview->isVisible());
        OpenPreview(*form);
        QCOMPARE(form->Preview(), preview);
        QVERIFY(preview->isVisible());
    }

    void startsWithTheSampleText()
    {
        auto form = MakeForm();
        TextPreview *preview = OpenPreview(*form);
        QCOMPARE(Child<QPlainTextEdit>(preview, "PreviewText")->toPlainText(),
                 QStringLiteral("The quick brown fox jumps over the lazy dog.\n"
                                "0123456789 !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"));
        QCOMPARE(Child<QSpinBox>(preview, "PreviewScale")->value(), 2);
        QCOMPARE(Child<QSpinBox>(preview, "PreviewScale")->minimum(), 1);
        QCOMPARE(Child<QSpinBox>(preview, "PreviewScale")->maximum(), 8);
        auto *page = Child<QComboBox>(preview, "PreviewCodePage");
        QCOMPARE(page->currentText(), QStringLiteral("CP437 (PC)"));
        QCOMPARE(page->itemText(1), QStringLiteral("ISO 8859-1"));
        QCOMPARE(page->itemText(2), QStringLiteral("Character codes"));
        QVERIFY(!page->isEnabled());  // a 96-character font has no code page to pick
        QVERIFY(!Child<QCheckBox>(preview, "PreviewInverse")->isChecked());
        QCOMPARE(preview->Grid().rows, 2);
        // The width is that of the longest line: the first has 44 characters, the second 43.
        QCOMPARE(preview->Grid().columns, 44);
    }

    void pictureShowsTheGlyphBytes_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("scale");
        QTest::addColumn<bool>("inverse");
        QTest::addColumn<Cells>("cells");
        const int F = kNoGlyph, B = kBlank;
        // In a 96-character font the glyph number is the character code less 32: "H" is 72 - 32 =
        // 40, "i" is 73 and "!" is 1.
        QTest::newRow("96, scale 1") << 96 << 0 << "Hi!" << 1 << false << Cells{{40, 73, 1}};
        // The tab fills the second line up to column 8, where "~" (126 - 32 = 94) lands. That
        // makes the grid nine columns wide, so "Fox" is followed by six cells of paper.
        QTest::newRow("96, lines and a tab, scale 2")
            << 96 << 0 << "Fox\n\t~" << 2 << false
            << Cells{{38, 79, 88, B, B, B, B, B, B}, {B, B, B, B, B, B, B, B, 94}};
        QTest::newRow("96, no glyph for é, inverse, scale 3")
            << 96 << 0 << QString::fromUtf8("aé") << 3 << true << Cells{{65, F}};
        // Here the code page decides the glyph: "é" is 0x82 in CP437 but 0xE9 in the ISO 8859-1
        // row below. The euro sign is in neither, so it gets the frame.
        QTest::newRow("CP437 pictures, scale 4")
            << 256 << 0 << QString::fromUtf8("☺█ßé\u20AC") << 4 << false << Cells{{1, 0xDB, 0xE1, 0x82, F}};
        QTest::newRow("ISO 8859-1, scale 8, inverse")
            << 256 << 1 << QString::fromUtf8("é☺") << 8 << true << Cells{{0xE9, F}};
        // With character codes the code itself is the glyph number. The emoji takes two UTF-16
        // units in a QString yet must give one frame, not two. Its escape takes exactly eight hex
        // digits, so the final A is a character of its own.
        QTest::newRow("character codes and a character beyond the BMP, scale 5")
            << 256 << 2 << QString::fromUtf8("\x7F\u00FF\U0001F600A") << 5 << false << Cells{{0x7F, 0xFF, F, 0x41}};
    }

    void pictureShowsTheGlyphBytes()
    {
        QFETCH(int, count);
        QFETCH(int, page);
        QFETCH(QString, text);
        QFETCH(int, scale);
        QFETCH(bool, inverse);
        QFETCH(Cells, cells);
        auto form = MakeForm();
        if (count == 256)
            form->NewFont(256);
        // Writes the glyph bytes after the font has its final size and before the preview exists,
        // so the first picture is already drawn from them.
        testsupport::FillRandomFont(form->Doc(), count, 11);
        TextPreview *preview = OpenPreview(*form);
        SetText(*preview, text);
        Child<QComboBox>(preview, "PreviewCodePage")->setCurrentIndex(page);
        Child<QSpinBox>(preview, "PreviewScale")->setValue(scale);
        Child<QCheckBox>(preview, "PreviewInverse")->setChecked(inverse);

        const QImage &picture = preview->Picture();
        // The size is compared before the pixels, because WrongPixels takes its bounds from the
        // picture and would index past the cells if it were too large.
        QCOMPARE(picture.width(), static_cast<int>(cells[0].size()) * 8 * scale);
        QCOMPARE(picture.height(), static_cast<int>(cells.size()) * 8 * scale);
        QCOMPARE(WrongPixels(picture, form->Doc(), cells, scale, inverse), 0);
        // What the window shows is the picture itself.
        QWidget *shown = Child<QWidget>(preview, "PreviewPicture");
        QCOMPARE(Rgb(shown->grab().toImage()), Rgb(picture));
        // Parts that start and end inside a byte of the picture, as scrolling exposes them.
        for (QRect part : {QRect(3, 2, 29, 6), QRect(9, 1, 5, 3), QRect(8, 0, 16, 2)}) {
            // Clips the part to small pictures: "Hi!" at scale 1 is 24 by 8, so the first part
            // shrinks from 29 columns to 21.
            part &= picture.rect();
            QCOMPARE(Rgb(shown->grab(part).toImage()), Rgb(picture.copy(part)));
        }
    }

    void everyChangeOfTheFontShowsAtOnce()
    {
        // A font file whose glyph 33 ("A") is full, for Open.
        const std::string path = scratch_.Path("full-a.fnt");
        {
            std::array<char, 768> bytes{};
            // Eight bytes a glyph puts glyph 33 at bytes 264 to 271 of the 768. The temporary
            // stream below closes at the end of its statement, so the file is complete before Open
            // reads it.
            std::fill_n(bytes.begin() + 8 * 33, 8, '\xFF');
            std::ofstream(path, std::ios::binary).write(bytes.data(), bytes.size());
        }
        auto form = MakeForm();
        TextPreview *preview = OpenPreview(*form);
        SetText(*preview, QStringLiteral("A"));
        Child<QSpinBox>(preview, "PreviewScale")->setValue(1);
        // Setting the field alone redraws nothing in the editor, hence the explicit call after it.
        // The mouse press below then draws into glyph 33, the one the preview shows.
        form->Doc().CurChr = 33;
        form->RedrawEditor();
        // Asks for the picture anew on each call, so no check looks at an image from before the
        // last change.
        auto topLeft = [&] { return preview->Picture().pixel(0, 0); };
        QCOMPARE(topLeft(), kWhite);

        // A pixel drawn in the middle grid: top-left cell.
        form->FormMouseDown(ssLeft, geom::kMiddleGridX + 4, geom::kGridTop + 4);
        form->FormMouseUp();
        QCOMPARE(topLeft(), kBlack);
        form->Undo1Click();
        QCOMPARE(topLeft(), kWhite);
        form->Redo1Click();
        QCOMPARE(topLeft(), kBlack);
        // A transform through the edit path.
        form->SpeedButton11Click();  // inverse
        QCOMPARE(topLeft(), kWhite);
        // The top row was 0x80 and its inverse is 0x7F, so the corner turns to paper and its
        // neighbour to ink.
        QCOMPARE(preview->Picture().pixel(1, 0), kBlack);

        // Open: the file's glyph 33 is full.
        seam::setNextAnswer(MsgAnswer::No);  // do not save the drawing
        // Takes the place of the file dialog: it fills in the name and accepts. The answer and
        // this driver must both be in place before Open1Click, which runs the question and the
        // dialog inside the call.
        seam::setDialogDriver([&](QDialog &) {
            form->Doc().OpenFileName = path;
            return QDialog::Accepted;
        });
        form->Open1Click();
        QCOMPARE(form->Doc().FileName, path);
        QCOMPARE(WrongPixels(preview->Picture(), form->Doc(), Cells{{33}}, 1, false), 0);
        QCOMPARE(preview->Picture().pixel(1, 0), kBlack);
        QCOMPARE(preview->Picture().pixel(7, 7), kBlack);

        // New 256: "é" had no glyph and now has one (empty); the code page box wakes.
        SetText(*preview, QString::fromUtf8("é"));
        QCOMPARE(preview->Grid().At(0, 0), kNoGlyph);
        form->NewFont(256);
        // The text is not set again after NewFont, so the preview itself must map it anew for the
        // larger font. The box is still at its first entry, CP437, where "é" is 0x82.
        QCOMPARE(preview->Grid().At(0, 0), 0x82);
        QCOMPARE(preview->Picture().pixel(0, 0), kWhite);
        QVERIFY(Child<QComboBox>(preview, "PreviewCodePage")->isEnabled());
    }

    // A font that comes with its own Unicode table has it offered first and
    // taken; a font without one loses the choice again.
    void fontsOwnTableIsOfferedFirst()
    {
        Font font;
        font.count = 96;
        font.unicode.assign(96, {});
        font.unicode[10] = {U"\u0416"};  // Cyrillic Zhe
        const std::string path = scratch_.Path("zhe.psf");
        const WriteResult written = testsupport::WriteAs("psf", font);
        QVERIFY(written.ok);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char *>(written.bytes.data()), static_cast<std::streamsize>(written.bytes.size()));

        auto form = MakeForm();
        TextPreview *preview = OpenPreview(*form);
        auto *page = Child<QComboBox>(preview, "PreviewCodePage");
        QCOMPARE(page->count(), 3);
        SetText(*preview, QString::fromUtf8("\u0416"));
        QCOMPARE(preview->Grid().At(0, 0), kNoGlyph);

        form->OpenFromCommandLine(path);
        QCOMPARE(page->count(), 4);
        QCOMPARE(page->currentIndex(), 0);
        QVERIFY(page->isEnabled());
        QCOMPARE(preview->Grid().At(0, 0), 10);

        form->NewFont(96);
        QCOMPARE(page->count(), 3);
        QCOMPARE(preview->Grid().At(0, 0), kNoGlyph);
    }

    void hiddenWindowCatchesUpWhenShown()
    {
        auto form = MakeForm();
        TextPreview *preview = OpenPreview(*form);
        SetText(*preview, QStringLiteral("A"));
        preview->close();
        form->Doc().CurChr = 33;
        // The glyph was empty, so its inverse is solid ink. The picture is read only after
        // reopening; what it holds while hidden is not checked.
        form->SpeedButton11Click();  // the glyph of "A" becomes all ink
        OpenPreview(*form);
        QCOMPARE(WrongPixels(preview->Picture(), form->Doc(), Cells{{33}}, 2, false), 0);
        QCOMPARE(preview->Picture().pixel(0, 0), kBlack);
    }

    void clickOnAGlyphMakesItTheCurrentCharacter()
    {
        auto form = MakeForm();
        TextPreview *preview = OpenPreview(*form);
        SetText(*preview, QString::fromUtf8("AB\u00E9\tC"));  // at scale 2 each cell is 16 pixels
        QWidget *picture = Child<QWidget>(preview, "PreviewPicture");
        // Cell 1 covers x 16 to 31, so x = 21 hits "B", glyph 66 - 32 = 34.
        QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(16 + 5, 9));
        QCOMPARE(form->Doc().CurChr, 34);
        QCOMPARE(form->Label2->text(), QStringLiteral("CHR: 34"));
        QCOMPARE(form->Doc().MarkedChr, 34);  // the ring moved with it
        // The frame, a tab's paper and a right click pick nothing.
        QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(32 + 5, 5));
        QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(48 + 5, 5));
        // This lands on "A", glyph 33, so a right click that did pick would show up in the check
        // below.
        QTest::mouseClick(picture, Qt::RightButton, {}, QPoint(5, 5));
        QCOMPARE(form->Doc().CurChr, 34);
        // The tab runs from column 3 up to column 8, where "C" stands. The point (143, 15) is the
        // last pixel of that cell, which tests its far edge.
        QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(8 * 16 + 15, 15));
        QCOMPARE(form->Doc().CurChr, 35);
    }

    void ctrlCInThePictureCopiesThePicture()
    {
        auto form = MakeForm();
        testsupport::FillRandomFont(form->Doc(), 96, 3);
        TextPreview *preview = OpenPreview(*form);
        Child<QSpinBox>(preview, "PreviewScale")->setValue(3);
        QClipboard *clipboard = QGuiApplication::clipboard();
        // Puts known text in the clipboard, so an image or text left by an earlier test cannot
        // satisfy the checks below.
        clipboard->setText(QStringLiteral("before"));

        // In the text, Ctrl+C copies text, not the picture.
        auto *text = Child<QPlainTextEdit>(preview, "PreviewText");
        text->selectAll();
        text->setFocus();
        QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(clipboard->image().isNull());
        QVERIFY(clipboard->text().startsWith(QStringLiteral("The quick")));

        QWidget *picture = Child<QWidget>(preview, "PreviewPicture");
        picture->setFocus();
        QTest::keyClick(picture, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(Rgb(clipboard->image()), Rgb(preview->Picture()));
        // 44 columns of 8 dots at scale 3 are 24 pixels each, 1056 in all.
        QCOMPARE(clipboard->image().width(), 44 * 24);
    }

    void saveAsPngWritesThePicture()
    {
        auto form = MakeForm();
        testsupport::FillRandomFont(form->Doc(), 96, 5);
        TextPreview *preview = OpenPreview(*form);
        Child<QCheckBox>(preview, "PreviewInverse")->setChecked(true);
        const QString path = QString::fromStdString(scratch_.Path("shot.png"));

        // The name has to be queued before the click, since the save asks for it while the click
        // is being handled.
        seam::setNextFileName(path);
        QTest::mouseClick(Child<QWidget>(preview, "PreviewSavePng"), Qt::LeftButton);
        QCOMPARE(seam::saveRequests().back().defaultSuffix, QStringLiteral("png"));
        QCOMPARE(Rgb(QImage(path)), Rgb(preview->Picture()));
        QVERIFY(seam::asked().empty());

        // An existing file is replaced only when the user says so.
        SetText(*preview, QStringLiteral("x"));
        seam::setNextFileName(path);
        seam::setNextAnswer(MsgAnswer::No);
        preview->SavePicture();
        QCOMPARE(seam::asked().back().text, QStringLiteral("File already exists. Overwrite?"));
        // The new picture of "x" is one cell, 16 pixels wide. A wider file means the earlier
        // picture of the sample text survived the No.
        QVERIFY(QImage(path).width() > 8 * 2);
        seam::setNextFileName(path);
        seam::setNextAnswer(MsgAnswer::Yes);
        preview->SavePicture();
        QCOMPARE(Rgb(QImage(path)), Rgb(preview->Picture()));

        // A folder that is not there: an error, and nothing written.
        const QString missing = QString::fromStdString(scratch_.Path("no-such-folder/shot.png"));
        seam::setNextFileName(missing);
        preview->SavePicture();
        QCOMPARE(seam::asked().back().caption, QStringLiteral("Error"));
        QVERIFY(seam::asked().back().text.startsWith(QStringLiteral("Cannot save \"") + missing));
        QVERIFY(!QFile::exists(missing));
    }

    void longTextIsCutWithANote()
    {
        auto form = MakeForm();
        TextPreview *preview = OpenPreview(*form);
        Child<QSpinBox>(preview, "PreviewScale")->setValue(8);
        // 20000 line breaks make 20001 lines, and at scale 8 each is 64 pixels high, far more than
        // the picture may hold. The grid must report the cut and have fewer rows than the text has
        // lines.
        SetText(*preview, QString(20000, QLatin1Char('\n')));
        QVERIFY(preview->Grid().cut);
        QVERIFY(preview->Grid().rows < 20001);
        QVERIFY(preview->Picture().sizeInBytes() <= TextPreview::kMaxPictureBytes);
        QVERIFY(Child<QLabel>(preview, "PreviewCutNote")->isVisible());
        // The note must go away again once the text fits.
        SetText(*preview, QStringLiteral("short"));
        QVERIFY(!Child<QLabel>(preview, "PreviewCutNote")->isVisible());
    }

    // A paste of megabytes into the text box takes what it holds and says
    // how much was left out; the text box never holds more.
    void pasteIntoTheTextIsBounded()
    {
        auto form = MakeForm();
        TextPreview *preview = OpenPreview(*form);
        auto *text = Child<QPlainTextEdit>(preview, "PreviewText");
        text->selectAll();
        const qsizetype most = qsizetype{1} << 18;
        QGuiApplication::clipboard()->setText(QString(most + 1000, QLatin1Char('A')));
        const size_t asked = seam::asked().size();
        text->paste();
        QCOMPARE(text->document()->characterCount() - 1, most);  // the document's count holds its last block's end
        QCOMPARE(seam::asked().size(), asked + 1);
        QCOMPARE(seam::asked().back().text,
                 QStringLiteral(
                     "1000 of the 263144 characters pasted were left out: a paste fills the preview up to 262144."));
        // Full, it takes no more; a paste over a selection takes its room.
        QGuiApplication::clipboard()->setText(QStringLiteral("BBB"));
        text->moveCursor(QTextCursor::End);
        text->paste();
        QCOMPARE(text->document()->characterCount() - 1, most);
        QTextCursor three = text->textCursor();
        three.setPosition(0);
        three.setPosition(3, QTextCursor::KeepAnchor);
        text->setTextCursor(three);
        text->paste();
        QCOMPARE(text->toPlainText().left(4), QStringLiteral("BBBA"));
        // A character of two UTF-16 units is never cut in half, and the
        // message counts characters.
        text->setPlainText(QString(most - 3, QLatin1Char('A')));
        text->moveCursor(QTextCursor::End);
        const char32_t smile = U'\U0001F600';
        QGuiApplication::clipboard()->setText(QString::fromUcs4(std::u32string(3, smile).c_str()));
        text->paste();
        QCOMPARE(text->toPlainText().right(2), QString::fromUcs4(&smile, 1));
        QCOMPARE(text->document()->characterCount() - 1, most - 1);
        QCOMPARE(seam::asked().back().text,
                 QStringLiteral("2 of the 3 characters pasted were left out: a paste fills the preview up to 262144."));
    }

    // "Save as PNG..." in a folder whose name is not UTF-8, through the real
    // dialog: the picture lands there; the next time the dialog opens in that
    // folder and offers the last name.
    void savePictureOffersANameAndKeepsItsFolder()
    {
        const std::string folder = scratch_.Path("d\xe9");
        QVERIFY(mkdir(folder.c_str(), 0755) == 0);
        const std::string before = CurrentDirectory();
        QVERIFY(ChangeDirectory(folder));
        auto form = MakeForm();
        TextPreview *preview = OpenPreview(*form);
        seam::setRealSaveDialog(true);
        QStringList offered;
        auto accept = [&](const QString &name) {
            WhenFileDialogShows([&offered, &folder, name](QFileDialog &dialog) {
                auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                offered << edit->text();
                QVERIFY(SameFile(QFile::encodeName(dialog.directory().absolutePath()), folder));
                // Typed into the name box once the folder's listing is in:
                // the dialog selects its offered name again when it comes.
                if (!name.isEmpty()) {
                    QTest::qWait(200);
                    for (int tries = 0; tries < 20 && edit->text() != name; ++tries) {
                        edit->setText(name);
                        QTest::qWait(20);
                    }
                }
                dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Save)->click();
            });
        };
        accept(QString());
        preview->SavePicture();
        QVERIFY(ChangeDirectory(before));  // the folder is found from what was saved, not the current one
        accept(QStringLiteral("second.png"));
        SetText(*preview, QStringLiteral("x"));
        preview->SavePicture();
        seam::setRealSaveDialog(false);

        QCOMPARE(offered, (QStringList{"preview.png", "preview.png"}));
        QVERIFY2(seam::asked().empty(), qPrintable(seam::asked().empty() ? QString() : seam::asked().back().text));
        std::ifstream first(folder + "/preview.png", std::ios::binary), second(folder + "/second.png", std::ios::binary);
        QVERIFY(first.good());
        QVERIFY(second.good());
        QImage shown;
        const std::string bytes((std::istreambuf_iterator<char>(second)), std::istreambuf_iterator<char>());
        QVERIFY(shown.loadFromData(reinterpret_cast<const uchar *>(bytes.data()), static_cast<int>(bytes.size()), "PNG"));
        QCOMPARE(Rgb(shown), Rgb(preview->Picture()));
    }

    // Where the window goes the first time, by frames (title bar and borders
    // included): beside the main window where there is room, else where it
    // covers the least; always wholly on the screen.
    void placedFrameBesideOrCoveringTheLeast_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<QSize>("least");
        QTest::addColumn<QRect>("expected");
        const QRect big(0, 0, 1600, 1200);
        // The main window centred with a 28-pixel title bar and 4-pixel borders.
        const QRect centred(498, 449, 603, 303);
        QTest::newRow("right of it") << big << centred << QSize(248, 228) << QRect(1109, 449, 491, 452);
        // The preview's controls want more than the room on either side: below,
        // and the frame (not only the client area) ends inside the screen.
        QTest::newRow("below, frame inside") << big << centred << QSize(560, 300) << QRect(498, 760, 608, 440);
        QTest::newRow("left of it") << big << QRect(1000, 100, 603, 303) << QSize(248, 228)
                                    << QRect(1000 - 8 - 608, 100, 608, 452);
        QTest::newRow("above it") << big << QRect(100, 700, 1400, 303) << QSize(248, 228)
                                  << QRect(100, 700 - 8 - 452, 608, 452);
        // Scale 2 on the same screen: no side has room; the narrowest window
        // on the right, pushed to the screen's edge, covers the least.
        const QRect half(0, 0, 800, 600);
        QTest::newRow("no room: covers the least") << half << QRect(98, 149, 603, 303) << QSize(248, 228)
                                                   << QRect(552, 148, 248, 452);
        QTest::newRow("screen smaller than preferred") << QRect(0, 0, 500, 400) << QRect(0, 0, 500, 400)
                                                       << QSize(248, 228) << QRect(252, 0, 248, 400);
    }
    void placedFrameBesideOrCoveringTheLeast()
    {
        QFETCH(QRect, screen);
        QFETCH(QRect, owner);
        QFETCH(QSize, least);
        QFETCH(QRect, expected);
        const QRect placed = PlaceBeside(owner, screen, QSize(608, 452), least, 8);
        QCOMPARE(placed, expected);
        QVERIFY(screen.contains(placed));
    }

    // At a fractional scale Qt's rounded screen may end in a pixel half off
    // the screen (683 rows of 1.5 device pixels on a 1024-row screen): the
    // area a window is placed in holds whole pixels only.
    void shownAreaHoldsWholePixels()
    {
        const struct {
            QRect area;
            double ratio;
            QRect expected;
        } cases[] = {
            {QRect(0, 0, 853, 683), 1.5, QRect(0, 0, 852, 682)},
            {QRect(0, 0, 1280, 720), 1.5, QRect(0, 0, 1280, 720)},
            {QRect(0, 0, 1280, 1024), 1.0, QRect(0, 0, 1280, 1024)},
            {QRect(10, 20, 640, 512), 2.0, QRect(10, 20, 640, 512)},
            {QRect(0, 0, 0, 0), 1.5, QRect(0, 0, 0, 0)},
        };
        for (const auto &c : cases)
            QCOMPARE(WhollyShown(c.area, c.ratio), c.expected);
    }

    // A restored place is kept as far as a screen shows it: moved onto the
    // screen its frame covers most, shrunk to it, or forgotten.
    void restoredPlaceFitsOnTheScreens_data()
    {
        QTest::addColumn<QRect>("client");
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<QRect>("expected");
        const QList<QRect> one{QRect(0, 0, 1024, 768)};
        const QList<QRect> two{QRect(0, 0, 1024, 768), QRect(1024, 0, 1280, 1024)};
        // The frame: 4-pixel borders and a 28-pixel title bar.
        QTest::newRow("on the screen: kept") << QRect(100, 100, 400, 300) << one << QRect(100, 100, 400, 300);
        QTest::newRow("off the right: moved back") << QRect(900, 100, 400, 300) << one << QRect(620, 100, 400, 300);
        QTest::newRow("above the top: title bar brought down")
            << QRect(100, -10, 400, 300) << one << QRect(100, 28, 400, 300);
        QTest::newRow("smaller than its least: grown to it")
            << QRect(900, 700, 100, 50) << one << QRect(780, 564, 240, 200);
        QTest::newRow("larger than the screen: shrunk to it")
            << QRect(0, 0, 32767, 32767) << one << QRect(4, 28, 1016, 736);
        QTest::newRow("mostly on the second screen: onto it")
            << QRect(1000, 900, 600, 300) << two << QRect(1028, 720, 600, 300);
        QTest::newRow("between the screens' corners: forgotten")
            << QRect(1100, 800, 100, 100) << QList<QRect>{QRect(0, 0, 1024, 768)} << QRect();
        QTest::newRow("far beyond every screen: forgotten") << QRect(1000000, 1000000, 400, 300) << two << QRect();
        QTest::newRow("edges past any screen's reach: forgotten")
            << QRect(QPoint(-2000000000, 0), QPoint(100, 100)) << one << QRect();
        QTest::newRow("the least edge there is: forgotten")
            << QRect(QPoint(std::numeric_limits<int>::min(), 0), QPoint(100, 100)) << one << QRect();
        QTest::newRow("empty: forgotten") << QRect(100, 100, 0, 0) << one << QRect();
        QTest::newRow("no screen: forgotten") << QRect(100, 100, 400, 300) << QList<QRect>{} << QRect();
    }
    void restoredPlaceFitsOnTheScreens()
    {
        QFETCH(QRect, client);
        QFETCH(QList<QRect>, screens);
        QFETCH(QRect, expected);
        QCOMPARE(FitOnScreens(client, QMargins(4, 28, 4, 4), QSize(240, 200), screens), expected);
    }

    // A damaged or hand-made saved place (here every rectangle the blob holds)
    // never makes a window larger than the screen or puts it off the screen:
    // two billion pixels square once made a window of 32767 x 32767.
    void savedPlaceBeyondTheScreenIsFitted_data()
    {
        QTest::addColumn<QRect>("saved");
        QTest::addColumn<bool>("forgotten");  // opened where it opens the first time
        QTest::addColumn<bool>("fullScreen");
        QTest::newRow("two billion square") << QRect(QPoint(0, 0), QPoint(2000000000, 2000000000)) << true << false;
        QTest::newRow("two billion square far off")
            << QRect(QPoint(-1000000000, -1000000000), QPoint(1000000000, 1000000000)) << true << false;
        QTest::newRow("a billion square, full screen") << QRect(0, 0, 1000000000, 1000000000) << true << true;
        QTest::newRow("wider than the screen") << QRect(-50, 40, 50000, 300) << false << false;
        QTest::newRow("far beyond the screen") << QRect(1000000, 1000000, 400, 300) << true << false;
        QTest::newRow("off to the right") << QRect(5000, 100, 400, 300) << true << false;
        QTest::newRow("off to the left and above") << QRect(-3000, -2000, 400, 300) << true << false;
        QTest::newRow("half off the screen") << QRect(600, 400, 400, 300) << false << false;
    }
    void savedPlaceBeyondTheScreenIsFitted()
    {
        QFETCH(QRect, saved);
        QFETCH(bool, forgotten);
        QFETCH(bool, fullScreen);
        QRect firstTime;
        {
            StorePreviewGeometry({});
            auto form = MakeForm();
            form->Textpreview1->trigger();
            QVERIFY(QTest::qWaitForWindowExposed(form->Preview()));
            firstTime = form->Preview()->frameGeometry();
            form->Preview()->close();
        }
        auto form = MakeForm();
        StorePreviewGeometry(GeometryBlob(saved, fullScreen));
        form->Textpreview1->trigger();
        TextPreview *preview = form->Preview();
        QVERIFY(QTest::qWaitForWindowExposed(preview));
        const QRect screen = preview->screen()->availableGeometry();
        QVERIFY2(screen.contains(preview->frameGeometry()), qPrintable(QStringLiteral("%1 x %2 at %3, %4")
                                                                           .arg(preview->frameGeometry().width())
                                                                           .arg(preview->frameGeometry().height())
                                                                           .arg(preview->frameGeometry().x())
                                                                           .arg(preview->frameGeometry().y())));
        if (forgotten) {
            QCOMPARE(preview->frameGeometry(), firstTime);
            QCOMPARE(preview->windowState(), Qt::WindowNoState);
        }
        preview->close();
        StorePreviewGeometry({});
    }

    void placeIsKeptAcrossRuns()
    {
        // Declared outside the block because the first form is destroyed at its end, which stands
        // for the end of one run. Only the saved settings link it to the second form.
        QRect kept;
        {
            auto form = MakeForm();
            TextPreview *preview = OpenPreview(*form);
            preview->setGeometry(40, 60, 520, 330);
            QCoreApplication::processEvents();
            // Reads back the geometry the window really got, which the window system may have
            // adjusted from the one asked for.
            kept = preview->geometry();
            preview->close();
        }
        auto form = MakeForm();
        // Triggers the action directly: OpenPreview would resize the window to 1400 by 500 and
        // spoil the restored place.
        form->Textpreview1->trigger();
        QCOMPARE(form->Preview()->geometry(), kept);
    }
};

// Supplies main with a QApplication. The moc output is included after it because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(PreviewTest)
#include "preview_test.moc"
