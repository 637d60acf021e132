#pragma once

#include "frame/Fwd.h"

// Declares a panel's enumeration for one widget kind together with the query that spells it out:
//     UI_LINK_ENUM(GetEnumButton, EButton, DailyQuestB, MainQuestB);
#define UI_LINK_ENUM(Query, Enum, ...)   \
    MemberNames Query() const override { \
        return #__VA_ARGS__;             \
    }                                    \
    enum Enum { __VA_ARGS__ }

// Base of panels that reach their widgets by enumeration, as in buttonUIs[Data_Close_Button]: each member
// is the name of a node on or below the panel's own.
class UILinkBase : public Component {
public:
    // The members of an enumeration in order, separated by commas; none leaves that kind's array alone.
    using MemberNames = std::optional<std::string_view>;

    // Fills the arrays. The scene calls it once the panel's children stand; hidden ones are not searched.
    void SetContent();

    virtual MemberNames GetEnumTransform() const { return {}; }
    virtual MemberNames GetEnumText() const { return {}; }
    virtual MemberNames GetEnumImage() const { return {}; }
    virtual MemberNames GetEnumGameObject() const { return {}; }
    virtual MemberNames GetEnumButton() const { return {}; }

    std::vector<Node*> transformUIs;
    std::vector<Text*> textUIs;
    std::vector<Image*> imageUIs;
    std::vector<Node*> gameObjectUIs;
    std::vector<Button*> buttonUIs;
};

// A binder to put on any panel that has a frame and a close button.
class UILinkComponent final : public UILinkBase {
public:
    UI_LINK_ENUM(GetEnumTransform, ETransforms, Frame_Layer);
    UI_LINK_ENUM(GetEnumButton, EButton, Data_Close_Button);
};
