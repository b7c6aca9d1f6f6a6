#include "window/dialogs/FormatOptionsDialog.h"

#include "window/dialogs/ExportPreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QSpinBox>
#include <QValidator>
#include <algorithm>
#include <climits>

#include "window/components/FormHelpers.h"
#include "window/dialogs/ImportPreview.h"

using namespace rastrel;

namespace {

QString Text(const std::string &text) { return QString::fromStdString(text); }

// The letter after a single "&", lower case; none when the text has none.
QChar MnemonicOf(const QString &text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toLower();
        ++i;
    }
    return {};
}

// The text with a mnemonic on its first letter no other row (or button) of
// the dialog has taken, which it then takes; without one when every letter
// is taken. An "&" of the text itself stays a plain one.
QString WithMnemonic(const QString &text, QString &taken)
{
    QString marked = text;
    marked.replace(QLatin1Char('&'), QStringLiteral("&&"));
    for (qsizetype i = 0; i < marked.size(); ++i) {
        const QChar letter = marked[i].toLower();
        if (marked[i] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        if (letter.isLetter() && !taken.contains(letter)) {
            taken += letter;
            return marked.insert(i, QLatin1Char('&'));
        }
    }
    return marked;
}

// Spin boxes hold an int; the ranges of options beyond it are cut there.
int Clamped(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT_MIN + 1, INT_MAX)); }

// Typing keeps to what a format's text test takes: text that passes, or that
// can still become such text. A text is on its way when it passes with a
// letter added ("in" on the way to "int_x"): the tests are of names, whose
// every prefix but an empty or keyword one ends in a letter, digit or _.
// A format may give its own test of text on its way instead.
class PrefixValidator : public QValidator {
public:
    PrefixValidator(TextTest test, TextTest prefix, QObject *parent) : QValidator(parent), test_(test), prefix_(prefix) {}
    State validate(QString &input, int &) const override
    {
        const std::string text = input.toStdString();
        if (test_(text))
            return Acceptable;
        if (prefix_ != nullptr)
            return prefix_(text) ? Intermediate : Invalid;
        return text.empty() || test_(text + "_") ? Intermediate : Invalid;
    }

private:
    TextTest test_;
    TextTest prefix_;
};

// A spin box of an option's number. Its lowest value may stand for "unset";
// where unset means a number (a size of 8), the arrows step from that
// number, not from the bottom of the range. It takes a number typed in
// hexadecimal, "0x3000" as the command line does or "$3000" as 6502 and
// Z80 listings write it, as well as in decimal; an address is shown in
// hexadecimal.
class OptionSpinBox : public QSpinBox {
public:
    OptionSpinBox(std::optional<int64_t> standsFor, bool showHexadecimal, QWidget *parent)
        : QSpinBox(parent), standsFor_(standsFor), showHexadecimal_(showHexadecimal)
    {
    }

    void stepBy(int steps) override
    {
        if (standsFor_ && value() == minimum()) {
            setValue(std::clamp(Clamped(*standsFor_ + steps), minimum() + 1, maximum()));
            return;
        }
        QSpinBox::stepBy(steps);
    }

protected:
    StepEnabled stepEnabled() const override
    {
        const StepEnabled enabled = QSpinBox::stepEnabled();
        return standsFor_ && value() == minimum() ? enabled | StepDownEnabled : enabled;
    }

    QString textFromValue(int value) const override
    {
        if (showHexadecimal_ && value >= 0)
            return QStringLiteral("0x") + QString::number(value, 16).toUpper().rightJustified(4, QLatin1Char('0'));
        return QSpinBox::textFromValue(value);
    }

    int valueFromText(const QString &text) const override
    {
        if (const std::optional<int> hex = Hexadecimal(text))
            return *hex;
        return QSpinBox::valueFromText(text);
    }

    QValidator::State validate(QString &input, int &pos) const override
    {
        const QString digits = HexDigits(input);
        if (digits.isNull())
            return QSpinBox::validate(input, pos);
        if (digits.isEmpty())
            return QValidator::Intermediate;
        const std::optional<int> hex = Hexadecimal(input);
        if (!hex || *hex > maximum())
            return QValidator::Invalid;
        return *hex < minimum() ? QValidator::Intermediate : QValidator::Acceptable;
    }

private:
    // The digits after "0x" or "$", or a null string where the text has
    // neither.
    static QString HexDigits(const QString &text)
    {
        const QString trimmed = text.trimmed();
        if (trimmed.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
            return trimmed.mid(2).isNull() ? QString(QLatin1String("")) : trimmed.mid(2);
        if (trimmed.startsWith(QLatin1Char('$')))
            return trimmed.mid(1).isNull() ? QString(QLatin1String("")) : trimmed.mid(1);
        return QString();
    }

    static std::optional<int> Hexadecimal(const QString &text)
    {
        const QString digits = HexDigits(text);
        bool ok = false;
        const qlonglong value = digits.size() <= 8 ? digits.toLongLong(&ok, 16) : 0;
        if (digits.isEmpty() || !ok || digits.contains(QLatin1Char('+')) || digits.contains(QLatin1Char('-')) ||
            value > INT_MAX)
            return std::nullopt;
        return static_cast<int>(value);
    }

    std::optional<int64_t> standsFor_;
    bool showHexadecimal_;
};

}  // namespace

FormatOptionsDialog::FormatOptionsDialog(const FormatDescriptor &format, OptionSide side, const QString &what,
                                         const OptionValues &initial, QWidget *parent, int64_t inputSize)
    : QDialog(parent), format_(format), initial_(initial)
{
    const bool reading = side == OptionSide::Read;
    setObjectName(reading ? QStringLiteral("ImportOptionsDialog") : QStringLiteral("ExportOptionsDialog"));
    setWindowTitle(reading ? QStringLiteral("Import options") : QStringLiteral("Export options"));
    // The rows (and the preview) sit in a scroll area above the buttons, so a
    // dialog taller than the screen (a large scale, a small screen) keeps
    // its OK and Cancel in sight and scrolls its rows instead.
    auto *outer = new QVBoxLayout(this);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    rowsArea_ = new QWidget;
    rowsArea_->setObjectName(QStringLiteral("Rows"));
    auto *form = new QFormLayout(rowsArea_);
    form_ = form;
    form->setObjectName(QStringLiteral("Layout"));
    form->setContentsMargins(0, 0, 0, 0);
    // As tall as its rows need at its width, following what the preview
    // shows: Qt would cut a dialog whose labels wrap to two thirds of the
    // screen's height and squeeze the rows below that.
    form->setSizeConstraint(QLayout::SetFixedSize);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("RowsScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidget(rowsArea_);
    rowsArea_->installEventFilter(this);  // its size follows the preview: the scroll area follows it
    outer->addWidget(scroll_);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->setObjectName(QStringLiteral("ButtonBox"));
    for (const QAbstractButton *button : buttons_->buttons())
        if (const QChar letter = MnemonicOf(button->text()); !letter.isNull())
            mnemonicsTaken_ += letter;
    auto *label = new QLabel(what, this);
    label->setObjectName(QStringLiteral("FormatLabel"));
    form->addRow(QStringLiteral("Format:"), label);
    for (const OptionInfo &option : format.options)
        if (option.side == side)
            AddRow(option, form, inputSize);

    buttons_->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    outer->addWidget(buttons_);
    UpdateOk();
    FitToScreen();
}

bool FormatOptionsDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == rowsArea_ && event->type() == QEvent::Resize)
        FitToScreen();
    return QDialog::eventFilter(watched, event);
}

// A dialog that grows once shown (a preview filled in) stays on its screen.
void FormatOptionsDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (!isVisible())
        return;
    const QRect room = ShownArea(this);
    const QRect frame = frameGeometry();
    const int x = std::max(room.left(), std::min(frame.left(), room.right() + 1 - frame.width()));
    const int y = std::max(room.top(), std::min(frame.top(), room.bottom() + 1 - frame.height()));
    if (x != frame.left() || y != frame.top())
        move(pos() + QPoint(x - frame.left(), y - frame.top()));
}

// The scroll area as large as the rows, up to what the screen leaves for it
// beside the buttons and the window's frame; a scroll bar where they need
// more.
void FormatOptionsDialog::FitToScreen()
{
    const QWidget *over = parentWidget() != nullptr ? parentWidget() : this;
    const QRect screen = ShownArea(over);
    // The frame a window manager adds: what it measures once shown, and
    // room for a title bar before then.
    const QSize frame = (frameGeometry().size() - geometry().size()).expandedTo(QSize(16, 48));
    const QMargins margins = layout()->contentsMargins();
    const int spacing = std::max(layout()->spacing(), 0);
    const int roomWidth = screen.width() - frame.width() - margins.left() - margins.right();
    const int roomHeight =
        screen.height() - frame.height() - margins.top() - margins.bottom() - spacing - buttons_->sizeHint().height();
    const QSize rows = rowsArea_->layout()->totalSizeHint();
    const int bar = scroll_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
    const bool tall = rows.height() > roomHeight;
    const bool wide = rows.width() + (tall ? bar : 0) > roomWidth;
    scroll_->setFixedSize(std::max(std::min(rows.width() + (tall ? bar : 0), roomWidth), 1),
                          std::max(std::min(rows.height() + (wide ? bar : 0), roomHeight), 1));
    layout()->activate();  // the dialog takes its new size now, not at the next turn of the event loop
}

void FormatOptionsDialog::AddRow(const OptionInfo &option, QFormLayout *form, int64_t inputSize)
{
    const std::string initial = initial_.Has(option.name) ? initial_.Text(option.name) : option.defaultValue;
    const bool mayBeUnset = !option.unsetLabel.empty();
    QWidget *widget = nullptr;
    switch (option.kind) {
    case OptionKind::Integer: {
        auto *spin = new OptionSpinBox(mayBeUnset ? option.unsetStandsFor : std::nullopt, option.hexadecimal, this);
        // One below the range stands for "unset", shown as the unset label.
        const int64_t high = option.withinInput && inputSize >= 0 ? std::min(option.high, inputSize) : option.high;
        spin->setRange(Clamped(mayBeUnset ? option.low - 1 : option.low), Clamped(high));
        if (mayBeUnset)
            spin->setSpecialValueText(Text(option.unsetLabel));
        int64_t number = 0;
        const std::optional<int64_t> given = initial_.Integer(option.name);
        if (given)
            number = *given;
        else if (!option.defaultValue.empty())
            number = std::stoll(option.defaultValue);
        else
            number = spin->minimum();
        spin->setValue(Clamped(number));
        widget = spin;
        break;
    }
    case OptionKind::Choice: {
        auto *combo = new QComboBox(this);
        if (mayBeUnset)
            combo->addItem(Text(option.unsetLabel), QString());
        for (size_t i = 0; i < option.choices.size(); ++i)
            combo->addItem(Text(i < option.choiceLabels.size() ? option.choiceLabels[i] : option.choices[i]),
                           Text(option.choices[i]));
        combo->setCurrentIndex(std::max(0, combo->findData(Text(initial))));
        widget = combo;
        break;
    }
    case OptionKind::Flag: {
        auto *check = new QCheckBox(WithMnemonic(Text(option.label), mnemonicsTaken_), this);
        check->setChecked(initial_.Flag(option.name));
        widget = check;
        break;
    }
    case OptionKind::Text: {
        if (option.suggestions != nullptr) {
            // A list to pick from that still takes any text; empty leaves it unset.
            auto *combo = new QComboBox(this);
            combo->setEditable(true);
            combo->addItem(QString());
            for (const std::string &suggestion : option.suggestions())
                combo->addItem(Text(suggestion));
            combo->setCurrentText(Text(initial));
            connect(combo, &QComboBox::currentTextChanged, this, &FormatOptionsDialog::Refresh);
            widget = combo;
            break;
        }
        auto *edit = new QLineEdit(this);
        if (option.high > 0)
            edit->setMaxLength(Clamped(option.high));
        // A value this format cannot take (another format's) starts from the default.
        const bool fits = option.test == nullptr || option.test(initial) || (mayBeUnset && initial.empty());
        edit->setText(Text(fits ? initial : option.defaultValue));
        if (option.test != nullptr)
            edit->setValidator(new PrefixValidator(option.test, option.prefix, edit));
        if (mayBeUnset)
            edit->setPlaceholderText(Text(option.unsetLabel));
        connect(edit, &QLineEdit::textChanged, this, &FormatOptionsDialog::UpdateOk);
        widget = edit;
        break;
    }
    }
    if (auto *spin = qobject_cast<QSpinBox *>(widget))
        connect(spin, qOverload<int>(&QSpinBox::valueChanged), this, &FormatOptionsDialog::Refresh);
    else if (auto *combo = qobject_cast<QComboBox *>(widget); combo != nullptr && !combo->isEditable())
        connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this, &FormatOptionsDialog::Refresh);
    else if (auto *check = qobject_cast<QCheckBox *>(widget))
        connect(check, &QCheckBox::toggled, this, &FormatOptionsDialog::Refresh);
    else if (auto *edit = qobject_cast<QLineEdit *>(widget))
        connect(edit, &QLineEdit::textChanged, this, &FormatOptionsDialog::Refresh);
    widget->setObjectName(Text(option.name));
    widget->setToolTip(Text(option.help));
    if (option.kind == OptionKind::Flag)
        form->addRow(widget);
    else
        form->addRow(WithMnemonic(Text(option.label), mnemonicsTaken_), widget);  // the label's buddy is the widget
    rows_.push_back({&option, widget});
}

void FormatOptionsDialog::AddPreview(std::vector<uint8_t> fileBytes)
{
    importPreview_ = new ImportPreview(format_, std::move(fileBytes), this);
    form_->addRow(importPreview_);
    Refresh();
}

void FormatOptionsDialog::Refresh()
{
    if (importPreview_ != nullptr)
        importPreview_->Show(Values());
    if (exportPreview_ != nullptr)
        exportPreview_->ShowOptions(Values());
    UpdateOk();
}

// OK only while every text row holds what its format takes, and the file
// reads, or the font writes, with these options where a preview shows it.
void FormatOptionsDialog::UpdateOk()
{
    if (buttons_ == nullptr)
        return;
    bool acceptable = (importPreview_ == nullptr || importPreview_->Result().ok) &&
                      (exportPreview_ == nullptr || exportPreview_->Writes());
    for (const Row &row : rows_)
        if (auto *edit = qobject_cast<QLineEdit *>(row.widget); edit != nullptr && row.option->test != nullptr)
            acceptable = acceptable && (row.option->test(edit->text().toStdString()) ||
                                        (edit->text().isEmpty() && !row.option->unsetLabel.empty()));
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(acceptable);
}

void FormatOptionsDialog::ShowPreview(const Font &font, const std::string &path)
{
    if (exportPreview_ != nullptr)
        return;
    exportPreview_ = new ExportPreview(format_, font, path, this);
    // A flag the file's name asks for ("font.psf.gz": compressed) is set
    // whatever the box says, so the box says it and cannot be changed.
    if (!path.empty()) {
        const OptionValues byName = ForFileName(format_, path, {});
        for (const Row &row : rows_)
            if (auto *check = qobject_cast<QCheckBox *>(row.widget); check != nullptr && byName.Flag(row.option->name)) {
                check->setChecked(true);
                check->setEnabled(false);
                check->setToolTip(check->toolTip() + QStringLiteral(" The file's name asks for it."));
            }
    }
    form_->addRow(exportPreview_);
    Refresh();
}

bool FormatOptionsDialog::HasOptions(const FormatDescriptor &format, OptionSide side) { return format.HasOptions(side); }

OptionValues FormatOptionsDialog::Values() const
{
    OptionValues values = initial_;
    for (const Row &row : rows_) {
        const std::string &name = row.option->name;
        values.Clear(name);
        if (auto *spin = qobject_cast<QSpinBox *>(row.widget)) {
            if (spin->value() >= row.option->low)
                values.Set(name, std::to_string(spin->value()));
        } else if (auto *combo = qobject_cast<QComboBox *>(row.widget); combo != nullptr && combo->isEditable()) {
            if (!combo->currentText().isEmpty())
                values.Set(name, combo->currentText().toStdString());
        } else if (auto *combo = qobject_cast<QComboBox *>(row.widget)) {
            const std::string choice = combo->currentData().toString().toStdString();
            if (!choice.empty())
                values.Set(name, choice);
        } else if (auto *check = qobject_cast<QCheckBox *>(row.widget)) {
            if (check->isChecked())
                values.Set(name, "");
        } else if (auto *edit = qobject_cast<QLineEdit *>(row.widget)) {
            // An empty text is unset where the option may be.
            if (!edit->text().isEmpty() || row.option->unsetLabel.empty())
                values.Set(name, edit->text().toStdString());
        }
    }
    return values;
}
