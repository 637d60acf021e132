/*
 * Fills the skill tab and handles upgrading and mounting. One index serves a skill's data, table
 * row, icon and row on screen, and also the battle button of an active skill. SetSkillEntities
 * makes missing rows and refreshes their texts; a click that is accepted changes the data, asks
 * for a save and rewrites that one row. Mounting an active skill switches its battle button, while
 * toggling a passive one renews the hero's attack and the totals.
 */
#include "battle/CalculatorSystem.h"
#include "frame/Game.h"
#include "items/QuestSystem.h"
#include "screens/Collections.h"
#include "screens/hero/HeroP.h"

namespace Quorvel::qox {

namespace {

bool IsActiveSkill(const SkillData& skill) {
    return skill.skillType == SkillData::SkillType::A;
}

bool IsLearnt(const SkillData& skill) {
    return skill.SkillLv >= 1;
}

// An active skill reads as the share of the hero's damage that one use deals.
std::string DamageText(const SkillData& skill, const Dravik_Skill& design, float level) {
    // The added 1 is the undiminished base damage: with HeroDmgRate equal to
    // CalculatorSystem::rate, level 2 gives 3, written as 300 for an active skill and as 3 for a
    // passive one.
    const double multiplier = design.HeroDmgRate / CalculatorSystem::rate * level + 1;
    return (IsActiveSkill(skill) ? base::ToText(multiplier * 100) : FormatN(multiplier, 4)) + "%";
}

const char* MountCaption(const SkillData& skill) {
    // For a mounted active skill the caption tells its state; for a passive skill it names what
    // the next click does.
    if (IsActiveSkill(skill)) return skill.IsMounted() ? "착용중" : "장착하기";
    return skill.IsMounted() ? "비활성화" : "활성화";
}

}  // namespace

void HeroP::OnClickOnSkillP() {
    SkillBNewIcon->SetActive(false);
    ShowTab(*SkillPanel, *SkillBImg);
}

void HeroP::OnClickSkillSummary() {
    // Unlike the tab button, this way in leaves the new icon as it is.
    ShowTab(*SkillPanel, *SkillBImg);
}

void HeroP::SetSkillEntities() {
    for (int i = 0; i < std::ssize(Play().HeroSkillList); ++i) {
        if (i == std::ssize(SkillList)) AddSkillRow(i);
        SetSkillsInfoTxt(i);
    }
    collections::Relayout({SkillGrid});
}

void HeroP::AddSkillRow(int num) {
    SkillEntity& row = *Instantiate("Prefabs/SkillEntity", *SkillGrid).Get<SkillEntity>();
    SkillList.push_back(&row);
    row.SkillNum = num;
    row.SkillIcon->sprite = Ui().SkillSprites.at(num);
    // The cast relies on the table using the enum's numbers: 0 for passive, 1 for active.
    row.skillType = static_cast<SkillEntity::SkillType>(Dravik_Skill::At(num).SkillType);
    row.SetSkillFrame();
    SetSkillsButton(num);
    const SkillData& skill = Play().HeroSkillList[num];
    row.MountB->SetInteractable(IsLearnt(skill));
    if (row.skillType != SkillEntity::SkillType::A) return;

    // Taking the header's index puts an active row just before the header, after the active rows
    // made earlier.
    row.node().SetSiblingIndex(passiveSkillTr->SiblingIndex());
    // Brings the battle button in line with the stored state, so a skill that is already mounted
    // has it at once.
    Play().SkillButtonObjList.at(num)->SetActive(skill.IsMounted());
}

void HeroP::SetSkillsButton(int num) {
    // Handlers are added without clearing older ones, so this belongs to the making of a row and
    // not to its refresh.
    SkillList[num]->UpgradeB->onClick.Add(*this, [this, num] { OnClickSkillUpgrade(num); });
    SkillList[num]->MountB->onClick.Add(*this, [this, num] { OnClickMountB(num); });
}

void HeroP::SetSkillsInfoTxt(int num) {
    const SkillData& skill = Play().HeroSkillList[num];
    const Dravik_Skill& design = Dravik_Skill::At(num);
    // At level 3 the button reads 3>4 with the damage of level 4, while the description keeps the
    // damage of level 3.
    const float nextLv = skill.SkillLv + 1;
    SkillEntity& row = *SkillList[num];
    row.SkillNameTxt->Set(design.Name_Kor);
    row.MountTxt->Set(MountCaption(skill));
    row.UpgradeBTxt->Set(fmt::format("{}>{}\n탭데미지{}", base::ToText(skill.SkillLv), base::ToText(nextLv),
                                     DamageText(skill, design, nextLv)));
    row.DescTxt->Set((IsActiveSkill(skill) ? "탭데미지" : "탭데미지 x") +
                     DamageText(skill, design, skill.SkillLv));
    // CoolTime is in milliseconds, so 5000 reads as 5 seconds. Passive skills leave the text
    // blank.
    row.CoolTimeTxt->Set(IsActiveSkill(skill) ? "쿨타임 " + base::ToText(design.CoolTime / 1000) + "초" : "");
}

void HeroP::OnClickSkillUpgrade(int num) {
    const Dravik_Skill& design = Dravik_Skill::At(num);
    if (HeroRecord().Lv < design.LvLimit) return ShowMessage("Msg_LevelLimit", design.LvLimit);
    // With a limit of 5, the upgrade is refused while the linked skill is at 4 and goes through
    // once it is at 5.
    if (Play().HeroSkillList.at(design.LinkedSkill).SkillLv < static_cast<float>(design.UpperSkillLvLimit)) {
        return ShowNotice(fmt::format("하위스킬 레벨제한!\n하위스킬: {}/Lv: {}",
                                      SkillList[design.LinkedSkill]->SkillNameTxt->Get(),
                                      design.UpperSkillLvLimit));
    }

    Play().HeroSkillList[num].SkillLv += 1;
    SetSkillsInfoTxt(num);
    // The first level makes the skill learnt, so its mount button opens up here.
    SkillList[num]->MountB->SetInteractable(true);
    deed::Count(deed::kUpgradeSkill);
    Save({SaveKey::SkillList});
}

// An active skill gets its battle button; a passive one adds its bonus to the hero's damage while it is on.
void HeroP::OnClickMountB(int num) {
    SkillData& skill = Play().HeroSkillList[num];
    if (!IsLearnt(skill)) return ShowNotice("아직 배우지 않은 스킬입니다");

    skill.isActive = skill.IsMounted() ? SkillData::IsActive::N : SkillData::IsActive::Y;
    if (IsActiveSkill(skill)) Play().SkillButtonObjList.at(num)->SetActive(skill.IsMounted());
    Save({SaveKey::SkillList});
    SetSkillsInfoTxt(num);
    if (IsActiveSkill(skill)) return;
    RefreshHeroAtk();
    SetTxtInfo();
}

void HeroP::SkillOnVelueChanged() {
    for (SkillEntity* row : SkillList) CullRow(row->node());
}

}  // namespace Quorvel::qox
