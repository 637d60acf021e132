/*
 * Runs SaveFile on real files in a temporary folder and checks staging, commits, folding of the
 * side file, and recovery after damage, a full disk or a kill. Most tests build a known state with
 * Play(), change the files behind SaveFile's back, open them again and look at recovery(),
 * DamagedKeys(), IsLogDamaged() and the files kept aside. The step number that LoadStep() returns
 * tells where the data came from: after Play(), 2 is the file and 1 the good copy. The tests that
 * damage the side file rely on SQLite's log layout, a 32-byte header followed by frames of a
 * 24-byte header and a 4096-byte page.
 */
#include "storage/SaveFile.h"

#include <SQLiteCpp/Database.h>
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>
#include <csignal>

#include <functional>
#include <nlohmann/json.hpp>

#include "base/Assets.h"
#include "base/Format.h"
#include "base/Random.h"
#include "base/TempFolder.h"
#include "storage/DataFolderLock.h"
#include "support/ChildProcess.h"
#include "support/FullDisk.h"
#include "support/RunLength.h"

namespace storage {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

constexpr const char* kPassword = "123456";
constexpr const char* kFile = "SaveFile.bin";
constexpr const char* kLog = "SaveFile.bin-wal";
// The name that the first file put aside gets in a folder; its side file goes next to it with
// "-wal" added. A test that puts several aside in one folder has to ask KeptFile() instead.
constexpr const char* kKeptFile = "SaveFile.unreadable-1.bin";

// Spans several pages, like a late game's inventory.
Json Items(int step) {
    // As JSON text, 2000 numbers of four digits take about 10,000 bytes, more than two pages of
    // 4096. Each element carries the step, so a page left over from another step makes the
    // comparison in LoadStep() fail.
    return std::vector<int>(2000, 1000 + step);
}

// One event that changes two keys; they must never be seen apart.
void SaveStep(SaveFile& save, int step) {
    // Save() only stages. The two keys belong to one event as long as no commit comes between
    // these lines.
    save.Save("PlayerData", {{"Gold", step}});
    save.Save("Items", Items(step));
}

// Returns the step that PlayerData holds and checks that Items is of the same step, which is how a
// half-written event is noticed. A missing or damaged PlayerData throws from value() and so fails
// the test.
int LoadStep(const SaveFile& save) {
    const int step = save.Load("PlayerData").value().at("Gold");
    EXPECT_TRUE(save.Load("Items").value() == Items(step));
    return step;
}

class SaveFileTest : public testing::Test {
protected:
    // Opens the folder anew at each call. A SaveFile that is used as a temporary closes at the end
    // of its statement, and closing writes what is still staged.
    SaveFile Open(const char* password = kPassword) { return SaveFile(folder.Path(), password); }

    // Leaves step 1 in the good copy and step 2 in the file.
    void Play() {
        // The copy is taken between the two steps, so that file and copy differ. Step 2 has no
        // commit of its own: it is written when save closes at the end of the function, after
        // which the folder can be changed freely.
        SaveFile save = Open();
        SaveStep(save, 1);
        save.KeepGoodCopy();
        SaveStep(save, 2);
    }

    void Tamper(const char* sql) {
        // The change goes through SQLite, so the file stays a well-formed database and only the
        // sealed records can give it away.
        SQLite::Database(folder.Path() / kFile, SQLite::OPEN_READWRITE).exec(sql);
    }

    // Flips one bit of the file itself, inside the key or the value that row `id` holds sealed.
    void FlipBitIn(const char* file, int id, const char* column) {
        // SQLite tells what the sealed bytes are, and a search for their first 32 finds where they
        // lie in the raw file. Only the beginning is searched for, since a long value is spread
        // over several pages. The flipped bit is 20 bytes in, within the part that was matched.
        const std::string sealed =
            SQLite::Database(folder.Path() / file, SQLite::OPEN_READWRITE)
                .execAndGet(fmt::format("SELECT {} FROM entries WHERE id = {}", column, id))
                .getString();
        std::string bytes = folder.Read(file);
        const std::size_t at = bytes.find(sealed.substr(0, 32));
        ASSERT_NE(at, std::string::npos);
        bytes[at + 20] ^= 4;
        folder.Write(file, bytes);
    }

    // What a process killed right now would come back to.
    int StepOnDisk() {
        // Works on a copy of the folder, side file included, so that the SaveFile under test stays
        // open and undisturbed. Staged values that were not committed are not in it.
        const tests::TempFolder other;
        fs::copy(folder.Path(), other.Path());
        return LoadStep(SaveFile(other.Path(), kPassword));
    }

    // What the file holds without its side file.
    int StepInFileAlone() {
        // Commits that are still only in the side file are missing here, so comparing this with
        // StepOnDisk() shows whether a fold has taken place.
        const tests::TempFolder other;
        fs::copy_file(folder.Path() / kFile, other.Path() / kFile);
        return LoadStep(SaveFile(other.Path(), kPassword));
    }

    tests::TempFolder folder;
};

TEST_F(SaveFileTest, StagedValuesAreSeenAtOnceAndWrittenByTheCommit) {
    Play();
    SaveFile save = Open();
    EXPECT_EQ(save.recovery(), Recovery::None);
    EXPECT_FALSE(save.Exists("Volume"));
    EXPECT_FALSE(save.Load("Volume").has_value());

    SaveStep(save, 3);
    EXPECT_EQ(LoadStep(save), 3);
    EXPECT_EQ(StepOnDisk(), 2);
    EXPECT_EQ(save.Commit(), CommitResult::Saved);
    EXPECT_EQ(StepOnDisk(), 3);
}

TEST_F(SaveFileTest, ValuesThatJsonCannotHoldStillLoad) {
    // Infinity becomes the largest double, NaN becomes 0, and the stray byte becomes the
    // replacement character. The first temporary writes on closing, so the second one reads what
    // really went through the file.
    Open().Save("Odd", {INFINITY, NAN, nullptr, "용\xff"});
    EXPECT_EQ(Open().Load("Odd").value(),
              Json({std::numeric_limits<double>::max(), 0.0, nullptr, "용\uFFFD"}));
}

TEST_F(SaveFileTest, NoFileShowsAKeyAFieldOrAnAmount) {
    SaveFile save = Open();
    SaveStep(save, 987654321);
    // Commit and copy both happen while save is open, so the loop below reads the database, its
    // side file and the good copy. Key names must be as unreadable as the values.
    ASSERT_TRUE(save.CommitAndSync());
    save.KeepGoodCopy();
    for (const fs::path& file : fs::directory_iterator(folder.Path())) {
        for (const char* secret : {"PlayerData", "Gold", "987654321"}) {
            EXPECT_THAT(folder.Read(file), Not(HasSubstr(secret))) << file;
        }
    }
}

// Row 1 holds PlayerData. A record that does not unseal is damaged alone; one missing leaves nothing to
// trust.
TEST_F(SaveFileTest, ATamperedFileIsKeptAndTheGoodCopyTakesOver) {
    // The flag says whether the whole file is given up. Rows that change row 1 damage PlayerData
    // alone, even where it receives a sealed value, or a whole sealed record, that is sound in row
    // 2: a record counts only in its own place. Deleted rows or a dropped table cost the whole
    // file.
    const std::pair<const char*, bool> tamperings[] = {
        {"UPDATE entries SET value = zeroblob(length(value)) WHERE id = 1", false},
        {"UPDATE entries SET value = (SELECT value FROM entries WHERE id = 2) WHERE id = 1", false},
        {"UPDATE entries SET (key, value) = (SELECT key, value FROM entries WHERE id = 2) WHERE id = 1",
         false},
        {"UPDATE entries SET value = NULL WHERE id = 1", false},
        {"DELETE FROM entries WHERE id = 2", true},
        {"DELETE FROM entries", true},
        {"DROP TABLE entries", true},
    };
    // The rounds share one folder, so the files kept aside pile up. A name that insert() has seen
    // before would mean that an earlier kept file was overwritten.
    std::set<fs::path> keptFiles;
    for (const auto& [sql, isWhole] : tamperings) {
        SCOPED_TRACE(sql);
        Play();
        Tamper(sql);
        // Read before the file is opened again, since recovery may replace it.
        const std::string tampered = folder.Read(kFile);

        const SaveFile save = Open();
        if (isWhole) {
            EXPECT_EQ(save.recovery(), Recovery::FromCopy);
            EXPECT_EQ(LoadStep(save), 1);
        } else {
            EXPECT_EQ(save.recovery(), Recovery::None);
            EXPECT_THAT(save.DamagedKeys(), testing::ElementsAre("PlayerData"));
            EXPECT_TRUE(save.Load("Items") == Items(2));
        }
        EXPECT_TRUE(folder.Read(save.KeptFile()) == tampered);
        EXPECT_TRUE(keptFiles.insert(save.KeptFile()).second);
    }
    EXPECT_EQ(Open().recovery(), Recovery::None);
}

// Rows 1 and 2 hold PlayerData and Items. A value or key that does not unseal is damage of that record
// alone; the count of records is needed to trust any of them.
TEST_F(SaveFileTest, ABitFlippedInOneRecordLeavesTheOthersAndIsKeptAside) {
    // The columns are the name, the row, the column to damage and the key expected to be reported.
    // Row 0 holds the count of records; its null key stands for the loss of the whole file.
    const std::tuple<const char*, int, const char*, const char*> kFlips[] = {
        {"the items", 2, "value", "Items"},
        {"the player's key, which the copy names", 1, "key", "PlayerData"},
        {"the count", 0, "value", nullptr},
    };
    for (const auto& [name, id, column, damagedKey] : kFlips) {
        SCOPED_TRACE(name);
        // Takes away the folder itself, so that each round starts without kept files or an old
        // copy.
        fs::remove_all(folder.Path());
        Play();
        FlipBitIn(kFile, id, column);
        const std::string flipped = folder.Read(kFile);

        SaveFile save = Open();
        EXPECT_TRUE(folder.Read(save.KeptFile()) == flipped);
        if (!damagedKey) {
            EXPECT_EQ(save.recovery(), Recovery::FromCopy);
            continue;
        }
        EXPECT_EQ(save.recovery(), Recovery::None);
        EXPECT_THAT(save.DamagedKeys(), testing::ElementsAre(damagedKey));
        // A damaged key still exists but loads as empty, which lets a caller tell it from a key
        // that was never saved.
        EXPECT_TRUE(save.Exists(damagedKey));
        EXPECT_FALSE(save.Load(damagedKey));
        const char* const soundKey = damagedKey == std::string_view("Items") ? "PlayerData" : "Items";
        EXPECT_TRUE(save.Load(soundKey).has_value());
        // Nothing is copied from a damaged value; the copy of the last good start stays.
        save.KeepGoodCopy();
        // Step 1 is still in the copy: a KeepGoodCopy() that had gone ahead would have replaced it
        // with step 2.
        EXPECT_TRUE(save.LoadFromGoodCopy(damagedKey) == (*damagedKey == 'I' ? Items(1) : Json{{"Gold", 1}}));
        // Saving a new value over the damaged one is what ends the damage.
        SaveStep(save, 3);
        ASSERT_EQ(save.Commit(), CommitResult::Saved);
        EXPECT_TRUE(save.DamagedKeys().empty());
        EXPECT_EQ(StepOnDisk(), 3);
    }
}

// The copy that does not read is put aside when the next one is made, and a draft of it goes at the start.
TEST_F(SaveFileTest, ADamagedCopyIsKeptAsideAndADraftLeftOverIsCleared) {
    // 700 bytes are less than one page of 4096, so the first copy is broken as a database. The
    // second still opens, and only its seal shows the damage.
    const std::tuple<const char*, std::function<void()>> kDamages[] = {
        {"half of it", [&] { folder.Write("SaveFile.bak", folder.Read("SaveFile.bak").substr(0, 700)); }},
        {"a bit flipped in a value", [&] { FlipBitIn("SaveFile.bak", 2, "value"); }},
    };
    for (const auto& [name, damage] : kDamages) {
        SCOPED_TRACE(name);
        fs::remove_all(folder.Path());
        Play();
        damage();
        const std::string damaged = folder.Read("SaveFile.bak");
        folder.Write("SaveFile.bak.new", "");

        SaveFile save = Open();
        EXPECT_FALSE(fs::exists(folder.Path() / "SaveFile.bak.new"));
        save.KeepGoodCopy();
        EXPECT_TRUE(folder.Read("SaveFile.unreadable-1.bak") == damaged);
        EXPECT_EQ(LoadStep(save), 2);
        // The copy made above came from the file at step 2, so falling back gives 2 and not the 1
        // that Play() had put there.
        save.Reject();
        EXPECT_EQ(LoadStep(save), 2);
    }
}

TEST_F(SaveFileTest, AFileCutDownToNothingIsNotAFirstStart) {
    Play();
    // SQLite opens a file of no bytes as a new, empty database without any error, so this loss has
    // to be noticed by other means.
    folder.Write(kFile, "");
    EXPECT_EQ(Open().recovery(), Recovery::FromCopy);
}

TEST_F(SaveFileTest, AHeaderThatForbidsWritingIsDamage) {
    // Byte 18 of an SQLite header is the write version. A value above 2, here 6, makes SQLite
    // treat the database as read-only, though it can still be read.
    constexpr int kWriteVersionOffset = 18;
    Play();
    folder.Write(kFile, folder.Read(kFile).replace(kWriteVersionOffset, 1, "\6"));
    EXPECT_EQ(Open().recovery(), Recovery::FromCopy);
}

TEST_F(SaveFileTest, AnotherPasswordStartsEmptyAndDestroysNothing) {
    Play();
    const std::string file = folder.Read(kFile);
    const std::string copy = folder.Read("SaveFile.bak");

    SaveFile save = Open("654321");
    // Opening deals with the file; the copy that this password cannot read is put aside only when
    // a new one is to be made.
    save.KeepGoodCopy();
    EXPECT_EQ(save.recovery(), Recovery::FromEmpty);
    EXPECT_FALSE(save.Exists("PlayerData"));
    EXPECT_TRUE(folder.Read(kKeptFile) == file);
    EXPECT_TRUE(folder.Read("SaveFile.unreadable-1.bak") == copy);
}

TEST_F(SaveFileTest, RejectingFallsBackToTheCopyAndThenToNothing) {
    Play();
    SaveFile save = Open();
    // Reject() turns down the data now in use. The first call puts the file aside and brings in
    // the copy, on disk too, without a commit; the second turns down the copy's data, and nothing
    // is left to fall back on.
    save.Reject();
    EXPECT_EQ(save.recovery(), Recovery::FromCopy);
    EXPECT_EQ(StepOnDisk(), 1);
    EXPECT_TRUE(fs::exists(folder.Path() / kKeptFile));

    save.Reject();
    EXPECT_EQ(save.recovery(), Recovery::FromEmpty);
    EXPECT_FALSE(save.Exists("PlayerData"));
}

TEST_F(SaveFileTest, AFailedWriteIsReportedOnceAndMadeUpFor) {
    Play();
    std::optional<FullDisk> fullDisk(std::in_place);
    SaveFile save = Open();
    SaveStep(save, 3);
    save.KeepGoodCopy();
    const bool synced = save.CommitAndSync();
    // Braces evaluate from left to right, so these are the second and third failures in a row. The
    // first Commit() still answers Failed: the failure of CommitAndSync() does not count as the
    // one already reported.
    const std::array results = {save.Commit(), save.Commit()};
    fullDisk.reset();
    EXPECT_FALSE(synced);
    EXPECT_THAT(results, testing::ElementsAre(CommitResult::Failed, CommitResult::StillFailing));
    EXPECT_EQ(StepOnDisk(), 2);

    // Only another key is saved, yet step 3 is written with it: what a failed commit held stays
    // staged for the next one.
    save.Save("Volume", 0.5);
    EXPECT_EQ(save.Commit(), CommitResult::Saved);
    EXPECT_EQ(StepOnDisk(), 3);
    // Falls back to step 1, which shows that the KeepGoodCopy() on the full disk left the older
    // copy whole.
    save.Reject();
    EXPECT_EQ(LoadStep(save), 1);
}

TEST_F(SaveFileTest, AFirstStartOnAFullDiskWritesItsFileLater) {
    std::optional<FullDisk> fullDisk(std::in_place);
    SaveFile save = Open();
    SaveStep(save, 1);
    const CommitResult result = save.Commit();
    fullDisk.reset();
    EXPECT_EQ(result, CommitResult::Failed);
    // Nothing is saved in between, so this commit has to write what the failed one left staged,
    // and create the file as well.
    EXPECT_EQ(save.Commit(), CommitResult::Saved);
    EXPECT_EQ(StepOnDisk(), 1);
}

// Half of the rounds fold after every commit, so that the kill often falls inside a fold.
TEST_F(SaveFileTest, AKilledWriterLosesNoCommitAndLeavesNoHalfEvent) {
    Play();
    base::Random random(1);
    for (int round = 0; round < 16; ++round) {
        // The writer reports each step through the pipe after its commit has returned, so a number
        // that arrives here stands for a commit that must survive the kill.
        int channel[2];
        ASSERT_EQ(pipe(channel), 0);
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            // Rounds 0 and 1 of every four fold at the usual interval, 2 and 3 after each commit,
            // and the odd ones also make copies. Sixteen rounds meet each of the four combinations
            // four times.
            SaveFile save(folder.Path(), kPassword,
                          round % 4 < 2 ? SaveFile::kCheckpointInterval : std::chrono::seconds(0));
            for (int step = LoadStep(save) + 1;; ++step) {
                SaveStep(save, step);
                // _exit() ends the child without destructors or exit handlers, so it never runs on
                // into the parent's part of the test.
                if (save.Commit() != CommitResult::Saved || write(channel[1], &step, sizeof step) < 0)
                    _exit(1);
                if (round % 2 == 1) save.KeepGoodCopy();
            }
        }
        // The parent must give up its own writing end, or the loop that drains the pipe would wait
        // forever after the child's death.
        close(channel[1]);
        int committed = 0;
        // Waits for the first commit, so that the kill falls into steady writing and not into the
        // start.
        EXPECT_GT(read(channel[0], &committed, sizeof committed), 0);
        usleep(random.Range(0, 20'000));
        kill(writer, SIGKILL);
        tests::AwaitExit(writer);
        while (read(channel[0], &committed, sizeof committed) > 0) continue;
        close(channel[0]);

        const SaveFile save = Open();
        EXPECT_EQ(save.recovery(), Recovery::None);
        EXPECT_FALSE(save.IsLogDamaged());
        // The step may be one higher than the last report, when the kill fell between a commit and
        // the write that tells of it.
        EXPECT_GE(LoadStep(save), committed);
    }
}

TEST_F(SaveFileTest, ACommitFoldsTheSideFileInOnceTheIntervalHasPassed) {
    Play();
    // With the usual interval not yet over, step 3 stays in the side file and the file alone still
    // gives 2. With an interval of zero it gives 3.
    for (const auto& [interval, stepInFile] : {std::pair{SaveFile::kCheckpointInterval, 2}, {{}, 3}}) {
        SaveFile save(folder.Path(), kPassword, interval);
        SaveStep(save, 3);
        ASSERT_EQ(save.Commit(), CommitResult::Saved);
        // Has to come before the look at the file, so that a fold begun by the commit is over by
        // then.
        save.FinishCheckpoint();
        EXPECT_EQ(StepInFileAlone(), stepInFile);
        EXPECT_EQ(StepOnDisk(), 3);
        // Closing folds it in at any interval.
        SaveStep(save, 2);
    }
    // The rounds end with step 2 staged and uncommitted. Closing writes and folds it, which also
    // puts the file back to 2 for the next round.
    EXPECT_EQ(StepInFileAlone(), 2);
}

// The side file as a killed game leaves it, steps 3 to 12 beyond the file's 2, with the changes of the row.
TEST_F(SaveFileTest, ADamagedSideFileIsKeptAsideWithTheFileAndItsSoundPartReplayed) {
    constexpr std::size_t kFrame = 24 + 4096;
    const auto garbageAt = [](std::size_t at, std::size_t length) {
        return [=](std::string& log) { log.replace(at, length, length, '\x5a'); };
    };
    // Takes a function from the log's size to the size it is cut down to.
    const auto cutAt = [](auto at) { return [=](std::string& log) { log.resize(at(log.size())); }; };
    // The columns are the name, the change, whether it counts as damage, and the step expected,
    // where -1 leaves the step unchecked. Byte 100 lies in the first frame, so nothing is replayed
    // and step 2 remains; a bad last frame costs only step 12. The cut in half would, for 30
    // frames, leave 32 + 15 * 4120 + 2060 = 63,892 bytes.
    const std::tuple<const char*, std::function<void(std::string&)>, bool, int> kChanges[] = {
        {"39 bytes of garbage at 100", garbageAt(100, 39), true, 2},
        {"a bit flipped in the last frame", [](std::string& log) { log.back() ^= 1; }, true, 11},
        {"the header", garbageAt(8, 4), true, 2},
        {"half, cut inside a frame",
         cutAt([](std::size_t size) { return 32 + (size - 32) / kFrame / 2 * kFrame + kFrame / 2; }), true,
         -1},
        {"cut after a frame's header, as a kill leaves it",
         cutAt([](std::size_t size) { return size - kFrame + 24; }), false, -1},
        {"cut at a page of the system's cache, as a kill leaves it",
         cutAt([](std::size_t size) { return (size - 1) / 4096 * 4096; }), false, -1},
        {"cut down to nothing", cutAt([](std::size_t) { return 0; }), false, 2},
    };
    Play();
    const tests::TempFolder found;
    {
        SaveFile save = Open();
        for (int step = 3; step <= 12; ++step) {
            SaveStep(save, step);
            ASSERT_EQ(save.Commit(), CommitResult::Saved);
        }
        // Copied while save is still open: closing would fold the log into the file and leave
        // nothing to damage.
        fs::copy(folder.Path(), found.Path());
    }
    ASSERT_GT(found.Read(kLog).size(), 10 * kFrame);
    for (const auto& [name, change, isDamage, step] : kChanges) {
        SCOPED_TRACE(name);
        const tests::TempFolder damaged;
        fs::copy(found.Path(), damaged.Path());
        std::string log = damaged.Read(kLog);
        change(log);
        damaged.Write(kLog, log);
        // File and log are compared joined together, since both must be kept aside as they were
        // found.
        const std::string before = damaged.Read(kFile) + log;

        SaveFile save(damaged.Path(), kPassword);
        EXPECT_EQ(save.recovery(), Recovery::None);
        EXPECT_EQ(save.IsLogDamaged(), isDamage);
        if (step > 0) {
            EXPECT_EQ(LoadStep(save), step);
        }
        if (isDamage) {
            EXPECT_TRUE(damaged.Read(save.KeptFile()) + damaged.Read(kKeptFile + std::string("-wal")) ==
                        before);
        } else {
            EXPECT_FALSE(fs::exists(damaged.Path() / kKeptFile));
        }
        SaveStep(save, 100);
        EXPECT_EQ(save.Commit(), CommitResult::Saved);
    }
}

// Past a fold the log starts again from its beginning, over the frames of its older generation. Those are
// no damage; a failing frame of this generation is, even its very last.
TEST_F(SaveFileTest, ADamagedLastFrameIsToldInALogReusedAfterAFold) {
    constexpr std::size_t kFrame = 24 + 4096;
    // Counts the whole frames from the start whose salts, bytes 8 to 15 of the frame, equal bytes
    // 16 to 23 of the log's header. SQLite changes the salts when it starts the log again, so the
    // first frame that differs belongs to an older generation.
    const auto ownFrames = [](const std::string& log) {
        std::size_t frames = 0;
        while (32 + (frames + 1) * kFrame <= log.size() &&
               log.compare(32 + frames * kFrame + 8, 8, log, 16, 8) == 0)
            ++frames;
        return frames;
    };
    Play();
    const tests::TempFolder found;
    int last = 2;
    {
        SaveFile save = Open();
        while (true) {
            ASSERT_LT(last, 500) << "the log never started again";
            SaveStep(save, ++last);
            ASSERT_EQ(save.Commit(), CommitResult::Saved);
            // After a complete fold the next commit can write from the start of the log again. The
            // loop goes on until more than 20 new frames are there and fill less than half of the
            // log, so that old frames follow them.
            if (last == 100) {
                save.Checkpoint();
                save.FinishCheckpoint();
            }
            const std::string log = folder.Read(kLog);
            if (ownFrames(log) > 20 && ownFrames(log) * kFrame + 32 < log.size() / 2) break;
        }
        fs::copy(folder.Path(), found.Path());
        save.Abandon();
    }
    using Change = std::function<void(std::string&, std::size_t)>;
    // The expected step is the last one, one less when the last commit's frame fails, or -1 where
    // it is not checked. The cut to 500 bytes past the newest frame leaves only a piece of old
    // data, which is no damage.
    const std::tuple<const char*, Change, bool, int> kCases[] = {
        {"as a kill leaves it", [](std::string&, std::size_t) {}, false, last},
        {"a bit flipped in the last frame of this generation",
         [](std::string& log, std::size_t own) { log[32 + own * kFrame - 100] ^= 2; }, true, last - 1},
        // The replay stops there, and frames of this generation follow.
        {"a salt flipped in a middle frame of this generation",
         [](std::string& log, std::size_t own) { log[32 + own / 2 * kFrame + 8] ^= 1; }, true, -1},
        {"ending in a piece of an older frame",
         [](std::string& log, std::size_t own) { log.resize(32 + own * kFrame + 500); }, false, last},
    };
    for (const auto& [name, change, isDamaged, step] : kCases) {
        SCOPED_TRACE(name);
        const tests::TempFolder damaged;
        fs::copy(found.Path(), damaged.Path());
        std::string log = damaged.Read(kLog);
        change(log, ownFrames(log));
        damaged.Write(kLog, log);

        const SaveFile save(damaged.Path(), kPassword);
        EXPECT_EQ(save.IsLogDamaged(), isDamaged);
        if (step > 0) {
            EXPECT_EQ(LoadStep(save), step);
        }
    }
}

// Makes one random change: a cut, a piece taken out, a piece overwritten with one byte, or, in two
// cases of five, a single flipped bit. The bytes must not be empty, and Range() has to leave out
// its upper bound, since the position is used as an index.
void Mutate(std::string& bytes, base::Random& random) {
    // Half of the hits go to the start of a page, where the structure is.
    constexpr int kPageSize = 4096;
    std::size_t at = random.Range(0, static_cast<int>(bytes.size()));
    // For example, 10,000 becomes 8192 plus at most 109. The minimum keeps the new position from
    // passing the old one, and so from passing the end.
    if (random.Range(0, 2) == 0) at = std::min(at, at / kPageSize * kPageSize + random.Range(0, 110));
    const std::size_t length = std::min<std::size_t>(random.Range(1, 600), bytes.size() - at);
    switch (random.Range(0, 5)) {
        case 0:
            bytes.resize(at);
            break;
        case 1:
            bytes.erase(at, length);
            break;
        case 2:
            bytes.replace(at, length, length, static_cast<char>(random.Range(0, 256)));
            break;
        default:
            bytes[at] ^= static_cast<char>(1 << random.Range(0, 8));
    }
}

// DRAVIK_MUTATIONS sets the number of damaged files.
TEST_F(SaveFileTest, AnyDamageEndsInAWholeStateThatCanBeWritten) {
    // A count of 60 gives 20 files of each of the three kinds.
    const int count = tests::RunLength("DRAVIK_MUTATIONS", 60);
    Play();
    // Stays open for the whole test, so that the folder keeps a side file with step 3 beside a
    // file that Play() left at step 2.
    SaveFile running = Open();
    SaveStep(running, 3);
    running.Commit();

    base::Random random(1);
    for (int i = 0; i < count && !HasFailure(); ++i) {
        SCOPED_TRACE(i);
        // In turn: a file that was closed, one left by a killed game, and the log beside that one.
        const bool killed = i % 3 != 0;
        const char* const victim = i % 3 == 2 ? kLog : kFile;
        const tests::TempFolder damaged;
        fs::copy(folder.Path(), damaged.Path());
        // Without its log the file is as it was when closed, at step 2. The killed ones should
        // give 3, or 2 where the damage is in the log.
        if (!killed) fs::remove(damaged.Path() / kLog);
        std::string bytes = damaged.Read(victim);
        Mutate(bytes, random);
        damaged.Write(victim, bytes);
        const std::string before = damaged.Read(kFile) + damaged.Read(kLog);

        SaveFile save(damaged.Path(), kPassword);
        if (!save.DamagedKeys().empty()) {
            // One value alone, which the game replaces; the rest is as it was.
            EXPECT_EQ(save.recovery(), Recovery::None);
            EXPECT_TRUE(damaged.Read(kKeptFile) + damaged.Read(kKeptFile + std::string("-wal")) == before);
            // Exactly one of the two must hold for a key: it is reported damaged, or it exists and
            // loads.
            for (const char* key : {"PlayerData", "Items"})
                EXPECT_NE(save.IsDamaged(key), save.Exists(key) && save.Load(key));
        } else if (save.recovery() == Recovery::None) {
            // A damaged log looks like one whose last commit was cut short.
            EXPECT_THAT(LoadStep(save), testing::AnyOf(killed ? 3 : 2, victim == kLog ? 2 : -1));
            if (save.IsLogDamaged()) {
                EXPECT_TRUE(damaged.Read(kKeptFile) + damaged.Read(kKeptFile + std::string("-wal")) ==
                            before);
            }
        } else {
            // The whole file was given up, so the data can only be the good copy's step 1.
            EXPECT_EQ(LoadStep(save), 1);
            EXPECT_TRUE(damaged.Read(kKeptFile) + damaged.Read(kKeptFile + std::string("-wal")) == before);
        }
        SaveStep(save, 100'000);
        EXPECT_EQ(save.Commit(), CommitResult::Saved);
    }
}

TEST_F(SaveFileTest, AFileInUseIsNotTakenForDamaged) {
    const SaveFile first = Open();
    // A second opening must fail with an error that names the file. Taking the lock for damage
    // would put aside a file that the first one is still using.
    EXPECT_THAT([&] { Open(); }, ThrowsMessage<base::FatalError>(HasSubstr(kFile)));
    EXPECT_FALSE(fs::exists(folder.Path() / kKeptFile));
}

TEST(DataFolderLock, RefusesASecondGameUntilTheFirstEnds) {
    const tests::TempFolder parent;
    // Neither "new" nor "dravik" exists at first, so taking the lock has to create the folders on
    // the way.
    const auto lock = [&] { return DataFolderLock(parent.Path() / "new/dravik"); };
    {
        const DataFolderLock first = lock();
        EXPECT_THAT([&] { lock(); }, ThrowsMessage<base::FatalError>(HasSubstr("another game")));
    }
    // The first lock ended with its block, so the same folder can be taken again.
    EXPECT_NO_THROW(lock());
}

}  // namespace
}  // namespace storage
