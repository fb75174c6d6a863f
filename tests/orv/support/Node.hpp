// Node.hpp - the tests' element classes, written as generated element classes are: a handle, an
// implementation holding the property fields, a change storage and a builder.
#pragma once

#include <orv/Builder.hpp>
#include <orv/ChangeStorage.hpp>
#include <orv/ModelElement.hpp>
#include <orv/ReferenceCollection.hpp>
#include <orv/Value.hpp>

#include <boost/uuid/nil_generator.hpp>

#include <atomic>
#include <memory>
#include <vector>

namespace orvtest {

class NodeSequence;

class Node : public orv::ModelElement {
public:
    class Impl;
    class Builder;

    Node() noexcept = default;
    explicit Node(Impl* impl) noexcept;
    /// Tests nothing: the caller guarantees the class.
    explicit Node(const orv::ModelElement& element) noexcept : orv::ModelElement(element) {}

    Impl* get() const noexcept;
    Impl* operator->() const;

    static const orv::meta::Class& metaClass();
    static Node create(const orv::Model& model, const boost::uuids::uuid& uuid = boost::uuids::nil_uuid());

    /// Live Node implementations in the process (construction minus destruction).
    static std::atomic<long> liveCount;
};

class Node::Impl : public orv::ModelElement::Impl {
public:
    class Storage;

    Impl(const orv::Model& model, const boost::uuids::uuid& uuid);
    Impl(orv::ModelElement::Builder& builder, const boost::uuids::uuid& uuid);
    ~Impl() override;

    double getWeight() const noexcept { return m_weight; }
    void setWeight(double weight);
    /// Changes the weight inside the caller's transaction, as the framework's own calls into an
    /// element do (announce, then assign; no transaction of its own).
    void changeWeightInOpenTransaction(double weight) {
        notifyModifying(1);
        m_weight = weight;
    }
    Node getChild() const;
    bool hasChild() const noexcept { return static_cast<bool>(m_child); }
    void setChild(const Node& child);
    void basicSetChild(const Node& child) { m_child = child; }
    NodeSequence* getChildren() const;
    NodeSequence* getRefs() const;

    const orv::meta::Class& getMetaClass() const override;
    void invalidate() override;
    bool hasPropertyValue(const orv::meta::Property& property, const ReflectionPrivateTag& tag) const override;
    orv::Value getPropertyValue(const orv::meta::Property& property, const ReflectionPrivateTag& tag) const override;
    void setPropertyValue(const orv::meta::Property& property, const orv::Value& value,
                          const ReflectionPrivateTag& tag) override;
    void doDestroy(bool disassociateIncoming, bool announce) override;
    void inverseAdd(const orv::ModelElement& element, const orv::meta::Property& property) override;
    void inverseRemove(const orv::ModelElement& element, const orv::meta::Property& property) override;
    void basicDisassociateAll() override;
    orv::ModelElement::Impl::Storage* createStorage() const override;
    void copyValue(orv::ModelElement::Impl::Storage* storage, unsigned long index) const override;
    void copyStateFromStorage(orv::ModelElement::Impl::Storage* storage) override;
    orv::meta::Property getPropertyByIndex(unsigned long index) const override;

private:
    double m_weight = 1.0;
    mutable Node m_child;
    std::unique_ptr<NodeSequence> m_children;
    std::unique_ptr<NodeSequence> m_refs;
};

class Node::Impl::Storage : public orv::ModelElement::Impl::Storage {
public:
    using orv::ModelElement::Impl::Storage::Storage;
    bool revertUnchanged(orv::ModelElement::Impl* element) override;
    orv::Value getOldValue(const orv::meta::Property& property, const ReflectionPrivateTag& tag) const override;

    /// The first bit block of the storage most recently asked to revert its unchanged bits.
    static std::atomic<std::uint64_t> bitsAfterRevert;

    double oldWeight = 0.0;
    Node oldChild;
    std::unique_ptr<NodeSequence> oldChildren;
    std::unique_ptr<NodeSequence> oldRefs;
};

class Node::Builder : public orv::ModelElement::Builder {
public:
    explicit Builder(const orv::Model& model) : orv::ModelElement::Builder(model, 5) {}
    Builder() : orv::ModelElement::Builder(5) {}

    const orv::meta::Class& getMetaClass() const override { return Node::metaClass(); }
    void setOrAdd(const orv::meta::Property& property, const orv::Value& value) override;
    void setOrAdd(const orv::meta::Property& property, std::unique_ptr<orv::ModelElement::Builder>& child) override;
    orv::ModelElement doCreate(bool constructOnly, const boost::uuids::uuid& uuid) override;

    double weight() const { return m_setProperties.test(1) ? m_weight : 1.0; }
    /// Throw from the creation of this builder's element, after it was announced.
    bool failInCascade = false;

private:
    double m_weight = 1.0;
    std::unique_ptr<orv::ModelElement::Builder> m_child;
    std::vector<std::unique_ptr<orv::ModelElement::Builder>> m_children;
};

/// An element class without properties.
class Tag : public orv::ModelElement {
public:
    class Impl;
    using orv::ModelElement::ModelElement;
    static const orv::meta::Class& metaClass();
    static Tag create(const orv::Model& model, const boost::uuids::uuid& uuid = boost::uuids::nil_uuid());
};

class Tag::Impl : public orv::ModelElement::Impl {
public:
    using orv::ModelElement::Impl::Impl;
    const orv::meta::Class& getMetaClass() const override { return Tag::metaClass(); }
};

/// The tests' ordered element sequence of Nodes, with a sequence adapter.
class NodeSequence final : public orv::ReferenceCollection {
public:
    NodeSequence(orv::ModelElement::Impl* owner, orv::meta::Property::Impl* property);
    ~NodeSequence() override;

    orv::meta::Type getCollectionType() const override;
    bool empty() const override { return m_values.empty(); }
    std::vector<orv::ModelElement> getAllValues() const override;
    std::vector<orv::ModelElement> getAllValuesAndProxies() const override;
    void replaceProxy(const orv::ModelElement& element, unsigned long index) override;
    void resolveAll() override;
    void resolveLocal() override;
    void basicAdd(const orv::ModelElement& element) override;
    void basicRemove(const orv::ModelElement& element) override;
    void basicClear() override;
    void basicCopyValues(const orv::ReferenceCollection& other) override;
    bool basicContainsProxyTo(const orv::ModelElement& element) override;

    /// An empty or invalid node is ignored; the model check comes first; then appended in one
    /// change, with containment upkeep.
    void push_back(const Node& node);
    /// Removes the entry at `index` with containment upkeep.
    void erase(std::size_t index);
    std::size_t size() const noexcept { return m_values.size(); }
    const Node& at(std::size_t index) const { return m_values.at(index); }
    const std::vector<Node>& values() const noexcept { return m_values; }

private:
    class Adapter;
    void resolveInPlace(Node& slot) const;

    mutable std::vector<Node> m_values;
};

inline Node::Node(Impl* impl) noexcept : orv::ModelElement(impl) {}
inline Node::Impl* Node::get() const noexcept { return static_cast<Impl*>(m_impl); }
inline Node::Impl* Node::operator->() const { return static_cast<Impl*>(orv::ModelElement::operator->()); }

} // namespace orvtest
