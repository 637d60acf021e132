/*
 * Unmarks each listed tab first, so the chosen one ends up marked.
 */
#include "ui/SelectButtonChangerUiComponent.h"

void SelectButtonChangerUiComponent::SetButtonsImgs(Image& SelectButton) {
    for (Image* button : Buttons) button->sprite = UnSelectButtonSpr;
    SelectButton.sprite = SelectButtonSpr;
}
