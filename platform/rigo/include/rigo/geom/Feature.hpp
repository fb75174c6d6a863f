// Feature.hpp - what every surface, curve and point of a boundary representation carries.
#pragma once

#include <spat3d/Vector3.hpp>
#include <vd_math/comp_trace/Traced.hpp>

#include <string>
#include <utility>

namespace rigo::geom {

// The name by which the viewer reports a selected feature, and the salient point and direction
// (each with a name) by which a frame can be placed on it.
struct FeatureDescription {
    std::u16string name;
    spat3d::Vector3_T<vd_math::comp_trace::Traced> salientPoint;
    std::u16string salientPointName;
    spat3d::Vector3_T<vd_math::comp_trace::Traced> salientDirection;
    std::u16string salientDirectionName;
};

class Feature {
public:
    [[nodiscard]] const std::u16string& name() const noexcept { return mDescription.name; }
    [[nodiscard]] spat3d::Vector3_T<vd_math::comp_trace::Traced> salientPoint() const
    {
        return mDescription.salientPoint;
    }
    [[nodiscard]] std::u16string salientPointName() const { return mDescription.salientPointName; }
    [[nodiscard]] spat3d::Vector3_T<vd_math::comp_trace::Traced> salientDirection() const
    {
        return mDescription.salientDirection;
    }
    [[nodiscard]] std::u16string salientDirectionName() const { return mDescription.salientDirectionName; }

protected:
    explicit Feature(FeatureDescription description)
        : mDescription(std::move(description))
    {
    }

private:
    FeatureDescription mDescription;
};

} // namespace rigo::geom
