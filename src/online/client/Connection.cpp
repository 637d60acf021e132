/*
 * Carries requests from the main thread to the service and brings their answers back as events.
 * Add queues an exchange in a lane, and Start gives it a future: a worker's job for a remote
 * service, or a deferred call that runs on the main thread when its result is fetched. Advance
 * moves the clock, starts what was held back, and turns finished or overdue exchanges into posted
 * handler calls. The ordinary lane holds later answers behind one that is still out; the waiting
 * lane does not.
 */
#include "online/client/Connection.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace online {
namespace {

using namespace std::chrono_literals;

constexpr auto kQuitLimit = 2s;

Reply TimedOut() {
    return ErrorReply(kNoReply, "no reply within the time limit");
}

bool IsPending(const std::future<Reply>& reply) {
    // A deferred future reports deferred rather than timeout, so it counts as ready, and get()
    // then runs it on the calling thread.
    return reply.wait_for(0s) == std::future_status::timeout;
}

// Status and body must agree: anything between here and the service can send a 200 or a 404.
Answer ToAnswer(Reply reply) {
    Answer answer{.raw = std::move(reply.body)};
    const auto dictionary = Dictionary::Parse(answer.raw);
    if (!dictionary) {
        answer.message = "the answer is malformed";
        return answer;
    }
    answer.dictionary = *dictionary;
    answer.message = dictionary->Text("message");
    const std::string state = dictionary->Text("state");
    // A 200 whose body says failure, or a 404 whose body lacks the not-found state, leaves the
    // answer's state unset.
    if ((reply.status == kOk && state == kStateSuccess) ||
        (reply.status == kNotFound && state == kStateNotFound)) {
        answer.state = state;
    }
    // Too many requests, or a session that a later sign-in may open, may go through another time.
    answer.isRefused = reply.status >= kBadRequest && reply.status < kInternalError &&
                       reply.status != kUnauthorized && reply.status != kTooManyRequests &&
                       state == kStateFailure;
    return answer;
}

}  // namespace

// The parameter hides the member of the same name and is null once moved from, hence
// this->transport for the member.
Connection::Lane::Lane(std::unique_ptr<Transport> transport)
    : transport(std::move(transport)), session(*this->transport) {
    if (this->transport->IsRemote()) worker.emplace();
}

Connection::Connection(std::unique_ptr<Transport> transport, double timeLimitSeconds, EventQueue& events,
                       const NetworkConditions& conditions, std::unique_ptr<Transport> waitingTransport)
    : lane_(std::move(transport)), timeLimit_(timeLimitSeconds), events_(events), conditions_(conditions) {
    if (waitingTransport) waiting_.emplace(std::move(waitingTransport));
}

Connection::~Connection() {
    // One deadline covers all the remote requests together, so five slow ones still hold up
    // quitting for about 2 seconds, not 10.
    const auto deadline = Clock::now() + kQuitLimit;
    for (Exchange& exchange : lane_.exchanges) {
        if (exchange.onQuit == OnQuit::Drop) continue;
        // A request still held back by simulated latency goes out now rather than being lost.
        if (!exchange.reply.valid()) Start(lane_, exchange);
        // Waiting with a deadline returns at once for a deferred call without running it; the
        // plain wait() runs it here.
        if (exchange.reply.wait_until(deadline) == std::future_status::deferred) exchange.reply.wait();
    }
    for (Lane* lane : {&lane_, waiting_ ? &*waiting_ : nullptr}) {
        if (!lane) continue;
        if (lane->worker) lane->worker->Stop();
        lane->transport->Abort();
    }
}

void Connection::Send(std::string operation, const Json& fields, AnswerHandler handler, OnQuit onQuit) {
    Add(lane_, std::move(operation), fields, std::move(handler), onQuit, 0);
}

void Connection::SendWaiting(std::string operation, const Json& fields, double waitSeconds,
                             AnswerHandler handler) {
    Add(waiting_ ? *waiting_ : lane_, std::move(operation), fields, std::move(handler), OnQuit::Drop,
        waiting_ ? waitSeconds : 0);
}

void Connection::Add(Lane& lane, std::string operation, const Json& fields, AnswerHandler handler,
                     OnQuit onQuit, double waitSeconds) {
    // With a limit of 15 seconds, a latency of 3 delays the start by 3. A latency of 20 is capped
    // at 15 and marks the request lost, so it fails when the limit is reached.
    const double delay = std::min(conditions_.latencySeconds, timeLimit_.count());
    // The credential is copied now, so a later sign-in or sign-out does not change who a queued
    // request is made for.
    Exchange& exchange = lane.exchanges.emplace_back(Exchange{
        .request = {.operation = std::move(operation), .body = fields.is_null() ? "{}" : ToJsonText(fields)},
        .credential = credential_,
        .handler = std::move(handler),
        .onQuit = onQuit,
        .startAt = now_ + delay,
        .isLost = conditions_.outage || conditions_.latencySeconds > delay,
        .timeLimit = timeLimit_ + std::chrono::duration<double>(waitSeconds)});
    if (delay <= 0) Start(lane, exchange);
}

void Connection::Start(Lane& lane, Exchange& exchange) {
    // The outage is checked again because it may have begun while the request was held back. The
    // failure is deferred and reaches the handler through the same path as a real reply.
    if (exchange.isLost || conditions_.outage) {
        exchange.reply =
            std::async(std::launch::deferred, ErrorReply, kNoReply, "the service cannot be reached");
        return;
    }
    // The request is moved out, so an exchange can be started only once; a valid reply future
    // marks it as started.
    auto perform = [&session = lane.session, request = std::move(exchange.request),
                    credential = exchange.credential]() mutable {
        return session.Perform(std::move(request), credential);
    };
    if (!lane.worker) {
        exchange.reply = std::async(std::launch::deferred, std::move(perform));
        return;
    }
    // The limit counts from the start, not from when the request was added. Rounding up keeps the
    // conversion to clock ticks from shortening it.
    exchange.deadline = Clock::now() + std::chrono::ceil<Clock::duration>(exchange.timeLimit);
    // A request that has already been reported as failed must not take effect after all.
    exchange.reply =
        lane.worker->Add(Worker::Job([perform = std::move(perform), deadline = exchange.deadline]() mutable {
            return Clock::now() < deadline ? perform() : TimedOut();
        }));
}

void Connection::Advance(double deltaSeconds) {
    now_ += deltaSeconds;
    AnswerDue(lane_, true);
    if (waiting_) AnswerDue(*waiting_, false);
}

void Connection::AnswerDue(Lane& lane, bool inOrder) {
    // In an ordered lane, if the first request is out and the second has its reply, the second is
    // kept until the first is answered or overdue. The loop still goes on, so that later requests
    // can start when their time comes.
    bool isEarlierOut = false;
    for (auto exchange = lane.exchanges.begin(); exchange != lane.exchanges.end();) {
        if (!exchange->reply.valid() && now_ >= exchange->startAt) Start(lane, *exchange);
        const bool isOut = IsOut(*exchange);
        isEarlierOut = isEarlierOut || (inOrder && isOut);
        if (isEarlierOut || isOut || !exchange->reply.valid()) {
            ++exchange;
            continue;
        }
        Answer answer = ToAnswer(Finish(*exchange));
        // A request without a handler has still been carried out by Finish; only its answer is
        // dropped.
        if (exchange->handler) {
            // Posting rather than calling keeps a handler that sends another request from changing
            // the list during this walk.
            events_.Post(
                [handler = std::move(exchange->handler), answer = std::move(answer)] { handler(answer); });
        }
        exchange = lane.exchanges.erase(exchange);
    }
}

bool Connection::HasRequestsOut() const {
    return std::ranges::any_of(lane_.exchanges, IsOut);
}

bool Connection::IsOut(const Exchange& exchange) {
    // An overdue request is no longer out even if its future is pending. Deferred ones have no
    // deadline set, but they are never pending.
    return exchange.reply.valid() && IsPending(exchange.reply) && Clock::now() < exchange.deadline;
}

Reply Connection::Finish(Exchange& exchange) {
    try {
        // AnswerDue comes here only for requests that are not out, so one still pending has passed
        // its deadline.
        return IsPending(exchange.reply) ? TimedOut() : exchange.reply.get();
    } catch (const std::exception& error) {
        // An exception from the request becomes an ordinary failure, so its handler still gets an
        // answer. Status 0 lies below 400, so ToAnswer does not mark it refused.
        return ErrorReply(kNoReply, error.what());
    }
}

}  // namespace online
