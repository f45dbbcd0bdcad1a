#pragma once

// Operands of a 3D disconnection made of engine volumes and free shells whose model shells hold
// intersection skins (without faces) through composite shells, as the subdivision leaves them
// before the disconnection. Topology decides every question the engine asks about them.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdSettings.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

class KyrDisco3DOperandsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxOutput::RedirectStandardToStrings(true);
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration();
    SetFactory(&factory_);
  }
  void TearDown() override {
    for (KyrSubdCompositeShell* composite : composites_) {
      composite->Isolate();
      delete composite;
    }
    // The result shells of a run hold composites of their own on the test's skins (imported
    // with their composite): they go before the skins.
    std::vector<KyrSubdCompositeShell*> imported;
    for (auto& skin : skins_) {
      KyrSubdArrayComponentShellP& sharings = skin->GetSharings();
      for (int i = 0; i < sharings.GetCount(); ++i) {
        KyrSubdCompositeShell* owner = sharings[i] ? sharings[i]->GetOwner() : nullptr;
        if (owner && std::find(imported.begin(), imported.end(), owner) == imported.end())
          imported.push_back(owner);
      }
    }
    for (KyrSubdCompositeShell* composite : imported) {
      composite->Isolate();
      delete composite;
    }
    volumes_.clear();
    for (auto& skin : skins_) {
      for (int f = 0; f < skin->GetSharedFaces().GetCount(); ++f)
        skin->GetSharedFaces()[f]->SetShared(nullptr);
      skin->GetSharedFaces().Reset();
    }
    skins_.clear();
    configuration_->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
  }

  KyrSubdIntersectionSkin* Skin(KyrSubdPosition position = KyrSubdPositionOut) {
    skins_.emplace_back(new KyrSubdIntersectionSkin());
    skins_.back()->SetPosition(position);
    return skins_.back().get();
  }
  // A skin made of the six faces of the box [lo, hi] of a body of its own, each face oriented
  // as its model face (the matter inside the box on the skin's side 1).
  KyrSubdIntersectionSkin* BoxSkin(const KyrMathPoint& lo, const KyrMathPoint& hi,
                                   KyrSubdPosition position = KyrSubdPositionOut) {
    breps_.emplace_back(new KyrTestBrep(factory_));
    KyrTestBrep::Solid box = breps_.back()->MakeClosedBox(lo, hi);
    KyrSubdIntersectionSkin* skin = Skin(position);
    for (KyrVqFace* face : box.faces) skin->AddBoundingFace(face->GetSubdFace(), KyrSubdBooleanTrue);
    return skin;
  }
  // A model shell holding `entries` (skin, orientation), marked touched or not.
  KyrVqShell* Shell(std::vector<std::pair<KyrSubdIntersectionSkin*, int>> entries, bool touched = true) {
    KyrVqShell* shell = brep_.Body()->CreateShellInContainer(10);
    auto* composite = new KyrSubdCompositeShell();
    composites_.push_back(composite);
    composite->SetShell(shell);
    composite->SetImportedSkins(KyrSubdBooleanTrue);  // the shell is disconnected already
    for (auto& [skin, orientation] : entries) {
      auto* component = new KyrSubdComponentShell();
      if (skin) skin->AddComponentShell(component);
      composite->AppendComponent(component, static_cast<KyrSubdBoolean>(orientation));
    }
    shell->SetTouched(touched);
    return shell;
  }
  KyrSubdVolume* Volume(KyrSubdMultiVolume& operand) {
    volumes_.emplace_back(new KyrSubdVolume());
    operand.AddVolume(volumes_.back().get());
    return volumes_.back().get();
  }
  // Runs `run` inside a subdivision session of the compatible operation on the configuration.
  template <typename Run>
  void InSession(Run run) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->_OperationType = KyrSubdOperationCompatible;
      parameters->SetConfiguration(configuration_);
      run();
    });
  }
  static std::string Err() { return KyrOrxOutput::GetErr().GetText(); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::vector<std::unique_ptr<KyrTestBrep>> breps_;
  KyrSubdMultiVolume first_, second_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::vector<std::unique_ptr<KyrSubdIntersectionSkin>> skins_;
  std::vector<std::unique_ptr<KyrSubdVolume>> volumes_;
  std::vector<KyrSubdCompositeShell*> composites_;
};
