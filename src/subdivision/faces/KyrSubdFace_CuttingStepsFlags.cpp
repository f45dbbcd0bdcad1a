// The cuttings of a face gathered for their removal, and the marks that decide which of them are
// homogenised: the face's own mark, its cuttings' marks, those confused with another operand's
// faces and those tangent at a vertex.

#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqCellP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceWalk.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqVertex.h"

namespace {

// The level from which a twin on a confusion's container no longer marks a cutting by itself:
// the platform exports no constant for it, so no configuration reaches it.
constexpr int kFaceConfusionHomogenizeLevel = 32000;

}  // namespace

// The intersection edges confused with the edges lying on the boundary edges, when they bound
// no zone of confusion themselves.
int KyrSubdFace::GetCuttingEdgesThroughConfusion(KyrSubdArrayOccurenceP& occurrences) {
  int count = 0;
  KyrSubdFaceWalk::ForEachBoundaryEdge(_FaceDomains, [&](KyrSubdBoundingEdge* edge) {
    const int n = edge->GetIsoDimContentsCount();
    KyrSubdArrayOccurenceP* contents = n > 0 ? edge->GetIsoDimContents() : nullptr;
    for (int i = 0; i < n; ++i) {
      KyrSubdOccurence* content = (*contents)[i];
      if (!content) KyrSubdBlockThrowInternalError();
      KyrSubdEdge* lying = content->CastToEdge();
      KyrSubdEdge* confused = lying ? lying->GetConfusedEdge() : nullptr;
      if (!confused) continue;
      KyrSubdIntersectionEdge* cutting = confused->CastToIntersectionEdge();
      if (!cutting) KyrSubdBlockThrowInternalError();
      if (cutting->HasConfusionLimit() != KyrSubdBooleanFalse) continue;
      ++count;
      occurrences.FindOrAdd(cutting);
    }
    return false;
  });
  return count;
}

int KyrSubdFace::GetCuttingEdges(KyrSubdArrayIntersectionEdgeP& edges) {
  int count = 0;
  KyrSubdArrayOccurenceP* contents = GetLowerDimContents();
  for (int i = 0; contents && i < GetLowerDimContentsCount(); ++i) {
    KyrSubdOccurence* content = (*contents)[i];
    if (!content) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionEdge* edge = content->CastToIntersectionEdge();
    if (!edge) KyrSubdBlockThrowInternalError();
    if (edge->HasConfusionLimit() != KyrSubdBooleanFalse) continue;
    ++count;
    edges.FindOrAdd(edge);
  }
  KyrSubdArrayOccurenceP along;
  count += GetCuttingEdgesThroughConfusion(along);
  for (int i = 0; i < along.GetCount(); ++i) edges.FindOrAdd(along[i]->CastToIntersectionEdge());
  return count;
}

// Every cutting is taken away; an edge curve among them belongs to the boundary and stays. A
// platform failure on one cutting does not keep the others.
void KyrSubdFace::RemoveCuttings() {
  KyrSubdArrayOccurenceP cuttings(10);
  GetCuttingFaces(cuttings);
  KyrSubdArrayIntersectionEdgeP edges;
  GetCuttingEdges(edges);
  for (int i = 0; i < edges.GetCount(); ++i) cuttings.Add(edges[i]);
  GetCuttingConfusedEdges(cuttings);
  GetVerticesInFace(cuttings);
  GetPointSolutionsOnLoops(cuttings);
  for (int i = 0; i < cuttings.GetCount(); ++i) {
    KyrSubdOccurence* cutting = cuttings[i];
    if (!cutting) continue;
    try {
      if (cutting->IsEC() == KyrSubdBooleanTrue) continue;
      if (cutting->IsCF() == KyrSubdBooleanTrue)
        cutting->Destroy(nullptr);
      else
        cutting->Isolate();
      AddInGlobalGarbageCollectorOrDelete(cutting);
    } catch (KyrError& error) {
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      error.Flush();
    }
  }
}

// The cuttings that bound none of the face's confused faces are marked, and so are the confused
// faces and the face itself, as soon as one such cutting exists.
void KyrSubdFace::SetHomogenizeCuttings() {
  const int lower = GetLowerDimContentsCount();
  const int iso = GetIsoDimContentsCount();
  if (lower == 0 || iso == 0) return;
  KyrSubdArrayIntersectionEdgeP working;
  KyrSubdArrayOccurenceP* contents = GetLowerDimContents();
  KyrSubdArrayOccurenceP* faces = GetIsoDimContents();
  for (int i = 0; i < lower; ++i) {
    KyrSubdOccurence* content = (*contents)[i];
    KyrSubdIntersectionEdge* edge = content ? content->CastToIntersectionEdge() : nullptr;
    if (!edge) KyrSubdBlockThrowInternalError();
    working.Add(edge);
  }
  for (int i = 0; i < working.GetCount();) {
    KyrSubdArrayFaceP limitFaces;
    working[i]->CollectConfusedFaces(&limitFaces);
    bool bounds = false;
    for (int k = 0; k < iso && !bounds; ++k)
      bounds = limitFaces.Find(static_cast<KyrSubdFace*>((*faces)[k])) >= 0;
    if (bounds)
      working.RemoveByIndex(i);
    else
      ++i;
  }
  if (working.GetCount() == 0) return;
  for (int i = 0; i < working.GetCount(); ++i) working[i]->SetHomogenize(KyrSubdBooleanTrue);
  for (int k = 0; k < iso; ++k) {
    KyrSubdOccurence* content = (*faces)[k];
    if (!content || content->IsFace() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
    static_cast<KyrSubdFace*>(content)->_Homogenize = KyrSubdBooleanTrue;
  }
  _Homogenize = KyrSubdBooleanTrue;
}

// A cutting not marked is marked when the face of its twin is the container of one of this
// face's confusions, or is connected to one; from the newer level on, a direct match alone does
// not mark it.
// The flags come first: the multi-volume driver homogenises the cuttings of its shells right
// after asking them to set their flags.
void KyrSubdFace::SetHomogenize() { HomogenizeConfusedCuttings(); }

void KyrSubdFace::HomogenizeConfusedCuttings() {
  if (_Homogenize != KyrSubdBooleanTrue) return;
  if (!_Class) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  const int level =
      CuttingStepsLevel(parameters, "Orx_Versionning_Boolean_FaceConfusionHomogenize");
  KyrSubdArrayOccurenceP* contents = GetLowerDimContents();
  const int iso = GetIsoDimContentsCount();
  if (!contents || iso == 0) return;
  KyrSubdArrayFaceP containers(iso);
  KyrSubdArrayOccurenceP* faces = GetIsoDimContents();
  for (int k = 0; k < iso; ++k) {
    KyrSubdOccurence* content = (*faces)[k];
    if (!content || content->IsFace() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
    KyrSubdFace* partner = static_cast<KyrSubdFace*>(content)->_ConfusedFace;
    if (!partner || partner->IsCF() != KyrSubdBooleanTrue) continue;
    KyrSubdOccurence* holder = partner->GetContainer();
    if (holder && holder->IsFace() == KyrSubdBooleanTrue)
      containers.FindOrAdd(static_cast<KyrSubdFace*>(holder));
  }
  for (int i = 0; i < GetLowerDimContentsCount(); ++i) {
    KyrSubdOccurence* content = (*contents)[i];
    KyrSubdIntersectionEdge* edge = content ? content->CastToIntersectionEdge() : nullptr;
    if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
    const KyrSubdBoolean own = edge->GetHomogenize();
    const KyrSubdBoolean coupling = edge->GetIsCouplingMergedCrv();
    if (coupling == KyrSubdBooleanTrue) continue;
    if (own == KyrSubdBooleanTrue && coupling == KyrSubdBooleanFalse) continue;
    if (own != KyrSubdBooleanFalse || coupling != KyrSubdBooleanFalse)
      KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionEdge* twin = edge->GetInter();
    KyrSubdOccurence* twinFace = twin ? twin->GetContainer() : nullptr;
    int answer = KyrSubdBooleanFalse;
    for (int k = 0; twinFace && k < containers.GetCount() && answer != 1; ++k) {
      KyrSubdFace* container = containers[k];
      if (!container) KyrSubdBlockThrowInternalError();
      if (container == twinFace) {
        answer = level >= kFaceConfusionHomogenizeLevel ? 2 : 1;
      } else {
        KyrSubdArrayVqCellP cells(5);
        container->IsConnectedTo(twinFace, &cells);
        answer = cells.GetCount() > 0 ? 1 : KyrSubdBooleanFalse;
      }
    }
    if (answer == 1) edge->SetHomogenize(KyrSubdBooleanTrue);
  }
}

// Two cuttings at the vertex that are not both marked and stand for different model edges are
// marked when they are flattened onto one another or tangent there.
void KyrSubdFace::HomogenizeTangentCuttingsAtVertex(KyrVqVertex* vertex) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (parameters && parameters->_OperationType == 8) return;
  if (!vertex) KyrSubdBlockThrowInternalError();
  if (GetLowerDimContentsCount() == 0) return;
  KyrSubdArrayIntersectionEdgeP between, atVertex;
  GetCuttingsAtVertex(this, vertex, nullptr, &between, &atVertex);
  for (int i = 0; i < atVertex.GetCount(); ++i) {
    for (int j = i + 1; j < atVertex.GetCount(); ++j) {
      KyrSubdIntersectionEdge* a = atVertex[i];
      KyrSubdIntersectionEdge* b = atVertex[j];
      if (a->GetHomogenize() != KyrSubdBooleanFalse && b->GetHomogenize() != KyrSubdBooleanFalse)
        continue;
      if (a->GetClass() == b->GetClass() || a->GetIsCouplingMergedCrv() != KyrSubdBooleanFalse ||
          b->GetIsCouplingMergedCrv() != KyrSubdBooleanFalse)
        continue;
      const KyrSubdBoolean flattened = a->DetectLogicalFlatten(b);
      if (flattened == KyrSubdBooleanFalse) {
        // Not flattened: only a tangent pair is marked.
        if (a->IsTangentTo(b, KyrSubdBooleanFalse, KyrSubdBooleanTrue, nullptr) !=
            KyrSubdBooleanTrue)
          continue;
      } else if (flattened != KyrSubdBooleanTrue) {
        KyrSubdBlockThrowInternalError();
      }
      a->SetHomogenize(KyrSubdBooleanTrue);
      b->SetHomogenize(KyrSubdBooleanTrue);
      _Homogenize = KyrSubdBooleanTrue;
    }
  }
}
