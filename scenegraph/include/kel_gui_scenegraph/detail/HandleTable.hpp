// HandleTable.hpp - the meta-package's counted metamodel handles, by handle number.
//
// One slot per handle number, in number order, each exactly one counted handle of the type the
// number stands for (a package, class, property, primitive type, enumeration or literal: see
// kHandleKinds). The slots start null. A slot is read and written only as its own type; asking a
// slot for another type is a programming error caught by an assert.
#pragma once

#include <kel_gui_scenegraph/detail/SchemaLookup.hpp>

#include <orv/meta/MetaHandles.hpp>

#include <array>
#include <cassert>
#include <cstdint>
#include <new>

namespace kel_gui_scenegraph::detail {

class HandleTable {
public:
    HandleTable() noexcept {
        for (std::uint32_t handle = 0; handle < m_slots.size(); ++handle) {
            Slot& slot = m_slots[handle];
            switch (kHandleKinds[handle]) {
            case HandleKind::Package:
                new (&slot.package) orv::meta::Package();
                break;
            case HandleKind::Class:
                new (&slot.metaClass) orv::meta::Class();
                break;
            case HandleKind::Property:
                new (&slot.property) orv::meta::Property();
                break;
            case HandleKind::PrimitiveType:
                new (&slot.primitiveType) orv::meta::PrimitiveType();
                break;
            case HandleKind::Enumeration:
                new (&slot.enumeration) orv::meta::Enum();
                break;
            case HandleKind::Literal:
                new (&slot.literal) orv::meta::EnumLiteral();
                break;
            }
        }
    }
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;
    ~HandleTable() {
        releaseAll();
        for (std::uint32_t handle = 0; handle < m_slots.size(); ++handle) {
            Slot& slot = m_slots[handle];
            switch (kHandleKinds[handle]) {
            case HandleKind::Package:
                slot.package.~Package();
                break;
            case HandleKind::Class:
                slot.metaClass.~Class();
                break;
            case HandleKind::Property:
                slot.property.~Property();
                break;
            case HandleKind::PrimitiveType:
                slot.primitiveType.~PrimitiveType();
                break;
            case HandleKind::Enumeration:
                slot.enumeration.~Enum();
                break;
            case HandleKind::Literal:
                slot.literal.~EnumLiteral();
                break;
            }
        }
    }

    orv::meta::Package& package(std::uint32_t handle) noexcept { return checked(handle, HandleKind::Package).package; }
    orv::meta::Class& metaClass(std::uint32_t handle) noexcept { return checked(handle, HandleKind::Class).metaClass; }
    orv::meta::Property& property(std::uint32_t handle) noexcept {
        return checked(handle, HandleKind::Property).property;
    }
    orv::meta::PrimitiveType& primitiveType(std::uint32_t handle) noexcept {
        return checked(handle, HandleKind::PrimitiveType).primitiveType;
    }
    orv::meta::Enum& enumeration(std::uint32_t handle) noexcept {
        return checked(handle, HandleKind::Enumeration).enumeration;
    }
    orv::meta::EnumLiteral& literal(std::uint32_t handle) noexcept {
        return checked(handle, HandleKind::Literal).literal;
    }

    const orv::meta::Package& package(std::uint32_t handle) const noexcept {
        return checked(handle, HandleKind::Package).package;
    }
    const orv::meta::Class& metaClass(std::uint32_t handle) const noexcept {
        return checked(handle, HandleKind::Class).metaClass;
    }
    const orv::meta::Property& property(std::uint32_t handle) const noexcept {
        return checked(handle, HandleKind::Property).property;
    }
    const orv::meta::PrimitiveType& primitiveType(std::uint32_t handle) const noexcept {
        return checked(handle, HandleKind::PrimitiveType).primitiveType;
    }
    const orv::meta::Enum& enumeration(std::uint32_t handle) const noexcept {
        return checked(handle, HandleKind::Enumeration).enumeration;
    }
    const orv::meta::EnumLiteral& literal(std::uint32_t handle) const noexcept {
        return checked(handle, HandleKind::Literal).literal;
    }

    /// Any slot, as the untyped handle every metamodel handle is.
    const orv::ModelElement& element(std::uint32_t handle) const noexcept {
        return const_cast<HandleTable&>(*this).element(handle);
    }

    /// Releases every handle, from the last number down to the first.
    void releaseAll() noexcept {
        for (std::uint32_t handle = static_cast<std::uint32_t>(m_slots.size()); handle-- > 0;) {
            element(handle).reset();
        }
    }

private:
    // Every alternative is one counted pointer; the active one is the kind of the slot's number.
    union Slot {
        Slot() noexcept {}
        ~Slot() {}
        orv::meta::Package package;
        orv::meta::Class metaClass;
        orv::meta::Property property;
        orv::meta::PrimitiveType primitiveType;
        orv::meta::Enum enumeration;
        orv::meta::EnumLiteral literal;
    };
    static_assert(sizeof(Slot) == sizeof(orv::ModelElement));

    Slot& checked(std::uint32_t handle, HandleKind kind) noexcept {
        assert(handle < m_slots.size() && kHandleKinds[handle] == kind && "handle number of another kind");
        static_cast<void>(kind);
        return m_slots[handle];
    }
    const Slot& checked(std::uint32_t handle, HandleKind kind) const noexcept {
        return const_cast<HandleTable&>(*this).checked(handle, kind);
    }
    orv::ModelElement& element(std::uint32_t handle) noexcept {
        Slot& slot = m_slots[handle];
        switch (kHandleKinds[handle]) {
        case HandleKind::Package:
            return slot.package;
        case HandleKind::Class:
            return slot.metaClass;
        case HandleKind::Property:
            return slot.property;
        case HandleKind::PrimitiveType:
            return slot.primitiveType;
        case HandleKind::Enumeration:
            return slot.enumeration;
        case HandleKind::Literal:
            break;
        }
        return slot.literal;
    }

    std::array<Slot, schema::kHandleCount> m_slots;
};

} // namespace kel_gui_scenegraph::detail
