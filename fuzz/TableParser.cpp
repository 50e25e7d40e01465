// Feeds raw bytes to the config-table reader: any input gives a grid or a LoadError.

#include <cstddef>
#include <cstdint>
#include <exception>

#include "gamedata/format/GameDataTableParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    arpg::format::GameDataTableParser parser;
    try {
        parser.Load({data, size});
        for (; !parser.Eof(); parser.Next()) {
            for (int c = -1; c <= parser.ColumnCount(); ++c)
                (void)parser.GetFieldValue(c);
        }
    } catch (const std::exception&) {
    }
    // The unscrambled path too: fuzzers rarely get past a checksum.
    arpg::format::GameDataTableParser grid;
    try {
        grid.LoadGrid({data, size});
    } catch (const std::exception&) {
    }
    return 0;
}
