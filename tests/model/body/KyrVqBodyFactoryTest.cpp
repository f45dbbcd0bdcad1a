// The body as factory of cells and domains: the class each creation member makes, the set-up it
// gets (activation in the body's context, the domain's location), the dispatchers and their
// refusals, the creation mode and the creation event, the forms answering implementations, and
// what a refused or failed creation leaves behind.

#include <gtest/gtest.h>

#include <ostream>
#include <utility>

#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrCell.h"
#include "KyrDatumManifold.h"
#include "KyrDistanceHVertex.h"
#include "KyrDomain.h"
#include "KyrDraftManifold.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrHEdge.h"
#include "KyrIntersectionHVertex.h"
#include "KyrJointFillet.h"
#include "KyrOrxDebug.h"
#include "KyrOrxPool.h"
#include "KyrOrxnull.h"
#include "KyrRatioHVertex.h"
#include "KyrTestModel.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"
#include "live/KyrCellManifold.h"

namespace {
using KyrTestModel::CodeOf;
using Impl = KyrOrxTopologyImpl;

// The creation tests share this set-up: one factory per test, plus static debug and null-report
// state that is put back to its initial values so that absolute counts can be asserted.
class KyrVqBodyFactoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The null-report counter is static and outlives a test. Expectations such as a count of 0, 1
    // or 4 hold only when counting restarts here.
    KyrOrxnullHooks::Reset();
    KyrOrxDebug::Reset();
  }
  // The debug settings are reset after the test as well, because the creation mode test ends with
  // implicit events switched on and that would carry over to tests that do not use this fixture.
  void TearDown() override { KyrOrxDebug::Reset(); }

  // Tests read factory_.Size() after this call, so whatever making the body adds to the factory
  // stays out of the differences they check.
  KyrVqBody* NewBody() {
    return KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
  }
  // For tests that must keep activation out of a creation: what an inactive body makes stays
  // inactive.
  KyrVqBody* NewInactiveBody() {
    KyrVqBody* body = NewBody();
    body->Inactivate(1);
    return body;
  }
  // Goes from an interface to the implementation behind it. A null interface and an interface
  // without a bound implementation both give null, so one ASSERT_NE after the call covers a
  // creation that answered nothing.
  static KyrVqTopology* ImplOf(KyrIOrxObject* itf) {
    KyrOrxObject* impl = itf ? itf->GetBoundImplementation() : nullptr;
    return impl ? impl->CastToKyrVqTopology() : nullptr;
  }

  KyrGeoFactory factory_;
};

// Cells ------------------------------------------------------------------------------------------

struct CellRow {
  // Becomes the suffix of the generated test name, so it must be unique among the rows and hold
  // only letters, digits or underscores.
  const char* name;
  short dimension;
  unsigned typeCode;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CellRow. Without it a failing row would be printed as raw bytes.
void PrintTo(const CellRow& row, std::ostream* os) { *os << row.name; }

class KyrVqBodyCreateCellTest : public KyrVqBodyFactoryTest,
                                public ::testing::WithParamInterface<CellRow> {};

TEST_P(KyrVqBodyCreateCellTest, CreateCell_MakesTheCellOfTheDimensionActiveInTheBody) {
  const CellRow row = GetParam();
  KyrVqBody* body = NewBody();
  const int before = factory_.Size();
  KyrCell* cell = body->CreateCell(row.dimension);
  ASSERT_NE(cell, nullptr);
  KyrVqTopology* impl = ImplOf(cell);
  ASSERT_NE(impl, nullptr);
  EXPECT_EQ(impl->GetVolatileType(), row.typeCode);
  EXPECT_NE(impl->CastToCell(row.dimension), nullptr);
  EXPECT_EQ(impl->GetFactory(), &factory_);
  // One creation adds exactly one object: the cell brings no helper object into the factory.
  EXPECT_EQ(factory_.Size(), before + 1);
  // The upward link to the body is the visible sign that the cell was activated in that body's
  // context.
  EXPECT_EQ(impl->GetUpwardLinksBody(), body);
  // No creation mode is set on the factory here, so the object mode stays 0. With a non-zero
  // creation mode it would be 8, as the creation mode test checks.
  EXPECT_EQ(impl->GetMode(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_P(KyrVqBodyCreateCellTest, CreateCell_ByAnInactiveBodyLeavesTheCellInactive) {
  const CellRow row = GetParam();
  KyrVqBody* body = NewInactiveBody();
  KyrVqTopology* impl = ImplOf(body->CreateCell(row.dimension));
  ASSERT_NE(impl, nullptr);
  EXPECT_FALSE(impl->IsActive());
  // Creating a cell must not wake the body up as a side effect.
  EXPECT_FALSE(body->IsActive());
}

// This form hands back the implementation itself, so the checks need no ImplOf step.
TEST_P(KyrVqBodyCreateCellTest, CreateCellInContainer_AnswersTheImplementation) {
  const CellRow row = GetParam();
  KyrVqCell* cell = NewBody()->CreateCellInContainer(row.dimension);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->GetVolatileType(), row.typeCode);
  EXPECT_EQ(cell->GetDimension(), row.dimension);
}

INSTANTIATE_TEST_SUITE_P(Dimensions, KyrVqBodyCreateCellTest,
                         ::testing::Values(CellRow{"Vertex", 0, Impl::kVertexCode},
                                           CellRow{"Edge", 1, Impl::kEdgeCode},
                                           CellRow{"Face", 2, Impl::kFaceCode},
                                           CellRow{"Volume", 3, Impl::kVolumeCode}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrVqBodyFactoryTest, CreateCell_WrongDimensionThrows0x20002AndMakesNothing) {
  KyrVqBody* body = NewBody();
  const int before = factory_.Size();
  // Valid dimensions run from 0 to 3, so -1 and 4 are the nearest values outside and 5 lies
  // further out.
  for (short dimension : {short(-1), short(4), short(5)}) {
    SCOPED_TRACE(dimension);
    EXPECT_EQ(CodeOf([&] { body->CreateCell(dimension); }), 0x20002);
    EXPECT_EQ(CodeOf([&] { body->CreateCellInContainer(dimension); }), 0x20002);
  }
  // Compared once, after six refusals (three dimensions in two forms), so an object left behind by
  // any one of them shows up here.
  EXPECT_EQ(factory_.Size(), before);
}

TEST_F(KyrVqBodyFactoryTest, TypedMembers_AnswerTheirCellClasses) {
  KyrVqBody* body = NewBody();
  // The dynamic_cast checks the C++ class really made, independently of the type code and CastTo
  // members used in the other tests.
  EXPECT_NE(dynamic_cast<KyrVqVertex*>(body->CreateVertexInContainer()), nullptr);
  EXPECT_NE(dynamic_cast<KyrVqEdge*>(body->CreateEdgeInContainer()), nullptr);
  EXPECT_NE(dynamic_cast<KyrVqFace*>(body->CreateFaceInContainer()), nullptr);
  EXPECT_NE(dynamic_cast<KyrVqVolume*>(body->CreateVolumeInContainer()), nullptr);
  EXPECT_NE(ImplOf(body->CreateFace())->CastToFace(), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// Domains ----------------------------------------------------------------------------------------

struct DomainRow {
  const char* name;
  short dimension;
  // The two dimensions together choose the kind: 1 in 2 is a loop while 1 in 3 is a wire, so
  // neither value is enough alone.
  short highDimension;
  short location;          // given to CreateDomain
  // Loops and shells keep the location they are given. The other kinds have a fixed one and ignore
  // the argument: a wire asked for with -1 holds 3, and a vertex in a face asked for with 1 holds
  // 2.
  short expectedLocation;  // what the domain holds
  unsigned typeCode;
};
void PrintTo(const DomainRow& row, std::ostream* os) { *os << row.name; }

class KyrVqBodyCreateDomainTest : public KyrVqBodyFactoryTest,
                                  public ::testing::WithParamInterface<DomainRow> {};

// The domains are made by an inactive body: the traversal of most domain kinds is not part of
// the model yet, and a domain's activation walks it.
TEST_P(KyrVqBodyCreateDomainTest, CreateDomain_MakesTheKindWithItsLocation) {
  const DomainRow row = GetParam();
  KyrVqBody* body = NewInactiveBody();
  KyrDomain* domain = body->CreateDomain(row.dimension, row.highDimension, row.location);
  ASSERT_NE(domain, nullptr);
  KyrVqTopology* impl = ImplOf(domain);
  ASSERT_NE(impl, nullptr);
  EXPECT_EQ(impl->GetVolatileType(), row.typeCode);
  KyrVqDomain* vqDomain = impl->CastToDomain(row.dimension, row.highDimension);
  ASSERT_NE(vqDomain, nullptr);
  EXPECT_EQ(vqDomain->GetLocation(), row.expectedLocation);
  EXPECT_FALSE(vqDomain->IsActive());
  // Creation does not attach the domain to the body. The body's domain count stays 0 until the
  // domain is added in a separate step.
  EXPECT_EQ(body->GetNbDomains(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);

  KyrVqDomain* again =
      body->CreateDomainInContainer(row.dimension, row.highDimension, row.location);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetVolatileType(), row.typeCode);
  // A repeated call with the same arguments makes a new domain and does not answer the earlier
  // one.
  EXPECT_NE(again, vqDomain);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KyrVqBodyCreateDomainTest,
    ::testing::Values(DomainRow{"VertexInFace", 0, 2, 1, 2, Impl::kVertexInFaceCode},
                      DomainRow{"InnerLoop", 1, 2, -1, -1, Impl::kLoopCode},
                      DomainRow{"OuterLoop", 1, 2, 1, 1, Impl::kLoopCode},
                      DomainRow{"VertexInVolume", 0, 3, 1, 3, Impl::kVertexInVolumeCode},
                      DomainRow{"Wire", 1, 3, -1, 3, Impl::kWireCode},
                      DomainRow{"OuterShell", 2, 3, 1, 1, Impl::kShellCode},
                      DomainRow{"ShellIn2D", 2, 3, 4, 4, Impl::kShellCode},
                      DomainRow{"Lump", 3, 3, 1, 3, Impl::kLumpCode}),
    [](const auto& info) { return std::string(info.param.name); });

// A domain's set-up activates it in the body's context; an empty edge domain has no links to
// walk.
TEST_F(KyrVqBodyFactoryTest, EdgeDomains_MadeByAnActiveBodyAreActiveInIt) {
  KyrVqBody* body = NewBody();
  KyrVqLoop* loop = body->CreateLoopInContainer(-1);
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(loop->GetUpwardLinksBody(), body);
  EXPECT_EQ(loop->GetLocation(), -1);
  KyrVqWire* wire = body->CreateWireInContainer();
  ASSERT_NE(wire, nullptr);
  EXPECT_EQ(wire->GetUpwardLinksBody(), body);
  EXPECT_EQ(wire->GetLocation(), 3);
  EXPECT_EQ(body->GetNbDomains(), 0);

  // A refused location is found after the activation: the refused loop leaves the circle too.
  const int members = body->GetNbCircleMembers();
  // Taken after the loop and the wire exist, so the checks below measure only what the refused
  // loop leaves behind.
  const int objects = factory_.Size();
  EXPECT_EQ(CodeOf([&] { body->CreateLoop(0); }), 0x2000d);
  EXPECT_EQ(body->GetNbCircleMembers(), members);
  EXPECT_EQ(factory_.Size(), objects);
}

TEST_F(KyrVqBodyFactoryTest, CreateDomain_UnknownPairThrows0x20002AndMakesNothing) {
  KyrVqBody* body = NewInactiveBody();
  const int before = factory_.Size();
  // The pairs cover a high dimension below, equal to or beyond the accepted ones, and a negative
  // dimension. Equality alone is no reason for refusal, since 3 in 3 is a lump.
  const short pairs[][2] = {{3, 2}, {2, 2}, {4, 3}, {0, 0}, {1, 0}, {1, 4}, {-1, 3}};
  for (const auto& pair : pairs) {
    SCOPED_TRACE(testing::Message() << pair[0] << "," << pair[1]);
    // Location 0 would itself be refused with 0x2000d for a loop or a shell. Getting 0x20002 shows
    // that the unknown pair is what gets reported.
    EXPECT_EQ(CodeOf([&] { body->CreateDomain(pair[0], pair[1], 0); }), 0x20002);
    EXPECT_EQ(CodeOf([&] { body->CreateDomainInContainer(pair[0], pair[1], 0); }), 0x20002);
  }
  EXPECT_EQ(factory_.Size(), before);
}

TEST_F(KyrVqBodyFactoryTest, RefusedLocation_Throws0x2000dAndLeavesNothingInTheFactory) {
  KyrVqBody* body = NewInactiveBody();
  const int before = factory_.Size();
  // The live counts complement the factory size: an object taken out of the factory but never
  // freed would leave the size right and this count too high.
  const long shells = KyrOrxPoolStats::Live("KyrVqShell");
  const long loops = KyrOrxPoolStats::Live("KyrVqLoop");
  // These values are refused by loops and shells alike. Location 4 is left out because a shell
  // accepts it.
  for (short location : {short(0), short(5), short(-2), short(11)}) {
    SCOPED_TRACE(location);
    EXPECT_EQ(CodeOf([&] { body->CreateShell(location); }), 0x2000d);
    EXPECT_EQ(CodeOf([&] { body->CreateLoop(location); }), 0x2000d);
    // Dimensions 2 and 3 lead to a shell, so the dispatcher must pass on the same refusal as
    // CreateShell.
    EXPECT_EQ(CodeOf([&] { body->CreateDomain(2, 3, location); }), 0x2000d);
  }
  EXPECT_EQ(factory_.Size(), before);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrVqShell"), shells);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrVqLoop"), loops);
}

// The creation sequence
// ----------------------------------------------------------------------------

TEST_F(KyrVqBodyFactoryTest, FirstCreation_MakesTheFactoryImplementationContainerReady) {
  KyrVqBody* body = NewBody();
  // This has to be checked before anything is created, because the first creation sets the
  // container. Here the factory becomes its own implementation container.
  EXPECT_EQ(factory_.GetImplContainer(), nullptr);
  EXPECT_EQ(body->GetKyrGeoFactoryOrx(), &factory_);
  ASSERT_NE(body->CreateVertex(), nullptr);
  EXPECT_EQ(factory_.GetImplContainer(), &factory_);
}

TEST_F(KyrVqBodyFactoryTest, CreationModeAndImplicitEvents_AreExclusive) {
  KyrVqBody* body = NewBody();
  struct Case {
    const char* name;
    short creationMode;
    bool events;
    short objectMode;
    int eventsReceived;
  };
  // Creation modes 3 and 1 both give object mode 8. The last row sets both options: the creation
  // mode wins, and the event is not sent even though events are on.
  const Case cases[] = {{"Ordinary", 0, false, 0, 0},
                        {"Events", 0, true, 0, 1},
                        {"CreationMode", 3, false, 8, 0},
                        {"CreationModeWins", 1, true, 8, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both settings are written for each row because the factory and body are shared by all rows;
    // otherwise a row would inherit the previous one's mode.
    factory_.SetCreationMode(c.creationMode);
    KyrOrxDebug::SetEventsOnImplicit(c.events);
    // The callback count accumulates over the rows, so the difference from this value is compared.
    const int before = factory_.GetCallbackCount(0);
    KyrVqTopology* edge = ImplOf(body->CreateEdge());
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->GetMode(), c.objectMode);
    EXPECT_EQ(factory_.GetCallbackCount(0) - before, c.eventsReceived);
  }
}

TEST_F(KyrVqBodyFactoryTest, BodyOutsideAFactory_AnswersNullAfterANullReport) {
  // Made with a plain new and no factory, so the test holds it itself and ends with Release.
  auto* body = new KyrVqBody(nullptr);
  EXPECT_EQ(body->GetKyrGeoFactoryOrx(), nullptr);
  EXPECT_EQ(body->CreateEdge(), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(body->CreateLoop(1), nullptr);
  EXPECT_EQ(body->CreateLoopInContainer(1), nullptr);
  // The counter is cumulative: one report from CreateEdge, then three from the two loop calls.
  // That fits the pool test below, where the interface form adds one report and the InContainer
  // form two.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 4);
  body->Release();
}

TEST_F(KyrVqBodyFactoryTest, PoolWithoutMemory_AnswersNullAfterANullReport) {
  KyrVqBody* body = NewBody();
  const int before = factory_.Size();
  KyrOrxPoolStats::FailNextAllocations(1);
  EXPECT_EQ(body->CreateFace(), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  // The first armed failure was used up by CreateFace, so it must be armed again for the second
  // call.
  KyrOrxPoolStats::FailNextAllocations(1);
  EXPECT_EQ(body->CreateVolumeInContainer(), nullptr);
  // One report came from CreateFace, so the InContainer form accounts for the other two.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 3);
  EXPECT_EQ(factory_.Size(), before);
}

// The cell manifold, the datum manifold, the H-geometry kinds, the bone and joint fillets and the
// draft are made empty in the body's factory and answered as their interfaces.
TEST_F(KyrVqBodyFactoryTest, ManifoldObjects_EachKindIsMadeInTheFactory) {
  KyrVqBody* body = NewBody();
  const int before = factory_.Size();
  KyrCellManifold* manifold = body->CreateCellManifold();
  ASSERT_NE(manifold, nullptr);
  EXPECT_EQ(manifold->GetImpl()->GetFactory(), &factory_);
  EXPECT_TRUE(manifold->IsATypeOf(0x1100003));
  // A cell manifold that has just been made empty answers -1, which is not a valid cell dimension.
  EXPECT_EQ(manifold->GetDimension(), -1);
  KyrDatumManifold* datum = body->CreateDatumManifold();
  ASSERT_NE(datum, nullptr);
  EXPECT_TRUE(datum->IsATypeOf(0x1611005));
  // The size checks form a running total: 2 manifolds here, 6 after the four H-geometry kinds, 9
  // after the two fillets and the draft. A creation inserted between them shifts the later totals.
  EXPECT_EQ(factory_.Size(), before + 2);
  // The H-geometry kinds.
  const std::pair<KyrIOrxGeometry*, unsigned> hgeometries[] = {
      {body->CreateHEdge(), 0x1410004u},
      {body->CreateIntersectionHVertex(), 0x1421005u},
      {body->CreateRatioHVertex(), 0x1422005u},
      {body->CreateDistanceHVertex(), 0x1423005u}};
  // All four objects already exist when the loop starts, since the array initialiser made them;
  // the loop only inspects them.
  for (const auto& [made, code] : hgeometries) {
    ASSERT_NE(made, nullptr) << code;
    EXPECT_EQ(made->GetImpl()->GetVolatileType(), code);
    EXPECT_EQ(made->GetImpl()->GetFactory(), &factory_);
  }
  EXPECT_EQ(factory_.Size(), before + 6);
  KyrBoneFillet* bone = body->CreateBoneFillet();
  ASSERT_NE(bone, nullptr);
  EXPECT_TRUE(bone->IsATypeOf(0x1613106));
  KyrJointFillet* joint = body->CreateJointFillet();
  ASSERT_NE(joint, nullptr);
  EXPECT_TRUE(joint->IsATypeOf(0x1613206));
  EXPECT_EQ(joint->GetImpl()->GetFactory(), &factory_);
  KyrDraftManifold* draft = body->CreateDraftManifold();
  ASSERT_NE(draft, nullptr);
  EXPECT_TRUE(draft->IsATypeOf(0x1613406));
  EXPECT_EQ(factory_.Size(), before + 9);
}

// Repeats a few creations through the interface, to check that arguments, results and thrown codes
// pass unchanged between it and the implementation.
TEST_F(KyrVqBodyFactoryTest, Tie_ForwardsTheCreations) {
  KyrVqBody* body = NewBody();
  auto* itf = static_cast<KyrBody*>(body->GetInterface());
  EXPECT_NE(ImplOf(itf->CreateCell(2))->CastToFace(), nullptr);
  EXPECT_EQ(CodeOf([&] { itf->CreateCell(4); }), 0x20002);
  // The body is made inactive before the shell is created, so that the shell's set-up does not
  // activate it and walk its links.
  body->Inactivate(1);
  KyrVqTopology* shell = ImplOf(itf->CreateDomain(2, 3, 1));
  ASSERT_NE(shell, nullptr);
  EXPECT_EQ(shell->CastToShell()->GetLocation(), 1);
  EXPECT_EQ(CodeOf([&] { itf->CreateDomain(3, 2, 0); }), 0x20002);
}

}  // namespace
