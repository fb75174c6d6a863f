// Enum.hpp - a metamodel enumeration and its literals.
#pragma once

#include <orv/ElementMap.hpp>
#include <orv/meta/Type.hpp>

#include <boost/optional.hpp>

#include <cstdint>
#include <map>
#include <string>

namespace orv::meta {

/// An enumeration's literals by name, in ascending order of the name.
using LiteralMap = ElementMapBase<std::u16string, EnumLiteral, std::map<std::u16string, EnumLiteral>>;

class EnumImpl : public TypeImpl {
public:
    EnumImpl(const Model& model, const boost::uuids::uuid& uuid, std::u16string name);

    const Class& getMetaClass() const override;

    const LiteralMap& getLiterals() const noexcept { return m_literals; }
    /// The literal whose public id is exactly `publicId`; empty if none (names are not consulted).
    virtual EnumLiteral getLiteralByPublicId(const std::u16string& publicId) const;
    EnumLiteral getLiteralByName(const std::u16string& name) const { return m_literals[name]; }
    /// The first literal, in name order, with this value; empty if none.
    EnumLiteral getLiteralByValue(std::int32_t value) const;

    Type getUnderlyingType() const { return m_underlyingType; }
    void setUnderlyingType(const Type& type);

    /// Destroys the literals with the enumeration.
    void doDestroy(bool disassociateIncoming, bool announce) override;
    void basicDisassociateAll() override;

private:
    friend class EnumLiteralImpl;
    void setLiterals(LiteralMap literals) { change(m_literals, std::move(literals)); }

    LiteralMap m_literals;
    Type m_underlyingType;
};

class EnumLiteralImpl : public NamedElementImpl {
public:
    EnumLiteralImpl(const Model& model, const boost::uuids::uuid& uuid, std::u16string name, std::int32_t value);

    const Class& getMetaClass() const override;

    std::int32_t getValue() const noexcept { return m_value; }
    const boost::optional<std::u16string>& getPublicId() const noexcept { return m_publicId; }
    void setPublicId(const boost::optional<std::u16string>& publicId);

    Enum getParentEnum() const { return Enum(m_parent); }
    /// Makes this literal one of `parent`'s, listed under its name (an empty handle: none).
    void setParentEnum(const Enum& parent);

private:
    std::int32_t m_value;
    boost::optional<std::u16string> m_publicId;
    EnumImpl* m_parent = nullptr;
};

} // namespace orv::meta
