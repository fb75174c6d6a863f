// Package.hpp - a metamodel package: a name, a URI, a parent package, sub-packages and types.
#pragma once

#include <orv/meta/NamedElement.hpp>

#include <string>
#include <vector>

namespace orv::meta {

class PackageImpl : public NamedElementImpl {
public:
    PackageImpl(const Model& model, const boost::uuids::uuid& uuid);

    const Class& getMetaClass() const override;

    const std::u16string& getUri() const noexcept { return m_uri; }
    void setUri(const std::u16string& uri);

    Package getParentPackage() const { return Package(m_parent); }
    PackageImpl* getParentPackageImpl() const noexcept { return m_parent; }
    /// Makes `parent` the parent of this package (an empty handle: no parent).
    void setParentPackage(const Package& parent);
    /// The outermost package above this one, or this package.
    const PackageImpl* getRootPackageImpl() const noexcept;

    const std::vector<Package>& getSubPackages() const noexcept { return m_subPackages; }
    /// The types whose owning package this is, in the order they were given it.
    const std::vector<Type>& getTypes() const noexcept { return m_types; }

    /// Destroys the sub-packages and types with the package.
    void doDestroy(bool disassociateIncoming, bool announce) override;
    void basicDisassociateAll() override;

private:
    friend class TypeImpl;
    void addType(TypeImpl* type);
    void removeType(TypeImpl* type);

    std::u16string m_uri;
    PackageImpl* m_parent = nullptr;
    std::vector<Package> m_subPackages;
    std::vector<Type> m_types;
};

} // namespace orv::meta
