// Frame.cpp - the Frame element class.
#include <kel_gui_scenegraph/Frame.hpp>

#include <kel_gui_scenegraph/detail/Creation.hpp>

namespace kel_gui_scenegraph {

// The class's bindings against the schema, checked once here rather than in every includer.
static_assert(detail::bindingsAgreeWithSchema<Frame::Impl>(), "the fields of Frame::Impl disagree with the schema");
// The builder keeps a set of fields of its own, so it gets its own check: a property added to
// Frame::Impl alone still stops the build here if the builder does not agree with the schema.
static_assert(detail::bindingsAgreeWithSchema<Frame::Impl::BuilderImpl>(),
              "the fields of Frame::Impl::BuilderImpl disagree with the schema");
// The query side is checked as well, so the names a query can constrain cannot drift from the
// properties the schema lists.
static_assert(detail::membersAgreeWithSchema<Frame::Constrainables>(),
              "the members of Frame::Constrainables disagree with the schema");

const orv::meta::Class& Frame::metaClass() { return detail::metaClassOf<Impl>(); }

// The identity is the address of a function-local static, not its value. Each class's Uuid() has a
// static of its own, so two classes return different pointers, and repeated calls return the same
// one. Compare the pointer; the byte behind it carries nothing.
const void* Frame::Uuid() {
    static const char identity = 0;
    return &identity;
}

// The caller chooses the UUID; this function only passes it on and generates none itself.
Frame Frame::create(const orv::Model& model, const boost::uuids::uuid& uuid) {
    return detail::createElement<Frame>(model, uuid);
}

Frame::Impl::Impl(const orv::Model& model, const boost::uuids::uuid& uuid) : ElementImplBase(model, uuid) {}

// markDeleting() runs in the body of the most derived destructor, so it happens while the fields
// of Impl still exist. In a base destructor it would run after they had been destroyed.
Frame::Impl::~Impl() { markDeleting(); }

// The handle is built from a non-const Impl pointer, hence the cast. A const Impl can therefore
// hand out a Frame through which the element can be changed.
Frame Frame::Impl::This() const { return Frame(const_cast<Impl*>(this)); }

// The base is built first, with the model taken from builder.owner(). The builder's values are
// taken over in the body because the fields of Impl that receive them do not exist before it
// starts.
Frame::Impl::Impl(BuilderImpl& builder, const boost::uuids::uuid& uuid) : ElementImplBase(builder.owner(), uuid) {
    takeValuesOf(builder);
}

// The constructor above does not call this, so creating from a builder has two stages: the element
// takes its own values first, and the cascade is started separately on the finished object.
void Frame::Impl::cascadeCreation(BuilderImpl& builder) { cascadeFrom(builder); }

// The accessors that change the element: declared in the header, written here over the class's
// templates, so that a host sees no change machinery.
void Frame::Impl::setName(const std::u16string& value) { setAttribute<Bindings::Name>(value); }
// The binding tag selects the property at compile time. Each setter needs the tag that matches its
// name: several properties share a value type, so naming Bindings::Name here would still compile
// and change the wrong one.
void Frame::Impl::setId(const std::u16string& value) { setAttribute<Bindings::Id>(value); }
void Frame::Impl::setOriginSource(const Source& value) { setAttribute<Bindings::OriginSource>(value); }
void Frame::Impl::setOriginFeatureName(const std::u16string& value) {
    setAttribute<Bindings::OriginFeatureName>(value);
}
void Frame::Impl::setPrimaryAxis(const DirectedAxis& value) { setAttribute<Bindings::PrimaryAxis>(value); }
void Frame::Impl::setPrimaryAxisSource(const Source& value) { setAttribute<Bindings::PrimaryAxisSource>(value); }
void Frame::Impl::setPrimaryAxisSourceDir(const DirectedAxis& value) {
    setAttribute<Bindings::PrimaryAxisSourceDir>(value);
}
void Frame::Impl::setPrimaryAxisFeatureName(const std::u16string& value) {
    setAttribute<Bindings::PrimaryAxisFeatureName>(value);
}
void Frame::Impl::setSecondaryAxis(const DirectedAxis& value) { setAttribute<Bindings::SecondaryAxis>(value); }
void Frame::Impl::setSecondaryAxisSource(const Source& value) { setAttribute<Bindings::SecondaryAxisSource>(value); }
void Frame::Impl::setSecondaryAxisSourceDir(const DirectedAxis& value) {
    setAttribute<Bindings::SecondaryAxisSourceDir>(value);
}
void Frame::Impl::setSecondaryAxisFeatureName(const std::u16string& value) {
    setAttribute<Bindings::SecondaryAxisFeatureName>(value);
}
// The transform is an element in its own right, so it is made from a builder under its own UUID
// and returned, where the plain values above are simply assigned.
Transform3 Frame::Impl::createIntoToRefTransform(Transform3::BuilderWrapper builder, const boost::uuids::uuid& uuid) {
    return createInto<Bindings::ToRefTransform>(builder, uuid);
}

// Defaulted here and not in the class body, so the code that destroys the builder's fields is
// generated in this file.
Frame::Impl::BuilderImpl::~BuilderImpl() = default;

Frame::Builder::~Builder() = default;

// The meta class is a parameter, so a caller can pass one other than Frame's. Inside this
// constructor the parameter hides the static function Frame::metaClass().
Frame::Constrainables::Constrainables(orv::query::AbstractQuery& query, const orv::meta::Class& metaClass,
                                      orv::query::SearchClassMatchMode mode)
    : orv::ModelElement::Constrainables(query, metaClass, mode) {}

// Delegates to the constructor above with Frame's own meta class. The pair holds the query by
// reference, so the caller's query object itself is passed on, not a copy.
Frame::Constrainables::Constrainables(
    const std::pair<orv::query::AbstractQuery&, const orv::query::SearchClassMatchMode>& queryAndMode)
    : Constrainables(queryAndMode.first, Frame::metaClass(), queryAndMode.second) {}

// The query handles use the same binding tags as the setters, so a query on a property and a
// change to it refer to the same schema entry.
const detail::ClassQueryHandle<Frame, std::u16string>& Frame::name() {
    return detail::classQueryHandle<Impl::Bindings::Name>();
}
const detail::ClassQueryHandle<Frame, std::u16string>& Frame::id() {
    return detail::classQueryHandle<Impl::Bindings::Id>();
}
const detail::ClassQueryHandle<Frame, Source>& Frame::originSource() {
    return detail::classQueryHandle<Impl::Bindings::OriginSource>();
}
const detail::ClassQueryHandle<Frame, std::u16string>& Frame::originFeatureName() {
    return detail::classQueryHandle<Impl::Bindings::OriginFeatureName>();
}
const detail::ClassQueryHandle<Frame, DirectedAxis>& Frame::primaryAxis() {
    return detail::classQueryHandle<Impl::Bindings::PrimaryAxis>();
}
const detail::ClassQueryHandle<Frame, Source>& Frame::primaryAxisSource() {
    return detail::classQueryHandle<Impl::Bindings::PrimaryAxisSource>();
}
const detail::ClassQueryHandle<Frame, DirectedAxis>& Frame::primaryAxisSourceDir() {
    return detail::classQueryHandle<Impl::Bindings::PrimaryAxisSourceDir>();
}
const detail::ClassQueryHandle<Frame, std::u16string>& Frame::primaryAxisFeatureName() {
    return detail::classQueryHandle<Impl::Bindings::PrimaryAxisFeatureName>();
}
const detail::ClassQueryHandle<Frame, DirectedAxis>& Frame::secondaryAxis() {
    return detail::classQueryHandle<Impl::Bindings::SecondaryAxis>();
}
const detail::ClassQueryHandle<Frame, Source>& Frame::secondaryAxisSource() {
    return detail::classQueryHandle<Impl::Bindings::SecondaryAxisSource>();
}
const detail::ClassQueryHandle<Frame, DirectedAxis>& Frame::secondaryAxisSourceDir() {
    return detail::classQueryHandle<Impl::Bindings::SecondaryAxisSourceDir>();
}
const detail::ClassQueryHandle<Frame, std::u16string>& Frame::secondaryAxisFeatureName() {
    return detail::classQueryHandle<Impl::Bindings::SecondaryAxisFeatureName>();
}
const detail::ClassQueryHandle<Frame, Transform3>& Frame::toRefTransform() {
    return detail::classQueryHandle<Impl::Bindings::ToRefTransform>();
}

} // namespace kel_gui_scenegraph

// These explicit instantiations stand outside the namespace and therefore use fully qualified
// names. They emit the members of the class's base templates here, which needs the template bodies
// to be visible at this point.
template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::Frame::Impl>;
template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::Frame::Impl>;
template class kel_gui_scenegraph::detail::BuilderImplBase<kel_gui_scenegraph::Frame::Impl,
                                                           kel_gui_scenegraph::Frame::Impl::BuilderImpl>;
template class kel_gui_scenegraph::detail::ElementBuilder<kel_gui_scenegraph::Frame::Builder,
                                                          kel_gui_scenegraph::Frame::Impl>;
KEL_SCENEGRAPH_TEMPLATE_INSTANCES(, kel_gui_scenegraph::Frame)
