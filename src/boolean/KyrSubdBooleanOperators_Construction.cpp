/*
 * Hands out the faces of a shell as two lists of cells by finding its engine shell, letting
 * SeparateAlternatedFaces sort the faces, and copying each group to the caller. The two creation
 * procedures around it stop at the macro.
 */
#include "KyrFace.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrShell.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdInternalError.h"
#include "KyrVqShell.h"

KyrShell* KyrSubdBooleanOperators::CreateShellOnSurface(KyrGeoFactory*, KyrSoftwareConfiguration*,
                                                        KyrSurface*, KyrListPtrKyrEdge&, KyrBody*) {
  KYR_NOT_YET_BUILT("KyrSubdBooleanOperators::CreateShellOnSurface");
}

// The alternating groups of the shell's faces, grown from its free edges, handed out as cells.
void KyrSubdBooleanOperators::SplitFacesInAlternateClasses(KyrShell* shell,
                                                           KyrListPtrKyrCell& first,
                                                           KyrListPtrKyrCell& second) {
  // A null shell and a shell without engine shell end in the same internal error.
  KyrVqShell* vqShell = shell ? KyrOrxTopologyImpl::GetImplementVqShell(shell) : nullptr;
  if (!vqShell) KyrSubdBlockThrowInternalError();
  // The separation fills lists of faces while the caller wants lists of cells, hence the two local
  // lists.
  KyrListPtrKyrFace firstFaces;
  KyrListPtrKyrFace secondFaces;
  SeparateAlternatedFaces(vqShell, firstFaces, secondFaces);
  // These lists count from 1, unlike the engine arrays. Faces are appended, so whatever the
  // caller's lists already held stays in front.
  for (int i = 1; i <= firstFaces.Size(); ++i) first.Append(firstFaces[i]);
  for (int i = 1; i <= secondFaces.Size(); ++i) second.Append(secondFaces[i]);
}

KyrSubdIntersectionEdge* KyrSubdBooleanOperators::CreateIntersectionEdgeFromEdge(
    KyrVqEdge*, KyrSubdBoundingFace*, KyrPCurve*) {
  KYR_NOT_YET_BUILT("KyrSubdBooleanOperators::CreateIntersectionEdgeFromEdge");
}
