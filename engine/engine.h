#pragma once
// Everything a behaviour usually needs from the platform layer.
#include "engine/assets/assets.h"
#include "engine/assets/fields.h"
#include "engine/base/layers.h"
#include "engine/base/object.h"
#include "engine/base/registry.h"
#include "engine/base/sequence.h"
#include "engine/world/world.h"
