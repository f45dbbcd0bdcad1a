// Planar crowns of revolution and the centre of a shell: the faces of the fixtures are bounded
// by lines only, so none is a crown at any level; null arguments are reported.

#include <gtest/gtest.h>

#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTopData.h"
#include "KyrVqFace.h"
#include "KyrVqTools.h"

namespace {

KyrFace* Itf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }

// With the newer level a single loop of 3 or 4 lines passes the count and curve rules, but a
// crown needs at least one circle; with the older one such loops fail the count rule.
TEST(KyrVqToolsPlanarCrown, FacesOfLines_NeverCrownsWithoutReport) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrMathPoint origin(0, 0, 0);
  const KyrMathVector u(1, 0, 0);
  const KyrMathVector v(0, 1, 0);
  KyrVqFace* faces[] = {brep.MakeFace(origin, u, v, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}),
                        brep.MakeFace(origin, u, v, {{{0, 0}, {1, 0}, {0, 1}}}),
                        brep.MakeFaceWithHole()};
  for (const int level : {KyrOrxVersionLevel_Topo_Journal_Integrity_For_Infra - 1,
                          KyrOrxVersionLevel_Topo_Journal_Integrity_For_Infra}) {
    auto* configuration = new KyrSoftwareConfiguration(level);
    const KyrTopData data(configuration);
    configuration->Release();
    for (KyrVqFace* face : faces) {
      KyrOrxnullHooks::Reset();
      KyrMathLine axis;
      EXPECT_FALSE(KyrVqTools::IsFaceAPlanarRevolCrown(&data, Itf(face), axis));
      EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    }
  }
}

TEST(KyrVqToolsPlanarCrown, NullArguments_NullReport) {
  KyrOrxnullHooks::Reset();
  KyrMathLine axis;
  EXPECT_FALSE(KyrVqTools::IsFaceAPlanarRevolCrown(nullptr, nullptr, axis));
  KyrFace* face = nullptr;
  KyrSurParam parameter(0.25, 0.75);
  KyrVqTools::EstimateCenterParamOnShell(nullptr, face, parameter);
  EXPECT_EQ(parameter, KyrSurParam(0.25, 0.75));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
}

}  // namespace
