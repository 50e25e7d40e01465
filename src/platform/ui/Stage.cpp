/*
 * Keeps the attached panels in one bottom-to-top list sorted by layer, and answers lookup, hit
 * testing and blocking from it. Searches by name or position walk the list from the top, and taps
 * and touches then go to the widget found, which asks back through IsBlocked whether it may react.
 * Panels are not owned: Attach, Detach and Reset keep each panel's stage_ in step with the list.
 * captures_ ties a finger to the widget it began on until it is lifted.
 */
#include "platform/ui/Stage.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Context.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Widget.h"

namespace arpg::ui {

namespace {

// The first shown widget named `name` below `scope`, in document order; hidden
// subtrees and list rows are skipped.
Widget* FindShownByName(Widget& scope, std::string_view name) {
    for (std::size_t i = 0; i < scope.ChildCount(); ++i) {
        Widget& child = scope.ChildAt(i);
        if (!child.IsShown()) continue;
        if (child.Name() == name) return &child;
        // The list itself can match by name above; its rows are reached by path.
        if (child.Kind() == WidgetKind::List) continue;
        if (Widget* hit = FindShownByName(child, name)) return hit;
    }
    return nullptr;
}

// Widgets later in the child list are drawn over earlier ones, so they are hit first.
Widget* Hit(Widget& w, Vec2 origin, Vec2 scale, Vec2 point) {
    // An untouchable or hidden widget takes its whole subtree out of the test.
    if (!w.Visible() || !w.Touchable() || !w.IsShown()) return nullptr;
    // Positions count in the parent's scaled units. Under a root at x 100 with scale 2, a child at
    // x 10 and 50 wide with scale 1 spans 120 to 220.
    Vec2 at{origin.x + w.Position().x * scale.x, origin.y + w.Position().y * scale.y};
    Vec2 s{scale.x * w.Scale().x, scale.y * w.Scale().y};
    // Children are tried before the widget's own bounds, so one that sticks out of its parent can
    // still be hit.
    for (std::size_t i = w.ChildCount(); i-- > 0;) {
        if (Widget* hit = Hit(w.ChildAt(i), at, s, point)) return hit;
    }
    float x0 = at.x;
    float x1 = at.x + w.Size().x * s.x;
    float y0 = at.y;
    float y1 = at.y + w.Size().y * s.y;
    // A negative scale mirrors the widget and turns its edges round.
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    // The right and bottom edges are excluded, so neighbours that touch do not share a point and
    // an empty widget is not hit.
    if (x1 > x0 && y1 > y0 && point.x >= x0 && point.x < x1 && point.y >= y0 && point.y < y1) return &w;
    return nullptr;
}

Widget* FindShownIn(Panel& panel, std::string_view nameOrPath) {
    if (!panel.IsShown()) return nullptr;
    const bool isPath = nameOrPath.find('/') != std::string_view::npos;
    Widget* hit = isPath ? panel.Root().Find(nameOrPath) : FindShownByName(panel.Root(), nameOrPath);
    // Widget::Find does not look at visibility, so a path may end at a hidden widget. It then
    // gives null, even if a shown namesake comes later.
    return hit && hit->IsShown() ? hit : nullptr;
}

bool Contains(const Widget& target, Widget* hit) {
    for (const Widget* w = hit; w; w = w->Parent()) {
        if (w == &target) return true;
    }
    return false;
}

}  // namespace

Stage& Stage::Main() {
    return engine::Context::Current().Get<Stage>(engine::Service::Stage);
}

Stage::~Stage() {
    // A panel may outlive the stage and must not keep a pointer to it.
    for (auto& e : entries_)
        e.panel->stage_ = nullptr;
}

void Stage::SetScreenSize(int width, int height) {
    // The content scale is not recomputed here; it stays as it was until SetContentScaleFactor is
    // called again.
    screenWidth_ = std::max(width, 0);
    screenHeight_ = std::max(height, 0);
}

void Stage::SetContentScaleFactor(int designWidth, int designHeight, ScreenMatchMode mode) {
    if (designWidth <= 0 || designHeight <= 0)
        throw std::invalid_argument("content scale: design size must be positive");
    if (screenWidth_ <= 0 || screenHeight_ <= 0)
        throw std::runtime_error("content scale: there is no screen");
    // A 1080 by 2400 screen with a 1080 by 1920 design gives 1.0 by width and 1.25 by height; the
    // smaller, 1.0, makes the stage 1080 by 2400.
    const float byWidth = static_cast<float>(screenWidth_) / static_cast<float>(designWidth);
    const float byHeight = static_cast<float>(screenHeight_) / static_cast<float>(designHeight);
    switch (mode) {
        case ScreenMatchMode::MatchWidth:
            scale_ = byWidth;
            break;
        case ScreenMatchMode::MatchHeight:
            scale_ = byHeight;
            break;
        case ScreenMatchMode::MatchWidthOrHeight:
            scale_ = std::min(byWidth, byHeight);
            break;
    }
}

Vec2 Stage::Size() const {
    // scale_ starts at 1 and is set from positive sizes alone, so it cannot be zero here.
    return {static_cast<float>(screenWidth_) / scale_, static_cast<float>(screenHeight_) / scale_};
}

void Stage::Attach(Panel& panel, Layer layer) {
    // A panel sits on one stage at a time, so the old stage has to drop its entry first.
    if (panel.stage_ && panel.stage_ != this) panel.stage_->Detach(panel);
    std::erase_if(entries_, [&](const Entry& e) { return e.panel == &panel; });
    // After the last panel of the same or a lower layer.
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.layer > layer; });
    // With screen A and popup P attached, a new screen B goes between them: A, B, P.
    entries_.insert(it, Entry{&panel, layer});
    panel.stage_ = this;
}

void Stage::Detach(Panel& panel) {
    std::erase_if(entries_, [&](const Entry& e) { return e.panel == &panel; });
    if (panel.stage_ == this) panel.stage_ = nullptr;
}

void Stage::BringToFront(Panel& panel) {
    for (const auto& e : entries_) {
        if (e.panel == &panel) {
            // Attach erases and reinserts the entry, which invalidates this loop's iterators, so
            // the loop must end here.
            Attach(panel, e.layer);
            return;
        }
    }
}

std::vector<Panel*> Stage::Panels() const {
    std::vector<Panel*> out;
    for (const auto& e : entries_)
        out.push_back(e.panel);
    return out;
}

bool Stage::IsBlocked(const Panel& panel) const {
    bool above = false;
    for (const auto& e : entries_) {
        // Tested before the flag is set, so a modal panel does not block itself. A panel that is
        // not attached is not blocked either.
        if (above && e.panel->Modal() && e.panel->IsShown()) return true;
        if (e.panel == &panel) above = true;
    }
    return false;
}

Widget* Stage::Find(std::string_view nameOrPath) const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        // The search goes on below a modal panel, so the widget found may be blocked; its Tap then
        // refuses.
        if (Widget* hit = FindShownIn(*it->panel, nameOrPath)) return hit;
    }
    return nullptr;
}

Panel* Stage::FindPanel(std::string_view name) const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (it->panel->Name() == name) return it->panel;
    }
    return nullptr;
}

Widget* Stage::FindIn(std::string_view panel, std::string_view nameOrPath) const {
    Panel* p = FindPanel(panel);
    return p ? FindShownIn(*p, nameOrPath) : nullptr;
}

bool Stage::Tap(std::string_view nameOrPath) {
    Widget* w = Find(nameOrPath);
    return w && w->Tap();
}

std::optional<std::string> Stage::TextOf(std::string_view nameOrPath) const {
    Widget* w = Find(nameOrPath);
    if (!w) return std::nullopt;
    const std::string* text = w->TextOrNull();
    if (!text) return std::nullopt;
    return *text;
}

Widget* Stage::HitTest(Vec2 point) const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        Panel& panel = *it->panel;
        if (!panel.IsShown()) continue;
        if (Widget* hit = Hit(panel.Root(), {0.0f, 0.0f}, {1.0f, 1.0f}, point)) return hit;
        // A shown modal panel swallows the point even where it has no widget.
        if (panel.Modal()) return nullptr;
    }
    return nullptr;
}

bool Stage::TapAt(Vec2 point) {
    Widget* w = HitTest(point);
    return w && w->Tap();
}

bool Stage::Touch(int touchId, TouchPhase phase, Vec2 point) {
    auto captured =
        std::find_if(captures_.begin(), captures_.end(), [&](const Capture& c) { return c.id == touchId; });
    switch (phase) {
        case TouchPhase::Began: {
            if (captured != captures_.end()) captures_.erase(captured);
            Widget* w = HitTest(point);
            if (!w) return false;
            // Recorded before the handlers run, as they may destroy the widget; the token then
            // marks the capture as dead.
            captures_.push_back({touchId, w, w->LifeToken()});
            return w->TouchBegin();
        }
        case TouchPhase::Moved:
            return captured != captures_.end() && !captured->alive.expired();
        case TouchPhase::Ended:
        case TouchPhase::Canceled: {
            if (captured == captures_.end()) return false;
            // Copied out because the erase invalidates the iterator and the handlers below may
            // change captures_.
            Capture c = *captured;
            captures_.erase(captured);
            if (c.alive.expired()) return false;
            bool delivered = c.widget->TouchEnd();
            // The touch-end handlers may have destroyed the widget, so its token is checked again.
            // A finger over a descendant still counts as over the widget.
            if (phase == TouchPhase::Ended && !c.alive.expired() && Contains(*c.widget, HitTest(point))) {
                // Tap stands first so that it runs even when the touch end was already delivered.
                delivered = c.widget->Tap() || delivered;
            }
            return delivered;
        }
    }
    return false;
}

void Stage::Reset() {
    for (auto& e : entries_)
        e.panel->stage_ = nullptr;
    entries_.clear();
    captures_.clear();
    screenWidth_ = kDesignWidth;
    screenHeight_ = kDesignHeight;
    scale_ = 1.0f;
}

}  // namespace arpg::ui
