#pragma once

// The set-up the draft recognition tests share: faces managed with the draft recognizer as the
// manager's agent, the strip (with or without its side) and the closed unit cube so managed.

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "KyrCellManifoldsManager.h"
#include "KyrDraftRecognizer.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestManagedFaces.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrLiveBody.h"

namespace kyr_test {

/// P0, P1, P2: the squares [0, 1], [1, 2], [2, 3] x [0, 1] of the plane z = 0, smoothly joined;
/// N: the square x in [0, 1], z in [0, 1] of the plane y = 0, across a sharp edge from P0. Made in
/// that order in `brep`'s body, in no shell yet.
inline std::vector<KyrVqFace*> MakeStripWithSide(KyrTestBrep& brep) {
  const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  const std::vector<std::vector<std::pair<double, double>>> square = {
      {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
  return {brep.MakeFace(KyrMathPoint(0, 0, 0), x, y, square),
          brep.MakeFace(KyrMathPoint(1, 0, 0), x, y, square),
          brep.MakeFace(KyrMathPoint(2, 0, 0), x, y, square),
          brep.MakeFace(KyrMathPoint(0, 0, 0), x, z, square)};
}

/// The faces of the strip with its side, by their place in MakeStripWithSide.
enum StripFace { P0 = 0, P1, P2, N };

/// Lets `agent` sort no faces, which fills its table of planar faces; a refusal fails the test
/// fatally.
inline void SortNoFaces(KyrDraftRecognizer& agent) {
  KyrListPtrKyrFace none;
  KyrListPtrKyrDRepSeed found;
  ASSERT_EQ(agent.SortFacesImplementation(none, found), 0);
}

/// What the fixtures of the draft agent's tests hold: the body's factory and test model, the
/// configuration, the manager holding the draft recognizer `agent_`, the faces the tests name,
/// and the container of the pieces `seeds_` the tests make.
class DraftAgentTest : public ::testing::Test {
 protected:
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrCellManifoldsManager> manager_;
  KyrDraftRecognizer* agent_ = nullptr;
  std::vector<KyrFace*> faces_;
  KyrDRepSeedsContainer container_;
  KyrListPtrKyrDRepSeed seeds_;
};

/// What the fixtures of faces managed with the draft recognizer hold: the configuration, the
/// body's factory and test model, and the manager holding the draft recognizer `agent_` on the
/// live body `live_`. After each test the manager goes and the configuration is released.
class DraftManagedTest : public ::testing::Test {
 protected:
  void TearDown() override {
    manager_.reset();
    configuration_->Release();
  }

  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::unique_ptr<KyrCellManifoldsManager> manager_;
  KyrLiveBody* live_ = nullptr;
  KyrDraftRecognizer* agent_ = nullptr;
};

/// The strip with its side (MakeStripWithSide) in one shell of `brep_` at the current level,
/// managed with the draft recognizer; the standard outputs go to strings while the test runs.
class DraftStripTest : public DraftManagedTest {
 protected:
  /// Makes and manages the strip; with `sortNoFaces` the agent then sorts no faces. The faces
  /// are checked to be no fillets before any draft is made.
  void SetUpStrip(bool sortNoFaces) {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    faces_ = InOneShell(brep_, MakeStripWithSide(brep_));
    manager_.reset(new KyrCellManifoldsManager(&factory_, configuration_, brep_.BodyItf()));
    agent_ = new KyrDraftRecognizer;
    ASSERT_NO_FATAL_FAILURE(ManageFacesWith(*manager_, faces_, agent_, &live_));
    if (sortNoFaces) {
      ASSERT_NO_FATAL_FAILURE(SortNoFaces(*agent_));
    }
    for (KyrFace* face : faces_) EXPECT_FALSE(agent_->IsAFillet(face));
  }
  void TearDown() override {
    DraftManagedTest::TearDown();
    KyrOrxOutput::RedirectStandardToStrings(false);
  }
  /// The cell manifolds of the strip faces `names`, in that order.
  KyrListPtrKyrCellManifold Manifolds(std::initializer_list<StripFace> names) {
    KyrListPtrKyrFace faces;
    for (StripFace f : names) faces.Append(faces_[f]);
    KyrListPtrKyrCellManifold cms;
    KyrGMTessformUtilities::GetCellManifolds(faces, live_, cms);
    return cms;
  }

  std::vector<KyrFace*> faces_;
};

/// The closed unit cube of `brep_`, with one cell manifold per face on the live body `live_`,
/// managed with the draft recognizer `agent_`; its faces by their index in the cube.
class DraftCubeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    solid_ = brep_.MakeClosedCube();
    manager_.reset(new KyrCellManifoldsManager(&factory_, configuration_, brep_.BodyItf()));
    std::vector<KyrFace*> faces;
    for (int i = 0; i < 6; ++i) faces.push_back(Face(i));
    ASSERT_NO_FATAL_FAILURE(ManageFacesWith(*manager_, faces, agent_, &live_));
  }
  void TearDown() override {
    manager_.reset();
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrFace* Face(int face) const {
    return static_cast<KyrFace*>(solid_.faces[static_cast<size_t>(face)]->GetInterface());
  }
  KyrCellManifold* Manifold(int face) const { return live_->GetCellManifoldFromCell(Face(face)); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration;
  std::unique_ptr<KyrCellManifoldsManager> manager_;
  KyrLiveBody* live_ = nullptr;
  KyrDraftRecognizer* agent_ = new KyrDraftRecognizer;
};

}  // namespace kyr_test
