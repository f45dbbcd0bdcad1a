// The logical recognition of faces on offsets of draft surfaces, on the closed unit cube whose
// top lies on a draft that tells its angle and direction (its support neither a plane nor a
// cone) and whose bottom lies on an offset of it: the top's piece takes the feature's angle
// (negated when the pull leaves the top's inside beyond a right angle with a positive angle, or
// within it with a negative one), and the bottom's piece takes that angle made positive, its
// direction reversed when the angle was not. An offset of a draft that no face lies on reads
// the draft's definition for itself.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>

#include "KyrBody.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrDraftLogicalRecognition.h"
#include "KyrDraftRecognizer.h"
#include "KyrDraftSurface.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathConstants.h"
#include "KyrMathDirection.h"
#include "KyrNotYetBuilt.h"
#include "KyrOffsetSurface.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrGMLiveDraftPortion.h"
#include "recognition/KyrTestTypedSurface.h"

namespace {

// A draft laid on a plane that is its own support (of the draft type: neither a plane nor a
// cone) and tells `angle` (radians) and `direction`, with no neutral curve.
class TellingDraft : public KyrTestTypedSurface<KyrDraftSurface> {
 public:
  TellingDraft(KyrOrxContainer* container, KyrSurface* plane, double angle,
               const KyrMathVector& direction)
      : KyrTestTypedSurface<KyrDraftSurface>(container, plane, 0x6040004),
        angle_(angle),
        direction_(direction) {}
  KyrDraftDefinition* NewDraftDefinition() const override {
    auto* definition = new KyrDraftDefinition;
    definition->angle = angle_ * 180.0 / KyrPI;
    definition->pullingDirection = direction_;
    return definition;
  }

 private:
  double angle_;
  KyrMathVector direction_;
};

class OffsetOf : public KyrTestTypedSurface<KyrOffsetSurface> {
 public:
  OffsetOf(KyrOrxContainer* container, KyrSurface* plane, KyrSurface* reference)
      : KyrTestTypedSurface<KyrOffsetSurface>(container, plane, 0x6080004), reference_(reference) {}
  KyrSurface* GetReferenceSurface() const override { return reference_; }
  double GetOffsetValue() const override { return 0.5; }
  KyrSurParam MapToReference(const KyrSurParam& param) const override { return param; }

 private:
  KyrSurface* reference_;
};

struct OffsetRow {
  const char* name;
  double angle;       // of the draft's definition, radians
  double pull;        // the z of its direction, +1 or -1
  bool draftOnAFace;  // the top lies on the draft; else only the bottom's offset reaches it
};
void PrintTo(const OffsetRow& row, std::ostream* os) { *os << row.name; }

class KyrDraftLogicalOffsetsTest : public ::testing::TestWithParam<OffsetRow> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    solid_ = brep_.MakeClosedCube();
    manager_.reset(new KyrCellManifoldsManager(&factory_, configuration_, brep_.BodyItf()));
    ASSERT_NE(manager_->GetCMManagerImpl()->CreateLiveBodyWithDRepOptions(), nullptr);
  }
  void TearDown() override {
    manager_.reset();
    configuration_->Release();
  }
  static KyrFace* Itf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrCellManifoldsManager> manager_;
  KyrDRepSeedsContainer container_;
};

TEST_P(KyrDraftLogicalOffsetsTest, OffsetFace_TakesTheDraftsAngleMadePositive) {
  const OffsetRow& row = GetParam();
  KyrVqFace* bottom = solid_.faces[0];  // z = 0, outwards -z
  KyrVqFace* top = solid_.faces[1];     // z = 1, outwards +z
  short orientation = 1;
  KyrSurface* topPlane = top->GetSurface(&orientation);
  const KyrMathVector pull(0, 0, row.pull);
  auto* draft = new TellingDraft(&factory_, topPlane, row.angle, pull);
  if (row.draftOnAFace) top->SetSurface(draft, orientation);
  short bottomOrientation = 1;
  KyrSurface* bottomPlane = bottom->GetSurface(&bottomOrientation);
  bottom->SetSurface(new OffsetOf(&factory_, bottomPlane, draft), bottomOrientation);

  KyrListPtrKyrFace faces;
  for (KyrVqFace* face : solid_.faces) faces.Append(Itf(face));
  KyrDraftLogicalRecognition recognition(configuration_, brep_.BodyItf(), faces, 0.01, nullptr,
                                         nullptr, container_);
  EXPECT_EQ(recognition.Run(), 0);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();

  // The feature's angle of the draft read on the top, whose inside lies along -z.
  const double inside = -row.pull;
  const bool negate = (row.angle > 0 && inside < 0) || (row.angle < 0 && inside > 0);
  const double feature = negate ? -row.angle : row.angle;
  KyrListPtrKyrDRepSeed seeds;
  container_.GetRecogPrimitives(seeds);
  ASSERT_EQ(seeds.Size(), row.draftOnAFace ? 2 : 1);
  KyrGMLiveDraftPiece* onOffset = nullptr;
  for (KyrDRepSeed* seed : seeds) {
    KyrGMLiveDraftPiece* piece = seed->GetAsDraftPiece();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->GetDetectionType(), 1);
    double angle = 0;
    KyrMathDirection direction;
    ASSERT_TRUE(piece->HasAngle(angle));
    ASSERT_TRUE(piece->HasPullingDirection(direction));
    if (piece->HoldsFace(Itf(top))) {
      EXPECT_NEAR(angle, feature, 1e-12);
      EXPECT_NEAR(direction.GetZ(), row.pull, 1e-12);
      EXPECT_FALSE(piece->AngleSignNeedsValidation());
    } else {
      ASSERT_TRUE(piece->HoldsFace(Itf(bottom)));
      onOffset = piece;
      if (row.draftOnAFace) {
        EXPECT_NEAR(angle, std::fabs(feature), 1e-12);
        EXPECT_NEAR(direction.GetZ(), feature > 0 ? row.pull : -row.pull, 1e-12);
      } else {
        // Read for itself on the bottom, whose inside lies along +z.
        const bool own = (row.angle > 0 && row.pull < 0) || (row.angle < 0 && row.pull > 0);
        EXPECT_NEAR(angle, own ? -row.angle : row.angle, 1e-12);
        EXPECT_NEAR(direction.GetZ(), row.pull, 1e-12);
      }
    }
  }
  EXPECT_NE(onOffset, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Signs, KyrDraftLogicalOffsetsTest,
    ::testing::Values(OffsetRow{"PositiveAngleAlongTheOutside", 0.1, 1, true},
                      OffsetRow{"PositiveAngleAlongTheInside", 0.1, -1, true},
                      OffsetRow{"NegativeAngleAlongTheOutside", -0.1, 1, true},
                      OffsetRow{"NegativeAngleAlongTheInside", -0.1, -1, true},
                      OffsetRow{"NoFaceOnTheDraft", 0.1, 1, false},
                      OffsetRow{"NoFaceOnTheDraftNegativeAngle", -0.1, 1, false}),
    [](const ::testing::TestParamInfo<OffsetRow>& info) { return info.param.name; });

}  // namespace
