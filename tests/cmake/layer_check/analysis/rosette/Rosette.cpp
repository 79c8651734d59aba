// Of its own layer, linked.
#include "analysis/text/Text.h"
