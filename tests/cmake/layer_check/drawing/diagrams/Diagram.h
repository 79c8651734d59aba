#pragma once

// Through tq_text, which links tq_plane.
#include "analysis/plane/Plane.h"
