// BuilderImplCommon.cpp - the class-independent part of the builders' values parts.
#include <kel_gui_scenegraph/detail/BuilderImplBase.hpp>

#include <orv/FrameworkError.hpp>
#include <orv/meta/Class.hpp>
#include <orv/meta/Property.hpp>

namespace kel_gui_scenegraph::detail {

// Does not return: each call ends in the throw, so a caller needs no fallback value after it. The
// property name goes into the message unchanged and is what tells the reader which child was asked
// for.
void BuilderImplCommon::raiseNoCreationRun(const std::string& qualifiedProperty) {
    throw orv::FrameworkError(orv::FrameworkError::Kind::UnsupportedOperation,
                              "the child of " + qualifiedProperty +
                                  " is created only during a creation run of its builder (the builder has no current "
                                  "orchestrator)");
}

// Asks the child builder for the class it builds and tests that class against the property's
// declared type with isKindOf, not with equality. A child builder without a metaclass yields
// false.
bool BuilderImplCommon::buildsTypeOf(const orv::ModelElement::Builder& child, const orv::meta::Property& property) {
    const orv::meta::ClassImpl* const built = child.getMetaClass().get();
    return built && built->isKindOf(property->getTypeImpl());
}

} // namespace kel_gui_scenegraph::detail
