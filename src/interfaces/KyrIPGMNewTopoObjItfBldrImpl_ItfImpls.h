#pragma once

// The interface-object classes the builder's operator factories wrap their operators in, one
// row per interface: a factory whose interface has no row stops at its marker.

#include "KyrIPGMNewTopoObjItfBldrImpl_Wrap.h"
