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

namespace {

// The two lines every model buffer reports on standard output.
void reportBuild(rigo::Stopwatch& stopwatch, std::size_t bytes)
{
    std::cout << "------------------ Time to generate orv buffer : ";
    std::cout << stopwatch.stop() << " ---------------------" << '\n' << std::flush;
    std::cout << "------------------ Buffer size : " << bytes << " ---------------------" << '\n' << std::flush;
}

} // namespace

std::string HoopsRenderable::writeMeshDataBuffer() const
{
    if (!mBRep) {
        throw std::logic_error("HoopsRenderable::getMeshDataBuffer: the renderable has no geometry");
    }
    // What the host may change, read at once: a copy of the frames (a handful) and the visual
    // properties' pointer. The geometry is shared and never changes, so it is read in place.
    const rigo::Solid solid = framesNow();
    std::shared_ptr<const rigo::VisualProperties> visualProperties;
    {
        const std::lock_guard lock(mStateMutex);
        visualProperties = mVisualProperties;
    }
    const BindingSet& bindings = mRenderSettings.bindings;
    const std::uint32_t tessellation = mRenderSettings.tessellationParameter;
    // The text is written as pieces and joined only once the model and all its elements are
    // gone, so that the text and the model are never both held with a second copy of the text or
    // a reservation beyond it.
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
        renderable->setColor(model_buffer::newColor(model, visualProperties->color(), bindings));

        orv::ElementSequence<sg::Frame>& frames = *renderable->getFramesMutable();
        frames.push_back(
            model_buffer::frameSpecToFrame(rigo::FrameSpec(true), rigo::Solid::framePortId(), model, bindings));
        const std::vector<dax::NqId>& frameIds = solid.frameIds();
        const std::vector<rigo::FrameSpec>& frameSpecs = solid.frames();
        for (std::size_t k = 0; k < frameSpecs.size(); ++k) {
            frames.push_back(model_buffer::frameSpecToFrame(frameSpecs[k], frameIds[k], model, bindings));
        }

        model_buffer::serializeModel(model, pieces);
    }
    return pieces.join();
}

const std::string& HoopsRenderable::getMeshDataBuffer()
{
    rigo::Stopwatch stopwatch(true);
    // Written aside and kept only once complete: a failure anywhere leaves the previous text whole.
    std::string text = writeMeshDataBuffer();
    std::shared_ptr<const std::string> released;
    {
        const std::lock_guard lock(mStateMutex);
        // When only this renderable holds the text (the kept text, and the returned one when that
        // is the same) it is rewritten in place, so the reference returned earlier stays the
        // text's; nobody can start to share it but under this lock. Copying the pointer is a
        // read-modify-write of its count, ordered acquire-release in libstdc++: it orders the
        // rewrite after whatever the last other holder did with the text before it let go.
        const std::shared_ptr<std::string> probe = mMeshDataBuffer;
        const long ownHolders = mReturnedBuffer == mMeshDataBuffer ? 3 : 2;
        if (probe.use_count() == ownHolders) {
            *mMeshDataBuffer = std::move(text);
        } else {
            mMeshDataBuffer = std::make_shared<std::string>(std::move(text));
        }
        released = std::exchange(mReturnedBuffer, mMeshDataBuffer);
    }
    reportBuild(stopwatch, mReturnedBuffer->size());
    return *mReturnedBuffer;
}

std::shared_ptr<const std::string> HoopsRenderable::sharedMeshDataBuffer() const
{
    const std::lock_guard lock(mStateMutex);
    return mMeshDataBuffer;
}

void HoopsRenderable::pushMeshDataBuffer(const std::function<void(const std::shared_ptr<const std::string>&)>& push)
{
    const std::lock_guard pushLock(mPushMutex);
    rigo::Stopwatch stopwatch(true);
    // A new text, never the kept one rewritten: the kept text may be shared (a waiting buffer, a
    // send in progress, what getMeshDataBuffer returned), and it is given back if the push fails.
    const auto text = std::make_shared<std::string>(writeMeshDataBuffer());
    std::shared_ptr<std::string> previous = text;
    {
        const std::lock_guard lock(mStateMutex);
        mMeshDataBuffer.swap(previous);
    }
    reportBuild(stopwatch, text->size());
    try {
        push(text);
    } catch (...) {
        const std::lock_guard lock(mStateMutex);
        // Pushes of this renderable are serialised and getMeshDataBuffer is the host's, so the
        // kept text is still this push's unless the host rebuilt it meanwhile; then it stays.
        if (mMeshDataBuffer == text) {
            mMeshDataBuffer.swap(previous);
        }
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
