// The logical chamfer recognition of a specified face whose supports are found on one side
// only: from the plane-management level on it is a candidate for an untwist piece between the
// chamfers next to it.

#include <gtest/gtest.h>

#include <ostream>

#include "KyrGMChamferFaceDescription.h"
#include "KyrGMLiveChamferRibbonPortion.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPlane.h"
#include "KyrSurface.h"
#include "recognition/KyrTestChamferAgents.h"

namespace {

struct OneSidedCase {
  const char* what;
  int levelOffset;
  bool untwist;
};
void PrintTo(const OneSidedCase& c, std::ostream* os) { *os << c.what; }

class KyrLogicalChamferOneSidedTest : public KyrChamferAgentsTest,
                                      public ::testing::WithParamInterface<OneSidedCase> {
 protected:
  KyrFace* Face(int i) { return Itf(solid_.faces[static_cast<size_t>(i)]); }
  // Puts on face `face` the specification of a chamfer of 0.2 and 0.3 between `first` and
  // `second`.
  void Specify(int face, KyrSurface* first, KyrSurface* second) {
    auto* spec = new KyrGMChamferFaceSpec(3, 0.2, 0.3, first, second);
    KyrGMRibbonFaceSpec::PutOnObject(spec, Face(face));
    spec->Release();
  }
};

// On the cube, the faces x = 0 and x = 1 (faces 4 and 5) are specified chamfers between the
// bottom and a side (y = 1, resp. the top), both found: two logical pieces of one kind and one
// pair of values that share the bottom as first support. The face y = 0 (face 2) between them is
// specified against two planes that no face next to it lies on: its supports are then looked for
// across the edges along its bounding iso-lines, and the faces there all go to the first side,
// none is left for the second. From the plane-management level on it becomes an untwist
// piece between the two chamfers; below that level it is left alone.
TEST_P(KyrLogicalChamferOneSidedTest, SupportsOnOneSideOnly_AnUntwistCandidateFromTheLevel) {
  const OneSidedCase& c = GetParam();
  Manage(new OpenAdvancedRecognizer);  // the cube's live body
  configuration_->SetOrxLevel("Run",
                              KyrOrxVersionLevel_ChamferRecognizer_PlaneManagement + c.levelOffset);
  KyrSurface* bottom = Face(0)->GetSurface();
  Specify(4, bottom, Face(3)->GetSurface());
  Specify(5, bottom, Face(1)->GetSurface());
  KyrPlane* away = factory_.CreatePlane(KyrMathPoint(0, 0, 5), KyrMathVector(1, 0, 0),
                                        KyrMathVector(0, 1, 0));
  KyrPlane* farther = factory_.CreatePlane(KyrMathPoint(0, 0, 7), KyrMathVector(1, 0, 0),
                                           KyrMathVector(0, 1, 0));
  ASSERT_NE(away, nullptr);
  ASSERT_NE(farther, nullptr);
  Specify(2, away, farther);
  KyrListPtrKyrFace faces, rejected;
  faces.Append(Face(4));
  faces.Append(Face(5));
  faces.Append(Face(2));
  KyrDRepSeedsContainer container;
  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_EQ(UnboundedRecognizer(faces, &container, &rejected)->Run(), 0);
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(rejected.Size(), 0);
  KyrListPtrKyrDRepSeed pieces;
  container.GetRecogPrimitives(pieces);
  int chamfers = 0;
  KyrGMLiveChamferRibbonPiece* untwist = nullptr;
  for (KyrDRepSeed* seed : pieces) {
    KyrGMLiveChamferRibbonPiece* piece = seed ? seed->GetAsChamferRibbonPiece() : nullptr;
    ASSERT_NE(piece, nullptr);
    KyrListPtrKyrFace rep;
    piece->GetRep(rep);
    ASSERT_EQ(rep.Size(), 1);
    if (rep[1] == Face(2)) {
      untwist = piece;
    } else {
      ++chamfers;
    }
  }
  EXPECT_EQ(chamfers, 2) << "the two specified chamfers with both supports";
  EXPECT_EQ(untwist != nullptr, c.untwist);
  if (untwist) {
    EXPECT_TRUE(untwist->IsUnTwistGeom());
    EXPECT_TRUE(untwist->IsLogical());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, KyrLogicalChamferOneSidedTest,
                         ::testing::Values(OneSidedCase{"AtTheLevel", 0, true},
                                           OneSidedCase{"BelowTheLevel", -1, false}),
                         [](const ::testing::TestParamInfo<OneSidedCase>& info) {
                           return info.param.what;
                         });

}  // namespace
