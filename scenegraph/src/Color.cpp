// Color.cpp - the Color element class.
#include <kel_gui_scenegraph/Color.hpp>

#include <kel_gui_scenegraph/detail/Creation.hpp>

namespace kel_gui_scenegraph {

// The class's bindings against the schema, checked once here rather than in every includer.
static_assert(detail::bindingsAgreeWithSchema<Color::Impl>(), "the fields of Color::Impl disagree with the schema");
// The builder has bindings of its own, so it is checked apart from the element: a property changed
// in only one of the two stops the build here.
static_assert(detail::bindingsAgreeWithSchema<Color::Impl::BuilderImpl>(),
              "the fields of Color::Impl::BuilderImpl disagree with the schema");
static_assert(detail::membersAgreeWithSchema<Color::Constrainables>(),
              "the members of Color::Constrainables disagree with the schema");

// The lookup is keyed by Impl, not by the handle type. The query constructor below that takes no
// class argument relies on this function.
const orv::meta::Class& Color::metaClass() { return detail::metaClassOf<Impl>(); }

// The address is the identity, not the value stored there. A static object keeps one address for
// the whole run and shares it with no other object, so compare the pointers and never read through
// them.
const void* Color::Uuid() {
    static const char identity = 0;
    return &identity;
}

Color Color::create(const orv::Model& model, const boost::uuids::uuid& uuid) {
    return detail::createElement<Color>(model, uuid);
}

Color::Impl::Impl(const orv::Model& model, const boost::uuids::uuid& uuid) : ElementImplBase(model, uuid) {}

// Runs in the body of the most derived destructor, while the fields of Impl and its base still
// exist; they are destroyed only after this call returns.
Color::Impl::~Impl() { markDeleting(); }

// The handle is built from a non-const Impl pointer, while This() is const, hence the cast. The
// handle returned from a const element therefore gives access that is not const.
Color Color::Impl::This() const { return Color(const_cast<Impl*>(this)); }

// The base is constructed first, with the builder's owner, and the fields next; only then does the
// body move on to the builder's values. Taking them earlier would write to fields that do not
// exist yet.
Color::Impl::Impl(BuilderImpl& builder, const boost::uuids::uuid& uuid) : ElementImplBase(builder.owner(), uuid) {
    takeValuesOf(builder);
}

// The constructor above does not call this, so taking the builder's values and cascading the
// creation remain two separate steps.
void Color::Impl::cascadeCreation(BuilderImpl& builder) { cascadeFrom(builder); }

// The accessors that change the element: declared in the header, written here over the class's
// templates, so that a host sees no change machinery.
void Color::Impl::setR(double value) { setAttribute<Bindings::R>(value); }
// All four setters take a double, so the compiler would accept a setter that names another one's
// binding. Keep accessor and binding in step when adding or copying a line.
void Color::Impl::setG(double value) { setAttribute<Bindings::G>(value); }
void Color::Impl::setB(double value) { setAttribute<Bindings::B>(value); }
void Color::Impl::setA(double value) { setAttribute<Bindings::A>(value); }

Color::Impl::BuilderImpl::~BuilderImpl() = default;

Color::Builder::~Builder() = default;

// Takes the class as an argument, so a query can be set up for a class other than Color's own.
Color::Constrainables::Constrainables(orv::query::AbstractQuery& query, const orv::meta::Class& metaClass,
                                      orv::query::SearchClassMatchMode mode)
    : orv::ModelElement::Constrainables(query, metaClass, mode) {}

// Delegates with Color's own metaclass. The pair holds the query by reference, so the constraints
// apply to the caller's query and not to a copy, even though the pair itself is const.
Color::Constrainables::Constrainables(
    const std::pair<orv::query::AbstractQuery&, const orv::query::SearchClassMatchMode>& queryAndMode)
    : Constrainables(queryAndMode.first, Color::metaClass(), queryAndMode.second) {}

// These four share one return type, so a swapped binding would go unnoticed by the compiler and
// the query would constrain the wrong property.
const detail::ClassQueryHandle<Color, double>& Color::r() { return detail::classQueryHandle<Impl::Bindings::R>(); }
const detail::ClassQueryHandle<Color, double>& Color::g() { return detail::classQueryHandle<Impl::Bindings::G>(); }
const detail::ClassQueryHandle<Color, double>& Color::b() { return detail::classQueryHandle<Impl::Bindings::B>(); }
const detail::ClassQueryHandle<Color, double>& Color::a() { return detail::classQueryHandle<Impl::Bindings::A>(); }

} // namespace kel_gui_scenegraph

// An explicit instantiation definition may occur only once in the program, so these must not be
// repeated in another source file. They stand outside the namespace and therefore use fully
// qualified names.
template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::Color::Impl>;
template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::Color::Impl>;
template class kel_gui_scenegraph::detail::BuilderImplBase<kel_gui_scenegraph::Color::Impl,
                                                           kel_gui_scenegraph::Color::Impl::BuilderImpl>;
template class kel_gui_scenegraph::detail::ElementBuilder<kel_gui_scenegraph::Color::Builder,
                                                          kel_gui_scenegraph::Color::Impl>;
KEL_SCENEGRAPH_TEMPLATE_INSTANCES(, kel_gui_scenegraph::Color)
