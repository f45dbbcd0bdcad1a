/*
 * Implements the lifetime of a model edge and presents it through the public `KyrEdge` interface.
 * Calls on the interface reach a tie that holds no state of its own and forwards them to the
 * `KyrVqEdge` behind it; the constructor looks that tie up in a dictionary filled by a static
 * binding object. Destruction and Clear undo the edge's links in a fixed order: engine edges and
 * sharpness records before vertices, and points before the curve. The destructor also has to cope
 * with a container that is being emptied as a whole, and it absorbs platform errors where Clear
 * lets them through.
 */
#include "KyrVqEdge.h"
#include "KyrVqSharpnessData.h"
#include "KyrOrxContainer.h"
#include "KyrOrxInternalErrorReport.h"

#include <atomic>

#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrIOrxContainer.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxOutput.h"
#include "KyrOrxSafeIPR.h"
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

  // The tie catches nothing and checks nothing: an error thrown by the edge, such as the freeze
  // error of SetCurve on a frozen edge, reaches the caller of the interface unchanged.
  void SetCurve(KyrEdgeCurve* curve, short orientation) override { Edge()->SetCurve(curve, orientation); }
  KyrEdgeCurve* GetCurve(short* orientation) override { return Edge()->GetCurve(orientation); }
  KyrPCurve* GetGeometryOnFace(KyrFace* face, short side, short* orientation, KyrCrvParam* start,
                               KyrCrvParam* end) override {
    return Edge()->GetGeometryOnFace(face, side, orientation, start, end);
  }
  void SetGeometryOnFace(KyrFace* face, short side, KyrPCurve* curve, KyrPointOnEdgeCurve* start,
                         KyrPointOnEdgeCurve* end) override {
    Edge()->SetGeometryOnFace(face, side, curve, start, end);
  }
  short GetSideOnFace(KyrFace* face) override { return Edge()->GetSideOnFace(face); }
  void SetSideOnFace(KyrFace* face, short side) override { Edge()->SetSideOnFace(face, side); }
  void GetNextInLoop(short side, KyrFace* face, KyrEdge*& edge, short* nextSide) override {
    Edge()->GetNextInLoop(side, face, edge, nextSide);
  }
  void GetPreviousInLoop(short side, KyrFace* face, KyrEdge*& edge, short* previousSide) override {
    Edge()->GetPreviousInLoop(side, face, edge, previousSide);
  }
  void GetVertices(KyrVertex** start, KyrVertex** end) override { Edge()->GetVertices(start, end); }
  void GetVerticesPointsOnEdgeCurve(KyrPointOnEdgeCurve** start, KyrPointOnEdgeCurve** end) override {
    Edge()->GetVerticesPointsOnEdgeCurve(start, end);
  }
  void GetVerticesParamsOnEdgeCurve(KyrCrvParam* start, KyrCrvParam* end) override {
    Edge()->GetVerticesParamsOnEdgeCurve(start, end);
  }
  bool EvalTangent(const KyrCrvParam& param, KyrMathVector& tangent, int normalise) override {
    return Edge()->EvalTangent(param, tangent, normalise);
  }
  double EvalSharpness(const KyrCrvParam& param, KyrFace* face1, KyrFace* face2,
                       KyrTopSharpness& result, short* relative, KyrShell* shell) override {
    return Edge()->EvalSharpness(param, face1, face2, result, relative, shell);
  }
  void EvalGlobalSharpness(double tolerance, KyrFace* face1, KyrFace* face2, KyrTopSharpness& result,
                           short* relative, KyrShell* shell, unsigned char* isStatic,
                           unsigned char useStored) override {
    Edge()->EvalGlobalSharpness(tolerance, face1, face2, result, relative, shell, isStatic, useStored);
  }
  void EvalGlobalSharpness(KyrFace* face1, KyrFace* face2, KyrTopSharpness& result, short* relative,
                           KyrShell* shell, unsigned char* isStatic) override {
    Edge()->EvalGlobalSharpness(face1, face2, result, relative, shell, isStatic);
  }
  // The interface stores the sharpness for the angle 0.5 degree.
  void SetSharpness(KyrFace* face1, KyrFace* face2, short continuity, short convexity,
                    KyrShell* shell) override {
    Edge()->SetSharpness(face1, face2, continuity, convexity, shell, kHalfDegree);
  }
  double GetLocalSharpness(KyrTopData* data, const KyrCrvParam& param, KyrFace* face1, KyrFace* face2,
                           KyrTopSharpness& result, short* relative, KyrShell* shell,
                           double tolerance) override {
    return Edge()->GetLocalSharpness(data, param, face1, face2, result, relative, shell, tolerance);
  }
  void GetGlobalSharpness(KyrTopData* data, KyrFace* face1, KyrFace* face2, KyrTopSharpness& result,
                          short* relative, KyrShell* shell, unsigned char option, unsigned char force,
                          unsigned char* isStatic, double tolerance) override {
    Edge()->GetGlobalSharpness(data, face1, face2, result, relative, shell, option, force, isStatic,
                               tolerance);
  }
  bool SetGlobalSharpness(KyrTopData* data, KyrFace* face1, KyrFace* face2, short continuity,
                          short convexity, KyrShell* shell, double angle, unsigned char check,
                          unsigned char force) override {
    return Edge()->SetGlobalSharpness(data, face1, face2, continuity, convexity, shell, angle, check,
                                      force);
  }
  double CalcLength() override { return Edge()->CalcLength(); }
  KyrSurLimits* Get2DBoundingBox(KyrFace* face) override { return Edge()->Get2DBoundingBox(face); }
  void SetJunctionStatus(const KyrTopData* data, int status) override {
    Edge()->SetJunctionStatus(data, status);
  }
  short GetJunctionStatus() override { return Edge()->GetJunctionStatus(); }
  void SetGeometryOnSupport(KyrPCurve* curve, short orientation, KyrPointOnEdgeCurve* start,
                            KyrPointOnEdgeCurve* end) override {
    Edge()->SetGeometryOnSupport(curve, orientation, start, end);
  }
  long GetBorderedFaces(KyrBody* body, KyrListPtrKyrCell& faces, KyrRawCollKyrLONG32& sides) override {
    return Edge()->GetBorderedFaces(body, faces, sides);
  }
  // The interface asks the plain reporting mode.
  unsigned char IsCandidateForReporting(KyrBody* body) override {
    return Edge()->IsCandidateForReporting(body, 0) ? 1 : 0;
  }

 private:
  /// 0.5 degree in radians.
  static constexpr double kHalfDegree = 0.0087266463;
  // The cast is unchecked. It holds because CreateTIEKyrEdgeKyrVqEdge names `KyrVqEdge` as the
  // implementation type, so the tie must not be bound to another class.
  KyrVqEdge* Edge() const { return static_cast<KyrVqEdge*>(impl_); }
};

// Constructing this static object ties the two classes to the creation function;
// BindTieFromDictionary in the edge's constructor depends on that entry.
KyrFillDictionary sKyrEdgeBinding(KyrVqEdge::MetaObject(), KyrEdge::MetaObject(), &CreateTIEKyrEdgeKyrVqEdge, nullptr, 1);
}  // namespace

KyrBaseUnknown* CreateTIEKyrEdgeKyrVqEdge(void* implementation, void*) {
  // The implementation arrives untyped, so it must really point to a `KyrVqEdge`.
  return Tie_Construct<TIEKyrEdgeKyrVqEdge, KyrVqEdge>(implementation);
}

KYR_VQ_DEFINE_META(KyrVqEdge, KyrVqCell)
KYR_VQ_DEFINE_CONCRETE(KyrVqEdge, 0x8011005u, kyrorxPoolTOPO, 200)

// The binding lives in the edge; an edge whose binding could not be made is reported to the
// platform's internal-error report, as the body does.
KyrVqEdge::KyrVqEdge(KyrOrxContainer* container) : KyrVqCell(container, 1, nullptr) {
  // By now the member initialisers have run. The flag word 505 is 1 + 56 + 448: orientation 1 in
  // bits 0-2, all ones (-1) in the report-done bits 3-5 and in the scar bits 6-8, and zero for the
  // junction status and the usage count.
  BindTieFromDictionary(MetaObject());
  // An edge with the kItfThroughVirtual bit needs no tie, so a missing tie is reported only when
  // that bit is clear.
  if (!HasStateBits(kItfThroughVirtual) && !GetTieInterface()) orxier(667);
}

namespace {
// Destructions of model edges that failed and were survived, over the whole process.
std::atomic<long> gEdgeDeleteFailures{0};
}  // namespace

// Reads the atomic counter, which the destructor may be raising on another thread; it grows by one
// for each destruction that survived an error.
long KyrVqEdge::GetDeleteFailureCount() { return gEdgeDeleteFailures; }

KyrVqEdge::~KyrVqEdge() {
  // A failure of the platform's error class is survived here (a destructor cannot pass it on):
  // it is counted, told on the standard output, and the platform is switched into its safe
  // interruption mode.
  try {
    // The engine edges that still name this edge forget it; when the whole container goes,
    // they go with it and are left alone.
    if (!IsBeingRemoved()) {
      // The list itself is not changed here; Clear empties it later through ClearSubd.
      for (int i = 0; i < subdEdges_.GetCount(); ++i) {
        KyrSubdEdge* subdEdge = subdEdges_[i];
        // This error lands in the handler below, so the rest of the destructor's work, sharpness
        // records and Clear included, is skipped for this edge.
        if (!subdEdge) KyrSubdBlockThrowInternalError(0x2000d);
        // An engine edge that has already been given another class keeps it.
        if (subdEdge->GetVqEdge() == this) subdEdge->SetClass(nullptr);
      }
    }
    // Sharpness records: when the whole factory goes, the objects they name may be gone
    // already.
    KyrOrxContainer* container = GetContainer();
    // An edge without a container takes the other branch, as does one that is destroyed alone.
    if (container && container->IsRemovingAll()) {
      KyrVqSharpnessDeleteWithFactory(sharpness_);
      // Both heads must be null before Clear runs, since Clear deletes the two lists again and
      // would otherwise walk records that are already gone.
      sharpness_ = nullptr;
      sharpnessAsBounded_ = nullptr;
    } else {
      DeleteAllSharpnessData();
      DeleteAllSharpnessDataAsBounded();
    }
    // An edge that was cleared earlier has all five links null and skips this. Inside a destructor
    // the call runs this class's Clear, even for an object of a derived class.
    if (startVertex_ || endVertex_ || startPoint_ || endPoint_ || curve_) Clear();
  } catch (KyrError& error) {
    KyrTopObjInternalError::RethrowIfNotYetBuilt();
    // Only errors of the KyrError family are caught and counted here.
    ++gEdgeDeleteFailures;
    KyrOrxOutput& out = KyrOrxOutput::GetOut();
    out << "*** KyrVqEdge::~KyrVqEdge KyrVqEdgeDeleteKO";
    // A tag of 0 stands for no tag and is left out of the message.
    if (const int tag = GetTag()) out << " Tag #" << tag;
    out << KyrOrxEndl;
    kyrorxforcesafeIPR(0, 1);
    error.Flush();
  }
}

void KyrVqEdge::AddDomain(KyrDomain*, short) {
  // The arguments are ignored: the call is refused for any domain, as in RemoveDomain below.
  KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kNotProvided, "AddDomain", "KyrVqEdge"));
}

void KyrVqEdge::RemoveDomain(KyrDomain*, unsigned char) {
  KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kNotProvided, "RemoveDomain", "KyrVqEdge"));
}

int KyrVqEdge::GetType() const { return 511; }

int KyrVqEdge::GetStaticMemoryBytes() const { return static_cast<int>(sizeof(KyrVqEdge)); }

int KyrVqEdge::GetDynamicMemoryBytes() const {
  int bytes = KyrVqCell::GetDynamicMemoryBytes();
  // Slots are counted at 8 bytes each whatever the pointer size. For example, 32 heap bytes are 4
  // slots and give 32 with 8-byte pointers, but 8 slots and 64 with 4-byte pointers.
  bytes += 8 * static_cast<int>(subdEdges_.GetDynamicMemoryBytes() / sizeof(KyrSubdEdge*));
  if (visuData_) bytes += 16;
  // Only the main list is estimated; the bounded list holds records that belong to vertices.
  if (sharpness_) bytes += sharpness_->GetEstimatedMemoryBytesForMainOrxObject();
  return bytes;
}

void KyrVqEdge::Clear() {
  // Sharpness records are keyed on the curves of this edge, so they go while the curve is still
  // attached.
  DeleteAllSharpnessData();
  DeleteAllSharpnessDataAsBounded();
  // ClearSubd may leave alive the edge curves that are inserted in an edge domain, so an engine
  // edge can outlast this step.
  if (subdEdges_.GetCount() > 0) ClearSubd();
  if (KyrVqVertex* start = startVertex_) {
    // The field is emptied before the vertex is told, so anything that looks back at the edge
    // meanwhile finds this end already free. A closed edge has the same vertex at both ends and
    // tells it twice, once with +1 and once with -1, so each link is removed separately.
    startVertex_ = nullptr;
    start->RemovedFrom(this, KyrVqLinkType::VertexOfEdge(1), KyrIOrxContainer::kKeepDependancies);
  }
  if (KyrVqVertex* end = endVertex_) {
    endVertex_ = nullptr;
    end->RemovedFrom(this, KyrVqLinkType::VertexOfEdge(-1), KyrIOrxContainer::kKeepDependancies);
  }
  if (KyrPointOnEdgeCurve* start = startPoint_) {
    // As with the vertices, the field is emptied first. Each block also skips a null field, so
    // Clear can run on an edge with missing links or be repeated.
    startPoint_ = nullptr;
    DetachSupport(start);
  }
  if (KyrPointOnEdgeCurve* end = endPoint_) {
    endPoint_ = nullptr;
    DetachSupport(end);
  }
  // The curve is detached after the points that lie on it.
  if (KyrEdgeCurve* curve = curve_) {
    curve_ = nullptr;
    DetachSupport(curve);
  }
  // The topology part goes last, when no vertex or support is attached any more.
  KyrVqTopology::Clear();
}
