/*
 * Parses an answer's text once and reads its fields from the shared, constant result. Parse checks
 * the nesting depth before the parser runs and accepts only an object. Lookups end in Find, which
 * gives null for a missing key, and the getters turn that into an empty result.
 */
#include "online/Answer.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace online {
namespace {

// Copying and printing JSON recurse, so a hostile depth must never get past the parser.
bool IsShallow(std::string_view text) {
    constexpr int kMaxDepth = 8;
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size() && depth <= kMaxDepth; ++i) {
        const char c = text[i];
        if (c == '"') {
            inString = !inString;
        } else if (inString) {
            // Skips the escaped character, so that \" does not end the string and later brackets
            // are not miscounted.
            if (c == '\\') ++i;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    // Eight open brackets pass; the ninth ends the loop and is refused.
    return depth <= kMaxDepth;
}

}  // namespace

std::optional<Dictionary> Dictionary::Parse(std::string_view text) {
    if (!IsShallow(text)) return std::nullopt;
    auto json = std::make_shared<const Json>(Json::parse(text, nullptr, /*allow_exceptions=*/false));
    // A failed parse yields a discarded value, which is no object either, so one test covers both.
    if (!json->is_object()) return std::nullopt;
    return Dictionary(std::move(json));
}

bool Dictionary::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

std::string Dictionary::Text(std::string_view key) const {
    const Json* value = Find(key);
    if (value && value->is_string()) return value->get<std::string>();
    if (value && value->is_number()) return value->dump();
    return {};
}

// Goes through Text, so 42 and "42" read alike, while "42x", 4.2, an empty text and a number
// beyond 64 bits give nothing.
std::optional<std::int64_t> Dictionary::Integer(std::string_view key) const {
    const std::string text = Text(key);
    const char* end = text.data() + text.size();
    std::int64_t number = 0;
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc() || stop != end) return std::nullopt;
    return number;
}

std::vector<Dictionary> Dictionary::List(std::string_view key) const {
    std::vector<Dictionary> entries;
    const Json* list = Find(key);
    if (!list || !list->is_array()) return entries;
    for (const Json& entry : *list) {
        // The entry shares ownership of the whole document, so it stays valid after this
        // Dictionary is gone.
        if (entry.is_object()) entries.push_back(Dictionary(std::shared_ptr<const Json>(json_, &entry)));
    }
    return entries;
}

const Json& Dictionary::AsJson() const {
    static const Json kEmpty = Json::object();
    return json_ ? *json_ : kEmpty;
}

const Json* Dictionary::Find(std::string_view key) const {
    const Json& json = AsJson();
    const auto found = json.find(key);
    return found == json.end() ? nullptr : &*found;
}

}  // namespace online
