#pragma once
// Qt's keys, modifiers and mouse buttons in the form the key table and the
// mouse handlers take.

#include <Qt>
#include <cstdint>

#include "core/ShiftState.h"

// The virtual-key code of a Qt key, or 0 for a key no table knows.
uint16_t VirtualKeyOf(int qtKey);
rastrel::TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = Qt::NoButton);
