// HoopsSceneGenerator.hpp - the scene generator of the HOOPS-based viewer.
#pragma once

#include <kel/gui/app/SceneGenerator.hpp>

#include <tolvar/binary/BinaryStream.hpp>
#include <tolvar/message_service/MessageService.hpp>
#include <tolvar/message_service/Subscription.hpp>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kel::gui::app {

class DeferredModelBuffers;

// Owns one message service ("HoopsSceneGenerator") and one binary stream ("SceneGraphStream"
// followed by the identifier), runs the viewer's start-up handshake and publishes the viewer's
// commands on channels named after the identifier (kel/gui/app/ViewerChannels.hpp).
//
// Handshake: initializeScene subscribes the ready handler to the viewer's "ready" event; on it the
// handler sends the framed empty model on the stream, marks the generator initialised and
// publishes "sendMessage" naming the generator's "initialized" channel. Once initialised,
// initializeScene publishes "sendMessage" at once.
//
// Pushing: pushToScene sends a renderable's model buffer on the stream at once when initialised.
// Before that it keeps the buffer with those of the earlier such pushes and subscribes an
// "initialized" handler (replacing the previous one), which sends them all in push order on each
// "initialized" event and then sets the view "Iso".
//
// Threads: the host calls the generator from its own thread; handlers run on the messaging
// library's thread, and so do the pushes of a scene tree answering the viewer, which the host
// cannot foresee. Pushes are serialised by the generator, so a renderable pushed through one
// generator has its model buffer rebuilt by one push at a time. Destroying the generator releases
// its subscriptions first, and the messaging library runs no handler of a released subscription,
// so no handler outlives the generator.
class HoopsSceneGenerator : public SceneGenerator {
public:
    // The framed empty model, filled by the first generator of the process that reads it
    // successfully: the byte 'Z', the file's length n (unsigned 32-bit, least significant byte
    // first), then the file's n bytes. Empty until then; a failed read leaves it empty, so the
    // next generator tries again.
    static std::vector<char> mEmptyStreamCacheData;

    // Creates the stream and the service, waiting on each, then loads the empty model unless the
    // process already has it. Raises std::invalid_argument, creating nothing, when the id is not
    // well-formed UTF-8 (it is named inside the JSON of "sendMessage"); what the creations raise;
    // and std::runtime_error naming the path when the empty model file is missing, unreadable or
    // too large for its framing.
    explicit HoopsSceneGenerator(std::string id);
    ~HoopsSceneGenerator() override;

    // A new HoopsRenderable carrying this generator's id, made from the geometry's triangulated
    // boundary representation (rigo::geom::getTriangulatedBrep, given a pointer that does not own
    // the geometry: the caller keeps it) and a copy of the settings. `node` is not read. Raises
    // what the triangulation raises (std::invalid_argument for a null geometry) and what the
    // renderable's construction raises.
    std::shared_ptr<Renderable> createRenderable(unsigned long node, const rigo::geom::Geometry* geometry,
                                                 const Renderable::RenderSettingsTag& settings) override;
    // Returns 0: this generator keeps no node structure.
    unsigned long createNode(unsigned long parent) override;
    void initializeScene() override;
    // Sends the renderable's model buffer (HoopsRenderable::getMeshDataBuffer) at once and waits
    // for the send, or defers it until the viewer reports "initialized" (see Pushing above). The
    // payload shares the renderable's kept text rather than copying it. `node` and `transform`
    // are not read. Raises std::invalid_argument, doing nothing, for an empty pointer or a
    // renderable that is not a HoopsRenderable; raises what the model buffer and a subscription
    // raise, leaving the deferred buffers, and the renderable's kept text, as they were.
    void pushToScene(unsigned long node, std::shared_ptr<Renderable> renderable,
                     spat3d::Transform3_T<vd_math::comp_trace::Numeric> transform) override;

    // Each publishes one command and returns without waiting for the viewer. Every payload is
    // valid UTF-8 JSON: a response channel that is not well-formed UTF-8, or a view name that is
    // not well-formed UTF-16, raises std::invalid_argument and publishes nothing; so does
    // showErrors for a message text that is not UTF-8 (the JSON library's type error).
    void clearScene(std::string responseChannel) override;
    void setSceneBackgroundColor(const rigo::Color<vd_math::comp_trace::Numeric>& color) override;
    void fitView() override;
    void setView(std::u16string name) override;
    void zoomToRegion(bool on) override;
    // Does nothing.
    void createEditFrames() override;
    void displayFrames(bool on) override;
    void activateSalientFeatureSelectionMode(bool on) override;
    // Subscribes `callback` to the viewer's "selectedFeature" event, replacing an earlier one,
    // then asks the viewer for the selected feature. The callback receives the feature's name on
    // the messaging library's thread.
    void invokeOnSelectedFeature(std::function<void(std::u16string)> callback) override;
    void showErrors(const std::vector<dax::Message>& messages) override;
    void clearErrors() override;

private:
    std::string mId;
    std::shared_ptr<tolvar::message_service::MessageService> mMessageService;
    std::shared_ptr<tolvar::message_service::Subscription> mReadySubscription;
    std::shared_ptr<tolvar::message_service::Subscription> mInitializedSubscription;
    std::shared_ptr<tolvar::message_service::Subscription> mSelectedFeatureSubscription;
    std::shared_ptr<tolvar::binary::experimental::BinaryStream> mBinaryStream;
    // Set by the ready handler on the messaging thread, read on the host's.
    std::atomic<bool> mInitialized{false};
    // The buffers of the pushes made before initialisation, shared with the "initialized"
    // handler of the latest of them.
    std::shared_ptr<DeferredModelBuffers> mDeferredBuffers;
    // Held by pushToScene from the renderable's model buffer to the send or the deferral, so the
    // host's pushes and those made on the messaging thread never write the renderable's kept
    // buffer, mDeferredBuffers or mInitializedSubscription at once. Releasing the replaced
    // "initialized" subscription under it waits for that handler if it is running; no handler
    // takes this lock, so that wait always ends.
    std::mutex mPushMutex;
};

} // namespace kel::gui::app
