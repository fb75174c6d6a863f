// FrameworkError.hpp - the core's error for calls it cannot carry out.
//
// Failures that the catalogue "orv:messages" names are raised through orv::reportException. The
// core raises FrameworkError where a caller breaks the core's own rules: an empty handle where an
// object is needed, a property the element's class does not have, a frozen model, a transaction
// ended twice. Its what() names the operation and what was wrong.
#pragma once

#include <stdexcept>
#include <string>

namespace orv {

class FrameworkError : public std::logic_error {
public:
    enum class Kind {
        EmptyHandle,          ///< an empty handle, or an element without a model, where one is needed
        UnknownProperty,      ///< the property is not one of the element's class
        UnsupportedOperation, ///< the core has no body for this operation on this property or value
        InvalidIndex,         ///< a property index outside the class's properties
        ContainmentCycle,     ///< an element would contain itself or one of its containers
        DuplicateIdentity,    ///< a second live element with the same UUID in one model
        ModelFrozen,          ///< a change to a frozen model that is not thawed
        TransactionMisuse,    ///< a transaction committed twice or ended out of order
        InvalidArgument,      ///< any other unusable argument (an unreadable UUID text, a null owner)
    };

    FrameworkError(Kind kind, const std::string& what) : std::logic_error(what), m_kind(kind) {}

    Kind kind() const noexcept { return m_kind; }

private:
    Kind m_kind;
};

} // namespace orv
