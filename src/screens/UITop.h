#pragma once
// The top bar of the game scene's full screens (hub, bag, maps, cultivation): the main
// role's name, avatar, level, fight value, coin and gold balances, the experience bar and,
// where its host asks, the hero's mana; its buttons open the profile, the settings and the
// diamond-advert offer. A plain object owned by its host screen and bound in the host's
// binding step; main thread only.

#include <cstdint>
#include <utility>
#include <vector>

#include "model/RoleAttribute.h"
#include "platform/ui/Fwd.h"

namespace arpg::model {
class PlayerData;
}

namespace arpg::screens {

class PanelBinder;

class UITop {
public:
    // The bar's text at the highest level, where no level row lies above.
    static constexpr const char* kMaxLevelText = "满级";

    // Binds the bar's widgets and buttons inside `obj` (the host's "顶栏"); throws
    // runtime::LoadError naming the host and the widget when one is missing.
    void Init(PanelBinder& binder, ui::Widget& obj, bool isShowMp);
    // Redraws everything from the player model; nothing before a player exists.
    void UpDate();
    // The mana bar: the hero fighter's mana, or 100 of 100 without one.
    void UpdateMp();
    void OpenPlayerInfoPanel();
    // The diamond-advert offer in the tip dialog.
    void OpenDiamondAdvert();

    bool isShowMp = false;
    ui::TextField* name_Text = nullptr;
    ui::TextField* lv_Text = nullptr;
    ui::TextField* vip_Text = nullptr;
    ui::TextField* power_Text = nullptr;
    ui::TextField* coin_Text = nullptr;
    ui::TextField* gold_Text = nullptr;
    ui::Slider* exp_Slider = nullptr;
    ui::TextField* exp_Title = nullptr;
    ui::ProgressBar* mp_Bar = nullptr;
    ui::Loader* head_Icon = nullptr;

private:
    // The fight value of the player data, worked out again only when what it is made of
    // (the level, the attributes and their skill bonuses, the skills) differs from the last
    // time: comparing them costs less than the sum each frame.
    int64_t FightValue(const model::PlayerData& data);

    struct PowerInputs {
        bool valid = false;
        int32_t level = 0;
        std::vector<model::RoleAttribute::Entry> attrs;
        std::vector<std::pair<int32_t, int32_t>> attrSkills;
        std::vector<std::pair<int32_t, int32_t>> skills;  // id and level; -1, -1 for an empty slot
        int64_t value = 0;
    };
    PowerInputs power_;

    // What the texts were last written from: the bar redraws every frame, but formats
    // only when one of these has changed.
    struct Shown {
        int32_t prof = -1;
        int32_t level = -1;
        int64_t exp = -1;
        int64_t coin = -1;
        int64_t gold = -1;
        int64_t power = -1;
        const void* levels = nullptr;  // the level row looked up
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    Shown shown_;
};

}  // namespace arpg::screens
