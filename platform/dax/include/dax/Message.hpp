// Message.hpp - a message of the host, shown to the user as one formatted text.
#pragma once

#include <string>

namespace dax {

class Message {
public:
    Message() = default;
    // `text` is the message's formatted text, UTF-8. It is kept as given, unchecked.
    explicit Message(std::string text)
        : mText(std::move(text))
    {
    }

    // Writes the message's formatted text into `text`, replacing its content.
    void formattedMessage_(std::string& text) const;

private:
    std::string mText;
};

} // namespace dax
