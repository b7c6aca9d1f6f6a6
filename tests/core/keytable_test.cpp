// Which command each key runs, with and without Ctrl.

#include <gtest/gtest.h>

#include "core/KeyTable.h"

using namespace rastrel;

namespace {

// The shift field is the whole button and modifier state, as an event would deliver it, not just
// the Ctrl bit.
struct KeyCase {
    uint16_t key;
    TShiftState shift;
    KeyCommand expected;
};

TEST(KeyTable, EveryRowAndTheKeysThatDoNothing)
{
    // The table has three kinds of key. Arrows appear twice with different commands, since Ctrl
    // turns moving between characters into scrolling. Home, End, Prior, Next and Insert appear
    // twice with the same command, because Ctrl makes no difference to them. The letters need Ctrl
    // and Delete must not have it, so their opposite cases expect None. A key whose command
    // changes needs both of its rows looked at. The last two rows are keys without a command.
    const KeyCase cases[] = {
        {vk::S, ssCtrl, KeyCommand::Save},
        {vk::C, ssCtrl, KeyCommand::Copy},
        {vk::V, ssCtrl, KeyCommand::Paste},
        {vk::X, ssCtrl, KeyCommand::Cut},
        {vk::M, ssCtrl, KeyCommand::ToggleMode},
        {vk::Up, ssCtrl, KeyCommand::ScrollUp},
        {vk::Down, ssCtrl, KeyCommand::ScrollDown},
        {vk::Left, ssCtrl, KeyCommand::ScrollLeft},
        {vk::Right, ssCtrl, KeyCommand::ScrollRight},
        {vk::Delete, 0, KeyCommand::ClearChr},
        {vk::Left, 0, KeyCommand::PrevChr},
        {vk::Right, 0, KeyCommand::NextChr},
        {vk::Up, 0, KeyCommand::RowUp},
        {vk::Down, 0, KeyCommand::RowDown},
        {vk::Home, 0, KeyCommand::RotateCW},
        {vk::Home, ssCtrl, KeyCommand::RotateCW},
        {vk::End, 0, KeyCommand::RotateCCW},
        {vk::End, ssCtrl, KeyCommand::RotateCCW},
        {vk::Prior, 0, KeyCommand::MirrorH},
        {vk::Prior, ssCtrl, KeyCommand::MirrorH},
        {vk::Next, 0, KeyCommand::MirrorV},
        {vk::Next, ssCtrl, KeyCommand::MirrorV},
        {vk::Insert, 0, KeyCommand::Inverse},
        {vk::Insert, ssCtrl, KeyCommand::Inverse},
        // Only Ctrl counts: Shift, Alt and mouse buttons are ignored.
        {vk::Right, ssShift, KeyCommand::NextChr},
        {vk::C, ssCtrl | ssShift, KeyCommand::Copy},
        {vk::S, ssCtrl | ssShift | ssAlt, KeyCommand::Save},
        {vk::Left, ssAlt | ssLeft, KeyCommand::PrevChr},
        // Letters without Ctrl and Delete with Ctrl do nothing.
        {vk::S, 0, KeyCommand::None},
        {vk::C, 0, KeyCommand::None},
        {vk::V, ssShift, KeyCommand::None},
        {vk::X, 0, KeyCommand::None},
        {vk::M, 0, KeyCommand::None},
        {vk::Delete, ssCtrl, KeyCommand::None},
        {0x41, ssCtrl, KeyCommand::None},
        {0, 0, KeyCommand::None},
    };
    // EXPECT lets the loop go on after a mismatch, so one run reports all the wrong rows. The hex
    // setting stays on, so the shift state is printed in hex as well.
    for (const KeyCase &c : cases)
        EXPECT_EQ(LookupKey(c.key, c.shift), c.expected)
            << "key 0x" << std::hex << c.key << " shift " << int(c.shift);
}

}  // namespace
