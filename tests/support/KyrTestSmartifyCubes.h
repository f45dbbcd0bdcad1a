#pragma once

// Three closed cubes for the tests of the smartification on journals: the input, the old result
// and the new one; each journal makes every face of the input the face of the same rank of its
// result (a modification), so the new result retrieves the six old faces.

#include "KyrOrxOutput.h"
#include "KyrTestSmartifyBodies.h"

class KyrTestSmartifyCubes : public KyrTestSmartifyBodies {
 protected:
  /// Sends the standard outputs to strings, makes the cubes and fills both journals.
  void SetUp() override {
    KyrOrxOutput::RedirectStandardToStrings(true);
    input_.MakeClosedCube();
    older_.MakeClosedCube();
    newer_.MakeClosedCube();
    ReportEveryFace();
  }
  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    KyrTestSmartifyBodies::TearDown();
  }
};
