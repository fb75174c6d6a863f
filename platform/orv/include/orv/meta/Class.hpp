// Class.hpp - a metamodel class: a structured type with one superclass.
#pragma once

#include <orv/meta/Type.hpp>

namespace orv::meta {

class ClassImpl : public StructuredTypeImpl {
public:
    ClassImpl(const Model& model, const boost::uuids::uuid& uuid, std::u16string name, std::u16string qualifiedName,
              bool isAbstract);

    const Class& getMetaClass() const override;

    bool isAbstract() const noexcept { return m_abstract; }
    Class getSuperclass() const { return m_superclass; }
    const ClassImpl* getSuperclassImpl() const noexcept { return m_superclass.get(); }
    /// A class may not be its own superclass, directly or further up (FrameworkError
    /// InvalidArgument).
    void setSuperclass(const Class& superclass);

    /// True when this class is `type` or derives from it.
    virtual bool isKindOf(const Type& type) const;
    bool isKindOf(const TypeImpl* type) const noexcept;

    const StructuredTypeImpl* getSuperType() const noexcept override { return m_superclass.get(); }
    void doDestroy(bool disassociateIncoming, bool announce) override;
    void basicDisassociateAll() override;

private:
    bool m_abstract;
    Class m_superclass;
};

} // namespace orv::meta
