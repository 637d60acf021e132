#pragma once

// The keys of the save file that hold live state, named as they are stored.
enum class SaveKey {
    EquipDic,
    RuneDic,
    NextVersion,
    BgSoundVolume,
    EfxSoundVolume,
    MercenaryDataList,
    ArtifactDataList,
    PetDataList,
    RuneDataList,
    EquipDataList,
    BuffCardDataList,
    SiegeWeaponData,
    HeroData,
    PlayerData,
    SkillList,
    QuestDataList,
    AchiveDataList,
    TimeChestBoxDataDic,
};
