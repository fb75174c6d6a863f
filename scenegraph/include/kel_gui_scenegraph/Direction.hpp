// Direction.hpp - a named direction, a salient direction of a curve or a surface.
#pragma once

#include <kel_gui_scenegraph/Vector3.hpp>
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

class Direction : public detail::HandleBase<Direction> {
public:
    class Impl;
    class Builder;
    class Constrainables;
    /// How a createInto member receives the builder of a new Direction (not owned).
    using BuilderWrapper = detail::BuilderWrapper<Direction>;
    using HandleBase::HandleBase;

    /// The class's metaclass, kept by the meta-package (registered on first use).
    static const orv::meta::Class& metaClass();
    /// The address of a static byte of this class's own; it identifies the class.
    static const void* Uuid();
    /// A new element in `model`, created and announced in a transaction of its own.
    static Direction create(const orv::Model& model, const boost::uuids::uuid& uuid);

    // Class-level query handles, one per property in member order; each is built on its first
    // call (once, whichever threads call) and released at exit, so a host's static destructor or a
    // thread still running when main returns may find it released (an empty property).
    static const detail::ClassQueryHandle<Direction, std::u16string>& name();
    static const detail::ClassQueryHandle<Direction, Vector3>& dir();
};

class Direction::Impl final : public detail::ElementImplBase<Direction::Impl> {
public:
    class Storage;
    class BuilderImpl;
    template <class Self>
    using BuilderBase = detail::ElementBuilder<Self, Impl>;
    static constexpr std::string_view kSchemaClass = "Direction";

    Impl(const orv::Model& model, const boost::uuids::uuid& uuid);
    /// The construction from a builder's values part: each attribute as given to the builder (its
    /// default where none was given); no child yet.
    Impl(BuilderImpl& builder, const boost::uuids::uuid& uuid);
    ~Impl() override;
    /// A new handle of this element.
    Direction This() const;

    /// Creates the children given to `builder` as child builders and puts them into this element:
    /// called by the builder's creation run, right after this element was announced.
    void cascadeCreation(BuilderImpl& builder);

    // Attributes: the setters refuse a proxy and change nothing for an equal value.
    const std::u16string& getName() const noexcept { return m_name; }
    void setName(const std::u16string& value);

    // dir: a contained Vector3, or none.
    void setDir(const Vector3& child) { setChild<Bindings::Dir>(child); }
    Vector3 getDir() const { return getChild<Bindings::Dir>(); }
    bool hasDir() const noexcept { return hasChild<Bindings::Dir>(); }
    void basicSetDir(const Vector3& child) { basicSetChild<Bindings::Dir>(child); }
    /// A new Vector3 from `builder`, created with `uuid` in this element's model and set as dir,
    /// in one transaction: nothing of it stays when that fails.
    Vector3 createIntoDir(Vector3::BuilderWrapper builder, const boost::uuids::uuid& uuid);

private:
    std::u16string m_name = initialValue<Bindings::Name>();
    mutable Vector3 m_dir;

public:
    /// The schema property each field holds.
    struct Bindings {
        using Name = detail::Bind<"name", &Impl::m_name>;
        using Dir = detail::Bind<"dir", &Impl::m_dir>;
    };
    using Fields = detail::FieldList<Bindings::Name, Bindings::Dir>;
};

class Direction::Impl::Storage final : public detail::ElementStorage<Direction::Impl> {
public:
    using ElementStorage::ElementStorage;
};

/// The values given to a Direction builder, read when its element is created.
class Direction::Impl::BuilderImpl : public detail::BuilderImplBase<Direction::Impl, Direction::Impl::BuilderImpl> {
public:
    using BuilderImplBase::BuilderImplBase;
    ~BuilderImpl() override;

    // What the doSet and doAdd members store is used only where setOrAdd set the property's bit.
    void doSetName(const std::u16string& value) { store<Bindings::Name>(value); }
    std::u16string getName() const { return attribute<Bindings::Name>(); }
    void doSetDir(std::unique_ptr<orv::ModelElement::Builder> child) { storeChild<Bindings::Dir>(std::move(child)); }
    Vector3 getDir() const { return childElement<Bindings::Dir, Vector3>(); }

private:
    std::u16string m_name = detail::attributeDefault<Bindings::Name>();
    std::unique_ptr<orv::ModelElement::Builder> m_dir;

public:
    /// The schema property each field holds.
    struct Bindings {
        using Name = detail::Bind<"name", &BuilderImpl::m_name>;
        using Dir = detail::Bind<"dir", &BuilderImpl::m_dir>;
    };
    using Fields = detail::FieldList<Bindings::Name, Bindings::Dir>;
};

class Direction::Builder : public Direction::Impl::BuilderBase<Direction::Builder> {
public:
    /// A builder of a Direction in `model`.
    explicit Builder(const orv::Model& model) : Impl::BuilderBase<Builder>(model) {}
    /// A builder bound to no model yet: setModel, or the creation run it joins, binds it.
    Builder() = default;
    ~Builder() override;
    const orv::meta::Class& getMetaClass() const override { return Direction::metaClass(); }
};

/// The query handles of Direction's properties, attached to this constraint set.
class Direction::Constrainables final : public orv::ModelElement::Constrainables {
public:
    static constexpr std::string_view kSchemaClass = Impl::kSchemaClass;

    Constrainables(orv::query::AbstractQuery& query, const orv::meta::Class& metaClass,
                   orv::query::SearchClassMatchMode mode);
    /// The same with the class Direction.
    explicit Constrainables(
        const std::pair<orv::query::AbstractQuery&, const orv::query::SearchClassMatchMode>& queryAndMode);

    detail::InstanceQueryHandle<std::u16string> name = detail::queryMember<Members::Name>(*this);
    detail::InstanceQueryHandle<Vector3> dir = detail::queryMember<Members::Dir>(*this);

    /// The schema property each member stands for.
    struct Members {
        using Name = detail::QueryMember<"name", &Constrainables::name>;
        using Dir = detail::QueryMember<"dir", &Constrainables::dir>;
    };
    using Fields = detail::FieldList<Members::Name, Members::Dir>;
};

} // namespace kel_gui_scenegraph

KEL_SCENEGRAPH_TEMPLATE_INSTANCES(extern, kel_gui_scenegraph::Direction)
extern template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::Direction::Impl>;
extern template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::Direction::Impl>;
extern template class kel_gui_scenegraph::detail::BuilderImplBase<kel_gui_scenegraph::Direction::Impl,
                                                                  kel_gui_scenegraph::Direction::Impl::BuilderImpl>;
extern template class kel_gui_scenegraph::detail::ElementBuilder<kel_gui_scenegraph::Direction::Builder,
                                                                 kel_gui_scenegraph::Direction::Impl>;
