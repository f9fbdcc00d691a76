#pragma once
// The cross-promotion feed. Nothing is downloaded yet: the manager only exists so that the
// boot creates and registers it in its place.
#include "engine/core/object.h"

class clNewsManager : public eng::Component {};
