// ElementCollectionSupport.hpp - what the element collection templates share, compiled once.
//
// The templates over an element handle class T keep only what touches T's container; the element
// type check, the containment upkeep, the checks of positions and sources and the errors they raise
// live here.
#pragma once

#include <orv/ModelElement.hpp>
#include <orv/ReferenceCollection.hpp>
#include <orv/meta/MetaHandles.hpp>

#include <cstddef>

namespace orv::detail {

/// Whether the (non-null) element's class is `expected` or derives from it.
bool isOfClass(const ModelElement::Impl& element, const meta::Class& expected);

/// The element type check that opens the reflective adapters' operations. False for an empty or
/// invalid element (the operation then does nothing). An element of another class than `expected`
/// (or one derived from it) gives false when `raise` is false, and otherwise raises
/// "CannotAddIncompatibleTypes" with the offered class's qualified name, then `expected`'s.
bool acceptsElement(const ModelElement& element, const meta::Class& expected, bool raise);

/// Refuses an element that cannot take a proxy's place in a collection of `expected` elements:
/// an empty or invalid one ("CannotAddNonExistentObject"), one of another class
/// ("CannotAddIncompatibleTypes"), and, unless `proxyAllowed`, a proxy (FrameworkError
/// InvalidArgument naming `operation`).
void requireReplacement(const ModelElement& element, const meta::Class& expected, bool proxyAllowed,
                        const char* operation);

/// Containment upkeep of an element entering: in a composite collection with an owner, the owner
/// becomes the element's container under the collection's property. A collection without an owner
/// (a snapshot of an old value) keeps nobody's containment.
void containEntering(const ReferenceCollection& collection, ModelElement::Impl* element);
/// Whether the collection keeps its elements' containment: it is composite and has an owner (a
/// snapshot of an old value keeps nobody's).
bool keepsContainment(const ReferenceCollection& collection) noexcept;
/// Containment upkeep of an element leaving a collection that keeps containment: the element loses
/// its container when that is the collection's owner under the collection's property (an element
/// contained elsewhere, such as the resolution of a proxy or one put there by a basic operation,
/// keeps its container).
void uncontain(const ReferenceCollection& collection, ModelElement::Impl* element);
/// The same in any collection: nothing where the collection keeps no containment. Every way an
/// element leaves a collection takes this step, the basic operations too (but an abandon's
/// restore, where each element's own record gives its container back): an element never names a
/// container that no longer holds it, so that it keeps no link to an owner that may be freed.
void uncontainLeaving(const ReferenceCollection& collection, ModelElement::Impl* element);

/// Whether the proxy's id names another model (its third part is present, even when empty). A
/// proxy without an id names none.
bool namesOtherModel(const ModelElement::Impl& proxy);

/// Raises std::out_of_range: `operation` was given `index`, and `limit` is the first index past
/// the allowed ones.
[[noreturn]] void throwOutOfRange(const char* operation, std::size_t index, std::size_t limit);
/// Raises std::out_of_range: `operation` was given a position of another collection, or one past
/// the allowed ones.
[[noreturn]] void throwForeignPosition(const char* operation);
/// Raises FrameworkError (InvalidArgument): `operation` was given a collection of another class
/// than the one it copies into.
[[noreturn]] void throwForeignCollection(const char* operation, const ReferenceCollection& target,
                                         const ReferenceCollection& source);
/// Raises FrameworkError (InvalidArgument): `operation` needs a proxy.
[[noreturn]] void throwNotAProxy(const char* operation);

} // namespace orv::detail
