// HoopsSceneGenerator.hpp - the scene generator of the HOOPS-based viewer.
#pragma once

#include <kel/gui/app/SceneGenerator.hpp>

#include <tolvar/binary/BinaryStream.hpp>
#include <tolvar/message_service/MessageService.hpp>
#include <tolvar/message_service/Subscription.hpp>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kel::gui::app {

class HoopsRenderable;
class WaitingModelBuffers;

// Owns one message service ("HoopsSceneGenerator") and one binary stream ("SceneGraphStream"
// followed by the identifier), runs the viewer's start-up handshake and publishes the viewer's
// commands on channels named after the identifier (kel/gui/app/ViewerChannels.hpp).
//
// Handshake: initializeScene subscribes the ready handler to the viewer's "ready" event; on it the
// handler sends the framed empty model on the stream, marks the generator initialised and
// publishes "sendMessage" naming the generator's "initialized" channel. Once initialised,
// initializeScene publishes "sendMessage" at once. A send of the empty model that fails leaves the
// generator waiting and raises into the messaging library; the next "ready" tries again.
//
// Pushing: pushToScene sends a renderable's model buffer on the stream at once when initialised,
// and raises what the send raises. Before that the buffer waits: each renderable's newest buffer
// only, a renderable pushed again keeping its place among the waiting ones, which go out in the
// order their renderables were first pushed while waiting. Each such push subscribes an
// "initialized" handler (replacing the previous one), which on each "initialized" event sends the
// waiting buffers, then sets the view "Iso". A buffer that went out waits no more; one whose send
// failed still waits, for the next "initialized", and the handler raises the first failure into
// the messaging library after setting the view. A push once initialised replaces the renderable's
// waiting buffer, if any, rather than being followed by it: a renderable's buffers reach the
// stream in the order they were built, never an older after a newer.
//
// Threads: the host calls the generator from its own thread; handlers run on the messaging
// library's thread, and so do the pushes of a scene tree answering the viewer, which the host
// cannot foresee. The generator's state (initialised, the waiting buffers, the "initialized"
// subscription) is changed under a mutex that is never held across a wait; the pushes of one
// renderable are serialised by that renderable (HoopsRenderable's push mutex), waits included.
// Destroying the generator releases its subscriptions first, and the messaging library runs no
// handler of a released subscription, so no handler outlives the generator.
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
    // Rebuilds the renderable's model buffer and sends it at once, waiting for the send, or keeps
    // it waiting until the viewer reports "initialized" (see Pushing above). The payload shares the
    // renderable's kept text rather than copying it. `node` and `transform` are not read. Raises
    // std::invalid_argument, doing nothing, for an empty pointer or a renderable that is not a
    // HoopsRenderable; raises what the model buffer, the send and a subscription raise, leaving
    // the waiting buffers, the subscriptions and the renderable's kept text as they were.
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
    // The "initialized" handler of the push that subscribed it as `handler`; only the latest
    // push's handler acts (for a moment the previous one is still subscribed).
    void onInitialized(std::uint64_t handler);
    // Sends the renderable's waiting buffer, if it still has one, under its push mutex; raises what
    // the send raises, the buffer still waiting.
    void sendWaitingBuffer(HoopsRenderable& renderable);
    // Under the renderable's push mutex: sends `text` now when initialised, else makes it the
    // renderable's waiting buffer. Returns a subscription handle to release once that mutex is
    // let go (releasing waits for a running handler, which may need it).
    [[nodiscard]] std::shared_ptr<tolvar::message_service::Subscription>
    sendOrWait(const std::shared_ptr<HoopsRenderable>& renderable, const std::shared_ptr<const std::string>& text);
    // Sends `text` and waits; raises what the send raises. Then the renderable's older waiting
    // buffer, if any, waits no more.
    void sendNow(const HoopsRenderable& renderable, const std::shared_ptr<const std::string>& text);

    std::string mId;
    std::shared_ptr<tolvar::message_service::MessageService> mMessageService;
    std::shared_ptr<tolvar::message_service::Subscription> mReadySubscription;
    // Changed under mStateMutex by pushes, on any thread.
    std::shared_ptr<tolvar::message_service::Subscription> mInitializedSubscription;
    std::shared_ptr<tolvar::message_service::Subscription> mSelectedFeatureSubscription;
    std::shared_ptr<tolvar::binary::experimental::BinaryStream> mBinaryStream;
    // The rest is guarded by mStateMutex. Initialised: set by the ready handler on the messaging
    // thread once the empty model went out.
    bool mInitialized = false;
    // Each renderable's newest buffer pushed before that, and not yet sent.
    std::unique_ptr<WaitingModelBuffers> mWaitingBuffers;
    // The "initialized" handlers subscribed so far by pushes, and the one that acts.
    std::uint64_t mLastInitializedHandler = 0;
    std::uint64_t mCurrentInitializedHandler = 0;
    // Held only to read or change the state above, never across a send, a subscription or any
    // other wait.
    std::mutex mStateMutex;
};

} // namespace kel::gui::app
