#pragma once

// The fixture shared by the tests of a shell's composite shell: the closed cube, its shell, two
// skins and a composite shell bound to the shell on demand, all taken apart after each test.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqShell.h"

class KyrVqShellSubdSkinsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    cube_ = brep_.MakeClosedCube();
    shell_ = cube_.shells[0];
  }
  /// The composite shell still bound goes with its components; the skins leave their scars and
  /// their faces.
  void TearDown() override {
    if (KyrSubdCompositeShell* composite = shell_->GetComposite()) {
      composite->Isolate();
      delete composite;
    }
    for (KyrSubdIntersectionSkin* skin : {&a_, &b_}) {
      skin->DeleteFromArrays();
      for (int i = 0; i < skin->GetSharedFaces().GetCount(); ++i)
        skin->GetSharedFaces()[i]->SetShared(nullptr);
    }
  }
  /// A composite shell bound to the cube's shell (deleted by TearDown while bound).
  KyrSubdCompositeShell* Bind() {
    auto* composite = new KyrSubdCompositeShell();
    composite->SetShell(shell_);
    return composite;
  }
  /// A new component of `owner` on `skin` with `orientation`.
  static KyrSubdComponentShell* Share(KyrSubdIntersectionSkin& skin, KyrSubdCompositeShell* owner,
                                      KyrSubdBoolean orientation = KyrSubdBooleanTrue) {
    auto* component = new KyrSubdComponentShell();
    skin.AddComponentShell(component);
    owner->AppendComponent(component, orientation);
    return component;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrVqShell* shell_ = nullptr;
  KyrSubdIntersectionSkin a_;
  KyrSubdIntersectionSkin b_;
};
