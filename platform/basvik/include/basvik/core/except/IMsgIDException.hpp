// IMsgIDException.hpp - an exception raised from a catalogue message (lexa_core::BaseMsgID).
//
// The front part is Boost's cloning interface, so a raised exception can be copied and rethrown
// through boost::exception_ptr. The error id of a message is "<catalogue>:<key>"; the description
// adds the arguments: "orv:messages:NoSuchType (UInteger64)".
#pragma once

#include <basvik/core/except/IUserException.hpp>
#include <lexa_core/BaseMsgID.hpp>

#include <boost/exception/exception.hpp>

#include <exception>
#include <string>
#include <type_traits>
#include <variant>

namespace basvik::core::except {

class IMsgIDException : public boost::exception_detail::clone_base, public IUserException {
public:
    /// The exception library's identifier of the raised message.
    virtual std::string GetID() const = 0;
    /// The message as UTF-16 text: its description.
    virtual std::u16string GetUnicodeMessageTxt() const { return detail::toUtf16(describe(GetBaseMsgIDObj())); }
    /// The message the exception was raised from.
    virtual const lexa_core::BaseMsgID& GetBaseMsgIDObj() const = 0;

    /// The error id of a message: its catalogue and key joined by a colon.
    std::string get_error_id(const lexa_core::BaseMsgID& message) const {
        return message.catalogue() + ":" + message.key();
    }

    /// The description of a message: its error id, then its arguments in brackets.
    static std::string describe(const lexa_core::BaseMsgID& message) {
        std::string text = message.catalogue() + ":" + message.key();
        const char* separator = " (";
        for (const auto& argument : message.arguments()) {
            text += separator;
            separator = ", ";
            std::visit(
                [&text](const auto& value) {
                    using T = std::decay_t<decltype(value)>;
                    if constexpr (std::is_same_v<T, long>) {
                        text += std::to_string(value);
                    } else if constexpr (std::is_same_v<T, std::string>) {
                        text += value;
                    } else {
                        text += detail::toUtf8(value);
                    }
                },
                argument);
        }
        if (!message.arguments().empty()) {
            text += ")";
        }
        return text;
    }

protected:
    IMsgIDException() = default;
    IMsgIDException(const IMsgIDException&) = default;
    IMsgIDException& operator=(const IMsgIDException&) = default;
    ~IMsgIDException() noexcept override = default;
};

/// The message of an exception raised from a catalogue message, or null for any other exception.
inline const lexa_core::BaseMsgID* messageOf(const std::exception& error) noexcept {
    const auto* raised = dynamic_cast<const IMsgIDException*>(&error);
    return raised ? &raised->GetBaseMsgIDObj() : nullptr;
}

} // namespace basvik::core::except
