#pragma once

#include "ui/UILinkBase.h"

// One mail of the last listing.
struct PostContent {
    std::string uid;
    std::string message;
    std::string itemcode;
    std::optional<int> Itemcount;  // none if the backend sent no amount
    std::string itemcountText;     // as the backend sent it: gold and diamonds need not be whole

    static std::optional<int> ItemcountReturn(std::string_view itemcount);
};

namespace Quorvel::qox {

// One row of the post box.
class PostUi final : public Component {
public:
    Text* MessageTxt = nullptr;
    Text* ItemCountTxt = nullptr;
    Image* ItemImg = nullptr;
    Button* GetB = nullptr;

    // Spare: nothing uses these yet.
    Text* ExpireTxt = nullptr;
};

}  // namespace Quorvel::qox

// Lists the mail that the backend holds for the player and takes its rewards through ClaimSystem. No mail is
// stored locally.
class PostBoxP final : public UILinkBase {
public:
    UI_LINK_ENUM(GetEnumGameObject, EGameObject, Empty_Layer);
    UI_LINK_ENUM(GetEnumButton, EButton, Close_Button);

    void OnClickPostBox();
    void GetNewPost();
    void CheckPost();
    void SetPostUIList();
    void ButtonAdder(int postNum);
    void GetPostItem(const std::string& ItemUid);

    std::vector<PostContent> NanooPostDataList;
    std::vector<PostUi*> PostBoxList;
    Node* PostBoxListGrid = nullptr;

    // Spare: nothing uses these yet.
    enum class GoodKind { Cash, FreeCash, Coin } goodKind{};
};
