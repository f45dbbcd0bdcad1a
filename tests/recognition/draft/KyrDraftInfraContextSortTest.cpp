// The sort of the infrastructure draft agent when the drafting gives it nothing to draft, and
// where its neutral faces come from when those of the domain left the output body: the neutral
// curves of the drafted faces' draft surfaces, then the domain's own faces in the body.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrDraftSurface.h"
#include "KyrDraftManifoldCreatorInfraContext.h"
#include "KyrDraftSwitches.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathConstants.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "TFODraftDomain.h"
#include "TFODraftRibbon.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrGMLiveDraftPortion.h"
#include "recognition/KyrTestTypedSurface.h"

namespace {

KyrListPtrKyrIOrxObject Objs(std::initializer_list<KyrIOrxObject*> objects) {
  KyrListPtrKyrIOrxObject list;
  for (KyrIOrxObject* o : objects) list.Append(o);
  return list;
}

// The infrastructure draft agent managed on the closed unit cube, in the draft mode 1; a second
// cube of the same factory gives faces that are not in the output body.
class KyrDraftInfraContextSortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrDraftSwitchesHooks::SetDRepDraftMode(1);
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    KyrTestBrep::Solid solid = brep_.MakeClosedCube();
    for (KyrVqFace* face : solid.faces) faces_.Append(static_cast<KyrFace*>(face->GetInterface()));
    KyrTestBrep::Solid elsewhere = other_.MakeClosedCube();
    outside_ = static_cast<KyrFace*>(elsewhere.faces[0]->GetInterface());
    KyrListPtrKyrBody inputs;
    inputs.Append(brep_.BodyItf());
    manager_.reset(new KyrCellManifoldsManager(&factory_, configuration_, inputs, brep_.BodyItf(),
                                               &runJournal_));
    EXPECT_NE(manager_->GetCMManagerImpl()->CreateLiveBodyWithDRepOptions(), nullptr);
    agent_ = new KyrDraftManifoldCreatorInfraContext;
    KyrDeclarativeManifoldAgent* held = agent_;
    EXPECT_EQ(manager_->GetCMManagerImpl()->AddAgent(held), 0);
  }
  void TearDown() override {
    KyrDraftSwitchesHooks::SetDRepDraftMode(0);
    manager_.reset();
    configuration_->Release();
  }
  // A journal item from `from` to `to`, with the info number `info` (none for 0).
  void Modified(KyrFace* from, KyrFace* to, int info) {
    KyrOrxJournalInfo* number = info != 0 ? new KyrOrxJournalInfo(info) : nullptr;
    drafting_.Report(KyrOrxJournal::Modification, Objs({from}), Objs({to}), number);
    if (number) number->Release();
  }
  // One domain pulled along z with the neutral faces `neutral`, drafting face 3 at 3 degrees.
  void GiveDomain(const KyrListPtrKyrFace& neutral) {
    KyrListPtrKyrFace drafted;
    drafted.Append(faces_[3]);
    TFODraftRibbon ribbon(3.0, drafted);
    TFODraftRibbon* ribbons[1] = {&ribbon};
    TFODraftDomain domain(KyrMathDirection(0, 0, 1), 1, ribbons, neutral);
    TFODraftDomain* domains[1] = {&domain};
    agent_->SetCreationJournal(&drafting_, 1, domains);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep other_{factory_};
  KyrListPtrKyrFace faces_;
  KyrFace* outside_ = nullptr;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrOrxJournalList runJournal_;
  KyrOrxJournalList drafting_;
  std::unique_ptr<KyrCellManifoldsManager> manager_;
  KyrDraftManifoldCreatorInfraContext* agent_ = nullptr;
};

// In the draft mode, without a creation journal or with a journal and no domain, every face
// goes to the base's sort: no piece comes from the domains and the base fills its tables.
TEST_F(KyrDraftInfraContextSortTest, NoJournalOrNoDomain_AllFacesGoToTheBase) {
  for (bool withJournal : {false, true}) {
    SCOPED_TRACE(withJournal ? "a journal and no domain" : "no journal");
    KyrDraftManifoldCreatorInfraContext* agent = agent_;
    if (withJournal) {
      Modified(faces_[3], faces_[3], 1);
      agent->SetCreationJournal(&drafting_, 0, nullptr);
      EXPECT_EQ(agent->GetNbDraftDomains(), 0);
    }
    KyrListPtrKyrFace faces = faces_;
    KyrListPtrKyrDRepSeed seeds;
    ASSERT_EQ(agent->SortFacesImplementation(faces, seeds), 0);
    EXPECT_EQ(seeds.Size(), 0);
    EXPECT_EQ(agent->GetDRepSeedsContainer().GetNumberOfRecogPrimitives(), 0);
    for (KyrFace* face : faces_) EXPECT_GT(agent->GetPlanarFaceIndex(face), 0) << "the base ran";
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The domain's neutral faces: a face of the output body whose image left it, and a face of
// another body. The faces of the output body among the domain's own become the piece's neutral
// faces when no draft surface gives any.
struct NeutralRow {
  const char* name;
  bool outputFace;  // the domain's neutral faces hold the bottom face of the output body
  bool otherFace;   // and a face of the other cube
  int pieces;       // pieces made from the domain
};

void PrintTo(const NeutralRow& row, std::ostream* os) { *os << row.name; }

class KyrDraftInfraContextNeutralTest : public KyrDraftInfraContextSortTest,
                                        public ::testing::WithParamInterface<NeutralRow> {};

TEST_P(KyrDraftInfraContextNeutralTest, NeutralImagesOutsideTheBody_FallBackOnTheDomainsOwn) {
  const NeutralRow& row = GetParam();
  Modified(faces_[3], faces_[3], 1);
  // The image of the bottom face is a face of the other cube (an item without info number).
  Modified(faces_[1], outside_, 0);
  KyrListPtrKyrFace neutral;
  if (row.outputFace) neutral.Append(faces_[1]);
  if (row.otherFace) neutral.Append(outside_);
  GiveDomain(neutral);
  KyrListPtrKyrFace faces = faces_;
  KyrListPtrKyrDRepSeed seeds;
  ASSERT_EQ(agent_->SortFacesImplementation(faces, seeds), 0);
  ASSERT_EQ(seeds.Size(), row.pieces);
  if (row.pieces == 1) {
    KyrGMLiveDraftPiece* piece = seeds[1]->GetAsDraftPiece();
    ASSERT_NE(piece, nullptr);
    KyrListPtrKyrFace rep;
    piece->GetRep(rep);
    ASSERT_EQ(rep.Size(), 1);
    EXPECT_EQ(rep[1], faces_[3]);
    KyrListPtrKyrCell cells;
    ASSERT_TRUE(piece->HasNeutralCells(cells));
    ASSERT_EQ(cells.Size(), 1);
    EXPECT_EQ(cells[1], static_cast<KyrCell*>(faces_[1]));
  }
  EXPECT_EQ(agent_->GetDRepSeedsContainer().GetNumberOfRecogPrimitives(), row.pieces);
  EXPECT_TRUE(NoOwedMemberMet());
}

const NeutralRow kNeutralRows[] = {
    {"OwnFaceInTheBody_GivesTheNeutralFace", true, false, 1},
    {"OwnFaceInTheBodyBesideAnOutsideOne_GivesTheFaceInTheBody", true, true, 1},
    {"OnlyAnOutsideFace_NoPieceTheFaceGoesToTheBase", false, true, 0},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrDraftInfraContextNeutralTest, ::testing::ValuesIn(kNeutralRows),
                         [](const auto& info) { return std::string(info.param.name); });

// A draft laid on a face's plane whose definition keeps `curve` as its neutral curve and tells
// an angle of 0.3 radian; its support is itself (neither a plane nor a cone) or `support`.
class DraftWithCurve : public KyrTestTypedSurface<KyrDraftSurface> {
 public:
  DraftWithCurve(KyrOrxContainer* container, KyrSurface* plane, KyrCurve* curve, bool excluded,
                 KyrSurface* support)
      : KyrTestTypedSurface<KyrDraftSurface>(container, plane, 0x6040004),
        curve_(curve),
        excluded_(excluded),
        support_(support) {}
  KyrDraftDefinition* NewDraftDefinition() const override {
    auto* definition = new KyrDraftDefinition;
    definition->angle = 0.3 * 180.0 / KyrPI;
    definition->pullingDirection = KyrMathVector(0, 0, 1);
    definition->neutralCurve = curve_;
    definition->excluded = excluded_;
    return definition;
  }
  KyrSurface* GetUnderlyingSurface() override { return support_ ? support_ : this; }

 private:
  KyrCurve* curve_;
  bool excluded_;
  KyrSurface* support_;
};

struct DraftCurveRow {
  const char* name;
  bool excluded;      // the definition excludes itself
  bool planeSupport;  // the draft's support is a plane (and it computes no curve)
  bool domainPiece;   // the domain drafts face 3 with the bottom as neutral face
};

void PrintTo(const DraftCurveRow& row, std::ostream* os) { *os << row.name; }

class KyrDraftInfraContextDraftCurveTest : public KyrDraftInfraContextSortTest,
                                           public ::testing::WithParamInterface<DraftCurveRow> {};

// The domain's only neutral face lies outside the output body; the drafted face 3 lies on a
// draft whose neutral curve is the edge it shares with the bottom. The face across that curve
// is the piece's neutral face, and the piece takes the ribbon's angle (3 degrees), not the
// draft's. When the definition excludes itself, or the support is a plane and the draft
// computes no curve, no neutral face is found and the domain makes no piece.
TEST_P(KyrDraftInfraContextDraftCurveTest, DomainWithoutNeutralInTheBody_SearchesTheDraftsCurve) {
  const DraftCurveRow& row = GetParam();
  KyrListPtrKyrEdge borders;
  KyrGMTessformUtilities::GetBorders(faces_[3], borders);
  KyrCurve* shared = nullptr;
  for (KyrEdge* edge : borders) {
    KyrFace* other = nullptr;
    KyrGMTessformUtilities::GetAdjacentFace(*faces_[3], *edge, *brep_.BodyItf(), other);
    if (other == faces_[1]) shared = edge->GetCurve();
  }
  ASSERT_NE(shared, nullptr) << "face 3 meets the bottom";
  KyrVqFace* drafted = KyrOrxTopologyImpl::GetImplementVqFace(faces_[3]);
  short orientation = 1;
  KyrSurface* plane = drafted->GetSurface(&orientation);
  drafted->SetSurface(new DraftWithCurve(&factory_, plane, shared, row.excluded,
                                         row.planeSupport ? plane : nullptr),
                      orientation);
  Modified(faces_[3], faces_[3], 1);
  KyrListPtrKyrFace neutral;
  neutral.Append(outside_);
  GiveDomain(neutral);
  KyrListPtrKyrFace faces = faces_;
  KyrListPtrKyrDRepSeed seeds;
  ASSERT_EQ(agent_->SortFacesImplementation(faces, seeds), 0);
  int fromDomain = 0;
  for (KyrDRepSeed* seed : seeds) {
    KyrGMLiveDraftPiece* piece = seed ? seed->GetAsDraftPiece() : nullptr;
    double angle = 0.0;
    if (!piece || !piece->HasAngle(angle) || std::fabs(angle - 3.0 * KyrPI / 180.0) > 1e-12)
      continue;
    ++fromDomain;
    KyrListPtrKyrCell cells;
    ASSERT_TRUE(piece->HasNeutralCells(cells));
    ASSERT_EQ(cells.Size(), 1);
    EXPECT_EQ(cells[1], static_cast<KyrCell*>(faces_[1]));
  }
  EXPECT_EQ(fromDomain, row.domainPiece ? 1 : 0);
  EXPECT_TRUE(NoOwedMemberMet());
  drafted->SetSurface(plane, orientation);
}

const DraftCurveRow kDraftCurveRows[] = {
    {"DefinitionsCurve_GivesTheFaceAcrossIt", false, false, true},
    {"ExcludedDefinition_GivesNoNeutralFace", true, false, false},
    {"PlaneSupportComputingNoCurve_IgnoresTheDefinitionsCurve", false, true, false},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrDraftInfraContextDraftCurveTest,
                         ::testing::ValuesIn(kDraftCurveRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Face 3 is drafted (an item with info number 1) and the drafting also changed face 5 (an item
// without info number). In the extended mode, which the draft mode 2 or the configuration's
// level (the current one, with the draft mode 1) turns on, the faces the drafting modified
// without info number become the unaffected faces of the piece on face 3.
class KyrDraftInfraContextModesTest : public KyrDraftInfraContextSortTest,
                                      public ::testing::WithParamInterface<int> {};

TEST_P(KyrDraftInfraContextModesTest, ExtendedMode_ModifiedFacesWithoutInfoAreUnaffected) {
  const int mode = GetParam();
  KyrDraftSwitchesHooks::SetDRepDraftMode(mode);
  Modified(faces_[3], faces_[3], 1);
  Modified(faces_[3], faces_[5], 0);
  KyrListPtrKyrFace neutral;
  neutral.Append(faces_[1]);
  GiveDomain(neutral);
  KyrListPtrKyrFace faces = faces_;
  KyrListPtrKyrDRepSeed seeds;
  ASSERT_EQ(agent_->SortFacesImplementation(faces, seeds), 0);
  KyrGMLiveDraftPiece* onFace3 = nullptr;
  for (KyrDRepSeed* seed : seeds) {
    KyrGMLiveDraftPiece* piece = seed ? seed->GetAsDraftPiece() : nullptr;
    if (piece && piece->HoldsFace(faces_[3])) onFace3 = piece;
  }
  ASSERT_NE(onFace3, nullptr);
  KyrListPtrKyrFace rep;
  onFace3->GetRep(rep);
  ASSERT_EQ(rep.Size(), 1);
  KyrListPtrKyrFace unaffected;
  const bool has = onFace3->HasUnAffectedFacesToDraft(unaffected);
  ASSERT_TRUE(has);
  ASSERT_EQ(unaffected.Size(), 1);
  EXPECT_EQ(unaffected[1], faces_[5]);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Modes, KyrDraftInfraContextModesTest, ::testing::Values(1, 2),
                         [](const auto& info) {
                           return std::string(info.param == 1 ? "ByTheConfigurationLevel"
                                                              : "ByTheDraftMode");
                         });

}  // namespace
