// ElementId.hpp - the identifiers of an element and of a proxy.
//
// The core fills them as follows: the first part is the qualified name of the element's class, the
// second the text of its UUID, and the optional third part of a proxy id the UUID text of the model
// the element lies in, when that is another model than the proxy's.
#pragma once

#include <boost/optional.hpp>

#include <string>
#include <utility>

namespace orv {

class ElementId {
public:
    ElementId() = default;
    ElementId(std::u16string first, std::u16string second) : m_first(std::move(first)), m_second(std::move(second)) {}

    const std::u16string& first() const noexcept { return m_first; }
    const std::u16string& second() const noexcept { return m_second; }

    friend bool operator==(const ElementId&, const ElementId&) = default;

private:
    std::u16string m_first;
    std::u16string m_second;
};

class ProxyId {
public:
    ProxyId() = default;
    ProxyId(std::u16string first, std::u16string second, boost::optional<std::u16string> model = boost::none)
        : m_first(std::move(first)), m_second(std::move(second)), m_third(std::move(model)) {}

    const std::u16string& first() const noexcept { return m_first; }
    const std::u16string& second() const noexcept { return m_second; }
    /// The model the element lies in, when it is another model; a present but empty text counts.
    const boost::optional<std::u16string>& third() const noexcept { return m_third; }
    ElementId elementId() const { return ElementId(m_first, m_second); }

    /// Equal parts; the third parts both absent, or both present and equal.
    friend bool operator==(const ProxyId&, const ProxyId&) = default;

private:
    std::u16string m_first;
    std::u16string m_second;
    boost::optional<std::u16string> m_third;
};

} // namespace orv
