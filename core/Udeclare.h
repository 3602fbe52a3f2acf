// The return data model: the form catalogue, the open returns and their
// records, and element access.
#pragma once

#include "core/Udeclare_Catalog.h"
#include "core/Udeclare_Elements.h"
#include "core/Udeclare_Returns.h"
