// The cleaners that take the engine's data off the bodies a boolean worked on, and the two
// cleaning steps the topology intersection runs on its results.

#include "KyrSubdBooleanCleaner.h"

#include "KyrBody.h"
#include "KyrBooleanArtifactsCleaner.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrNewHashTable2Entries.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdCompositeVolume.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdVertex.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOperator.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

namespace {

constexpr const char* kCleanerName = "KyrSubdBooleanCleaner";
constexpr const char* kCellCleanerName = "KyrSubdCleanIsoAndLowerDimContents";

// A platform error met while one body or one cell is cleaned is dropped so that the others are
// cleaned too; the error of an owed member goes on.
void FlushUnlessOwed(KyrError& error) {
  if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
  error.Flush();
}

// The topological data the completions are made with: the operator's, else a copy of `data`,
// else empty.
KyrTopData MakeCompletionData(KyrTopOperator* op, const KyrTopData* data) {
  KyrTopData result;
  if (op)
    op->GetTopData(result);
  else if (data)
    result = *data;
  return result;
}

// Makes the body's upward links its own when they are another body's.
void OwnUpwardLinks(KyrVqBody* body) {
  if (body->GetUpwardLinksBody() != body) body->EnsureInverseCache(body, kCellCleanerName, 1);
}

// Marks the model edge of every bounding edge of `loop` reported (report-done state -1).
void MarkLoopEdgesReported(KyrVqLoop* loop) {
  KyrSubdBoundingEdge* first = loop->GetFirstEdgeNoExpand();
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    if (KyrVqEdge* modelEdge = edge->GetVqEdge()) modelEdge->SetReportDone(-1);
    edge = edge->GetNextInEdgeDomainBis();
    if (edge == first) break;
  }
}

// The engine face of a face loses its link to a shared skin, and its loops their gap edges and
// marks; the engine face stands for the face's occurrences.
void CleanFaceSurface(KyrSubdFaceSurface* face, KyrSubdArrayOccurenceP& occurrences) {
  face->SetShared(nullptr);
  face->SetOriVsShared(KyrSubdBooleanUnset);
  occurrences.Add(face);
  KyrVqLocatedDomains* domains = face->GetDomains();
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = (*domains)[i];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop) continue;
    loop->Dishermetise();
    loop->SetTouched(false);
    if (loop->IsCompactFirstEdge()) loop->ExpandDefinition();
    MarkLoopEdgesReported(loop);
  }
}

// Every domain of a volume is unmarked; a shell bound to a composite shell has it dissolved and
// deleted. The composite volume that holds such a composite shell goes first: it only refers to
// its composite shells, and nothing else would free it once they are gone.
void CleanVolumeDomains(KyrVqVolume* volume) {
  KyrVqLocatedDomains* domains = volume->GetDomains();
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = (*domains)[i];
    if (!domain || !domain->IsDomain()) continue;
    domain->SetTouched(false);
    KyrVqShell* shell = domain->CastToShell();
    if (KyrSubdCompositeShell* composite = shell ? shell->GetComposite() : nullptr) {
      // Its isolation unbinds every composite shell of it: the later shells find none.
      if (KyrSubdCompositeVolume* owner = composite->GetVolume()) {
        owner->Isolate();
        delete owner;
      }
      composite->DissolveOnSide(KyrSubdBooleanFalse, nullptr, nullptr, nullptr, -1);
      delete composite;
    }
  }
}

// The contents of one body cleaned, a platform error flushed.
void CleanContentsGuarded(KyrVqBody* body) {
  if (!body) return;
  try {
    KyrSubdBooleanOperators::SubdCleanBodyContents(body, 0);
  } catch (KyrError& error) {
    FlushUnlessOwed(error);
  }
}

}  // namespace

void KyrSubdBooleanCleaner(const KyrListPtrKyrBody& bodies, KyrTopOperator* op,
                           const KyrTopData* data) {
  if (bodies.Size() == 0) return;
  try {
    for (int i = 1; i <= bodies.Size(); ++i) {
      KyrVqBody* body = bodies[i] ? KyrOrxTopologyImpl::GetImplementVqBody(bodies[i]) : nullptr;
      if (!body) continue;
      KyrSubdBooleanOperators::SubdCleanBodyContents(body, 0);
      KyrSubdBooleanOperators::CancelCompositesOfBody(body);
    }
  } catch (KyrError& error) {
    FlushUnlessOwed(error);
  }
  const KyrTopData completion = MakeCompletionData(op, data);
  for (int i = 1; i <= bodies.Size(); ++i) {
    KyrVqBody* body = bodies[i] ? KyrOrxTopologyImpl::GetImplementVqBody(bodies[i]) : nullptr;
    if (body) body->Completed(0, kCleanerName, &completion);
  }
}

void KyrSubdBooleanCleaner(KyrVqBody* a, KyrVqBody* b, int completeB, KyrTopOperator* op,
                           const KyrTopData* data, int completeA) {
  if (!a && !b) return;
  if (a == b) b = nullptr;
  // The body that alone will be completed is cleaned last.
  if (completeA != 0 && completeB == 0) {
    CleanContentsGuarded(b);
    CleanContentsGuarded(a);
  } else {
    CleanContentsGuarded(a);
    CleanContentsGuarded(b);
  }
  const KyrTopData completion = MakeCompletionData(op, data);
  if (a && completeA != 0) a->Completed(0, kCleanerName, &completion);
  if (b && completeB != 0) b->Completed(0, kCleanerName, &completion);
}

void KyrSubdBooleanOperators::SubdCleanBodyContents(KyrVqBody* body, int withoutInactivate) {
  if (!body) return;
  if (withoutInactivate == 0) OwnUpwardLinks(body);
  KyrVqLocatedDomains* domains = body->GetDomains();
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = (*domains)[i];
    if (domain)
      domain->SetTouched(false);
    else
      KyrOrxnull(__FILE__, __LINE__);
  }
  KyrListPtrKyrCell cells(100);
  body->GetAllCells(cells, -1);
  for (int i = 1; i <= cells.Size(); ++i) {
    try {
      KyrSubdCleanIsoAndLowerDimContents(KyrOrxTopologyImpl::GetImplementVqCell(cells[i]));
    } catch (KyrError& error) {
      FlushUnlessOwed(error);
    }
  }
  if (withoutInactivate == 0) {
    body->Inactivate(1);
    OwnUpwardLinks(body);
  }
}

void KyrSubdCleanIsoAndLowerDimContents(KyrVqCell* cell) {
  if (!cell) return;
  cell->SetTouched(false);
  // The cell's own occurrences: the engine edges of an edge, the engine vertices of a vertex.
  KyrSubdArrayOccurenceP occurrences;
  if (KyrVqEdge* edge = cell->CastToEdge()) {
    KyrSubdArrayMemEdgeP& own = edge->GetOccurences();
    for (int i = 0; i < own.GetCount(); ++i) occurrences.Add(own[i]);
  } else if (KyrVqVertex* vertex = cell->CastToVertex()) {
    KyrSubdArrayMemVertexP& own = vertex->GetSubdVertices();
    for (int i = 0; i < own.GetCount(); ++i) occurrences.Add(own[i]);
  } else if (KyrVqFace* face = cell->CastToFace()) {
    if (KyrSubdFaceSurface* surface = face->GetSubdFace()) CleanFaceSurface(surface, occurrences);
  } else if (KyrVqVolume* volume = cell->CastToVolume()) {
    CleanVolumeDomains(volume);
  }
  KyrSubdBooleanOperators::CleanEngineDataOfCells(occurrences, 1);
  if (KyrVqVertex* vertex = cell->CastToVertex()) vertex->KyrSubdBooleanCleaner();
}

void KyrSubdBooleanOperators::CleanAfterIntersection(KyrSubdArrayOccurenceP* occurrences,
                                                     KyrGeoFactory* factory,
                                                     KyrSoftwareConfiguration* configuration) {
  if (!factory || !configuration) KyrSubdBlockThrowInternalError();
  const int level = configuration->GetOrxLevel("");
  // The pairs of cutting vertices move onto the extremities of their edge curves.
  KyrNewHashTable2Entries* pairs = CreateCuttingVertexPairsTable(occurrences, configuration);
  if (!pairs) KyrSubdBlockThrowInternalError();
  try {
    MovePairedIVsOnEdgeCurveExtremities(*pairs);
  } catch (...) {
    delete pairs;
    throw;
  }
  delete pairs;
  if (occurrences) ExamineConfusedFaces(*occurrences);
  if (level >= KyrOrxVersionLevel_InterTopo_RemoveDegeneratedConfusedFaces)
    if (occurrences) EraseDegeneratedConfusedFaces(*occurrences);
  if (level >= KyrOrxVersionLevel_Boolean_ArtifactsCleaner && occurrences)
    KyrBooleanArtifactsCleaner::Run(*occurrences, factory, configuration);
}

void KyrSubdBooleanOperators::RemoveClosedIntersectionEdges(KyrSubdArrayOccurenceP& occurrences) {
  KyrSubdArrayOccurenceP found;  // each engine edge once, in the order it was found
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdOccurence* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
    if (!occurrence->CastToIntersectionEdge()) continue;
    KyrVqEdge* edge = occurrence->CastToEdge()->GetVqEdge();
    if (!edge || edge->IsFrozen()) continue;
    KyrVqVertex* start = nullptr;
    KyrVqVertex* end = nullptr;
    edge->GetVerticesImpl(&start, &end);
    if (!start || start != end || start->IsFrozen()) continue;
    KyrSubdArrayMemEdgeP& pieces = edge->GetOccurences();
    for (int j = 0; j < pieces.GetCount(); ++j) {
      if (!pieces[j]) KyrSubdBlockThrowInternalError(0x2000d);
      if (found.Find(pieces[j]) < 0) found.Add(pieces[j]);
    }
  }
  for (int i = 0; i < found.GetCount(); ++i) {
    KyrSubdOccurence* piece = found[i];
    if (!piece || piece->GetCollectorMark() == 1) continue;
    // The destruction takes the piece's twin with it; without a collector both are deleted at
    // once, so neither may be read again, here or by the garbage clean-up below.
    KyrSubdEdge* asEdge = piece->CastToEdge();
    KyrSubdOccurence* twin = asEdge ? asEdge->GetInter() : nullptr;
    piece->Destroy(nullptr);
    KyrSubdOccurence* handed = piece;
    if (KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(handed) != KyrSubdBooleanTrue)
      continue;
    for (KyrSubdOccurence* gone : {piece, twin}) {
      if (!gone) continue;
      for (int k = 0; k < occurrences.GetCount(); ++k)
        if (occurrences[k] == gone) occurrences[k] = nullptr;
      for (int k = i + 1; k < found.GetCount(); ++k)
        if (found[k] == gone) found[k] = nullptr;
    }
  }
  occurrences.CleanGarbage();
}

void KyrSubdBooleanOperators::TraceCaseNotSupported(KyrVqBody* body) {
  if (!body) KyrSubdBlockThrowInternalError();
  if (body->GetUpwardLinksBody()) return;
  KyrOrxOutput::GetErr() << "******* ERROR in Boolean Operation : case is not supported yet"
                         << "\n";
}
