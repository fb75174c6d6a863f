// JsonModelWriter.cpp - a model's root elements and everything they contain, as compact JSON.
//
// The elements are walked with an explicit stack of open elements rather than by recursion, so
// that the depth of a containment chain is bounded by memory, not by the thread's stack. Each open
// element remembers the next property to write and, while it writes a list of contained elements,
// the rest of that list.
//
// A property is read in place where the element's class offers it (viewField): its field's value
// as stored, a list as its collection's own storage. Other properties take the reflective road
// (hasPropertyValue, then getPropertyValue), whose lists are copied before they are walked. Both
// roads give the same text.
#include "JsonModelWriter.hpp"

#include "../Naming.hpp"
#include "ClassPlans.hpp"
#include "JsonText.hpp"
#include "OutputAccess.hpp"

#include <orv/AbstractOwnedCollection.hpp>
#include <orv/FrameworkError.hpp>
#include <orv/ModelImpl.hpp>
#include <orv/PrimitiveValueVisitor.hpp>
#include <orv/ReferenceCollection.hpp>
#include <orv/ReportException.hpp>
#include <orv/Value.hpp>
#include <orv/io/FieldView.hpp>
#include <orv/messages/Messages.hpp>
#include <orv/meta/Class.hpp>
#include <orv/meta/Property.hpp>

#include <boost/uuid/uuid.hpp>

#include <span>
#include <string>
#include <vector>

namespace orv::io::detail {

namespace {

using ElementImplementation = ModelElement::Impl;

/// A generous guess of the text's size per element (a vector of three 17-digit Reals takes about
/// 60 bytes), so that a target string rarely grows and copies the text while it is written. The
/// part of a large reservation that is never written to is never touched and so costs no resident
/// memory. Target pieces need no guess: they grow without copying.
constexpr std::size_t EXPECTED_BYTES_PER_ELEMENT = 64;

[[noreturn]] void incompatible(const Value& value) {
    reportException(messages::CannotCastIncompatibleTypes(orv::detail::qualifiedNameOf(value.type)));
}

std::string describeProperty(const ElementImplementation& owner, const PropertyPlan& plan) {
    return "the property " + orv::detail::describe(plan.property) + " of class " + orv::detail::describeClassOf(owner);
}

[[noreturn]] void unwritable(const ElementImplementation& owner, const PropertyPlan& plan, const char* why) {
    throw FrameworkError(FrameworkError::Kind::UnsupportedOperation,
                         "serialize: " + describeProperty(owner, plan) + " cannot be written: " + why);
}

/// The element a single value of a class-typed property holds; null for no element.
const ModelElement* elementIn(const Value& value) {
    if (value.kind == Value::EMPTY) {
        return nullptr;
    }
    if (value.kind != Value::SINGLE || !dynamic_cast<const meta::ClassImpl*>(value.type.get())) {
        incompatible(value);
    }
    return static_cast<const ModelElement*>(value.payload);
}

/// The live collection that a value of a many-valued property refers to.
const AbstractOwnedCollection& collectionIn(const ElementImplementation& owner, const PropertyPlan& plan,
                                            const Value& value) {
    const bool collection = value.kind == Value::SEQUENCE || value.kind == Value::SET;
    if (!collection || !value.managed || !value.payload || value.deleter) {
        unwritable(owner, plan, "its class hands out no collection for it");
    }
    return *static_cast<const AbstractOwnedCollection*>(value.payload);
}

const ReferenceCollection& referencesIn(const ElementImplementation& owner, const PropertyPlan& plan,
                                        const Value& value) {
    const auto* references = dynamic_cast<const ReferenceCollection*>(&collectionIn(owner, plan, value));
    if (!references) {
        unwritable(owner, plan, "its collection holds no elements");
    }
    return *references;
}

/// Writes the values a primitive collection hands out as the entries of a JSON array.
class ValueListWriter final : public PrimitiveValueVisitor {
public:
    ValueListWriter(JsonText& text, EnumerationTexts* enumeration) noexcept
        : m_text(text), m_enumeration(enumeration) {}

    void visitInteger(std::int64_t value) override {
        separate();
        if (m_enumeration) {
            m_enumeration->write(m_text, value);
        } else {
            m_text.signedNumber(value);
        }
    }
    void visitUnsigned(std::uint64_t value) override {
        if (m_enumeration) {
            visitInteger(static_cast<std::int64_t>(value));
            return;
        }
        separate();
        m_text.unsignedNumber(value);
    }
    void visitReal(double value) override {
        separate();
        m_text.real(value);
    }
    void visitBoolean(bool value) override {
        separate();
        m_text.boolean(value);
    }
    void visitText(std::u16string_view value) override {
        separate();
        m_text.string(value);
    }

private:
    void separate() {
        if (m_written) {
            m_text.put(',');
        }
        m_written = true;
    }

    JsonText& m_text;
    EnumerationTexts* m_enumeration;
    bool m_written = false;
};

const ModelElement& elementAt(const void* entries, std::size_t position) {
    return static_cast<const ModelElement*>(entries)[position];
}

/// Whether a field's view is of the kind in which the plan writes the property; a view of another
/// kind is ignored and the property read reflectively.
bool agrees(const PropertyPlan& plan, FieldView::Kind kind) {
    using Kind = FieldView::Kind;
    switch (plan.shape) {
    case Shape::Scalar:
        switch (plan.scalar) {
        case ScalarType::Real:
            return kind == Kind::Real;
        case ScalarType::Boolean:
            return kind == Kind::Boolean;
        case ScalarType::Text:
            return kind == Kind::Text;
        case ScalarType::Enumeration:
            return kind == Kind::Enumeration;
        default:
            return false;
        }
    case Shape::Child:
        return kind == Kind::Element || kind == Kind::Absent;
    case Shape::ElementList:
        return kind == Kind::Elements || kind == Kind::Absent;
    case Shape::ValueList:
        return plan.scalar == ScalarType::Unsigned && (kind == Kind::Unsigneds || kind == Kind::Absent);
    default:
        return false;
    }
}

class ModelJsonWriter {
public:
    explicit ModelJsonWriter(SerializationOutput& output) : m_text(output) {}

    void write(const Model::Impl& model);
    void finish() { m_text.flush(); }

private:
    /// An element whose object is open in the text. The element is kept alive by its container
    /// (or, for a root, by the list of roots); one read reflectively is also held here.
    struct OpenElement {
        OpenElement(const ElementImplementation& opened, const ClassPlan& classPlan, bool withMembers,
                    ModelElement held)
            : element(&opened), plan(&classPlan), hasMembers(withMembers), keep(std::move(held)) {}

        const ElementImplementation* element;
        const ClassPlan* plan;
        bool hasMembers;
        ModelElement keep;
        std::size_t nextProperty = 0;
        /// The list of contained elements being written, if any: its entries, where they are
        /// stored (in the collection itself, or in `copied` for a list read reflectively).
        const PropertyPlan* list = nullptr;
        const void* entries = nullptr;
        std::size_t entryCount = 0;
        const ModelElement& (*entryAt)(const void*, std::size_t) = nullptr;
        std::size_t nextEntry = 0;
        bool listHasEntries = false;
        std::vector<ModelElement> copied;
    };

    void writeTree(const ModelElement& root);
    /// Writes the element's "{", type name and identity, and opens it.
    void open(const ElementImplementation& element, const meta::TypeImpl* declaredType, ModelElement held);
    /// Opens an element that `owner` holds in a containment of `declaredType`: a proxy as what it
    /// resolves to (see resolvedProxy), anything else as itself.
    void openContained(const ElementImplementation& owner, const ModelElement& entry,
                       const meta::TypeImpl* declaredType, ModelElement held) {
        const ElementImplementation& element = *entry.get();
        if (element.isProxy()) [[unlikely]] {
            openProxy(owner, entry, declaredType, std::move(held));
            return;
        }
        open(element, declaredType, std::move(held));
    }
    /// openContained's road for a proxy, kept out of line.
    void openProxy(const ElementImplementation& owner, const ModelElement& proxy, const meta::TypeImpl* declaredType,
                   ModelElement held);
    /// What a proxy held by `owner` is written as: the element it resolves to when that is live, no
    /// proxy, of the declared type and not open already (which would nest the text without end);
    /// an empty handle otherwise, and the proxy is written as itself.
    ModelElement resolvedProxy(const ElementImplementation& owner, const ModelElement& proxy,
                               const meta::TypeImpl* declaredType) const;
    /// Writes the open element's next members up to a contained element to open; false when the
    /// element has no further member.
    bool writeNextMembers(std::size_t index);
    /// Writes the property from its field's view; true when a contained element or list was opened.
    bool writeViewed(std::size_t index, const PropertyPlan& plan);
    /// The same for a property read reflectively.
    bool writeReflected(std::size_t index, const PropertyPlan& plan);
    void beginMember(OpenElement& current, const PropertyPlan& plan);
    void openList(OpenElement& current, const PropertyPlan& plan, const void* entries, std::size_t count,
                  const ModelElement& (*entryAt)(const void*, std::size_t));
    /// Opens the next entry of the open element's list, or closes the list.
    void writeNextListEntry(std::size_t index);

    void writeScalar(const PropertyPlan& plan, const Value& value);
    void writeReference(const ElementImplementation& owner, const PropertyPlan& plan, const ModelElement& target);
    void writeReferences(const ElementImplementation& owner, const PropertyPlan& plan, const Value& value);
    void writeValues(const ElementImplementation& owner, const PropertyPlan& plan, const Value& value);
    void writeUnsigneds(std::span<const unsigned long> values);
    void writeUuid(const boost::uuids::uuid& uuid);

    JsonText m_text;
    ClassPlans m_plans;
    std::vector<OpenElement> m_open;
    FieldView m_view;
};

void ModelJsonWriter::write(const Model::Impl& model) {
    m_text.raw("{\"roots\":[");
    bool first = true;
    const std::vector<ModelElement> roots = model.getRootElements();
    for (const ModelElement& root : roots) {
        if (!first) {
            m_text.put(',');
        }
        first = false;
        writeTree(root);
    }
    m_text.raw("]}");
}

void ModelJsonWriter::writeTree(const ModelElement& root) {
    open(*root.get(), nullptr, ModelElement());
    while (!m_open.empty()) {
        const std::size_t top = m_open.size() - 1;
        if (m_open[top].list) {
            writeNextListEntry(top);
        } else if (!writeNextMembers(top)) {
            m_text.put('}');
            m_open.pop_back();
        }
    }
}

void ModelJsonWriter::open(const ElementImplementation& implementation, const meta::TypeImpl* declaredType,
                           ModelElement held) {
    const ClassPlan& plan = m_plans.of(implementation);
    m_text.put('{');
    bool hasMembers = false;
    if (plan.metaClass.get() != declaredType) {
        m_text.raw(plan.typeMember);
        hasMembers = true;
    }
    if (!implementation.getUuid().is_nil()) {
        if (hasMembers) {
            m_text.put(',');
        }
        m_text.raw(ID_MEMBER_KEY);
        writeUuid(implementation.getUuid());
        hasMembers = true;
    }
    m_open.emplace_back(implementation, plan, hasMembers, std::move(held));
}

void ModelJsonWriter::openProxy(const ElementImplementation& owner, const ModelElement& proxy,
                                const meta::TypeImpl* declaredType, ModelElement held) {
    if (ModelElement resolved = resolvedProxy(owner, proxy, declaredType)) {
        const ElementImplementation& element = *resolved.get();
        open(element, declaredType, std::move(resolved));
        return;
    }
    open(*proxy.get(), declaredType, std::move(held));
}

ModelElement ModelJsonWriter::resolvedProxy(const ElementImplementation& owner, const ModelElement& proxy,
                                            const meta::TypeImpl* declaredType) const {
    const Model::Impl* model = owner.getModelImpl();
    ModelElement resolved = model ? model->resolveProxy(&owner, proxy) : ModelElement();
    if (!resolved || resolved->isProxy()) {
        return ModelElement();
    }
    const meta::ClassImpl* resolvedClass = resolved->getMetaClass().get();
    if (!resolvedClass || !resolvedClass->isKindOf(declaredType)) {
        return ModelElement();
    }
    for (const OpenElement& opened : m_open) {
        if (opened.element == resolved.get()) {
            return ModelElement();
        }
    }
    return resolved;
}

bool ModelJsonWriter::writeNextMembers(std::size_t index) {
    OpenElement& current = m_open[index];
    const std::vector<PropertyPlan>& properties = current.plan->properties;
    while (current.nextProperty < properties.size()) {
        const PropertyPlan& plan = properties[current.nextProperty++];
        const bool viewed = current.element->viewField(plan.index, m_view) && agrees(plan, m_view.kind);
        if (viewed ? writeViewed(index, plan) : writeReflected(index, plan)) {
            return true; // `current` is invalid now
        }
    }
    return false;
}

void ModelJsonWriter::beginMember(OpenElement& current, const PropertyPlan& plan) {
    if (current.hasMembers) {
        m_text.put(',');
    }
    current.hasMembers = true;
    m_text.raw(plan.key);
}

void ModelJsonWriter::openList(OpenElement& current, const PropertyPlan& plan, const void* entries, std::size_t count,
                               const ModelElement& (*entryAt)(const void*, std::size_t)) {
    current.list = &plan;
    current.entries = entries;
    current.entryCount = count;
    current.entryAt = entryAt;
    current.nextEntry = 0;
    current.listHasEntries = false;
    m_text.put('[');
}

bool ModelJsonWriter::writeViewed(std::size_t index, const PropertyPlan& plan) {
    using Kind = FieldView::Kind;
    OpenElement& current = m_open[index];
    if (m_view.kind == Kind::Absent) {
        return false;
    }
    beginMember(current, plan);
    switch (m_view.kind) {
    case Kind::Real:
        m_text.real(m_view.real);
        break;
    case Kind::Boolean:
        m_text.boolean(m_view.boolean);
        break;
    case Kind::Text:
        m_text.string(*m_view.text);
        break;
    case Kind::Enumeration:
        plan.enumeration->write(m_text, m_view.enumeration);
        break;
    case Kind::Element:
        if (!*m_view.element) {
            m_text.null();
            break;
        }
        openContained(*current.element, *m_view.element, plan.type, ModelElement()); // invalidates `current`
        return true;
    case Kind::Elements:
        openList(current, plan, m_view.entries, m_view.count, m_view.entryAt);
        return true;
    case Kind::Unsigneds:
        writeUnsigneds(m_view.unsigneds);
        break;
    case Kind::Absent:
        break;
    }
    return false;
}

bool ModelJsonWriter::writeReflected(std::size_t index, const PropertyPlan& plan) {
    OpenElement& current = m_open[index];
    const ElementImplementation& element = *current.element;
    if (!element.hasPropertyValue(plan.property, ElementImplementation::PUBLIC_ACCESS)) {
        return false;
    }
    if (plan.shape == Shape::Unwritable) {
        unwritable(element, plan, "its type is none the JSON layout knows");
    }
    beginMember(current, plan);
    const Value value = element.getPropertyValue(plan.property, ElementImplementation::PUBLIC_ACCESS);
    switch (plan.shape) {
    case Shape::Scalar:
        writeScalar(plan, value);
        break;
    case Shape::Child: {
        const ModelElement* child = elementIn(value);
        if (!child || !*child) {
            m_text.null();
            break;
        }
        openContained(element, *child, plan.type, *child); // invalidates `current`
        return true;
    }
    case Shape::Reference: {
        const ModelElement* target = elementIn(value);
        writeReference(element, plan, target ? *target : ModelElement());
        break;
    }
    case Shape::ElementList:
        current.copied = referencesIn(element, plan, value).getAllValuesAndProxies();
        openList(current, plan, current.copied.data(), current.copied.size(), elementAt);
        return true;
    case Shape::ReferenceList:
        writeReferences(element, plan, value);
        break;
    case Shape::ValueList:
        writeValues(element, plan, value);
        break;
    case Shape::Unwritable:
        break;
    }
    return false;
}

void ModelJsonWriter::writeNextListEntry(std::size_t index) {
    OpenElement& current = m_open[index];
    while (current.nextEntry < current.entryCount) {
        const ModelElement& entry = current.entryAt(current.entries, current.nextEntry++);
        if (!entry) {
            continue; // destroyed: no longer part of the model
        }
        if (current.listHasEntries) {
            m_text.put(',');
        }
        current.listHasEntries = true;
        openContained(*current.element, entry, current.list->type, ModelElement()); // invalidates `current`
        return;
    }
    m_text.put(']');
    current.list = nullptr;
    current.copied = std::vector<ModelElement>();
}

void ModelJsonWriter::writeScalar(const PropertyPlan& plan, const Value& value) {
    if (value.kind == Value::EMPTY) {
        m_text.null();
        return;
    }
    if (value.kind != Value::SINGLE || value.type.get() != plan.type) {
        incompatible(value);
    }
    const void* payload = value.payload;
    if (!payload) {
        m_text.null();
        return;
    }
    switch (plan.scalar) {
    case ScalarType::Real:
        m_text.real(*static_cast<const double*>(payload));
        break;
    case ScalarType::Text:
        m_text.string(*static_cast<const std::u16string*>(payload));
        break;
    case ScalarType::Boolean:
        m_text.boolean(*static_cast<const bool*>(payload));
        break;
    case ScalarType::Unsigned:
        m_text.unsignedNumber(*static_cast<const unsigned long*>(payload));
        break;
    case ScalarType::Signed:
        m_text.signedNumber(*static_cast<const long*>(payload));
        break;
    case ScalarType::Enumeration:
        plan.enumeration->write(m_text, value);
        break;
    case ScalarType::None:
        incompatible(value);
    }
}

void ModelJsonWriter::writeReference(const ElementImplementation& owner, const PropertyPlan& plan,
                                     const ModelElement& target) {
    if (!target) {
        m_text.null();
        return;
    }
    if (target->getUuid().is_nil()) {
        unwritable(owner, plan, "it refers to an element without identity, which the JSON text cannot name");
    }
    writeUuid(target->getUuid());
}

void ModelJsonWriter::writeReferences(const ElementImplementation& owner, const PropertyPlan& plan,
                                      const Value& value) {
    m_text.put('[');
    bool first = true;
    for (const ModelElement& target : referencesIn(owner, plan, value).getAllValuesAndProxies()) {
        if (!target) {
            continue;
        }
        if (!first) {
            m_text.put(',');
        }
        first = false;
        writeReference(owner, plan, target);
    }
    m_text.put(']');
}

void ModelJsonWriter::writeValues(const ElementImplementation& owner, const PropertyPlan& plan, const Value& value) {
    const AbstractOwnedCollection& collection = collectionIn(owner, plan, value);
    m_text.put('[');
    ValueListWriter entries(m_text, plan.enumeration);
    collection.visitValues(entries);
    m_text.put(']');
}

void ModelJsonWriter::writeUnsigneds(std::span<const unsigned long> values) {
    m_text.put('[');
    bool first = true;
    for (const unsigned long value : values) {
        if (!first) {
            m_text.put(',');
        }
        first = false;
        m_text.unsignedNumber(value);
    }
    m_text.put(']');
}

void ModelJsonWriter::writeUuid(const boost::uuids::uuid& uuid) {
    constexpr char digits[] = "0123456789abcdef";
    char text[36];
    char* out = text;
    std::size_t position = 0;
    for (const std::uint8_t byte : uuid) {
        if (position == 4 || position == 6 || position == 8 || position == 10) {
            *out++ = '-';
        }
        *out++ = digits[byte >> 4];
        *out++ = digits[byte & 0xF];
        ++position;
    }
    m_text.asciiString(std::string_view(text, sizeof text));
}

} // namespace

void writeModelAsJson(const Serializer&, const Model& model, SerializationOutput& output) {
    const Model::Impl& implementation = *model;
    if (std::string* const target = OutputAccess::stringOf(output)) {
        target->reserve(target->size() + implementation.getElementCount() * EXPECTED_BYTES_PER_ELEMENT + 16);
    }
    ModelJsonWriter writer(output);
    writer.write(implementation);
    writer.finish();
}

} // namespace orv::io::detail
