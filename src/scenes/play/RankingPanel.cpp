/*
 * Builds the ranking dialog: tabs for the kinds of ranking, a heading, the scrolling list and the
 * player's own line beneath it. The list's rows are made up front and start hidden, and RankingP
 * receives the widgets it works with through bound fields. The list is built before the dialog is
 * laid out, and the tab component is set up afterwards, once its buttons exist.
 */
#include "frame/Game.h"
#include "scenes/Scenes.h"
#include "screens/menus/RankingP.h"
#include "ui/Kit.h"
#include "ui/SelectButtonChangerUiComponent.h"
#include "ui/UiBaseComponent.h"

namespace scenes {
namespace {

using namespace kit;

Element Medal(int place) {
    return Picture(fmt::format("Medal{}", place), fmt::format("Sprites/Icons/Medal_{}", place))
        .Size(96)
        .At(kLeft, 20);
}

// The first inset of 124 leaves room for a medal, which starts at 20 and is 96 wide, so it ends at
// 116.
Element RankLine(std::string_view name, Element place, Element nickname, Element score) {
    return Card(name).Height(132).Pad({124, 0, 40, 6})({
        place.Heading().FontSize(theme::kLarge).Width(150),
        nickname.Plain().FontSize(46).Left(),
        score.Plain().Heading().FontSize(theme::kLarge).Ink(theme::kGold).Right().Width(260),
    });
}

Element RankRow(int place) {
    // RankUi can only be added once RankLine has returned the line, so the three texts are caught
    // in local pointers first and copied over. Each Bind sets its pointer before the copy.
    Text *placeTxt, *nameTxt, *scoreTxt;
    const Element line = RankLine("RankUi", Label("PlaceTxt").Bind(placeTxt), Label("NameTxt").Bind(nameTxt),
                                  Label("ScoreTxt").Bind(scoreTxt));
    RankUi& row = line.node().Add<RankUi>();
    row.PlaceTxt = placeTxt;
    row.NameTxt = nameTxt;
    row.ScoreTxt = scoreTxt;
    // Places 1 to 3 get a medal beside the number; from place 4 on that space stays empty.
    if (place <= 3) line({Medal(place)});
    return line.Hidden();
}

Element OwnLine(RankingP& ranking) {
    const Element line = RankLine("MyRankP", Label("MyRankTxt").Bind(ranking.MyRankTxt),
                                  Label("MyNickNameTxt").Ink(theme::kGood).Bind(ranking.MyNickNameTxt),
                                  Label("MyScoreTxt").Bind(ranking.MyScoreTxt));
    // All medals are placed at the same spot on this one line; MyMedals[0] is the medal of place
    // 1.
    for (int i = 0; i < std::ssize(ranking.MyMedals); ++i) line({Medal(i + 1).Bind(ranking.MyMedals[i])});
    return line.Background("Header").Bind(ranking.MyRankP);
}

}  // namespace

void BuildRankingPanel(const PlayLayers& layers) {
    const Element close = CloseButton("OnClickOffAllUiP").OnClick(Ui(), &PlayUiManager::OnClickOffAllUiP);
    const Element dialog = Dialog("RankingP", "랭킹", {1340, 2000}, close).With<UiBaseComponent>();
    RankingP& ranking = *(Ui().rankingP = &dialog.node().Add<RankingP>());

    const Element list = ScrollList("RankingListP").Gap(10).Bind(ranking.RankingListP);
    // Places count from 1, hence the inclusive bound: exactly kRowCount rows.
    for (int place = 1; place <= RankingP::kRowCount; ++place) list({RankRow(place)});
    ranking.RankingListP->onChanged.Add(ranking, [&ranking] { ranking.OnVelueChanged(); });

    dialog.Into(layers.dialogs)({
        TabBar()
            .Name("MenuBListP")
            .Bind(ranking.MenuBListP)
            .With(ranking.selectButtonChangerUiComponent)({
                Tab("HighestStageB", "스테이지"),
                Tab("RebirthB", "환생"),
                Tab("LoginDaysB", "접속"),
                Tab("TotalTapCountB", "탭"),
            }),
        Row().Height(70).Pad({12, 0, 12, 0})({
            Label("RankNameTxt")
                .Heading()
                .FontSize(theme::kLarge)
                .Ink(theme::kGold)
                .Left()
                .Width(400)
                .Bind(ranking.RankNameTxt),
            Label("RefreshDatetimeTxt")
                .FontSize(theme::kSmall)
                .Ink(theme::kMuted)
                .Right()
                .Bind(ranking.RefreshDatetimeTxt),
        }),
        Stack().Background("Well")({
            list.Margin(16),
            EmptyNote("EmptyNote", "Sprites/Menu/Ranking", "아직 순위가 없습니다.").Bind(ranking.EmptyNote),
        }),
        Caption("내 순위").Ink(theme::kMuted).Left().Margin({12, 0, 0, -14}),
        OwnLine(ranking),
    });

    SelectButtonChangerUiComponent& tabs = *ranking.selectButtonChangerUiComponent;
    // Collects the Images found under the tab bar at this moment, so it has to follow the tree
    // above, which also binds MenuBListP.
    tabs.Buttons = ranking.MenuBListP->GetAllInChildren<Image>();
    tabs.SelectButtonSpr = TabSprite(true);
    tabs.UnSelectButtonSpr = TabSprite(false);
}

}  // namespace scenes
