#pragma once
// The hub of the game scene: battle display, ping, experience per minute and the
// once-a-second tick. A scene singleton; main thread only.

#include <cstdint>
#include <string>

#include "framework/Singleton.h"

namespace arpg::screens {

class UIMain : public framework::Singleton<UIMain> {
public:
    // The ping text, "{0}ms".
    void ShowPing(int32_t ms);

    [[nodiscard]] const std::string& PingText() const { return pingText_; }

private:
    std::string pingText_;
};

}  // namespace arpg::screens
