// FormatOptionsDialog: the options of reading or writing one font format,
// one row per option the format lists for that side.
#pragma once
// The rows come from the format's option descriptions: a spin box for a number, a
// combo box for a choice, a check box for a flag, a line edit for text, each
// named after its option and with its help as the tooltip. A format with no
// options on a side gets no dialog (HasOptions).

#include <QDialog>
#include <vector>

#include "formats/FormatRegistry.h"

class QDialogButtonBox;
class ExportPreview;

class FormatOptionsDialog : public QDialog {
    Q_OBJECT
public:
    // `what` is the format line ("PSF console font, 2048 bytes"); `initial`
    // the values to start from (the options last used, or what the file
    // suggests); `inputSize` the size of the file read, when reading.
    FormatOptionsDialog(const rastrel::FormatDescriptor &format, rastrel::OptionSide side, const QString &what,
                        const rastrel::OptionValues &initial, QWidget *parent = nullptr, int64_t inputSize = -1);

    static bool HasOptions(const rastrel::FormatDescriptor &format, rastrel::OptionSide side);
    // Reading: shows every glyph as the file will come in below the rows,
    // read again on every change of them; OK waits for a read that works.
    void AddPreview(std::vector<uint8_t> fileBytes);
    // Writing: shows the start of what `font` becomes with the options as
    // they are set, redone on every change, and the byte layout's picture;
    // as a file of this name is written, where one is given, whose flags
    // the name asks for are shown set and held.
    void ShowPreview(const rastrel::Font &font, const std::string &path = {});
    // `initial` with this side's options as the rows are set: other formats'
    // values are kept for the next time.
    rastrel::OptionValues Values() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Row {
        const rastrel::OptionInfo *option;
        QWidget *widget;
    };
    void AddRow(const rastrel::OptionInfo &option, class QFormLayout *form, int64_t inputSize);
    void UpdateOk();
    void Refresh();  // the preview, after a change of any row
    void FitToScreen();

    const rastrel::FormatDescriptor &format_;
    std::vector<Row> rows_;
    rastrel::OptionValues initial_;
    QDialogButtonBox *buttons_ = nullptr;
    QString mnemonicsTaken_;  // the letters of the rows' and buttons' mnemonics, lower case
    class QFormLayout *form_ = nullptr;
    QWidget *rowsArea_ = nullptr;  // the rows and the preview, in the scroll area
    class QScrollArea *scroll_ = nullptr;
    class ImportPreview *importPreview_ = nullptr;
    class ExportPreview *exportPreview_ = nullptr;
};
