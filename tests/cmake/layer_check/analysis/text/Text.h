#pragma once

#include "analysis/plane/Plane.h"
