#include <httplib.h>

#include <csignal>
#include <regex>

#include "base/Assets.h"
#include "online/BoundedStream.h"
#include "online/client/Transport.h"

namespace online {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr Clock::duration kConnectLimit = 5s;
// Shorter than the server's, so that no request goes into a connection that it is just closing.
constexpr Clock::duration kIdleLimit = 3s;
constexpr std::size_t kMaxHeadBytes = 4 << 10;

// Client is httplib's plain or TLS client.
template <class Client>
class HttpTransport final : public Transport, private Client {
public:
    HttpTransport(const std::string& host, int port, std::string basePath, Clock::duration timeLimit)
        : Client(host, port), basePath_(std::move(basePath)), timeLimit_(timeLimit) {
        // OpenSSL does not guard its writes against a closed connection.
        std::signal(SIGPIPE, SIG_IGN);
        Client::enable_server_certificate_verification(true);
        Client::set_keep_alive(true);
        Client::set_tcp_nodelay(true);
        Client::set_decompress(false);
        Client::set_connection_timeout(std::min(timeLimit, kConnectLimit));
        Client::set_read_timeout(timeLimit);
        Client::set_write_timeout(timeLimit);
    }

    bool IsRemote() const override { return true; }

    Reply Post(const Request& request) override {
        if (Clock::now() - lastUse_ > kIdleLimit) Client::stop();

        httplib::Request http = ToHttp(request);
        http.response_handler = [this](const httplib::Response&) {
            stream_->AllowBytes(kMaxBodyBytes);
            return true;
        };
        httplib::Result result = Client::send(http);
        lastUse_ = Clock::now();

        if (!result) return ErrorReply(kNoReply, "no reply: " + httplib::to_string(result.error()));
        Reply reply{result->status, std::move(result->body)};
        if (reply.status == kTooManyRequests || reply.status == kServiceUnavailable) {
            reply.retryAfterSeconds = std::atoi(result->get_header_value("Retry-After").c_str());
        }
        return reply;
    }

    void Abort() override { isAborted_ = true; }

private:
    bool process_socket(const typename Client::Socket& socket,
                        std::function<bool(httplib::Stream&)> exchange) override {
        stream_.emplace(socket.sock, socket.ssl, [this] { return isAborted_.load(); });
        stream_->AllowTime(timeLimit_);
        stream_->AllowBytes(kMaxHeadBytes);
        try {
            return exchange(*stream_);
        } catch (const std::exception&) {
            return false;
        }
    }

    httplib::Request ToHttp(const Request& request) const {
        httplib::Request http;
        http.method = "POST";
        http.path = basePath_ + std::string(kPathPrefix) + request.operation;
        http.body = request.body;
        http.set_header("Content-Type", "application/json");
        if (!request.token.empty()) {
            http.set_header("Authorization", std::string(kBearerPrefix) + request.token);
        }
        return http;
    }

    std::string basePath_;
    Clock::duration timeLimit_;
    Clock::time_point lastUse_;
    std::optional<BoundedStream> stream_;
    std::atomic<bool> isAborted_ = false;
};

}  // namespace

std::unique_ptr<Transport> MakeHttpTransport(const std::string& url, double timeLimitSeconds) {
    const std::regex shape(R"(http(s)?://(?:([\w.-]+)|\[([\da-f:]+)\])(?::(\d{1,5}))?((?:/[\w.~-]+)*)/?)");
    std::smatch match;
    if (!std::regex_match(url, match, shape)) {
        throw base::FatalError(
            base::Refusal::BadServiceAddress, url,
            "the service's address must look like http://host:port or https://host, not " + url);
    }
    const bool isSecure = match[1].matched;
    const std::string host = match.str(2) + match.str(3);
    const int port = match[4].matched ? std::stoi(match[4]) : isSecure ? 443 : 80;
    const std::string basePath = match[5];
    const auto timeLimit =
        std::chrono::ceil<Clock::duration>(std::chrono::duration<double>(timeLimitSeconds));

    if (isSecure) return std::make_unique<HttpTransport<httplib::SSLClient>>(host, port, basePath, timeLimit);
    return std::make_unique<HttpTransport<httplib::ClientImpl>>(host, port, basePath, timeLimit);
}

}  // namespace online
