// AbstractOwnedCollection.hpp - the base of every collection that holds a many-valued property.
//
// A collection knows its owner (not counted; null for a detached copy such as a storage's snapshot
// of an old value) and its property (counted). Every change of its contents runs as an Operation:
// constructed before the change, modifying() called before the contents change, commit() after.
// An Operation is a transaction level on the owner's model, so a collection change works with or
// without an open transaction, and an Operation ended without commit undoes the change made inside
// it. A collection without an owner, or whose owner has no model, changes without any of this.
#pragma once

#include <orv/ModelElement.hpp>
#include <orv/Transaction.hpp>
#include <orv/meta/MetaHandles.hpp>

namespace orv {

class AbstractOwnedCollection {
public:
    class Operation {
    public:
        explicit Operation(AbstractOwnedCollection& collection);
        Operation(const Operation&) = delete;
        Operation& operator=(const Operation&) = delete;
        /// Ends the change unfinished when it was not committed: what changed inside it is undone.
        ~Operation() = default;
        void commit();

    private:
        Transaction m_transaction;
    };

    /// Takes a reference on the property when it is not null.
    AbstractOwnedCollection(ModelElement::Impl* owner, meta::Property::Impl* property) noexcept;
    AbstractOwnedCollection(const AbstractOwnedCollection&) = delete;
    AbstractOwnedCollection& operator=(const AbstractOwnedCollection&) = delete;
    /// Drops the property.
    virtual ~AbstractOwnedCollection();

    virtual meta::Type getCollectionType() const = 0;
    virtual bool empty() const = 0;
    virtual void copyContents(const AbstractOwnedCollection& other) = 0;

    const meta::Property& getCollectionProperty() const noexcept { return m_property; }
    ModelElement::Impl* getOwner() const noexcept { return m_owner; }

    /// Tells the owner, before the contents change, that the collection's property is changing
    /// (its index). A collection with an owner but no property raises FrameworkError.
    void modifying();

protected:
    ModelElement::Impl* m_owner;
    meta::Property m_property;
};

} // namespace orv
