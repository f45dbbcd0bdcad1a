/*
 * Builds and takes down a model edge, and presents it publicly through a tie that forwards the
 * KyrEdge calls to it. The constructor binds the tie. The destructor keeps an order: the engine
 * edges forget this edge, the sharpness records go, then Clear lets go of vertices, end points and
 * curve. Clear is also complete when called by itself, so it removes the sharpness records and the
 * engine edges before anything else.
 */
#include "KyrVqEdge.h"
#include "KyrVqSharpnessData.h"
#include "KyrOrxContainer.h"
#include "KyrOrxInternalErrorReport.h"

#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrIOrxContainer.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxTie.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqVertex.h"

namespace {
/// Presents `KyrEdge` on a `KyrVqEdge`.
class TIEKyrEdgeKyrVqEdge : public KyrOrxTie<KyrEdge> {
 public:
  explicit TIEKyrEdgeKyrVqEdge(KyrVqEdge* impl) : KyrOrxTie<KyrEdge>(impl) {}

  void SetCurve(KyrEdgeCurve* curve, short orientation) override { Edge()->SetCurve(curve, orientation); }
  KyrEdgeCurve* GetCurve(short* orientation) override { return Edge()->GetCurve(orientation); }
  void GetVertices(KyrVertex** start, KyrVertex** end) override { Edge()->GetVertices(start, end); }
  void GetVerticesPointsOnEdgeCurve(KyrPointOnEdgeCurve** start, KyrPointOnEdgeCurve** end) override {
    Edge()->GetVerticesPointsOnEdgeCurve(start, end);
  }
  void GetVerticesParamsOnEdgeCurve(KyrCrvParam* start, KyrCrvParam* end) override {
    Edge()->GetVerticesParamsOnEdgeCurve(start, end);
  }
  void SetJunctionStatus(const KyrTopData* data, int status) override {
    Edge()->SetJunctionStatus(data, status);
  }
  short GetJunctionStatus() override { return Edge()->GetJunctionStatus(); }

 private:
  // The cast holds because the constructor takes nothing but a KyrVqEdge.
  KyrVqEdge* Edge() const { return static_cast<KyrVqEdge*>(impl_); }
};

// Static initialisation pairs KyrVqEdge with KyrEdge and the creator below; the constructor of the
// edge relies on that binding being there.
KyrFillDictionary sKyrEdgeBinding(KyrVqEdge::MetaObject(), KyrEdge::MetaObject(), &CreateTIEKyrEdgeKyrVqEdge, nullptr, 1);
}  // namespace

KyrBaseUnknown* CreateTIEKyrEdgeKyrVqEdge(void* implementation, void*) {
  return Tie_Construct<TIEKyrEdgeKyrVqEdge, KyrVqEdge>(implementation);
}

KYR_VQ_DEFINE_META(KyrVqEdge, KyrVqCell)
KYR_VQ_DEFINE_CONCRETE(KyrVqEdge, 0x8011005u, kyrorxPoolTOPO, 200)

// The binding lives in the edge; an edge whose binding could not be made is reported to the
// platform's internal-error report, as the body does.
KyrVqEdge::KyrVqEdge(KyrOrxContainer* container) : KyrVqCell(container, 1, nullptr) {
  BindTieFromDictionary(MetaObject());
  // An edge with kItfThroughVirtual set may go without a tie, so a missing one is reported only
  // for the others.
  if (!HasStateBits(kItfThroughVirtual) && !GetTieInterface()) orxier(667);
}

KyrVqEdge::~KyrVqEdge() {
  // The engine edges that still name this edge forget it; when the whole container goes, they
  // go with it and are left alone.
  if (!IsBeingRemoved()) {
    for (int i = 0; i < subdEdges_.GetCount(); ++i) {
      KyrSubdEdge* subdEdge = subdEdges_[i];
      if (!subdEdge) KyrSubdBlockThrowInternalError(0x2000d);
      // An engine edge that has since been given to another model edge keeps that one.
      if (subdEdge->GetVqEdge() == this) subdEdge->SetClass(nullptr);
    }
  }
  // Sharpness records: when the whole factory goes, the objects they name may be gone already.
  KyrOrxContainer* container = GetContainer();
  if (container && container->IsRemovingAll()) {
    KyrVqSharpnessDeleteWithFactory(sharpness_);
    // The pointers are emptied because Clear, called further down, goes through the sharpness
    // removal again and must not meet records already deleted.
    sharpness_ = nullptr;
    sharpnessAsBounded_ = nullptr;
  } else {
    DeleteAllSharpnessData();
    DeleteAllSharpnessDataAsBounded();
  }
  if (startVertex_ || endVertex_ || startPoint_ || endPoint_ || curve_) Clear();
}

// An edge is bounded directly by its vertices and takes no domains, so both domain calls raise the
// "not provided" error.
void KyrVqEdge::AddDomain(KyrDomain*, short) {
  KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kNotProvided, "AddDomain", "KyrVqEdge"));
}

void KyrVqEdge::RemoveDomain(KyrDomain*, unsigned char) {
  KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kNotProvided, "RemoveDomain", "KyrVqEdge"));
}

int KyrVqEdge::GetType() const { return 511; }

int KyrVqEdge::GetStaticMemoryBytes() const { return static_cast<int>(sizeof(KyrVqEdge)); }

int KyrVqEdge::GetDynamicMemoryBytes() const {
  int bytes = KyrVqCell::GetDynamicMemoryBytes();
  // Counts every pointer slot as 8 bytes whatever the pointer size of the build: 40 bytes of
  // 4-byte pointers are 10 slots and give 80.
  bytes += 8 * static_cast<int>(subdEdges_.GetDynamicMemoryBytes() / sizeof(KyrSubdEdge*));
  if (visuData_) bytes += 16;
  if (sharpness_) bytes += sharpness_->GetEstimatedMemoryBytesForMainOrxObject();
  return bytes;
}

void KyrVqEdge::Clear() {
  DeleteAllSharpnessData();
  DeleteAllSharpnessDataAsBounded();
  // ClearSubd lets an operation that is not provided pass on as an exception; vertices, points and
  // curve are then still attached.
  if (subdEdges_.GetCount() > 0) ClearSubd();
  if (KyrVqVertex* start = startVertex_) {
    // Here and below the field is emptied before the other object is told, so a call that comes
    // back to this edge no longer finds the link.
    startVertex_ = nullptr;
    start->RemovedFrom(this, KyrVqLinkType::VertexOfEdge(1), KyrIOrxContainer::kKeepDependancies);
  }
  if (KyrVqVertex* end = endVertex_) {
    endVertex_ = nullptr;
    // A closed edge may hold one vertex at both ends; it is then told twice, and the link tells
    // the start (1) from the end (-1).
    end->RemovedFrom(this, KyrVqLinkType::VertexOfEdge(-1), KyrIOrxContainer::kKeepDependancies);
  }
  if (KyrPointOnEdgeCurve* start = startPoint_) {
    startPoint_ = nullptr;
    DetachSupport(start);
  }
  if (KyrPointOnEdgeCurve* end = endPoint_) {
    endPoint_ = nullptr;
    DetachSupport(end);
  }
  if (KyrEdgeCurve* curve = curve_) {
    curve_ = nullptr;
    DetachSupport(curve);
  }
  KyrVqTopology::Clear();
}
