/*
 * Recycles the short-lived pieces of the play scene: damage numbers, coins, effects, toasts,
 * reward tiles, icons and chat lines. Take serves the typed lists and TakeNamed serves EffectList
 * by name; both prefer a free piece and copy an existing one only when none is free. The caller
 * then fills the piece, shows it and, where it moves, starts a routine. Push ends the cycle by
 * hiding the piece and parking it under PushTr, which makes it free for either kind of search. A
 * recycled piece keeps its old state, so whatever may have changed has to be set again.
 */
#include "frame/ObjectPoolSystem.h"

#include "battle/FieldEffects.h"
#include "battle/MonsterEntity.h"
#include "engine/motion/Body.h"
#include "frame/Game.h"
#include "frame/SoundManager.h"
#include "items/BossRewardUi.h"
#include "screens/hero/MercenaryEquipIcon.h"
#include "screens/menus/ChatP.h"

namespace {

// Once this many exist and all are showing, further hits get no number until one is pushed back.
constexpr std::size_t kMaxDamageNumbers = 51;
constexpr float kLargestDamageFont = 101;
constexpr float kDamageFadeSeconds = 0.15f;

constexpr int kCoinOrder = -20;
constexpr float kGroundY = -2.317f;
constexpr Vec2 kPurse{-2.5f, 5};

// In canvas units.
constexpr float kToastStep = 100;
constexpr float kToastStepSeconds = 0.2f;

bool IsHidden(const Node& piece) {
    return !piece.IsActive();
}

bool IsParked(const Node& piece) {
    // Goes by the parent alone, so a tile or icon that is merely hidden still counts as taken
    // until Push parks it.
    return piece.Parent() == Ui().PushTr;
}

// The first free piece or else a new copy, moved under `parent`. Null if the list is empty or may not grow.
template <class Piece>
Piece* Take(std::vector<Piece*>& pieces, bool (*isFree)(const Node&), Node& parent,
            std::size_t limit = SIZE_MAX) {
    for (Piece* piece : pieces) {
        if (!isFree(piece->node())) continue;
        piece->node().SetParent(parent);
        return piece;
    }
    // The front piece is the pattern for copies, so an empty list can't grow. It may be in use
    // when it is copied, and the copy can start with its current state.
    if (pieces.empty() || pieces.size() >= limit) return nullptr;
    return pieces.emplace_back(Clone(pieces.front()->node(), parent).template Get<Piece>());
}

void ShowAt(Node& piece, Vec2 position, Vec2 scale) {
    piece.SetLocalPosition(position);
    piece.SetLocalScale(scale);
    piece.SetActive(true);
}

Vec2 RandomForce(int minX, int maxX, int minY, int maxY) {
    const int x = Rng().Range(minX, maxX);
    return {x, Rng().Range(minY, maxY)};
}

Text& ToastText(const Node& toast) {
    return *toast.Child(0).Child(0).Get<Text>();
}

}  // namespace

void ObjectPoolSystem::TextPool(std::string_view, Vec2 pos, float endingT, double damage,
                                std::string_view Who) {
    TextThrowEffect* number = Take(DmgTextEffetList, IsHidden, *Ui().PoolTr, kMaxDamageNumbers);
    if (!number) return;
    // A Who that is neither of the two player names gets the mercenary look.
    const auto [size, color] = Who == "PlayerCritical" ? std::pair{45.0f, PlayerCriticalAtk}
                               : Who == "Player"       ? std::pair{25.0f, PlayerNormalAtk}
                                                       : std::pair{20.0f, MercenaryAtk};
    // TextShower enlarged it during its last use, so the size starts over here.
    number->textMesh->style.size = size;
    number->textMesh->color = color;
    number->textMesh->Set(ChangeMoney(damage));
    number->node().SetWorldPosition(pos);
    // Thrown from under an open panel, it would seem to fly out of the panel: it stays out of sight.
    number->node().culled = Ui().IsUnderWindow(pos);
    number->node().SetActive(true);
    StartRoutine(TextShower(number, endingT));
}

void ObjectPoolSystem::TextPool(std::string_view objName, Vec2 pos, float endingT, std::string_view dmgStr,
                                std::string_view Who) {
    // Text that isn't a number is passed on as NaN instead of being dropped.
    TextPool(objName, pos, endingT, base::ParseDouble(dmgStr).value_or(NAN), Who);
}

Routine ObjectPoolSystem::TextShower(TextThrowEffect* txtThrowEffect, float endT) {
    txtThrowEffect->rig->AddForce(RandomForce(-100, 100, 500, 1000));
    float& size = txtThrowEffect->textMesh->style.size;
    while (endT > 0) {
        // Grows by one a frame, not by time: a number that starts at 25 needs 76 frames to reach
        // the limit of 101.
        size = std::min(size + 1, kLargestDamageFont);
        // Opaque until the last 0.15 seconds, then fading in step with the time left: 0.075
        // seconds gives half. The first pass also restores the alpha of a recycled number.
        txtThrowEffect->node().flourish.tint.a = std::min(endT / kDamageFadeSeconds, 1.0f);
        endT -= DeltaTime();
        co_await NextFrame{};
    }
    Push(txtThrowEffect->node());
}

void ObjectPoolSystem::EnemyPool(std::string_view) {
    EnemyComponent* coin = Take(EnemyList, IsHidden, *Ui().PoolTr);
    if (!coin) return;
    // Its last flight's shrinking outlasts the flight, and would leave it invisible.
    tween::Kill(coin->node());
    coin->node().sortingOrder = kCoinOrder;
    ShowAt(coin->node(), Vec2{0}, CoinScale);
    // Checked after ShowAt, because the answer depends on where the coin has just been placed.
    coin->node().culled = Ui().IsUnderWindow(coin->node().WorldPosition());
    StartRoutine(EnemyShower(coin));
}

Routine ObjectPoolSystem::EnemyShower(EnemyComponent* coin) {
    Node& piece = coin->node();
    coin->rig->simulated = true;
    coin->rig->AddForce(RandomForce(-200, 200, -200, 200));
    while (piece.LocalPosition().y > kGroundY) co_await NextFrame{};
    // Physics stops at the ground so that the coin rests there and doesn't pull against the tweens
    // that follow.
    coin->rig->simulated = false;
    co_await Seconds{3};

    // A panel opened meanwhile would have it fly out of the panel on its way to the purse.
    piece.culled = piece.culled || Ui().IsUnderWindow(piece.WorldPosition());
    tween::Scale(piece, Vec2{0}, 2);
    // The coin becomes free only on arrival, with its physics switched back on for the next throw.
    tween::Move(piece, kPurse, 1).SetEase(Ease::InQuad).OnComplete([this, coin] {
        coin->rig->simulated = true;
        SoundManager::Instance().PlayEffect("coin_get_beep");
        Push(coin->node());
    });
}

void ObjectPoolSystem::Pool(std::string_view objName, Vec2 pos, float leftright, float Scale) {
    Node* effect = TakeNamed(objName, *Ui().PoolTr);
    if (!effect) return;
    effect->SetActive(true);
    effect->SetWorldPosition(pos);
    // The sign of leftright mirrors the effect: -1 with a Scale of 2 gives (-1, 1).
    effect->SetLocalScale(Vec2{leftright, 1} * (0.5f * Scale));
}

void ObjectPoolSystem::MercenaryEffectsPool(std::string_view objName, Vec2 mercenaryPos) {
    Node* bullet = TakeNamed(objName, *Ui().PoolTr);
    if (!bullet) return;
    bullet->SetWorldPosition(mercenaryPos);
    bullet->SetActive(true);
    // Only pieces with a flight component set off towards the monster. Others stay where they were
    // placed.
    if (auto* flight = bullet->Get<EffectComponent>()) {
        StartRoutine(flight->GotoTarget(&Play().monsterEntity->node()));
    }
}

void ObjectPoolSystem::ToastMessagePool(std::string_view objName, std::string message, Sprite Imgspr) {
    Node& column = *Ui().ToastPopupTr;
    Node* toast = TakeNamed(objName, column);
    if (!toast) return;
    toast->Child(0).Get<Image>()->sprite = Imgspr;
    // The toast is already a child of the column and counts itself, so the first one sits one
    // height down and, at a height of 80, the third at -240.
    ShowAt(*toast, {0, -toast->Size().y * column.ChildCount()}, Vec2{1});
    StartRoutine(ShowToastMessage(toast, std::move(message), toast->Get<Image>(), &ToastText(*toast)));
}

Routine ObjectPoolSystem::ShowToastMessage(Node* obj, std::string Message, Image* img, Text* text) {
    co_await NextFrame{};
    // DismissToast faded both to nothing, so a recycled toast needs its colours back.
    img->color = {0, 0, 0, 1};
    text->color = {};
    obj->SetAsLastSibling();
    // Queued only now, a frame after it was placed, so it can't be dismissed before its colours
    // are set. The text follows before the routine ends.
    ToastMessageQueue.push(obj);
    text->Set(Message);
}

Routine ObjectPoolSystem::ToastMessageQueueRoutine() {
    while (true) {
        if (!ToastMessageQueue.empty()) {
            // Takes the oldest toast, at most one each half second, so a burst leaves one by one
            // in order of arrival.
            DismissToast(*ToastMessageQueue.front());
            ToastMessageQueue.pop();
        }
        co_await Seconds{0.5};
    }
}

void ObjectPoolSystem::DismissToast(Node& toast) {
    // Out of the queue, but still in the toasts' window, which it rises out of.
    toast.SetParentKeepingWorld(*Ui().ToastPopupTr->Parent());
    // A step ahead of the next one, which takes its place.
    tween::LocalMoveY(toast, toast.LocalPosition().y + kToastStep, kToastStepSeconds);
    // The dismissed toast has already left the column, so this moves only those still waiting.
    for (Node* waiting : Ui().ToastPopupTr->Children()) {
        tween::LocalMove(*waiting, waiting->LocalPosition() + Vec2{0, kToastStep}, kToastStepSeconds);
    }
    tween::Fade(*toast.Get<Image>(), 0, kToastStepSeconds);
    // Pushed only when the fade is over, since pushing hides it at once.
    tween::Fade(ToastText(toast), 0, kToastStepSeconds).OnComplete([this, &toast] { Push(toast); });
}

void ObjectPoolSystem::BossRewardUiPool(std::string_view, Sprite frameSpr, Sprite ItemSpr, double count,
                                        std::string_view ItemName, Node& tr) {
    RewardFrameUi* tile = Take(BossRewardUiList, IsParked, tr);
    if (!tile) return;
    tile->Frameimg->sprite = frameSpr;
    tile->ItemImg->sprite = ItemSpr;
    tile->CountTxt->Set(fmt::format("{} x{}", ItemName, ChangeMoney(FormatN(count, 0))));
    // Shown last, after its sprites and text have replaced those of its previous use.
    ShowAt(tile->node(), Vec2{1}, Vec2{1});
}

void ObjectPoolSystem::MercenaryEquipIconPool(int itemNum, std::string_view itemKey, Sprite itemImg,
                                              Sprite FrameImg, int Lv, Node& parent, int itemType,
                                              int itemKind) {
    MercenaryEquipIcon* icon = Take(MercenaryEquipIconList, IsParked, parent);
    // With no icon in the list there is nothing to copy, and the call does nothing.
    if (!icon) return;
    icon->ItemNum = itemNum;
    icon->ItemKey = itemKey;
    icon->ItemType = itemType;
    icon->itemKind = static_cast<MercenaryEquipIcon::ItemKind>(itemKind);
    icon->ItemImg->sprite = itemImg;
    icon->FrameImg->sprite = FrameImg;
    icon->LvTxt->Set("Lv." + FormatN(Lv, 0));
    ShowAt(icon->node(), Vec2{1}, Vec2{1});
}

void ObjectPoolSystem::ChatBoxUiPool(std::string_view objName, std::string_view SubString,
                                     std::string_view DescString, bool isMyString) {
    Node* line = TakeNamed(objName, *Ui().chatP->ChatContentTr);
    if (!line) return;
    Node& sender = line->Child(0);
    Node& message = line->Child(1);
    // The player's own lines sit further right: the texts move by 263.9 and the third child by
    // 264, so the parts keep their distance. Both cases set positions, as a recycled line may have
    // been on the other side.
    const float textX = isMyString ? 201 : -62.9f;
    sender.SetLocalPosition({textX, 61.453f});
    message.SetLocalPosition({textX, -61.445f});
    line->Child(2).SetLocalPosition({isMyString ? -210 : -474, -61.445f});
    sender.Get<Text>()->Set(SubString);
    message.Get<Text>()->Set(DescString);
    ShowAt(*line, Vec2{1}, ChatUiScale);
}

void ObjectPoolSystem::CommonUiPool(std::string_view objName, Node& parent) {
    if (Node* piece = TakeNamed(objName, parent)) ShowAt(*piece, Vec2{0}, Vec2{1});
}

// Both steps matter: IsHidden looks at the first and IsParked at the second.
void ObjectPoolSystem::Push(Node& obj) {
    obj.SetActive(false);
    obj.SetParent(*Ui().PushTr);
}

// A piece of that name under `parent`, still hidden so that it is filled before it is shown.
Node* ObjectPoolSystem::TakeNamed(std::string_view objName, Node& parent) {
    const Node* original = nullptr;
    for (Node* piece : EffectList) {
        // Matches part of a name, so asking for "Hit" also finds "BigHit", and the first free
        // match in list order wins. Names in the list shouldn't contain one another unless the
        // pieces are interchangeable.
        if (piece->name.find(objName) == std::string::npos) continue;
        if (IsHidden(*piece)) {
            // It still counts as free until the caller activates it, so that has to happen before
            // the same name is taken again.
            piece->SetParent(parent);
            return piece;
        }
        // Remembers the first busy match as the pattern, used only if the whole list holds no free
        // one. Without a match the result is null.
        if (!original) original = piece;
    }
    if (!original) return nullptr;
    // The original is showing, so its copy may be too. It is made under PushTr and hidden there
    // before it moves to `parent`.
    Node& copy = *EffectList.emplace_back(&Clone(*original, *Ui().PushTr));
    copy.SetActive(false);
    copy.SetParent(parent);
    return &copy;
}
