/*
 * Turns a tree of nodes into a list of textured quads in screen pixels, in drawing order. Paint
 * walks the tree with a running state of transform, clip, tint and order; each graphic calls back
 * into the Draw methods, which end in Push. Pictures are held in several sizes, made by worker
 * threads and turned into textures only in Receive, on the painting thread. When a picture that
 * must be seen is not there yet, Paint waits for it and walks the whole tree again. Quads point
 * into the held textures, so sizes are dropped before the walk and not after it.
 */
#include "engine/render/Painter.h"

#include <SDL_image.h>
#include <malloc.h>

#include <glm/common.hpp>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <thread>

#include "engine/render/TextLayout.h"

namespace engine {
namespace {

constexpr Color kOutlineColor = Color::Hex(0x2b1b2e);
constexpr float kShadowAlpha = 0.45f;
// Of the letters' size.
constexpr float kShadowDrop = 0.06f;
// Blocks this large go back to the system as soon as they are freed: a decoded background is gone at once.
constexpr int kOwnMappingBytes = 256 << 10;
constexpr int kHeaps = 2;
constexpr int kDecodingThreads = 4;
// Decoding ahead never takes every thread, so that what a frame lacks starts at once.
constexpr int kThreadsDecodingAhead = 3;
// Level n is smaller than the file by 2^(n / 4): level 4 is half the size and level 8 a quarter.
constexpr float kLevelsPerHalving = 4;
constexpr std::size_t kBytesWorthTrimming = 16 << 20;
constexpr std::uint64_t kFramesBetweenSweeps = 300;
constexpr int kLargePicture = 500;
constexpr int kCellSize = 48;
// In pixels. Smaller covers hide too little to be worth testing against.
constexpr float kSmallestCover = 30000;
constexpr int kLargestLetter = 400;
constexpr float kZoomStep = 1.5f;

Vec2 Round(Vec2 v) {
    return {std::round(v.x), std::round(v.y)};
}

std::size_t BytesOf(const Bitmap& bitmap) {
    return bitmap.pixels.size() * sizeof(Rgba);
}

// The smallest level that is not enlarged by more than a tenth.
int LevelFor(float screenPerPixel) {
    // At half size this gives 4 * log2(2.2) = 4.55, cut down to level 4, which is exactly half.
    // Rounding down picks the finer level, and the lower bound on the scale keeps the division
    // finite.
    const float steps = kLevelsPerHalving * std::log2(1.1f / std::max(screenPerPixel, 1e-3f));
    return static_cast<int>(std::clamp(steps, 0.0f, Painter::kLevels - 1.0f));
}

// Maps one rectangle onto another.
Affine Between(const Rect& from, const Rect& to) {
    // Divides by the size of `from`, which must therefore not be empty.
    const Vec2 scale = to.Size() / from.Size();
    return Affine::Of(to.min - from.min * scale, 0, scale);
}

// The opaque rows at the bottom, or else the middle slice if that is opaque.
Rect OpaquePart(const Bitmap& bitmap) {
    const Vec2 size{bitmap.width, bitmap.height};
    // Rows are counted from the top, so this climbs from the last row and stops at the first that
    // is not wholly opaque.
    float top = size.y;
    while (top > 0 && bitmap.IsOpaque({{0, top - 1}, {size.x, top}})) --top;
    if (top < size.y) return {{0, top}, size};
    const Rect middle{Round(size / 3.0f), Round(size * 2.0f / 3.0f)};
    return bitmap.IsOpaque(middle) ? middle : Rect{};
}

// Decoded ahead one at a time, since each holds its whole size while it is being made smaller.
constexpr float kLargePixels = 1 << 20;

}  // namespace

// One size of a picture, made from its file on a worker thread.
struct Painter::Decoded {
    Sprite sprite = nullptr;
    int level = 0;
    Bitmap bitmap;
    Vec2 corner{0};
    Vec2 scale{1};
    std::vector<Rect> cells;
    Rect opaque;
    std::exception_ptr error;

    // Runs without the decoder's lock, so it touches nothing but this object. Whatever it throws
    // is caught by Work.
    void Make() {
        Bitmap whole = Bitmap::LoadPng(sprite->file);
        // Measured before cropping and shrinking, because DrawPart compares it with rectangles in
        // pixels of the whole picture.
        opaque = OpaquePart(whole);
        // One clear pixel of the level around the ink, for smooth edges.
        const float shrink = std::exp2(level / kLevelsPerHalving);
        const Rect ink = whole.InkBounds();
        const Rect area = Rect{glm::floor(ink.min - shrink), glm::ceil(ink.max + shrink)}.Intersect(
            {Vec2{0}, {whole.width, whole.height}});
        scale = Vec2{shrink};
        // A blank picture ends with no cells. It is still stored as a held level, so it draws
        // nothing and is not requested again each frame.
        if (ink.IsEmpty()) return;
        const bool isWhole = area.Size() == Vec2{whole.width, whole.height};
        bitmap = isWhole ? std::move(whole) : whole.Cropped(area);
        // Frees the full picture before the shrinking below needs memory of its own.
        whole = {};
        if (level > 0) {
            // Rounded to whole pixels and at least one. An area of 101 pixels at level 4 becomes
            // 51, so the scale is kept as 101 / 51 instead of 2, and the picture's edges stay
            // where they were.
            const glm::ivec2 shrunk = glm::max(glm::ivec2(glm::round(area.Size() / shrink)), 1);
            bitmap = bitmap.Shrunk(shrunk.x, shrunk.y);
            scale = area.Size() / Vec2(shrunk);
        }
        bitmap.BleedEdges();
        const bool isLarge = std::max(bitmap.width, bitmap.height) > kLargePicture;
        cells = bitmap.InkCells(isLarge ? kCellSize : kLargePicture);
        corner = area.min;
    }
};

// Worker threads that decode pictures, those that a frame waits for first.
class Painter::Decoder {
public:
    using Key = std::pair<Sprite, int>;

    Decoder() {
        mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
        // The threads share one heap beside the main one; heaps of their own would each keep megabytes.
        mallopt(M_ARENA_MAX, kHeaps);
        // Loads the decoder's library once, before any thread would.
        IMG_Init(IMG_INIT_PNG);
        for (int i = 0; i < kDecodingThreads; ++i) threads_.emplace_back([this] { Work(); });
    }
    // The flag is set under the lock so that a worker about to sleep cannot miss it. Workers
    // finish the picture in hand, queued ones are abandoned, and every thread is joined because
    // destroying a running std::thread ends the program.
    ~Decoder() {
        {
            const std::lock_guard lock(mutex_);
            isStopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& thread : threads_) thread.join();
    }

    // A needed picture goes before all that are only decoded ahead.
    void Request(Key key, bool isNeeded, bool isLarge) {
        {
            const std::lock_guard lock(mutex_);
            const auto isFor = [&](const Job& job) { return job.key == key; };
            // A job that waits in `ahead_` does not count as under way: a needed request takes it
            // out there and queues it again in `needed_`.
            const bool isUnderWay = running_.contains(key) || std::ranges::any_of(needed_, isFor);
            if (isNeeded) {
                // Noted even if the picture is already being decoded, since Take has to wait for
                // that one too.
                waitedFor_.insert(key);
                std::erase_if(ahead_, isFor);
                if (!isUnderWay) needed_.push_back({key, isLarge});
            } else if (!isUnderWay && std::ranges::none_of(ahead_, isFor)) {
                ahead_.push_back({key, isLarge});
            }
        }
        wake_.notify_one();
    }

    // What is finished, after waiting for all that was needed.
    std::vector<Decoded> Take(bool waits) {
        std::unique_lock lock(mutex_);
        if (waits) {
            // A key is done once it is neither queued as needed nor running, whether it succeeded
            // or failed. Pictures that are merely decoded ahead do not hold up the frame.
            done_.wait(lock, [&] {
                return std::ranges::none_of(waitedFor_, [&](const Key& key) {
                    return running_.contains(key) ||
                           std::ranges::any_of(needed_, [&](const Job& job) { return job.key == key; });
                });
            });
            waitedFor_.clear();
        }
        return std::exchange(finished_, {});
    }

private:
    struct Job {
        Key key;
        bool isLarge;
    };

    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            // Needed jobs are subject to no limit. The limits on threads and on large pictures
            // hold back only what is decoded ahead.
            wake_.wait(lock, [&] { return isStopping_ || !needed_.empty() || CanDecodeAhead(); });
            if (isStopping_) return;
            const bool isNeeded = !needed_.empty();
            const auto next = isNeeded ? needed_.begin() : NextAhead();
            // Copied out, because the erase below invalidates the iterator.
            const auto [key, isLarge] = *next;
            (isNeeded ? needed_ : ahead_).erase(next);
            // Done under the same lock as the erase, so that a key is always found in a queue or
            // among the running. A gap between the two would let Take return without the picture.
            running_.insert(key);
            aheadRunning_ += !isNeeded;
            // Needed large pictures count as well, so none is decoded ahead beside them.
            largeRunning_ += isLarge;

            lock.unlock();
            Decoded decoded{key.first, key.second};
            try {
                decoded.Make();
            } catch (...) {
                // Starts over with only the key, letting go of a half-made bitmap. The exception
                // travels with the result and is thrown again in Receive.
                decoded = {key.first, key.second};
                decoded.error = std::current_exception();
            }
            lock.lock();

            // Key and result change places under one lock, so whoever finds the key gone also
            // finds the result.
            running_.erase(key);
            aheadRunning_ -= !isNeeded;
            largeRunning_ -= isLarge;
            finished_.push_back(std::move(decoded));
            done_.notify_all();
            // The end of this job may have freed a place or lifted the bar on large pictures, and
            // no Request would announce that.
            if (CanDecodeAhead()) wake_.notify_one();
        }
    }

    // The first job that may run now: small pictures overtake a large one for as long as another
    // large one is being decoded.
    std::deque<Job>::iterator NextAhead() {
        return std::ranges::find_if(ahead_,
                                    [&](const Job& job) { return largeRunning_ == 0 || !job.isLarge; });
    }
    bool CanDecodeAhead() { return aheadRunning_ < kThreadsDecodingAhead && NextAhead() != ahead_.end(); }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<Job> needed_;
    std::deque<Job> ahead_;
    std::set<Key> running_;
    std::set<Key> waitedFor_;
    int aheadRunning_ = 0;
    int largeRunning_ = 0;
    std::vector<Decoded> finished_;
    bool isStopping_ = false;
    std::vector<std::thread> threads_;
};

Painter::Painter(const FontFiles& fonts) : fonts_(fonts), decoder_(std::make_unique<Decoder>()) {}

Painter::~Painter() {
    // Joins the workers first, so that nothing more is decoded after the memory is handed back.
    decoder_.reset();
    pictures_.clear();
    // What the pictures held goes back at once, from the decoding threads' own heaps too.
    malloc_trim(0);
}

int Painter::ScreenHeight(int screenWidth) {
    return static_cast<int>(std::lround(screenWidth * kCanvasHeight / kCanvasWidth));
}

// The list belongs to the painter and holds until the next call, which clears it and may free
// textures that its quads point to.
const DrawList& Painter::Paint(Node& root, int screenWidth) {
    fonts_.Trim();
    // Raised before anything else looks at it, so that levels received now carry this frame's
    // number and those drawn last time carry one less.
    ++frame_;
    Receive(false);
    DropOverBudget();
    if (frame_ % kFramesBetweenSweeps == 0) DropUnusedLevels();

    screenWidth_ = screenWidth;
    PaintAll(root);
    framesThatWaited_ += lacksPictures_;
    // Once more with the pictures that were missing; what those show in turn is rare enough to wait for too.
    for (int pass = 0; lacksPictures_ && pass < 3; ++pass) {
        // Blocks until the needed pictures are decoded. PaintAll then clears the quads and starts
        // from the root, so nothing is listed twice. If pictures are still lacking after the third
        // round, the frame goes out without them.
        Receive(true);
        PaintAll(root);
    }
    // Stable, so that quads of equal order stay in tree order: a parent beneath its children and a
    // later sibling on top. The search for hidden quads depends on this order.
    std::ranges::stable_sort(quads_, {}, &Quad::order);
    DropHiddenQuads();
    return quads_;
}

void Painter::PaintAll(Node& root) {
    quads_.clear();
    lacksPictures_ = false;
    const Vec2 screen{screenWidth_, ScreenHeight(screenWidth_)};
    const float unit = screen.x / kWorldWidth;
    // The world's origin lies at the middle of the screen and its y runs up, hence the negative
    // scale. Tint and order start from their defaults.
    state_ = {Affine::Of(screen * 0.5f, 0, {unit, -unit}), unit, {Vec2{0}, screen}};
    PaintNode(root);
}

void Painter::Preload(Node& node) {
    // Before the first Paint there is no screen width to choose a level by.
    if (screenWidth_ == 0) return;
    std::vector<const Node*> above;
    for (const Node* parent = node.Parent(); parent; parent = parent->Parent()) above.push_back(parent);
    const Vec2 screen{screenWidth_, ScreenHeight(screenWidth_)};
    const float unit = screen.x / kWorldWidth;
    state_ = {Affine::Of(screen * 0.5f, 0, {unit, -unit}), unit, {Vec2{0}, screen}};
    // From the root downwards, so that the node gets the same scale as in a real walk and its
    // pictures are requested at the right level.
    for (auto parent = above.rbegin(); parent != above.rend(); ++parent) Enter(**parent);
    // While this is set, inactive and distant nodes are visited too, GetLevel queues pictures
    // without waiting, and Push adds no quads.
    isPreloading_ = true;
    PaintNode(node);
    isPreloading_ = false;
}

// An open panel hides most of the field, and the ground most of the sky.
void Painter::DropHiddenQuads() {
    std::vector<Rect> covers;
    // From the topmost quad down, so `covers` holds only what is drawn later than the quad at
    // hand. Each quad is tested before its own cover is added, and so cannot hide itself. One
    // cover has to contain it whole; two that do so together do not count.
    for (auto quad = quads_.rbegin(); quad != quads_.rend(); ++quad) {
        const Rect bounds = quad->ScreenBounds();
        if (std::ranges::any_of(covers,
                                [&](const Rect& cover) { return cover.Intersect(bounds) == bounds; })) {
            // An empty source marks the quad for the erase at the end, which keeps the iterators
            // valid during the walk.
            quad->source = {};
        }
        const Vec2 covered = quad->covers.Size();
        if (covered.x > 0 && covered.x * covered.y >= kSmallestCover) covers.push_back(quad->covers);
    }
    std::erase_if(quads_, [](const Quad& quad) { return quad.source.IsEmpty(); });
}

void Painter::Enter(const Node& node) {
    const Flourish& flourish = node.flourish;
    state_.toScreen = state_.toScreen * Affine::Of(node.LocalPosition() + flourish.offset, node.Rotation(),
                                                   node.LocalScale() * flourish.scale);
    // Leaves out the flourish's scale, so letters keep their rasterised size while a flourish
    // grows or shrinks them. A mirrored node has a negative scale, hence the absolute value.
    state_.pixelsPerUnit *= std::abs(node.LocalScale().y);
    state_.tint = state_.tint * flourish.tint;
    state_.order = node.sortingOrder.value_or(state_.order);
}

void Painter::PaintNode(Node& node) {
    if (!isPreloading_ && (!node.IsActive() || node.culled)) return;
    // Restored at the end, which undoes the transform, tint, order and clip for the next sibling.
    const State outer = state_;
    Enter(node);

    // The rows of a long list that are scrolled away end here.
    const Rect bounds = state_.toScreen * Rect::Centred(node.Size());
    // Skips the whole subtree, so a child that sticks out of its parent's rectangle vanishes with
    // it. Nodes without a size and turned nodes are not judged by their bounds and are always
    // walked.
    if (isPreloading_ || bounds.IsEmpty() || node.Rotation() != 0 ||
        !bounds.Intersect(state_.clip).IsEmpty()) {
        for (Graphic* graphic : node.graphics_) {
            if (graphic->color.a > 0 || isPreloading_) graphic->Draw(*this);
        }
        // Comes after the node's own graphics, which are therefore not clipped by it.
        if (node.clipsChildren) Clip(Rect::Centred(node.Size()));
        for (const auto& child : node.children_) PaintNode(*child);
    }
    state_ = outer;
}

void Painter::Clip(const Rect& rect) {
    const Rect onScreen = state_.toScreen * rect;
    // Clips can only narrow, until the caller restores the state or PaintNode does. Edges go to
    // whole pixels, so 10.4 becomes 10.
    state_.clip = state_.clip.Intersect({Round(onScreen.min), Round(onScreen.max)});
}

Vec2 Painter::PixelSize(Sprite sprite) {
    Picture& picture = pictures_[sprite];
    // A width of 0 stands for a size not read yet, so the file is asked once for each sprite.
    if (picture.size.x == 0) picture.size = Bitmap::PngSize(sprite->file);
    return picture.size;
}

bool Painter::Holds(Sprite sprite) const {
    const auto found = pictures_.find(sprite);
    return found != pictures_.end() &&
           std::ranges::any_of(found->second.levels, [](const auto& level) { return level != nullptr; });
}

void Painter::Preload(Sprite sprite) {
    // Assumes that the picture will span the screen's width: 2000 pixels on a screen of 1000 are
    // decoded at level 4.
    if (screenWidth_ > 0) Request(sprite, LevelFor(screenWidth_ / PixelSize(sprite).x), false);
}

void Painter::Request(Sprite sprite, int level, bool isNeeded) {
    Picture& picture = pictures_[sprite];
    // A picture that was requested ahead and is now needed passes through once more, so that the
    // decoder can move it forward.
    if (picture.levels[level] || picture.needed[level] || (picture.requested[level] && !isNeeded)) return;
    const Vec2 size = PixelSize(sprite);
    decoder_->Request({sprite, level}, isNeeded, size.x * size.y > kLargePixels);
    picture.requested[level] = true;
    picture.needed[level] = isNeeded;
}

void Painter::Receive(bool waits) {
    for (Decoded& decoded : decoder_->Take(waits)) {
        if (decoded.error) std::rethrow_exception(decoded.error);
        Picture& picture = pictures_[decoded.sprite];
        picture.opaque = decoded.opaque;
        // Cleared so that the level can be requested again after it has been dropped.
        picture.requested[decoded.level] = picture.needed[decoded.level] = false;
        std::unique_ptr<Level>& slot = picture.levels[decoded.level];
        // A level can arrive twice, when it became needed after it was decoded but before it was
        // received. The first copy stays, as quads may point to its texture.
        if (slot) continue;
        // Counted before the move below empties the bitmap.
        const std::size_t bytes = BytesOf(decoded.bitmap);
        Texture texture{std::move(decoded.bitmap)};
        texture.isFinal = true;
        slot = std::make_unique<Level>(Level{std::move(texture), decoded.corner, decoded.scale,
                                             std::move(decoded.cells), bytes, frame_});
        heldBytes_ += bytes;
    }
}

Painter::Level* Painter::GetLevel(Sprite sprite, int level, bool isSeen) {
    Picture& picture = pictures_[sprite];
    if (Level* held = picture.levels[level].get()) {
        held->lastUsed = frame_;
        return held;
    }
    // A figure that walks in from beyond the edge is decoded on its way.
    if (isPreloading_ || !isSeen) {
        Request(sprite, level, false);
        return nullptr;
    }
    // The nearest size there is, larger before smaller, while the right one is decoded.
    for (int distance = 1; showsNearbySizes && distance < kLevels; ++distance) {
        // For level 4 the order is 3, 5, 2, 6 and so on.
        for (const int nearby : {level - distance, level + distance}) {
            Level* held = nearby >= 0 && nearby < kLevels ? picture.levels[nearby].get() : nullptr;
            if (!held) continue;
            Request(sprite, level, false);
            // Counts as used, so that the budget does not drop it while it fills in.
            held->lastUsed = frame_;
            return held;
        }
    }
    Request(sprite, level, true);
    // Tells Paint to wait and walk the tree again.
    lacksPictures_ = true;
    return nullptr;
}

void Painter::Drop(std::unique_ptr<Level>& level) {
    heldBytes_ -= level->bytes;
    freedBytes_ += level->bytes;
    level.reset();
}

// Over the budget, the least recently drawn go first; they are read again when they are needed.
void Painter::DropOverBudget() {
    if (heldBytes_ <= pictureBudgetBytes) return;
    std::vector<std::unique_ptr<Level>*> held;
    for (auto& [sprite, picture] : pictures_) {
        for (auto& level : picture.levels) {
            // Whatever was drawn in the last frame stays even over the budget, since it will
            // probably be drawn again now. In frame 10 a level last used in 9 is kept and one from
            // 8 may go.
            if (level && level->lastUsed + 1 < frame_) held.push_back(&level);
        }
    }
    // Sorts pointers to the slots, so the levels themselves stay in place.
    std::ranges::sort(held, {}, [](const auto* level) { return (*level)->lastUsed; });
    for (auto* level : held) {
        if (heldBytes_ <= pictureBudgetBytes) break;
        Drop(*level);
    }
}

// A size that has given way to another, and whatever is not drawn for a while over the budget, goes.
void Painter::DropUnusedLevels() {
    for (auto& [sprite, picture] : pictures_) {
        std::uint64_t latest = 0;
        for (const auto& level : picture.levels) latest = std::max(latest, level ? level->lastUsed : 0);
        for (auto& level : picture.levels) {
            // Compared with the picture's own latest use and not with the current frame, so the
            // level used last always stays. With a latest use in frame 900, one from 600 goes and
            // one from 601 stays.
            if (level && level->lastUsed + kFramesBetweenSweeps <= latest) Drop(level);
        }
    }
    // Freed pictures leave holes that the allocator would keep. Handing them back takes milliseconds.
    if (freedBytes_ < kBytesWorthTrimming) return;
    malloc_trim(0);
    freedBytes_ = 0;
}

void Painter::Push(Texture* texture, const Affine& toScreen, const Rect& source, Color color) {
    if (isPreloading_) return;
    color = color * state_.tint;
    // Checked after the tint, so a subtree faded to nothing adds no quads.
    if (color.a <= 0 || source.IsEmpty() || state_.clip.IsEmpty()) return;
    quads_.push_back({texture, toScreen, source, state_.clip, color, state_.order});
}

void Painter::DrawSolid(const Rect& rect, Color color) {
    Push(nullptr, state_.toScreen, rect, color);
}

void Painter::DrawPart(Sprite sprite, const Rect& source, const Affine& toScreen, int level, Color color) {
    // `source` is in pixels of the whole picture, whatever level is drawn.
    const bool isSeen = !(toScreen * source).Intersect(state_.clip).IsEmpty();
    Level* held = GetLevel(sprite, level, isSeen);
    if (!held) return;
    // Leads from the level's pixels to the whole picture's: with a corner at 10 and a scale of 2,
    // pixel 3 lies at 16. The inverse brings `source` into the level's pixels, where the cells
    // are.
    const Affine toPicture = Affine::Of(held->corner, 0, held->scale);
    const Rect wanted = toPicture.Inverse() * source;
    const std::size_t first = quads_.size();
    for (const Rect& cell : held->cells)
        Push(&held->texture, toScreen * toPicture, wanted.Intersect(cell), color);

    const Rect opaque = pictures_[sprite].opaque.Intersect(source);
    // The cover goes on the picture's first quad, which the search for hidden quads reaches last,
    // so it cannot hide the picture's other cells. It must be fully opaque and upright, because a
    // cover is a plain screen rectangle. The size check fails when Push added nothing.
    if (first < quads_.size() && quads_[first].color.a == 1 && toScreen.IsUpright() && !opaque.IsEmpty()) {
        quads_[first].covers = (toScreen * opaque).Intersect(state_.clip);
    }
}

void Painter::DrawPixels(Sprite sprite, const Affine& toLocal, Color color) {
    const Affine toScreen = state_.toScreen * toLocal;
    // The more enlarged axis chooses the level, so that neither axis looks blurred.
    const float scale = std::max(Length(toScreen.x), Length(toScreen.y));
    if (scale > 0) DrawPart(sprite, {Vec2{0}, PixelSize(sprite)}, toScreen, LevelFor(scale), color);
}

void Painter::DrawStretched(Sprite sprite, const Rect& rect, Color color) {
    const Vec2 scale = rect.Size() / PixelSize(sprite);
    // Picture rows run down and the node's y runs up, so the picture's top left corner goes to the
    // rectangle's highest y and the scale is negated.
    DrawPixels(sprite, Affine::Of({rect.min.x, rect.max.y}, 0, {scale.x, -scale.y}), color);
}

void Painter::DrawSliced(Sprite sprite, const Rect& rect, Color color) {
    const Vec2 third = PixelSize(sprite) / 3.0f;
    const Rect screen = state_.toScreen * rect;
    if (screen.IsEmpty()) return;
    // Corners shrink together where the rectangle is too small for them.
    const Vec2 room = screen.Size() / (2.0f * third);
    // Two corners must fit along each side. With thirds of 100 pixels on a screen width of 150,
    // the scale is at most 0.75 and each corner is 75 wide.
    const float scale = std::min({Length(state_.toScreen.y), room.x, room.y});
    // On whole pixels, so that no seam shows between the slices.
    const Vec2 corner = Round(third * scale);
    const Vec2 low = Round(screen.min);
    const Vec2 high = Round(screen.max);
    // Rounding can make two corners wider than the rectangle: 149 pixels give corners of 75, and
    // 149 - 75 = 74 would lie left of the first cut. The maximum leaves an empty middle, which is
    // skipped below.
    const Vec2 inner{std::max(low.x + corner.x, high.x - corner.x),
                     std::max(low.y + corner.y, high.y - corner.y)};
    const std::array<Vec2, 4> cuts = {low, low + corner, inner, high};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect target{{cuts[column].x, cuts[row].y}, {cuts[column + 1].x, cuts[row + 1].y}};
            const Rect source{third * Vec2{column, row}, third * Vec2{column + 1, row + 1}};
            // The corners' scale chooses the level for all nine slices, so they share one texture
            // however far the middle stretches.
            if (!target.IsEmpty()) DrawPart(sprite, source, Between(source, target), LevelFor(scale), color);
        }
    }
}

void Painter::DrawText(const ShapedText& text, Color color, float revealed, std::optional<int> caret) {
    // Rounded down: half of five letters shows two.
    const auto count = static_cast<std::size_t>(std::clamp(revealed, 0.0f, 1.0f) * text.letters.size());
    // Each pass covers all the letters before the next begins, so one letter's outline does not
    // fall on its neighbour's ink.
    if (text.style.shadowed) DrawLetters(text, count, color, Pass::Shadow);
    if (text.style.outlined) DrawLetters(text, count, color, Pass::Outline);
    DrawLetters(text, count, color, Pass::Ink);
    if (caret) {
        // A caret at or beyond the number of letters stands at the end of the text.
        const Vec2 pen = *caret < std::ssize(text.letters) ? text.letters[*caret].pen : text.end;
        DrawSolid({pen - Vec2{0, 0.2f} * text.size, pen + Vec2{0.08f, 0.9f} * text.size}, color);
    }
}

void Painter::DrawLetters(const ShapedText& text, std::size_t count, Color color, Pass pass) {
    const float wanted = text.size * state_.pixelsPerUnit;
    if (!(wanted >= 1)) return;
    // Rounds up to a power of 1.5: 40 pixels become 1.5^10, about 58, and serve every size from
    // about 39 to 57.
    const float rasterised =
        text.style.zooms ? std::pow(kZoomStep, std::ceil(std::log(wanted) / std::log(kZoomStep))) : wanted;
    const int pixelSize = static_cast<int>(std::lround(std::min<float>(rasterised, kLargestLetter)));
    // Steady text is copied pixel for pixel from its letters, which keeps it sharp.
    const bool steady = !text.style.zooms && rasterised <= kLargestLetter;
    // Dividing by the pixels per unit cancels the node's scale. A steady glyph pixel then fills
    // one screen pixel, while text wanted at 600 is made at 400 and enlarged 1.5 times.
    const float unit = (steady ? 1 : wanted / pixelSize) / state_.pixelsPerUnit;
    Affine toScreen = state_.toScreen * Affine::Of(Vec2{0}, 0, {unit, -unit});
    // The shadow takes the outline's thickness, so it matches the outlined letter above it.
    const float outline = pass == Pass::Ink ? 0 : text.style.outlined ? text.style.outlineWeight : 1;
    // Glyph pixels run y down, as the screen's do.
    const Vec2 drop = pass == Pass::Shadow ? toScreen.Direction({0, kShadowDrop * pixelSize}) : Vec2{0};

    for (std::size_t i = 0; i < count; ++i) {
        const ShapedText::Letter& letter = text.letters[i];
        if (letter.code == U' ' || letter.code == U'\n') continue;
        const FontSet::Glyph& glyph = fonts_.GetGlyph(text.style.face, letter.code, pixelSize, outline);
        if (!glyph.page) continue;
        const Vec2 pen = state_.toScreen * letter.pen;
        // Shifted back by the glyph's place in its page, so that the corner of `source` lands at
        // the pen plus the offset.
        toScreen.origin =
            (steady ? Round(pen + drop) : pen + drop) + toScreen.Direction(glyph.offset - glyph.source.min);
        // White leaves a coloured glyph as it is, and its ink ignores the text's colour. The
        // opacity comes from the text's colour for every letter, including those with a colour of
        // their own.
        const Color ink = pass != Pass::Ink  ? kOutlineColor
                          : glyph.isColoured ? Color{1, 1, 1}
                                             : letter.color.value_or(color);
        Push(glyph.page, toScreen, glyph.source,
             ink.WithAlpha(color.a * (pass == Pass::Shadow ? kShadowAlpha : 1)));
    }
}

}  // namespace engine
