// CommandPayloads.hpp - the payload bytes of the viewer commands.
#pragma once

#include <dax/Message.hpp>
#include <rigo/Color.hpp>
#include <tolvar/common/DataBuffer.hpp>
#include <vd_math/comp_trace/Numeric.hpp>

#include <string_view>
#include <vector>

namespace kel::gui::app {

// One JSON string: 0x22, `text`, 0x22, in a buffer of exactly that length. Double quote,
// backslash and control characters are written as their JSON escapes; every other byte is copied
// unchanged.
[[nodiscard]] tolvar::common::DataBuffer jsonStringPayload(std::string_view text);

// "on" or "off" as a JSON string.
[[nodiscard]] tolvar::common::DataBuffer switchPayload(bool on);

// The red, green, blue and alpha components, each as rigo::stdStringify writes it with precision
// 6, joined by "," and written as one JSON string.
[[nodiscard]] tolvar::common::DataBuffer colorPayload(const rigo::Color<vd_math::comp_trace::Numeric>& color);

// {"errors":[...]}: the messages' formatted texts in order, written compactly by the JSON
// library. A text that is not valid UTF-8 raises the JSON library's type error.
[[nodiscard]] tolvar::common::DataBuffer errorsPayload(const std::vector<dax::Message>& messages);

} // namespace kel::gui::app
