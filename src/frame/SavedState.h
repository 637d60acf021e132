#pragma once

#include <string_view>

#include "base/Json.h"
#include "frame/SaveKey.h"

// Ties each key of the save file to the live state that it holds. All of it needs the play scene.
namespace saved {

inline constexpr int kKeyCount = static_cast<int>(SaveKey::TimeChestBoxDataDic) + 1;
// The rebirth wait's finish instant. A chest's is stored under the chest's own key.
inline constexpr const char* kRebirthTimeKey = "RebirthTimeDt";
// The online account that the save last signed in to, and a copy of the install's secret for it.
inline constexpr const char* kAccountKey = "AccountId";
inline constexpr const char* kSecretCopyKey = "AccountSecret";

std::string_view NameOf(SaveKey key);
Json Capture(SaveKey key);
// Whether Restore would accept the value.
bool Fits(SaveKey key, const Json& value);
// Reads the value over the live state.
void Restore(SaveKey key, const Json& value);

}  // namespace saved
