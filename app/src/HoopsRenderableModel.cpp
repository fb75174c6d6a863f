// HoopsRenderableModel.cpp - the renderable's scene-graph models: its model buffer and the
// one-frame models of its frame commands.
#include <kel/gui/app/HoopsRenderable.hpp>

#include "ModelBufferWriter.hpp"

#include <kel_gui_scenegraph/Renderable.hpp>

#include <rigo/Stopwatch.hpp>

#include <boost/uuid/nil_generator.hpp>

#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace kel::gui::app {

namespace sg = kel_gui_scenegraph;
using vd_math::comp_trace::BindingSet;

const std::string& HoopsRenderable::getMeshDataBuffer()
{
    if (!mBRep) {
        throw std::logic_error("HoopsRenderable::getMeshDataBuffer: the renderable has no geometry");
    }
    rigo::Stopwatch stopwatch(true);
    const BindingSet& bindings = mRenderSettings.bindings;
    const std::uint32_t tessellation = mRenderSettings.tessellationParameter;
    // The text is written aside and kept only once complete: a failure anywhere leaves the
    // previous text whole. It is written as pieces and joined only once the model and all its
    // elements are gone, so that the text and the model are never both held with a second copy
    // of the text or a reservation beyond it.
    orv::io::TextPieces pieces;
    {
        const orv::Model model = model_buffer::newModel();

        const sg::Renderable renderable = sg::Renderable::create(model, boost::uuids::nil_uuid());
        renderable->setName(u"XYZ");

        for (std::size_t i = 0; i < mBRep->numSurfaces(); ++i) {
            const rigo::geom::BRepSurface& feature = mBRep->surface(i);
            const sg::Surface surface = sg::Surface::create(model, boost::uuids::nil_uuid());
            surface->setName(feature.name());
            model_buffer::fillSurface(feature, bindings, tessellation, mRenderSettings.rethrowTriangulationErrors,
                                      model, surface);
            renderable->getSurfacesMutable()->push_back(surface);
        }
        for (std::size_t i = 0; i < mBRep->numPoints(); ++i) {
            const rigo::geom::BRepPoint& feature = mBRep->point(i);
            renderable->getPointsMutable()->push_back(
                model_buffer::newPoint(model, feature.name(), feature.coords(), bindings));
        }
        for (std::size_t i = 0; i < mBRep->numCurves(); ++i) {
            renderable->getCurvesMutable()->push_back(
                model_buffer::newCurve(model, mBRep->curve(i), bindings, tessellation));
        }
        renderable->setColor(model_buffer::newColor(model, mVisualProperties->color(), bindings));

        orv::ElementSequence<sg::Frame>& frames = *renderable->getFramesMutable();
        frames.push_back(
            model_buffer::frameSpecToFrame(rigo::FrameSpec(true), rigo::Solid::framePortId(), model, bindings));
        const std::vector<dax::NqId>& frameIds = mSolid.frameIds();
        const std::vector<rigo::FrameSpec>& frameSpecs = mSolid.frames();
        for (std::size_t k = 0; k < frameSpecs.size(); ++k) {
            frames.push_back(model_buffer::frameSpecToFrame(frameSpecs[k], frameIds[k], model, bindings));
        }

        model_buffer::serializeModel(model, pieces);
    }
    std::string text = pieces.join();
    // When nobody else holds the text (and nobody can start to but through this renderable) it is
    // rewritten in place, so the reference returned earlier stays the text's. Copying the pointer
    // is a read-modify-write of its count, ordered acquire-release in libstdc++: it orders the
    // rewrite after whatever the last other holder did with the text before it let go.
    const std::shared_ptr<std::string> probe = mMeshDataBuffer;
    if (probe.use_count() == 2) {
        *mMeshDataBuffer = std::move(text);
    } else {
        mMeshDataBuffer = std::make_shared<std::string>(std::move(text));
    }

    std::cout << "------------------ Time to generate orv buffer : ";
    std::cout << stopwatch.stop() << " ---------------------" << '\n' << std::flush;
    std::cout << "------------------ Buffer size : " << mMeshDataBuffer->size() << " ---------------------" << '\n'
              << std::flush;
    return *mMeshDataBuffer;
}

std::shared_ptr<const std::string> HoopsRenderable::sharedMeshDataBuffer() const
{
    return mMeshDataBuffer;
}

void HoopsRenderable::pushMeshDataBuffer(const std::function<void(std::shared_ptr<const std::string>)>& push)
{
    // Held through the rebuild, so the rebuild leaves the previous text whole.
    std::shared_ptr<std::string> previous = mMeshDataBuffer;
    (void)getMeshDataBuffer();
    try {
        push(mMeshDataBuffer);
    } catch (...) {
        mMeshDataBuffer = std::move(previous);
        throw;
    }
}

std::string HoopsRenderable::frameModelText(const rigo::FrameSpec& spec, const dax::NqId& id) const
{
    const orv::Model model = model_buffer::newModel();
    std::string text;
    {
        const sg::Frame frame = model_buffer::frameSpecToFrame(spec, id, model, mRenderSettings.bindings);
        model_buffer::serializeModel(model, text);
    }
    return text;
}

} // namespace kel::gui::app
