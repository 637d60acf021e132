#include "storage/WriteAheadLog.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace storage {
namespace {

constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kFrameHeaderSize = 24;
constexpr std::uint32_t kMagic = 0x377f0682;  // the lowest bit says whether checksums read words big-endian
constexpr std::uint32_t kVersion = 3007000;
// A killed write stops at a page of the system's cache, or between a frame's header and its page.
constexpr std::size_t kCachePage = 4096;

std::uint32_t BigEndian(const unsigned char* bytes) {
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 |
           bytes[3];
}

std::uint32_t LittleEndian(const unsigned char* bytes) {
    return std::uint32_t(bytes[3]) << 24 | std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[1]) << 8 |
           bytes[0];
}

// A checksum, or the two salts that mark a generation of the log.
struct Words {
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    bool operator==(const Words&) const = default;
};

class Log {
public:
    explicit Log(std::string bytes) : bytes_(std::move(bytes)) {}

    std::size_t Size() const { return bytes_.size(); }
    const unsigned char* At(std::size_t offset) const {
        return reinterpret_cast<const unsigned char*>(bytes_.data()) + offset;
    }

    bool ReadHeader() {
        if (Size() < kHeaderSize || (BigEndian(At(0)) & ~1u) != kMagic || BigEndian(At(4)) != kVersion)
            return false;
        bigEndianSums_ = (BigEndian(At(0)) & 1) != 0;
        pageSize_ = BigEndian(At(8));
        if (pageSize_ < 512 || pageSize_ > 65536 || (pageSize_ & (pageSize_ - 1)) != 0) return false;
        salts_ = {BigEndian(At(16)), BigEndian(At(20))};
        chain_ = Sum({}, At(0), 24);
        return chain_ == Words{BigEndian(At(24)), BigEndian(At(28))};
    }

    std::size_t FrameSize() const { return kFrameHeaderSize + pageSize_; }

    bool HasOwnSalts(std::size_t offset) const {
        return Size() >= offset + 16 &&
               Words{BigEndian(At(offset + 8)), BigEndian(At(offset + 12))} == salts_;
    }

    // Whether the whole frame there continues the chain, as SQLite checks it; if so the chain moves on.
    bool ContinuesChain(std::size_t offset) {
        if (Size() < offset + FrameSize() || !HasOwnSalts(offset) || BigEndian(At(offset)) == 0) return false;
        const Words sum = Sum(Sum(chain_, At(offset), 8), At(offset + kFrameHeaderSize), pageSize_);
        if (sum != Words{BigEndian(At(offset + 16)), BigEndian(At(offset + 20))}) return false;
        chain_ = sum;
        return true;
    }

private:
    Words Sum(Words sum, const unsigned char* bytes, std::size_t size) const {
        const auto word = bigEndianSums_ ? BigEndian : LittleEndian;
        for (std::size_t i = 0; i + 8 <= size; i += 8) {
            sum.first += word(bytes + i) + sum.second;
            sum.second += word(bytes + i + 4) + sum.first;
        }
        return sum;
    }

    std::string bytes_;
    bool bigEndianSums_ = false;
    std::uint32_t pageSize_ = 0;
    Words salts_;
    Words chain_;
};

// A log that cannot be read is no sign of damage.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

LogDamage InspectLog(const std::filesystem::path& path) {
    std::error_code absent;
    if (std::filesystem::file_size(path, absent) == 0 || absent) return LogDamage::None;
    Log log(ReadAll(path));
    if (!log.ReadHeader()) return LogDamage::Whole;

    std::size_t end = kHeaderSize;
    while (log.ContinuesChain(end)) end += log.FrameSize();
    if (end == log.Size()) return LogDamage::None;

    // Where the replay stops lies a frame cut short, one whose page never came, or an older generation's.
    if (const std::size_t rest = log.Size() - end; rest < log.FrameSize()) {
        const bool isOlder = rest >= 16 && !log.HasOwnSalts(end);
        const bool isKilledWrite = rest == kFrameHeaderSize || log.Size() % kCachePage == 0;
        return isOlder || isKilledWrite ? LogDamage::None : LogDamage::Tail;
    }
    // A kill leaves no whole frame of this generation that fails, be it the last one or not.
    if (log.HasOwnSalts(end)) return LogDamage::Tail;
    // Past it, only an older generation may follow.
    for (std::size_t frame = end + log.FrameSize(); frame < log.Size(); frame += log.FrameSize()) {
        if (log.HasOwnSalts(frame)) return LogDamage::Tail;
    }
    return LogDamage::None;
}

}  // namespace storage
