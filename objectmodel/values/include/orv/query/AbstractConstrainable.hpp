// AbstractConstrainable.hpp - the root of the query handles: one property of one element class,
// with what the handle is attached to (the class itself, or the query constraint set that built
// it).
//
// A handle holds one reference on its property while it lives (none when the property handle is
// empty). V is the property's value type, A the attachment type; the boolean is the framework's
// and always false here.
#pragma once

#include <orv/meta/MetaHandles.hpp>

#include <type_traits>

namespace orv::query {

template <class V, class A, bool Flag>
class AbstractConstrainable {
public:
    using ValueType = V;
    using Attachment = A;

    /// Stores the attachment and takes a reference on a non-empty property.
    AbstractConstrainable(const A& attachment,
                          const meta::Property& property) noexcept(std::is_nothrow_copy_constructible_v<A>)
        : m_attachment(attachment), m_property(property) {}
    AbstractConstrainable(const AbstractConstrainable&) = delete;
    AbstractConstrainable& operator=(const AbstractConstrainable&) = delete;
    /// Drops the property's reference; a failure there ends the program.
    virtual ~AbstractConstrainable() = default;

    const A& getAttachment() const noexcept { return m_attachment; }
    const meta::Property& getProperty() const noexcept { return m_property; }

private:
    A m_attachment;
    meta::Property m_property;
};

} // namespace orv::query
