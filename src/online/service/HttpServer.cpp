#include "online/service/HttpServer.h"

#include <fmt/core.h>
#include <httplib.h>

#include <charconv>

#include "online/BoundedStream.h"
#include "online/service/Service.h"

namespace online {
namespace {

using namespace std::chrono_literals;

// A connection has a thread to itself for as long as it is kept alive.
constexpr std::size_t kThreads = 256;
constexpr int kRequestsPerConnection = 200;
constexpr auto kIdleLimit = 5s;
constexpr auto kRequestLimit = 15s;
constexpr auto kLingerLimit = 1s;
constexpr std::size_t kMaxHeadBytes = 4 << 10;

std::optional<std::size_t> BodyLength(const httplib::Request& request) {
    const std::string text = request.get_header_value("Content-Length");
    std::size_t length = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    if (error != std::errc() || *stop != '\0' || request.has_header("Transfer-Encoding")) return std::nullopt;
    return length;
}

// Why a request is turned down before its body is read.
std::optional<Reply> Objection(const httplib::Request& request) {
    if (!request.path.starts_with(kPathPrefix)) return ErrorReply(kNotFound, "no such operation");
    if (request.method != "POST") return ErrorReply(kMethodNotAllowed, "every operation is a POST");
    const auto length = BodyLength(request);
    if (!length) return ErrorReply(kLengthRequired, "the request needs a Content-Length");
    if (*length > kMaxBodyBytes) return ErrorReply(kTooLarge, "the body is too large");
    if (!request.get_header_value("Content-Type").starts_with("application/json") ||
        request.has_header("Content-Encoding")) {
        return ErrorReply(kUnsupportedType, "the body must be plain application/json");
    }
    return std::nullopt;
}

Request ToServiceRequest(const httplib::Request& request) {
    const std::string authorization = request.get_header_value("Authorization");
    const bool hasToken = authorization.starts_with(kBearerPrefix);
    return {request.path.substr(kPathPrefix.size()),
            hasToken ? authorization.substr(kBearerPrefix.size()) : "", request.body};
}

void Respond(httplib::Response& response, const Reply& reply) {
    response.status = reply.status;
    response.set_content(reply.body, "application/json");
}

}  // namespace

class HttpServer::Listener final : public httplib::Server {
public:
    explicit Listener(Service& service) {
        new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
        set_tcp_nodelay(true);
        set_keep_alive_max_count(kRequestsPerConnection);
        // The default, SO_REUSEPORT, would let a second server share the port unnoticed.
        set_socket_options([](socket_t socket) {
            const int yes = 1;
            ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });
        set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
            const auto objection = Objection(request);
            if (objection) Respond(response, *objection);
            return objection ? HandlerResponse::Handled : HandlerResponse::Unhandled;
        });
        Post(".*", [&service](const httplib::Request& request, httplib::Response& response) {
            Respond(response, service.Handle(ToServiceRequest(request)));
        });
        set_error_handler([](const httplib::Request&, httplib::Response& response) {
            if (response.body.empty())
                Respond(response, ErrorReply(response.status, "malformed HTTP request"));
        });
    }

    int Bind(const std::string& host, int port) {
        if (port == 0) {
            port = bind_to_any_port(host);
        } else if (!bind_to_port(host, port)) {
            port = -1;
        }
        // httplib's backlog of five drops connections when players arrive together.
        if (port < 0 || ::listen(svr_sock_, SOMAXCONN) != 0) return -1;
        return port;
    }

private:
    bool process_and_close_socket(socket_t socket) override {
        BoundedStream stream(socket, nullptr, [this] { return svr_sock_ == INVALID_SOCKET; });
        for (int left = kRequestsPerConnection; left > 0 && svr_sock_ != INVALID_SOCKET; --left) {
            stream.AllowTime(kIdleLimit);
            if (!stream.is_readable()) break;
            stream.AllowTime(kRequestLimit);
            stream.AllowBytes(kMaxHeadBytes);
            if (!ServeRequest(stream, /*isLast=*/left == 1)) {
                stream.Linger(kLingerLimit);
                break;
            }
        }
        ::close(socket);
        return true;
    }

    // False unless the stream stands at the start of another request.
    bool ServeRequest(BoundedStream& stream, bool isLast) {
        bool accepted = false;
        bool closed = false;
        const auto onHead = [&](httplib::Request& request) {
            request.ranges.clear();
            request.headers.erase("Accept-Encoding");
            accepted = !Objection(request);
            if (accepted) stream.AllowBytes(*BodyLength(request));
            if (!accepted) request.headers.emplace("Connection", "close");
        };
        try {
            return process_request(stream, isLast, closed, onHead) && accepted && !closed;
        } catch (const std::exception&) {
            return false;
        }
    }
};

HttpServer::HttpServer(Service& service, const std::string& host, int port)
    : listener_(std::make_unique<Listener>(service)), port_(listener_->Bind(host, port)) {
    if (port_ < 0) throw std::runtime_error(fmt::format("cannot listen on {}:{}", host, port));
    thread_ = std::thread([this] { listener_->listen_after_bind(); });
    // A stop() before this point would be lost.
    while (!listener_->is_running()) std::this_thread::sleep_for(1ms);
}

HttpServer::~HttpServer() {
    listener_->stop();
    thread_.join();
}

}  // namespace online
