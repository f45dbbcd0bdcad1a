/*
 * Collects objects, anomalies and parameters, then on Run puts the objects through the
 * exact-geometry test. The class stays local, so callers hold it through the interface, from the
 * creation function until Release.
 */
#include "KyrIPGMExplicitCheckOperator.h"

#include <map>
#include <string>

#include "KyrGeoPlanarGeometry.h"
#include "KyrNotYetBuilt.h"

namespace {

// The platform's explicit check operator: it keeps what it is given and checks exact analytic
// geometry.
class KyrPlanarExplicitCheck : public KyrIPGMExplicitCheckOperator {
 public:
  void AddObject(const KyrOrxObject* object) override {
    if (object) objects_.push_back(object);
  }
  void AddAnomaly(int anomaly) override { anomalies_.push_back(anomaly); }
  void SetParameter(int anomaly, const char* label, double value) override {
    parameters_[{anomaly, label ? label : ""}] = value;
  }
  void SetParameter(int anomaly, const char* label, int value) override {
    // Both overloads write to one map: the integer is kept as a double, and a repeated anomaly and
    // label replaces the earlier value.
    parameters_[{anomaly, label ? label : ""}] = value;
  }
  int Run() override {
    reports_.clear();
    for (const KyrOrxObject* object : objects_)
      if (!KyrGeoIsExactGeometry(object)) KYR_NOT_YET_BUILT("KyrIPGMExplicitCheckOperator::Run");
    return 0;
  }
  int GetListIfAnomalies(std::vector<KyrExplicitCheckReport>& reports) const override {
    // The caller's vector is overwritten, not appended to.
    reports = reports_;
    return static_cast<int>(reports.size());
  }
  // Needs an object made with new, as below; no pointer to it may be used afterwards.
  void Release() override { delete this; }

 private:
  std::vector<const KyrOrxObject*> objects_;
  std::vector<int> anomalies_;
  std::map<std::pair<int, std::string>, double> parameters_;
  std::vector<KyrExplicitCheckReport> reports_;
};

}  // namespace

KyrIPGMExplicitCheckOperator* KyrPGMCreateExplicitCheckOperator(KyrGeoFactory* factory,
                                                                KyrSoftwareConfiguration*) {
  // A null factory gives null, not an exception.
  if (!factory) return nullptr;
  return new KyrPlanarExplicitCheck();
}
