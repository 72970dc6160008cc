/*
 * Drives three walkthroughs of the skill book, the shop and the inner-power panel as lists of
 * GuideStep. A Begin hides the tutorial's own buttons or tops up materials where needed, then
 * gives RunSteps a static list and a closing callback that finishes the story and names the panels
 * used. The lists are shared between runs, so their functions keep no guide of their own: they get
 * the running panel as an argument, cast it to its class and keep state such as needMat or
 * treasureInfo there. The shop tutorial is split into two lists, because the reward ceremony
 * between them ends through a callback.
 */
#include "tutorials/guides/SkillGuides.h"

#include <climits>

#include "core/GameManager.h"
#include "core/config/BuyConfigTable.h"
#include "core/config/GameConfigMgr.h"
#include "core/save/PlayerSaveData.h"
#include "core/ui/PanelControls.h"
#include "core/ui/UIMgr.h"
#include "engine/scene/Registry.h"
#include "screens/main/UI_Main.h"
#include "screens/rewards/UI_Reward.h"
#include "screens/shop/UI_Treasure.h"
#include "screens/skills/UI_OpSkill.h"
#include "screens/skills/UI_Quality.h"
#include "screens/skills/UI_SkillDetail.h"
#include "screens/skills/UI_Skills.h"
#include "skills/SkillGroup.h"

REGISTER_COMPONENT(UI_Guide6)
REGISTER_COMPONENT(UI_Guide8)
REGISTER_COMPONENT(UI_Guide9)

namespace {

using Guide = GuideManager::GuideState;
using Tap = GuideStep::Tap;

// Looks a panel up without opening it, so the steps check the result for null.
template <class T>
T* panel(const char* name) {
    return UIMgr::Instance()->FindUI<T>(name);
}
template <class T>
T* open(const char* name) {
    return UIMgr::Instance()->OpenUI<T>(name);
}
void close(const char* name) {
    UIMgr::Instance()->CloseUI(name, false);
}
// The skill-book step hides this button and the OnDisview of the two tutorials that use the step
// shows it again; a new user of the step needs the same pairing.
void showMainSkillButton(UI_Main* main, bool shown) {
    if (main) setShown(main->SkillButton, shown);
}

// The tutorial's own skill-book button laid over the main screen's, which hides meanwhile; a tap opens
// the skill book with the tutorial above it.
GuideStep skillBookStep(engine::Ref<engine::Button>& (*own)(GuidePanel&), const char* hint,
                        void (*tapped)(GuidePanel&), float then) {
    // Only the two function pointers and the delay go into the step, not a guide, which lets the
    // result live in a static list. The first function after the hint sets the step up, the second
    // answers the tap.
    return {[own](GuidePanel& p) { return objectOf(own(p)); },
            Tap::Own,
            {{0, 120}, -10, -1},
            engine::Vec2{150, 125},
            hint,
            [own](GuidePanel& p) {
                UI_Main* main = p.mainScreen();
                if (main && own(p)) {
                    // The tutorial's button takes its place from the real one first, and only then
                    // is the real one hidden. Without a main screen it stays hidden, as Begin left
                    // it.
                    GuidePanel::LayOver(&own(p)->gameObject(), objectOf(main->SkillButton), true);
                    setShown(own(p), true);
                }
                showMainSkillButton(main, false);
            },
            [tapped](GuidePanel& p) {
                open<UI_Skills>("UI_Skills");
                p.ToTop();
                // The guide's own clean-up runs last, once the book is open and the tutorial is
                // back on top.
                tapped(p);
            },
            then};
}

// ---------------------------------------------------------------------------------------------
// Stage 10: a star of group A's first skill.

UI_Guide6& g6(GuidePanel& p) {
    // The cast is unchecked: it holds because only UI_Guide6 runs the steps that use it. Handing
    // them to another panel would be undefined behaviour.
    return static_cast<UI_Guide6&>(p);
}

// Built on the first call and reused afterwards. Anything that belongs to one run must therefore
// be read from the panel passed in, never captured here.
const std::vector<GuideStep>& guide6Steps() {
    static const std::vector<GuideStep> steps{
        skillBookStep([](GuidePanel& p) -> engine::Ref<engine::Button>& { return g6(p).skillButton; },
                      "你的武功可以进阶了，快去试试吧",
                      [](GuidePanel& p) {
                          setShown(g6(p).lvUpButton, false);
                          setShown(g6(p).skillButton, false);
                      },
                      0.5f),
        // The first group-A card of the book; its own handler opens the skill page.
        {[](GuidePanel&) -> engine::SceneObject* {
             const UI_Skills* book = panel<UI_Skills>("UI_Skills");
             // An empty group-A list gives no target instead of reading past its end.
             return book && !book->AopSkill.empty() ? objectOf(book->AopSkill[0]) : nullptr;
         },
         Tap::Copy,
         {{0, -120}, 10, 1},
         engine::Vec2{150, -120},
         "点击武功进入升级界面",
         nullptr,
         [](GuidePanel& p) {
             // The tapped object is the copy, so opSkill refers to the card laid over the book and
             // not to the book's own.
             if (engine::SceneObject* card = p.stepCopy()) g6(p).opSkill = card->getComponent<UI_OpSkill>();
             open<UI_SkillDetail>("UI_SkillDetail");
             p.ToTop();
             setShown(g6(p).skillButton, false);
         },
         0,
         true},
        // The tutorial's star button.
        {[](GuidePanel& p) { return objectOf(g6(p).lvUpButton); },
         Tap::Own,
         {{0, -80}, 10, 1},
         engine::Vec2{-50, 300},
         "武功进阶可以提升攻击力，有时还会改变攻击动作",
         [](GuidePanel& p) {
             UI_Guide6& g = g6(p);
             const UI_SkillDetail* page = panel<UI_SkillDetail>("UI_SkillDetail");
             // Only the placing depends on the page; the button is shown either way.
             if (page && g.lvUpButton)
                 GuidePanel::LayOver(&g.lvUpButton->gameObject(), objectOf(page->levelUpButton), true);
             setShown(g.lvUpButton, true);
         },
         [](GuidePanel& p) {
             // The star is raised directly on the group, with the fragments Begin made sure of.
             // The page is filled again after that, so the next step, which points at the attack
             // bar, shows the new values.
             if (SkillGroup* a = GameManager::Instance()->GetSkillGroup(SkillGroupData::GroupType::A))
                 a->SkillLevelUp(0);
             if (auto* page = open<UI_SkillDetail>("UI_SkillDetail"))
                 page->SetSkillInfo(SkillGroupData::GroupType::A, 0);
             p.ToTop();
             setShown(g6(p).lvUpButton, false);
         }},
        // The raised attack.
        {[](GuidePanel&) -> engine::SceneObject* {
             const UI_SkillDetail* page = panel<UI_SkillDetail>("UI_SkillDetail");
             return page ? objectOf(page->atkBarRect) : nullptr;
         },
         Tap::Look,
         {{-100, 120}, 10, -1},
         engine::Vec2{80, 150},
         "武功进阶后攻击力和血量都会增加",
         nullptr,
         nullptr,
         3},
        // Back from the page to the book.
        {[](GuidePanel&) -> engine::SceneObject* {
             const UI_SkillDetail* page = panel<UI_SkillDetail>("UI_SkillDetail");
             return page ? objectOf(page->backButton) : nullptr;
         },
         Tap::Copy,
         {{0, -80}, 10, 1},
         std::nullopt,
         nullptr,
         nullptr,
         [](GuidePanel& p) {
             // The page closes before the book is opened again, and the tutorial is then raised
             // above the book for the last step.
             close("UI_SkillDetail");
             open<UI_Skills>("UI_Skills");
             p.ToTop();
         }},
        // Back from the book to the main screen.
        {[](GuidePanel&) -> engine::SceneObject* {
             const UI_Skills* book = panel<UI_Skills>("UI_Skills");
             return book ? objectOf(book->backButton) : nullptr;
         },
         Tap::Copy,
         {{0, -80}, 10, 1},
         std::nullopt,
         nullptr,
         nullptr,
         [](GuidePanel&) { close("UI_Skills"); }},
    };
    return steps;
}

}  // namespace

void UI_Guide6::Begin() {
    // Both buttons stay hidden until their own steps have laid them over the real ones.
    setShown(lvUpButton, false);
    setShown(skillButton, false);
    // The next star's fragments, when the player lacks them.
    if (SkillGroup* a = GameManager::Instance()->GetSkillGroup(SkillGroupData::GroupType::A)) {
        int cur = a->GetCurMat(0);
        const int need = a->GetNextNeedMat(0);
        // INT_MAX stands for no further star: nothing is given and only the count is shown.
        // Otherwise just the shortfall is added: with 3 fragments of 10, 7 are gained and the text
        // reads 10/10, while 12 of 10 gains nothing and reads 12/10.
        if (need != INT_MAX && cur < need) {
            a->GainMat(0, need - cur);
            cur = need;
        }
        setText(matText,
                need == INT_MAX ? std::to_string(cur) : std::to_string(cur) + "/" + std::to_string(need));
    }
    RunSteps(guide6Steps(), [this] { FinishStory(Guide::Guide6, {"UI_SkillDetail", "UI_Skills"}); });
}

void UI_Guide6::OnDisview() {
    // Restoring the button here rather than in a step covers every way the panel is taken off
    // view, even when the steps did not run to their end.
    GuidePanel::OnDisview();
    showMainSkillButton(mainScreen(), true);
}

// ---------------------------------------------------------------------------------------------
// Stage 14: the shop's gift.

namespace {

UI_Guide8& g8(GuidePanel& p) {
    return static_cast<UI_Guide8&>(p);
}

// The free box's row of the shop: the row of the first box.
TreasureInfo* freeRow(const UI_Treasure& shop) {
    // Rows without treasure data are skipped before boxId is read. Null means that no row has box
    // 0, and the shop then gets no copied row.
    for (TreasureInfo* row : shop.gameObject().getComponentsInChildren<TreasureInfo>(true))
        if (row->treasure && row->treasure->boxId == 0) return row;
    return nullptr;
}

// The first step leaves the copied row in treasureInfo and the second takes its buy button from
// there, so their order matters. If the row or its copy is missing, the second step has no target.
const std::vector<GuideStep>& guide8Steps() {
    static const std::vector<GuideStep> steps{
        {[](GuidePanel& p) -> engine::SceneObject* {
             UI_Main* main = p.mainScreen();
             return main ? objectOf(main->ShopButton) : nullptr;
         },
         Tap::Copy,
         {{0, 120}, -10, -1},
         engine::Vec2{-150, 125},
         "大侠，我们为您准备了一份厚礼，还请笑纳",
         nullptr,
         [](GuidePanel& p) {
             auto* shop = open<UI_Treasure>("UI_Treasure");
             p.ToTop();
             // The free box's row, copied over the shop's.
             if (TreasureInfo* row = shop ? freeRow(*shop) : nullptr)
                 if (engine::SceneObject* copy = p.CopyOver(&row->gameObject()))
                     g8(p).treasureInfo = copy->getComponent<TreasureInfo>();
         },
         0.1f},
        {[](GuidePanel& p) -> engine::SceneObject* {
             TreasureInfo* row = g8(p).treasureInfo.get();
             return row ? objectOf(row->btnBuy) : nullptr;
         },
         Tap::Own,
         {{0, -240}, 10, 0},
         engine::Vec2{80, -125},
         "点击获得更多武功秘籍，记得常来",
         nullptr,
         [](GuidePanel& p) {
             TreasureInfo* row = g8(p).treasureInfo.get();
             // Disabled on the first tap, so that the gift cannot be asked for again while the
             // ceremony runs.
             if (engine::Button* buy = row ? row->btnBuy.get() : nullptr) buy->setInteractable(false);
             auto* reward = open<UI_Reward>("UI_Reward");
             const auto gift = GameConfigMgr::Instance()->FindAwardConfig("FreeAward_Guide");
             // The ceremony ends later, so its callback asks the Ref again; a null panel fails the
             // dynamic_cast and nothing happens.
             const engine::Ref<GuidePanel> self(&p);
             if (!reward || !gift) {
                 // Without the reward panel or the gift's configuration no ceremony would call
                 // back, so the way back starts at once.
                 g8(p).onRewardDone();
                 return;
             }
             // The ceremony shows above the tutorial.
             reward->gameObject().setAsLastSibling();
             UIMgr::Instance()->FindTopUI();
             reward->ShowReward(gift, [self] {
                 if (auto* g = dynamic_cast<UI_Guide8*>(self.get())) g->onRewardDone();
             });
         },
         -1},
    };
    return steps;
}

// Kept apart from the first list because it may only start when the ceremony is over.
const std::vector<GuideStep>& guide8Back() {
    static const std::vector<GuideStep> steps{
        {[](GuidePanel&) -> engine::SceneObject* {
             const UI_Treasure* shop = panel<UI_Treasure>("UI_Treasure");
             return shop ? objectOf(shop->Back) : nullptr;
         },
         Tap::Copy,
         {{0, -80}, 10, 0},
         std::nullopt,
         nullptr,
         [](GuidePanel& p) {
             // This function stands in the set-up place, not the tap place, so the copied row
             // disappears as the step begins and does not cover the shop while the finger points
             // at the back button.
             if (TreasureInfo* row = g8(p).treasureInfo.get()) row->gameObject().setActive(false);
             p.ToTop();
         }},
    };
    return steps;
}

}  // namespace

void UI_Guide8::Begin() {
    // The end of the list leads to the same place as the ceremony's callback, so running out of
    // steps also reaches the way back.
    RunSteps(guide8Steps(), [this] { onRewardDone(); });
}

void UI_Guide8::onRewardDone() {
    // A ceremony callback that arrives after the story is finished must not start the steps again.
    if (finished()) return;
    RunSteps(guide8Back(), [this] { FinishStory(Guide::Guide8, {"UI_Treasure"}); });
}

// ---------------------------------------------------------------------------------------------
// Stage 15: one inner-power level.

namespace {

UI_Guide9& g9(GuidePanel& p) {
    return static_cast<UI_Guide9&>(p);
}

std::string ratio(int a, int b) {
    return std::to_string(a) + "/" + std::to_string(b);
}

const std::vector<GuideStep>& guide9Steps() {
    static const std::vector<GuideStep> steps{
        skillBookStep([](GuidePanel& p) -> engine::Ref<engine::Button>& { return g9(p).skillButton; },
                      "现在您可以升级内力了，请点击",
                      [](GuidePanel& p) {
                          setShown(g9(p).skillButton, false);
                          setShown(g9(p).lvUpButton, false);
                          // The next step brings no hint of its own, so this one would otherwise
                          // stay on screen.
                          p.HideHint();
                      },
                      0.1f),
        {[](GuidePanel& p) { return objectOf(g9(p).buyLevelButton); },
         Tap::Own,
         {{0, -120}, 10, 1},
         std::nullopt,
         nullptr,
         [](GuidePanel& p) {
             UI_Guide9& g = g9(p);
             const UI_Skills* book = panel<UI_Skills>("UI_Skills");
             // Unlike the star button of stage 10, this button is shown only when the book is
             // there to place it on.
             if (book && g.buyLevelButton) {
                 GuidePanel::LayOver(&g.buyLevelButton->gameObject(), objectOf(book->buttonBuyLevel), true);
                 setShown(g.buyLevelButton, true);
             }
             // Begin has already made up any shortfall, so the bar is simply drawn full. The text
             // shows the need on both sides: for a need of 30 it reads 30/30 even when the player
             // owns 40.
             if (engine::Image* f = g.fill.get()) f->setFillAmount(1);
             setText(g.matText_1, ratio(g.needMat, g.needMat));
         },
         [](GuidePanel& p) {
             open<UI_Quality>("UI_Quality");
             p.ToTop();
             // Both of the tutorial's buttons belong to the book and would lie over the
             // inner-power panel just opened.
             setShown(g9(p).skillButton, false);
             setShown(g9(p).buyLevelButton, false);
         }},
        {[](GuidePanel& p) { return objectOf(g9(p).lvUpButton); },
         Tap::Own,
         {{0, -80}, 10, 1},
         engine::Vec2{-80, -125},
         "提高内力后可以提升基础武功等级",
         [](GuidePanel& p) {
             UI_Guide9& g = g9(p);
             const UI_Quality* quality = panel<UI_Quality>("UI_Quality");
             if (quality && g.lvUpButton) {
                 GuidePanel::LayOver(&g.lvUpButton->gameObject(), objectOf(quality->buttonBuyLevelUp), true);
                 setShown(g.lvUpButton, true);
             }
         },
         [](GuidePanel& p) {
             // The level is bought directly through the game manager. Both panels then close,
             // because the last step points at a button of the main screen.
             GameManager::Instance()->BuyLevelUp();
             close("UI_Skills");
             close("UI_Quality");
             setShown(g9(p).lvUpButton, false);
             p.ToTop();
         }},
        {[](GuidePanel& p) -> engine::SceneObject* {
             UI_Main* main = p.mainScreen();
             return main ? objectOf(main->BuySkillButton) : nullptr;
         },
         Tap::Look,
         {{0, 80}, 10, -1},
         engine::Vec2{0, 125},
         "现在你获得武功时的基础等级提高了，实力大大增强",
         nullptr,
         nullptr,
         3},
    };
    return steps;
}

}  // namespace

void UI_Guide9::Begin() {
    setShown(buyLevelButton, false);
    setShown(lvUpButton, false);
    setShown(skillButton, false);
    GameManager* game = GameManager::Instance();
    if (auto* player = game->GetPlayerData()) {
        // The amount is read before the top-up and not again, so the topped-up branch prints
        // needMat instead. With 12 of 30, 18 are gained and the text reads 30/30; with 40 of 30
        // nothing is gained and it reads 40/30.
        const int have = player->buyMat;
        const auto next = GameConfigMgr::Instance()->FindBuyData(player->buyLevel + 1);
        // With no next level the need becomes 0, so a count of zero or more gains nothing before
        // the early finish below.
        needMat = next ? next->NeedMat : 0;
        if (have < needMat) {
            game->GainBuyLevelMat(needMat - have);
            setText(matText_2, ratio(needMat, needMat));
        } else {
            setText(matText_2, ratio(have, needMat));
        }
        // At the top inner-power level there is nothing to raise.
        if (!next) {
            PassOver("the next inner-power level");
            // The story is finished without any step, so it does not stay open for a player who
            // has no level left to buy.
            FinishStory(Guide::Guide9);
            return;
        }
    }
    // Also reached without player data; needMat then keeps the value it had, 0 on a new panel.
    RunSteps(guide9Steps(), [this] { FinishStory(Guide::Guide9, {"UI_Quality", "UI_Skills"}); });
}

void UI_Guide9::OnDisview() {
    // As in stage 10, the main screen's button returns with the panel's leaving and not with a
    // particular step.
    GuidePanel::OnDisview();
    showMainSkillButton(mainScreen(), true);
}
