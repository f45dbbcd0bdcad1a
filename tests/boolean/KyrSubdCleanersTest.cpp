// The cleaners that take the engine's data off bodies after a boolean, and the clean-up of the
// temporary data: which bodies are cleaned, in which order, which are completed, and that a
// second cleaning finds nothing left.

#include <gtest/gtest.h>

#include <string>

#include "KyrBody.h"
#include "KyrCartesianPoint.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPool.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanCleaner.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCleanSession.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdCompositeVolume.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"
#include "KyrTopology.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace {

class SubdCleanersTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // Marks every cell of the cube touched and forgets the body's modified mark.
  static void TouchAll(KyrTestBrep::Solid& cube) {
    for (KyrVqFace* face : cube.faces) face->SetTouched(true);
    cube.shells[0]->SetTouched(true);
    cube.volumes[0]->SetTouched(true);
  }
  static bool AnyTouched(const KyrTestBrep::Solid& cube) {
    bool touched = cube.shells[0]->IsTouched() || cube.volumes[0]->IsTouched();
    for (KyrVqFace* face : cube.faces) touched = touched || face->IsTouched();
    return touched;
  }

  KyrGeoFactory factory_;
};

TEST_F(SubdCleanersTest, ListWithNullEntries_CleansAndCompletesTheBodies) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  TouchAll(cube);
  brep.Body()->ClearStateBits(KyrOrxObject::kModified);
  KyrListPtrKyrBody bodies;
  bodies.Append(nullptr);
  bodies.Append(brep.BodyItf());
  bodies.Append(nullptr);
  KyrTopData data;
  KyrSubdBooleanCleaner(bodies, nullptr, &data);
  EXPECT_FALSE(AnyTouched(cube));
  EXPECT_EQ(cube.shells[0]->GetUpwardLinksBody(), brep.Body());     // its own links again
  EXPECT_TRUE(brep.Body()->HasStateBits(KyrOrxObject::kModified));  // completed
}

TEST_F(SubdCleanersTest, EmptyList_DoesNothing) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  TouchAll(cube);
  KyrListPtrKyrBody bodies;
  KyrSubdBooleanCleaner(bodies, nullptr, nullptr);
  EXPECT_TRUE(AnyTouched(cube));
}

TEST_F(SubdCleanersTest, SecondCleaning_ChangesNothing) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrListPtrKyrBody bodies;
  bodies.Append(brep.BodyItf());
  KyrSubdBooleanCleaner(bodies, nullptr, nullptr);
  const int objects = factory_.Size();
  brep.Body()->ClearStateBits(KyrOrxObject::kModified);
  KyrSubdBooleanCleaner(bodies, nullptr, nullptr);
  EXPECT_EQ(factory_.Size(), objects);
  EXPECT_FALSE(AnyTouched(cube));
  EXPECT_EQ(cube.shells[0]->GetUpwardLinksBody(), brep.Body());
  EXPECT_EQ(brep.Body()->GetDomains()->Size(), 1);
}

// Flags of the two-body cleaner: which body is completed.
struct PairCase {
  const char* name;
  int completeA;
  int completeB;
  bool sameBody;
  bool aCompleted;
  bool bCompleted;
};
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class SubdPairCleanerTest : public SubdCleanersTest,
                            public ::testing::WithParamInterface<PairCase> {};

TEST_P(SubdPairCleanerTest, Flags_CompleteOnlyTheFlaggedBodies) {
  const PairCase& c = GetParam();
  KyrTestBrep first(factory_);
  KyrTestBrep second(factory_);
  KyrTestBrep::Solid cubeA = first.MakeClosedCube();
  KyrTestBrep::Solid cubeB = second.MakeClosedCube();
  TouchAll(cubeA);
  TouchAll(cubeB);
  KyrVqBody* a = first.Body();
  KyrVqBody* b = c.sameBody ? a : second.Body();
  a->ClearStateBits(KyrOrxObject::kModified);
  second.Body()->ClearStateBits(KyrOrxObject::kModified);
  KyrTopData data;
  KyrSubdBooleanCleaner(a, b, c.completeB, nullptr, &data, c.completeA);
  EXPECT_FALSE(AnyTouched(cubeA));
  EXPECT_EQ(AnyTouched(cubeB), c.sameBody);  // a body given twice is cleaned as A only
  EXPECT_EQ(a->HasStateBits(KyrOrxObject::kModified), c.aCompleted);
  EXPECT_EQ(second.Body()->HasStateBits(KyrOrxObject::kModified), c.bCompleted);
}

INSTANTIATE_TEST_SUITE_P(Cases, SubdPairCleanerTest,
                         ::testing::Values(PairCase{"Both", 1, 1, false, true, true},
                                           PairCase{"OnlyA", 1, 0, false, true, false},
                                           PairCase{"OnlyB", 0, 1, false, false, true},
                                           PairCase{"Neither", 0, 0, false, false, false},
                                           PairCase{"SameBodyFlagA", 1, 1, true, true, false},
                                           PairCase{"SameBodyNoFlagA", 0, 1, true, false, false}),
                         [](const ::testing::TestParamInfo<PairCase>& info) {
                           return std::string(info.param.name);
                         });

// Two bodies sharing one lump: the body cleaned last holds the lump's upward links, which tells
// the order of the cleaning.
TEST_F(SubdCleanersTest, OnlyAToComplete_BCleanedFirst) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrVqBody* a = brep.Body();
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrBody* bItf = KyrSubdBooleanOperators::CreateBodyFromTopology(
      &factory_, configuration, static_cast<KyrTopology*>(cube.lump->GetInterface()));
  configuration->Release();
  ASSERT_NE(bItf, nullptr);
  KyrVqBody* b = KyrOrxTopologyImpl::GetImplementVqBody(bItf);
  ASSERT_NE(b, nullptr);

  KyrSubdBooleanCleaner(a, b, 0, nullptr, nullptr, 1);
  EXPECT_EQ(cube.lump->GetUpwardLinksBody(), a);  // A last
  KyrSubdBooleanCleaner(a, b, 1, nullptr, nullptr, 1);
  EXPECT_EQ(cube.lump->GetUpwardLinksBody(), b);  // A, then B
}

TEST_F(SubdCleanersTest, CellCleaner_NullAndPlainCells) {
  KyrSubdCleanIsoAndLowerDimContents(nullptr);
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  cube.faces[0]->SetTouched(true);
  cube.volumes[0]->SetTouched(true);
  cube.shells[0]->SetTouched(true);
  KyrSubdCleanIsoAndLowerDimContents(cube.faces[0]);
  KyrSubdCleanIsoAndLowerDimContents(cube.volumes[0]);
  EXPECT_FALSE(cube.faces[0]->IsTouched());
  EXPECT_FALSE(cube.volumes[0]->IsTouched());
  EXPECT_FALSE(cube.shells[0]->IsTouched());  // the volume's domains are unmarked too
}

TEST_F(SubdCleanersTest, TraceCaseNotSupported_LineOnlyWithoutUpwardContext) {
  KyrTestBrep brep(factory_);
  brep.MakeClosedCube();
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrSubdBooleanOperators::TraceCaseNotSupported(brep.Body());
  const std::string active = KyrOrxOutput::GetErr().GetText();
  brep.Body()->Inactivate(0);
  KyrSubdBooleanOperators::TraceCaseNotSupported(brep.Body());
  const std::string inactive = KyrOrxOutput::GetErr().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(active, "");
  EXPECT_EQ(inactive, "******* ERROR in Boolean Operation : case is not supported yet\n");
}

TEST_F(SubdCleanersTest, CleanTemporaryBoolean_PlainBodyLeavesNoCollector) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  TouchAll(cube);
  KyrSubdBooleanOperators::CleanTemporaryBoolean(nullptr, 0);
  KyrSubdBooleanOperators::CleanTemporaryBoolean(brep.BodyItf(), 0);
  EXPECT_FALSE(AnyTouched(cube));
  EXPECT_EQ(cube.shells[0]->GetUpwardLinksBody(), brep.Body());
  EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
  // Inside a session without collector, none is left behind.
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    ASSERT_EQ(parameters->_GarbageCollector, nullptr);
    KyrSubdBooleanOperators::CleanTemporaryBoolean(brep.BodyItf(), 1);
    EXPECT_EQ(KyrSubdSession::GetParameters()->_GarbageCollector, nullptr);
  });
}

// The composites a boolean bound to the cube's shell go with the temporary data: the composite
// volume isolated and deleted, the composite shell dissolved and unbound.
TEST_F(SubdCleanersTest, CleanTemporaryBoolean_TakesTheCompositesOfTheBodyAway) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrVqShell* shell = cube.shells[0];
  auto* composite = new KyrSubdCompositeShell();
  composite->SetShell(shell);
  auto* volume = new KyrSubdCompositeVolume();
  volume->SetOuterShell(composite, KyrSubdBooleanTrue);
  ForgetOwedMembersMet();
  KyrSubdBooleanOperators::CleanTemporaryBoolean(brep.BodyItf(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(shell->GetComposite(), nullptr);
}

// A shell's and a face's own clearing only unlink what the engine bound to them; the boolean's
// cleaning of its temporary data is what frees it. The composites bound to the cube's shell are
// given back to their pools.
TEST_F(SubdCleanersTest, CleanTemporaryBoolean_GivesTheCompositesBackToTheirPools) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  const long shells = KyrOrxPoolStats::Live("KyrSubdCompositeShell");
  const long volumes = KyrOrxPoolStats::Live("KyrSubdCompositeVolume");
  auto* composite = new KyrSubdCompositeShell();
  composite->SetShell(cube.shells[0]);
  auto* volume = new KyrSubdCompositeVolume();
  volume->SetOuterShell(composite, KyrSubdBooleanTrue);
  ASSERT_EQ(KyrOrxPoolStats::Live("KyrSubdCompositeShell"), shells + 1);
  KyrSubdBooleanOperators::CleanTemporaryBoolean(brep.BodyItf(), 0);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdCompositeShell"), shells);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdCompositeVolume"), volumes);
}

// The cleaning of a volume's engine data frees the composites bound to its shells: the composite
// shell and the composite volume that holds it (as its outer or as an inner shell), whether the
// volume is cleaned alone or with its body.
TEST_F(SubdCleanersTest, VolumeCleaning_GivesTheCompositeShellAndItsVolumeBack) {
  struct Case {
    const char* name;
    bool inner;
    bool wholeBody;
  };
  for (const Case& c :
       {Case{"outer, volume alone", false, false}, Case{"inner, volume alone", true, false},
        Case{"outer, with its body", false, true}, Case{"inner, with its body", true, true}}) {
    SCOPED_TRACE(c.name);
    KyrTestBrep brep(factory_);
    KyrTestBrep::Solid cube = brep.MakeClosedCube();
    const long shells = KyrOrxPoolStats::Live("KyrSubdCompositeShell");
    const long volumes = KyrOrxPoolStats::Live("KyrSubdCompositeVolume");
    auto* composite = new KyrSubdCompositeShell();
    composite->SetShell(cube.shells[0]);
    auto* volume = new KyrSubdCompositeVolume();
    if (c.inner)
      volume->AddInnerShell(composite, KyrSubdBooleanFalse);
    else
      volume->SetOuterShell(composite, KyrSubdBooleanTrue);
    ASSERT_EQ(KyrOrxPoolStats::Live("KyrSubdCompositeVolume"), volumes + 1);
    if (c.wholeBody)
      KyrSubdBooleanCleaner(brep.Body(), nullptr, 0, nullptr, nullptr, 0);
    else
      KyrSubdCleanIsoAndLowerDimContents(cube.volumes[0]);
    EXPECT_EQ(cube.shells[0]->GetComposite(), nullptr);
    EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdCompositeShell"), shells);
    EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdCompositeVolume"), volumes);
  }
}

// The intersection edges a face's engine face holds, with their bounding vertices, go with the
// cleaning of the face's engine data, and the face holds none afterwards.
TEST_F(SubdCleanersTest, CleanEngineDataOfCells_GivesTheFacesIntersectionEdgesBack) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrSubdFaceSurface* face = cube.faces[0]->GetSubdFace();
  const long edges = KyrOrxPoolStats::Live("KyrSubdIntersectionEdge");
  const long ends = KyrOrxPoolStats::Live("KyrSubdBoundingVertex");
  for (int i = 0; i < 2; ++i) {
    auto* cutting = new KyrSubdIntersectionEdge();
    cutting->LinkStart(new KyrSubdBoundingVertex());
    cutting->LinkEnd(new KyrSubdBoundingVertex());
    face->LinkLowerDimContent(cutting, 0);
  }
  ASSERT_EQ(KyrOrxPoolStats::Live("KyrSubdIntersectionEdge"), edges + 2);
  KyrSubdArrayOccurenceP occurrences;
  occurrences.Add(face);
  KyrSubdRunWithOwnCollector(nullptr, [&](KyrSubdParameters*) {
    KyrSubdBooleanOperators::CleanEngineDataOfCells(occurrences, 1);
  });
  EXPECT_EQ(face->GetLowerDimContentsCount(), 0);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdIntersectionEdge"), edges);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdBoundingVertex"), ends);
}

TEST_F(SubdCleanersTest, CleanEngineDataOfCells_NullEntryIsAnInternalError) {
  KyrSubdArrayOccurenceP occurrences;
  occurrences.Add(nullptr);
  EXPECT_THROW(KyrSubdBooleanOperators::CleanEngineDataOfCells(occurrences, 1), KyrError);
  KyrSubdArrayOccurenceP empty;
  KyrSubdBooleanOperators::CleanEngineDataOfCells(empty, 1);
  EXPECT_EQ(empty.GetCount(), 0);
}

TEST_F(SubdCleanersTest, CleanAfterIntersection_NeedsFactoryAndConfiguration) {
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrSubdArrayOccurenceP occurrences;
  EXPECT_THROW(
      KyrSubdBooleanOperators::CleanAfterIntersection(&occurrences, nullptr, configuration),
      KyrError);
  EXPECT_THROW(KyrSubdBooleanOperators::CleanAfterIntersection(&occurrences, &factory_, nullptr),
               KyrError);
  configuration->Release();
}

TEST_F(SubdCleanersTest, NewerUnused_CellAndNullAnswerZero) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  const int objects = factory_.Size();
  EXPECT_EQ(
      KyrSubdBooleanOperators::CleanNewerUnusedObjects(static_cast<KyrIOrxUnknown*>(nullptr), 0),
      0);
  EXPECT_EQ(
      KyrSubdBooleanOperators::CleanNewerUnusedObjects(static_cast<KyrGeoFactory*>(nullptr), 1), 0);
  EXPECT_EQ(KyrTopOperator::CleanNewerUnused(nullptr), 0);
  EXPECT_EQ(KyrTopOperator::CleanNewerUnused(cube.faces[0]->GetInterface()), 0);
  EXPECT_EQ(KyrTopOperator::CleanAnyNewerUnused(cube.shells[0]->GetInterface()), 0);
  EXPECT_EQ(factory_.Size(), objects);
}

TEST_F(SubdCleanersTest, NewerUnused_BodyKeepsItsCellsAndDropsLooseGeometry) {
  KyrTestBrep brep(factory_);
  brep.MakeClosedCube();
  const int objects = factory_.Size();
  // Nothing of a whole cube is unused.
  EXPECT_EQ(KyrTopOperator::CleanNewerUnused(brep.BodyItf()), 0);
  EXPECT_EQ(factory_.Size(), objects);
  // A point made afterwards that nothing holds goes.
  factory_.CreateCartesianPoint(KyrMathPoint(5, 5, 5));
  EXPECT_EQ(KyrTopOperator::CleanAnyNewerUnused(brep.BodyItf()), 1);
  EXPECT_EQ(factory_.Size(), objects);
  EXPECT_EQ(brep.Body()->GetDomains()->Size(), 1);
}

// Cancelling the composite shell of a domain: a shell without composite is only made
// untouched; a wire and a null domain are left alone.
TEST_F(SubdCleanersTest, CancelCompositeShell_ShellUntouchedOtherDomainsLeftAlone) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrVqWire* wire = brep.MakeWire();
  cube.shells[0]->SetTouched(true);
  wire->SetTouched(true);
  ASSERT_EQ(cube.shells[0]->GetComposite(), nullptr);
  KyrSubdBooleanOperators::CancelCompositeShell(nullptr);
  KyrSubdBooleanOperators::CancelCompositeShell(wire);
  EXPECT_TRUE(wire->IsTouched());
  EXPECT_TRUE(cube.shells[0]->IsTouched());
  KyrSubdBooleanOperators::CancelCompositeShell(cube.shells[0]);
  EXPECT_FALSE(cube.shells[0]->IsTouched());
  EXPECT_EQ(cube.shells[0]->GetComposite(), nullptr);
}

}  // namespace
