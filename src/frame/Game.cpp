/*
 * Gives handlers short access to the records and common actions that live behind the scene hubs.
 * The functions follow the hubs' instance pointers anew at each call and keep nothing themselves,
 * so the hub concerned must exist. Notices and messages go through MessageBox, which picks the box
 * of the current scene.
 */
#include "frame/Game.h"

#include "battle/HeroEntity.h"
#include "battle/SiegeWeaponEntity.h"
#include "frame/DataManager.h"
#include "frame/MainUiManager.h"
#include "frame/SceneUpdate.h"
#include "frame/SoundManager.h"
#include "ui/AnnounceBoxUi.h"

namespace {

AnnounceBoxUi& MessageBox() {
    // The play scene's box comes first. Without that scene the title scene's box is used, so one
    // of the two must be loaded.
    return PlayUiManager::instance ? *Ui().announceBoxUi : *MainUiManager::instance->announceBoxUi;
}

}  // namespace

PlayerData& Player() {
    return World().dataManager->playerData;
}

HeroStatusData& HeroRecord() {
    return Play().Hero->heroStatusComponent->heroStatusData;
}

SiegeWeaponData& SiegeRecord() {
    return Play().SiegeWeapon->siegeWeaponStatusComponent->siegeWeaponData;
}

void Save(std::initializer_list<SaveKey> keys) {
    for (const SaveKey key : keys) World().dataManager->SaveLocal(key);
}

void PlayClick() {
    SoundManager::instance->PlayEffect("button_default_beep");
}

void RefreshGoods() {
    Play().sceneUpdate->UpdateGoodsInfoTxts();
}

void ShowNotice(std::string_view text) {
    MessageBox().ShowAnnounceBoxString(text);
}

void ShowMessage(std::string_view key) {
    ShowNotice(Dravik_PublicData::Text(key));
}

void ShowMessage(std::string_view key, double amount) {
    MessageBox().ShowAnnounceBoxUi(Dravik_PublicData::Text(key), amount);
}
