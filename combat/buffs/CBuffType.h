// The buff kinds. A set of kinds is an int with bit (kind & 31) set per member.
#pragma once

#include "engine/base/Reflect.h"

NAMED_ENUM(CBuffType, int, Invaild = 0, qianghua = 1, baoji = 2, lianji = 3, xixue = 4, du = 5, pofang = 6,
           shixue = 7, shuairuo = 8, paidu = 9, tiebi = 10, huifu = 11, xuli = 12, qiangqusan = 13)
