// Type.hpp - the metamodel types: Type, and StructuredType (a type with properties).
#pragma once

#include <orv/meta/NamedElement.hpp>

#include <string>
#include <vector>

namespace orv::meta {

class TypeImpl : public NamedElementImpl {
public:
    /// The qualified name given at creation; without one, the names of the owning packages and of
    /// the type joined by "." (empty package names are left out).
    virtual std::u16string getQualifiedName() const;

    Package getOwningPackage() const;
    PackageImpl* getOwningPackageImpl() const noexcept { return m_owningPackage; }
    void setOwningPackage(const Package& package);

protected:
    TypeImpl(const Model& model, const boost::uuids::uuid& uuid, std::u16string name, std::u16string qualifiedName);

private:
    std::u16string m_qualifiedName;
    PackageImpl* m_owningPackage = nullptr;
};

class StructuredTypeImpl : public TypeImpl {
public:
    /// The type's own properties, in the order they were given this type.
    const std::vector<Property>& getProperties() const noexcept { return m_properties; }
    /// The property with this index among the type's own and inherited properties; empty if none.
    Property propertyOfIndex(unsigned long index) const;
    PropertyImpl* findPropertyByIndex(unsigned long index) const noexcept;
    Property getPropertyByName(const std::u16string& name) const;
    /// The highest property index of the type and its supertypes.
    unsigned long getPropertyCount() const noexcept;
    /// Whether `property` belongs to this type or to one of its supertypes.
    bool hasProperty(const PropertyImpl* property) const noexcept;

    /// The supertype whose properties this type inherits; none for a plain structured type.
    virtual const StructuredTypeImpl* getSuperType() const noexcept { return nullptr; }

    void basicDisassociateAll() override;

protected:
    using TypeImpl::TypeImpl;

private:
    friend class PropertyImpl;
    void addProperty(PropertyImpl* property);
    void removeProperty(PropertyImpl* property);

    std::vector<Property> m_properties;
};

} // namespace orv::meta
