#pragma once

#include "battle/CalculatorSystem.h"
#include "data/DesignData.h"
#include "items/BossRewardUi.h"
#include "support/GameTest.h"
#include "ui/AnnounceBoxUi.h"

// Steps that the tests of mercenaries, pets and artifacts share. They set every table number they rely on.
class CollectionTest : public GameTest {
protected:
    // Expects the message box to show this text, and closes it.
    void Dismiss(std::string_view text) {
        game.Expect("AnnounceTxt", text);
        game.Click(Ui().announceBoxUi->CheckB->node());
    }

    void DismissMessage(std::string_view key, double amount = 0) {
        std::string text = Dravik_PublicData::Text(key).str();
        if (const std::size_t at = text.find("@n"); at != text.npos) text.replace(at, 2, ChangeMoney(amount));
        Dismiss(text);
    }

    // A level button at its cap says so where its price stood, without the currency's picture.
    static void ExpectCapInsteadOfPrice(const Text& price) {
        EXPECT_EQ(price.Get(), Dravik_PublicData::Text("Text_MaxLevel"));
        for (const Node* beside : price.node().Parent()->Children()) {
            if (beside != &price.node()) {
                EXPECT_FALSE(beside->IsShown());
            }
        }
    }

    // Buys one draw of the chest that is on offer.
    void Draw() {
        game.Click("CashGetComponent/GetB");
        game.Wait(3);
        game.Click("BossRewardUi/OkB");
    }

    void Restart() {
        game.Restart();
        game.SignIn();
    }

    // What a hit of the first mercenary deals, which must be what the formula gives now.
    static double Damage() {
        const double cached = Play().MercenaryAtkCalList.at(0).MercenaryTotalAtk;
        EXPECT_DOUBLE_EQ(cached, Calculator().TotalMercenaryAtk(0));
        return cached;
    }

    // A stage whose monster outlives the test, so that no kill pays points or opens a popup.
    void StartRich(Json player = Json::object()) {
        player.update({{"CurrentStage", 1491}, {"HighestStage", 1491}, {"Cash", 1e6}});
        StartVeteran(player);
    }
};
