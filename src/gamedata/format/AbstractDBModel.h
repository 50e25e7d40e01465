#pragma once
// Base of every config table: the table's one lazily created instance owns its
// rows (in file order and by id) for the life of the process. Each load's rows live in
// one array, so a row never moves once made and a load costs one allocation for them.
// Loaded on one thread before any other reads it (the client's main thread, or the
// server's owner before its threads start); read-only after.

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/format/AbstractEntity.h"
#include "gamedata/format/GameDataTableParser.h"
#include "gamedata/format/IdIndex.h"
#include "gamedata/format/TableFile.h"
#include "gamedata/format/TableRegistry.h"
#include "platform/runtime/AssetFolder.h"
#include "platform/runtime/LoadError.h"

namespace arpg::format {

template <typename T, typename P>
class AbstractDBModel {
public:
    virtual ~AbstractDBModel() = default;

    static T& Instance() {
        auto& slot = Slot();
        if (!slot) {
            slot = std::make_unique<T>();
            static bool registered = false;
            if (!registered) {
                registered = true;
                TableRegistry::Register([] { Slot().reset(); });
            }
        }
        return *slot;
    }

    // Reads "Data/" + AddressableName() below the client's current assets folder.
    bool LoadData() { return LoadData(runtime::AssetFolder::Current()); }
    // Reads "Data/" + AddressableName() below `assets` and fills the table; true or throws LoadError.
    bool LoadData(const runtime::AssetFolder& assets) {
        const std::string path = "Data/" + AddressableName();
        auto bytes = TableFile::Read(assets, path);
        if (!bytes) {
            throw runtime::LoadError(
                fmt::format("load config file fail, path: {0} {1}", path, "no such text resource"));
        }
        GameDataTableParser parse;
        try {
            parse.Load(*bytes);
        } catch (const std::exception& e) {
            throw runtime::LoadError(fmt::format("{0}: {1}", path, e.what()));
        }
        // Rows × columns is bounded by the file size; a grid without columns may claim any
        // number of rows, all with Id 0, so the second one always fails.
        const std::size_t rows = parse.ColumnCount() > 0
                                     ? std::size_t(parse.RowCount())
                                     : std::min<std::size_t>(std::size_t(parse.RowCount()), 2);
        m_Blocks.emplace_back(new P[rows]);  // each row made by its own constructor, no zero fill first
        P* block = m_Blocks.back().get();
        m_List.reserve(m_List.size() + rows);
        m_Dic.Reserve(rows);
        int32_t n = 1;
        int32_t lastId = 0;
        for (std::size_t made = 0; !parse.Eof(); ++made) {
            if (made == rows)
                throw runtime::LoadError(fmt::format("{0}: more rows than the grid holds", path));
            P* row = block + made;
            ReadEntity(parse, *row);
            m_List.push_back(row);
            if (!m_Dic.Insert(row->Id, row)) {
                throw runtime::LoadError(fmt::format("{0}  重复ID {1}    index {2}  lastId{3}",
                                                     AddressableName(), row->Id, n, lastId));
            }
            lastId = row->Id;
            parse.Next();
            ++n;
        }
        parse.Dispose();
        Init();
        return true;
    }

    // Rows in file order; each stays where it is until the table is unloaded.
    [[nodiscard]] const std::vector<P*>& GetList() const { return m_List; }
    [[nodiscard]] const P* Get(int32_t id) const { return m_Dic.Get(id); }
    void UnLoadData() {
        m_Dic.Clear();
        m_List.clear();
        m_Blocks.clear();
    }

    [[nodiscard]] virtual std::string AddressableName() const = 0;

protected:
    // Fills `row` (default-made, in its final place) from the parser's current line; the
    // line's cells are valid only during the call.
    virtual void ReadEntity(GameDataTableParser& parse, P& row) = 0;
    // Runs after all rows are read; overrides call this base step first.
    virtual void Init() {
        for (P* row : m_List)
            row->Init();
    }

    std::vector<P*> m_List;
    IdIndex<P> m_Dic;

private:
    std::vector<std::unique_ptr<P[]>> m_Blocks;  // one per load, owning the rows of m_List

    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> slot;
        return slot;
    }
};

}  // namespace arpg::format
