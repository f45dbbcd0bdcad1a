#include "KyrGeoExplicitCheckOperator.h"

#include <map>
#include <string>

#include "KyrCurve.h"
#include "KyrGeoFactory.h"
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

// The platform's explicit check operator: it keeps what it is given, measures the gap of the
// points on edge curves (check 51) and finds nothing else on exact analytic geometry.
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
        } else if (!KyrGeoIsExactGeometry(object)) {
          KYR_NOT_YET_BUILT(
              "KyrGeoExplicitCheckOperator::Run (checks other than 51 on geometry not exact)");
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
  static constexpr int kPOECGapXYZ = 51;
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
