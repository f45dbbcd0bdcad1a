#pragma once

// A solid for the recognition tests: the test's brep on a factory of its own, data on a
// configuration of its own, and the shell and faces of the solid the test makes.

#include <gtest/gtest.h>

#include <vector>

#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestEnclosedFaces.h"
#include "KyrTopData.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

class KyrTestRecognitionSolid : public ::testing::Test {
 protected:
  void TearDown() override { configuration_->Release(); }

  /// Takes `solid`'s first shell and its faces, in the solid's order.
  void TakeSolid(const KyrTestBrep::Solid& solid) {
    shell_ = static_cast<KyrShell*>(solid.shells[0]->GetInterface());
    for (KyrVqFace* face : solid.faces)
      faces_.push_back(static_cast<KyrFace*>(face->GetInterface()));
  }
  /// Closes `faces` into a solid (one shell, one volume, one lump) and takes its shell and the
  /// faces, in their order.
  void TakeEnclosed(const std::vector<KyrVqFace*>& faces) {
    shell_ = static_cast<KyrShell*>(KyrTestEncloseFaces(brep_, faces)->GetInterface());
    for (KyrVqFace* face : faces) faces_.push_back(static_cast<KyrFace*>(face->GetInterface()));
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrTopData data_{configuration_};
  KyrShell* shell_ = nullptr;
  std::vector<KyrFace*> faces_;
};
