// The Import dialog's preview: every glyph as the import will bring it in,
// read again on each change of any format's options, and a typeface brought
// in with the defaults as one step that Ctrl+Z takes back.

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "GuiTestSupport.h"
#include "core/Font.h"
#include "formats/FormatRegistry.h"
#include "support/FileBytes.h"
#include "support/FontSamples.h"
#include "window/components/MessageSeam.h"
#include "window/dialogs/FormatOptionsDialog.h"
#include "window/dialogs/ImportPreview.h"
#include "window/main/ClientArea.h"
#include "window/main/MainWindow.h"
#include "window/main/RecentFiles.h"

using namespace rastrel;

namespace {

const char *const kDejaVuMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// The file read as Import reads it: the format its name or content shows.
ReadResult ReadFile(const std::string &path, const OptionValues &options)
{
    const testsupport::Bytes bytes = testsupport::FileBytes(path);
    return ReadFont(DetectInputFormat(path, bytes.data(), bytes.size()), bytes.data(), bytes.size(), options);
}

bool OkEnabled(QDialog &dialog)
{
    return dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->isEnabled();
}

}  // namespace

class ImportPreviewTest : public QObject {
    Q_OBJECT

private:
    FolderPerTest folders_{"rastrel-preview"};

private slots:
    void initTestCase() { ScratchConfigFolder(); }
    void init() { QVERIFY(folders_.Enter()); }

    void typefaceComesInWithTheDefaultsAndCtrlZTakesItBack()
    {
        const std::string opened = WriteFontAs(folders_.Dir() + "/opened.fnt", testsupport::RandomFont(256, 3));
        auto form = MakeForm();
        form->OpenFromCommandLine(opened);
        const Font before = FontOf(form->Doc());
        const ReadResult expected = ReadFile(kDejaVuMono, {});
        QVERIFY(expected.ok);

        bool previewed = false;
        seam::setNextOpenFile(QByteArray(kDejaVuMono));
        seam::setDialogDriver([&](QDialog &dialog) {
            const auto *preview = dialog.findChild<ImportPreview *>();
            previewed = preview != nullptr && preview->Result().ok && preview->Result().font == expected.font;
            return OkEnabled(dialog) ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        form->Import1->trigger();

        QVERIFY(previewed);
        QCOMPARE(FontOf(form->Doc()), expected.font);
        QVERIFY(FontOf(form->Doc()) != before);
        QTest::keyClick(form->Canvas(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(FontOf(form->Doc()), before);
    }

    // A family read instead of the file picked is the file named after: in
    // the notes, and in Open Recent, which would otherwise bring in the other.
    void aFamilyIsNamedByItsOwnFile()
    {
        const std::string picked = folders_.Dir() + "/picked.ttf";
        testsupport::PutFile(picked, testsupport::FileBytes(kDejaVuMono));
        auto form = MakeForm();
        seam::setNextOpenFile(QByteArray::fromStdString(picked));
        seam::setDialogDriver([&](QDialog &dialog) {
            auto *family = dialog.findChild<QComboBox *>(QStringLiteral("family"));
            if (family == nullptr)
                return int(QDialog::Rejected);
            family->setCurrentText(QStringLiteral("DejaVu Sans Mono"));
            return OkEnabled(dialog) ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        form->Import1->trigger();
        QVERIFY(FontOf(form->Doc()) == ReadFile(kDejaVuMono, {}).font);
        const QString installed = QFileInfo(QString::fromLatin1(kDejaVuMono)).canonicalFilePath();
        QVERIFY(!recent::Files().isEmpty());
        QCOMPARE(QFileInfo(QString::fromLocal8Bit(recent::Files().front())).canonicalFilePath(), installed);
        QVERIFY(!seam::asked().empty());
        const QString notes = seam::asked().back().text;
        QVERIFY2(!notes.contains(QStringLiteral("picked.ttf")), qPrintable(notes));
    }

    // File > Import Typeface reads an installed family with no file picked:
    // the list starts on a monospaced family, the preview shows it, OK brings
    // it in as one step.
    void anInstalledTypefaceComesInWithoutAFile()
    {
        const std::string opened = WriteFontAs(folders_.Dir() + "/opened.fnt", testsupport::RandomFont(256, 4));
        auto form = MakeForm();
        form->OpenFromCommandLine(opened);
        const Font before = FontOf(form->Doc());
        QString startedOn;
        bool previewed = false;
        seam::setDialogDriver([&](QDialog &dialog) {
            auto *family = dialog.findChild<QComboBox *>(QStringLiteral("family"));
            const auto *preview = dialog.findChild<ImportPreview *>();
            if (family == nullptr || preview == nullptr)
                return int(QDialog::Rejected);
            startedOn = family->currentText();
            previewed = preview->Result().ok;
            family->setCurrentText(QStringLiteral("DejaVu Sans Mono"));
            return OkEnabled(dialog) ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        form->ImportTypeface1->trigger();
        QVERIFY2(startedOn.contains(QStringLiteral("Mono")), qPrintable(startedOn));
        QVERIFY(previewed);
        QVERIFY(FontOf(form->Doc()) == ReadFile(kDejaVuMono, {}).font);
        QCOMPARE(form->Doc().FileName, std::string(kUntitled));
        QCOMPARE(QFileInfo(QString::fromLocal8Bit(recent::Files().front())).canonicalFilePath(),
                 QFileInfo(QString::fromLatin1(kDejaVuMono)).canonicalFilePath());
        QTest::keyClick(form->Canvas(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(FontOf(form->Doc()) == before);
        QCOMPARE(form->Doc().FileName, opened);
    }

    // Whatever the format, a change of a row reads the file again with the
    // dialog's values; a read that fails shows why and holds OK back.
    // The preview names an option as its row does, not as the command line.
    void notesNameOptionsByTheirRows()
    {
        // A choice's value goes with it, as the dialog lists it.
        QCOMPARE(
            InDialogTerms("codes 200-455 go past 255, the last code of --code-page cp437: choose a lower "
                          "--take-from, or --code-page codes; --no-such stays, --scan columns-rtl, "
                          "--scan sideways, --count 96"),
            std::string("codes 200-455 go past 255, the last code of \"Code page\" set to \"CP437 (PC)\": choose "
                        "a lower \"Take from code\", or \"Code page\" set to \"Character codes\"; --no-such stays, "
                        "\"Bytes hold\" set to \"Columns, right first\", \"Bytes hold\" sideways, \"Characters\" set "
                        "to \"96\""));
    }

    void previewFollowsEveryChange_data()
    {
        QTest::addColumn<QString>("file");  // empty: a raw dump made here
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("reads");
        QTest::newRow("typeface size") << kDejaVuMono << "size" << 12 << "size" << "12" << true;
        QTest::newRow("typeface first code past its page")
            << kDejaVuMono << "take-from" << 200 << "take-from" << "200" << false;
        QTest::newRow("raw offset") << "" << "offset" << 8 << "offset" << "8" << true;
        QTest::newRow("raw offset near the end") << "" << "offset" << 2060 << "offset" << "2060" << false;
    }

    void previewFollowsEveryChange()
    {
        QFETCH(QString, file);
        QFETCH(QString, row);
        QFETCH(int, value);
        QFETCH(QString, option);
        QFETCH(QString, text);
        QFETCH(bool, reads);
        std::string path = file.toStdString();
        if (path.empty()) {
            path = folders_.Dir() + "/dump.bin";
            const Font font = testsupport::RandomFont(256, 9);
            std::vector<uint8_t> dump(font.bytes.begin(), font.bytes.end());
            dump.resize(dump.size() + 16, 0x5a);
            testsupport::PutFile(path, dump);
        }
        auto form = MakeForm();
        bool checked = false;
        seam::setNextOpenFile(QByteArray::fromStdString(path));
        seam::setDialogDriver([&](QDialog &dialog) {
            auto *preview = dialog.findChild<ImportPreview *>();
            auto *spin = dialog.findChild<QSpinBox *>(row);
            if (preview == nullptr || spin == nullptr)
                return int(QDialog::Rejected);
            spin->setValue(value);
            const OptionValues options = static_cast<FormatOptionsDialog &>(dialog).Values();
            const ReadResult expected = ReadFile(path, options);
            auto *noteLabel = dialog.findChild<QLabel *>(QStringLiteral("PreviewNote"));
            const QString note = noteLabel->text();
            // The note says why OK is off: above the room kept for the
            // glyphs, never pushed below it out of sight.
            preview->layout()->activate();
            const bool noteAbove =
                noteLabel->geometry().bottom() < dialog.findChild<QLabel *>(QStringLiteral("PreviewGlyphs"))->y();
            checked = options.Text(option.toStdString()) == text.toStdString() && expected.ok == reads &&
                      preview->Result().ok == reads && OkEnabled(dialog) == reads && noteAbove &&
                      (reads ? preview->Result().font == expected.font
                             : note == QString::fromStdString(InDialogTerms(expected.error)));
            return int(QDialog::Rejected);
        });
        form->Import1->trigger();
        QVERIFY(checked);
    }
};

QTEST_MAIN(ImportPreviewTest)
#include "files_import_preview_test.moc"
