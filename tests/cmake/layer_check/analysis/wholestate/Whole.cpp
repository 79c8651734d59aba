// Of its own layer, linked.
#include "analysis/rosette/Rosette.h"
