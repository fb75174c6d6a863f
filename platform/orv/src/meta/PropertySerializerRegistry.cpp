// PropertySerializerRegistry.cpp - the registry of property serialisers.
#include <orv/FrameworkError.hpp>
#include <orv/ModelImpl.hpp>
#include <orv/meta/MetaRegistry.hpp>
#include <orv/meta/PropertySerializerRegistry.hpp>
#include <orv/meta/Type.hpp>

#include <vector>

namespace orv::meta {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

/// Records an undo while a registration is open on the registry's model.
template <class F>
void journal(F&& undo) {
    // This registry has no model of its own and records in that of the MetaRegistry, so changes to
    // types and to their serialisers end up in the same journal.
    Model::Impl& model = *MetaRegistry::getInstance()->getModel();
    if (model.isRegistering()) {
        model.recordUndo(orv::detail::makeUndo(std::forward<F>(undo)));
    }
}

// Both registries share one recursive mutex. MetaRegistry::unregisterType can thus call in here
// with the lock held, and there is no second lock whose order would matter.
std::recursive_mutex& registryMutex() { return MetaRegistry::getInstance()->getMutex(); }

} // namespace

PropertySerializerRegistry* PropertySerializerRegistry::getInstance() {
    // Never deleted, so the destruction of static objects at exit does not take the serialisers
    // away from code that still uses them.
    static PropertySerializerRegistry* const instance = new PropertySerializerRegistry();
    return instance;
}

void PropertySerializerRegistry::registerPropertySerializer(const Type& type,
                                                            std::unique_ptr<PropertySerializer> serializer,
                                                            const std::string& key) {
    if (!type.get()) {
        throw FrameworkError(FrameworkError::Kind::EmptyHandle, "registerPropertySerializer: empty type handle");
    }
    if (!serializer) {
        throw FrameworkError(FrameworkError::Kind::InvalidArgument, "registerPropertySerializer: no serialiser given");
    }
    Lock lock(registryMutex());
    // Ownership passes to a shared_ptr because put copies a replaced entry into its undo action,
    // which a unique_ptr would not allow.
    put(Key(type.get(), key), Entry{type, std::shared_ptr<PropertySerializer>(std::move(serializer))});
}

void PropertySerializerRegistry::put(const Key& key, Entry entry) {
    // The caller holds the shared mutex. The key joins type and string, so one type can have
    // several serialisers under different strings, while the same pair replaces the earlier one.
    auto found = m_serializers.find(key);
    if (found != m_serializers.end()) {
        // The old entry is copied into the undo before it is overwritten, which keeps the replaced
        // serialiser alive for as long as the action exists.
        journal([this, key, previous = found->second]() mutable noexcept {
            Lock lock(registryMutex());
            m_serializers.find(key)->second = std::move(previous);
        });
        found->second = std::move(entry);
        return;
    }
    journal([this, key]() noexcept {
        Lock lock(registryMutex());
        m_serializers.erase(key);
    });
    m_serializers.emplace(key, std::move(entry));
}

// The pointer remains the registry's property, and the lock covers only the lookup. Callers must
// not delete it or count on it after the entry is replaced or unregistered. A missing key gives
// null, with no fallback to another key.
PropertySerializer* PropertySerializerRegistry::getPropertySerializer(const Type& type, const std::string& key) const {
    Lock lock(registryMutex());
    auto found = m_serializers.find(Key(type.get(), key));
    return found == m_serializers.end() ? nullptr : found->second.serializer.get();
}

void PropertySerializerRegistry::unregisterPropertySerializers(const Type& type) {
    Lock lock(registryMutex());
    std::vector<decltype(m_serializers)::iterator> matching;
    for (auto entry = m_serializers.begin(); entry != m_serializers.end(); ++entry) {
        // Only the type half of the key is compared, so the serialisers under all its strings are
        // removed.
        if (entry->first.first == type.get()) {
            matching.push_back(entry);
        }
    }
    // With nothing to remove, no undo is recorded.
    if (matching.empty()) {
        return;
    }
    auto removed = std::make_shared<std::vector<decltype(m_serializers)::node_type>>();
    // Space is reserved before the first extraction, so that storing the nodes cannot fail
    // partway. The undo shares this vector and later reinserts the same nodes.
    removed->reserve(matching.size());
    journal([this, removed]() noexcept {
        Lock lock(registryMutex());
        for (auto& node : *removed) {
            m_serializers.insert(std::move(node));
        }
    });
    for (auto entry : matching) {
        removed->push_back(m_serializers.extract(entry));
    }
}

} // namespace orv::meta
