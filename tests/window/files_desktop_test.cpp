// The main window as a desktop program: "Open Recent" (order, limit, a file
// that went, Clear, kept in the settings as bytes) and fonts dropped on it.

#include <QDir>
#include <QElapsedTimer>
#include <QScreen>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QUrl>
#include <cstring>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#include "GuiTestSupport.h"
#include "core/Directories.h"
#include "core/Font.h"
#include "formats/FormatRegistry.h"
#include "support/FileBytes.h"
#include "support/FontSamples.h"
#include "support/ScratchDir.h"
#include "window/components/FormHelpers.h"
#include "window/components/MessageSeam.h"
#include "window/dialogs/OpenFontDialog.h"
#include "window/main/ClientArea.h"
#include "window/main/MainWindow.h"
#include "window/main/RecentFiles.h"

using namespace rastrel;

namespace {

void Put(const std::string &path, const QByteArray &bytes)
{
    testsupport::PutFile(path, bytes.constData(), static_cast<size_t>(bytes.size()));
}

QString Text(const std::string &path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

// A name from a table, where the byte 0xFF reads as U+FFFD, back to its bytes.
std::string NameBytes(const QString &name)
{
    QString bytes = name;
    return bytes.replace(QChar(0xFFFD), QChar(0xFF)).toLatin1().toStdString();
}

// The entries of "Open Recent" as the File menu shows them: "name=caption".
QStringList RecentMenu(TForm1 &form)
{
    emit form.File1->aboutToShow();
    QStringList items;
    for (QAction *item : form.OpenRecent1->actions())
        items << item->objectName() + "=" + (item->isSeparator() ? QStringLiteral("-") : item->text());
    return items;
}

QAction *RecentItem(TForm1 &form, int n)
{
    emit form.File1->aboutToShow();
    return form.OpenRecent1->findChild<QAction *>(QStringLiteral("RecentFile%1").arg(n));
}

// A file URL whose path holds exactly `path`'s bytes.
QUrl FileUrl(const std::string &path)
{
    return QUrl::fromEncoded("file://" + QByteArray::fromStdString(path).toPercentEncoding("/"));
}

// Drags `urls` over the window and drops them, as the platform does; true
// when the window took the drag. The file opens once events run.
bool Drop(TForm1 &form, const QList<QUrl> &urls)
{
    QMimeData data;
    data.setUrls(urls);
    const QPointF where(300, 200);
    QDragEnterEvent enter(where.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &drop);
    QCoreApplication::processEvents();
    return drop.isAccepted();
}

}  // namespace

class DesktopTest : public QObject {
    Q_OBJECT

private:
    FolderPerTest folders_{"rastrel-desktop"};
    std::string dir_;

    std::string Path(const std::string &name) const { return dir_ + "/" + name; }

    // A name starting "other-" is a BDF another program wrote, which comes in untitled.
    std::string Write(const std::string &name, const Font &font)
    {
        return name.rfind("other-", 0) == 0 ? WriteForeignBdf(Path(name), font) : WriteFontAs(Path(name), font);
    }

private slots:
    void initTestCase()
    {
        ScratchConfigFolder();  // before anything reads the settings
    }
    void init()
    {
        QVERIFY(folders_.Enter());
        dir_ = folders_.Dir();
        recent::Clear();
    }

    // A name given relative to the current directory keeps naming that file
    // after the Open browser has gone into another one.
    void relativeNameSavesWhereItWasOpened()
    {
        const Font font = testsupport::RandomFont(96, 5);
        const std::string opened = Write("rel.fnt", font);
        auto form = MakeForm();
        form->OpenFromCommandLine("rel.fnt");
        QCOMPARE(form->Doc().FileName, opened);
        QVERIFY(mkdir(Path("sub").c_str(), 0755) == 0);
        QVERIFY(ChangeDirectory(Path("sub")));
        QTest::keyClick(form->Canvas(), Qt::Key_Insert);
        seam::setAnswerer([](const AskedMessage &) { return MsgAnswer::Yes; });
        form->Save1Click();
        QVERIFY(!QFile::exists(Text(Path("sub/rel.fnt"))));
        QVERIFY(testsupport::FileBytes(opened) != testsupport::FileBytes(WriteFontAs(Path("before.fnt"), font)));
    }

    // The window placed for the empty 96-character font is centred again
    // when the file it starts with makes it taller; one larger than the
    // screen keeps its top left corner, its title and menus, on it.
    void startingFileKeepsTheWindowCentred()
    {
        const std::string wide = Write("wide.fnt", testsupport::RandomFont(256, 9));
        auto form = MakeForm();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const QRect area = form->screen()->availableGeometry();
        const int heightBefore = form->height();
        form->OpenFromCommandLine(wide);
        QVERIFY(form->height() > heightBefore);
        QVERIFY(qAbs(form->frameGeometry().center().y() - area.center().y()) <= 1);
        QVERIFY(qAbs(form->frameGeometry().center().x() - area.center().x()) <= 1);

        QWidget big;
        big.resize(area.width() + 200, area.height() + 100);
        CentreOnScreen(&big);
        QCOMPARE(big.frameGeometry().topLeft(), area.topLeft());
    }

    // Newest first, each file once, at most eight; "Open Recent" right under
    // "&Open..." with a separator and "Clear" at its end.
    void recentOrderAndLimit()
    {
        auto form = MakeForm();
        QCOMPARE(RecentMenu(*form), (QStringList{"N5=-", "Clear1=Clear"}));
        QVERIFY(!form->OpenRecent1->menuAction()->isEnabled());
        const QList<QAction *> file = form->File1->actions();
        QCOMPARE(file[file.indexOf(form->Open1) + 1], form->OpenRecent1->menuAction());
        QCOMPARE(form->OpenRecent1->title(), QStringLiteral("Open &Recent"));

        for (int i = 0; i < 10; ++i)
            form->OpenFromCommandLine(Write("f" + std::to_string(i) + ".fnt", testsupport::RandomFont(96, i)));
        form->OpenFromCommandLine(Path("f3.fnt"));
        QStringList expected;
        int n = 0;
        for (int i : {3, 9, 8, 7, 6, 5, 4, 2}) {
            ++n;
            expected << QStringLiteral("RecentFile%1=&%1 %2").arg(n).arg(Text(Path("f" + std::to_string(i) + ".fnt")));
        }
        expected << "N5=-" << "Clear1=Clear";
        QCOMPARE(RecentMenu(*form), expected);
        QVERIFY(form->OpenRecent1->menuAction()->isEnabled());
        QCOMPARE(recent::Files().size(), qsizetype(recent::kMaxFiles));
    }

    // Opened, imported and saved files go on the list; exported ones and
    // files that could not be read do not. Relative names are made absolute.
    void whatGoesOnTheList_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("listed");
        for (const char *command : {"Open", "Save As", "Save", "Import", "command line", "relative name", "drop"})
            QTest::newRow(command) << command << true;
        QTest::newRow("Export") << "Export" << false;
        QTest::newRow("unreadable file") << "unreadable file" << false;
    }

    void whatGoesOnTheList()
    {
        QFETCH(QString, command);
        QFETCH(bool, listed);
        const std::string raw = Write("font.fnt", testsupport::RandomFont(256, 1));
        const std::string psf = Write("font.psf", testsupport::RandomFont(256, 2));
        auto form = MakeForm();
        seam::setDialogDriver([](QDialog &dialog) {
            if (auto *browser = dynamic_cast<TForm4 *>(&dialog)) {
                browser->show();
                browser->ListBox1->setCurrentRow(0);
                browser->Button1->click();
                return browser->result();
            }
            return int(QDialog::Accepted);  // the options as they are
        });
        seam::setAnswerer([](const AskedMessage &) { return MsgAnswer::Yes; });
        std::string expected = raw;
        if (command == "Open") {
            form->Open1Click();
        } else if (command == "Save As") {
            expected = Path("saved.fnt");
            seam::setNextFileName(Text(expected));
            form->SaveAs1Click();
        } else if (command == "Save") {
            form->OpenFromCommandLine(raw);
            recent::Clear();
            form->Save1Click();
        } else if (command == "Import") {
            expected = psf;
            seam::setNextOpenFile(QByteArray::fromStdString(psf));
            form->Import1Click();
        } else if (command == "command line") {
            expected = psf;
            form->OpenFromCommandLine(psf);
        } else if (command == "relative name") {
            form->OpenFromCommandLine("font.fnt");
        } else if (command == "drop") {
            QVERIFY(Drop(*form, {FileUrl(psf)}));
            expected = psf;
        } else if (command == "Export") {
            expected = Path("out.bdf");
            seam::setNextFileName(Text(expected));
            form->Export1Click();
            QVERIFY(QFile::exists(Text(expected)));
        } else if (command == "unreadable file") {
            expected = Path("bad.psf");
            Put(expected, "\x36\x04");
            form->OpenFromCommandLine(expected);
            QCOMPARE(seam::asked().size(), size_t(1));
        }
        QCOMPARE(recent::Files(), listed ? QList<QByteArray>{QByteArray::fromStdString(expected)}
                                         : QList<QByteArray>{});
    }

    // A recent font opens as a file named on the command line does, after the
    // question on unsaved changes.
    void recentOpensAsNamedFilesDo_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("titled");
        QTest::newRow("raw font: opened") << "font.fnt" << int(MsgAnswer::No) << true << true;
        QTest::newRow("console font: opened") << "font.psf" << int(MsgAnswer::No) << true << true;
        QTest::newRow("picture as written here: opened") << "font.png" << int(MsgAnswer::No) << true << true;
        QTest::newRow("BDF from elsewhere: imported") << "other-font.bdf" << int(MsgAnswer::No) << true << false;
        QTest::newRow("Cancel") << "font.fnt" << int(MsgAnswer::Cancel) << false << false;
    }

    void recentOpensAsNamedFilesDo()
    {
        QFETCH(QString, name);
        QFETCH(int, answer);
        QFETCH(bool, opens);
        QFETCH(bool, titled);
        const Font font = testsupport::RandomFont(256, 6);
        const std::string path = Write(name.toStdString(), font);
        recent::Add(path);
        auto form = MakeForm();
        QTest::keyClick(form->Canvas(), Qt::Key_Delete);  // something to save
        const FontDocument before = form->Doc();
        seam::setNextAnswer(MsgAnswer(answer));
        RecentItem(*form, 1)->trigger();
        QCOMPARE(AskedTexts(), QStringList{"File was changed. Save?"});
        if (opens) {
            QCOMPARE(FontOf(form->Doc()), font);
            QCOMPARE(form->Doc().FileName, titled ? path : std::string(kUntitled));
            // A raw font, or one its format writes back, opens with a fresh
            // history; any other is imported as one step.
            QCOMPARE(form->Doc().Changed, titled ? 0 : 1);
            QCOMPARE(form->Undo1->isEnabled(), !titled);
        } else {
            QVERIFY(form->Doc().FontBuf == before.FontBuf);
            QCOMPARE(form->Doc().Changed, 1);
        }
    }

    // A recent file that is gone is taken off the list with a message, and
    // nothing is asked or changed.
    void aMissingFileIsTakenOff()
    {
        const std::string kept = Write("kept.fnt", testsupport::RandomFont(96, 1));
        const std::string gone = Write("gone.fnt", testsupport::RandomFont(96, 2));
        recent::Add(kept);
        recent::Add(gone);
        unlink(gone.c_str());
        auto form = MakeForm();
        QTest::keyClick(form->Canvas(), Qt::Key_Delete);
        const FontDocument before = form->Doc();
        RecentItem(*form, 1)->trigger();
        QCOMPARE(AskedTexts(), QStringList{QStringLiteral("\"%1\" is no longer there; it is taken off the recent files.")
                                          .arg(Text(gone))});
        QCOMPARE(seam::asked()[0].caption, QStringLiteral("Warning"));
        QCOMPARE(seam::asked()[0].icon, MsgIcon::Warning);
        QCOMPARE(seam::asked()[0].buttons, MsgButtons::Ok);
        QCOMPARE(recent::Files(), QList<QByteArray>{QByteArray::fromStdString(kept)});
        QCOMPARE(RecentMenu(*form).size(), 3);
        QVERIFY(form->Doc().FontBuf == before.FontBuf);
        QCOMPARE(form->Doc().Changed, 1);
    }

    // A recent entry that names something other than a plain file is not
    // gone: the open says what it is, and the entry stays.
    void anEntryThatIsNoPlainFileStays()
    {
        const std::string folder = Path("folder.fnt"), pipe = Path("pipe.fnt");
        mkdir(folder.c_str(), 0755);
        mkfifo(pipe.c_str(), 0644);
        for (const auto &[path, reason] : {std::pair{folder, std::string(std::strerror(EISDIR))},
                                           std::pair{pipe, std::string("not a plain file but a pipe")}}) {
            recent::Clear();
            recent::Add(path);
            auto form = MakeForm();
            const size_t askedBefore = seam::asked().size();
            RecentItem(*form, 1)->trigger();
            QCOMPARE(seam::asked().size(), askedBefore + 1);
            QVERIFY2(seam::asked().back().text.contains(QString::fromStdString(reason)),
                     qPrintable(seam::asked().back().text));
            QCOMPARE(recent::Files(), QList<QByteArray>{QByteArray::fromStdString(path)});
            QCOMPARE(form->Doc().FileName, std::string(kUntitled));
        }
    }

    void clearEmptiesTheList()
    {
        recent::Add(Write("a.fnt", testsupport::RandomFont(96, 1)));
        auto form = MakeForm();
        QCOMPARE(RecentMenu(*form).size(), 3);
        form->Clear1->trigger();
        QVERIFY(recent::Files().isEmpty());
        QCOMPARE(RecentMenu(*form), (QStringList{"N5=-", "Clear1=Clear"}));
        QVERIFY(!form->OpenRecent1->menuAction()->isEnabled());
    }

    // The list lives in the program's settings file as the paths' bytes: a
    // name that is not UTF-8 comes back as it was, and a "&" shows as itself.
    void listKeptAsBytes()
    {
        const std::string odd = Path("f\xff & g.fnt");
        Put(odd, QByteArray(768, '\x11'));
        auto form = MakeForm();
        form->OpenFromCommandLine(odd);
        form->OpenFromCommandLine(Write("plain.fnt", testsupport::RandomFont(96, 1)));
        QCOMPARE(RecentMenu(*form).value(1), QStringLiteral("RecentFile2=&2 %1").arg(Text(Path("f\xff && g.fnt"))));

        // Read back from a copy of the file, so nothing comes from memory.
        const QString settings = QString::fromStdString(ScratchConfigFolder()) + "/Rastrel/Rastrel.conf";
        const QString copy = QString::fromStdString(Path("copy.conf"));
        QVERIFY(QFile::copy(settings, copy));
        QSettings stored(copy, QSettings::IniFormat);
        QCOMPARE(stored.beginReadArray(QStringLiteral("RecentFiles")), 2);
        stored.setArrayIndex(1);
        QCOMPARE(stored.value(QStringLiteral("path")).toByteArray(), QByteArray::fromStdString(odd));
        stored.endArray();

        // Another window, as in the next run, offers the same file and opens it.
        form.reset();
        auto next = MakeForm();
        RecentItem(*next, 2)->trigger();
        QCOMPARE(next->Doc().FileName, odd);
    }

    // A damaged settings file: the size it claims is not a count to loop to.
    // Only the entries present are read, in order, at most eight, on every
    // path that reads the list (the File menu, a named file, Save).
    void damagedListReadsOnlyWhatIsThere_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<QList<int>>("present");
        QTest::addColumn<QList<int>>("listed");
        QTest::newRow("two billion, two entries") << "2000000000" << QList<int>{5, 2} << QList<int>{2, 5};
        QTest::newRow("two billion, twelve entries")
            << "2000000000" << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12} << QList<int>{1, 2, 3, 4, 5, 6, 7, 8};
        QTest::newRow("negative") << "-7" << QList<int>{1} << QList<int>{1};
        QTest::newRow("not a number") << "many" << QList<int>{3} << QList<int>{3};
        QTest::newRow("fewer than there are") << "1" << QList<int>{1, 2} << QList<int>{1, 2};
    }
    void damagedListReadsOnlyWhatIsThere()
    {
        QFETCH(QString, size);
        QFETCH(QList<int>, present);
        QFETCH(QList<int>, listed);
        auto entry = [this](int n) { return QByteArray::fromStdString(Path("e" + std::to_string(n) + ".fnt")); };
        {
            QSettings settings(QStringLiteral("Rastrel"), QStringLiteral("Rastrel"));
            settings.setValue(QStringLiteral("RecentFiles/size"), size);
            for (int n : present)
                settings.setValue(QStringLiteral("RecentFiles/%1/path").arg(n), entry(n));
        }
        QList<QByteArray> expected;
        for (int n : listed)
            expected << entry(n);

        QElapsedTimer clock;
        clock.start();
        QCOMPARE(recent::Files(), expected);
        auto form = MakeForm();
        QCOMPARE(RecentMenu(*form).size(), expected.size() + 2);
        const std::string opened = Write("opened.fnt", testsupport::RandomFont(96, 3));
        form->OpenFromCommandLine(opened);
        QCOMPARE(recent::Files().value(0), QByteArray::fromStdString(opened));
        QCOMPARE(recent::Files().size(), std::min<qsizetype>(expected.size() + 1, recent::kMaxFiles));
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
    }

    // A recent file's entry shows its whole name on one line: a tab (which
    // would start the shortcut column) shows as a blank, and a path of
    // several kilobytes is cut in the middle rather than widening the menu
    // to the screen's width.
    void entryTextOnOneLineAndBounded()
    {
        const std::string tabbed = Path("tab\there.fnt");
        Put(tabbed, QByteArray(768, '\x22'));
        std::string deep = dir_;
        while (deep.size() < 3500) {
            deep += "/folder-with-a-long-name-" + std::to_string(deep.size());
            QVERIFY(mkdir(deep.c_str(), 0700) == 0);
        }
        const std::string long_ = deep + "/last.fnt";
        Put(long_, QByteArray(768, '\x33'));
        auto form = MakeForm();
        form->OpenFromCommandLine(tabbed);
        form->OpenFromCommandLine(long_);

        const QString tabText = RecentItem(*form, 2)->text();
        QCOMPARE(tabText, QStringLiteral("&2 %1").arg(Text(Path("tab here.fnt"))));

        const QString longText = RecentItem(*form, 1)->text();
        QVERIFY(longText.startsWith(QStringLiteral("&1 ") + Text(dir_).left(20)));
        QVERIFY(longText.endsWith(QStringLiteral("/last.fnt")));
        QVERIFY(longText.contains(QChar(0x2026)));
        const int width = form->OpenRecent1->fontMetrics().horizontalAdvance(longText);
        QVERIFY2(width < form->screen()->availableGeometry().width(), qPrintable(QString::number(width)));
        RecentItem(*form, 1)->trigger();
        QCOMPARE(form->Doc().FileName, long_);
    }

    // Fonts dropped on the window: the first local file opens as a file named
    // on the command line does, once the drop is over.
    void droppedFilesOpen_data()
    {
        QTest::addColumn<QStringList>("names");  // "http:" for a URL that is no file
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("opened");     // the file whose font is in the end
        QTest::addColumn<bool>("titled");
        QTest::newRow("raw font") << QStringList{"font.fnt"} << true << "font.fnt" << true;
        QTest::newRow("console font") << QStringList{"font.psf"} << true << "font.psf" << true;
        QTest::newRow("BDF from elsewhere") << QStringList{"other-font.bdf"} << true << "other-font.bdf" << false;
        QTest::newRow("two files: the first") << QStringList{"font.psf", "font.fnt"} << true << "font.psf" << true;
        QTest::newRow("a web address, then a file") << QStringList{"http:", "font.fnt"} << true << "font.fnt" << true;
        QTest::newRow("only a web address") << QStringList{"http:"} << false << "" << false;
        QTest::newRow("a name that is not UTF-8") << QStringList{"f\xff.fnt"} << true << "f\xff.fnt" << true;
    }

    void droppedFilesOpen()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, accepted);
        QFETCH(QString, opened);
        QFETCH(bool, titled);
        std::map<QString, Font> fonts;
        QList<QUrl> urls;
        for (const QString &name : names) {
            if (name == "http:") {
                urls << QUrl(QStringLiteral("http://example.com/font.psf"));
                continue;
            }
            fonts[name] = testsupport::RandomFont(256, uint32_t(fonts.size() + 3));
            urls << FileUrl(Write(NameBytes(name), fonts[name]));
        }
        auto form = MakeForm();
        const FontDocument before = form->Doc();
        QCOMPARE(Drop(*form, urls), accepted);
        QVERIFY(seam::asked().empty());
        if (opened.isEmpty()) {
            QVERIFY(form->Doc().FontBuf == before.FontBuf);
            return;
        }
        const std::string path = Path(NameBytes(opened));
        QCOMPARE(FontOf(form->Doc()), fonts[opened]);
        QCOMPARE(form->Doc().FileName, titled ? path : std::string(kUntitled));
    }

    // A drop asks about unsaved changes first, after the drop is over; a file
    // that cannot be read says why.
    void dropAsksFirstAndSaysWhy_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<bool>("opens");
        const QByteArray font(2048, '\x42');
        QTest::newRow("No") << int(MsgAnswer::No) << font << QStringList{"File was changed. Save?"} << true;
        QTest::newRow("Cancel") << int(MsgAnswer::Cancel) << font << QStringList{"File was changed. Save?"} << false;
        QTest::newRow("unreadable") << int(MsgAnswer::No) << QByteArray(1000, 'x')
                                    << QStringList{"File was changed. Save?", "Cannot read"} << false;
    }

    void dropAsksFirstAndSaysWhy()
    {
        QFETCH(int, answer);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, asked);
        QFETCH(bool, opens);
        const std::string path = Path("font.fnt");
        Put(path, bytes);
        auto form = MakeForm();
        QTest::keyClick(form->Canvas(), Qt::Key_Delete);
        const FontDocument before = form->Doc();
        seam::setNextAnswer(MsgAnswer(answer));
        QMimeData data;
        data.setUrls({FileUrl(path)});
        QDragEnterEvent enter(QPoint(300, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &enter);
        QDropEvent drop(QPointF(300, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &drop);
        QVERIFY(seam::asked().empty());  // nothing while the drop is going on
        QCoreApplication::processEvents();
        QCOMPARE(seam::asked().size(), size_t(asked.size()));
        for (int i = 0; i < asked.size(); ++i)
            QVERIFY2(seam::asked()[i].text.startsWith(asked[i]), qPrintable(seam::asked()[i].text));
        if (opens) {
            QCOMPARE(form->Doc().FileName, path);
            QCOMPARE(form->Doc().FontBuf[0], uint8_t(0x42));
        } else {
            QVERIFY(form->Doc().FontBuf == before.FontBuf);
            QCOMPARE(form->Doc().Changed, 1);
        }
    }
};

QTEST_MAIN(DesktopTest)
#include "files_desktop_test.moc"
