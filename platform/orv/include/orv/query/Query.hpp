// Query.hpp - the core's part of queries: the query base, the class match mode, and the
// attachment of a query handle to the constraint set that built it.
#pragma once

#include <orv/ModelElement.hpp>

namespace orv::query {

/// The base of queries over model elements.
class AbstractQuery {
public:
    virtual ~AbstractQuery();

protected:
    AbstractQuery() = default;
    AbstractQuery(const AbstractQuery&) = default;
    AbstractQuery& operator=(const AbstractQuery&) = default;
};

/// Which elements a query over a class matches.
enum class SearchClassMatchMode : int {
    ExactClass = 0,        ///< elements of the class itself
    IncludeSubclasses = 1, ///< elements of the class and of classes derived from it
};

/// Attaches a query handle to the constraint set it belongs to: one pointer-sized value.
class InstanceAttachment {
public:
    explicit InstanceAttachment(ModelElement::Constrainables& constrainables) noexcept
        : m_constrainables(&constrainables) {}
    ModelElement::Constrainables& getConstrainables() const noexcept { return *m_constrainables; }

private:
    ModelElement::Constrainables* m_constrainables;
};

} // namespace orv::query
