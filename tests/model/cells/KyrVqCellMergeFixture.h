#pragma once

// The fixture of the merge tests of model cells: a test brep and a configuration at the newest
// level, the engine occurrences a test makes (unlinked and collected at the end) and the cells it
// holds past their removal from the factory.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVertexInFace.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "KyrVq_FREEZE.h"

class KyrVqCellMergeTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    for (KyrSubdOccurence* occurrence : occurrences_) {
      if (KyrVqCell* cell = occurrence->GetClass()) cell->RemoveUpwardLink(occurrence);
      if (auto* edge = dynamic_cast<KyrSubdEdge*>(occurrence)) edge->SetClass(nullptr);
      if (auto* vertex = dynamic_cast<KyrSubdVertex*>(occurrence)) vertex->SetClass(nullptr);
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    }
    for (KyrIOrxObject* held : held_) held->Release();
    configuration_->Release();
  }

  // Keeps `cell` alive past its removal from the factory, so that the test can look at it.
  template <class T>
  T* Hold(T* cell) {
    cell->GetInterface()->AddRef();
    held_.push_back(cell->GetInterface());
    return cell;
  }
  template <class T>
  T* Keep(T* occurrence) {
    occurrences_.push_back(occurrence);
    return occurrence;
  }
  static int PointsOf(KyrVqVertex* vertex) {
    return static_cast<KyrMacroPoint*>(vertex->GetPoint())->GetNumberOfPoints();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  std::vector<KyrSubdOccurence*> occurrences_;
  std::vector<KyrIOrxObject*> held_;
};
