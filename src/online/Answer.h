#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Json.h"

namespace online {

// The parsed fields of an answer. The other side may send anything, so no getter throws: a field that is
// missing or of the wrong kind reads as empty.
class Dictionary final {
public:
    Dictionary() = default;
    // Empty unless the text is a JSON object of modest depth.
    static std::optional<Dictionary> Parse(std::string_view text);

    bool Has(std::string_view key) const;
    // A text as it is, a number in decimal.
    std::string Text(std::string_view key) const;
    // A whole number, or a text that holds nothing else.
    std::optional<std::int64_t> Integer(std::string_view key) const;
    // The entries of a list that are dictionaries.
    std::vector<Dictionary> List(std::string_view key) const;
    const Json& AsJson() const;

private:
    explicit Dictionary(std::shared_ptr<const Json> json) : json_(std::move(json)) {}
    const Json* Find(std::string_view key) const;

    std::shared_ptr<const Json> json_;
};

inline constexpr std::string_view kStateSuccess = "success";
// The service itself said that there is no such record, mail, coupon or place.
inline constexpr std::string_view kStateNotFound = "not_found";
inline constexpr std::string_view kStateFailure = "failure";

// What became of one request.
struct Answer {
    std::string state{kStateFailure};
    std::string message;
    std::string raw;
    Dictionary dictionary;
    // The service itself turned the request down and changed nothing: asking again is of no use. False
    // when no answer came, or one that may have come from something in between.
    bool isRefused = false;

    bool Succeeded() const { return state == kStateSuccess; }
    bool NotFound() const { return state == kStateNotFound; }
};

using AnswerHandler = std::function<void(const Answer&)>;

}  // namespace online
