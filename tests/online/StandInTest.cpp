/*
 * Drives the ad networks and the store that stand in for the real ones, and checks which events
 * the game's listeners get and in what order. The fixture is itself the listener for all three and
 * writes each callback into one list of strings. Time passes only when a test steps the player, so
 * a video can be stopped at a chosen second.
 */
#include <fstream>

#include "base/TempFolder.h"
#include "online/Ads.h"
#include "online/Player.h"
#include "online/Store.h"

namespace online {
namespace {

class StandInTest : public testing::Test,
                    protected RewardedVideoListener,
                    protected PlacementListener,
                    protected StoreListener {
protected:
    StandInTest() { Restart(); }

    // Replacing the player destroys the old one first, as if the game had closed, while the folder
    // keeps what was saved. Listeners and the services pointer belong to the old player, so they
    // are set anew before the store starts.
    void Restart() {
        player.emplace(Config(folder.Path()));
        services = &player->services;
        services->GetRewardedVideoNetwork().SetListener(this);
        services->GetPlacementNetwork().SetListener(this);
        services->GetStore().SetListener(this);
        services->GetStore().Initialize({"pack"});
    }

    std::vector<std::string> EventsWithin(double seconds) {
        player->Wait(seconds);
        // Takes the events and leaves the list empty, so each check sees only what came since the
        // last one.
        return std::exchange(events, {});
    }

    void OnAdFailedToLoad() override { events.push_back("no ad"); }
    void OnAdRewarded() override { events.push_back("rewarded"); }
    void OnAdClosed() override { events.push_back("closed"); }
    void OnAdsDidFinish(const std::string&, ShowResult result) override {
        // The cast makes the result an index, so the words must keep the order of ShowResult's
        // values.
        events.push_back(std::array{"failed", "skipped", "finished"}[static_cast<int>(result)]);
    }
    void OnInitialized() override {}
    void OnInitializeFailed(const std::string& reason) override { ADD_FAILURE() << reason; }
    void OnPurchaseFailed(const std::string&, const std::string& reason) override {
        events.push_back(reason);
    }
    void ProcessPurchase(const Purchase& purchase) override {
        EXPECT_EQ(purchase.productId, "pack");
        events.push_back(purchase.transactionId);
    }

    tests::TempFolder folder;
    std::optional<Player> player;
    Services* services = nullptr;
    std::vector<std::string> events;
};

TEST_F(StandInTest, ALoadedVideoRewardsOnceAndOnlyAtItsEnd) {
    RewardedVideoNetwork& network = services->GetRewardedVideoNetwork();
    const auto play = [&] {
        network.LoadAd("unit");
        player->Wait();
        network.Show();
        // Stops one second short of the end, so that the caller can choose to close the video or
        // let it finish.
        return EventsWithin(AdVideo::kSeconds - 1);
    };
    EXPECT_THAT(play(), IsEmpty());
    services->GetAdVideo().Close();
    EXPECT_THAT(EventsWithin(10), ElementsAre("closed"));

    play();
    EXPECT_THAT(EventsWithin(1), ElementsAre("rewarded", "closed"));
    // Neither closing a video that has ended nor showing one without a new load may produce an
    // event.
    services->GetAdVideo().Close();
    network.Show();
    EXPECT_THAT(EventsWithin(10), IsEmpty());

    services->SetOutage(true);
    EXPECT_THAT(play(), ElementsAre("no ad"));
}

TEST_F(StandInTest, EveryShowOfAPlacementEndsInOneResult) {
    PlacementNetwork& network = services->GetPlacementNetwork();
    network.Initialize("game");
    network.Show("rewardedVideo");
    services->GetAdVideo().Close();
    network.Show("rewardedVideo");
    // Shown while the second video still plays, so it fails at once and its result comes before
    // that video's "finished".
    network.Show("rewardedVideo");
    EXPECT_THAT(EventsWithin(10), ElementsAre("skipped", "failed", "finished"));

    services->SetOutage(true);
    network.Show("rewardedVideo");
    EXPECT_THAT(EventsWithin(10), ElementsAre("failed"));
}

TEST_F(StandInTest, APurchaseIsDeliveredAtEachStartUntilItIsConfirmed) {
    for (int i = 0; i < 2; ++i) {
        services->GetStore().InitiatePurchase("pack");
        services->GetPurchaseSheet().Buy();
        // A second press on the same sheet must not buy again: two rounds with two presses each
        // give two purchases.
        services->GetPurchaseSheet().Buy();
    }
    const auto bought = EventsWithin(1);
    ASSERT_EQ(bought.size(), 2u);
    // Two purchases of one product need different transaction ids, or confirming one would confirm
    // both.
    EXPECT_NE(bought[0], bought[1]);

    services->GetStore().Confirm(bought[0]);
    // The frame after the first confirmation lets it take effect; the second gets none before the
    // restart, so it must be delivered again.
    player->Wait();
    // The game dies within the frame, perhaps before its commit.
    services->GetStore().Confirm(bought[1]);
    Restart();
    EXPECT_THAT(EventsWithin(1), ElementsAre(bought[1]));
}

TEST_F(StandInTest, AFailedPurchaseLeavesNothingToDeliver) {
    Store& store = services->GetStore();
    store.InitiatePurchase("unknown");
    store.InitiatePurchase("pack");
    services->GetPurchaseSheet().Cancel();
    store.InitiatePurchase("pack");
    // The outage begins after the sheet is open, so it is the purchase itself that fails.
    services->SetOutage(true);
    services->GetPurchaseSheet().Buy();
    EXPECT_THAT(EventsWithin(1), ElementsAre("ProductUnavailable", "UserCancelled", "PurchasingUnavailable"));
    // A receipt that a kill cut short while it was written.
    const std::filesystem::path draft = folder.Path() / "Purchases" / "1f.receipt.draft";
    // The folder may not exist yet, as no purchase has succeeded in this test.
    std::filesystem::create_directories(draft.parent_path());
    std::ofstream(draft) << "pa";
    Restart();
    EXPECT_THAT(EventsWithin(1), IsEmpty());
    // The start must remove the draft as well as not deliver it.
    EXPECT_FALSE(std::filesystem::exists(draft));
}

}  // namespace
}  // namespace online
