#pragma once

#include <map>

#include "frame/Singleton.h"

namespace engine {
class AudioSource;
}

// One sound of the sound table.
struct AudioComponent {
    AudioSource* audioSource = nullptr;
    std::string Keyname;
    std::string Group;
    bool isLoop = false;
};

// Plays every sound by its key. Each key has one source, so playing a key again restarts it.
class SoundManager final : public Singleton<SoundManager> {
public:
    std::map<std::string, AudioComponent, std::less<>> SoundDic;
    std::vector<AudioSource*> SoundList;  // the loops
    AudioComponent CurrentBgm;
    float BgVolume = 0;
    float EfxVolume = 0;

    void Start() override;
    void SetSoundList();
    // The music that is playing follows at once.
    void SetBgVolume(float volume);

    // Always at the effect volume, whatever volume is asked for.
    void PlayEffect(std::string_view SoundKey, float Volume = 1);
    void PlayTapSound();
    void PlayJobAtkSound(std::string_view job);
    // Cross-fades to that music, unless it is playing already.
    void ChangeBgm(std::string_view WantPlayBgmKey);
    Routine PlayBgm(std::string WantPlayBgmKey);

private:
    const AudioComponent& Sound(std::string_view key) const;
};
