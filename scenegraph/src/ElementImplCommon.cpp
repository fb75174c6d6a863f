// ElementImplCommon.cpp - the class-independent part of the element implementations.
#include <kel_gui_scenegraph/detail/ElementChange.hpp>
#include <kel_gui_scenegraph/detail/ElementImplCommon.hpp>

#include <orv/ReportException.hpp>
#include <orv/messages/Messages.hpp>
#include <orv/meta/Class.hpp>

#include <boost/optional.hpp>

#include <vector>

namespace kel_gui_scenegraph::detail {

namespace {

// Tests an element's class against the expected one; an element without a metaclass counts as no
// match. Takes a reference, so callers have to rule out an empty handle first.
bool isKindOf(const orv::ModelElement::Impl& element, const orv::meta::Class& expected) {
    const orv::meta::ClassImpl* metaClass = element.getMetaClass().get();
    return metaClass && metaClass->isKindOf(expected.get());
}

} // namespace

void ElementImplCommon::raiseCannotModifyProxy() { orv::reportException(orv::messages::CannotModifyProxy()); }

// Empties the field only if the child is invalid and its model also differs from this element's.
// An invalid child that still reports the same model stays in place. The method is const yet
// changes the field, which comes in by reference.
void ElementImplCommon::dropStaleChild(orv::ModelElement& field) const noexcept {
    const orv::ModelElement::Impl* child = field.get();
    if (child && !child->isValid() && child->getModelImpl() != getModelImpl()) {
        field.reset();
    }
}

// Answers a child for reading without storing the resolved element: when a proxy is resolved, the
// result is returned and the field keeps what it held.
orv::ModelElement ElementImplCommon::refreshedChild(orv::ModelElement& field,
                                                    const orv::meta::Class& childClass) const {
    // Must come before the raw pointer is read, since it may empty the field; the null test below
    // then covers that case.
    dropStaleChild(field);
    orv::ModelElement::Impl* child = field.get();
    orv::Model::Impl* model = getModelImpl();
    if (!child || !child->isValid() || !model) {
        return field;
    }
    // Only a live element of the field's class may be answered for the proxy: anything else would
    // put an element of another class behind the field's typed handle.
    orv::ModelElement resolved = model->resolveProxy(this, field);
    // If nothing was resolved, the result is still a proxy, or it has the wrong class, the stored
    // handle is returned instead and no error is raised.
    if (resolved && !resolved->isProxy() && isKindOf(*resolved, childClass)) {
        return resolved;
    }
    return field;
}

// Replaces a single child inside one transaction. An empty child is allowed: it passes the class
// check, the old child is detached, and the field ends up empty with no new containment set.
void ElementImplCommon::changeChild(orv::ModelElement& field, const orv::ModelElement& child,
                                    const orv::meta::Property& property, unsigned long index,
                                    const orv::meta::Class& childClass) {
    // Both checks precede the transaction and the notification, so a rejected child leaves the
    // field and the old child's containment untouched.
    requireKindOf(child, childClass);
    checkCompatibleModel(child, property);
    orv::Transaction transaction = beginChange();
    notifyModifying(index);
    // The old child has to be detached while the field still refers to it; after the assignment
    // below its pointer could no longer be read from here.
    _basicSetUncontained(field.get(), property);
    field = child;
    if (child) {
        _setContainedByThis(child, property);
    }
    // Reached only when every step before it has returned normally; an exception leaves the
    // function without committing.
    transaction.commit(boost::optional<orv::Value>());
}

// Ends the containment but does not empty the stored handle, which is const here; that is left to
// the caller.
void ElementImplCommon::releaseContainedChild(const orv::ModelElement& stored, const orv::meta::Property& property,
                                              unsigned long index) {
    orv::ModelElement::Impl* const child = stored.get();
    // Both tests are needed: the child may belong to another container, or to this element through
    // a different property. In either case nothing is changed and no notification goes out.
    if (child && child->getContainerImpl() == this && child->getContainingProperty().get() == property.get()) {
        notifyModifying(index);
        _basicSetUncontained(child, property);
    }
}

// Empties the field in any case, but destroys the child only if this element contains it; a child
// contained elsewhere merely loses this reference. An empty field returns early, without a
// notification.
void ElementImplCommon::destroyChild(orv::ModelElement& field, unsigned long index, bool disassociateIncoming,
                                     bool announce) {
    if (!field) {
        return;
    }
    notifyModifying(index);
    if (field->getContainerImpl() == this) {
        field->destroyRecursively(disassociateIncoming, false, announce);
    }
    field.reset();
}

// Destroys the children that this element contains and then clears the collection. Of three
// entries, say one contained, one held by another container and one proxy, only the first is
// destroyed, yet all three leave the collection.
void ElementImplCommon::destroyChildren(orv::ReferenceCollection& children, bool disassociateIncoming, bool announce) {
    // The snapshot keeps every entry alive until the collection is emptied.
    const std::vector<orv::ModelElement> snapshot = children.getAllValuesAndProxies();
    for (const orv::ModelElement& entry : snapshot) {
        orv::ModelElement::Impl* const child = entry.get();
        if (child && child->getContainerImpl() == this && !child->isProxy()) {
            child->destroyRecursively(disassociateIncoming, false, announce);
        }
    }
    // Clearing comes after the loop and removes entries in one go, including those the loop passed
    // over.
    _basicClear(&children);
}

// An empty handle passes, which is what lets changeChild clear a field. An element without a
// metaclass is rejected, and its class name is then reported as an empty string, since there is no
// class to ask.
void ElementImplCommon::requireKindOf(const orv::ModelElement& element, const orv::meta::Class& expected) {
    if (element.get() && !isKindOf(*element, expected)) {
        const orv::meta::ClassImpl* offered = element->getMetaClass().get();
        orv::reportException(
            orv::messages::CannotAddIncompatibleTypes(offered ? offered->getQualifiedName() : std::u16string(),
                                                      expected->getQualifiedName()));
    }
}

} // namespace kel_gui_scenegraph::detail
