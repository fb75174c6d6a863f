// Part.hpp - the benchmark's element class: one ordered containment sequence of Parts
// ("children"), written as generated element classes are, with its own small meta-package. Its
// handle counts the handles made by copying (each one a reference taken); moves are not counted.
#pragma once

#include <orv/ChangeStorage.hpp>
#include <orv/ElementSequence.hpp>
#include <orv/ModelElement.hpp>

#include <boost/uuid/nil_generator.hpp>

#include <memory>

namespace bench {

class Part : public orv::ModelElement {
public:
    class Impl;

    Part() noexcept = default;
    explicit Part(Impl* impl) noexcept;
    explicit Part(const orv::ModelElement& element) noexcept : orv::ModelElement(element) { ++copies; }
    Part(const Part& other) noexcept : orv::ModelElement(other) { ++copies; }
    Part(Part&&) noexcept = default;
    Part& operator=(const Part& other) noexcept {
        orv::ModelElement::operator=(other);
        ++copies;
        return *this;
    }
    Part& operator=(Part&&) noexcept = default;
    ~Part() = default;

    Impl* operator->() const;
    static const orv::meta::Class& metaClass();
    static Part create(const orv::Model& model);

    /// Handles made by copying; the benchmark runs on one thread, so a plain count does.
    static inline long copies = 0;
};

class Part::Impl : public orv::ModelElement::Impl {
public:
    class Storage;

    Impl(const orv::Model& model, const boost::uuids::uuid& uuid);

    orv::ElementSequence<Part>& getChildrenMutable() const { return *m_children; }

    const orv::meta::Class& getMetaClass() const override;
    orv::Value getPropertyValue(const orv::meta::Property& property, const ReflectionPrivateTag& tag) const override;
    orv::ModelElement::Impl::Storage* createStorage() const override;
    void copyValue(orv::ModelElement::Impl::Storage* storage, unsigned long index) const override;
    void copyStateFromStorage(orv::ModelElement::Impl::Storage* storage) override;

private:
    std::unique_ptr<orv::ElementSequence<Part>> m_children;
};

class Part::Impl::Storage : public orv::ModelElement::Impl::Storage {
public:
    using orv::ModelElement::Impl::Storage::Storage;
    std::unique_ptr<orv::ElementSequence<Part>> oldChildren;
};

inline Part::Part(Impl* impl) noexcept : orv::ModelElement(impl) {}
inline Part::Impl* Part::operator->() const { return static_cast<Impl*>(orv::ModelElement::operator->()); }

} // namespace bench
