// JsonModelWriter.cpp - a model's root elements and everything they contain, as compact JSON.
//
// The elements are walked with an explicit stack of open elements rather than by recursion, so
// that the depth of a containment chain is bounded by memory, not by the thread's stack. Each open
// element remembers the next property to write and, while it writes a list of contained elements,
// the rest of that list.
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
#include <orv/messages/Messages.hpp>
#include <orv/meta/Class.hpp>
#include <orv/meta/Property.hpp>

#include <boost/uuid/uuid.hpp>

#include <string>
#include <vector>

namespace orv::io::detail {

namespace {

using ElementImplementation = ModelElement::Impl;

/// A generous guess of the text's size per element (a vector of three 17-digit Reals takes about
/// 60 bytes), so that the string rarely grows and copies the text while it is written. The part of
/// a large reservation that is never written to is never touched and so costs no resident memory.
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

const ReferenceCollection& referencesIn(const ElementImplementation& owner, const PropertyPlan& plan, const Value& value) {
    const auto* references = dynamic_cast<const ReferenceCollection*>(&collectionIn(owner, plan, value));
    if (!references) {
        unwritable(owner, plan, "its collection holds no elements");
    }
    return *references;
}

/// Writes the values a primitive collection hands out as the entries of a JSON array.
class ValueListWriter final : public PrimitiveValueVisitor {
public:
    ValueListWriter(JsonText& text, EnumerationTexts* enumeration) noexcept : m_text(text), m_enumeration(enumeration) {}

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

class ModelJsonWriter {
public:
    explicit ModelJsonWriter(std::string& target) : m_text(target) {}

    void write(const Model::Impl& model);
    void finish() { m_text.flush(); }

private:
    /// An element whose object is open in the text.
    struct OpenElement {
        OpenElement(ModelElement opened, const ClassPlan& classPlan, bool withMembers)
            : element(std::move(opened)), plan(&classPlan), hasMembers(withMembers) {}

        ModelElement element;
        const ClassPlan* plan;
        bool hasMembers;
        std::size_t nextProperty = 0;
        /// The list of contained elements being written, if any, with its entries still to come.
        const PropertyPlan* list = nullptr;
        std::vector<ModelElement> listEntries;
        std::size_t nextEntry = 0;
        bool listHasEntries = false;
    };

    void writeTree(ModelElement root);
    /// Writes the element's "{", type name and identity, and opens it.
    void open(ModelElement element, const meta::TypeImpl* declaredType);
    /// Writes the open element's next members up to a contained element to open; false when the
    /// element has no further member.
    bool writeNextMembers(std::size_t index);
    /// Opens the next entry of the open element's list, or closes the list.
    void writeNextListEntry(std::size_t index);

    void writeScalar(const PropertyPlan& plan, const Value& value);
    void writeReference(const ElementImplementation& owner, const PropertyPlan& plan, const ModelElement& target);
    void writeReferences(const ElementImplementation& owner, const PropertyPlan& plan, const Value& value);
    void writeValues(const ElementImplementation& owner, const PropertyPlan& plan, const Value& value);
    void writeUuid(const boost::uuids::uuid& uuid);

    JsonText m_text;
    ClassPlans m_plans;
    std::vector<OpenElement> m_open;
};

void ModelJsonWriter::write(const Model::Impl& model) {
    m_text.raw("{\"roots\":[");
    bool first = true;
    for (ModelElement& root : model.getRootElements()) {
        if (!first) {
            m_text.put(',');
        }
        first = false;
        writeTree(std::move(root));
    }
    m_text.raw("]}");
}

void ModelJsonWriter::writeTree(ModelElement root) {
    open(std::move(root), nullptr);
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

void ModelJsonWriter::open(ModelElement element, const meta::TypeImpl* declaredType) {
    const ElementImplementation& implementation = *element.get();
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
    m_open.emplace_back(std::move(element), plan, hasMembers);
}

bool ModelJsonWriter::writeNextMembers(std::size_t index) {
    OpenElement& current = m_open[index];
    const ElementImplementation& element = *current.element.get();
    const std::vector<PropertyPlan>& properties = current.plan->properties;
    while (current.nextProperty < properties.size()) {
        const PropertyPlan& plan = properties[current.nextProperty++];
        if (!element.hasPropertyValue(plan.property, ElementImplementation::PUBLIC_ACCESS)) {
            continue;
        }
        if (plan.shape == Shape::Unwritable) {
            unwritable(element, plan, "its type is none the JSON layout knows");
        }
        if (current.hasMembers) {
            m_text.put(',');
        }
        current.hasMembers = true;
        m_text.raw(plan.key);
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
            open(*child, plan.type); // invalidates `current`
            return true;
        }
        case Shape::Reference: {
            const ModelElement* target = elementIn(value);
            writeReference(element, plan, target ? *target : ModelElement());
            break;
        }
        case Shape::ElementList:
            current.listEntries = referencesIn(element, plan, value).getAllValuesAndProxies();
            current.list = &plan;
            current.nextEntry = 0;
            current.listHasEntries = false;
            m_text.put('[');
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
    }
    return false;
}

void ModelJsonWriter::writeNextListEntry(std::size_t index) {
    OpenElement& current = m_open[index];
    while (current.nextEntry < current.listEntries.size()) {
        ModelElement entry = std::move(current.listEntries[current.nextEntry++]);
        if (!entry) {
            continue; // destroyed: no longer part of the model
        }
        if (current.listHasEntries) {
            m_text.put(',');
        }
        current.listHasEntries = true;
        const meta::TypeImpl* declaredType = current.list->type;
        open(std::move(entry), declaredType); // invalidates `current`
        return;
    }
    m_text.put(']');
    current.list = nullptr;
    current.listEntries = std::vector<ModelElement>();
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

void ModelJsonWriter::writeReferences(const ElementImplementation& owner, const PropertyPlan& plan, const Value& value) {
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
    std::string& target = OutputAccess::targetOf(output);
    target.reserve(target.size() + implementation.getElementCount() * EXPECTED_BYTES_PER_ELEMENT + 16);
    ModelJsonWriter writer(target);
    writer.write(implementation);
    writer.finish();
}

} // namespace orv::io::detail
