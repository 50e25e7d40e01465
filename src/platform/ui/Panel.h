#pragma once
// One loaded layout of a screen or popup: owns its widget tree, shows and hides
// it, and binds widgets by editor name. Owned by the screen that loaded it; while
// attached to a stage it is drawn and tapped there. Main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/Fwd.h"
#include "platform/ui/Widget.h"

namespace arpg::ui {

// Looks a widget up below `scope` (Widget::Find) as the kind T. A missing name or
// another kind throws runtime::LoadError naming the scope's layout file:
//   assets/ui/Bag/Main.json: no widget "btnClose"
//   assets/ui/Bag/Main.json: widget "btnClose" is a text, not a button
[[nodiscard]] Widget& BindWidget(Widget& scope, std::string_view name);
[[nodiscard]] PageController& BindController(Widget& scope, std::string_view name);
[[noreturn]] void FailKind(const Widget& scope, std::string_view name, const Widget& found,
                           WidgetKind wanted);

template <typename T>
[[nodiscard]] T& Bind(Widget& scope, std::string_view name) {
    Widget& w = BindWidget(scope, name);
    T* typed = w.As<T>();
    if (!typed) FailKind(scope, name, w, T::kKind);
    return *typed;
}

class Panel {
public:
    // Loads "Package/Screen"; throws runtime::LoadError (Layouts). Starts shown,
    // as the layout says, and on no stage.
    [[nodiscard]] static std::unique_ptr<Panel> Load(std::string_view layout);
    // Takes a tree built in code.
    explicit Panel(std::unique_ptr<Widget> root);
    ~Panel();
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

    [[nodiscard]] Widget& Root() { return *root_; }
    [[nodiscard]] const std::string& File() const { return root_->Source(); }
    // The name scripts and tests reach the panel by (Stage::FindPanel): its screen's
    // name when one set it, else the root widget's editor name.
    [[nodiscard]] const std::string& Name() const { return name_.empty() ? root_->Name() : name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    [[nodiscard]] Widget& Bind(std::string_view name) { return BindWidget(*root_, name); }
    template <typename T>
    [[nodiscard]] T& Bind(std::string_view name) {
        return ui::Bind<T>(*root_, name);
    }
    [[nodiscard]] PageController& Controller(std::string_view name) { return BindController(*root_, name); }

    void Show() { root_->SetVisible(true); }
    void Hide() { root_->SetVisible(false); }
    [[nodiscard]] bool IsShown() const { return root_->Visible(); }

    // A shown modal panel takes every tap aimed at the panels below it.
    [[nodiscard]] bool Modal() const { return modal_; }
    void SetModal(bool modal) { modal_ = modal; }

    [[nodiscard]] Stage* OnStage() const { return stage_; }

private:
    friend class Stage;
    std::unique_ptr<Widget> root_;
    std::string name_;
    Stage* stage_ = nullptr;
    bool modal_ = false;
};

}  // namespace arpg::ui
