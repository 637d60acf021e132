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

Connection::Connection(std::unique_ptr<Transport> transport, double timeLimitSeconds, EventQueue& events,
                       const NetworkConditions& conditions)
    : transport_(std::move(transport)),
      session_(*transport_),
      timeLimit_(timeLimitSeconds),
      events_(events),
      conditions_(conditions) {
    if (transport_->IsRemote()) worker_.emplace();
}

Connection::~Connection() {
    if (isAbandoned_) return;
    const auto deadline = Clock::now() + kQuitLimit;
    for (Exchange& exchange : exchanges_) {
        if (exchange.onQuit == OnQuit::Drop) continue;
        if (!exchange.reply.valid()) Start(exchange);
        if (exchange.reply.wait_until(deadline) == std::future_status::deferred) exchange.reply.wait();
    }
    if (worker_) worker_->Stop();
    transport_->Abort();
}

void Connection::Send(std::string operation, const Json& fields, AnswerHandler handler, OnQuit onQuit) {
    if (isAbandoned_) return;
    const double delay = std::min(conditions_.latencySeconds, timeLimit_.count());
    Exchange& exchange = exchanges_.emplace_back(Exchange{
        .request = {.operation = std::move(operation), .body = fields.is_null() ? "{}" : ToJsonText(fields)},
        .credential = credential_,
        .handler = std::move(handler),
        .onQuit = onQuit,
        .startAt = now_ + delay,
        .isLost = conditions_.outage || conditions_.latencySeconds > delay});
    if (delay <= 0) Start(exchange);
}

void Connection::Abandon() {
    isAbandoned_ = true;
    if (worker_) worker_->Stop();
    transport_->Abandon();
    exchanges_.clear();
}

void Connection::Start(Exchange& exchange) {
    if (exchange.isLost || conditions_.outage) {
        exchange.reply =
            std::async(std::launch::deferred, ErrorReply, kNoReply, "the service cannot be reached");
        return;
    }
    auto perform = [this, request = std::move(exchange.request), credential = exchange.credential]() mutable {
        return session_.Perform(std::move(request), credential);
    };
    if (!worker_) {
        exchange.reply = std::async(std::launch::deferred, std::move(perform));
        return;
    }
    exchange.deadline = Clock::now() + std::chrono::ceil<Clock::duration>(timeLimit_);
    // A request that has already been reported as failed must not take effect after all.
    exchange.reply =
        worker_->Add(Worker::Job([perform = std::move(perform), deadline = exchange.deadline]() mutable {
            return Clock::now() < deadline ? perform() : TimedOut();
        }));
}

void Connection::Advance(double deltaSeconds) {
    now_ += deltaSeconds;
    bool isEarlierOut = false;
    for (auto exchange = exchanges_.begin(); exchange != exchanges_.end();) {
        if (!exchange->reply.valid() && now_ >= exchange->startAt) Start(*exchange);
        isEarlierOut = isEarlierOut || IsOut(*exchange);
        if (isEarlierOut || !exchange->reply.valid()) {
            ++exchange;
            continue;
        }
        Answer answer = ToAnswer(Finish(*exchange));
        if (exchange->handler) {
            events_.Post(
                [handler = std::move(exchange->handler), answer = std::move(answer)] { handler(answer); });
        }
        exchange = exchanges_.erase(exchange);
    }
}

bool Connection::HasRequestsOut() const {
    return std::ranges::any_of(exchanges_, IsOut);
}

bool Connection::IsOut(const Exchange& exchange) {
    return exchange.reply.valid() && IsPending(exchange.reply) && Clock::now() < exchange.deadline;
}

Reply Connection::Finish(Exchange& exchange) {
    try {
        return IsPending(exchange.reply) ? TimedOut() : exchange.reply.get();
    } catch (const std::exception& error) {
        return ErrorReply(kNoReply, error.what());
    }
}

}  // namespace online
