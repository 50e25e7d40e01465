// The refining tab of the cultivation screen.

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <utility>

#include "framework/MessageExtension.h"
#include "gamedata/EquipTables.h"
#include "model/EquipUtil.h"
#include "model/GameUtil.h"
#include "model/SysBasicCfg.h"
#include "model/UserData.h"
#include "net/EquipRequests.h"
#include "platform/ui/Button.h"
#include "platform/ui/List.h"
#include "platform/ui/Loader.h"
#include "platform/ui/PageController.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextField.h"
#include "screens/HeldItems.h"
#include "screens/UIHelpInfoPanel.h"
#include "screens/UIXiLianPoolPanel.h"
#include "screens/UIXiuXing.h"

namespace arpg::screens {

namespace {

using model::SysBasicCfg;

// Equipment parts run from 1 to 10, so 11 serves both as the number of filter buttons and as the
// select_equipPart value that lets every part through.
constexpr int32_t kAllParts = 11;
constexpr int32_t kHelpId = 6;
// Starts with a comma because it is appended straight after the stones-used sentence, both for an
// empty selection and for a piece that does not yet return its stones.
constexpr const char* kStoneReturnNote = ",洗练属性有3条达到红色品质时,回收和熔炼时可返还全部洗练石";

// The filter buttons of the bag view, by controller index (part − 1; the last is "all").
constexpr const char* kFilterButtons[kAllParts] = {"头盔按钮", "戒子按钮", "腰带按钮", "衣服按钮",
                                                   "武器按钮", "副手按钮", "裤子按钮", "鞋子按钮",
                                                   "手套按钮", "项链按钮", "所有按钮"};

}  // namespace

// Looks up the tab's widgets and keeps pointers to them. FlushXiLian and FlushBagData use those
// pointers with no check beyond IsBound(), so this has to run before either draws. The tap
// handlers capture this, so the screen must outlive its widgets.
void UIXiuXing::BindXiLian(PanelBinder& binder) {
    binder.OnTap("n15/问好", [] {
        if (auto* help = UIHelpInfoPanel::Instance()) help->OpenPanel(kHelpId);
    });
    binder.OnTap("n15/详情按钮", [this] { ShowXiLianPoolPanle(); });
    ui::Widget& area = binder.Bind("洗练装备烂");
    equipPartSelectedController = &ui::BindController(area, "c1");
    ui::BindWidget(area, "换页面按钮").OnTap([this] { ChangeXiLianBag(); });
    _list = &ui::Bind<ui::List>(area, "背包栏");
    bags.Attach(*_list, [](int32_t index, ui::Widget& row) {
        UIEquipIcon icon(row, index);
        icon.SetEquipIconType(EquipIconType::XiLianBag);
        return icon;
    });
    ui::Widget& filters = ui::BindWidget(area, "n31");
    // Button i stands for part i + 1: the first picks part 1 and the eleventh picks kAllParts. The
    // part is captured by value, and a tap redraws the bag alone, so the chosen piece and its
    // locks stay as they are.
    for (int32_t i = 0; i < kAllParts; ++i) {
        ui::Widget& button = ui::BindWidget(filters, kFilterButtons[i]);
        _controllers[size_t(i)] = &ui::BindController(button, "c1");
        button.OnTap([this, part = i + 1] {
            select_equipPart = part;
            FlushBagData();
        });
    }
    ui::Widget& n15 = binder.Bind("n15");
    XiLian_Part_Text = &ui::Bind<ui::TextField>(n15, "类型");
    XiLian_Job_Text = &ui::Bind<ui::TextField>(n15, "职业");
    XiLian_Lv_Text = &ui::Bind<ui::TextField>(n15, "等级");
    XiLian_PingZi_Text = &ui::Bind<ui::TextField>(n15, "品质");
    XiLian_CoinCost_Text = &ui::Bind<ui::TextField>(n15, "元宝消耗数量");
    XiLian_StoneCost_Text = &ui::Bind<ui::TextField>(n15, "洗练消耗数量");
    ui::Bind<ui::Loader>(n15, "洗练图标").SetUrl(SysBasicCfg::GetXiLiansUrl());
    XiLian_PrePower_Text = &ui::Bind<ui::TextField>(n15, "当前战力");
    XiLian_AftPower_Text = &ui::Bind<ui::TextField>(n15, "洗练战力");
    XiLian_XiLianItemCount_Text = &ui::Bind<ui::TextField>(n15, "累计数量");
    XiLian_Select_UIEquipIcon.emplace(ui::BindWidget(n15, "装备按钮"), 0);
    XiLian_Select_UIEquipIcon->SetEquipIconType(EquipIconType::NoAaction);
    ui::BindWidget(n15, "洗练按钮").OnTap([this] { OnXiLianStart(); });
    ui::BindWidget(n15, "保存按钮").OnTap([this] { OnXiLianSave(); });
    XiLian_Pre_List = &ui::Bind<ui::List>(n15, "洗练属性1");
    XiLian_Aft_List = &ui::Bind<ui::List>(n15, "洗练属性2");
    // Rows are held through unique_ptr, which is why the refresh code dereferences twice, as in
    // (*row)->Show.
    const auto makeRow = [](int32_t index, ui::Widget& row) {
        return std::make_unique<UIXiLianItem>(index, row);
    };
    XiLian_Pre_ListObj.Attach(*XiLian_Pre_List, makeRow);
    XiLian_Aft_ListObj.Attach(*XiLian_Aft_List, makeRow);
    // Both lists keep a fixed number of rows. FlushXiLian blanks and fills them and does not
    // resize them.
    XiLian_Pre_ListObj.SetCount(kRefineRows);
    XiLian_Aft_ListObj.SetCount(kRefineRows);
}

// ShowPage comes first because FlushXiLian draws only while Page() is SelectXiLianPanel.
// XiLianSelect draws nothing when it turns the piece down or the piece is already selected, so the
// refresh is repeated here regardless. A null piece keeps the earlier selection.
void UIXiuXing::OpenXiLianPanel(const model::EquipEntity* piece) {
    ShowPage(SelectXiLianPanel);
    SetEquipPartSelectedController();
    if (piece) (void)XiLianSelect(piece->Id);
    FlushEnhance();
    FlushXiLian();
    ShowPanel();
}

void UIXiuXing::SetEquipPartSelectedController() {
    if (equipPartSelectedController) equipPartSelectedController->SetSelectedIndex(XiLianisEquiped ? 1 : 0);
}

// Finds the piece by id on each call and keeps no pointer, so a piece that has left the player's
// data is not reached through a stale address. Id 0 means nothing is selected.
model::EquipEntity* UIXiuXing::SelectedPiece() const {
    model::GamePlayer* player = CurrentPlayer();
    if (!player || XiLian_EquipId == 0) return nullptr;
    return player->getPlayerData().getEquipById(XiLian_EquipId);
}

// A preview counts only while it carries the selected id. With a preview for piece 7 and piece 9
// selected the result is null; selecting 7 again brings it back if it is still held.
const model::EquipEntity* UIXiuXing::SelectedPreview() const {
    if (!XiLian_Aft_Equip || XiLian_EquipId == 0 || XiLian_Aft_Equip->Id != XiLian_EquipId) return nullptr;
    return XiLian_Aft_Equip.get();
}

// Each lock doubles the price: a base of 5 stays 5 with no lock and becomes 10 with one. The base
// is widened to 64 bits before the shift so that a large price does not overflow, and the clamp
// keeps a negative or oversized count out of the shift.
int64_t UIXiuXing::StoneCost(int32_t washStoneCost, int32_t locks) {
    return int64_t{washStoneCost} << std::clamp(locks, 0, kMaxLocks);
}

// Returns true only when the selection changes. Choosing the same piece again is refused, which
// also preserves its locks.
bool UIXiuXing::XiLianSelect(int64_t id) {
    model::GamePlayer* player = CurrentPlayer();
    if (!player || id == XiLian_EquipId) return false;
    const model::EquipEntity* piece = player->getPlayerData().getEquipById(id);
    const auto* row = piece ? gamedata::equipCfgDBModel::Instance().Get(piece->equipId) : nullptr;
    // The worn view lists pieces without checking AddAttCount, so this is where a tap on one that
    // has no attributes to refine is turned away.
    if (!row || row->AddAttCount <= 0) return false;
    XiLian_EquipId = id;
    // Locks are row numbers in the previous piece's attribute list and mean nothing for the new
    // one. They are cleared before the refresh, which reads them for the row states and the stone
    // cost.
    XiLianLockIndexs.clear();
    FlushXiLian();
    return true;
}

// The selection is dropped with the switch, as the piece belongs to the list being left. With id 0
// SelectedPreview also gives null, so no old preview is drawn.
void UIXiuXing::ChangeXiLianBag() {
    XiLianisEquiped = !XiLianisEquiped;
    SetEquipPartSelectedController();
    XiLian_EquipId = 0;
    XiLianLockIndexs.clear();
    FlushXiLian();
}

// A full list or a row already locked is ignored without a redraw. A duplicate would take up a
// second slot and double the stone cost for nothing. The order of locking is kept, and
// OnXiLianStart sends the rows in that order.
void UIXiuXing::XiLianLock(int32_t index) {
    if (std::ssize(XiLianLockIndexs) >= kMaxLocks ||
        std::find(XiLianLockIndexs.begin(), XiLianLockIndexs.end(), index) != XiLianLockIndexs.end())
        return;
    XiLianLockIndexs.push_back(index);
    FlushXiLian();
}

// Erasing a row that is not locked changes nothing, and the redraw then shows the same state.
void UIXiuXing::XiLianUnLock(int32_t index) {
    std::erase(XiLianLockIndexs, index);
    FlushXiLian();
}

void UIXiuXing::ShowXiLianPoolPanle() {
    const model::EquipEntity* piece = SelectedPiece();
    if (!piece) return;
    if (auto* pool = UIXiLianPoolPanel::Instance()) pool->OpenPanel(piece->equipId);
}

void UIXiuXing::OnXiLianStart() {
    // Nothing to refine without a piece: the request would name none.
    if (!SelectedPiece()) return;
    // The request has two lock slots and -1 marks an unused one: locks {2} are sent as 2 and -1,
    // locks {2, 0} as 2 and 0.
    const int32_t first = XiLianLockIndexs.empty() ? -1 : XiLianLockIndexs[0];
    const int32_t second = XiLianLockIndexs.size() < 2 ? -1 : XiLianLockIndexs[1];
    (void)net::EquipRequests::onEquipXiLianStart(XiLian_EquipId, first, second, false);
}

void UIXiuXing::OnXiLianSave() {
    // Only the selected piece's own preview is kept; another piece's would land on it.
    if (!SelectedPiece() || !SelectedPreview()) return;
    (void)net::EquipRequests::onEquipXiLianSave(XiLian_EquipId);
}

void UIXiuXing::ShowNoXiLianPiece() {
    XiLian_PrePower_Text->SetText("当前战力:");
    XiLian_AftPower_Text->SetText("洗练战力:");
    XiLian_Part_Text->SetText("部位:");
    XiLian_Job_Text->SetText("职业:");
    XiLian_Lv_Text->SetText("等级:");
    XiLian_PingZi_Text->SetText("品质:");
    // Puts the colour back to that of quality 1, or the last piece's colour would stay on the bare
    // label.
    XiLian_PingZi_Text->SetColor(QualityColour(1));
    XiLian_CoinCost_Text->SetText("金币消耗:");
    XiLian_StoneCost_Text->SetText("洗练石消耗:");
    XiLian_XiLianItemCount_Text->SetText(std::string("当前累计使用洗练石:0") + kStoneReturnNote);
}

// Redraws the tab from the current selection, locks and preview, blanking first and filling after.
// Whatever changes one of these must call it, as the select, lock and unlock methods do. It
// normally ends in FlushBagData so that the highlight in the bag follows the selection.
void UIXiuXing::FlushXiLian() {
    // Noted ahead of the early return, so calls that draw nothing are noted too.
    redraws.Note("FlushXiLian");
    if (!IsBound() || Page() != SelectXiLianPanel) return;
    model::GamePlayer* player = CurrentPlayer();
    model::EquipEntity* piece = SelectedPiece();
    XiLian_Select_UIEquipIcon->UnShow();
    XiLian_Select_UIEquipIcon->SetEquipIconType(EquipIconType::NoAaction);
    // The fill loop below reaches only the rows the piece has values for. Without this, going from
    // a piece with three attributes to one with two would leave the old third row showing.
    for (int32_t k = 0; k < kRefineRows; ++k) {
        if (auto* row = XiLian_Pre_ListObj.At(k)) (*row)->UnShow();
        if (auto* row = XiLian_Aft_ListObj.At(k)) (*row)->UnShow();
    }
    if (!piece || !player) {
        ShowNoXiLianPiece();
        FlushBagData();
        return;
    }
    const auto* row = gamedata::equipCfgDBModel::Instance().Get(piece->equipId);
    if (!row) {
        // A selected piece is refinable by its row; a row gone since stops the refresh here.
        framework::MessageExtension::DisplayMessage("配置数据错误");
        return;
    }
    (void)XiLian_Select_UIEquipIcon->Show(piece);
    const model::EquipEntity* preview = SelectedPreview();
    model::PlayerData& data = player->getPlayerData();
    XiLian_Part_Text->SetText("部位:" + row->partName);
    XiLian_Job_Text->SetText("职业:" + row->professionLimiName);
    XiLian_Lv_Text->SetText(fmt::format("等级:{0}", row->level));
    // A quality with no entry in the name table leaves the label bare.
    auto name = SysBasicCfg::PingZhiName.find(row->quality);
    XiLian_PingZi_Text->SetText("品质:" +
                                (name == SysBasicCfg::PingZhiName.end() ? std::string() : name->second));
    XiLian_PingZi_Text->SetColor(QualityColour(row->quality));
    const int64_t coin = player->getCoin();
    XiLian_CoinCost_Text->SetText("金币消耗:" + model::GameUtil::NumberToString(coin) + "/" +
                                  model::GameUtil::NumberToString(row->washCoinCost));
    // Reads as held over needed. Colour 6 marks too little and colour 2 enough; holding exactly
    // the cost is enough. The stone line below follows the same rule.
    XiLian_CoinCost_Text->SetColor(QualityColour(coin < row->washCoinCost ? 6 : 2));
    const int64_t stones = HeldCount(data, SysBasicCfg::XiLianShiId);
    // The cost depends on the number of locks, one reason why locking or unlocking a row has to
    // refresh the tab.
    const int64_t cost = StoneCost(row->washStoneCost, int32_t(XiLianLockIndexs.size()));
    XiLian_StoneCost_Text->SetText("洗练石消耗:" + model::GameUtil::NumberToString(stones) + "/" +
                                   model::GameUtil::NumberToString(cost));
    XiLian_StoneCost_Text->SetColor(QualityColour(stones < cost ? 6 : 2));
    const int32_t filled = int32_t(piece->GetExValueList().size());
    // Values beyond kRefineRows have no row and are not shown. The preview's rows follow the
    // current piece's count too, not their own.
    for (int32_t k = 0; k < std::min(filled, kRefineRows); ++k) {
        const bool locked =
            std::find(XiLianLockIndexs.begin(), XiLianLockIndexs.end(), k) != XiLianLockIndexs.end();
        // A locked row can be unlocked and a free row can be locked while there is room. Once
        // kMaxLocks is reached the remaining rows offer neither.
        const XiLianItemType type = locked                                     ? XiLianItemType::Lock
                                    : std::ssize(XiLianLockIndexs) < kMaxLocks ? XiLianItemType::UnLock
                                                                               : XiLianItemType::None;
        if (auto* line = XiLian_Pre_ListObj.At(k)) (*line)->Show(*piece, type);
        if (preview) {
            if (auto* line = XiLian_Aft_ListObj.At(k)) (*line)->Show(*preview, XiLianItemType::None);
        }
    }
    XiLian_PrePower_Text->SetText("当前战力:" +
                                  model::GameUtil::NumberToString(piece->getScore(player->getLevel())));
    if (preview) {
        // SelectedPreview hands out a const pointer, while refreshAttribute needs to change the
        // piece. A non-null preview is this same object, so it is reached through its owner, and
        // its attributes are refreshed before the score is read.
        model::EquipEntity& shown = *XiLian_Aft_Equip;
        (void)model::EquipUtil::refreshAttribute(&shown);
        XiLian_AftPower_Text->SetText("洗练战力:" +
                                      model::GameUtil::NumberToString(shown.getScore(player->getLevel())));
    } else {
        XiLian_AftPower_Text->SetText("洗练战力:");
    }
    const std::string spent = fmt::format("当前累计使用洗练石:{0}", piece->XiLianItemCount);
    XiLian_XiLianItemCount_Text->SetText(piece->IsCanBackXiLianShi() ? spent : spent + kStoneReturnNote);
    FlushBagData();
}

// The pointers refer to pieces owned by the player data, so they are for immediate use and not for
// keeping. The worn view ignores the part filter, and empty slots and ids without a piece are
// skipped, so a position in the result is not a part number.
std::vector<model::EquipEntity*> UIXiuXing::XiLianPieces() const {
    std::vector<model::EquipEntity*> pieces;
    model::GamePlayer* player = CurrentPlayer();
    if (!player) return pieces;
    model::PlayerData& data = player->getPlayerData();
    if (XiLianisEquiped) {
        for (const int64_t id : data.getMainRole().equips) {
            if (model::EquipEntity* piece = id != 0 ? data.getEquipById(id) : nullptr)
                pieces.push_back(piece);
        }
        return pieces;
    }
    const auto& table = gamedata::equipCfgDBModel::Instance();
    for (model::EquipEntity* piece : data.GetBagEquipEntities()) {
        const auto* row = table.Get(piece->equipId);
        if (!row || row->AddAttCount == 0) continue;
        // With select_equipPart at 5 only rows of part 5 pass; at 11 the part is not compared.
        if (select_equipPart != kAllParts && row->part != select_equipPart) continue;
        pieces.push_back(piece);
    }
    return pieces;
}

// Redraws on other pages too, only without the highlight. Each icon's tap captures the piece's id
// and not its pointer, and XiLianSelect looks that id up afresh. A successful tap comes back here
// through FlushXiLian.
void UIXiuXing::FlushBagData() {
    redraws.Note("FlushBagData");
    if (!IsBound()) return;
    // Lights the chosen filter and turns the others off: part 3 lights button 2, and kAllParts
    // lights the last.
    for (int32_t i = 0; i < kAllParts; ++i)
        _controllers[size_t(i)]->SetSelectedIndex(i == select_equipPart - 1 ? 1 : 0);
    const std::vector<model::EquipEntity*> pieces = XiLianPieces();
    // Row k shows pieces[k], so the row count has to be set from this same vector before the loop
    // uses it as an index.
    bags.SetCount(int32_t(pieces.size()));
    const bool onPage = Page() == SelectXiLianPanel;
    for (int32_t k = 0; k < bags.Count(); ++k) {
        UIEquipIcon* icon = bags.At(k);
        if (!icon) continue;
        icon->UnShow();
        (void)icon->Show(pieces[size_t(k)]);
        icon->SetEquipIconType(EquipIconType::XiLianBag);
        // A tap picks the piece for refining.
        icon->obj->SetOnTap([this, id = pieces[size_t(k)]->Id] { (void)XiLianSelect(id); });
        if (onPage && pieces[size_t(k)]->Id == XiLian_EquipId) icon->Select();
    }
}

}  // namespace arpg::screens
