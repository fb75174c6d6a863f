// FrameSpec.cpp - the reference frame's and the undefined frame's definitions, and the setters.
#include <rigo/FrameSpec.hpp>

#include <utility>

namespace rigo {

namespace {
// Builds a frame definition, either aligned with the reference frame or undefined, which chained
// setters then change part by part. The setters store codes untested and do not adjust related
// fields.
constexpr std::int32_t referenceFrameSource = 0;
constexpr std::int32_t plusX = 0;
constexpr std::int32_t plusY = 2;
} // namespace

FrameSpec::FrameSpec(bool alignedWithReference)
{
    if (alignedWithReference) {
        mOriginSource = referenceFrameSource;
        // In field order, defined direction, source, source direction: {0, 0, 0} here and {2, 0,
        // 2} for the secondary axis.
        mAxes[0] = {plusX, referenceFrameSource, plusX, {}};
        mAxes[1] = {plusY, referenceFrameSource, plusY, {}};
    }
}

FrameSpec& FrameSpec::setName(std::u16string name)
{
    mName = std::move(name);
    return *this;
}

FrameSpec& FrameSpec::setOriginSource(std::int32_t source)
{
    mOriginSource = source;
    return *this;
}

FrameSpec& FrameSpec::setOriginFeatureName(std::u16string featureName)
{
    mOriginFeatureName = std::move(featureName);
    return *this;
}

FrameSpec& FrameSpec::setAxis(Axis which, AxisDefinition definition)
{
    // Replaces the whole definition, so fields left at their defaults become undefined again; at()
    // throws before anything is stored.
    mAxes.at(static_cast<std::size_t>(which)) = std::move(definition);
    return *this;
}

FrameSpec& FrameSpec::setFrameToRefTransform(spat3d::Transform3_T<vd_math::comp_trace::Traced> transform)
{
    mFrameToRefTransform = std::move(transform);
    return *this;
}

} // namespace rigo
