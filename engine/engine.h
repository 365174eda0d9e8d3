#pragma once
// Everything a behaviour usually needs from the platform layer.
#include "engine/assets/assets.h"
#include "engine/core/fields.h"
#include "engine/core/layers.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/sequence.h"
#include "engine/core/world.h"
