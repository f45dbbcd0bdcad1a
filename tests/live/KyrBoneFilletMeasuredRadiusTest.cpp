// The radii a bone fillet measures on its faces: the chord length of a chord-length fillet
// whose radius grows, and the radius of the first face recognised as a fillet. The faces lie on
// fillet surfaces laid on planes (the platform makes no fillet surface of its own).

#include <gtest/gtest.h>

#include <vector>

#include "KyrBoneFillet.h"
#include "KyrBoneFilletOrx.h"
#include "KyrCanonicalManifoldTestSupport.h"
#include "KyrCellManifoldsManager.h"
#include "KyrDeclarativeManifoldCarrier.h"
#include "KyrFilletSurface.h"
#include "KyrGMLivePersistentCellInformer.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "KyrtfoAgentInputDataCarrier.h"
#include "analysis/KyrTestSurfaceOnPlane.h"

namespace {
using namespace kyr_canonical_test;

// A constant fillet of a given radius, laid on a plane.
class FilletOnPlane : public KyrTestOnPlane<KyrFilletSurface> {
 public:
  FilletOnPlane(KyrOrxContainer* container, KyrSurface* plane, double radius)
      : KyrTestOnPlane<KyrFilletSurface>(container, plane), radius_(radius) {}
  unsigned int GetVolatileType() const override { return 0x6060004; }
  int GetFilletType() const override { return 0; }
  bool IsConstantRadius() const override { return true; }
  double GetRadius() const override { return radius_; }
  int GetConvexity() const override { return 1; }

 private:
  double radius_;
};

class KyrBoneFilletMeasuredRadius : public LiveCubeTest {
 protected:
  // A cell manifold over a unit square at height `z` whose surface is a fillet of `radius` laid
  // on the square's plane (a plain plane when `radius` is 0).
  KyrCellManifold* Square(double z, double radius) {
    KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, z), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    if (radius > 0) {
      KyrPlane* plane = KyrTestBrep::PlaneOf(face);
      face->SetSurface(new FilletOnPlane(&factory_, plane, radius), 1);
    }
    return Over(kyr_live_test::CellOf(face));
  }
};

TEST_F(KyrBoneFilletMeasuredRadius, ChordLength_FromTheCommonMeasuredRadius) {
  const double r = factory_.GetTolerance().GetResolution();
  const struct {
    const char* name;
    std::vector<double> radii;  // of the fillet's faces; 0: a plain plane
    long status;
    double chord;
  } rows[] = {
      // (4 + 1) * 2 / 4.
      {"EqualRadii", {4.0, 4.0}, 0, 2.5},
      {"RadiiApartByMoreThanTheResolution", {4.0, 4.1}, static_cast<long>(0x80004005), -1},
      {"RadiiApartByLessThanTheResolution",
       {4.0, 4.0 + r / 2},
       0,
       (4.0 + r / 4 + 1) * 2 / (4.0 + r / 4)},
      // A plane is no fillet, and its answer (no error) counts as a radius of 0.
      {"APlaneAmongThemCountsAsZero", {4.0, 0.0}, static_cast<long>(0x80004005), -1},
      {"NoFilletFace", {0.0}, static_cast<long>(0x80004005), -1},
  };
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    KyrListPtrKyrCellManifold cells;
    double z = 10;
    for (double radius : row.radii) cells.Append(Square(z++, radius));
    KyrBoneFillet* bone = live_->CreateBoneFillet();
    KyrListPtrKyrCellManifold contexts[2];
    bone->Init(cells, contexts, 2.0);
    auto* impl = dynamic_cast<KyrBoneFilletOrx*>(bone->GetImpl());
    ASSERT_NE(impl, nullptr);
    impl->SetRadiusType(static_cast<KyrFilletRadiusType>(1));
    double value = -1;
    EXPECT_EQ(impl->ConvertChordLength(configuration, 1.0, &value), row.status);
    EXPECT_NEAR(value, row.chord, 1e-12);
  }
  configuration->Release();
}

TEST_F(KyrBoneFilletMeasuredRadius, MeasureFilletRadius_OfTheFirstFilletFace) {
  const struct {
    const char* name;
    std::vector<double> radii;
    long status;
    double radius;
  } rows[] = {
      {"FirstFace", {3.0, 5.0}, 0, 3.0},
      // The search goes on only while the answers are errors: a plane's "no" ends it.
      {"APlaneFirstEndsTheSearch", {0.0, 5.0}, static_cast<long>(0x80004005), -1},
      {"NoFilletFace", {0.0, 0.0}, static_cast<long>(0x80004005), -1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    KyrListPtrKyrCellManifold cells;
    double z = 20;
    for (double radius : row.radii) cells.Append(Square(z++, radius));
    double radius = -1;
    EXPECT_EQ(KyrBoneFilletOrx::MeasureFilletRadius(cells, &radius, nullptr, true), row.status);
    EXPECT_DOUBLE_EQ(radius, row.radius);
  }
}

// The image of a constant fillet on new faces (no transformation, no offset, no support kept)
// takes the radius measured on its first fillet face; when no face is a fillet it is not made
// and leaves nothing in the live body.
TEST_F(KyrBoneFilletMeasuredRadius, ImageOnNewFaces_RadiusMeasuredOrNoImage) {
  const struct {
    const char* name;
    double radius;  // of the image face's fillet surface; 0: a plain plane
    bool made;
  } rows[] = {{"OnAFillet", 6.0, true}, {"OnAPlane", 0.0, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    KyrCellManifoldsManager manager(&factory_, configuration, brep_.BodyItf());
    KyrOrxJournalList journal(configuration);
    KyrDeclarativeManifoldCarrier carrier;
    carrier.SetCellManifoldsManager(&manager);
    carrier.SetCellManifoldJournal(&journal);
    KyrBoneFillet* bone = live_->CreateBoneFillet();
    KyrListPtrKyrCellManifold rep = List({cms_[0]}), contexts[2];
    bone->Init(rep, contexts, 2.0);
    auto* impl = dynamic_cast<KyrBoneFilletOrx*>(bone->GetImpl());
    ASSERT_NE(impl, nullptr);
    KyrListPtrKyrCellManifold images = List({Square(30, row.radius)});
    KyrRawCollint sides;
    KyrListPtrKyrCellManifold none;
    KyrListPtrKyrFace faces;
    const int links = static_cast<int>(live_->GetLinks().size());
    KyrOrxOutput::RedirectStandardToStrings(true);
    KyrDeclarativeManifold* made =
        impl->CreateContextualImage(live_, images, sides, none, &carrier, faces);
    const std::string out = KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    carrier.SetCellManifoldsManager(nullptr);
    carrier.SetCellManifoldJournal(nullptr);
    EXPECT_NE(out.find("#FaceAnalyzerGeo : tag"), std::string::npos) << out;
    EXPECT_EQ(made != nullptr, row.made);
    if (made) {
      KyrBoneFillet* image = made->GetAsBoneFillet();
      ASSERT_NE(image, nullptr);
      EXPECT_DOUBLE_EQ(dynamic_cast<KyrBoneFilletOrx*>(image->GetImpl())->GetRadius(), 6.0);
    } else {
      EXPECT_EQ(static_cast<int>(live_->GetLinks().size()), links) << "the new bone is removed";
    }
    configuration->Release();
  }
}

// An image made by an offset (the live operation's input data say so): a chord-length fillet
// converts its chord from the radius its own faces measure, and without one common radius its
// image is not made; a fillet of the ordinary radius type takes the offset radius (no offset
// value is known here and the bone has no contexts, so the radius stays).
TEST_F(KyrBoneFilletMeasuredRadius, OffsetImage_ChordConvertedOrImageRemoved) {
  const struct {
    const char* name;
    int radiusType;
    std::vector<double> radii;  // of the bone's own faces
    bool made;
  } rows[] = {
      {"ChordOneRadius", 1, {4.0, 4.0}, true},
      {"ChordTwoRadii", 1, {4.0, 4.1}, false},
      {"OrdinaryTwoRadii", 0, {4.0, 4.1}, true},
  };
  double z = 40;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    KyrOrxJournalList journal(configuration);
    KyrListPtrKyrBody inputs;
    inputs.Append(brep_.BodyItf());
    KyrCellManifoldsManager manager(&factory_, configuration, inputs, brep_.BodyItf(), &journal);
    KyrPersistentCellInfra infra(factory_, configuration, nullptr);
    KyrGMLivePersistentCellInformer informer;
    infra.AppendInputBody(brep_.BodyItf(), informer, true);
    manager.SetLiveInfra(&infra);
    KyrtfoAgentInputDataCarrier offset;
    offset.SetIsOffset(true);
    manager.SetAgentInputDataCarrier(&offset);
    KyrDeclarativeManifoldCarrier carrier;
    carrier.SetCellManifoldsManager(&manager);
    KyrListPtrKyrCellManifold cells, contexts[2];
    for (double radius : row.radii) cells.Append(Square(z++, radius));
    KyrBoneFillet* bone = live_->CreateBoneFillet();
    bone->Init(cells, contexts, 2.0);
    auto* impl = dynamic_cast<KyrBoneFilletOrx*>(bone->GetImpl());
    ASSERT_NE(impl, nullptr);
    impl->SetRadiusType(static_cast<KyrFilletRadiusType>(row.radiusType));
    KyrListPtrKyrCellManifold images = List({cms_[0]});
    KyrRawCollint sides;
    KyrListPtrKyrCellManifold none;
    KyrListPtrKyrFace faces;
    const int links = static_cast<int>(live_->GetLinks().size());
    KyrDeclarativeManifold* made =
        impl->CreateContextualImage(live_, images, sides, none, &carrier, faces);
    carrier.SetCellManifoldsManager(nullptr);
    manager.SetAgentInputDataCarrier(nullptr);
    manager.SetLiveInfra(nullptr);
    EXPECT_EQ(made != nullptr, row.made);
    if (made) {
      auto* image = dynamic_cast<KyrBoneFilletOrx*>(made->GetAsBoneFillet()->GetImpl());
      ASSERT_NE(image, nullptr);
      EXPECT_DOUBLE_EQ(image->GetRadius(), 2.0) << "no growth: the chord and the radius stay";
      EXPECT_EQ(static_cast<int>(image->GetRadiusType()), row.radiusType);
    } else {
      EXPECT_EQ(static_cast<int>(live_->GetLinks().size()), links) << "the new bone is removed";
    }
    configuration->Release();
  }
}

}  // namespace
