// TrafficLog.cpp - what went over the loopback transport, printed.
#include <kel/tools/TrafficLog.hpp>

#include <tolvar/loopback.hpp>

#include <cstdint>
#include <cstdio>
#include <string_view>

namespace kel::tools {

namespace {

constexpr std::size_t shownBytes = 16;
constexpr std::size_t shownCharacters = 100;

void printPublish(const tolvar::loopback::Message& message)
{
    std::printf("  publish  %s\n", message.channel.c_str());
    if (message.payload.size() <= shownCharacters) {
        std::printf("           %s\n", message.payload.c_str());
    } else {
        std::printf("           %.*s... (%zu bytes)\n", static_cast<int>(shownCharacters), message.payload.c_str(),
                    message.payload.size());
    }
}

// The stream carries binary data: its first bytes in hex, then what the framing says.
void printStreamPayload(const std::string& stream, std::string_view bytes)
{
    std::printf("  stream   %-38s %zu bytes:", stream.c_str(), bytes.size());
    for (std::size_t i = 0; i < bytes.size() && i < shownBytes; ++i) {
        std::printf(" %02x", static_cast<unsigned>(static_cast<unsigned char>(bytes[i])));
    }
    std::printf("%s\n", bytes.size() > shownBytes ? " ..." : "");
    if (bytes.size() >= 5 && bytes[0] == 'Z') {
        std::uint32_t length = 0;
        for (std::size_t i = 0; i < 4; ++i) {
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
    // The records themselves: a model buffer is large, and only its first bytes are shown.
    const auto streamed = tolvar::loopback::streamedTexts(mStreamName);
    for (; mStreamedSeen < streamed.size(); ++mStreamedSeen) {
        printStreamPayload(mStreamName, *streamed[mStreamedSeen]);
    }
    for (; mPublishedSeen < published.size(); ++mPublishedSeen) {
        printPublish(published[mPublishedSeen]);
    }
}

} // namespace kel::tools
