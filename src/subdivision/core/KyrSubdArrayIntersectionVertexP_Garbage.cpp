/*
 * Cleans the array's garbage by passing the array to KyrSubdArrayGarbage.
 */
#include "KyrSubdArrayGarbage.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdIntersectionVertex.h"

void KyrSubdArrayIntersectionVertexP::CleanGarbage() { KyrSubdArrayGarbage::CleanGarbage(*this); }
