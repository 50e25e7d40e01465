#pragma once
// The message of the runtime::LoadError a call throws, for tables of bad inputs.

#include <string>

#include "platform/runtime/LoadError.h"

namespace arpg::screens {

// "(no error)" when the call returns.
template <typename Call>
std::string LoadFailure(Call&& call) {
    try {
        call();
    } catch (const runtime::LoadError& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace arpg::screens
