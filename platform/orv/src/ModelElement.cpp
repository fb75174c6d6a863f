// ModelElement.cpp - element identity, creation and change announcements, containment,
// destruction and proxies.
#include <orv/Builder.hpp>
#include <orv/ChangeStorage.hpp>
#include <orv/FrameworkError.hpp>
#include <orv/ModelImpl.hpp>
#include <orv/ReferenceCollection.hpp>
#include <orv/ReportException.hpp>
#include <orv/messages/Messages.hpp>
#include <orv/meta/Class.hpp>
#include <orv/meta/MetaRegistry.hpp>
#include <orv/meta/Property.hpp>

#include "ModelRules.hpp"
#include "Naming.hpp"
#include <orv/detail/ChangeRecorder.hpp>
#include <orv/detail/ElementHeap.hpp>

#include <boost/uuid/uuid_io.hpp>

namespace orv {

// ---- ElementImpl ---------------------------------------------------------------------------------

std::atomic<ElementImpl::InvalidationCallback> ElementImpl::m_callback{nullptr};

ElementImpl::~ElementImpl() {
    if (m_flags & HAS_UUID) {
        dropUuid(this);
    }
}

void* ElementImpl::operator new(std::size_t size) { return detail::allocateElement(size); }
void ElementImpl::operator delete(void* block, std::size_t size) noexcept { detail::releaseElement(block, size); }

Model ElementImpl::getModel() const { return Model::borrow(m_model); }

void ElementImpl::removeRef() {
    // A count of one is the caller's own reference: no other thread can take one meanwhile.
    if (m_refCount.load(std::memory_order_acquire) == 1 || m_refCount.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        delete this;
    }
}

const meta::Class& ModelElement::metaClass() {
    return meta::MetaRegistry::getInstance()->getCoreClasses().modelElement;
}

// ---- Construction ----------------------------------------------------------------------------------

const ModelElement::Impl::ReflectionPrivateTag ModelElement::Impl::IN_MEMORY_ONLY;
const ModelElement::Impl::ReflectionPrivateTag ModelElement::Impl::NO_PROXY_RESOLVE;
const ModelElement::Impl::ReflectionPrivateTag ModelElement::Impl::PUBLIC_ACCESS;

ModelElement::Impl::Impl(const Model& model, const boost::uuids::uuid& uuid) : ElementImpl(uuid, model.get()) {
    if (!m_model) {
        throw FrameworkError(FrameworkError::Kind::EmptyHandle, "an element must be created in a model");
    }
    if (m_model->m_destroying) {
        throw FrameworkError(FrameworkError::Kind::InvalidArgument,
                             "an element cannot be created in a model being destroyed");
    }
    if (m_model->isFrozen()) {
        throw FrameworkError(FrameworkError::Kind::ModelFrozen, "an element cannot be created in a frozen model");
    }
    m_model->link(this);
    if (!getUuid().is_nil()) {
        try {
            m_model->identify(this);
        } catch (...) {
            m_model->unlink(this);
            throw;
        }
    }
}

ModelElement::Impl::Impl(Builder& builder, const boost::uuids::uuid& uuid) : Impl(builder.getModel(), uuid) {}

ModelElement::Impl::~Impl() {
    // Normally the element has left its model before its last reference goes; a construction that
    // failed in a derived class gets here while still listed.
    if (m_model) {
        m_model->forget(this);
        m_model->m_proxies.erase(this);
        m_model->unlink(this);
    }
}

// ---- Announcements -----------------------------------------------------------------------------------

// Inline here: every creation passes through it.
inline void ModelElement::Impl::recordCreation() {
    if (m_model && m_model->m_recorder.recording()) {
        try {
            m_model->m_recorder.created(this);
        } catch (...) {
            // The creation could not be recorded, so an abandon would not find it: it leaves now.
            m_model->m_recorder.discardUnrecorded(this);
            throw;
        }
    }
}

void ModelElement::Impl::notifyCreated() {
    const std::uint8_t flags = m_flags;
    if (flags & ANNOUNCED) {
        return;
    }
    m_flags = flags | ANNOUNCED | CREATION_NOTED;
    if (!(flags & CREATION_NOTED)) {
        recordCreation();
    }
    didCreate();
}

void ModelElement::Impl::notifyConstructed() {
    if (m_flags & CREATION_NOTED) {
        return;
    }
    m_flags |= CREATION_NOTED;
    recordCreation();
}

void ModelElement::Impl::notifyModifying(unsigned long index) {
    Model::Impl* model = m_model;
    if (!model) {
        return;
    }
    detail::ChangeRecorder& recorder = model->m_recorder;
    if (recorder.recording()) {
        recorder.modifying(this, index);
    } else if (model->isFrozen() && !recorder.busy() && !model->m_destroying) {
        throw FrameworkError(FrameworkError::Kind::ModelFrozen, "an element of a frozen model was changed");
    }
}

// ---- Proxies -----------------------------------------------------------------------------------------

boost::optional<ProxyId> ModelElement::Impl::getProxyId() const {
    if (!isProxy() || !m_model) {
        return boost::none;
    }
    const Model::Impl::ProxyRecord* record = m_model->findProxyRecord(this);
    return record ? boost::optional<ProxyId>(record->id) : boost::none;
}

ProxyId ModelElement::Impl::getPersistentProxyId(bool acrossModels) const {
    if (boost::optional<ProxyId> own = getProxyId()) {
        return *own;
    }
    boost::optional<std::u16string> model;
    if (acrossModels && m_model) {
        model = detail::widen(boost::uuids::to_string(m_model->getUuid()));
    }
    return ProxyId(detail::qualifiedNameOf(getMetaClass()), detail::widen(boost::uuids::to_string(getUuid())), model);
}

void ModelElement::Impl::convertToProxy(const meta::Property& /*property*/, const ProxyId& id,
                                        const ModelElement& target) {
    if (!m_model) {
        throw FrameworkError(FrameworkError::Kind::EmptyHandle, "convertToProxy: the element belongs to no model");
    }
    m_model->makeProxy(this, id, target);
}

// ---- Model compatibility -------------------------------------------------------------------------------

namespace detail {

/// The rules of checkCompatibleModel, shared with the reference collections.
void checkModel(const ModelElement::Impl* owner, const ModelElement::Impl* element,
                const meta::PropertyImpl* property) {
    if (!element) {
        return;
    }
    if (!element->isValid()) {
        reportException(messages::CannotAddNonExistentObject());
    }
    if (!owner) {
        return;
    }
    const Model::Impl* ownerModel = owner->getModelImpl();
    if (!ownerModel) {
        throw FrameworkError(FrameworkError::Kind::EmptyHandle, "the owning element belongs to no model");
    }
    const bool containment = property && property->isContainment();
    const bool forbidsOtherModels = property && property->forbidsCrossModelAssociation();
    if (containment && !owner->isValid()) {
        // Destroyed in the open transaction: it leaves the model at the commit, and a child it
        // took now would keep naming it after it is freed.
        throw FrameworkError(FrameworkError::Kind::EmptyHandle, "the owning element is destroyed");
    }
    if (containment) {
        for (const ModelElement::Impl* container = owner; container; container = container->getContainerImpl()) {
            if (container == element) {
                throw FrameworkError(FrameworkError::Kind::ContainmentCycle,
                                     "an element cannot be contained by itself or by one of the elements it contains");
            }
        }
    }
    if (element->getModelImpl() != ownerModel) {
        if (containment || forbidsOtherModels) {
            reportException(messages::CannotCreateCrossModelAssociation());
        }
        return;
    }
    if (forbidsOtherModels && element->isProxy()) {
        boost::optional<ProxyId> id = element->getProxyId();
        if (id && id->third()) {
            reportException(messages::CannotCreateCrossModelAssociation());
        }
    }
}

} // namespace detail

void ModelElement::Impl::checkCompatibleModel(const ModelElement& element, const meta::Property& property) const {
    detail::checkModel(this, element.get(), property.get());
}

// ---- Containment ---------------------------------------------------------------------------------------

void ModelElement::Impl::_setContainedByThis(Impl* element, const meta::Property& property) {
    if (!element) {
        return;
    }
    for (const Impl* container = this; container; container = container->m_container) {
        if (container == element) {
            throw FrameworkError(FrameworkError::Kind::ContainmentCycle,
                                 "an element cannot be contained by itself or by one of the elements it contains");
        }
    }
    if (element->m_container == this && element->m_containingProperty == property.get()) {
        return;
    }
    if (Impl* previous = element->m_container) {
        previous->inverseRemove(ModelElement(element), meta::Property(element->m_containingProperty));
    }
    element->basicSetContainer(this, property, NO_INDEX);
}

void ModelElement::Impl::_setContainedByThis(const ModelElement& element, const meta::Property& property) {
    _setContainedByThis(element.get(), property);
}

void ModelElement::Impl::_basicSetUncontained(Impl* element) {
    if (element && element->m_container == this) {
        element->basicSetContainer(nullptr, meta::Property(), NO_INDEX);
    }
}

void ModelElement::Impl::_basicSetUncontained(const ModelElement& element) { _basicSetUncontained(element.get()); }

void ModelElement::Impl::_basicSetUncontained(Impl* element, const meta::Property& property) {
    if (element && element->m_container == this && element->m_containingProperty == property.get()) {
        element->basicSetContainer(nullptr, meta::Property(), NO_INDEX);
    }
}

void ModelElement::Impl::basicSetContainer(Impl* container, const meta::Property& property, unsigned long /*index*/) {
    if (m_container == container && m_containingProperty == property.get()) {
        return;
    }
    if (m_model && m_model->m_recorder.recording()) {
        m_model->m_recorder.containerChanging(this);
    }
    m_container = container;
    m_containingProperty = property.get();
}

ModelElement ModelElement::Impl::getContainer() const { return ModelElement(m_container); }

meta::Property ModelElement::Impl::getContainingProperty() const { return meta::Property(m_containingProperty); }

// ---- Destruction ---------------------------------------------------------------------------------------

void ModelElement::Impl::destroy() { destroyRecursively(true, true, true); }

void ModelElement::Impl::destroyRecursively(bool disassociateIncoming, bool removeFromContainer, bool announce) {
    if (!m_valid || !m_model) {
        return;
    }
    const ModelElement self(this);
    Transaction transaction = m_model->beginTransaction(false);
    if (announce) {
        notifyDestroying();
    }
    if (removeFromContainer && m_container) {
        Impl* container = m_container;
        container->inverseRemove(self, meta::Property(m_containingProperty));
        if (m_container == container) {
            basicSetContainer(nullptr, meta::Property(), NO_INDEX);
        }
    }
    doDestroy(disassociateIncoming, announce);
    transaction.commit();
}

void ModelElement::Impl::doDestroy(bool disassociateIncoming, bool /*announce*/) {
    if (disassociateIncoming) {
        this->disassociateIncoming();
    }
    if (m_container) {
        basicSetContainer(nullptr, meta::Property(), NO_INDEX);
    }
    if (m_model && m_model->m_recorder.recording()) {
        m_model->m_recorder.destroyed(this);
    }
    invalidate();
}

void ModelElement::Impl::invalidate() {
    m_valid = false;
    if (m_model) {
        m_model->forget(this);
    }
}

void ModelElement::Impl::notifyDestroying() { aboutToDestroy(); }
void ModelElement::Impl::disassociateIncoming() {}
void ModelElement::Impl::convertReferencesToProxies(bool /*recursive*/, boost::optional<ProxyId>& /*scope*/) {}
void ModelElement::Impl::basicDisassociateAll() {}

// ---- Raw collection changes ------------------------------------------------------------------------------

namespace {
ReferenceCollection& require(ReferenceCollection* collection, const char* operation) {
    if (!collection) {
        throw FrameworkError(FrameworkError::Kind::EmptyHandle, std::string(operation) + ": no collection given");
    }
    return *collection;
}
} // namespace

void ModelElement::Impl::_basicAdd(ReferenceCollection* collection, const ModelElement& element) {
    require(collection, "_basicAdd").basicAdd(element);
}

void ModelElement::Impl::_basicRemove(ReferenceCollection* collection, const ModelElement& element) {
    require(collection, "_basicRemove").basicRemove(element);
}

void ModelElement::Impl::_basicClear(ReferenceCollection* collection) {
    require(collection, "_basicClear").basicClear();
}

void ModelElement::Impl::_basicCopyValues(ReferenceCollection* target, const ReferenceCollection* source) {
    ReferenceCollection& into = require(target, "_basicCopyValues");
    if (source) {
        into.basicCopyValues(*source);
    } else {
        into.basicClear();
    }
}

} // namespace orv
