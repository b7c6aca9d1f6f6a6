// The Import and Export options dialogs of every format that has options,
// shown with their previews on the screen of a small laptop (1024 x 768, an
// X server of the test's own, since Qt sizes a dialog by its screen), and at
// scale 2 on a larger one: every part lies inside the dialog at no less than
// its least size, no two overlap, and the dialog stays on the screen.

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QWidget>
#include <algorithm>

#include "GuiTestSupport.h"
#include "XServer.h"
#include "core/Font.h"
#include "formats/FormatRegistry.h"
#include "support/FileBytes.h"
#include "support/FontSamples.h"
#include "window/dialogs/FormatOptionsDialog.h"
#include "window/main/MainWindow.h"

using namespace rastrel;

namespace {

const char *const kDejaVuMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

struct Part {
    const QWidget *widget;
    QRect rect;  // in the dialog's coordinates
};

// The visible widgets the dialog's layouts place, through the layouts of the
// widgets they place in turn (the previews): the parts a user sees side by
// side. A scroll area is a part itself; what it scrolls is a container of
// its own, whose parts are collected apart.
void CollectParts(const QLayout *layout, const QWidget &container, std::vector<Part> &parts,
                  std::vector<const QWidget *> &scrolled)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (const QLayout *inner = item->layout()) {
            CollectParts(inner, container, parts, scrolled);
        } else if (const QWidget *widget = item->widget(); widget != nullptr && widget->isVisible()) {
            if (const auto *scroll = qobject_cast<const QScrollArea *>(widget)) {
                parts.push_back({widget, QRect(widget->mapTo(&container, QPoint(0, 0)), widget->size())});
                scrolled.push_back(scroll->widget());
            } else if (widget->layout() != nullptr) {
                CollectParts(widget->layout(), container, parts, scrolled);
            } else {
                parts.push_back({widget, QRect(widget->mapTo(&container, QPoint(0, 0)), widget->size())});
            }
        }
    }
}

// The least size a layout gives a widget: its minimum, else its least hint;
// a fixed one takes its hint.
QSize LeastSize(const QWidget &widget)
{
    QSize least = widget.minimumSize();
    const QSize hint = widget.minimumSizeHint();
    if (least.width() <= 0)
        least.setWidth(std::max(hint.width(), 0));
    if (least.height() <= 0)
        least.setHeight(std::max(hint.height(), 0));
    if (widget.sizePolicy().horizontalPolicy() == QSizePolicy::Fixed)
        least.setWidth(widget.sizeHint().width());
    if (widget.sizePolicy().verticalPolicy() == QSizePolicy::Fixed)
        least.setHeight(widget.sizeHint().height());
    return least;
}

// Empty when every part is inside its container (the dialog, or what a
// scroll area scrolls) at its least size and none overlaps another; else
// the first that is not.
QString LayoutFault(const QWidget &dialog)
{
    std::vector<Part> parts;
    std::vector<const QWidget *> scrolled;
    CollectParts(dialog.layout(), dialog, parts, scrolled);
    if (parts.empty())
        return QStringLiteral("no parts");
    for (const QWidget *inner : scrolled)
        if (inner->layout() != nullptr)  // else it is one part, a picture
            if (const QString fault = LayoutFault(*inner); !fault.isEmpty())
                return fault;
    auto describe = [](const Part &part) {
        return QStringLiteral("%1 %2 (%3,%4 %5x%6)")
            .arg(QString::fromLatin1(part.widget->metaObject()->className()), part.widget->objectName())
            .arg(part.rect.x())
            .arg(part.rect.y())
            .arg(part.rect.width())
            .arg(part.rect.height());
    };
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!dialog.rect().contains(parts[i].rect))
            return describe(parts[i]) + QStringLiteral(" reaches out of the dialog");
        const QSize least = LeastSize(*parts[i].widget);
        if (parts[i].rect.width() < least.width() || parts[i].rect.height() < least.height())
            return describe(parts[i]) + QStringLiteral(" is squeezed below %1x%2").arg(least.width()).arg(least.height());
        for (size_t j = i + 1; j < parts.size(); ++j)
            if (parts[i].rect.intersects(parts[j].rect))
                return describe(parts[i]) + QStringLiteral(" overlaps ") + describe(parts[j]);
    }
    return {};
}

}  // namespace

class OptionsLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ScratchConfigFolder(); }

    void everyOptionsDialogKeepsItsPartsApart_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("reading");
        for (const FormatDescriptor *format : AllFormats()) {
            const QString name = QString::fromStdString(format->name);
            if (format->Writable() && format->HasOptions(OptionSide::Write))
                QTest::newRow(qPrintable(name + QStringLiteral(" export"))) << name << false;
            if (format->Readable() && format->HasOptions(OptionSide::Read))
                QTest::newRow(qPrintable(name + QStringLiteral(" import"))) << name << true;
        }
    }

    // Alt and a letter reach each row: every option's label (or check box)
    // has a mnemonic of its own, and none is OK's or Cancel's.
    void everyRowHasALetterOfItsOwn_data() { everyOptionsDialogKeepsItsPartsApart_data(); }

    void everyRowHasALetterOfItsOwn()
    {
        QFETCH(QString, format);
        QFETCH(bool, reading);
        const FormatDescriptor &descriptor = *FormatByName(format.toStdString());
        const OptionSide side = reading ? OptionSide::Read : OptionSide::Write;
        FormatOptionsDialog dialog(descriptor, side, QString::fromStdString(descriptor.description), {});
        QHash<QChar, QString> taken;
        auto take = [&](const QString &text) {
            const QChar letter = Mnemonic(text);
            QVERIFY2(!letter.isNull(), qPrintable(text));
            QVERIFY2(!taken.contains(letter),
                     qPrintable(QStringLiteral("\"%1\" and \"%2\" share %3").arg(taken.value(letter), text, letter)));
            taken.insert(letter, text);
        };
        // Buttons have letters where the desktop gives them ("&OK").
        for (const QAbstractButton *button : dialog.findChild<QDialogButtonBox *>()->buttons())
            if (!Mnemonic(button->text()).isNull())
                take(button->text());
        int rows = 0;
        for (const OptionInfo &option : descriptor.options) {
            if (option.side != side)
                continue;
            QWidget *widget = dialog.findChild<QWidget *>(QString::fromStdString(option.name));
            QVERIFY(widget != nullptr);
            if (const auto *check = qobject_cast<QCheckBox *>(widget)) {
                take(check->text());
            } else {
                const auto labels = dialog.findChildren<QLabel *>();
                const auto label =
                    std::find_if(labels.begin(), labels.end(), [&](const QLabel *l) { return l->buddy() == widget; });
                QVERIFY2(label != labels.end(), option.name.c_str());
                take((*label)->text());
            }
            ++rows;
        }
        QVERIFY(rows > 0);
    }

    void everyOptionsDialogKeepsItsPartsApart()
    {
        QFETCH(QString, format);
        QFETCH(bool, reading);
        const FormatDescriptor &descriptor = *FormatByName(format.toStdString());
        // A font with a table, so that an export notes what it leaves out.
        Font font = testsupport::RandomFont(256, 5);
        font.unicode.assign(256, {});
        for (int c = 32; c < 127; ++c)
            font.unicode[static_cast<size_t>(c)] = {std::u32string(1, static_cast<char32_t>(c))};
        const OptionSide side = reading ? OptionSide::Read : OptionSide::Write;
        // What the import reads: the format's own output; for a format only
        // read, a typeface (where it is not that format, the note saying so
        // takes its room too).
        std::vector<uint8_t> file;
        if (reading) {
            if (descriptor.Writable()) {
                const WriteResult written = WriteFont(descriptor, font, {});
                QVERIFY(written.ok);
                file = written.bytes;
            } else {
                const testsupport::Bytes bytes = testsupport::FileBytes(kDejaVuMono);
                file.assign(bytes.begin(), bytes.end());
            }
        }
        // Over the main window, whose font the dialog takes.
        auto form = MakeForm();
        FormatOptionsDialog dialog(descriptor, side, QString::fromStdString(descriptor.description), {}, form.get(),
                                   static_cast<int64_t>(file.size()));
        if (reading)
            dialog.AddPreview(file);
        else
            dialog.ShowPreview(font);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Once the layout requests its growing posted have been handled.
        QTRY_VERIFY2(LayoutFault(dialog).isEmpty(), qPrintable(LayoutFault(dialog)));
        // OK and Cancel in sight: the whole dialog on the screen, the rows
        // scrolled where they need more.
        const QRect screen = dialog.screen()->availableGeometry();
        QVERIFY2(screen.contains(dialog.frameGeometry()), qPrintable(QStringLiteral("%1x%2 at %3,%4")
                                                                         .arg(dialog.frameGeometry().width())
                                                                         .arg(dialog.frameGeometry().height())
                                                                         .arg(dialog.frameGeometry().x())
                                                                         .arg(dialog.frameGeometry().y())));
    }
};

// Run as is on a small laptop's screen; with OPTIONS_LAYOUT_SCALE set, at
// that scale on a larger screen, where the dialogs need more than it has.
int main(int argc, char *argv[])
{
    const QByteArray scale = qgetenv("OPTIONS_LAYOUT_SCALE");
    if (!scale.isEmpty())
        qputenv("QT_SCALE_FACTOR", scale);
    return RunOnScratchXServer<OptionsLayoutTest>(scale.isEmpty() ? "1024x768x24" : "1280x1024x24", "options_layout",
                                                  argc, argv);
}
#include "options_layout_test.moc"
