// ModelRules.hpp - which elements may enter a property of an element (internal).
#pragma once

#include <orv/ModelElement.hpp>

namespace orv::detail {

/// Refuses a destroyed element, an element of another model in a containment or where the property
/// forbids cross-model associations, a proxy naming another model there, and for a containment the
/// owner itself or one of its containers. A null owner (a
/// collection without owner) refuses only a destroyed element.
void checkModel(const ModelElement::Impl* owner, const ModelElement::Impl* element, const meta::PropertyImpl* property);

} // namespace orv::detail
