#pragma once

#include "data/Tables.h"
#include "engine/Engine.h"
#include "engine/ui/Widgets.h"

// What every game header starts with: the engine, the design data and the names of the classes that the
// hubs hold. The game's classes live in three namespaces and use each other freely.

class AchivementP;
class AdmobSystem;
class AnimationSystem;
class AnnounceBoxUi;
class ArtifactSystem;
class BossRewardUi;
class BuffCardSystem;
class ChatP;
class ChatSystem;
class ClaimSystem;
class DataManager;
class HeroEntity;
class IconSystem;
class Library;
class LoaderSystem;
class LoginEventP;
class LoginTimeChecker;
class MasterItemTable;
class MercenaryItemInfoP;
class MessageSystem;
class MonsterEntity;
class ObjectPoolSystem;
class PatchChecker;
class PlayUiManager;
class PostBoxP;
class QuestP;
class QuestSystem;
class RankingP;
class SceneUpdate;
class ShopP;
class SpriteSystem;
class TextSystem;
class TrashP;
class TutorialP;
class UnityAdSystem;

namespace Quorvel::qox {
class CalculatorSystem;
class ChestBoxEntity;
class EmptyUiSetter;
class HeroP;
class HeroSystem;
class InAppSystem;
class ItemSystem;
class MercenaryP;
class MercenarySystem;
class MonsterSystem;
class OptionP;
class PetP;
class PetSystem;
class PlayManager;
class PlaySceneLoader;
class RebirthSystem;
class RebirthUi;
class RewardSystem;
class ShopSystem;
class SiegeWeaponEntity;
class SkillSystem;
class SortSystem;
class StageSystem;
class WorldManager;
}  // namespace Quorvel::qox

namespace Lunmere::qox {
class ArtifactP;
}

using namespace engine;
using namespace Quorvel::qox;
using Lunmere::qox::ArtifactP;
