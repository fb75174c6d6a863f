// Options.hpp - creation options of services and streams.
#pragma once

#include <string>
#include <unordered_map>

namespace tolvar {

using Options = std::unordered_map<std::string, std::string>;

} // namespace tolvar
