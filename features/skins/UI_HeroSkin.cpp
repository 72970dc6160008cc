/*
 * Shows the configured skins on a paged strip and lets the player wear an unlocked one.
 * curHeroIndex is the skin in focus: it starts at the worn skin, follows the strip through
 * OnPageChanged, and drives the preview and the unlock tip. RefreshHeroState sets the label and
 * rebuilds the select button's listener for one index. Select then writes that index to the save
 * and passes the change on to the bag and the battle.
 */
#include "features/skins/UI_HeroSkin.h"

#include "combat/battle/BattleManager.h"
#include "core/GameManager.h"
#include "core/save/AdditionSaveData.h"
#include "core/text/ExtensionLan.h"
#include "core/text/TextFormat.h"
#include "core/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "features/equipment/UI_Pack.h"
#include "features/skins/HeroSkins.h"

REGISTER_COMPONENT(UI_HeroSkin)

namespace {

GameManager::AdditionSaveData* addition() {
    return GameManager::Instance()->GetAdditionData();
}

// Without a save record this is 0, so only skins that ask for no adverts count as unlocked.
int watched() {
    const auto* record = addition();
    return record ? record->watchAdCount : 0;
}

}  // namespace

void UI_HeroSkin::onCreate() {
    UIBase::onCreate();
    // Read first: the preview, the strip's starting page and the button state below all start from
    // this index.
    curHeroIndex = HeroSkins::WornIndex();
    SetUpMainHero();
    SetUpGroup();
    RefreshHeroState(curHeroIndex);
    ListenClick(backButton.get(), this, &UI_HeroSkin::OnBack);
}

void UI_HeroSkin::OnView() {
    UIBase::OnView();
    RefreshHeroState(curHeroIndex);
    // Adverts watched since the last showing may have unlocked the skin in focus.
    RefreshTips();
    GameManager::AdditionSaveData* record = addition();
    if (!record || !record->showSkinRed) return;
    // Cleared and saved before the strip moves, so the jump to the newly unlocked skin happens
    // once and later showings keep the focus.
    record->showSkinRed = false;
    GameManager::Instance()->Save();
    curHeroIndex = HeroSkins::UnlockedIndex();
    // The leading :: is needed because the member PageView hides the type of the same name inside
    // this class.
    if (::PageView* pages = PageView.get()) {
        pages->AutoIndex = curHeroIndex;
        pages->pageToAutoIndex();
    }
}

void UI_HeroSkin::OnBack() {
    UIMgr::Instance()->CloseUI(Identity);
}

void UI_HeroSkin::SetUpHero(const std::string& model, engine::SceneObject& parent) {
    // Clears every child, lights included, unlike HeroSkins::RemoveModels. Going backwards keeps
    // the remaining indexes valid. If the new model cannot be made, the parent is left empty.
    for (int i = parent.childCount() - 1; i >= 0; --i) engine::World::current().destroy(parent.child(i));
    HeroSkins::InstantiateOnUi(model, parent);
}

void UI_HeroSkin::SetUpMainHero() {
    const HeroSkinData::HeroInfo* skin = HeroSkins::At(curHeroIndex);
    if (!skin) return;
    if (engine::RectTransform* holder = curHeroTransform.get())
        SetUpHero(skin->HeroObject, holder->gameObject());
    if (engine::Text* text = heroName.get()) text->setText(ExtensionLan::Lan(skin->heroName));
    if (engine::Text* text = heroDesc.get())
        text->setText(skin->heroDesc.empty() ? std::string() : ExtensionLan::Lan(skin->heroDesc));
    RefreshTips();
}

void UI_HeroSkin::RefreshTips() {
    const HeroSkinData::HeroInfo* skin = HeroSkins::At(curHeroIndex);
    engine::Text* tips = ADTips.get();
    if (!skin || !tips) return;
    // Reaching the count exactly is enough: with a count of 5, the tip shows at 4 adverts and is
    // hidden at 5.
    const bool unlocked = watched() >= skin->unLockAdCount;
    tips->gameObject().setActive(!unlocked);
    if (!unlocked)
        tips->setText(TextFormat::Format(ExtensionLan::Lan("观看{0}次广告解锁"), skin->unLockAdCount));
}

void UI_HeroSkin::SetUpGroup() {
    engine::RectTransform* content = skinContent.get();
    engine::SceneObject* page = SkinItemTemplate.get();
    if (!content || !page) {
        engine::Log::error("UI_HeroSkin: the strip needs its content and its page template");
        return;
    }
    // The template itself stays hidden; each copy is switched on separately below.
    page->setActive(false);
    // A third of the canvas puts three pages in view: a width of 1080 gives pages of 360.
    const float width = UIMgr::Instance()->canvasWidth / 3;
    const auto& skins = HeroSkins::List();
    for (std::size_t i = 0; i < skins.size(); ++i) {
        engine::SceneObject* item = world().instantiate(*page, &content->gameObject());
        item->setName("Skin_" + std::to_string(i));
        item->setActive(true);
        if (engine::SceneObject* holder = item->find("HeroTrans")) SetUpHero(skins[i].HeroObject, *holder);
        if (auto* rect = item->getComponent<engine::RectTransform>())
            rect->setSizeDelta({width, rect->sizeDelta().y});
    }
    ::PageView* pages = PageView.get();
    if (!pages) return;
    // The callback holds a Ref instead of a bare this, so a page change arriving after the panel
    // has gone does nothing.
    const engine::Ref<UI_HeroSkin> self(this);
    pages->OnPageChanged = [self](int index) {
        if (UI_HeroSkin* panel = self.get()) panel->OnPageChanged(index);
    };
    // The starting page and the callback are both in place before SetUp builds the strip.
    pages->AutoIndex = curHeroIndex;
    pages->SetUp(width);
}

void UI_HeroSkin::OnPageChanged(int page) {
    // Set first, since SetUpMainHero and its RefreshTips read the index from the field, not from
    // the argument.
    curHeroIndex = page;
    RefreshHeroState(page);
    SetUpMainHero();
}

// A null pointer hides the label; an empty string would still show it, with no text.
void UI_HeroSkin::ShowState(const std::string* text) {
    engine::SceneObject* label = HasSelect.get();
    if (!label) return;
    label->setActive(text != nullptr);
    if (!text) return;
    if (auto* t = label->getComponentInChildren<engine::Text>(true)) t->setText(*text);
}

void UI_HeroSkin::RefreshHeroState(int index) {
    engine::Button* select = BtnSel.get();
    // Each listener carries its own index. Without this, paging from skin 1 to skin 2 would leave
    // both listeners, and one click would select 1 and then 2.
    if (select) select->onClick.removeAllListeners();
    const HeroSkinData::HeroInfo* skin = HeroSkins::At(index);
    if (!skin) return;
    const bool worn = index == HeroSkins::WornIndex();
    const bool unlocked = watched() >= skin->unLockAdCount;
    // Worn is decided before unlocked, so the worn skin shows as selected whatever its advert
    // count. A locked skin shows its progress: 3 adverts watched of 5 reads "3/5".
    if (worn) {
        const std::string text = ExtensionLan::Lan("已选择");
        ShowState(&text);
    } else if (unlocked) {
        ShowState(nullptr);
    } else {
        const std::string text = TextFormat::Format("{0}/{1}", watched(), skin->unLockAdCount);
        ShowState(&text);
    }
    if (!select) return;
    select->gameObject().setActive(!worn && unlocked);
    if (worn || !unlocked) return;
    const engine::Ref<UI_HeroSkin> self(this);
    select->onClick.addListener([self, index] {
        if (UI_HeroSkin* panel = self.get()) panel->Select(index);
    });
}

// Relies on RefreshHeroState attaching it only for unlocked skins that are not worn; it does not
// test the count itself. The index goes into the record before the refresh, because the refresh
// compares it with WornIndex to show the skin as selected.
void UI_HeroSkin::Select(int index) {
    GameManager::AdditionSaveData* record = addition();
    if (!record) return;
    record->curHeroSkinIndex = index;
    GameManager::Instance()->Save();
    RefreshHeroState(index);
    if (UI_Pack* pack = UIMgr::Instance()->FindUI<UI_Pack>("UI_Pack")) pack->SetUpHeroSkin();
    if (BattleManager::HasInstance()) BattleManager::Instance()->ReloadHeroModel();
}
