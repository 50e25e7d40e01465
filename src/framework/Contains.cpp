/*
 * Reads and writes named preferences straight in the engine's store: switches pass through two
 * flag helpers that turn a bool into an int, volumes go as floats. A getter and its setter must
 * use the same key text, or a saved setting would not be read back.
 */
#include "framework/Contains.h"

#include "platform/engine/Prefs.h"

namespace arpg::framework {

namespace {

using engine::Prefs;

bool ReadFlag(const char* key, int32_t fallback) {
    // The fallback passes the same test, so 1 means on by default and 0 means off.
    return Prefs::GetInt(key, fallback) == 1;
}
void WriteFlag(const char* key, bool on) {
    Prefs::SetInt(key, on ? 1 : 0);
}

}  // namespace

bool Contains::IsSoundOn() {
    return ReadFlag("IsSoundOn", 1);
}
void Contains::SetIsSoundOn(bool on) {
    WriteFlag("IsSoundOn", on);
}
bool Contains::IsMusicOn() {
    return ReadFlag("IsMusicOn", 1);
}
void Contains::SetIsMusicOn(bool on) {
    WriteFlag("IsMusicOn", on);
}
float Contains::SoundMount() {
    return Prefs::GetFloat("SoundMount", 1.0f);
}
void Contains::SetSoundMount(float volume) {
    Prefs::SetFloat("SoundMount", volume);
}
float Contains::MusicMount() {
    return Prefs::GetFloat("MusicMount", 1.0f);
}
void Contains::SetMusicMount(float volume) {
    Prefs::SetFloat("MusicMount", volume);
}
bool Contains::IsBatteryOn() {
    return ReadFlag("IsBatteryOn", 0);
}
void Contains::SetIsBatteryOn(bool on) {
    WriteFlag("IsBatteryOn", on);
}
bool Contains::IsNotificationOn() {
    return ReadFlag("IsNotificationOn", 1);
}
void Contains::SetIsNotificationOn(bool on) {
    WriteFlag("IsNotificationOn", on);
}

}  // namespace arpg::framework
