// The prolongation edges past the first intersection: the laid-down edges and the pieces of
// their prolongations form a graph through their vertices; what a selection grown from the
// laid-down edges by their wire codes leaves out lies beyond the first wire it meets.

#include "KyrSubdFirstIntersectionEdges.h"

#include "HashTableAssocIntList.h"
#include "HashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayVqEdgePP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdLabelPropagation.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

int CountFamily(const KyrSubdArrayArrayVqEdgePP& family) {
  int count = 0;
  for (int i = 0; i < family.GetCount(); ++i)
    if (family[i]) count += family[i]->GetCount();
  return count;
}

// Enters every edge of `family` with its two vertices into both adjacency tables.
void EnterFamily(const KyrSubdArrayArrayVqEdgePP& family, HashTableAssocList& edgeVertices,
                 HashTableAssocList& vertexEdges) {
  for (int i = 0; i < family.GetCount(); ++i) {
    const KyrSubdArrayVqEdgeP* group = family[i];
    for (int k = 0; group && k < group->GetCount(); ++k) {
      KyrVqEdge* edge = (*group)[k];
      if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
      KyrVqVertex *start = nullptr, *end = nullptr;
      edge->GetVerticesImpl(&start, &end);
      if (!start || !end) KyrSubdBlockThrowInternalError(0x2000d);
      // An edge met twice (in two groups) keeps one entry: its vertices are not doubled.
      if (edgeVertices.IsInside(edge)) continue;
      edgeVertices.AddAssoc(edge, start);
      edgeVertices.AddAssoc(edge, end);
      vertexEdges.AddAssoc(start, edge);
      vertexEdges.AddAssoc(end, edge);
    }
  }
}

}  // namespace

void CollectEdgesBeyondFirstIntersection(KyrSoftwareConfiguration* configuration,
                                         KyrSubdArrayArrayVqEdgePP* wireEdges,
                                         KyrSubdArrayArrayVqEdgePP* extrapolationEdges,
                                         KyrAdaptiveHashTable& beyond,
                                         const HashTableAssocIntList& wireCodes) {
  if (!configuration || !wireEdges || !extrapolationEdges) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 0; i < wireEdges->GetCount(); ++i)
    if (!(*wireEdges)[i]) KyrSubdBlockThrowInternalError(0x2000d);
  const int level = configuration->GetOrxLevel("");
  const int count = CountFamily(*wireEdges) + CountFamily(*extrapolationEdges);

  HashTableAssocList edgeVertices(count * 3 / 2 + 1), vertexEdges(count * 3 / 2 + 1);
  EnterFamily(*wireEdges, edgeVertices, vertexEdges);
  EnterFamily(*extrapolationEdges, edgeVertices, vertexEdges);

  if (level >= KyrOrxVersionLevel_SSBW_CompleteSelectionInsideWeb_NewVersion) {
    // The laid-down edges start with both codes of their wire; the propagation hands codes on
    // along the prolongations and stops where a wire (two labelled edges) meets them.
    HashTableAssocIntList assigned(count * 3 / 2 + 1);
    for (int i = 0; i < wireEdges->GetCount(); ++i) {
      const KyrSubdArrayVqEdgeP& group = *(*wireEdges)[i];
      for (int k = 0; k < group.GetCount(); ++k) {
        assigned.AddInt(group[k], 2 * i);
        assigned.AddInt(group[k], 2 * i + 1);
      }
    }
    PropagateUniqueLabels(configuration, &edgeVertices, vertexEdges, wireCodes, assigned);
    for (int i = 0; i < edgeVertices.Size(); ++i)
      if (!assigned.IsInside(edgeVertices.Get(i))) beyond.Insert(edgeVertices.Get(i));
    return;
  }

  KyrOrxHashTable selected;
  for (int i = 0; i < wireEdges->GetCount(); ++i) {
    const KyrSubdArrayVqEdgeP& group = *(*wireEdges)[i];
    for (int k = 0; k < group.GetCount(); ++k) selected.Insert(group[k]);
  }
  GrowSelectionByLabels(selected, edgeVertices, vertexEdges, wireCodes);
  for (int i = 0; i < edgeVertices.Size(); ++i)
    if (!selected.Locate(edgeVertices.Get(i))) beyond.Insert(edgeVertices.Get(i));
}
