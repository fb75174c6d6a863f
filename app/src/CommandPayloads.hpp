// CommandPayloads.hpp - the payload bytes of the viewer commands.
#pragma once

#include <dax/Message.hpp>
#include <dax/NqId.hpp>
#include <rigo/Color.hpp>
#include <tolvar/common/DataBuffer.hpp>
#include <vd_math/comp_trace/Numeric.hpp>

#include <string_view>
#include <vector>

namespace kel::gui::app {

// One JSON string: 0x22, `text`, 0x22, in a buffer of exactly that length. Double quote,
// backslash and control characters are written as their JSON escapes; every other byte is copied
// unchanged. `text` must be well-formed UTF-8, so that the payload is valid JSON: otherwise
// std::invalid_argument ("invalid UTF-8 byte at index N", N counted in `text`) and no payload.
[[nodiscard]] tolvar::common::DataBuffer jsonStringPayload(std::string_view text);

// The id of a frame as one JSON string, decoded as the models decode it (frameIdText): the
// "removeFrame" payload. Never refuses an id.
[[nodiscard]] tolvar::common::DataBuffer frameIdPayload(const dax::NqId& id);

// "on" or "off" as a JSON string.
[[nodiscard]] tolvar::common::DataBuffer switchPayload(bool on);

// The red, green, blue and alpha components, each as rigo::stdStringify writes it with precision
// 6, joined by "," and written as one JSON string.
[[nodiscard]] tolvar::common::DataBuffer colorPayload(const rigo::Color<vd_math::comp_trace::Numeric>& color);

// {"errors":[...]}: the messages' formatted texts in order, written compactly by the JSON
// library. A text that is not valid UTF-8 raises the JSON library's type error.
[[nodiscard]] tolvar::common::DataBuffer errorsPayload(const std::vector<dax::Message>& messages);

} // namespace kel::gui::app
