// The neutral candidates of the draft agents on a strip of three coplanar faces: a candidate
// reached through a decoration, and the merge of the data of drafts whose signs differ.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrDraftManifold.h"
#include "KyrDraftManifoldCreatorBase.h"
#include "KyrDraftRecognizer.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "recognition/KyrTestDraftAgentBody.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrDeclarativeContext.h"
#include "live/KyrGMLiveDraftPortion.h"
#include "live/KyrLiveBody.h"

namespace {

using kyr_test::N;
using kyr_test::P0;
using kyr_test::P1;
using kyr_test::P2;
using kyr_test::StripFace;

class KyrDraftNeutralCandidatesTest : public kyr_test::DraftStripTest {
 protected:
  void SetUp() override { SetUpStrip(false); }
  // A draft at `angle` along `direction` on `drafted`, neutral on N, with iso type U on each
  // drafted face.
  KyrDraftManifold* Draft(std::initializer_list<StripFace> drafted, double angle,
                          const KyrMathDirection& direction) {
    KyrDraftManifold* draft = live_->CreateDraftManifold();
    const double v[3] = {direction.GetX(), direction.GetY(), direction.GetZ()};
    draft->SetDraftData(Manifolds(drafted), Manifolds({N}), Manifolds({}), 0, 0, v, angle, 0);
    KyrListValShort iso;
    for (std::size_t i = 0; i < drafted.size(); ++i) iso.Append(1);
    KyrDraftManifoldCreatorBase::AssignAttributeToDraftManifold(draft, false, iso);
    return draft;
  }

  KyrDRepSeedsContainer container_;
};

// A candidate that is not in the planar table (the table is not filled here) is tested along
// the edges it shares with the drafted face P0, or, without any, along the edges it shares with
// fillets that join it to P0: P1 shares an edge; P2 is reached through P1, which counts only once
// recorded as a fillet between P0 and P2.
struct DecorationRow {
  const char* name;
  StripFace candidate;
  bool filletBetween;  // P1 recorded as a fillet between P0 and P2
  bool valid;
};

void PrintTo(const DecorationRow& row, std::ostream* os) { *os << row.name; }

class KyrDraftNeutralDecorationTest : public KyrDraftNeutralCandidatesTest,
                                      public ::testing::WithParamInterface<DecorationRow> {};

TEST_P(KyrDraftNeutralDecorationTest, NonPlanarCandidate) {
  const DecorationRow& row = GetParam();
  KyrListPtrKyrFace rep, first, second;
  rep.Append(faces_[P0]);
  auto* piece = new KyrGMLiveDraftPiece(1, rep);
  piece->SetPullingDirection(KyrMathDirection(0, 0, 1));
  container_.AddRecogPrimitive(piece);
  KyrDeclarativeContext* context =
      KyrDeclarativeContext::KyrCreateDeclarativeContext(0, configuration_, &factory_);
  context->SetBound(KyrRecognitionBounds::kDraftNeutralAngleMax, 0.01);
  agent_->SetDeclarativeContext(context);
  context->Release();
  if (row.filletBetween) {
    first.Append(faces_[P0]);
    second.Append(faces_[P2]);
    agent_->CacheFilletData(faces_[P1], first, second);
  }
  EXPECT_EQ(agent_->IsValidNeutralFace(piece, faces_[row.candidate], 0.01), row.valid);
  EXPECT_TRUE(NoOwedMemberMet());
}

const DecorationRow kDecorationRows[] = {
    {"SharedEdge_Valid", P1, false, true},
    {"ThroughAPlainFace_NotValid", P2, false, false},
    {"ThroughAFilletJoiningBoth_Valid", P2, true, true},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrDraftNeutralDecorationTest, ::testing::ValuesIn(kDecorationRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Drafts of opposite directions merge when their angles have opposite signs too (the same
// draft once the sign convention applies); with the same sign they are incompatible.
TEST_F(KyrDraftNeutralCandidatesTest, CompatibleData_OppositeSignsAndDirectionsMerge) {
  KyrListPtrKyrFace none;
  KyrListPtrKyrDRepSeed found;
  ASSERT_EQ(agent_->SortFacesImplementation(none, found), 0);  // the drafted faces are planar
  const KyrMathDirection z(0, 0, 1);
  for (bool oppositeSign : {true, false}) {
    SCOPED_TRACE(oppositeSign ? "angles of opposite signs" : "angles of one sign");
    KyrListPtrKyrDeclarativeManifold drafts;
    drafts.Append(Draft({P0}, 0.1, z));
    drafts.Append(Draft({P1}, oppositeSign ? -0.1 : 0.1, -z));
    KyrListPtrKyrCellManifold cms, neutral, unaffected;
    double angle = 0.0;
    KyrMathDirection direction;
    KyrListValShort iso;
    bool logical = true;
    EXPECT_EQ(agent_->FindCompatibleDraftData(drafts, cms, neutral, unaffected, angle, direction,
                                              iso, logical),
              oppositeSign);
    if (oppositeSign) {
      EXPECT_NEAR(angle, 0.1, 1e-12);
      EXPECT_NEAR(direction.Dot(z.GetVector()), 1.0, 1e-12);
      EXPECT_EQ(cms.Size(), 2);
      EXPECT_EQ(iso.Size(), 2);
      EXPECT_FALSE(logical);
    }
    for (KyrDeclarativeManifold* draft : drafts) live_->Remove(draft);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
