/*
 * Turns a key and its modifiers into a command by searching small constant tables. LookupKey picks
 * one table by the Ctrl bit and falls back to the table shared by both states.
 */
#include "core/KeyTable.h"

#include <cstddef>

namespace rastrel {

namespace {

struct KeyRow {
    uint16_t key;
    KeyCommand command;
};

constexpr KeyRow kWithCtrl[] = {
    {vk::S, KeyCommand::Save},         {vk::C, KeyCommand::Copy},
    {vk::V, KeyCommand::Paste},        {vk::X, KeyCommand::Cut},
    {vk::M, KeyCommand::ToggleMode},   {vk::Up, KeyCommand::ScrollUp},
    {vk::Down, KeyCommand::ScrollDown}, {vk::Left, KeyCommand::ScrollLeft},
    {vk::Right, KeyCommand::ScrollRight},
};

constexpr KeyRow kWithoutCtrl[] = {
    {vk::Delete, KeyCommand::ClearChr}, {vk::Left, KeyCommand::PrevChr},
    {vk::Right, KeyCommand::NextChr},   {vk::Up, KeyCommand::RowUp},
    {vk::Down, KeyCommand::RowDown},
};

constexpr KeyRow kEither[] = {
    {vk::Home, KeyCommand::RotateCW},  {vk::End, KeyCommand::RotateCCW},
    {vk::Prior, KeyCommand::MirrorH},  {vk::Next, KeyCommand::MirrorV},
    {vk::Insert, KeyCommand::Inverse},
};

template <std::size_t N>
KeyCommand Find(const KeyRow (&rows)[N], uint16_t key)
{
    // A linear search: the first matching row wins, and None stands for no match.
    for (const KeyRow &row : rows)
        if (row.key == key)
            return row.command;
    return KeyCommand::None;
}

}  // namespace

KeyCommand LookupKey(uint16_t key, TShiftState shift)
{
    const KeyCommand grouped = (shift & ssCtrl) ? Find(kWithCtrl, key) : Find(kWithoutCtrl, key);
    // Ctrl+Home is not in kWithCtrl, so it goes on to kEither and gives RotateCW; Ctrl+Delete is
    // in neither and gives None.
    if (grouped != KeyCommand::None)
        return grouped;
    return Find(kEither, key);
}

}  // namespace rastrel
