// CommandPayloads.cpp
#include "CommandPayloads.hpp"

#include "FrameIdText.hpp"

#include <rigo/Stringify.hpp>
#include <tolvar/common/DataBufferStream.hpp>
#include <zk/string/Utf.hpp>

#include <nlohmann/json.hpp>

#include <array>
#include <string>

namespace kel::gui::app {

namespace {

// Builds the JSON payloads of the viewer commands, each as a data buffer. Text, switches, colours
// and frame ids all end in jsonStringPayload, which first checks the whole text as UTF-8 and then
// escapes it byte by byte into one quoted string. The error list alone is built and written by the
// JSON library. No state is kept between calls.
constexpr int colorComponentPrecision = 6;

void appendEscaped(std::string& out, char byte)
{
    switch (byte) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\b': out += "\\b"; return;
    case '\f': out += "\\f"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: break;
    }
    // Where char is signed, bytes from 0x80 up are negative and would pass the control test below;
    // as unsigned they reach the last line unchanged, keeping multi-byte sequences whole.
    const auto code = static_cast<unsigned char>(byte);
    if (code < 0x20) {
        constexpr std::array<char, 16> hexDigits{'0', '1', '2', '3', '4', '5', '6', '7',
                                                 '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
        out += "\\u00";
        out += hexDigits[code >> 4];
        out += hexDigits[code & 0x0F];
        return;
    }
    out += byte;
}

} // namespace

tolvar::common::DataBuffer jsonStringPayload(std::string_view text)
{
    // The strict decoding raises for the first byte that breaks a sequence; the text is not kept.
    (void)zk::string::utf8_to_utf16(text);
    std::string json;
    json.reserve(text.size() + 2);
    json += '"';
    for (const char byte : text) {
        appendEscaped(json, byte);
    }
    json += '"';
    return tolvar::common::DataBuffer(json);
}

tolvar::common::DataBuffer frameIdPayload(const dax::NqId& id)
{
    // The decoded text is well-formed UTF-16, so its UTF-8 form always passes the test above.
    return jsonStringPayload(zk::string::utf16_to_utf8(frameIdText(std::string_view(id.data(), id.size()))));
}

tolvar::common::DataBuffer switchPayload(bool on)
{
    return jsonStringPayload(on ? "on" : "off");
}

// The components go in the order r, g, b, a into a single comma-separated JSON string, not a JSON
// array.
tolvar::common::DataBuffer colorPayload(const rigo::Color<vd_math::comp_trace::Numeric>& color)
{
    std::string text;
    for (const auto* component : {&color.r(), &color.g(), &color.b(), &color.a()}) {
        if (!text.empty()) {
            text += ',';
        }
        text += rigo::stdStringify(*component, colorComponentPrecision);
    }
    return jsonStringPayload(text);
}

tolvar::common::DataBuffer errorsPayload(const std::vector<dax::Message>& messages)
{
    nlohmann::json errors = nlohmann::json::array();
    std::string text;
    for (const dax::Message& message : messages) {
        message.formattedMessage_(text);
        // Stores a copy, so reusing the string for the next message leaves earlier entries alone.
        errors.push_back(text);
    }
    // The doubled braces make an object with one key; an empty list gives {"errors":[]}.
    const nlohmann::json command = {{"errors", std::move(errors)}};

    // The stream's width is 0, so the JSON library writes the value compactly.
    tolvar::common::DataBufferStream stream;
    // Message texts are checked as UTF-8 only here, when written, so a bad one raises before a
    // buffer is taken.
    stream << command;
    stream.flush();
    return stream.takeBuffer();
}

} // namespace kel::gui::app
