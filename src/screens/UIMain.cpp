#include "screens/UIMain.h"

#include <fmt/format.h>

namespace arpg::screens {

void UIMain::ShowPing(int32_t ms) {
    pingText_ = fmt::format("{0}ms", ms);
}

}  // namespace arpg::screens
