// SerializationOutput.hpp - where a serializer writes its text.
#pragma once

#include <string>
#include <string_view>

namespace orv::io {

namespace detail {
class OutputAccess;
} // namespace detail

class SerializationOutput {
public:
    /// Appends UTF-8 text to `target`, which must outlive the output.
    static SerializationOutput forUTF8String(std::string& target) noexcept { return SerializationOutput(target); }

    void write(std::string_view text) { m_target->append(text); }

private:
    /// The framework's own writers append to the target directly.
    friend class detail::OutputAccess;

    explicit SerializationOutput(std::string& target) noexcept : m_target(&target) {}
    std::string* m_target;
};

} // namespace orv::io
