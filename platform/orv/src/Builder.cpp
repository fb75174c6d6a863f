// Builder.cpp - the builder base and the orchestrator of creation runs.
#include <orv/Builder.hpp>
#include <orv/FrameworkError.hpp>
#include <orv/ModelImpl.hpp>
#include <orv/ReportException.hpp>
#include <orv/Value.hpp>
#include <orv/messages/Messages.hpp>
#include <orv/meta/Class.hpp>
#include <orv/meta/Property.hpp>

#include "Naming.hpp"
#include <orv/detail/ElementHeap.hpp>

namespace orv {

namespace {

const meta::PropertyImpl& builderProperty(const ModelElement::Builder& builder, const meta::Property& property) {
    if (!property.get()) {
        throw FrameworkError(FrameworkError::Kind::EmptyHandle, "setOrAdd: empty property handle");
    }
    const meta::ClassImpl* metaClass = builder.getMetaClass().get();
    if (!metaClass || !metaClass->hasProperty(property.get())) {
        throw FrameworkError(FrameworkError::Kind::UnknownProperty,
                             "setOrAdd: " + detail::describe(property) + " is not a property of the builder's class");
    }
    return *property.get();
}

} // namespace

void* detail::allocateSetBitsBlocks(std::size_t bytes) { return allocateElement(bytes); }
void detail::releaseSetBitsBlocks(void* blocks, std::size_t bytes) noexcept { releaseElement(blocks, bytes); }

void* ModelElement::Builder::operator new(std::size_t size) { return detail::allocateElement(size); }
void ModelElement::Builder::operator delete(void* block, std::size_t size) noexcept {
    detail::releaseElement(block, size);
}

ModelElement::Builder::Builder(const Model& model, std::size_t bitCount)
    : m_setProperties(bitCount, 0, detail::SetBitsAllocator<unsigned long>(m_setBitsBlock)), m_model(model) {}

ModelElement::Builder::Builder(std::size_t bitCount)
    : m_setProperties(bitCount, 0, detail::SetBitsAllocator<unsigned long>(m_setBitsBlock)) {}

ModelElement::Builder::~Builder() {
    if (m_orchestrator) {
        m_orchestrator->forget(this);
    }
}

void ModelElement::Builder::setOrAdd(const meta::Property& property, const Value& /*value*/) {
    builderProperty(*this, property);
    throw FrameworkError(FrameworkError::Kind::UnsupportedOperation,
                         "setOrAdd: the builder takes no value for " + detail::describe(property));
}

void ModelElement::Builder::setOrAdd(const meta::Property& property, std::unique_ptr<Builder>& child) {
    const meta::PropertyImpl& taken = builderProperty(*this, property);
    if (!child) {
        reportException(messages::CannotAddNonExistentObject());
    }
    if (!taken.isContainment()) {
        throw FrameworkError(FrameworkError::Kind::UnsupportedOperation,
                             "setOrAdd: " + detail::describe(property) + " takes no child builder");
    }
    const meta::Class& childClass = child->getMetaClass();
    if (!childClass.get() || !childClass->isKindOf(taken.getTypeImpl())) {
        reportException(messages::CannotAddIncompatibleTypes(detail::qualifiedNameOf(childClass),
                                                             detail::qualifiedNameOf(taken.getType())));
    }
    throw FrameworkError(FrameworkError::Kind::UnsupportedOperation,
                         "setOrAdd: the builder takes no child builder for " + detail::describe(property));
}

ModelElement ModelElement::Builder::create(const boost::uuids::uuid& uuid) {
    ModelElement element = doCreate(false, uuid);
    if (m_orchestrator) {
        m_orchestrator->recordCreated(this, element);
    }
    return element;
}

ModelElement::Builder::Orchestrator::Orchestrator(Builder& root) : m_model(root.getModel()) {
    if (!m_model) {
        throw FrameworkError(FrameworkError::Kind::EmptyHandle, "a builder bound to no model cannot create");
    }
    if (root.m_orchestrator) {
        throw FrameworkError(FrameworkError::Kind::InvalidArgument, "the builder already takes part in a creation run");
    }
    m_transaction = m_model->beginTransaction(false);
    join(&root);
}

ModelElement::Builder::Orchestrator::~Orchestrator() {
    for (Builder* builder : m_builders) {
        builder->m_orchestrator = nullptr;
        builder->m_created.reset();
    }
}

void ModelElement::Builder::Orchestrator::addBuilder(Builder* builder) {
    if (!builder) {
        throw FrameworkError(FrameworkError::Kind::EmptyHandle, "addBuilder: no builder given");
    }
    if (builder->m_orchestrator == this) {
        return;
    }
    if (builder->m_orchestrator) {
        throw FrameworkError(FrameworkError::Kind::InvalidArgument,
                             "addBuilder: the builder takes part in another run");
    }
    // A child bound to another model would make its element there, outside this run's
    // transaction, so a failed run could not take it back; and no containment crosses models.
    if (const Model::Impl* const bound = builder->m_model.get(); bound && bound != m_model.get()) [[unlikely]] {
        reportException(messages::CannotCreateCrossModelAssociation());
    }
    // An unbound child is not given a model handle of its own: getModel() answers with the run's
    // while it takes part, which saves two reference counts per child of a tree.
    join(builder);
}

ModelElement ModelElement::Builder::Orchestrator::getCreatedElement(const Builder* builder) const {
    return builder && builder->m_orchestrator == this ? builder->m_created : ModelElement();
}

void ModelElement::Builder::Orchestrator::commit() { m_transaction.commit(); }

void ModelElement::Builder::Orchestrator::recordCreated(Builder* builder, const ModelElement& element) {
    // Only a builder of this run records here: create() asks the builder's own run.
    builder->m_created = element;
}

void ModelElement::Builder::Orchestrator::join(Builder* builder) {
    m_builders.push_back(builder);
    builder->m_runPosition = m_builders.size() - 1;
    builder->m_orchestrator = this;
}

void ModelElement::Builder::Orchestrator::forget(Builder* builder) noexcept {
    // The last builder of the list takes the leaving one's place.
    Builder* const last = m_builders.back();
    m_builders[builder->m_runPosition] = last;
    last->m_runPosition = builder->m_runPosition;
    m_builders.pop_back();
    builder->m_orchestrator = nullptr;
    builder->m_created.reset();
}

} // namespace orv
