#pragma once
// The node of every widget tree: name, placement, colour, visibility, children,
// page controllers and the tap and touch handlers. A tree is owned by the panel
// (or list row) that loaded it; main thread only.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Fwd.h"
#include "platform/ui/Geometry.h"

namespace arpg::ui {

enum class WidgetKind {
    Container,
    Text,
    RichText,
    TextInput,
    Button,
    List,
    Loader,
    ProgressBar,
    Slider,
    Image,
    Graph
};

// "container", "text", … as written in layout files and error messages.
[[nodiscard]] std::string_view KindName(WidgetKind kind);

enum class EventType { Tap, TouchBegin, TouchEnd };

// Passed to handlers while an event climbs from the widget that was hit to the root.
struct TapEvent {
    EventType type = EventType::Tap;
    Widget* target = nullptr;   // the widget that was tapped or touched
    Widget* current = nullptr;  // the widget whose handlers run now
    bool stopped = false;
    // Keeps the event from reaching the ancestors (and the list holding the row).
    void StopPropagation() { stopped = true; }
};

class Widget {
public:
    static constexpr WidgetKind kKind = WidgetKind::Container;
    // Every widget can be bound as a plain container.
    static constexpr bool Accepts(WidgetKind) { return true; }

    explicit Widget(WidgetKind kind = WidgetKind::Container, std::string name = {});
    virtual ~Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    [[nodiscard]] WidgetKind Kind() const { return kind_; }
    [[nodiscard]] const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Placement in design pixels relative to the parent's top-left corner; the
    // scale applies to this widget and its children.
    [[nodiscard]] Vec2 Position() const { return position_; }
    void SetPosition(Vec2 position) { position_ = position; }
    [[nodiscard]] Vec2 Size() const { return size_; }
    void SetSize(Vec2 size) { size_ = size; }
    [[nodiscard]] Vec2 Scale() const { return scale_; }
    void SetScale(Vec2 scale) { scale_ = scale; }
    [[nodiscard]] float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha; }
    // The tint of images and graphs, the text colour of text fields.
    [[nodiscard]] Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }

    [[nodiscard]] bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    [[nodiscard]] bool Touchable() const { return touchable_; }
    void SetTouchable(bool touchable) { touchable_ = touchable; }
    // Visible itself, every ancestor visible, and every page gate on the way open.
    [[nodiscard]] bool IsShown() const;

    [[nodiscard]] Widget* Parent() const { return parent_; }
    [[nodiscard]] Widget& Root();
    [[nodiscard]] std::size_t ChildCount() const { return children_.size(); }
    [[nodiscard]] Widget& ChildAt(std::size_t index) const { return *children_.at(index); }
    Widget& AddChild(std::unique_ptr<Widget> child);
    template <typename T, typename... Args>
    T& Add(Args&&... args) {
        return static_cast<T&>(AddChild(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    // Drops the children from `index` on (list rows use it).
    void RemoveChildrenFrom(std::size_t index);

    // Depth-first in document order, not into the rows of lists. "a/b" finds b
    // below a; a number after a list picks that row ("servers/3/label").
    [[nodiscard]] Widget* Find(std::string_view nameOrPath);
    template <typename T>
    [[nodiscard]] T* FindAs(std::string_view nameOrPath) {
        Widget* w = Find(nameOrPath);
        return w ? w->As<T>() : nullptr;
    }
    template <typename T>
    [[nodiscard]] T* As() {
        return T::Accepts(kind_) ? static_cast<T*>(this) : nullptr;
    }

    // Page controllers belong to containers; pages are named, selection starts at `selected`.
    PageController& AddController(std::string name, std::vector<std::string> pages, int selected = 0);
    [[nodiscard]] PageController* Controller(std::string_view name);
    // This widget's controller of that name, else the first in its subtree (not in list rows).
    [[nodiscard]] PageController* FindController(std::string_view name);
    // Shows this widget only while the named controller of the nearest ancestor
    // that has one is on one of `pages`.
    void SetPageGate(std::string controller, std::vector<int> pages);

    // Handlers run in the order they were added; an event climbs to the root.
    void OnTap(std::function<void()> handler);
    void OnTap(std::function<void(TapEvent&)> handler);
    // Replaces every tap handler of this widget (renderers that run again over kept rows).
    void SetOnTap(std::function<void()> handler);
    void OnTouchBegin(std::function<void(TapEvent&)> handler);
    void OnTouchEnd(std::function<void(TapEvent&)> handler);
    void ClearHandlers();

    // What a user's tap or touch does. Nothing happens, and false comes back, when
    // the widget is not shown, not touchable (itself or an ancestor), refuses taps
    // (a disabled button) or lies under a shown modal panel.
    bool Tap();
    bool TouchBegin();
    bool TouchEnd();
    // Whether a user's tap, touch, typing or drag would reach this widget now.
    [[nodiscard]] bool TakesInput() const;

    // The layout file this tree was loaded from (nearest ancestor that has one).
    [[nodiscard]] const std::string& Source() const;
    void SetSource(std::string file) { source_ = std::move(file); }

    // Expires when the widget is destroyed, so tweens and deferred callbacks can
    // tell that their widget is gone.
    [[nodiscard]] std::weak_ptr<const void> LifeToken() const { return token_; }

    // The text of text fields, inputs and rich text (markup kept), the title of buttons.
    [[nodiscard]] virtual const std::string* TextOrNull() const { return nullptr; }

protected:
    // Whether a user event may reach this widget at all (a disabled button refuses).
    [[nodiscard]] virtual bool AcceptsEvents() const { return true; }
    // The kind's own reaction to being tapped, before any handler runs.
    virtual void OnTapped() {}

private:
    friend class Panel;
    friend class List;

    struct Handler {
        EventType type;
        std::function<void(TapEvent&)> fn;
    };
    struct PageGate {
        std::string controller;
        std::vector<int> pages;
    };

    bool Dispatch(EventType type);
    [[nodiscard]] bool GateOpen() const;
    [[nodiscard]] Widget* FindOne(std::string_view name);
    [[nodiscard]] Widget* FindStep(std::string_view segment);

    WidgetKind kind_;
    std::string name_;
    Vec2 position_;
    Vec2 size_;
    Vec2 scale_{1.0f, 1.0f};
    float alpha_ = 1.0f;
    Color color_;
    bool visible_ = true;
    bool touchable_ = true;
    Widget* parent_ = nullptr;
    Panel* panel_ = nullptr;  // set on the root of a panel's tree only
    std::vector<std::unique_ptr<Widget>> children_;
    std::vector<std::unique_ptr<PageController>> controllers_;
    std::unique_ptr<PageGate> gate_;
    std::vector<Handler> handlers_;
    std::string source_;
    std::shared_ptr<const bool> token_;
};

}  // namespace arpg::ui
