#include <httplib.h>
#include <openssl/pem.h>

#include <future>

#include "base/TempFolder.h"
#include "online/Mutation.h"
#include "online/Player.h"
#include "online/Protocol.h"

namespace online {
namespace {

// Answers every request as the test says.
class FakeServer final {
public:
    explicit FakeServer(std::function<Reply()> answer,
                        std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
        : server_(std::move(server)) {
        server_->set_tcp_nodelay(true);
        server_->Post(".*", [answer](const httplib::Request&, httplib::Response& response) {
            const Reply reply = answer();
            response.status = reply.status;
            response.set_content(reply.body, "application/json");
        });
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::jthread([this] { server_->listen_after_bind(); });
        while (!server_->is_running()) std::this_thread::yield();
    }
    ~FakeServer() { server_->stop(); }

    std::string Url(const std::string& origin = "http://127.0.0.1") const {
        return origin + ":" + std::to_string(port_);
    }

private:
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::jthread thread_;
};

const std::string kSuccess = R"({"state":"success"})";

class HostileServerTest : public testing::Test {
protected:
    std::string StateFrom(const std::string& url) const {
        return Player(Config(folder.Path(), url)).Ask(&Backend::StorageLoad, "key").state;
    }

    tests::TempFolder folder;
};

TEST_F(HostileServerTest, OnlyTheServicesOwnWordCountsAsSuccessOrNotFound) {
    const Reply replies[] = {
        {200, "<html>Sign in to the hotel's network</html>"},
        {200, "{}"},
        {404, "<html>Not found</html>"},
        {404, R"({"state":"failure","message":"no such operation"})"},
        {500, kSuccess},
        {200, kSuccess + std::string(kMaxBodyBytes, ' ')},
    };
    for (const Reply& reply : replies) {
        const FakeServer server([&] { return reply; });
        EXPECT_EQ(StateFrom(server.Url()), kStateFailure) << reply.body.substr(0, 60);
    }
}

TEST_F(HostileServerTest, SilenceFailsOnceAtTheTimeLimit) {
    std::promise<void> release;
    const FakeServer server([released = release.get_future().share()] {
        released.wait();
        return Reply{200, kSuccess};
    });
    ServicesConfig config = Config(folder.Path(), server.Url());
    config.timeLimitSeconds = 0.05;
    Player player(config);
    EXPECT_EQ(player.Ask(&Backend::ServerTime).state, kStateFailure);
    release.set_value();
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
    X509_set_issuer_name(certificate, X509_get_subject_name(certificate));
    X509_set_pubkey(certificate, key.get());
    X509_sign(certificate, key.get(), EVP_sha256());
    const std::string trusted = folder.Path() / "trusted.pem";
    BIO* const file = BIO_new_file(trusted.c_str(), "w");
    PEM_write_bio_X509(file, certificate);
    BIO_free(file);

    const FakeServer server(
        [] {
            return Reply{200, kSuccess};
        },
        std::make_unique<httplib::SSLServer>(certificate, key.get()));
    EXPECT_EQ(StateFrom(server.Url("https://localhost")), kStateFailure);
    setenv("SSL_CERT_FILE", trusted.c_str(), 1);
    EXPECT_EQ(StateFrom(server.Url("https://localhost")), kStateSuccess);
    EXPECT_EQ(StateFrom(server.Url("https://127.0.0.1")), kStateFailure);
    unsetenv("SSL_CERT_FILE");

    EXPECT_THROW(StateFrom("localhost:80"), base::FatalError);
}

TEST_F(HostileServerTest, NoDamagedAnswerBringsTheClientDown) {
    // Has the fields of a sign-in, a board and the chat at once, so that it passes for any of them.
    const std::string answer = R"({"state":"success","user":"u","token":")" + std::string(64, 'a') +
                               R"(","Ch1":3,"last":2,"list":[{"nickname":"용사","score":12}],)"
                               R"("messages":[{"id":2,"sender":"u","text":"안녕"}]})";
    base::Random random(1);
    std::mutex mutex;
    const FakeServer server([&] {
        const std::lock_guard lock(mutex);
        return Reply{random.Range(0, 10) == 0 ? 401 : 200, Mutated(answer, random)};
    });
    Player player(Config(folder.Path(), server.Url()));
    int scoresRead = 0;
    for (int i = 0, count = MutationCount(); i < count; ++i) {
        if (i % 10 == 0) player.SignIn();
        player.chat->Connect();
        player.chat->CountSubscribers({"Ch1"}, [](const std::vector<int>&) {});
        for (const Dictionary& entry : player.Ask(&Backend::TopList, "board", 50).dictionary.List("list")) {
            scoresRead += entry.Integer("score").has_value();
        }
    }
    EXPECT_GT(scoresRead, 0);
}

}  // namespace
}  // namespace online
