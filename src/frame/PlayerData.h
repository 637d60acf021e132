#pragma once

#include "base/DateTime.h"

// The player's scalar state. The field names of this and every other record are part of the save file.
struct PlayerData {
    // Starts with the full rebirth wait.
    PlayerData();
    static float FullRebirthWait();  // seconds

    int VipLv = 0;
    double CurrentVipExp = 0;
    int TutorialProgress = 0;
    float RebirthTimeLeft = 0;  // seconds
    base::DateTime RebirthTimeDt;
    double Gold = 0;
    float Cash = 0;  // diamonds
    bool isBossFail = false;
    int CurrentStage = 0;
    int HighestStage = 0;  // since the last rebirth
    int Rebirth = 0;
    double MercenaryPoint = 0;
    double ArtifactPoint = 0;
    double EquipPoint = 0;
    double SkillPoint = 0;
    double PetPoint = 0;
    double RunePoint = 0;
    double TotalUsedSkillPoint = 0;
    int BossTicket = 0;
    int Idle2hourTicket = 0;
    int Idle12HourTicket = 0;
    int RefreshTicket = 0;
    int TotalHighestStage = 0;
    int TotalGetCoin = 0;
    int TotalGetMercenaryPoint = 0;
    int TotalGetPetPoint = 0;
    int TotalGetArtifactPoint = 0;
    int TotalTapCount = 0;
    int TotalLoginDays = 0;
    base::DateTime LastLoginDt;
    int EventLoginCount = 0;
    bool isLoginRewardDue = false;  // the daily reset has offered a box that is not claimed yet

    bool operator==(const PlayerData&) const = default;
};

// The wait of one free chest.
struct TimeChestBoxData {
    float LeftTime = 0;  // seconds; 0 or less is ready
    base::DateTime FinishTime;
};

// What is left of a wait; never below 0.
float SecondsLeft(base::DateTime finish, base::DateTime now);
