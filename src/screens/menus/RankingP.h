#pragma once

#include <array>

#include "frame/Fwd.h"

class SelectButtonChangerUiComponent;
struct TempRankData;

// One row of a leaderboard.
class RankUi final : public Component {
public:
    // Stops drawing the row while it is scrolled far out of sight.
    void OnOff();

    Text* NameTxt = nullptr;
    Text* ScoreTxt = nullptr;
    Text* PlaceTxt = nullptr;
};

// Shows the four leaderboards that DataManager keeps, with the player's own line below, and asks for new
// ones when it is opened at most once an hour.
class RankingP final : public Component {
public:
    static constexpr int kRowCount = 50;

    void SetRankUiList();
    void ButtonAdder();
    void OnClickRank();
    void SetRank(const std::vector<TempRankData>& RankList, std::string_view rankNameStr);
    void SetMyRank();
    void OnVelueChanged();

    Node* MenuBListP = nullptr;
    ScrollView* RankingListP = nullptr;
    std::vector<RankUi*> RankingUiList;
    Node* EmptyNote = nullptr;
    Node* MyRankP = nullptr;
    std::array<Node*, 3> MyMedals{};
    Text* MyNickNameTxt = nullptr;
    Text* MyRankTxt = nullptr;
    Text* MyScoreTxt = nullptr;
    Text* RankNameTxt = nullptr;
    Text* RefreshDatetimeTxt = nullptr;
    SelectButtonChangerUiComponent* selectButtonChangerUiComponent = nullptr;

    // Spare: nothing uses these yet.
    Node* MainRankBNewIcon = nullptr;

private:
    void HighlightTab(int board);
    void ShowBoard(int board);
    void RequestBoards();
};
