// Exception.hpp - the exception raised for one message type M of a catalogue.
//
// It holds a copy of the message and the error id looked up once when it is raised; copies, clones
// and rethrown copies carry the same id without a second look-up. The standard base makes it
// catchable as std::exception, and what() gives the same text through either base.
#pragma once

#include <basvik/core/except/IMsgIDException.hpp>

#include <exception>
#include <string>

namespace basvik::core::except {

template <class M, class StdBase = std::exception, class Extra = void>
class Exception : public IMsgIDException, public StdBase {
public:
    /// Copies the message and asks for the error id with the caller's message.
    explicit Exception(const M& message) : m_message(message), m_errorId(get_error_id(message)) {
        setDescription(describe(m_message));
    }
    Exception(const Exception&) = default;
    Exception& operator=(const Exception&) = delete;
    ~Exception() noexcept override = default;

    /// A heap copy of the whole exception; the caller owns it (Boost's cloning protocol).
    const Exception* clone() const override { return new Exception(*this); }
    [[noreturn]] void rethrow() const override { throw Exception(*this); }

    const char* what() const noexcept override { return IException::what(); }
    std::string GetID() const override { return m_errorId; }
    const lexa_core::BaseMsgID& GetBaseMsgIDObj() const override { return m_message; }

    const M& message() const noexcept { return m_message; }

private:
    M m_message;
    std::string m_errorId;
};

} // namespace basvik::core::except
