// Model vertices of bounding vertices: the intersection vertex made at a vertex with its model
// vertex, the unification of the intersection vertices of a junction, and the fan of faces
// around a vertex in a shell.

#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMacroPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdBoundingVertex_Walks.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSettings.h"
#include "KyrVqBody.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

using namespace KyrSubdBoundingVertexWalks;

namespace {

// The walk of a fan around one point has as many steps as the faces around it; a walk that has
// not come back after this many is a broken cycle.
constexpr int kFanWalkLimit = 100000;
// The journal item type of a model vertex replaced by a new one.
constexpr int kReplacedVertexReport = 23;

// Steps from `a` over the gap edges that follow it: while a's edge is a gap, a becomes the
// adjacent vertex of that gap's far extremity.
KyrSubdBoundingVertex* CrossGaps(KyrSubdBoundingVertex* a) {
  for (int guard = 0;; ++guard) {
    if (!KyrSubdOccurence::IsLive(a)) KyrSubdBlockThrowInternalError();
    KyrSubdEdge* edge = a->GetEdge();
    if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
    if (edge->IsVE() != KyrSubdBooleanTrue) return a;
    if (guard > kFanWalkLimit) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* far = nullptr;
    if (a->GetOriVsEdge() == KyrSubdBooleanTrue)
      far = edge->GetEnd();
    else if (a->GetOriVsEdge() == KyrSubdBooleanFalse)
      far = edge->GetStart();
    else
      KyrSubdBlockThrowInternalError();
    if (!KyrSubdOccurence::IsLive(far)) KyrSubdBlockThrowInternalError();
    a = far->GetAdjacentVertex();
  }
}

// W's face joins the faces of the fan when it is a face of `shell`: the walk may start at a
// vertex of another shell (an intersection vertex placed at a vertex of the other operand asks
// for the faces of this shell around its point), whose own face is not one of them.
void AddFace(KyrSubdBoundingVertex* w, KyrVqShell* shell, KyrSubdFace* skipped,
             KyrSubdArrayFaceP* faces) {
  if (!KyrSubdOccurence::IsLive(w)) KyrSubdBlockThrowInternalError();
  KyrSubdFace* face = w->RetrieveFace();
  if (!face || face == skipped || faces->Find(face) >= 0) return;
  KyrSubdBoundingFace* bounding = face->CastToBoundingFace();
  if (bounding && bounding->IsBoundedByShell(shell, 0) != KyrSubdBooleanTrue) return;
  faces->Add(face);
}

}  // namespace

KyrSubdIntersectionVertex* KyrSubdBoundingVertex::CreateModelVertex(KyrVqVertex* model) {
  KyrSubdParameters* parameters = Parameters();
  KyrVqBody* body = parameters ? parameters->_ContainerBody : nullptr;
  KyrGeoFactory* factory = HasFactory() == KyrSubdBooleanTrue ? GetFactory() : nullptr;
  if (!factory || !body) KyrSubdBlockThrowInternalError();
  int kind = 0;
  if (GetOriVsEdge() == KyrSubdBooleanTrue)
    kind = 1;
  else if (GetOriVsEdge() == KyrSubdBooleanFalse)
    kind = 2;
  else
    KyrSubdBlockThrowInternalError(0x20006);
  KyrPointOnEdgeCurve* point = RetrievePOEC();
  KyrSubdEdge* edge = GetEdge();
  KyrSubdIntersectionVertex* made =
      KyrSubdIntersectionVertex::Create(point, edge ? edge->ReturnPCurve() : nullptr, kind);
  if (!IsLive(made)) KyrSubdBlockThrowInternalError();
  // Placed first, so that the vertex is held here whatever the model vertex's registration meets.
  LinkIsoDimContent(made, 0);
  if (!model) {
    model = body->CreateVertexInContainer();
    KyrMacroPoint* points = factory->CreateMacroPoint();
    if (!model || !points) KyrSubdBlockThrowInternalError();
    points->AddPoint(point);
    model->SetPoint(points, 0);
  }
  model->LinkOccurence(made);
  return made;
}

// The threshold from which the replacement of a frozen model vertex is journalled: its forced
// level when one is set, else the level of this build (the table of levels holds no constant
// of that name). Read once per process.
static int JournalInComputeNewVertexThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("Compatible_JournalInComputeNewVertex");
    return forced != -2 ? forced : kKyrOrxCurrentVersionLevel;
  });
}

// A frozen model vertex cannot change: the bounding vertex gets a new one that absorbs it.
KyrVqVertex* KyrSubdBoundingVertex::ComputeNewVertex() {
  KyrVqVertex* old = GetVqVertex();
  if (!old || !old->IsFrozen()) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = Parameters();
  KyrGeoFactory* factory = HasFactory() == KyrSubdBooleanTrue ? GetFactory() : nullptr;
  KyrVqBody* body = parameters ? parameters->_ContainerBody : nullptr;
  if (!parameters || !factory || !body) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  const int level =
      configuration
          ? configuration->GetOrxLevel("Orx_Versionning_Compatible_JournalInComputeNewVertex")
          : 0;
  KyrVqVertex* made = body->CreateVertexInContainer();
  KyrMacroPoint* point = factory->CreateMacroPoint();
  if (!made || !point) KyrSubdBlockThrowInternalError();
  if (KyrPointOnEdgeCurve* own = GetPOEC()) point->AddPoint(own);
  made->SetPoint(point, 0);
  if (parameters->_Journal && JournalInComputeNewVertexThreshold() <= level &&
      (parameters->_JournalMode == 1 || parameters->_VertexReportingMode == 1)) {
    KyrListPtrKyrIOrxObject inputs;
    KyrListPtrKyrIOrxObject outputs;
    inputs.Append(old->GetInterface());
    outputs.Append(made->GetInterface());
    parameters->_Journal->Report(kReplacedVertexReport, inputs, outputs);
  }
  KyrSubdMergeVertexCells(made, old);
  return made;
}

KyrSubdIntersectionVertex* KyrSubdBoundingVertex::UnifyIntersectionVertices() {
  KyrSubdParameters* parameters = Parameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  KyrSubdArrayIntersectionVertexP placed;
  for (KyrSubdBoundingVertex* at : {this, GetAdjacentVertex()}) {
    if (!at) continue;
    for (int i = 0; i < at->GetIsoDimContentsCount(); ++i) {
      KyrSubdOccurence* content = (*at->GetIsoDimContents())[i];
      KyrSubdIntersectionVertex* iv = content ? content->CastToIntersectionVertex() : nullptr;
      if (iv) placed.Add(iv);
    }
  }
  if (placed.GetCount() == 0) return nullptr;
  KyrSubdIntersectionVertex* first = placed[0];
  if (placed.GetCount() == 1) return first;
  if (!IsLive(first)) KyrSubdBlockThrowInternalError();
  for (int i = 1; i < placed.GetCount(); ++i) {
    KyrSubdIntersectionVertex* x = placed[i];
    if (!IsLive(x)) KyrSubdBlockThrowInternalError();
    KyrVqVertex* kept = first->GetVqVertex();
    KyrVqVertex* other = x->GetVqVertex();
    if (!kept || !other) KyrSubdBlockThrowInternalError();
    if (other != kept) KyrSubdMergeVertexCells(kept, other);
    if (first->EliminateRedundancy(configuration, x) == 2) x->IsolateAndDelete();
  }
  return first;
}

// The intersection vertices at a corner of a skin stand for one point: they are joined in one
// report ring under one model vertex. A vertex that no ring holds afterwards found no partner
// at the corner and goes on to the missing treatment.
void KyrSubdBoundingVertex::CoupleCornerVertices(KyrSubdArrayIntersectionVertexP& vertices) {
  KyrSubdArrayIntersectionVertexP placed;
  for (KyrSubdBoundingVertex* at : {this, GetAdjacentVertex()}) {
    if (!at) continue;
    for (int i = 0; i < at->GetIsoDimContentsCount(); ++i) {
      KyrSubdOccurence* content = (*at->GetIsoDimContents())[i];
      KyrSubdIntersectionVertex* iv = content ? content->CastToIntersectionVertex() : nullptr;
      if (!iv) continue;
      if (!IsLive(iv)) KyrSubdBlockThrowInternalError();
      if (placed.Find(iv) < 0) placed.Add(iv);
    }
  }
  if (placed.GetCount() == 0) return;
  KyrSubdIntersectionVertex* first = placed[0];
  for (int i = 1; i < placed.GetCount(); ++i) {
    KyrSubdIntersectionVertex* x = placed[i];
    KyrVqVertex* kept = first->GetVqVertex();
    KyrVqVertex* other = x->GetVqVertex();
    if (!kept || !other) KyrSubdBlockThrowInternalError();
    if (other != kept) KyrSubdMergeVertexCells(kept, other);
    first->MergeReportRings(x);
  }
  for (int i = 0; i < placed.GetCount(); ++i) {
    KyrSubdIntersectionVertex* iv = placed[i];
    if (!iv->GetReport() && vertices.Find(iv) < 0) vertices.Add(iv);
  }
}

void KyrSubdBoundingVertex::ExtractFacesFromShell(KyrVqShell* shell, KyrSubdFace* skipped,
                                                  KyrSubdArrayFaceP* faces) {
  if (!shell || !faces) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* w = this;
  KyrSubdBoundingVertex* a = CrossGaps(GetAdjacentVertex());
  bool turnedBack = false;
  KyrSubdArrayOccurenceP met;
  for (int step = 0;; ++step) {
    if (step > kFanWalkLimit) KyrSubdBlockThrowInternalError();
    AddFace(w, shell, skipped, faces);
    KyrSubdEdge* edge = a->GetEdge();
    KyrSubdEdge* counterpart = edge->GetAdjacentEdge(shell, 1);
    if (counterpart) {
      w = a->RetrieveCorrespondingVertexOnEdge(edge, counterpart);
      if (!IsLive(w)) KyrSubdBlockThrowInternalError();
      if (w == this || w == GetAdjacentVertex()) return;
      // Round an edge of more than two faces the counterparts need not pair both ways, so the
      // walk can enter a turn of the fan that does not lead back here: it ends on a vertex
      // already met, every face of that turn listed.
      if (met.Find(w) >= 0) return;
      met.Add(w);
      a = CrossGaps(w->GetAdjacentVertex());
      continue;
    }
    // The fan is open: go back to this vertex and follow the counterparts of its own edge the
    // other way as long as there are some, then collect forward from the last vertex reached.
    if (turnedBack) return;
    turnedBack = true;
    KyrSubdBoundingVertex* back = CrossGaps(this);
    for (int guard = 0;; ++guard) {
      if (guard > kFanWalkLimit) KyrSubdBlockThrowInternalError();
      KyrSubdEdge* own = back->GetEdge();
      KyrSubdEdge* across = own->GetAdjacentEdge(shell, 1);
      if (!across) break;
      KyrSubdBoundingVertex* next = back->RetrieveCorrespondingVertexOnEdge(own, across);
      if (!IsLive(next)) KyrSubdBlockThrowInternalError();
      KyrSubdBoundingVertex* adjacent = next->GetAdjacentVertex();
      if (!IsLive(adjacent) || adjacent == this || next == this) break;
      back = CrossGaps(adjacent);
    }
    w = back;
    if (!IsLive(w)) KyrSubdBlockThrowInternalError();
    a = CrossGaps(w->GetAdjacentVertex());
  }
}
