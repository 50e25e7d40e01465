#pragma once
// Base of every config row: a 32-bit id unique in its table and a hook run once
// per row after the whole table has been read. Rows are owned by their table.

#include <cstdint>

namespace arpg::format {

class AbstractEntity {
public:
    virtual ~AbstractEntity() = default;
    virtual void Init() {}

    int32_t Id = 0;
};

}  // namespace arpg::format
