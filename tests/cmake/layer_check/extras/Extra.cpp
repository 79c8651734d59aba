#include "analysis/plane/Plane.h"
