/*
 * Makes a tinted picture of rays that a small component keeps turning.
 */
#include "scenes/Sunburst.h"

namespace scenes {
namespace {

class Turns final : public engine::Component {
public:
    void Update() override {
        // Scaled by frame time, a full turn takes about 26 seconds at any frame rate.
        node().SetRotation(std::fmod(node().Rotation() - kDegreesPerSecond * engine::DeltaTime(), 360));
    }

private:
    static constexpr float kDegreesPerSecond = 14;
};

}  // namespace

kit::Element Sunburst(engine::Color color) {
    return kit::Picture({}, "Sprites/Ui/Rays").Tint(color).With<Turns>();
}

}  // namespace scenes
