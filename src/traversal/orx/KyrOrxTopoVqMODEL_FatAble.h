#pragma once

// The fat-able geometries and the limits of parametrisation are the platform's.
#include "KyrOrxGeometryOfFatAble.h"
