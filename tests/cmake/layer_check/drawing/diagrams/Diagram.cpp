#include "drawing/diagrams/Diagram.h"

// Not in the source tree: not the check's business.
#include "ui_Diagram.h"
