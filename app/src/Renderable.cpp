// Renderable.cpp
#include <kel/gui/app/Renderable.hpp>

namespace kel::gui::app {

Renderable::~Renderable() = default;

} // namespace kel::gui::app
