#pragma once

// The operator trace of the face-editing layer, under the name its callers include.
#include "KyrtfoUtilTrace.h"
