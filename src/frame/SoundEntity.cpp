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

void SoundEntity::OnValueChanged() {
    if (soundKind == SoundKind::Bg) {
        SoundManager::instance->SetBgVolume(SoundSlider->Value());
    } else {
        SoundManager::instance->EfxVolume = SoundSlider->Value();
    }
}
