// The sample point of a topology: the point of the first vertex met going down its first
// domains and cells.

#include "KyrSubdGetSamplePoint.h"

#include "KyrMathPoint.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqTopObject.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"

// Each pass moves `current` one link down: a face leads to its first domain, then to that domain's
// first cell, say an edge, then to its start vertex. No status is returned, so a caller cannot
// tell from the call whether `point` was filled.
void KyrSubdGetSamplePoint(KyrVqTopology* topology, KyrMathPoint& point) {
  KyrVqTopology* current = topology;
  while (current) {
    if (KyrVqVertex* vertex = current->CastToVertex()) {
      KyrPoint* geometric = vertex->GetPoint();
      if (!geometric) {
        KyrOrxnull(__FILE__, __LINE__);
        return;
      }
      point = geometric->GetMathPoint();
      return;
    }
    if (KyrVqDomain* domain = current->CastToDomain()) {
      if (domain->GetNbCellUses() <= 0) return;
      // The first cell has index 1, whereas the domain list below starts at 0.
      current = domain->GetCellImpl(1);
    } else if (KyrVqEdge* edge = current->CastToEdge()) {
      KyrVqVertex* start = nullptr;
      KyrVqVertex* end = nullptr;
      edge->GetVerticesImpl(&start, &end);
      // A null start ends the loop and reaches the final report, even when `end` is set.
      current = start;
    } else if (current->CastToTopObject()) {
      KyrVqLocatedDomains* domains = current->GetDomains();
      if (!domains || domains->Size() <= 0) return;
      current = (*domains)[0];
    } else {
      break;
    }
  }
  KyrOrxnull(__FILE__, __LINE__);
}
