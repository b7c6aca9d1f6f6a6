/*
 * Builds the import and export option dialogs row by row and turns their widgets back into option
 * structs. Each constructor starts a form layout, adds the rows its format needs and ends with the
 * OK and Cancel buttons. A row left out keeps its member pointer null, and the Options() methods
 * rely on that to tell which settings the user could change. Choice rows carry their value as item
 * data, so the text shown can be reworded without touching the code that reads it back.
 */
#include "window/FormatOptionsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <limits>

using namespace rastrel;

namespace {

// The last Unicode code point, the upper limit of the first-code spin box.
constexpr int kLastCode = 0x10FFFF;

// Returns the widget with its own type, so it can be created, named and stored in a single
// expression.
template <typename Widget>
Widget *Named(Widget *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A QFormLayout built with the dialog as its parent installs itself as the dialog's layout, so
// later rows need no further set-up. The format label comes first and the callers add their rows
// below it.
QFormLayout *StartForm(QDialog &dialog, const char *name, const QString &title, const QString &what)
{
    dialog.setObjectName(QString::fromLatin1(name));
    dialog.setWindowTitle(title);
    auto *form = new QFormLayout(&dialog);
    form->setObjectName(QStringLiteral("Layout"));
    form->addRow(QStringLiteral("Format:"), Named(new QLabel(what, &dialog), "FormatLabel"));
    return form;
}

// Call this after the last option row, because rows appear in the order they are added. The box is
// returned so that the export dialog can reach its OK button.
QDialogButtonBox *AddButtons(QDialog &dialog, QFormLayout *form)
{
    auto *buttons = Named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog), "ButtonBox");
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    return buttons;
}

// A code of the first glyph, or -1 for the one the count implies (32 for
// 96 characters, 0 for 256).
QSpinBox *FirstCodeRow(QDialog &dialog, QFormLayout *form, const std::optional<int32_t> &initial)
{
    auto *edit = Named(new QSpinBox(&dialog), "FirstCodeEdit");
    edit->setRange(-1, kLastCode);
    // Qt shows this text in place of the number when the box is at its minimum, here -1.
    edit->setSpecialValueText(QStringLiteral("Usual: 32 for 96 characters, 0 for 256"));
    edit->setValue(initial ? *initial : -1);
    form->addRow(QStringLiteral("First code:"), edit);
    return edit;
}

// Turns both "no such row" (null) and -1 into nullopt. Zero is a real first code and is returned
// as one.
std::optional<int32_t> FirstCodeOf(const QSpinBox *edit)
{
    if (edit == nullptr || edit->value() < 0)
        return std::nullopt;
    return edit->value();
}

// Adds a drop-down whose entries pair a caption with an int. The initial entry is found by that
// int, not by its position in the list.
QComboBox *ChoiceRow(QDialog &dialog, QFormLayout *form, const char *name, const QString &label,
                     const QList<QPair<QString, int>> &choices, int initial)
{
    auto *box = Named(new QComboBox(&dialog), name);
    for (const auto &[text, value] : choices)
        box->addItem(text, value);
    // findData gives -1 for a value that is not in the list, and max turns that into the first
    // entry. With the choices 16 and 32, an initial 20 selects 16.
    box->setCurrentIndex(std::max(0, box->findData(initial)));
    form->addRow(label, box);
    return box;
}

int ValueOf(const QComboBox *box) { return box->currentData().toInt(); }

}  // namespace

// The characters and first-code rows are made for every format; the offset row is for raw files
// and the columns row for pictures.
ImportOptionsDialog::ImportOptionsDialog(FormatId format, int64_t fileSize, QWidget *parent)
    : QDialog(parent)
{
    QFormLayout *form = StartForm(*this, "ImportOptionsDialog", QStringLiteral("Import options"),
                                  QStringLiteral("%1, %2 bytes")
                                      .arg(QString::fromLatin1(Info(format).description))
                                      .arg(fileSize));
    if (format == FormatId::Raw) {
        OffsetEdit = Named(new QSpinBox(this), "OffsetEdit");
        // A spin box holds an int, so the 64-bit file size is capped before the cast. A 768-byte
        // file gives the range -1 to 768, where -1 shows the special text.
        OffsetEdit->setRange(-1, static_cast<int>(std::min<int64_t>(fileSize, std::numeric_limits<int>::max())));
        OffsetEdit->setSpecialValueText(QStringLiteral("None: the whole file is the font"));
        // A file of a font's size is the font; from any other the font is cut out.
        OffsetEdit->setValue(fileSize == 768 || fileSize == 2048 ? -1 : 0);
        form->addRow(QStringLiteral("Offset (bytes):"), OffsetEdit);
    }
    if (format == FormatId::Png || format == FormatId::Bmp) {
        ColumnsEdit = Named(new QSpinBox(this), "ColumnsEdit");
        // Zero is the minimum, so it shows as the special text and is also the value the box
        // starts with.
        ColumnsEdit->setRange(0, 4096);
        ColumnsEdit->setSpecialValueText(QStringLiteral("From the picture's width"));
        form->addRow(QStringLiteral("Columns:"), ColumnsEdit);
    }
    CountBox = ChoiceRow(*this, form, "CountBox", QStringLiteral("Characters:"),
                         {{QStringLiteral("As the file holds"), 0}, {QStringLiteral("96"), 96},
                          {QStringLiteral("256"), 256}},
                         0);
    FirstCodeEdit = FirstCodeRow(*this, form, std::nullopt);
    AddButtons(*this, form);
}

// Two rows exist whatever the format is, so being readable is enough to have options.
bool ImportOptionsDialog::HasOptions(FormatId format) { return Info(format).readable; }

ReadOptions ImportOptionsDialog::Options() const
{
    ReadOptions options;
    // At -1, or without the row, options.offset keeps the value ReadOptions starts with, so "no
    // offset" stays distinct from offset 0.
    if (OffsetEdit != nullptr && OffsetEdit->value() >= 0)
        options.offset = OffsetEdit->value();
    options.count = ValueOf(CountBox);
    options.firstCode = FirstCodeOf(FirstCodeEdit);
    if (ColumnsEdit != nullptr)
        options.columns = ColumnsEdit->value();
    return options;
}

// The initial options are copied into initial_, so settings whose rows this format lacks come back
// unchanged from Options().
ExportOptionsDialog::ExportOptionsDialog(FormatId format, const WriteOptions &initial, QWidget *parent)
    : QDialog(parent), initial_(initial)
{
    QFormLayout *form = StartForm(*this, "ExportOptionsDialog", QStringLiteral("Export options"),
                                  QString::fromLatin1(Info(format).description));
    const bool source = format == FormatId::C || format == FormatId::Asm;
    if (format == FormatId::Psf)
        PsfVersionBox = ChoiceRow(*this, form, "PsfVersionBox", QStringLiteral("PSF version:"),
                                  {{QStringLiteral("2"), 2}, {QStringLiteral("1"), 1}}, initial.psfVersion);
    if (source || format == FormatId::Bdf) {
        NameEdit = Named(new QLineEdit(QString::fromStdString(initial.name), this), "NameEdit");
        // Also cuts a longer initial name to 64 characters, before the check below looks at it.
        NameEdit->setMaxLength(64);
        if (source) {
            // What C and both assemblers take as a name.
            NameEdit->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*")), NameEdit));
            // Setting a validator leaves text already in the box alone, so the initial name is
            // checked by hand. An empty name, or "8x8" with its leading digit, is replaced by
            // "font".
            if (!NameEdit->hasAcceptableInput())
                NameEdit->setText(QStringLiteral("font"));
        }
        form->addRow(source ? QStringLiteral("Array name:") : QStringLiteral("Family name:"), NameEdit);
    }
    if (source) {
        BitOrderBox = ChoiceRow(*this, form, "BitOrderBox", QStringLiteral("Leftmost pixel:"),
                                {{QStringLiteral("Bit 7"), int(BitOrder::LeftmostInBit7)},
                                 {QStringLiteral("Bit 0"), int(BitOrder::LeftmostInBit0)}},
                                int(initial.bitOrder));
        InvertBox = Named(new QCheckBox(QStringLiteral("Inverted: ink is 0, paper 1"), this), "InvertBox");
        InvertBox->setChecked(initial.invert);
        form->addRow(QStringLiteral("Ink:"), InvertBox);
        LiteralsBox = ChoiceRow(*this, form, "LiteralsBox", QStringLiteral("Numbers:"),
                                {{QStringLiteral("Hexadecimal"), 0}, {QStringLiteral("Binary"), 1}},
                                initial.binary ? 1 : 0);
    }
    if (format == FormatId::Asm)
        AsmSyntaxBox = ChoiceRow(*this, form, "AsmSyntaxBox", QStringLiteral("Syntax:"),
                                 {{QStringLiteral("GNU as (.byte)"), int(AsmSyntax::Gas)},
                                  {QStringLiteral("db"), int(AsmSyntax::Db)}},
                                 int(initial.asmSyntax));
    if (format == FormatId::Png || format == FormatId::Bmp) {
        SheetColumnsBox = ChoiceRow(*this, form, "SheetColumnsBox", QStringLiteral("Columns:"),
                                    {{QStringLiteral("16"), 16}, {QStringLiteral("32"), 32}}, initial.columns);
        ScaleEdit = Named(new QSpinBox(this), "ScaleEdit");
        ScaleEdit->setRange(1, 8);
        // Brings the stored scale into the box's range: 0 becomes 1 and 12 becomes 8.
        ScaleEdit->setValue(std::clamp(initial.scale, 1, 8));
        form->addRow(QStringLiteral("Pixels per font pixel:"), ScaleEdit);
    }
    if (format == FormatId::Psf || format == FormatId::Bdf || source)
        FirstCodeEdit = FirstCodeRow(*this, form, initial.firstCode);
    QDialogButtonBox *buttons = AddButtons(*this, form);
    // The validator lets unfinished text such as an empty box stand while typing, so OK follows
    // hasAcceptableInput. It needs no initial update, since the name was made acceptable above.
    if (source) {
        QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
        connect(NameEdit, &QLineEdit::textChanged, ok, [this, ok] { ok->setEnabled(NameEdit->hasAcceptableInput()); });
    }
}

// Raw is left out because the constructor has no row for it.
bool ExportOptionsDialog::HasOptions(FormatId format) { return format != FormatId::Raw && Info(format).writable; }

// Starts from the stored options and overwrites just the fields that have a row.
WriteOptions ExportOptionsDialog::Options() const
{
    WriteOptions options = initial_;
    if (PsfVersionBox != nullptr)
        options.psfVersion = ValueOf(PsfVersionBox);
    // The row decides alone here: set back to -1, it clears a first code that was present in the
    // initial options.
    if (FirstCodeEdit != nullptr)
        options.firstCode = FirstCodeOf(FirstCodeEdit);
    if (NameEdit != nullptr)
        options.name = NameEdit->text().toStdString();
    if (BitOrderBox != nullptr)
        options.bitOrder = BitOrder(ValueOf(BitOrderBox));
    if (InvertBox != nullptr)
        options.invert = InvertBox->isChecked();
    if (LiteralsBox != nullptr)
        options.binary = ValueOf(LiteralsBox) == 1;
    if (AsmSyntaxBox != nullptr)
        options.asmSyntax = AsmSyntax(ValueOf(AsmSyntaxBox));
    if (SheetColumnsBox != nullptr)
        options.columns = ValueOf(SheetColumnsBox);
    if (ScaleEdit != nullptr)
        options.scale = ScaleEdit->value();
    return options;
}
