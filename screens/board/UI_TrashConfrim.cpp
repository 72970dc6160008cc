/*
 * Holds the fight while the question is open and passes the player's choice to whoever opened the
 * panel. Both buttons end in Answer, which calls confrimCb once and then closes the panel. The
 * opener sets confrimCb after opening; hiding the panel undoes the pause and the listeners that
 * showing it set up.
 */
#include "screens/board/UI_TrashConfrim.h"

#include "core/GameManager.h"
#include "core/ui/UIMgr.h"
#include "engine/scene/Registry.h"

REGISTER_COMPONENT(UI_TrashConfrim)

void UI_TrashConfrim::OnView() {
    UIBase::OnView();
    GameManager::Instance()->PauseBattle();
    const engine::Ref<UI_TrashConfrim> self(this);
    if (engine::Button* cancel = CancelBtn.get())
        cancelListener_ = cancel->onClick.addListener([self] {
            if (UI_TrashConfrim* panel = self.get()) panel->Answer(false);
        });
    if (engine::Button* confirm = ConfrimBtn.get())
        confirmListener_ = confirm->onClick.addListener([self] {
            if (UI_TrashConfrim* panel = self.get()) panel->Answer(true);
        });
}

void UI_TrashConfrim::OnDisview() {
    GameManager::Instance()->ResumeBattle();
    if (engine::Button* cancel = CancelBtn.get()) cancel->onClick.removeListener(cancelListener_);
    if (engine::Button* confirm = ConfrimBtn.get()) confirm->onClick.removeListener(confirmListener_);
    UIBase::OnDisview();
}

void UI_TrashConfrim::Answer(bool yes) {
    // One answer per question: a second tap before the panel hides changes nothing.
    auto answer = std::move(confrimCb);
    // A moved-from std::function has no defined content, so it is emptied explicitly; a second tap
    // then finds nothing to call.
    confrimCb = nullptr;
    if (answer) answer(yes);
    UIMgr::Instance()->CloseUI(Identity, false);
}
