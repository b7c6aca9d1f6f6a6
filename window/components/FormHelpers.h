#pragma once
// Set-up steps every form of the program shares: its font, centring on the
// screen, and child widgets made with their given name and box.

#include <QFont>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>

enum class FontCut { Normal, Condensed };

// The forms' 11-pixel sans. The condensed cut is for forms whose captions were
// laid out for a narrower face than the system's.
QFont FormFont(FontCut cut = FontCut::Normal);

class QComboBox;

// The text field of a combo box, where its current item shows.
QRect ComboTextField(const QComboBox *box);
// Sets the box's font so that every item shows whole in its text field: the
// form's font if it fits, else its condensed cut, else smaller sizes of it.
void FitItemsInComboBox(QComboBox *box);

// Moves a shown window so its frame is centred on the available area of its screen.
void CentreOnScreen(QWidget *window);
// The part of the screen's available area `window` is on that shows whole
// logical pixels (WhollyShown); the screen's whole area when it has none.
QRect ShownArea(const QWidget *window);

// The mouse event's position in `widget` as exactly as its window got it.
// Qt hands a widget its mouse position rounded to whole logical pixels: at
// scale 2 the pointer on every other device pixel would act on the one
// beside it. An event made with no window position of its own (scene and
// local the same, as a test's) keeps its local one.
QPointF ExactMousePosition(const QWidget &widget, const QMouseEvent &event);

// A push button that is never the dialog's default, not even once it has the
// focus: Qt would otherwise keep one as the fallback for Enter, so Enter
// would press it from anywhere in the dialog.
QPushButton *MakePlainButton(QWidget *parent, const char *name, const QString &text, const QRect &geometry);

// For the dialogs that Escape must not close: accepts an Escape press so it
// goes no further, and says whether it was one.
bool SwallowEscape(QKeyEvent *event);

// A child widget with the object name tests and the form know it by, at its box.
template <typename Widget, typename... Args>
Widget *MakeChild(QWidget *parent, const char *name, const QRect &geometry, Args &&...args)
{
    auto *widget = new Widget(std::forward<Args>(args)..., parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    return widget;
}
