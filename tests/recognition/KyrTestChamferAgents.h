#pragma once

// The fixture of the chamfer agents' tests: a closed unit cube with its cell-manifold manager, the
// advanced chamfer recognizer with its protected members open, and the cube's faces as the
// recognizers take them.

#include <gtest/gtest.h>

#include <memory>

#include "analysis/KyrTestSurfaceOnPlane.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrChamferAdvancedRecognizer.h"
#include "KyrChamferTool.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrFilletSurface.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrLogicalChamferRecognizer.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRawColl.h"
#include "KyrSurface.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrLiveBody.h"

namespace {

constexpr long kFail = 0x80004005L;

KyrFace* Itf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }

// A procedural chamfer laid on a plane between two support surfaces, of section code 3 (two
// distances, 0.2 and 0.3).
class ProceduralChamfer : public KyrTestOnPlane<KyrProceduralFilletSurface> {
 public:
  ProceduralChamfer(KyrOrxContainer* container, KyrSurface* plane, KyrSurface* s0, KyrSurface* s1)
      : KyrTestOnPlane(container, plane), supports_{s0, s1} {}
  KyrSurface* GetSupportSurface(int side) const override { return supports_[side]; }
  bool GetSection(int& code, double& first, double& second) const override {
    code = 3;
    first = 0.2;
    second = 0.3;
    return true;
  }
  bool InvertPoint(const KyrMathPoint&, KyrSurParam&) const override { return false; }
  KyrSurface* GetCanonicalSurface() override { return nullptr; }

 private:
  KyrSurface* supports_[2];
};

// The advanced recognizer with its protected members open to the tests.
class OpenAdvancedRecognizer : public KyrChamferAdvancedRecognizer {
 public:
  using KyrChamferAdvancedRecognizer::AdvancedRecognizeChamferPieces;
  using KyrChamferAdvancedRecognizer::AreCylindersSupportsValid;
  long SupportSearch(KyrBody& body, KyrFace* face, const KyrListPtrKyrEdge& edges,
                     const KyrListPtrKyrFace& adjacent, int count, double& width, double& longer,
                     int& first, int& second) {
    KyrRawCollint unused;
    return GetChamferSupports(body, face, edges, unused, adjacent, count, width, longer, first,
                              second);
  }
  using KyrChamferAdvancedRecognizer::PossiblePlanarChamfer;
  using KyrChamferAdvancedRecognizer::RecognizeChamferPieces;
};

// The advanced recognizer as the driven one would give it its chamfer tool and supports.
class GivenSpecsRecognizer : public OpenAdvancedRecognizer {
 public:
  void GetChamferSpecs(KyrListPtrKyrFace& reference, KyrListPtrKyrFace& other,
                       const KyrChamferTool*& tool) override {
    reference = reference_;
    other = other_;
    tool = &tool_;
  }
  KyrListPtrKyrFace reference_, other_;
  KyrChamferTool tool_{nullptr, 0.2, 0.3, 3};
};

class KyrChamferAgentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    solid_ = brep_.MakeClosedCube();
  }
  void TearDown() override {
    manager_.reset();
    configuration_->Release();
    ForgetOwedMembersMet();
  }

  // A manager on the cube with its live body made, holding `agent`.
  void Manage(KyrDeclarativeManifoldAgent* agent) {
    if (!manager_) {
      manager_.reset(new KyrCellManifoldsManager(&factory_, configuration_, brep_.BodyItf()));
      ASSERT_NE(manager_->GetCMManagerImpl()->CreateLiveBodyWithDRepOptions(), nullptr);
    }
    KyrDeclarativeManifoldAgent* held = agent;
    ASSERT_EQ(manager_->GetCMManagerImpl()->AddAgent(held), 0);
  }
  KyrLiveBody* Live() const { return KyrLiveBody::GetLiveBody(brep_.BodyItf()); }
  // The cube's top face with the front and left side faces that meet it at one corner.
  struct TopCorner {
    KyrFace* top;
    KyrFace* front;
    KyrFace* left;
  };
  TopCorner Corner() const {
    return {Itf(solid_.faces[1]), Itf(solid_.faces[2]), Itf(solid_.faces[4])};
  }
  // A logical recognizer of `faces` on the cube without any bound, filling `container` and
  // `rejected`.
  std::unique_ptr<KyrLogicalChamferRecognizer> UnboundedRecognizer(const KyrListPtrKyrFace& faces,
                                                                   KyrDRepSeedsContainer* container,
                                                                   KyrListPtrKyrFace* rejected) {
    return std::unique_ptr<KyrLogicalChamferRecognizer>(new KyrLogicalChamferRecognizer(
        configuration_, brep_.BodyItf(), faces, factory_.GetTolerance(), nullptr, nullptr, nullptr,
        nullptr, container, rejected));
  }
  // Runs a logical recognizer on `face` alone with the distances from 0.01 to `maximumDistance`
  // and the angles from 0.1 to 1, filling `container` and `rejected`; answers the run's result.
  long RunLogicalOn(KyrFace* face, double maximumDistance, KyrDRepSeedsContainer& container,
                    KyrListPtrKyrFace& rejected) {
    KyrListPtrKyrFace faces;
    faces.Append(face);
    const double minimumDistance = 0.01, minimumAngle = 0.1, maximumAngle = 1.0;
    KyrLogicalChamferRecognizer recognizer(configuration_, brep_.BodyItf(), faces,
                                           factory_.GetTolerance(), &maximumDistance,
                                           &maximumAngle, &minimumDistance, &minimumAngle,
                                           &container, &rejected);
    return recognizer.Run();
  }
  // The cell manifold of cube face `face`, made on first use.
  KyrCellManifold* CellManifoldOf(int face) {
    KyrCell* cell = Itf(solid_.faces[face]);
    if (KyrCellManifold* held = Live()->GetCellManifoldFromCell(cell)) return held;
    KyrListPtrKyrCell cells;
    cells.Append(cell);
    KyrCellManifold* made = dynamic_cast<KyrLiveBodyOrx*>(Live())->CreateCellManifold(cells);
    EXPECT_NE(made, nullptr);
    return made;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrCellManifoldsManager> manager_;
};

}  // namespace
