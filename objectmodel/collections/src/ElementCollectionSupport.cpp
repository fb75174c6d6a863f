// ElementCollectionSupport.cpp - the element collections' type check, containment upkeep and errors.
#include <orv/detail/ElementCollectionSupport.hpp>

#include <orv/ElementId.hpp>
#include <orv/FrameworkError.hpp>
#include <orv/ReportException.hpp>
#include <orv/messages/Messages.hpp>
#include <orv/meta/Class.hpp>

#include <boost/core/demangle.hpp>

#include <stdexcept>
#include <string>
#include <typeinfo>

namespace orv::detail {

// Decides whether an element may enter a collection, keeps containment in step with membership,
// and raises the collections' errors. An element is tested by its metaclass against the expected
// class, and a replacement must also satisfy the collection's rule on proxies. The containment
// functions act for a composite collection that has an owner, and tell that owner which element
// enters or leaves under which property.
bool isOfClass(const ModelElement::Impl& element, const meta::Class& expected) {
    const meta::Class& offered = element.getMetaClass();
    // An element without a metaclass is refused; the null test must come first because the next
    // operand dereferences it.
    return offered.get() && offered->isKindOf(meta::Type(expected));
}

bool acceptsElement(const ModelElement& element, const meta::Class& expected, bool raise) {
    if (!element) {
        // A null handle is refused without a report, even when raise is true.
        return false;
    }
    if (isOfClass(*element.get(), expected)) {
        return true;
    }
    if (raise) {
        const meta::Class& offered = element->getMetaClass();
        reportException(messages::CannotAddIncompatibleTypes(offered.get() ? offered->getQualifiedName() : u"",
                                                             expected->getQualifiedName()));
    }
    return false;
}

void requireReplacement(const ModelElement& element, const meta::Class& expected, bool proxyAllowed,
                        const char* operation) {
    if (!element) {
        // Null is reported here because acceptsElement would only return false for it, and isProxy
        // below needs an element.
        reportException(messages::CannotAddNonExistentObject());
    }
    acceptsElement(element, expected, true);
    if (!proxyAllowed && element->isProxy()) {
        throw FrameworkError(FrameworkError::Kind::InvalidArgument,
                             std::string(operation) + ": a proxy cannot take the place of a proxy in this collection");
    }
}

void containEntering(const ReferenceCollection& collection, ModelElement::Impl* element) {
    if (ModelElement::Impl* owner = collection.getOwner(); owner && collection.isComposite()) {
        owner->_setContainedByThis(element, collection.getCollectionProperty());
    }
}

bool keepsContainment(const ReferenceCollection& collection) noexcept {
    return collection.getOwner() && collection.isComposite();
}

void uncontain(const ReferenceCollection& collection, ModelElement::Impl* element) {
    // The owner is dereferenced untested, so callers must have seen keepsContainment return true
    // for this collection.
    collection.getOwner()->_basicSetUncontained(element, collection.getCollectionProperty());
}

void uncontainLeaving(const ReferenceCollection& collection, ModelElement::Impl* element) {
    if (keepsContainment(collection)) {
        uncontain(collection, element);
    }
}

bool namesOtherModel(const ModelElement::Impl& proxy) {
    const boost::optional<ProxyId> id = proxy.getProxyId();
    // Both the id and its third part may be absent; either absence gives false.
    return id && id->third();
}

void throwOutOfRange(const char* operation, std::size_t index, std::size_t limit) {
    // The limit is exclusive: index 5 with limit 3 reports "at most 2". Zero has its own text
    // because limit - 1 would wrap around to the largest std::size_t.
    throw std::out_of_range(std::string(operation) + ": index " + std::to_string(index) +
                            (limit == 0 ? " is out of range (the collection is empty)"
                                        : " is out of range (at most " + std::to_string(limit - 1) + ")"));
}

void throwForeignPosition(const char* operation) {
    throw std::out_of_range(std::string(operation) + ": the position is not one of this collection's");
}

void throwForeignCollection(const char* operation, const ReferenceCollection& target,
                            const ReferenceCollection& source) {
    throw FrameworkError(FrameworkError::Kind::InvalidArgument,
                         std::string(operation) + ": a " + boost::core::demangle(typeid(target).name()) +
                             " cannot copy the contents of a " + boost::core::demangle(typeid(source).name()));
}

void throwNotAProxy(const char* operation) {
    throw FrameworkError(FrameworkError::Kind::InvalidArgument,
                         std::string(operation) + ": the element is not a proxy with a proxy id");
}

} // namespace orv::detail
