#pragma once
// Draws a sprite on its object. Headless nothing is drawn: the component keeps
// the sprite path, tint, flips, sorting order and the material's float
// parameters ("_Percentage" of the health bars) for the game and tests to read.
// A component; main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace arpg::engine {

// Linear RGBA, each 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    friend bool operator==(const Color&, const Color&) = default;
};

class SpriteRenderer : public Component {
public:
    std::string sprite;  // resource path, "" for none
    Color color;
    bool flipX = false;
    bool flipY = false;
    int32_t sortingOrder = 0;

    void SetMaterialFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
    // 0 for a parameter never set.
    [[nodiscard]] float MaterialFloat(std::string_view name) const {
        auto it = floats_.find(name);
        return it == floats_.end() ? 0.0f : it->second;
    }

private:
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace arpg::engine
