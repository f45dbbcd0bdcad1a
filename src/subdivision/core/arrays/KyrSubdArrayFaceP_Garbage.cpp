#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayGarbage.h"
#include "KyrSubdFace.h"

void KyrSubdArrayFaceP::CleanGarbage() { KyrSubdArrayGarbage::CleanGarbage(*this); }
