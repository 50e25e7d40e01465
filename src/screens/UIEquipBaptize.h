#pragma once
// The older baptize panel of one piece: its icon, name, score, base and bonus attribute
// lines, and the coin the next baptize costs against the player's coin (refreshed every
// frame while shown); its button asks the server to baptize the piece. Nothing in the
// game opens it, but the baptize reply refreshes it, which does nothing until it has
// been opened for a piece. The piece is kept by id and looked up again on each use, so a
// piece sold or smelted meanwhile is simply gone. A scene singleton on the popup layer;
// main thread only.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/ui/Fwd.h"
#include "screens/RedrawLog.h"
#include "screens/TextRows.h"
#include "screens/UIEquipIcon.h"
#include "screens/UIScreen.h"

namespace arpg::model {
class EquipEntity;
}

namespace arpg::screens {

class UIEquipBaptize : public UIScreen<UIEquipBaptize> {
public:
    static constexpr std::string_view kName = "UIEquipBaptize";
    static constexpr std::string_view kLayout = "Older/EquipBaptize";
    static constexpr ui::Layer kLayer = ui::Layer::Popups;
    static constexpr int32_t kHelpId = 15;

    // Binding step: "bujian", "yanse", the list "gezi2" (rows' "zhili"), the icon "n129"
    // (no tap action), "n117" closes, "n87" baptizes, "金币数量", "helpBtn" (help 15).
    void Bind(PanelBinder& binder);
    // The coin line while shown with a piece.
    void OnFrame() override;

    void OpenPanel(const model::EquipEntity& piece);
    // Icon, name, score and attribute lines of the piece; nothing without one.
    void Flush();
    void ClosePanel();
    void onEquipBaptize();

    // The piece opened for, when the player still holds it.
    [[nodiscard]] model::EquipEntity* Piece() const;

    RedrawLog redraws;

    int64_t _equipEntity = 0;  // the piece's unique id; 0 before any opening
    ui::List* _list = nullptr;
    ui::TextField* nameTextField = nullptr;
    ui::TextField* scoreText = nullptr;
    std::optional<UIEquipIcon> uIEquipIcon;
    ui::TextField* coinTextField = nullptr;
    TextRows _listObj;
    bool isShow = false;
};

}  // namespace arpg::screens
