#include "KyrVqVertex.h"

#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxContainer.h"
#include "KyrOrxQueryManager.h"
#include "KyrOrxTie.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdVertex.h"
#include "KyrVertex.h"
#include "KyrVqSharpnessData.h"

namespace {
/// Presents `KyrVertex` on a `KyrVqVertex`.
class TIEKyrVertexKyrVqVertex : public KyrOrxTie<KyrVertex> {
 public:
  explicit TIEKyrVertexKyrVqVertex(KyrVqVertex* impl) : KyrOrxTie<KyrVertex>(impl) {}

  void SetPoint(KyrPoint* point) override {
    if (auto* vertex = Vertex()) vertex->SetPoint(point, 1);
  }
  KyrPoint* GetPoint() override {
    auto* vertex = Vertex();
    return vertex ? vertex->GetPoint() : nullptr;
  }
  KyrPointOnEdgeCurve* GetGeometryOnEdge(KyrEdge* edge, short& side) override {
    return Vertex()->GetGeometryOnEdge(edge, side);
  }
  void GetParamOnEdgeCurve(KyrEdge* edge, KyrEdgeCurve*& curve, KyrCrvParam& param,
                           short& side) override {
    Vertex()->GetParamOnEdgeCurve(edge, curve, param, side);
  }
  void SetGeometryOnEdge(KyrEdge* edge, short& side, KyrPointOnEdgeCurve* point) override {
    Vertex()->SetGeometryOnEdge(edge, side, point);
  }
  void GetGeometryOnEdgeAndFace(KyrEdge* edge, KyrFace* face, KyrPCurve*& pcurve,
                                KyrCrvParam& param) override {
    Vertex()->GetGeometryOnEdgeAndFace(edge, face, pcurve, param);
  }
  KyrGeometry* GetGeometryOnCell(KyrCell* cell, short side, short* orientation) override {
    return Vertex()->GetGeometryOnCell(cell, side, orientation);
  }
  void SetGeometryOnCell(KyrCell* cell, short side, KyrGeometry* geometry) override {
    Vertex()->SetGeometryOnCell(cell, side, geometry);
  }
  KyrVertexIterator* CreateRadialIterator(KyrBody* body, const KyrTopData& data) override {
    return Vertex()->CreateRadialIterator(body, data);
  }
  // The interface's unlinking is that of the unlinking event (0x80000000).
  void UnlinkUselessGeometry(KyrPoint* point, unsigned char remove) override {
    Vertex()->UnlinkUselessGeometry(point, remove, static_cast<int>(0x80000000u));
  }
  // The interface's evaluation lets the stored records answer.
  void EvalSharpness(KyrEdge* edge1, KyrEdge* edge2, short& continuity, double* angle, int* chaining,
                     unsigned char* isStatic, double tolerance) override {
    Vertex()->EvalSharpness(edge1, edge2, continuity, angle, chaining, isStatic, tolerance, 1);
  }
  void SetSharpness(KyrEdge* edge1, KyrEdge* edge2, short continuity, double angle) override {
    Vertex()->SetSharpness(edge1, edge2, continuity, angle);
  }
  // The interface asks the plain reporting mode.
  unsigned char IsCandidateForReporting(KyrBody* body) override {
    return Vertex()->IsCandidateForReporting(body, 0) ? 1 : 0;
  }

 private:
  KyrVqVertex* Vertex() const { return static_cast<KyrVqVertex*>(GetBoundImplementation()); }
};

KyrFillDictionary sKyrVertexBinding(KyrVqVertex::MetaObject(), KyrVertex::MetaObject(),
                                    &CreateTIEKyrVertexKyrVqVertex, nullptr, 1);
}  // namespace

KyrBaseUnknown* CreateTIEKyrVertexKyrVqVertex(void* implementation, void*) {
  return Tie_Construct<TIEKyrVertexKyrVqVertex, KyrVqVertex>(implementation);
}

KYR_VQ_DEFINE_META(KyrVqVertex, KyrVqCell)
KYR_VQ_DEFINE_CONCRETE(KyrVqVertex, 0x8010005u, kyrorxPoolTOPO, 200)

KyrVqVertex::KyrVqVertex(KyrOrxContainer* container) : KyrVqCell(container, 0, nullptr) {
  BindTieFromDictionary(MetaObject());
}

KyrVqVertex::~KyrVqVertex() {
  // A vertex removed from its factory alone (merged into another one, or undone) was not
  // cleared as the factory's close clears every object: it lets go of its point here, as an
  // edge lets go of its curve and points.
  if (GetPoint() || HasPendingPoints()) Clear();
  KyrOrxContainer* container = GetContainer();
  if (container && container->IsRemovingAll()) {
    KyrVqSharpnessDeleteWithFactory(sharpness_);
    sharpness_ = nullptr;
  } else {
    DeleteAllSharpnessData();
  }
  if (!(container && container->IsRemovingAll())) {
    for (int i = subdVertices_.GetCount() - 1; i >= 0; --i)
      if (subdVertices_[i]) subdVertices_[i]->SetClass(nullptr);
  }
  if (state_ & kFlagLinksOnHeap) delete[] links_.heap_.entries;
  point_.emplace<KyrPoint*>(nullptr);
}

bool KyrVqVertex::_IsStreamable(int, unsigned char& flag) const {
  flag = 1;
  return true;
}

int KyrVqVertex::GetType() const { return 510; }

int KyrVqVertex::GetStaticMemoryBytes() const { return static_cast<int>(sizeof(KyrVqVertex)); }

int KyrVqVertex::GetDynamicMemoryBytes() const {
  int bytes = KyrVqCell::GetDynamicMemoryBytes();
  if (state_ & kFlagLinksOnHeap) bytes += 8 * static_cast<int>(links_.heap_.capacity);
  bytes += 8 * static_cast<int>(subdVertices_.GetDynamicMemoryBytes() / sizeof(KyrSubdVertex*));
  if (sharpness_) bytes += sharpness_->GetEstimatedMemoryBytesForMainOrxObject();
  return bytes;
}

// A dependencies query learns the support points of the intersection vertices lying on the
// vertex (or, outside the lying-on mode, only that it carries some); a limits query goes on to
// the vertex's point.
void KyrVqVertex::PropagateQuery(KyrIOrxObject*, KyrOrxQueryManager* manager) {
  if (!manager) {
    KyrOrxnull();
    return;
  }
  KyrIOrxObject* self = GetInterface();
  if (!self) {
    KyrOrxnull();
    return;
  }
  if (manager->GetRequestKind() == KyrOrxQueryManager::kUsefulDependencies) {
    if (!(state_ & kFlagHiddenOccurrence)) return;
    KyrSubdArrayIntersectionVertexP lying;
    GetLyingOnIV(lying, 0);
    if (lying.GetCount() == 0) return;
    if (manager->GetLyingOnMode() != 1) {
      manager->NotifyLyingOn(self);
      return;
    }
    for (int i = 0; i < lying.GetCount(); ++i) {
      KyrSubdIntersectionVertex* vertex = lying[i];
      if (!vertex) KyrSubdBlockThrowInternalError(0x2000d);
      if (KyrPoint* support = vertex->GetPoint())
        if (KyrIOrxObject* supportItf = support->GetInterface())
          manager->AddDependency(self, supportItf, 0, 0);
    }
  } else if (manager->GetRequestKind() == KyrOrxQueryManager::kUsefulLimits) {
    KyrPoint* point = GetPoint();
    KyrIOrxObject* pointItf = point ? point->GetInterface() : nullptr;
    // A point has no links of its own: the walk ends there.
    if (pointItf) manager->AcceptPropagation(self, pointItf);
  }
}
