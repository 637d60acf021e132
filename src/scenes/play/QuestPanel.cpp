/*
 * Builds the quest window, whose three pages hold daily quests, main quests and achievements, and
 * registers a row template for quests and one for achievements. Two components share the window's
 * node: one owns the quest pages and handles all three tab clicks, the other owns the achievement
 * page. Rows of both kinds pass through one common layout and differ in the component whose fields
 * they bind. Once the tree has filled the window's fields, the tab sprites and the content are
 * set.
 */
#include "frame/Game.h"
#include "scenes/Scenes.h"
#include "screens/menus/AchivementP.h"
#include "screens/menus/QuestP.h"
#include "ui/Kit.h"
#include "ui/UiBaseComponent.h"

namespace scenes {
namespace {

using namespace kit;

// The rows bring their own spacing, so that an empty list leaves no gap.
Element RowRoot() {
    // RowList and Page set their gap to 0, so this 12 is what separates the rows; a gap set there
    // as well would add to it.
    return Stack().Height(190).Margin({0, 0, 0, 12});
}

// Quests and achievements share one look: an emblem, the goal over its bar, and the button that claims.
Element GoalRow(Element emblem, Element title, Element bar, Element progress, Element button) {
    // The callers bind their own named widgets first and pass them in; only the shared sizes,
    // fonts and alignment are applied here.
    return Card()({
        Stack().Size(136).Background("Well")({emblem.Margin(16)}),
        Column().Justify(0.5f).Gap(6)({
            title.Heading().FontSize(48).Left(),
            Row().Background("Well").Height(68).Pad({10, 0, 16, 0})({bar, progress.Heading().Width(270)}),
        }),
        button,
    });
}

Element ClaimButton(std::string_view name, Element picture, Element amount) {
    return ColorButton(name, Hue::Green)
        .Size(270, 130)({
            Row().Height(72).Gap(4)({picture.Size(72), amount.Heading().FontSize(theme::kLarge).Ink({})}),
        });
}

Node& QuestRow() {
    const Element root = RowRoot();
    // The component goes on the root before the children are described, because each Bind below
    // stores a widget in one of its fields.
    MyQuestUi& row = root.node().Add<MyQuestUi>();
    return root({
        GoalRow(Picture("QuestImg", "Sprites/Icons/Star").Bind(row.QuestImg),
                Label("QuestNameTxt").Bind(row.QuestNameTxt),
                Bar("ProgressSlider", Hue::Gold).Bind(row.ProgressSlider),
                Label("ProgressTxt").Bind(row.ProgressTxt),
                ClaimButton("GetRewardB", Picture("RewardImg", "Sprites/Goods/Gold").Bind(row.RewardImg),
                            Label("GetRewardTxt").Bind(row.GetRewardTxt))
                    .Bind(row.GetRewardB)
                    .Add(Badge("NewIcon").Bind(row.NewIcon))),
        Picture("ClaimedMark", "Sprites/Icons/Check").Size(110).At(kLeft, 38).Bind(row.ClaimedMark),
    });
}

// Has the same parts as a quest row except for the check mark, and RewardKindImg starts without a
// sprite.
Node& AchievementRow() {
    const Element root = RowRoot();
    MyAchivementUi& row = root.node().Add<MyAchivementUi>();
    return root({
        GoalRow(Picture("AchivementImg", "Sprites/Menu/Achievement").Bind(row.AchivementImg),
                Label("AchivementNameTxt").Bind(row.AchivementNameTxt),
                Bar("ProgressSlider", Hue::Blue).Bind(row.ProgressSlider),
                Label("CurrentProgressTxt").Bind(row.CurrentProgressTxt),
                ClaimButton("GetB", Picture("RewardKindImg").Bind(row.RewardKindImg),
                            Label("GetBTxt").Bind(row.GetBTxt))
                    .Bind(row.GetB)
                    .Add(Badge("NewIcon").Bind(row.NewIcon))),
    });
}

Element RowList(std::string_view name, Node*& field) {
    return Column(name).Fit().Gap(0).Bind(field);
}

template <class Owner>
Element Page(std::string_view name, Owner& owner) {
    const Element page = ScrollList(name).Gap(0);
    // The callback keeps a reference to the owner, not a copy. The daily and main pages both pass
    // quests, so a change in either one ends up in the same OnVelueChanged.
    page.node().Get<ScrollView>()->onChanged.Add(owner, [&owner] { owner.OnVelueChanged(); });
    return page;
}

}  // namespace

void BuildQuestPanel(const PlayLayers& layers) {
    Engine::Current().DefineTemplate("Prefabs/MyQuestUi", QuestRow);
    Engine::Current().DefineTemplate("Prefabs/MyAchivementUi", AchievementRow);

    const Element close = CloseButton("OnClickOffAllUiP").OnClick(Ui(), &PlayUiManager::OnClickOffAllUiP);
    const Element panel = Panel("QuestP", "퀘스트", "Sprites/Menu/Quest", close).With<UiBaseComponent>();
    // Each With fills the pointer it is given, so the two references below can be taken only after
    // this line.
    panel.With(Ui().questP).With(Ui().achivementP).Into(layers.panels);
    QuestP& quests = *Ui().questP;
    AchivementP& achievements = *Ui().achivementP;

    // The first tab is created selected and its page is the only one not hidden, so a different
    // starting tab has to be changed in both places. The achievement tab's badge belongs to
    // achievements, though its click goes to quests like the others.
    panel.Bind(quests.QuestPanel)({
        TabBar()({
            Tab("DailyQuestB", "일일 퀘스트", true)
                .OnClick(quests, &QuestP::OnClickDailyQuestB)
                .Add(Badge("DailyQBNewIcon").Bind(quests.DailyQBNewIcon)),
            Tab("MainQuestB", "메인 퀘스트")
                .OnClick(quests, &QuestP::OnClickMainQuestB)
                .Add(Badge("MainQBNewIocn").Bind(quests.MainQBNewIocn)),
            Tab("AchivementB", "업적")
                .OnClick(quests, &QuestP::OnClickAchivementB)
                .Add(Badge("UiBNewIcon").Bind(achievements.UiBNewIcon)),
        }),
        Page("DailyQuestP", quests)
            .Bind(quests.DailyQuestP)
            .BindContent(quests.DailyQuestGridTr)({
                RowList("DailyDoingQuestListTr", quests.DailyDoingQuestListTr),
                RowList("DailyCanDoQuestListTr", quests.DailyCanDoQuestListTr),
                RowList("DailyFinishQuestListTr", quests.DailyFinishQuestListTr),
            }),
        Page("MainQuestP", quests)
            .Hidden()
            .Bind(quests.MainQuestP)
            .BindContent(quests.MainQuestGridTr)({
                RowList("MainDoingQuestListTr", quests.MainDoingQuestListTr),
                RowList("MainCanDoQuestListTr", quests.MainCanDoQuestListTr),
                RowList("MainFinishQuestListTr", quests.MainFinishQuestListTr),
            }),
        Page("AchivementP", achievements)
            .Hidden()
            .Bind(achievements.AchivementPanel)({
                RowList("ProgressingTr", achievements.ProgressingTr),
                RowList("FinishListTr", achievements.FinishListTr),
            }),
    });
    quests.SelectedImg = TabSprite(true);
    quests.UnSelectImg = TabSprite(false);
    // Runs after the lists are bound and both tab sprites are assigned, so that it can rely on
    // them.
    quests.SetContent();
    Badge("MainQuestBNewIcon").Bind(quests.MainQuestBNewIcon).Into(Ui().QuestB->node());
}

}  // namespace scenes
