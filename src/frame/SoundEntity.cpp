#include "frame/SoundEntity.h"

#include "frame/Game.h"
#include "frame/SoundManager.h"

void SoundEntity::SetEntity() {
    const bool isMusic = soundKind == SoundKind::Bg;
    SoundSlider = node().Get<Slider>();
    SoundSlider->onValueChanged.Add(*this, [this](float) { OnValueChanged(); });
    SoundSlider->SetValue(isMusic ? SoundManager::instance->BgVolume : SoundManager::instance->EfxVolume);
    Save({isMusic ? SaveKey::BgSoundVolume : SaveKey::EfxSoundVolume});
}

// Stored as it changes, so that no way of leaving the options, nor of leaving the game, loses it.
void SoundEntity::OnValueChanged() {
    if (soundKind == SoundKind::Bg) {
        SoundManager::instance->SetBgVolume(SoundSlider->Value());
        Save({SaveKey::BgSoundVolume});
    } else {
        SoundManager::instance->EfxVolume = SoundSlider->Value();
        Save({SaveKey::EfxSoundVolume});
    }
}
