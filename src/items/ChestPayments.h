#pragma once

#include "items/ChestKind.h"

namespace Quorvel::qox {

// One column of the chest panel: the chest of the current kind and mode that is paid for in one way. The
// three ways differ in what they show as the cost and in how they collect it.
class ChestPayment : public Component {
public:
    using ItemKind = ChestKind;

    void SetComponent() { ButtonAddClickOne(); }
    void SetButton() { GetB->onClick.Clear(); }
    void ButtonAddClickOne() { Offer(false); }
    void ButtonAddClickThree() { Offer(true); }
    void SetBox(const std::string& key);
    void OnClickOneGetButton() { Open(false); }
    void OnClickThreeGetButton() { Open(true); }

    ItemKind itemKind = ItemKind::Equip;
    Text* TitleTxt = nullptr;
    Image* ChestImg = nullptr;
    Button* GetB = nullptr;

protected:
    ChestPayment(const char* keyWord, bool hasStockLimit)
        : keyWord_(keyWord), hasStockLimit_(hasStockLimit) {}

private:
    virtual void ShowCost(const Dravik_ChestBox& chest) = 0;
    // Takes the cost, or tells the player why it cannot.
    virtual bool Collect(const Dravik_ChestBox& chest) = 0;

    std::string KeyOf(bool repeats) const;
    void Offer(bool repeats);
    void Open(bool repeats);

    const char* keyWord_;
    bool hasStockLimit_;
};

// Costs a wait, which a video shortens.
class FreeTimeComponent final : public ChestPayment {
public:
    FreeTimeComponent() : ChestPayment("Time", true) {}

    void LateUpdate() override;

    Text* TimeTxt = nullptr;
    // Shown while the chest waits, and once it is ready.
    Node* WaitingMark = nullptr;
    Node* ReadyMark = nullptr;

    // Spare: nothing uses these yet.
    float TimeLeft = 0;

private:
    static float SecondsLeft(const std::string& key);

    void ShowCost(const Dravik_ChestBox& chest) override;
    bool Collect(const Dravik_ChestBox& chest) override;

    std::string shownKey_;
};

// Costs the price of the chest's row.
class PricedChestPayment : public ChestPayment {
public:
    Text* PriceTxt = nullptr;
    double Price = 0;

protected:
    using ChestPayment::ChestPayment;

private:
    void ShowCost(const Dravik_ChestBox& chest) override;
};

class PointGetComponent final : public PricedChestPayment {
public:
    PointGetComponent() : PricedChestPayment("Point", true) {}

private:
    bool Collect(const Dravik_ChestBox& chest) override;
};

class CashGetComponent final : public PricedChestPayment {
public:
    CashGetComponent() : PricedChestPayment("Cash", false) {}

private:
    bool Collect(const Dravik_ChestBox& chest) override;
};

// Takes that many points of the kind, or shows the refusal.
bool PayPoints(ChestKind kind, double price);

}  // namespace Quorvel::qox
