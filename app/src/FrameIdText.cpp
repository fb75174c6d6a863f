// FrameIdText.cpp
#include "FrameIdText.hpp"

#include <zk/string/Utf.hpp>

namespace kel::gui::app {

// Turns id bytes into UTF-16, replacing malformed input instead of throwing.
std::u16string frameIdText(std::string_view id)
{
    return zk::string::utf8_to_utf16_replacing(id);
}

} // namespace kel::gui::app
