// Frame.hpp - a frame of a renderable: its name and identifier, where its origin and axes are
// taken from, and its transform to the reference frame.
#pragma once

#include <kel_gui_scenegraph/DirectedAxis.hpp>
#include <kel_gui_scenegraph/Source.hpp>
#include <kel_gui_scenegraph/Transform3.hpp>
#include <kel_gui_scenegraph/detail/BuilderImplBase.hpp>
#include <kel_gui_scenegraph/detail/BuilderWrapper.hpp>
#include <kel_gui_scenegraph/detail/ElementBuilder.hpp>
#include <kel_gui_scenegraph/detail/ElementImplBase.hpp>
#include <kel_gui_scenegraph/detail/HandleBase.hpp>
#include <kel_gui_scenegraph/detail/Instances.hpp>
#include <kel_gui_scenegraph/detail/QueryHandles.hpp>

#include <orv/Builder.hpp>
#include <orv/Constrainables.hpp>
#include <orv/Model.hpp>
#include <orv/query/Query.hpp>

#include <boost/uuid/uuid.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kel_gui_scenegraph {

// Describes a frame element of an orv model as a handle, the state behind it, a builder and a set
// of query members. Callers pass Frame handles around, while the property values live in
// Frame::Impl. On the builder path, BuilderImpl collects the values, Impl is constructed from
// them, the element is announced, and cascadeCreation then makes the transform child. Impl,
// BuilderImpl and Constrainables each tie the same thirteen schema names to their own members, so
// a new property has to be entered in these three and among the static query handles.
class Frame : public detail::HandleBase<Frame> {
public:
    // The nested classes are only declared here and are defined below in an order that matters:
    // Impl comes before Builder, whose base is the alias Impl::BuilderBase, and before
    // Constrainables, which reads Impl::kSchemaClass.
    class Impl;
    class Builder;
    class Constrainables;
    /// How a createInto member receives the builder of a new Frame (not owned).
    using BuilderWrapper = detail::BuilderWrapper<Frame>;
    using HandleBase::HandleBase;

    /// The class's metaclass, kept by the meta-package (registered on first use).
    static const orv::meta::Class& metaClass();
    /// The address of a static byte of this class's own; it identifies the class.
    static const void* Uuid();
    /// A new element in `model`, created and announced in a transaction of its own.
    static Frame create(const orv::Model& model, const boost::uuids::uuid& uuid);

    // Class-level query handles, one per property in member order; each is built on its first
    // call (once, whichever threads call) and released at exit, so a host's static destructor or a
    // thread still running when main returns may find it released (an empty property).
    static const detail::ClassQueryHandle<Frame, std::u16string>& name();
    // Text like name, so exchanging the two handles in a query still compiles. It stands for the
    // schema property "id", not for the uuid that create takes.
    static const detail::ClassQueryHandle<Frame, std::u16string>& id();
    // The second template argument of a handle is the type of the matching field in Impl. If a
    // field changes its type, the handle here, the one in Constrainables and the builder's field
    // have to change with it.
    static const detail::ClassQueryHandle<Frame, Source>& originSource();
    static const detail::ClassQueryHandle<Frame, std::u16string>& originFeatureName();
    static const detail::ClassQueryHandle<Frame, DirectedAxis>& primaryAxis();
    static const detail::ClassQueryHandle<Frame, Source>& primaryAxisSource();
    // Has the same handle type as primaryAxis(), though it stands for a separate schema property;
    // the compiler does not notice when one is used for the other. The secondary pair behaves
    // alike.
    static const detail::ClassQueryHandle<Frame, DirectedAxis>& primaryAxisSourceDir();
    static const detail::ClassQueryHandle<Frame, std::u16string>& primaryAxisFeatureName();
    static const detail::ClassQueryHandle<Frame, DirectedAxis>& secondaryAxis();
    static const detail::ClassQueryHandle<Frame, Source>& secondaryAxisSource();
    static const detail::ClassQueryHandle<Frame, DirectedAxis>& secondaryAxisSourceDir();
    static const detail::ClassQueryHandle<Frame, std::u16string>& secondaryAxisFeatureName();
    // The one handle here whose type is an element class of its own, Transform3, instead of an
    // attribute value.
    static const detail::ClassQueryHandle<Frame, Transform3>& toRefTransform();
};

// The element's state. It passes itself to ElementImplBase, so the base's templates can work on
// the fields listed in Fields without a hand-written access path for each property. The inline
// members below name Bindings before its declaration, which works because member function bodies
// and default member initializers are compiled as if the class were already complete.
class Frame::Impl final : public detail::ElementImplBase<Frame::Impl> {
public:
    // A nested class has to be declared inside Impl before it can be defined outside as
    // Frame::Impl::Storage. It follows Impl because its base is a template over Impl.
    class Storage;
    // Declared early because a constructor and cascadeCreation take it by reference, for which an
    // incomplete type is enough. Code that looks inside a BuilderImpl has to come after its
    // definition below.
    class BuilderImpl;
    // Self is the concrete builder class, so the shared builder base knows the type derived from
    // it. Frame::Builder passes itself; the extern template line for ElementBuilder at the end
    // covers exactly that pair of arguments, and another Self would be instantiated wherever it is
    // used.
    template <class Self>
    using BuilderBase = detail::ElementBuilder<Self, Impl>;
    // The schema's name for the class. Constrainables refers to this constant instead of repeating
    // the text, so the name is spelled once for both.
    static constexpr std::string_view kSchemaClass = "Frame";

    // Takes no property values, unlike the constructor from a builder: a frame made this way gets
    // its own values through the setters afterwards.
    Impl(const orv::Model& model, const boost::uuids::uuid& uuid);
    /// The construction from a builder's values part: each attribute as given to the builder (its
    /// default where none was given); no child yet.
    Impl(BuilderImpl& builder, const boost::uuids::uuid& uuid);
    // Overrides a virtual destructor, so deleting an Impl through a pointer to its base also
    // destroys the strings and the transform handle held here.
    ~Impl() override;
    /// A new handle of this element.
    Frame This() const;

    /// Creates the children given to `builder` as child builders and puts them into this element:
    /// called by the builder's creation run, right after this element was announced.
    void cascadeCreation(BuilderImpl& builder);

    // Attributes: the setters refuse a proxy and change nothing for an equal value.
    const std::u16string& getName() const noexcept { return m_name; }
    // The getter hands out a reference to the field itself, not a copy. A caller that keeps the
    // reference sees the new text after a later setName, and must not use it once the element is
    // gone; copy the string to keep the old value.
    void setName(const std::u16string& value);
    // A text attribute of the schema. The element's uuid is a separate constructor argument of
    // another type, and setting this text does not go through it.
    const std::u16string& getId() const noexcept { return m_id; }
    void setId(const std::u16string& value);
    // Returned by value, unlike the text attributes, so the result stays as it was when the source
    // is set again later.
    Source getOriginSource() const noexcept { return m_originSource; }
    void setOriginSource(const Source& value);
    const std::u16string& getOriginFeatureName() const noexcept { return m_originFeatureName; }
    void setOriginFeatureName(const std::u16string& value);
    // The underlying values run from 0 to 5 in plus and minus pairs, so halving gives the axis and
    // the remainder gives the sign. MINUS_Y is 3: 3 / 2 = 1 is Y, and 3 % 2 = 1 is minus. PLUS_Z
    // is 4: 4 / 2 = 2 is Z, and 4 % 2 = 0 is plus. Code that relies on this breaks if the
    // enumerators are reordered.
    DirectedAxis getPrimaryAxis() const noexcept { return m_primaryAxis; }
    void setPrimaryAxis(const DirectedAxis& value);
    Source getPrimaryAxisSource() const noexcept { return m_primaryAxisSource; }
    void setPrimaryAxisSource(const Source& value);
    // A second DirectedAxis beside primaryAxis, kept in its own field. Setting one leaves the
    // other as it is, and because both share a type, a mixed-up call compiles.
    DirectedAxis getPrimaryAxisSourceDir() const noexcept { return m_primaryAxisSourceDir; }
    void setPrimaryAxisSourceDir(const DirectedAxis& value);
    const std::u16string& getPrimaryAxisFeatureName() const noexcept { return m_primaryAxisFeatureName; }
    void setPrimaryAxisFeatureName(const std::u16string& value);
    // The secondary axis repeats the four properties of the primary one with fields of their own.
    // No relation between the two axes is expressed in these declarations, such as that they must
    // differ.
    DirectedAxis getSecondaryAxis() const noexcept { return m_secondaryAxis; }
    void setSecondaryAxis(const DirectedAxis& value);
    Source getSecondaryAxisSource() const noexcept { return m_secondaryAxisSource; }
    void setSecondaryAxisSource(const Source& value);
    DirectedAxis getSecondaryAxisSourceDir() const noexcept { return m_secondaryAxisSourceDir; }
    void setSecondaryAxisSourceDir(const DirectedAxis& value);
    const std::u16string& getSecondaryAxisFeatureName() const noexcept { return m_secondaryAxisFeatureName; }
    void setSecondaryAxisFeatureName(const std::u16string& value);

    // toRefTransform: a contained Transform3, or none.
    void setToRefTransform(const Transform3& child) { setChild<Bindings::ToRefTransform>(child); }
    // Const although the field may be written on the way: m_toRefTransform is mutable for that
    // reason. The handle is returned by value, and it may stand for no child, so test with
    // hasToRefTransform first where a transform is required.
    Transform3 getToRefTransform() const { return getChild<Bindings::ToRefTransform>(); }
    // Declared noexcept, which getToRefTransform is not, so the test for a child can be made where
    // no exception may escape.
    bool hasToRefTransform() const noexcept { return hasChild<Bindings::ToRefTransform>(); }
    void basicSetToRefTransform(const Transform3& child) { basicSetChild<Bindings::ToRefTransform>(child); }
    /// A new Transform3 from `builder`, created with `uuid` in this element's model and set as toRefTransform,
    /// in one transaction: nothing of it stays when that fails.
    Transform3 createIntoToRefTransform(Transform3::BuilderWrapper builder, const boost::uuids::uuid& uuid);

private:
    // The starting values are looked up through the binding, so no default is written out as a
    // literal here. An initializer applies only where a constructor does not initialize the field
    // itself. Fields are initialized in the order of declaration, whatever order a constructor
    // lists them in.
    std::u16string m_name = initialValue<Bindings::Name>();
    std::u16string m_id = initialValue<Bindings::Id>();
    Source m_originSource = initialValue<Bindings::OriginSource>();
    std::u16string m_originFeatureName = initialValue<Bindings::OriginFeatureName>();
    DirectedAxis m_primaryAxis = initialValue<Bindings::PrimaryAxis>();
    Source m_primaryAxisSource = initialValue<Bindings::PrimaryAxisSource>();
    DirectedAxis m_primaryAxisSourceDir = initialValue<Bindings::PrimaryAxisSourceDir>();
    std::u16string m_primaryAxisFeatureName = initialValue<Bindings::PrimaryAxisFeatureName>();
    DirectedAxis m_secondaryAxis = initialValue<Bindings::SecondaryAxis>();
    Source m_secondaryAxisSource = initialValue<Bindings::SecondaryAxisSource>();
    DirectedAxis m_secondaryAxisSourceDir = initialValue<Bindings::SecondaryAxisSourceDir>();
    std::u16string m_secondaryAxisFeatureName = initialValue<Bindings::SecondaryAxisFeatureName>();
    // The contained child has no starting value from a binding: it begins as a default-constructed
    // handle. It is mutable so that const members such as getToRefTransform can update it.
    // Bindings has to stay below the fields, because its aliases take their addresses and, unlike
    // function bodies, are not compiled late; as a nested class it may name private fields, which
    // lets the templates reach them through the member pointers.
    mutable Transform3 m_toRefTransform;

public:
    /// The schema property each field holds.
    struct Bindings {
        using Name = detail::Bind<"name", &Impl::m_name>;
        using Id = detail::Bind<"id", &Impl::m_id>;
        using OriginSource = detail::Bind<"originSource", &Impl::m_originSource>;
        using OriginFeatureName = detail::Bind<"originFeatureName", &Impl::m_originFeatureName>;
        using PrimaryAxis = detail::Bind<"primaryAxis", &Impl::m_primaryAxis>;
        using PrimaryAxisSource = detail::Bind<"primaryAxisSource", &Impl::m_primaryAxisSource>;
        using PrimaryAxisSourceDir = detail::Bind<"primaryAxisSourceDir", &Impl::m_primaryAxisSourceDir>;
        using PrimaryAxisFeatureName = detail::Bind<"primaryAxisFeatureName", &Impl::m_primaryAxisFeatureName>;
        using SecondaryAxis = detail::Bind<"secondaryAxis", &Impl::m_secondaryAxis>;
        using SecondaryAxisSource = detail::Bind<"secondaryAxisSource", &Impl::m_secondaryAxisSource>;
        using SecondaryAxisSourceDir = detail::Bind<"secondaryAxisSourceDir", &Impl::m_secondaryAxisSourceDir>;
        using SecondaryAxisFeatureName = detail::Bind<"secondaryAxisFeatureName", &Impl::m_secondaryAxisFeatureName>;
        using ToRefTransform = detail::Bind<"toRefTransform", &Impl::m_toRefTransform>;
    };
    using Fields = detail::FieldList<Bindings::Name, Bindings::Id, Bindings::OriginSource, Bindings::OriginFeatureName,
                                     Bindings::PrimaryAxis, Bindings::PrimaryAxisSource, Bindings::PrimaryAxisSourceDir,
                                     Bindings::PrimaryAxisFeatureName, Bindings::SecondaryAxis,
                                     Bindings::SecondaryAxisSource, Bindings::SecondaryAxisSourceDir,
                                     Bindings::SecondaryAxisFeatureName, Bindings::ToRefTransform>;
};

// Adds nothing to ElementStorage but a name and the inherited constructors, and is final, so
// behaviour shared by the element classes belongs in the template.
class Frame::Impl::Storage final : public detail::ElementStorage<Frame::Impl> {
public:
    using ElementStorage::ElementStorage;
};

/// The values given to a Frame builder, read when its element is created.
class Frame::Impl::BuilderImpl : public detail::BuilderImplBase<Frame::Impl, Frame::Impl::BuilderImpl> {
public:
    using BuilderImplBase::BuilderImplBase;
    // The base's destructor is virtual. Destroying the values part also destroys a transform
    // builder that is still held in m_toRefTransform.
    ~BuilderImpl() override;

    // What the doSet and doAdd members store is used only where setOrAdd set the property's bit.
    void doSetName(const std::u16string& value) { store<Bindings::Name>(value); }
    // Returns a copy, where the getter of the same name in Impl returns a reference, so the result
    // does not depend on how long the builder lives.
    std::u16string getName() const { return attribute<Bindings::Name>(); }
    // Calling this directly is not the same as giving the builder an id. The text is stored, but
    // without the property's bit from setOrAdd the created frame starts with the default id.
    void doSetId(const std::u16string& value) { store<Bindings::Id>(value); }
    std::u16string getId() const { return attribute<Bindings::Id>(); }
    void doSetOriginSource(const Source& value) { store<Bindings::OriginSource>(value); }
    Source getOriginSource() const { return attribute<Bindings::OriginSource>(); }
    void doSetOriginFeatureName(const std::u16string& value) { store<Bindings::OriginFeatureName>(value); }
    std::u16string getOriginFeatureName() const { return attribute<Bindings::OriginFeatureName>(); }
    // Each store call names its property only through the binding. For properties of one type,
    // such as the two axes and their source directions, a wrong binding would compile and put the
    // value into the wrong field.
    void doSetPrimaryAxis(const DirectedAxis& value) { store<Bindings::PrimaryAxis>(value); }
    DirectedAxis getPrimaryAxis() const { return attribute<Bindings::PrimaryAxis>(); }
    void doSetPrimaryAxisSource(const Source& value) { store<Bindings::PrimaryAxisSource>(value); }
    Source getPrimaryAxisSource() const { return attribute<Bindings::PrimaryAxisSource>(); }
    void doSetPrimaryAxisSourceDir(const DirectedAxis& value) { store<Bindings::PrimaryAxisSourceDir>(value); }
    DirectedAxis getPrimaryAxisSourceDir() const { return attribute<Bindings::PrimaryAxisSourceDir>(); }
    void doSetPrimaryAxisFeatureName(const std::u16string& value) { store<Bindings::PrimaryAxisFeatureName>(value); }
    std::u16string getPrimaryAxisFeatureName() const { return attribute<Bindings::PrimaryAxisFeatureName>(); }
    void doSetSecondaryAxis(const DirectedAxis& value) { store<Bindings::SecondaryAxis>(value); }
    DirectedAxis getSecondaryAxis() const { return attribute<Bindings::SecondaryAxis>(); }
    void doSetSecondaryAxisSource(const Source& value) { store<Bindings::SecondaryAxisSource>(value); }
    Source getSecondaryAxisSource() const { return attribute<Bindings::SecondaryAxisSource>(); }
    void doSetSecondaryAxisSourceDir(const DirectedAxis& value) { store<Bindings::SecondaryAxisSourceDir>(value); }
    DirectedAxis getSecondaryAxisSourceDir() const { return attribute<Bindings::SecondaryAxisSourceDir>(); }
    void doSetSecondaryAxisFeatureName(const std::u16string& value) {
        store<Bindings::SecondaryAxisFeatureName>(value);
    }
    std::u16string getSecondaryAxisFeatureName() const { return attribute<Bindings::SecondaryAxisFeatureName>(); }
    // Takes over ownership of a builder, not of a finished element; the Transform3 itself is made
    // later, when cascadeCreation runs for the announced frame. The parameter type admits a
    // builder of another element class as well, so the caller has to pass one for a Transform3.
    void doSetToRefTransform(std::unique_ptr<orv::ModelElement::Builder> child) {
        storeChild<Bindings::ToRefTransform>(std::move(child));
    }
    // Transform3 is named explicitly because the field holds only a general element builder, from
    // whose type the class of the child cannot be deduced.
    Transform3 getToRefTransform() const { return childElement<Bindings::ToRefTransform, Transform3>(); }

private:
    // These defaults are what a property keeps when the builder is given no value for it. They
    // come from the binding, as in Impl, but through a free function in detail.
    std::u16string m_name = detail::attributeDefault<Bindings::Name>();
    std::u16string m_id = detail::attributeDefault<Bindings::Id>();
    Source m_originSource = detail::attributeDefault<Bindings::OriginSource>();
    std::u16string m_originFeatureName = detail::attributeDefault<Bindings::OriginFeatureName>();
    DirectedAxis m_primaryAxis = detail::attributeDefault<Bindings::PrimaryAxis>();
    Source m_primaryAxisSource = detail::attributeDefault<Bindings::PrimaryAxisSource>();
    DirectedAxis m_primaryAxisSourceDir = detail::attributeDefault<Bindings::PrimaryAxisSourceDir>();
    std::u16string m_primaryAxisFeatureName = detail::attributeDefault<Bindings::PrimaryAxisFeatureName>();
    DirectedAxis m_secondaryAxis = detail::attributeDefault<Bindings::SecondaryAxis>();
    Source m_secondaryAxisSource = detail::attributeDefault<Bindings::SecondaryAxisSource>();
    DirectedAxis m_secondaryAxisSourceDir = detail::attributeDefault<Bindings::SecondaryAxisSourceDir>();
    std::u16string m_secondaryAxisFeatureName = detail::attributeDefault<Bindings::SecondaryAxisFeatureName>();
    // Null until a child builder is given. Being a unique_ptr it rules out copying a BuilderImpl,
    // and the declared destructor keeps the compiler from supplying a move constructor, so a
    // values part stays where it was built.
    std::unique_ptr<orv::ModelElement::Builder> m_toRefTransform;

public:
    /// The schema property each field holds.
    struct Bindings {
        using Name = detail::Bind<"name", &BuilderImpl::m_name>;
        using Id = detail::Bind<"id", &BuilderImpl::m_id>;
        using OriginSource = detail::Bind<"originSource", &BuilderImpl::m_originSource>;
        using OriginFeatureName = detail::Bind<"originFeatureName", &BuilderImpl::m_originFeatureName>;
        using PrimaryAxis = detail::Bind<"primaryAxis", &BuilderImpl::m_primaryAxis>;
        using PrimaryAxisSource = detail::Bind<"primaryAxisSource", &BuilderImpl::m_primaryAxisSource>;
        using PrimaryAxisSourceDir = detail::Bind<"primaryAxisSourceDir", &BuilderImpl::m_primaryAxisSourceDir>;
        using PrimaryAxisFeatureName = detail::Bind<"primaryAxisFeatureName", &BuilderImpl::m_primaryAxisFeatureName>;
        using SecondaryAxis = detail::Bind<"secondaryAxis", &BuilderImpl::m_secondaryAxis>;
        using SecondaryAxisSource = detail::Bind<"secondaryAxisSource", &BuilderImpl::m_secondaryAxisSource>;
        using SecondaryAxisSourceDir = detail::Bind<"secondaryAxisSourceDir", &BuilderImpl::m_secondaryAxisSourceDir>;
        using SecondaryAxisFeatureName =
            detail::Bind<"secondaryAxisFeatureName", &BuilderImpl::m_secondaryAxisFeatureName>;
        using ToRefTransform = detail::Bind<"toRefTransform", &BuilderImpl::m_toRefTransform>;
    };
    using Fields = detail::FieldList<Bindings::Name, Bindings::Id, Bindings::OriginSource, Bindings::OriginFeatureName,
                                     Bindings::PrimaryAxis, Bindings::PrimaryAxisSource, Bindings::PrimaryAxisSourceDir,
                                     Bindings::PrimaryAxisFeatureName, Bindings::SecondaryAxis,
                                     Bindings::SecondaryAxisSource, Bindings::SecondaryAxisSourceDir,
                                     Bindings::SecondaryAxisFeatureName, Bindings::ToRefTransform>;
};

// The builder class that callers name. It adds only the binding to a model and the metaclass; the
// property values belong to BuilderImpl.
class Frame::Builder : public Frame::Impl::BuilderBase<Frame::Builder> {
public:
    /// A builder of a Frame in `model`.
    explicit Builder(const orv::Model& model) : Impl::BuilderBase<Builder>(model) {}
    /// A builder bound to no model yet: setModel, or the creation run it joins, binds it.
    Builder() = default;
    // The only virtual member declared here without a body. Under the Itanium C++ ABI, used by GCC
    // and Clang, the class's vtable is emitted in the source file that defines it, so leaving the
    // definition out shows up as a link error.
    ~Builder() override;
    // Forwards to the static function, so the first call may be the one that registers the
    // metaclass.
    const orv::meta::Class& getMetaClass() const override { return Frame::metaClass(); }
};

/// The query handles of Frame's properties, attached to this constraint set.
class Frame::Constrainables final : public orv::ModelElement::Constrainables {
public:
    // Refers to Impl's constant, which is why this class has to follow the definition of Impl.
    static constexpr std::string_view kSchemaClass = Impl::kSchemaClass;

    // The metaclass and the match mode are given separately here, whereas the constructor below
    // fixes the class to Frame. Either way the query is taken by reference and belongs to the
    // caller.
    Constrainables(orv::query::AbstractQuery& query, const orv::meta::Class& metaClass,
                   orv::query::SearchClassMatchMode mode);
    /// The same with the class Frame.
    explicit Constrainables(
        const std::pair<orv::query::AbstractQuery&, const orv::query::SearchClassMatchMode>& queryAndMode);

    // The handles are built in the order of declaration, after the base class. Each initializer
    // receives *this while the object is still under construction, so it may rely on the base but
    // not on handles declared further down.
    detail::InstanceQueryHandle<std::u16string> name = detail::queryMember<Members::Name>(*this);
    detail::InstanceQueryHandle<std::u16string> id = detail::queryMember<Members::Id>(*this);
    detail::InstanceQueryHandle<Source> originSource = detail::queryMember<Members::OriginSource>(*this);
    detail::InstanceQueryHandle<std::u16string> originFeatureName =
        detail::queryMember<Members::OriginFeatureName>(*this);
    detail::InstanceQueryHandle<DirectedAxis> primaryAxis = detail::queryMember<Members::PrimaryAxis>(*this);
    detail::InstanceQueryHandle<Source> primaryAxisSource = detail::queryMember<Members::PrimaryAxisSource>(*this);
    // Shares its type with primaryAxis, so the name in Members is what keeps the two apart: each
    // alias pairs a schema name with the address of one handle.
    detail::InstanceQueryHandle<DirectedAxis> primaryAxisSourceDir =
        detail::queryMember<Members::PrimaryAxisSourceDir>(*this);
    detail::InstanceQueryHandle<std::u16string> primaryAxisFeatureName =
        detail::queryMember<Members::PrimaryAxisFeatureName>(*this);
    detail::InstanceQueryHandle<DirectedAxis> secondaryAxis = detail::queryMember<Members::SecondaryAxis>(*this);
    detail::InstanceQueryHandle<Source> secondaryAxisSource = detail::queryMember<Members::SecondaryAxisSource>(*this);
    detail::InstanceQueryHandle<DirectedAxis> secondaryAxisSourceDir =
        detail::queryMember<Members::SecondaryAxisSourceDir>(*this);
    detail::InstanceQueryHandle<std::u16string> secondaryAxisFeatureName =
        detail::queryMember<Members::SecondaryAxisFeatureName>(*this);
    // Typed with the element class Transform3, in agreement with the class-level handle
    // Frame::toRefTransform.
    detail::InstanceQueryHandle<Transform3> toRefTransform = detail::queryMember<Members::ToRefTransform>(*this);

    /// The schema property each member stands for.
    struct Members {
        using Name = detail::QueryMember<"name", &Constrainables::name>;
        using Id = detail::QueryMember<"id", &Constrainables::id>;
        using OriginSource = detail::QueryMember<"originSource", &Constrainables::originSource>;
        using OriginFeatureName = detail::QueryMember<"originFeatureName", &Constrainables::originFeatureName>;
        using PrimaryAxis = detail::QueryMember<"primaryAxis", &Constrainables::primaryAxis>;
        using PrimaryAxisSource = detail::QueryMember<"primaryAxisSource", &Constrainables::primaryAxisSource>;
        using PrimaryAxisSourceDir = detail::QueryMember<"primaryAxisSourceDir", &Constrainables::primaryAxisSourceDir>;
        using PrimaryAxisFeatureName =
            detail::QueryMember<"primaryAxisFeatureName", &Constrainables::primaryAxisFeatureName>;
        using SecondaryAxis = detail::QueryMember<"secondaryAxis", &Constrainables::secondaryAxis>;
        using SecondaryAxisSource = detail::QueryMember<"secondaryAxisSource", &Constrainables::secondaryAxisSource>;
        using SecondaryAxisSourceDir =
            detail::QueryMember<"secondaryAxisSourceDir", &Constrainables::secondaryAxisSourceDir>;
        using SecondaryAxisFeatureName =
            detail::QueryMember<"secondaryAxisFeatureName", &Constrainables::secondaryAxisFeatureName>;
        using ToRefTransform = detail::QueryMember<"toRefTransform", &Constrainables::toRefTransform>;
    };
    using Fields =
        detail::FieldList<Members::Name, Members::Id, Members::OriginSource, Members::OriginFeatureName,
                          Members::PrimaryAxis, Members::PrimaryAxisSource, Members::PrimaryAxisSourceDir,
                          Members::PrimaryAxisFeatureName, Members::SecondaryAxis, Members::SecondaryAxisSource,
                          Members::SecondaryAxisSourceDir, Members::SecondaryAxisFeatureName, Members::ToRefTransform>;
};

} // namespace kel_gui_scenegraph

// Stands after the class definitions and outside the namespace, with fully qualified names. The
// line has no semicolon, so the macro's expansion has to end its own declarations.
KEL_SCENEGRAPH_TEMPLATE_INSTANCES(extern, kel_gui_scenegraph::Frame)
extern template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::Frame::Impl>;
// An extern template declaration stops each including source file from instantiating the
// non-inline members again. One source file has to hold the matching explicit instantiation
// without extern, or the link fails.
extern template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::Frame::Impl>;
extern template class kel_gui_scenegraph::detail::BuilderImplBase<kel_gui_scenegraph::Frame::Impl,
                                                                  kel_gui_scenegraph::Frame::Impl::BuilderImpl>;
// The arguments have to match the base of Frame::Builder exactly, with Builder as Self and Impl
// second; otherwise the declaration would cover a different specialization and leave the used one
// to be instantiated everywhere.
extern template class kel_gui_scenegraph::detail::ElementBuilder<kel_gui_scenegraph::Frame::Builder,
                                                                 kel_gui_scenegraph::Frame::Impl>;
