// Query.cpp - the query base.
#include <orv/query/Query.hpp>

namespace orv::query {

AbstractQuery::~AbstractQuery() = default;

} // namespace orv::query
