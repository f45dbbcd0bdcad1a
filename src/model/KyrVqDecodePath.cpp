#include "KyrVqDecodePath.h"

#include "KyrDomain.h"
#include "KyrGeometry.h"
#include "KyrLocation.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdEdge.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqTopology.h"

// A vertex under an edge takes its side from the vertex-of-edge link and the point of the edge
// curve at that end as geometry; a vertex or a volume in a domain gives that domain. An edge in
// a loop or wire combines the orientations of its use (through its engine edge curve or its
// compact entry) with its own and, in a face, with the face's, as the side of an edge on a face
// is made; a face in a shell combines its side in the shell with its own orientation.
short KyrVqDecodePath(KyrVqTopology* cell, KyrVqTopology* upperCell, KyrVqTopology* domain, KyrVqLinkType link,
                      short* orientation, short* relativeOrientation, unsigned char mode, KyrDomain** domainOut,
                      KyrGeometry** geometryOut) {
  if (orientation) *orientation = 2;
  if (relativeOrientation) *relativeOrientation = 2;
  if (domainOut) *domainOut = nullptr;
  if (geometryOut) *geometryOut = nullptr;
  short result = 2;
  short relative = 2;
  bool relativeIsZero = false;
  switch (cell ? cell->GetDimension() : -1) {
    case 0:
      if (KyrVqEdge* edge = upperCell ? upperCell->CastToEdge() : nullptr) {
        if (link.GetKind() != KyrVqLinkType::kVertexOfEdge) KyrVqTopology::InvalidUpwardModelisation();
        result = link.GetOrientation();
        if (geometryOut && (result == 1 || result == -1)) {
          KyrPointOnEdgeCurve* start = nullptr;
          KyrPointOnEdgeCurve* end = nullptr;
          edge->GetVerticesPointsOnEdgeCurve(&start, &end);
          *geometryOut = result == 1 ? start : end;
        }
      } else {
        if (!domain || !domain->IsDomain()) KyrVqTopology::InvalidUpwardModelisation();
        if (domainOut) *domainOut = static_cast<KyrDomain*>(domain->GetInterface());
        relativeIsZero = true;
      }
      break;
    case 1: {
      KyrVqEdge* edge = cell->CastToEdge();
      KyrVqEdgeDomain* edgeDomain = domain ? domain->CastToEdgeDomain() : nullptr;
      if (!edge || !edgeDomain) KyrVqTopology::InvalidUpwardModelisation();
      KyrVqLoop* loop = edgeDomain->CastToLoop();
      if (domainOut) *domainOut = static_cast<KyrDomain*>(edgeDomain->GetInterface());
      if ((orientation || relativeOrientation) && !loop && mode != 1)
        KyrVqTopology::InvalidUpwardModelisation();
      if (loop && loop->GetLocation() == KyrLocationFull) relativeIsZero = true;
      int inDomain = KyrSubdBooleanUnset;
      int vsClass = KyrSubdBooleanUnset;
      if (link.GetKind() == KyrVqLinkType::kSubdEdge) {
        KyrSubdEdge* use = link.GetSubdEdge();
        if (!KyrSubdOccurence::IsLive(use)) KyrVqTopology::InvalidUpwardModelisation();
        if (geometryOut && loop) *geometryOut = use->ReturnPCurve();
        inDomain = use->GetOriVsEdgeDomain();
        vsClass = use->GetOriVsClass();
      } else if (link.GetKind() == KyrVqLinkType::kCompactEntry) {
        KyrEdge* entryEdge = nullptr;
        KyrPCurve* curve = nullptr;
        KyrSubdBoolean oriVsEdge = KyrSubdBooleanTrue;
        KyrSubdBoolean oriVsDomain = KyrSubdBooleanTrue;
        short side = 1;
        edgeDomain->CompactDirectAccess(static_cast<unsigned>(link.GetCompactIndex()), entryEdge,
                                        curve, oriVsEdge, oriVsDomain, side, 1);
        if (geometryOut && loop) *geometryOut = curve;
        inDomain = oriVsDomain;
        vsClass = oriVsEdge;
        if (loop) {
          result = side;
          break;
        }
      } else {
        KyrVqTopology::InvalidUpwardModelisation();
      }
      // A use in a loop reversed in its face runs against the loop's sense there.
      if (loop && inDomain != KyrSubdBooleanUnset && loop->IsReversedInFace()) inDomain = -inDomain;
      const short own = edge->GetGeometryOrientation();
      const int product = inDomain * vsClass;
      if (inDomain != KyrSubdBooleanUnset && vsClass != KyrSubdBooleanUnset && (own == 1 || own == -1) &&
          (product == 1 || product == -1))
        result = static_cast<short>(own * product);
      KyrVqFace* face = upperCell ? upperCell->CastToFace() : nullptr;
      if (loop && face && result != 2) {
        const short faceOrientation = face->GetGeometryOrientation();
        if (faceOrientation == -1)
          result = static_cast<short>(-result);
        else if (faceOrientation != 1)
          result = 2;
      }
      break;
    }
    case 2: {
      KyrVqShell* shell = domain ? domain->CastToShell() : nullptr;
      if (!shell) KyrVqTopology::InvalidUpwardModelisation();
      if (domainOut) *domainOut = static_cast<KyrDomain*>(shell->GetInterface());
      if ((orientation || relativeOrientation) && mode != 1 && !(upperCell && upperCell->CastToVolume()))
        KyrVqTopology::InvalidUpwardModelisation();
      if (link.GetKind() != KyrVqLinkType::kOriented) KyrVqTopology::InvalidUpwardModelisation();
      KyrVqFace* face = cell->CastToFace();
      const short faceOrientation = face ? face->GetGeometryOrientation() : 2;
      const short inShell = link.GetOrientation();
      if ((faceOrientation == 1 || faceOrientation == -1) && (inShell == 1 || inShell == -1))
        result = static_cast<short>(inShell * faceOrientation);
      break;
    }
    case 3:
      if (domain && domain->IsDomain() && domainOut) *domainOut = static_cast<KyrDomain*>(domain->GetInterface());
      break;
    default:
      KyrVqTopology::InvalidUpwardModelisation();
  }
  relative = relativeIsZero ? 0 : result;
  if (relativeOrientation) *relativeOrientation = relative;
  if (orientation) *orientation = result;
  return result;
}
