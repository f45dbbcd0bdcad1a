// The engine-side operations that each kind of edge domain answers; the base refuses them.
#include "KyrSubdInternalError.h"
#include "KyrVqEdgeDomain.h"

// Holds the base answers of an edge domain: operations that depend on the kind of domain throw an
// internal error, so a kind must supply its own before they are called on it.
KyrSubdBoolean KyrVqEdgeDomain::IsLoop() { KyrSubdBlockThrowInternalError(); }
KyrSubdBoolean KyrVqEdgeDomain::IsWire() { KyrSubdBlockThrowInternalError(); }
KyrSurface* KyrVqEdgeDomain::RetrieveSurface() { KyrSubdBlockThrowInternalError(); }
KyrSubdBoolean KyrVqEdgeDomain::CreateGap(const KyrSoftwareConfiguration*, double&,
                                          KyrSubdBoundingVertex*, KyrSubdBoundingVertex*) {
  KyrSubdBlockThrowInternalError();
}
KyrSubdBoundingFace* KyrVqEdgeDomain::RetrieveFace() { KyrSubdBlockThrowInternalError(); }
void KyrVqEdgeDomain::SingleEliminateRedondancy() { KyrSubdBlockThrowInternalError(); }
// Having no confused loop is an ordinary state, so this pair answers False and null instead of
// throwing.
KyrSubdBoolean KyrVqEdgeDomain::IsConfusedLoop() { return KyrSubdBooleanFalse; }
KyrVqLoop* KyrVqEdgeDomain::GetConfusedLoop() { return nullptr; }
void KyrVqEdgeDomain::Close() { KyrSubdBlockThrowInternalError(); }
