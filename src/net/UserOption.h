#pragma once
// The player's stored options, over the engine's preference store. The remembered
// password is the exception: it lives only in the platform's credential store, never
// in the preferences, the log or a screen. Created by AccountInfo::Option(); main
// thread only.

#include <string>
#include <string_view>

namespace arpg::net {

class UserOption {
public:
    // Preference keys. The password has none: it goes to the credential store under
    // kPasswordAccount.
    static constexpr const char* kLanguage = "Language";
    static constexpr const char* kRememberAccount = "RememberAccount";
    static constexpr const char* kRememberPassword = "RememberPassword";
    static constexpr const char* kInternet = "Internet";
    static constexpr const char* kUsername = "Username";
    static constexpr const char* kEnableMusic = "EnableMusic";
    static constexpr const char* kEnableSound = "EnableSound";
    static constexpr const char* kEnableCornerMenu = "EnableCornerMenu";
    static constexpr const char* kAutoBattleHero = "AutoBattleHero";
    static constexpr const char* kAutoBattleWarrior = "AutoBattleWarrior";
    static constexpr const char* kAudioPitch = "AudioPitchValue";
    static constexpr const char* kAudioVolume = "AudioVolumeValue";
    static constexpr const char* kPasswordAccount = "arpg.login.password";

    // Loads every option (LoadPref).
    UserOption();

    // Forgets the in-memory password of a run without a credential store.
    static void ResetForTests();

    // Writes "Chinese" to Language, then reads every option from its key with its
    // default and writes it back through its setter.
    void LoadPref();

    // Each setter stores its key at once.
    [[nodiscard]] const std::string& Language() const { return language_; }
    void SetLanguage(std::string_view value);
    [[nodiscard]] bool RememberAccount() const { return rememberAccount_; }
    void SetRememberAccount(bool value);
    [[nodiscard]] bool RememberPassword() const { return rememberPassword_; }
    void SetRememberPassword(bool value);
    [[nodiscard]] bool Internet() const { return internet_; }
    void SetInternet(bool value);
    [[nodiscard]] const std::string& Username() const { return username_; }
    void SetUsername(std::string_view value);
    // The remembered password from the credential store; "" when none (or when the
    // store cannot be read, which is logged without the secret).
    [[nodiscard]] std::string Password() const;
    // "" erases the remembered password.
    void SetPassword(std::string_view value);
    [[nodiscard]] bool EnableMusic() const { return enableMusic_; }
    void SetEnableMusic(bool value);
    [[nodiscard]] bool EnableSound() const { return enableSound_; }
    // Also raises AccountInfo::OnEnableSound.
    void SetEnableSound(bool value);
    [[nodiscard]] bool EnableCornerMenu() const { return enableCornerMenu_; }
    void SetEnableCornerMenu(bool value);
    [[nodiscard]] bool AutoBattleHero() const { return autoBattleHero_; }
    void SetAutoBattleHero(bool value);
    [[nodiscard]] bool AutoBattleWarrior() const { return autoBattleWarrior_; }
    void SetAutoBattleWarrior(bool value);
    [[nodiscard]] float AudioPitch() const { return audioPitch_; }
    void SetAudioPitch(float value);
    [[nodiscard]] float AudioVolume() const { return audioVolume_; }
    void SetAudioVolume(float value);

private:
    std::string language_ = "Chinese";
    bool rememberAccount_ = true;
    bool rememberPassword_ = true;
    bool internet_ = true;
    std::string username_;
    bool enableMusic_ = true;
    bool enableSound_ = true;
    bool enableCornerMenu_ = true;
    bool autoBattleHero_ = false;
    bool autoBattleWarrior_ = false;
    float audioPitch_ = 1.0f;
    float audioVolume_ = 1.0f;
};

}  // namespace arpg::net
