// Message.cpp
#include <dax/Message.hpp>

namespace dax {

void Message::formattedMessage_(std::string& text) const
{
    text = mText;
}

} // namespace dax
