// EnumCollectionFactories.cpp - the collection factories of the package's three enumerations,
// compiled once in the library.
#include <orv/EnumCollectionFactory.hpp>

#include <kel_gui_scenegraph/Axis.hpp>
#include <kel_gui_scenegraph/DirectedAxis.hpp>
#include <kel_gui_scenegraph/Source.hpp>

namespace orv {

// Explicitly instantiates createEnumCollection for three enumeration types, so that this
// translation unit holds the code generated for each of them from the template that the factory
// header provides.
template AbstractOwnedCollection* createEnumCollection<kel_gui_scenegraph::Axis>(const ModelElement&,
                                                                               const meta::Property&);
template AbstractOwnedCollection* createEnumCollection<kel_gui_scenegraph::DirectedAxis>(const ModelElement&,
                                                                                       const meta::Property&);
// A program may hold one explicit instantiation definition per enumeration, so none of these may
// be repeated elsewhere.
template AbstractOwnedCollection* createEnumCollection<kel_gui_scenegraph::Source>(const ModelElement&,
                                                                                 const meta::Property&);

} // namespace orv
