// BaseMsgID.hpp - the message record that names one failure of a message catalogue.
//
// A record is a plain value: its arguments, the catalogue it belongs to and the key of the failure
// within that catalogue. Message types derive from it without adding fields, so one destructor and
// one copy serve all of them.
#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace lexa_core {

class BaseMsgID {
public:
    /// One argument of a message; the alternatives keep this order (`long`, 8-bit text, UTF-16 text).
    using Argument = std::variant<long, std::string, std::u16string>;

    BaseMsgID() = default;
    BaseMsgID(std::string catalogue, std::string key, std::vector<Argument> arguments)
        : m_arguments(std::move(arguments)), m_catalogue(std::move(catalogue)), m_key(std::move(key)) {}

    const std::vector<Argument>& arguments() const noexcept { return m_arguments; }
    const std::string& catalogue() const noexcept { return m_catalogue; }
    const std::string& key() const noexcept { return m_key; }

    friend bool operator==(const BaseMsgID&, const BaseMsgID&) = default;

private:
    // Declaration order is the record's field order; destruction runs key, catalogue, arguments.
    std::vector<Argument> m_arguments;
    std::string m_catalogue;
    std::string m_key;
};

} // namespace lexa_core
