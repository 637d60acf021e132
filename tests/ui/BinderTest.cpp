/*
 * Checks which widgets SetContent puts into the slots that a panel's link enums declare, with null
 * where no button qualifies.
 */
#include "support/GameTest.h"
#include "ui/Kit.h"
#include "ui/UILinkBase.h"

namespace {

class LinkedPanel final : public UILinkBase {
public:
    UI_LINK_ENUM(GetEnumButton, EButton, Twice, Hidden, NoButton);
    UI_LINK_ENUM(GetEnumText, ETexts);
};

using BinderTest = GameTest;

TEST_F(BinderTest, BindsTheLastActiveMatchOfTheRightKindAlsoOnAHiddenPanel) {
    using namespace kit;
    LinkedPanel* panel = nullptr;
    Button* later = nullptr;
    Stack().With(panel).Hidden()({
        BareButton("Twice"),
        Stack()({BareButton("Twice").Bind(later)}),
        Stack().Hidden()({BareButton("Hidden")}),
        Label("NoButton"),
    });
    // Both lists start with stale entries: the empty ETexts clears its list, while images have no
    // enum here and keep theirs.
    panel->textUIs.resize(2);
    panel->imageUIs.resize(2);

    panel->SetContent();

    EXPECT_THAT(panel->buttonUIs, testing::ElementsAre(later, nullptr, nullptr));
    EXPECT_EQ(panel->textUIs.size(), 0u);
    EXPECT_EQ(panel->imageUIs.size(), 2u);
}

}  // namespace
