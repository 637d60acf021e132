/*
 * Turns JSON into text and builds failure replies whose body carries a state beside the HTTP
 * status.
 */
#include "online/Protocol.h"

#include <nlohmann/json.hpp>

#include "online/Answer.h"

namespace online {

std::string ToJsonText(const Json& json) {
    // -1 keeps the text on one line; the default error handler would throw on invalid UTF-8.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Reply ErrorReply(int status, std::string_view reason) {
    return {status, ToJsonText({{"state", kStateFailure}, {"message", reason}})};
}

Reply NotFoundReply(std::string_view reason) {
    return {kNotFound, ToJsonText({{"state", kStateNotFound}, {"message", reason}})};
}

}  // namespace online
