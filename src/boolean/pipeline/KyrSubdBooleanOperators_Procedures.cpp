// Small procedures of the boolean layer used by other subsystems: the first-level cells of a
// topology, the model cells that contain the cuttings of an edge or a vertex, and the transfer
// of warnings between operators.

#include <algorithm>

#include "KyrAdaptiveHashTable.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrExtTopOperator.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVertex.h"
#include "KyrTopOpInError.h"
#include "KyrTopOperator.h"
#include "KyrTopology.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"

namespace {

// Inserts into `cells` the cells of the top dimension of each domain of `topology`, going down
// through the volumes of its lumps.
void InsertFirstLevelCells(KyrAdaptiveHashTable& cells, KyrVqTopology* topology) {
  // A volume is a topology with domains of its own, which is what the recursion relies on. A lump
  // whose volume is bounded by a shell of six faces adds the six faces and not the volume. A null
  // topology counts as one without domains and adds nothing.
  KyrVqLocatedDomains* domains = topology ? topology->GetDomains() : nullptr;
  const int count = domains ? domains->Size() : 0;
  for (int i = 0; i < count; ++i) {
    KyrVqDomain* domain = (*domains)[i];
    // A null domain ends the work on this topology only: cells inserted before it stay in the
    // table, and a calling level goes on with its next cell.
    if (!domain) {
      KyrOrxnull(__FILE__, __LINE__);
      return;
    }
    const short dimension = domain->GetDimension();
    KyrListPtrKyrCell listed;
    // Each domain is asked for cells of its own dimension, so a topology that mixes shells and
    // wires gives faces from the former and edges from the latter.
    domain->GetAllCells(listed, dimension);
    for (int k = 1; k <= listed.Size(); ++k) {
      KyrCell* cell = listed[k];
      if (!cell) continue;
      if (dimension == 3)
        InsertFirstLevelCells(cells, KyrOrxTopologyImpl::GetImplementVqCell(cell));
      else
        cells.Insert(cell);
    }
  }
}

// Null both for a null operator and for one without an extensible operator, which the transfer
// below takes as nothing to do.
KyrExtTopOperator* ExtensionOf(KyrTopOperator* op) {
  return op ? op->GetTopExtensible(true) : nullptr;
}

}  // namespace

// Adds to what the table already holds; without an implementation the table is left as it was.
void KyrSubdBooleanOperators::RetrieveFirstLevelCellsNoVolumes(KyrAdaptiveHashTable& cells,
                                                               KyrTopology* object) {
  KyrVqTopology* vq = object ? KyrOrxTopologyImpl::GetImplementVqTopology(object) : nullptr;
  if (!vq) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  InsertFirstLevelCells(cells, vq);
}

// The search itself is done by the edge's implementation. When there is none, both collections are
// left untouched.
void KyrSubdBooleanOperators::RetrieveContainerFacesFromCuttingEdge(KyrEdge* edge,
                                                                    KyrListPtrKyrFace& faces,
                                                                    KyrRawCollint& sides) {
  KyrVqEdge* vq = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  if (!vq) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  vq->RetrieveContainerFacesFromIE(&faces, &sides);
}

// Gathers the cells containing the vertex's intersection occurrences. A null vertex is accepted
// silently, while a vertex without an implementation is signalled; the list is unchanged in both
// cases.
void KyrSubdBooleanOperators::RetrieveContainersFromCuttingVertex(KyrVertex* vertex,
                                                                  KyrListPtrKyrCell& cells) {
  if (!vertex) return;
  KyrVqVertex* vq = KyrOrxTopologyImpl::GetImplementVqVertex(vertex);
  if (!vq) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const KyrSubdArrayMemVertexP& engine = vq->GetSubdVertices();
  for (int i = 0; i < engine.GetCount(); ++i) {
    KyrSubdVertex* occurrence = engine[i];
    if (!occurrence) {
      KyrSubdInternalError error(0x2000d);
      error.SetSource(__FILE__, __LINE__);
      throw error;
    }
    if (occurrence->IsIV() != KyrSubdBooleanTrue) continue;
    KyrSubdOccurence* container = occurrence->GetContainer();
    if (KyrCell* cell = container ? container->GetClassItf() : nullptr) cells.Append(cell);
  }
  // Each container once, in the order first met.
  KyrListPtrKyrCell unique;
  // Cells that the caller had put in the list take part as well: F and G on entry, then G, H and H
  // found here, end as F, G, H.
  for (int i = 1; i <= cells.Size(); ++i)
    if (!unique.Locate(cells[i])) unique.Append(cells[i]);
  cells = unique;
}

// Moves the diagnoses rather than copying them: afterwards the source's warning is destroyed, so a
// pointer to it obtained earlier must not be used. Both operators are tested before anything is
// touched, so a missing target leaves the source's warning in place.
void KyrSubdBooleanOperators::TransferWarning(KyrExtTopOperator* from, KyrExtTopOperator* to) {
  if (!from || !to) return;
  KyrTopOpInError* warning = from->GetWarning();
  if (!warning) return;
  // This is a reference into the warning, so the loop must be finished before the flush below.
  const KyrListPtrKyrOrxDiagnosis& diagnoses = warning->GetDiagnosisList(0);
  for (int i = 1; i <= diagnoses.Size(); ++i) {
    KyrOrxDiagnosis* diagnosis = diagnoses[i];
    if (!diagnosis) continue;
    to->AppendWarning(diagnosis);
  }
  // The target took its own reference on each diagnosis; the source's go with its warning.
  warning->Flush();
  delete warning;
}

void KyrSubdBooleanOperators::TransferWarning(KyrExtTopOperator* from, KyrTopOperator* to) {
  TransferWarning(from, ExtensionOf(to));
}

// This form and its two neighbours only find the extensible operators and leave the work to the
// first one. If either side has none, no warning moves.
void KyrSubdBooleanOperators::TransferWarning(KyrTopOperator* from, KyrTopOperator* to) {
  TransferWarning(ExtensionOf(from), ExtensionOf(to));
}

void KyrSubdBooleanOperators::TransferWarning(KyrTopOperator* from, KyrExtTopOperator* to) {
  TransferWarning(ExtensionOf(from), to);
}

void KyrSubdBooleanOperators::TassTagsForWuz(KyrGeoFactory* factory, unsigned int limit) {
  if (!factory) return;
  KyrOrxContainer* container = factory->GetImplContainer();
  if (!container) return;
  // A limit of 0 compacts the tags whatever their number. Otherwise the limit is a threshold: with
  // 500, a container of 499 tags is left alone and one of 500 is compacted. The cast makes the
  // comparison unsigned on both sides.
  if (limit == 0 || static_cast<unsigned int>(container->GetTagCount()) >= limit)
    container->CompactTags();
}
