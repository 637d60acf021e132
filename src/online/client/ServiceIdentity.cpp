/*
 * Signs the player in with a secret kept in a file and, where provided, in a copy. `Authenticate`
 * loads or makes the secret, `IdToken` hands it out, and `SignIn` sends it to the service, then
 * stores the user id and gives the connection the same credential. `SignOut` clears this state and
 * cancels a sign-in that is still under way.
 */
#include "online/client/ServiceIdentity.h"

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "base/Utf8.h"
#include "online/PrivateFile.h"
#include "online/Secrets.h"
#include "online/client/Connection.h"

namespace online {
namespace {

using Source = SecretOrigin::Source;

// A file that is lost or damaged is made again from the copy, so that the same account signs in.
std::string LoadOrMakeSecret(const std::filesystem::path& file, const SecretCopy& copy,
                             SecretOrigin& origin) {
    // `origin` is a member of the caller that outlives the call, so an earlier result must not
    // linger.
    origin = {};
    if (std::filesystem::exists(file)) {
        std::string secret(base::Trim(ReadPrivateFile(file)));
        if (IsSecret(secret)) return secret;
        base::Log("{} is damaged", file.string());
        origin.keptAside = SetAside(file);
    }
    std::string secret = copy.recall ? copy.recall() : std::string();
    // A copy that is not a well-formed secret counts as none, and a new secret is made.
    origin.source = IsSecret(secret) ? Source::Copy : Source::None;
    if (origin.source == Source::None) secret = RandomHex(kSecretDigits);
    base::Log("Writing {} {}", file.string(),
              origin.source == Source::Copy ? "from its copy" : "for a new account");
    // Written before it is returned: if this throws, the caller does not sign in with a secret
    // that was not kept.
    WritePrivateFile(file, secret);
    return secret;
}

}  // namespace

ServiceIdentity::ServiceIdentity(Connection& connection, EventQueue& events, std::filesystem::path secretFile,
                                 SecretCopy copy, std::string developerId)
    : connection_(connection),
      events_(events),
      secretFile_(std::move(secretFile)),
      copy_(std::move(copy)),
      developerId_(std::move(developerId)) {}

// The work runs as a posted event, not within the call.
void ServiceIdentity::Authenticate(std::function<void(bool)> handler) {
    events_.Post([this, handler = std::move(handler)] {
        try {
            secret_ = LoadOrMakeSecret(secretFile_, copy_, origin_);
            // Comes after `secret_` is set, so a copy that cannot be kept does not undo the
            // authentication. An equal copy is not written again.
            if (copy_.keep && (!copy_.recall || copy_.recall() != secret_)) copy_.keep(secret_);
        } catch (const std::exception& error) {
            base::Log("The install's secret is out of reach: {}", error.what());
        }
        handler(IsAuthenticated());
    });
}

void ServiceIdentity::SignIn(const std::string& idToken, std::function<void(const SignInResult&)> handler) {
    using enum SignInResult::Status;
    const Json credential = {{"secret", idToken}};
    const auto onAnswer = [this, credential, handler, signOuts = signOuts_](const Answer& answer) {
        // If `signOuts_` was 2 at sending and `SignOut` has made it 3, the answer is reported as
        // cancelled and stores nothing.
        if (signOuts != signOuts_) return handler({Cancelled});
        const std::string userId = answer.dictionary.Text("user");
        // A success without a user id is treated as a fault, since there would be no account to
        // name.
        if (!answer.Succeeded() || userId.empty()) return handler({Faulted, answer.message});
        userId_ = userId;
        connection_.SetCredential(ToJsonText(credential));
        handler({Completed});
    };
    connection_.Send(Session::kSignIn, credential, onAnswer);
}

// Sends no request itself; it just sets the id and the credential.
void ServiceIdentity::SignInAsDeveloper() {
    userId_ = developerId_;
    connection_.SetCredential(ToJsonText({{"developer", true}}));
}

// Leaves the file and the copy alone, so the next `Authenticate` can find the same secret and so
// the same account.
void ServiceIdentity::SignOut() {
    ++signOuts_;
    secret_.clear();
    userId_.clear();
    connection_.SetCredential({});
}

}  // namespace online
