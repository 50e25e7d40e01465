// Feeds raw text to the table packer; whatever it packs must read back.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "gamedata/format/GameDataTableParser.h"
#include "tablepack/TablePack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<uint8_t> packed;
    arpg::tablepack::Table table;
    try {
        table = arpg::tablepack::ParseTsv(text);
        packed = arpg::tablepack::PackGrid(table.rows, table.columns);
    } catch (const std::exception&) {
        return 0;
    }
    arpg::format::GameDataTableParser parser;
    parser.Load(packed);  // a packed table that does not read back is a bug: let it throw
    if (parser.RowCount() != static_cast<int32_t>(table.rows.size())) std::abort();
    return 0;
}
