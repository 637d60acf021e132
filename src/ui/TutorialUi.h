#pragma once

#include "frame/Fwd.h"

// One overlay of the tutorial: a speaker whose lines are typed out one by one. The scene gives it its lines
// and binds its buttons to the step handlers that suit them.
class TutorialUi final : public Component {
public:
    // Opens the holder's overlay of that number at its first line.
    void SetSpeak(int tutorialIndex);

    // Five lines; the last comes with the first mercenary.
    void OnClickNextB();
    // Plain talk.
    void OnClickNextB1();
    // Talk that waits after its first line until OnClickHeroB has opened the hero panel.
    void OnClickNextB2();
    void OnClickHeroB();
    // The tour of the hero panel, up to wearing the first weapon.
    void OnClickNextB3();
    // Talk that shows the rebirth button.
    void OnClickNextB4();
    void OnClickEquipTutorialWeapon();

    Node* CharImg = nullptr;
    Text* SpeakTxt = nullptr;
    std::vector<std::string> Speak;
    int CurrentSpeak = 0;  // the next line to show
    Button* NextB = nullptr;
    Button* CharInfoB = nullptr;
    Button* LvUpB = nullptr;
    Button* EquipB = nullptr;
    Button* WeaponB = nullptr;
    Button* EquipEquipmentB = nullptr;
    Button* Xb = nullptr;
    Button* RebirthB = nullptr;
    // Where the weapon's row stands while the player is asked to wear it.
    Node* WeaponRowTr = nullptr;

    // Emitted with the number of each line as its typing begins.
    Signal<int> onLine;

private:
    bool IsAtEnd() const { return CurrentSpeak >= std::ssize(Speak); }
    void TypeNextLine();
    void Advance();
    void Close();
    void Finish();
    void PrepareTourStep();
    void TakeWeapon();
    void PresentWeaponRow();

    // The calendar may have put equipment into the hero's list before the tutorial's weapon.
    int weaponIndex_ = 0;
};
