/*
 * Gives the transformation tests their geometry, all from one factory, and a manager at a chosen
 * level. A test calls Manager first, because Map, AssociationOf and Transformation all go through
 * manager_. It must then record a substitute or an object to treat before it asks for the
 * Transformation, which does not exist until then.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "HashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrAssociation.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMacroPoint.h"
#include "KyrOrxLinkQuery.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrPointOnCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubstituteManager.h"
#include "KyrSubstituteTransfo.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"
#include "KyrMathPoint.h"

/// Substitute managers at a chosen level over the lines and points of a factory of their own.
inline constexpr const char* kLevelName = "Orx_Versionning_BooleanFastRun_LBConfusionTreatment";

class KyrSubstituteTransfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // Two calls with the same y give distinct objects that coincide, which the tests use as same
  // objects.
  KyrLine* Line(double y) {
    return factory_.CreateLine(KyrMathPoint(0, y, 0), KyrMathPoint(10, y, 0));
  }
  KyrPointOnCurve* PointOn(KyrCurve* curve) {
    return factory_.CreatePointOnCurve(curve, KyrCrvParam(0.5));
  }
  // Needs at least one curve, since front() is undefined on an empty vector.
  KyrEdgeCurve* EdgeCurveOf(const std::vector<KyrCurve*>& curves) {
    KyrEdgeCurve* edgeCurve = factory_.CreateEdgeCurve(curves.front());
    for (size_t index = 1; index < curves.size(); ++index) edgeCurve->AddCurve(curves[index]);
    return edgeCurve;
  }
  // A manager of the mapping run (clone without move) or of the local-clone run.
  KyrSubstituteManager& Manager(int level) {
    configuration_.SetOrxLevel(kLevelName, level);
    // A capacity above ten makes the table a KyrMapGeoToAssoc, which the unchecked cast in Map
    // needs. A second call destroys the previous manager, so references to it must not be kept.
    manager_ = std::make_unique<KyrSubstituteManager>(&configuration_, 31);
    return *manager_;
  }
  KyrMapGeoToAssoc* Map() { return static_cast<KyrMapGeoToAssoc*>(manager_->GetAssociationTable()); }
  KyrAssociation* AssociationOf(KyrOrxObject* object) {
    return static_cast<KyrAssociation*>(Map()->LocateAssoc(object));
  }
  KyrSubstituteTransfo& Transformation() { return *manager_->GetSubstituteTransformation(); }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration configuration_;
  // Declared last so that it is destroyed before the configuration it points to.
  std::unique_ptr<KyrSubstituteManager> manager_;
};
