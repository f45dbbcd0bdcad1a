#include "KyrVqDecodePath.h"

#include "KyrDomain.h"
#include "KyrGeometry.h"
#include "KyrNotYetBuilt.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrVqEdge.h"
#include "KyrVqTopology.h"

// A vertex under an edge takes its side from the vertex-of-edge link and the point of the edge
// curve at that end as geometry; a vertex or a volume in a domain gives that domain. The steps
// of an edge in a loop or wire and of a face in a shell read the subdivision edges, compact
// entries, loop locations and shell links, which those domains give.
short KyrVqDecodePath(KyrVqTopology* cell, KyrVqTopology* upperCell, KyrVqTopology* domain, KyrVqLinkType link,
                      short* orientation, short* relativeOrientation, unsigned char, KyrDomain** domainOut,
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
    case 1:
      KYR_NOT_YET_BUILT("KyrVqDecodePath(edge in a loop or wire)");
    case 2:
      KYR_NOT_YET_BUILT("KyrVqDecodePath(face in a shell)");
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
