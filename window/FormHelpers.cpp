/*
 * Provides set-up helpers for the forms: the pixel-sized font, push buttons Enter cannot trigger
 * as a default, an Escape filter and centring.
 */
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

QPushButton *MakePlainButton(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *button = MakeChild<QPushButton>(parent, name, geometry, text);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

bool SwallowEscape(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape)
        return false;
    event->accept();
    return true;
}

void CentreOnScreen(QWidget *window)
{
    if (QScreen *screen = window->screen()) {
        // Centring uses the frame, title bar and borders included, and move() also places the
        // frame's corner, so the two agree.
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}
