// Value.cpp - copying, moving and freeing values.
#include <orv/FrameworkError.hpp>
#include <orv/Value.hpp>
#include <orv/meta/Property.hpp>

#include <utility>

namespace orv {

// Builds, copies, moves and frees values: metadata in ValueMeta, plus an untyped payload pointer
// and the functions that work on it. The deleter marks an owned payload, which freePayload
// releases; without one the payload is merely borrowed. Copies go through the cloner where there
// is one, while moves take the pointer and leave the source empty, so that a payload is not freed
// twice.
ValueMeta::ValueMeta(const meta::Property& of) {
    if (!of.get()) {
        throw FrameworkError(FrameworkError::Kind::EmptyHandle, "ValueMeta: empty property handle");
    }
    type = of->getType();
    property = of;
    kind = of->isMany() ? (of->isOrdered() ? SEQUENCE : SET) : SINGLE;
}

ValueMeta::ValueMeta(ValueMeta&& other) noexcept
    : type(std::move(other.type)), secondType(std::move(other.secondType)), property(std::move(other.property)),
      kind(std::exchange(other.kind, EMPTY)), firstFlag(std::exchange(other.firstFlag, false)),
      managed(std::exchange(other.managed, true)) {}

ValueMeta& ValueMeta::operator=(ValueMeta&& other) noexcept {
    if (this != &other) {
        type = std::move(other.type);
        secondType = std::move(other.secondType);
        property = std::move(other.property);
        kind = std::exchange(other.kind, EMPTY);
        firstFlag = std::exchange(other.firstFlag, false);
        managed = std::exchange(other.managed, true);
    }
    return *this;
}

Value::Value(const Value& other)
    : ValueMeta(other), deleter(other.deleter), cloner(other.cloner), comparator(other.comparator),
      extractor(other.extractor), hasher(other.hasher) {
    // Sharing an owned pointer would make both values delete it, so such a copy is refused before
    // the payload is taken over.
    if (other.payload && other.deleter && !other.cloner) {
        throw FrameworkError(FrameworkError::Kind::UnsupportedOperation,
                             "a value that owns its payload but has no cloner cannot be copied");
    }
    // Without a cloner the copy points at the same payload, which the check above has limited to
    // payloads without a deleter.
    payload = other.payload && other.cloner ? other.cloner(other.payload) : other.payload;
}

Value::Value(Value&& other) noexcept
    : ValueMeta(std::move(other)), payload(std::exchange(other.payload, nullptr)),
      deleter(std::exchange(other.deleter, nullptr)), cloner(std::exchange(other.cloner, nullptr)),
      comparator(std::exchange(other.comparator, nullptr)), extractor(std::exchange(other.extractor, nullptr)),
      hasher(std::exchange(other.hasher, nullptr)) {}

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // The copy is made first: if it throws, this value still has its old content.
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        // Must run before the deleter is replaced, or the old payload would be freed by the new
        // value's function.
        freePayload();
        // Moves only the ValueMeta members; the payload and functions of `other` are still there
        // for the lines below.
        ValueMeta::operator=(std::move(other));
        payload = std::exchange(other.payload, nullptr);
        deleter = std::exchange(other.deleter, nullptr);
        cloner = std::exchange(other.cloner, nullptr);
        comparator = std::exchange(other.comparator, nullptr);
        extractor = std::exchange(other.extractor, nullptr);
        hasher = std::exchange(other.hasher, nullptr);
    }
    return *this;
}

Value::~Value() { freePayload(); }

void Value::freePayload() noexcept {
    if (payload && deleter) {
        deleter(payload);
    }
    payload = nullptr;
}

} // namespace orv
