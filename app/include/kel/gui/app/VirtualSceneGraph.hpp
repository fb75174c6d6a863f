// VirtualSceneGraph.hpp - the host's scene tree: renderables by node, pushed through a generator.
#pragma once

#include <kel/gui/app/Renderable.hpp>
#include <kel/gui/app/SceneGenerator.hpp>

#include <dax/Message.hpp>
#include <rigo/Color.hpp>
#include <rigo/IndexTree.hpp>
#include <rigo/geom/Geometry.hpp>
#include <spat3d/Transform3.hpp>
#include <tolvar/message_service/MessageService.hpp>
#include <tolvar/message_service/Subscription.hpp>
#include <vd_math/comp_trace/Numeric.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kel::gui::app {

// A named tree of node indices (a rigo::IndexTree, one root node to begin with) with at most one
// renderable per node, kept apart from the viewer and pushed to it on request through a scene
// generator. The view, frame, selection and error operations are handed to the generator.
//
// Threads: the host calls the tree on its own thread; pushToRealScene_ also runs on the messaging
// library's thread when the viewer answers on the response channel. The tree's own state (index
// tree, renderables, transforms, background colour) is guarded by a mutex: the answer's push
// works on a copy taken under it and calls the generator without holding it. The generator's and
// the renderables' calls are not serialised by the tree.
class VirtualSceneGraph {
public:
    using Color = rigo::Color<vd_math::comp_trace::Numeric>;
    using Transform = spat3d::Transform3_T<vd_math::comp_trace::Numeric>;

    // Creates the tree's message service ("VirtualSceneGraph") and waits for it; raises what its
    // future raises. The background starts as (0.5, 0.5, 0.5, 1).
    VirtualSceneGraph(std::string name, std::shared_ptr<SceneGenerator> generator);
    // Releases the response subscription first (waiting for a running answer), then the rest.
    ~VirtualSceneGraph();
    VirtualSceneGraph(const VirtualSceneGraph&) = delete;
    VirtualSceneGraph& operator=(const VirtualSceneGraph&) = delete;

    // Creates nothing; returns the largest unsigned long whatever the parent.
    unsigned long createNode(unsigned long parent);
    // Stores nothing; returns 0.
    int updateTransform(unsigned long node, Transform transform);
    // Does nothing.
    void updateRenderables(const double* first, const double* second);

    // A node outside the tree (node >= the index tree's size) prints "Invalid parent index %d.\n"
    // with the node as an int and returns false, creating nothing. Otherwise asks the generator
    // for the renderable, attaches it to the node (replacing one attached there) and returns
    // true; what the generator raises propagates and attaches nothing.
    bool createRenderable(unsigned long node, const rigo::geom::Geometry* geometry,
                          const Renderable::RenderSettingsTag& tag);
    // The renderable attached to the node, or an empty pointer.
    [[nodiscard]] std::shared_ptr<Renderable> getRenderable(unsigned long node) const;

    [[nodiscard]] Color getSceneBackgroundColor() const;
    // Stores the colour, then hands it to the generator; the stored colour stays when the
    // generator fails.
    void setSceneBackgroundColor(const Color& color);
    void fitView();
    void setView(std::u16string view);
    void zoomToRegion(bool on);
    void createEditFrames();
    void displayFrames(bool on);
    void activateSalientFeatureSelectionMode(bool on);
    // Hands the callback to the generator; the tree keeps nothing of it.
    void invokeOnSelectedFeature(std::function<void(std::u16string)> callback);
    void showErrors(const std::vector<dax::Message>& messages);
    void clearErrors();

    // A new index tree with its root only, no renderables, no transforms. The name, the
    // generator, the background colour and the response subscription stay.
    void clearSceneGraph();

    // clearFirst false: the generator's initializeScene, then pushToRealScene_(), both here.
    // clearFirst true: subscribes to the response channel (clearedSceneResponseChannel(name)),
    // replacing an earlier subscription, and asks the generator to clear the viewer's scene naming
    // that channel; each answer on it pushes the whole scene again on the messaging thread. A name
    // that is not UTF-8 text raises std::invalid_argument saying so, before anything is done. A
    // failed subscription, or a failed "clearScene", propagates and leaves nothing of the call
    // behind: the earlier subscription stays and answers as before.
    void pushToRealScene(bool clearFirst);
    // Hands every attached renderable to the generator's pushToScene in the index tree's
    // traversal order (parents first), with the node's parent and the node's stored transform,
    // or the identity when none is stored. The first failure propagates and ends the walk.
    void pushToRealScene_();

private:
    struct Push {
        unsigned long parent;
        std::shared_ptr<Renderable> renderable;
        Transform transform;
    };
    // What pushToRealScene_ hands to the generator, taken under the lock.
    [[nodiscard]] std::vector<Push> scenePushes() const;

    std::string mName;
    rigo::IndexTree mIndexTree;
    std::shared_ptr<SceneGenerator> mSceneGenerator;
    std::map<unsigned long, std::shared_ptr<Renderable>> mRenderables;
    std::map<unsigned long, Transform> mTransforms;
    Color mBackgroundColor;
    std::shared_ptr<tolvar::message_service::MessageService> mMessageService;
    std::shared_ptr<tolvar::message_service::Subscription> mClearedSceneSubscription;
    // The subscriptions made by pushToRealScene(true) so far, and the one whose answers act.
    std::uint64_t mLastAnswer = 0;
    std::atomic<std::uint64_t> mCurrentAnswer{0};
    // Guards mIndexTree, mRenderables, mTransforms and mBackgroundColor. Never held while the
    // generator or the messaging library is called.
    mutable std::mutex mStateMutex;
};

} // namespace kel::gui::app
