#include "model/member_selection.h"

namespace rys {

SelectionAction DecideSelection(const SelectionState& s) {
    if (s.row < 0) return SelectionAction::Ignore;
    if (s.inputDetached) return SelectionAction::ShowOnly;
    // A wrong member field stops the selection before any question.
    if (s.checkCode >= 91) return SelectionAction::Refuse;
    if (s.inputDirty && !s.noQuestion) {
        if (!s.answer) return SelectionAction::Ask;
        if (!*s.answer) return SelectionAction::ShowOnly;
    }
    return SelectionAction::StoreThenShow;
}

} // namespace rys
