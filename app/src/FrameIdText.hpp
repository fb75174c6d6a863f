// FrameIdText.hpp - the text that the viewer reads for a frame id.
//
// Internal to the library. A frame id is a byte string; the viewer reads it as text in the model
// buffer, in the one-frame models of the frame commands and in "removeFrame". Every one of them
// decodes the id through this function, so an id reads the same everywhere.
#pragma once

#include <string>
#include <string_view>

namespace kel::gui::app {

// The id's bytes decoded as UTF-8, each byte that does not begin a well-formed sequence becoming
// U+FFFD (zk::string::utf8_to_utf16_replacing). ASCII ids keep their characters.
[[nodiscard]] std::u16string frameIdText(std::string_view id);

} // namespace kel::gui::app
