/*
 * Drives the real game in one process through fixed scenes and reports times, frame rates and
 * memory as benchmark counters, those named baseline being there to compare against. Most scenes
 * build a Battle, which fills a save in a temporary folder, signs in and then steps the game by
 * hand, as fast as it will go. Taps and drawing reach the game through Engine::Current(), so the
 * games are made and destroyed one after another rather than side by side. The window scenes show
 * real frames, and the climb runs each of its two parts in a process of its own.
 */
#include <SDL_events.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "Process.h"
#include "Samples.h"
#include "app/WindowLoop.h"
#include "base/TempFolder.h"
#include "drive/Prepare.h"
#include "engine/render/FontSet.h"
#include "engine/render/Window.h"
#include "frame/Game.h"
#include "frame/Host.h"
#include "frame/RecordJson.h"
#include "storage/Cipher.h"
#include "storage/SaveFile.h"

namespace bench {
namespace {

constexpr int kWindowWidth = 540;
constexpr int kFullParty = 42;
// Used for the taps and for the bare saves they are compared with, so both medians rest on equally
// many samples.
constexpr int kTaps = 5000;
constexpr int kFrames = 3600;
constexpr double kHour = 3600;

// The folder is only lent: it must outlive the game that is started with these options. The fixed
// start time gives every run the same game clock.
app::Options InFolder(const tests::TempFolder& folder) {
    return {.dataFolder = folder.Path(), .startTime = base::DateTime(2027, 3, 10, 10)};
}

// A game on the play screen with everyone on the field.
struct Battle {
    // The save is filled before SignIn, so that the game comes up with the party and equipment in
    // place. The wait grows with the party: 44 for the full 42, 2 for an empty field.
    explicit Battle(int mercenaries, int stock = 0, int heroEquipment = 0) {
        drive::StoreVeteran(game);
        drive::StoreMercenaries(game, mercenaries, 30);
        drive::StoreEquipment(game, stock, heroEquipment);
        game.SignIn();
        game.Wait(mercenaries + 2);
    }

    // High on the field, which no panel covers while the chest panel is closed.
    static void Tap() {
        // Static, since it acts on whichever game is current. Press and release go in without a
        // step between them, so timing this call covers only what the game does at once on a tap.
        constexpr Vec2 kSpot{0, 2.4f};
        Engine::Current().pointer.Press(kSpot);
        Engine::Current().pointer.Release(kSpot);
    }

    // A lost boss would send everyone home, and the rest of the run would measure an empty field.
    void Step() {
        game.Step();
        if (Ui().BossLoseP->IsShown()) game.Click(Ui().BossLoseP->GetAllInChildren<Button>().at(0)->node());
    }

    // Game time, not wall time: no step waits for the clock. A remainder shorter than a frame
    // still takes a whole step, and zero seconds take none.
    void Fight(double seconds) {
        for (double time = 0; time < seconds; time += app::kFrameSeconds) Step();
    }

    // Declared before the game, so the folder exists when the game opens its save and is removed
    // only after the game has gone.
    tests::TempFolder folder;
    drive::Driver game{InFolder(folder)};
};

// The full party, ten taps a second, and the hero's list of 200 weapons scrolling up and down.
struct BusyScreen : Battle {
    // The list is borrowed from the game's own tree, so the pointer holds only as long as the
    // Battle beneath this struct.
    BusyScreen() : Battle(kFullParty, 0, 800) {
        game.Click("HeroB");
        game.Click("HeroP/OnClickEquipB");
        game.Find("ChestBoxEntity").SetActive(false);
        list = game.Find("MySwordListRect").Get<ScrollView>();
    }

    void Frame(int number) {
        if (number % 6 == 0) Tap();
        // Runs smoothly from 0 to the full offset and back: the top at frame 0, the bottom near
        // frame 785, the top again near 1571. That makes a little over two round trips in 3600
        // frames.
        list->SetOffset(list->MaxOffset() * (1 - std::cos(number * 0.004f)) / 2);
        Step();
    }

    ScrollView* list;
};

double ResidentMegabytes() {
    long total = 0, resident = 0;
    // Both fields count pages, and the first is read only to reach the second. With pages of 4096
    // bytes, 25,000 resident pages give 102.4 MB.
    std::ifstream("/proc/self/statm") >> total >> resident;
    return resident * sysconf(_SC_PAGESIZE) / 1e6;
}

Samples TimeTaps(int storedItems) {
    Battle battle(3, storedItems);
    Samples taps;
    for (int i = 0; i < kTaps; ++i) {
        // Only the tap is in the sample; the tenth of a second of fighting that spaces the taps is
        // not.
        taps.Add(SecondsFor(Battle::Tap));
        battle.Fight(0.1);
    }
    // A tap that did not register would be cheap and flatter the times, so the saved count must
    // match exactly. This relies on the prepared save starting with no taps.
    if (battle.game.Saved("PlayerData")["TotalTapCount"] != kTaps) throw std::logic_error("taps were missed");
    return taps;
}

// The floor for a tap's save: the same record turned to text, sealed and written, with no database
// around it. The battle is there because Player() needs a running game.
Samples TimeBareSaves() {
    const Battle battle(0);
    // Made once outside the loop, so that deriving the key stays out of the samples.
    storage::Cipher cipher("benchmark");
    const int file = open((battle.folder.Path() / "bare").c_str(), O_WRONLY | O_CREAT, 0600);
    Samples saves;
    for (int i = 0; i < kTaps; ++i) {
        saves.Add(SecondsFor([&] {
            const std::string sealed = cipher.Seal(Json(Player()).dump(), "PlayerData");
            // Each write goes to offset 0, over the one before, so the file does not grow with the
            // number of saves.
            benchmark::DoNotOptimize(pwrite(file, sealed.data(), sealed.size(), 0));
        }));
    }
    close(file);
    return saves;
}

// Checkpoint starts the fold and FinishCheckpoint waits for it, so a timing covers the whole fold
// and none is left running afterwards.
void FoldAndWait(storage::SaveFile& file) {
    file.Checkpoint();
    file.FinishCheckpoint();
}

// Folding the side file into the save after half a minute of ten taps a second, which a commit starts that
// often.
Samples TimeCheckpoints() {
    constexpr int kCheckpoints = 100;
    // Thirty seconds at ten taps a second. The loop takes one step per tap, so far less game time
    // passes than that.
    constexpr int kTapsBetween = 300;
    Battle battle(3);
    storage::SaveFile& file = battle.game.Game().GetHost().saveFile;
    Samples checkpoints;
    for (int i = 0; i < kCheckpoints; ++i) {
        for (int tap = 0; tap < kTapsBetween; ++tap) {
            Battle::Tap();
            battle.Step();
        }
        checkpoints.Add(SecondsFor([&] { FoldAndWait(file); }));
    }
    return checkpoints;
}

// The slowest single frame of each kind of window, in seconds.
struct LongestFrames {
    double folding = 0;
    double notFolding = 0;
};

// Ten taps a second, in windows that start a fold every half second and windows that start none, taken in
// turns so that both meet the same disk.
LongestFrames TimeFramesWhileFolding() {
    // Even windows fold and odd ones do not, so an even count gives both kinds the same number of
    // frames, here 3000 each.
    constexpr int kWindows = 10;
    constexpr int kFramesPerWindow = 600;
    Battle battle(3);
    storage::SaveFile& file = battle.game.Game().GetHost().saveFile;
    LongestFrames longest;
    for (int window = 0; window < kWindows; ++window) {
        const bool isFolding = window % 2 == 0;
        // The game's own fold, due every half minute, must not fall into a window that starts none.
        FoldAndWait(file);
        // The wait above also ends any fold that the window before left running, so its cost
        // cannot land in this window's frames.
        double& slowest = isFolding ? longest.folding : longest.notFolding;
        for (int frame = 0; frame < kFramesPerWindow; ++frame) {
            slowest = std::max(slowest, SecondsFor([&] {
                                   if (frame % 6 == 0) Battle::Tap();
                                   battle.Step();
                                   // Starts 20 folds a window, each on a frame that also taps, as
                                   // 30 is a multiple of 6. The fold is not waited for: what
                                   // counts is how far it holds up this frame and the ones after
                                   // it.
                                   if (isFolding && frame % 30 == 0) file.Checkpoint();
                               }));
        }
    }
    return longest;
}

void Tap(benchmark::State& state) {
    for (auto _ : state) {
        Samples taps = TimeTaps(0);
        Samples checkpoints = TimeCheckpoints();
        const LongestFrames frames = TimeFramesWhileFolding();
        // The last two runs, with 1000 stored items and with bare saves, take place while this
        // list is built, each after the game before it has been destroyed.
        state.counters = {{"longest_frame_folding_us", frames.folding * 1e6},
                          {"longest_frame_not_folding_us", frames.notFolding * 1e6},
                          {"median_us", taps.Percentile(50) * 1e6},
                          {"p99_us", taps.Percentile(99) * 1e6},
                          {"with_1000_items_median_us", TimeTaps(1000).Percentile(50) * 1e6},
                          {"checkpoint_median_us", checkpoints.Percentile(50) * 1e6},
                          {"checkpoint_p99_us", checkpoints.Percentile(99) * 1e6},
                          {"baseline_bare_save_us", TimeBareSaves().Percentile(50) * 1e6}};
    }
}

// Our own work: the step and the list of quads, without the graphics driver.
template <class Advance>
Samples TimeFrames(drive::Driver& game, Advance advance) {
    // One painter serves all the frames, so whatever it prepares on first use weighs on the early
    // frames only. Of 3600 samples, about 36 lie above the 99th percentile.
    Painter painter(game.Game().Fonts());
    Samples frames;
    for (int i = 0; i < kFrames; ++i) {
        frames.Add(SecondsFor([&] {
            advance(i);
            benchmark::DoNotOptimize(painter.Paint(Engine::Current().Root(), kWindowWidth).size());
        }));
    }
    return frames;
}

void Frame(benchmark::State& state) {
    for (auto _ : state) {
        {
            // In a block of its own, so that this game is gone before the busy one starts.
            Battle empty(0);
            Samples frames = TimeFrames(empty.game, [&](int) { empty.Step(); });
            state.counters["baseline_empty_field_p99_ms"] = frames.Percentile(99) * 1e3;
        }
        BusyScreen busy;
        Samples frames = TimeFrames(busy.game, [&](int number) { busy.Frame(number); });
        state.counters["median_ms"] = frames.Percentile(50) * 1e3;
        state.counters["p99_ms"] = frames.Percentile(99) * 1e3;
    }
}

// As fast as the window goes when it does not sleep.
void WindowFrames(benchmark::State& state) try {
    constexpr int kShownFrames = 600;
    for (auto _ : state) {
        BusyScreen busy;
        Window window("dravik-bench", kWindowWidth, busy.game.Game().Fonts());
        // The frame function runs inside the timing, so its work counts along with the drawing:
        // 600 frames in 10 seconds give 60.
        const auto framesPerSecond = [&](const auto& frame) {
            return kShownFrames / SecondsFor([&] {
                       for (int i = 0; i < kShownFrames; ++i) {
                           SDL_PumpEvents();
                           window.Show(frame(i));
                       }
                   });
        };
        // The return type is spelled out because a plain lambda would return the node by value.
        // Nothing steps the game here, so this is the cost of showing alone.
        state.counters["baseline_blank_fps"] =
            framesPerSecond([](int) -> Node& { return Engine::Current().Workshop(); });
        state.counters["fps"] = framesPerSecond([&](int number) -> Node& {
            busy.Frame(number);
            return Engine::Current().Root();
        });
        state.counters["resident_mb"] = ResidentMegabytes();
    }
} catch (const base::FatalError& error) {
    state.SkipWithError(error.what());
}

struct Climb {
    double longestGapMs = 0;
    double peakMegabytes = 0;
    int newStages = 0;
    std::uint64_t framesWaiting = 0;
};

// The real window and its loop at 60 frames a second, from a cold start: signed in with the window open, as a
// player is. A climbing party goes up through new stages while the player opens each main panel once; a
// standing one is the baseline.
Climb PlayWindowed(bool climbs) {
    constexpr int kNewStages = 32;
    constexpr double kLimitSeconds = 120;
    constexpr double kStandingSeconds = 15;
    constexpr double kPanelSeconds = 2;
    constexpr const char* kPanels[] = {"mercenaryB", "HeroB", "PetB", "ArtifactB", "QuestB", "ShopB"};

    const tests::TempFolder folder;
    drive::Driver game{InFolder(folder)};
    drive::StoreVeteran(game);
    if (climbs) drive::StoreMercenaries(game, kFullParty, 300);
    Window window("dravik-bench", kWindowWidth, game.Game().Fonts());
    Engine& engine = Engine::Current();
    // These hooks refer to the local window, which is destroyed before the game, so they are
    // emptied again after the loop.
    engine.preloadSprite = [&](Sprite sprite) { window.GetPainter().Preload(sprite); };
    engine.preloadNode = [&](Node& node) { window.GetPainter().Preload(node); };
    // Shows the window on each step of the sign-in. It is cleared before RunWindow, which is
    // handed the window itself.
    game.afterStep = [&] { window.Show(engine.Root()); };
    game.SignIn();
    game.afterStep = {};

    const auto press = [&](std::string_view path) {
        // A hidden button is passed over, since a press at its place could land on whatever is
        // shown there instead.
        if (!game.IsShown(path)) return;
        const Vec2 spot = game.Find(path).WorldPosition();
        engine.pointer.Press(spot);
        engine.pointer.Release(spot);
    };
    const int firstStage = Player().CurrentStage;
    Climb climb;
    const Clock::time_point start = Clock::now();
    std::optional<Clock::time_point> shown;
    std::size_t opened = 0;
    // The callback returns whether the loop should go on. The first call has no earlier frame to
    // measure from, so start-up does not count as a gap.
    app::RunWindow(game.Game(), window, [&] {
        const Clock::time_point now = Clock::now();
        if (shown) climb.longestGapMs = std::max(climb.longestGapMs, SecondsSince(*shown) * 1e3);
        shown = now;
        climb.peakMegabytes = std::max(climb.peakMegabytes, ResidentMegabytes());
        climb.newStages = Player().CurrentStage - firstStage;
        const double seconds = SecondsSince(start);
        if (!climbs) return seconds < kStandingSeconds;

        if (Ui().BossLoseP->IsShown()) press("BossLoseP/OnClickBossLoseP");
        // One panel opens, and closes again halfway to the next.
        const auto turn = static_cast<std::size_t>(seconds / kPanelSeconds);
        // At 5.3 seconds the turn is 2 and 1.3 seconds of it have passed, so the panel is due to
        // be closed. Turn 0 opens nothing.
        const bool isOpen = seconds - turn * kPanelSeconds < kPanelSeconds / 2;
        // Counting the opened panels against the turn presses each button once, though this runs
        // every frame. If a stall swallows a turn, the panels missed are opened on the next open
        // frames.
        if (turn >= 1 && turn <= std::size(kPanels) && isOpen && opened < turn) press(kPanels[opened++]);
        if (opened == turn && !isOpen) {
            press("UIPXb");
            press("AnnounceBoxUi/CheckB");
        }
        // The last panel must have reached its closing half too, so a climb takes at least 13
        // seconds however fast the stages go.
        const bool isDone = climb.newStages >= kNewStages && opened == std::size(kPanels) && !isOpen;
        return !isDone && seconds < kLimitSeconds;
    });
    engine.preloadSprite = {};
    engine.preloadNode = {};
    climb.framesWaiting = window.GetPainter().FramesThatWaited();
    // Figures from a shorter climb would not compare with other runs, so running out of time is
    // reported as an error.
    if (climbs && climb.newStages < kNewStages) throw std::logic_error("the party did not climb far enough");
    return climb;
}

void WindowClimb(benchmark::State& state) try {
    for (auto _ : state) {
        // With the variable set, this process plays one part and reports its raw figures;
        // otherwise it starts both parts and gathers theirs. Separate processes keep one part's
        // memory out of the other's peak.
        if (const char* part = std::getenv("DRAVIK_BENCH_PART")) {
            const Climb climb = PlayWindowed(part == std::string_view("climb"));
            state.counters = {{"gap_ms", climb.longestGapMs},
                              {"peak_mb", climb.peakMegabytes},
                              {"new_stages", climb.newStages},
                              {"waiting", static_cast<double>(climb.framesWaiting)}};
            continue;
        }
        // The first argument must stay equal to the name registered at the end.
        const Json climb = InNewProcess("WindowClimb", "climb");
        const Json standing = InNewProcess("WindowClimb", "standing");
        state.counters = {{"longest_gap_ms", climb["gap_ms"].get<double>()},
                          {"baseline_standing_gap_ms", standing["gap_ms"].get<double>()},
                          {"peak_resident_mb", climb["peak_mb"].get<double>()},
                          {"baseline_standing_peak_mb", standing["peak_mb"].get<double>()},
                          {"new_stages", climb["new_stages"].get<double>()},
                          {"frames_waiting_for_pictures", climb["waiting"].get<double>()}};
    }
} catch (const std::exception& error) {
    state.SkipWithError(error.what());
}

void HourOfBattle(benchmark::State& state) {
    // Setting up and signing in are not timed. The result is wall seconds for 3600 seconds of game
    // time, so 36 would be a hundred times real speed.
    const auto timeHour = [](int mercenaries) {
        Battle battle(mercenaries);
        return SecondsFor([&] { battle.Fight(kHour); });
    };
    for (auto _ : state)
        state.counters = {{"seconds", timeHour(kFullParty)}, {"baseline_empty_field_s", timeHour(0)}};
}

// The first start on a machine decodes every picture on a few threads; later ones read them for their
// digests and decode only bytes that they have not seen.
void StartToTitle(benchmark::State& state) {
    for (auto _ : state) {
        const tests::TempFolder folder;
        const tests::TempFolder cache;
        const char* const ownCache = std::getenv("XDG_CACHE_HOME");
        // Copied, because the setenv below may invalidate the pointer from getenv. The variable is
        // put back at the end, or removed if it was not set.
        const std::string earlierCache = ownCache ? ownCache : "";
        setenv("XDG_CACHE_HOME", cache.Path().c_str(), 1);
        // Covers making the game and painting the title once; the time is taken before the game is
        // destroyed.
        const auto timeStart = [&] {
            const Clock::time_point begin = Clock::now();
            app::GameInstance game(InFolder(folder));
            Painter(game.Fonts()).Paint(game.GetEngine().Root(), kWindowWidth);
            return SecondsSince(begin) * 1e3;
        };
        // Must run before the second start, which finds the save folder and picture cache that
        // this one filled.
        const double first = timeStart();
        state.counters = {{"first_start_ms", first}, {"ms", timeStart()}};
        ownCache ? setenv("XDG_CACHE_HOME", earlierCache.c_str(), 1) : unsetenv("XDG_CACHE_HOME");
        state.counters["baseline_key_derivation_ms"] = SecondsFor([] { storage::Cipher("benchmark"); }) * 1e3;
    }
}

// Taps and draws a frame once a second.
void DayOfPlay(benchmark::State& state) {
    for (auto _ : state) {
        Battle battle(kFullParty);
        Painter painter(battle.game.Game().Fonts());
        for (int hour = 1; hour <= 24; ++hour) {
            for (int second = 0; second < kHour; ++second) {
                Battle::Tap();
                battle.Fight(1);
                painter.Paint(Engine::Current().Root(), kWindowWidth);
            }
            // Later hours overwrite earlier ones under the same name, so what remains is hour 2,
            // after warming up, and hour 24. The difference between them is the day's growth.
            state.counters[hour <= 2 ? "baseline_hour_2_mb" : "hour_24_mb"] = ResidentMegabytes();
        }
    }
}

// A skill's hit ends about 290 pixels tall in a window twice the usual width, outlined as hits are.
void HitLetters(benchmark::State& state) {
    constexpr int kPixels = 292;
    const tests::TempFolder folder;
    const app::GameInstance game(InFolder(folder));
    const auto timeDigits = [&](float outline) {
        // A font set of its own for each outline, made outside the timing, so that neither run can
        // profit from glyphs the other has drawn.
        FontSet fonts(game.Fonts());
        return SecondsFor([&] {
            for (char32_t digit = U'0'; digit <= U'9'; ++digit)
                fonts.GetGlyph(Face::Heading, digit, kPixels, outline);
        });
    };
    for (auto _ : state)
        state.counters = {{"outlined_ms", timeDigits(1.5f) * 1e3},
                          {"baseline_plain_ms", timeDigits(0) * 1e3}};
}

// One iteration each, as the bodies take their own many samples. The library's own time also
// includes the setting up, so the counters are the figures to read.
BENCHMARK(StartToTitle)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(HitLetters)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(Tap)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(Frame)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(HourOfBattle)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(DayOfPlay)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(WindowFrames)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(WindowClimb)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace bench
