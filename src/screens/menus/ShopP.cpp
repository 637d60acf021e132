/*
 * Draws the VIP bar, builds a card for each row of Dravik_ItemBox and switches between the shop's
 * pages. SetTotalShopP is the entry: it updates the bar and, while cards are missing, makes them
 * with AddCard and hands them to DistributeBoxes, which asks ListFor for the right list. A card's
 * position in ItemBoxUiList serves as its box number throughout. ParseBoxKind reads the table's
 * kind text both for placing cards and for the drawing routine.
 */
#include "screens/menus/ShopP.h"

#include <algorithm>

#include "data/Boxes.h"
#include "frame/Game.h"
#include "items/ItemSystem.h"
#include "items/RewardCodes.h"

namespace {

// Catches a kind added on one side only. The order has to agree too, since ParseBoxKind casts a
// position in kBoxKinds to a Kind.
static_assert(std::size(data::kBoxKinds) == ShopP::kKindCount);

struct BoxKind {
    ShopP::Kind kind;
    bool isTenDraw;
};

// Splits off the ten-draw suffix, then looks up what is left. The third name with the suffix gives
// Equip and isTenDraw true; an unknown name gives nothing, and callers must allow for that.
std::optional<BoxKind> ParseBoxKind(std::string_view text) {
    const bool isTenDraw = text.ends_with(data::kTenDrawSuffix);
    if (isTenDraw) text.remove_suffix(data::kTenDrawSuffix.size());
    const auto found = std::ranges::find(data::kBoxKinds, text);
    if (found == std::end(data::kBoxKinds)) return {};
    return BoxKind{static_cast<ShopP::Kind>(found - std::begin(data::kBoxKinds)), isTenDraw};
}

void DrawOnce(ShopP::Kind kind, int boxnum, int boxtype) {
    ItemSystem& items = *Play().itemSystem;
    // Artifacts are drawn without a level range, so they leave before the table below, which
    // starts at Mercenary. Rune, for instance, is 3 - 1 = 2 and picks RuneRulletB.
    if (kind == ShopP::Artifact) return items.ArtifactRulletB(boxnum);
    constexpr std::array kLevelledDraws{&ItemSystem::MercenaryRulletB, &ItemSystem::EquipmentRulletB,
                                        &ItemSystem::RuneRulletB, &ItemSystem::BuffCardRulletB,
                                        &ItemSystem::PetRulletB};
    const Dravik_ItemBox& levels = Dravik_ItemBox::At(boxtype);
    (items.*kLevelledDraws[kind - ShopP::Mercenary])(boxnum, levels.ItemLvMin, levels.ItemLvMax);
}

}  // namespace

void ItemBoxUi::SetTextInfo(int boxnum) {
    const Dravik_ItemBox& design = Dravik_ItemBox::At(boxnum);
    const std::optional<BoxKind> kind = ParseBoxKind(design.BoxKind);
    NameTxt->Set(design.BoxName);
    CountTxt->Set(kind && kind->isTenDraw ? "x10+1" : "");
}

void ItemBoxUi::OnEffect(int effectNum) {
    for (Node* glow : Glow) glow->SetActive(false);
    // Comes after the glows are put out, so a number outside the array simply leaves the card
    // without one.
    if (effectNum < 0 || effectNum >= std::ssize(Glow)) return;
    Glow[effectNum]->SetActive(true);
    Star[effectNum]->SetActive(true);
}

void ShopP::SetSlider() {
    PlayerData& player = Player();
    const int lastLevel = Dravik_Vip::CountEntities() - 1;
    // The clamp keeps a stored level outside the table from being used as a row. The loop then
    // climbs while the experience reaches the row's MaxExp: with limits of 100 and 300, 250 points
    // lift level 0 to 1 and stop there.
    int level = std::clamp(player.VipLv, 0, lastLevel);
    while (level < lastLevel && player.CurrentVipExp >= Dravik_Vip::At(level).MaxExp) ++level;
    // Writes only a rise, so most redraws cause no save and a level clamped down is not stored.
    if (level > player.VipLv) {
        player.VipLv = level;
        Save({SaveKey::PlayerData});
    }

    const Dravik_Vip& vip = Dravik_Vip::At(level);
    VipSlider->SetRange(vip.StartExp, vip.MaxExp);
    // On the last level the experience can pass MaxExp, so the bar is capped at full.
    VipSlider->SetValue(std::min<double>(player.CurrentVipExp, vip.MaxExp));
    CurrentVipLvTxt->Set(fmt::format("VIP {}", level));
    StartVipExpTxt->Set(FormatN(vip.StartExp, 2));
    MaxVipExpTxt->Set(FormatN(vip.MaxExp, 2));
}

void ShopP::InitShopP() {
    PackageP->SetActive(false);
    PointCashShopP->SetActive(false);
    for (const BoxPage& page : BoxPages) page.RulletP->SetActive(false);
}

void ShopP::PanelChanger(Node& Activeobj) {
    InitShopP();
    Activeobj.SetActive(true);
    // Emitted last, so that listeners find the page already active.
    onPageChanged.Emit(Activeobj);
}

void ShopP::OnClickOffShopP() {
    PlayClick();
    ShopPanel->SetActive(false);
    Ui().OnClickOffAllUiP();
}

void ShopP::CheckRefreshTicket() {
    if (Player().RefreshTicket <= 0) ShowNotice("새로고침권 부족\n필요 1개");
}

void ShopP::SetTotalShopP() {
    SetSlider();
    // True until each table row has its card. Later calls skip the block and so leave the player
    // on the page that was open.
    if (std::ssize(ItemBoxUiList) < Dravik_ItemBox::CountEntities()) {
        while (std::ssize(ItemBoxUiList) < Dravik_ItemBox::CountEntities()) AddCard();
        DistributeBoxes();
        PanelChanger(*PointCashShopP);
    }
    for (const BoxPage& page : BoxPages) page.CoinBoxTr->SetActive(false);
}

void ShopP::AddCard() {
    const Dravik_ItemBox& design = Dravik_ItemBox::At(std::ssize(ItemBoxUiList));
    // A card that no list takes stays out of sight.
    ItemBoxUi& card = *Instantiate("Prefabs/ItemBoxUi", *Ui().PushTr).Get<ItemBoxUi>();
    ItemBoxUiList.push_back(&card);
    card.GetB->SetInteractable(false);
    card.goodsKind = static_cast<ItemBoxUi::GoodsKind>(design.GoodsKind);
    card.boxType = static_cast<ItemBoxUi::BoxType>(design.BoxType);
    card.BoxNum = design.Index;
    card.BoxImg->sprite = LoadSprite(design.ImgAdress);
    if (card.goodsKind != ItemBoxUi::GoodsKind::Free) card.SetEffect(design.EffectNum);
    // Looks the card up by design.Index, so it must come after the push and needs each row's Index
    // to equal its position in the table.
    ButtonAdder(design.Index);
    card.SetTextInfo(design.Index);
    card.node().SetActive(Names(design.keyName, "Shop"));
}

void ShopP::DistributeBoxes() {
    for (ItemBoxUi* card : ItemBoxUiList) {
        if (Node* list = ListFor(*card)) card->node().SetParent(*list);
    }
}

Node* ShopP::ListFor(const ItemBoxUi& card) {
    const std::optional<BoxKind> kind = ParseBoxKind(Dravik_ItemBox::At(card.BoxNum).BoxKind);
    if (!kind) return nullptr;
    const BoxPage& page = BoxPages[kind->kind];
    // Ten-draw cards have a list only when sold for Cash; the others get none and stay where
    // AddCard put them.
    if (kind->isTenDraw) return card.goodsKind == ItemBoxUi::GoodsKind::Cash ? page.Cash10BoxTr : nullptr;
    // Ordered as GoodsKind is: Free, Coin, Cash.
    return std::array{page.FreeBoxTr, page.CoinBoxTr, page.CashBoxTr}[static_cast<int>(card.goodsKind)];
}

void ShopP::ButtonAdder(int boxnum) {
    ItemBoxUiList.at(boxnum)->GetB->onClick.Add(*this, [this, boxnum] { OnClickGetB(boxnum); });
}

// Keeps pointers into the first free card of each page, so it is of use only after DistributeBoxes
// has filled the lists. A page without free cards is passed over.
void ShopP::CashingUpdateBox() {
    for (BoxPage& page : BoxPages) {
        if (page.FreeBoxTr->ChildCount() == 0) continue;
        const ItemBoxUi& card = *page.FreeBoxTr->Child(0).Get<ItemBoxUi>();
        page.FreeTimeLeftTxt = card.Pricetxt;
        page.FreeBoxTrBtn = card.GetB;
    }
}

// While time remains, the button is off and the text is a clock. At zero or below the button is
// on, and the text shows the price if there is one. Nothing is touched while the shop is closed.
void ShopP::GetTimer(float time, Button& button, Text& txt, double price) {
    if (!ShopPanel->IsActive()) return;
    button.SetInteractable(time <= 0);
    if (time <= 0) return txt.Set(price > 0 ? base::ToText(price) + "\n받기" : "수령가능");
    txt.Set(base::FormatClock(time));
}

// The place for the free cards' countdowns, once there are any.
Routine ShopP::CheckTimer() {
    for (;;) co_await HalfSec;
}

// Takes the text by value because the routine outlives the call that starts it, and a view could
// dangle by the time it runs.
Routine ShopP::GiveItemTenRoutine(std::string str, int boxnum, int boxtype) {
    const std::optional<BoxKind> kind = ParseBoxKind(str);
    for (int step = 0; step < 10; ++step) {
        if (kind && kind->isTenDraw) DrawOnce(kind->kind, boxnum, boxtype);
        // Spreads the draws over frames, one in each. A kind without the ten-draw suffix draws
        // nothing but still waits out the ten frames.
        co_await NextFrame{};
    }
}
