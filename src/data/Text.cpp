#include "data/Text.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace data {

// Each distinct text once, in blocks that never move.
class Pool final {
public:
    static Pool& Instance() {
        static Pool pool;
        return pool;
    }

    Text Keep(std::string_view text) {
        const std::scoped_lock lock(guard_);
        // At most seven tenths full, so that a search seldom goes far.
        if ((kept_ + 1) * 10 > slots_.size() * 7) Grow();
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t slot = HashOf(text) & mask;; slot = (slot + 1) & mask) {
            if (!slots_[slot]) {
                slots_[slot] = Store(text);
                ++kept_;
                return Text(slots_[slot], {});
            }
            if (Text(slots_[slot], {}).view() == text) return Text(slots_[slot], {});
        }
    }

private:
    static constexpr std::size_t kBlockBytes = 64 * 1024;
    static constexpr std::size_t kHeadBytes = sizeof(std::uint32_t);

    static std::size_t HashOf(std::string_view text) { return std::hash<std::string_view>{}(text); }

    const char* Store(std::string_view text) {
        if (text.size() > UINT32_MAX) throw std::length_error("a text of over 4 GB");
        const std::size_t bytes = kHeadBytes + text.size() + 1;
        if (bytes > left_) {
            // A text longer than a block has a block of its own.
            const std::size_t size = std::max(bytes, kBlockBytes);
            blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
            free_ = blocks_.back().get();
            left_ = size;
        }
        const auto length = static_cast<std::uint32_t>(text.size());
        std::memcpy(free_, &length, kHeadBytes);
        std::memcpy(free_ + kHeadBytes, text.data(), text.size());
        free_[kHeadBytes + text.size()] = '\0';
        const char* letters = free_ + kHeadBytes;
        free_ += bytes;
        left_ -= bytes;
        return letters;
    }

    void Grow() {
        std::vector<const char*> slots(std::max<std::size_t>(1024, slots_.size() * 2));
        const std::size_t mask = slots.size() - 1;
        for (const char* letters : slots_) {
            if (!letters) continue;
            std::size_t slot = HashOf(Text(letters, {}).view()) & mask;
            while (slots[slot]) slot = (slot + 1) & mask;
            slots[slot] = letters;
        }
        slots_ = std::move(slots);
    }

    std::mutex guard_;
    std::vector<std::unique_ptr<char[]>> blocks_;
    char* free_ = nullptr;  // in the last block
    std::size_t left_ = 0;
    // Open addressing over the kept texts; the size is a power of two.
    std::vector<const char*> slots_;
    std::size_t kept_ = 0;
};

Text::Text(std::string_view text) {
    if (!text.empty()) *this = Pool::Instance().Keep(text);
}

}  // namespace data
