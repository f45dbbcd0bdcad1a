#include "KyrFace.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrShell.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBooleanOperators_CurveRanges.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdInternalError.h"
#include "KyrVqShell.h"

// The one-face shell of the surface cut by the edges: the fast run's alternated faces are the
// faces of that shell.
KyrShell* KyrSubdBooleanOperators::CreateShellOnSurface(KyrGeoFactory* factory,
                                                        KyrSoftwareConfiguration* configuration,
                                                        KyrSurface* surface,
                                                        KyrListPtrKyrEdge& edges, KyrBody* body) {
  return CreateOneFaceShellCutByEdges(factory, configuration, surface, edges, body);
}

// The alternating groups of the shell's faces, grown from its free edges, handed out as cells.
void KyrSubdBooleanOperators::SplitFacesInAlternateClasses(KyrShell* shell,
                                                           KyrListPtrKyrCell& first,
                                                           KyrListPtrKyrCell& second) {
  KyrVqShell* vqShell = shell ? KyrOrxTopologyImpl::GetImplementVqShell(shell) : nullptr;
  if (!vqShell) KyrSubdBlockThrowInternalError();
  KyrListPtrKyrFace firstFaces;
  KyrListPtrKyrFace secondFaces;
  SeparateAlternatedFaces(vqShell, firstFaces, secondFaces);
  for (int i = 1; i <= firstFaces.Size(); ++i) first.Append(firstFaces[i]);
  for (int i = 1; i <= secondFaces.Size(); ++i) second.Append(secondFaces[i]);
}

// The edge laid in the face along the p-curve as the one-face shells lay theirs, its ends on the
// edge's vertices.
KyrSubdIntersectionEdge* KyrSubdBooleanOperators::CreateIntersectionEdgeFromEdge(
    KyrVqEdge* edge, KyrSubdBoundingFace* face, KyrPCurve* pcurve) {
  return CreateOrderedIntersectionEdge(edge, face, pcurve);
}
