/*
 * Creates one audio source for each row of the sound table and plays effects and music through
 * them. SetSoundList has to run before anything is played, as it fills SoundDic and starts the
 * title music. CurrentBgm names the music that volume changes reach and that a cross-fade starts
 * from; PlayBgm replaces it only when the fade is over.
 */
#include "frame/SoundManager.h"

#include "base/Assets.h"
#include "engine/audio/Mixer.h"
#include "frame/DataManager.h"
#include "frame/Game.h"
#include "frame/Host.h"

namespace {

constexpr std::string_view kTitleMusic = "main_loading_bgm";

// The names must match the job strings passed to PlayJobAtkSound letter for letter; a job not
// listed here plays nothing.
constexpr std::pair<std::string_view, std::string_view> kAttackSounds[] = {
    {"Archer", "mercenary_attack_archer_1"},       {"Wizard", "mercenary_attack_wizard_1"},
    {"Ranger", "mercenary_attack_ranger_1"},       {"Pladin", "mercenary_attack_paladin_1"},
    {"Alchemist", "mercenary_attack_alchemist_1"}, {"Socerer", "mercenary_attack_sorcerer_1"},
    {"Babarian", "mercenary_attack_barbarian_1"},
};

}  // namespace

void SoundManager::Start() {
    SetSoundList();
}

void SoundManager::SetSoundList() {
    World().dataManager->LoadSoundLocal();
    for (const Dravik_Sound& row : Dravik_Sound::All()) {
        AudioSource* source = Host::instance->mixer.CreateSource(row.SoundAdress);
        source->SetLoop(row.isLoop);
        // Silent until played: effects get their volume in PlayEffect, music in PlayBgm or below.
        source->SetVolume(0);
        SoundDic[row.keyName.str()] = {source, row.keyName.str(), row.Group.str(), row.isLoop};
        if (row.isLoop) SoundList.push_back(source);
    }
    CurrentBgm = Sound(kTitleMusic);
    CurrentBgm.audioSource->SetVolume(BgVolume);
    CurrentBgm.audioSource->Play();
}

const AudioComponent& SoundManager::Sound(std::string_view key) const {
    const auto found = SoundDic.find(key);
    if (found == SoundDic.end()) throw base::FatalError(fmt::format("Sound.csv has no row \"{}\"", key));
    return found->second;
}

void SoundManager::SetBgVolume(float volume) {
    BgVolume = volume;
    // Before SetSoundList has run there is no current music; the volume is then only stored, and
    // the title music starts with it.
    if (CurrentBgm.audioSource) CurrentBgm.audioSource->SetVolume(volume);
}

void SoundManager::PlayEffect(std::string_view SoundKey, float /*Volume*/) {
    AudioSource& source = *Sound(SoundKey).audioSource;
    // Set at each play, so a changed effect volume is heard from the next effect on.
    source.SetVolume(EfxVolume);
    source.Play();
}

void SoundManager::PlayTapSound() {
    for (const std::string_view key : {"tap_beep_1", "tap_beep_2", "tap_beep_3"}) PlayEffect(key);
}

void SoundManager::PlayJobAtkSound(std::string_view job) {
    for (const auto& [name, key] : kAttackSounds) {
        if (name == job) PlayEffect(key);
    }
}

void SoundManager::ChangeBgm(std::string_view WantPlayBgmKey) {
    // The routine goes on after this call returns, so it gets its own copy of the key.
    StartRoutine(PlayBgm(std::string(WantPlayBgmKey)));
}

// Fades may overlap, so the old music is looked up anew at every step.
Routine SoundManager::PlayBgm(std::string WantPlayBgmKey) {
    // References into a std::map stay valid while other entries come and go, so this one can be
    // held across the waits.
    const AudioComponent& wanted = Sound(WantPlayBgmKey);
    AudioSource& source = *wanted.audioSource;
    Log("SoundStatus= {}is {}", WantPlayBgmKey, source.IsPlaying() ? "True" : "False");
    // Music that is still fading in counts as playing too, so asking for it again starts no second
    // fade.
    if (source.IsPlaying()) co_return;

    // Music that does not loop may have run out, and then has nothing to fade from.
    const bool isReplay = &source == CurrentBgm.audioSource;
    source.SetVolume(isReplay ? BgVolume : 0);
    source.Play();
    if (isReplay) co_return;

    // Both volumes move by the frame's time, so a louder BgVolume takes longer to reach. At
    // BgVolume 0 nothing moves, and the switch follows after one frame.
    do {
        if (source.Volume() < BgVolume) {
            source.SetVolume(source.Volume() + DeltaTime());
            CurrentBgm.audioSource->SetVolume(CurrentBgm.audioSource->Volume() - DeltaTime());
        }
        co_await NextFrame{};
    } while (source.Volume() < BgVolume);

    // CurrentBgm must still be the old music here; assigning it earlier would stop the new one.
    CurrentBgm.audioSource->SetVolume(0);
    CurrentBgm.audioSource->Stop();
    // Takes back what the last step overshot.
    source.SetVolume(BgVolume);
    CurrentBgm = wanted;
}
