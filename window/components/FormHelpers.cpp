/*
 * Helpers for setting up and handling forms: fonts, combo box fitting, buttons, key and mouse
 * events, and placement on the screen. They keep no state and work on the widget or event passed
 * in. FitItemsInComboBox measures against ComboTextField, and CentreOnScreen places the window
 * within ShownArea.
 */
#include "window/components/FormHelpers.h"

#include "window/components/WindowPlacement.h"

#include <QComboBox>
#include <cmath>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <QScreen>

QFont FormFont(FontCut cut)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    if (cut == FontCut::Condensed)
        font.setStretch(QFont::Condensed);
    return font;
}

QRect ComboTextField(const QComboBox *box)
{
    // The style works out the field from this option, so it must carry the box's own editable and
    // frame settings.
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    return box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
}

void FitItemsInComboBox(QComboBox *box)
{
    const int room = ComboTextField(box).width();
    auto fits = [&](const QFont &font) {
        const QFontMetrics metrics(font);
        for (int i = 0; i < box->count(); ++i)
            if (metrics.horizontalAdvance(box->itemText(i)) > room)
                return false;
        return true;
    };
    QFont font = FormFont();
    if (!fits(font)) {
        font = FormFont(FontCut::Condensed);
        // Each pass tests the size set before it, so condensed 11 is tried first, then 10 and 9.
        // Size 8 is the floor and is used even if an item is still too wide.
        for (int pixels = font.pixelSize() - 1; pixels >= 8 && !fits(font); --pixels)
            font.setPixelSize(pixels);
    }
    box->setFont(font);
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

QRect ShownArea(const QWidget *window)
{
    const QScreen *screen = window->screen();
    return screen == nullptr ? QRect() : WhollyShown(screen->availableGeometry(), screen->devicePixelRatio());
}

QPointF ExactMousePosition(const QWidget &widget, const QMouseEvent &event)
{
    const QPointF exact = event.scenePosition() - QPointF(widget.mapTo(widget.window(), QPoint(0, 0)));
    const QPointF rounding = exact - event.position();
    // A gap of up to half a pixel is rounding: window x 10.5 less origin 4 gives 6.5 against a
    // local 7, so 6.5 is returned. A larger gap means the window position is not a real one: 6
    // less 4 gives 2 against a local 6, so 6 is kept.
    return std::abs(rounding.x()) <= 0.5 && std::abs(rounding.y()) <= 0.5 ? exact : event.position();
}

void CentreOnScreen(QWidget *window)
{
    if (window->screen() != nullptr) {
        const QRect area = ShownArea(window);
        QRect frame = window->frameGeometry();
        frame.moveCenter(area.center());
        // Larger than the screen: its title and menus stay on it, the rest runs off.
        if (frame.width() > area.width())
            frame.moveLeft(area.left());
        if (frame.height() > area.height())
            frame.moveTop(area.top());
        // move() places the frame's corner, not the client area's, hence the use of frameGeometry
        // above.
        window->move(frame.topLeft());
    }
}
