/*
 * Implements the widget tree: children, visibility, lookup by name or path, page controllers and
 * events. Parents own their children and children point back through parent_, so questions about
 * state climb the tree while lookups descend it. Tap and the touch calls share Dispatch, which
 * asks TakesInput first and then climbs towards the root, running handlers on the way. A handler
 * may destroy the tree it runs in, so each widget holds a token_ whose expiry tells a running
 * dispatch, or a finger held by the stage, that the widget is gone.
 */
#include "platform/ui/Widget.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/ui/List.h"
#include "platform/ui/PageController.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Stage.h"

namespace arpg::ui {

namespace {

std::optional<std::size_t> ParseIndex(std::string_view text) {
    std::size_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "12" gives 12, while "12a", "-1", an empty text and a
    // number too large for size_t give nothing.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

std::string_view KindName(WidgetKind kind) {
    switch (kind) {
        case WidgetKind::Container:
            return "container";
        case WidgetKind::Text:
            return "text";
        case WidgetKind::RichText:
            return "richtext";
        case WidgetKind::TextInput:
            return "input";
        case WidgetKind::Button:
            return "button";
        case WidgetKind::List:
            return "list";
        case WidgetKind::Loader:
            return "loader";
        case WidgetKind::ProgressBar:
            return "progress";
        case WidgetKind::Slider:
            return "slider";
        case WidgetKind::Image:
            return "image";
        case WidgetKind::Graph:
            return "graph";
    }
    return "widget";
}

// Others should hold the token weakly; a strong reference would keep it alive past the widget.
Widget::Widget(WidgetKind kind, std::string name)
    : kind_(kind), name_(std::move(name)), token_(std::make_shared<const bool>(true)) {}

Widget::~Widget() = default;

bool Widget::IsShown() const {
    for (const Widget* w = this; w; w = w->parent_) {
        if (!w->visible_ || !w->GateOpen()) return false;
    }
    return true;
}

// The nearest ancestor with a controller of that name decides; the widget's own controllers are
// not asked. A gate on pages 0 and 2 is open at selected index 2 and closed at 1.
bool Widget::GateOpen() const {
    if (!gate_) return true;
    for (const Widget* w = parent_; w; w = w->parent_) {
        for (const auto& c : w->controllers_) {
            if (c->Name() != gate_->controller) continue;
            const auto& pages = gate_->pages;
            return std::find(pages.begin(), pages.end(), c->SelectedIndex()) != pages.end();
        }
    }
    // No such controller above us: the layout loader refuses that, so only a tree
    // built in code gets here; treat the gate as open.
    return true;
}

Widget& Widget::Root() {
    Widget* w = this;
    while (w->parent_)
        w = w->parent_;
    return *w;
}

// The child must not be null. The returned reference survives later additions, since the vector
// moves the owning pointers and not the widgets.
Widget& Widget::AddChild(std::unique_ptr<Widget> child) {
    child->parent_ = this;
    children_.push_back(std::move(child));
    return *children_.back();
}

void Widget::RemoveChildrenFrom(std::size_t index) {
    // Destroys the tail: index 3 of five children removes the last two, and an index past the end
    // does nothing.
    if (index < children_.size())
        children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index), children_.end());
}

// Depth first: a child's whole subtree is searched before its next sibling. Hidden widgets are
// found too.
Widget* Widget::FindOne(std::string_view name) {
    for (auto& child : children_) {
        if (child->name_ == name) return child.get();
        if (child->kind_ == WidgetKind::List) continue;  // rows are their own layouts
        if (Widget* hit = child->FindOne(name)) return hit;
    }
    return nullptr;
}

Widget* Widget::FindStep(std::string_view segment) {
    if (segment.empty()) return nullptr;  // "" would match the first unnamed widget
    if (kind_ == WidgetKind::List) {
        if (auto index = ParseIndex(segment)) {
            // In a list a number is a row index and does not fall back to a name, so index 5 of
            // three rows gives null.
            return *index < children_.size() ? children_[*index].get() : nullptr;
        }
    }
    return FindOne(segment);
}

// For "items/2/buy" this finds "items" anywhere below, takes its row 2 if it is a list, then finds
// "buy" anywhere below that row. The first match of a segment is final, with no return to a later
// namesake. A leading, doubled or trailing slash makes an empty segment and so gives null.
Widget* Widget::Find(std::string_view nameOrPath) {
    Widget* at = this;
    std::size_t start = 0;
    while (at) {
        std::size_t slash = nameOrPath.find('/', start);
        std::string_view segment =
            nameOrPath.substr(start, slash == std::string_view::npos ? slash : slash - start);
        at = at->FindStep(segment);
        if (slash == std::string_view::npos) return at;
        start = slash + 1;
    }
    return nullptr;
}

PageController& Widget::AddController(std::string name, std::vector<std::string> pages, int selected) {
    // Names are not checked for duplicates; lookup returns the one added first.
    controllers_.push_back(std::make_unique<PageController>(std::move(name), std::move(pages), selected));
    return *controllers_.back();
}

PageController* Widget::Controller(std::string_view name) {
    for (auto& c : controllers_) {
        if (c->Name() == name) return c.get();
    }
    return nullptr;
}

PageController* Widget::FindController(std::string_view name) {
    if (PageController* own = Controller(name)) return own;
    for (auto& child : children_) {
        // Rows are skipped as in FindOne, so a row's controllers have to be looked up from the
        // row.
        if (child->kind_ == WidgetKind::List) continue;
        if (PageController* hit = child->FindController(name)) return hit;
    }
    return nullptr;
}

void Widget::SetPageGate(std::string controller, std::vector<int> pages) {
    // A widget has one gate; a second call replaces the first.
    gate_ = std::make_unique<PageGate>(PageGate{std::move(controller), std::move(pages)});
}

void Widget::OnTap(std::function<void()> handler) {
    if (!handler) return;
    handlers_.push_back({EventType::Tap, [h = std::move(handler)](TapEvent&) { h(); }});
}

void Widget::OnTap(std::function<void(TapEvent&)> handler) {
    if (handler) handlers_.push_back({EventType::Tap, std::move(handler)});
}

void Widget::SetOnTap(std::function<void()> handler) {
    // The old tap handlers go even when the new one is empty, which leaves the widget without a
    // tap handler; touch handlers stay.
    std::erase_if(handlers_, [](const Handler& h) { return h.type == EventType::Tap; });
    OnTap(std::move(handler));
}

void Widget::OnTouchBegin(std::function<void(TapEvent&)> handler) {
    if (handler) handlers_.push_back({EventType::TouchBegin, std::move(handler)});
}

void Widget::OnTouchEnd(std::function<void(TapEvent&)> handler) {
    if (handler) handlers_.push_back({EventType::TouchEnd, std::move(handler)});
}

void Widget::ClearHandlers() {
    handlers_.clear();
}

bool Widget::Tap() {
    return Dispatch(EventType::Tap);
}
bool Widget::TouchBegin() {
    return Dispatch(EventType::TouchBegin);
}
bool Widget::TouchEnd() {
    return Dispatch(EventType::TouchEnd);
}

bool Widget::TakesInput() const {
    // Accepting events is asked of this widget alone, while the touchable flag must hold on each
    // ancestor as well.
    if (!IsShown() || !AcceptsEvents()) return false;
    const Widget* root = this;
    for (const Widget* w = this; w; w = w->parent_) {
        if (!w->touchable_) return false;
        root = w;
    }
    const Panel* panel = root->panel_;
    // A tree without a panel, or whose panel is on no stage, has nothing above it that could block
    // it.
    return !(panel && panel->OnStage() && panel->OnStage()->IsBlocked(*panel));
}

// True means the input was accepted, even if no handler was there to run.
bool Widget::Dispatch(EventType type) {
    if (!TakesInput()) return false;

    TapEvent event{type, this, this, false};
    if (type == EventType::Tap) {
        std::weak_ptr<const void> alive = token_;
        OnTapped();  // may switch a page whose change handler closes this screen for good
        // The widget is gone, so no member may be touched from here on; the tap still counts as
        // delivered.
        if (alive.expired()) return true;
    }
    // Stopping the event halts the climb, but the remaining handlers of the current widget still
    // run.
    for (Widget* w = this; w && !event.stopped;) {
        // A handler may destroy the tree it runs in (a screen closing itself for
        // good); the token tells us to stop climbing.
        std::weak_ptr<const void> alive = w->token_;
        event.current = w;
        // Copied because a handler may add or clear handlers, or destroy the widget that holds
        // them.
        std::vector<std::function<void(TapEvent&)>> run;
        for (const auto& h : w->handlers_) {
            if (h.type == type) run.push_back(h.fn);
        }
        for (auto& fn : run) {
            fn(event);
            if (alive.expired()) return true;
        }
        Widget* parent = w->parent_;
        // w is a list's direct child here, so a tap on a button inside a row also reaches the list
        // as a tap on that row, unless a handler stopped it.
        if (type == EventType::Tap && !event.stopped && parent && parent->kind_ == WidgetKind::List) {
            static_cast<List*>(parent)->RowTapped(*w, event);
            if (alive.expired()) return true;
        }
        w = parent;
    }
    return true;
}

const std::string& Widget::Source() const {
    for (const Widget* w = this; w; w = w->parent_) {
        if (!w->source_.empty()) return w->source_;
    }
    // Empty at this point, but a member, so the returned reference stays valid.
    return source_;
}

}  // namespace arpg::ui
