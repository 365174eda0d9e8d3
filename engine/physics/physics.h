#pragma once
// The 2D physics a behaviour uses: bodies, colliders and the queries of world().physics().
#include "engine/physics/body2d.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
