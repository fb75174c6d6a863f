// MetaHandles.cpp - the metaclasses of the metamodel handle types.
#include <orv/meta/MetaHandles.hpp>
#include <orv/meta/MetaRegistry.hpp>

namespace orv::meta {

namespace {
// Gives each handle type its metaclass by reading the matching field of the core class table in
// the MetaRegistry singleton. The first call may therefore construct the registry, and none may be
// made while that construction is still running. The references stay valid for the rest of the
// process, as the registry is never destroyed.
const CoreClasses& core() { return MetaRegistry::getInstance()->getCoreClasses(); }
} // namespace

const Class& Type::metaClass() { return core().type; }
const Class& StructuredType::metaClass() { return core().structuredType; }
const Class& Class::metaClass() { return core().classClass; }
const Class& PrimitiveType::metaClass() { return core().primitiveType; }
const Class& Enum::metaClass() { return core().enumeration; }
const Class& EnumLiteral::metaClass() { return core().enumLiteral; }
const Class& TypedElement::metaClass() { return core().typedElement; }
const Class& Property::metaClass() { return core().property; }
const Class& Operation::metaClass() { return core().operation; }
const Class& Package::metaClass() { return core().package; }

} // namespace orv::meta
