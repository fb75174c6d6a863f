// Value.hpp - the type-erased value of a property.
//
// A Value is its metadata (ValueMeta: type, second type, property, kind, two flag bytes) and an
// untyped payload with the functions that free, copy, compare, split and hash it. A Value with a
// deleter owns its payload; one without (all functions null) only points at it, as the collection
// values of the element classes point at a live collection.
//
// The typed operations (checkCompatible, getValue and the generic value functions) are member
// templates declared here and defined by the typed-value layer for the value types it supports.
#pragma once

#include <orv/meta/MetaHandles.hpp>

#include <cstdint>
#include <vector>

namespace orv {

class ValueMeta {
public:
    enum Kind : std::int32_t {
        EMPTY = 0,    ///< no value
        SINGLE = 1,   ///< one value
        SEQUENCE = 2, ///< an ordered collection
        SET = 3,      ///< an unordered collection
    };

    ValueMeta() noexcept = default;
    /// The metadata of the values of `property`: its type, the property itself, and the kind its
    /// multiplicity and order give (single, sequence or set); flags false and true.
    explicit ValueMeta(const meta::Property& property);
    ValueMeta(const ValueMeta&) = default;
    ValueMeta(ValueMeta&& other) noexcept;
    ValueMeta& operator=(const ValueMeta&) = default;
    ValueMeta& operator=(ValueMeta&& other) noexcept;
    /// Drops the property, then the second type, then the type.
    ~ValueMeta() = default;

    /// Marks a collection value combined from single values.
    void setUnmanaged() noexcept { managed = false; }

    meta::Type type;
    meta::Type secondType;
    meta::Property property;
    std::int32_t kind = EMPTY;
    bool firstFlag = false;
    bool managed = true;
};

class Value : public ValueMeta {
public:
    using Deleter = void (*)(void* payload);
    using Cloner = void* (*)(void* payload);
    using Comparator = bool (*)(void* payload, void* other);
    using Extractor = std::vector<Value> (*)(const Value& collection);
    using Hasher = unsigned long (*)(void* payload);

    Value() noexcept = default;
    explicit Value(ValueMeta meta) noexcept : ValueMeta(std::move(meta)) {}
    /// Copies the metadata and the payload through the cloner; an unowned payload is shared. A value
    /// that owns its payload but has no cloner cannot be copied (FrameworkError).
    Value(const Value& other);
    /// Takes everything over; the source is left empty, without payload or functions.
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    /// Frees an owned payload through the deleter, then drops the metadata's handles.
    ~Value();

    bool ownsPayload() const noexcept { return deleter != nullptr; }

    template <class X>
    void checkCompatible() const;
    template <class X>
    X getValue() const;
    template <class X>
    static void* genericCloner(void* payload);
    template <class X>
    static void genericDeleter(void* payload);
    template <class X>
    static bool genericComparator(void* payload, void* other);
    template <class X>
    static unsigned long genericHasher(void* payload);
    template <class X>
    static std::vector<Value> typeMapperBasedExtractor(const Value& collection);

    void* payload = nullptr;
    Deleter deleter = nullptr;
    Cloner cloner = nullptr;
    Comparator comparator = nullptr;
    Extractor extractor = nullptr;
    Hasher hasher = nullptr;

private:
    void freePayload() noexcept;
};

} // namespace orv
