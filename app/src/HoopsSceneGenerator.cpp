// HoopsSceneGenerator.cpp
#include <kel/gui/app/HoopsSceneGenerator.hpp>
#include <kel/gui/app/ViewerChannels.hpp>

#include "CommandPayloads.hpp"
#include "EmptyModelFile.hpp"
#include "ServerCommand.hpp"

#include <dax/ustring.hpp>

#include <nlohmann/json.hpp>

#include <mutex>
#include <stdexcept>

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

} // namespace

HoopsSceneGenerator::HoopsSceneGenerator(std::string id)
    : mId(std::move(id))
{
    mBinaryStream = tolvar::binary::experimental::createBinaryStream("SceneGraphStream" + mId, {}).get();
    mMessageService = tolvar::message_service::createMessageService("HoopsSceneGenerator", {}).get();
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
                                                                  const rigo::geom::Geometry* /*geometry*/,
                                                                  const Renderable::RenderSettingsTag& /*settings*/)
{
    throw std::logic_error("HoopsSceneGenerator::createRenderable is not implemented yet");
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

void HoopsSceneGenerator::pushToScene(unsigned long /*node*/, std::shared_ptr<Renderable> /*renderable*/,
                                      spat3d::Transform3_T<vd_math::comp_trace::Numeric> /*transform*/)
{
    throw std::logic_error("HoopsSceneGenerator::pushToScene is not implemented yet");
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
    publishCommand(*mMessageService, mId, ServerCommand::setView,
                   jsonStringPayload(dax::ustring_to_utf8_string(name)));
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
