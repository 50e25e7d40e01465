// Every config-table test starts from unloaded tables with the basic configuration set up,
// and leaves no table loaded behind it.

#include <gtest/gtest.h>

#include "gamedata/format/TableRegistry.h"
#include "model/SysBasicCfg.h"

namespace arpg::gamedata {
namespace {

class FreshTables : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        format::TableRegistry::ResetAllForTests();
        model::SysBasicCfg::Init();
        model::SysBasicCfg::ClientInit();
    }
    void OnTestEnd(const ::testing::TestInfo&) override { format::TableRegistry::ResetAllForTests(); }
};

// Registered before main runs the tests; gtest owns the listener from here on.
const bool kRegistered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshTables);
    return true;
}();

}  // namespace
}  // namespace arpg::gamedata
