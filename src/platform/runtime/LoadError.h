#pragma once
// The one exception type of the program: a file, table, layout, template or
// configuration that could not be loaded. Caught where loading starts.

#include <stdexcept>
#include <string>

namespace arpg::runtime {

class LoadError : public std::runtime_error {
public:
    explicit LoadError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace arpg::runtime
