// TrafficLog.hpp - prints what went over the loopback transport since the last look.
#pragma once

#include <cstddef>
#include <string>

namespace kel::tools {

class TrafficLog {
public:
    explicit TrafficLog(std::string streamName);

    // Prints every stream payload and every publish not printed yet; a payload longer than a
    // line is cut short, with its size.
    void printNew();

    [[nodiscard]] std::size_t publishedCount() const noexcept { return mPublishedSeen; }
    [[nodiscard]] std::size_t streamedCount() const noexcept { return mStreamedSeen; }

private:
    std::string mStreamName;
    std::size_t mPublishedSeen = 0;
    std::size_t mStreamedSeen = 0;
};

} // namespace kel::tools
