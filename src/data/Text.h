#pragma once

#include <fmt/format.h>

#include <compare>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

namespace data {

// A text cell of the design data: one pointer to its letters, which lie in a pool with their length before
// them and a zero after. A long table holds millions of these, so a cell costs eight bytes, and a text that
// many cells repeat is kept once. Texts last the whole run, so that a copy of a row outlives a new load of
// its table; loading the same tables again adds nothing.
class Text final {
public:
    constexpr Text() = default;
    Text(std::string_view text);
    Text(const char* text) : Text(std::string_view(text)) {}
    Text(const std::string& text) : Text(std::string_view(text)) {}

    std::string_view view() const { return {letters_, size()}; }
    operator std::string_view() const { return view(); }
    std::string str() const { return std::string(view()); }

    const char* c_str() const { return letters_; }
    const char* data() const { return letters_; }
    std::size_t size() const {
        std::uint32_t length = 0;
        std::memcpy(&length, letters_ - sizeof length, sizeof length);
        return length;
    }
    bool empty() const { return size() == 0; }
    bool starts_with(std::string_view prefix) const { return view().starts_with(prefix); }
    bool ends_with(std::string_view suffix) const { return view().ends_with(suffix); }
    bool contains(std::string_view part) const { return view().find(part) != npos; }
    std::size_t find(std::string_view part, std::size_t from = 0) const { return view().find(part, from); }
    std::string_view substr(std::size_t from, std::size_t length = npos) const {
        return view().substr(from, length);
    }
    static constexpr std::size_t npos = std::string_view::npos;

    friend bool operator==(Text a, Text b) { return a.view() == b.view(); }
    friend std::strong_ordering operator<=>(Text a, Text b) { return a.view() <=> b.view(); }
    // Templates, so that a string or a literal on the other side is taken as it is rather than made a Text.
    template <class Other>
    requires(!std::same_as<Other, Text> && std::convertible_to<const Other&, std::string_view>) friend bool
    operator==(Text a, const Other& b) {
        return a.view() == std::string_view(b);
    }
    template <class Other>
    requires(!std::same_as<Other, Text> &&
             std::convertible_to<const Other&, std::string_view>) friend std::strong_ordering
    operator<=>(Text a, const Other& b) {
        return a.view() <=> std::string_view(b);
    }

    friend std::string operator+(Text a, std::string_view b) { return std::string(a.view()).append(b); }
    friend std::string operator+(std::string_view a, Text b) { return std::string(a).append(b.view()); }
    friend std::string operator+(const char* a, Text b) { return std::string(a).append(b.view()); }
    friend std::string operator+(std::string a, Text b) { return std::move(a.append(b.view())); }
    friend std::ostream& operator<<(std::ostream& out, Text text) { return out << text.view(); }

private:
    struct Kept {};
    Text(const char* letters, Kept) : letters_(letters) {}
    friend class Pool;

    // A zero length and the zero after it.
    static constexpr char kEmpty[5] = {};
    const char* letters_ = kEmpty + 4;
};

}  // namespace data

template <>
struct fmt::formatter<data::Text> : fmt::formatter<std::string_view> {
    auto format(data::Text text, format_context& context) const {
        return fmt::formatter<std::string_view>::format(text.view(), context);
    }
};
