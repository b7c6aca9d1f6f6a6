// TextPreview, the text preview window: any text set in the font being edited, redrawn on every change.
#pragma once
// A tool window beside the main window. The text at its top is laid out by
// the core's rules (code page, lines, tabs, wrapping at the picture's width)
// and drawn into a 1-bit picture; the main window calls FontChanged after
// every change of the font, and a click on a glyph picks it there.

#include <QByteArray>
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <string>

#include "core/TextLayout.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QScrollArea;
class QSpinBox;
class PreviewPicture;

namespace rastrel {
struct FontDocument;
}

class TextPreview : public QWidget {
    Q_OBJECT

public:
    TextPreview(const rastrel::FontDocument &doc, QWidget *parent);
    ~TextPreview() override;

    // Shows the window and brings it forward. The first time it goes where it
    // was last run, or else beside `mainWindow`.
    void ShowBeside(const QWidget *mainWindow);
    // The font's bytes or count changed: the picture is redrawn at once
    // (or, while the window is hidden, when it is shown).
    void FontChanged();

    const QImage &Picture() const;
    const rastrel::TextGrid &Grid() const { return grid_; }
    int32_t Scale() const;
    rastrel::CodePage Page() const;

    // Ctrl+C in the picture: the picture as an image on the clipboard.
    void CopyPicture();
    // "Save as PNG...": the picture through the safe replacing write.
    void SavePicture();

    // The picture is limited to this many bytes (1 bit a pixel); rows of text
    // beyond it are left out and a note says so.
    static constexpr qsizetype kMaxPictureBytes = 32 << 20;

signals:
    // A click on a glyph of the picture.
    void glyphPicked(int32_t glyph);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void OfferFontTable();
    void BuildControls();
    void TextEdited();
    void Relayout();  // text, count, code page and wrap width to cells, then Redraw
    void Redraw();    // cells and glyph bytes to the picture
    void ApplyColours();
    int32_t WrapColumns() const;
    void PlaceBeside(const QWidget *mainWindow);
    void SaveGeometry() const;
    bool RestoreGeometry(const QWidget *mainWindow);

    const rastrel::FontDocument &doc_;
    rastrel::TextGrid grid_;
    std::u32string text_;  // the text as code points
    int32_t wrapColumns_ = 0;
    bool stale_ = false;   // the font changed while hidden
    bool placed_ = false;
    QByteArray lastSaved_;  // the path of the last picture saved, as the system's bytes

    QPlainTextEdit *textEdit_ = nullptr;
    QSpinBox *scale_ = nullptr;
    QComboBox *page_ = nullptr;
    bool tableOffered_ = false;  // page_ starts with the font's own table
    QCheckBox *inverse_ = nullptr;
    QScrollArea *scroll_ = nullptr;
    PreviewPicture *picture_ = nullptr;
    QLabel *cutNote_ = nullptr;
};
