#pragma once
// A marker component of the room editor's scene objects. It has no behaviour.

#include "engine/core/Component.h"

class MapMaker : public engine::Behaviour {};
