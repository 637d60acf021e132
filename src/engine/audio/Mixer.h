#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;

namespace base {
class Assets;
}

namespace engine {

// One sound on a channel of its own, so that it never sounds twice at once. It starts stopped, at full
// volume, and lives as long as its mixer.
class AudioSource final {
public:
    // Kept within 0 to 1; a sound that is playing follows at once.
    void SetVolume(float volume);
    float Volume() const { return volume_; }
    // Counts from the next Play.
    void SetLoop(bool loop) { loop_ = loop; }
    bool Loop() const { return loop_; }

    // Plays from the start, also when the sound is still playing.
    void Play();
    void Stop();
    // Without a device a loop plays until it is stopped and any other sound ends at once.
    bool IsPlaying() const;
    int PlayCount() const { return playCount_; }

private:
    friend class Mixer;
    using Clip = std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)>;

    AudioSource(Clip clip, int channel);

    Clip clip_;  // null without a device
    int channel_;
    float volume_ = 1;
    int playCount_ = 0;
    bool loop_ = false;
    bool looping_ = false;
};

// The sound device and the sources that play on it. Without a device everything works in silence and no
// sound is decoded.
class Mixer final {
public:
    // A device that cannot be opened is no error. Only one mixer at a time may have the device.
    Mixer(const base::Assets& assets, bool openDevice);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Loads "Sounds/<key>". Throws a FatalError that names a missing or unreadable file.
    AudioSource* CreateSource(std::string_view path);
    // Whether CreateSource would find the clip's file.
    bool HasClip(std::string_view path) const;
    // Why the clip's file cannot be decoded, or nothing. Without a device it is decoded all the same, so that
    // a start without sound refuses what one with sound would. A clip decoded here is kept for CreateSource.
    std::optional<std::string> CheckClip(std::string_view path);
    bool HasDevice() const { return hasDevice_; }

private:
    const base::Assets& assets_;
    bool hasDevice_;
    std::vector<std::unique_ptr<AudioSource>> sources_;
    std::map<std::string, AudioSource::Clip, std::less<>> checked_;
};

}  // namespace engine
