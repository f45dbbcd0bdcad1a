#include "KyrSubdBoundingBox.h"

#include "KyrSubdInternalError.h"

KyrSubdBoundingBox::~KyrSubdBoundingBox() = default;

KyrSubdBoundingBoxXYZ* KyrSubdBoundingBox::GetBoxXYZ() { KyrSubdBlockThrowInternalError(0x20002); }
