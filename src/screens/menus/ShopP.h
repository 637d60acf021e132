#pragma once

#include <array>

#include "frame/Fwd.h"

// The card of one row of Dravik_ItemBox.
class ItemBoxUi final : public Component {
public:
    enum class BoxType { Low, Medium, High };
    enum class GoodsKind { Free, Coin, Cash };

    void SetTextInfo(int boxnum);
    void SetEffect(int sprNum) { OnEffect(sprNum); }
    void OnEffect(int effectNum);

    // By effect number.
    std::array<Node*, 3> Glow{};
    std::array<Node*, 3> Star{};
    Text* NameTxt = nullptr;
    Text* CountTxt = nullptr;
    Text* Pricetxt = nullptr;
    Button* GetB = nullptr;
    Image* BoxImg = nullptr;
    int BoxNum = 0;
    BoxType boxType{};
    GoodsKind goodsKind{};

    // Spare: nothing uses these yet.
    std::vector<Text*> GradeTxt;
    Node* NewIcon = nullptr;
};

// The card of one diamond pack; ShopSystem fills it.
class CashBoxUi final : public Component {
public:
    Image* img = nullptr;
    Button* Btn = nullptr;
    Text* SubTxt = nullptr;
    Text* PriceTxt = nullptr;
    Text* DiscountTxt = nullptr;
    int idNum = 0;
    std::string GoogleCode;
    std::string OneStoreCode;
    int Sort = 0;
    int AddGoods = 0;
    int GoodsKind = 0;
};

class InterestBoxUi final : public Component {};

// The shop: the VIP bar above eight pages. Only the diamond packs are for sale so far; the package page is
// empty, and the six box pages show cards that cannot be bought yet.
class ShopP final : public Component {
public:
    enum Kind { Artifact, Mercenary, Equip, Rune, BuffCard, Pet, kKindCount };

    // The page of one kind of box, with its four card lists.
    struct BoxPage {
        Node* RulletP = nullptr;
        Node* Grid = nullptr;
        Node* FreeBoxTr = nullptr;
        Node* CoinBoxTr = nullptr;
        Node* CashBoxTr = nullptr;
        Node* Cash10BoxTr = nullptr;
        // Of the first free card.
        Text* FreeTimeLeftTxt = nullptr;
        Button* FreeBoxTrBtn = nullptr;
    };

    // Raises the VIP level as far as the experience and the table allow, and draws the bar.
    void SetSlider();

    void PanelChanger(Node& Activeobj);
    void InitShopP();
    void OnClickOffShopP();
    void OnClickPackageP() { PanelChanger(*PackageP); }
    void OnClickCashshopP() { PanelChanger(*PointCashShopP); }
    void OnClickArtifactP() { ShowBoxPage(Artifact); }
    void OnClickMercenaryP() { ShowBoxPage(Mercenary); }
    void OnClickEquipP() { ShowBoxPage(Equip); }
    void OnClickRuneP() { ShowBoxPage(Rune); }
    void OnClickBuffCardP() { ShowBoxPage(BuffCard); }
    void OnClickPetP() { ShowBoxPage(Pet); }

    void OnClickRefreshArtifactCoin() {}
    void OnClickRefreshMercenaryCoin() {}
    void OnClickRefreshEquipCoin() {}
    void OnClickRefreshRuneCoin() { CheckRefreshTicket(); }
    void OnClickRefreshBuffCardCoin() {}
    void OnClickRefreshArtifactCash() { CheckRefreshTicket(); }
    void OnClickRefreshMercenaryCash() { CheckRefreshTicket(); }
    void OnClickRefreshEquipCash() { CheckRefreshTicket(); }
    void OnClickRefreshRuneCash() { CheckRefreshTicket(); }
    void OnClickRefreshBuffCardCash() { CheckRefreshTicket(); }

    // Draws the VIP bar, and makes the box cards the first time.
    void SetTotalShopP();
    void DistributeBoxes();
    void ButtonAdder(int boxnum);
    void CashingUpdateBox();
    void GetTimer(float time, Button& button, Text& txt, double price);
    Routine CheckTimer();
    Routine GiveItemTenRoutine(std::string str, int boxnum, int boxtype);

    void OnClickGetB(int /*boxnum*/) {}
    void SetArtifactPUi() {}
    void SetMercenaryPUi() {}
    void SetEquipPUi() {}
    void SetRunePUi() {}
    void SetBuffCardPUi() {}

    Node* MainShopBNewIcon = nullptr;
    Slider* VipSlider = nullptr;
    Text* CurrentVipLvTxt = nullptr;
    Text* StartVipExpTxt = nullptr;
    Text* MaxVipExpTxt = nullptr;
    Node* ShopPanel = nullptr;
    Node* PackageP = nullptr;
    Node* PointCashShopP = nullptr;
    Node* CashBuyTr = nullptr;
    std::array<BoxPage, kKindCount> BoxPages;
    std::vector<ItemBoxUi*> ItemBoxUiList;
    std::vector<CashBoxUi*> CashBoxUiList;
    Seconds HalfSec{0.3};
    // Emitted with the page that has just been shown.
    Signal<Node&> onPageChanged;

    // Spare: nothing uses these yet.
    Node *PackageBNewIcon{}, *CashBNewIcon{}, *ArtifactbNewIcon{}, *MercenaryBNewIcon{}, *EquipmentBNewIcon{},
        *RuneBNewIcon{}, *BuffcardNewIcon{}, *PetBNewIcon{}, *CashGrid{}, *GetInterestTr{}, *PointBuyTr{};
    std::vector<Sprite> BoxSprs;

private:
    void AddCard();
    Node* ListFor(const ItemBoxUi& card);
    void ShowBoxPage(Kind kind) { PanelChanger(*BoxPages[kind].RulletP); }
    void CheckRefreshTicket();
};
