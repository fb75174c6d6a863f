// AbstractMetaPackage.hpp - the base of meta-packages: the operations that create metamodel
// objects in the registry's model.
//
// A meta-package runs its registration under the registry's mutex, with the registry's model
// thawed and a registration transaction open; the objects it creates belong to that transaction
// and are invalidated again if it is abandoned. UUIDs are given as their 36-character text (an
// unreadable text raises FrameworkError InvalidArgument); names and URIs as UTF-16 text.
#pragma once

#include <orv/Model.hpp>
#include <orv/meta/MetaHandles.hpp>
#include <orv/meta/Property.hpp>

#include <cstdint>
#include <string>

namespace orv::meta {

class AbstractMetaPackage {
protected:
    AbstractMetaPackage();
    AbstractMetaPackage(const AbstractMetaPackage&) = delete;
    AbstractMetaPackage& operator=(const AbstractMetaPackage&) = delete;
    ~AbstractMetaPackage();

    /// A package without identity (the nil UUID).
    Package createPackage(const std::u16string& name, const std::u16string& uri);
    /// `qualifiedName` is the type name the class is registered under ("pkg.Class").
    Class createClass(const std::u16string& name, const std::string& qualifiedName, bool isAbstract,
                      const std::string& uuid);
    Property createProperty(const std::u16string& name, ValueFlags valueFlags, bool containment,
                            const std::string& uuid);
    Enum createEnum(const std::u16string& name, const std::string& uuid);
    EnumLiteral createEnumLiteral(const std::u16string& name, std::int32_t value, const std::string& uuid);
    void setPropertyIndex(const Property& property, unsigned long index);

    const Model& getRegistryModel() const noexcept { return m_model; }

private:
    Model m_model;
};

} // namespace orv::meta
