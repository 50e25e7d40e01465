#pragma once
// Base of every config table: the table's one lazily created instance owns its
// rows (in file order and by id) for the life of the process. Loaded on one thread before
// any other reads it (the client's main thread, or the server's owner before its threads
// start); read-only after.

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "gamedata/format/AbstractEntity.h"
#include "gamedata/format/GameDataTableParser.h"
#include "gamedata/format/IdIndex.h"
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
        auto bytes = assets.ReadBytes(path);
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
        int32_t n = 1;
        int32_t lastId = 0;
        // Rows × columns is bounded by the file size; a grid without columns may claim any
        // number of rows (all with Id 0, so the second one fails), and reserves nothing.
        if (parse.ColumnCount() > 0) {
            m_List.reserve(m_List.size() + std::size_t(parse.RowCount()));
            m_Dic.Reserve(std::size_t(parse.RowCount()));
        }
        while (!parse.Eof()) {
            auto row = MakeEntity(parse);
            P* raw = row.get();
            m_List.push_back(std::move(row));
            if (!m_Dic.Insert(raw->Id, raw)) {
                throw runtime::LoadError(fmt::format("{0}  重复ID {1}    index {2}  lastId{3}",
                                                     AddressableName(), raw->Id, n, lastId));
            }
            lastId = raw->Id;
            parse.Next();
            ++n;
        }
        parse.Dispose();
        Init();
        return true;
    }

    [[nodiscard]] const std::vector<std::unique_ptr<P>>& GetList() const { return m_List; }
    [[nodiscard]] const P* Get(int32_t id) const { return m_Dic.Get(id); }
    void UnLoadData() {
        m_Dic.Clear();
        m_List.clear();
    }

    [[nodiscard]] virtual std::string AddressableName() const = 0;

protected:
    [[nodiscard]] virtual std::unique_ptr<P> MakeEntity(GameDataTableParser& parse) = 0;
    // Runs after all rows are read; overrides call this base step first.
    virtual void Init() {
        for (auto& row : m_List)
            row->Init();
    }

    std::vector<std::unique_ptr<P>> m_List;
    IdIndex<P> m_Dic;

private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> slot;
        return slot;
    }
};

}  // namespace arpg::format
