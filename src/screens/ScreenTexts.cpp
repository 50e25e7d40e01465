#include "screens/ScreenTexts.h"

#include <string>

#include "gamedata/EquipTables.h"
#include "model/SysBasicCfg.h"
#include "platform/ui/TextField.h"

namespace arpg::screens {

void ShowQualityName(ui::TextField& text, const gamedata::equipCfgEntity& row) {
    const auto& names = model::SysBasicCfg::PingZhiName;
    auto name = names.find(row.getQuality());
    text.SetText(row.name + "(" + (name == names.end() ? std::string() : name->second) + ")");
    const auto& colours = model::SysBasicCfg::PingZhiColorDic;
    auto colour = colours.find(row.getQuality());
    const model::RgbaColor c = colour == colours.end() ? model::RgbaColor{} : colour->second;
    text.SetColor({c.r, c.g, c.b, c.a});
}

}  // namespace arpg::screens
