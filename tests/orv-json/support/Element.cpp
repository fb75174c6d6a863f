// Element.cpp - the tests' element class and its collections.
#include "Element.hpp"

#include <orv/ModelImpl.hpp>
#include <orv/PrimitiveValueVisitor.hpp>
#include <orv/Transaction.hpp>
#include <orv/meta/Class.hpp>
#include <orv/meta/Property.hpp>
#include <orv/meta/StandardTypes.hpp>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace orvjson {

namespace {

// Frees a cell through its real type. The payload travels as void*, so T must be the type that
// cellValue allocated.
template <class T>
void deleteCell(void* payload) {
    delete static_cast<T*>(payload);
}
// Copies the cell's content into a new heap cell that the caller then owns. A null payload clones
// to null.
template <class T>
void* cloneCell(void* payload) {
    return payload ? new T(*static_cast<const T*>(payload)) : nullptr;
}
// Compares contents when both cells exist. Otherwise the pointers are compared, so two nulls are
// equal and a null never equals a cell.
template <class T>
bool compareCells(void* payload, void* other) {
    return payload && other ? *static_cast<const T*>(payload) == *static_cast<const T*>(other) : payload == other;
}

/// A single value owning a heap cell with `content`, as the typed-value layer builds one.
template <class T>
orv::Value cellValue(orv::meta::Type type, T content) {
    orv::Value value;
    value.type = std::move(type);
    value.kind = orv::Value::SINGLE;
    value.payload = new T(std::move(content));
    value.deleter = &deleteCell<T>;
    value.cloner = &cloneCell<T>;
    value.comparator = &compareCells<T>;
    return value;
}

// Fills the shared StandardTypes::stringMeta from the registry if it is still empty. Later calls
// return the handle already stored there.
orv::meta::Type stringType() {
    if (!orv::meta::StandardTypes::stringMeta) {
        orv::meta::StandardTypes::stringMeta = orv::meta::internal::getPrimitiveTypeFromMetaRegistry(u"String");
    }
    return orv::meta::StandardTypes::stringMeta;
}

// Turns each 16-bit unit into one char, so the text survives only if it is ASCII. It serves the
// exception messages here.
std::string narrow(std::u16string_view ascii) { return std::string(ascii.begin(), ascii.end()); }

// Storing a value also sets hasValue, which undoes an earlier withoutValue. The misbehaviour
// switch is left as it was. The variant picks its alternative from the argument's type, so setters
// must pass the type the constructor put in the slot, or a later std::get throws.
template <class Slot, class T>
void assign(Slot& slot, T&& value) {
    slot.content = std::forward<T>(value);
    slot.hasValue = true;
}

} // namespace

// A handle holds the new Impl before notifyCreated runs, and the commit comes last, so
// construction and announcement fall within one transaction. An exception from either leaves
// before the commit.
Element Element::create(const orv::Model& model, const ElementClass& elementClass, const boost::uuids::uuid& uuid) {
    orv::Transaction transaction = model->beginTransaction(false);
    Element element(new Impl(model, elementClass, uuid));
    element->notifyCreated();
    transaction.commit();
    return element;
}

// Builds one slot per entry of elementClass.kinds, in the same order as elementClass.properties,
// so slot i always belongs to property i. The class is kept by reference and must outlive the
// element.
Element::Impl::Impl(const orv::Model& model, const ElementClass& elementClass, const boost::uuids::uuid& uuid)
    : orv::ModelElement::Impl(model, uuid), m_class(elementClass) {
    m_slots.reserve(elementClass.kinds.size());
    for (std::size_t index = 0; index < elementClass.kinds.size(); ++index) {
        Slot& slot = m_slots.emplace_back();
        slot.kind = elementClass.kinds[index];
        orv::meta::Property::Impl* property = elementClass.properties[index].get();
        // Each kind starts with the variant alternative its readers fetch with std::get. An
        // attribute that was never set therefore reads as 0, false or empty text, and since
        // hasValue starts out true it also counts as having a value.
        switch (slot.kind) {
        case SlotKind::Real:
            slot.content = 0.0;
            break;
        case SlotKind::Text:
            slot.content = std::u16string();
            break;
        case SlotKind::Boolean:
            slot.content = false;
            break;
        case SlotKind::Unsigned:
            slot.content = std::uint64_t{0};
            break;
        case SlotKind::Signed:
            slot.content = std::int64_t{0};
            break;
        case SlotKind::Enumeration:
            slot.content = std::int32_t{0};
            break;
        case SlotKind::Child:
        case SlotKind::Reference:
            slot.content = orv::ModelElement();
            break;
        case SlotKind::Children:
        case SlotKind::References:
            // The list lives on the heap, so its address stays the same if m_slots moves its
            // slots. getPropertyValue hands that address out.
            slot.content = std::make_unique<ElementList>(this, property);
            break;
        case SlotKind::Values:
            slot.content = std::make_unique<ValueList>(this, property);
            break;
        // Content stays std::monostate. getPropertyValue passes such a property to the base class
        // before it looks at the content.
        case SlotKind::Untyped:
            break;
        }
    }
}

// The destructor body runs before m_slots and the base class are torn down, so the count already
// carries the deleting mark while the slots release their handles and lists.
Element::Impl::~Impl() { m_refCount.store(REFCOUNT_DELETING); }

// ---- Filling -----------------------------------------------------------------------------------------

Element::Impl::Slot& Element::Impl::slotNamed(std::u16string_view name, std::initializer_list<SlotKind> kinds) {
    Slot& slot = m_slots.at(m_class.slotOf(name));
    if (std::find(kinds.begin(), kinds.end(), slot.kind) == kinds.end()) {
        throw std::logic_error("the property " + narrow(name) + " is not of the kind asked for");
    }
    return slot;
}

Element::Impl& Element::Impl::setReal(std::u16string_view name, double value) {
    assign(slotNamed(name, {SlotKind::Real}), value);
    return *this;
}
Element::Impl& Element::Impl::setText(std::u16string_view name, std::u16string value) {
    assign(slotNamed(name, {SlotKind::Text}), std::move(value));
    return *this;
}
Element::Impl& Element::Impl::setBoolean(std::u16string_view name, bool value) {
    assign(slotNamed(name, {SlotKind::Boolean}), value);
    return *this;
}
Element::Impl& Element::Impl::setUnsigned(std::u16string_view name, std::uint64_t value) {
    assign(slotNamed(name, {SlotKind::Unsigned}), value);
    return *this;
}
Element::Impl& Element::Impl::setSigned(std::u16string_view name, std::int64_t value) {
    assign(slotNamed(name, {SlotKind::Signed}), value);
    return *this;
}
// The number is stored without a check against the enumeration's literals.
Element::Impl& Element::Impl::setEnumerator(std::u16string_view name, std::int32_t value) {
    assign(slotNamed(name, {SlotKind::Enumeration}), value);
    return *this;
}

// A reference merely swaps the handle. A containment also moves the parent link from the old child
// to the new one. hasValue plays no part, since hasPropertyValue looks at the handle itself.
Element::Impl& Element::Impl::setElement(std::u16string_view name, const orv::ModelElement& element) {
    Slot& slot = slotNamed(name, {SlotKind::Child, SlotKind::Reference});
    // `previous` keeps the old child alive until the method ends, although the slot no longer
    // holds it.
    const orv::ModelElement previous = std::exchange(std::get<orv::ModelElement>(slot.content), element);
    if (slot.kind == SlotKind::Child) {
        // The old child is released before the new one is attached. If both are the same element,
        // the reverse order would leave it in the slot without a container.
        _basicSetUncontained(previous);
        _setContainedByThis(element, m_class.properties[m_class.slotOf(name)]);
    }
    return *this;
}

// The list decides from its own property whether the element becomes a child. Duplicates are not
// filtered out.
Element::Impl& Element::Impl::add(std::u16string_view name, const orv::ModelElement& element) {
    std::get<std::unique_ptr<ElementList>>(slotNamed(name, {SlotKind::Children, SlotKind::References}).content)
        ->push_back(element);
    return *this;
}

// Only the slot's kind is checked. The alternative held by `value` is not compared with the
// property's type, so visitValues reports whatever was added.
Element::Impl& Element::Impl::addValue(std::u16string_view name, Primitive value) {
    std::get<std::unique_ptr<ValueList>>(slotNamed(name, {SlotKind::Values}).content)->push_back(std::move(value));
    return *this;
}

// Only capacity changes: the sequence stays empty, and hasPropertyValue still answers false until
// something is added.
Element::Impl& Element::Impl::reserve(std::u16string_view name, std::size_t count) {
    std::get<std::unique_ptr<ElementList>>(slotNamed(name, {SlotKind::Children, SlotKind::References}).content)
        ->reserve(count);
    return *this;
}

// Clears the flag but keeps the content, so getPropertyValue still returns the old value. Element
// and collection properties ignore the flag, because hasPropertyValue judges them by what they
// hold.
Element::Impl& Element::Impl::withoutValue(std::u16string_view name) {
    m_slots.at(m_class.slotOf(name)).hasValue = false;
    return *this;
}
// This switch, readsAsText and readsEmpty share one field, so the last call wins, and setting a
// value does not reset it. They accept a slot of any kind. hasPropertyValue ignores the field, so
// a property can be reported as present and then fail when read.
Element::Impl& Element::Impl::failingReads(std::u16string_view name) {
    m_slots.at(m_class.slotOf(name)).misbehaviour = Misbehaviour::Raise;
    return *this;
}
Element::Impl& Element::Impl::readsAsText(std::u16string_view name) {
    m_slots.at(m_class.slotOf(name)).misbehaviour = Misbehaviour::ReadAsText;
    return *this;
}

Element::Impl& Element::Impl::readsEmpty(std::u16string_view name) {
    m_slots.at(m_class.slotOf(name)).misbehaviour = Misbehaviour::ReadEmpty;
    return *this;
}

// ---- Reflection --------------------------------------------------------------------------------------

const orv::meta::Class& Element::Impl::getMetaClass() const { return m_class.metaClass; }

// Property indexes count from 1 and slots from 0: index 3 leads to m_slots[2]. A null handle is
// treated as index 0. The range tests must come first, as they guard the array access. The final
// identity test rejects another class's property that happens to have the same index.
const Element::Impl::Slot* Element::Impl::slotOf(const orv::meta::Property& property) const {
    const unsigned long index = property.get() ? property->getIndex() : 0;
    if (index == 0 || index > m_slots.size() || m_class.properties[index - 1].get() != property.get()) {
        return nullptr;
    }
    return &m_slots[index - 1];
}

bool Element::Impl::hasPropertyValue(const orv::meta::Property& property, const ReflectionPrivateTag& tag) const {
    const Slot* slot = slotOf(property);
    if (!slot) {
        return orv::ModelElement::Impl::hasPropertyValue(property, tag);
    }
    switch (slot->kind) {
    case SlotKind::Child:
    case SlotKind::Reference:
        return static_cast<bool>(std::get<orv::ModelElement>(slot->content));
    case SlotKind::Children:
    case SlotKind::References:
        return !std::get<std::unique_ptr<ElementList>>(slot->content)->empty();
    case SlotKind::Values:
        return !std::get<std::unique_ptr<ValueList>>(slot->content)->empty();
    // Attributes answer by the flag and not by content, so a Real holding 0.0 still has a value.
    default:
        return slot->hasValue;
    }
}

// The order of the checks matters: foreign and untyped properties go to the base class first, then
// a misbehaviour switch overrides the content, and only then is the slot read. Attributes and
// single elements come back as copies in a new cell, collections as a pointer to the live list.
orv::Value Element::Impl::getPropertyValue(const orv::meta::Property& property, const ReflectionPrivateTag& tag) const {
    const Slot* slot = slotOf(property);
    if (!slot || slot->kind == SlotKind::Untyped) {
        return orv::ModelElement::Impl::getPropertyValue(property, tag);
    }
    if (slot->misbehaviour == Misbehaviour::Raise) {
        throw std::runtime_error("reading " + narrow(property->getName()) + " failed");
    }
    if (slot->misbehaviour == Misbehaviour::ReadAsText) {
        return cellValue(stringType(), std::u16string(u"not what the property holds"));
    }
    if (slot->misbehaviour == Misbehaviour::ReadEmpty) {
        return orv::Value();
    }
    switch (slot->kind) {
    case SlotKind::Real:
        return cellValue(property->getType(), std::get<double>(slot->content));
    case SlotKind::Text:
        return cellValue(property->getType(), std::get<std::u16string>(slot->content));
    case SlotKind::Boolean:
        return cellValue(property->getType(), std::get<bool>(slot->content));
    case SlotKind::Unsigned:
        return cellValue(property->getType(), static_cast<unsigned long>(std::get<std::uint64_t>(slot->content)));
    case SlotKind::Signed:
        return cellValue(property->getType(), static_cast<long>(std::get<std::int64_t>(slot->content)));
    // For example, a stored -1 becomes a cell of 64 one bits. Narrowing that to 32 bits, as
    // EnumerationSerializer::serializeValue does, gives -1 again.
    case SlotKind::Enumeration:
        // The enumerator's 32 bits, sign-extended into the 64-bit cell.
        return cellValue(property->getType(),
                         static_cast<unsigned long>(static_cast<long>(std::get<std::int32_t>(slot->content))));
    case SlotKind::Child:
    case SlotKind::Reference: {
        const orv::ModelElement& element = std::get<orv::ModelElement>(slot->content);
        // A held element is typed by its own class, which may be more specific than the property's
        // declared type. The declared type is used only when the slot is empty. The cell holds a
        // copy of the handle, not of the element.
        return cellValue(element ? orv::meta::Type(element->getMetaClass()) : property->getType(), element);
    }
    case SlotKind::Children:
    case SlotKind::References: {
        orv::Value value{orv::ValueMeta(property)};
        // The slot keeps ownership and no deleter is set here, so the value must not be used after
        // the element is gone. The cast to the base class comes before the conversion to void*,
        // because a reader can only cast back to the exact pointer type that was stored.
        value.payload =
            static_cast<orv::AbstractOwnedCollection*>(std::get<std::unique_ptr<ElementList>>(slot->content).get());
        return value;
    }
    case SlotKind::Values: {
        orv::Value value{orv::ValueMeta(property)};
        value.payload =
            static_cast<orv::AbstractOwnedCollection*>(std::get<std::unique_ptr<ValueList>>(slot->content).get());
        return value;
    }
    case SlotKind::Untyped:
        break;
    }
    return orv::ModelElement::Impl::getPropertyValue(property, tag);
}

// Children are destroyed before the element itself, and the base class runs last. Plain references
// are not followed, so their targets survive.
void Element::Impl::doDestroy(bool disassociateIncoming, bool announce) {
    for (Slot& slot : m_slots) {
        if (slot.kind == SlotKind::Child) {
            // The local handle keeps the child alive during its destruction, even if inverseRemove
            // empties the slot meanwhile.
            if (const orv::ModelElement child = std::get<orv::ModelElement>(slot.content)) {
                child->destroyRecursively(disassociateIncoming, false, announce);
            }
            slot.content = orv::ModelElement();
        } else if (slot.kind == SlotKind::Children) {
            ElementList& children = *std::get<std::unique_ptr<ElementList>>(slot.content);
            // getAllValues returns a copy, so the loop stays valid if m_entries changes while a
            // child is being destroyed.
            for (const orv::ModelElement& child : children.getAllValues()) {
                child->destroyRecursively(disassociateIncoming, false, announce);
            }
            children.basicClear();
        }
    }
    orv::ModelElement::Impl::doDestroy(disassociateIncoming, announce);
}

// Handles single containments itself and leaves the rest, collections included, to the base class.
void Element::Impl::inverseRemove(const orv::ModelElement& element, const orv::meta::Property& property) {
    const Slot* slot = slotOf(property);
    if (slot && slot->kind == SlotKind::Child) {
        orv::ModelElement& held = std::get<orv::ModelElement>(m_slots[property->getIndex() - 1].content);
        // The slot is emptied only if it still holds this element. One that has already received
        // another child keeps it.
        if (held == element) {
            held.reset();
        }
        return;
    }
    orv::ModelElement::Impl::inverseRemove(element, property);
}

// Goes by the content's type and not by the slot's kind, so containments and references are
// emptied alike. Attributes and primitive collections keep their values, and no container link is
// changed here.
void Element::Impl::basicDisassociateAll() {
    for (Slot& slot : m_slots) {
        if (auto* element = std::get_if<orv::ModelElement>(&slot.content)) {
            element->reset();
        } else if (auto* list = std::get_if<std::unique_ptr<ElementList>>(&slot.content)) {
            (*list)->basicClear();
        }
    }
}

// The inverse of slotOf's numbering: index 1 gives properties[0]. Index 0 and those past the
// class's own properties go to the base class.
orv::meta::Property Element::Impl::getPropertyByIndex(unsigned long index) const {
    if (index >= 1 && index <= m_class.properties.size()) {
        return m_class.properties[index - 1];
    }
    return orv::ModelElement::Impl::getPropertyByIndex(index);
}

// ---- Collections -----------------------------------------------------------------------------------------

orv::meta::Type ElementList::getCollectionType() const { return m_property->getType(); }

// Removes the first match only: taking A from A, B, A leaves B, A. An element that is not in the
// list changes nothing.
void ElementList::basicRemove(const orv::ModelElement& element) {
    const auto found = std::find(m_entries.begin(), m_entries.end(), element);
    if (found != m_entries.end()) {
        m_entries.erase(found);
    }
}

// Unlike basicAdd, which only stores the handle, this also sets the container when the property is
// composite. The element is in the list before its container link is made.
void ElementList::push_back(const orv::ModelElement& element) {
    basicAdd(element);
    if (isComposite()) {
        m_owner->_setContainedByThis(element, getCollectionProperty());
    }
}

orv::meta::Type ValueList::getCollectionType() const { return m_property->getType(); }

// Reports the values in insertion order, choosing the visitor call at compile time from the
// alternative held.
void ValueList::visitValues(orv::PrimitiveValueVisitor& visitor) const {
    for (const Primitive& value : m_values) {
        std::visit(
            [&visitor](const auto& held) {
                using Held = std::decay_t<decltype(held)>;
                // The chain has to be `if constexpr`: the last branch reads held.value, which
                // would not compile for the other alternatives. That branch serves Enumerator, so
                // a visitor gets an enumeration value through visitInteger, just like a signed
                // integer.
                if constexpr (std::is_same_v<Held, double>) {
                    visitor.visitReal(held);
                } else if constexpr (std::is_same_v<Held, bool>) {
                    visitor.visitBoolean(held);
                } else if constexpr (std::is_same_v<Held, std::u16string>) {
                    visitor.visitText(held);
                } else if constexpr (std::is_same_v<Held, std::uint64_t>) {
                    visitor.visitUnsigned(held);
                } else if constexpr (std::is_same_v<Held, std::int64_t>) {
                    visitor.visitInteger(held);
                } else {
                    visitor.visitInteger(held.value);
                }
            },
            value);
    }
}

} // namespace orvjson
