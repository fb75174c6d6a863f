// PrimitiveType.hpp - a metamodel primitive type ("Real", "String", "Boolean", "UInteger64",
// "Integer" are registered from the start).
#pragma once

#include <orv/meta/Type.hpp>

namespace orv::meta {

class PrimitiveTypeImpl : public TypeImpl {
public:
    PrimitiveTypeImpl(const Model& model, const boost::uuids::uuid& uuid, std::u16string name);
    const Class& getMetaClass() const override;
};

} // namespace orv::meta
