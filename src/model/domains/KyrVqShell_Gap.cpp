// The gap of a shell: the largest gap of the loops of its faces.

#include <algorithm>

#include "KyrSubdArrayEdgeGapDataP.h"
#include "KyrSubdArrayVertexGapDataP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdEdgeGapData.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVertexGapData.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

namespace {
/// Deletes every record the shell made for itself; a null record is a corrupted array.
template <typename Array>
void DeleteRecords(Array& records) {
  for (int i = 0; i < records.GetCount(); ++i) {
    if (!records[i]) KyrSubdBlockThrowInternalError(0x2000d);
    delete records[i];
    records[i] = nullptr;
  }
}
}  // namespace

// Each loop is measured within this shell; every model edge and vertex is measured once per
// loop, with work arrays of the loop's own, as the edge domain's gap does.
double KyrVqShell::ComputeGap(double& maxEdgeGap, double& maxVertexGap,
                              KyrSubdArrayEdgeGapDataP* edgeRecords,
                              KyrSubdArrayVertexGapDataP* vertexRecords, int mode) {
  KyrSubdArrayEdgeGapDataP ownEdgeRecords;
  KyrSubdArrayVertexGapDataP ownVertexRecords;
  const bool ownRecords = !edgeRecords && !vertexRecords;
  if (ownRecords) {
    edgeRecords = &ownEdgeRecords;
    vertexRecords = &ownVertexRecords;
  }
  double gap = 0.0;
  try {
    for (int i = 0; i < GetNbFaces(); ++i) {
      KyrVqFace* face = faces_[i];
      if (!face) KyrSubdBlockThrowInternalError(0x2000d);
      const KyrVqLocatedDomains* domains = face->GetDomains();
      for (int k = 0; domains && k < domains->Size(); ++k) {
        KyrVqDomain* domain = (*domains)[k];
        KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
        if (!loop) continue;
        KyrSubdArrayVqEdgeP measuredEdges;
        KyrSubdArrayVqVertexP measuredVertices;
        double edgeGap = 0.0;
        double vertexGap = 0.0;
        gap = std::max(gap, loop->ComputeGap(this, &measuredEdges, &measuredVertices, edgeGap,
                                             vertexGap, edgeRecords, vertexRecords, mode));
        maxEdgeGap = std::max(maxEdgeGap, edgeGap);
        maxVertexGap = std::max(maxVertexGap, vertexGap);
      }
    }
  } catch (...) {
    if (ownRecords) {
      DeleteRecords(ownEdgeRecords);
      DeleteRecords(ownVertexRecords);
    }
    throw;
  }
  if (ownRecords) {
    DeleteRecords(ownEdgeRecords);
    DeleteRecords(ownVertexRecords);
  }
  return gap;
}
