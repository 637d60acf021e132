#include "engine/scene/Resources.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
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
constexpr unsigned kCheckingThreads = 4;

std::string RigFile(std::string_view name) {
    return "figures/" + std::string(name) + ".json";
}

struct CheckedPicture {
    std::string path;
    fs::path file;
    std::uintmax_t size = 0;
    fs::file_time_type changed;
    std::optional<std::string> fault;

    bool IsAsChecked(const CheckedPicture& earlier) const {
        return size == earlier.size && changed == earlier.changed;
    }
};

// The driver's restarts and the tests start the game many times in one process, and the pictures seldom
// change in between.
std::mutex checkedMutex;
std::map<fs::path, CheckedPicture> checkedPictures;

std::optional<std::string> PictureFault(const CheckedPicture& picture) {
    if (picture.size == 0) return "the file is empty";
    try {
        return Bitmap::PngFault(picture.file.string());
    } catch (const std::exception& error) {
        // A damaged header may claim more pixels than there is memory for.
        return error.what();
    }
}

void Decode(std::vector<CheckedPicture>& pictures) {
    // The largest first, so that no thread is left with one at the end.
    std::ranges::sort(pictures, std::greater{}, &CheckedPicture::size);
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        for (std::size_t i; (i = next++) < pictures.size();) pictures[i].fault = PictureFault(pictures[i]);
    };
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

std::map<std::string, std::string, std::less<>> Resources::UnreadablePictures() const {
    std::vector<CheckedPicture> all;
    for (const std::string& name : assets_.Names(kPictureExtension)) {
        CheckedPicture picture{.path = name.substr(0, name.size() - kPictureExtension.size())};
        std::error_code sizeError, timeError;
        picture.file = assets_.Find(name).value_or(fs::path());
        picture.size = fs::file_size(picture.file, sizeError);
        picture.changed = fs::last_write_time(picture.file, timeError);
        if (sizeError || timeError) picture.fault = (sizeError ? sizeError : timeError).message();
        all.push_back(std::move(picture));
    }
    std::vector<CheckedPicture> unchecked;
    const std::lock_guard lock(checkedMutex);
    for (const CheckedPicture& picture : all) {
        const auto earlier = checkedPictures.find(picture.file);
        if (!picture.fault && (earlier == checkedPictures.end() || !picture.IsAsChecked(earlier->second)))
            unchecked.push_back(picture);
    }
    Decode(unchecked);
    for (CheckedPicture& picture : unchecked)
        checkedPictures.insert_or_assign(picture.file, std::move(picture));
    std::map<std::string, std::string, std::less<>> unreadable;
    for (const CheckedPicture& picture : all) {
        const std::optional<std::string>& fault =
            picture.fault ? picture.fault : checkedPictures.at(picture.file).fault;
        if (fault) unreadable.emplace(picture.path, *fault);
    }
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
