/*
 * Takes the player from the login button to the user check. The normal path loads the version
 * text, authenticates with the platform, waits for an id token and exchanges it for a user, each
 * step starting from the callback of the one before. Developer mode skips all of that and
 * continues with the user id from the settings. Failures along the way end in FailSignIn, which
 * gives the button back, while success ends in ContinueAs. Start has to run first, since it
 * fetches the two services that the rest uses.
 */
#include "frame/FirebaseGoogleAuth.h"

#include <nlohmann/json.hpp>

#include "frame/Game.h"
#include "frame/Host.h"
#include "frame/MainUiManager.h"
#include "frame/PlayNanooManager.h"
#include "frame/SavedState.h"
#include "online/Backend.h"
#include "online/Identity.h"
#include "online/Services.h"
#include "storage/SaveFile.h"

namespace Quorvel::qox {
namespace {

// Limits only the wait for the token, not the sign-in that follows.
constexpr double kTokenPatienceSeconds = 10;

std::string LostAccountNotice(const std::filesystem::path& keptAside) {
    std::string text =
        "이전 온라인 계정을 찾지 못해\n"
        "새 계정을 만들었습니다.\n"
        "게임 진행은 이 기기에 그대로 있고,\n"
        "받지 않은 우편과 순위는 이전 계정에 남습니다.";
    if (!keptAside.empty()) text += "\n손상된 계정 열쇠는 이곳에 보관했습니다:\n" + keptAside.string();
    return text;
}

// A save that had an account and signs in to another tells the player, whose mail stays with the old one.
// So does a damaged secret that nothing could make good; a save from before accounts were noted has no
// other sign of one.
void NoteAccount(const online::Identity& identity) {
    storage::SaveFile& save = Host::instance->saveFile;
    const std::string userId = identity.CurrentUserId();
    const std::optional<Json> known = save.Load(saved::kAccountKey);
    const bool isKnown = known && known->is_string();
    const online::SecretOrigin origin = identity.Origin();
    // The first case is a noted account that differs from the current one. The second needs both
    // no source for the secret and a file kept aside, so an ordinary first sign-in, with neither,
    // shows no notice.
    const bool isLost = (isKnown && *known != userId) ||
                        (origin.source == online::SecretOrigin::Source::None && !origin.keptAside.empty());
    // Noting the new id means that the next sign-in to the same account matches and doesn't repeat
    // the notice for a changed account.
    if (!isKnown || *known != userId) save.Save(saved::kAccountKey, userId);
    if (isLost) ShowNotice(LostAccountNotice(origin.keptAside));
}

}  // namespace

void FirebaseGoogleAuth::Start() {
    auth = &Host::instance->services.GetIdentity();
    VersionPlugin = &Host::instance->services.GetBackend();
}

void FirebaseGoogleAuth::TryGoogleLogin() {
    // Stays off while the sign-in runs, so that a second press can't start another beside it.
    // FailSignIn turns it on again.
    GoogleLoginB->SetInteractable(false);
    const base::Settings& settings = Host::instance->settings;
    if (Host::instance->isDeveloper) {
        auth->SignInAsDeveloper();
        PlayNanooManager::instance->NickName = settings.developer.nickname;
        return ContinueAs(settings.developer.userId);
    }

    // No player is signed in yet, so the version is requested under an id from the settings.
    VersionPlugin->SetUserId(settings.versionDeviceId);
    VersionPlugin->StorageLoad("Version", Guard([this](const online::Answer& answer) {
                                   if (!answer.Succeeded()) return FailSignIn("실패");
                                   Version = answer.dictionary.Text("value");
                                   Authenticate();
                               }));
}

void FirebaseGoogleAuth::Authenticate() {
    Log("Signing in to the platform");
    // An existing platform session goes straight on to the token.
    if (auth->IsAuthenticated()) {
        StartRoutine(SignInWithToken());
        return;
    }
    auth->Authenticate(Guard([this](bool success) {
        if (!success) return FailSignIn("Fail");
        Log("Success");
        StartRoutine(SignInWithToken());
    }));
}

Routine FirebaseGoogleAuth::SignInWithToken() {
    const double deadline = Engine::Current().Time() + kTokenPatienceSeconds;
    // The token may arrive some frames after authentication, so it is polled once a frame. Started
    // at second 100, the wait gives up at the first check from second 110 on, and not at all if
    // the token is already there.
    while (auth->IdToken().empty()) {
        if (Engine::Current().Time() >= deadline) co_return FailSignIn("The platform gave no id token");
        co_await NextFrame{};
    }
    auth->SignIn(auth->IdToken(), Guard([this](const online::SignInResult& result) {
                     using enum online::SignInResult::Status;
                     if (result.status == Cancelled) return FailSignIn("The sign-in was cancelled");
                     if (result.status == Faulted) return FailSignIn("The sign-in failed: " + result.error);
                     // Runs only once the sign-in is neither cancelled nor faulted, as it compares
                     // the id of the user now signed in with the noted one.
                     NoteAccount(*auth);
                     ContinueAs(auth->CurrentUserId());
                 }));
}

void FirebaseGoogleAuth::ContinueAs(const std::string& userId) {
    Log("{}", userId);
    // Set before CheckUser so that the check starts with this user's id in place.
    PlayNanooManager::instance->UserId = userId;
    PlayNanooManager::instance->CheckUser();
}

void FirebaseGoogleAuth::FailSignIn(std::string_view reason) {
    Log("{}", reason);
    if (!MainUiManager::instance) return;  // the button went with the title scene
    GoogleLoginB->SetInteractable(true);
    ShowNotice("로그인에 실패했습니다.\n네트워크 연결을 확인한 뒤\n다시 시도해 주세요.");
}

void FirebaseGoogleAuth::TryGoogleLogout() {
    if (auth->IsAuthenticated()) auth->SignOut();
}

}  // namespace Quorvel::qox
