#pragma once

#include "frame/Fwd.h"

// Layout and wiring only; the rules live in the classes that the scenes wire up.
namespace scenes {

// Defines the title, loading and play scenes. The play scene defines its object templates as it is built.
void Define(Engine& engine);
inline constexpr const char* kFirstScene = "Title";

void BuildTitle(Node& root);
void BuildLoading(Node& root);
void BuildPlay(Node& root);

// The play scene while it is being built, back to front. Within a layer, later parts lie in front.
struct PlayLayers {
    Node& world;    // the field, in world units
    Node& hud;      // the tap button, currencies, stage line and menu
    Node& panels;   // the main panels, which share one region
    Node& dialogs;  // the chest panel and the modal windows
    Node& tutorial;
    Node& popups;    // rewards and the message box
    Node& services;  // the ad video and the purchase sheet
};

// Each part adds itself to its layers, defines the templates that it uses, and wires itself into
// PlayUiManager. Parts are built in this order, so each may use the fields of those before it.
void BuildField(const PlayLayers& layers);
void BuildHud(const PlayLayers& layers);
void BuildPooledPieces(const PlayLayers& layers);
void BuildBattleHud(const PlayLayers& layers);
void BuildChestPanel(const PlayLayers& layers);
void BuildHeroPanel(const PlayLayers& layers);
void BuildMercenaryPanel(const PlayLayers& layers);
void BuildPetPanel(const PlayLayers& layers);
void BuildArtifactPanel(const PlayLayers& layers);
void BuildQuestPanel(const PlayLayers& layers);
void BuildShopPanel(const PlayLayers& layers);
void BuildRankingPanel(const PlayLayers& layers);
void BuildPostBoxPanel(const PlayLayers& layers);
void BuildOptionPanel(const PlayLayers& layers);
void BuildChatPanel(const PlayLayers& layers);
void BuildLoginCalendar(const PlayLayers& layers);
void BuildDeveloperPanel(const PlayLayers& layers);
void BuildTutorial(const PlayLayers& layers);
void BuildRewardPopups(const PlayLayers& layers);
void BuildMessageBox(const PlayLayers& layers);
void BuildServiceViews(const PlayLayers& layers);

}  // namespace scenes
