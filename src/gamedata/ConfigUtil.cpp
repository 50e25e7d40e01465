/*
 * Answers whether a typed reference names an existing row by asking the item, equipment, award
 * group and monster table singletons. A drop entry enters through checkDropItem, which leads
 * either to the group check or to check, where the item type picks the table.
 */
#include "gamedata/ConfigUtil.h"

#include "gamedata/EquipTables.h"
#include "gamedata/ItemTables.h"
#include "gamedata/MonsterCfgDBModel.h"
#include "model/GameUtil.h"
#include "platform/runtime/Log.h"

namespace arpg::gamedata {

bool ConfigUtil::check(int32_t itemType, int32_t itemId) {
    if (itemType <= 0) return false;  // no kind; also keeps the ×10000 below in range
    // Types 3 and 30000 both give 3 here, so either form reaches the same case.
    switch (model::GameUtil::convertToStandardItemType(itemType) / 10000) {
        case 1:  // player attribute
        case 2:  // role
        case 5:  // skill
            return true;
        case 3:
            if (itemCfgDBModel::Instance().Get(itemId)) return true;
            runtime::LogError("item config not found, itemId: {0}", itemId);
            return false;
        case 4:
            if (equipCfgDBModel::Instance().Get(itemId)) return true;
            runtime::LogError("equip config not found, itemId: {0}", itemId);
            return false;
        default:
            // A type outside the five kinds fails without a log line.
            return false;
    }
}

bool ConfigUtil::checkAwardGroup(int32_t awardGroupId) {
    if (AwardGroupCfgDBModel::Instance().Get(awardGroupId)) return true;
    runtime::LogError("award group drop config not found, groupId：{0}", awardGroupId);
    return false;
}

bool ConfigUtil::checkMonster(int32_t monsterId) {
    if (MonsterCfgDBModel::Instance().Get(monsterId)) return true;
    runtime::LogError("monster config not found, dropId：{0}", monsterId);
    return false;
}

bool ConfigUtil::checkDropItem(const model::DropItems::Item& item) {
    // An entry with type 12 and id 0 asks for award group 12.
    if (item.id == 0) return checkAwardGroup(item.type);
    return check(item.type, item.id);
}

}  // namespace arpg::gamedata
