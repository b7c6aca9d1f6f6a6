#pragma once
// ImportPreview: every glyph of a font as an import will bring it in. The
// Import dialog shows it below the reader's options and reads the file again
// on every change of them, whatever the format: the picture is always what
// OK would bring in, or the reason the file cannot be read so.

#include <QImage>
#include <QWidget>
#include <vector>

#include "formats/FormatRegistry.h"

class QLabel;

class ImportPreview : public QWidget {
    Q_OBJECT
public:
    ImportPreview(const rastrel::FormatDescriptor &format, std::vector<uint8_t> bytes, QWidget *parent = nullptr);

    // Reads the file with these options and shows the glyphs, or the reason.
    void Show(const rastrel::OptionValues &options);
    const rastrel::ReadResult &Result() const { return result_; }

private:
    void ShowGlyphs();
    QImage Glyphs() const;  // at scale 1, a line of paper between them

    const rastrel::FormatDescriptor &format_;
    std::vector<uint8_t> bytes_;
    rastrel::ReadResult result_;
    QLabel *glyphs_ = nullptr;
    QLabel *note_ = nullptr;
};
