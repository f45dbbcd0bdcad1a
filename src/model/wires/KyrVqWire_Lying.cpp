// The edges of a wire that lie on a shell: the subdivision recorded them as lying engine edges
// of their model edges.

#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqFaceP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdCurrentShellScope.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain_SubdWalks.h"
#include "KyrVqWire.h"

// Each edge of the wire, in wire order, looks among its model edge's engine edges for a lying
// one; the first found marks the model edge touched in `body` and the walk goes on with the
// next edge. An engine edge that does not lie must be an edge curve.
KyrSubdBoolean KyrVqWire::HaveLyingEdges(KyrBody* body) {
  if (!body) KyrSubdBlockThrowInternalError();
  KyrSubdBoolean answer = KyrSubdBooleanFalse;
  KyrVqEdgeDomainSubdWalks::ForEachEdge(this, [&](KyrSubdBoundingEdge* edge) {
    KyrVqCell* cell = edge->GetClass();
    KyrVqEdge* model = cell ? cell->CastToEdge() : nullptr;
    if (!model) KyrSubdBlockThrowInternalError();
    KyrSubdArrayMemEdgeP& engineEdges = model->GetSubdEdges();
    for (int i = 0; i < engineEdges.GetCount(); ++i) {
      KyrSubdEdge* engine = engineEdges[i];
      if (!engine) KyrSubdBlockThrowInternalError();
      if (engine->IsLyingOn() == KyrSubdBooleanTrue) {
        model->Touch(body);
        answer = KyrSubdBooleanTrue;
        return;
      }
      if (!engine->CastToEdgeCurve()) KyrSubdBlockThrowInternalError();
    }
  });
  return answer;
}

namespace {

// Whether `vertex` stands at an even position of the (old, copy) pairs `pairs`.
bool IsListedOld(KyrSubdArrayIntersectionVertexP& pairs, KyrSubdIntersectionVertex* vertex) {
  for (int i = 0; i < pairs.GetCount(); i += 2)
    if (pairs[i] == vertex) return true;
  return false;
}

// Whether the face `face` that holds a lying intersection edge, or the single face of its
// container faces, is one of `accepted`.
bool IsAccepted(KyrSubdFace* face, KyrSubdArrayFaceP& faces, KyrSubdArrayBoundingFaceP& accepted) {
  auto isAccepted = [&](KyrSubdFace* candidate) {
    auto* bounding = dynamic_cast<KyrSubdBoundingFace*>(candidate);
    return bounding && accepted.Find(bounding) >= 0;
  };
  return isAccepted(face) || (faces.GetCount() == 1 && isAccepted(faces[0]));
}

// The model face of the face holding the intersection edge `edge`; it must exist.
KyrVqFace* ModelFaceOf(KyrSubdIntersectionEdge* edge) {
  KyrSubdFace* face = edge->RetrieveContainerFace(nullptr);
  KyrVqFace* model = KyrSubdOccurence::IsLive(face) ? face->GetVqFace() : nullptr;
  if (!model) KyrSubdBlockThrowInternalError();
  return model;
}

// The duplication of the lying edge `lying` (found under the wire's model edge `model`) as the
// new intersection edge `copy`, recorded in the bookkeeping arrays. Under the self-intersection
// check and the compatible operations one duplicate stands for a model edge met twice: the
// second copy merges into it, and the projection data of the face boundaries along the model
// edge onto the copy form one confusion ring.
void RecordDuplicate(KyrVqEdge* model, KyrSubdIntersectionEdge* copy, KyrSubdParameters* parameters,
                     KyrSubdArrayVqEdgeP& lyingInputs, KyrSubdArrayVqEdgeP& duplicates,
                     KyrSubdArrayVqFaceP& duplicateFaces) {
  auto* newModel = dynamic_cast<KyrVqEdge*>(copy->GetClass());
  if (!newModel) KyrSubdBlockThrowInternalError();
  KyrVqFace* face = ModelFaceOf(copy);
  const int operation = parameters->_OperationType;
  if (operation != KyrSubdOperationCheckAutoIntersection &&
      operation != KyrSubdOperationCompatible) {
    lyingInputs.Add(model);
    duplicates.Add(newModel);
    duplicateFaces.Add(face);
    return;
  }
  const int known = lyingInputs.FindOrAdd(model);
  if (known < 0) {
    duplicates.Add(newModel);
    KyrSubdArrayEdgeCurveP boundaries;
    model->RetrieveFaceBoundaries(&boundaries);
    KyrSubdConfusedEdge* ring = nullptr;
    for (int i = 0; i < boundaries.GetCount(); ++i) {
      KyrSubdEdgeCurve* boundary = boundaries[i];
      if (!boundary) KyrSubdBlockThrowInternalError();
      KyrSubdConfusedEdge* datum = boundary->CreateProjectionData(copy, KyrSubdBooleanTrue);
      if (!datum) continue;
      if (!ring) ring = datum;
      else KyrSubdConfusedEdge::MergeConfusionRings(ring, datum);
    }
  } else {
    KyrVqEdge* duplicate = known < duplicates.GetCount() ? duplicates[known] : nullptr;
    if (!duplicate) KyrSubdBlockThrowInternalError();
    duplicate->Merge(newModel, parameters->_SoftwareConfiguration);
  }
  if (duplicateFaces.Find(face) < 0) duplicateFaces.Add(face);
}

// The intersection vertices of `source` on an edge or an edge's end of `shell`, not duplicated
// yet, are duplicated onto `duplicate` and recorded as (old, copy) pairs.
void DuplicateShellVertices(KyrVqVertex* source, KyrVqVertex* duplicate, KyrVqShell* shell,
                            KyrSubdArrayIntersectionVertexP& duplicated) {
  KyrSubdArrayMemVertexP& engineVertices = source->GetSubdVertices();
  for (int i = 0; i < engineVertices.GetCount(); ++i) {
    KyrSubdOccurence* occurrence = engineVertices[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* vertex = occurrence->CastToIntersectionVertex();
    if (!vertex) continue;
    if (!KyrSubdOccurence::IsLive(vertex)) KyrSubdBlockThrowInternalError();
    const int dimension = vertex->GetContainerDimension();
    if (dimension == 2) continue;
    if (dimension != 0 && dimension != 1) KyrSubdBlockThrowInternalError();
    KyrSubdEdge* carrier = vertex->GetCarrier();
    if (!KyrSubdOccurence::IsLive(carrier)) KyrSubdBlockThrowInternalError();
    KyrVqShell* first = nullptr;
    KyrVqShell* second = nullptr;
    carrier->RetrieveShells(first, second);
    const bool listed = IsListedOld(duplicated, vertex);
    if (!first && !second && listed) KyrSubdBlockThrowInternalError();
    if (first != shell && second != shell) continue;
    if (listed) continue;
    KyrSubdIntersectionVertex* copy = vertex->DuplicateOnReference(duplicate);
    if (!copy) KyrSubdBlockThrowInternalError();
    duplicated.Add(vertex);
    duplicated.Add(copy);
  }
}

}  // namespace

// Each edge of the wire that lies on an intersection edge of `shell` (in a face to accept when
// some are given) gets a duplicate intersection edge on the shell; then the intersection
// vertices of the source model vertices that stand on edges of the shell are duplicated onto
// their copies. The shell is the session's treated shell for the time of the work.
KyrTopLyingOnDiagnostic KyrVqWire::DuplicateLyingEdges(
    KyrVqShell* shell, KyrSubdBoolean createProjectionData,
    KyrSubdArrayBoundingFaceP* acceptedFaces, KyrSubdArrayVqVertexP* vertexPairs,
    KyrSubdArrayIntersectionVertexP* duplicatedVertices, KyrSubdArrayVqEdgeP* notLying,
    KyrSubdArrayVqEdgeP* lyingInputs, KyrSubdArrayVqEdgeP* duplicates,
    KyrSubdArrayVqFaceP* duplicateFaces) {
  if (!shell || !vertexPairs || !duplicatedVertices || !notLying || !lyingInputs ||
      !duplicates || !duplicateFaces)
    KyrSubdBlockThrowInternalError();
  if (KyrSubdSession::IsOutsideAnySubdSession()) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  // The shell is the session's current shell while the edges are walked; the former one comes
  // back on every way out, a raised error included.
  KyrSubdCurrentShellScope currentShell(parameters, shell);

  int walked = 0;
  int lying = 0;
  KyrVqEdgeDomainSubdWalks::ForEachEdge(this, [&](KyrSubdBoundingEdge* edge) {
    ++walked;
    KyrVqCell* cell = edge->GetClass();
    KyrVqEdge* model = cell ? cell->CastToEdge() : nullptr;
    if (!model) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionEdge* under = nullptr;
    if (model->IsLyingOn(shell, &under) != KyrSubdBooleanTrue) {
      notLying->Add(model);
      return;
    }
    if (!KyrSubdOccurence::IsLive(under)) KyrSubdBlockThrowInternalError();
    if (acceptedFaces) {
      KyrSubdArrayFaceP faces;
      KyrSubdFace* face = under->RetrieveContainerFace(&faces);
      if (faces.GetCount() > 1 || !KyrSubdOccurence::IsLive(face))
        KyrSubdBlockThrowInternalError();
      if (!IsAccepted(face, faces, *acceptedFaces)) return;
    }
    ++lying;
    KyrSubdIntersectionEdge* copy =
        KyrSubdIntersectionEdge::CreateLyingOn(under, -1, vertexPairs, duplicatedVertices);
    if (!KyrSubdOccurence::IsLive(copy)) KyrSubdBlockThrowInternalError();
    if (createProjectionData == KyrSubdBooleanTrue)
      edge->CreateProjectionData(copy, KyrSubdBooleanFalse);
    RecordDuplicate(model, copy, parameters, *lyingInputs, *duplicates, *duplicateFaces);
  });

  for (int i = 0; i + 1 < vertexPairs->GetCount(); i += 2) {
    KyrVqVertex* source = (*vertexPairs)[i];
    KyrVqVertex* duplicate = (*vertexPairs)[i + 1];
    if (!source || !duplicate) KyrSubdBlockThrowInternalError();
    DuplicateShellVertices(source, duplicate, shell, *duplicatedVertices);
  }

  if (lying == 0) return KyrTopLyingOnNone;
  return lying == walked ? KyrTopLyingOnTotal : KyrTopLyingOnPartial;
}
