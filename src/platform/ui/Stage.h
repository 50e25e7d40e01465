#pragma once
// The root of everything drawn: the screen size and content scale, and the
// panels in drawing order, by layer — screens, then the modal backdrop, popups
// and toasts. Taps and touches are routed from here to widgets, by name (tests,
// scripted play) or by position. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Fwd.h"
#include "platform/ui/Geometry.h"

namespace arpg::ui {

enum class Layer { Screens, Backdrop, Popups, Toasts };
enum class ScreenMatchMode { MatchWidthOrHeight, MatchWidth, MatchHeight };
enum class TouchPhase { Began, Moved, Ended, Canceled };

class Stage {
public:
    static constexpr int kDesignWidth = 1080;
    static constexpr int kDesignHeight = 1920;

    // The stage the app draws (the current engine context's); screens attach
    // their panels to it.
    static Stage& Main();

    Stage() = default;
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // Physical pixels. Headless starts at the design size; 0 × 0 stands for "no
    // screen" (a display that is not there yet).
    void SetScreenSize(int width, int height);
    [[nodiscard]] int ScreenWidth() const { return screenWidth_; }
    [[nodiscard]] int ScreenHeight() const { return screenHeight_; }

    // Scales the design size onto the screen: MatchWidth fits the width,
    // MatchHeight the height, MatchWidthOrHeight whichever keeps the whole design
    // on screen (the smaller factor). Throws std::invalid_argument for a design
    // size that is not positive and std::runtime_error when there is no screen;
    // the scale is then left as it was.
    void SetContentScaleFactor(int designWidth, int designHeight, ScreenMatchMode mode);
    // Physical pixels per design pixel.
    [[nodiscard]] float ContentScale() const { return scale_; }
    // The stage's extent in design pixels: the screen divided by the scale.
    [[nodiscard]] Vec2 Size() const;

    // Puts the panel on top of its layer (moving it if it was attached already).
    void Attach(Panel& panel, Layer layer);
    void Detach(Panel& panel);
    void BringToFront(Panel& panel);
    // Panels in drawing order, bottom first.
    [[nodiscard]] std::vector<Panel*> Panels() const;
    // Whether a shown modal panel lies above this one.
    [[nodiscard]] bool IsBlocked(const Panel& panel) const;

    // The first shown widget of that name or path, searching panels from the top.
    [[nodiscard]] Widget* Find(std::string_view nameOrPath) const;
    // The topmost attached panel of that name (Panel::Name), shown or not; null when none.
    [[nodiscard]] Panel* FindPanel(std::string_view name) const;
    // The shown widget of that name or path inside the named panel, which must be
    // shown itself; null otherwise.
    [[nodiscard]] Widget* FindIn(std::string_view panel, std::string_view nameOrPath) const;
    // Taps it; false when no such widget is shown or the tap is refused.
    bool Tap(std::string_view nameOrPath);
    // The text (or button title) of that widget; nullopt when there is none shown.
    [[nodiscard]] std::optional<std::string> TextOf(std::string_view nameOrPath) const;

    // The topmost shown, touchable widget under a point in design pixels.
    [[nodiscard]] Widget* HitTest(Vec2 point) const;
    bool TapAt(Vec2 point);
    // A finger: Began touches the widget under it, Ended releases the widget it
    // began on and taps it when the finger is still over it.
    bool Touch(int touchId, TouchPhase phase, Vec2 point);

    // Detaches every panel and restores the screen and scale defaults (tests).
    void Reset();

private:
    struct Entry {
        Panel* panel;
        Layer layer;
    };
    struct Capture {
        int id;
        Widget* widget;
        std::weak_ptr<const void> alive;
    };

    std::vector<Entry> entries_;  // drawing order, bottom first
    std::vector<Capture> captures_;
    int screenWidth_ = kDesignWidth;
    int screenHeight_ = kDesignHeight;
    float scale_ = 1.0f;
};

}  // namespace arpg::ui
