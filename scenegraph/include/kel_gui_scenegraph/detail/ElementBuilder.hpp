// ElementBuilder.hpp - the builder of every element class, written once: X::Impl::BuilderBase<
// X::Builder> is ElementBuilder<X::Builder, X::Impl>.
//
// It is the framework's builder (orv::ModelElement::Builder, with the set-property bits, the model
// and the current creation run) and, non-publicly, the class's values part X::Impl::BuilderImpl.
// setOrAdd hands what it is given to the values part and sets the bit of the property taken, or
// passes it on to the framework's setOrAdd. doCreate constructs the element from the values part
// and, unless asked for the construction alone, announces it and creates its children from the
// child builders (X::Impl::cascadeCreation), all in one creation run: the current one, or a run of
// its own that commits at the end. A run that fails leaves the model as it was before it began.
// X::Builder adds its constructors and getMetaClass.
#pragma once

#include <kel_gui_scenegraph/detail/BuilderImplBase.hpp>
#include <kel_gui_scenegraph/detail/SchemaLookup.hpp>

#include <orv/Builder.hpp>
#include <orv/Model.hpp>
#include <orv/ModelElement.hpp>
#include <orv/Value.hpp>
#include <orv/meta/MetaHandles.hpp>

#include <boost/uuid/uuid.hpp>

#include <cstddef>
#include <memory>
#include <utility>

namespace kel_gui_scenegraph::detail {

template <class Self, class Element>
class ElementBuilder : public orv::ModelElement::Builder, protected Element::BuilderImpl {
    using Part = typename Element::BuilderImpl;
    using Handle = HandleOf<Element>;

public:
    /// One bit per property index, and bit 0 that the package never uses.
    static constexpr std::size_t kBitCount = classRow(Element::kSchemaClass).properties.size() + 1;

    explicit ElementBuilder(const orv::Model& model)
        : orv::ModelElement::Builder(model, kBitCount), Part(static_cast<orv::ModelElement::Builder&>(*this)) {}
    ElementBuilder() : orv::ModelElement::Builder(kBitCount), Part(static_cast<orv::ModelElement::Builder&>(*this)) {}

    void setOrAdd(const orv::meta::Property& property, const orv::Value& value) override {
        const unsigned long index = Part::doSetOrAdd(property, value);
        if (index == kNotTaken) {
            orv::ModelElement::Builder::setOrAdd(property, value);
            return;
        }
        m_setProperties.set(index, true);
    }

    void setOrAdd(const orv::meta::Property& property, std::unique_ptr<orv::ModelElement::Builder>& child) override {
        const unsigned long index = Part::doSetOrAdd(property, child);
        if (index == kNotTaken) {
            orv::ModelElement::Builder::setOrAdd(property, child);
            return;
        }
        m_setProperties.set(index, true);
    }

    /// The element of this builder's current run when it has one already; otherwise a new element
    /// with `uuid`. Without a current run, the creation runs in a run of its own, committed at the
    /// end; when it fails, that run ends without commit and the model holds none of the elements
    /// it created. Opens no transaction of its own.
    orv::ModelElement doCreate(bool constructOnly, const boost::uuids::uuid& uuid) override {
        if (Orchestrator* const current = getOrchestrator()) {
            if (orv::ModelElement created = current->getCreatedElement(this)) {
                return created;
            }
            return construct(constructOnly, uuid);
        }
        Orchestrator run(*this);
        Handle element = construct(constructOnly, uuid);
        run.commit();
        return element;
    }

private:
    /// A new element from the values part; unless `constructOnly`, announced and given its
    /// children. An element constructed only is not announced, but its creation is noted in the
    /// run's transaction all the same: an abandon takes it back and undoes its later changes, as
    /// it does for any element.
    Handle construct(bool constructOnly, const boost::uuids::uuid& uuid) {
        Part& values = *this;
        // The new element is this thread's alone until it is returned: its first handle's
        // reference is taken without an atomic read-modify-write.
        auto* const impl = new Element(values, uuid);
        impl->addRefWhileUnshared();
        Handle element(orv::ModelElement::adopt(impl));
        if (constructOnly) {
            impl->notifyConstructed();
        } else {
            impl->notifyCreated();
            impl->cascadeCreation(values);
        }
        return element;
    }
};

} // namespace kel_gui_scenegraph::detail
