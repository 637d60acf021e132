#include <httplib.h>

#include <csignal>
#include <regex>

#include "base/Assets.h"
#include "online/client/Transport.h"

namespace online {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr Clock::duration kConnectLimit = 5s;
// Shorter than the server's, so that no request goes into a connection that it is just closing.
constexpr Clock::duration kIdleLimit = 3s;

class HttpTransport final : public Transport {
public:
    HttpTransport(const std::string& origin, std::string basePath, Clock::duration timeLimit)
        : client_(origin), basePath_(std::move(basePath)), timeLimit_(timeLimit) {
        // Neither httplib nor OpenSSL guards its writes against a closed connection.
        std::signal(SIGPIPE, SIG_IGN);
        client_.enable_server_certificate_verification(true);
        client_.set_keep_alive(true);
        client_.set_tcp_nodelay(true);
        client_.set_decompress(false);
        client_.set_connection_timeout(std::min(timeLimit, kConnectLimit));
        client_.set_read_timeout(timeLimit);
        client_.set_write_timeout(timeLimit);
    }

    bool IsRemote() const override { return true; }

    Reply Post(const Request& request) override {
        if (Clock::now() - lastUse_ > kIdleLimit) client_.stop();

        std::string body;
        const auto deadline = Clock::now() + timeLimit_;
        httplib::Request http = ToHttp(request);
        http.content_receiver = [&](const char* bytes, std::size_t size, std::uint64_t, std::uint64_t) {
            body.append(bytes, size);
            return body.size() <= kMaxBodyBytes && Clock::now() < deadline;
        };
        const httplib::Result result = client_.send(http);
        lastUse_ = Clock::now();

        if (!result) return ErrorReply(kNoReply, "no reply: " + httplib::to_string(result.error()));
        return {result->status, std::move(body)};
    }

    void Abort() override { client_.stop(); }

private:
    httplib::Request ToHttp(const Request& request) const {
        httplib::Request http;
        http.method = "POST";
        http.path = basePath_ + std::string(kPathPrefix) + request.operation;
        http.body = request.body;
        http.set_header("Content-Type", "application/json");
        if (!request.token.empty())
            http.set_header("Authorization", std::string(kBearerPrefix) + request.token);
        return http;
    }

    httplib::Client client_;
    std::string basePath_;
    Clock::duration timeLimit_;
    Clock::time_point lastUse_;
};

}  // namespace

std::unique_ptr<Transport> MakeHttpTransport(const std::string& url, double timeLimitSeconds) {
    const std::regex shape(R"((https?://(?:[\w.-]+|\[[\d:]+\])(?::\d{1,5})?)((?:/[\w.~-]+)*)/?)");
    std::smatch match;
    if (!std::regex_match(url, match, shape)) {
        throw base::FatalError("the service's address must look like http://host:port or https://host, not " +
                               url);
    }
    const std::chrono::duration<double> timeLimit(timeLimitSeconds);
    return std::make_unique<HttpTransport>(match[1], match[2], std::chrono::ceil<Clock::duration>(timeLimit));
}

}  // namespace online
