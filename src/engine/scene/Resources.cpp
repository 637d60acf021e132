/*
 * Resolves resource paths to picture files and parsed rigs, and can test-decode the pictures on
 * several threads. LoadSprite and LoadRig fill a map on the first request and answer from it
 * afterwards; map nodes do not move and nothing is erased, so the pointers and references handed
 * out stay valid as long as the Resources does. UnreadablePictures leaves both maps alone: it
 * lists the pictures, reads the digests known to decode, lets CheckAll put a digest or a fault
 * into each entry, then gathers the faults and updates the digest file.
 */
#include "engine/scene/Resources.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>
#include <vector>

#include "base/Assets.h"
#include "engine/motion/Figure.h"
#include "engine/motion/Rig.h"
#include "engine/render/Bitmap.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPictureExtension = ".png";
constexpr unsigned kCheckingThreads = 8;
// Tested before old entries are carried over, so the list can outgrow it once: 9,999 old digests
// and 500 new ones make 10,499, and the next run keeps only the digests of pictures it finds good.
constexpr std::size_t kMostKnownGood = 10'000;

std::string RigFile(std::string_view name) {
    return "figures/" + std::string(name) + ".json";
}

// A picture's bytes, told apart by their length and a 64-bit FNV-1a hash.
struct Digest {
    std::uint64_t hash = 0;
    std::uint64_t size = 0;

    auto operator<=>(const Digest&) const = default;
};

Digest DigestOf(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325;
    // Without the cast a negative char would be sign-extended and flip the upper bits of the hash.
    // The product wraps modulo 2^64, as unsigned arithmetic does.
    for (const char byte : bytes) hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001b3;
    return {hash, bytes.size()};
}

// The caller sets the path, without extension, and the file; Check fills in the rest. The digest
// stays zero for a file that is unreadable or empty, but such an entry has a fault and so never
// joins the good ones.
struct CheckedPicture {
    std::string path;
    fs::path file;
    Digest digest;
    std::optional<std::string> fault;
};

// Decoding every picture takes seconds of work, and the same bytes always decode the same way.
std::set<Digest> ReadKnownGood(const fs::path& file) {
    std::set<Digest> known;
    std::ifstream in(file);
    // A missing file gives an empty set, and a malformed entry ends the reading. Either way the
    // digests not read only cost another decode. std::hex stays in force, so the size is
    // hexadecimal too, as it is written.
    for (Digest digest; in >> std::hex >> digest.hash >> digest.size;) known.insert(digest);
    return known;
}

// A start that loses the race to write leaves its pictures to be decoded again.
void WriteKnownGood(const fs::path& file, const std::set<Digest>& known) {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    // Written under a name of this process's own and then renamed, so that another process never
    // reads a half-written list. The inner scope closes the stream before the rename.
    const fs::path written = file.string() + "." + std::to_string(getpid());
    {
        std::ofstream out(written);
        for (const Digest& digest : known) out << std::hex << digest.hash << ' ' << digest.size << '\n';
        if (!out.flush()) return fs::remove(written, error), void();
    }
    fs::rename(written, file, error);
}

void Check(CheckedPicture& picture, const std::set<Digest>& knownGood) {
    std::ifstream in(picture.file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // A file that cannot be opened, including the empty path of a name that was not found, ends up
    // here.
    if (!in.good() && !in.eof()) return void(picture.fault = "the file cannot be read");
    if (bytes.empty()) return void(picture.fault = "the file is empty");
    picture.digest = DigestOf(bytes);
    if (knownGood.contains(picture.digest)) return;
    // An exception that left a thread's function would end the whole program, so it becomes this
    // picture's fault.
    try {
        picture.fault = Bitmap::PngFault(picture.file.string());
    } catch (const std::exception& error) {
        // A damaged header may claim more pixels than there is memory for.
        picture.fault = error.what();
    }
}

void CheckAll(std::vector<CheckedPicture>& pictures, const std::set<Digest>& knownGood) {
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        // The shared counter gives each index to one thread only, so entries need no lock; the
        // known digests are only read.
        for (std::size_t i; (i = next++) < pictures.size();) Check(pictures[i], knownGood);
    };
    // hardware_concurrency may return 0, which the clamp turns into 1; 16 becomes 8. Declared
    // last, the threads are joined before the counter and the lambda they refer to are destroyed.
    std::vector<std::jthread> threads(std::clamp(std::thread::hardware_concurrency(), 1u, kCheckingThreads));
    for (std::jthread& thread : threads) thread = std::jthread(work);
}

}  // namespace

Resources::Resources(const base::Assets& assets) : assets_(assets) {}

Resources::~Resources() = default;

Sprite Resources::LoadSprite(std::string_view path) {
    auto found = sprites_.find(path);
    if (found == sprites_.end()) {
        const std::string key(path);
        // Require runs before emplace, so a lookup that throws leaves no entry behind.
        found = sprites_.emplace(key, SpriteFile{key, assets_.Require(key + ".png").string()}).first;
    }
    return &found->second;
}

bool Resources::HasSprite(std::string_view path) const {
    return sprites_.contains(path) || assets_.Has(std::string(path) + ".png");
}

bool Resources::HasRig(std::string_view name) const {
    return rigs_.contains(name) || assets_.Has(RigFile(name));
}

bool Resources::HasSkin(std::string_view figure, std::string_view skin) const {
    return assets_.Has(Figure::SkinFolder(figure, skin));
}

std::map<std::string, std::string, std::less<>> Resources::UnreadablePictures(
    const fs::path& knownGood) const {
    std::vector<CheckedPicture> pictures;
    for (const std::string& name : assets_.Names(kPictureExtension)) {
        pictures.push_back({.path = name.substr(0, name.size() - kPictureExtension.size()),
                            .file = assets_.Find(name).value_or(fs::path())});
    }
    std::set<Digest> known = knownGood.empty() ? std::set<Digest>() : ReadKnownGood(knownGood);
    CheckAll(pictures, known);
    std::map<std::string, std::string, std::less<>> unreadable;
    std::set<Digest> good;
    for (const CheckedPicture& picture : pictures) {
        if (picture.fault) unreadable.emplace(picture.path, *picture.fault);
        if (!picture.fault) good.insert(picture.digest);
    }
    // Pictures that changed leave theirs behind; starting afresh now and then keeps the file small.
    if (known.size() < kMostKnownGood) good.merge(known);
    // merge moves over the digests that `good` lacks and leaves the shared ones in `known`, so the
    // sets are equal, and the file untouched, when this run's good pictures are exactly the listed
    // ones.
    if (!knownGood.empty() && good != known) WriteKnownGood(knownGood, good);
    return unreadable;
}

const Rig& Resources::LoadRig(std::string_view name) {
    auto found = rigs_.find(name);
    if (found == rigs_.end()) {
        const std::string file = RigFile(name);
        found = rigs_.emplace(name, std::make_unique<Rig>(Rig::Parse(name, file, assets_.Read(file)))).first;
    }
    return *found->second;
}

}  // namespace engine
