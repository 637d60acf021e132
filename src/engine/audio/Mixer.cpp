/*
 * Plays sounds through SDL_mixer, each source on its own channel. CheckClip can decode a file
 * ahead of time, and CreateSource then takes over that clip instead of decoding the file again.
 * Without a device the clips are null, so a source only keeps its own state and makes no SDL call.
 */
#include "engine/audio/Mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "base/Assets.h"
#include "base/Log.h"

namespace engine {
namespace {

// The rate at which tools/assets/sounds.py renders. The device is held to it, so that loading a sound is a
// plain read, with no resampling.
constexpr int kSampleRate = 32'000;
constexpr int kStereo = 2;
constexpr int kBufferFrames = 512;
constexpr int kForever = -1;

bool OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // The final 0 allows no change of format, so SDL converts for the device instead.
    if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kStereo, kBufferFrames, nullptr, 0) == 0) return true;
    // Undone here because the destructor skips closing when there is no device.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

// Mix_LoadWAV would leak the stream of a file that it cannot decode.
Mix_Chunk* LoadClip(const std::filesystem::path& file) {
    SDL_RWops* const stream = SDL_RWFromFile(file.c_str(), "rb");
    if (!stream) return nullptr;
    Mix_Chunk* const clip = Mix_LoadWAV_RW(stream, SDL_FALSE);
    SDL_RWclose(stream);
    return clip;
}

std::string ClipFile(std::string_view path) {
    return std::string(path) + ".wav";
}

// The mixer hands a file of this mark to SDL's own reader and tries its music decoders on any other, which
// a start without a device could not ask.
bool IsWave(const std::string& bytes) {
    // The size test also guards compare, which throws for an offset past the end.
    return bytes.size() >= 12 && bytes.starts_with("RIFF") && bytes.compare(8, 4, "WAVE") == 0;
}

}  // namespace

AudioSource::AudioSource(Clip clip, int channel) : clip_(std::move(clip)), channel_(channel) {}

void AudioSource::SetVolume(float volume) {
    // NaN fails the comparison too and gives 0.
    volume_ = volume > 0 ? std::min(volume, 1.0f) : 0;
    if (clip_) Mix_Volume(channel_, std::lround(volume_ * MIX_MAX_VOLUME));
}

void AudioSource::Play() {
    ++playCount_;
    // Keeps the choice made for this run, since SetLoop may change loop_ while it plays.
    looping_ = loop_;
    if (clip_) Mix_PlayChannel(channel_, clip_.get(), loop_ ? kForever : 0);
}

void AudioSource::Stop() {
    looping_ = false;
    if (clip_) Mix_HaltChannel(channel_);
}

bool AudioSource::IsPlaying() const {
    return looping_ || (clip_ && Mix_Playing(channel_));
}

Mixer::Mixer(const base::Assets& assets, bool openDevice)
    : assets_(assets), hasDevice_(openDevice && OpenDevice()) {
    if (openDevice && !hasDevice_) base::Log("no sound: {}", SDL_GetError());
}

Mixer::~Mixer() {
    // Clips are freed while the mixer is still open.
    sources_.clear();
    checked_.clear();
    if (!hasDevice_) return;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Mixer::HasClip(std::string_view path) const {
    return assets_.Has(ClipFile(path));
}

std::optional<std::string> Mixer::CheckClip(std::string_view path) {
    const std::string bytes = assets_.Read(ClipFile(path));
    if (bytes.empty()) return "the file is empty";
    if (!IsWave(bytes)) return "it is not a WAVE file";
    // The stream reads the bytes in place, so they must outlive it.
    SDL_RWops* const stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    AudioSource::Clip clip(nullptr, Mix_FreeChunk);
    Uint8* samples = nullptr;
    if (hasDevice_) {
        clip.reset(Mix_LoadWAV_RW(stream, SDL_FALSE));
    } else {
        SDL_AudioSpec spec;
        Uint32 length = 0;
        if (!SDL_LoadWAV_RW(stream, SDL_FALSE, &spec, &samples, &length)) samples = nullptr;
    }
    SDL_RWclose(stream);
    // One branch ran, so at most one of the two is set.
    if (!clip && !samples) return hasDevice_ ? Mix_GetError() : SDL_GetError();
    SDL_FreeWAV(samples);
    if (clip) checked_.insert_or_assign(std::string(path), std::move(clip));
    return std::nullopt;
}

AudioSource* Mixer::CreateSource(std::string_view path) {
    const std::filesystem::path file = assets_.Require(ClipFile(path));
    // Sources are removed only in the destructor, so the index stays unique as a channel.
    const int channel = static_cast<int>(sources_.size());
    AudioSource::Clip clip(nullptr, Mix_FreeChunk);
    if (hasDevice_) {
        if (const auto checked = checked_.find(path); checked != checked_.end()) {
            clip = std::move(checked->second);
            // The moved-from entry goes, so a second source for this path loads the file itself
            // instead of finding null.
            checked_.erase(checked);
        } else {
            clip.reset(LoadClip(file));
        }
        if (!clip)
            throw base::FatalError(base::Refusal::BadSound, file,
                                   fmt::format("cannot read {}: {}", file.string(), Mix_GetError()));
        // Takes the total number: a source on channel 2 needs 3.
        Mix_AllocateChannels(channel + 1);
    }
    // The returned pointer stays valid when the vector grows, as only the owning pointers move.
    return sources_.emplace_back(new AudioSource(std::move(clip), channel)).get();
}

}  // namespace engine
