/*
 * Passes each call on to the data functions, adding the unit list where amounts are shortened.
 */
#pragma once

#include "data/Money.h"
#include "frame/Fwd.h"

// The play scene's formatter: the functions of data/Money.h over its own list of unit suffixes.
class TextSystem final : public Component {
public:
    // Must run before amounts are formatted; until then the functions below pass on an empty unit
    // list.
    void SetNumString();

    std::string ChangeMoney(double amount) const { return data::ChangeMoney(amount, unit); }
    std::string ChangeMoney(std::string_view haveGold) const { return data::ChangeMoney(haveGold, unit); }
    std::string setSliderValue(std::string_view haveGold) const { return data::setSliderValue(haveGold); }
    std::string ChangeLvString(int Lv) const { return data::ChangeLvString(Lv); }
    std::string ChangeMercenaryLvString(int Lv) const { return data::ChangeMercenaryLvString(Lv); }
    std::string ChangeDPSString(double Lv, double Coeff) const { return data::ChangeDPSString(Lv, Coeff); }
    std::string ChangeMercenaryDpsString(double value) const {
        return data::ChangeMercenaryDpsString(value, unit);
    }
    // Writes the result into dmgTxt instead of returning it.
    void CompareDmg(double OriginalDmg, double CompareDmg, Text& dmgTxt) const {
        dmgTxt.Set(data::CompareDmg(OriginalDmg, CompareDmg, unit));
    }

    // A copy, so suffixes loaded later appear only after another SetNumString.
    std::vector<std::string> unit;
};
