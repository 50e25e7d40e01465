#pragma once
// An attribute list carried from the battle builders into a RoleInfo: (id, value) pairs in the
// order they were built, repeats allowed. A plain value; main thread.

#include <cstdint>
#include <vector>

namespace arpg::model {

class Attr {
public:
    Attr() = default;
    Attr(int32_t id, int64_t value) : attrId(id), attrValue(value) {}

    void setAttrId(int32_t id) { attrId = id; }
    void setAttrValue(int64_t value) { attrValue = value; }

    int32_t attrId = 0;
    int64_t attrValue = 0;
};

class AttrInfo {
public:
    void addAttribute(Attr attr) { Attrs.push_back(attr); }

    std::vector<Attr> Attrs;
};

}  // namespace arpg::model
