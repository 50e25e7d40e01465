#pragma once
// The binding step's check of a list's row template: one row is made from the template
// and viewed as the list's renderer would, so a template that lacks a name fails while
// the screen binds, naming the screen, and never later inside a reply handler.

#include <string>
#include <string_view>

#include "platform/runtime/LoadError.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/List.h"

namespace arpg::screens {

template <typename Make>
void CheckRowTemplate(std::string_view screen, const ui::List& list, Make make) {
    try {
        auto probe = ui::Layouts::Instantiate(list.RowTemplate());
        (void)make(*probe);
    } catch (const runtime::LoadError& e) {
        throw runtime::LoadError(std::string(screen) + ": " + e.what());
    }
}

}  // namespace arpg::screens
