#pragma once
// One floor row of the challenge tab's "Boss列表": the floor's name, level, power
// needed and boss; its button "列表按钮" selects the floor and is disabled while the
// floor is locked. Owned by the map screen's row table, which keeps it on the heap
// (its tap handler points at it); main thread only.

#include <cstdint>
#include <string>

#include "platform/ui/Fwd.h"
#include "screens/TapGuard.h"

namespace arpg::gamedata {
struct mapEntity;
}

namespace arpg::screens {

class UIPVE;

class UITiaoZhanMapItem {
public:
    // Binds "BOSS名字", "Boss挑战按钮" with "Boss等级" and "Boss头像", "战力", "等级" and
    // "列表按钮" with its "c1"; throws runtime::LoadError when one is missing.
    UITiaoZhanMapItem(UIPVE& screen, ui::Widget& obj, int32_t index);
    UITiaoZhanMapItem(const UITiaoZhanMapItem&) = delete;
    UITiaoZhanMapItem& operator=(const UITiaoZhanMapItem&) = delete;

    void Lock();
    void UnLock();
    void Select();
    void UnSelect();
    // Floor `_index` of the page shown: hidden without one.
    void Flush(int32_t selectMapId);
    // Selects the floor when it is open to the player.
    void OnClick();
    // A floor's title: "{floor}-{name}", or "{floor}-挑战副本" for a floor without a name.
    [[nodiscard]] static std::string FloorTitle(const gamedata::mapEntity& row);

    ui::TextField* 关卡名 = nullptr;
    ui::TextField* 怪等级 = nullptr;
    ui::TextField* 战力 = nullptr;
    ui::TextField* 等级 = nullptr;
    ui::Loader* image = nullptr;
    ui::Button* bossBtn = nullptr;
    int32_t _index = 0;
    ui::Widget* _obj = nullptr;
    ui::PageController* _controller = nullptr;
    TapGuard lastClickTime{100};
    int32_t mapId = 0;

private:
    UIPVE& screen_;
};

}  // namespace arpg::screens
