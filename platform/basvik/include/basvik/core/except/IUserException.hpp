// IUserException.hpp - an exception whose text can be shown to a user, in UTF-16.
#pragma once

#include <basvik/core/except/IException.hpp>
#include <basvik/core/except/detail/Utf.hpp>

#include <string>

namespace basvik::core::except {

class IUserException : public IException {
public:
    /// A UTF-16 text is already in the user form.
    virtual std::u16string convert_str(const std::u16string& text) const { return text; }
    /// A UTF-8 text in the user form.
    virtual std::u16string convert_str(const std::string& text) const { return detail::toUtf16(text); }
    /// The user text of the exception: its description.
    virtual std::u16string ToUstringImpl() const { return convert_str(std::string(what())); }

protected:
    IUserException() = default;
    IUserException(const IUserException&) = default;
    IUserException& operator=(const IUserException&) = default;
    ~IUserException() noexcept override = default;
};

} // namespace basvik::core::except
