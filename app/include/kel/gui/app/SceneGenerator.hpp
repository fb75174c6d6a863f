// SceneGenerator.hpp - the interface through which the host and the scene tree drive one viewer.
#pragma once

#include <kel/gui/app/Renderable.hpp>

#include <dax/Message.hpp>
#include <rigo/Color.hpp>
#include <rigo/geom/Geometry.hpp>
#include <spat3d/Transform3.hpp>
#include <vd_math/comp_trace/Numeric.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kel::gui::app {

// Makes renderables from the host's geometry, hands them to the viewer and forwards the view,
// frame, selection and error commands. Holds no data. The operations are declared in the order of
// their virtual slots.
class SceneGenerator {
public:
    SceneGenerator(const SceneGenerator&) = delete;
    SceneGenerator& operator=(const SceneGenerator&) = delete;
    virtual ~SceneGenerator();

    virtual std::shared_ptr<Renderable> createRenderable(unsigned long node, const rigo::geom::Geometry* geometry,
                                                         const Renderable::RenderSettingsTag& settings) = 0;
    virtual unsigned long createNode(unsigned long parent) = 0;
    virtual void initializeScene() = 0;
    virtual void pushToScene(unsigned long node, std::shared_ptr<Renderable> renderable,
                             spat3d::Transform3_T<vd_math::comp_trace::Numeric> transform) = 0;
    virtual void clearScene(std::string responseChannel) = 0;
    virtual void setSceneBackgroundColor(const rigo::Color<vd_math::comp_trace::Numeric>& color) = 0;
    virtual void fitView() = 0;
    virtual void setView(std::u16string name) = 0;
    virtual void zoomToRegion(bool on) = 0;
    virtual void createEditFrames() = 0;
    virtual void displayFrames(bool on) = 0;
    virtual void activateSalientFeatureSelectionMode(bool on) = 0;
    virtual void invokeOnSelectedFeature(std::function<void(std::u16string)> callback) = 0;
    virtual void showErrors(const std::vector<dax::Message>& messages) = 0;
    virtual void clearErrors() = 0;

protected:
    SceneGenerator() = default;
};

} // namespace kel::gui::app
