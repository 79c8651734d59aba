#include "analysis/rosette/Rosette.h"
