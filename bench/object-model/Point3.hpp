// Point3.hpp - the benchmark's element class: three Real attributes, written as generated element
// classes are (handle, implementation, change storage), with its own small meta-package.
#pragma once

#include <orv/ChangeStorage.hpp>
#include <orv/ModelElement.hpp>

#include <boost/uuid/nil_generator.hpp>

#include <atomic>

namespace bench {

class Point3 : public orv::ModelElement {
public:
    class Impl;

    Point3() noexcept = default;
    explicit Point3(Impl* impl) noexcept;

    Impl* operator->() const;
    static const orv::meta::Class& metaClass();
    static Point3 create(const orv::Model& model, const boost::uuids::uuid& uuid = boost::uuids::nil_uuid());

    /// Live implementations; the benchmark runs on one thread, so a plain count does.
    static long liveCount;
};

class Point3::Impl : public orv::ModelElement::Impl {
public:
    class Storage;

    Impl(const orv::Model& model, const boost::uuids::uuid& uuid);
    ~Impl() override;

    double getX() const noexcept { return m_x; }
    double getY() const noexcept { return m_y; }
    double getZ() const noexcept { return m_z; }
    void setX(double x) { set(m_x, x, 1); }
    void setY(double y) { set(m_y, y, 2); }
    void setZ(double z) { set(m_z, z, 3); }

    const orv::meta::Class& getMetaClass() const override;
    orv::ModelElement::Impl::Storage* createStorage() const override;
    void copyValue(orv::ModelElement::Impl::Storage* storage, unsigned long index) const override;
    void copyStateFromStorage(orv::ModelElement::Impl::Storage* storage) override;

private:
    /// The generated setter: refuse a proxy, compare, then announce and assign in a transaction.
    void set(double& field, double value, unsigned long index);

    double m_x = 0.0;
    double m_y = 0.0;
    double m_z = 0.0;
};

class Point3::Impl::Storage : public orv::ModelElement::Impl::Storage {
public:
    using orv::ModelElement::Impl::Storage::Storage;
    bool revertUnchanged(orv::ModelElement::Impl* element) override;

    double old[3] = {0.0, 0.0, 0.0};
};

} // namespace bench
