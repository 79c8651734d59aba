// Never compiled: its includes are what the check reads. The second reaches
// a layer above without a link, the third a folder of no library.
#include "analysis/plane/Plane.h"
#include "drawing/diagrams/Diagram.h"
#include "support/Helper.h"

#include <vector>
