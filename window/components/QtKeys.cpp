/*
 * Translates Qt's key codes, modifiers and mouse buttons into virtual-key codes and shift-state
 * bits; both functions keep no state, and input they have no mapping for is dropped: a key gives
 * 0, a modifier or button adds no bit.
 */
#include "window/components/QtKeys.h"

#include "core/KeyTable.h"

using namespace rastrel;

uint16_t VirtualKeyOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_PageUp: return vk::Prior;
    case Qt::Key_PageDown: return vk::Next;
    case Qt::Key_End: return vk::End;
    case Qt::Key_Home: return vk::Home;
    case Qt::Key_Left: return vk::Left;
    case Qt::Key_Up: return vk::Up;
    case Qt::Key_Right: return vk::Right;
    case Qt::Key_Down: return vk::Down;
    case Qt::Key_Insert: return vk::Insert;
    case Qt::Key_Delete: return vk::Delete;
    default: break;
    }
    // Letters and digits share their upper-case ASCII code with the key code.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return static_cast<uint16_t>(qtKey);
    return 0;
}

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    TShiftState s = 0;
    // Flags add up: Shift with the left button held gives ssShift | ssLeft. Neither argument tells
    // of a double click, so a handler adds ssDouble itself.
    if (modifiers & Qt::ShiftModifier) s |= ssShift;
    if (modifiers & Qt::AltModifier) s |= ssAlt;
    if (modifiers & Qt::ControlModifier) s |= ssCtrl;
    if (buttons & Qt::LeftButton) s |= ssLeft;
    if (buttons & Qt::RightButton) s |= ssRight;
    if (buttons & Qt::MiddleButton) s |= ssMiddle;
    return s;
}
