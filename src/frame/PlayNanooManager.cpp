/*
 * Decides after sign-in whether a player goes straight to the play scene or through the terms
 * first. CheckUser asks the backend for the first-start record: if found, it yields the nickname
 * and loads the scene; if absent, the agreement panel opens; any other failure ends the sign-in.
 * FirstSaveNanoo creates that record under a random nickname and loads the scene only once it is
 * stored.
 */
#include "frame/PlayNanooManager.h"

#include "frame/FirebaseGoogleAuth.h"
#include "frame/Game.h"
#include "frame/Host.h"
#include "frame/LoadingSystem.h"
#include "frame/MainUiManager.h"
#include "online/Backend.h"
#include "online/Services.h"

namespace Quorvel::qox {

void PlayNanooManager::Start() {
    plugin = &Host::instance->services.GetBackend();
}

online::Backend& PlayNanooManager::AsPlayer() const {
    plugin->SetUserId(UserId);
    plugin->SetNickname(NickName);
    return *plugin;
}

void PlayNanooManager::CheckUser() {
    if (!MainUiManager::instance) return;
    // Sets the id alone, since the nickname is what this request is to find out.
    plugin->SetUserId(UserId);
    plugin->StorageLoad(FirstStartKey(), MainUiManager::instance->Guard([this](const online::Answer& answer) {
        if (answer.Succeeded()) {
            NickName = answer.dictionary.Text("nickname");
            Log("{}", NickName);
            Log("하이요 {}\n{}", answer.state, NickName);
            LoadingSystem::LoadScene("Play");
        } else if (answer.NotFound()) {
            MainUiManager::instance->agreementP->SetAgreementP();
            Log("{}플레이어정보 없음 ->처음실행유저->저장", online::kStateFailure);
        } else {
            // Not a new player: agreeing to the terms would overwrite the stored nickname.
            FirebaseGoogleAuth::instance->FailSignIn("실패");
        }
    }));
}

void PlayNanooManager::FirstSaveNanoo() {
    Button* agreeButton = MainUiManager::instance->agreementP->AgreeB;
    // Off until the answer arrives, so that a second tap cannot send another save under another
    // nickname.
    agreeButton->SetInteractable(false);
    NickName = fmt::format("User{}", Rng().Range(100'000'000, 999'999'999));
    Log("{}", NickName);

    // The stored value is only a marker; the nickname reaches the backend through AsPlayer.
    AsPlayer().StorageSave(
        FirstStartKey(), "1", true, agreeButton->Guard([agreeButton](const online::Answer& answer) {
            if (answer.Succeeded()) {
                LoadingSystem::LoadScene("Play");
                Log("First Save Success");
            } else {
                Log("First Save Fail");
                agreeButton->SetInteractable(true);
                ShowNotice("계정을 만들지 못했습니다.\n네트워크 연결을 확인한 뒤\n다시 시도해 주세요.");
            }
        }));
}

}  // namespace Quorvel::qox
