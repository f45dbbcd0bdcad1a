#pragma once

// The fixture of the tests of the multi-volume's sewing stages: skins bound by hand to shells
// through composite shells, frozen objects put back, and a subdivision session of a given level
// with a garbage collector of its own; and the reading of the operator errors they raise.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrOrxObject.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdMultiVolumeClassifySupport.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpInError.h"
#include "KyrVqShell.h"

inline std::string OperatorErrorOf(const std::function<void()>& work) {
  try {
    work();
  } catch (const KyrTopOpInError& error) {
    return error.GetMessageId();
  }
  return "";
}

class KyrSubdMultiVolumeSewingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    for (KyrVqShell* shell : bound_)
      if (shell->GetComposite()) shell->GetComposite()->ClearShellBinding();
    KyrSubdSkinTest::Release(composites_, skins_);
    for (KyrOrxObject* object : frozen_) object->ClearStateBits(KyrOrxObject::kFrozen1);
    KyrSubdSettingsHooks::Reset();
  }
  // A skin of the faces of `shell` whose action is `action`, alone in a composite shell bound to
  // `shell`; `components` more than 1 adds empty components beside it.
  KyrSubdIntersectionSkin* SkinOn(KyrVqShell* shell, KyrSubdPosition action, int components = 1) {
    KyrSubdIntersectionSkin& skin = skins_.emplace_back();
    skin.SetAction(action);
    auto* composite = new KyrSubdCompositeShell();
    composites_.push_back(composite);
    for (int i = 0; i < components; ++i) {
      auto* component = new KyrSubdComponentShell();
      composite->AppendComponent(component, KyrSubdBooleanTrue);
      if (i == 0) skin.AddComponentShell(component);
    }
    composite->SetShell(shell);
    bound_.push_back(shell);
    return &skin;
  }
  void Freeze(KyrOrxObject* object) {
    object->SetStateBits(KyrOrxObject::kFrozen1);
    frozen_.push_back(object);
  }
  // Runs `work` in a subdivision session whose configuration has the general level `level`; what
  // goes to the garbage stays there, marked, until the end of `work`.
  void InSession(int level, const std::function<void(KyrSubdParameters*)>& work) {
    auto* configuration = new KyrSoftwareConfiguration();
    configuration->SetOrxLevel("Orx_Versionning", level);
    KyrSubdGarbageCollector collector;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      parameters->_GarbageCollector = &collector;
      work(parameters);
      parameters->_GarbageCollector = nullptr;
    });
    configuration->Release();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::deque<KyrSubdIntersectionSkin> skins_;
  std::vector<KyrSubdCompositeShell*> composites_;
  std::vector<KyrVqShell*> bound_;
  std::vector<KyrOrxObject*> frozen_;
};
