// SimpleVisualProperties.hpp - visual properties that are one colour.
#pragma once

#include <rigo/VisualProperties.hpp>

namespace rigo {

// Keeps a single traced colour behind the VisualProperties interface; the colour stays symbolic
// until evaluate is given bindings.
class SimpleVisualProperties final : public VisualProperties {
public:
    // Light grey: (0.7, 0.7, 0.7, 1).
    SimpleVisualProperties();
    explicit SimpleVisualProperties(Color<vd_math::comp_trace::Traced> color);

    // Returned by value, so the caller's colour does not depend on this object's lifetime.
    [[nodiscard]] Color<vd_math::comp_trace::Traced> color() const override;
    [[nodiscard]] std::shared_ptr<VisualProperties>
    evaluate(const vd_math::comp_trace::BindingSet& bindings) const override;

private:
    Color<vd_math::comp_trace::Traced> mColor;
};

} // namespace rigo
