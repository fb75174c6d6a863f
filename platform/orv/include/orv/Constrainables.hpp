// Constrainables.hpp - the query-over-a-class part of every class's constraint set.
#pragma once

#include <orv/ModelElement.hpp>
#include <orv/meta/Class.hpp>
#include <orv/meta/MetaHandles.hpp>
#include <orv/query/Query.hpp>

namespace orv {

class ModelElement::Constrainables {
public:
    /// Keeps the query, the class and the match mode; holds no reference (nothing to release).
    Constrainables(query::AbstractQuery& query, const meta::Class& metaClass, query::SearchClassMatchMode mode) noexcept
        : m_query(&query), m_class(metaClass.get()), m_mode(mode) {}

    query::AbstractQuery& getQuery() const noexcept { return *m_query; }
    /// A handle of the class (its own reference); metamodel objects live for the process.
    meta::Class getClass() const { return meta::Class(m_class); }
    query::SearchClassMatchMode getMatchMode() const noexcept { return m_mode; }

private:
    query::AbstractQuery* m_query;
    meta::ClassImpl* m_class;
    query::SearchClassMatchMode m_mode;
};

} // namespace orv
