#include "platform/ui/Layouts.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <vector>

#include "platform/engine/Resources.h"
#include "platform/runtime/LoadError.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graph.h"
#include "platform/ui/Image.h"
#include "platform/ui/List.h"
#include "platform/ui/Loader.h"
#include "platform/ui/PageController.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/RichText.h"
#include "platform/ui/RichTextField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextInput.h"

namespace arpg::ui {

namespace {

using Json = nlohmann::json;

// Deeper trees than this are refused: no screen needs them, and a hostile file
// must not exhaust the stack.
constexpr int kMaxDepth = 64;

struct ControllerDef {
    std::string name;
    std::vector<std::string> pages;
    int selected = 0;
};

// One widget as parsed from a file; Build turns it into live widgets.
struct WidgetDef {
    WidgetKind kind = WidgetKind::Container;
    std::string name;
    Vec2 position;
    Vec2 size;
    Vec2 scale{1.0f, 1.0f};
    float alpha = 1.0f;
    Color color;
    bool visible = true;
    bool touchable = true;
    std::vector<ControllerDef> controllers;
    bool gated = false;
    std::string gateController;
    std::vector<int> gatePages;
    std::string text;
    std::string prompt;
    std::size_t maxLength = 0;
    std::string title;
    bool selected = false;
    bool enabled = true;
    ButtonMode mode = ButtonMode::Common;
    std::string switchController;
    int switchPage = -1;
    std::string row;
    std::string url;
    double value = 0.0;
    double min = 0.0;
    double max = 100.0;
    float fill = 1.0f;
    std::vector<WidgetDef> children;
};

struct Cache {
    std::map<std::string, std::shared_ptr<const WidgetDef>, std::less<>> parsed;
    std::set<std::string, std::less<>> loading;  // layouts being parsed, to catch template cycles
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

std::shared_ptr<const WidgetDef> LoadDef(std::string_view layout);

using Scopes = std::vector<std::vector<std::pair<std::string, int>>>;

// Parses one file; `file` and the JSON pointer of each value go into every error.
class Parser {
public:
    explicit Parser(std::string file) : file_(std::move(file)) {}

    WidgetDef ParseRoot(const Json& root) {
        Scopes scopes;
        return ParseWidget(root, "", 0, scopes);
    }

private:
    [[noreturn]] void Fail(const std::string& pointer, const std::string& problem) const {
        throw runtime::LoadError(file_ + ": " + (pointer.empty() ? "/" : pointer) + ": " + problem);
    }

    float Number(const Json& j, const std::string& at) const {
        if (!j.is_number()) Fail(at, "expected a number");
        double v = j.get<double>();
        if (!std::isfinite(v)) Fail(at, "expected a finite number");
        return static_cast<float>(v);
    }

    double Real(const Json& j, const std::string& at) const {
        if (!j.is_number()) Fail(at, "expected a number");
        double v = j.get<double>();
        if (!std::isfinite(v)) Fail(at, "expected a finite number");
        return v;
    }

    int Integer(const Json& j, const std::string& at, int lo, int hi) const {
        if (!j.is_number_integer()) Fail(at, "expected an integer");
        auto v = j.get<int64_t>();
        if (v < lo || v > hi) Fail(at, "out of range");
        return static_cast<int>(v);
    }

    bool Bool(const Json& j, const std::string& at) const {
        if (!j.is_boolean()) Fail(at, "expected true or false");
        return j.get<bool>();
    }

    std::string Text(const Json& j, const std::string& at) const {
        if (!j.is_string()) Fail(at, "expected a string");
        return j.get<std::string>();
    }

    Vec2 Pair(const Json& j, const std::string& at) const {
        if (!j.is_array() || j.size() != 2) Fail(at, "expected [x, y]");
        return {Number(j[0], at + "/0"), Number(j[1], at + "/1")};
    }

    Color Colour(const Json& j, const std::string& at) const {
        if (j.is_string()) {
            auto c = ParseHexColor(j.get<std::string>());
            if (!c) Fail(at, "expected a colour \"#rrggbb\"");
            return *c;
        }
        if (!j.is_array() || (j.size() != 3 && j.size() != 4)) Fail(at, "expected [r, g, b] or [r, g, b, a]");
        float parts[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        for (std::size_t i = 0; i < j.size(); ++i)
            parts[i] = Number(j[i], at + "/" + std::to_string(i));
        return {parts[0], parts[1], parts[2], parts[3]};
    }

    static std::optional<WidgetKind> KindOf(std::string_view name) {
        for (WidgetKind k :
             {WidgetKind::Container, WidgetKind::Text, WidgetKind::RichText, WidgetKind::TextInput,
              WidgetKind::Button, WidgetKind::List, WidgetKind::Loader, WidgetKind::ProgressBar,
              WidgetKind::Slider, WidgetKind::Image, WidgetKind::Graph}) {
            if (KindName(k) == name) return k;
        }
        return std::nullopt;
    }

    static std::vector<std::string_view> FieldsOf(WidgetKind kind) {
        switch (kind) {
            case WidgetKind::Text:
            case WidgetKind::RichText:
                return {"text"};
            case WidgetKind::TextInput:
                return {"text", "prompt", "maxLength"};
            case WidgetKind::Button:
                return {"title", "selected", "enabled", "mode", "switchTo", "children"};
            case WidgetKind::List:
                return {"row"};
            case WidgetKind::Loader:
                return {"url"};
            case WidgetKind::ProgressBar:
                return {"value", "max"};
            case WidgetKind::Slider:
                return {"value", "min", "max", "children"};
            case WidgetKind::Image:
                return {"fill"};
            case WidgetKind::Container:
                return {"children"};
            case WidgetKind::Graph:
                return {};
        }
        return {};
    }

    // `scopes` holds the controllers (name, page count) of every ancestor,
    // innermost last, so gates and page switches are checked against what is
    // really above them.
    static bool ControllerAbove(const Scopes& scopes, const std::string& name, int* pageCount) {
        for (auto it = scopes.rbegin(); it != scopes.rend(); ++it) {
            for (const auto& [ctrl, pages] : *it) {
                if (ctrl == name) {
                    *pageCount = pages;
                    return true;
                }
            }
        }
        return false;
    }

    WidgetDef ParseWidget(const Json& j, const std::string& at, int depth, Scopes& scopes) {
        if (depth > kMaxDepth) Fail(at, "widgets nested too deeply");
        if (!j.is_object()) Fail(at, "expected a widget object");
        WidgetDef s;
        auto kindIt = j.find("kind");
        if (kindIt == j.end()) Fail(at, "missing \"kind\"");
        std::string kindName = Text(*kindIt, at + "/kind");
        auto kind = KindOf(kindName);
        if (!kind) Fail(at + "/kind", "unknown widget kind \"" + kindName + "\"");
        s.kind = *kind;

        static const std::vector<std::string_view> common = {
            "kind",  "name",    "position",  "size",        "scale", "alpha",
            "color", "visible", "touchable", "controllers", "gate"};
        const auto own = FieldsOf(s.kind);
        for (const auto& item : j.items()) {
            const std::string& key = item.key();
            bool known = std::find(common.begin(), common.end(), key) != common.end() ||
                         std::find(own.begin(), own.end(), key) != own.end();
            if (!known) Fail(at + "/" + key, "unknown field for a " + kindName);
        }

        auto field = [&](std::string_view key) -> const Json* {
            auto it = j.find(key);
            return it == j.end() ? nullptr : &*it;
        };
        auto path = [&](std::string_view key) { return at + "/" + std::string(key); };

        if (auto* v = field("name")) s.name = Text(*v, path("name"));
        if (auto* v = field("position")) s.position = Pair(*v, path("position"));
        if (auto* v = field("size")) s.size = Pair(*v, path("size"));
        if (auto* v = field("scale")) s.scale = Pair(*v, path("scale"));
        if (auto* v = field("alpha")) s.alpha = Number(*v, path("alpha"));
        if (auto* v = field("color")) s.color = Colour(*v, path("color"));
        if (auto* v = field("visible")) s.visible = Bool(*v, path("visible"));
        if (auto* v = field("touchable")) s.touchable = Bool(*v, path("touchable"));

        if (auto* v = field("gate")) {
            std::string g = path("gate");
            if (!v->is_object()) Fail(g, "expected {\"controller\": …, \"pages\": […]}");
            auto c = v->find("controller");
            auto p = v->find("pages");
            if (c == v->end() || p == v->end()) Fail(g, "needs \"controller\" and \"pages\"");
            s.gated = true;
            s.gateController = Text(*c, g + "/controller");
            int pageCount = 0;
            if (!ControllerAbove(scopes, s.gateController, &pageCount)) {
                Fail(g + "/controller", "no controller \"" + s.gateController + "\" above this widget");
            }
            if (!p->is_array()) Fail(g + "/pages", "expected an array of page indexes");
            for (std::size_t i = 0; i < p->size(); ++i) {
                s.gatePages.push_back(Integer((*p)[i], g + "/pages/" + std::to_string(i), 0, pageCount - 1));
            }
        }

        if (auto* v = field("controllers")) {
            std::string c = path("controllers");
            if (!v->is_array()) Fail(c, "expected an array");
            for (std::size_t i = 0; i < v->size(); ++i) {
                const Json& cj = (*v)[i];
                std::string ci = c + "/" + std::to_string(i);
                if (!cj.is_object()) Fail(ci, "expected a controller object");
                for (const auto& item : cj.items()) {
                    if (item.key() != "name" && item.key() != "pages" && item.key() != "selected") {
                        Fail(ci + "/" + item.key(), "unknown field for a controller");
                    }
                }
                ControllerDef def;
                auto name = cj.find("name");
                auto pages = cj.find("pages");
                if (name == cj.end() || pages == cj.end()) Fail(ci, "needs \"name\" and \"pages\"");
                def.name = Text(*name, ci + "/name");
                if (pages->is_number_integer()) {
                    int count = Integer(*pages, ci + "/pages", 1, 1000);
                    for (int p = 0; p < count; ++p)
                        def.pages.push_back(std::to_string(p));
                } else if (pages->is_array() && !pages->empty()) {
                    for (std::size_t p = 0; p < pages->size(); ++p) {
                        def.pages.push_back(Text((*pages)[p], ci + "/pages/" + std::to_string(p)));
                    }
                } else {
                    Fail(ci + "/pages", "expected a page count or a non-empty array of page names");
                }
                if (auto sel = cj.find("selected"); sel != cj.end()) {
                    def.selected = Integer(*sel, ci + "/selected", 0, static_cast<int>(def.pages.size()) - 1);
                }
                s.controllers.push_back(std::move(def));
            }
        }

        switch (s.kind) {
            case WidgetKind::Text:
            case WidgetKind::RichText:
                if (auto* v = field("text")) s.text = Text(*v, path("text"));
                break;
            case WidgetKind::TextInput:
                if (auto* v = field("text")) s.text = Text(*v, path("text"));
                if (auto* v = field("prompt")) s.prompt = Text(*v, path("prompt"));
                if (auto* v = field("maxLength")) {
                    s.maxLength = static_cast<std::size_t>(Integer(*v, path("maxLength"), 0, 1 << 20));
                }
                break;
            case WidgetKind::Button:
                if (auto* v = field("title")) s.title = Text(*v, path("title"));
                if (auto* v = field("selected")) s.selected = Bool(*v, path("selected"));
                if (auto* v = field("enabled")) s.enabled = Bool(*v, path("enabled"));
                if (auto* v = field("mode")) {
                    std::string m = Text(*v, path("mode"));
                    if (m == "common") {
                        s.mode = ButtonMode::Common;
                    } else if (m == "check") {
                        s.mode = ButtonMode::Check;
                    } else if (m == "radio") {
                        s.mode = ButtonMode::Radio;
                    } else {
                        Fail(path("mode"), "expected \"common\", \"check\" or \"radio\"");
                    }
                }
                if (auto* v = field("switchTo")) {
                    std::string sw = path("switchTo");
                    if (!v->is_object()) Fail(sw, "expected {\"controller\": …, \"page\": …}");
                    auto c = v->find("controller");
                    auto p = v->find("page");
                    if (c == v->end() || p == v->end()) Fail(sw, "needs \"controller\" and \"page\"");
                    s.switchController = Text(*c, sw + "/controller");
                    int pageCount = 0;
                    if (!ControllerAbove(scopes, s.switchController, &pageCount)) {
                        Fail(sw + "/controller",
                             "no controller \"" + s.switchController + "\" above this button");
                    }
                    s.switchPage = Integer(*p, sw + "/page", 0, pageCount - 1);
                }
                break;
            case WidgetKind::List: {
                auto* v = field("row");
                if (!v) Fail(at, "a list needs \"row\", its row template");
                s.row = Text(*v, path("row"));
                try {
                    LoadDef(s.row);
                } catch (const runtime::LoadError& e) {
                    Fail(path("row"), std::string("row template: ") + e.what());
                }
                break;
            }
            case WidgetKind::Loader:
                if (auto* v = field("url")) s.url = Text(*v, path("url"));
                break;
            case WidgetKind::ProgressBar:
                if (auto* v = field("value")) s.value = Real(*v, path("value"));
                if (auto* v = field("max")) s.max = Real(*v, path("max"));
                break;
            case WidgetKind::Slider:
                if (auto* v = field("value")) s.value = Real(*v, path("value"));
                if (auto* v = field("min")) s.min = Real(*v, path("min"));
                if (auto* v = field("max")) s.max = Real(*v, path("max"));
                if (s.min > s.max) Fail(path("min"), "greater than max");
                break;
            case WidgetKind::Image:
                if (auto* v = field("fill")) s.fill = Number(*v, path("fill"));
                break;
            case WidgetKind::Container:
            case WidgetKind::Graph:
                break;
        }

        if (auto* v = field("children")) {
            std::string c = path("children");
            if (!v->is_array()) Fail(c, "expected an array of widgets");
            std::vector<std::pair<std::string, int>> scope;
            for (const auto& ctrl : s.controllers) {
                scope.emplace_back(ctrl.name, static_cast<int>(ctrl.pages.size()));
            }
            scopes.push_back(std::move(scope));
            for (std::size_t i = 0; i < v->size(); ++i) {
                s.children.push_back(ParseWidget((*v)[i], c + "/" + std::to_string(i), depth + 1, scopes));
            }
            scopes.pop_back();
        }
        return s;
    }

    std::string file_;
};

std::shared_ptr<const WidgetDef> ParseText(std::string_view layout, std::string_view text) {
    const std::string file = Layouts::FileOf(layout);
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::exception& e) {
        // nlohmann's messages carry the byte offset of the fault.
        throw runtime::LoadError(file + ": malformed JSON: " + e.what());
    }
    return std::make_shared<const WidgetDef>(Parser(file).ParseRoot(root));
}

std::shared_ptr<const WidgetDef> LoadDef(std::string_view layout) {
    Cache& cache = TheCache();
    if (auto it = cache.parsed.find(layout); it != cache.parsed.end()) return it->second;
    const std::string file = Layouts::FileOf(layout);
    if (layout.empty()) throw runtime::LoadError("layout with an empty name");
    if (cache.loading.contains(layout)) {
        throw runtime::LoadError(file + ": the layout contains itself through its row templates");
    }
    auto text = engine::Resources::ReadText("ui/" + std::string(layout) + ".json");
    if (!text) throw runtime::LoadError(file + ": no such layout");
    cache.loading.insert(std::string(layout));
    std::shared_ptr<const WidgetDef> def;
    try {
        def = ParseText(layout, *text);
    } catch (...) {
        cache.loading.erase(cache.loading.find(layout));
        throw;
    }
    cache.loading.erase(cache.loading.find(layout));
    cache.parsed.emplace(std::string(layout), def);
    return def;
}

std::unique_ptr<Widget> Make(WidgetKind kind) {
    switch (kind) {
        case WidgetKind::Container:
            return std::make_unique<Widget>();
        case WidgetKind::Text:
            return std::make_unique<TextField>();
        case WidgetKind::RichText:
            return std::make_unique<RichTextField>();
        case WidgetKind::TextInput:
            return std::make_unique<TextInput>();
        case WidgetKind::Button:
            return std::make_unique<Button>();
        case WidgetKind::List:
            return std::make_unique<List>();
        case WidgetKind::Loader:
            return std::make_unique<Loader>();
        case WidgetKind::ProgressBar:
            return std::make_unique<ProgressBar>();
        case WidgetKind::Slider:
            return std::make_unique<Slider>();
        case WidgetKind::Image:
            return std::make_unique<Image>();
        case WidgetKind::Graph:
            return std::make_unique<Graph>();
    }
    return std::make_unique<Widget>();
}

std::unique_ptr<Widget> Build(const WidgetDef& s) {
    std::unique_ptr<Widget> w = Make(s.kind);
    w->SetName(s.name);
    w->SetPosition(s.position);
    w->SetSize(s.size);
    w->SetScale(s.scale);
    w->SetAlpha(s.alpha);
    w->SetColor(s.color);
    w->SetVisible(s.visible);
    w->SetTouchable(s.touchable);
    for (const auto& c : s.controllers)
        w->AddController(c.name, c.pages, c.selected);
    if (s.gated) w->SetPageGate(s.gateController, s.gatePages);
    switch (s.kind) {
        case WidgetKind::Text:
        case WidgetKind::RichText:
            static_cast<TextField&>(*w).SetText(s.text);
            break;
        case WidgetKind::TextInput: {
            auto& input = static_cast<TextInput&>(*w);
            input.SetText(s.text);
            input.SetPrompt(s.prompt);
            input.SetMaxLength(s.maxLength);
            break;
        }
        case WidgetKind::Button: {
            auto& button = static_cast<Button&>(*w);
            button.SetTitle(s.title);
            button.SetSelected(s.selected);
            button.SetEnabled(s.enabled);
            button.SetMode(s.mode);
            if (!s.switchController.empty()) button.SetPageSwitch(s.switchController, s.switchPage);
            break;
        }
        case WidgetKind::List:
            static_cast<List&>(*w).SetRowTemplate(s.row);
            break;
        case WidgetKind::Loader:
            static_cast<Loader&>(*w).SetUrl(s.url);
            break;
        case WidgetKind::ProgressBar: {
            auto& bar = static_cast<ProgressBar&>(*w);
            bar.SetMax(s.max);
            bar.SetValue(s.value);
            break;
        }
        case WidgetKind::Slider: {
            auto& slider = static_cast<Slider&>(*w);
            slider.SetRange(s.min, s.max);
            slider.SetValue(s.value);
            break;
        }
        case WidgetKind::Image:
            static_cast<Image&>(*w).SetFill(s.fill);
            break;
        case WidgetKind::Container:
        case WidgetKind::Graph:
            break;
    }
    for (const auto& child : s.children)
        w->AddChild(Build(child));
    return w;
}

}  // namespace

std::string Layouts::FileOf(std::string_view layout) {
    return "assets/ui/" + std::string(layout) + ".json";
}

void Layouts::Preload(std::string_view layout) {
    (void)LoadDef(layout);
}

std::unique_ptr<Widget> Layouts::Instantiate(std::string_view layout) {
    auto def = LoadDef(layout);
    std::unique_ptr<Widget> root = Build(*def);
    root->SetSource(FileOf(layout));
    return root;
}

void Layouts::Register(std::string_view layout, std::string_view json) {
    if (layout.empty()) throw runtime::LoadError("layout with an empty name");
    Cache& cache = TheCache();
    cache.loading.insert(std::string(layout));
    std::shared_ptr<const WidgetDef> def;
    try {
        def = ParseText(layout, json);
    } catch (...) {
        cache.loading.erase(cache.loading.find(layout));
        throw;
    }
    cache.loading.erase(cache.loading.find(layout));
    cache.parsed.insert_or_assign(std::string(layout), std::move(def));
}

void Layouts::ClearCache() {
    TheCache().parsed.clear();
    TheCache().loading.clear();
}

}  // namespace arpg::ui
