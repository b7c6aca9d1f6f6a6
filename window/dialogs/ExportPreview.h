// ExportPreview: beside the Export options, the first lines of what the
// chosen options write (or the picture, where they write one), for a format that packs glyphs into bytes a small
// picture of which byte and bit each pixel goes to, and what of the font's
// Unicode table the file cannot hold.
#pragma once

#include <QWidget>

#include "core/Font.h"
#include "formats/FormatRegistry.h"

class QImage;
class QLabel;
class QPlainTextEdit;
class QScrollArea;

// An 8 x 8 cell, each pixel showing its byte (the band's shade and the
// numbers along the edge) and its bit, as a ByteLayout packs it.
class ByteLayoutPicture : public QWidget {
    Q_OBJECT
public:
    explicit ByteLayoutPicture(QWidget *parent = nullptr);
    void SetLayout(const rastrel::ByteLayout &layout);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    rastrel::ByteLayout layout_;
};

class ExportPreview : public QWidget {
    Q_OBJECT
public:
    // Lines of output shown at most.
    static constexpr int kLines = 12;

    // `path`: the file's name, whose ending may set options (a header's
    // storage); empty: none.
    ExportPreview(const rastrel::FormatDescriptor &format, const rastrel::Font &font, const std::string &path = {},
                  QWidget *parent = nullptr);

    // Writes the font with these options and shows the start of it.
    void ShowOptions(const rastrel::OptionValues &options);
    // Whether the font writes with the options shown; else the view holds why not.
    bool Writes() const { return writes_; }

    QPlainTextEdit *OutputView = nullptr;
    QScrollArea *PictureArea = nullptr;  // in the output's place where it is a picture (a sheet)
    QLabel *PictureView = nullptr;       // the picture, in PictureArea
    ByteLayoutPicture *LayoutPicture = nullptr;  // hidden unless the format packs glyphs into bytes
    QLabel *LayoutCaption = nullptr;
    QLabel *LeftOutNote = nullptr;  // hidden when the file holds everything

private:
    void ShowPicture(const QImage &picture);  // a null picture: the text instead

    const rastrel::FormatDescriptor &format_;
    rastrel::Font font_;
    std::string path_;
    bool writes_ = false;
};
