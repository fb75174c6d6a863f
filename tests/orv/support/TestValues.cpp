// TestValues.cpp - values of the tests' properties.
#include "TestValues.hpp"

#include "TestMetamodel.hpp"

#include <orv/ReportException.hpp>
#include <orv/messages/Messages.hpp>
#include <orv/meta/Class.hpp>
#include <orv/meta/StandardTypes.hpp>

#include <atomic>

namespace orvtest {

namespace {

// Makes and reads single values whose payload is a heap cell behind a void pointer. The deleter,
// cloner and comparator attached to a value know the cell's real type, so generic code can handle
// it without knowing that type. Making or cloning a cell adds one to this shared counter and
// deleting one subtracts one, so a changed count after a test shows a cell that was not released.
// The readers check kind and type before they cast the payload back.
std::atomic<long> cells{0};

void* cloneReal(void* payload) {
    if (!payload) {
        return nullptr;
    }
    ++cells;
    return new double(*static_cast<double*>(payload));
}
void deleteReal(void* payload) {
    if (payload) {
        --cells;
        delete static_cast<double*>(payload);
    }
}
// When either payload is null, the two are equal only if both are.
bool compareReal(void* a, void* b) { return a && b ? *static_cast<double*>(a) == *static_cast<double*>(b) : a == b; }

void* cloneNode(void* payload) {
    if (!payload) {
        return nullptr;
    }
    ++cells;
    return new Node(*static_cast<Node*>(payload));
}
void deleteNode(void* payload) {
    if (payload) {
        --cells;
        delete static_cast<Node*>(payload);
    }
}
// Compares identity, not content: two cells match when their handles refer to the same node.
bool compareNode(void* a, void* b) {
    return a && b ? static_cast<Node*>(a)->get() == static_cast<Node*>(b)->get() : a == b;
}

orv::meta::Type realType() {
    // Looked up once and then kept in the shared static handle, which realOf compares against by
    // pointer.
    if (!orv::meta::StandardTypes::realMeta) {
        orv::meta::StandardTypes::realMeta = orv::meta::internal::getPrimitiveTypeFromMetaRegistry(u"Real");
    }
    return orv::meta::StandardTypes::realMeta;
}

[[noreturn]] void incompatible(const orv::Value& value) {
    orv::reportException(orv::messages::CannotCastIncompatibleTypes(value.type.get() ? value.type->getQualifiedName()
                                                                                     : std::u16string()));
}

} // namespace

orv::Value realValue(double value) {
    orv::Value made;
    made.type = realType();
    made.kind = orv::Value::SINGLE;
    made.payload = new double(value);
    ++cells;
    made.deleter = &deleteReal;
    made.cloner = &cloneReal;
    made.comparator = &compareReal;
    return made;
}

orv::Value nodeValue(const Node& node, const orv::meta::Type& type) {
    orv::Value made;
    made.type = type;
    made.kind = orv::Value::SINGLE;
    made.payload = new Node(node);
    ++cells;
    made.deleter = &deleteNode;
    made.cloner = &cloneNode;
    made.comparator = &compareNode;
    return made;
}

double realOf(const orv::Value& value) {
    if (value.kind != orv::Value::SINGLE || value.type.get() != realType().get()) {
        incompatible(value);
    }
    return value.payload ? *static_cast<const double*>(value.payload) : 0.0;
}

Node nodeOf(const orv::Value& value) {
    const auto* metaClass = dynamic_cast<const orv::meta::ClassImpl*>(value.type.get());
    // The cast gives null for a missing type or one that is no class, so both are rejected here
    // along with unrelated classes.
    if (value.kind > orv::Value::SINGLE || !metaClass || !metaClass->isKindOf(Node::metaClass())) {
        incompatible(value);
    }
    return value.payload ? *static_cast<const Node*>(value.payload) : Node();
}

long liveValueCells() { return cells.load(); }

} // namespace orvtest
