// ImportOptionsDialog and ExportOptionsDialog: the options of reading or writing one font format.
#pragma once
// Each shows only the rows its format uses; a format with none gets no dialog
// (HasImportOptions / HasExportOptions say which).

#include <QDialog>
#include <cstdint>

#include "core/FontFormat.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

class ImportOptionsDialog : public QDialog {
    Q_OBJECT
public:
    // Reading `format` from a file of `fileSize` bytes.
    ImportOptionsDialog(rastrel::FormatId format, int64_t fileSize, QWidget *parent = nullptr);

    static bool HasOptions(rastrel::FormatId format);
    rastrel::ReadOptions Options() const;

    // Rows that the format does not use stay null.
    QSpinBox *OffsetEdit = nullptr;     // raw: bytes before the first glyph; -1 = the whole file
    QComboBox *CountBox = nullptr;      // as the file holds, 96 or 256
    QSpinBox *FirstCodeEdit = nullptr;  // -1 = the usual first code
    QSpinBox *ColumnsEdit = nullptr;    // sheets: cells per row; 0 = from the width
};

class ExportOptionsDialog : public QDialog {
    Q_OBJECT
public:
    // Writing `format`, starting from `initial` (the options last used).
    ExportOptionsDialog(rastrel::FormatId format, const rastrel::WriteOptions &initial, QWidget *parent = nullptr);

    static bool HasOptions(rastrel::FormatId format);
    // `initial` with the rows of this format as they are set.
    rastrel::WriteOptions Options() const;

    QComboBox *PsfVersionBox = nullptr;
    QSpinBox *FirstCodeEdit = nullptr;  // -1 = the usual first code
    QLineEdit *NameEdit = nullptr;      // array or label name; BDF family name
    QComboBox *BitOrderBox = nullptr;   // leftmost pixel in bit 7 or in bit 0
    QCheckBox *InvertBox = nullptr;
    QComboBox *LiteralsBox = nullptr;   // hex or binary
    QComboBox *AsmSyntaxBox = nullptr;
    QComboBox *SheetColumnsBox = nullptr;
    QSpinBox *ScaleEdit = nullptr;

private:
    rastrel::WriteOptions initial_;
};
