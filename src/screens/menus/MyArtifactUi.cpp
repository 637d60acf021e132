/*
 * Draws one artifact card from the player's record and the artifact's table row: the frame and
 * background show ownership, the buttons what can be done, the bar the pieces gathered.
 */
#include "screens/menus/MyArtifactUi.h"

#include "frame/Game.h"

namespace Quorvel::qox {

void MyArtifactUi::SetArtifactImg(int num) {
    const bool isOwned = Play().MyArtifactDataList.at(num).IsOwned();
    Frame->sprite = isOwned ? AbleFrame : DisableFrame;
    Bg->sprite = isOwned ? AbleBg : DisableBg;
}

void MyArtifactUi::SetButtons(int num) {
    const ArtifactData& artifact = Play().MyArtifactDataList.at(num);
    const bool hasPieces = artifact.Piece >= Dravik_Artifact::At(num).MergeCount;
    // An owned artifact without enough pieces shows neither button; one not owned keeps its button
    // in view, but greyed out until the pieces suffice.
    UpgradeB->node().SetActive(artifact.IsOwned() && hasPieces);
    GetArtifactB->node().SetActive(!artifact.IsOwned());
    GetArtifactB->SetInteractable(hasPieces);
    GetArtifactBTxt->Set("유물조각\n합성하기");
    // A single draw refreshes no more than the buttons, and the bar must agree with them.
    SetSlider(num);
}

void MyArtifactUi::SetSlider(int num) {
    const int needed = Dravik_Artifact::At(num).MergeCount;
    // Surplus pieces are cut off for display only: 13 of 10 needed reads 10/10.
    const int pieces = std::clamp(Play().MyArtifactDataList.at(num).Piece, 0, needed);
    ArtifactPieceCountSlider->SetRange(0, needed);
    ArtifactPieceCountSlider->SetValue(pieces);
    PieceTxt->Set(std::to_string(pieces) + "/" + std::to_string(needed));
}

}  // namespace Quorvel::qox
