#include "engine/ui/ui_system.h"

namespace eng {

UiSystem::UiSystem(World& world) : world_(world) {}
UiSystem::~UiSystem() = default;
void UiSystem::handleInput(const Input&) {}
void UiSystem::fixedStep() {}

} // namespace eng
