#pragma once

#include "frame/Fwd.h"

namespace Quorvel::qox {

// The card of one artifact; `num` is always the card's own position.
class MyArtifactUi final : public Component {
public:
    enum class IsGet { Y, N };

    void SetComponent() { SetScale(); }
    void SetScale() { node().SetLocalScale(Vec2{1}); }
    void SetArtifactImg(int num);
    void SetButtons(int num);
    void SetSlider(int num);

    Slider* ArtifactPieceCountSlider = nullptr;
    Text* PieceTxt = nullptr;
    Text* ArtifactnameTxt = nullptr;
    Text* ArtifactDpsTxt = nullptr;
    Text* ArtifactLvTxt = nullptr;
    double TapDmg = 0;  // what the cards can be sorted by
    Button* UpgradeB = nullptr;
    Text* UpgradeBTxt = nullptr;
    Button* GetArtifactB = nullptr;
    Text* GetArtifactBTxt = nullptr;
    Button* InfoB = nullptr;
    Image* ArtifactImg = nullptr;
    Image* Frame = nullptr;
    Image* Bg = nullptr;
    Sprite AbleFrame = nullptr;
    Sprite DisableFrame = nullptr;
    Sprite AbleBg = nullptr;
    Sprite DisableBg = nullptr;
    IsGet isGet = IsGet::N;
};

}  // namespace Quorvel::qox
