/*
 * Buys packs through the store and checks that each payment is granted once, even when the game is
 * killed before or after it hears of it. A payment leaves a receipt file in the test's folder
 * until the game has granted it, and a later start picks up what is left.
 */
#include "data/DesignData.h"
#include "items/InAppSystem.h"
#include "screens/menus/ShopP.h"
#include "support/GameTest.h"

namespace {

class PurchaseTest : public GameTest {
protected:
    online::Services& Services() { return game.Game().GetHost().services; }
    // The player pays, and the game has yet to hear of it.
    void PayFor(const std::string& productId) {
        // The purchase has to be started first, since that opens the sheet on which Buy pays. No
        // frame runs here, so the caller decides how far the game gets.
        Services().GetStore().InitiatePurchase(productId);
        Services().GetPurchaseSheet().Buy();
    }
    int UnconfirmedCount() const {
        return std::ranges::count_if(std::filesystem::recursive_directory_iterator(folder.Path()),
                                     [](const auto& file) { return file.path().extension() == ".receipt"; });
    }
    void StartAgain() {
        game.Restart();
        game.SignIn();
    }
    static const Dravik_ChargeShop& Pack() { return Dravik_ChargeShop::At(0); }
};

TEST_F(PurchaseTest, IsGrantedOnceWhereverTheGameIsKilled) {
    StartVeteran();
    int bought = 0;
    for (const int framesBeforeKill : {0, 1, 2}) {
        PayFor(Pack().GoogleCode.str());
        for (int i = 0; i < framesBeforeKill; ++i) game.Step();
        StartAgain();
        // The balance adds up over the rounds: with 100 diamonds a pack, 100, 200 and 300.
        EXPECT_EQ(game.Saved("PlayerData")["Cash"], ++bought * Pack().AddGoods);
        EXPECT_EQ(UnconfirmedCount(), 0);
    }
    EXPECT_GT(Player().CurrentVipExp + Player().VipLv, 0);
}

TEST_F(PurchaseTest, DeliveredTwiceIsGrantedOnce) {
    StartVeteran();
    // Both deliveries carry the same second value, 1f, and a restart lies between them, so the
    // record of the grant must outlast the session.
    const online::Purchase purchase{Pack().GoogleCode.str(), "1f"};
    Play().inAppSystem->ProcessPurchase(purchase);
    StartAgain();
    Play().inAppSystem->ProcessPurchase(purchase);
    EXPECT_EQ(Player().Cash, Pack().AddGoods);
}

TEST_F(PurchaseTest, OfAnUnknownProductWaitsForAVersionThatKnowsIt) {
    StartVeteran();
    PayFor(Pack().GoogleCode.str());
    // The paid code now matches no row. The restart below makes the tables anew, and the waiting
    // receipt can be granted.
    data::EditTable<Dravik_ChargeShop>([](auto& rows) { rows[0].GoogleCode = "renamed"; });
    game.Wait(1);
    EXPECT_EQ(Player().Cash, 0);
    EXPECT_EQ(UnconfirmedCount(), 1);
    StartAgain();
    EXPECT_EQ(Player().Cash, Pack().AddGoods);
}

TEST_F(PurchaseTest, CardsStandInTheirSortOrder) {
    data::EditTable<Dravik_ChargeShop>([](auto& rows) {
        rows.resize(3);
        // Rows 0, 1 and 2 get the places 2, 0 and 1, so cards left in table order would fail.
        for (auto& row : rows) row.Sort = std::array{2, 0, 1}[row.Index];
    });
    StartVeteran();
    for (const CashBoxUi* card : Ui().shopP->CashBoxUiList)
        EXPECT_EQ(card->node().SiblingIndex(), card->Sort);
}

}  // namespace
