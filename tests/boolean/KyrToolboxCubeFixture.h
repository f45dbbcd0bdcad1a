#pragma once

// The toolbox fixture on a closed unit cube, for the tests of the topological operator's steps
// on the cells of its creation body: the operator is made on the cube's body, and at the end of
// each test the boolean cleaner runs on that body before the fixture's own checks.

#include "KyrShell.h"
#include "KyrSubdBooleanCleaner.h"
#include "KyrTestBrep.h"
#include "KyrToolboxTestFixture.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqShell.h"

class KyrToolboxCubeFixture : public KyrToolboxTestFixture<KyrTopologicalOperator> {
 protected:
  void SetUp() override {
    KyrToolboxTestFixture::SetUp();
    solid_ = cube_.MakeClosedCube();
    toolbox_ = new KyrTopologicalOperator(&factory_, data_, cube_.BodyItf(), nullptr);
  }
  void TearDown() override {
    KyrSubdBooleanCleaner(cube_.Body(), nullptr, 0, nullptr, data_, 0);
    KyrToolboxTestFixture::TearDown();
  }
  /// The cube's shell.
  KyrShell* Shell() { return static_cast<KyrShell*>(solid_.shells[0]->GetInterface()); }

  KyrTestBrep cube_{factory_};
  KyrTestBrep::Solid solid_;
};
