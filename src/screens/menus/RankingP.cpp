/*
 * Shows one of four leaderboards at a time in a fixed set of rows, and repeats the player's own
 * line apart from them. SetRankUiList has to run first, as it collects the rows and connects the
 * tabs. ShowBoard then copies a DataManager list into the rows through SetRank, and SetMyRank
 * finds the player by reading those rows back. Opening the panel may also ask for new data, but it
 * draws whatever the lists hold at that moment.
 */
#include "screens/menus/RankingP.h"

#include <algorithm>

#include "frame/DataManager.h"
#include "frame/Game.h"
#include "frame/PlayNanooManager.h"
#include "frame/SceneUpdate.h"
#include "items/ChestBoxEntity.h"
#include "screens/menus/ForeignText.h"
#include "ui/SelectButtonChangerUiComponent.h"

namespace {

struct Board {
    // A pointer to member keeps the table constant while the list itself is looked up in
    // DataManager each time a board is shown.
    std::vector<TempRankData> DataManager::*list;
    std::string_view title;
};

// In the order of the tabs.
constexpr Board kBoards[] = {
    {&DataManager::HighestStageList, "최고스테이지"},
    {&DataManager::RebirthList, "총 환생"},
    {&DataManager::LoginDaysRankList, "접속횟수"},
    {&DataManager::TotalTapCountList, "총탭카운트"},
};
// An index into kBoards, so 3 opens the tap count board.
constexpr int kOpeningBoard = 3;

// Longer than any name that the options accept, for the sake of the one that sign-in gives.
constexpr std::size_t kMaxNameLetters = 24;
constexpr std::size_t kMaxScoreLetters = 24;

}  // namespace

void RankUi::OnOff() {
    const float y = node().WorldPosition().y;
    // Rows between -10 and 4 in world height stay drawn: one at 4.5 is culled, one at -3 is not.
    // Culling leaves the node active, so SetMyRank still finds a row that is scrolled away.
    node().culled = y > 4 || y < -10;
}

void RankingP::SetRankUiList() {
    HighlightTab(0);
    RankingUiList = RankingListP->content->GetAllInChildren<RankUi>();
    ButtonAdder();
}

void RankingP::ButtonAdder() {
    for (int board = 0; board < std::ssize(kBoards); ++board) {
        MenuBListP->Child(board).Get<Button>()->onClick.Add(*this, [this, board] { ShowBoard(board); });
    }
}

void RankingP::OnClickRank() {
    Ui().chestBoxEntity->node().SetActive(false);
    PlayClick();
    Ui().UIPXb->SetActive(true);
    // Reading the flag also clears it, so opening the panel again sends no request until the flag
    // is set anew.
    if (std::exchange(Play().sceneUpdate->isNeedRankRefresh, false)) {
        Log("랭킹리프래시후 보여주기");
        RequestBoards();
    } else {
        Log("기존랭킹 보여주기");
    }
    ShowBoard(kOpeningBoard);
    node().SetActive(true);
}

void RankingP::RequestBoards() {
    DataManager& data = *World().dataManager;
    data.RequestServerTime(Guard([this](std::optional<base::DateTime> now) {
        if (!now) return Log("실패");
        RefreshDatetimeTxt->Set("마지막 업데이트" + now->ToText());
    }));
    data.SaveTotalMyRank();
    data.LoadTotalRank();
    data.LoadMyTotalRank();
}

void RankingP::ShowBoard(int board) {
    SetRank(World().dataManager->*kBoards[board].list, kBoards[board].title);
    HighlightTab(board);
    // Has to follow SetRank, because it searches the texts that SetRank has just written.
    SetMyRank();
    RankingListP->SetOffset(0);
}

void RankingP::HighlightTab(int board) {
    selectButtonChangerUiComponent->SetButtonsImgs(*MenuBListP->Child(board).Get<Image>());
}

void RankingP::SetRank(const std::vector<TempRankData>& RankList, std::string_view rankNameStr) {
    RankNameTxt->Set(rankNameStr);
    EmptyNote->SetActive(RankList.empty());
    // Walks the rows, not the entries: with 3 entries, rows 0 to 2 show places 1 to 3 and the rest
    // are blanked and hidden. Entries beyond the last row are not shown.
    for (std::size_t i = 0; i < RankingUiList.size(); ++i) {
        RankUi& row = *RankingUiList[i];
        const bool isUsed = i < RankList.size();
        row.node().SetActive(isUsed);
        row.NameTxt->Set(isUsed ? ForeignText(RankList[i].UserName, kMaxNameLetters) : "");
        row.ScoreTxt->Set(isUsed ? ChangeMoney(ForeignText(RankList[i].Score, kMaxScoreLetters)) : "");
        row.PlaceTxt->Set(isUsed ? FormatN(i + 1, 0) : "");
    }
}

void RankingP::SetMyRank() {
    // Goes through the same filter and limit as the names in the rows; otherwise a name that the
    // filter alters would never match.
    const std::string nickname = ForeignText(PlayNanooManager::Instance().NickName, kMaxNameLetters);
    const auto mine = std::ranges::find_if(RankingUiList, [&](const RankUi* row) {
        return row->node().IsActive() && row->NameTxt->Get() == nickname;
    });
    const bool isListed = mine != RankingUiList.end();
    for (int place = 0; place < std::ssize(MyMedals); ++place) {
        // Lights the medal whose index equals the row's: row 0 lights the first, and row 3 or a
        // missing player lights none.
        MyMedals[place]->SetActive(isListed && mine - RankingUiList.begin() == place);
    }
    const std::string unlisted = "순위 외";
    MyNickNameTxt->Set(isListed ? nickname : unlisted);
    MyScoreTxt->Set(isListed ? (*mine)->ScoreTxt->Get() : unlisted);
    MyRankTxt->Set(isListed ? (*mine)->PlaceTxt->Get() : unlisted);
}

void RankingP::OnVelueChanged() {
    for (RankUi* row : RankingUiList) row->OnOff();
}
