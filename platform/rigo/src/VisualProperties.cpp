// VisualProperties.cpp
#include <rigo/SimpleVisualProperties.hpp>
#include <rigo/VisualProperties.hpp>

#include <utility>

namespace rigo {

namespace {
// Holds a colour whose components may depend on bindings, with equal grey components by default.
// Evaluating it with a BindingSet yields a new object and leaves the original, with its dependence
// on the bindings, as it was.
constexpr double defaultGrey = 0.7;
} // namespace

VisualProperties::~VisualProperties() = default;

SimpleVisualProperties::SimpleVisualProperties()
    : mColor(defaultGrey, defaultGrey, defaultGrey, 1.0)
{
}

SimpleVisualProperties::SimpleVisualProperties(Color<vd_math::comp_trace::Traced> color)
    : mColor(std::move(color))
{
}

Color<vd_math::comp_trace::Traced> SimpleVisualProperties::color() const
{
    return mColor;
}

std::shared_ptr<VisualProperties>
SimpleVisualProperties::evaluate(const vd_math::comp_trace::BindingSet& bindings) const
{
    // The components become plain numbers here and are then wrapped as Traced again, because that
    // is the only component type the class stores.
    const Color<vd_math::comp_trace::Numeric> evaluated(mColor, bindings);
    return std::make_shared<SimpleVisualProperties>(
        Color<vd_math::comp_trace::Traced>(evaluated.r(), evaluated.g(), evaluated.b(), evaluated.a()));
}

} // namespace rigo
