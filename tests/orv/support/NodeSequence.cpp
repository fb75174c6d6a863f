// NodeSequence.cpp - the tests' ordered element sequence and its sequence adapter.
#include "Node.hpp"

#include <orv/ReportException.hpp>
#include <orv/messages/Messages.hpp>
#include <orv/meta/Class.hpp>
#include <orv/meta/Property.hpp>

#include <algorithm>

namespace orvtest {

namespace {

// Keeps an ordered list of element handles and offers it both as a typed sequence and, through an
// adapter, to callers that know only generic elements. A full change opens an Operation, calls
// modifying() before the entries are altered, updates the entries' container when the property is
// composite, and then commits. The basic operations leave the container alone. Proxies are
// resolved in place during reads, without being announced as a change.
std::size_t indexOf(const std::vector<Node>& values, const orv::ModelElement& element) {
    return static_cast<std::size_t>(
        std::find_if(values.begin(), values.end(), [&](const Node& held) { return held.get() == element.get(); }) -
        values.begin());
}

} // namespace

class NodeSequence::Adapter final : public orv::GenericSequenceInterface {
public:
    // The adapter keeps only a reference, so it must not outlive its sequence, and the sequence
    // must stay at one address.
    explicit Adapter(NodeSequence& sequence) noexcept : m_sequence(sequence) {}

    std::uint64_t genericSize() override { return m_sequence.size(); }
    void genericAdd(const orv::ModelElement& element) override {
        if (accepts(element, true)) {
            m_sequence.push_back(Node(element));
        }
    }
    void genericRemove(const orv::ModelElement& element) override {
        if (accepts(element, true)) {
            const std::size_t index = indexOf(m_sequence.m_values, element);
            // indexOf returns the size when nothing matches, so an element that is not held is
            // ignored and no Operation is opened.
            if (index < m_sequence.size()) {
                m_sequence.erase(index);
            }
        }
    }
    void genericClear() override {
        orv::AbstractOwnedCollection::Operation operation(m_sequence);
        m_sequence.modifying();
        if (m_sequence.isComposite()) {
            // Containers are cleared while the handles are still in the list; after the clear
            // there would be nothing left to reach the entries by.
            for (const Node& leaving : m_sequence.m_values) {
                leaving->basicSetContainer(nullptr, orv::meta::Property(), orv::ModelElement::Impl::NO_INDEX);
            }
        }
        m_sequence.m_values.clear();
        operation.commit();
    }
    void genericBasicClear() override { m_sequence.basicClear(); }
    bool genericContains(const orv::ModelElement& element) override {
        return accepts(element, false) && indexOf(m_sequence.m_values, element) < m_sequence.size();
    }
    orv::ModelElement genericAt(unsigned long index) override {
        // at() throws std::out_of_range for a bad index. The slot is taken by reference so that a
        // resolved proxy stays resolved in the list.
        Node& slot = m_sequence.m_values.at(index);
        if (slot->isProxy()) {
            m_sequence.resolveInPlace(slot);
        }
        return slot;
    }
    void genericInsert(const orv::ModelElement& element, unsigned long index) override {
        if (!accepts(element, true)) {
            return;
        }
        // Checked before the Operation opens, so an element of an incompatible model leaves the
        // list as it was.
        m_sequence.checkCompatibleModel(element.get());
        orv::AbstractOwnedCollection::Operation operation(m_sequence);
        m_sequence.modifying();
        // The index must lie between 0 and the size. In a list of three, 0 puts the element first
        // and 3 appends it.
        m_sequence.m_values.insert(m_sequence.m_values.begin() + static_cast<std::ptrdiff_t>(index), Node(element));
        if (m_sequence.isComposite()) {
            m_sequence.m_owner->_setContainedByThis(element, m_sequence.getCollectionProperty());
        }
        operation.commit();
    }
    void genericReplace(const orv::ModelElement& element, unsigned long index) override {
        // Putting the same element back is no change and returns before anything is announced.
        if (!accepts(element, true) || m_sequence.m_values.at(index).get() == element.get()) {
            return;
        }
        m_sequence.checkCompatibleModel(element.get());
        orv::AbstractOwnedCollection::Operation operation(m_sequence);
        m_sequence.modifying();
        // The exchange keeps a handle to the old entry, so it stays alive until its container is
        // cleared below.
        Node leaving = std::exchange(m_sequence.m_values.at(index), Node(element));
        if (m_sequence.isComposite()) {
            m_sequence.m_owner->_setContainedByThis(element, m_sequence.getCollectionProperty());
            leaving->basicSetContainer(nullptr, orv::meta::Property(), orv::ModelElement::Impl::NO_INDEX);
        }
        operation.commit();
    }
    void genericRemoveAt(unsigned long index) override { m_sequence.erase(index); }
    std::int32_t genericIndexOf(const orv::ModelElement& element) const override {
        if (!accepts(element, false)) {
            return -1;
        }
        const std::size_t index = indexOf(m_sequence.m_values, element);
        // Absence is reported as -1, both here and for an element of another class.
        return index < m_sequence.size() ? static_cast<std::int32_t>(index) : -1;
    }

private:
    /// The element type check: an empty or invalid element is passed over; an element of
    /// another class is refused with "CannotAddIncompatibleTypes" when `raise`.
    static bool accepts(const orv::ModelElement& element, bool raise) {
        // An empty or invalid element is passed over quietly even when raise is set; the class is
        // asked for only after this test.
        if (!element) {
            return false;
        }
        const orv::meta::Class& offered = element->getMetaClass();
        if (offered->isKindOf(Node::metaClass())) {
            return true;
        }
        // Adding and removing refuse a Tag, for example, with an error, whereas lookups pass false
        // and simply answer that it is not there.
        if (raise) {
            orv::reportException(orv::messages::CannotAddIncompatibleTypes(offered->getQualifiedName(),
                                                                           Node::metaClass()->getQualifiedName()));
        }
        return false;
    }

    NodeSequence& m_sequence;
};

NodeSequence::NodeSequence(orv::ModelElement::Impl* owner, orv::meta::Property::Impl* property)
    : orv::ReferenceCollection(owner, property, nullptr) {
    // The sequence owns its adapter through this pointer, which keeps the adapter's back reference
    // valid for as long as it is used.
    m_genericInterface = std::make_unique<Adapter>(*this);
}

NodeSequence::~NodeSequence() = default;

orv::meta::Type NodeSequence::getCollectionType() const { return Node::metaClass(); }

void NodeSequence::resolveInPlace(Node& slot) const {
    orv::ModelElement resolved = resolveProxy(slot);
    // A proxy that cannot be resolved stays in its slot, so a later read can try again.
    if (resolved && !resolved->isProxy()) {
        slot = Node(resolved);
    }
}

std::vector<orv::ModelElement> NodeSequence::getAllValues() const {
    std::vector<orv::ModelElement> values;
    values.reserve(m_values.size());
    for (Node& slot : m_values) {
        if (slot->isProxy()) {
            resolveInPlace(slot);
        }
        // Proxies that are still unresolved are left out, so the result can be shorter than
        // size(): three entries with one unresolvable proxy give two.
        if (!slot->isProxy()) {
            values.push_back(slot);
        }
    }
    return values;
}

std::vector<orv::ModelElement> NodeSequence::getAllValuesAndProxies() const {
    return std::vector<orv::ModelElement>(m_values.begin(), m_values.end());
}

// Swaps an entry without calling modifying(), since the new handle stands for the same element. In
// a composite sequence the element still has to be told its container.
void NodeSequence::replaceProxy(const orv::ModelElement& element, unsigned long index) {
    m_values.at(index) = Node(element);
    if (isComposite()) {
        m_owner->_setContainedByThis(element, getCollectionProperty());
    }
}

void NodeSequence::resolveAll() {
    for (Node& slot : m_values) {
        if (slot->isProxy()) {
            resolveInPlace(slot);
        }
    }
}

void NodeSequence::resolveLocal() {
    for (Node& slot : m_values) {
        if (slot->isProxy()) {
            boost::optional<orv::ProxyId> id = slot->getProxyId();
            // A proxy is resolved here if it has no id or its id has no third part; others stay
            // proxies.
            if (!id || !id->third()) {
                resolveInPlace(slot);
            }
        }
    }
}

void NodeSequence::basicAdd(const orv::ModelElement& element) {
    Operation operation(*this);
    modifying();
    m_values.emplace_back(element);
    operation.commit();
}

void NodeSequence::basicRemove(const orv::ModelElement& element) {
    const std::size_t index = indexOf(m_values, element);
    // An absent element returns before the Operation, so no change is recorded. With duplicates,
    // only the first match is removed.
    if (index == m_values.size()) {
        return;
    }
    Operation operation(*this);
    modifying();
    m_values.erase(m_values.begin() + static_cast<std::ptrdiff_t>(index));
    operation.commit();
}

void NodeSequence::basicClear() {
    modifying();
    m_values.clear();
}

void NodeSequence::basicCopyValues(const orv::ReferenceCollection& other) {
    Operation operation(*this);
    modifying();
    m_values.clear();
    // The source must be a NodeSequence, as the cast is unchecked. Handles are copied, so both
    // lists refer to the same elements, and containers are not touched.
    m_values = static_cast<const NodeSequence&>(other).m_values;
    operation.commit();
}

bool NodeSequence::basicContainsProxyTo(const orv::ModelElement& element) {
    // A sequence without an owner, such as the copy kept in a change storage, never reports a
    // match.
    if (!m_owner) {
        return false;
    }
    for (Node& slot : m_values) {
        if (slot->isProxy()) {
            orv::ModelElement peeked = peekResolveProxy(slot);
            // Only proxy entries are considered; an entry that already is the element itself does
            // not count. On a match the slot takes the real element, so the proxy is gone when
            // true is returned.
            if (peeked && !peeked->isProxy() && peeked.get() == element.get()) {
                slot = Node(peeked);
                return true;
            }
        }
    }
    return false;
}

void NodeSequence::push_back(const Node& node) {
    if (!node) {
        return;
    }
    checkCompatibleModel(node.get());
    // This outer Operation spans both the append, which opens its own inside basicAdd, and the
    // containment update, so the two belong to one change.
    Operation operation(*this);
    basicAdd(node);
    if (isComposite()) {
        m_owner->_setContainedByThis(node.get(), getCollectionProperty());
    }
    operation.commit();
}

void NodeSequence::erase(std::size_t index) {
    Operation operation(*this);
    modifying();
    // The handle keeps the entry alive after it has left the list. The call to at() also rejects a
    // bad index before the list or any container is altered.
    Node leaving = m_values.at(index);
    if (isComposite()) {
        leaving->basicSetContainer(nullptr, orv::meta::Property(), orv::ModelElement::Impl::NO_INDEX);
    }
    m_values.erase(m_values.begin() + static_cast<std::ptrdiff_t>(index));
    operation.commit();
}

} // namespace orvtest
