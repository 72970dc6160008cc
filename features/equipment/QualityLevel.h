// The quality of an equipment piece.
#pragma once

#include "engine/base/Reflect.h"

NAMED_ENUM(QualityLevel, int, White = 0, Green = 1, Blue = 2, Purple = 3, Gold = 4)
