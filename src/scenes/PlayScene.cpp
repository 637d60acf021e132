/*
 * Assembles the play scene. The managers come first, since the build functions reach their fields,
 * then the world, the canvas and six stacked layers. Each build function then adds its part to
 * those layers.
 */
#include "frame/Game.h"
#include "scenes/Scenes.h"
#include "ui/IconSystem.h"
#include "ui/Kit.h"

namespace scenes {

void BuildPlay(Node& root) {
    PlayManager& play = root.AddChild("PlayManager").Add<PlayManager>();
    PlayUiManager& ui = root.AddChild("PlayUiManager").Add<PlayUiManager>();
    ui.iconSystem = &ui.node().Add<IconSystem>();
    ui.PushTr = &root.AddChild("PushTr");
    ui.PushTr->SetActive(false);

    Node& world = root.AddChild("World");
    kit::Canvas(root).Bind(play.Canvas);
    const auto layer = [&]() -> Node& { return kit::Stack().Into(*play.Canvas); };
    // Braces evaluate left to right, so the layers are stacked in the order of the fields: the HUD
    // at the back, the services in front.
    const PlayLayers layers{world, layer(), layer(), layer(), layer(), layer(), layer()};

    // The order matters: later parts use fields that earlier ones fill.
    for (const auto build : {BuildField,          BuildHud,         BuildPooledPieces,   BuildBattleHud,
                             BuildChestPanel,     BuildHeroPanel,   BuildMercenaryPanel, BuildPetPanel,
                             BuildArtifactPanel,  BuildQuestPanel,  BuildShopPanel,      BuildRankingPanel,
                             BuildPostBoxPanel,   BuildOptionPanel, BuildChatPanel,      BuildLoginCalendar,
                             BuildDeveloperPanel, BuildTutorial,    BuildRewardPopups,   BuildMessageBox,
                             BuildServiceViews}) {
        build(layers);
    }
}

}  // namespace scenes
