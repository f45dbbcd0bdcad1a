#pragma once

// The attribute classes of the live-edition subsystem that the library's attribute table
// secures. None of them is id-only any longer: each has its own files, and this header gives
// them to the table's includers.

#include "KyrtfoContextualManifoldDependencies.h"
