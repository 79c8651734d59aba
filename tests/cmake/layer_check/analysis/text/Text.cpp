#include "analysis/text/Text.h"
