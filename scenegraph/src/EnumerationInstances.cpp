// EnumerationInstances.cpp - the typed-value operations, primitive collections, property
// serialisers and collection factories of the package's three enumerations, compiled once here.
#include <kel_gui_scenegraph/Axis.hpp>
#include <kel_gui_scenegraph/DirectedAxis.hpp>
#include <kel_gui_scenegraph/Source.hpp>

#include <orv/EnumCollectionFactory.hpp>
#include <orv/PrimitiveSequence.hpp>
#include <orv/PrimitiveSet.hpp>
#include <orv/TypedValue.hpp>
#include <orv/meta/EnumPropertySerializers.hpp>

#include <boost/optional.hpp>

#include <set>
#include <vector>

namespace orv {

// One row per enumeration; every instance of the row's enumeration E.
#define KEL_INSTANCES_OF(E)                                                                                            \
    template void Value::checkCompatible<E>() const;                                                                   \
    template void Value::checkCompatible<boost::optional<E>>() const;                                                  \
    template void Value::checkCompatible<std::vector<E>>() const;                                                      \
    template void Value::checkCompatible<std::set<E>>() const;                                                         \
    template E Value::getValue<E>() const;                                                                             \
    template boost::optional<E> Value::getValue<boost::optional<E>>() const;                                           \
    template std::vector<E> Value::getValue<std::vector<E>>() const;                                                   \
    template std::set<E> Value::getValue<std::set<E>>() const;                                                         \
    template std::vector<Value> Value::typeMapperBasedExtractor<std::vector<E>>(const Value&);                         \
    template std::vector<Value> Value::typeMapperBasedExtractor<std::set<E>>(const Value&);                            \
    template class PrimitiveSequence<E>;                                                                               \
    template class PrimitiveSet<E>;                                                                                    \
    template class meta::DefaultPropertySerializer<E>;                                                                 \
    template class meta::EnumPropertySerializerAsName<E>;                                                              \
    template class meta::EnumPropertySerializerAsValue<E>;                                                             \
    template class meta::EnumPropertySerializerAsPublicId<E>;                                                          \
    template AbstractOwnedCollection* createEnumCollection<E>(const ModelElement&, const meta::Property&);

// Each row expands to 17 explicit instantiations, 51 for the three. Values are covered in four
// shapes: the plain enumeration, optional, vector and set; the extractor exists for vector and set
// alone. The rows must stay inside namespace orv, because the macro names Value, PrimitiveSequence
// and the rest unqualified, and for the same reason the enumerations are written with their full
// namespace. The macro ends in its own semicolon, so a row carries none. A further enumeration
// needs its header included above and one row here; repeating a row would define the same
// instances twice.
KEL_INSTANCES_OF(kel_gui_scenegraph::Axis)
KEL_INSTANCES_OF(kel_gui_scenegraph::DirectedAxis)
KEL_INSTANCES_OF(kel_gui_scenegraph::Source)

#undef KEL_INSTANCES_OF

} // namespace orv
