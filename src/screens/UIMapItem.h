#pragma once
// The map tab's views: one chapter page (UIMapGropItem, the single row of "地图列表")
// and its five map entries (UIMapItem, "地图入口1" to "地图入口5"). Owned by the map
// screen's row table, which keeps them on the heap (their tap handlers point at them);
// main thread only.

#include <array>
#include <cstdint>
#include <memory>

#include "platform/ui/Fwd.h"
#include "screens/TapGuard.h"

namespace arpg::screens {

class UIPVE;

class UIMapItem {
public:
    // Binds "c1", "锁", "地图名字", "Boss挑战按钮" with "Boss等级" and "Boss头像", "n4" and
    // "掉落装备" inside `obj`; throws runtime::LoadError when one is missing.
    UIMapItem(UIPVE& screen, ui::Widget& obj, int32_t index);
    UIMapItem(const UIMapItem&) = delete;
    UIMapItem& operator=(const UIMapItem&) = delete;

    void Lock();
    void UnLock();
    // Entry `_index` of the chapter shown: hidden without a map row.
    void Flush();
    // Enters the map after the arena, tap, difficulty and unlock checks.
    void OnClick();

    [[nodiscard]] bool Locked() const;

    ui::TextField* 关卡名 = nullptr;
    ui::TextField* 怪等级 = nullptr;
    ui::Loader* image = nullptr;
    ui::Button* 进入 = nullptr;
    ui::Button* bossBtn = nullptr;
    int32_t _index = 0;
    ui::Widget* _obj = nullptr;
    ui::Widget* lock_obj = nullptr;
    ui::PageController* _controller = nullptr;
    ui::TextField* 掉落装备_Text = nullptr;
    TapGuard lastClickTime{100};
    int32_t mapId = 0;

private:
    UIPVE& screen_;
};

class UIMapGropItem {
public:
    static constexpr int32_t kEntries = 5;

    // Binds the page's "地图入口{k + 1}" entries.
    UIMapGropItem(UIPVE& screen, ui::Widget& obj);
    void Flush();

    ui::Widget* Obj = nullptr;
    std::array<std::unique_ptr<UIMapItem>, kEntries> mapItems;
};

}  // namespace arpg::screens
