// OutputAccess.hpp - the framework writers' direct access to an output's target (internal).
#pragma once

#include <orv/io/SerializationOutput.hpp>

#include <string>

namespace orv::io::detail {

class OutputAccess {
public:
    static std::string& targetOf(SerializationOutput& output) noexcept { return *output.m_target; }
};

} // namespace orv::io::detail
