#include "output/Diagnostics.h"
