#include "frame/FirebaseGoogleAuth.h"

#include "frame/Game.h"
#include "frame/Host.h"
#include "frame/MainUiManager.h"
#include "frame/PlayNanooManager.h"
#include "online/Backend.h"
#include "online/Identity.h"
#include "online/Services.h"

namespace Quorvel::qox {
namespace {

constexpr double kTokenPatienceSeconds = 10;

}  // namespace

void FirebaseGoogleAuth::Start() {
    auth = &Host::instance->services.GetIdentity();
    VersionPlugin = &Host::instance->services.GetBackend();
}

void FirebaseGoogleAuth::TryGoogleLogin() {
    GoogleLoginB->SetInteractable(false);
    const base::Settings& settings = Host::instance->settings;
    if (Host::instance->isDeveloper) {
        auth->SignInAsDeveloper();
        PlayNanooManager::instance->NickName = settings.developer.nickname;
        return ContinueAs(settings.developer.userId);
    }

    VersionPlugin->SetUserId(settings.versionDeviceId);
    VersionPlugin->StorageLoad("Version", Guard([this](const online::Answer& answer) {
                                   if (!answer.Succeeded()) return FailSignIn("실패");
                                   Version = answer.dictionary.Text("value");
                                   Authenticate();
                               }));
}

void FirebaseGoogleAuth::Authenticate() {
    Log("Signing in to the platform");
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
    while (auth->IdToken().empty()) {
        if (Engine::Current().Time() >= deadline) co_return FailSignIn("The platform gave no id token");
        co_await NextFrame{};
    }
    auth->SignIn(auth->IdToken(), Guard([this](const online::SignInResult& result) {
                     using enum online::SignInResult::Status;
                     if (result.status == Cancelled) return FailSignIn("The sign-in was cancelled");
                     if (result.status == Faulted) return FailSignIn("The sign-in failed: " + result.error);
                     ContinueAs(auth->CurrentUserId());
                 }));
}

void FirebaseGoogleAuth::ContinueAs(const std::string& userId) {
    Log("{}", userId);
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
