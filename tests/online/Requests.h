/*
 * Sends a single JSON request to the service on loopback and blocks until it is answered, without
 * the game's own client in between. The write starts the read from its handler, and running the
 * io_context drives both to their end.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>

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
    namespace beast = boost::beast;
    namespace http = beast::http;
    boost::asio::io_context io;
    beast::tcp_stream stream(io);
    beast::error_code error;
    stream.connect(boost::asio::ip::tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"),
                                                  static_cast<unsigned short>(port)),
                   error);
    // A status of 0 marks a failure of the connection, the write or the read, as no HTTP answer
    // has that status.
    if (error) return {};
    stream.expires_after(std::chrono::seconds(10));

    http::request<http::string_body> request{http::verb::post, "/v1/" + operation, 11};
    request.set(http::field::host, "127.0.0.1");
    request.set(http::field::content_type, "application/json");
    if (!token.empty()) request.set(http::field::authorization, "Bearer " + token);
    request.body() = ToJsonText(fields);
    // Sets Content-Length from the body, so it must come after the body is filled.
    request.prepare_payload();
    beast::flat_buffer buffer;
    http::response<http::string_body> response;
    // The stream's deadline bounds only what it does asynchronously.
    http::async_write(stream, request, [&](beast::error_code written, std::size_t) {
        if (!written)
            http::async_read(stream, buffer, response,
                             [&](beast::error_code read, std::size_t) { error = read; });
        else
            error = written;
    });
    // Returns once no handler is left, so the locals that the handlers capture by reference are
    // still alive.
    io.run();
    if (error) return {};
    // Parsing without exceptions turns a body that is not JSON into a discarded value, so the
    // status can still be checked.
    return {static_cast<int>(response.result_int()), Json::parse(response.body(), nullptr, false),
            std::string(response[http::field::retry_after])};
}

}  // namespace online
