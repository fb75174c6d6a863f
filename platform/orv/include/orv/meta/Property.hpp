// Property.hpp - typed metamodel elements: TypedElement (a name and a type) and Property.
#pragma once

#include <orv/meta/NamedElement.hpp>
#include <orv/meta/Type.hpp>

#include <boost/optional.hpp>

#include <cstdint>
#include <string>

namespace orv {

/// Multiplicity of a property.
enum class ValueFlags : std::uint32_t {
    Single = 1, ///< one value
    Many = 2,   ///< a collection of values
};

} // namespace orv

namespace orv::meta {

class TypedElementImpl : public NamedElementImpl {
public:
    Type getType() const { return m_type; }
    TypeImpl* getTypeImpl() const noexcept { return m_type.get(); }
    void setType(const Type& type);

    ValueFlags getValueFlags() const noexcept { return m_valueFlags; }
    bool isMany() const noexcept { return m_valueFlags == ValueFlags::Many; }
    bool isOrdered() const noexcept { return m_ordered; }
    void setIsOrdered(bool ordered);

    void basicDisassociateAll() override;

protected:
    TypedElementImpl(const Model& model, const boost::uuids::uuid& uuid, std::u16string name, ValueFlags valueFlags);

private:
    Type m_type;
    ValueFlags m_valueFlags;
    bool m_ordered = false;
};

class PropertyImpl : public TypedElementImpl {
public:
    PropertyImpl(const Model& model, const boost::uuids::uuid& uuid, std::u16string name, ValueFlags valueFlags,
                 bool containment);

    const Class& getMetaClass() const override;

    /// The property owns its values.
    bool isContainment() const noexcept { return m_containment; }
    /// A many-valued property holds an element or value at most once; false unless set.
    bool isUnique() const noexcept { return m_unique; }
    void setIsUnique(bool unique);
    bool isQualificationUnique() const noexcept { return m_qualificationUnique; }
    void setIsQualificationUnique(bool unique);
    /// The default value as text; an empty optional when none is registered.
    const boost::optional<std::u16string>& getDefaultValue() const noexcept { return m_defaultValue; }
    void setDefaultValue(const boost::optional<std::u16string>& defaultValue);

    /// The 1-based position of the property in its class; 0 until set.
    unsigned long getIndex() const noexcept { return m_index; }
    void setIndex(unsigned long index);

    StructuredType getOwningType() const;
    StructuredTypeImpl* getOwningTypeImpl() const noexcept { return m_owningType; }
    /// Makes the property one of `owner`'s (an empty handle: none).
    void setOwningType(const StructuredType& owner);

    /// Whether values of this property may lie in (or, for proxies, name) another model.
    bool forbidsCrossModelAssociation() const noexcept { return m_forbidsCrossModelAssociation; }
    void setForbidsCrossModelAssociation(bool forbids);

    /// The property at the other end of a two-way association; the core registers none.
    PropertyImpl* getOpposite() const noexcept { return nullptr; }

private:
    bool m_containment;
    bool m_unique = false;
    bool m_qualificationUnique = false;
    bool m_forbidsCrossModelAssociation = false;
    boost::optional<std::u16string> m_defaultValue;
    unsigned long m_index = 0;
    StructuredTypeImpl* m_owningType = nullptr;
};

class OperationImpl : public TypedElementImpl {
public:
    OperationImpl(const Model& model, const boost::uuids::uuid& uuid, std::u16string name);
    const Class& getMetaClass() const override;
};

} // namespace orv::meta
