#pragma once

#include <chrono>
#include <list>
#include <memory>
#include <optional>

#include "online/Answer.h"
#include "online/EventQueue.h"
#include "online/NetworkConditions.h"
#include "online/client/Session.h"
#include "online/client/Worker.h"

namespace online {

// The main thread's side of the talk with the service: takes requests without blocking and posts exactly
// one answer for each. A remote service is asked on a worker; the embedded one when the answer is due.
class Connection final {
public:
    // What becomes of a request when the game quits first. One that uses something up must not go out
    // then, for nobody would hear its answer.
    enum class OnQuit { Drop, Send };

    Connection(std::unique_ptr<Transport> transport, double timeLimitSeconds, EventQueue& events,
               const NetworkConditions& conditions);
    ~Connection();

    void Send(std::string operation, const Json& fields, AnswerHandler handler, OnQuit onQuit = OnQuit::Drop);
    // The sign-in that the following requests are made under; empty for nobody.
    void SetCredential(std::string credential) { credential_ = std::move(credential); }

    // Drops every request unanswered and waits for none, now or on destruction, as a kill would; later
    // ones are dropped too.
    void Abandon();

    void Advance(double deltaSeconds);
    double Now() const { return now_; }
    bool HasRequestsOut() const;

private:
    using Clock = std::chrono::steady_clock;

    struct Exchange {
        Request request;
        std::string credential;
        AnswerHandler handler;
        OnQuit onQuit;
        double startAt;
        bool isLost;
        std::future<Reply> reply;
        Clock::time_point deadline;
    };

    void Start(Exchange& exchange);
    static bool IsOut(const Exchange& exchange);
    static Reply Finish(Exchange& exchange);

    std::unique_ptr<Transport> transport_;
    Session session_;
    std::chrono::duration<double> timeLimit_;
    EventQueue& events_;
    const NetworkConditions& conditions_;
    std::string credential_;
    double now_ = 0;
    std::list<Exchange> exchanges_;
    bool isAbandoned_ = false;
    std::optional<Worker> worker_;
};

}  // namespace online
