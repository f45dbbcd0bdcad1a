// The face analyzer on planar faces: the plane's outputs and the kinds it excludes, the
// comparisons of two halves of a split face, the disk test on straight borders, and the errors.

#include <gtest/gtest.h>

#include <memory>

#include "KyrBoneChamfer.h"
#include "KyrDatumManifold.h"
#include "KyrDraftManifold.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzer.h"
#include "KyrFaceAnalyzerImpl.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurfaceRecognizer.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"

namespace {
constexpr long kOk = 0;
constexpr long kFalse = 1;
constexpr long kFail = static_cast<long>(0x80004005L);

KyrFace* FaceItf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }

// A rectangle [0,2]x[0,1] of the plane z = 0 split into its two halves on one plane object,
// and a unit square on the parallel plane z = 1.
class KyrFaceAnalyzerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration();
    KyrPlane* plane =
        factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
    left_ =
        FaceItf(brep_.MakeFaceOnPlane(plane, KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                      KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}));
    right_ =
        FaceItf(brep_.MakeFaceOnPlane(plane, KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                      KyrMathVector(0, 1, 0), {{{1, 0}, {2, 0}, {2, 1}, {1, 1}}}));
    above_ = FaceItf(brep_.MakeFace(KyrMathPoint(0, 0, 1), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}));
  }
  void TearDown() override {
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // An analyzer of `face` by its geometry, with surface recognition when asked.
  std::unique_ptr<KyrFaceAnalyzer> Analyze(KyrFace* face, unsigned char recognition = 0) {
    return std::unique_ptr<KyrFaceAnalyzer>(
        KyrCreateFaceAnalyzer(configuration_, face, recognition, brep_.BodyItf()));
  }

  // A live body of the faces whose left half is held by a d1a1 bone chamfer of 2 and 30, with
  // the right half and the square above as its side contexts.
  void HoldLeftByABoneChamfer() {
    KyrLiveBody* live = KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr);
    ASSERT_NE(live, nullptr);
    const auto manifoldOf = [&](KyrFace* face) {
      KyrListPtrKyrCellManifold manifolds;
      KyrListPtrKyrCell cells;
      cells.Append(face);
      manifolds.Append(live->CreateCellManifold(cells));
      return manifolds;
    };
    KyrListPtrKyrCellManifold cells = manifoldOf(left_);
    KyrListPtrKyrCellManifold sideOne = manifoldOf(right_);
    KyrListPtrKyrCellManifold sideTwo = manifoldOf(above_);
    KyrBoneChamfer* bone = live->CreateBoneChamfer();
    ASSERT_NE(bone, nullptr);
    bone->Init(cells, sideOne, sideTwo, KyrLiveTypeChamferd1a1, 2.0, 30.0);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrFace* left_ = nullptr;
  KyrFace* right_ = nullptr;
  KyrFace* above_ = nullptr;
};

// The plane's point, normal and directions; the kinds a plane excludes answer no, without
// geometry of their own, from the direct geometry and from recognition alike.
TEST_F(KyrFaceAnalyzerTest, PlanarOutputs_ThenOtherKindsNo) {
  for (unsigned char recognition : {0, 1}) {
    std::unique_ptr<KyrFaceAnalyzer> analyzer = Analyze(left_, recognition);
    ASSERT_NE(analyzer, nullptr) << "the library installs the creation entries at start-up";
    KyrMathPoint origin(9, 9, 9);
    KyrMathVector normal, first, second;
    ASSERT_EQ(analyzer->IsPlanar(origin, normal, &first, &second), kOk);
    EXPECT_EQ(origin, KyrMathPoint(0, 0, 0));
    EXPECT_EQ(normal, KyrMathVector(0, 0, 1));
    EXPECT_EQ(first, KyrMathVector(1, 0, 0));
    EXPECT_EQ(second, KyrMathVector(0, 1, 0));
    EXPECT_EQ(analyzer->IsPlanar(), kOk) << "decided once, answered again";
    KyrMathPoint point(5, 5, 5);
    KyrMathVector axis(5, 5, 5);
    double radius = 5.0, low = 5.0, high = 5.0;
    EXPECT_EQ(analyzer->IsCylindrical(point, axis, radius, nullptr, nullptr, &low, &high), kFalse);
    EXPECT_EQ(point, KyrMathPoint(0, 0, 0)) << "outputs are cleared";
    EXPECT_EQ(radius, 0.0);
    EXPECT_EQ(low, 0.0);
    EXPECT_EQ(analyzer->IsConical(), kFalse);
    EXPECT_EQ(analyzer->IsSpherical(), kFalse);
    EXPECT_EQ(analyzer->IsToric(), kFalse);
    EXPECT_EQ(analyzer->IsRevol(), kFalse);
    EXPECT_EQ(analyzer->IsTabulatedCylinder(), kFalse);
    EXPECT_EQ(analyzer->IsAFillet(), kFalse);
    EXPECT_EQ(analyzer->IsAChamfer(), kFalse);
    EXPECT_EQ(analyzer->IsADraft(), kFalse);
  }
}

// With recognition the analyzer keeps the recognizer it ran, and hands it over once.
TEST_F(KyrFaceAnalyzerTest, SurfaceRecognizer_HandedOverOnce) {
  std::unique_ptr<KyrFaceAnalyzer> analyzer = Analyze(left_, 1);
  ASSERT_EQ(analyzer->IsPlanar(), kOk);
  EXPECT_EQ(analyzer->GetSurfaceRecognizer(), nullptr) << "the direct geometry answered first";
  std::unique_ptr<KyrFaceAnalyzer> fillet = Analyze(left_, 1);
  EXPECT_EQ(fillet->IsAFillet(), kFalse);
  KyrSurfaceRecognizer* recognizer = fillet->GetSurfaceRecognizer();
  ASSERT_NE(recognizer, nullptr);
  EXPECT_EQ(recognizer->GetSurfaceType(), 0) << "a plane is no fillet";
  EXPECT_EQ(recognizer->GetNumberOfPCurves(), 4);
  EXPECT_EQ(fillet->GetSurfaceRecognizer(), nullptr);
  recognizer->Remove();
}

// The two halves of a split face are coplanar and confused, not equal; a face on a parallel
// plane is neither.
TEST_F(KyrFaceAnalyzerTest, HalvesOfASplitFace_CoplanarAndConfused) {
  std::unique_ptr<KyrFaceAnalyzer> left = Analyze(left_);
  std::unique_ptr<KyrFaceAnalyzer> right = Analyze(right_);
  std::unique_ptr<KyrFaceAnalyzer> above = Analyze(above_);
  EXPECT_EQ(left->IsCoplanar(right.get()), kOk);
  EXPECT_EQ(right->IsCoplanar(left.get()), kOk);
  EXPECT_EQ(left->IsConfused(right.get()), kOk);
  EXPECT_EQ(left->IsEqual(right.get()), kFalse);
  EXPECT_EQ(left->IsEqual(Analyze(left_).get()), kOk);
  EXPECT_EQ(left->IsCoplanar(above.get()), kFalse);
  EXPECT_EQ(left->IsConfused(above.get()), kFalse);
  EXPECT_EQ(left->IsConcentric(right.get()), kFalse) << "planes have no axis";
  EXPECT_EQ(left->HasEqualRadius(right.get()), kFalse);
}

// The fillet and chamfer forms with outputs on a plane answer no and clear what they were
// handed (radii, support lists), whether the plain answer was asked first or the forms that ask
// for the supports decide it.
TEST_F(KyrFaceAnalyzerTest, FilletAndChamferForms_OnAPlane_AnswerNoAndClearTheirOutputs) {
  KyrSurface* plane = left_->GetSurface();
  for (bool plainFirst : {false, true}) {
    SCOPED_TRACE(plainFirst ? "plain answers first" : "forms first");
    std::unique_ptr<KyrFaceAnalyzer> analyzer = Analyze(left_);
    if (plainFirst) {
      ASSERT_EQ(analyzer->IsAFillet(), kFalse);
      ASSERT_EQ(analyzer->IsAChamfer(), kFalse);
    }
    double radius = 7.0, minimum = 7.0, maximum = 7.0;
    KyrListPtrKyrSurface surfaces[2];
    for (KyrListPtrKyrSurface& list : surfaces) list.Append(plane);
    EXPECT_EQ(analyzer->IsAFillet(radius, surfaces), kFalse);
    EXPECT_EQ(radius, 0.0);
    EXPECT_EQ(surfaces[0].Size() + surfaces[1].Size(), 0);
    KyrListPtrKyrFace faces[2];
    for (KyrListPtrKyrFace& list : faces) list.Append(right_);
    radius = 7.0;
    EXPECT_EQ(analyzer->IsAFillet(radius, faces), kFalse);
    EXPECT_EQ(radius, 0.0);
    EXPECT_EQ(faces[0].Size() + faces[1].Size(), 0);
    for (KyrListPtrKyrFace& list : faces) list.Append(right_);
    radius = 7.0;
    EXPECT_EQ(analyzer->IsAFillet(radius, minimum, maximum, faces), kFalse);
    EXPECT_EQ(radius + minimum + maximum, 0.0);
    EXPECT_EQ(faces[0].Size() + faces[1].Size(), 0);
    radius = 7.0;
    EXPECT_EQ(analyzer->IsAFillet(radius), kFalse);
    EXPECT_EQ(radius, 0.0);
    int type = 7;
    double first = 7.0, second = 7.0;
    for (KyrListPtrKyrFace& list : faces) list.Append(right_);
    EXPECT_EQ(analyzer->IsAChamfer(type, first, second, faces), kFalse);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(first + second, 0.0);
    EXPECT_EQ(faces[0].Size() + faces[1].Size(), 0);
  }
}

TEST_F(KyrFaceAnalyzerTest, NothingToAnalyse_Fails) {
  std::unique_ptr<KyrFaceAnalyzer> empty = Analyze(nullptr);
  std::unique_ptr<KyrFaceAnalyzer> left = Analyze(left_);
  KyrFace* face = left_;
  EXPECT_EQ(empty->GetAssociatedFace(face), kFail);
  EXPECT_EQ(face, nullptr);
  for (long answer :
       {empty->IsPlanar(), empty->IsCylindrical(), empty->IsConical(), empty->IsSpherical(),
        empty->IsToric(), empty->IsRevol(), empty->IsTabulatedCylinder(), empty->IsADisk(),
        empty->IsAFillet(), empty->IsAChamfer(), empty->IsADraft(), empty->IsAPatternCM()})
    EXPECT_EQ(answer, kFail);
  EXPECT_EQ(empty->IsCoplanar(left.get()), kFail);
  EXPECT_EQ(left->IsCoplanar(nullptr), kFail);
  EXPECT_EQ(left->IsConfused(nullptr), kFail);
  EXPECT_EQ(left->IsEqual(nullptr), kFail);
  EXPECT_EQ(left->HasEqualRadius(nullptr), kFalse) << "the radius comparison never fails";
  EXPECT_EQ(left->SetDRepFocusOnly(), kFail) << "no live body";
  EXPECT_EQ(left->IsAPatternCM(), kFail);
}

TEST_F(KyrFaceAnalyzerTest, EnhancementLevel_TwoRaisesInvalidInternalData) {
  KyrFaceAnalyzerImpl analyzer(configuration_, left_, 0, brep_.BodyItf());
  EXPECT_EQ(analyzer.SetUserEnhancementLevel(1), kOk);
  try {
    analyzer.SetUserEnhancementLevel(2);
    ADD_FAILURE() << "level 2 accepted";
  } catch (KyrError& error) {
    EXPECT_EQ(error.GetMessageId(), "TopOpInAllTopo_ERR_7505");
    error.Flush();
  }
  EXPECT_EQ(analyzer.GetUserEnhancementLevel(), 1) << "the stored level is unchanged";
}

// A face bounded by straight edges is no disk, even though it is planar.
TEST_F(KyrFaceAnalyzerTest, StraightBorder_NoDisk) {
  std::unique_ptr<KyrFaceAnalyzer> analyzer = Analyze(left_);
  KyrMathPoint centre(3, 3, 3);
  double radius = 3.0;
  EXPECT_EQ(analyzer->IsADisk(centre, radius), kFalse);
  EXPECT_EQ(centre, KyrMathPoint(0, 0, 0));
  EXPECT_EQ(radius, 0.0);
  EXPECT_EQ(analyzer->IsPlanar(), kOk);
}

// The tolerances come from the face's factory: ten resolutions, the angle tolerance; the
// constructors set the sources.
TEST_F(KyrFaceAnalyzerTest, TolerancesAndSources) {
  KyrFaceAnalyzerImpl byGeometry(configuration_, left_, 1, nullptr);
  EXPECT_DOUBLE_EQ(byGeometry.GetLinearTol(), 10.0 * factory_.GetTolerance().GetResolution());
  EXPECT_DOUBLE_EQ(byGeometry.GetAngularTol(), factory_.GetTolerance().GetAngleTolerance());
  EXPECT_FALSE(byGeometry.UsesDeclarative());
  EXPECT_TRUE(byGeometry.UsesGeometry());
  EXPECT_TRUE(byGeometry.UsesRecognition());
  EXPECT_EQ(byGeometry.SetLinearTol(0.0), kOk);
  EXPECT_EQ(byGeometry.GetLinearTol(), 0.0);
  KyrFaceAnalyzerImpl declarative(configuration_, left_, nullptr, 0, 1);
  EXPECT_TRUE(declarative.UsesDeclarative());
  EXPECT_TRUE(declarative.UsesGeometry()) << "recognition brings the direct geometry with it";
  EXPECT_TRUE(declarative.UsesRecognition());
  KyrFaceAnalyzerImpl declarativeOnly(configuration_, left_, nullptr, 0, 0);
  EXPECT_FALSE(declarativeOnly.UsesGeometry());
  EXPECT_EQ(declarative.IsPlanar(), kFail) << "no body and no cell manifold: no declarative data";
}
}  // namespace

namespace {
// The declarative source reads the live body of the analysed body: without a declarative
// manifold holding the face the draft test has no declarative data and fails; with one that is
// no draft it answers no.
TEST_F(KyrFaceAnalyzerTest, DeclarativeSource_ReadsTheDeclarativeManifoldOfTheFace) {
  KyrFaceAnalyzerImpl declarative(configuration_, left_, brep_.BodyItf(), 1, 0);
  long answer = 0;
  EXPECT_EQ(OwedMemberMetBy([&] { answer = declarative.IsADraft(); }), "");
  EXPECT_EQ(answer, kFail) << "no live body";
  KyrLiveBody* live = KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr);
  ASSERT_NE(live, nullptr);
  KyrListPtrKyrCell cells;
  cells.Append(left_);
  KyrCellManifold* manifold = live->CreateCellManifold(cells);
  ASSERT_NE(manifold, nullptr);
  KyrFaceAnalyzerImpl unowned(configuration_, left_, brep_.BodyItf(), 1, 0);
  EXPECT_EQ(OwedMemberMetBy([&] { answer = unowned.IsADraft(); }), "");
  EXPECT_EQ(answer, kFail) << "a cell manifold without owner";
  KyrDatumManifold* datum = live->CreateDatumManifold();
  ASSERT_NE(datum, nullptr);
  KyrListPtrKyrCellManifold rep;
  rep.Append(manifold);
  datum->Init(rep);
  KyrFaceAnalyzerImpl owned(configuration_, left_, brep_.BodyItf(), 1, 0);
  EXPECT_EQ(OwedMemberMetBy([&] { answer = owned.IsADraft(); }), "");
  EXPECT_EQ(answer, kFalse) << "a datum is no draft";
  KyrFaceAnalyzerImpl onManifold(configuration_, manifold);
  KyrCellManifold* associated = nullptr;
  EXPECT_EQ(onManifold.GetAssociatedCM(associated), kOk);
  EXPECT_EQ(associated, manifold);
}
// A face held by a draft manifold is a draft of its angle and pulling direction, whose cells are
// those of its neutral element.
TEST_F(KyrFaceAnalyzerTest, DeclarativeDraft_GivesItsAngleDirectionAndNeutralCells) {
  KyrLiveBody* live = KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr);
  ASSERT_NE(live, nullptr);
  KyrListPtrKyrCell drafted, neutral;
  drafted.Append(left_);
  neutral.Append(right_);
  KyrListPtrKyrCellManifold cells, neutrals, unaffected;
  cells.Append(live->CreateCellManifold(drafted));
  neutrals.Append(live->CreateCellManifold(neutral));
  KyrDraftManifold* draft = live->CreateDraftManifold();
  ASSERT_NE(draft, nullptr);
  const double pulling[3] = {0.0, 0.0, 2.0};
  draft->SetDraftData(cells, neutrals, unaffected, 0, 0, pulling, 0.125, 0);
  KyrFaceAnalyzerImpl analyzer(configuration_, left_, brep_.BodyItf(), 1, 0);
  double angle = 0.0;
  KyrMathDirection direction;
  KyrListPtrKyrCell found;
  long answer = 0;
  EXPECT_EQ(OwedMemberMetBy([&] { answer = analyzer.IsADraft(angle, direction, found); }), "");
  ASSERT_EQ(answer, kOk);
  EXPECT_DOUBLE_EQ(angle, 0.125);
  EXPECT_NEAR((direction.GetVector() - KyrMathVector(0, 0, 1)).Norm(), 0.0, 1e-12);
  ASSERT_EQ(found.Size(), 1);
  EXPECT_EQ(found[1], static_cast<KyrCell*>(right_));
}

// A face held by a bone chamfer is a chamfer of its kind and values; asked for them, its
// supports are the faces of its side contexts that touch it: the right half touches the left
// one, the square above does not.
TEST_F(KyrFaceAnalyzerTest, DeclarativeChamfer_GivesItsKindValuesAndTouchingSupports) {
  ASSERT_NO_FATAL_FAILURE(HoldLeftByABoneChamfer());
  KyrFaceAnalyzerImpl analyzer(configuration_, left_, brep_.BodyItf(), 1, 0);
  int type = -1;
  double first = 0.0, second = 0.0;
  KyrListPtrKyrFace supports[2];
  long answer = 0;
  EXPECT_EQ(OwedMemberMetBy([&] { answer = analyzer.IsAChamfer(type, first, second, supports); }),
            "");
  ASSERT_EQ(answer, kOk);
  EXPECT_EQ(type, static_cast<int>(KyrLiveTypeChamferd1a1));
  EXPECT_DOUBLE_EQ(first, 2.0);
  EXPECT_DOUBLE_EQ(second, 30.0);
  ASSERT_EQ(supports[0].Size(), 1);
  EXPECT_EQ(supports[0][1], right_);
  EXPECT_EQ(supports[1].Size(), 0);
  // The right half's cell manifold is only a context of the chamfer: no declarative manifold
  // has it in its representation, and the declarative source fails.
  KyrFaceAnalyzerImpl context(configuration_, right_, brep_.BodyItf(), 1, 0);
  EXPECT_EQ(OwedMemberMetBy([&] { answer = context.IsAChamfer(); }), "");
  EXPECT_EQ(answer, kFail);
}

// The chamfer supports go only to the form that asks for them: after a plain question the
// supports form still finds them, and later plain questions keep them, so that the supports
// form asked again delivers them without a new search.
TEST_F(KyrFaceAnalyzerTest, DeclarativeChamfer_SupportsKeptAfterAPlainQuestion) {
  ASSERT_NO_FATAL_FAILURE(HoldLeftByABoneChamfer());
  KyrFaceAnalyzerImpl analyzer(configuration_, left_, brep_.BodyItf(), 1, 0);
  long answer = 0;
  EXPECT_EQ(OwedMemberMetBy([&] { answer = analyzer.IsAChamfer(); }), "");
  ASSERT_EQ(answer, kOk);

  int type = -1;
  double first = 0.0, second = 0.0;
  KyrListPtrKyrFace supports[2];
  EXPECT_EQ(OwedMemberMetBy([&] { answer = analyzer.IsAChamfer(type, first, second, supports); }),
            "");
  ASSERT_EQ(answer, kOk);
  ASSERT_EQ(supports[0].Size(), 1);
  EXPECT_EQ(supports[0][1], right_);
  EXPECT_DOUBLE_EQ(first, 2.0);

  EXPECT_EQ(analyzer.IsAChamfer(), kOk);
  EXPECT_EQ(analyzer.IsAChamfer(type, first, second), kOk);
  EXPECT_EQ(type, static_cast<int>(KyrLiveTypeChamferd1a1));
  KyrListPtrKyrFace kept[2];
  kept[1].Append(above_);
  EXPECT_EQ(analyzer.IsAChamfer(type, first, second, kept), kOk);
  ASSERT_EQ(kept[0].Size(), 1);
  EXPECT_EQ(kept[0][1], right_);
  EXPECT_EQ(kept[1].Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A face that no pattern holds: the representation navigator finds no pattern group.
TEST_F(KyrFaceAnalyzerTest, PatternQuery_OnAFaceOfNoPattern_AnswersNo) {
  KyrLiveBody* live = KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr);
  ASSERT_NE(live, nullptr);
  KyrListPtrKyrCell cells;
  cells.Append(left_);
  KyrCellManifold* manifold = live->CreateCellManifold(cells);
  KyrFaceAnalyzerImpl analyzer(configuration_, manifold, live, 0);
  long answer = 0;
  EXPECT_EQ(OwedMemberMetBy([&] { answer = analyzer.IsAPatternCM(); }), "");
  EXPECT_EQ(answer, kFalse);
  EXPECT_EQ(analyzer.IsAPatternCM(), kFalse) << "the stored answer";
}
}  // namespace
