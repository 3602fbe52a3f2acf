#include "core/Options.h"

TOptionValues OptionValues;
