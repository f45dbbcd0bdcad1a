// Reports of a model vertex during a boolean: gathering of the intersection vertices found at
// it, multi-confusion passed on to its occurrences, and the small local repairs the edge and
// intersection code asks of it.

#include "KyrBody.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingVertexP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdArrayVqWireP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVertex_SubdWalk.h"

using KyrVqVertexSubdWalk::EdgeOf;
using KyrVqVertexSubdWalk::GeneralLevel;
using KyrVqVertexSubdWalk::Occurrence;
using KyrVqVertexSubdWalk::RequiredParameters;

// Shells (or, in a compatible operation, wires) are collected with the first intersection vertex
// lying on the vertex there; two or more of them make the classes of those vertices one.
void KyrVqVertex::NonManifoldReport() {
  KyrSubdParameters* parameters = RequiredParameters();
  const KyrSubdOperation operation = parameters->_OperationType;
  const int level = GeneralLevel(parameters);
  // The two lists stay disjoint in role but share `found`: each shell or wire added puts exactly
  // one intersection vertex there. The sum of their counts is therefore the size of `found`, and
  // one shell plus one wire is enough to reach the two needed below.
  KyrSubdArrayVqShellP shells;
  KyrSubdArrayVqWireP wires;
  KyrSubdArrayIntersectionVertexP found;
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdBoundingVertex* bounding = Occurrence(subdVertices_, i)->CastToBoundingVertex();
    if (!bounding) continue;
    if (!KyrSubdOccurence::IsLive(bounding)) KyrSubdBlockThrowInternalError();
    KyrSubdEdge* edge = bounding->GetEdge();
    if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
    KyrVqShell* first = nullptr;
    KyrVqShell* second = nullptr;
    edge->RetrieveShells(first, second);
    // Only an edge that answers exactly one shell counts here. With none or two, the edge is
    // looked at for its wire in a compatible operation and passed over in any other. For edges
    // answering (S1, null), (null, S1) and (S2, null), the shells kept are S1 and S2, so two
    // vertices are compared.
    if ((first != nullptr) != (second != nullptr)) {
      KyrVqShell* shell = first ? first : second;
      if (shells.Find(shell) >= 0) continue;
      // The shell is recorded only together with an intersection vertex. When this occurrence has
      // none, a later edge of the same shell can still supply it.
      if (KyrSubdIntersectionVertex* iv = bounding->GetFirstOfClass()) {
        shells.Add(shell);
        found.Add(iv);
      }
    } else if (operation == KyrSubdOperationCompatible) {
      KyrVqWire* wire = edge->ReturnWire();
      if (!wire || wires.Find(wire) >= 0) continue;
      if (KyrSubdIntersectionVertex* iv = bounding->GetFirstOfClass()) {
        wires.Add(wire);
        found.Add(iv);
      }
    }
  }
  if (shells.GetCount() + wires.GetCount() < 2) return;

  KyrVqCell* target = found[0]->GetClass();
  if (!target) KyrSubdBlockThrowInternalError();
  for (int i = 1; i < found.GetCount(); ++i) {
    // The class is read again on each turn, after the earlier merges, and a vertex already in
    // `target` is left alone so that the class is not merged with itself.
    KyrVqCell* cell = found[i]->GetClass();
    if (!cell) KyrSubdBlockThrowInternalError();
    if (cell != target) target->Merge(cell, nullptr);
  }
  // Below this level the report ends with the merge, and the intersection vertices stay on the
  // supports they had.
  if (level < KyrOrxVersionLevel_VertexNonManifoldReport_StretchCuttings) return;
  KyrVqVertex* merged = target->CastToVertex();
  if (!merged) return;
  // The walk is over the occurrences of the merged class, which need not be this vertex, while the
  // edge ends looked for below must belong to this vertex.
  KyrSubdArrayMemVertexP& around = merged->GetSubdVertices();
  for (int i = 0; i < around.GetCount(); ++i) {
    KyrSubdIntersectionVertex* iv = Occurrence(around, i)->CastToIntersectionVertex();
    KyrSubdOccurence* support = iv ? iv->GetSupportOccurence() : nullptr;
    KyrSubdEdge* edge = support ? support->CastToEdge() : nullptr;
    if (!edge || edge->IsEC() != KyrSubdBooleanTrue) continue;
    KyrSubdBoundingVertex* end = nullptr;
    // The start is tried first, so an edge curve with both ends on this vertex has its
    // intersection vertex moved to the start.
    if (edge->GetStart() && edge->GetStart()->GetClass() == this)
      end = edge->GetStart();
    else if (edge->GetEnd() && edge->GetEnd()->GetClass() == this)
      end = edge->GetEnd();
    if (end) iv->MoveOn(end, 1, 1);
  }
}

// Treats each pair of adjacent bounding vertices at this vertex once, marks what lies around it as
// touched and unifies its intersection vertices. The first survivor fixes the class and the report
// ring that later survivors join. An edge without a loop raises the internal error, so the method
// is for vertices whose edges bound faces.
void KyrVqVertex::ReportOnVertex() {
  KyrSubdArrayBoundingVertexP processed;
  KyrVqCell* target = nullptr;
  KyrSubdIntersectionVertex* first = nullptr;
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdBoundingVertex* bounding = Occurrence(subdVertices_, i)->CastToBoundingVertex();
    if (!bounding) continue;
    if (!KyrSubdOccurence::IsLive(bounding)) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* adjacent = bounding->GetAdjacentVertex();
    if (!KyrSubdOccurence::IsLive(adjacent)) KyrSubdBlockThrowInternalError();
    // `processed` holds the occurrences already treated, and the test asks for the adjacent one.
    // If b1 and b2 are adjacent to each other, treating b1 makes b2 skip, and the pair is unified
    // once.
    if (processed.Find(adjacent) >= 0) continue;
    KyrSubdEdge* edge = bounding->GetEdge();
    if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
    KyrVqLoop* loop = edge->RetrieveLoop();
    if (!loop) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingFace* face = loop->RetrieveFace();
    if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError();
    KyrVqEdge* edgeClass = edge->GetVqEdge();
    KyrSubdEdge* adjacentEdge = adjacent->GetEdge();
    KyrVqEdge* adjacentClass = adjacentEdge ? adjacentEdge->GetVqEdge() : nullptr;
    if (!edgeClass || !adjacentClass) KyrSubdBlockThrowInternalError();
    // The marks are set before the unification, so the loop, both model edges and the face's
    // shells count as touched even when no intersection vertex survives.
    loop->SetTouched(true);
    edgeClass->SetTouched(true);
    adjacentClass->SetTouched(true);
    face->SetShellsTouched(KyrSubdBooleanTrue);
    KyrSubdIntersectionVertex* survivor = bounding->UnifyIntersectionVertices();
    processed.Add(bounding);
    if (!survivor) continue;
    KyrVqCell* cell = survivor->GetClass();
    if (!cell) KyrSubdBlockThrowInternalError();
    if (!first) {
      first = survivor;
      target = cell;
      continue;
    }
    // The rings are joined for every later survivor, also when its class is already `target`; only
    // the class merge depends on the classes being different.
    survivor->MergeReportRings(first);
    if (cell != target) target->Merge(cell, nullptr);
  }
}

// Sets the multi-confusion state on every intersection vertex of this vertex; a free one also
// passes it to its face. A dead occurrence raises the internal error here, whereas
// PropagateMultiConfusedOnTwin skips it.
void KyrVqVertex::PropagateMultiConfusedOnCutting(KyrSubdBoolean state) {
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdIntersectionVertex* iv = Occurrence(subdVertices_, i)->CastToIntersectionVertex();
    if (!iv) continue;
    if (!KyrSubdOccurence::IsLive(iv)) KyrSubdBlockThrowInternalError();
    iv->SetMultiConfused(state);
    if (iv->IsFree() != KyrSubdBooleanTrue) continue;
    KyrSubdBoundingFace* face = iv->RetrieveFace();
    if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError();
    // The engine's TRUE is 1 and its FALSE is -1, so the face receives a signed step rather than 1
    // or 0. For the same reason these tri-states are compared by name: a plain test would take
    // FALSE as true.
    face->UpdateFlattened(static_cast<short>(state));
  }
}

void KyrVqVertex::PropagateMultiConfusedOnTwin(KyrSubdBoolean state) {
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdBoundingVertex* bounding = Occurrence(subdVertices_, i)->CastToBoundingVertex();
    if (!bounding || !KyrSubdOccurence::IsLive(bounding)) continue;
    // The record lives in the twin data, which is made on demand, also when `state` is FALSE. It
    // is written before the edge is examined, so bounding vertices on edges that are not edge
    // curves get it too; only the face update is limited to edge curves.
    if (!bounding->GetTwinData()) bounding->CreateTwinData();
    bounding->GetTwinData()->SetMultiConfusedRecord(static_cast<int>(state));
    KyrSubdEdge* edge = bounding->GetEdge();
    if (!edge || edge->IsEC() != KyrSubdBooleanTrue) continue;
    if (KyrSubdBoundingFace* face = edge->RetrieveFace())
      face->UpdateFlattened(static_cast<short>(state));
  }
}

// Gives `other` to the ends, at this vertex, of the edge curves whose model edge is not yet among
// the incident cutting edges, then marks the edge, its domain and its shells for the later steps.
void KyrVqVertex::CreateCuttingOnIncidentEdgeCurves(KyrVqVertex* other) {
  if (!other) KyrSubdBlockThrowInternalError();
  KyrSubdArrayVqEdgeP cutting;
  // The cutting edges are gathered once before the walk, so what the loop creates does not change
  // which edges it leaves out.
  RetrieveIncidentCuttingEdges(&cutting);
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdVertex* occurrence = Occurrence(subdVertices_, i);
    KyrSubdEdge* edge = EdgeOf(occurrence);
    if (!edge || edge->IsEC() != KyrSubdBooleanTrue) continue;
    KyrVqEdge* model = edge->GetVqEdge();
    if (!model) KyrSubdBlockThrowInternalError();
    if (cutting.Find(model) >= 0) continue;
    KyrSubdBoundingVertex* bounding = occurrence->CastToBoundingVertex();
    if (!bounding) KyrSubdBlockThrowInternalError();
    bounding->CreateModelVertex(other);
    model->SetReportDone(-1);  // the three report marks, bits 3 to 5, set together
    KyrVqEdgeDomain* domain = edge->RetrieveEdgeDomain();
    if (!domain) KyrSubdBlockThrowInternalError();
    domain->SetTouched(true);
    KyrVqShell* first = nullptr;
    KyrVqShell* second = nullptr;
    edge->RetrieveShells(first, second);
    if (first) first->SetTouched(true);
    if (second) second->SetTouched(true);
  }
}

void KyrVqVertex::DuplicateLyingIVs(KyrVqVertex* other, KyrSubdArrayIntersectionVertexP* pairs) {
  if (!other || !pairs) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = RequiredParameters();
  KyrVqShell* working = nullptr;
  KyrVqShell* second = nullptr;
  // The work is tied to one shell: the single one the parameters name, or the current shell when
  // they name none. A second shell, or no shell at all, raises the internal error.
  parameters->GetSingleInterTopoShells(working, second);
  if (!working) working = parameters->_CurrentShell;
  if (!working || second) KyrSubdBlockThrowInternalError();
  const KyrSubdOperation operation = parameters->_OperationType;
  const bool everyDimension = operation == KyrSubdOperationCompatible ||
                              operation == KyrSubdOperationCheckAutoIntersection;
  // The copies join `other`'s occurrences, never this walk: count the originals first.
  const int count = subdVertices_.GetCount();
  for (int i = 0; i < count && i < subdVertices_.GetCount(); ++i) {
    KyrSubdIntersectionVertex* iv = Occurrence(subdVertices_, i)->CastToIntersectionVertex();
    if (!iv) continue;
    if (!KyrSubdOccurence::IsLive(iv)) KyrSubdBlockThrowInternalError();
    const int dimension = iv->GetContainerDimension();
    // Outside the compatible and self-intersection operations only containers of dimension 0 or 1
    // are copied. Dimension 2 is passed over and 3 raises the internal error; in those two
    // operations every dimension goes on.
    if (!everyDimension && dimension > 1) {
      if (dimension != 2) KyrSubdBlockThrowInternalError();
      continue;
    }
    if (iv->HasConfusionLimit() == KyrSubdBooleanTrue) continue;
    // `pairs` may already hold entries from an earlier call. A vertex found there, as original or
    // as copy, is not duplicated again, and finding one whose support has no shell raises the
    // internal error.
    const int index = pairs->Find(iv);
    KyrSubdOccurence* support = iv->GetSupportOccurence();
    if (!KyrSubdOccurence::IsLive(support)) KyrSubdBlockThrowInternalError();
    KyrVqShell* shell = support->RetrieveShell();
    if (!shell) {
      if (index >= 0) KyrSubdBlockThrowInternalError();
      continue;
    }
    if (shell != working || index >= 0) continue;
    // The copy rests on `other`, at the same point and on the same carrier.
    KyrSubdIntersectionVertex* copy = iv->DuplicateOnReference(other);
    // The original goes in just before its copy, an order that readers of the list as (old, copy)
    // pairs depend on.
    pairs->Add(iv);
    pairs->Add(copy);
  }
}

// Marks as multi-confused the intersection vertices of this vertex carried by edge curves of
// `face`, and reports each one newly marked to the face.
void KyrVqVertex::FlattenFace(KyrVqFace* face) {
  if (!face) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdIntersectionVertex* iv = Occurrence(subdVertices_, i)->CastToIntersectionVertex();
    if (!iv || !KyrSubdOccurence::IsLive(iv) || iv->GetContainerDimension() > 1) continue;
    KyrSubdEdge* carrier = iv->GetCarrier();
    if (!KyrSubdOccurence::IsLive(carrier)) KyrSubdBlockThrowInternalError();
    if (carrier->IsEC() != KyrSubdBooleanTrue) continue;
    KyrSubdBoundingFace* carrierFace = carrier->RetrieveFace();
    if (!carrierFace) continue;
    KyrVqCell* cell = carrierFace->GetClass();
    if (!cell) KyrSubdBlockThrowInternalError();
    // Only a state of exactly FALSE goes on, so a vertex already marked does not send its face
    // another flattening step.
    if (cell != face || iv->GetMultiConfused() != KyrSubdBooleanFalse) continue;
    iv->PropagateMultiConfused(KyrSubdBooleanTrue);
    carrierFace->UpdateFlattened(1);
  }
}

// Touches, for the session's container body, the frozen model edges of the edge curves that end at
// this vertex. The body is required even when there is nothing to touch.
void KyrVqVertex::TouchAround() {
  KyrVqBody* container = RequiredParameters()->_ContainerBody;
  if (!container) KyrSubdBlockThrowInternalError();
  auto* body = static_cast<KyrBody*>(container->GetInterface());
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdEdge* edge = EdgeOf(Occurrence(subdVertices_, i));
    if (!edge || edge->IsEC() != KyrSubdBooleanTrue) continue;
    KyrVqEdge* model = edge->GetVqEdge();
    if (!model) KyrSubdBlockThrowInternalError();
    // An edge that is not frozen is left as it is; only a frozen one needs the body.
    if (model->IsFrozen()) model->Touch(body);
  }
}
