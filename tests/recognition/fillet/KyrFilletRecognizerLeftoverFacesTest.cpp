// The fillet recognizer on the closed cube whose faces may lie on flat fillet surfaces: the
// faces left over by piece recognition, the radius of equal pieces in the applications that keep
// the smallest, and the faces of drafts that the recognition leaves alone at older levels.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrDraftManifold.h"
#include "KyrFace.h"
#include "KyrFilletRecognizer.h"
#include "KyrFilletSurface.h"
#include "KyrGMLiveFilletRadiusData.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGeoFactory.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "recognition/KyrTestManagedFaces.h"
#include "KyrTestOwedMembers.h"
#include "recognition/KyrTestTypedSurface.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrLiveBody.h"

namespace {

// A constant fillet of the given radius lying flat on a plane, between two supports.
class FlatFillet : public KyrTestTypedSurface<KyrFilletSurface> {
 public:
  FlatFillet(KyrOrxContainer* container, KyrSurface* plane, double radius)
      : KyrTestTypedSurface<KyrFilletSurface>(container, plane, 0x6060004), radius_(radius) {}
  int GetFilletType() const override { return 0; }
  bool IsConstantRadius() const override { return true; }
  double GetRadius() const override { return radius_; }
  int GetConvexity() const override { return 1; }
  int GetNumberOfSupports() const override { return 2; }

 private:
  double radius_;
};

class RecognizerPeer : public KyrFilletRecognizer {
 public:
  using KyrFilletRecognizer::GetRadiusAndType;
  using KyrFilletRecognizer::RecognizeFilletPieces;
};

class KyrFilletRecognizerPiecesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
  }
  void TearDown() override {
    manager_.reset();
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // A manager on the closed unit cube, one cell manifold per face, holding a recognizer.
  RecognizerPeer* Manage(int level = 0) {
    if (level != 0) {
      configuration_->Release();
      configuration_ = new KyrSoftwareConfiguration(level);
    }
    solid_ = brep_.MakeClosedCube();
    manager_.reset(new KyrCellManifoldsManager(&factory_, configuration_, brep_.BodyItf()));
    auto* agent = new RecognizerPeer;
    kyr_test::ManageFacesWith(*manager_, kyr_test::InterfacesOf(solid_.faces), agent, &live_);
    return agent;
  }
  KyrFace* Face(int i) const { return static_cast<KyrFace*>(solid_.faces[i]->GetInterface()); }
  KyrCellManifold* ManifoldOf(int i) const { return live_->GetCellManifoldFromCell(Face(i)); }
  // Face `i` laid on a flat fillet of `radius` over its own plane.
  void MakeFillet(int i, double radius) {
    KyrVqFace* face = solid_.faces[static_cast<size_t>(i)];
    face->SetSurface(new FlatFillet(&factory_, KyrTestBrep::PlaneOf(face), radius), 1);
  }
  // A constant piece of `radius` and signature 1 on face `i`, held by the agent's container.
  void Piece(KyrFilletManifoldCreatorBase& agent, int i, double radius) {
    KyrListPtrKyrFace faces, none;
    faces.Append(Face(i));
    KyrGMLiveFilletRadiusData radii(KyrIsoParameterU);
    radii.SetConstantRadius(radius);
    auto* piece = new KyrGMLiveFilletRibbonPiece(faces, none, none, radii, nullptr);
    piece->SetSignature(1);
    piece->SetFilletType(6);
    agent.GetDRepSeedsContainer().AddRecogPrimitive(piece);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrSoftwareConfiguration* configuration_ =
      new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  std::unique_ptr<KyrCellManifoldsManager> manager_;
  KyrLiveBody* live_ = nullptr;
};

// Piece recognition keeps only the faces that became no piece and were not excluded: with a
// maximum radius of 1, the fillet of radius 2 is excluded, the one of radius 0.5 becomes a piece,
// and the plane stays; without maximum every fillet face becomes a piece and nothing is left.
class KyrFilletRecognizerLeftFacesTest : public KyrFilletRecognizerPiecesTest,
                                         public ::testing::WithParamInterface<bool> {};

TEST_P(KyrFilletRecognizerLeftFacesTest, FacesThatBecamePiecesOrWereExcludedLeaveTheList) {
  const bool withMaximum = GetParam();
  RecognizerPeer* agent = Manage();
  MakeFillet(0, 2.0);
  MakeFillet(2, 0.5);
  KyrListPtrKyrFace faces;
  faces.Append(Face(0));
  if (withMaximum) faces.Append(Face(1));
  faces.Append(Face(2));
  if (withMaximum) agent->SetMaximumRadius(1.0);
  EXPECT_EQ(agent->RecognizeFilletPieces(*brep_.BodyItf(), faces, agent->GetDRepSeedsContainer()),
            0);
  if (withMaximum) {
    ASSERT_EQ(faces.Size(), 1);
    EXPECT_EQ(faces[1], Face(1));
    EXPECT_EQ(agent->GetDRepSeedsContainer().GetNumberOfRecogPrimitives(), 1);
  } else {
    EXPECT_EQ(faces.Size(), 0);
    EXPECT_EQ(agent->GetDRepSeedsContainer().GetNumberOfRecogPrimitives(), 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Maximum, KyrFilletRecognizerLeftFacesTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "OneExcludedOnePiece"
                                                         : "EveryFaceAPiece");
                         });

// Two equal pieces of radii 4 and 6: from the level of rounded values their radius is the mean,
// except in the sheet-metal (1), carton (9) and internal-use (11) applications, which keep the
// smallest at every level.
struct ApplicationRow {
  const char* name;
  int application;
  double radius;
};
void PrintTo(const ApplicationRow& row, std::ostream* os) { *os << row.name; }

class KyrFilletRecognizerApplicationTest : public KyrFilletRecognizerPiecesTest,
                                           public ::testing::WithParamInterface<ApplicationRow> {};

TEST_P(KyrFilletRecognizerApplicationTest, EqualPiecesInTheApplication) {
  const ApplicationRow& row = GetParam();
  RecognizerPeer* agent = Manage();
  manager_->GetCMManagerImpl()->SetDeclarativeApplication(row.application);
  Piece(*agent, 0, 4.0);
  Piece(*agent, 1, 6.0);
  KyrListPtrKyrCellManifold bone, supports[2];
  bone.Append(ManifoldOf(0));
  bone.Append(ManifoldOf(1));
  KyrListPtrListPOfKyrCellManifold joints;
  double radius = -1.0;
  int type = 0;
  EXPECT_NE(agent->GetRadiusAndType(bone, supports, live_, joints, radius, type), nullptr);
  EXPECT_DOUBLE_EQ(radius, row.radius);
}

INSTANTIATE_TEST_SUITE_P(Applications, KyrFilletRecognizerApplicationTest,
                         ::testing::Values(ApplicationRow{"Zero_Mean", 0, 5.0},
                                           ApplicationRow{"SheetMetal_Smallest", 1, 4.0},
                                           ApplicationRow{"Carton_Smallest", 9, 4.0},
                                           ApplicationRow{"InternalUse_Smallest", 11, 4.0}),
                         [](const ::testing::TestParamInfo<ApplicationRow>& info) {
                           return std::string(info.param.name);
                         });

// A draft whose unaffected context (side 1) is the fillet face 0: between the level of
// unaffected drafts and the level of the shared seeds sorter the recognizer does not look at
// that face; at the newest level it does.
class KyrFilletRecognizerDraftTest : public KyrFilletRecognizerPiecesTest,
                                     public ::testing::WithParamInterface<bool> {};

TEST_P(KyrFilletRecognizerDraftTest, TheUnaffectedFacesOfDraftsAtTheLevelsBetween) {
  const bool between = GetParam();
  RecognizerPeer* agent =
      Manage(between ? KyrOrxVersionLevel_FeatureRecog_RibbonSeedsSharedSorter - 1 : 0);
  MakeFillet(0, 2.0);
  MakeFillet(2, 2.0);
  KyrDraftManifold* draft = live_->CreateDraftManifold();
  ASSERT_NE(draft, nullptr);
  KyrListPtrKyrCellManifold cells, neutral, unaffected;
  cells.Append(ManifoldOf(4));
  unaffected.Append(ManifoldOf(0));
  const double direction[3] = {0, 0, 1};
  draft->SetDraftData(cells, neutral, unaffected, 0, 0, direction, 0.1, 0);
  KyrListPtrKyrCellManifold candidates;
  for (int i = 0; i < 6; ++i) candidates.Append(ManifoldOf(i));
  agent->AddCreatedCellManifold(candidates);
  ForgetOwedMembersMet();
  const std::string stop = OwedMemberMetBy([&] { agent->CreateImageManifolds(); });
  EXPECT_EQ(stop, "");
  KyrListPtrKyrDRepSeed pieces;
  agent->GetDRepSeedsContainer().GetRecogPrimitives(pieces);
  KyrListPtrKyrFace faces;
  KyrDRepSeed::GetAllReps(pieces, faces);
  EXPECT_NE(faces.Locate(Face(2)), 0) << "the other fillet face is looked at";
  EXPECT_EQ(faces.Locate(Face(0)) != 0, !between);
}

INSTANTIATE_TEST_SUITE_P(Levels, KyrFilletRecognizerDraftTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "BetweenTheLevels_Left"
                                                         : "Newest_LookedAt");
                         });

}  // namespace
