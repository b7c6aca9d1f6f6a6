#pragma once
// Which command a key press runs. Keys are virtual-key codes; only ssCtrl of
// the shift set decides anything.

#include <cstdint>

#include "core/ShiftState.h"

namespace rastrel {

namespace vk {
constexpr uint16_t Prior = 0x21, Next = 0x22, End = 0x23, Home = 0x24;
constexpr uint16_t Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28;
constexpr uint16_t Insert = 0x2D, Delete = 0x2E;
constexpr uint16_t C = 0x43, M = 0x4D, S = 0x53, V = 0x56, X = 0x58;
}  // namespace vk

enum class KeyCommand {
    None,
    // with Ctrl
    Save, Copy, Paste, Cut, ToggleMode, ScrollUp, ScrollDown, ScrollLeft, ScrollRight,
    // without Ctrl
    ClearChr, PrevChr, NextChr, RowUp, RowDown,
    // with or without Ctrl
    RotateCW, RotateCCW, MirrorH, MirrorV, Inverse,
};

// The Ctrl group or the plain group first, then the common group; the groups
// share no key, so at most one command matches.
KeyCommand LookupKey(uint16_t key, TShiftState shift);

}  // namespace rastrel
