#include "online/client/Session.h"

#include "online/Answer.h"
#include "online/Secrets.h"

namespace online {

Reply Session::Perform(Request request, const std::string& credential) {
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
