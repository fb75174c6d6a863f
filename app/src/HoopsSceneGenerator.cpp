// HoopsSceneGenerator.cpp
#include <kel/gui/app/HoopsRenderable.hpp>
#include <kel/gui/app/HoopsSceneGenerator.hpp>
#include <kel/gui/app/ViewerChannels.hpp>

#include "CommandPayloads.hpp"
#include "DeferredModelBuffers.hpp"
#include "EmptyModelFile.hpp"
#include "ServerCommand.hpp"

#include <dax/ustring.hpp>
#include <zk/string/Utf.hpp>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>

namespace kel::gui::app {

std::vector<char> HoopsSceneGenerator::mEmptyStreamCacheData;

namespace {

using tolvar::common::DataBuffer;
using tolvar::message_service::JsonMessage;
using tolvar::message_service::MessageService;

// Generators constructed on several threads at once read the file once, one at a time.
std::mutex emptyModelMutex;

void loadEmptyModelOnce()
{
    const std::lock_guard lock(emptyModelMutex);
    if (HoopsSceneGenerator::mEmptyStreamCacheData.empty()) {
        HoopsSceneGenerator::mEmptyStreamCacheData = readFramedEmptyModel(emptyModelPath());
    }
}

// Publishes one command; the publish's future is dropped without waiting.
void publishCommand(MessageService& service, const std::string& id, ServerCommand command, const DataBuffer& payload)
{
    service.publish(serverCommandChannel(id, std::string(nameOf(command))), payload);
}

// "sendMessage" names the generator's own channel of the viewer's "initialized" event.
void publishSendMessage(MessageService& service, const std::string& id)
{
    publishCommand(service, id, ServerCommand::sendMessage, jsonStringPayload(clientCommandChannel(id, "initialized")));
}

// The feature named by a "selectedFeature" event: the member "feature" of the payload's one JSON
// value, which must be a string. A null value counts as an empty object, a missing member as null.
std::u16string selectedFeatureName(const DataBuffer& payload)
{
    nlohmann::json event = nlohmann::json::parse(payload.data(), payload.data() + payload.size());
    return dax::utf8_string_to_ustring(event["feature"].get<std::string>());
}

// The id names the generator's "initialized" channel inside the JSON text of "sendMessage", so it
// must be UTF-8; it is refused before anything is created rather than on the viewer's "ready".
std::string utf8Id(std::string id)
{
    try {
        (void)zk::string::utf8_to_utf16(id);
    } catch (const std::invalid_argument& error) {
        throw std::invalid_argument(std::string("HoopsSceneGenerator: the id is not UTF-8 text: ") + error.what());
    }
    return id;
}

} // namespace

HoopsSceneGenerator::HoopsSceneGenerator(std::string id)
    : mId(utf8Id(std::move(id)))
{
    mBinaryStream = tolvar::binary::experimental::createBinaryStream("SceneGraphStream" + mId, {}).get();
    mMessageService = tolvar::message_service::createMessageService("HoopsSceneGenerator", {}).get();
    mDeferredBuffers = std::make_shared<DeferredModelBuffers>();
    loadEmptyModelOnce();
}

HoopsSceneGenerator::~HoopsSceneGenerator()
{
    // Released before any other member: each release waits for its handler if that is running on
    // the messaging thread, so no handler sees this generator half destroyed.
    mSelectedFeatureSubscription.reset();
    mInitializedSubscription.reset();
    mReadySubscription.reset();
}

std::shared_ptr<Renderable> HoopsSceneGenerator::createRenderable(unsigned long /*node*/,
                                                                  const rigo::geom::Geometry* geometry,
                                                                  const Renderable::RenderSettingsTag& settings)
{
    // Points at the caller's geometry without owning it (an empty owner: no count, no deleter).
    const std::shared_ptr<const rigo::geom::Geometry> borrowed(std::shared_ptr<void>(), geometry);
    std::shared_ptr<const rigo::geom::BRep> brep = rigo::geom::getTriangulatedBrep(borrowed);
    return std::make_shared<HoopsRenderable>(mId, std::move(brep), settings);
}

unsigned long HoopsSceneGenerator::createNode(unsigned long /*parent*/)
{
    return 0;
}

void HoopsSceneGenerator::initializeScene()
{
    if (mInitialized.load(std::memory_order_acquire)) {
        publishSendMessage(*mMessageService, mId);
        return;
    }
    DataBuffer emptyModel;
    emptyModel.reserve(mEmptyStreamCacheData.size());
    emptyModel.append(mEmptyStreamCacheData.data(), mEmptyStreamCacheData.size());

    // The handler holds its own copies of everything it uses but the flag; the flag outlives it
    // because the generator releases this subscription before it goes.
    auto onReady = [id = mId, stream = mBinaryStream, service = mMessageService, emptyModel = std::move(emptyModel),
                    initialized = &mInitialized](const JsonMessage& /*ready*/) {
        stream->send(emptyModel).wait();
        initialized->store(true, std::memory_order_release);
        publishSendMessage(*service, id);
    };
    mReadySubscription = mMessageService->subscribe(clientCommandChannel(mId, "ready"), std::move(onReady)).get();
}

void HoopsSceneGenerator::pushToScene(unsigned long /*node*/, std::shared_ptr<Renderable> renderable,
                                      spat3d::Transform3_T<vd_math::comp_trace::Numeric> /*transform*/)
{
    if (!renderable) {
        throw std::invalid_argument("HoopsSceneGenerator::pushToScene: no renderable");
    }
    const std::shared_ptr<HoopsRenderable> hoopsRenderable = std::dynamic_pointer_cast<HoopsRenderable>(renderable);
    if (!hoopsRenderable) {
        throw std::invalid_argument("HoopsSceneGenerator::pushToScene: the renderable is not a HoopsRenderable");
    }
    // One push at a time: see mPushMutex.
    const std::lock_guard lock(mPushMutex);
    // The buffer shares the renderable's kept text instead of copying it: a model buffer is large.
    hoopsRenderable->pushMeshDataBuffer([&](std::shared_ptr<const std::string> text) {
        auto buffer = std::make_shared<const DataBuffer>(std::move(text));
        if (mInitialized.load(std::memory_order_acquire)) {
            mBinaryStream->send(*buffer).wait();
            return;
        }
        // The handler refers to the generator, which releases the subscription before it goes.
        const DeferredModelBuffers::Ticket ticket = mDeferredBuffers->nextTicket();
        auto subscription = mMessageService
                                ->subscribe(clientCommandChannel(mId, "initialized"),
                                            makeInitializedHandler(mDeferredBuffers, ticket, mBinaryStream,
                                                                   [this] { setView(u"Iso"); }))
                                .get();
        mDeferredBuffers->append(std::move(buffer), ticket);
        mInitializedSubscription = std::move(subscription);
    });
}

void HoopsSceneGenerator::clearScene(std::string responseChannel)
{
    publishCommand(*mMessageService, mId, ServerCommand::clearScene, jsonStringPayload(responseChannel));
}

void HoopsSceneGenerator::setSceneBackgroundColor(const rigo::Color<vd_math::comp_trace::Numeric>& color)
{
    publishCommand(*mMessageService, mId, ServerCommand::setBackgroundColor, colorPayload(color));
}

void HoopsSceneGenerator::fitView()
{
    publishCommand(*mMessageService, mId, ServerCommand::fitView, jsonStringPayload("fitView"));
}

void HoopsSceneGenerator::setView(std::u16string name)
{
    publishCommand(*mMessageService, mId, ServerCommand::setView, jsonStringPayload(dax::ustring_to_utf8_string(name)));
}

void HoopsSceneGenerator::zoomToRegion(bool on)
{
    publishCommand(*mMessageService, mId, ServerCommand::regionZoom, switchPayload(on));
}

void HoopsSceneGenerator::createEditFrames() {}

void HoopsSceneGenerator::displayFrames(bool on)
{
    publishCommand(*mMessageService, mId, ServerCommand::setFramesVisibility, switchPayload(on));
}

void HoopsSceneGenerator::activateSalientFeatureSelectionMode(bool on)
{
    publishCommand(*mMessageService, mId, ServerCommand::activateSalientFeatureSelection, switchPayload(on));
}

void HoopsSceneGenerator::invokeOnSelectedFeature(std::function<void(std::u16string)> callback)
{
    auto onSelectedFeature = [callback = std::move(callback)](const JsonMessage& event) {
        callback(selectedFeatureName(event.payload()));
    };
    mSelectedFeatureSubscription =
        mMessageService->subscribe(clientCommandChannel(mId, "selectedFeature"), std::move(onSelectedFeature)).get();
    publishCommand(*mMessageService, mId, ServerCommand::getSelectedFeature, jsonStringPayload(""));
}

void HoopsSceneGenerator::showErrors(const std::vector<dax::Message>& messages)
{
    publishCommand(*mMessageService, mId, ServerCommand::showErrors, errorsPayload(messages));
}

void HoopsSceneGenerator::clearErrors()
{
    publishCommand(*mMessageService, mId, ServerCommand::clearErrors, jsonStringPayload(""));
}

} // namespace kel::gui::app
