#include "window/FormHelpers.h"

#include <QScreen>

QFont FormFont(FontCut cut)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    if (cut == FontCut::Condensed)
        font.setStretch(QFont::Condensed);
    return font;
}

void CentreOnScreen(QWidget *window)
{
    if (QScreen *screen = window->screen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}
