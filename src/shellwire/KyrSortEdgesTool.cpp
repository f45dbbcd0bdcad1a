/*
 * Orders the edges gathered at one vertex and answers rank queries on the result. AddEdge wraps
 * each distinct edge in a heap record; Sort then compares records, and the first comparison pulls
 * in everything else: the vectors of all records, the one base shared by them, and the coordinates
 * in that base. Base and rank table are each built once and never rebuilt, so all edges must be
 * added before Sort, and Sort must precede the first GetRank.
 */
#include "KyrSortEdgesTool.h"

#include "KyrAdaptiveHashTable.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrListTypes.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTolerance.h"
#include "KyrVectorUtilities.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {
// Both users test with a strict greater-than, so 11 records is the first count that leaves the
// linear search.
constexpr int kLinearSearchLimit = 10;

KyrEdge* EdgeItf(const KyrVqEdge* edge) {
  return edge ? static_cast<KyrEdge*>(edge->GetInterface()) : nullptr;
}
}  // namespace

/// One edge at the vertex, with its vectors made on first need.
struct KyrSortEdgesTool::Record {
  KyrVqEdge* edge = nullptr;
  KyrSortEdgesTool* tool = nullptr;
  bool hasVectors = false;
  KyrMathVector tangent;
  KyrMathVector curvature;
  bool hasVectorsInBase = false;
  KyrMathVector tangentInBase;
  KyrMathVector curvatureInBase;
};

// Only the configuration is reference-counted here; vertex and body are kept as plain pointers. A
// tolerance resolution ten times the default gives a scale of 0.1.
KyrSortEdgesTool::KyrSortEdgesTool(KyrSoftwareConfiguration* configuration,
                                   const KyrTolerance& tolerance, KyrVqVertex* vertex,
                                   KyrVqBody* body)
    : configuration_(configuration),
      resolution_(tolerance.GetResolution()),
      scale_(KyrTolerance::kDefaultResolution / tolerance.GetResolution()),
      vertex_(vertex),
      body_(body) {
  if (configuration_) configuration_->AddRef();
}

KyrSortEdgesTool::~KyrSortEdgesTool() {
  for (int i = 1; i <= records_.Size(); ++i) delete static_cast<Record*>(records_[i]);
  if (configuration_) configuration_->Release();
}

// The membership table appears when an edge not yet listed arrives with 11 records present: it is
// created with 110, filled with those 11, and the new edge joins it below. From then on every
// listed edge must also be inserted there, or duplicates would pass.
void KyrSortEdgesTool::AddEdge(KyrVqEdge* edge) {
  if (edge == nullptr) return;
  if (members_) {
    if (members_->Locate(edge)) return;
  } else {
    for (int i = 1; i <= records_.Size(); ++i) {
      if (static_cast<Record*>(records_[i])->edge == edge) return;
    }
    if (records_.Size() > kLinearSearchLimit) {
      members_ = std::make_unique<KyrAdaptiveHashTable>(10 * records_.Size());
      for (int i = 1; i <= records_.Size(); ++i) {
        members_->Insert(static_cast<Record*>(records_[i])->edge);
      }
    }
  }
  if (members_) members_->Insert(edge);
  auto* record = new Record;
  record->edge = edge;
  record->tool = this;
  records_.Append(record);
}

void KyrSortEdgesTool::Sort() { records_.QuickSort(&CompareRecords); }

// The collection hands over the stored record pointers themselves. Being static, the function
// reaches the shared base through the record's tool. Curvature decides only between edges whose
// tangents compare equal, such as two edges leaving the vertex tangent to each other.
int KyrSortEdgesTool::CompareRecords(const void* first, const void* second) {
  auto* a = static_cast<Record*>(const_cast<void*>(first));
  auto* b = static_cast<Record*>(const_cast<void*>(second));
  if (!a || !b) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  KyrSortEdgesTool& tool = *a->tool;
  const int byTangent = KyrVectorUtilities::VectorComparison_ScaleIndependent(
      tool.InBase(*a, false), tool.InBase(*b, false));
  if (byTangent != 0) return byTangent;
  return KyrVectorUtilities::VectorComparison_ScaleIndependent(tool.InBase(*a, true),
                                                               tool.InBase(*b, true));
}

// The tangent into the edge and the scaled curvature vector at the vertex's end of the edge.
void KyrSortEdgesTool::ComputeVectors(Record& record) {
  // Set before the work, so a record whose inputs fail keeps zero vectors and is not tried and
  // reported again at each comparison.
  record.hasVectors = true;
  record.tangent = KyrMathVector();
  record.curvature = KyrMathVector();
  short orientation = 0;
  KyrEdgeCurve* curve = record.edge->GetCurve(&orientation);
  const short side = record.edge->GetVertexSide(vertex_);
  if (!curve || (orientation != 1 && orientation != -1) || (side != 1 && side != -1)) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  record.edge->GetVerticesPointsOnEdgeCurve(&start, &end);
  KyrPointOnEdgeCurve* point = side == 1 ? start : end;
  KyrCrvParam param;
  if (!point || !point->GetParam(curve, param)) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrMathVector tangent = curve->EvalFirstDerivative(param);
  KyrMathVector curvature = curve->EvalSecondDerivative(param);
  const double length = tangent.Norm();
  // Keeps the divisions below away from a zero or negligible derivative.
  if (length * length > resolution_ * resolution_) {
    tangent *= 1.0 / length;
    curvature *= scale_ / length;
  } else {
    tangent = KyrMathVector();
    curvature = KyrMathVector();
  }
  // The derivative follows the curve, so it is flipped when exactly one of side and orientation is
  // -1. With derivative (3,4,0), side 1 and orientation -1, the tangent becomes (-0.6,-0.8,0).
  // Curvature keeps its sign, since a second derivative does not change when the parameter is
  // reversed.
  if (side * orientation < 0) tangent = -tangent;
  record.tangent = tangent;
  record.curvature = curvature;
}

// Each record contributes two vectors, so 3 edges give 6; adding the curvature to the tangent lets
// bending influence the base even where tangents coincide.
void KyrSortEdgesTool::ComputeBase() {
  hasBase_ = true;
  KyrListValKyrMathVector vectors;
  for (int i = 1; i <= records_.Size(); ++i) {
    Record& record = *static_cast<Record*>(records_[i]);
    if (!record.hasVectors) ComputeVectors(record);
    vectors.Append(record.tangent);
    vectors.Append(record.tangent + record.curvature);
  }
  KyrVectorUtilities::ComputeStableBase(resolution_, vectors, origin_, axisX_, axisY_, axisZ_,
                                        nullptr);
}

// The returned reference points into the record, which stays in place while the sort reorders
// pointers.
const KyrMathVector& KyrSortEdgesTool::InBase(Record& record, bool curvature) {
  if (!record.hasVectorsInBase) {
    if (!record.hasVectors) ComputeVectors(record);
    if (!hasBase_) ComputeBase();
    KyrVectorUtilities::RotoTranslateVector(record.tangent, origin_, axisX_, axisY_, axisZ_,
                                            record.tangentInBase);
    KyrVectorUtilities::RotoTranslateVector(record.curvature, origin_, axisX_, axisY_, axisZ_,
                                            record.curvatureInBase);
    record.hasVectorsInBase = true;
  }
  return curvature ? record.curvatureInBase : record.tangentInBase;
}

// Does no range check; callers must pass a rank from 1 to the record count.
KyrSortEdgesTool::Record& KyrSortEdgesTool::RecordAt(int rank) const {
  return *static_cast<Record*>(records_[rank]);
}

KyrEdge* KyrSortEdgesTool::GetOrderedEdge(int rank) const {
  if (rank < 1 || rank > records_.Size()) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return EdgeItf(RecordAt(rank).edge);
}

// With 11 or more records the first call fills the whole map and notes the answer on the way;
// later calls only look up. If two records share an interface, emplace keeps the lower rank,
// matching the first hit of the linear search.
int KyrSortEdgesTool::GetRank(KyrEdge* edge) {
  if (edge == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  if (!ranks_) {
    if (records_.Size() > kLinearSearchLimit) {
      ranks_ = std::make_unique<std::unordered_map<const KyrEdge*, int>>(2 * records_.Size());
      int found = 0;
      for (int i = 1; i <= records_.Size(); ++i) {
        KyrEdge* listed = EdgeItf(RecordAt(i).edge);
        ranks_->emplace(listed, i);
        if (found == 0 && listed == edge) found = i;
      }
      return found;
    }
    for (int i = 1; i <= records_.Size(); ++i) {
      if (EdgeItf(RecordAt(i).edge) == edge) return i;
    }
    return 0;
  }
  auto found = ranks_->find(edge);
  return found == ranks_->end() ? 0 : found->second;
}
