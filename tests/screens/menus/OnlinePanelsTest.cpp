/*
 * Exercises the panels that talk to the online service: mail, coupons, rankings, nickname, options
 * and chat. Typically a test plants mail, a coupon or scores in the service's database as its
 * operator, drives the panel by script, then compares the saved player data. For answers that the
 * service would not give by itself, a test puts in a fake: ParrotBackend behind the manager's
 * plugin, CrowdedChat behind the chat client. A claim on its way is kept in the saved
 * PendingClaims, so an empty list there means that it is settled.
 */
#include "base/Utf8.h"
#include "engine/render/Painter.h"
#include "engine/render/TextLayout.h"
#include "frame/PlayNanooManager.h"
#include "frame/SavedState.h"
#include "frame/SceneUpdate.h"
#include "items/BossRewardUi.h"
#include "online/Backend.h"
#include "online/Protocol.h"
#include "online/service/Database.h"
#include "screens/menus/ChatP.h"
#include "screens/menus/ChatSystem.h"
#include "screens/menus/LoginEventP.h"
#include "screens/menus/OptionP.h"
#include "screens/menus/PostBoxP.h"
#include "screens/menus/RankingP.h"
#include "support/GameTest.h"

namespace {

using online::AnswerHandler;
using testing::ElementsAre;
using testing::HasSubstr;
using Name = const std::string&;

// Calls every request a success, and gives each the same answer at once.
struct ParrotBackend final : online::Backend {
    // A test replaces the dictionary alone. The state stays a success, so the panels go on to read
    // the contents instead of stopping at an error.
    online::Answer answer{
        .state = std::string(online::kStateSuccess), .message = {}, .raw = {}, .dictionary = {}};

    void SetUserId(Name) override {}
    void SetNickname(Name) override {}
    void StorageLoad(Name, AnswerHandler handler) override { handler(answer); }
    void StorageSave(Name, Name, bool, AnswerHandler handler) override { handler(answer); }
    void ServerTime(AnswerHandler handler) override { handler(answer); }
    void AccessEvent(AnswerHandler handler) override { handler(answer); }
    void RecordScore(Name, std::int64_t, Name, AnswerHandler handler) override { handler(answer); }
    void TopList(Name, int, AnswerHandler handler) override { handler(answer); }
    void PersonalRank(Name, AnswerHandler handler) override { handler(answer); }
    void ListMail(AnswerHandler handler) override { handler(answer); }
    void UseMail(Name, Name, AnswerHandler handler) override { handler(answer); }
    void UseCoupon(Name, Name, AnswerHandler handler) override { handler(answer); }
    void ListClaims(AnswerHandler handler) override { handler(answer); }
    void ConfirmClaims(const std::vector<std::string>&, AnswerHandler handler) override { handler(answer); }
};

// A chat whose channels are as full as the test says.
struct CrowdedChat final : online::ChatClient {
    // In the order of the channels: {50, 49} means 50 in Ch1 and 49 in Ch2.
    std::vector<int> counts;
    std::vector<std::string> joined;

    void Connect() override {}
    void Disconnect() override {}
    online::ChatState State() const override { return online::ChatState::Connected; }
    void Service() override {}
    // The comma records the channel and then reports success.
    bool Subscribe(Name channel, std::int64_t, int) override { return joined.push_back(channel), true; }
    bool Unsubscribe(const std::vector<std::string>&) override { return true; }
    bool Publish(Name, Name) override { return true; }
    void CountSubscribers(const std::vector<std::string>&, CountHandler handler) override { handler(counts); }
};

class OnlinePanelsTest : public GameTest {
protected:
    // The ranking test finds these as the player's own scores, and the chat test finds the 2 in
    // the heading of the player's line.
    void SetUp() override { StartVeteran({{"TotalTapCount", 20}, {"Rebirth", 2}}); }

    // Opens the service's own file, so what is written here is what the game is answered from.
    online::Database Operator() const { return online::Database(folder.Path() / "Service.db"); }
    void SendMail(Name code, Name count, Name message = "선물") const {
        Operator().SendMail(PlayNanooManager::Instance().UserId, message, {code, count});
    }
    static std::vector<std::string> ChatLines() {
        std::vector<std::string> lines;
        // The lines come in the order of the children, so the last one is the newest message.
        for (ChatBoxUi* line : Ui().chatP->ChatContentTr->GetAllInChildren<ChatBoxUi>()) {
            lines.push_back(line->MessageTxt->Plain());
        }
        return lines;
    }

    void SetBalance(Name balance, double amount) {
        // Going through the saved form lets a test name the balance by its key, whatever numeric
        // type the field has. The save brings the file in line with memory before the test reads
        // it.
        Json player = saved::Capture(SaveKey::PlayerData);
        player[balance] = amount;
        saved::Restore(SaveKey::PlayerData, player);
        Save({SaveKey::PlayerData});
        game.Step();
    }

    ParrotBackend parrot;
};

// Each shows the picture that the currency bar shows for its balance, in the mail and in the reward popup.
TEST_F(OnlinePanelsTest, EachMailCodePaysItsOwnBalance) {
    // The code in a mail is not always the name of the balance: Coin pays Gold, CashFree pays Cash
    // and RefreshCard pays RefreshTicket.
    const struct {
        const char *code, *balance, *picture;
    } balances[] = {{"Coin", "Gold", "Gold"},
                    {"CashFree", "Cash", "Cash"},
                    {"SkillPoint", "SkillPoint", "Skill"},
                    {"ArtifactPoint", "ArtifactPoint", "Artifact"},
                    {"PetPoint", "PetPoint", "Pet"},
                    {"MercenaryPoint", "MercenaryPoint", "Mercenary"},
                    {"EquipPoint", "EquipPoint", "Equip"},
                    {"RefreshCard", "RefreshTicket", "RefreshTicket"}};
    // The operator's commands allow these codes alone.
    std::vector<std::string_view> codes;
    for (const auto& entry : balances) codes.push_back(entry.code);
    // Compared in both directions, so a code added to the allowed list fails here until it has a
    // row above.
    EXPECT_THAT(codes, testing::UnorderedElementsAreArray(online::kRewardCodes));
    for (const auto& [code, balance, picture] : balances) {
        const double before = game.Saved("PlayerData")[balance];
        const std::string path = std::string("Sprites/Goods/") + picture;
        SendMail(code, "30");
        Run("click PostB\nuntil PostUi");
        EXPECT_EQ(Ui().postBoxP->PostBoxList.at(0)->ItemImg->sprite->path, path) << code;
        Run("click PostUi/GetB\nuntil Empty_Layer");
        // The popup adds its tiles at the end, so the last one belongs to this mail.
        const Node& tile = *Ui().bossRewardUi->RewardGrid->Children().back();
        EXPECT_EQ(tile.Get<RewardFrameUi>()->ItemImg->sprite->path, path) << code;
        Run("wait 1.1\nclick BossRewardUi/OkB\nclick Close_Button");
        EXPECT_EQ(game.Saved("PlayerData")[balance], before + 30) << code;
    }
}

TEST_F(OnlinePanelsTest, MailThatPaysNothingIsUsedUpForNothing) {
    // Among these are a known code in the wrong case, a count that is no number and a negative one
    // that would take money away. The message carries markup, which must appear as typed.
    const online::Reward useless[] = {{"RunePoint", "5"}, {"cashfree", "5"}, {"", "5"},
                                      {"Coin", "many"},   {"Coin", "-5"},    {"PetPoint", "99999999999"}};
    for (const online::Reward& reward : useless) SendMail(reward.code, reward.count, "<color=red>x</color>");
    const Json before = game.Saved("PlayerData");
    Run("click PostB\nuntil PostUi#6/MessageTxt <color=red>x</color>");
    // Each claim removes its row, so the next mail moves up to #1 and the count falls from 6 to 0.
    for (int left = 6; left > 0; --left) {
        Run("click PostUi#1/GetB\nwait 0.2");
        EXPECT_EQ(Ui().postBoxP->PostBoxList.size(), left - 1u);
    }
    Run("expect Empty_Layer\nabsent BossRewardUi");
    // The whole record is compared, so a change to any other field would show as well.
    EXPECT_EQ(game.Saved("PlayerData"), before);
}

// A reward that its balance could not take whole is not taken: the mail stays, and the player hears why.
TEST_F(OnlinePanelsTest, AMailThatItsBalanceCannotTakeWholeStaysInTheBox) {
    // The cases sit at the edges of the number types. 2147483647 is the largest 32-bit int. From
    // 16777216, which is 2^24, a float moves in steps of 2, so adding 1 is lost but adding 2
    // arrives. A float holds 0.5 exactly but not 0.1, and 1e308 twice overflows a double.
    const struct {
        const char *code, *balance;
        double start;
        const char* count;
        bool isTaken;
    } cases[] = {
        // As after a first mail of as many.
        {"RefreshCard", "RefreshTicket", 2147483647, "2147483647", false},
        {"RefreshCard", "RefreshTicket", 2147483646, "1", true},
        {"CashFree", "Cash", 16777216, "1", false},
        {"CashFree", "Cash", 16777216, "2", true},
        {"CashFree", "Cash", 0, "16777217", false},
        {"CashFree", "Cash", 0, "0.1", false},
        {"CashFree", "Cash", 0, "0.5", true},
        {"Coin", "Gold", 1e308, "1e308", false},
    };
    for (const auto& [code, balance, start, count, isTaken] : cases) {
        SCOPED_TRACE(fmt::format("{} {} + {}", balance, start, count));
        SetBalance(balance, start);
        SendMail(code, count);
        Run("click PostB\nuntil PostUi\nclick PostUi/GetB\nwait 0.5");
        const double expected = isTaken ? start + *base::ParseDouble(count) : start;
        EXPECT_EQ(game.Saved("PlayerData")[balance], expected);
        EXPECT_EQ(game.IsShown("PostUi"), !isTaken);
        // Empty in both cases: a mail that does not fit is refused before a claim is made, unlike
        // the coupon in the next test.
        EXPECT_TRUE(game.Saved("PendingClaims").empty());
        if (isTaken) Run("wait 1.1\nclick BossRewardUi/OkB");
        if (!isTaken) {
            Run("expect AnnounceTxt 지금 받을 수 없습니다\nclick CheckB");
            // The refused mail is still in the box. The operator uses it up, or the next round
            // would press its button instead of the new mail's.
            Operator().UseMail(PlayNanooManager::Instance().UserId,
                               Ui().postBoxP->NanooPostDataList.at(0).uid);
        }
        Run("click Close_Button");
    }
}

// A coupon's reward is known only once it is granted, so one that does not fit is held until it does.
TEST_F(OnlinePanelsTest, ACouponThatItsBalanceCannotTakeIsPaidOnceItCan) {
    // Full to the last ticket, so 5 more cannot fit.
    SetBalance("RefreshTicket", 2147483647);
    Operator().AddCoupon("TICKETS", {"RefreshCard", "5"});
    Run("click OptionB\ntype CouponField TICKETS\nclick GetCouponItemB\nwait 0.5\nexpect AnnounceTxt 지금 "
        "받을 수 없습니다");
    // The coupon is already used at the service, so the claim is the one record of what the player
    // is still owed.
    EXPECT_EQ(game.Saved("PendingClaims").size(), 1u);
    Player().RefreshTicket = 0;
    Save({SaveKey::PlayerData});
    // Nothing claims the coupon again here; the game itself pays the pending claim once there is
    // room.
    Run("click CheckB\nwait 12");
    EXPECT_EQ(game.Saved("PlayerData")["RefreshTicket"], 5);
    EXPECT_EQ(game.Saved("PendingClaims"), Json::array());
}

TEST_F(OnlinePanelsTest, TheBoardShownHasItsTabItsOwnLineAndNoLeftoverRows) {
    // The board's name comes from the settings, so the scores land on the board that the panel
    // asks for.
    const std::string tapBoard = Host::instance->settings.boards.totalTapCount;
    online::Database service = Operator();
    // With the player's own 20 the order is 12345, 500, 20, 1. That gives rank 3 and puts C in row
    // 4.
    for (const auto& [user, score] : {std::pair{"<color=red>A", 12345}, {"B", 500}, {"C", 1}}) {
        service.AddTrustedAccount(user);
        service.RecordScore(user, tapBoard, {user, score}, "");
    }
    // The rebirth board holds the player alone, so a second row there would be left over from the
    // tap board. Closing on that tab and opening again must lead back to the tap board.
    Run(R"(click RankB
           until RefreshDatetimeTxt 마지막 업데이트2027-03-10
           wait 0.1
           click TotalTapCountB
           expect RankUi#1/NameTxt <color=red>A
           expect RankUi#4/NameTxt C
           expect MyRankTxt 3
           expect MyRankP/Medal3
           click RankingP/RebirthB
           expect RankNameTxt 총 환생
           absent RankUi#2
           expect MyScoreTxt 2
           click RankingP/OnClickOffAllUiP
           click RankB
           expect RankNameTxt 총탭카운트
           expect MyScoreTxt 20)");
    const auto tabSprite = [&](const char* tab) { return game.Find(tab).Get<Image>()->sprite->path; };
    EXPECT_THAT(tabSprite("TotalTapCountB"), HasSubstr("Tab_On"));
    EXPECT_THAT(tabSprite("RankingP/RebirthB"), HasSubstr("Tab_Off"));
}

TEST_F(OnlinePanelsTest, ANicknameHasThreeToFifteenUnitsAndOutlivesARestart) {
    // Length is counted in UTF-16 units. Eight emoji are 16 units and too long, while three Korean
    // letters are 3 units, though 9 bytes in UTF-8. The accepted name at the end of the list is
    // the one expected after the restart.
    const std::pair<std::string, bool> names[] = {{"가나", false},
                                                  {std::string(16, 'a'), false},
                                                  {"😀😀😀😀😀😀😀😀", false},
                                                  {std::string(15, 'a'), true},
                                                  {"가나다", true}};
    for (const auto& [name, isAccepted] : names) {
        Ui().optionP->NickNameField->SetText(name);
        Ui().optionP->OnClickChangeNickNameB();
        // A refused name must leave the old nickname, so the comparison has to be false for it.
        EXPECT_EQ(PlayNanooManager::Instance().NickName == name, isAccepted) << name;
    }
    Run("wait 0.1\nrestart\nsignin\nclick OptionB\nexpect NickNameField 가나다");
}

// Invisible letters would let one name pass for another, or for none.
TEST_F(OnlinePanelsTest, TheNicknameFieldLeavesOutInvisibleLettersAndABlankNameIsRefused) {
    OptionP& options = *Ui().optionP;
    // A zero-width space, a byte order mark and an Arabic letter mark, in the middle and at the
    // end.
    options.NickNameField->SetText("ali\u200bce\ufeff\u061c");
    EXPECT_EQ(options.NickNameField->GetText(), "alice");
    // Typed text takes another way into the field than SetText, so it is checked separately, with
    // a right-to-left mark.
    options.NickNameField->Insert("\u200f!");
    EXPECT_EQ(options.NickNameField->GetText(), "alice!");

    const std::string before = PlayNanooManager::Instance().NickName;
    // Ordinary spaces, Hangul fillers, and a mix of a no-break, an ideographic and an ordinary
    // space. Each is three units long, so the length rule alone would accept it.
    for (const char* blank : {"   ", "\u3164\u3164\u3164", "\u00a0\u3000 "}) {
        options.NickNameField->SetText(blank);
        options.OnClickChangeNickNameB();
        EXPECT_EQ(PlayNanooManager::Instance().NickName, before) << blank;
    }
    Run("expect AnnounceTxt 빈칸만으로는 닉네임을 정할 수 없습니다");
}

TEST_F(OnlinePanelsTest, ConfirmingTheOptionsSavesTheVolumes) {
    // The long drags push the handles to their ends, so the saved volumes are exactly 0 and 1.
    Run(R"(click OptionB
           drag BgmSlider -700 0
           drag EfxSlider 700 0
           click OptionP/OnClickOffAllUiP
           expect-saved BgSoundVolume 0
           expect-saved EfxSoundVolume 1)");
}

TEST_F(OnlinePanelsTest, EnterAndTheButtonSendEachTextOnce) {
    // Enter has already sent the second text and emptied the field, so the click after it must
    // send nothing.
    Run(R"(click ChatB
           until ChatP 채널 입장 (Ch1)
           type inputField 하나
           click SendMessage
           type inputField 둘
           key enter
           click SendMessage
           wait 2)");
    const std::string name = PlayNanooManager::Instance().NickName;
    // The first message carries the name and rebirth count; the second, from the same sender, is
    // the bare text.
    EXPECT_THAT(ChatLines(), ElementsAre("연결시도", name + "님이 접속하셨습니다", "채널 입장 (Ch1)",
                                         name + " 환생[2]\n하나", "둘"));
}

TEST_F(OnlinePanelsTest, ALongMessageWrapsAtFullSizeAndTheFieldSaysWhereItStops) {
    // 42 letters with the spaces, so three times over it is 126 and the field has to cut it at 60.
    const std::string words = "보스를 잡으러 가볼까요 용병을 모으고 레벨을 올리면 금방 강해질 거예요 😀 ";
    const std::string text = words + words + words;
    Run("click ChatB\nuntil ChatP 채널 입장 (Ch1)\ntype inputField " + text);
    // Counted in code points, so the emoji is one letter and not four bytes.
    EXPECT_EQ(base::DecodeUtf8(Ui().chatP->inputField->GetText()).size(), ChatP::kMaxLetters);
    Run(R"(expect LetterCountTxt 60자까지만 보낼 수 있어요 (60/60)
           click SendMessage
           wait 1
           expect LetterCountTxt 0/60)");
    // Others may send more than this field lets through.
    Play().chatSystem->OnGetMessages("Ch1", {"someone"}, {"Mina 환생[1]\n" + text});
    // A run of 90 letters without a space can only wrap inside the word.
    Play().chatSystem->OnGetMessages("Ch1", {"someone"}, {"Mina 환생[1]\n" + std::string(90, 'w')});

    engine::Painter painter(game.Game().Fonts());
    for (const ChatBoxUi* line : Ui().chatP->ChatContentTr->GetAllInChildren<ChatBoxUi>()) {
        const Text& message = *line->MessageTxt;
        const Vec2 box = message.node().Size();
        // ShapeText reports the size it settled on for this box. Anything other than the style's
        // own size would mean that the text was shrunk to fit.
        EXPECT_EQ(engine::ShapeText(painter.Fonts(), message.Get(), message.style, box).size,
                  message.style.size)
            << message.Get();
    }
}

TEST_F(OnlinePanelsTest, AFloodOfHostileChatStaysBoundedWhileThePanelIsClosed) {
    // Markup, a byte that is not valid UTF-8, three line breaks in a row and 900 letters in one
    // message.
    const std::string hostile = "<color=red>x</color>\xff\n\n\n" + std::string(900, 'y');
    // The braces give 200 copies of the sender and 200 of the message, delivered in one call.
    Play().chatSystem->OnGetMessages("Ch1", {200, "someone"}, {200, hostile});
    EXPECT_EQ(ChatLines().size(), ChatP::kMaxLines);
    const std::string line = ChatLines().back();
    EXPECT_THAT(line, HasSubstr("<color=red>"));
    EXPECT_TRUE(base::IsValidUtf8(line));
    // Of the three line breaks one is left, so a message cannot push the others out of view with
    // empty lines.
    EXPECT_EQ(std::ranges::count(line, '\n'), 1);
    EXPECT_LT(line.size(), 200u);
}

TEST_F(OnlinePanelsTest, AFullChannelSendsThePlayerToTheOtherAndTwoLeaveThemPut) {
    // The panel connects in the normal way first; the client is exchanged only after a channel is
    // joined.
    Run("click ChatB\nuntil ChatP 채널 입장");
    // The chat system owns the client after the reset. The raw pointer stays only to change the
    // counts and read what was joined, and must not be deleted here.
    auto* chat = new CrowdedChat;
    Play().chatSystem->chatClient.reset(chat);
    // 50 is full and 49 is not, so the click on Ch1 must end in Ch2.
    chat->counts = {50, 49};
    Run("click OnClickCh1\nexpect ChatP 1채널 정원 가득참");
    chat->counts = {50, 50};
    Run("click OnClickCh1\nexpect ChatP 모든 채널 정원 가득참");
    // The second click found both channels full and subscribed to nothing, so the list still has
    // one entry.
    EXPECT_THAT(chat->joined, ElementsAre("Ch2"));
    EXPECT_EQ(Play().chatSystem->currentChannelName, "Ch2");
}

TEST_F(OnlinePanelsTest, DuringAnOutageEveryPanelOpensAndNothingIsLost) {
    SendMail("CashFree", "30");
    Operator().AddCoupon("GIFT", {"CashFree", "5"});
    const float before = Player().Cash;
    // The outage begins with the mail on show, so its claim is pressed without a connection, and
    // so is the coupon's. The chat text must stay in its field, because it could not be sent.
    Run(R"(click PostB
           until PostUi
           outage on
           click PostUi/GetB
           click Close_Button
           click QuestB
           click ShopB
           click OnClickOffShopP
           click RankB
           wait 1
           expect RankingP 총탭카운트
           click RankingP/OnClickOffAllUiP
           click PostB
           wait 1
           expect PostUi
           click Close_Button
           click ChatB
           until ChatP 연결이 끊어졌습니다.
           click OnClickCh2
           type inputField 안녕
           click SendMessage
           expect inputField 안녕
           click ChatP/OnClickOffAllUiP
           click OptionB
           type CouponField GIFT
           click GetCouponItemB
           until AnnounceBoxUi)");
    EXPECT_EQ(Player().Cash, before);

    Run("outage off");
    // Mail and coupon are pressed once more, though both were already pressed during the outage.
    Ui().optionP->OnClickGetCouponB();
    Ui().postBoxP->PostBoxList.at(0)->GetB->OnClick();
    // The player chose Ch2 while offline, so that is the channel to return to. The wait also
    // leaves time for the claims to be answered.
    game.WaitUntil([] { return ChatLines().back() == "채널 입장 (Ch2)"; }, 10, "the chat to come back");
    // 30 from the mail and 5 from the coupon, each paid once despite the repeated presses.
    EXPECT_EQ(game.Saved("PlayerData")["Cash"], before + 35);
}

TEST_F(OnlinePanelsTest, MalformedAnswersPayNothingAndBreakNothing) {
    // All of these parse as JSON; it is the contents that are wrong. Fields have the wrong type,
    // the date has a month 13, 1e999 is beyond a double, 1e60 fits a double but not the float that
    // holds Cash, and the last answer lists 5000 mails.
    const std::string answers[] = {
        "{}",
        R"({"item": 7, "list": "x", "date": [], "item_code": {}, "item_count": null, "invite_rewards": 1})",
        R"({"item": [1, null, {}, {"uid": [], "item_code": 3}], "list": [{}, {"score": "NaN"}, {"score": 1e308}],
            "date": "2027-13-45", "ranking": "first", "item_code": "Coin", "item_count": "1e999"})",
        R"({"item_code": "CashFree", "item_count": "1e60", "postbox_subscription": [{}]})",
        R"({"item_code": "RefreshCard", "item_count": "99999999999"})",
        R"({"item_code": "PetPoint", "item_count": -3})",
        Json{{"item", std::vector<Json>(5000, {{"message", std::string(500, 'm')}})},
             {"list", std::vector<Json>(500, {{"nickname", std::string(500, 'n')}})}}
            .dump(),
    };
    const Json before = game.Saved("PlayerData");
    PlayNanooManager::Instance().plugin = &parrot;
    for (const std::string& answer : answers) {
        parrot.answer.dictionary = online::Dictionary::Parse(answer).value();
        // Set in each round, so that the ranking panel asks again and meets the new answer.
        Play().sceneUpdate->isNeedRankRefresh = true;
        Ui().loginEventP->GetServerTime();
        Ui().postBoxP->GetPostItem("1");
        // A reward that no balance can take is told.
        const auto dismiss = [&] {
            if (game.IsShown("AnnounceBoxUi")) Run("click CheckB");
        };
        dismiss();
        Run(R"(click PostB
               click Close_Button
               click RankB
               click RankingP/OnClickOffAllUiP
               click OptionB
               click GetCouponItemB)");
        dismiss();
        Run("click OnClickOffOptionP");
    }
    // The answer with 5000 mails must not become 5000 rows.
    EXPECT_LE(Ui().postBoxP->PostBoxList.size(), 100u);
    // LastLoginDt is among them because the impossible date must not be stored as a login.
    for (const char* balance : {"Gold", "Cash", "RefreshTicket", "PetPoint", "LastLoginDt"}) {
        EXPECT_EQ(game.Saved("PlayerData")[balance], before[balance]) << balance;
    }
}

}  // namespace
