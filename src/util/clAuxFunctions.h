#pragma once
// The helpers under the one name the game's code calls them by; each topic lives in its own file.
#include "util/clDeviceInfo.h"
#include "util/clSceneTools.h"
#include "util/clShuffle.h"
#include "util/clTextFormat.h"
#include "util/clVectorMath.h"

class clAuxFunctions : public clDeviceInfo,
                       public clSceneTools,
                       public clShuffle,
                       public clTextFormat,
                       public clVectorMath {};
