// The journal of the vertices at the ends of projected or laid-down wires: each is reported as
// coming from the bordering cell or the projected cell it was laid on.

#include <algorithm>
#include <vector>

#include "KyrBody.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdArrayVqWireP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdReportProjections.h"
#include "KyrSubdSession.h"
#include "KyrTopJournalUtilities.h"
#include "KyrTopology.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

// Report writes items with this type and ReplaceOldItems compares GetType with it, so both must
// keep using one value or earlier items would no longer be recognised.
constexpr int kJournalCreation = 21;

// A missing object or journal item: the engine's internal error, from the source that this
// completion gives its refusals.
[[noreturn]] void Refuse(int line) {
  throw *KyrSubdInternalError(0x2000d).Setup("KyrSubdIntersect", line);
}

// Compares pointers and keeps first-seen order: a vertex that ends entry 0 and starts entry 1 is
// stored once, so the final loop handles it once.
void AddOnce(KyrSubdArrayVqVertexP& vertices, KyrVqVertex* vertex) {
  for (int i = 0; i < vertices.GetCount(); ++i)
    if (vertices[i] == vertex) return;
  vertices.Add(vertex);
}

// Writes one item with `vertex` as its single result. `sources` may be empty, as happens at older
// levels for a vertex without free edges; the item is written all the same.
void Report(KyrOrxJournalList* journal, const KyrListPtrKyrIOrxObject& sources,
            KyrVqVertex* vertex) {
  KyrListPtrKyrIOrxObject results;
  results.Append(vertex->GetInterface());
  journal->Report(kJournalCreation, sources, results, nullptr);
}

// The model edges of the free edges that hold `vertex`.
void AddFreeEdges(KyrListPtrKyrIOrxObject& sources, KyrVqVertex* vertex) {
  KyrSubdArrayBoundingEdgeP free;
  vertex->RetrieveFreeEdgesContainers(&free);
  for (int i = 0; i < free.GetCount(); ++i) {
    KyrSubdBoundingEdge* edge = free[i];
    KyrVqCell* model = edge ? edge->GetClass() : nullptr;
    if (model) sources.Append(model->GetInterface());
  }
}

// First pass: the bordering cell under the first intersection vertex of `vertex`; true when it
// was reported.
bool ReportBorderingCell(KyrOrxJournalList* journal, KyrVqVertex* vertex, KyrBody* body) {
  // The first occurrence that is an intersection vertex decides the answer: every path after the
  // cast returns, so later ones are not tried.
  KyrSubdArrayMemVertexP& occurrences = vertex->GetSubdVertices();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdVertex* occurrence = occurrences[i];
    if (!occurrence) Refuse(__LINE__);
    KyrSubdIntersectionVertex* iv = occurrence->CastToIntersectionVertex();
    if (!iv) continue;
    KyrListPtrKyrIOrxObject sources;
    KyrSubdEdge* edge = nullptr;
    KyrSubdOccurence* carrier = iv->GetSupportOccurence();
    // The carrier gives the bordering edge in two ways: a bounding vertex leads to it through
    // GetEdge, with the free edges around the intersection vertex's own model vertex added as
    // sources first, while an edge curve is itself the edge. Any other carrier leaves `edge` null.
    if (KyrSubdBoundingVertex* bounding = carrier ? carrier->CastToBoundingVertex() : nullptr) {
      KyrVqCell* cell = iv->GetClass();
      if (KyrVqVertex* model = cell ? cell->CastToVertex() : nullptr) AddFreeEdges(sources, model);
      edge = bounding->GetEdge();
    } else if (carrier && carrier->CastToEdgeCurve()) {
      edge = carrier->CastToEdge();
    }
    // Returning here, or at the bordering test below, drops the free edges already gathered in the
    // local `sources`, so a refused vertex leaves no partial item in the journal.
    if (!KyrSubdOccurence::IsLive(edge)) return false;
    KyrVqCell* cell = edge->GetClass();
    if (!cell || !KyrTopJournalUtilities::IsABordingTopology(
                     static_cast<KyrTopology*>(cell->GetInterface()), body))
      return false;
    sources.Append(cell->GetInterface());
    Report(journal, sources, vertex);
    return true;
  }
  return false;
}

// Second pass: the cells projected onto the vertex's laid-down intersection edges.
void ReportProjectedCells(KyrOrxJournalList* journal, KyrVqVertex* vertex) {
  // Writes one item per qualifying occurrence, so a vertex on two such edges gets two. Occurrences
  // that do not qualify are skipped, but a null occurrence or a null first record is an internal
  // error.
  KyrSubdArrayMemVertexP& occurrences = vertex->GetSubdVertices();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdVertex* occurrence = occurrences[i];
    if (!occurrence) Refuse(__LINE__);
    KyrSubdBoundingVertex* bounding = occurrence->CastToBoundingVertex();
    KyrSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
    if (!KyrSubdOccurence::IsLive(edge) || edge->IsIE() != KyrSubdBooleanTrue) continue;
    KyrSubdArrayProjectionDataP* records = edge->GetProjectionSources();
    if (!records || records->GetCount() == 0) continue;
    // Only the first record names the source; further records on the same edge add nothing.
    KyrSubdProjectionData* first = (*records)[0];
    if (!first) Refuse(__LINE__);
    KyrSubdOccurence* projected = first->GetConfusedEdge();
    if (!KyrSubdOccurence::IsLive(projected)) continue;
    // The source is the model cell of the projected edge's container, not that of the edge itself.
    KyrSubdOccurence* container = projected->GetContainer();
    KyrVqCell* cell = container ? container->GetClass() : nullptr;
    if (!cell) continue;
    KyrListPtrKyrIOrxObject sources;
    sources.Append(cell->GetInterface());
    Report(journal, sources, vertex);
  }
}

// Older levels: a held vertex that ends a projected wire was reported before the projection;
// its creation items give way to the ones this completion writes, and the vertex leaves the
// held array with the reference the array kept on it.
void ReplaceOldItems(KyrOrxJournalList* journal, KyrSubdArrayVqVertexP& held, KyrVqVertex* vertex) {
  for (int h = 0; h < held.GetCount(); ++h) {
    if (held[h] != vertex) continue;
    std::vector<KyrOrxJournalItem*> items;
    // A held vertex must already have at least one report; finding none is an internal error.
    if (journal->SearchReportsAbout(vertex->GetInterface(), &items) == 0) Refuse(__LINE__);
    // Items of other types about the vertex stay active.
    for (KyrOrxJournalItem* item : items)
      if (item->GetType() == kJournalCreation) item->SetActiveMode(0);
    held.RemoveByIndex(h);
    vertex->Release();
    return;
  }
}

}  // namespace

// Works in two phases: it first gathers the distinct end vertices, then reports them. `held` may
// be null and is used only below the journal level; the other arrays and the journal are required.
void KyrSubdSmartProjectJournal(KyrOrxJournalList* journal, KyrSubdArrayVqWireP* wires,
                                KyrSubdArrayArrayEdgePP* entries, KyrSubdArrayVqVertexP* starts,
                                KyrSubdArrayVqVertexP* ends, KyrSubdArrayVqVertexP* held,
                                KyrBody* body) {
  if (!journal || !wires || !entries || !starts || !ends) Refuse(__LINE__);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  if (!configuration) KyrSubdBlockThrowInternalError();
  const bool newer = configuration->GetOrxLevel("Orx_Versionning_SmartProject_Journal") >=
                     KyrOrxVersionLevel_SmartProject_Journal;

  KyrSubdArrayVqVertexP vertices;
  for (int i = 0; i < entries->GetCount(); ++i) {
    if (!(*entries)[i]) Refuse(__LINE__);
    for (KyrSubdArrayVqVertexP* side : {starts, ends}) {
      // `entries` sets the number of rounds and a shorter side array counts as having no vertex:
      // with 3 entries and 2 starts, round 2 takes only the end.
      KyrVqVertex* vertex = i < side->GetCount() ? (*side)[i] : nullptr;
      if (!vertex) continue;
      AddOnce(vertices, vertex);
      // Must run before the reporting loop, since afterwards it would also deactivate the items
      // that loop has just written.
      if (!newer && held) ReplaceOldItems(journal, *held, vertex);
    }
  }
  for (int w = 0; w < wires->GetCount(); ++w) {
    KyrVqWire* wire = (*wires)[w];
    if (!wire) Refuse(__LINE__);
    // A closed wire contributes no extremities. Vertices gathered here do not pass through
    // ReplaceOldItems.
    if (!wire->IsClosed()) wire->LogExtremityVertices(&vertices);
  }

  for (int v = 0; v < vertices.GetCount(); ++v) {
    KyrVqVertex* vertex = vertices[v];
    // Older levels write a single item from the free edges and log every vertex as immersed in a
    // face, without the two passes below.
    if (!newer) {
      KyrListPtrKyrIOrxObject sources;
      AddFreeEdges(sources, vertex);
      Report(journal, sources, vertex);
      vertex->LogExtremityVerticesImmersedInFace();
      continue;
    }
    const bool done = ReportBorderingCell(journal, vertex, body);
    // Runs whatever the first pass answered, so a vertex can receive items from both. Only the
    // first pass decides whether the immersed-in-face logging follows.
    ReportProjectedCells(journal, vertex);
    if (!done) vertex->LogExtremityVerticesImmersedInFace();
  }
}
