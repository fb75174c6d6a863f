// MetaPackageKel_gui_appdevel.hpp - the meta-package of the scene-graph model.
//
// One process-wide object, built the first time an element class of kel_gui_scenegraph needs its
// metaclass, that registers the package of schema/Schema.hpp with the framework's metamodel and
// property-serialiser registries and then holds counted handles to everything it registered, by
// handle number (the table's `handle` column): 0 the root package, 1 the sub-package, each class
// followed by its properties in index order, 64 the registry's "UInteger64", each enumeration
// followed by its literals. The property of index i of a class has the class's number plus i.
// The handles never change once the instance is built, so any thread reads them without a lock.
// The instance is never destroyed.
#pragma once

#include <kel_gui_scenegraph/detail/HandleTable.hpp>

#include <orv/meta/AbstractMetaPackage.hpp>
#include <orv/meta/MetaHandles.hpp>

#include <cstdint>

namespace orv::meta {
class MetaRegistry;
class PropertySerializerRegistry;
} // namespace orv::meta

namespace kel_gui_scenegraph {

class MetaPackageKel_gui_appdevel : public orv::meta::AbstractMetaPackage {
public:
    /// The instance, registered on the first call. Concurrent first calls make one registration;
    /// a registration that fails raises to the caller and leaves nothing registered, and the next
    /// call tries again.
    static MetaPackageKel_gui_appdevel* getInstance();

    MetaPackageKel_gui_appdevel(const MetaPackageKel_gui_appdevel&) = delete;
    MetaPackageKel_gui_appdevel& operator=(const MetaPackageKel_gui_appdevel&) = delete;

    // The handles by number; a number of another kind is a programming error (asserted).
    const orv::meta::Package& getPackage(std::uint32_t handle) const noexcept { return m_handles.package(handle); }
    const orv::meta::Class& getClass(std::uint32_t handle) const noexcept { return m_handles.metaClass(handle); }
    const orv::meta::Property& getProperty(std::uint32_t handle) const noexcept { return m_handles.property(handle); }
    const orv::meta::PrimitiveType& getPrimitiveType(std::uint32_t handle) const noexcept {
        return m_handles.primitiveType(handle);
    }
    const orv::meta::Enum& getEnum(std::uint32_t handle) const noexcept { return m_handles.enumeration(handle); }
    const orv::meta::EnumLiteral& getEnumLiteral(std::uint32_t handle) const noexcept {
        return m_handles.literal(handle);
    }
    /// Any handle, untyped.
    const orv::ModelElement& getHandle(std::uint32_t handle) const noexcept { return m_handles.element(handle); }

private:
    /// Every handle null, then the registration; a failed one releases the handles from the last
    /// number down to the first.
    MetaPackageKel_gui_appdevel();
    ~MetaPackageKel_gui_appdevel() = default;

    /// The whole registration, under the registry's lock and in one registration transaction of
    /// its model; replaces an earlier registration of the package.
    void initialize();
    /// Creates the sub-package, classes, properties, enumerations and literals (handles 1 to 78).
    void instantiate_kel_gui_scenegraph(orv::meta::MetaRegistry* registry);
    /// Links what instantiate created and registers the types, their factories, names and the
    /// enumerations' serialisers.
    void weave_kel_gui_scenegraph(orv::meta::MetaRegistry* registry,
                                  orv::meta::PropertySerializerRegistry* serializers);

    detail::HandleTable m_handles;
};

} // namespace kel_gui_scenegraph
