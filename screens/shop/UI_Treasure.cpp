/*
 * Runs the treasure shop: rows that sell boxes for adverts or coins, and cards that give daily
 * equipment for an advert. Opening the panel pauses the battle, publishes the panel through
 * Instance, collects the rows and starts a routine that ticks them every second. A row keeps its
 * advert count and time stamp in the player record under its boxId, and Init redraws the row from
 * there after each change. Advert answers arrive in callbacks, which look up the row or card and
 * its record again before changing anything. Closing the panel saves, stops the routine and
 * resumes the battle.
 */
#include "screens/shop/UI_Treasure.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "core/StoredMoment.h"
#include "core/config/AwardConfig.h"
#include "core/config/GameConfigMgr.h"
#include "core/fx/AssetsManager.h"
#include "core/save/AdditionSaveData.h"
#include "core/save/PlayerSaveData.h"
#include "core/text/ExtensionLan.h"
#include "core/text/TextFormat.h"
#include "core/ui/PanelControls.h"
#include "core/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Services.h"
#include "engine/scene/World.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "features/equipment/PlayerEquipment.h"
#include "screens/popups/UI_Tips.h"
#include "screens/rewards/UI_Reward.h"
#include "tutorials/GuideManager.h"

REGISTER_COMPONENT(TreasureInfo)
REGISTER_COMPONENT(UI_Reward_Treasure)
REGISTER_COMPONENT(UI_Treasure)

namespace {

using AwardType = TreasureData::AwardType;

// The sprite is named by a pointer to member, so callers need no AssetsManager instance; it is
// resolved here once one is known to exist.
void setButtonSprite(engine::Button* button, const AssetsManager::SpritePtr AssetsManager::*which) {
    const engine::Ref<AssetsManager>& assets = AssetsManager::Ins();
    engine::Image* image = button ? button->gameObject().getComponent<engine::Image>() : nullptr;
    if (image && assets) image->setSprite((*assets).*which);
}
std::string coinText(double coins) {
    return TextFormat::Format("{0}", static_cast<long long>(std::floor(coins)));
}

// The equipment name of a piece at its quality, or its identity when it has none.
std::string pieceName(const PlayerEquipment& piece) {
    const auto* setup = piece.qualitySetup();
    return setup ? setup->equipmentName : piece.identity();
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// A row

float TreasureInfo::getResetTime(const std::string& stamp, float intervalTime) {
    // The wait left is held between 0 and the interval. With an interval of 300, 120 s passed
    // leave 180 and 400 s leave 0; a stamp 50 s in the future, as after a clock set back, gives
    // 300 and not 350. The inner max keeps the upper bound from falling below the lower one, which
    // std::clamp does not allow.
    const double since = StoredMoment::SecondsSince(stamp, "ADIntervalTime");
    return static_cast<float>(std::clamp(static_cast<double>(intervalTime) - since, 0.0,
                                         static_cast<double>(std::max(intervalTime, 0.0f))));
}

std::string TreasureInfo::sec_to_hms(double seconds) {
    // Fractions are cut off and negative times count as 0. 3725.9 becomes 3725, which is 1 h, 62 %
    // 60 = 2 min and 5 s, so "01:02:05"; 65 has no hour and reads "01:05".
    const long long whole = seconds > 0 ? static_cast<long long>(seconds) : 0;
    const long long h = whole / 3600, m = whole / 60 % 60, s = whole % 60;
    if (h > 0) return TextFormat::Format("{0:00}:{1:00}:{2:00}", h, m, s);
    return TextFormat::Format("{0:00}:{1:00}", m, s);
}

void TreasureInfo::onStart() {
    UIBase::ListenClick(btnBuy.get(), this, &TreasureInfo::BuyAction);
}

std::optional<size_t> TreasureInfo::slot() const {
    const GameManager::PlayerSaveData* player = GameManager::Instance()->GetPlayerData();
    if (!player || !treasure || treasure->boxId < 0) return std::nullopt;
    const auto i = static_cast<size_t>(treasure->boxId);
    // The index must fit both arrays, so count and stamp are either both there or both null. A
    // negative boxId is turned away above, before the cast would make it a huge index.
    if (i >= player->BoxAdCount.size() || i >= player->ADIntervalTime.size()) return std::nullopt;
    return i;
}

int* TreasureInfo::count() const {
    const auto i = slot();
    // Points into the record's vector, so it lasts only until that vector is resized or replaced;
    // callbacks ask for it anew.
    return i ? &GameManager::Instance()->GetPlayerData()->BoxAdCount[*i] : nullptr;
}

std::string* TreasureInfo::stamp() const {
    const auto i = slot();
    return i ? &GameManager::Instance()->GetPlayerData()->ADIntervalTime[*i] : nullptr;
}

engine::Text* TreasureInfo::buyText() const {
    engine::Button* button = btnBuy.get();
    if (!button) return nullptr;
    engine::SceneObject& b = button->gameObject();
    for (int i = 0; i < b.childCount(); ++i)
        if (auto* t = b.child(i)->getComponent<engine::Text>()) return t;
    return nullptr;
}

void TreasureInfo::Init() {
    if (!treasure) return;
    const TreasureData& box = *treasure;
    setText(title.get(), box.title);
    if (Icon)
        Icon->setSprite(box.iconPath.empty() ? nullptr
                                             : engine::Resources::load<engine::Sprite>(box.iconPath));
    int* c = count();
    std::string* t = stamp();
    if (!c || !t) {
        // A box the record keeps no slot for is not sold.
        if (engine::Button* b = btnBuy.get()) b->setInteractable(false);
        return;
    }
    engine::Button* button = btnBuy.get();
    engine::Text* label = buyText();
    engine::SceneObject* mark =
        label && label->gameObject().childCount() > 0 ? label->gameObject().child(0) : nullptr;
    switch (box.awardMethod) {
        case AwardType::WATCHAD:
            if (*c >= box.adCount) {
                setText(label, ExtensionLan::Lan("已售罄"));
                if (label) label->transform().setLocalPosition({0, 0, 0});
                setShown(mark, false);
                if (button) button->setInteractable(false);
                setButtonSprite(button, &AssetsManager::UI_button_gray);
                setText(intervalText.get(), "");
                setShown(redPoint.get(), false);
                break;
            }
            // Moved right to make room for the mark beside it; a sold-out row hides the mark and
            // centres the label again.
            if (label) label->transform().setLocalPosition({32, 0, 0});
            setShown(mark, true);
            setText(intervalText.get(),
                    TextFormat::Format(ExtensionLan::Lan("今日剩余次数 {0}"), box.adCount - *c));
            // Half a second or less counts as ready. Writing "0" into the stamp is what unlocks
            // the purchase: BuyAction accepts a WATCHAD row only with exactly that stamp, so a row
            // whose wait is over must pass through here before a tap works.
            if (const float left = getResetTime(*t, box.intervalTime); left <= 0.5f) {
                setButtonSprite(button, &AssetsManager::UI_button_yellow);
                *t = "0";
                if (button) button->setInteractable(true);
                setText(label, ExtensionLan::Lan("免费"));
                setShown(redPoint.get(), true);
            } else {
                setButtonSprite(button, &AssetsManager::UI_button_gray);
                if (button) button->setInteractable(false);
                setText(label, sec_to_hms(left));
                setShown(redPoint.get(), false);
            }
            break;
        case AwardType::COSTGEM:
            // No count limits this kind, and the button stays enabled whatever the player holds; a
            // shortage is answered at the tap with the coin hint.
            setText(label, std::to_string(box.costCount));
            if (button) button->setInteractable(true);
            break;
        case AwardType::WATCHTHENCOST: {
            engine::SceneObject* coin = button ? button->gameObject().find("Coin") : nullptr;
            engine::SceneObject* advert = button ? button->gameObject().find("AD") : nullptr;
            // Below adCount an advert opens the box; from adCount on BuyAction charges costCount
            // coins, while the text counts down the interval.
            if (*c < box.adCount) {
                setShown(coin, false);
                setShown(advert, true);
                setText(intervalText.get(), box.desc);
                if (button) button->setInteractable(true);
            } else {
                setShown(coin, true);
                setShown(advert, false);
                setText(intervalText.get(),
                        sec_to_hms(getResetTime(*t, box.intervalTime)) + ExtensionLan::Lan("后免费开启"));
            }
            break;
        }
    }
}

void TreasureInfo::BuyAction() {
    if (!treasure) return;
    const TreasureData& box = *treasure;
    int* c = count();
    std::string* t = stamp();
    if (!c || !t) return;
    GameManager& game = *GameManager::Instance();
    const engine::Ref<TreasureInfo> self(this);
    if (box.awardMethod == AwardType::WATCHAD ||
        (box.awardMethod == AwardType::WATCHTHENCOST && *c < box.adCount)) {
        // Checked again at the tap, because the record may have changed since the last redraw. The
        // stamp test is for WATCHAD alone: a WATCHTHENCOST row with adverts left has no wait
        // between them.
        if (box.awardMethod == AwardType::WATCHAD && (*t != "0" || *c >= box.adCount)) return;
        const std::string position = box.awardMethod == AwardType::WATCHAD ? box.title : "monstar";
        UI_Tips::RequestRewardAdvert(position, [self](bool finished, GDTAD::AdEnd) {
            TreasureInfo* row = self.get();
            // An advert that was not finished earns nothing, and the count and stamp stay as they
            // were.
            if (!finished || !row || !row->treasure) return;
            if (row->treasure->earnGem) {
                int* count = row->count();
                std::string* since = row->stamp();
                if (!count || !since) return;
                *since = StoredMoment::Now();
                ++*count;
                // Copied out so that the payout below does not depend on the row still existing.
                // Count and stamp are already written by then, so the row is locked before the
                // coins arrive.
                const int coins = row->treasure->awardCount;
                engine::Ref<UI_Treasure>& shop = UI_Treasure::Instance();
                engine::SceneObject* target = shop && shop->CoinNum ? &shop->CoinNum->gameObject() : nullptr;
                const engine::Vec3 from =
                    row->Icon ? row->Icon->transform().position() : row->transform().position();
                GameManager::Instance()->ShowCoinAddEffect(
                    from, target, UIMgr::Instance()->UIRoot.get(),
                    [coins] {
                        GameManager::Instance()->GainCoin(coins);
                        if (UI_Treasure* s = UI_Treasure::Instance().get()) s->RefreshTop();
                    },
                    false, 10);
                row->Init();
            } else {
                row->OpenBox(true);
            }
        });
        game.Save();
        Init();
        return;
    }
    // Coins: the price now, the box at once.
    if (game.CostCoin(box.costCount)) {
        // A box paid with coins leaves the advert count and the stamp alone, so it neither uses up
        // an advert nor restarts the wait.
        OpenBox(false);
        if (UI_Treasure* shop = UI_Treasure::Instance().get()) shop->RefreshTop();
    } else {
        ShowCoinHint();
    }
    game.Save();
    Init();
}

void TreasureInfo::OpenBox(bool countAdvert) {
    UI_Reward* box = UIMgr::Instance()->OpenUI<UI_Reward>("UI_Reward");
    if (!box) return;
    std::function<void()> counted;
    if (countAdvert) {
        const engine::Ref<TreasureInfo> self(this);
        // Counted and saved as the box is collected, so a game ended before the shop closes does not
        // sell the same advert box twice.
        counted = [self] {
            // Row and slots are fetched at collection, since the box may stay open for long. The
            // wait therefore starts when the rewards are taken, not when the advert ends.
            TreasureInfo* row = self.get();
            int* count = row ? row->count() : nullptr;
            std::string* since = row ? row->stamp() : nullptr;
            if (!count || !since) return;
            *since = StoredMoment::Now();
            ++*count;
            GameManager::Instance()->Save();
            row->Init();
        };
    }
    box->ShowReward(AwardConfig, std::move(counted));
}

void TreasureInfo::ShowCoinHint() {
    engine::Text* hint = CoinHint.get();
    if (!hint) return;
    hint->gameObject().setActive(true);
    // The earlier fade has to stop before the alpha is reset; left running, it would keep dimming
    // the hint and hide it before the new fade is over.
    hintFade_.kill();
    engine::Color c = hint->color();
    c.a = 1;
    hint->setColor(c);
    const engine::Ref<engine::Text> ref(hint);
    hintFade_ = engine::tweenFade(*hint, 0, HintTime).setTarget(*hint).onComplete([ref] {
        if (engine::Text* h = ref.get()) h->gameObject().setActive(false);
    });
}

// ---------------------------------------------------------------------------------------------------
// A free card

void UI_Reward_Treasure::onStart() {
    UIBase::ListenClick(ADGet.get(), this, &UI_Reward_Treasure::onADGet);
}

void UI_Reward_Treasure::UpdateUI(float width) {
    // The scales are stored once, before the first change, and later widths multiply these stored
    // values. Width 250 gives 1.25 and a following 300 gives 1.5; scaling the current value
    // instead would compound to 1.875.
    if (!scalesKept_) {
        if (EquipItem) equipScale_ = EquipItem->transform().localScale();
        if (ADGet) buttonScale_ = ADGet->transform().localScale();
        scalesKept_ = true;
    }
    // KeepSize asks for a redraw without touching the scales; the tolerance avoids an exact float
    // comparison.
    if (std::fabs(width - KeepSize) >= 0.5f) {
        const float k = width / 200;
        if (EquipItem) EquipItem->transform().setLocalScale(equipScale_ * k);
        if (ADGet) ADGet->transform().setLocalScale(buttonScale_ * k);
    }
    const GameManager::AdditionSaveData* record = GameManager::Instance()->GetAdditionData();
    const std::optional<PlayerEquipment> piece =
        record && index >= 0 && static_cast<size_t>(index) < record->treasureFreeEquip.size()
            ? PlayerEquipment::FromSaveString(record->treasureFreeEquip[static_cast<size_t>(index)])
            : std::nullopt;
    if (!piece) {
        // No piece at this card's place today: nothing to take.
        gameObject().setActive(false);
        return;
    }
    gameObject().setActive(true);
    if (::EquipItem* cell = EquipItem.get()) {
        cell->SetupEquip(*piece, false, false);
        if (engine::Button* frame = cell->BgQuality.get()) frame->setInteractable(false);
    }
    setText(EquipName.get(), pieceName(*piece));
    const std::string& entry = record->treasureFreeEquip[static_cast<size_t>(index)];
    // Three or more commas mean taken: onADGet appends ",1", which turns an entry with two commas
    // into one with three. The piece is still read from the marked string, so the suffix must stay
    // readable to FromSaveString.
    const bool taken = std::count(entry.begin(), entry.end(), ',') >= 3;
    setShown(AlreadyGet.get(), taken);
    if (ADGet) ADGet->gameObject().setActive(!taken);
}

void UI_Reward_Treasure::onADGet() {
    const engine::Ref<UI_Reward_Treasure> self(this);
    UI_Tips::RequestRewardAdvert("getFreeEquip", [self](bool finished, GDTAD::AdEnd) {
        UI_Reward_Treasure* card = self.get();
        GameManager::AdditionSaveData* record = GameManager::Instance()->GetAdditionData();
        if (!finished || !card || !record || card->index < 0 ||
            static_cast<size_t>(card->index) >= record->treasureFreeEquip.size())
            return;
        // The entry is read afresh because the list may have been refreshed or the piece taken
        // while the advert ran.
        std::string& entry = record->treasureFreeEquip[static_cast<size_t>(card->index)];
        if (std::count(entry.begin(), entry.end(), ',') >= 3) return;  // taken meanwhile
        const auto piece = PlayerEquipment::FromSaveString(entry);
        if (!piece) return;
        entry += ",1";
        GameManager::Instance()->GainEquipment(*piece, false);
        card->UpdateUI(KeepSize);
    });
}

// ---------------------------------------------------------------------------------------------------
// The shop

namespace {
struct ShopInstance {
    engine::Ref<UI_Treasure> ins;
};
}  // namespace

engine::Ref<UI_Treasure>& UI_Treasure::Instance() {
    // The Ref is returned by reference so that OnView can set it. It may be empty, so callers test
    // it before use.
    return engine::Services::current().slot<ShopInstance>().ins;
}

void UI_Treasure::onCreate() {
    UIBase::onCreate();
    bindMethod("OnFreeChanged", [this](const std::string&) { OnFreeChanged(); });
}

void UI_Treasure::onStart() {
    const engine::Ref<UI_Treasure> self(this);
    if (Back)
        Back->onClick.addListener([self] {
            if (UI_Treasure* shop = self.get())
                UIMgr::Instance()->CloseUI(shop->Identity.empty() ? "UI_Treasure" : shop->Identity);
        });
}

void UI_Treasure::OnView() {
    Instance() = engine::Ref<UI_Treasure>(this);
    GameManager::Instance()->PauseBattle();
    UIBase::OnView();
    RefreshTop();
    _infos.clear();
    for (TreasureInfo* row : gameObject().getComponentsInChildren<TreasureInfo>()) _infos.emplace_back(row);
    // Stopping first keeps a repeated OnView from leaving two loops ticking the same rows.
    stopRoutine("TimeChange");
    startRoutine(TimeChange(), "TimeChange");
    OnFreeChanged();
    const engine::Rect safe = engine::Screen::safeArea();
    engine::Log::info(TextFormat::Format("({0}, {1}, {2}, {3}) : {4}", safe.x, safe.y, safe.width,
                                         safe.height, engine::Screen::height()));
}

void UI_Treasure::OnDisview() {
    GameManager::Instance()->Save();
    stopRoutine("TimeChange");
    UIBase::OnDisview();
    GameManager::Instance()->ResumeBattle();
}

engine::Routine UI_Treasure::TimeChange() {
    while (true) {
        // The rows tick once before the first wait, so they are up to date as soon as the shop
        // opens.
        for (const auto& row : _infos)
            if (TreasureInfo* r = row.get()) r->OnSecond();
        co_await engine::WaitSeconds{1};
    }
}

void UI_Treasure::RefreshTop() {
    const GameManager::PlayerSaveData* player = GameManager::Instance()->GetPlayerData();
    setText(CoinNum.get(), coinText(player ? player->GetCoin() : 0));
}

void UI_Treasure::OnFreeChanged() {
    // A call that comes in while a layout is running, for instance out of the refresh below,
    // returns at once. The flag is cleared only at the end, so an early return added in between
    // would block later layouts.
    if (laying_) return;
    laying_ = true;
    const GameManager::PlayerSaveData* player = GameManager::Instance()->GetPlayerData();
    const auto config = GameConfigMgr::Instance()->gameConfig();
    // The free section needs both the passed level and the finished equipment guide; without it
    // the content is 400 shorter.
    const bool open = player && config && player->maxPassedSceneLevel >= config->freeEquipUnlockLevel &&
                      GuideManager::HasInstance() &&
                      GuideManager::Instance()->isFinishConditionGuide(
                          GuideManager::ConditionGuideState::OpenEquipmentGuide);
    if (engine::RectTransform* content = Content.get())
        content->setSizeDelta({content->sizeDelta().x, open ? 1450.0f : 1050.0f});
    setShown(FreeTitle.get(), open);
    setShown(FreeGroup.get(), open);
    if (open) {
        // Four cards share the width: a canvas of 910 leaves 800, so 200 each, the width at which
        // UpdateUI scales by 1.
        const float w = (UIMgr::Instance()->canvasWidth - 80 - 30) * 0.25f;
        engine::SceneObject* group = FreeGroup.get();
        for (int i = 0; group && i < group->childCount(); ++i)
            if (auto* rect = engine::rectTransformOf(*group->child(i)))
                rect->setSizeDelta({w, w * FreeCardAspect});
        const GameManager::AdditionSaveData* record = GameManager::Instance()->GetAdditionData();
        // Fewer than four entries cannot fill the row, so the list is drawn again before the cards
        // read it.
        if (record && record->treasureFreeEquip.size() <= 3) GameManager::Instance()->RefreshFreeEquip();
        // The true argument asks for inactive cards as well: UpdateUI hides a card without a
        // piece, and it must be found again to reappear.
        for (UI_Reward_Treasure* card : gameObject().getComponentsInChildren<UI_Reward_Treasure>(true))
            card->UpdateUI(w);
    }
    laying_ = false;
}
