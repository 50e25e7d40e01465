/*
 * Ties a widget tree to its panel and turns failed lookups by name into load errors that name the
 * layout. The panel owns the tree, while the root points back at the panel and the panel at its
 * stage, both without owning.
 */
#include "platform/ui/Panel.h"

#include "platform/runtime/LoadError.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/PageController.h"
#include "platform/ui/Stage.h"

namespace arpg::ui {

namespace {

std::string FileLabel(const Widget& scope) {
    const std::string& file = scope.Source();
    return file.empty() ? std::string("(layout built in code)") : file;
}

}  // namespace

Widget& BindWidget(Widget& scope, std::string_view name) {
    if (Widget* w = scope.Find(name)) return *w;
    throw runtime::LoadError(FileLabel(scope) + ": no widget \"" + std::string(name) + "\"");
}

PageController& BindController(Widget& scope, std::string_view name) {
    if (PageController* c = scope.FindController(name)) return *c;
    throw runtime::LoadError(FileLabel(scope) + ": no controller \"" + std::string(name) + "\"");
}

// Reached from Bind<T> when the name exists but the cast to T gives null.
void FailKind(const Widget& scope, std::string_view name, const Widget& found, WidgetKind wanted) {
    throw runtime::LoadError(FileLabel(scope) + ": widget \"" + std::string(name) + "\" is a " +
                             std::string(KindName(found.Kind())) + ", not a " +
                             std::string(KindName(wanted)));
}

std::unique_ptr<Panel> Panel::Load(std::string_view layout) {
    return std::make_unique<Panel>(Layouts::Instantiate(layout));
}

Panel::Panel(std::unique_ptr<Widget> root) : root_(std::move(root)) {
    // A null root becomes an empty container, because the accessors dereference root_ without a
    // test.
    if (!root_) root_ = std::make_unique<Widget>();
    root_->panel_ = this;
}

Panel::~Panel() {
    // stage_ is null while the panel is on no stage.
    if (stage_) stage_->Detach(*this);
}

}  // namespace arpg::ui
