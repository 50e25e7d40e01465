/*
 * Writes a piece's name with its quality in brackets and colours the text by the same quality.
 */
#include "screens/ScreenTexts.h"

#include <string>

#include "gamedata/EquipTables.h"
#include "model/SysBasicCfg.h"
#include "platform/ui/TextField.h"
#include "screens/HeldItems.h"

namespace arpg::screens {

void ShowQualityName(ui::TextField& text, const gamedata::equipCfgEntity& row) {
    const auto& names = model::SysBasicCfg::PingZhiName;
    auto name = names.find(row.getQuality());
    // A quality missing from the table leaves the brackets empty, as in "name()".
    text.SetText(row.name + "(" + (name == names.end() ? std::string() : name->second) + ")");
    text.SetColor(QualityColour(row.getQuality()));
}

}  // namespace arpg::screens
