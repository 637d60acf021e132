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
// one answer for each, in order. A remote service is asked on a worker; the embedded one when the answer is
// due. Requests that may wait at the service have a connection and a worker of their own.
class Connection final {
public:
    // What becomes of a request when the game quits first. One that uses something up must not go out
    // then, for nobody would hear its answer.
    enum class OnQuit { Drop, Send };

    // `waitingTransport`, to the same service, carries the requests that wait; without it none do.
    Connection(std::unique_ptr<Transport> transport, double timeLimitSeconds, EventQueue& events,
               const NetworkConditions& conditions, std::unique_ptr<Transport> waitingTransport = nullptr);
    ~Connection();

    void Send(std::string operation, const Json& fields, AnswerHandler handler, OnQuit onQuit = OnQuit::Drop);
    bool CanWait() const { return waiting_.has_value(); }
    // A request that the service may hold for up to `waitSeconds` before it answers. Its answer comes
    // whenever it does, and it does not count as out: nothing else need wait for it. Dropped on quitting.
    void SendWaiting(std::string operation, const Json& fields, double waitSeconds, AnswerHandler handler);
    // The sign-in that the following requests are made under; empty for nobody.
    void SetCredential(std::string credential) { credential_ = std::move(credential); }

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
        std::chrono::duration<double> timeLimit;
        std::future<Reply> reply;
        Clock::time_point deadline;
    };

    // A transport with its session, its worker if it is remote, and its requests in order.
    struct Lane {
        explicit Lane(std::unique_ptr<Transport> transport);

        std::unique_ptr<Transport> transport;
        Session session;
        std::optional<Worker> worker;
        std::list<Exchange> exchanges;
    };

    void Add(Lane& lane, std::string operation, const Json& fields, AnswerHandler handler, OnQuit onQuit,
             double waitSeconds);
    void Start(Lane& lane, Exchange& exchange);
    // Answers what is due; in order, unless `inOrder` is false.
    void AnswerDue(Lane& lane, bool inOrder);
    static bool IsOut(const Exchange& exchange);
    static Reply Finish(Exchange& exchange);

    Lane lane_;
    std::optional<Lane> waiting_;
    std::chrono::duration<double> timeLimit_;
    EventQueue& events_;
    const NetworkConditions& conditions_;
    std::string credential_;
    double now_ = 0;
};

}  // namespace online
