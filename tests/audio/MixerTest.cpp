/*
 * Checks that sources keep their play state and report bad files with and without an audio device,
 * and that the sound files fit together. The parameterised tests run once per driver and tell the
 * two cases apart through HasDevice. The last test needs no mixer: it adds up the samples
 * themselves.
 */
#include "engine/audio/Mixer.h"

#include <gmock/gmock.h>

#include <cstring>

#include "base/Assets.h"
#include "base/TempFolder.h"

namespace engine {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// The parameter is SDL's audio driver: one that plays into nothing, and one that does not exist.
class MixerTest : public testing::TestWithParam<std::string> {
protected:
    // SDL reads the variable when its audio starts, so it has to be set before a test constructs
    // its Mixer.
    void SetUp() override { setenv("SDL_AUDIODRIVER", GetParam().c_str(), 1); }
};

INSTANTIATE_TEST_SUITE_P(Drivers, MixerTest, testing::Values("dummy", "absent"));

TEST_P(MixerTest, SourcesPlayAndStopIndependently) {
    const base::Assets assets;
    Mixer mixer(assets, true);
    ASSERT_EQ(mixer.HasDevice(), GetParam() == "dummy");
    AudioSource* music = mixer.CreateSource("Sounds/main_loading_bgm");
    AudioSource* click = mixer.CreateSource("Sounds/button_default_beep");
    EXPECT_FALSE(music->IsPlaying());

    music->SetLoop(true);
    music->Play();
    click->Play();
    click->Play();
    click->Stop();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FALSE(click->IsPlaying());
    // Both plays count although the second came while the first was still on, and the one Stop was
    // enough to silence them.
    EXPECT_EQ(click->PlayCount(), 2);

    music->SetVolume(-0.1f);
    EXPECT_EQ(music->Volume(), 0);
    music->Stop();
    EXPECT_FALSE(music->IsPlaying());
}

TEST_P(MixerTest, ABadFileIsNamed) {
    const tests::TempFolder folder;
    folder.Write("Sounds/noise.wav", "not a sound");
    const base::Assets assets(folder.Path());
    Mixer mixer(assets, true);
    EXPECT_THAT([&] { mixer.CreateSource("Sounds/gone"); },
                ThrowsMessage<base::FatalError>(HasSubstr("gone.wav")));
    // A missing file is refused under both drivers, but unreadable content is only expected to be
    // noticed when a device is there.
    if (!mixer.HasDevice()) return;
    EXPECT_THAT([&] { mixer.CreateSource("Sounds/noise"); },
                ThrowsMessage<base::FatalError>(HasSubstr("noise.wav")));
}

// Effects restart instead of piling up, so all of them at once over the music is as loud as the game gets.
TEST(Sounds, EveryEffectAtOnceOverTheMusicDoesNotClip) {
    constexpr std::size_t kHeaderSize = 44;
    const base::Assets assets;
    int musicPeak = 0;
    std::vector<int> effects;
    for (const std::filesystem::path& file : std::filesystem::directory_iterator(assets.Require("Sounds"))) {
        const bool isMusic = file.stem().string().ends_with("_bgm");
        const std::string bytes = assets.Read(file.string()).substr(kHeaderSize);
        std::vector<std::int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        if (isMusic) {
            for (const int sample : samples) musicPeak = std::max(musicPeak, std::abs(sample));
        } else {
            // Shorter effects count as silence after their end. The sums are ints because several
            // 16-bit samples together can exceed 16 bits.
            effects.resize(std::max(effects.size(), samples.size()));
            for (std::size_t i = 0; i < samples.size(); ++i) effects[i] += samples[i];
        }
    }
    ASSERT_FALSE(effects.empty());
    const auto [lowest, highest] = std::ranges::minmax(effects);
    // The louder side of the mix counts: a music peak of 12000 with effects between -15000 and
    // 14000 makes 27000, below the limit of 32767.
    EXPECT_LE(musicPeak + std::max(-lowest, highest), INT16_MAX);
}

}  // namespace
}  // namespace engine
