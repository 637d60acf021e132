#pragma once

#include "screens/menus/MyArtifactUi.h"
#include "ui/UILinkBase.h"

// The popup that tells about one artifact.
class ArtifactInfoP final : public Component {
public:
    Text* ArtifactNameTxt = nullptr;
    Text* DpsTxt = nullptr;
    Text* CoinTxt = nullptr;
    Image* ArtifactImg = nullptr;
    Text* PieceTxt = nullptr;

    // Spare: nothing uses these yet.
    Text* ArtifactDescTxt = nullptr;
};

namespace Lunmere::qox {

// The artifact panel: a card for every artifact, the owned ones first. Card n is artifact n.
class ArtifactP final : public UILinkBase {
public:
    UI_LINK_ENUM(GetEnumButton, EButton, Data_Close_Button);

    void SetArtifactList();
    void SetArtifactTxtInfo(int num);
    void ButtonAdder(int num);

    void OnClickGetArtifactB(int artifactIndex);
    void OnClickUpgradeArtifactB(int artifactIndex);
    void OnClickArtifact(int artifactNum);
    void OnClickOnArtifactP();
    void OnClickOffArtifactP();
    void OnVelueChanged(Vec2 /*pos*/) {}

    std::vector<MyArtifactUi*> MyArtifactUiList;
    Node* GetArtifactTr = nullptr;
    Node* UnGetArtifactTr = nullptr;
    ArtifactInfoP* artifactInfoP = nullptr;
    Node* ArtifactPanel = nullptr;
    ScrollView* ArtifactScrollView = nullptr;
    Node* MainArtifactBNewIcon = nullptr;

private:
    void BuildCards();
    void RefreshCard(int num);
    void SetVerticals();
};

// A sort key in single precision.
struct Rank {
    Rank() = default;
    Rank(int index, float value) : Index(index), Value(value) {}

    int Index = 0;
    float Value = 0;
};

}  // namespace Lunmere::qox
