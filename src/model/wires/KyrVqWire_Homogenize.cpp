// The homogenisation of a wire's confusions: a wire's edge has no partner across a shell, so
// each of its bounding edges is brought to a state consistent with itself alone.

#include <memory>

#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqEdgeDomain_SubdWalks.h"
#include "KyrVqWire.h"

// Every bounding edge of the wire, in wire order (gap edges are not visited), runs the one-sided
// homogenisation of its confusions. The intersection vertices of the step are shared by the
// edges; each edge has its own working array (room for 5, as the guarded one-sided coupling
// gives) and its own table, which goes once the edge is done, also when the edge fails. The
// edge's errors pass unchanged. A wire without edges does nothing. Given `occurrences` is the
// session's array of created occurrences for the walk, so that the intersection edges the edges
// make join it and those whose confusion collapses leave it; after the walk the session holds no
// such array (a failing edge leaves it in place).
void KyrVqWire::HomogenizeConfusionOnOneSide(KyrSubdArrayOccurenceP* occurrences) {
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  if (parameters && occurrences) parameters->_OutputOccurences = occurrences;
  KyrSubdArrayIntersectionVertexP vertices(5);
  KyrVqEdgeDomainSubdWalks::ForEachEdge(this, [&](KyrSubdBoundingEdge* edge) {
    KyrSubdArrayIntersectionVertexP work(5);
    KyrSubdHomogenizationTable* table = nullptr;
    struct TableGuard {
      KyrSubdHomogenizationTable*& table;
      ~TableGuard() { delete table; }
    } guard{table};
    edge->HomogenizeConfusionOnOneSide(occurrences, &table, &vertices, &work);
  });
  if (parameters) parameters->_OutputOccurences = nullptr;
}
