/*
 * Checks the behaviour that players rely on, from sign-in and storage to boards, mail, coupons,
 * claims and chat, by driving the game's client against a real service. The ContractTest cases run
 * once with the service embedded and once behind a loopback server; Install hides the difference
 * by giving each player a folder and a configuration for the current hosting. The plain tests at
 * the end cover what only one hosting has, such as a server restart.
 */
#include <set>

#include "base/TempFolder.h"
#include "online/Player.h"
#include "support/LoopbackServer.h"

namespace online {
namespace {

namespace fs = std::filesystem;
using tests::OperatorCoupon;
using tests::OperatorMail;

// Embedded runs the service on a database file in the game's own data folder; Hosted reaches it
// through a loopback server.
enum class Hosting { Embedded, Hosted };

// What holds however the service is hosted.
class ContractTest : public testing::TestWithParam<Hosting> {
protected:
    // The members are initialized before this body runs, so the database path is ready for Serve.
    // An empty server is what marks the embedded case for the rest of the tests.
    ContractTest() {
        if (GetParam() == Hosting::Hosted) Serve();
    }

    // Without rate limits: some cases here ask more at once than a game would.
    void Serve(int port = 0) {
        // emplace destroys the old server before it starts the next, so a call with the old port
        // restarts the service on the same port and database.
        server.emplace(database, port,
                       std::vector<std::string>{"--address-rate", "0", "--account-rate", "0"});
    }

    // Embedded installs share a service by linking to one database.
    ServicesConfig Install(const std::string& name) {
        const fs::path dataDir = folder.Path() / name;
        if (server) return Config(dataDir, server->Url());
        // create_directory is true only for a new folder, so a second Install with the same name
        // keeps the link and the account's files. The link may be made before the database exists,
        // as a symlink needs no target.
        if (fs::create_directory(dataDir)) fs::create_symlink(database, dataDir / "Service.db");
        return Config(dataDir);
    }

    static std::vector<std::string> Rows(const Answer& answer, const char* list, const char* left,
                                         const char* right) {
        std::vector<std::string> rows;
        for (const Dictionary& row : answer.dictionary.List(list))
            rows.push_back(row.Text(left) + " " + row.Text(right));
        return rows;
    }

    // Names the two 갑 and 을, sends 갑 a mail of 30 diamonds, adds the coupon OPEN of 500 equipment points,
    // and gives the mail's uid.
    std::string SendMailAndCoupon(Player& a, Player& b) {
        a.Register("갑");
        b.Register("을");
        EXPECT_TRUE(OperatorMail(database, "갑", "CashFree", "30", "선물"));
        EXPECT_TRUE(OperatorCoupon(database, "OPEN", "EquipPoint", "500"));
        return a.Ask(&Backend::ListMail).dictionary.List("item").at(0).Text("uid");
    }

    // The server is declared after the folder, so it stops before the folder is removed.
    tests::TempFolder folder;
    fs::path database = folder.Path() / "Service.db";
    std::optional<tests::LoopbackServer> server;
    const base::Settings::Boards boards = Config({}).settings.boards;
};

INSTANTIATE_TEST_SUITE_P(, ContractTest, testing::Values(Hosting::Embedded, Hosting::Hosted),
                         [](const auto& info) {
                             return info.param == Hosting::Hosted ? "Hosted" : "Embedded";
                         });

TEST_P(ContractTest, OnlyTheVersionIsOpenWithoutSignIn) {
    Player player(Install("a"));
    EXPECT_EQ(player.Ask(&Backend::StorageLoad, "Version").dictionary.Text("value"),
              Config({}).settings.version);
    EXPECT_EQ(player.Ask(&Backend::StorageLoad, "FirstStart").state, kStateFailure);
    EXPECT_EQ(player.Ask(&Backend::ServerTime).state, kStateFailure);

    ASSERT_TRUE(player.SignIn());
    EXPECT_TRUE(player.Ask(&Backend::AccessEvent).dictionary.Integer("server_timestamp"));
    // The version can be read without a sign-in, yet a player's save to it fails even after one.
    EXPECT_EQ(player.Ask(&Backend::StorageSave, "Version", "9", false).state, kStateFailure);

    player.identity.SignOut();
    EXPECT_EQ(player.Ask(&Backend::ServerTime).state, kStateFailure);
}

TEST_P(ContractTest, AnInstallReturnsToItsAccountAndWhatItSentAsItQuit) {
    std::string key;
    {
        Player player(Install("a"));
        ASSERT_TRUE(player.SignIn());
        key = player.FirstStartKey();
        EXPECT_TRUE(player.Ask(&Backend::StorageLoad, key).NotFound());
        // The quote, semicolon and dashes would break an SQL statement put together by pasting;
        // the name must come back letter for letter.
        player.backend.SetNickname("용사'; --");
        // The player is destroyed without waiting for this save or the next. Both must still reach
        // the service, while this callback must not run. JSON escapes each quote to two bytes, so
        // the 500,000 letters take about 1,000,000 in the request.
        player.backend.StorageSave("Items", std::string(500'000, '"'), true, [](const Answer&) { FAIL(); });
        player.backend.StorageSave(key, "1", true, nullptr);
    }
    Player player(Install("a"));
    ASSERT_TRUE(player.SignIn());
    EXPECT_EQ(player.FirstStartKey(), key);
    EXPECT_EQ(player.Ask(&Backend::StorageLoad, key).dictionary.Text("nickname"), "용사'; --");
    EXPECT_EQ(player.Ask(&Backend::StorageLoad, "Items").dictionary.Text("value").size(), 500'000u);

    EXPECT_EQ(fs::status(folder.Path() / "a/Secret.key").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    // The write-ahead log is searched too, since recent writes may not be in the main file yet.
    EXPECT_EQ((folder.Read("Service.db") + folder.Read("Service.db-wal")).find(player.identity.IdToken()),
              std::string::npos);
}

TEST_P(ContractTest, ClaimingAnothersIdReachesNothingOfTheirs) {
    Player victim(Install("a")), thief(Install("b"));
    victim.Register("victim");
    thief.Register("thief");
    ASSERT_TRUE(OperatorMail(database, "victim", "Coin", "5", "hello"));
    const std::string uid = victim.Ask(&Backend::ListMail).dictionary.List("item").at(0).Text("uid");

    // The service must go by the sign-in and not by the id that the client states: the load finds
    // nothing, and the save leaves the victim's value at 1.
    thief.backend.SetUserId(victim.identity.CurrentUserId());
    EXPECT_TRUE(thief.Ask(&Backend::StorageLoad, victim.FirstStartKey()).NotFound());
    thief.Ask(&Backend::StorageSave, victim.FirstStartKey(), "stolen", false);
    EXPECT_THAT(thief.Ask(&Backend::ListMail).dictionary.List("item"), IsEmpty());
    EXPECT_TRUE(thief.Ask(&Backend::UseMail, uid, "").NotFound());

    EXPECT_EQ(victim.Ask(&Backend::StorageLoad, victim.FirstStartKey()).dictionary.Text("value"), "1");
    EXPECT_TRUE(victim.Ask(&Backend::UseMail, uid, "").Succeeded());
}

TEST_P(ContractTest, OnlyTheEmbeddedServiceHasTheDeveloperAccount) {
    Player player(Install("a"));
    player.identity.SignInAsDeveloper();
    // Not found means that the developer is signed in and merely has no such record. On the hosted
    // service the request fails outright, as after no sign-in.
    EXPECT_EQ(player.Ask(&Backend::StorageLoad, player.FirstStartKey()).state,
              server ? kStateFailure : kStateNotFound);
}

TEST_P(ContractTest, TimeIsKoreanAndOnlyTheEmbeddedClockCanBeSet) {
    ServicesConfig config = Install("a");
    const base::DateTime set(2001, 3, 10, 8, 59, 59);
    config.clock = [&] { return set.AddSeconds(0.5); };
    Player player(config);
    ASSERT_TRUE(player.SignIn());
    const auto date = base::DateTime::Parse(player.Ask(&Backend::ServerTime).dictionary.Text("date")).value();
    if (server) {
        // Korean time is nine hours ahead, 9 x 3600 = 32400 seconds, with 600 allowed either way.
        // The clock set above has no effect on this branch.
        EXPECT_NEAR(date.SecondsSince(base::DateTime::UtcNow()), 9 * 3600, 600);
    } else {
        EXPECT_EQ(date, set);
    }
}

TEST_P(ContractTest, BoardsKeepTheBestScoreAndRankTiesByArrival) {
    Player a(Install("a")), b(Install("b"));
    a.Register("Ann");
    b.Register("Bob");
    const std::string board = boards.highestStage;
    const auto top = [&](int limit) {
        return Rows(a.Ask(&Backend::TopList, board, limit), "list", "nickname", "score");
    };
    EXPECT_TRUE(a.Ask(&Backend::PersonalRank, board).NotFound());

    // Ann records 10, Bob 30, then Ann 30. Bob came to 30 first, so he leads the tie, and his
    // second 30 does not cost him the place. His 20 leaves the best score alone, though the list
    // then shows him as Rob. The 99 goes to another board and must not appear here.
    a.Ask(&Backend::RecordScore, board, 10, "label");
    b.Ask(&Backend::RecordScore, board, 30, "label");
    a.Ask(&Backend::RecordScore, board, 30, "label");
    b.Ask(&Backend::RecordScore, board, 30, "label");
    b.backend.SetNickname("Rob");
    b.Ask(&Backend::RecordScore, board, 20, "label");
    a.Ask(&Backend::RecordScore, boards.loginDays, 99, "label");

    EXPECT_THAT(top(50), ElementsAre("Rob 30", "Ann 30"));
    EXPECT_THAT(top(1), ElementsAre("Rob 30"));
    EXPECT_EQ(a.Ask(&Backend::PersonalRank, board).dictionary.Integer("ranking"), 2);
    EXPECT_EQ(b.Ask(&Backend::PersonalRank, board).dictionary.Integer("ranking"), 1);
}

TEST_P(ContractTest, MailAndCouponsPayOnce) {
    Player a(Install("a")), b(Install("b"));
    a.Register("쌍둥이");
    ASSERT_TRUE(OperatorMail(database, "쌍둥이", "CashFree", "30", "선물"));
    // The second account takes the same name only after the first mail is sent. From here on the
    // name fits two accounts, so mail by name is refused and the user id has to be given.
    b.Register("쌍둥이");
    EXPECT_FALSE(OperatorMail(database, "쌍둥이", "Coin", "1", "which of the two?"));
    EXPECT_FALSE(OperatorMail(database, "nobody", "Coin", "1", "lost"));
    ASSERT_TRUE(OperatorMail(database, a.identity.CurrentUserId(), "Coin", "7", "by id"));

    const Answer listing = a.Ask(&Backend::ListMail);
    ASSERT_THAT(Rows(listing, "item", "message", "item_code"), ElementsAre("선물 CashFree", "by id Coin"));
    const std::string uid = listing.dictionary.List("item")[0].Text("uid");
    EXPECT_EQ(a.Ask(&Backend::UseMail, uid, "").dictionary.Text("item_count"), "30");
    EXPECT_TRUE(a.Ask(&Backend::UseMail, uid, "").NotFound());
    EXPECT_EQ(a.Ask(&Backend::ListMail).dictionary.List("item").size(), 1u);

    EXPECT_TRUE(a.Ask(&Backend::UseCoupon, "OPEN", "").NotFound());
    // A coupon that pays 0 is refused, and so is a second coupon under a code already in use.
    EXPECT_FALSE(OperatorCoupon(database, "OPEN", "EquipPoint", "0"));
    ASSERT_TRUE(OperatorCoupon(database, "OPEN", "EquipPoint", "500"));
    EXPECT_FALSE(OperatorCoupon(database, "OPEN", "Coin", "1"));
    for (Player* player : {&a, &b}) {
        EXPECT_EQ(player->Ask(&Backend::UseCoupon, "OPEN", "").dictionary.Text("item_code"), "EquipPoint");
        EXPECT_TRUE(player->Ask(&Backend::UseCoupon, "OPEN", "").NotFound());
    }
}

TEST_P(ContractTest, AClaimIsAnsweredWithItsRewardHoweverOftenAndOnlyForItsOwnUse) {
    Player a(Install("a")), b(Install("b"));
    const std::string uid = SendMailAndCoupon(a, b);
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(a.Ask(&Backend::UseMail, uid, "one").dictionary.Text("item_count"), "30");
        EXPECT_EQ(a.Ask(&Backend::UseCoupon, "OPEN", "two").dictionary.Text("item_count"), "500");
        // The claims are kept with the service's data, not in its memory.
        if (server && round == 1) Serve(server->Port());
    }
    EXPECT_TRUE(a.Ask(&Backend::UseMail, uid, "three").NotFound());
    EXPECT_TRUE(a.Ask(&Backend::UseMail, uid, "").NotFound());
    // A claim id belongs to one account and one use: "one" went to a's mail, so it opens neither
    // the coupon for a nor the mail for b. b may still use the id "two" for its own coupon.
    EXPECT_TRUE(a.Ask(&Backend::UseCoupon, "OPEN", "one").NotFound());
    EXPECT_TRUE(b.Ask(&Backend::UseMail, uid, "one").NotFound());
    EXPECT_EQ(b.Ask(&Backend::UseCoupon, "OPEN", "two").dictionary.Text("item_count"), "500");
    EXPECT_TRUE(b.Ask(&Backend::UseCoupon, "OPEN", "").NotFound());
}

// Until the game confirms a claim, the service lists it with its reward; once confirmed it is settled.
TEST_P(ContractTest, GrantedClaimsAreListedUntilConfirmedAndThenAnsweredNoMore) {
    Player a(Install("a")), b(Install("b"));
    const std::string uid = SendMailAndCoupon(a, b);
    a.Ask(&Backend::UseMail, uid, "one");
    a.Ask(&Backend::UseCoupon, "OPEN", "two");
    const auto listed = [](Player& player) {
        std::vector<std::string> rows;
        for (const Dictionary& claim : player.Ask(&Backend::ListClaims).dictionary.List("claims")) {
            rows.push_back(claim.Text("claim") + " " + claim.Text("kind") + " " + claim.Text("item_code") +
                           " " + claim.Text("item_count"));
        }
        return rows;
    };
    EXPECT_THAT(listed(a), ElementsAre("one mail CashFree 30", "two coupon EquipPoint 500"));
    EXPECT_EQ(a.Ask(&Backend::ListClaims).dictionary.List("claims").at(1).Text("target"), "OPEN");

    // Another's confirmation reaches nothing of a's.
    EXPECT_TRUE(b.Ask(&Backend::ConfirmClaims, std::vector<std::string>{"one", "two"}).Succeeded());
    EXPECT_THAT(listed(a), ElementsAre("one mail CashFree 30", "two coupon EquipPoint 500"));
    // An unknown claim is passed over, and the known one beside it is still settled.
    EXPECT_TRUE(a.Ask(&Backend::ConfirmClaims, std::vector<std::string>{"one", "unknown"}).Succeeded());
    EXPECT_THAT(listed(a), ElementsAre("two coupon EquipPoint 500"));
    EXPECT_TRUE(a.Ask(&Backend::UseMail, uid, "one").NotFound());
    EXPECT_EQ(a.Ask(&Backend::UseCoupon, "OPEN", "two").dictionary.Text("item_count"), "500");
    // One request may confirm up to 100 claims; with 101 it fails.
    EXPECT_TRUE(a.Ask(&Backend::ConfirmClaims, std::vector<std::string>(100, "x")).Succeeded());
    EXPECT_FALSE(a.Ask(&Backend::ConfirmClaims, std::vector<std::string>(101, "x")).Succeeded());
}

TEST_P(ContractTest, AnOutageFailsRequestsWithoutEffectAndPasses) {
    Player player(Install("a"));
    player.services.SetOutage(true);
    EXPECT_FALSE(player.SignIn());
    player.services.SetOutage(false);
    ASSERT_TRUE(player.SignIn());

    player.services.SetOutage(true);
    EXPECT_EQ(player.Ask(&Backend::StorageLoad, "key").state, kStateFailure);
    EXPECT_EQ(player.Ask(&Backend::StorageSave, "key", "value", true).state, kStateFailure);
    player.services.SetOutage(false);
    // Not found shows that the save made during the outage was neither applied nor kept to be sent
    // later.
    EXPECT_TRUE(player.Ask(&Backend::StorageLoad, "key").NotFound());
}

TEST_P(ContractTest, ASlowServiceAnswersLateOrFailsAtTheTimeLimit) {
    Player player(Install("a"));
    std::vector<std::string> states;
    // The delay is fixed when a request is sent, so setting 3 leaves the first request at 60. At
    // 2.5 s neither is answered, and at 3.5 s the second is. By 15.5 s the first has failed at the
    // time limit, and at 75.5 s its late answer must not have arrived as a third state.
    for (const double latency : {60, 3}) {
        player.services.SetLatency(latency);
        player.backend.StorageLoad("Version", [&](const Answer& answer) { states.push_back(answer.state); });
    }
    player.Wait(2.5);
    EXPECT_THAT(states, IsEmpty());
    player.Wait(1);
    EXPECT_THAT(states, ElementsAre(kStateSuccess));
    player.Wait(12);
    EXPECT_THAT(states, ElementsAre(kStateSuccess, kStateFailure));
    player.Wait(60);
    EXPECT_EQ(states.size(), 2u);
}

TEST_P(ContractTest, ChatKeepsHistoryAndCountsSubscribers) {
    {
        Player player(Install("a"));
        player.Register("Ann");
        player.JoinChat();
        EXPECT_FALSE(player.chat->Publish("Ch1", std::string(ChatClient::kMaxMessageBytes + 1, 'x')));
        for (int i = 1; i <= 110; ++i) player.chat->Publish("Ch1", std::to_string(i));
        player.chat->Publish("Ch2", "bad \xff byte");
        player.Wait(1);
        // The joined line and 110 messages make 111. The message that was too long left no line,
        // and the one to Ch2 is not heard because only Ch1 is joined.
        EXPECT_EQ(player.TakeTranscript().size(), 111u);
    }
    Player player(Install("b"));
    player.Register("Bob");
    player.JoinChat();
    const auto lines = player.TakeTranscript();
    // A newcomer gets the last 10 of the 110 messages, 101 to 110, after the joined line, which
    // makes 11.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[1], "other: 101");

    // Bob leaves Ch1 and Ann's player is gone, so Ch1 counts 0 and Ch2 counts 1. The byte that is
    // not valid UTF-8 comes back as the replacement character.
    player.chat->Unsubscribe({"Ch1", "Ch2"});
    player.chat->Subscribe("Ch2", 10, ChatClient::kWholeHistory);
    std::vector<int> counts;
    player.chat->CountSubscribers({"Ch1", "Ch2"}, [&](const std::vector<int>& answer) { counts = answer; });
    player.Wait(1);
    EXPECT_THAT(player.TakeTranscript(), ElementsAre("joined Ch2", "other: bad \uFFFD byte"));
    EXPECT_THAT(counts, ElementsAre(0, 1));
}

TEST_P(ContractTest, ChatComesBackAfterAnOutageWithoutRepeatingItself) {
    Player player(Install("a"));
    player.Register("Ann");
    player.JoinChat();
    player.chat->Publish("Ch1", "before");
    player.Wait();
    player.services.SetOutage(true);
    // Long enough for the chat to report itself lost. Publishing then fails at once and "during"
    // is never heard, and the return must not bring "before" a second time.
    player.Wait(20);
    EXPECT_FALSE(player.chat->Publish("Ch1", "during"));
    player.services.SetOutage(false);
    player.Wait(5);
    player.chat->Publish("Ch1", "after");
    player.Wait();
    EXPECT_THAT(player.TakeTranscript(),
                ElementsAre("joined Ch1", "me: before", "lost", "joined Ch1", "me: after"));
}

TEST(HostedTest, PlayersHearEachOtherAcrossARestartOfTheServer) {
    const tests::TempFolder folder;
    std::optional<tests::LoopbackServer> server(folder.Path() / "Service.db");
    Player a(Config(folder.Path() / "a", server->Url())), b(Config(folder.Path() / "b", server->Url()));
    for (Player* player : {&a, &b}) {
        player->Register("name");
        player->JoinChat();
    }
    a.chat->Publish("Ch1", "one");
    a.Wait();

    // Read before the reset destroys the server. Both players hold its address, so the new one
    // must come up on the same port.
    const int port = server->Port();
    server.reset();
    EXPECT_EQ(a.Ask(&Backend::StorageLoad, a.FirstStartKey()).state, kStateFailure);
    server.emplace(folder.Path() / "Service.db", port);

    EXPECT_TRUE(a.Ask(&Backend::StorageLoad, a.FirstStartKey()).Succeeded());
    a.chat->Publish("Ch1", "two");
    a.Wait();
    // b has not been run since it joined, so it hears both messages now, the first of them from
    // before the restart.
    b.Wait(1);
    EXPECT_THAT(b.TakeTranscript(), ElementsAre("joined Ch1", "other: one", "other: two"));
}

TEST(HostedTest, AChatThatWaitsForNewsHearsItAtOnceAndHoldsUpNothingElse) {
    const tests::TempFolder folder;
    const tests::LoopbackServer server(folder.Path() / "Service.db");
    ServicesConfig waiting = Config(folder.Path() / "b", server.Url());
    waiting.chatWaitSeconds = kRealTimeChatWaitSeconds;
    Player a(Config(folder.Path() / "a", server.Url())), b(waiting);
    for (Player* player : {&a, &b}) {
        player->Register("name");
        player->JoinChat();
    }
    b.Wait(1);
    // The chat request that waits for news does not count as one that is out, and the save below
    // is answered while it waits.
    EXPECT_FALSE(b.services.HasRequestsOut());
    EXPECT_TRUE(b.Ask(&Backend::StorageSave, "PlayerData", "{}", true).Succeeded());
    EXPECT_THAT(b.TakeTranscript(), ElementsAre("joined Ch1"));

    a.chat->Publish("Ch1", "one");
    a.Wait();
    // Game time stands still, so no poll of its own could bring the news.
    std::vector<std::string> heard;
    // Real time bounds the loop, so that a message that never comes fails the test and does not
    // hang it.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (heard.empty() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        b.services.Pump(0, [](const Event& event) { event(); });
        b.chat->Service();
        heard = b.TakeTranscript();
    }
    EXPECT_THAT(heard, ElementsAre("other: one"));
}

TEST(EmbeddedTest, DamagedFilesAreSetAsideAndThePlayerGetsIn) {
    const tests::TempFolder folder;
    folder.Write("Service.db", std::string(5000, 'x'));
    folder.Write("Secret.key", "cut sho");
    // The temporary player is destroyed at the end of this statement, so the folder is read after
    // the game has let go of its files.
    Player(Config(folder.Path())).Register("Ann");

    std::set<std::string> kept;
    for (const fs::path& file : fs::directory_iterator(folder.Path())) {
        // Comparing contents shows that both files were kept whole and leaves open what follows
        // .damaged in their names. The set sorts "cut sho" before the run of x.
        if (file.extension().string().starts_with(".damaged")) kept.insert(folder.Read(file));
    }
    EXPECT_THAT(kept, ElementsAre("cut sho", std::string(5000, 'x')));
}

}  // namespace
}  // namespace online
