// The extrusion case of two faces: a face of four edges whose neighbour in its shell lies on the
// plane of the other face, with straight sides and an opposite edge clear of that plane.

#include <gtest/gtest.h>

#include <vector>

#include "analysis/KyrTestSurfaceOnPlane.h"
#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTabulatedCylinder.h"
#include "KyrTabulatedCylinderCurve.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"

using KyrSubdTest::CodeOf;

namespace {

class KyrSubdFaceExtrudeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override { KyrSubdSettingsHooks::Reset(); }

  /// A square of the plane z = `z` outside any shell, with `corners` corners.
  KyrSubdFace* Loose(double z, bool triangle = false) {
    std::vector<std::pair<double, double>> corners = {{3, 0}, {4, 0}, {4, 1}};
    if (!triangle) corners.push_back({3, 1});
    return brep_
        .MakeFace(KyrMathPoint(0, 0, z), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0), {corners})
        ->GetSubdFace();
  }

  /// Runs `body` in a session whose configuration gives `name` the level `level`.
  template <class Body>
  void InSession(const char* name, int level, Body body) {
    auto* configuration = new KyrSoftwareConfiguration();
    configuration->SetOrxLevel(name, level);
    {
      KyrSubdSession session(KyrSubdBooleanTrue, 0);
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->SetConfiguration(configuration);
      parameters->_OperationType = static_cast<KyrSubdOperation>(0);
      body();
      session.SubdCleaner(nullptr);
    }
    configuration->Release();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

constexpr const char* kFixFilter = "Orx_Versionning_Boolean_FixFilterInExtrudeCaseDetection";

TEST_F(KyrSubdFaceExtrudeTest, Detect_TheFirstNeighbourOnTheCapsPlaneDecides) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrSubdFace* bottom = cube.faces[0]->GetSubdFace();  // z = 0
  KyrSubdFace* top = cube.faces[1]->GetSubdFace();     // z = 1
  KyrSubdFace* front = cube.faces[2]->GetSubdFace();   // y = 0
  // A cap of another operand on the bottom's plane.
  KyrSubdFace* cap = Loose(0);
  cap->SetSupportSurface(bottom->GetSupportSurface());
  struct Row {
    const char* name;
    KyrSubdFace* x;
    KyrSubdFace* y;
    KyrSubdBoolean answerIn;
    KyrSubdBoolean answer;
    KyrSubdBoolean goOn;
  };
  const Row rows[] = {
      {"side beside its own cap", front, bottom, KyrSubdBooleanFalse, KyrSubdBooleanTrue,
       KyrSubdBooleanFalse},
      {"side beside a cap on the same plane", front, cap, KyrSubdBooleanFalse, KyrSubdBooleanTrue,
       KyrSubdBooleanFalse},
      {"no neighbour on the plane: the walk goes on", bottom, top, KyrSubdBooleanFalse,
       KyrSubdBooleanFalse, KyrSubdBooleanTrue},
      {"an answer already set is kept", front, bottom, KyrSubdBooleanTrue, KyrSubdBooleanTrue,
       KyrSubdBooleanTrue},
      {"a triangle is no side", Loose(2, true), bottom, KyrSubdBooleanFalse, KyrSubdBooleanFalse,
       KyrSubdBooleanTrue},
  };
  for (int level : {0, KyrOrxVersionLevel_Boolean_FixFilterInExtrudeCaseDetection}) {
    InSession(kFixFilter, level, [&] {
      for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SCOPED_TRACE(level);
        KyrSubdBoolean answer = row.answerIn;
        KyrSubdBoolean goOn = KyrSubdBooleanTrue;
        KyrSubdFace::DetectExtrudeCase(row.x, row.y, answer, goOn);
        EXPECT_EQ(answer, row.answer);
        EXPECT_EQ(goOn, row.goOn);
      }
    });
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdFaceExtrudeTest, Detect_AnOppositeEdgeOnThePlaneEndsTheWalkWithoutTheCase) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrSubdFace* bottom = cube.faces[0]->GetSubdFace();
  KyrSubdFace* top = cube.faces[1]->GetSubdFace();
  KyrSubdFace* front = cube.faces[2]->GetSubdFace();
  // The bottom moved onto the plane z = 1: the front's edge opposite the bottom lies on it.
  bottom->SetSupportSurface(top->GetSupportSurface());
  KyrSubdFace* cap = Loose(1);
  cap->SetSupportSurface(top->GetSupportSurface());
  KyrSubdBoolean answer = KyrSubdBooleanFalse;
  KyrSubdBoolean goOn = KyrSubdBooleanTrue;
  KyrSubdFace::DetectExtrudeCase(front, cap, answer, goOn);
  EXPECT_EQ(answer, KyrSubdBooleanFalse);
  EXPECT_EQ(goOn, KyrSubdBooleanFalse) << "the first neighbour on the plane decides";
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdFaceExtrudeTest, Detect_ShellsAndArgumentsAreChecked) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrSubdFace* bottom = cube.faces[0]->GetSubdFace();
  KyrSubdBoolean answer = KyrSubdBooleanFalse;
  KyrSubdBoolean goOn = KyrSubdBooleanTrue;
  // A square of no shell beside a plane: its shells cannot be read.
  EXPECT_EQ(CodeOf([&] { KyrSubdFace::DetectExtrudeCase(Loose(3), bottom, answer, goOn); }),
            0x2000du);
  EXPECT_EQ(CodeOf([&] { KyrSubdFace::DetectExtrudeCase(bottom, nullptr, answer, goOn); }),
            0x2000du);
  EXPECT_EQ(CodeOf([&] { KyrSubdFace::DetectExtrudeCase(nullptr, bottom, answer, goOn); }),
            0x2000du);
  EXPECT_EQ(answer, KyrSubdBooleanFalse);
}

// A swept surface laid on a plane, whose swept profile is `profile` (null: none).
class SweptOnPlane : public KyrTestOnPlane<KyrTabulatedCylinder>, public KyrTabulatedCylinderCurve {
 public:
  SweptOnPlane(KyrGeoFactory& factory, KyrSurface* plane, KyrCurve* profile)
      : KyrTestOnPlane(&factory, plane), profile_(profile) {}
  KyrCurve* GetCurve() const override { return profile_; }
  void GetDirection(KyrMathVector& direction) const override { direction = KyrMathVector(0, 0, 1); }

 private:
  KyrCurve* profile_;
};

// From the level that filters the sides, a side on a swept surface is the side of an extrusion
// when its swept profile is a p-curve drawn on a plane, and is not when the profile is a curve
// of space; a swept surface without profile is refused.
TEST_F(KyrSubdFaceExtrudeTest, Detect_ASweptSideQualifiesByItsProfile) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrSubdFace* bottom = cube.faces[0]->GetSubdFace();
  KyrSubdFace* front = cube.faces[2]->GetSubdFace();  // y = 0
  KyrSurface* frontPlane = front->GetSupportSurface();
  KyrPlane* base = KyrTestBrep::PlaneOf(cube.faces[0]);
  struct Row {
    const char* name;
    KyrCurve* profile;
    KyrSubdBoolean answer;
    unsigned code;
  };
  const Row rows[] = {
      {"a p-line on the bottom's plane",
       factory_.CreatePLine(base, KyrSurParam(0, 0), KyrSurParam(1, 0)), KyrSubdBooleanTrue, 0},
      {"a line of space", factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)),
       KyrSubdBooleanFalse, 0},
      {"no profile", nullptr, KyrSubdBooleanFalse, 0x2000du},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto* swept = new SweptOnPlane(factory_, frontPlane, row.profile);
    front->SetSupportSurface(swept);
    KyrSubdBoolean answer = KyrSubdBooleanFalse;
    KyrSubdBoolean goOn = KyrSubdBooleanTrue;
    unsigned code = 0;
    InSession(kFixFilter, KyrOrxVersionLevel_Boolean_FixFilterInExtrudeCaseDetection, [&] {
      code = CodeOf([&] { KyrSubdFace::DetectExtrudeCase(front, bottom, answer, goOn); });
    });
    EXPECT_EQ(code, row.code);
    EXPECT_EQ(answer, row.answer);
    if (row.code == 0) {
      EXPECT_EQ(goOn, KyrSubdBooleanFalse) << "the neighbour decides";
    }
    front->SetSupportSurface(frontPlane);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdFaceExtrudeTest, IsExtrudeCase_NeighboursAreOneAndTheFacesAreThenNotIntersected) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrSubdFace* bottom = cube.faces[0]->GetSubdFace();
  KyrSubdFace* top = cube.faces[1]->GetSubdFace();
  KyrSubdFace* front = cube.faces[2]->GetSubdFace();
  InSession(kFixFilter, KyrOrxVersionLevel_Boolean_FixFilterInExtrudeCaseDetection, [&] {
    EXPECT_EQ(KyrSubdFace::IsExtrudeCase(bottom, front), KyrSubdBooleanTrue);
    EXPECT_EQ(KyrSubdFace::IsExtrudeCase(front, bottom), KyrSubdBooleanTrue);
    EXPECT_EQ(KyrSubdFace::IsExtrudeCase(bottom, top), KyrSubdBooleanFalse) << "opposite faces";
  });
  KyrSubdArrayOccurenceP results;
  InSession("Orx_Versionning_SameSurface_RelimitationOptimisation",
            KyrOrxVersionLevel_Boolean_Perfo, [&] {
              KyrSubdSession::GetParameters()->_ContainerBody = brep_.Body();
              bottom->IsIntersectedByFace(front, results);
            });
  EXPECT_EQ(results.GetCount(), 0) << "an extrusion case runs no operator";
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
