// The persistent-cell fixture with the intersection of A = [0,2]^3 and B = [1,3]^3 (the cube
// [1,2]^3) run by the topological operator: the result, its faces and the modeler journal of
// the run.

#pragma once

#include "KyrBody.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPersistentTestFixture.h"
#include "KyrTestBrep.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"

// Runs one boolean operation in SetUp, so each test starts from a finished intersection of two
// overlapping boxes. The journal is built on the configuration and the operator's data on both,
// and the operator then fills result_, from which the cells of dimension 2 are gathered into
// outFaces_.
class KyrPersistentBooleanTest : public KyrPersistentTest {
 protected:
  void SetUp() override {
    KyrPersistentTest::SetUp();
    solidA_ = a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    solidB_ = b_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
    configuration_->SetOrxLevel("Orx_Versionning_Boolean_KyrFaceOrder", kKyrOrxCurrentVersionLevel);
    orx_ = new KyrOrxJournalList(configuration_);
    data_ = new KyrTopData(configuration_, orx_);
    KyrTopologicalOperator intersection(&geoFactory_, data_, nullptr, nullptr);
    result_ = intersection.Inter(a_.BodyItf(), b_.BodyItf(), nullptr);
    // A fatal failure here leaves SetUp before the faces are read; googletest then skips the test
    // body but still runs TearDown.
    ASSERT_NE(result_, nullptr);
    KyrOrxTopologyImpl::GetImplementVqBody(result_)->GetAllCells(outFaces_, 2);
  }
  void TearDown() override {
    // Deleted before the journal, whose pointer it was constructed with.
    delete data_;
    delete orx_;
    KyrPersistentTest::TearDown();
  }

  KyrTestBrep a_{geoFactory_};
  KyrTestBrep b_{geoFactory_};
  KyrTestBrep::Solid solidA_, solidB_;
  KyrOrxJournalList* orx_ = nullptr;
  KyrTopData* data_ = nullptr;
  KyrBody* result_ = nullptr;
  KyrListPtrKyrCell outFaces_;
};
