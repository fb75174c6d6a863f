// SceneGenerator.cpp
#include <kel/gui/app/SceneGenerator.hpp>

namespace kel::gui::app {

SceneGenerator::~SceneGenerator() = default;

} // namespace kel::gui::app
