// TrafficLog.cpp
#include "TrafficLog.hpp"

#include <tolvar/loopback.hpp>

#include <cstdint>
#include <cstdio>
#include <string_view>

namespace example {

namespace {

// Prints loopback traffic as it accumulates: printNew fetches the full lists and prints the
// entries past its two counters, so repeated calls show each entry once. Stream payloads are
// binary and appear as a short hex dump, published messages as plain text.
constexpr std::size_t shownBytes = 16;

// The stream carries binary data: its first bytes in hex, then what the framing says.
void printStreamPayload(const std::string& stream, std::string_view bytes)
{
    std::printf("  stream   %-38s %zu bytes:", stream.c_str(), bytes.size());
    for (std::size_t i = 0; i < bytes.size() && i < shownBytes; ++i) {
        // Going through unsigned char stops a negative char from being sign-extended: byte ff
        // prints as "ff", not "ffffffff".
        std::printf(" %02x", static_cast<unsigned>(static_cast<unsigned char>(bytes[i])));
    }
    std::printf("%s\n", bytes.size() > shownBytes ? " ..." : "");
    if (bytes.size() >= 5 && bytes[0] == 'Z') {
        std::uint32_t length = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            // The length is little-endian, lowest byte first: 05 01 00 00 gives 5 + 1 * 256 = 261.
            length |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[1 + i])) << (8 * i);
        }
        std::printf("           framed empty model: 'Z', length %u, then the file's bytes\n", length);
    }
}

} // namespace

TrafficLog::TrafficLog(std::string streamName)
    : mStreamName(std::move(streamName))
{
}

void TrafficLog::printNew()
{
    const auto published = tolvar::loopback::published();
    const auto streamed = tolvar::loopback::streamed(mStreamName);
    // New stream payloads are printed before new messages, so the output does not show how the two
    // were interleaved within one step.
    for (; mStreamedSeen < streamed.size(); ++mStreamedSeen) {
        printStreamPayload(mStreamName, streamed[mStreamedSeen]);
    }
    for (; mPublishedSeen < published.size(); ++mPublishedSeen) {
        const auto& message = published[mPublishedSeen];
        std::printf("  publish  %s\n           %s\n", message.channel.c_str(), message.payload.c_str());
    }
}

} // namespace example
