// The scar of a skin: its building from the cut edges of a face, its take-over when two skins
// become one, the twins of a doubled scar, and the collections of edges and faces that the
// later stages read.

#include <algorithm>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrFatEdgeFixed.h"
#include "KyrOrxFatal.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCutting.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSkinLoopWalk.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrSubdUpperDimContainer.h"
#include "KyrVqBody.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

// The edge curve that `edge` is; anything else raises 0x2000d.
KyrSubdEdgeCurve* EdgeCurveOf(KyrSubdOccurence* edge) {
  KyrSubdEdgeCurve* curve = edge ? edge->CastToEdgeCurve() : nullptr;
  if (!KyrSubdOccurence::IsLive(curve)) KyrSubdBlockThrowInternalError(0x2000d);
  return curve;
}

// The number of edge curves among the subdivision edges of `model`.
int EdgeCurveCount(KyrVqEdge* model) {
  // The count is per model edge, not per face: a model edge with three occurrences, two of them
  // edge curves, gives 2. Other kinds of occurrence are passed over, while an empty slot raises.
  int count = 0;
  KyrSubdArrayMemEdgeP& occurrences = model->GetOccurences();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
    if (occurrence->CastToEdgeCurve()) ++count;
  }
  return count;
}

}  // namespace

// Walks the edges of the face and sorts them by model edge. Those on a cut edge join the scar. The
// others only matter when _AddEdgToSimplify already lists a curve on the same model edge, which is
// then replaced by the edge of this face. The cut edges must be edge curves with twin data before
// the call.
void KyrSubdIntersectionSkin::BuildScarFromFace(KyrSubdBoundingFace* face,
                                                KyrSubdArrayVqEdgeP* cutEdges) {
  if (!IsLive(face) || !cutEdges) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdSkinLoopWalk::EachEdge(face, false, [&](KyrSubdBoundingEdge* edge) {
    KyrVqEdge* model = edge->GetVqEdge();
    if (cutEdges->Find(model) >= 0) {
      KyrSubdEdgeCurve* curve = EdgeCurveOf(edge);
      if (!curve->GetTwinData()) KyrSubdBlockThrowInternalError(0x2000d);
      // Membership is held in three places that must agree: the scar array, the edge's own record
      // of scars and its shared skin. AbsorbScar moves an edge by changing the same three.
      _Scar.Add(curve);
      curve->PutInScarIS(this);
      curve->SetShared(this);
      return;
    }
    if (!_AddEdgToSimplify) return;
    bool replaced = false;
    // Runs from the end because entries are removed on the way. With A, B and C listed and both A
    // and C on this model edge, C goes at i = 2, B stays, A goes at i = 0, and the face's own edge
    // is then added once.
    for (int i = _AddEdgToSimplify->GetCount() - 1; i >= 0; --i) {
      KyrSubdEdgeCurve* listed = (*_AddEdgToSimplify)[i];
      if (!listed) KyrSubdBlockThrowInternalError(0x2000d);
      if (listed->GetVqEdge() != model) continue;
      _AddEdgToSimplify->RemoveByIndex(i);
      replaced = true;
    }
    // An edge whose model edge was not listed is left out, so this walk replaces entries but never
    // brings a new model edge into the list.
    if (replaced) _AddEdgToSimplify->FindOrAdd(EdgeCurveOf(edge));
  });
}

// Takes over the scar of another live skin. An edge without a twin stays on the outline and moves
// to this scar; for an edge with a twin the twin is noted in _AddEdgToSimplify instead. If the
// other scar has four edges and two of them have unlisted twins, two edges move here and two twins
// are listed. The shared faces of the other skin are not transferred here.
void KyrSubdIntersectionSkin::AbsorbScar(KyrSubdIntersectionSkin* other) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError(0x2000d);
  if (other->_PropagPosiVs3DDisco == KyrSubdPositionBoundary) {
    for (int i = 0; i < other->_SharedFaces.GetCount(); ++i) {
      KyrSubdBoundingFace* face = other->_SharedFaces[i];
      if (!face) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdOccurence* confused = face->GetConfusedFace();
      if (!IsLive(confused)) KyrSubdBlockThrowInternalError(0x2000d);
      // The container is read before Isolate, while the confused face is still attached to it,
      // because its touched state has to be reset as well.
      KyrSubdOccurence* container = confused->GetContainer();
      if (container && IsSubdTypeOf(container->GetSubdType(), kFaceType))
        static_cast<KyrSubdFace*>(container)->UpdateTouched(KyrSubdBooleanFalse);
      confused->Isolate();
      AddInGlobalGarbageCollectorOrDelete(confused);
    }
  }
  KyrSubdArrayEdgeCurveP& scar = other->_Scar;
  // Backwards, since entries are removed from the array being walked.
  for (int i = scar.GetCount() - 1; i >= 0; --i) {
    KyrSubdEdgeCurve* edge = scar[i];
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdEdgeCurve* twin = edge->GetTwin(KyrSubdBooleanTrue);
    if (!twin) {
      scar.RemoveByIndex(i);
      edge->TakeOffScarIS(other);
      _Scar.Add(edge);
      edge->PutInScarIS(this);
      edge->SetShared(this);
      continue;
    }
    KyrSubdCuttingCleanEdge(edge->GetVqEdge(), 0);
    for (KyrSubdBoundingVertex* end : {edge->GetStart(), edge->GetEnd()}) {
      KyrVqVertex* vertex = end ? end->GetVqVertex() : nullptr;
      if (!vertex) KyrSubdBlockThrowInternalError(0x2000d);
      // The cuttings of an end vertex are cleaned only when their update returns 0; with another
      // result they are kept.
      if (KyrSubdCuttingUpdateCellCuttings(vertex) == 0) KyrSubdCuttingCleanVertex(vertex, 0);
    }
    if (!_AddEdgToSimplify) _AddEdgToSimplify = new KyrSubdArrayEdgeCurveP(4);
    if (_AddEdgToSimplify->Find(twin) >= 0) continue;
    _AddEdgToSimplify->Add(twin);
    scar.RemoveByIndex(i);
    edge->TakeOffScarIS(other);
    edge->SetShared(nullptr);
  }
}

// When two scar edges lie on the same model edge and both have twins, the twins are linked to each
// other. With a scar a, b, c where a and c share a model edge, the twin of a is linked to the twin
// of c, and b is untouched.
void KyrSubdIntersectionSkin::RelinkTwinsOfDoubledScars() {
  for (int i = 0; i < _Scar.GetCount(); ++i) {
    KyrSubdEdgeCurve* edge = _Scar[i];
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdEdgeCurve* twin = edge->GetTwin(KyrSubdBooleanTrue);
    if (!twin) continue;
    if (!edge->GetVqEdge()) KyrSubdBlockThrowInternalError(0x2000d);
    for (int j = i + 1; j < _Scar.GetCount(); ++j) {
      KyrSubdEdgeCurve* later = _Scar[j];
      if (!later) KyrSubdBlockThrowInternalError(0x2000d);
      if (!later->GetVqEdge()) KyrSubdBlockThrowInternalError(0x2000d);
      if (later->GetVqEdge() != edge->GetVqEdge()) continue;
      if (KyrSubdEdgeCurve* laterTwin = later->GetTwin(KyrSubdBooleanTrue))
        twin->LinkTwin(laterTwin);
      // The search ends at the next scar edge on the same model edge, whether or not that one has
      // a twin.
      break;
    }
  }
}

// Marks both sides of each crossing: this skin and its scar edge, and the adjacent edge in the
// shell with its skin. This skin is marked even if no scar edge has a neighbour there. A neighbour
// must belong to a live skin, otherwise the call raises.
void KyrSubdIntersectionSkin::MarkToSimplifyAcrossScar(KyrVqShell* shell) {
  _ToSimplify = KyrSubdBooleanTrue;
  for (int i = 0; i < _Scar.GetCount(); ++i) {
    KyrSubdEdgeCurve* edge = _Scar[i];
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdEdge* across = edge->GetAdjacentEdge(shell, 1);
    if (!across) continue;
    KyrSubdIntersectionSkin* skin = across->RetrieveShared();
    if (!IsLive(skin)) KyrSubdBlockThrowInternalError(0x2000d);
    skin->_ToSimplify = KyrSubdBooleanTrue;
    edge->SetToSimplify(KyrSubdBooleanTrue);
    across->SetToSimplify(KyrSubdBooleanTrue);
  }
}

void KyrSubdIntersectionSkin::CollectBoundaryEdgeCurves(KyrSubdArrayEdgeP& edges) {
  for (int i = 0; i < _SharedFaces.GetCount(); ++i) {
    KyrSubdBoundingFace* face = _SharedFaces[i];
    if (!face) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdSkinLoopWalk::EachEdge(face, true, [&](KyrSubdBoundingEdge* edge) {
      KyrVqEdge* model = edge->GetVqEdge();
      if (!model) KyrSubdBlockThrowInternalError(0x2000d);
      // Exactly one edge curve on the model edge is wanted; with two, as where two curves meet on
      // it, the edge is left out.
      if (EdgeCurveCount(model) != 1) return;
      // The single curve counted above may be another occurrence of the model edge, so this edge
      // can still fail the cast.
      KyrSubdEdgeCurve* curve = edge->CastToEdgeCurve();
      if (!curve || _Scar.Find(curve) >= 0) return;
      edges.Add(curve);
    });
  }
}

// Gives one edge per model edge over all faces. Two four-sided faces with one common edge yield
// seven edges, less those in skipped, and the common edge is represented by the face walked first.
// A skin with a single face returns at once and leaves the result as it was.
void KyrSubdIntersectionSkin::CollectLoopEdges(KyrSubdArrayVqEdgeP& skipped,
                                               KyrSubdArrayEdgeP& edges) {
  if (_SharedFaces.GetCount() == 1) return;
  KyrSubdArrayVqEdgeP collected;
  for (int i = 0; i < _SharedFaces.GetCount(); ++i) {
    KyrSubdBoundingFace* face = _SharedFaces[i];
    if (!face) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdSkinLoopWalk::EachEdge(face, false, [&](KyrSubdBoundingEdge* edge) {
      KyrVqEdge* model = edge->GetVqEdge();
      if (!model) KyrSubdBlockThrowInternalError(0x2000d);
      if (skipped.Find(model) >= 0 || collected.Find(model) >= 0) return;
      collected.Add(model);
      edges.Add(edge);
    });
  }
  // The test is on the whole array, so edges that the caller had already put in it also satisfy
  // it.
  if (edges.GetCount() == 0) KyrSubdBlockThrowInternalError(0x2000d);
}

// The inner edges are cut later on: the frozen model vertices at their ends and the cells around
// them are touched, and the skin's shell is copied fully into the body of the operation so that
// the edges collected again are copies the cut may change.
void KyrSubdIntersectionSkin::DuplicateShellAndCollectLoopEdges(KyrSubdArrayVqEdgeP& skipped,
                                                                KyrSubdArrayEdgeP& edges) {
  CollectLoopEdges(skipped, edges);
  if (edges.GetCount() == 0) return;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrVqBody* body = parameters ? parameters->_ContainerBody : nullptr;
  if (!body || !body->GetFactory()) KyrSubdBlockThrowInternalError(0x2000d);

  // All edges are examined before any vertex is touched, and a vertex met at the ends of several
  // edges is kept once.
  std::vector<KyrVqVertex*> frozen;
  for (int i = 0; i < edges.GetCount(); ++i) {
    KyrSubdEdge* edge = edges[i];
    if (!IsLive(edge)) KyrSubdBlockThrowInternalError(0x2000d);
    for (KyrSubdBoundingVertex* end : {edge->GetStart(), edge->GetEnd()}) {
      if (!IsLive(end)) KyrSubdBlockThrowInternalError(0x2000d);
      KyrVqVertex* vertex = end->GetVqVertex();
      if (!vertex) KyrSubdBlockThrowInternalError(0x2000d);
      if (vertex->IsFrozen() && std::find(frozen.begin(), frozen.end(), vertex) == frozen.end())
        frozen.push_back(vertex);
    }
  }
  auto* bodyItf = static_cast<KyrBody*>(body->GetInterface());
  for (KyrVqVertex* vertex : frozen) {
    vertex->Touch(bodyItf);
    vertex->TouchAround();
  }

  KyrVqShell* shell = RetrieveShell();
  if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
  {
    // The block ends the duplicator's life before the edges are collected again.
    KyrTopData data(parameters->_SoftwareConfiguration, parameters->_Journal);
    KyrVqSmartBodyDuplicator smart(body->GetFactory(), body, body, data);
    smart.SetFullDuplication(1);
    // A shell that has a federator is duplicated through it, so the copy is made at that level;
    // only a shell on its own is duplicated directly.
    if (KyrSubdUpperDimContainer* federator = shell->GetFederator())
      federator->SmartDuplicate(body, &smart);
    else
      shell->SmartDuplicate(body, &smart);
  }
  // Without the reset, the edges of the first collection would stay in the result beside the new
  // ones.
  edges.Reset();
  CollectLoopEdges(skipped, edges);
}

void KyrSubdIntersectionSkin::CollectScarClasses(KyrSubdArrayVqEdgeP& classes) {
  auto add = [&](KyrSubdEdgeCurve* edge) {
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    if (KyrVqEdge* model = edge->GetVqEdge())
      classes.FindOrAdd(model);
    else
      KyrOrxnull();
  };
  for (int i = 0; i < _Scar.GetCount(); ++i) add(_Scar[i]);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  // The edges set aside by AbsorbScar count as scar classes only when this switch is on; FindOrAdd
  // keeps a model edge shared with the scar from appearing twice.
  if (_AddEdgToSimplify && KyrFatEdgeFixed(configuration, 1))
    for (int i = 0; i < _AddEdgToSimplify->GetCount(); ++i) add((*_AddEdgToSimplify)[i]);
}

// Faces that are not IsFS, or that have no input face, are passed over silently. There is no test
// for repeats, so two skin faces with the same input face append it twice.
void KyrSubdIntersectionSkin::CollectInputFaces(KyrListPtrKyrTopology& faces) {
  for (int i = 0; i < _SharedFaces.GetCount(); ++i) {
    KyrSubdBoundingFace* face = _SharedFaces[i];
    if (!face) KyrSubdBlockThrowInternalError(0x2000d);
    if (face->IsFS() != KyrSubdBooleanTrue) continue;
    if (KyrVqFace* input = face->RetrieveInputFace())
      faces.Append(static_cast<KyrCell*>(input->GetInterface()));
  }
}

// Only the first slot of each array is looked at, and the first array has priority. The call does
// not return normally when a skin is found.
void KyrSubdIntersectionSkin::ThrowFirstMissedConfusion(KyrSubdArrayIntersectionSkinP& first,
                                                        KyrSubdArrayIntersectionSkinP& second) {
  KyrSubdIntersectionSkin* skin = first.GetCount() > 0 && first[0] ? first[0]
                                  : second.GetCount() > 0 && second[0] ? second[0]
                                                                       : nullptr;
  if (skin) {
    KyrTopOpInError* error = skin->DiagnoseMissedConfusion();
    // The diagnosis is on the heap, so it is copied and deleted before the throw; nothing after
    // the throw would run to free it.
    KyrTopOpInError raised(*error);
    delete error;
    KYR_THROW(raised);
  }
  KyrOrxFatalError("AssertionFailed:FirstMissedConfusion");
}
