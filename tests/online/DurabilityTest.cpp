/*
 * Runs the service in-process on a SQLite file layer that passes its calls on to the platform's
 * default one and counts syncs. The test first prepares an account, a coupon and a mail, then
 * sends one request of each writing kind and compares the count before and after Handle returns.
 * SQLite picks the default layer when a database is opened, so the counting one has to be
 * registered before the service or the operator's database opens its file, and has to outlive
 * both.
 */
#include <sqlite3.h>

#include <atomic>
#include <nlohmann/json.hpp>

#include "base/TempFolder.h"
#include "online/Player.h"
#include "online/Protocol.h"
#include "online/service/Service.h"

namespace online {
namespace {

// SQLite's own files, each counting how often it is synced to the disk. It is the default while it lives.
class CountingFiles final {
public:
    // Starting from a copy of the default layer keeps its limits and its other functions, such as
    // deleting files and resolving paths, so only opening is replaced. The last argument of the
    // registration makes this layer the default, which is how the service comes to use it without
    // being told its name.
    CountingFiles() : base_(sqlite3_vfs_find(nullptr)), vfs_(*base_) {
        vfs_.zName = "counting";
        vfs_.szOsFile = sizeof(File);
        vfs_.xOpen = Open;
        vfs_.pAppData = this;
        sqlite3_vfs_register(&vfs_, 1);
    }
    // SQLite holds the address of vfs_, and pAppData points back to this object, so a copy would
    // leave both pointing at the wrong one.
    CountingFiles(const CountingFiles&) = delete;
    // Registering a layer that SQLite already knows only changes which is the default, so this
    // puts base_ back as it was.
    ~CountingFiles() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(base_, 1);
    }

    // Only grows, so a reader compares two values of it. It is static because Sync is handed a
    // file and not the object, and atomic because a sync may come from whichever thread is using
    // the database.
    static inline std::atomic<int> syncs = 0;

private:
    // SQLite allocates szOsFile bytes for each file and treats them as a sqlite3_file, so that
    // member has to come first for the casts to hold. The default layer's own file differs in size
    // and lives in a separate allocation, owned through `real`.
    struct File {
        sqlite3_file file;
        sqlite3_file* real;
    };

    static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

    template <class Method>
    struct Forward;
    // Takes the return type and arguments apart from the type of a method pointer, so that one
    // template fits methods of any signature. For xRead, Args become the buffer, the amount and
    // the offset.
    template <class R, class... Args>
    struct Forward<R (*)(sqlite3_file*, Args...)> {
        template <R (*sqlite3_io_methods::*method)(sqlite3_file*, Args...)>
        static R To(sqlite3_file* file, Args... args) {
            // The method is looked up in the real file's own table at each call and is given the
            // real file, since the default layer would misread the wrapper's memory as its own.
            return (Real(file)->pMethods->*method)(Real(file), args...);
        }
    };
#define DRAVIK_FORWARD(name) &Forward<decltype(sqlite3_io_methods::name)>::To<&sqlite3_io_methods::name>

    static int Close(sqlite3_file* file) {
        const int result = Real(file)->pMethods->xClose(Real(file));
        // xClose releases what the file holds but not the memory of the sqlite3_file itself, which
        // Open allocated.
        sqlite3_free(Real(file));
        return result;
    }

    static int Sync(sqlite3_file* file, int flags) {
        ++syncs;
        return Real(file)->pMethods->xSync(Real(file), flags);
    }

    // The order is that of the struct's members. Version 3 tells SQLite that the shared memory
    // methods, which a write-ahead log uses, and xFetch and xUnfetch are present.
    static constexpr sqlite3_io_methods kMethods = {
        3,
        Close,
        DRAVIK_FORWARD(xRead),
        DRAVIK_FORWARD(xWrite),
        DRAVIK_FORWARD(xTruncate),
        Sync,
        DRAVIK_FORWARD(xFileSize),
        DRAVIK_FORWARD(xLock),
        DRAVIK_FORWARD(xUnlock),
        DRAVIK_FORWARD(xCheckReservedLock),
        DRAVIK_FORWARD(xFileControl),
        DRAVIK_FORWARD(xSectorSize),
        DRAVIK_FORWARD(xDeviceCharacteristics),
        DRAVIK_FORWARD(xShmMap),
        DRAVIK_FORWARD(xShmLock),
        DRAVIK_FORWARD(xShmBarrier),
        DRAVIK_FORWARD(xShmUnmap),
        DRAVIK_FORWARD(xFetch),
        DRAVIK_FORWARD(xUnfetch),
    };
#undef DRAVIK_FORWARD

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        sqlite3_vfs* base = static_cast<CountingFiles*>(vfs->pAppData)->base_;
        auto* counted = reinterpret_cast<File*>(file);
        counted->real = static_cast<sqlite3_file*>(sqlite3_malloc(base->szOsFile));
        // Cleared first, so that afterwards a set pMethods can only mean that the default layer's
        // xOpen filled it in.
        counted->real->pMethods = nullptr;
        const int result = base->xOpen(base, name, counted->real, flags, outFlags);
        if (result != SQLITE_OK || !counted->real->pMethods) {
            // A failed xOpen may still have set the methods, and then the file has to be closed.
            // With the wrapper's own pMethods null, SQLite will not call Close on it, so the
            // memory is freed here, once.
            if (counted->real->pMethods) counted->real->pMethods->xClose(counted->real);
            sqlite3_free(counted->real);
            file->pMethods = nullptr;
            return result == SQLITE_OK ? SQLITE_ERROR : result;
        }
        file->pMethods = &kMethods;
        return SQLITE_OK;
    }

    sqlite3_vfs* base_;
    sqlite3_vfs vfs_;
};

// Every write that the service answers has reached the disk: a power cut cannot bring a used mail back to
// be paid twice, nor lose a saved record.
TEST(DurabilityTest, EachWriteIsOnTheDiskBeforeItIsAnswered) {
    const CountingFiles files;
    const tests::TempFolder folder;
    Service service(folder.Path() / "Service.db", ServiceOptions::From(Config({}).settings));
    const auto ask = [&](const std::string& operation, const Json& fields, const std::string& token = {}) {
        return service.Handle({.operation = operation, .token = token, .body = ToJsonText(fields)});
    };
    const std::string token =
        Dictionary::Parse(ask("signin", {{"secret", std::string(64, 'a')}}).body)->Text("token");
    const std::string board = Config({}).settings.boards.highestStage;
    Database operatorSide(folder.Path() / "Service.db");
    ASSERT_TRUE(operatorSide.AddCoupon("OPEN", {"EquipPoint", "500"}));
    // Besides storing a first value, this gives the account the nickname by which FindUsers finds
    // it on the next line.
    ask("storage/save", {{"key", "k"}, {"value", "v"}, {"nickname", "Ann"}}, token);
    operatorSide.SendMail(operatorSide.FindUsers("Ann").at(0), "선물", {"CashFree", "30"});
    const std::string uid =
        Dictionary::Parse(ask("mail/list", Json::object(), token).body)->List("item").at(0).Text("uid");

    const std::pair<std::string, Json> writes[] = {
        {"mail/use", {{"uid", uid}, {"claim", "one"}}},
        {"coupon/use", {{"code", "OPEN"}, {"claim", "two"}}},
        {"storage/save", {{"key", "k"}, {"value", "w"}, {"nickname", "Ann"}}},
        {"board/record", {{"board", board}, {"score", 9}, {"label", "l"}, {"nickname", "Ann"}}},
        {"chat/publish", {{"channel", "Ch1"}, {"text", "안녕"}}},
    };
    for (const auto& [operation, fields] : writes) {
        SCOPED_TRACE(operation);
        // Taken anew for each request, so syncs from the preparation or from an earlier write
        // cannot count for this one.
        const int before = CountingFiles::syncs;
        EXPECT_EQ(ask(operation, fields, token).status, kOk);
        EXPECT_GT(CountingFiles::syncs, before);
    }
}

}  // namespace
}  // namespace online
