#include "online/client/Session.h"

#include <algorithm>

#include "online/Answer.h"
#include "online/Secrets.h"

namespace online {

namespace {

// However long a service asks for, the game tries again within this.
constexpr std::chrono::seconds kLongestPause{300};

}  // namespace

Reply Session::Perform(Request request, const std::string& credential) {
    if (std::chrono::steady_clock::now() < quietUntil_)
        return ErrorReply(kTooManyRequests, "the service asked for a pause");
    Reply reply = PerformNow(std::move(request), credential);
    // A busy service asks for a pause as an overrun one does; what was refused is sent again later.
    if (reply.status == kTooManyRequests || reply.status == kServiceUnavailable) {
        // From the answer, which a busy service gives only after a while.
        quietUntil_ =
            std::chrono::steady_clock::now() +
            std::clamp(std::chrono::seconds(reply.retryAfterSeconds), std::chrono::seconds(1), kLongestPause);
    }
    return reply;
}

Reply Session::PerformNow(Request request, const std::string& credential) {
    if (request.operation == kSignIn) return SignIn(request.body);

    if (credential == credential_) request.token = token_;
    Reply reply = transport_.Post(request);
    if (reply.status != kUnauthorized || credential.empty()) return reply;

    // A refused request changed nothing, so it is safe to repeat.
    if (SignIn(credential).status != kOk) return reply;
    request.token = token_;
    return transport_.Post(request);
}

Reply Session::SignIn(const std::string& credential) {
    const Reply reply = transport_.Post({.operation = kSignIn, .body = credential});
    if (reply.status != kOk) return reply;

    std::string token = Dictionary::Parse(reply.body).value_or(Dictionary()).Text("token");
    if (!IsSecret(token)) return ErrorReply(kNoReply, "the sign-in's answer is malformed");
    credential_ = credential;
    token_ = std::move(token);
    return reply;
}

}  // namespace online
