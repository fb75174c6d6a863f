// Package.cpp - metamodel packages.
#include <orv/FrameworkError.hpp>
#include <orv/meta/MetaRegistry.hpp>
#include <orv/meta/Package.hpp>
#include <orv/meta/Type.hpp>

#include "../CreateElement.hpp"

#include <algorithm>

namespace orv::meta {

namespace {
// Keeps the package tree and the list of types in each package. A package holds its subpackages
// and types, and a subpackage points back to its parent; setParentPackage updates both sides,
// whereas addType and removeType do only the package's half of TypeImpl::setOwningPackage. Lists
// are not edited in place but replaced through change, with a copy that is longer or filtered by
// this helper. Destruction goes down the tree before the package itself.
template <class Handle, class ImplT>
std::vector<Handle> without(const std::vector<Handle>& handles, const ImplT* removed) {
    std::vector<Handle> remaining;
    remaining.reserve(handles.size());
    std::copy_if(handles.begin(), handles.end(), std::back_inserter(remaining),
                 [removed](const Handle& handle) { return handle.get() != removed; });
    return remaining;
}
} // namespace

PackageImpl::PackageImpl(const Model& model, const boost::uuids::uuid& uuid) : NamedElementImpl(model, uuid, {}) {}

const Class& PackageImpl::getMetaClass() const { return MetaRegistry::getInstance()->getCoreClasses().package; }

void PackageImpl::setUri(const std::u16string& uri) { change(m_uri, uri); }

void PackageImpl::setParentPackage(const Package& parent) {
    PackageImpl* target = parent.get();
    if (target == m_parent) {
        return;
    }
    // Walks up from the new parent before anything is changed, so a refused call leaves the tree
    // as it was. If A is the parent of B, making B the parent of A visits B, then A, and throws.
    // Passing the package itself is caught at the first step.
    for (const PackageImpl* above = target; above; above = above->m_parent) {
        if (above == this) {
            throw FrameworkError(FrameworkError::Kind::InvalidArgument, "a package cannot be its own parent package");
        }
    }
    if (m_parent) {
        m_parent->change(m_parent->m_subPackages, without(m_parent->m_subPackages, this));
    }
    if (target) {
        std::vector<Package> subPackages = target->m_subPackages;
        subPackages.emplace_back(this);
        target->change(target->m_subPackages, std::move(subPackages));
    }
    change(m_parent, target);
}

// A package without a parent is its own root. MetaRegistry::unregisterRootPackage compares this
// pointer to find the types that belong to a root.
const PackageImpl* PackageImpl::getRootPackageImpl() const noexcept {
    const PackageImpl* root = this;
    while (root->m_parent) {
        root = root->m_parent;
    }
    return root;
}

// Does not look for duplicates; setOwningPackage returns early when the package is unchanged,
// which keeps a type from being added twice.
void PackageImpl::addType(TypeImpl* type) {
    std::vector<Type> types = m_types;
    types.emplace_back(type);
    change(m_types, std::move(types));
}

void PackageImpl::removeType(TypeImpl* type) { change(m_types, without(m_types, type)); }

void PackageImpl::doDestroy(bool disassociateIncoming, bool announce) {
    // Both lists are copied so that the loops do not depend on members that may change while the
    // contents are destroyed.
    const std::vector<Package> subPackages = m_subPackages;
    const std::vector<Type> types = m_types;
    for (const Package& subPackage : subPackages) {
        subPackage->destroyRecursively(disassociateIncoming, false, announce);
    }
    for (const Type& type : types) {
        type->destroyRecursively(disassociateIncoming, false, announce);
    }
    change(m_subPackages, std::vector<Package>());
    change(m_types, std::vector<Type>());
    NamedElementImpl::doDestroy(disassociateIncoming, announce);
}

void PackageImpl::basicDisassociateAll() {
    m_subPackages.clear();
    m_types.clear();
}

Package Package::create(const Model& model, const boost::uuids::uuid& uuid) {
    return orv::detail::createElement<Package, PackageImpl>(model, uuid);
}

} // namespace orv::meta
