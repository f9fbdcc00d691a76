#pragma once
// Stand-in until the level manager that reads "Data/LevelDefs" at creation takes its place.
#include "engine/core/object.h"

class clLevelManager : public eng::Component {};
