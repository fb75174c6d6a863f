// Model.cpp - model handles, the model's element list, identities and proxies, and its lifetime.
#include <orv/FrameworkError.hpp>
#include <orv/ModelImpl.hpp>
#include <orv/meta/Class.hpp>

#include <orv/detail/ChangeRecorder.hpp>

#include <boost/uuid/string_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <mutex>
#include <string>

namespace orv {

namespace {

class ImmediateWorkQueue final : public WorkQueue {
public:
    void post(std::function<void()> work) override {
        if (work) {
            work();
        }
    }
};

boost::optional<boost::uuids::uuid> parseUuid(const std::u16string& text) {
    std::string narrow;
    narrow.reserve(text.size());
    for (char16_t unit : text) {
        if (unit > 0x7F) {
            return boost::none;
        }
        narrow += static_cast<char>(unit);
    }
    try {
        return boost::uuids::string_generator()(narrow);
    } catch (const std::exception&) {
        return boost::none;
    }
}

} // namespace

// ---- Work queues and constellations ------------------------------------------------------------------

WorkQueue::~WorkQueue() = default;

std::unique_ptr<WorkQueue> DefaultWorkQueueFactory::operator()() const {
    return std::make_unique<ImmediateWorkQueue>();
}

class ModelConstellation::Group {
public:
    void join(Model::Impl* model) {
        std::lock_guard lock(m_mutex);
        if (!m_models.try_emplace(model->getUuid(), model).second) {
            throw FrameworkError(FrameworkError::Kind::DuplicateIdentity,
                                 "a model with UUID " + boost::uuids::to_string(model->getUuid()) +
                                     " is already in the constellation");
        }
    }
    void leave(Model::Impl* model) noexcept {
        std::lock_guard lock(m_mutex);
        auto found = m_models.find(model->getUuid());
        if (found != m_models.end() && found->second == model) {
            m_models.erase(found);
        }
    }
    /// The live element `element` of the model `model`, searched under the group's lock so that the
    /// model cannot leave meanwhile. The model itself must not be in use on another thread.
    ModelElement find(const boost::uuids::uuid& model, const boost::uuids::uuid& element) const {
        std::lock_guard lock(m_mutex);
        auto found = m_models.find(model);
        return found == m_models.end() ? ModelElement() : found->second->findElement(element);
    }
    ModelElement findInOthers(const Model::Impl* except, const boost::uuids::uuid& element) const {
        std::lock_guard lock(m_mutex);
        for (const auto& [uuid, model] : m_models) {
            if (model != except) {
                if (ModelElement found = model->findElement(element)) {
                    return found;
                }
            }
        }
        return ModelElement();
    }

private:
    mutable std::mutex m_mutex;
    std::unordered_map<boost::uuids::uuid, Model::Impl*, services::hashers::ORVHasher> m_models;
};

ModelConstellation ModelConstellation::createGroup() {
    ModelConstellation constellation;
    constellation.m_group = std::make_shared<Group>();
    return constellation;
}

// ---- Model handles ---------------------------------------------------------------------------------

Model Model::borrow(Impl* impl) noexcept {
    Model handle;
    if (impl) {
        ++impl->borrows;
        handle.m_impl = impl;
        handle.m_counts = impl;
        handle.m_borrowed = true;
    }
    return handle;
}

void Model::lastHandleReleased(detail::ModelCounts* counts) noexcept { static_cast<Impl*>(counts)->destroyIfUnused(); }

Model Model::Impl::getHandle() {
    owners.fetch_add(1, std::memory_order_relaxed);
    Model handle;
    handle.m_impl = this;
    handle.m_counts = this;
    return handle;
}

Model Model::create(const boost::uuids::uuid& uuid, const ModelConstellation& constellation,
                    const WorkQueueFactory& workQueueFactory) {
    std::unique_ptr<WorkQueue> queue = workQueueFactory ? workQueueFactory() : DefaultWorkQueueFactory()();
    if (!queue) {
        queue = DefaultWorkQueueFactory()();
    }
    std::unique_ptr<Impl> impl(new Impl(uuid, constellation, std::move(queue)));
    if (constellation.m_group && !uuid.is_nil()) {
        constellation.m_group->join(impl.get());
    }
    Model handle;
    impl->owners.store(1, std::memory_order_relaxed);
    handle.m_counts = impl.get();
    handle.m_impl = impl.release();
    return handle;
}

// ---- Lifetime --------------------------------------------------------------------------------------

Model::Impl::Impl(const boost::uuids::uuid& uuid, ModelConstellation constellation,
                  std::unique_ptr<WorkQueue> workQueue)
    : m_uuid(uuid), m_constellation(std::move(constellation)), m_workQueue(std::move(workQueue)), m_recorder(*this) {}

void Model::Impl::destroyIfUnused() noexcept {
    if (owners.load(std::memory_order_acquire) == 0 && borrows == 0 && !m_destroying && m_recorder.depth() == 0) {
        m_destroying = true;
        delete this;
    }
}

Model::Impl::~Impl() {
    m_destroying = true;
    if (m_constellation.m_group && !m_uuid.is_nil()) {
        m_constellation.m_group->leave(this);
    }
    // One pass over the elements: each is invalidated, drops its references when others hold it
    // too (so that no reference cycle outlives the model), and loses the model's reference. The
    // model holds a reference on every listed element, so none is freed before the pass reaches
    // it; an element only the model holds frees what it references when it is deleted.
    const bool hooked = ElementImpl::m_callback.load(std::memory_order_relaxed) != nullptr;
    m_elements.drain([this, hooked](ModelElement::Impl* element) {
        if (element->m_valid) {
            // Generated classes extend invalidate() only to report their collections to the
            // invalidation hook; without a hook the core's part is done here directly.
            if (hooked) {
                try {
                    element->invalidate();
                } catch (...) {
                    // A throwing invalidation hook; the element goes all the same.
                }
            } else {
                element->m_valid = false;
            }
        }
        detach(element, true);
        element->removeRef();
    });
    m_proxies.clear();
    m_identified.clear();
    m_retained.clear();
}

// ---- Transactions ------------------------------------------------------------------------------------

void Model::Impl::recordUndo(std::unique_ptr<detail::UndoAction> undo) {
    if (m_recorder.recording()) {
        m_recorder.undoable(std::move(undo));
    }
}

bool Model::Freezer::isFrozen() const noexcept { return m_model && m_model->isFrozen(); }

void Model::Freezer::freeze() {
    if (!m_model) {
        detail::throwEmptyHandle("model to freeze");
    }
    ++m_model->m_freezes;
}

Model::Thawer Model::Freezer::thaw() {
    if (!m_model) {
        detail::throwEmptyHandle("model to thaw");
    }
    ++m_model->m_thaws;
    return Thawer(m_model);
}

Model::Thawer::~Thawer() {
    if (m_model) {
        --m_model->m_thaws;
    }
}

// ---- Elements ----------------------------------------------------------------------------------------

void Model::Impl::link(ModelElement::Impl* element) {
    m_elements.append(element);
    element->m_flags |= ModelElement::Impl::LISTED;
}

void Model::Impl::unlink(ModelElement::Impl* element) noexcept {
    if (!(element->m_flags & ModelElement::Impl::LISTED)) {
        return;
    }
    m_elements.remove(element);
    element->m_flags &= static_cast<std::uint8_t>(~ModelElement::Impl::LISTED);
}

void Model::Impl::identify(ModelElement::Impl* element) {
    if (element->getUuid().is_nil()) {
        return;
    }
    auto [slot, inserted] = m_identified.try_emplace(element->getUuid(), element);
    if (!inserted && slot->second != element) {
        throw FrameworkError(FrameworkError::Kind::DuplicateIdentity,
                             "the model already holds a live element with UUID " +
                                 boost::uuids::to_string(element->getUuid()));
    }
    element->m_flags |= ModelElement::Impl::IDENTIFIED;
}

void Model::Impl::forget(ModelElement::Impl* element) noexcept {
    if (!(element->m_flags & ModelElement::Impl::IDENTIFIED)) {
        return;
    }
    auto found = m_identified.find(element->getUuid());
    if (found != m_identified.end() && found->second == element) {
        m_identified.erase(found);
    }
    element->m_flags &= static_cast<std::uint8_t>(~ModelElement::Impl::IDENTIFIED);
}

void Model::Impl::detach(ModelElement::Impl* element, bool withTheWholeModel) noexcept {
    // An element only the destroyed model holds frees what it references when it is deleted.
    if (!withTheWholeModel || element->m_refCount.load(std::memory_order_relaxed) != 1) {
        element->basicDisassociateAll();
    }
    element->m_container = nullptr;
    element->m_containingProperty = nullptr;
    if (withTheWholeModel) {
        // The list, the identities and the proxy records go whole once every element is detached.
        element->m_flags &= static_cast<std::uint8_t>(~(ModelElement::Impl::LISTED | ModelElement::Impl::IDENTIFIED));
    } else {
        forget(element);
        m_proxies.erase(element);
        unlink(element);
    }
    element->m_model = nullptr;
}

void Model::Impl::discard(ModelElement::Impl* element) noexcept {
    detach(element, false);
    if (m_recorder.retainsDiscarded()) {
        // The recorder made room for every element it may discard; only one whose creation could
        // not be recorded may find none.
        try {
            m_retained.push_back(ModelElement::adopt(element));
        } catch (...) {
            // Out of memory: the handle made for the list has released the element, as any
            // other model would.
        }
        return;
    }
    element->removeRef();
}

detail::IdentityEntry Model::Impl::takeIdentity(ModelElement::Impl* element) noexcept {
    detail::IdentityEntry entry;
    if (element->m_flags & ModelElement::Impl::IDENTIFIED) {
        const auto found = m_identified.find(element->getUuid());
        if (found != m_identified.end() && found->second == element) {
            entry = m_identified.extract(found);
        }
        element->m_flags &= static_cast<std::uint8_t>(~ModelElement::Impl::IDENTIFIED);
    }
    return entry;
}

void Model::Impl::revive(ModelElement::Impl* element, detail::IdentityEntry* identity) noexcept {
    element->m_valid = true;
    if (!identity || identity->empty()) {
        return;
    }
    // The abandon has taken back every identity that came after the element's destruction, so the
    // index holds fewer entries than it held then and takes this one back without growing its
    // table: inserting the entry allocates nothing.
    try {
        if (m_identified.insert(std::move(*identity)).inserted) {
            element->m_flags |= ModelElement::Impl::IDENTIFIED;
        }
    } catch (...) {
        // Only an identity that an element gained without any record (constructed in the model
        // and never noted) can have grown the index meanwhile; the element then has none.
    }
}

ModelElement Model::Impl::findElement(const boost::uuids::uuid& uuid, FindElementBehavior behavior) const {
    if (uuid.is_nil()) {
        return ModelElement();
    }
    auto found = m_identified.find(uuid);
    if (found != m_identified.end() && found->second->m_valid) {
        return ModelElement(found->second);
    }
    if (behavior == FindElementBehavior::IncludeConstellation && m_constellation.m_group) {
        return m_constellation.m_group->findInOthers(this, uuid);
    }
    return ModelElement();
}

std::vector<ModelElement> Model::Impl::getElements() const {
    std::vector<ModelElement> elements;
    elements.reserve(m_elements.size());
    m_elements.forEach([&elements](ModelElement::Impl* element) {
        if (element->m_valid) {
            elements.emplace_back(element);
        }
    });
    return elements;
}

std::vector<ModelElement> Model::Impl::getRootElements() const {
    std::vector<ModelElement> roots;
    m_elements.forEach([&roots](ModelElement::Impl* element) {
        if (element->m_valid && !element->m_container) {
            roots.emplace_back(element);
        }
    });
    return roots;
}

// ---- Proxies -----------------------------------------------------------------------------------------

// Proxy records are part of the open transaction: an abandon gives back the record as it was (or
// its absence) and the element's proxy flag. Whatever an undo needs is copied before anything
// changes, so the undo itself only moves handles and erases.

void Model::Impl::makeProxy(ModelElement::Impl* element, const ProxyId& id, const ModelElement& target) {
    ProxyRecord fresh{id, target, static_cast<bool>(target.get())};
    const auto found = m_proxies.find(element);
    if (found != m_proxies.end()) {
        recordUndo(detail::makeUndo([this, element, kept = found->second]() mutable noexcept {
            m_proxies.find(element)->second = std::move(kept);
        }));
        found->second = std::move(fresh);
        return;
    }
    m_proxies.emplace(element, std::move(fresh));
    try {
        recordUndo(detail::makeUndo([this, element, wasProxy = element->isProxy()]() noexcept {
            m_proxies.erase(element);
            if (!wasProxy) {
                element->m_flags &= static_cast<std::uint8_t>(~ModelElement::Impl::PROXY);
            }
        }));
    } catch (...) {
        m_proxies.erase(element);
        throw;
    }
    element->m_flags |= ModelElement::Impl::PROXY;
}

void Model::Impl::setProxyResolution(const ModelElement::Impl* proxy, const ModelElement& target) {
    const auto found = m_proxies.find(proxy);
    if (found == m_proxies.end()) {
        throw FrameworkError(FrameworkError::Kind::InvalidArgument, "setProxyResolution: the element is not a proxy");
    }
    recordUndo(detail::makeUndo(
        [this, proxy, kept = found->second]() mutable noexcept { m_proxies.find(proxy)->second = std::move(kept); }));
    found->second.resolution = target;
    found->second.hasResolution = true;
}

const Model::Impl::ProxyRecord* Model::Impl::findProxyRecord(const ModelElement::Impl* element) const noexcept {
    auto found = m_proxies.find(element);
    return found == m_proxies.end() ? nullptr : &found->second;
}

ModelElement Model::Impl::findByProxyId(const ProxyId& id) const {
    boost::optional<boost::uuids::uuid> element = parseUuid(id.second());
    if (!element) {
        return ModelElement();
    }
    if (!id.third()) {
        return findElement(*element);
    }
    boost::optional<boost::uuids::uuid> model = parseUuid(*id.third());
    if (!model || !m_constellation.m_group) {
        return ModelElement();
    }
    if (*model == m_uuid) {
        return findElement(*element);
    }
    return m_constellation.m_group->find(*model, *element);
}

ModelElement Model::Impl::resolveProxy(const ModelElement::Impl* /*referencing*/, const ModelElement& proxy) const {
    ModelElement::Impl* candidate = proxy.get();
    if (!candidate || !candidate->isProxy()) {
        return proxy;
    }
    const Model::Impl* home = candidate->m_model;
    const ProxyRecord* record = home ? home->findProxyRecord(candidate) : nullptr;
    if (!record) {
        return ModelElement();
    }
    if (record->hasResolution) {
        return record->resolution;
    }
    return home->findByProxyId(record->id);
}

} // namespace orv
