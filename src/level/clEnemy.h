#pragma once
// The enemy kind: handed out by the asset cache where it left it, with no start values.
#include "level/clMonoBase.h"

class clEnemy : public clMonoBase {};
class clEnemy_00 : public clEnemy {};
