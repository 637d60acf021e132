#pragma once

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "online/Protocol.h"

namespace online {

// One request to the hosted service over a connection of its own, as any client may send it.
struct Response {
    int status = 0;
    Json body;
    std::string retryAfter;
};

inline Response Post(int port, const std::string& operation, const Json& fields,
                     const std::string& token = {}) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(std::chrono::seconds(10));
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    const auto result = client.Post("/v1/" + operation, headers, ToJsonText(fields), "application/json");
    if (!result) return {};
    return {result->status, Json::parse(result->body, nullptr, false),
            result->get_header_value("Retry-After")};
}

}  // namespace online
