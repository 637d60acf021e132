#pragma once

#include <queue>

#include "frame/Fwd.h"

class EnemyComponent;
class MercenaryEquipIcon;

namespace Quorvel::qox {
class RewardFrameUi;
class TextThrowEffect;
}  // namespace Quorvel::qox

// Keeps the play screen's short-lived pieces for reuse. An idle piece is parked under PushTr; when none is
// free its list grows by a copy, and no piece is ever destroyed. Reward tiles and gear icons are free while
// parked, all others while hidden.
class ObjectPoolSystem final : public Component {
public:
    // A floating damage number; `Who` is "Player", "PlayerCritical" or "Mercenary".
    void TextPool(std::string_view objName, Vec2 pos, float endingT, double damage, std::string_view Who);
    void TextPool(std::string_view objName, Vec2 pos, float endingT, std::string_view dmgStr,
                  std::string_view Who);
    // Throws one coin.
    void EnemyPool(std::string_view objName = {});
    void Pool(std::string_view objName, Vec2 pos, float leftright, float Scale);
    void MercenaryEffectsPool(std::string_view objName, Vec2 mercenaryPos);
    void ToastMessagePool(std::string_view objName, std::string message, Sprite Imgspr);
    void BossRewardUiPool(std::string_view objName, Sprite frameSpr, Sprite ItemSpr, double count,
                          std::string_view ItemName, Node& tr);
    void MercenaryEquipIconPool(int itemNum, std::string_view itemKey, Sprite itemImg, Sprite FrameImg,
                                int Lv, Node& parent, int itemType, int itemKind);
    void ChatBoxUiPool(std::string_view objName, std::string_view SubString, std::string_view DescString,
                       bool isMyString);
    void CommonUiPool(std::string_view objName, Node& parent);

    void Push(Node& obj);
    void TextPush(Node& obj) { Push(obj); }
    void EnemyPush(Node& obj) { Push(obj); }
    void CommonUiPush(Node& obj) { Push(obj); }
    void SetObjects() {}

    Routine TextShower(TextThrowEffect* txtThrowEffect, float endT);
    Routine EnemyShower(EnemyComponent* coin);
    Routine ShowToastMessage(Node* obj, std::string Message, Image* img, Text* text);
    // Lets the oldest toast leave every half second, for as long as the scene lasts.
    Routine ToastMessageQueueRoutine();

    std::vector<MercenaryEquipIcon*> MercenaryEquipIconList;
    Color PlayerCriticalAtk = Color::Hex(0xff0000);
    Color PlayerNormalAtk = Color::Hex(0xffa3ba);
    Color MercenaryAtk = Color::Hex(0xd4d4d4);
    // Every piece that is taken by name.
    std::vector<Node*> EffectList;
    std::queue<Node*> ToastMessageQueue;
    std::vector<TextThrowEffect*> DmgTextEffetList;
    Vec2 CoinScale{0.5f};
    std::vector<EnemyComponent*> EnemyList;
    std::vector<RewardFrameUi*> BossRewardUiList;
    Vec2 ChatUiScale{1};

private:
    Node* TakeNamed(std::string_view objName, Node& parent);
    void DismissToast(Node& toast);
};
