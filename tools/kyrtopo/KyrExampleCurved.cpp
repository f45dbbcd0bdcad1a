// The examples of a box against a curved body: each operation's result measured against the
// exact volume computed here, and checked.

#include "KyrExampleCurved.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>

#include "KyrBody.h"
#include "KyrBoxesBuilder.h"
#include "KyrCheckerBody.h"
#include "KyrCreateBodyChecker.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrMakeCone.h"
#include "KyrMakeCylinder.h"
#include "KyrMakeSphere.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSolidMeasures.h"
#include "KyrTopBooleanOperator.h"
#include "KyrToolCheckUp.h"
#include "KyrTopData.h"

namespace {

constexpr double kPi = std::numbers::pi;

using Operation = KyrBody* (KyrTopologicalOperator::*)(KyrBody*, KyrBody*,
                                                       KyrListPtrDynBoolSharedFaceData*);

// Whether the body checker finds `body` valid.
bool CheckerFindsValid(KyrGeoFactory& factory, KyrBody* body) {
  auto* configuration = new KyrSoftwareConfiguration();
  KyrTopData data(configuration, nullptr);
  configuration->Release();
  KyrCheckerBody* checker = KyrCreateBodyChecker(&factory, &data, body, nullptr);
  if (!checker) return false;
  const bool valid = checker->Run() == 0 && checker->GetLogicalResult() == 1;
  checker->Release();
  return valid;
}

// The four booleans of the box [0,10]^3 with the body `make` makes, whose exact volume is
// `volume` and whose part inside the box has the exact volume `common`.
int RunBoxWith(const char* name, const std::function<KyrBody*(KyrGeoFactory&)>& make, double volume,
               double common) {
  KyrGeoFactory factory;
  KyrBody* box = KyrMakeBox(factory, KyrMathPoint(0, 0, 0), KyrMathPoint(10, 10, 10));
  KyrBody* body = make(factory);
  if (!box || !body) {
    std::fprintf(stderr, "kyrtopo: the box and the %s could not be made\n", name);
    return 1;
  }
  auto* configuration = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  KyrOrxJournalList journal(configuration);
  KyrTopData data(configuration, &journal);
  configuration->Release();
  KyrTopBooleanOperator* op = KyrCreateTopBooleanOperator(&factory, &data, nullptr);
  if (!op) {
    std::fprintf(stderr, "kyrtopo: the boolean operator could not be made\n");
    return 1;
  }
  const double boxVolume = 1000;
  struct Run {
    const char* name;
    Operation operation;
    KyrBody* first;
    KyrBody* second;
    double exact;
  };
  const Run runs[] = {
      {"union", &KyrTopologicalOperator::Union, box, body, boxVolume + volume - common},
      {"intersection", &KyrTopologicalOperator::Inter, box, body, common},
      {"box-body", &KyrTopologicalOperator::Diff, box, body, boxVolume - common},
      {"body-box", &KyrTopologicalOperator::Diff, body, box, volume - common},
  };
  int failed = 0;
  for (const Run& run : runs) {
    KyrBody* result = nullptr;
    try {
      result = (op->*run.operation)(run.first, run.second, nullptr);
    } catch (const KyrError& error) {
      std::printf("%s fails: %s\n", run.name, error.GetText().c_str());
      ++failed;
      continue;
    }
    if (!result) {
      std::printf("%s fails: no result body (exact volume %.10g)\n", run.name, run.exact);
      ++failed;
      continue;
    }
    const KyrSolidMeasures m = KyrMeasureSolid(result);
    KyrListPtrKyrIOrxObject objects;
    for (KyrBody* b : {result, box, body}) objects.Append(b);
    const bool pass = std::fabs(m.volume - run.exact) <= 1e-6 * run.exact && m.openShells == 0 &&
                      KyrToolCheckUpFaults(&factory, objects, name) == 0 &&
                      CheckerFindsValid(factory, result);
    if (!pass) ++failed;
    std::printf("%s volume %.10g (exact %.10g) lumps %d checks %s\n", run.name, m.volume, run.exact,
                m.lumps, pass ? "pass" : "fail");
  }
  delete op;
  if (failed > 0) {
    std::printf("kyrtopo: %d of the 4 booleans of the box with the %s do not pass yet\n", failed,
                name);
    return 1;
  }
  return 0;
}

}  // namespace

// The cylinder of radius 2 about the vertical through (5, 5) from z = -5 to 15: the box holds
// 10 of its 20.
int RunBoxCylinder() {
  return RunBoxWith(
      "cylinder",
      [](KyrGeoFactory& f) { return KyrMakeCylinder(f, KyrMathPoint(5, 5, -5), 2, 20); },
      kPi * 4 * 20, kPi * 4 * 10);
}

// The ball of radius 3 about (5, 5, 10): the box holds its lower half.
int RunBoxSphere() {
  return RunBoxWith(
      "ball", [](KyrGeoFactory& f) { return KyrMakeSphere(f, KyrMathPoint(5, 5, 10), 3); },
      4 * kPi * 27 / 3, 2 * kPi * 27 / 3);
}

// The cone of radius 2 on the disc about (5, 5, 5), its apex at (5, 5, 15): the box holds the
// truncated cone of radii 2 and 1 from z = 5 to 10.
int RunBoxCone() {
  return RunBoxWith(
      "cone", [](KyrGeoFactory& f) { return KyrMakeCone(f, KyrMathPoint(5, 5, 5), 2, 0, 10); },
      kPi * 4 * 10 / 3, kPi * 5 * (4 + 2 + 1) / 3);
}
