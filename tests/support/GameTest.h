#pragma once

#include <gmock/gmock.h>

#include "base/TempFolder.h"
#include "drive/Driver.h"
#include "frame/Game.h"

// The real game in a fresh data folder, on the title screen at 2027-03-10 10:00 with seed 1. Tables edited
// through data/DesignData.h hold until the next restart.
class GameTest : public testing::Test {
protected:
    // For a fixture with other flags; the data folder is filled in, and so is a missing start time.
    explicit GameTest(app::Options options = {});

    // Runs driver commands, one to a line, and throws at the first that fails.
    void Run(std::string_view script);

    // Prepares a player who is past the tutorial and has had today's calendar, with these fields of the
    // player record on top, and signs in.
    void StartVeteran(const Json& player = Json::object());
    // Before signing in: stores a mercenary list in which the first `count` are hired and placed.
    void StoreMercenaries(int count, int level = 1);

    tests::TempFolder folder;
    drive::Driver game;
};
