/*
 * Keeps the player's options in fields and mirrors them to the preference store; each option
 * setter updates its field, writes its key and saves at once. The constructor runs LoadPref, which
 * passes the stored values through those same setters, so loading also writes to the store. The
 * password takes another path: it has no field, and each access asks AccountInfo for the
 * credential store, falling back to a string in memory when there is none.
 */
#include "net/UserOption.h"

#include "net/AccountInfo.h"
#include "platform/engine/Prefs.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/ResetHooks.h"
#include "platform/sdk/CredentialStore.h"

namespace arpg::net {

namespace {

// The engine context's one reset (tests) clears it.
const runtime::ResetHook kReset{[] { UserOption::ResetForTests(); }};

// Flags are stored as integers; any value other than 0 reads as true.
bool ReadBool(const char* key, bool fallback) {
    return engine::Prefs::GetInt(key, fallback ? 1 : 0) != 0;
}

void StoreBool(const char* key, bool value) {
    engine::Prefs::SetInt(key, value ? 1 : 0);
    engine::Prefs::Save();
}

// The password of this run when no credential store is wired: memory only.
std::string& UnstoredPassword() {
    // One string for the whole process, shared by all UserOption objects and gone when the process
    // ends.
    static std::string password;
    return password;
}

}  // namespace

UserOption::UserOption() {
    LoadPref();
}

// Preferences and the credential store's entry are left as they are.
void UserOption::ResetForTests() {
    UnstoredPassword().clear();
}

void UserOption::LoadPref() {
    SetLanguage("Chinese");
    language_ = engine::Prefs::GetText(kLanguage, "Chinese");
    // From here on, a missing key takes the default given, and the setter writes it back. On a
    // first run the volume key is absent, so 1.0 is used and stored.
    SetRememberAccount(ReadBool(kRememberAccount, true));
    SetRememberPassword(ReadBool(kRememberPassword, true));
    SetInternet(ReadBool(kInternet, true));
    SetUsername(engine::Prefs::GetText(kUsername, ""));
    SetEnableMusic(ReadBool(kEnableMusic, true));
    SetEnableSound(ReadBool(kEnableSound, true));
    SetEnableCornerMenu(ReadBool(kEnableCornerMenu, true));
    SetAutoBattleHero(ReadBool(kAutoBattleHero, false));
    SetAutoBattleWarrior(ReadBool(kAutoBattleWarrior, false));
    SetAudioPitch(engine::Prefs::GetFloat(kAudioPitch, 1.0f));
    SetAudioVolume(engine::Prefs::GetFloat(kAudioVolume, 1.0f));
}

void UserOption::SetLanguage(std::string_view value) {
    language_ = std::string(value);
    engine::Prefs::SetText(kLanguage, value);
    engine::Prefs::Save();
}

void UserOption::SetRememberAccount(bool value) {
    rememberAccount_ = value;
    StoreBool(kRememberAccount, value);
}

// Records the choice only. A password already kept stays until SetPassword receives an empty
// value.
void UserOption::SetRememberPassword(bool value) {
    rememberPassword_ = value;
    StoreBool(kRememberPassword, value);
}

void UserOption::SetInternet(bool value) {
    internet_ = value;
    StoreBool(kInternet, value);
}

void UserOption::SetUsername(std::string_view value) {
    username_ = std::string(value);
    engine::Prefs::SetText(kUsername, value);
    engine::Prefs::Save();
}

// Read afresh on each call, so no copy stays in this object. A caller cannot tell a missing
// password from an unreadable one: both give an empty string.
std::string UserOption::Password() const {
    sdk::CredentialStore* store = AccountInfo::CredentialStore();
    if (!store) return UnstoredPassword();
    // The store logs its own failures, naming the file and never the secret.
    return store->Get(kPasswordAccount).value_or(std::string());
}

// The remember option is not consulted here, so the caller decides whether a password should be
// kept.
void UserOption::SetPassword(std::string_view value) {
    sdk::CredentialStore* store = AccountInfo::CredentialStore();
    if (!store) {
        UnstoredPassword() = std::string(value);
        return;
    }
    // An empty value removes the entry instead of storing an empty password. A failure is only
    // logged; the caller gets no result.
    const bool kept = value.empty() ? store->Erase(kPasswordAccount) : store->Put(kPasswordAccount, value);
    if (!kept)
        runtime::LogWarn("the remembered password could not be kept; the next login asks for it again");
}

void UserOption::SetEnableMusic(bool value) {
    enableMusic_ = value;
    StoreBool(kEnableMusic, value);
}

void UserOption::SetEnableSound(bool value) {
    enableSound_ = value;
    StoreBool(kEnableSound, value);
    // Raised after the field and the key are updated, and even when the value is unchanged.
    // LoadPref comes through here too, so subscribers can be called while the object is still
    // being constructed.
    AccountInfo::OnEnableSound().Raise(value);
}

void UserOption::SetEnableCornerMenu(bool value) {
    enableCornerMenu_ = value;
    StoreBool(kEnableCornerMenu, value);
}

void UserOption::SetAutoBattleHero(bool value) {
    autoBattleHero_ = value;
    StoreBool(kAutoBattleHero, value);
}

void UserOption::SetAutoBattleWarrior(bool value) {
    autoBattleWarrior_ = value;
    StoreBool(kAutoBattleWarrior, value);
}

void UserOption::SetAudioPitch(float value) {
    audioPitch_ = value;
    engine::Prefs::SetFloat(kAudioPitch, value);
    engine::Prefs::Save();
}

// The value is stored as given, with no range check, and saved on each call, so a slider that
// calls this while dragged saves at every step.
void UserOption::SetAudioVolume(float value) {
    audioVolume_ = value;
    engine::Prefs::SetFloat(kAudioVolume, value);
    engine::Prefs::Save();
}

}  // namespace arpg::net
