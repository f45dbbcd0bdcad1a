// The draft manifold on the live body of a box: its data with one or several pulling directions,
// the remove-draft data and the indexed queries, contexts of the neutral element and the
// unaffected faces, colour, dump, specification test, copies and moves of the directions, and the
// validity check of drafted faces.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "KyrCanonicalManifoldTestSupport.h"
#include "KyrCellManifoldAgentUtilitiesBridge.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCloneManager.h"
#include "KyrDeclarativeManifoldCarrier.h"
#include "KyrDraftManifold.h"
#include "KyrDraftManifoldOrx.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathBox.h"
#include "KyrMathConstants.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathSetOfVectors.h"
#include "KyrMathTransformation.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPoint.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTransfoManager.h"

namespace {
using namespace kyr_canonical_test;

// Fails the test without stopping it when the draft has no pulling direction; the caller then gets
// zeros unless the query wrote something.
std::array<double, 3> Direction(KyrDraftManifold* draft) {
  std::array<double, 3> d = {0, 0, 0};
  EXPECT_TRUE(draft->GetPullingDirection(d.data()));
  return d;
}

// Sets components below 1e-12 in size to zero so that turned directions can be compared exactly. A
// quarter turn leaves about 6e-17 where 0 is meant, because pi is rounded; larger components pass
// unchanged.
std::array<double, 3> Near(const std::array<double, 3>& d) {
  std::array<double, 3> r = d;
  for (double& v : r) v = std::abs(v) < 1e-12 ? 0.0 : v;
  return r;
}

class KyrDraftManifoldTest : public LiveCubeTest {
 protected:
  // Drafted faces 2 to 5 (the sides of the box) pulled along z, neutral on face 0.
  KyrDraftManifold* Draft(double angle, std::array<double, 3> direction = {0, 0, 1},
                          int behavior = 0) {
    // Each call adds one more draft to the live body over the same cell manifolds, so tests that
    // count declarative manifolds take their starting count after it.
    KyrDraftManifold* draft = live_->CreateDraftManifold();
    // An ASSERT would need a function returning void, so the null case is noted here and guarded
    // below.
    EXPECT_NE(draft, nullptr);
    KyrListPtrKyrCellManifold cells = List({cms_[2], cms_[3], cms_[4], cms_[5]}),
                              neutral = List({cms_[0]}), unaffected = List({cms_[1]});
    // The type and the mode 4 are fixed for all drafts made here. Behaviour 0 lets the direction
    // turn with the model and 1 keeps it, as the test of the moves shows.
    if (draft)
      draft->SetDraftData(cells, neutral, unaffected, KyrLiveTypeDraftReflect, 4, direction.data(),
                          angle, behavior);
    return draft;
  }
  static KyrDraftManifoldOrx* Impl(KyrDraftManifold* draft) {
    // Null if the implementation is of another class; the tests use the result without checking
    // it.
    return dynamic_cast<KyrDraftManifoldOrx*>(draft->GetImpl());
  }
};

TEST_F(KyrDraftManifoldTest, NewDraft_HasNoDirectionAndAnswersFalse) {
  KyrDraftManifold* draft = live_->CreateDraftManifold();
  ASSERT_NE(draft, nullptr);
  EXPECT_EQ(draft->GetImpl()->GetVolatileType(), 0x1613406u);
  EXPECT_EQ(draft->GetImpl()->GetType(), 557);
  EXPECT_EQ(draft->GetAsDraftManifold(), draft);
  // Both sides are brought to the same base class, since pointers to different interfaces of one
  // object cannot be compared directly.
  EXPECT_EQ(static_cast<KyrDeclarativeManifold*>(draft->GetAsContextualManifold()),
            static_cast<KyrDeclarativeManifold*>(draft));
  EXPECT_EQ(draft->GetAsBoneManifold(), nullptr);
  EXPECT_EQ(Impl(draft)->GetSurfaceType(), 0x6040004u);
  // A new draft answers 0 to all four, so the sum is 0.
  EXPECT_EQ(draft->GetDraftType() + draft->GetDraftGeomMode() + draft->GetNbPullingDirections() +
                draft->GetPullDirBehavior(),
            0);
  // The value -7 marks the outputs: the two refused angle queries must leave it in place.
  double angle = -7, d[3] = {-7, -7, -7};
  EXPECT_FALSE(draft->GetDraftAngle(angle));
  EXPECT_FALSE(draft->GetPullingDirection(d));
  EXPECT_FALSE(draft->GetRemoveDraftAngle(angle));
  EXPECT_FALSE(draft->GetRemoveDraftPullingDirection(d));
  EXPECT_EQ(angle, -7);
  // Contexts without a pulling direction are not answered.
  KyrListPtrKyrCellManifold neutral = List({cms_[0]}), out;
  // The contexts are stored although the query refuses them: the debug colour below is 9, 6, 6
  // with a neutral element, and becomes 15, 0, 0 once the list is emptied.
  draft->SetNeutralContexts(neutral);
  EXPECT_FALSE(draft->GetNeutralContexts(out));
  EXPECT_FALSE(draft->GetUnaffectedContexts(out));
  int r = -1, g = -1, b = -1;
  Impl(draft)->GetDebugColor(r, g, b);
  EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({9, 6, 6}));
  draft->SetNeutralContexts(KyrListPtrKyrCellManifold());
  Impl(draft)->GetDebugColor(r, g, b);
  EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({15, 0, 0}));
}

TEST_F(KyrDraftManifoldTest, DraftData_OneDirectionAsGivenSeveralNormalised) {
  // The length 2 is deliberate: a single direction comes back as (0, 0, 2), not as a unit vector.
  KyrDraftManifold* draft = Draft(0.1, {0, 0, 2});
  EXPECT_EQ(draft->GetDraftType(), KyrLiveTypeDraftReflect);
  EXPECT_EQ(draft->GetDraftGeomMode(), 4);
  EXPECT_EQ(draft->GetNbPullingDirections(), 1);
  EXPECT_EQ(Direction(draft), (std::array<double, 3>{0, 0, 2}));
  double angle = 0;
  EXPECT_TRUE(draft->GetDraftAngle(angle));
  EXPECT_EQ(angle, 0.1);
  KyrListPtrKyrCellManifold neutral, unaffected;
  EXPECT_TRUE(draft->GetNeutralContexts(neutral));
  EXPECT_TRUE(draft->GetUnaffectedContexts(unaffected));
  EXPECT_EQ(Values(neutral), std::vector<KyrCellManifold*>({cms_[0]}));
  EXPECT_EQ(Values(unaffected), std::vector<KyrCellManifold*>({cms_[1]}));
  KyrListPtrKyrCellManifold more = List({cms_[4]});
  draft->AddUnaffectedContexts(more);
  // The output list still holds cms_[1] from the query above, and the answer is two entries, not
  // three, so the query replaces the list's content.
  EXPECT_TRUE(draft->GetUnaffectedContexts(unaffected));
  EXPECT_EQ(Values(unaffected), std::vector<KyrCellManifold*>({cms_[1], cms_[4]}));
  int r = -1, g = -1, b = -1;
  // The draft's debug colour has reached the drafted face itself, in the shade of a draft with a
  // neutral element.
  ASSERT_TRUE(solid_.faces[2]->GetColor(r, g, b));
  EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({9, 6, 6}));

  // Several directions: normalised (a zero vector becomes x), with as many angles.
  KyrMathSetOfVectors directions;
  directions.Append(KyrMathVector(0, 3, 0));
  directions.Append(KyrMathVector(0, 0, 0));
  directions.Append(KyrMathVector(0, 0, -5));
  KyrRawColldouble angles;
  for (double a : {0.1, 0.2, 0.3}) angles.Append(a);
  KyrListPtrKyrCellManifold cells = List({cms_[2]}), none;
  // Replaces the earlier data as a whole: one drafted face, no contexts, type and mode 0, and
  // behaviour 1. The dump checked below reflects these values.
  Impl(draft)->SetDraftData(cells, none, none, 0, 0, directions, angles, 1);
  EXPECT_EQ(draft->GetNbPullingDirections(), 3);
  std::array<double, 3> d{};
  // Traced: (0, 3, 0) divided by its length 3 gives (0, 1, 0), and (0, 0, -5) divided by 5 gives
  // (0, 0, -1), so the sign is kept.
  const std::array<double, 3> expected[] = {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}};
  for (int i = 1; i <= 3; ++i) {
    // The draft's queries count from 1, while the expected array counts from 0.
    ASSERT_TRUE(Impl(draft)->GetPullingDirection(i, d.data())) << i;
    EXPECT_EQ(d, expected[i - 1]) << i;
    ASSERT_TRUE(Impl(draft)->GetDraftAngle(i, angle));
    EXPECT_EQ(angle, angles[i]);
  }
  // The indices just outside the range 1 to 3 are refused.
  EXPECT_FALSE(Impl(draft)->GetDraftAngle(0, angle));
  EXPECT_FALSE(Impl(draft)->GetDraftAngle(4, angle));
  EXPECT_FALSE(Impl(draft)->GetPullingDirection(4, d.data()));

  // Remove-draft data stand in for the first entry of the indexed remove-draft queries.
  EXPECT_FALSE(Impl(draft)->GetRemoveDraftAngle(1, angle));
  // Not of unit length on purpose: it is read back below as (0, 1, 1), so this direction is stored
  // as given.
  const double removeDirection[3] = {0, 1, 1};
  Impl(draft)->SetRemoveDraftData(removeDirection, 0.7);
  EXPECT_TRUE(Impl(draft)->HasRemoveDraftData());
  ASSERT_TRUE(Impl(draft)->GetRemoveDraftAngle(1, angle));
  EXPECT_EQ(angle, 0.7);
  // Only the first entry is replaced. Index 2 falls back to the second draft angle, 0.2, and
  // direction 3 to the third pulling direction.
  ASSERT_TRUE(Impl(draft)->GetRemoveDraftAngle(2, angle));
  EXPECT_EQ(angle, 0.2);
  ASSERT_TRUE(Impl(draft)->GetRemoveDraftPullingDirection(1, d.data()));
  EXPECT_EQ(d, (std::array<double, 3>{0, 1, 1}));
  ASSERT_TRUE(Impl(draft)->GetRemoveDraftPullingDirection(3, d.data()));
  EXPECT_EQ(d, (std::array<double, 3>{0, 0, -1}));
  EXPECT_FALSE(Impl(draft)->GetRemoveDraftAngle(4, angle));
  // The query without an index answers with the remove-draft angle, like index 1.
  ASSERT_TRUE(draft->GetRemoveDraftAngle(angle));
  EXPECT_EQ(angle, 0.7);

  KyrOrxOutput out;
  draft->GetImpl()->Dump(out);
  const std::string text = out.GetText();
  // Position 0 makes rfind a test of how the text begins.
  EXPECT_EQ(text.rfind("Neutral Element = Context 0\nUnAffected Faces to Draft = Context 1\n", 0),
            0u);
  for (const char* line : {"LiveDraftType  = 0:KyrLiveTypeDraftNeutral\n",
                           "\nPullDirBehavior  = 1\nNb Pulling dir = 3\n",
                           "RemoveDraft Data for 1st Direction : Available\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;

  // Different numbers of directions and angles are refused.
  angles.Append(0.4);
  // Now five angles stand against three directions.
  angles.Append(0.5);
  try {
    Impl(draft)->SetDraftData(cells, none, none, 0, 0, directions, angles, 1);
    ADD_FAILURE() << "accepted";
  } catch (const KyrTopObjInternalError& error) {
    EXPECT_EQ(error.GetCode(), 0x20002);
  }
  // A new single direction drops the remove-draft data; Clear empties the draft.
  const double z[3] = {0, 0, 1};
  // Type 9 has no name, which sends the dump to its fallback text.
  draft->SetDraftData(cells, none, none, 9, 0, z, 0.1, 0);
  EXPECT_FALSE(Impl(draft)->HasRemoveDraftData());
  KyrOrxOutput unknown;
  draft->GetImpl()->Dump(unknown);
  EXPECT_NE(unknown.GetText().find("= 9:Some problem: Need to fix"), std::string::npos);
  // Clear also empties the representation, not just the draft's own settings.
  draft->GetImpl()->Clear();
  EXPECT_EQ(draft->GetNbPullingDirections(), 0);
  EXPECT_EQ(draft->GetDraftType(), 0);
  KyrListPtrKyrCellManifold rep;
  draft->GetCellManifolds(rep);
  EXPECT_EQ(rep.Size(), 0);
}

TEST_F(KyrDraftManifoldTest, HasSameSpecification_AnglesAndDirectionsWithinTolerance) {
  KyrDraftManifold* a = Draft(0.1);
  // Each row changes at most one setting against the draft with angle 0.1, direction z and
  // behaviour 0, so a wrong answer points to that setting.
  struct Row {
    const char* name;
    double angle;
    std::array<double, 3> direction;
    int behavior;
    bool same;
  };
  // Only the way a direction points counts: (0, 0, 3) is the same as (0, 0, 1), whereas (0, 0, -1)
  // is not. The tilt (0, 0.1, 1) is about 0.0997 radians off, well beyond the tolerance.
  const Row rows[] = {
      {"same", 0.1, {0, 0, 1}, 0, true},
      {"longer direction", 0.1, {0, 0, 3}, 0, true},
      {"opposite direction", 0.1, {0, 0, -1}, 0, false},
      {"other angle", 0.2, {0, 0, 1}, 0, false},
      {"tilted direction", 0.1, {0, 0.1, 1}, 0, false},
      {"other behaviour", 0.1, {0, 0, 1}, 1, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Both drafts are given the same faces and contexts, so only the three settings of the row can
    // tell them apart.
    KyrDraftManifold* b = Draft(row.angle, row.direction, row.behavior);
    EXPECT_EQ(a->HasSameSpecification(b->GetAsContextualManifold(), 0.0), row.same);
  }
  // A null manifold is simply different, and no error.
  EXPECT_FALSE(a->HasSameSpecification(nullptr, 1.0));
  KyrListPtrKyrDeclarativeManifold list;
  // An empty list counts as containing other kinds, as does a null entry; the answer is false for
  // the list that holds just a draft.
  EXPECT_TRUE(Impl(a)->ContainsOtherKinds(list));
  list.Append(a);
  EXPECT_FALSE(Impl(a)->ContainsOtherKinds(list));
  list.Append(nullptr);
  EXPECT_TRUE(Impl(a)->ContainsOtherKinds(list));
  KyrListPtrKyrManifoldParameter parameters;
  EXPECT_EQ(a->GetManifoldParameters(nullptr, parameters), KYR_E_FAIL);
  KyrListPtrKyrManifoldBaseParameter params;
  // A draft without data has no parameters to give, so the query fails.
  EXPECT_EQ(live_->CreateDraftManifold()->GetManifoldParams(params), KYR_E_FAIL);
}

// A rotation turns the directions that follow the model and leaves the others; copies keep the
// data and carry the contexts.
TEST_F(KyrDraftManifoldTest, CopiesAndMoves_TurnTheDirectionsThatFollow) {
  KyrDraftManifold* following = Draft(0.1, {0, 0, 1}, 0);
  KyrDraftManifold* fixed = Draft(0.1, {0, 0, 1}, 1);
  // A quarter turn about x takes z to -y, and -y to -z; the directions expected below follow from
  // these two steps.
  const KyrMathTransformation quarter = KyrMathTransformation::Rotation(
      KyrMathPoint(0, 0, 0), KyrMathDirection(KyrMathVector(1, 0, 0)), KyrPI / 2.0);
  {
    // The braces end the manager's life before the copies are made.
    KyrTransfoManager move(quarter, nullptr, KyrTransfoManager::kMoveType, nullptr);
    Impl(following)->Move3D(move);
    Impl(fixed)->Move3D(move);
  }
  EXPECT_EQ(Near(Direction(following)), (std::array<double, 3>{0, -1, 0}));
  // Compared without rounding, because a direction that does not follow must not be computed anew
  // at all.
  EXPECT_EQ(Direction(fixed), (std::array<double, 3>{0, 0, 1}));

  KyrGeoFactory target;
  // Made with new and given back with Release at the end, since it is reference counted. The
  // managers that use it live in inner blocks and are gone by then.
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  {
    KyrCloneManager manager(&target, 1, configuration);
    auto* copy =
        dynamic_cast<KyrDraftManifold*>(manager.ComputeImage(static_cast<KyrIOrxObject*>(fixed)));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, fixed);
    EXPECT_EQ(copy->GetDraftType(), KyrLiveTypeDraftReflect);
    EXPECT_EQ(copy->GetDraftGeomMode(), 4);
    EXPECT_EQ(copy->GetPullDirBehavior(), 1);
    EXPECT_EQ(Direction(copy), (std::array<double, 3>{0, 0, 1}));
    KyrListPtrKyrCellManifold neutral;
    ASSERT_TRUE(copy->GetNeutralContexts(neutral));
    ASSERT_EQ(neutral.Size(), 1);
    // The copy's context is the image of the original context in the target factory, not the
    // original cell manifold.
    EXPECT_EQ(neutral[1], manager.ReadImage(static_cast<KyrIOrxObject*>(cms_[0])));
  }
  {
    KyrTransfoManager copyAndTurn(quarter, &target, KyrTransfoManager::kCopyType, configuration);
    auto* turned = dynamic_cast<KyrDraftManifold*>(Impl(fixed)->CloneAndMove3D(copyAndTurn));
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(Direction(turned), (std::array<double, 3>{0, 0, 1}));
    // The source was already turned to -y above, so the turned copy points to -z.
    auto* back = dynamic_cast<KyrDraftManifold*>(Impl(following)->CloneAndMove3D(copyAndTurn));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Near(Direction(back)), (std::array<double, 3>{0, 0, -1}));
    // Moving the copy leaves the source where it was.
    EXPECT_EQ(Near(Direction(following)), (std::array<double, 3>{0, -1, 0}));
  }
  configuration->Release();
}

// The side faces of the box make a zero draft angle with z; a draft of another angle, or one
// without neutral element, fails.
TEST_F(KyrDraftManifoldTest, CheckDraftValidity_TheFacesMakeTheDraftAngle) {
  // With angle 0 and direction z the data agree with the upright sides, which makes this the one
  // valid case of the test.
  KyrDraftManifold* upright = Draft(0.0);
  EXPECT_EQ(Impl(upright)->CheckDraftValidity(Impl(upright), nullptr, false, nullptr), KYR_S_OK);
  KyrDraftManifold* tilted = Draft(0.2);
  EXPECT_EQ(Impl(tilted)->CheckDraftValidity(Impl(tilted), nullptr, false, nullptr), KYR_E_FAIL);
  // Two of the four sides are perpendicular to x, so they cannot make a zero angle with it.
  KyrDraftManifold* sideways = Draft(0.0, {1, 0, 0});
  EXPECT_EQ(Impl(sideways)->CheckDraftValidity(Impl(sideways), nullptr, false, nullptr),
            KYR_E_FAIL);
  // Done after the successful check on the same draft, so the missing neutral element alone
  // explains the new result.
  upright->SetNeutralContexts(KyrListPtrKyrCellManifold());
  EXPECT_EQ(Impl(upright)->CheckDraftValidity(Impl(upright), nullptr, false, nullptr), KYR_E_FAIL);
  KyrDraftManifold* empty = live_->CreateDraftManifold();
  EXPECT_EQ(Impl(empty)->CheckDraftValidity(Impl(empty), nullptr, false, nullptr), KYR_E_FAIL);

  // The draft data are not read from faces while the representation switch is off.
  KyrListPtrKyrCellManifold images;
  // The angle starts at -7 to show that a refused computation writes nothing to it.
  double direction[3] = {0, 0, 0}, angle = -7;
  EXPECT_EQ(Impl(tilted)->ComputeDraftDataFromFaces(live_, images, direction, angle, nullptr),
            KYR_E_FAIL);
  EXPECT_EQ(angle, -7);
}

// Without transformation nor offset, and with no draft data read from the image faces, the image
// keeps the draft's data over the same supports; the contexts are dealt by side, other sides
// kept among the contexts only. On other supports, or with fewer sides than contexts, no image.
TEST_F(KyrDraftManifoldTest, ContextualImage_KeepsItsDataOverTheSameSupports) {
  KyrDraftManifold* draft = Draft(0.25, {0, 0, 1});
  // Differs from the pulling direction, as 0.5 differs from the angle 0.25, so the image cannot
  // pass by mixing up the two sets of data.
  double remove[3] = {0, 1, 0};
  Impl(draft)->SetRemoveDraftData(remove, 0.5);
  // Taken after the draft is made, so the difference counts the images alone.
  const int before = live_->GetNbDeclarativeManifolds();
  KyrListPtrKyrCellManifold images = List({cms_[2], cms_[3], cms_[4], cms_[5]}),
                            contexts = List({cms_[0], cms_[1], cms_[1]});
  // One side for each context by position: side 0 makes cms_[0] neutral, side 1 makes cms_[1]
  // unaffected, and side 2 puts the second cms_[1] in neither list.
  KyrRawCollint sides;
  for (int side : {0, 1, 2}) sides.Append(side);
  KyrListPtrKyrFace faces;
  KyrDeclarativeManifold* made =
      Impl(draft)->CreateContextualImage(live_, images, sides, contexts, nullptr, faces);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(live_->GetNbDeclarativeManifolds(), before + 1);
  KyrDraftManifold* image = made->GetAsDraftManifold();
  ASSERT_NE(image, nullptr);
  ASSERT_NE(image, draft);
  double angle = 0;
  EXPECT_TRUE(image->GetDraftAngle(angle));
  EXPECT_EQ(angle, 0.25);
  // Rounded first, as the image's direction may have been computed rather than copied.
  EXPECT_EQ(Near(Direction(image)), (std::array<double, 3>{0, 0, 1}));
  EXPECT_EQ(image->GetDraftType(), KyrLiveTypeDraftReflect);
  EXPECT_EQ(image->GetDraftGeomMode(), 4);
  EXPECT_EQ(image->GetPullDirBehavior(), 0);
  // The remove-draft data are carried over too.
  EXPECT_TRUE(image->GetRemoveDraftAngle(angle));
  EXPECT_EQ(angle, 0.5);
  KyrListPtrKyrCellManifold rep, neutral, unaffected;
  Impl(image)->GetCellManifolds(rep);
  EXPECT_EQ(Values(rep), Values(images));
  EXPECT_TRUE(image->GetNeutralContexts(neutral));
  EXPECT_EQ(Values(neutral), std::vector<KyrCellManifold*>({cms_[0]}));
  EXPECT_TRUE(image->GetUnaffectedContexts(unaffected));
  // A single entry: the context of side 2 has not been added here.
  EXPECT_EQ(Values(unaffected), std::vector<KyrCellManifold*>({cms_[1]}));
  EXPECT_TRUE(Impl(image)->IsUpToDate());

  // Images on supports of no drafted face: nothing to keep the data over.
  KyrListPtrKyrCellManifold elsewhere = List({cms_[0]});
  EXPECT_EQ(Impl(draft)->CreateContextualImage(live_, elsewhere, sides, contexts, nullptr, faces),
            nullptr);
  // One side for three contexts cannot be dealt out, so the call is refused.
  KyrRawCollint oneSide;
  oneSide.Append(0);
  EXPECT_EQ(Impl(draft)->CreateContextualImage(live_, images, oneSide, contexts, nullptr, faces),
            nullptr);
  // The two refused calls have left no half-made manifold behind.
  EXPECT_EQ(live_->GetNbDeclarativeManifolds(), before + 1);
}

// The neutral context among candidate images: one candidate is the answer; above 30 candidates
// the warning is written and the candidates connected to the drafted faces are kept; the
// utilities' choice among a few, and the smooth skins of many, need the operation's
// configuration.
TEST_F(KyrDraftManifoldTest, SelectImageCellManifolds_ManyCandidatesKeepTheConnectedOnes) {
  KyrDraftManifold* draft = Draft(0.0);
  KyrListPtrKyrCellManifold one = List({cms_[0]}), images = List({cms_[0]}), result;
  // The null carrier is enough here, because a single candidate is taken without asking the
  // utilities.
  Impl(draft)->SelectImageCellManifolds(live_, nullptr, one, images, result);
  EXPECT_EQ(Values(result), std::vector<KyrCellManifold*>({cms_[0]}));

  // The top face does not touch the bottom; one side face does.
  KyrListPtrKyrCellManifold many = List({cms_[2]});
  // Makes 31 entries, just above the limit of 30. Repeated entries count, as there are only two
  // different cell manifolds in the list.
  for (int i = 0; i < 30; ++i) many.Append(cms_[1]);
  KyrOrxOutput::RedirectStandardToStrings(true);
  Impl(draft)->SelectImageCellManifolds(live_, nullptr, many, images, result);
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  // cms_[2] shares an edge with the bottom given as image, and all entries of the top drop out.
  EXPECT_EQ(Values(result), std::vector<KyrCellManifold*>({cms_[2]}));
  EXPECT_NE(text.find(" ** WARNING : DraftManifold ** : Neutral Candidate > 30 cell manifolds !"),
            std::string::npos)
      << text;

  // None connected: all of them go to the smooth skins, which need a configuration; so does the
  // utilities' choice among 30.
  KyrListPtrKyrCellManifold apart;
  for (int i = 0; i < 31; ++i) apart.Append(cms_[1]);
  // With 30 entries the list is no longer above the limit, so it takes the way through the
  // utilities instead.
  many.RemovePosition(many.Size());
  ASSERT_EQ(many.Size(), 30);
  const struct {
    KyrListPtrKyrCellManifold* candidates;
    // Both ways stop with the same message, so the number in the trace is what tells them apart.
    const char* line;
  } rows[] = {{&apart, "(916)"}, {&many, "(873)"}};
  for (const auto& row : rows) {
    KyrOrxOutput::RedirectStandardToStrings(true);
    // Turns the error that stops the call into its message identifier, so the loop can go on to
    // the next row.
    const std::string stop = RunStopOf([&] {
      Impl(draft)->SelectImageCellManifolds(live_, nullptr, *row.candidates, images, result);
    });
    const std::string trace = KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_EQ(stop, "TopOpInAllTopo_ERR_7505") << row.line;
    EXPECT_NE(trace.find(row.line), std::string::npos) << trace;
  }
  // The result held cms_[2] before these calls, so the list is emptied even when the call then
  // stops.
  EXPECT_EQ(result.Size(), 0);
}

// The agent utilities' choice among a few candidates: the faces the bridge chooses give their
// cell manifolds (once each); a refusal gives none; without the bridge, invalid data.
struct ChoosingBridge : public KyrCellManifoldAgentUtilitiesBridge {
  // These are static because the bridge is created inside the call under test, where the test has
  // no access to the object. They keep their values between calls, so each case sets what it
  // needs.
  static int answer;
  static KyrListPtrKyrFace chosen, references, candidates;
  // This and the other overrides apart from ChooseFaces only make the class complete; their
  // answers are placeholders.
  double ComputeArea(KyrSoftwareConfiguration*, const KyrListPtrKyrFace&, double&) override {
    return 0.0;
  }
  double ComputeArea(KyrSoftwareConfiguration*, const KyrFaceHashTable&) override { return 0.0; }
  double ComputeDistance(KyrGeoFactory*, KyrSoftwareConfiguration*, const KyrListPtrKyrCell&,
                         const KyrListPtrKyrCell&) override {
    return -1.0;
  }
  bool ComputeClash(KyrGeoFactory*, KyrSoftwareConfiguration*, KyrBody*, KyrBody*) override {
    return false;
  }
  KyrBody* CreateReferenceFaceBody(KyrGeoFactory*, KyrSoftwareConfiguration*, KyrtfoDataCache*, int,
                                   KyrBody*, KyrCellManifoldPatternNavigator*) override {
    return nullptr;
  }
  void ComputeCompatibleJournal(KyrGeoFactory*, KyrSoftwareConfiguration*, KyrBody*, KyrBody*,
                                KyrOrxJournalList&) override {}
  // Records what it was given, then hands out the prepared faces and the prepared answer. The
  // faces are given even with a refusal, so the caller has to look at the answer.
  int ChooseFaces(KyrBody*, KyrSoftwareConfiguration*, const KyrListPtrKyrFace& givenReferences,
                  const KyrListPtrKyrFace& givenCandidates, KyrListPtrKyrFace& out) override {
    references = givenReferences;
    candidates = givenCandidates;
    out = chosen;
    return answer;
  }
  // The creator entered in the registry; each call makes a new bridge.
  static KyrCellManifoldAgentUtilitiesBridge* Make() { return new ChoosingBridge; }
};
int ChoosingBridge::answer = 0;
KyrListPtrKyrFace ChoosingBridge::chosen, ChoosingBridge::references, ChoosingBridge::candidates;

TEST_F(KyrDraftManifoldTest, SelectImageCellManifolds_TheUtilitiesChooseAmongAFew) {
  KyrDraftManifold* draft = Draft(0.0);
  KyrSoftwareConfiguration configuration;
  KyrOrxJournalList journal;
  KyrCellManifoldsManager manager(&factory_, &configuration, KyrListPtrKyrBody(), brep_.BodyItf(),
                                  &journal);
  KyrDeclarativeManifoldCarrier carrier;
  // The carrier holds a plain pointer to the manager, which is declared first and so outlives it.
  carrier.SetCellManifoldsManager(&manager);
  const auto face = [&](int i) { return dynamic_cast<KyrFace*>(Face(i)); };
  KyrListPtrKyrCellManifold few = List({cms_[1], cms_[2], cms_[3]}), images = List({cms_[0]}),
                            result;
  constexpr const char* kLibrary = "KyrTopologicalOperators";
  constexpr const char* kCreator = "KyrCreateCellManifoldAgentUtilitiesAdvBridge";
  // The registry keeps an untyped pointer, so the compiler cannot check the signature: Make has to
  // have the form that the code looking up this name expects.
  KyrOrxFunctionRegistry::Register(kLibrary, kCreator,
                                   reinterpret_cast<void*>(&ChoosingBridge::Make));
  ChoosingBridge::answer = 0;
  ChoosingBridge::chosen.RemoveAll();
  ChoosingBridge::chosen.Append(face(3));
  ChoosingBridge::chosen.Append(face(2));
  // The second face 3 is there to be dropped: 3, 2, 3 must give cms_[3], cms_[2], in the order of
  // first appearance.
  ChoosingBridge::chosen.Append(face(3));
  Impl(draft)->SelectImageCellManifolds(live_, &carrier, few, images, result);
  EXPECT_EQ(Values(result), std::vector<KyrCellManifold*>({cms_[3], cms_[2]}));
  ASSERT_EQ(ChoosingBridge::references.Size(), 1);
  EXPECT_EQ(ChoosingBridge::references[1], face(0)) << "the faces of the drafted images";
  EXPECT_EQ(ChoosingBridge::candidates.Size(), 3);

  // The prepared faces stay in place, so the empty result comes from the answer 1 and not from an
  // empty choice.
  ChoosingBridge::answer = 1;
  Impl(draft)->SelectImageCellManifolds(live_, &carrier, few, images, result);
  EXPECT_EQ(result.Size(), 0) << "no choice";

  // Withdraws the creator for the last case, and also keeps later tests in the process from
  // getting this bridge.
  KyrOrxFunctionRegistry::Register(kLibrary, kCreator, nullptr);
  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_EQ(RunStopOf([&] {
              Impl(draft)->SelectImageCellManifolds(live_, &carrier, few, images, result);
            }),
            "TopOpInAllTopo_ERR_7505");
  const std::string trace = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_NE(trace.find("(886)"), std::string::npos) << "the missing bridge's own line: " << trace;
  EXPECT_TRUE(NoOwedMemberMet());
}

// The characteristic point of a drafted side: from the middle of the face down its slope (here
// the pulling direction itself) to the neutral face, where the line meets the bottom.
TEST_F(KyrDraftManifoldTest, CharacteristicPoint_DownTheSlopeOnTheNeutralFace) {
  // With angle 0 the slope of a side is the pulling direction z, so the way down changes neither x
  // nor y.
  KyrDraftManifold* draft = Draft(0.0);
  KyrSoftwareConfiguration configuration;
  KyrFace* side = dynamic_cast<KyrFace*>(CellOf(solid_.faces[2]));
  ASSERT_NE(side, nullptr);
  KyrSurParam middle;
  side->EstimateCenterParam(middle);
  const KyrMathPoint start = side->GetSurface()->EvalPoint(middle);
  KyrFace* bottom = dynamic_cast<KyrFace*>(CellOf(solid_.faces[0]));
  const KyrMathBox* box = bottom->Get3DBoundingBox();
  ASSERT_NE(box, nullptr);
  KyrMathPoint point(9, 9, 9);
  // Taken just before the call, to see that its helper objects do not stay in the factory.
  const int before = factory_.Size();
  // Here 0 means that a point was found, and 1 that there is none.
  EXPECT_EQ(Impl(draft)->ComputeCharacteristicPoint(&configuration, brep_.BodyItf(), side, point),
            0);
  EXPECT_NEAR(point.GetX(), start.GetX(), 1e-9);
  EXPECT_NEAR(point.GetY(), start.GetY(), 1e-9);
  EXPECT_TRUE(box->IsContaining(point, 1e-9));
  // The line and the point made on the way are removed again.
  EXPECT_EQ(factory_.Size(), before);
  // Missing inputs, or a draft without pulling direction, find nothing.
  EXPECT_EQ(Impl(draft)->ComputeCharacteristicPoint(nullptr, brep_.BodyItf(), side, point), 1);
  // Without a body there is no result either, and this is an ordinary answer rather than an error.
  EXPECT_EQ(Impl(draft)->ComputeCharacteristicPoint(&configuration, nullptr, side, point), 1);
  KyrDraftManifold* bare = live_->CreateDraftManifold();
  EXPECT_EQ(Impl(bare)->ComputeCharacteristicPoint(&configuration, brep_.BodyItf(), side, point),
            1);
  // Without neutral face there is nothing to meet.
  draft->SetNeutralContexts(KyrListPtrKyrCellManifold());
  EXPECT_EQ(Impl(draft)->ComputeCharacteristicPoint(&configuration, brep_.BodyItf(), side, point),
            1);
}

// The crossing of a line with a face: none when the line misses the face's limits.
TEST_F(KyrDraftManifoldTest, IntersectionPoint_OfALineWithAFace) {
  KyrDraftManifold* draft = Draft(0.0);
  KyrSoftwareConfiguration configuration;
  KyrFace* bottom = dynamic_cast<KyrFace*>(CellOf(solid_.faces[0]));
  const KyrMathBox* box = bottom->Get3DBoundingBox();
  ASSERT_NE(box, nullptr);
  const KyrMathPoint low = box->GetLow(), high = box->GetHigh();
  // Over the middle of the bottom, at height 5.
  const KyrMathPoint inside((low.GetX() + high.GetX()) / 2, (low.GetY() + high.GetY()) / 2, 5);
  // Directed upwards, away from the bottom at z = 0, so the hit shows that the line is followed
  // backwards as well.
  KyrLine* through = factory_.CreateLine(inside, KyrMathDirection(0, 0, 1));
  KyrPoint* hit = Impl(draft)->ComputeIntersectionPoint(&factory_, &configuration, bottom, through,
                                                        bottom->GetSurface());
  ASSERT_NE(hit, nullptr);
  EXPECT_TRUE(box->IsContaining(hit->GetMathPoint(), 1e-9));
  // The point is made in the factory, and the caller has to remove it.
  factory_.Remove(hit);
  // Three units beyond the box in x and y: this line still meets the plane of the bottom, but
  // outside the limits of the face.
  const KyrMathPoint outside(high.GetX() + 3, high.GetY() + 3, 5);
  KyrLine* beside = factory_.CreateLine(outside, KyrMathDirection(0, 0, 1));
  EXPECT_EQ(Impl(draft)->ComputeIntersectionPoint(&factory_, &configuration, bottom, beside,
                                                  bottom->GetSurface()),
            nullptr);
  // Without a surface there is nothing to cross, and the answer is null.
  EXPECT_EQ(
      Impl(draft)->ComputeIntersectionPoint(&factory_, &configuration, bottom, beside, nullptr),
      nullptr);
  factory_.Remove(through);
  factory_.Remove(beside);
}

// Before the add-remove-edit level a draft is carried only with exactly one pulling direction:
// two give no image there, and an image from that level on.
TEST_F(KyrDraftManifoldTest, ContextualImage_TwoDirectionsOnlyFromTheNewerLevel) {
  struct Row {
    int level;
    int directions;
    bool image;
  };
  // Three rows suffice: two directions just below the level give nothing, one direction there
  // shows that the level alone does not refuse, and two directions at the level succeed.
  for (const Row& row : {Row{KyrOrxVersionLevel_LiveDraft_AddRemoveEdit - 1, 2, false},
                         Row{KyrOrxVersionLevel_LiveDraft_AddRemoveEdit - 1, 1, true},
                         Row{KyrOrxVersionLevel_LiveDraft_AddRemoveEdit, 2, true}}) {
    // Prints the distance to the limit, -1 or 0, in place of the plain level.
    SCOPED_TRACE(row.level - KyrOrxVersionLevel_LiveDraft_AddRemoveEdit);
    SCOPED_TRACE(row.directions);
    KyrDraftManifold* draft = Draft(0.25, {0, 0, 1});
    // Replaces the single direction set by Draft; the faces, contexts, type and mode stay the
    // same, so only the number of directions differs.
    if (row.directions == 2) {
      KyrMathSetOfVectors directions;
      directions.Append(KyrMathVector(0, 0, 1));
      directions.Append(KyrMathVector(0, 1, 0));
      KyrRawColldouble angles;
      angles.Append(0.25);
      angles.Append(0.5);
      KyrListPtrKyrCellManifold cells = List({cms_[2], cms_[3], cms_[4], cms_[5]}),
                                neutral = List({cms_[0]}), unaffected = List({cms_[1]});
      Impl(draft)->SetDraftData(cells, neutral, unaffected, KyrLiveTypeDraftReflect, 4, directions,
                                angles, 0);
      ASSERT_EQ(draft->GetNbPullingDirections(), 2);
    }
    KyrSoftwareConfiguration configuration;
    // The level is set under this name and reaches the draft through the manager and the carrier,
    // which is why a full carrier is built here instead of passing null.
    configuration.SetOrxLevel("CreateContextualImageDM", row.level);
    KyrOrxJournalList journal;
    KyrCellManifoldsManager manager(&factory_, &configuration, KyrListPtrKyrBody(),
                                    brep_.BodyItf(), &journal);
    KyrDeclarativeManifoldCarrier carrier;
    carrier.SetCellManifoldsManager(&manager);
    KyrListPtrKyrCellManifold images = List({cms_[2], cms_[3], cms_[4], cms_[5]}),
                              contexts = List({cms_[0], cms_[1]});
    KyrRawCollint sides;
    sides.Append(0);
    sides.Append(1);
    KyrListPtrKyrFace faces;
    KyrDeclarativeManifold* made =
        Impl(draft)->CreateContextualImage(live_, images, sides, contexts, &carrier, faces);
    // The carrier lets go of the manager before both leave the scope at the end of the turn.
    carrier.SetCellManifoldsManager(nullptr);
    EXPECT_EQ(made != nullptr, row.image);
  }
}

// A face whose normal is the pulling direction has no slope: no characteristic point.
TEST_F(KyrDraftManifoldTest, CharacteristicPoint_NoneWithoutSlope) {
  KyrDraftManifold* draft = Draft(0.0);
  KyrSoftwareConfiguration configuration;
  KyrMathPoint point(9, 9, 9);
  // The bottom and the top, both perpendicular to the pulling direction z.
  for (int face : {0, 1}) {
    SCOPED_TRACE(face);
    KyrFace* flat = dynamic_cast<KyrFace*>(CellOf(solid_.faces[static_cast<size_t>(face)]));
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(Impl(draft)->ComputeCharacteristicPoint(&configuration, brep_.BodyItf(), flat, point),
              1);
    // The point keeps its starting value when nothing is found, so callers must look at the
    // returned code first.
    EXPECT_EQ(point.GetX(), 9);
  }
}
}  // namespace
