#include "analysis/text/Text.h"
// Two links down, through the rosette: allowed.
#include "analysis/plane/Plane.h"
// Of a lower layer, linked.
#include "analysis/rosette/Rosette.h"
