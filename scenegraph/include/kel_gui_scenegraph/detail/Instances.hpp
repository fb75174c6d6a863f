// Instances.hpp - the framework templates instantiated for each element class, compiled once.
//
// Each class's header declares its instances with KEL_SCENEGRAPH_TEMPLATE_INSTANCES(extern, X),
// so that callers use the library's copies; the class's own source (scenegraph/src/X.cpp) defines
// them with an empty first argument, beside its other instances, so each class compiles alone.
// The collection templates of X (its element sequence and set, and the collection factory the
// meta-package registers) and the typed-value operations of X handles.
#pragma once

#include <orv/ElementCollectionFactory.hpp>
#include <orv/ElementSequence.hpp>
#include <orv/TypedReferenceCollection.hpp>
#include <orv/TypedValue.hpp>

#include <vector>

#define KEL_SCENEGRAPH_TEMPLATE_INSTANCES(prefix, X)                                                                   \
    prefix template class orv::TypedReferenceCollection<X, std::vector<X>>;                                            \
    prefix template class orv::ElementSequence<X>;                                                                     \
    prefix template orv::AbstractOwnedCollection* orv::createCollection<X>(const orv::ModelElement&,                   \
                                                                           const orv::meta::Property&);                \
    prefix template void orv::Value::checkCompatible<X>() const;                                                       \
    prefix template X orv::Value::getValue<X>() const;                                                                 \
    prefix template void* orv::Value::genericCloner<X>(void*);                                                         \
    prefix template void orv::Value::genericDeleter<X>(void*);                                                         \
    prefix template bool orv::Value::genericComparator<X>(void*, void*);                                               \
    prefix template unsigned long orv::Value::genericHasher<X>(void*);
