// What picking a line of the member list does, as one function of the state:
// the window asks the question and shows what this decides.
#pragma once

#include <optional>

namespace rys {

enum class SelectionAction {
    Ignore,         // no line was picked
    Refuse,         // the member check refuses the input area: its message,
                    // then the current member is shown again as stored
    Ask,            // edits are pending: ask whether they count, then decide
                    // again with the answer
    StoreThenShow,  // the input area goes into the current member, then the
                    // picked member is shown
    ShowOnly,       // the input area belongs to no member (cleared, refused,
                    // a job just read) or its edits were dropped: the picked
                    // member is shown, nothing is stored
};

struct SelectionState {
    int row = -1;                // the line picked, 0-based; −1 none
    int checkCode = 0;           // the member check of the input area (CheckMemberInput)
    bool inputDirty = false;     // edits of the input area not yet applied
    bool inputDetached = false;  // the input area belongs to no member
    bool noQuestion = false;     // "ﾃﾞｰﾀ変更時のﾒｯｾｰｼﾞを表示しない": edits count unasked
    std::optional<bool> answer;  // the answer to the question asked: true "はい"
};

SelectionAction DecideSelection(const SelectionState& state);

// Whether DecideSelection's answer drops the pending edits (the answer "いいえ").
inline bool SelectionDropsEdits(const SelectionState& state) {
    return state.answer.has_value() && !*state.answer;
}

} // namespace rys
