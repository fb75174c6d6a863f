// ClassPlans.cpp - what the JSON writer decides once per class and per type in one write.
#include "ClassPlans.hpp"

#include "../Naming.hpp"

#include <orv/FrameworkError.hpp>
#include <orv/meta/Class.hpp>
#include <orv/meta/Enum.hpp>
#include <orv/meta/Property.hpp>
#include <orv/meta/StandardTypes.hpp>

#include <set>

namespace orv::io::detail {

namespace {

// Works out once per class how the JSON writer puts each property. The constructor fetches the
// standard primitive types, `of` returns a known plan or has make build one, and make has
// planProperty choose each property's shape. Types are compared by pointer, so standardType must
// yield the same objects that properties declare. Plans and enumeration texts sit behind
// unique_ptr in their maps, so references to them survive later insertions.
const meta::TypeImpl* standardType(meta::CachedType& cache, const char16_t* name) {
    if (!cache) {
        cache = meta::internal::getPrimitiveTypeFromMetaRegistry(name);
    }
    return cache.get();
}

} // namespace

ClassPlans::ClassPlans()
    : m_real(standardType(meta::StandardTypes::realMeta, u"Real")),
      m_string(standardType(meta::StandardTypes::stringMeta, u"String")),
      m_boolean(standardType(meta::StandardTypes::booleanMeta, u"Boolean")),
      m_unsigned(standardType(meta::StandardTypes::uinteger64Meta, u"UInteger64")),
      m_integer(standardType(meta::StandardTypes::integerMeta, u"Integer")) {}

const ClassPlan& ClassPlans::of(const ModelElement::Impl& element) {
    const meta::ClassImpl* metaClass = element.getMetaClass().get();
    // Runs of elements of one class skip the map lookup. The test of m_lastPlan matters at the
    // start, when m_lastClass is null: an element without a class would otherwise match it and
    // dereference a null plan instead of reaching the throw.
    if (metaClass == m_lastClass && m_lastPlan) {
        return *m_lastPlan;
    }
    if (!metaClass) {
        throw FrameworkError(FrameworkError::Kind::EmptyHandle, "serialize: an element of the model has no class");
    }
    auto found = m_plans.find(metaClass);
    const ClassPlan& plan = found != m_plans.end() ? *found->second : make(element, *metaClass);
    m_lastClass = metaClass;
    m_lastPlan = &plan;
    return plan;
}

const ClassPlan& ClassPlans::make(const ModelElement::Impl& element, const meta::ClassImpl& metaClass) {
    auto plan = std::make_unique<ClassPlan>();
    plan->metaClass = element.getMetaClass();
    plan->typeMember = JsonText::quote(TYPE_KEY) + ":" + JsonText::quote(metaClass.getQualifiedName());
    // Starting with the layout's own keys makes a property named "@id" fail in the same way as a
    // duplicate name.
    std::set<std::u16string> names{TYPE_KEY, ID_KEY};
    const unsigned long count = metaClass.getPropertyCount();
    for (unsigned long index = 1; index <= count; ++index) {
        const meta::Property property = element.getPropertyByIndex(index);
        if (!property.get()) {
            continue;
        }
        if (!names.insert(property->getName()).second) {
            throw FrameworkError(FrameworkError::Kind::InvalidArgument,
                                 "serialize: the property " + orv::detail::describe(property) + " of class " +
                                     orv::detail::describeClassOf(element) +
                                     " cannot be written: its name is taken by another property or by the format");
        }
        plan->properties.push_back(planProperty(property));
        // Skipped empty handles make list position and index differ: if index 2 is empty, the
        // property at index 3 is second in the list but keeps 3, which viewField is asked with.
        plan->properties.back().index = index;
    }
    // Taken before the move below empties `plan`; the object itself stays where it is.
    const ClassPlan& made = *plan;
    m_plans.emplace(&metaClass, std::move(plan));
    return made;
}

PropertyPlan ClassPlans::planProperty(const meta::Property& property) {
    PropertyPlan plan;
    plan.property = property;
    plan.key = JsonText::quote(property->getName()) + ":";
    plan.type = property->getTypeImpl();
    const bool many = property->isMany();
    // The plan keeps Shape::Unwritable. That is no error yet: the writer raises one only when an
    // element has a value for the property.
    if (!plan.type) {
        return plan;
    }
    if (dynamic_cast<const meta::ClassImpl*>(plan.type)) {
        if (property->isContainment()) {
            plan.shape = many ? Shape::ElementList : Shape::Child;
        } else {
            plan.shape = many ? Shape::ReferenceList : Shape::Reference;
        }
        return plan;
    }
    if (dynamic_cast<const meta::EnumImpl*>(plan.type)) {
        plan.scalar = ScalarType::Enumeration;
        plan.enumeration = &enumerationTexts(property->getType());
    } else if (plan.type == m_real) {
        plan.scalar = ScalarType::Real;
    } else if (plan.type == m_string) {
        plan.scalar = ScalarType::Text;
    } else if (plan.type == m_boolean) {
        plan.scalar = ScalarType::Boolean;
    } else if (plan.type == m_unsigned) {
        plan.scalar = ScalarType::Unsigned;
    } else if (plan.type == m_integer) {
        plan.scalar = ScalarType::Signed;
    } else {
        return plan;
    }
    // Reached with a scalar type set: a many-valued Real becomes ValueList with ScalarType::Real,
    // a single one Scalar.
    plan.shape = many ? Shape::ValueList : Shape::Scalar;
    return plan;
}

EnumerationTexts& ClassPlans::enumerationTexts(const meta::Type& enumeration) {
    // Properties of the same enumeration type share one entry, and so the texts already made.
    std::unique_ptr<EnumerationTexts>& texts = m_enumerations[enumeration.get()];
    if (!texts) {
        texts = std::make_unique<EnumerationTexts>(enumeration);
    }
    return *texts;
}

} // namespace orv::io::detail
