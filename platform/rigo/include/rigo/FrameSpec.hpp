// FrameSpec.hpp - how a frame of a solid is defined: its origin, its two axes and its placement.
#pragma once

#include <spat3d/Transform3.hpp>
#include <vd_math/comp_trace/Traced.hpp>

#include <array>
#include <cstdint>
#include <string>

namespace rigo {

// The numbers are the host's codes, kept as given and not range-tested:
//   sources     0 reference frame, 1 centre-of-mass frame, 2 geometric feature;
//   directions  0 +X, 1 -X, 2 +Y, 3 -Y, 4 +Z, 5 -Z;
//   -1 (undefinedCode) means "not defined".
class FrameSpec {
public:
    enum class Axis { Primary = 0, Secondary = 1 };

    static constexpr std::int32_t undefinedCode = -1;

    // How one axis is defined: the direction it takes in the frame, and the source and source
    // direction (and feature, for a geometric feature) it is taken from.
    struct AxisDefinition {
        std::int32_t definedDirection = undefinedCode;
        std::int32_t source = undefinedCode;
        std::int32_t sourceDirection = undefinedCode;
        std::u16string featureName;
    };

    // alignedWithReference true: the frame of the reference frame itself - origin source 0, the
    // primary axis +X taken from the reference frame's +X and the secondary axis +Y from its +Y.
    // false: the origin source and both axes undefined. Either way the name and the feature names
    // are empty and the transform to the reference frame is the identity.
    explicit FrameSpec(bool alignedWithReference);

    [[nodiscard]] const std::u16string& name() const noexcept { return mName; }
    [[nodiscard]] std::int32_t originSource() const noexcept { return mOriginSource; }
    [[nodiscard]] const std::u16string& originFeatureName() const noexcept { return mOriginFeatureName; }
    // Raise std::out_of_range for an Axis value other than Primary and Secondary.
    [[nodiscard]] const AxisDefinition& axis(Axis which) const { return mAxes.at(static_cast<std::size_t>(which)); }
    [[nodiscard]] std::int32_t axisDefinedDirection(Axis which) const { return axis(which).definedDirection; }
    [[nodiscard]] std::int32_t axisSource(Axis which) const { return axis(which).source; }
    [[nodiscard]] std::int32_t axisSourceDirection(Axis which) const { return axis(which).sourceDirection; }
    [[nodiscard]] const std::u16string& axisFeatureName(Axis which) const { return axis(which).featureName; }
    [[nodiscard]] const spat3d::Transform3_T<vd_math::comp_trace::Traced>& frameToRefTransform() const noexcept
    {
        return mFrameToRefTransform;
    }

    FrameSpec& setName(std::u16string name);
    FrameSpec& setOriginSource(std::int32_t source);
    FrameSpec& setOriginFeatureName(std::u16string featureName);
    FrameSpec& setAxis(Axis which, AxisDefinition definition);
    FrameSpec& setFrameToRefTransform(spat3d::Transform3_T<vd_math::comp_trace::Traced> transform);

private:
    std::u16string mName;
    std::int32_t mOriginSource = undefinedCode;
    std::u16string mOriginFeatureName;
    std::array<AxisDefinition, 2> mAxes;
    spat3d::Transform3_T<vd_math::comp_trace::Traced> mFrameToRefTransform;
};

} // namespace rigo
