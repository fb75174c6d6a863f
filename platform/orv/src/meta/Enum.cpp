// Enum.cpp - metamodel enumerations and literals.
#include <orv/meta/Enum.hpp>
#include <orv/meta/MetaRegistry.hpp>

namespace orv::meta {

// Links an enumeration and its literals in both directions: the enumeration maps names to
// literals, and a literal keeps a link back to its enumeration. The link is made and broken from
// the literal's side, in setParentEnum, which edits the maps of the old and new enumerations.
// Destruction runs the other way, from the enumeration down to its literals. Lookups by public id
// or value scan the map, since it is keyed by name.
EnumImpl::EnumImpl(const Model& model, const boost::uuids::uuid& uuid, std::u16string name)
    : TypeImpl(model, uuid, std::move(name), {}) {}

const Class& EnumImpl::getMetaClass() const { return MetaRegistry::getInstance()->getCoreClasses().enumeration; }

EnumLiteral EnumImpl::getLiteralByPublicId(const std::u16string& publicId) const {
    for (const auto& [name, literal] : m_literals) {
        // A literal without a public id is passed over, even when the id asked for is an empty
        // string.
        if (literal->getPublicId() && *literal->getPublicId() == publicId) {
            return literal;
        }
    }
    return EnumLiteral();
}

// Two literals may share a value, because the map is keyed by name; the first one in map order is
// then returned.
EnumLiteral EnumImpl::getLiteralByValue(std::int32_t value) const {
    for (const auto& [name, literal] : m_literals) {
        if (literal->getValue() == value) {
            return literal;
        }
    }
    return EnumLiteral();
}

void EnumImpl::setUnderlyingType(const Type& type) { change(m_underlyingType, type); }

void EnumImpl::doDestroy(bool disassociateIncoming, bool announce) {
    // The loop below runs over copied handles, so a change to m_literals while a literal is being
    // destroyed cannot invalidate it.
    std::vector<EnumLiteral> literals;
    for (const auto& [name, literal] : m_literals) {
        literals.push_back(literal);
    }
    for (const EnumLiteral& literal : literals) {
        literal->destroyRecursively(disassociateIncoming, false, announce);
    }
    change(m_literals, LiteralMap());
    TypeImpl::doDestroy(disassociateIncoming, announce);
}

void EnumImpl::basicDisassociateAll() {
    // Assigned directly rather than through change, unlike the same step in doDestroy.
    m_literals = LiteralMap();
    m_underlyingType.reset();
}

EnumLiteralImpl::EnumLiteralImpl(const Model& model, const boost::uuids::uuid& uuid, std::u16string name,
                                 std::int32_t value)
    : NamedElementImpl(model, uuid, std::move(name)), m_value(value) {}

const Class& EnumLiteralImpl::getMetaClass() const { return MetaRegistry::getInstance()->getCoreClasses().enumLiteral; }

void EnumLiteralImpl::setPublicId(const boost::optional<std::u16string>& publicId) { change(m_publicId, publicId); }

void EnumLiteralImpl::setParentEnum(const Enum& parent) {
    EnumImpl* target = parent.get();
    if (target == m_parent) {
        return;
    }
    if (m_parent) {
        LiteralMap literals = m_parent->m_literals;
        // The key is the literal's current name, so the entry is found only while that is the name
        // it was filed under.
        literals.erase(getName());
        m_parent->setLiterals(std::move(literals));
    }
    if (target) {
        LiteralMap literals = target->m_literals;
        // A literal of the same name already in the target's map is replaced there.
        literals.insertOrAssign(getName(), EnumLiteral(this));
        target->setLiterals(std::move(literals));
    }
    change(m_parent, target);
}

} // namespace orv::meta
