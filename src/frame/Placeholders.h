#pragma once

#include "frame/Fwd.h"

// Systems that have a name and a place, but no duties yet.
class AnimationSystem final : public Component {};
class InOutputSystem final : public Component {};
class LoaderSystem final : public Component {};
class MainActivity final : public Component {};
class MainSceneUiSystem final : public Component {};
class SaveLoadSystem final : public Component {};
class StatusSystem final : public Component {};
