/*
 * Fills the root of the play scene with its systems: Start makes a single AddEach call over the
 * system fields declared in the header, and other code then reaches the systems through those
 * fields.
 */
#include "frame/PlayManager.h"

#include "battle/HeroSystem.h"
#include "battle/MercenarySystem.h"
#include "battle/MonsterSystem.h"
#include "battle/RewardSystem.h"
#include "battle/SkillSystem.h"
#include "battle/StageSystem.h"
#include "frame/Library.h"
#include "frame/LoginTimeChecker.h"
#include "frame/ObjectPoolSystem.h"
#include "frame/PatchChecker.h"
#include "frame/Placeholders.h"
#include "frame/PlaySceneLoader.h"
#include "frame/SceneUpdate.h"
#include "items/ClaimSystem.h"
#include "items/DefaultLists.h"
#include "items/InAppSystem.h"
#include "items/ItemSystem.h"
#include "items/PetSystem.h"
#include "items/QuestSystem.h"
#include "items/ShopSystem.h"
#include "items/SortSystem.h"
#include "screens/menus/ChatSystem.h"
#include "ui/MasterItemTable.h"
#include "ui/SpriteSystem.h"
#include "ui/TextSystem.h"

namespace Quorvel::qox {

void PlayManager::Start() {
    SetSystems();
}

void PlayManager::SetSystems() {
    // PlaySceneLoader::Start uses sceneUpdate and loginTimeChecker, which stand after it in this
    // list, so it may run only once the whole call is done. A system that gets a field in the
    // header must be listed here too, or its pointer stays null.
    node().AddEach(animationSystem, MercenarySystem, heroSystem, monsterSystem, objectPoolSystem, stageSystem,
                   petSystem, itemSystem, textSystem, skillSystem, artifactSystem, buffCardSystem,
                   questSystem, shopSystem, sortSystem, masterItemTable, rewardSystem, spriteSystem,
                   chatSystem, claimSystem, inAppSystem, library, patchChecker, playSceneLoader,
                   loginTimeChecker, sceneUpdate);
}

}  // namespace Quorvel::qox
