// PropertySerializerRegistry.hpp - the process-wide registry of property serialisers, by type and
// key ("" for a type's default form). It owns its serialisers. It shares the metamodel registry's
// mutex, and its changes are undone with a failed registration like the metamodel registry's.
#pragma once

#include <orv/meta/MetaHandles.hpp>
#include <orv/meta/PropertySerializer.hpp>

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace orv::meta {

class PropertySerializerRegistry {
public:
    static PropertySerializerRegistry* getInstance();

    PropertySerializerRegistry(const PropertySerializerRegistry&) = delete;
    PropertySerializerRegistry& operator=(const PropertySerializerRegistry&) = delete;

    /// Takes over `serializer` for `type` under `key`, replacing (and destroying) an earlier one.
    void registerPropertySerializer(const Type& type, std::unique_ptr<PropertySerializer> serializer,
                                    const std::string& key);
    /// The serialiser of `type` under `key`; null if none. Owned by the registry.
    PropertySerializer* getPropertySerializer(const Type& type, const std::string& key) const;
    /// Removes every serialiser of `type`.
    void unregisterPropertySerializers(const Type& type);

private:
    struct Entry {
        Type type;
        std::shared_ptr<PropertySerializer> serializer; // shared with an undo that may restore it
    };
    using Key = std::pair<const TypeImpl*, std::string>;

    PropertySerializerRegistry() = default;
    void put(const Key& key, Entry entry);

    std::map<Key, Entry> m_serializers;
};

} // namespace orv::meta
