// Comparison of two bodies through the comparison context: a body against itself and against
// copies (same), against copies with a moved vertex, a missing face or a flipped face (different,
// with the difference kind and the diagnostics that explain it), faces in another order with and
// without check order, and the caches that answer a second comparison.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "HashTableAssocList.h"
#include "KyrCompareDiagnostic.h"
#include "KyrCompareTopoContext.h"
#include "KyrCompareTopoContextImp.h"
#include "KyrCompareTopoFixtures.h"
#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"

namespace {

using KyrCompareTopoFixtures::MakeCube;
using KyrCompareTopoFixtures::MakeTetrahedron;
using KyrCompareTopoFixtures::MakeWire;

// The last edge runs along y, from (1, 0, 0) to (1, 1, 0). Cases that change only the y of the
// last point therefore keep that edge on the same line.
const std::vector<KyrMathPoint> kWire = {KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0),
                                         KyrMathPoint(1, 1, 0)};

// One row describes two bodies and what comparing them must give. The second builder also receives
// the factory's resolution, so a row can place a point just inside or outside the tolerance
// without fixing its value. The verdict test reads only `expected`; the diagnosis test reads the
// two kinds as well.
struct BodyCase {
  const char* name;
  std::function<void(KyrTestBrep&)> first;
  std::function<void(KyrTestBrep&, double)> second;  // the fixture, the resolution
  KyrCompareTopologyOutcome expected;
  int runningType;     // difference kind of the running diagnostic (diagnosis mode); an edge
                       // difference goes to the list of edge diagnostics only
  int listedEdgeType;  // kind of the first edge diagnostic, -1 when none is expected
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BodyCase. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const BodyCase& c, std::ostream* os) { *os << c.name; }

const BodyCase kBodyCases[] = {
    {"CubeAgainstCopy", [](KyrTestBrep& b) { b.MakeClosedCube(); },
     [](KyrTestBrep& b, double) { b.MakeClosedCube(); }, Outcome_Same, kCompareNotSet, -1},
    {"CubeAgainstCopyFacesInOtherOrder", [](KyrTestBrep& b) { b.MakeClosedCube(); },
     [](KyrTestBrep& b, double) {
       // The same six faces in a shuffled order. The verdict is Same because these cases leave
       // check order off.
       MakeCube(b, {5, 3, 1, 0, 4, 2});
     },
     Outcome_Same, kCompareNotSet, -1},
    {"TetrahedronAgainstCopy", [](KyrTestBrep& b) { MakeTetrahedron(b, 1.0); },
     [](KyrTestBrep& b, double) { MakeTetrahedron(b, 1.0); }, Outcome_Same, kCompareNotSet, -1},
    {"ApexMovedBeyondResolution", [](KyrTestBrep& b) { MakeTetrahedron(b, 1.0); },
     [](KyrTestBrep& b, double r) { MakeTetrahedron(b, 1.0 + 1.5 * r); }, Outcome_Different,
     kCompareGeometric, -1},
    {"WireAgainstCopy", [](KyrTestBrep& b) { MakeWire(b, kWire); },
     [](KyrTestBrep& b, double) { MakeWire(b, kWire); }, Outcome_Same, kCompareNotSet, -1},
    // The end moves along the last edge: the curves still agree, the edges' end points do not.
    {"WireEndMovedBeyondResolution", [](KyrTestBrep& b) { MakeWire(b, kWire); },
     [](KyrTestBrep& b, double r) {
       // The end goes 1.5 resolutions up the y axis: were the resolution 0.001, y would be 1.0015.
       // That is too far for the end points to agree, so an edge diagnostic is listed while the
       // running diagnostic keeps no kind.
       MakeWire(b, {kWire[0], kWire[1], KyrMathPoint(1, 1 + 1.5 * r, 0)});
     },
     Outcome_Different, kCompareNotSet, kCompareGeometric},
    {"WireEndMovedWithinResolution", [](KyrTestBrep& b) { MakeWire(b, kWire); },
     [](KyrTestBrep& b, double r) {
       // Half a resolution, so 1.0005 for a resolution of 0.001: the end points still count as
       // equal. Together with the row above this brackets the tolerance.
       MakeWire(b, {kWire[0], kWire[1], KyrMathPoint(1, 1 + 0.5 * r, 0)});
     },
     Outcome_Same, kCompareNotSet, -1},
    {"WireAgainstLongerWire", [](KyrTestBrep& b) { MakeWire(b, kWire); },
     [](KyrTestBrep& b, double) {
       // The fourth point makes the wire longer. The bodies differ, yet no kind is set and no edge
       // diagnostic is listed; the only trace in diagnosis mode is the stack of pairs.
       MakeWire(b, {kWire[0], kWire[1], kWire[2], KyrMathPoint(1, 1, 1)});
     },
     Outcome_Different, kCompareNotSet, -1},
    {"MissingFace", [](KyrTestBrep& b) { b.MakeClosedCube(); },
     [](KyrTestBrep& b, double) {
       // Face 5 is left out. The expected kind is the same as for a cube against two cubes, where
       // the content differs in number as well.
       MakeCube(b, {0, 1, 2, 3, 4});
     },
     Outcome_Different, kCompareLowerDimContent, -1},
    {"FlippedFace", [](KyrTestBrep& b) { b.MakeClosedCube(); },
     [](KyrTestBrep& b, double) { b.MakeClosedCube().faces[3]->SetGeometryOrientation(-1); },
     Outcome_Different, kCompareOrientation, -1},
    {"CubeAgainstTwoCubes", [](KyrTestBrep& b) { b.MakeClosedCube(); },
     [](KyrTestBrep& b, double) { b.MakeTwoCubes(); }, Outcome_Different, kCompareLowerDimContent,
     -1},
};

// Builds both bodies of the row from one factory and gives each test its own context, so no cached
// outcome passes from one case to another.
class KyrCompareTopoBodyCases : public ::testing::TestWithParam<BodyCase> {
 protected:
  void SetUp() override {
    GetParam().first(first_);
    GetParam().second(second_, factory_.GetResolution());
    context_ = KyrCompareTopoContext::Create(&factory_, &configuration_);
  }
  // Runs before the members are destroyed, so the context is released while the factory and
  // configuration it was created with still exist.
  void TearDown() override { context_->Release(); }
  KyrGeoFactory factory_;
  KyrSoftwareConfiguration configuration_;
  // Both bodies are constructed from factory_, so they must be declared after it; they are then
  // also destroyed before it.
  KyrTestBrep first_{factory_};
  KyrTestBrep second_{factory_};
  KyrCompareTopoContext* context_ = nullptr;
};

TEST_P(KyrCompareTopoBodyCases, BothWays_Verdict) {
  EXPECT_EQ(context_->Compare(first_.Body()->GetInterface(), second_.Body()->GetInterface()),
            GetParam().expected);
  // The reversed pair is a separate question for the context, because outcomes are cached by
  // ordered pair. The verdict must not depend on which body comes first.
  EXPECT_EQ(context_->Compare(second_.Body()->GetInterface(), first_.Body()->GetInterface()),
            GetParam().expected);
  EXPECT_EQ(context_->Compare(first_.Body()->GetInterface(), first_.Body()->GetInterface()),
            Outcome_Same);
}

TEST_P(KyrCompareTopoBodyCases, DiagnosisMode_DifferenceKindAndEdgeDiagnostics) {
  // Has to be set before Compare, since the diagnostics read below are gathered while the bodies
  // are compared.
  context_->SetDiagnosisMode(true);
  KyrCompareTopoContextImp* imp = context_->CastToImp();
  ASSERT_EQ(context_->Compare(first_.Body()->GetInterface(), second_.Body()->GetInterface()),
            GetParam().expected);
  const KyrCompareDiagnostic& running = imp->GetRunningDiagnostic();
  EXPECT_EQ(running.GetDifferenceType(), GetParam().runningType);
  if (GetParam().expected == Outcome_Same) {
    EXPECT_EQ(running.GetStackSize(), 0);
  } else {
    // The stack runs from the innermost pair found different up to the two bodies.
    ASSERT_GT(running.GetStackSize(), 0);
    // Stack positions count from 1, so the position equal to the size is the last one, which holds
    // the two bodies themselves.
    EXPECT_EQ(running.GetFirst(running.GetStackSize()), first_.Body()->GetInterface());
    EXPECT_EQ(running.GetSecond(running.GetStackSize()), second_.Body()->GetInterface());
  }
  if (GetParam().listedEdgeType < 0) {
    EXPECT_TRUE(imp->GetDiagnostics().empty());
  } else {
    // Only the row whose wire end moves beyond the resolution gets here. Its difference lies in an
    // edge, so the kind must be looked for in this list and not in the running diagnostic.
    ASSERT_FALSE(imp->GetDiagnostics().empty());
    EXPECT_EQ(imp->GetDiagnostics()[0]->GetDifferenceType(), GetParam().listedEdgeType);
    KyrOrxOutput out;
    context_->DumpDiagnostics(out);
    // The match is on exact text, spaces included, so a change to the layout of the dump has to be
    // repeated here.
    EXPECT_NE(out.GetText().find("     + Edge     ==> "), std::string::npos) << out.GetText();
    EXPECT_NE(out.GetText().find("Difference type ==> geometric"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Bodies, KyrCompareTopoBodyCases, ::testing::ValuesIn(kBodyCases),
                         [](const ::testing::TestParamInfo<BodyCase>& info) {
                           // GoogleTest uses this as the test's suffix, so the names in the table
                           // must be unique and hold only letters, digits and underscores.
                           return std::string(info.param.name);
                         });

class KyrCompareTopoBodyTest : public KyrCompareTopoFixtures::ContextTest {};

TEST_F(KyrCompareTopoBodyTest, CheckOrder_ShellFacesInOtherOrderDifferentKindSix) {
  KyrTestBrep first(factory_), second(factory_);
  first.MakeClosedCube();
  // Only the first two faces are swapped; the cubes are otherwise alike, so order is the one thing
  // left to differ.
  MakeCube(second, {1, 0, 2, 3, 4, 5});
  context_->SetDiagnosisMode(true);
  context_->SetCheckOrder(true);
  EXPECT_EQ(context_->Compare(first.BodyItf(), second.BodyItf()), Outcome_Different);
  EXPECT_EQ(context_->CastToImp()->GetRunningDiagnostic().GetDifferenceType(),
            kCompareTopologiesOrder);
  // This changes the setting's value, which empties the caches, so the same two bodies are
  // compared afresh, now without regard to order.
  context_->SetCheckOrder(false);
  EXPECT_EQ(context_->Compare(first.BodyItf(), second.BodyItf()), Outcome_Same);
}

TEST_F(KyrCompareTopoBodyTest, SecondComparison_AnsweredFromTheCaches) {
  KyrTestBrep first(factory_), second(factory_);
  KyrTestBrep::Solid a = first.MakeClosedCube();
  KyrTestBrep::Solid b = second.MakeClosedCube();
  KyrCompareTopoContextImp* imp = context_->CastToImp();
  ASSERT_EQ(context_->Compare(first.BodyItf(), second.BodyItf()), Outcome_Same);
  EXPECT_EQ(imp->GetCachedOutcome(first.Body(), second.Body()), Outcome_Same);
  // Outcomes are kept for the faces met on the way as well as for the bodies. Both cubes list
  // their faces in the same order, so face 2 was matched with face 2.
  EXPECT_EQ(imp->GetCachedOutcome(a.faces[2], b.faces[2]), Outcome_Same);
  // A pair is kept as it was asked, not reversed.
  EXPECT_EQ(imp->GetCachedOutcome(second.Body(), first.Body()), Outcome_Unknown);

  // Flip a face of the second body behind the context's back: the cache still answers Same.
  b.faces[2]->SetGeometryOrientation(-1);
  EXPECT_EQ(context_->Compare(first.BodyItf(), second.BodyItf()), Outcome_Same);
  // A setting that changes value empties the caches: the difference is found.
  context_->SetCheckOrder(true);
  EXPECT_EQ(imp->GetCachedOutcome(first.Body(), second.Body()), Outcome_Unknown);
  // The faces are still in the same order, so turning the order check on adds no difference of its
  // own. The verdict comes from the flipped face, which the emptied caches no longer hide.
  EXPECT_EQ(context_->Compare(first.BodyItf(), second.BodyItf()), Outcome_Different);
  // Outside diagnosis mode a Different outcome is cached like a Same one.
  EXPECT_EQ(imp->GetCachedOutcome(a.faces[2], b.faces[2]), Outcome_Different);
  // Setting the same value again keeps what is cached.
  context_->SetCheckOrder(true);
  EXPECT_EQ(imp->GetCachedOutcome(a.faces[2], b.faces[2]), Outcome_Different);
}

TEST_F(KyrCompareTopoBodyTest, SameObjectsList_MatchedCellsOfTwoCopies) {
  KyrTestBrep first(factory_), second(factory_);
  KyrTestBrep::Solid a = first.MakeClosedCube();
  KyrTestBrep::Solid b = MakeCube(second, {5, 4, 3, 2, 1, 0});
  ASSERT_EQ(context_->Compare(first.BodyItf(), second.BodyItf()), Outcome_Same);
  // The call names no bodies, so it can only draw on what the comparison just made left in the
  // context; Compare has to come first. The caller deletes the list.
  HashTableAssocList* list = context_->CreateSameObjectsAssocList(true, false);
  // Each face of the first cube is matched with the face at the same place in the second.
  for (int i = 0; i < 6; ++i) {
    KyrListPtrOrxVoid* partners = list->LocateAssoc(a.faces[i]->GetInterface());
    ASSERT_NE(partners, nullptr) << i;
    EXPECT_EQ(partners->Size(), 1);
    // The second cube was built in reverse order, so place i is held by its face 5 - i: a.faces[0]
    // pairs with b.faces[5]. The list of partners counts from 1.
    EXPECT_EQ((*partners)[1], b.faces[5 - i]->GetInterface()) << i;
  }
  delete list;
}

TEST_F(KyrCompareTopoBodyTest, DiagnosisMode_DifferentPairNotCachedStackedOnce) {
  KyrTestBrep first(factory_), second(factory_);
  first.MakeClosedCube();
  MakeCube(second, {0, 1, 2, 3, 4});
  context_->SetDiagnosisMode(true);
  KyrCompareTopoContextImp* imp = context_->CastToImp();
  ASSERT_EQ(context_->Compare(first.BodyItf(), second.BodyItf()), Outcome_Different);
  // In diagnosis mode a different pair is left out of the cache. A cached answer would skip the
  // descent that explains the difference.
  EXPECT_EQ(imp->GetCachedOutcome(first.Body(), second.Body()), Outcome_Unknown);
  const int size = imp->GetRunningDiagnostic().GetStackSize();
  ASSERT_EQ(context_->Compare(first.BodyItf(), second.BodyItf()), Outcome_Different);
  // The second comparison goes through the bodies again, and its stack must replace the first one.
  // If the pairs were added to those already there, the size would grow.
  EXPECT_EQ(imp->GetRunningDiagnostic().GetStackSize(), size);
}

TEST_F(KyrCompareTopoBodyTest, NullAndSameObject_ErrorAndSameWithoutWork) {
  KyrTestBrep first(factory_);
  first.MakeClosedCube();
  EXPECT_EQ(context_->Compare(first.BodyItf(), nullptr), Outcome_Error);
  EXPECT_EQ(context_->Compare(nullptr, first.BodyItf()), Outcome_Error);
  EXPECT_EQ(context_->Compare(first.BodyItf(), first.BodyItf()), Outcome_Same);
  // Comparing an object with itself is answered before the caches are involved, so nothing is
  // stored for the pair.
  EXPECT_EQ(context_->CastToImp()->GetCachedOutcome(first.Body(), first.Body()), Outcome_Unknown);
}

TEST_F(KyrCompareTopoBodyTest, GeometriesSwitchedOff_CopiesNeverSame) {
  KyrTestBrep first(factory_), second(factory_);
  first.MakeClosedCube();
  second.MakeClosedCube();
  context_->SetCompareGeometries(false);
  // The test requires only that the answer is not Same and leaves open which other outcome comes
  // back. With geometries ignored, even exact copies cannot be declared equal.
  EXPECT_NE(context_->Compare(first.BodyItf(), second.BodyItf()), Outcome_Same);
  context_->SetDiagnosisMode(true);
  EXPECT_NE(context_->Compare(first.BodyItf(), second.BodyItf()), Outcome_Same);
  // The kind is read after a second comparison because the first ran with diagnosis mode off.
  EXPECT_EQ(context_->CastToImp()->GetRunningDiagnostic().GetDifferenceType(), kCompareUnexpected);
}

TEST_F(KyrCompareTopoBodyTest, DumpOutsideDiagnosisMode_InternalError) {
  KyrOrxOutput out;
  // The context starts with diagnosis mode off, so asking for a dump without switching it on
  // raises the internal error instead of writing an empty report.
  EXPECT_THROW(context_->DumpDiagnostics(out), KyrSubdInternalError);
}

TEST_F(KyrCompareTopoBodyTest, CreateWithoutFactoryOrConfiguration_NullReport) {
  // The counter is static and may already be above zero, so the test checks the increase: one null
  // report for each of the two refused calls, which return null and do not throw.
  const long before = KyrOrxnullHooks::Count();
  EXPECT_EQ(KyrCompareTopoContext::Create(nullptr, &configuration_), nullptr);
  EXPECT_EQ(KyrCompareTopoContext::Create(&factory_, nullptr), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), before + 2);
}

}  // namespace
