// TForm1 handlers: Select All, Go to code, and what the tooltips of the
// character map and the "CHR:" labels say about a glyph.

#include <QInputDialog>
#include <unicode/uchar.h>

#include "core/CodeLookup.h"
#include "core/HitTest.h"
#include "window/components/MessageSeam.h"
#include "window/main/MainWindow.h"

using namespace rastrel;

namespace {

// "U+0041 LATIN CAPITAL LETTER A"; a sequence names its characters in turn.
QString MappingText(const std::u32string &mapping)
{
    QStringList parts;
    for (char32_t c : mapping) {
        char name[128] = {};
        UErrorCode status = U_ZERO_ERROR;
        u_charName(static_cast<UChar32>(c), U_UNICODE_CHAR_NAME, name, sizeof name, &status);
        QString part = QString::fromStdString(CodePointText(c));
        // A code point with no name, such as the control U+000A, succeeds with an empty string, so
        // both tests are needed; its part is then the code text alone.
        if (U_SUCCESS(status) && name[0] != '\0')
            part += ' ' + QString::fromLatin1(name);
        parts << part;
    }
    return parts.join(QStringLiteral(" + "));
}

}  // namespace

void TForm1::Selectall1Click()
{
    SelectAll(doc_);
    RedrawEditor();
}

void TForm1::Gotocode1Click()
{
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("GoToCode"));
    dialog.setWindowTitle(QStringLiteral("Go to code"));
    dialog.setLabelText(QStringLiteral("Code (65 or 0x41) or character:"));
    dialog.setTextValue(QString::number(CodeOf(doc_, doc_.CurChr)));
    if (seam::Exec(dialog) != QDialog::Accepted)
        return;
    int32_t glyph = 0;
    std::string error;
    // Whole code points are passed on, so a typed character beyond U+FFFF arrives as one element,
    // not two surrogates.
    if (!FindCode(doc_, dialog.textValue().toStdU32String(), glyph, error)) {
        // Both texts go in through one arg() call, so a "%2" typed by the user is shown as typed
        // and not replaced by the error.
        seam::Message(this, QStringLiteral("\"%1\": %2.").arg(dialog.textValue(), QString::fromStdString(error)),
                      QStringLiteral("Error"), MsgIcon::Error, MsgButtons::Ok);
        return;
    }
    // SelectOne is given only the document, so the new current glyph is stored first.
    doc_.CurChr = glyph;
    SelectOne(doc_);
    RedrawEditor();
}

QString TForm1::GlyphInfo(int32_t c) const
{
    // ToolTipAt passes its hit result on unchecked, so an index outside the font ends here as a
    // null string.
    if (c < 0 || c >= doc_.ChrCount)
        return QString();
    const int32_t code = CodeOf(doc_, c);
    // Pads to at least two digits: 10 gives 0A, while 256 stays 100.
    const QString hex = QString::number(code, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    QString text = QStringLiteral("CHR %1: code %2 (0x%3)").arg(c).arg(code).arg(hex);
    // The mapping table may be shorter than ChrCount; glyphs past its end get no mapping lines.
    if (static_cast<size_t>(c) < doc_.Unicode.size())
        for (const std::u32string &mapping : doc_.Unicode[static_cast<size_t>(c)])
            text += '\n' + MappingText(mapping);
    if (Differs(c))
        text += QStringLiteral("\nDiffers from the font compared with");
    return text;
}

QString TForm1::ToolTipAt(int32_t x, int32_t y) const
{
    return GlyphInfo(geom::HitMap(x, y, doc_.ChrCount));
}
