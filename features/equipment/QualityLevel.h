// The quality of an equipment piece.
#pragma once

#include "engine/base/Reflect.h"

enum class QualityLevel : int { White = 0, Green = 1, Blue = 2, Purple = 3, Gold = 4 };
ENUM_NAMES(QualityLevel, White, Green, Blue, Purple, Gold)
