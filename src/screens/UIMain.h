#pragma once
// The hub of the game scene, drawn over the running battle: the top bar, the map line and
// boss bar, the hero's and the arena opponent's buff slots, the hero's skill slots, the
// experience buff, the online and offline experience rates, ping and frame rate, and the
// eight menu buttons with their red dots. It is also the battle's clock: once a second it
// advances the arena's rounds, refreshes the red dots (at most every 30 s on the local
// clock), shows a pending offline reward once, asks the server for its time and uses a
// potion when the hero runs low. A scene singleton on the screens layer, always shown;
// main thread only.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/ui/Fwd.h"
#include "screens/RowViews.h"
#include "screens/UIBuffIcon.h"
#include "screens/UIScreen.h"
#include "screens/UITop.h"

namespace arpg::screens {

class UIMain : public UIScreen<UIMain> {
public:
    static constexpr std::string_view kName = "UIMain";
    static constexpr std::string_view kLayout = "Main/Main";
    static constexpr ui::Layer kLayer = ui::Layer::Screens;
    static constexpr int32_t kBuffSlots = 4;
    static constexpr int32_t kSkillSlots = 5;
    static constexpr int64_t kRedDotMillis = 30'000;

    // Creation: the content scale, the registration and binding, then the editor's
    // screen objects `panelObjs` are activated so that their screens exist.
    void OnCreate() override;
    void Bind(PanelBinder& binder);
    void OnFrame() override;

    // The map line and the boss bar; ends an arena fight whose rounds ran out.
    void FlushMapInfo();
    // Experience gained by kills on the current map, for the online rate.
    void SetOnLine(int64_t exp);
    // A map was entered: the online rate starts again.
    void SetMaoStartTime();
    // The offline estimate per minute of the entered map.
    void SetOffLine(int64_t exp);
    // "{0}ms".
    void ShowPing(int32_t ms);
    // "FPS" and the rate with two decimals.
    void ShowFps(float fps);
    void ShowHp(int64_t, int64_t) {}

    // The unlock state of one hub entry: the label under its button and whether the
    // button takes taps.
    struct Unlock {
        std::string label;
        bool enabled = false;
    };
    // The arena button's lock from the player's level (pvpLimit), and the challenge
    // entry's (TiaoZanLimit): unlocked, or "{0}级解锁" and disabled.
    void CheckPvp();
    [[nodiscard]] const Unlock& ChallengeUnlock() const { return challenge_; }
    [[nodiscard]] const Unlock& ArenaUnlock() const { return arena_; }

    void ShopHongDian(bool b) { Dot(shopDot, b); }
    void MailHongDian(bool b) { Dot(mailDot, b); }
    void RoleHongDian(bool b) { Dot(roleDot, b); }
    void XiuXingHongDian(bool b) { Dot(xiuXingDot, b); }
    void PveHongDian(bool b) { Dot(pveDot, b); }
    void PVPHongDian(bool b) { Dot(pvpDot, b); }
    void MijingHongDian(bool b) { Dot(mijingDot, b); }

    [[nodiscard]] const std::string& PingText() const { return pingText_; }
    [[nodiscard]] int64_t OnlineExp() const { return onlineExp; }
    [[nodiscard]] int64_t OfflineExp() const { return offlineExp_; }
    [[nodiscard]] int32_t MapTimerStarts() const { return mapTimerStarts_; }
    [[nodiscard]] int32_t Ticks() const { return ticks_; }

    bool IsKillBoss = false;
    RowViews<UIBuffIcon> _plistObj;
    RowViews<UIBuffIcon> _elistObj;
    RowViews<UIBuffIcon> _skilllistObj;
    int64_t onlineExp = 0;
    int64_t MapStartTime = 0;                                // local clock, ms since 1970
    std::vector<engine::Ref<engine::GameObject>> panelObjs;  // editor data
    UITop uiTop;
    int64_t lastCheckTTime = std::numeric_limits<int64_t>::min();  // local clock, ms
    double timeDelay = 1.0;

    // Widgets.
    ui::Widget* bossBar = nullptr;
    ui::PageController* bossController = nullptr;
    ui::Loader* bossHead = nullptr;
    ui::ProgressBar* bossProgress = nullptr;
    ui::TextField* bossTitle = nullptr;
    ui::TextField* fps_Text = nullptr;
    ui::TextField* ping_Text = nullptr;
    ui::TextField* expBuffAdd = nullptr;
    ui::TextField* expBuffTime = nullptr;
    ui::Loader* expBuffIcon = nullptr;
    ui::TextField* online_Text = nullptr;
    ui::TextField* offline_Text = nullptr;
    ui::TextField* mapName_Text = nullptr;
    ui::TextField* round_Text = nullptr;
    ui::Button* pvpBtn = nullptr;
    ui::TextField* pvpUnlock_Text = nullptr;
    ui::Widget* roleDot = nullptr;
    ui::Widget* xiuXingDot = nullptr;
    ui::Widget* pvpDot = nullptr;
    ui::Widget* pveDot = nullptr;
    ui::Widget* mijingDot = nullptr;
    ui::Widget* shopDot = nullptr;
    ui::Widget* mailDot = nullptr;

private:
    static void Dot(ui::Widget* dot, bool shown) {
        if (dot) dot->SetVisible(shown);
    }
    void Tick();
    void CheckHongDian();
    void ShowExpBuff();
    void FlushBuffs();
    void FlushSkills();

    // What the map line was last written from; it is rewritten only when one has changed.
    struct MapShown {
        int32_t mode = -1;
        int32_t map = -1;
        int32_t nanDu = -1;
        int32_t left = 0;
        const void* opponent = nullptr;
        friend bool operator==(const MapShown&, const MapShown&) = default;
    };
    MapShown mapShown_;
    int32_t bossShown_ = 0;  // the boss whose picture the bar shows
    std::string pingText_;
    int64_t offlineExp_ = 0;
    int32_t mapTimerStarts_ = 0;
    int32_t ticks_ = 0;
    Unlock challenge_;
    Unlock arena_;
};

}  // namespace arpg::screens
