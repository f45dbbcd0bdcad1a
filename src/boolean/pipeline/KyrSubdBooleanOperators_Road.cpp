// The gap vertices at the end of the topology intersection: where intersection edges that
// arrive from two different faces of one shell end at one model vertex, their ends are linked,
// through the intersection vertex that one of them already has on its face, or through a
// vertex laid for the gap of the model vertex.

#include <unordered_set>
#include <utility>
#include <vector>

#include "KyrOrxHashTable.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

// The face surface inside which lies the intersection edge that `occurrence` bounds; null when
// `occurrence` is no bounding vertex of an intersection edge inside a face surface.
KyrSubdFaceSurface* FaceOfEnd(KyrSubdOccurence* occurrence) {
  KyrSubdBoundingVertex* vertex = occurrence->CastToBoundingVertex();
  KyrSubdEdge* edge = vertex ? vertex->GetEdge() : nullptr;
  if (!edge || edge->IsIE() != KyrSubdBooleanTrue) return nullptr;
  KyrSubdOccurence* container = edge->GetContainer();
  return container ? container->CastToFaceSurface() : nullptr;
}

// The ends of the model vertex grouped by the shells of their faces, in the order met.
using Groups = std::vector<std::pair<KyrVqShell*, std::vector<KyrSubdOccurence*>>>;

void Associate(Groups& groups, KyrVqShell* key, KyrSubdOccurence* occurrence) {
  for (auto& group : groups)
    if (group.first == key) {
      group.second.push_back(occurrence);
      return;
    }
  groups.push_back({key, {occurrence}});
}

// Links the end `other` to the report of `vertex` on its carrier's single adjacent edge, when the
// carrier lies on a model edge common to both faces.
void LinkThroughCarrier(KyrSubdIntersectionVertex* vertex, KyrSubdOccurence* other,
                        KyrOrxHashTable& common) {
  KyrSubdEdge* carrier = vertex->GetCarrier();
  if (!carrier) return;
  auto* model = dynamic_cast<KyrVqEdge*>(carrier->GetClass());
  if (!model || !common.Locate(model) || carrier->IsEC() != KyrSubdBooleanTrue) return;
  KyrSubdEdgeCurve* curve = carrier->CastToEdgeCurve();
  KyrSubdEdgeCurve* adjacent = curve ? curve->RetrieveSingleAdjacentEdge() : nullptr;
  if (!adjacent) return;
  if (KyrSubdIntersectionVertex* reported = vertex->ReportOnEdge(curve, adjacent))
    reported->LinkEdge(other);
}

}  // namespace

KyrSubdIntersectionVertex* KyrSubdBooleanOperators::FindIVOnSameFace(
    KyrSubdOccurence* occurrence) {
  if (!occurrence) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* vertex = occurrence->CastToBoundingVertex();
  if (!vertex) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* edge = vertex->GetEdge();
  if (!edge || edge->IsIE() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* container = edge->GetContainer();
  KyrSubdFaceSurface* face = container ? container->CastToFaceSurface() : nullptr;
  if (!face) KyrSubdBlockThrowInternalError();
  if (KyrSubdTwinVertexData* data = vertex->GetTwinData())
    if (KyrSubdIntersectionVertex* held = data->GetInter()) {
      if (!IsIVContainerOnFace(held, face)) KyrSubdBlockThrowInternalError();
      return held;
    }
  KyrVqVertex* model = vertex->GetVqVertex();
  if (!model) return nullptr;
  KyrSubdArrayMemVertexP& occurrences = model->GetSubdVertices();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdVertex* other = occurrences[i];
    if (!other) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* candidate = other->CastToIntersectionVertex();
    if (candidate && IsIVContainerOnFace(candidate, face)) return candidate;
  }
  return nullptr;
}

void KyrSubdBooleanOperators::TreatGapVertices(KyrSoftwareConfiguration* configuration,
                                               KyrSubdArrayOccurenceP* occurrences) {
  if (!occurrences) KyrSubdBlockThrowInternalError();

  // 1. The model vertices at the ends of the intersection edges, each once.
  std::vector<KyrVqVertex*> models;
  std::unordered_set<const KyrVqVertex*> listed;
  for (int i = 0; i < occurrences->GetCount(); ++i) {
    KyrSubdOccurence* occurrence = (*occurrences)[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    if (occurrence->IsIE() != KyrSubdBooleanTrue) continue;
    auto* edge = static_cast<KyrSubdEdge*>(occurrence);
    for (KyrSubdBoundingVertex* end : {edge->GetStart(), edge->GetEnd()}) {
      KyrVqVertex* model = end ? end->GetVqVertex() : nullptr;
      if (model && listed.insert(model).second) models.push_back(model);
    }
  }

  for (KyrVqVertex* model : models) {
    // 2a. Its ends, grouped by the shells of the faces they lie inside.
    Groups groups;
    KyrSubdArrayMemVertexP& vertices = model->GetSubdVertices();
    for (int i = 0; i < vertices.GetCount(); ++i) {
      KyrSubdOccurence* occurrence = vertices[i];
      if (!occurrence) KyrSubdBlockThrowInternalError();
      KyrSubdFaceSurface* face = FaceOfEnd(occurrence);
      if (!face) continue;
      KyrVqShell* first = nullptr;
      KyrVqShell* second = nullptr;
      face->RetrieveShells(first, second);
      if (first) Associate(groups, first, occurrence);
      if (second) Associate(groups, second, occurrence);
    }

    for (auto& group : groups) {
      // 2b. Two ends of one shell that arrive from two different faces.
      if (group.second.size() != 2) continue;
      KyrSubdOccurence* w1 = group.second[0];
      KyrSubdOccurence* w2 = group.second[1];
      if (!w1 || !w2) KyrSubdBlockThrowInternalError();
      KyrSubdFaceSurface* f1 = FaceOfEnd(w1);
      KyrSubdFaceSurface* f2 = FaceOfEnd(w2);
      if (!f1 || !f2) KyrSubdBlockThrowInternalError();
      if (f1 == f2) continue;

      // 2c. Each end's intersection vertex on its own face; both there, nothing to link.
      KyrSubdIntersectionVertex* i1 = FindIVOnSameFace(w1);
      KyrSubdIntersectionVertex* i2 = FindIVOnSameFace(w2);
      if (i1 && i2) continue;

      // 2d. The model edges common to both faces' boundaries.
      KyrOrxHashTable common;
      RetrieveCommonEdges(f1, f2, common);

      if (i1 || i2) {
        // 2e. The end without vertex is linked to the other's report on the common edge.
        LinkThroughCarrier(i1 ? i1 : i2, i1 ? w2 : w1, common);
        continue;
      }
      // 2f. Neither: a gap larger than the resolution lays a vertex for the first end on the
      // nearest common edge, and the second end is linked to its report on the adjacent edge.
      KyrGeoFactory* factory = ::GetFactory();
      if (!factory) KyrSubdBlockThrowInternalError();
      const double gap = model->ComputeGap();
      if (gap > GetFactoryResolution())
        if (KyrSubdIntersectionVertex* laid =
                TryToLayGapVertexOnNearestEdge(factory, w1, common, configuration, gap))
          ReportGapVertexOnAdjacentEdge(w2, laid, common);
    }
  }
}

void KyrSubdBooleanOperators::RemoveDeadEndsLight(KyrSubdParameters*, KyrSubdArrayOccurenceP*) {
  KYR_NOT_YET_BUILT("KyrSubdBooleanOperators::RemoveDeadEndsLight");
}
