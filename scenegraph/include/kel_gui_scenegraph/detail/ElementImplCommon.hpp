// ElementImplCommon.hpp - the part of every element implementation that does not depend on its
// class, compiled once.
//
// ElementImplBase<Derived> (the class-specific part, a template over the class's field bindings)
// derives from this: proxy refusal, the transaction of a change, the upkeep of single
// containments (which works on the field as an untyped handle: every handle class is one
// orv::ModelElement), the destruction of children, and the values handed to the framework.
#pragma once

#include <kel_gui_scenegraph/MetaPackageKel_gui_appdevel.hpp>

#include <orv/Builder.hpp>
#include <orv/ModelElement.hpp>
#include <orv/ReferenceCollection.hpp>
#include <orv/Transaction.hpp>
#include <orv/TypedValue.hpp>
#include <orv/Value.hpp>
#include <orv/detail/Errors.hpp>
#include <orv/meta/MetaHandles.hpp>
#include <orv/meta/Property.hpp>

#include <boost/uuid/uuid.hpp>

#include <atomic>
#include <memory>
#include <utility>

namespace kel_gui_scenegraph::detail {

class ElementImplCommon : public orv::ModelElement::Impl {
public:
    /// Refuses an element that is not of `expected` (or derived) with "CannotAddIncompatibleTypes";
    /// an empty element passes.
    static void requireKindOf(const orv::ModelElement& element, const orv::meta::Class& expected);

protected:
    ElementImplCommon(const orv::Model& model, const boost::uuids::uuid& uuid) : orv::ModelElement::Impl(model, uuid) {}
    /// In the model `builder` is bound to.
    ElementImplCommon(orv::ModelElement::Builder& builder, const boost::uuids::uuid& uuid)
        : orv::ModelElement::Impl(builder, uuid) {}

    /// The package's handles; built on first use.
    static const MetaPackageKel_gui_appdevel& package() { return *MetaPackageKel_gui_appdevel::getInstance(); }

    /// Raises "CannotModifyProxy" when this element is a proxy.
    void refuseIfProxy() const {
        if (isProxy()) [[unlikely]] {
            raiseCannotModifyProxy();
        }
    }
    [[noreturn]] static void raiseCannotModifyProxy();

    /// A transaction level on this element's model; an element without a model raises
    /// orv::FrameworkError (EmptyHandle). Inline in ElementChange.hpp, which the package's sources
    /// include: it needs the model's implementation, which the class headers keep from hosts.
    inline orv::Transaction beginChange() const;
    /// Commits the transaction of a change (inline in ElementChange.hpp, as beginChange).
    static inline void commitChange(orv::Transaction& transaction);
    /// Whether a change that cannot fail may go in without a transaction of its own: the element
    /// has a model, no transaction is open on it and it is not frozen (inline in ElementChange.hpp).
    inline bool takesChangeAlone() const noexcept;

    /// The destructor's first step: references taken and dropped from here on never reach zero.
    /// Relaxed: the last reference has been dropped, so only the destroying thread can reach the
    /// element, and its own later reads see the store in program order (a sequentially
    /// consistent store is a locked exchange on every element freed).
    void markDeleting() noexcept { m_refCount.store(REFCOUNT_DELETING, std::memory_order_relaxed); }

    // ---- Single containments, on the field as an untyped handle -------------------------------------
    //
    // A containment field changes only through the setter (or the raw basicSet), never on a read: a
    // proxy held there stays, and reads answer what it resolves to. Storing the resolution in place
    // would hold an element that another containment holds, or put a root under this one behind the
    // model's back.

    /// Whether the getter has upkeep to do on the stored child: it is invalid, or a proxy.
    static bool needsRefresh(const orv::ModelElement& field) noexcept {
        const orv::ModelElement::Impl* child = field.get();
        return child && (!child->isValid() || child->isProxy());
    }
    /// Drops an invalid child of another model from the field, unannounced.
    void dropStaleChild(orv::ModelElement& field) const noexcept;
    /// What a read of a field that needs refreshing answers, after dropStaleChild: for a proxy, the
    /// live element of `childClass` that is no proxy that it resolves to, else the field itself.
    orv::ModelElement refreshedChild(orv::ModelElement& field, const orv::meta::Class& childClass) const;
    /// The containment setter once the proxy test passed and `child` is known to differ from the
    /// stored one: the class and model checks ("CannotAddIncompatibleTypes" for a child that is not
    /// of `childClass`), then in one transaction the announcement of `index`, the old child's
    /// release from its container, the new child stored and contained in `property`.
    void changeChild(orv::ModelElement& field, const orv::ModelElement& child, const orv::meta::Property& property,
                     unsigned long index, const orv::meta::Class& childClass);
    /// The one step a raw store into a single containment takes for the child it replaces: when
    /// this element contains that child under `property`, the child no longer names it as its
    /// container, so that it keeps no link to an owner that may be freed. The property is announced
    /// first (as a change of `index`), so that an open transaction records the field with the
    /// child's container and an abandon gives both back.
    void releaseContainedChild(const orv::ModelElement& stored, const orv::meta::Property& property,
                               unsigned long index);
    /// Destruction of a stored child (announced as a change of `index`), leaving the field empty. Only
    /// a child this element contains is destroyed: one held here but contained elsewhere (or by
    /// nothing) is another's, and is only released.
    void destroyChild(orv::ModelElement& field, unsigned long index, bool disassociateIncoming, bool announce);
    /// Destruction of every entry of a containment sequence that this element contains and that is
    /// no proxy, then its clear. A proxy this element contains is not destroyed: it leaves the
    /// sequence with the clear, which takes this element out of its container link.
    void destroyChildren(orv::ReferenceCollection& children, bool disassociateIncoming, bool announce);
};

/// A single value owning a new cell of Cell with `content`, typed `type`, tested as Checked.
template <class Checked, class Cell>
orv::Value singleValue(orv::meta::TypeImpl* type, Cell content) {
    orv::Value value;
    value.type = orv::meta::Type(type);
    value.kind = orv::Value::SINGLE;
    orv::internal::adoptPayload<Cell>(value, std::move(content));
    value.checkCompatible<Checked>();
    return value;
}

/// The value of a many-valued property: the live collection, not owned.
inline orv::Value collectionValue(const orv::meta::Property& property, orv::AbstractOwnedCollection* collection) {
    orv::Value value{orv::ValueMeta(property)};
    value.payload = collection;
    return value;
}

} // namespace kel_gui_scenegraph::detail
