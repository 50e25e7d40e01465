#pragma once
// The modes of the tip and confirmation dialog.

#include <cstdint>

namespace arpg::screens {

enum class TianChuangEnumType : int32_t {
    None = 0,
    Sell = 1,
    ADT = 2,
    Tips = 3,
    ADCoinAdd = 4,
    EquipSell = 5,
    RongLian = 6,
    Net = 7,  // the connection layer's notices
};

}  // namespace arpg::screens
