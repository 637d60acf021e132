/*
 * Wraps SQLite's default file system so that the index of a write-ahead log lives on the heap,
 * while ordinary file operations pass straight to the real file. Open places a wrapper before the
 * real file's structure, and MapRegion later ties it to the Index under the same database name.
 * Lock and Release then keep the read and write locks as plain counts, with no system calls.
 * Detach, reached from both Unmap and Close, gives the locks back and drops the Index with its
 * last user.
 */
#include "storage/MemoryWalIndex.h"

#include <sqlite3.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace storage {
namespace {

// One database's index, shared by its connections.
struct Index {
    // SQLite holds on to the addresses, so each region is its own allocation and stays put when
    // the vector grows.
    std::vector<std::unique_ptr<char[]>> regions;
    std::array<int, SQLITE_SHM_NLOCK> holders{};  // how many read under each lock, or -1 while one writes
    int users = 0;
};

// Guards the map, the counts and each File's index pointer, but not the bytes in the regions,
// which SQLite reads and writes directly.
std::mutex indexesMutex;
std::map<std::string, Index> indexes;

// What SQLite allocates for a file: ours, then the real one.
struct alignas(8) File {
    // Must come first: Own casts the pointer that SQLite passes straight to a File.
    sqlite3_file base;
    const char* name;  // SQLite keeps it until the file is closed
    Index* index;
    std::uint32_t shared;
    std::uint32_t exclusive;
};

sqlite3_vfs* real = nullptr;

File& Own(sqlite3_file* file) {
    return *reinterpret_cast<File*>(file);
}

// The real file begins right behind the File, whose alignment of 8 pads its size so that this
// address is aligned too.
sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<sqlite3_file*>(&Own(file) + 1);
}

template <auto Method>
struct Forward;

// Deduces the argument types from the member pointer, so one template fits methods of different
// signatures. The real method must get the inner file, as it expects its own structure there.
template <class Result, class... Args, Result (*sqlite3_io_methods::*Method)(sqlite3_file*, Args...)>
struct Forward<Method> {
    static Result To(sqlite3_file* file, Args... args) {
        sqlite3_file* inner = Real(file);
        return (inner->pMethods->*Method)(inner, args...);
    }
};

// Under indexesMutex.
void Release(File& file, std::uint32_t mask) {
    for (int lock = 0; lock < SQLITE_SHM_NLOCK; ++lock) {
        const std::uint32_t bit = 1u << lock;
        if (!(mask & bit)) continue;
        // Bits that this file doesn't hold are skipped, which lets Detach pass all of them.
        if (file.exclusive & bit) file.index->holders[lock] = 0;
        if (file.shared & bit) --file.index->holders[lock];
    }
    file.shared &= ~mask;
    file.exclusive &= ~mask;
}

void Detach(File& file) {
    const std::lock_guard guard(indexesMutex);
    // Close may follow Unmap; the null index keeps the user from being counted off twice.
    if (!file.index) return;
    Release(file, ~0u);
    if (--file.index->users == 0) indexes.erase(file.name);
    file.index = nullptr;
}

int MapRegion(sqlite3_file* file, int region, int size, int extend, void volatile** address) {
    File& own = Own(file);
    const std::lock_guard guard(indexesMutex);
    if (!own.index) {
        own.index = &indexes[own.name];
        ++own.index->users;
    }
    auto& regions = own.index->regions;
    const auto wanted = static_cast<std::size_t>(region);
    // A null address with SQLITE_OK tells SQLite that the region doesn't exist yet. The file
    // counts as a user even so, and may lock.
    if (wanted >= regions.size() && !extend) {
        *address = nullptr;
        return SQLITE_OK;
    }
    // Zeroed, as a new shared-memory file would be, which makes SQLite rebuild the index from the log.
    while (wanted >= regions.size()) regions.push_back(std::make_unique<char[]>(size));
    *address = regions[wanted].get();
    return SQLITE_OK;
}

int Lock(sqlite3_file* file, int offset, int count, int flags) {
    File& own = Own(file);
    const std::lock_guard guard(indexesMutex);
    if (!own.index) return SQLITE_IOERR_SHMLOCK;
    auto& holders = own.index->holders;
    // Offset 3 and count 5 give 31 << 3 = 248, the bits 3 to 7.
    const std::uint32_t mask = ((1u << count) - 1) << offset;
    if (flags & SQLITE_SHM_UNLOCK) {
        Release(own, mask);
    } else if (flags & SQLITE_SHM_SHARED) {
        // A file counts once per lock however often it asks, because Release takes off only one.
        if (own.shared & mask) return SQLITE_OK;
        if (holders[offset] < 0) return SQLITE_BUSY;
        ++holders[offset];
        own.shared |= mask;
    } else {
        // Checks the whole range before changing any of it, so a busy lock leaves nothing half
        // taken. A file's own shared lock also counts as busy here.
        for (int lock = offset; lock < offset + count; ++lock) {
            if (!(own.exclusive & (1u << lock)) && holders[lock] != 0) return SQLITE_BUSY;
        }
        for (int lock = offset; lock < offset + count; ++lock) holders[lock] = -1;
        own.exclusive |= mask;
    }
    return SQLITE_OK;
}

void Barrier(sqlite3_file*) {
    std::atomic_thread_fence(std::memory_order_seq_cst);
}

int Unmap(sqlite3_file* file, int) {
    Detach(Own(file));
    return SQLITE_OK;
}

int Close(sqlite3_file* file) {
    Detach(Own(file));
    return Forward<&sqlite3_io_methods::xClose>::To(file);
}

const sqlite3_io_methods kMethods = {
    .iVersion = 3,
    .xClose = Close,
    .xRead = Forward<&sqlite3_io_methods::xRead>::To,
    .xWrite = Forward<&sqlite3_io_methods::xWrite>::To,
    .xTruncate = Forward<&sqlite3_io_methods::xTruncate>::To,
    .xSync = Forward<&sqlite3_io_methods::xSync>::To,
    .xFileSize = Forward<&sqlite3_io_methods::xFileSize>::To,
    .xLock = Forward<&sqlite3_io_methods::xLock>::To,
    .xUnlock = Forward<&sqlite3_io_methods::xUnlock>::To,
    .xCheckReservedLock = Forward<&sqlite3_io_methods::xCheckReservedLock>::To,
    .xFileControl = Forward<&sqlite3_io_methods::xFileControl>::To,
    .xSectorSize = Forward<&sqlite3_io_methods::xSectorSize>::To,
    .xDeviceCharacteristics = Forward<&sqlite3_io_methods::xDeviceCharacteristics>::To,
    .xShmMap = MapRegion,
    .xShmLock = Lock,
    .xShmBarrier = Barrier,
    .xShmUnmap = Unmap,
    .xFetch = Forward<&sqlite3_io_methods::xFetch>::To,
    .xUnfetch = Forward<&sqlite3_io_methods::xUnfetch>::To,
};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    File& own = Own(file);
    own = {.base = {nullptr}, .name = name, .index = nullptr, .shared = 0, .exclusive = 0};
    sqlite3_file* inner = Real(file);
    // Cleared first, so that a failed open that sets no methods isn't taken for one that needs
    // closing.
    inner->pMethods = nullptr;
    const int result = real->xOpen(real, name, inner, flags, outFlags);
    // SQLite closes what has methods, even after a failure.
    if (inner->pMethods) own.base.pMethods = &kMethods;
    return result;
}

}  // namespace

const char* MemoryWalIndex() {
    static sqlite3_vfs vfs;
    static std::once_flag once;
    std::call_once(once, [] {
        real = sqlite3_vfs_find(nullptr);
        vfs = *real;
        vfs.zName = "memory-wal-index";
        // SQLite allocates this many bytes per file, enough for the wrapper and the real file
        // behind it.
        vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
        vfs.xOpen = Open;
        // The 0 leaves the default file system as it is; only connections that ask for this name
        // use it. SQLite keeps the pointer, hence the static.
        sqlite3_vfs_register(&vfs, 0);
    });
    return vfs.zName;
}

}  // namespace storage
