// Node.cpp - the tests' element classes, written as generated element classes are.
#include "Node.hpp"

#include "TestMetamodel.hpp"
#include "TestValues.hpp"

#include <orv/ModelImpl.hpp>
#include <orv/ReportException.hpp>
#include <orv/Transaction.hpp>
#include <orv/messages/Messages.hpp>
#include <orv/meta/Class.hpp>
#include <orv/meta/Property.hpp>

#include <boost/optional.hpp>

#include <stdexcept>

namespace orvtest {

namespace {
// Implements a test element with a weight, a contained child and two element sequences, plus its
// change storage and builder. A setter opens a transaction, announces the property's index through
// notifyModifying, and only then assigns, so that copyValue can still save the old state. The
// storage can later write that state back or drop bits whose value ended up unchanged. Indices 1
// to 4 stand for weight, child, children and refs throughout, and the switches, bit tests and
// announcements must agree on them. Properties not handled here are passed to the base class.
const TestMetaPackage& pkg() { return TestMetaPackage::instance(); }
} // namespace

std::atomic<long> Node::liveCount{0};

const orv::meta::Class& Node::metaClass() { return pkg().node; }

Node Node::create(const orv::Model& model, const boost::uuids::uuid& uuid) {
    orv::Transaction transaction = model->beginTransaction(false);
    // The handle holds the new implementation before notifyCreated runs, and the transaction is
    // already open, so the announcement falls inside it.
    Node node(new Impl(model, uuid));
    node->notifyCreated();
    transaction.commit(boost::optional<orv::Value>());
    return node;
}

const orv::meta::Class& Tag::metaClass() { return pkg().tag; }

Tag Tag::create(const orv::Model& model, const boost::uuids::uuid& uuid) {
    orv::Transaction transaction = model->beginTransaction(false);
    Tag tag(new Impl(model, uuid));
    tag->notifyCreated();
    transaction.commit();
    return tag;
}

// ---- Construction ----------------------------------------------------------------------------------

Node::Impl::Impl(const orv::Model& model, const boost::uuids::uuid& uuid) : orv::ModelElement::Impl(model, uuid) {
    // Each sequence is bound to its owner and its property. The reflection code later finds the
    // right sequence by comparing that property.
    m_children = std::make_unique<NodeSequence>(this, pkg().children.get());
    m_refs = std::make_unique<NodeSequence>(this, pkg().refs.get());
    ++liveCount;
}

// The builder must be a Node::Builder, since the cast is unchecked. Its weight() yields 1.0 unless
// a weight was set, matching the field's default. Child builders are not read here; doCreate
// attaches their elements afterwards.
Node::Impl::Impl(orv::ModelElement::Builder& builder, const boost::uuids::uuid& uuid)
    : orv::ModelElement::Impl(builder, uuid), m_weight(static_cast<Node::Builder&>(builder).weight()) {
    m_children = std::make_unique<NodeSequence>(this, pkg().children.get());
    m_refs = std::make_unique<NodeSequence>(this, pkg().refs.get());
    ++liveCount;
}

Node::Impl::~Impl() {
    // The mark is stored in the destructor's body, so it is already in place when the child handle
    // and the sequences are torn down after it.
    m_refCount.store(REFCOUNT_DELETING);
    --liveCount;
}

// ---- Accessors -------------------------------------------------------------------------------------

void Node::Impl::setWeight(double weight) {
    if (isProxy()) {
        orv::reportException(orv::messages::CannotModifyProxy());
    }
    // An equal weight returns before a transaction is opened, so setting 1.0 over 1.0 records
    // nothing. NaN equals nothing, itself included, so it counts as a change each time.
    if (m_weight == weight) {
        return;
    }
    orv::Transaction transaction = getModel()->beginTransaction(false);
    notifyModifying(1);
    m_weight = weight;
    transaction.commit(boost::optional<orv::Value>());
}

// Returns the child, resolving a proxy on the way. A successful resolution is stored in the
// mutable field without notifyModifying, as it is not a change of the property. Without a model,
// or when resolution fails, the proxy itself is returned.
Node Node::Impl::getChild() const {
    if (!m_child.get()) {
        return Node();
    }
    if (!m_child && m_child->getModelImpl() != getModelImpl()) {
        m_child.reset();
        return Node();
    }
    if (m_child && m_child->isProxy()) {
        if (orv::Model model = getModel()) {
            orv::ModelElement resolved = model->resolveProxy(this, m_child);
            if (resolved && !resolved->isProxy()) {
                m_child = Node(resolved);
            }
        }
    }
    return m_child;
}

void Node::Impl::setChild(const Node& child) {
    if (isProxy()) {
        orv::reportException(orv::messages::CannotModifyProxy());
    }
    // The comparison goes through getChild, so a stored proxy is resolved first, and setting the
    // element it stands for counts as no change.
    if (getChild().get() == child.get()) {
        return;
    }
    // The model check comes before the transaction and the announcement, so a refused child leaves
    // this element untouched.
    checkCompatibleModel(child, pkg().child);
    orv::Transaction transaction = getModel()->beginTransaction(false);
    notifyModifying(2);
    // The old child must be released from its container while the field still refers to it; the
    // new one is contained only after the field holds it.
    if (m_child) {
        _basicSetUncontained(m_child);
    }
    basicSetChild(child);
    if (child) {
        _setContainedByThis(child, pkg().child);
    }
    transaction.commit(boost::optional<orv::Value>());
}

NodeSequence* Node::Impl::getChildren() const {
    if (isProxy()) {
        orv::reportException(orv::messages::CannotModifyProxy());
    }
    return m_children.get();
}

NodeSequence* Node::Impl::getRefs() const {
    if (isProxy()) {
        orv::reportException(orv::messages::CannotModifyProxy());
    }
    return m_refs.get();
}

// ---- Reflection --------------------------------------------------------------------------------------

const orv::meta::Class& Node::Impl::getMetaClass() const { return pkg().node; }

void Node::Impl::invalidate() {
    // The callback is loaded once, so the pointer tested is the one called for both sequences. The
    // base class invalidates last, after the sequences were reported.
    if (auto callback = orv::ElementImpl::m_callback.load()) {
        callback(this, m_children.get());
        callback(this, m_refs.get());
    }
    orv::ModelElement::Impl::invalidate();
}

bool Node::Impl::hasPropertyValue(const orv::meta::Property& property, const ReflectionPrivateTag& tag) const {
    // The weight always counts as present, even at its default of 1.0, whereas the child and
    // children count only when there is something in them.
    if (property.get() == pkg().weight.get()) {
        return true;
    }
    if (property.get() == pkg().child.get()) {
        return hasChild();
    }
    if (property.get() == pkg().children.get()) {
        return !m_children->empty();
    }
    return orv::ModelElement::Impl::hasPropertyValue(property, tag);
}

orv::Value Node::Impl::getPropertyValue(const orv::meta::Property& property, const ReflectionPrivateTag& tag) const {
    if (property.get() == pkg().weight.get()) {
        return realValue(m_weight);
    }
    if (property.get() == pkg().child.get()) {
        // The tag decides whether the caller sees a resolved child or the stored handle, which may
        // be a proxy.
        const Node child = resolvesProxies(tag) ? getChild() : m_child;
        // A child gives the value its own class, which may be more specific than the property's
        // type; with no child the property's type is used, so an empty value still has one.
        return nodeValue(child, child ? orv::meta::Type(child->getMetaClass()) : property->getType());
    }
    for (NodeSequence* sequence : {m_children.get(), m_refs.get()}) {
        if (property.get() == sequence->getCollectionProperty().get()) {
            if (resolvesProxies(tag)) {
                sequence->resolveAll();
            }
            orv::Value value{orv::ValueMeta(property)};
            // The payload points at the live sequence, not at a copy, so it is valid only as long
            // as this element. The cast fixes the pointer type before it becomes untyped; a reader
            // must cast back to the same base.
            value.payload = static_cast<orv::AbstractOwnedCollection*>(sequence);
            return value;
        }
    }
    return orv::ModelElement::Impl::getPropertyValue(property, tag);
}

void Node::Impl::setPropertyValue(const orv::meta::Property& property, const orv::Value& value,
                                  const ReflectionPrivateTag& tag) {
    if (property.get() == pkg().weight.get()) {
        setWeight(realOf(value));
        return;
    }
    if (property.get() == pkg().child.get()) {
        // Going through setChild keeps the proxy check, the model check and the containment upkeep
        // for reflective writes as well.
        setChild(nodeOf(value));
        return;
    }
    orv::ModelElement::Impl::setPropertyValue(property, value, tag);
}

void Node::Impl::doDestroy(bool disassociateIncoming, bool announce) {
    {
        // Destroying a child can alter m_children, so the loop walks a copy whose handles also
        // keep the entries alive. Proxies are not resolved or destroyed, merely dropped by the
        // clear below.
        const std::vector<orv::ModelElement> snapshot = m_children->getAllValuesAndProxies();
        for (const orv::ModelElement& entry : snapshot) {
            if (entry.get() && !entry->isProxy()) {
                entry->destroyRecursively(disassociateIncoming, false, announce);
            }
        }
        _basicClear(m_children.get());
    }
    if (m_child) {
        // The child is announced as changing before it is destroyed, so the old value can be saved
        // while the field still holds it.
        notifyModifying(2);
        m_child->destroyRecursively(disassociateIncoming, false, announce);
        basicSetChild(Node());
    }
    orv::ModelElement::Impl::doDestroy(disassociateIncoming, announce);
}

// Sets this element's end of a relation on behalf of the other end. It uses the basic operations,
// because setChild or push_back would start containment upkeep again.
void Node::Impl::inverseAdd(const orv::ModelElement& element, const orv::meta::Property& property) {
    if (property.get() == pkg().children.get()) {
        notifyModifying(3);
        _basicAdd(m_children.get(), element);
    } else if (property.get() == pkg().refs.get()) {
        notifyModifying(4);
        _basicAdd(m_refs.get(), element);
    } else if (property.get() == pkg().child.get()) {
        notifyModifying(2);
        basicSetChild(Node(element));
    } else {
        orv::ModelElement::Impl::inverseAdd(element, property);
    }
}

void Node::Impl::inverseRemove(const orv::ModelElement& element, const orv::meta::Property& property) {
    if (property.get() == pkg().children.get()) {
        _basicRemove(m_children.get(), element);
    } else if (property.get() == pkg().refs.get()) {
        _basicRemove(m_refs.get(), element);
    } else if (property.get() == pkg().child.get()) {
        notifyModifying(2);
        // The field is emptied without releasing the old child's container here, unlike setChild.
        basicSetChild(Node());
    } else {
        orv::ModelElement::Impl::inverseRemove(element, property);
    }
}

// Empties the references directly, without the containment steps of setChild or erase. The weight
// stays, as it refers to no other element.
void Node::Impl::basicDisassociateAll() {
    basicSetChild(Node());
    _basicClear(m_children.get());
    _basicClear(m_refs.get());
}

// ---- Change storage ------------------------------------------------------------------------------------

orv::ModelElement::Impl::Storage* Node::Impl::createStorage() const {
    return new Node::Impl::Storage(getUuid(), getModel(), getMetaClass(), 5);
}

// Saves the current value of one property, so it must run before that property is assigned.
void Node::Impl::copyValue(orv::ModelElement::Impl::Storage* base, unsigned long index) const {
    auto* storage = static_cast<Node::Impl::Storage*>(base);
    switch (index) {
    case 1:
        storage->oldWeight = m_weight;
        return;
    case 2:
        storage->oldChild = m_child;
        return;
    case 3:
    case 4: {
        const NodeSequence* current = index == 3 ? m_children.get() : m_refs.get();
        // An empty sequence is not copied: the null pointer left in the storage is how
        // revertUnchanged recognises that it was empty.
        if (current->empty()) {
            return;
        }
        // The copy has no owner, since it only keeps old entries and must not act as part of the
        // element.
        auto copy = std::make_unique<NodeSequence>(nullptr, current->getCollectionProperty().get());
        _basicCopyValues(copy.get(), current);
        (index == 3 ? storage->oldChildren : storage->oldRefs) = std::move(copy);
        return;
    }
    default:
        orv::ModelElement::Impl::copyValue(base, index);
    }
}

void Node::Impl::copyStateFromStorage(orv::ModelElement::Impl::Storage* base) {
    auto* storage = static_cast<Node::Impl::Storage*>(base);
    const orv::ChangeBits& bits = storage->m_changes;
    // Only marked fields were saved. Restoring without the test would, for example, overwrite an
    // untouched weight of 1.0 with the storage's initial 0.0.
    if (bits.test(1)) {
        m_weight = storage->oldWeight;
    }
    if (bits.test(2)) {
        m_child = storage->oldChild;
    }
    if (bits.test(3)) {
        _basicCopyValues(m_children.get(), storage->oldChildren.get());
    }
    if (bits.test(4)) {
        _basicCopyValues(m_refs.get(), storage->oldRefs.get());
    }
    orv::ModelElement::Impl::copyStateFromStorage(base);
}

orv::meta::Property Node::Impl::getPropertyByIndex(unsigned long index) const {
    switch (index) {
    case 1:
        return pkg().weight;
    case 2:
        return pkg().child;
    case 3:
        return pkg().children;
    case 4:
        return pkg().refs;
    default:
        return orv::ModelElement::Impl::getPropertyByIndex(index);
    }
}

// Clears the bit of a property that is back at its old value. A weight taken from 1.0 to 2.0 and
// back to 1.0 leaves oldWeight equal to m_weight, so bit 1 is reset. Node's own bits go first, so
// the base class works on what remains.
bool Node::Impl::Storage::revertUnchanged(orv::ModelElement::Impl* element) {
    auto* node = static_cast<Node::Impl*>(element);
    if (m_changes.test(1) && oldWeight == node->m_weight) {
        m_changes.reset(1);
    }
    if (m_changes.test(2) && oldChild.get() == node->m_child.get()) {
        m_changes.reset(2);
    }
    const std::pair<const std::unique_ptr<NodeSequence>*, const NodeSequence*> sequences[] = {
        {&oldChildren, node->m_children.get()}, {&oldRefs, node->m_refs.get()}};
    for (unsigned long index = 3; index <= 4; ++index) {
        // Index 3 selects entry 0, the children, and index 4 entry 1, the refs; the array must
        // keep that order.
        const auto& [copy, current] = sequences[index - 3];
        if (!m_changes.test(index)) {
            continue;
        }
        // With no saved copy the sequence was empty before, so it is unchanged if it is empty now.
        // With a copy, the bit is dropped only when both hold exactly one entry and it is the same
        // element.
        const bool unchanged =
            *copy ? ((*copy)->size() == 1 && current->size() == 1 && (*copy)->at(0).get() == current->at(0).get())
                  : current->empty();
        if (unchanged) {
            m_changes.reset(index);
        }
    }
    const bool changed = orv::ModelElement::Impl::Storage::revertUnchanged(element);
    // Recorded after the base class has run, so tests see the final bits. The field is static and
    // is overwritten by the next storage that reverts.
    bitsAfterRevert = m_changes.firstBlock();
    return changed;
}

std::atomic<std::uint64_t> Node::Impl::Storage::bitsAfterRevert{0};

orv::Value Node::Impl::Storage::getOldValue(const orv::meta::Property& property,
                                            const ReflectionPrivateTag& tag) const {
    // The bit must be tested, as an unmarked field holds its initial value rather than an old one.
    if (property.get() == pkg().weight.get() && m_changes.test(1)) {
        return realValue(oldWeight);
    }
    if (property.get() == pkg().child.get() && m_changes.test(2)) {
        return nodeValue(oldChild, oldChild ? orv::meta::Type(oldChild->getMetaClass()) : property->getType());
    }
    return orv::ModelElement::Impl::Storage::getOldValue(property, tag);
}

// ---- Builder -------------------------------------------------------------------------------------------

void Node::Builder::setOrAdd(const orv::meta::Property& property, const orv::Value& value) {
    if (property.get() == pkg().weight.get()) {
        m_weight = realOf(value);
        // The bit, not the number, tells weight() that a weight was given, so an explicit 1.0
        // still counts as set.
        m_setProperties.set(1);
        return;
    }
    orv::ModelElement::Builder::setOrAdd(property, value);
}

// Takes over the child builder only when it builds a Node for a matching property; otherwise the
// caller's pointer is still filled when passed to the base class. A second builder for child
// replaces the first, while children collects them in order.
void Node::Builder::setOrAdd(const orv::meta::Property& property, std::unique_ptr<orv::ModelElement::Builder>& child) {
    const bool takesNode = child && child->getMetaClass()->isKindOf(Node::metaClass());
    if (takesNode && property.get() == pkg().child.get()) {
        m_child = std::move(child);
        m_setProperties.set(2);
        return;
    }
    if (takesNode && property.get() == pkg().children.get()) {
        m_children.push_back(std::move(child));
        m_setProperties.set(3);
        return;
    }
    orv::ModelElement::Builder::setOrAdd(property, child);
}

orv::ModelElement Node::Builder::doCreate(bool constructOnly, const boost::uuids::uuid& uuid) {
    std::unique_ptr<Orchestrator> local;
    if (Orchestrator* running = getOrchestrator()) {
        // Within a running creation, a builder whose element already exists returns that element
        // instead of making a second one.
        if (orv::ModelElement created = running->getCreatedElement(this)) {
            return created;
        }
    } else {
        // Only the outermost builder makes an orchestrator, and only it commits below. If anything
        // throws before that, the local one is destroyed uncommitted.
        local = std::make_unique<Orchestrator>(*this);
    }
    Node node(new Node::Impl(*this, uuid));
    // With constructOnly the element gets its weight from the constructor, but its child builders
    // are not run.
    if (constructOnly) {
        node->notifyConstructed();
    } else {
        node->notifyCreated();
        if (failInCascade) {
            throw std::runtime_error("creation failed after the element was announced");
        }
        if (m_setProperties.test(2) && m_child) {
            // The child builder is registered before create is called, so that its own doCreate
            // can find the running orchestrator instead of starting another.
            getOrchestrator()->addBuilder(m_child.get());
            node->setChild(Node(m_child->create(boost::uuids::nil_uuid())));
        }
        if (m_setProperties.test(3)) {
            for (const auto& child : m_children) {
                getOrchestrator()->addBuilder(child.get());
                node->getChildren()->push_back(Node(child->create(boost::uuids::nil_uuid())));
            }
        }
    }
    if (local) {
        local->commit();
    }
    return node;
}

} // namespace orvtest
