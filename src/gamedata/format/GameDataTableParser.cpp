#include "gamedata/format/GameDataTableParser.h"

#include <fmt/format.h>

#include "gamedata/format/MmoMemoryStream.h"
#include "gamedata/format/SecurityUtil.h"
#include "gamedata/format/ZlibHelper.h"
#include "platform/runtime/LoadError.h"
#include "platform/runtime/Text.h"

namespace arpg::format {

bool GameDataTableParser::Load(std::span<const uint8_t> buffer) {
    std::vector<uint8_t> grid = ZlibHelper::DeCompressBytes(buffer);
    SecurityUtil::Xor(grid);
    return LoadGrid(grid);
}

bool GameDataTableParser::LoadGrid(std::span<const uint8_t> grid) {
    MmoMemoryStream stream(grid);
    int32_t rows = stream.ReadInt();
    int32_t columns = stream.ReadInt();
    if (rows < 0 || columns < 0) {
        throw runtime::LoadError(fmt::format("negative grid size {} x {}", rows, columns));
    }
    // Every cell needs its two length bytes; only the last one may be cut short.
    const uint64_t cells = uint64_t(rows) * uint64_t(columns);
    if (cells > 0 && (cells - 1) * 2 > stream.Remaining()) {
        throw runtime::LoadError(fmt::format("grid of {} x {} cells does not fit in {} bytes", rows, columns,
                                             stream.Remaining()));
    }
    m_Row = rows;
    m_Column = columns;
    m_CurRowNo = 0;
    m_GameData.clear();
    m_GameData.reserve(cells);
    for (uint64_t i = 0; i < cells; ++i) m_GameData.push_back(runtime::SanitizeUtf8(stream.ReadUtf8String()));
    return true;
}

void GameDataTableParser::Next() {
    if (m_CurRowNo != m_Row) ++m_CurRowNo;
}

const std::string* GameDataTableParser::GetFieldValue(int32_t index) const {
    if (m_CurRowNo < 0 || m_CurRowNo >= m_Row || index < 0 || index >= m_Column) return nullptr;
    return &m_GameData[std::size_t(m_CurRowNo) * std::size_t(m_Column) + std::size_t(index)];
}

void GameDataTableParser::Dispose() {
    m_GameData.clear();
    m_GameData.shrink_to_fit();
}

}  // namespace arpg::format
