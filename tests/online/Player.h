/*
 * Gives tests a whole client that they step by hand. A request goes out through the backend, Wait
 * holds until no request is out and then pumps the services and the chat, and the callbacks run
 * inside that pump on the test's thread. Chat events arrive through the private listener and
 * collect in a transcript that the test takes.
 */
#pragma once

#include <gmock/gmock.h>

#include <optional>
#include <thread>

#include "base/Assets.h"
#include "online/Backend.h"
#include "online/Chat.h"
#include "online/Identity.h"
#include "online/Services.h"

namespace online {

using testing::ElementsAre;
using testing::IsEmpty;

inline ServicesConfig Config(std::filesystem::path dataDir, std::string url = {}) {
    return {.dataDir = std::move(dataDir),
            .serviceUrl = std::move(url),
            .settings = base::Settings::Load(base::Assets())};
}

// One install of the game, stepped as the driver steps it, with a transcript of its chat.
class Player final : private ChatListener {
public:
    // An eighth is exact in binary, so Wait(1) counts down to exactly zero in 8 frames with no
    // rounding to add a ninth.
    static constexpr double kFrame = 0.125;

    explicit Player(const ServicesConfig& config) : services(config) {}

    void Wait(double seconds = kFrame) {
        for (; seconds > 0; seconds -= kFrame) {
            while (services.HasRequestsOut()) std::this_thread::sleep_for(std::chrono::microseconds(100));
            services.Pump(kFrame, [](const Event& event) { event(); });
            chat->Service();
        }
    }

    // Sends a request, whose one answer must come with the next frame.
    template <class Method, class... Args>
    Answer Ask(Method method, const Args&... args) {
        std::vector<Answer> answers;
        (backend.*method)(args..., [&](const Answer& answer) { answers.push_back(answer); });
        // An answer must not arrive inside the call itself, only from a later pump.
        EXPECT_EQ(answers.size(), 0u);
        Wait();
        EXPECT_EQ(answers.size(), 1u);
        return answers.at(0);
    }

    bool SignIn() {
        bool completed = false;
        identity.Authenticate([&](bool) {
            identity.SignIn(identity.IdToken(), [&](const SignInResult& result) {
                completed = result.status == SignInResult::Status::Completed;
            });
        });
        // Two frames, because the sign-in request is sent only from the callback of the
        // authentication. The callbacks write to a local, so they must have run before this
        // returns.
        Wait(2 * kFrame);
        return completed;
    }

    // Returns void because the ASSERT macros leave the function with a plain return.
    void Register(const std::string& nickname) {
        ASSERT_TRUE(SignIn());
        backend.SetNickname(nickname);
        ASSERT_TRUE(Ask(&Backend::StorageSave, FirstStartKey(), "1", true).Succeeded());
    }

    std::string FirstStartKey() const { return identity.CurrentUserId() + "FirstStart"; }

    void JoinChat() {
        chat->Connect();
        Wait(2 * kFrame);
    }

    std::vector<std::string> TakeTranscript() { return std::exchange(transcript_, {}); }

    // Declared before the references and the chat client, which are all taken from it as the
    // members are built.
    Services services;
    Backend& backend = services.GetBackend();
    Identity& identity = services.GetIdentity();
    std::unique_ptr<ChatClient> chat = services.MakeChatClient(*this);

private:
    // Subscribing waits for the connection, which is why JoinChat steps two frames.
    void OnConnected() override { chat->Subscribe("Ch1", 0, 10); }
    void OnDisconnected() override { transcript_.push_back("lost"); }
    void OnSubscribed(const Texts& channels, const std::vector<bool>&) override {
        transcript_.push_back("joined " + channels.at(0));
    }
    void OnGetMessages(const std::string&, const Texts& senders, const Texts& messages) override {
        for (std::size_t i = 0; i < messages.size(); ++i) {
            transcript_.push_back((senders.at(i) == identity.CurrentUserId() ? "me: " : "other: ") +
                                  messages[i]);
        }
    }

    std::vector<std::string> transcript_;
};

}  // namespace online
