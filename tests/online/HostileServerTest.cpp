/*
 * Runs the client against servers that answer wrongly, late, without a trusted certificate or with
 * damaged bytes, and checks which state the caller gets. A Listening thread accepts a connection
 * and hands its socket to a function from the test, while the test's own thread steps a Player
 * aimed at that port. The fixture's folder holds the client's data and outlives each Player and
 * server that a test makes.
 */
#include <fmt/core.h>
#include <openssl/pem.h>

#include <future>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

#include "base/TempFolder.h"
#include "online/Mutation.h"
#include "online/Player.h"
#include "online/Protocol.h"

namespace online {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

// Serves connections on loopback one after the other, for as long as it lives.
class Listening final {
public:
    using Serve = std::function<void(tcp::socket&)>;

    // Port 0 lets the system pick a free port, which is read back before the thread starts.
    // Serving runs on that thread, so whatever the function captures must outlive this object.
    explicit Listening(Serve serve)
        : acceptor_(io_, {asio::ip::make_address("127.0.0.1"), 0}),
          port_(acceptor_.local_endpoint().port()),
          thread_([this, serve = std::move(serve)] {
              for (;;) {
                  tcp::socket socket(io_);
                  boost::system::error_code error;
                  acceptor_.accept(socket, error);
                  // The flag is checked after accept returns, since the connection that wakes the
                  // thread for a stop must not be served.
                  if (isStopping_ || error) return;
                  serve(socket);
              }
          }) {}

    // The flag must be set before the connection is made, or the thread would serve the waking
    // connection and block in accept again. The join also waits for an answer in progress, so a
    // function that blocks forever hangs the destructor.
    ~Listening() {
        isStopping_ = true;
        tcp::socket wake(io_);
        boost::system::error_code ignored;
        wake.connect({asio::ip::make_address("127.0.0.1"), port_}, ignored);
        thread_.join();
    }

    std::string Url(const std::string& origin = "http://127.0.0.1") const {
        return origin + ":" + std::to_string(port_);
    }

private:
    asio::io_context io_;
    tcp::acceptor acceptor_;
    unsigned short port_;
    std::atomic<bool> isStopping_ = false;
    // Declared last, because members are built in this order and the thread uses the acceptor and
    // the flag as soon as it starts.
    std::thread thread_;
};

// Answers each connection's one request with the bytes that the test makes up.
Listening::Serve RawAnswers(std::function<std::string()> answer) {
    return [answer = std::move(answer)](tcp::socket& socket) {
        std::string request;
        char buffer[4096];
        boost::system::error_code error;
        // The JSON object that ends a request closes with a brace, which spares parsing its
        // length. A client that hangs up sets the error and ends the loop too.
        while (!request.ends_with('}') && !error) {
            request.append(buffer, socket.read_some(asio::buffer(buffer), error));
        }
        const std::string bytes = answer();
        asio::write(socket, asio::buffer(bytes), error);
        socket.close(error);
    };
}

// The length is counted from the body as given, so a damaged body still arrives whole and reaches
// the client's JSON parser.
std::string Http(int status, const std::string& body) {
    return fmt::format("HTTP/1.1 {} Reason\r\nConnection: close\r\nContent-Length: {}\r\n\r\n{}", status,
                       body.size(), body);
}

const std::string kSuccess = R"({"state":"success"})";

class HostileServerTest : public testing::Test {
protected:
    // Each call builds a new client, so no connection or sign-in carries over from the call
    // before; only the folder stays.
    std::string StateFrom(const std::string& url) const {
        return Player(Config(folder.Path(), url)).Ask(&Backend::StorageLoad, "key").state;
    }

    tests::TempFolder folder;
};

TEST_F(HostileServerTest, OnlyTheServicesOwnWordCountsAsSuccessOrNotFound) {
    // The padded case is still valid JSON, 19 bytes and then kMaxBodyBytes spaces, so its size
    // alone makes it fail. The last case puts the excess in the status line instead.
    const std::pair<std::string, std::string_view> cases[] = {
        {Http(200, kSuccess), kStateSuccess},
        {Http(200, "<html>Sign in to the hotel's network</html>"), kStateFailure},
        {Http(200, "{}"), kStateFailure},
        {Http(404, "<html>Not found</html>"), kStateFailure},
        {Http(404, R"({"state":"failure","message":"no such operation"})"), kStateFailure},
        {Http(500, kSuccess), kStateFailure},
        {Http(200, kSuccess + std::string(kMaxBodyBytes, ' ')), kStateFailure},
        {"HTTP/1.1 200 " + std::string(1'000'000, 'K') + "\r\n\r\n" + kSuccess, kStateFailure},
    };
    for (const auto& [bytes, state] : cases) {
        // The temporary server lives until the end of the comparison, so it is still listening
        // while the client asks.
        EXPECT_EQ(StateFrom(Listening(RawAnswers([&] { return bytes; })).Url()), state)
            << bytes.substr(0, 120);
    }
}

TEST_F(HostileServerTest, SilenceFailsOnceAtTheTimeLimit) {
    std::promise<void> release;
    // The future is shared because std::function needs a callable that can be copied, and a plain
    // future can't be.
    const Listening server(RawAnswers([released = release.get_future().share()] {
        released.wait();
        return Http(200, kSuccess);
    }));
    ServicesConfig config = Config(folder.Path(), server.Url());
    config.timeLimitSeconds = 0.05;
    Player player(config);
    EXPECT_EQ(player.Ask(&Backend::ServerTime).state, kStateFailure);
    // The server's thread is blocked until this, and the server's destructor joins it, so the test
    // would hang without the release.
    release.set_value();
    // Eight more frames follow the release, so that an answer after the time limit would have a
    // chance to show itself.
    player.Wait(1);
}

TEST_F(HostileServerTest, HttpsNeedsATrustedCertificateForTheHost) {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> owner(X509_new(), X509_free);
    X509* const certificate = owner.get();
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(certificate), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
    // Issuer and subject are the same and the key signs its own certificate, so the one file can
    // serve as the trusted root.
    X509_set_issuer_name(certificate, X509_get_subject_name(certificate));
    X509_set_pubkey(certificate, key.get());
    X509_sign(certificate, key.get(), EVP_sha256());
    const std::string trusted = folder.Path() / "trusted.pem";
    BIO* const file = BIO_new_file(trusted.c_str(), "w");
    PEM_write_bio_X509(file, certificate);
    // Freeing the BIO flushes and closes the file, which must be complete before a client loads
    // it.
    BIO_free(file);

    asio::ssl::context tls(asio::ssl::context::tls_server);
    SSL_CTX_use_certificate(tls.native_handle(), certificate);
    SSL_CTX_use_PrivateKey(tls.native_handle(), key.get());
    const Listening server([&tls](tcp::socket& socket) {
        namespace http = boost::beast::http;
        asio::ssl::stream<tcp::socket&> secure(socket, tls);
        boost::beast::flat_buffer buffer;
        http::request<http::string_body> request;
        http::response<http::string_body> response{http::status::ok, 11, kSuccess};
        // The header must be set before the payload is prepared and the response is written; it
        // tells the client not to reuse the connection.
        response.keep_alive(false);
        response.prepare_payload();
        boost::system::error_code error;
        secure.handshake(asio::ssl::stream_base::server, error);
        if (!error) http::read(secure, buffer, request, error);
        if (!error) http::write(secure, response, error);
    });
    EXPECT_EQ(StateFrom(server.Url("https://localhost")), kStateFailure);
    setenv("SSL_CERT_FILE", trusted.c_str(), 1);
    EXPECT_EQ(StateFrom(server.Url("https://localhost")), kStateSuccess);
    EXPECT_EQ(StateFrom(server.Url("https://127.0.0.1")), kStateFailure);
    // The environment belongs to the whole process, so later tests would inherit the variable.
    unsetenv("SSL_CERT_FILE");

    EXPECT_THROW(StateFrom("localhost:80"), base::FatalError);
}

TEST_F(HostileServerTest, NoDamagedAnswerBringsTheClientDown) {
    // Has the fields of a sign-in, a board and the chat at once, so that it passes for any of them.
    const std::string answer = R"({"state":"success","user":"u","token":")" + std::string(64, 'a') +
                               R"(","Ch1":3,"last":2,"list":[{"nickname":"용사","score":12}],)"
                               R"("messages":[{"id":2,"sender":"u","text":"안녕"}]})";
    // A fixed seed repeats the same sequence of draws in each run.
    base::Random random(1);
    std::mutex mutex;
    const Listening server(RawAnswers([&] {
        const std::lock_guard lock(mutex);
        const int status = random.Range(0, 10) == 0 ? 401 : 200;
        // A third of the answers are damaged anywhere, headers included. The others have damage in
        // the body only, under a correct length, so that it gets past the HTTP parser.
        if (random.Range(0, 3) == 0) return Mutated(Http(status, answer), random);
        return Http(status, Mutated(answer, random));
    }));
    Player player(Config(folder.Path(), server.Url()));
    int scoresRead = 0;
    for (int i = 0, count = MutationCount(); i < count; ++i) {
        // Signing in again every tenth round lets the client go on after a damaged token or a 401.
        if (i % 10 == 0) player.SignIn();
        player.chat->Connect();
        player.chat->CountSubscribers({"Ch1"}, [](const std::vector<int>&) {});
        for (const Dictionary& entry : player.Ask(&Backend::TopList, "board", 50).dictionary.List("list")) {
            scoresRead += entry.Integer("score").has_value();
        }
    }
    // Guards against a test that passes because every answer was rejected early: some lists must
    // have been read down to their scores.
    EXPECT_GT(scoresRead, 0);
}

}  // namespace
}  // namespace online
