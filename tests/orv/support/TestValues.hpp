// TestValues.hpp - values of the tests' properties, built as the typed-value layer builds them.
#pragma once

#include "Node.hpp"

#include <orv/Value.hpp>

namespace orvtest {

/// A single "Real" value owning a heap double.
orv::Value realValue(double value);
/// A single value of `type` owning a heap cell that holds `node` (the cell may hold an empty handle).
orv::Value nodeValue(const Node& node, const orv::meta::Type& type);
/// The double a "Real" value holds, 0.0 when it has no payload.
double realOf(const orv::Value& value);
/// The node a node value holds.
Node nodeOf(const orv::Value& value);
/// Heap cells of test values currently alive.
long liveValueCells();

} // namespace orvtest
