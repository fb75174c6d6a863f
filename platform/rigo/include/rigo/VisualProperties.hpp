// VisualProperties.hpp - how a component looks: the host's interface.
#pragma once

#include <rigo/Color.hpp>

#include <vd_math/comp_trace/BindingSet.hpp>
#include <vd_math/comp_trace/Traced.hpp>

#include <memory>

namespace rigo {

class VisualProperties {
public:
    virtual ~VisualProperties();

    // The colour, traced.
    [[nodiscard]] virtual Color<vd_math::comp_trace::Traced> color() const = 0;
    // New properties of the same kind whose traced values are the constants they take with
    // `bindings`; raises what the evaluation raises.
    [[nodiscard]] virtual std::shared_ptr<VisualProperties>
    evaluate(const vd_math::comp_trace::BindingSet& bindings) const = 0;

protected:
    VisualProperties() = default;
    VisualProperties(const VisualProperties&) = default;
    VisualProperties& operator=(const VisualProperties&) = default;
};

} // namespace rigo
