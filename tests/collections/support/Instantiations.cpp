// Instantiations.cpp - every collection template instantiated whole for the tests' element
// classes, so that each member compiles for an element class, a subclass and an unrelated class.
#include "TestElements.hpp"

#include <orv/ElementCollectionFactory.hpp>

#include <iterator>

// Compiles each ordinary member of the listed templates, called by a test or not, so that an error
// in a member shows in the build. An explicit instantiation leaves out inherited members and
// member templates, so each template is named in its own right. The assertions at the end add
// compile-time checks of what the iterator and element concepts accept.
template class orv::TypedReferenceCollection<colltest::Item, std::vector<colltest::Item>>;
template class orv::TypedReferenceCollection<colltest::Item, orv::HashCodedSet<colltest::Item>>;
template class orv::TypedReferenceCollectionWithProxies<colltest::Item, orv::HashCodedSet<colltest::Item>>;

template class orv::ElementSequence<colltest::Item>;
template class orv::ElementSequence<colltest::SpecialItem>;
template class orv::ElementSequence<colltest::Marker>;
template class orv::UnorderedElementSet<colltest::Item>;
template class orv::UnorderedElementSet<colltest::SpecialItem>;
template class orv::UnorderedElementSet<colltest::Marker>;
template class orv::WrapperInterface<orv::UnorderedElementSet<colltest::Item>>;

template orv::AbstractOwnedCollection* orv::createCollection<colltest::Item>(const orv::ModelElement&,
                                                                             const orv::meta::Property&);
template orv::AbstractOwnedCollection* orv::createCollection<colltest::SpecialItem>(const orv::ModelElement&,
                                                                                    const orv::meta::Property&);
template orv::AbstractOwnedCollection* orv::createCollection<colltest::Marker>(const orv::ModelElement&,
                                                                               const orv::meta::Property&);

static_assert(std::random_access_iterator<colltest::ItemSequence::iterator>);
// A raw pointer to an Impl must fail the concept; a concept that accepted every type would pass
// unnoticed without this negative case.
static_assert(!orv::CollectableElement<orv::meta::Property::Impl*>);
