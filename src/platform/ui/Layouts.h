#pragma once
// Layout files: assets/ui/<Package>/<Screen>.json, each the tree of one screen
// or row template. Parsed once and cached; every Instantiate builds a fresh tree.
// Main thread only.
//
// A file is one widget object; the fields of a widget are
//   kind        "container" | "text" | "richtext" | "input" | "button" | "list" |
//               "loader" | "progress" | "slider" | "image" | "graph"   (required)
//   name        the editor name code binds by (default "")
//   position, size, scale   [x, y] in design pixels (defaults [0,0], [0,0], [1,1])
//   alpha       0 … 1 (default 1)
//   color       [r, g, b] or [r, g, b, a] in 0 … 1, or "#rrggbb" (default white)
//   visible, touchable      (default true)
//   controllers [{"name": "c1", "pages": ["a", "b"] or a page count, "selected": 0}]
//   gate        {"controller": "c1", "pages": [0, 2]}: shown only on those pages of
//               the nearest ancestor's controller of that name
//   children    [widget, …]        (containers, buttons and sliders only)
// and by kind
//   text, richtext   text
//   input            text, prompt, maxLength (UTF-16 units, 0 = none)
//   button           title, selected, enabled, mode ("common" | "check" | "radio"),
//                    switchTo {"controller": "c1", "page": 1}
//   list             row: the row template, "Package/Screen" (required)
//   loader           url
//   progress         value, max
//   slider           value, min, max
//   image            fill
// Unknown fields are errors, so a misspelt field fails the load instead of
// silently taking a default.

#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/Widget.h"

namespace arpg::ui {

class Layouts {
public:
    // "Bag/Main" → "assets/ui/Bag/Main.json", the name used in error messages.
    [[nodiscard]] static std::string FileOf(std::string_view layout);

    // Parses the layout and the row templates it names, unless cached. Throws
    // runtime::LoadError naming the file and the JSON path of the fault.
    static void Preload(std::string_view layout);
    // A new tree of the layout; its root's Source() is the file. Throws as Preload.
    [[nodiscard]] static std::unique_ptr<Widget> Instantiate(std::string_view layout);

    // Supplies a layout from memory (generated layouts, tests) in place of its file.
    // Throws runtime::LoadError when the text is not a valid layout.
    static void Register(std::string_view layout, std::string_view json);
    // Forgets every parsed and registered layout.
    static void ClearCache();
};

}  // namespace arpg::ui
