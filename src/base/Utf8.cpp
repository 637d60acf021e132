/*
 * Checks, cuts and cleans UTF-8 text by code point. The functions that look at characters decode
 * with DecodeUtf8, which first repairs invalid bytes, and those that return changed text encode
 * the result again with EncodeUtf8, so their output is valid UTF-8 even when the input was not.
 * Trim works on the bytes themselves and returns a view into its argument, whose bytes must
 * outlive that view.
 */
#include "base/Utf8.h"

#include <utf8.h>

#include <algorithm>
#include <iterator>
#include <utility>

namespace base {
namespace {

constexpr char32_t kReplacement = U'\uFFFD';

bool IsControl(char32_t c) {
    const auto within = [c](char32_t first, char32_t last) { return c >= first && c <= last; };
    // U+2028 to U+202E spans the separators and the embedding and override marks; U+2066 to U+2069
    // are the isolates.
    return c < 0x20 || within(0x7f, 0x9f) || within(0x2028, 0x202e) || within(0x2066, 0x2069);
}

// Unicode's format characters (Cf).
bool IsFormat(char32_t c) {
    static constexpr std::pair<char32_t, char32_t> kRanges[] = {
        {0xad, 0xad},       {0x600, 0x605},     {0x61c, 0x61c},     {0x6dd, 0x6dd},     {0x70f, 0x70f},
        {0x890, 0x891},     {0x8e2, 0x8e2},     {0x180e, 0x180e},   {0x200b, 0x200f},   {0x202a, 0x202e},
        {0x2060, 0x2064},   {0x2066, 0x206f},   {0xfeff, 0xfeff},   {0xfff9, 0xfffb},   {0x110bd, 0x110bd},
        {0x110cd, 0x110cd}, {0x13430, 0x1343f}, {0x1bca0, 0x1bca3}, {0x1d173, 0x1d17a}, {0xe0001, 0xe0001},
        {0xe0020, 0xe007f}};
    return std::ranges::any_of(kRanges,
                               [c](const auto& range) { return c >= range.first && c <= range.second; });
}

// Letters that take room but show nothing: the spaces, and Hangul's and Braille's fillers.
bool IsBlank(char32_t c) {
    static constexpr char32_t kBlanks[] = {0x20,   0xa0,   0x115f, 0x1160, 0x1680, 0x202f,
                                           0x205f, 0x2800, 0x3000, 0x3164, 0xffa0};
    return (c >= 0x2000 && c <= 0x200a) || std::ranges::count(kBlanks, c) > 0;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    return utf8::is_valid(text.begin(), text.end());
}

std::string ReplaceInvalidUtf8(std::string_view text) {
    std::string valid;
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid), kReplacement);
    return valid;
}

std::u32string DecodeUtf8(std::string_view text) {
    const std::string valid = ReplaceInvalidUtf8(text);
    std::u32string characters;
    // utf8to32 throws on invalid input, so the repair has to come first.
    utf8::utf8to32(valid.begin(), valid.end(), std::back_inserter(characters));
    return characters;
}

std::string EncodeUtf8(std::u32string_view characters) {
    std::string text;
    for (const char32_t c : characters) {
        // Surrogates and values past U+10FFFF have no UTF-8 form, and append would throw on them.
        const bool valid = c < 0xd800 || (c > 0xdfff && c <= 0x10ffff);
        utf8::append(valid ? c : kReplacement, std::back_inserter(text));
    }
    return text;
}

// An accent written as a combining mark counts separately: e plus U+0301 is 2.
std::size_t CountCharacters(std::string_view text) {
    return DecodeUtf8(text).size();
}

bool HasControlCharacters(std::string_view text) {
    return std::ranges::any_of(DecodeUtf8(text), IsControl);
}

std::string StripControlCharacters(std::string_view text) {
    std::u32string characters = DecodeUtf8(text);
    std::erase_if(characters, IsControl);
    return EncodeUtf8(characters);
}

bool IsNameLetter(char32_t letter) {
    return !IsControl(letter) && !IsFormat(letter);
}

bool IsShownName(std::string_view name) {
    const std::u32string letters = DecodeUtf8(name);
    // The empty case needs its own test: all_of is true for no letters, so an empty name would
    // count as blank.
    return letters.empty() ||
           (std::ranges::all_of(letters, IsNameLetter) && !std::ranges::all_of(letters, IsBlank));
}

std::string TruncateCharacters(std::string_view text, std::size_t count) {
    return EncodeUtf8(DecodeUtf8(text).substr(0, count));
}

void PopLastCharacter(std::string& text) {
    // The empty check keeps the count from wrapping below 0.
    if (!text.empty()) text = TruncateCharacters(text, CountCharacters(text) - 1);
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n\f\v";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    // For " ab " the first letter is at 1 and the last at 2, so the length is 2 + 1 - 1 = 2.
    return text.substr(first, text.find_last_not_of(kBlanks) + 1 - first);
}

}  // namespace base
