// The vertex in face's links: its vertex below, the face above (with the face's engine
// occurrence), its box, the propagation of queries and its link list.

#include "KyrIOrxObject.h"
#include "KyrMathBox.h"
#include "KyrOrxQueryManager.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrPointOnSurface.h"
#include "KyrRawColl.h"
#include "KyrString.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrVqFace.h"
#include "KyrVqScanData.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"

namespace {
// The face above a vertex in face, through a located link; null after a null report for an
// upper that is not a face. Another kind of link is an invalid upward modelling.
KyrVqFace* FaceOfUpperLink(KyrVqTopology* owner, const KyrVqLinkType& link) {
  if (link.GetKind() != KyrVqLinkType::kLocated) KyrVqTopology::InvalidUpwardModelisation();
  KyrVqFace* face = owner && owner->GetDimension() == 2 && owner->GetHighDimension() == 0
                        ? owner->CastToFace()
                        : nullptr;
  if (!face) KyrOrxnull();
  return face;
}
}  // namespace

void KyrVqVertexInFace::AddUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) {
  if (KyrVqFace* face = FaceOfUpperLink(owner, link)) {
    owningFace_ = face->GetSubdFace();
    if (!KyrSubdOccurence::IsLive(owningFace_)) KyrOrxnull();
  }
  KyrVqDomain::AddUpwardLink(owner, link);
}

void KyrVqVertexInFace::RemoveUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) {
  if (FaceOfUpperLink(owner, link)) owningFace_ = nullptr;
  KyrVqDomain::RemoveUpwardLink(owner, link);
}

void KyrVqVertexInFace::RemoveAllUpwardLink() {
  owningFace_ = nullptr;
  KyrVqDomain::RemoveAllUpwardLink();
}

void KyrVqVertexInFace::_GetBoundingBox(KyrMathBox& box) {
  if (!vertex_ || !vertex_->GetInterface()) return;
  if (vertex_->GetVertexFlags() & KyrVqVertex::kFlagPendingPoints) return;
  if (KyrPoint* point = vertex_->GetPoint()) box.AddInside(point->GetBoundingBox());
}

// A dependency query records the vertex with the point where it lies, as an edge with its curve
// on the surface (pair code 1). A point has no links of its own: a limits query that reaches it
// goes no further.
void KyrVqVertexInFace::PropagateQuery(KyrIOrxObject*, KyrOrxQueryManager* manager) {
  if (!manager) {
    KyrOrxnull();
    return;
  }
  KyrIOrxObject* self = GetInterface();
  KyrIOrxObject* vertexItf = vertex_ ? vertex_->GetInterface() : nullptr;
  if (vertexItf && manager->AcceptPropagation(self, vertexItf))
    vertex_->PropagateQuery(self, manager);
  KyrIOrxObject* pointItf = pointOnSurface_ ? pointOnSurface_->GetInterface() : nullptr;
  if (manager->GetRequestKind() == KyrOrxQueryManager::kUsefulDependencies) {
    if (vertexItf && pointItf) manager->AddPair(vertexItf, pointItf, 1);
  } else if (manager->GetRequestKind() == KyrOrxQueryManager::kUsefulLimits) {
    if (pointItf) manager->AcceptPropagation(self, pointItf);
  }
}

void KyrVqVertexInFace::GetLinksOrx(KyrListPtrKyrIOrxObject& links, KyrOrxLinkType linkType,
                                    KyrRawCollint* counts, KyrListValKyrString* names) {
  links.RemoveAll();
  if (names) names->RemoveAll();
  auto append = [&](KyrIOrxObject* link, const char* name) {
    if (!link) return;
    links.Append(link);
    if (names) names->Append(KyrString(name));
  };
  if (vertex_) append(vertex_->GetInterface(), "Vertex");
  if (pointOnSurface_) append(pointOnSurface_->GetInterface(), "PointOnSurface");
  if (linkType == kKyrOrxLinkTypeWithOwner && owningFace_)
    if (KyrVqCell* face = owningFace_->GetClass()) append(face->GetInterface(), "Owning Face");
  if (counts) {
    counts->RemoveAll();
    for (int i = 0; i < links.Size(); ++i) counts->Append(0);
  }
}
