#include "KyrGeoExplicitCheckOperator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrMacroPoint.h"
#include "KyrOrxObject.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrTopSharpness.h"
#include "KyrVertex.h"
#include "KyrGeoPlanarGeometry.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrPointOnEdgeCurve.h"

namespace {

// Whether the places of `point` on the curves of its pairs lie farther than `tolerance` from
// its first place.
bool HasGapXYZ(const KyrPointOnEdgeCurve& point, double tolerance) {
  bool first = true;
  KyrMathPoint origin;
  for (int k = 1; k <= point.GetNumberOfPairs(); ++k) {
    KyrCurve* curve = nullptr;
    KyrCrvParam param;
    if (!point.GetPair(k, curve, param) || !curve) continue;
    const KyrMathPoint place = curve->EvalPoint(param);
    if (first) {
      origin = place;
      first = false;
    } else if (origin.DistanceTo(place) > tolerance) {
      return true;
    }
  }
  return false;
}

// The vertices (`dimension` 0) or the edges (1) that `object` stands for: those of a body, or the object
// itself when it is such a cell.
std::vector<KyrCell*> CellsOf(const KyrOrxObject* object, short dimension) {
  std::vector<KyrCell*> cells;
  KyrIOrxObject* itf = object ? object->GetInterface() : nullptr;
  if (auto* body = dynamic_cast<KyrBody*>(itf)) {
    KyrListPtrKyrCell all;
    body->GetAllCells(all, dimension);
    for (KyrCell* cell : all) cells.push_back(cell);
  } else if (auto* cell = dynamic_cast<KyrCell*>(itf);
             cell && (dimension == 0 ? dynamic_cast<KyrVertex*>(cell) != nullptr
                                     : dynamic_cast<KyrEdge*>(cell) != nullptr)) {
    cells.push_back(cell);
  }
  return cells;
}

// The largest distance between the points that make the point of `vertex` (the points of its
// macro point), 0 for a point of its own.
double VertexGap(KyrVertex& vertex) {
  auto* macro = dynamic_cast<KyrMacroPoint*>(vertex.GetPoint());
  double gap = 0.0;
  for (int i = 1; macro && i <= macro->GetNumberOfPoints(); ++i)
    for (int j = i + 1; j <= macro->GetNumberOfPoints(); ++j)
      gap = std::max(gap, macro->GetPoint(i)->GetMathPoint().DistanceTo(
                              macro->GetPoint(j)->GetMathPoint()));
  return gap;
}

// Calls `visit` with the parameters on the edge curve of `edge` at `samples` + 1 even steps
// between its vertices.
template <class Visit>
void AtSteps(KyrEdge& edge, int samples, Visit visit) {
  KyrCrvParam start, end;
  edge.GetVerticesParamsOnEdgeCurve(&start, &end);
  for (int k = 0; k <= samples; ++k) {
    KyrCrvParam at;
    at.SetParam(static_cast<double>(k) / samples, start, end);
    visit(at);
  }
}

// The largest distance, at `samples` + 1 even steps between the vertices of `edge`, between the
// place on its edge curve and the places on each curve of it there.
double EdgeGap(KyrEdge& edge, int samples) {
  KyrEdgeCurve* curve = edge.GetCurve();
  if (!curve) return 0.0;
  double gap = 0.0;
  AtSteps(edge, samples, [&](const KyrCrvParam& at) {
    const KyrMathPoint place = curve->EvalPoint(at);
    for (int c = 1; c <= curve->GetNumberOfCurves(); ++c) {
      KyrCurve* member = curve->GetCurve(c);
      KyrCrvParam on;
      if (member && curve->ConvertParam(curve, at, member, on))
        gap = std::max(gap, place.DistanceTo(member->EvalPoint(on)));
    }
  });
  return gap;
}

// The largest turn, in degrees, between the two faces that `edge` joins in `body` (its
// sharpness at `samples` + 1 even steps between its vertices); negative when the edge does not
// join exactly two faces.
double EdgeTurnDeg(KyrEdge& edge, KyrBody* body, int samples) {
  KyrListPtrKyrCell faces;
  KyrRawCollKyrLONG32 sides;
  if (!body || edge.GetBorderedFaces(body, faces, sides) < 0 || faces.Size() != 2) return -1.0;
  auto* first = dynamic_cast<KyrFace*>(faces[1]);
  auto* second = dynamic_cast<KyrFace*>(faces[2]);
  if (!first || !second) return -1.0;
  double turn = 0.0;
  AtSteps(edge, samples, [&](const KyrCrvParam& at) {
    KyrTopSharpness sharpness;
    const double angle = edge.EvalSharpness(at, first, second, sharpness, nullptr, nullptr);
    turn = std::max(turn, std::fabs(angle) * 180.0 / 3.14159265358979323846);
  });
  return turn;
}

// The platform's explicit check operator: it keeps what it is given, measures the gap of the
// points on edge curves (check 51), the gaps of the vertices and edges of bodies (checks 2 and
// 3) and the turn across the edges that join two faces (check 36), and finds nothing else on
// exact analytic geometry.
class KyrPlanarExplicitCheck : public KyrGeoExplicitCheckOperator {
 public:
  explicit KyrPlanarExplicitCheck(KyrGeoFactory* factory) : factory_(factory) {}

  void AddObject(const KyrOrxObject* object) override {
    if (object) objects_.push_back(object);
  }
  void AddAnomaly(int anomaly) override { anomalies_.push_back(anomaly); }
  void SetParameter(int anomaly, const char* label, double value) override {
    parameters_[{anomaly, label ? label : ""}] = value;
  }
  void SetParameter(int anomaly, const char* label, int value) override {
    parameters_[{anomaly, label ? label : ""}] = value;
  }
  int Run() override {
    reports_.clear();
    const double gapTolerance = kGapResolutions * factory_->GetResolution();
    for (const KyrOrxObject* object : objects_) {
      for (int anomaly : anomalies_) {
        if (anomaly == kPOECGapXYZ) {
          const auto* point = dynamic_cast<const KyrPointOnEdgeCurve*>(object);
          if (point && HasGapXYZ(*point, gapTolerance))
            reports_.push_back(KyrExplicitCheckReport{anomaly, object, true});
        } else if (anomaly == kVertexGapXYZ || anomaly == kEdgeGapXYZ) {
          const double tolerance = Parameter(anomaly, "Tolerance", gapTolerance);
          const bool vertices = anomaly == kVertexGapXYZ;
          for (KyrCell* cell : CellsOf(object, vertices ? 0 : 1)) {
            auto* vertex = dynamic_cast<KyrVertex*>(cell);
            auto* edge = dynamic_cast<KyrEdge*>(cell);
            const double gap = vertex ? VertexGap(*vertex) : edge ? EdgeGap(*edge, kSamples) : 0.0;
            if (gap > tolerance) Report(anomaly, cell);
          }
        } else if (anomaly == kShellDiscontinuityG1) {
          const double low = Parameter(anomaly, "Min_Angle_Deg", 0.5);
          const double high = Parameter(anomaly, "Max_Angle_Deg", -1.0);
          const int samples = std::max(1, static_cast<int>(Parameter(anomaly, "Nb_Pts", kSamples)));
          auto* body = dynamic_cast<KyrBody*>(object->GetInterface());
          for (KyrCell* cell : CellsOf(object, 1)) {
            auto* edge = dynamic_cast<KyrEdge*>(cell);
            const double turn = edge ? EdgeTurnDeg(*edge, body, samples) : -1.0;
            if (turn > low && (high < 0.0 || turn <= high)) Report(anomaly, cell);
          }
        } else if (!KyrGeoIsExactGeometry(object)) {
          KYR_NOT_YET_BUILT(
              "KyrGeoExplicitCheckOperator::Run (checks other than 2, 3, 36 and 51 on objects "
              "not of exact geometry)");
        }
      }
    }
    return 0;
  }
  int GetListIfAnomalies(std::vector<KyrExplicitCheckReport>& reports) const override {
    reports = reports_;
    return static_cast<int>(reports.size());
  }
  void Release() override { delete this; }

 private:
  // The value of the parameter `label` of `anomaly`, `otherwise` when it was not set.
  double Parameter(int anomaly, const char* label, double otherwise) const {
    const auto found = parameters_.find({anomaly, label});
    return found == parameters_.end() ? otherwise : found->second;
  }
  // An error of `anomaly` on the implementation of `cell`.
  void Report(int anomaly, KyrCell* cell) {
    const KyrOrxObject* found = cell ? cell->GetImplementationForType(1) : nullptr;
    if (found) reports_.push_back(KyrExplicitCheckReport{anomaly, found, true});
  }

  static constexpr int kVertexGapXYZ = 2;
  static constexpr int kEdgeGapXYZ = 3;
  static constexpr int kShellDiscontinuityG1 = 36;
  static constexpr int kPOECGapXYZ = 51;
  static constexpr int kSamples = 8;
  static constexpr double kGapResolutions = 100.0;
  KyrGeoFactory* factory_;
  std::vector<const KyrOrxObject*> objects_;
  std::vector<int> anomalies_;
  std::map<std::pair<int, std::string>, double> parameters_;
  std::vector<KyrExplicitCheckReport> reports_;
};

}  // namespace

KyrGeoExplicitCheckOperator* KyrPGMCreateExplicitCheckOperator(KyrGeoFactory* factory,
                                                               KyrSoftwareConfiguration*) {
  if (!factory) return nullptr;
  return new KyrPlanarExplicitCheck(factory);
}
