// IException.hpp - root interface of the exception library's exceptions.
//
// Every exception of the library carries a Boost exception part (error information, throw
// location) and a description text that the concrete exception sets once it knows its message.
#pragma once

#include <boost/exception/exception.hpp>

#include <string>
#include <utility>

namespace basvik::core::except {

class IException : public boost::exception {
public:
    /// The exception's description; the concrete exception decides its wording.
    virtual const char* what() const noexcept {
        return m_description.empty() ? "basvik::core::except::IException" : m_description.c_str();
    }

protected:
    IException() = default;
    IException(const IException&) = default;
    IException& operator=(const IException&) = default;
    ~IException() noexcept override = default;

    void setDescription(std::string description) { m_description = std::move(description); }

private:
    std::string m_description;
};

} // namespace basvik::core::except
