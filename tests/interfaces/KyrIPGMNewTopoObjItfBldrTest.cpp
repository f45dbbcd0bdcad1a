/*
 * Drives a topological object builder through its public interface and checks reference counts,
 * refusals and results. Tests get their builder from the object model, as an outside library
 * would, and a fixture gives it back in TearDown. Factory tests run on a closed cube and compare
 * the live count of interface objects with the inherited liveItfs_, so an interface object has to
 * be released before the next one is measured. Allocation failures, owed-member marks and the
 * debug state are shared by the process: tests put them back, or run in a child process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "CreateBOAKyrIPGMNewTopoObjItfBldrKyrIPGMNewTopoObjItfBldrImpl.h"
#include "KyrBody.h"
#include "KyrCreateImplementationOf.h"
#include "KyrEdge.h"
#include "KyrEnvironment.h"
#include "KyrExtGeoOperator.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxTopEdgePropagation.h"
#include "KyrIPGMBodyDatumiser.h"
#include "KyrIPGMChecker.h"
#include "KyrIPGMExplicitCheckOperator.h"
#include "KyrIPGMNewTopoObjItfBldr.h"
#include "KyrIPGMNewTopoObjItfBldrImpl.h"
#include "KyrIPGMNewTopoObjItfBldrImpl_ItfImpls.h"
#include "KyrIPGMSimplifyOperator.h"
#include "KyrIPGMTopBooleanOperator.h"
#include "KyrIPGMTopEdgePropagation.h"
#include "KyrIPGMTopGNCommonEdgeData.h"
#include "KyrIPGMTopOperatorImpl.h"
#include "KyrIPGMTopWireHealerOperator.h"
#include "KyrItfTestOperators.h"
#include "KyrMetaClass.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPlatformInterfaces.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVirtualItf.h"
#include "KyrPGMExplicitReport.h"
#include "KyrRawColl.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTestTopoDebug.h"
#include "KyrToCreateBOA.h"
#include "KyrTopData.h"
#include "KyrTopObjInputError.h"
#include "KyrTopoDebug.h"

// The operators of the tests are presented through the topological-operator interface.
template <>
struct KyrIPGMNewTopoObjItfBldrItfImpl<KyrIPGMTopOperator> {
  using type = KyrIPGMTopOperatorImpl;
};

namespace {

// The builder as another library reaches it: the implementation of its interface, asked of the
// object model.
KyrIPGMNewTopoObjItfBldr* AskBuilder() {
  // The object model answers with a base pointer that carries one reference, which passes to the
  // caller of AskBuilder along with the duty to release it.
  KyrBaseUnknown* made =
      KyrCreateImplementationOf(KyrOrxPlatformMetaObject("KyrIPGMNewTopoObjItfBldr"));
  auto* builder = dynamic_cast<KyrIPGMNewTopoObjItfBldr*>(made);
  // An object that is not a builder would otherwise keep its reference with nobody left to release
  // it. When nothing was made, the cast of null gives null and there is nothing to release.
  if (!builder && made) made->Release();
  return builder;
}

class KyrIPGMNewTopoObjItfBldrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Marks left by an earlier test are dropped first, so the check in TearDown speaks for this
    // test alone.
    ForgetOwedMembersMet();
    builder_ = AskBuilder();
    ASSERT_NE(builder_, nullptr);
  }
  void TearDown() override {
    // GoogleTest runs TearDown even after a fatal failure in SetUp, so the builder can still be
    // null here.
    if (builder_) {
      // Zero means the test body balanced its AddRef and Release calls; a reference kept by a test
      // shows up here.
      EXPECT_EQ(builder_->Release(), 0u);
    }
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrIPGMNewTopoObjItfBldr* builder_ = nullptr;
};

TEST_F(KyrIPGMNewTopoObjItfBldrTest, AskedOfTheObjectModel_IsANewBuilderWithItsMetaObject) {
  // The cast takes no reference of its own, so impl is not released: it is the same object as
  // builder_.
  auto* impl = dynamic_cast<KyrIPGMNewTopoObjItfBldrImpl*>(builder_);
  ASSERT_NE(impl, nullptr);
  EXPECT_EQ(builder_->GetRefCount(), 1u);
  const KyrMetaClass* meta = impl->GetMetaObject();
  ASSERT_NE(meta, nullptr);
  // The comparison is of addresses: the object reports the very meta object that its creation
  // function hands out, not an equal copy.
  EXPECT_EQ(meta, CreateBOAKyrIPGMNewTopoObjItfBldrKyrIPGMNewTopoObjItfBldrImpl_MetaObject());
  EXPECT_STREQ(meta->ClassName(), "KyrIPGMNewTopoObjItfBldrImpl");
  EXPECT_EQ(meta->GetKind(), 4);
  EXPECT_EQ(meta->GetParent(), KyrOrxPlatformMetaObject("KyrIPGMNewTopoObjItfBldr"));
  EXPECT_STREQ(meta->GetExtendedName(), "KyrOrxObjectBuilder");
  EXPECT_STREQ(meta->GetLibraryName(), "NewTopologicalObjects");
  EXPECT_EQ(meta->GetObjectSize(), 32u);
  EXPECT_EQ(impl->IsA("KyrIPGMNewTopoObjItfBldrImpl"), 1);
  // IsA accepts the exact class name alone, while IsAKindOf also follows the parent. The extended
  // name is not part of that chain, so KyrOrxObjectBuilder answers 0 even to IsAKindOf.
  EXPECT_EQ(impl->IsA("KyrIPGMNewTopoObjItfBldr"), 0);
  EXPECT_EQ(impl->IsAKindOf("KyrIPGMNewTopoObjItfBldr"), 1);
  EXPECT_EQ(impl->IsAKindOf("KyrOrxObjectBuilder"), 0);

  // Each request makes a builder of its own, released by its caller.
  KyrIPGMNewTopoObjItfBldr* other = AskBuilder();
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, builder_);
  EXPECT_EQ(other->Release(), 0u);
}

TEST(KyrIPGMNewTopoObjItfBldrCreation, MissingMetaObjectOrConstructor_MakesNothing) {
  // A working constructor, so that in the first call the missing meta object is the one reason for
  // the null answer. The second call turns this round: valid meta object, no constructor.
  auto construct = []() -> KyrBaseUnknown* { return new KyrIPGMNewTopoObjItfBldrImpl(); };
  EXPECT_EQ(ToCreateBOA(nullptr, IID_KyrIPGMNewTopoObjItfBldr, construct), nullptr);
  EXPECT_EQ(ToCreateBOA(CreateBOAKyrIPGMNewTopoObjItfBldrKyrIPGMNewTopoObjItfBldrImpl_MetaObject(),
                        IID_KyrIPGMNewTopoObjItfBldr, nullptr),
            nullptr);
  EXPECT_EQ(KyrCreateImplementationOf(nullptr), nullptr);
  // The identifier constant has to match the one looked up by name, since creation is asked for by
  // either.
  EXPECT_EQ(IID_KyrIPGMNewTopoObjItfBldr, KyrOrxInterfaceId("KyrIPGMNewTopoObjItfBldr"));
}

// ---- Operator factories: the wrapping every factory goes through.

class KyrIPGMNewTopoObjItfBldrWrapTest : public KyrItfTest {};

TEST_F(KyrIPGMNewTopoObjItfBldrWrapTest, CreationGivingNull_AnswersNullAndAllocatesNoInterface) {
  // Taken just before the call, so the comparison below covers this one factory.
  const long before = KyrOrxVirtualItf::LiveCount();
  // The lambda spells out its return type because a bare nullptr would deduce std::nullptr_t,
  // which is no operator type for the wrapper to work with.
  KyrIPGMTopOperator* itf = KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMTopOperator>(
      "Factory", []() -> KyrItfProbeOperator* { return nullptr; });
  EXPECT_EQ(itf, nullptr);
  EXPECT_EQ(KyrOrxVirtualItf::LiveCount(), before);
}

TEST_F(KyrIPGMNewTopoObjItfBldrWrapTest, NewOperator_CountOneAndOneReleaseDestroysBoth) {
  bool destroyed = false;
  // Kept outside the lambda so the handled object can be compared with the operator that was
  // really made.
  KyrItfProbeOperator* made = nullptr;
  KyrIPGMTopOperator* itf = KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMTopOperator>("Factory", [&] {
    made = new KyrItfProbeOperator(Data(), &destroyed);
    return made;
  });
  ASSERT_NE(itf, nullptr);
  EXPECT_EQ(KyrOrxVirtualItf::LiveCount(), liveItfs_ + 1);
  EXPECT_EQ(itf->GetInternalData()->GetHandledObject(), static_cast<void*>(made));
  // The count goes 1, 2, 1, 0. The operator must survive the middle step and be destroyed together
  // with the interface object at 0.
  EXPECT_EQ(itf->AddRef(), 2u);
  EXPECT_EQ(itf->Release(), 1u);
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(itf->Release(), 0u);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(KyrOrxVirtualItf::LiveCount(), liveItfs_);
}

TEST_F(KyrIPGMNewTopoObjItfBldrWrapTest, InterfaceAllocationFailing_DeletesTheNewOperator) {
  bool destroyed = false;
  // Arms a single failure. The operator is made normally, and the interface object meant to hold
  // it is the allocation that fails.
  KyrOrxVirtualItf::FailNextAllocations(1);
  KyrIPGMTopOperator* itf = KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMTopOperator>(
      "Factory", [&] { return new KyrItfProbeOperator(Data(), &destroyed); });
  // Disarms the hook even if the failure was not used up, so it cannot reach an allocation of a
  // later test.
  KyrOrxVirtualItf::FailNextAllocations(0);
  EXPECT_EQ(itf, nullptr);
  EXPECT_TRUE(destroyed) << "nobody else holds the operator";
}

// An interface whose interface-object class is not provided: the factory stops at its marker
// before any operator is made.
class KyrIPGMNotPresented;
TEST_F(KyrIPGMNewTopoObjItfBldrWrapTest, InterfaceWithoutClass_StopsBeforeMakingTheOperator) {
  // Set by the creation lambda, which must not run: an operator made before the stop would have no
  // interface object to own it.
  bool called = false;
  // The callable is run and the name of the marker it met is compared with the factory name passed
  // to the wrapper, so the marker carries the caller's name.
  EXPECT_EQ(OwedMemberMetBy([&] {
              KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMNotPresented>(
                  "KyrIPGMNewTopoObjItfBldrImpl::Factory", [&]() -> KyrItfProbeOperator* {
                    called = true;
                    return nullptr;
                  });
            }),
            "KyrIPGMNewTopoObjItfBldrImpl::Factory");
  EXPECT_FALSE(called);
}

// The builder's own factories, end to end on a cube: each new operator comes wrapped with one
// reference whose Release destroys the interface object; a creation refused for a missing body
// gives null and no interface object.
class KyrIPGMNewTopoObjItfBldrFactoryTest : public KyrItfTest {
 protected:
  void SetUp() override {
    // The base fixture goes first because the tests rely on its Data() and on its liveItfs_ as the
    // starting count.
    KyrItfTest::SetUp();
    builder_ = AskBuilder();
    ASSERT_NE(builder_, nullptr);
    brep_.MakeClosedCube();
    KyrListPtrKyrCell edges;
    // The second argument selects the dimension of the cells: 1 gives edges here, and 2 gives
    // faces in later tests. These lists count from 1, so edges[1] is the first entry.
    brep_.BodyItf()->GetAllCells(edges, 1);
    ASSERT_GE(edges.Size(), 1);
    edge_ = dynamic_cast<KyrEdge*>(edges[1]);
    ASSERT_NE(edge_, nullptr);
  }
  void TearDown() override {
    // Released before the base fixture is torn down, the reverse of the order in SetUp. The guard
    // covers a SetUp that failed before the builder existed.
    if (builder_) builder_->Release();
    KyrItfTest::TearDown();
  }
  // Checks a new interface object: it presents an operator, holds one reference and goes with
  // its one Release.
  template <class Itf>
  void ExpectOneReferenceOnAnOperator(Itf* itf) {
    // A fatal failure leaves this helper but not the calling test, which goes on with its next
    // statement.
    ASSERT_NE(itf, nullptr);
    EXPECT_NE(itf->GetInternalData()->GetHandledObject(), nullptr);
    // Exactly one more than the starting count, so no other interface object may be alive when the
    // helper is called.
    EXPECT_EQ(KyrOrxVirtualItf::LiveCount(), liveItfs_ + 1);
    // The helper uses up the caller's reference: the pointer passed in must not be touched after
    // the call.
    EXPECT_EQ(itf->Release(), 0u);
    EXPECT_EQ(KyrOrxVirtualItf::LiveCount(), liveItfs_);
  }
  KyrIPGMNewTopoObjItfBldr* builder_ = nullptr;
  // Must stay declared before brep_, which is built from it: members are constructed in this order
  // and destroyed in the reverse one.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrEdge* edge_ = nullptr;
};

TEST_F(KyrIPGMNewTopoObjItfBldrFactoryTest, NewOperators_WrappedWithOneReference) {
  KyrTopData data = Data();
  KyrBody* body = brep_.BodyItf();
  // Creating the operator inside the call keeps one interface object alive at a time, as the
  // helper's count demands.
  ExpectOneReferenceOnAnOperator(
      builder_->KyrCreateTopEdgePropagation(&factory_, &data, body, edge_));
  ExpectOneReferenceOnAnOperator(
      builder_->KyrCreateTopEdgePropagation2(&factory_, &data, body, edge_));
  ExpectOneReferenceOnAnOperator(builder_->KyrCreateWireHealerOperator(&factory_, &data, body));
  ExpectOneReferenceOnAnOperator(builder_->KyrCreateBodyChecker(&factory_, &data, body, nullptr));
  ExpectOneReferenceOnAnOperator(builder_->KyrCreateTopBooleanOperator(&factory_, &data, body));
  // The two operators the builder constructs itself.
  ExpectOneReferenceOnAnOperator(builder_->NewKyrTopBooleanOperator(&factory_, &data, body));
  ExpectOneReferenceOnAnOperator(builder_->NewKyrSimplifyOperator(&factory_, &data));
}

// With no topology implementation registered, the builder's datumisers are the library's own:
// run through their interface, the body and list forms give a copy of the cube at its place
// (no transformation is given), with the cube's cells and volume and its image kept; the
// factory form is made and has nothing to run.
TEST_F(KyrIPGMNewTopoObjItfBldrFactoryTest, Datumisers_RunThroughTheirInterface) {
  KyrTopData data = Data();
  KyrBody* body = brep_.BodyItf();
  // Read from the source cube before any datumiser has run, so the expected solid cannot be
  // affected by the operators under test.
  const KyrTestSolid cube = KyrTestReadSolid(brep_.Body());
  KyrListPtrKyrBody bodies;
  bodies.Append(body);
  // Held as functions rather than as made datumisers: each one is created when its turn comes,
  // after the previous one has been released, which keeps the live count at one above the start.
  const std::function<KyrIPGMBodyDatumiser*()> forms[] = {
      [&] { return builder_->KyrCreateBodyDatumiser(&factory_, body, data, nullptr); },
      [&] { return builder_->KyrCreateBodyDatumiser(&factory_, bodies, data, nullptr); }};
  for (const auto& make : forms) {
    KyrIPGMBodyDatumiser* datumiser = make();
    ASSERT_NE(datumiser, nullptr);
    // Marks met during creation are dropped, so the check that follows covers Run alone.
    ForgetOwedMembersMet();
    EXPECT_EQ(datumiser->Run(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
    KyrBody* datum = datumiser->GetResult();
    ASSERT_NE(datum, nullptr);
    // The datumiser delivers another body and does not hand back the one it was given.
    EXPECT_NE(datum, body);
    // The single result, the result list and the image of the source body must all name the same
    // datum body.
    KyrListPtrKyrBody results;
    datumiser->GetResults(results);
    ASSERT_EQ(results.Size(), 1);
    EXPECT_EQ(results[1], datum);
    EXPECT_EQ(datumiser->GetImage(body), datum);
    KyrTestExpectSolid(KyrTestReadSolid(KyrOrxTopologyImpl::GetImplementVqBody(datum)), cube, 0.0);
    // Comes last because it destroys the datumiser, which the queries above still need.
    ExpectOneReferenceOnAnOperator(datumiser);
  }
  KyrIPGMBodyDatumiser* ofFactory = builder_->KyrCreateFactoryDatumiser(&factory_, data);
  ASSERT_NE(ofFactory, nullptr);
  // A nonzero return with a null result is the expected outcome here, in contrast to the 0 of the
  // two forms above.
  EXPECT_EQ(ofFactory->Run(), 1);
  EXPECT_EQ(ofFactory->GetResult(), nullptr);
  ExpectOneReferenceOnAnOperator(ofFactory);
}

TEST_F(KyrIPGMNewTopoObjItfBldrFactoryTest, CreationRefused_AnswersNullWithoutInterface) {
  KyrTopData data = Data();
  EXPECT_EQ(builder_->KyrCreateTopEdgePropagation(&factory_, &data, nullptr, edge_), nullptr);
  EXPECT_EQ(builder_->KyrCreateTopEdgePropagation2(&factory_, &data, nullptr, edge_), nullptr);
  // Counted after both refusals, so an interface object left behind by either of them would show.
  EXPECT_EQ(KyrOrxVirtualItf::LiveCount(), liveItfs_);
}

// The explicit check made by the builder and run through its interface on the unit cube: the
// minimum-length check (anomaly 4) finds the twelve edges only once its minimum length (label
// 21) exceeds theirs.
struct ExplicitCheckRow {
  const char* name;
  // When false, SetParameter is not called and minimumLength is ignored, which leaves the check on
  // its default.
  bool withMinimumLength;
  double minimumLength;
  // Serves twice: as the sum of errors and warnings, and as the length of the report list.
  int reports;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name; without it a
// failing row would be shown as raw bytes.
void PrintTo(const ExplicitCheckRow& row, std::ostream* os) { *os << row.name; }

class KyrIPGMNewTopoObjItfBldrExplicitCheckTest
    : public KyrIPGMNewTopoObjItfBldrFactoryTest,
      public ::testing::WithParamInterface<ExplicitCheckRow> {};

TEST_P(KyrIPGMNewTopoObjItfBldrExplicitCheckTest, RunThroughTheInterface_FindsWhatTheCheckAsks) {
  const ExplicitCheckRow& row = GetParam();
  KyrIPGMExplicitCheckOperator* check =
      builder_->KyrCreateExplicitCheckOperator(&factory_, configuration_);
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(check->GetItfMetaClass(),
            KyrOrxItfMetaClass::Find(KyrOrxInterfaceId("KyrIPGMExplicitCheckOperator")));
  EXPECT_STREQ(check->GetOperatorId(), "KyrExplicitCheckOperator");
  // A null answer: this operator does not present itself as a topological one, unlike those
  // wrapped as KyrIPGMTopOperator.
  EXPECT_EQ(check->IsTopological(), nullptr);
  check->AddObject(brep_.BodyItf());
  check->AddAnomaly(4);
  // The label 21 belongs to anomaly 4, so the anomaly number has to be given along with the label.
  if (row.withMinimumLength) check->SetParameter(4, 21, row.minimumLength);
  EXPECT_EQ(check->Run(), 0);
  // Starting at -1 makes an untouched output visible: the sum would be -2, which no row expects.
  int errors = -1, warnings = -1;
  check->GetNbAnomalies(errors, warnings);
  // Summed, so the test does not depend on whether a short edge counts as an error or as a
  // warning.
  EXPECT_EQ(errors + warnings, row.reports);
  KyrListPtrKyrPGMExplicitReport reports;
  check->GetListIfAnomalies(reports);
  ASSERT_EQ(reports.Size(), row.reports);
  for (KyrPGMExplicitReport* report : reports) {
    EXPECT_EQ(report->GetType(), 4);
    KyrListPtrKyrIOrxObject objects;
    report->GetListOfObjectInAnomalies(objects);
    ASSERT_GE(objects.Size(), 1);
    EXPECT_NE(dynamic_cast<KyrEdge*>(objects[1]), nullptr);
  }
  ExpectOneReferenceOnAnOperator(check);
  // Read after the interface object has gone, so its destruction is covered as well as the run.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// The edges are 1 long. A minimum of 0.5 lies below that and reports nothing, while 1.5 lies above
// it and reports all 12 edges, one report each. The row names become test names, so they must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrIPGMNewTopoObjItfBldrExplicitCheckTest,
    ::testing::Values(ExplicitCheckRow{"DefaultMinimumLength_FindsNothing", false, 0, 0},
                      ExplicitCheckRow{"MinimumLengthBelowTheEdges_FindsNothing", true, 0.5, 0},
                      ExplicitCheckRow{"MinimumLengthAboveTheEdges_FindsEveryEdge", true, 1.5, 12}),
    [](const auto& info) { return std::string(info.param.name); });

// The explicit check's interface object owns its operator: the operator's extension, held a
// second time here, loses the operator's reference when the interface object goes.
TEST_F(KyrIPGMNewTopoObjItfBldrFactoryTest, ExplicitCheck_OneReleaseDestroysTheOperator) {
  KyrIPGMExplicitCheckOperator* check =
      builder_->KyrCreateExplicitCheckOperator(&factory_, configuration_);
  ASSERT_NE(check, nullptr);
  KyrExtGeoOperator* extension = check->GetExtensible(true);
  ASSERT_NE(extension, nullptr);
  // This reference keeps the extension alive after its operator is destroyed; without it the count
  // could not be read at the end.
  extension->AddRef();
  // Includes both the operator's reference and the one just added, so a drop of exactly one later
  // stands for the operator's share.
  const unsigned long held = extension->GetRefCount();
  EXPECT_EQ(check->AddRef(), 2u);
  EXPECT_EQ(check->Release(), 1u);
  // Counting on the interface object stays there: going from 1 to 2 and back leaves the
  // extension's count unchanged.
  EXPECT_EQ(extension->GetRefCount(), held);
  EXPECT_EQ(check->Release(), 0u);
  EXPECT_EQ(extension->GetRefCount(), held - 1);
  // Gives back the test's own reference, taken above.
  extension->Release();
}

// The generic-naming records come wrapped in interface objects that own them: the accessors
// read the record made of the arguments, one reference is the caller's, and the creation
// function of the platform reaches the same builder.
TEST_F(KyrIPGMNewTopoObjItfBldrFactoryTest, CommonDataRecords_WrappedWithTheirArguments) {
  KyrListPtrKyrCell faces;
  brep_.BodyItf()->GetAllCells(faces, 2);
  ASSERT_GE(faces.Size(), 2);
  KyrListPtrKyrTopology bording;
  bording.Append(faces[1]);
  bording.Append(faces[2]);
  KyrRawCollint indices;
  indices.Append(1);
  indices.Append(2);
  ASSERT_GE(brep_.BodyItf()->GetNbDomains(), 1);
  KyrDomain* domain = brep_.BodyItf()->GetDomain(1);

  // Takes the topology record's type so that one set of checks serves both kinds of record; the
  // edge records are passed to it as well.
  const auto expectBordings = [&](const KyrIPGMTopGNCommonTopologyData& data) {
    KyrListPtrKyrTopology readBording;
    // An accessor that appended without emptying would return three entries here, not two. The
    // stray 9 in the index list plays the same part.
    readBording.Append(faces[3]);  // emptied first
    data.GetBordingTopologies(readBording);
    ASSERT_EQ(readBording.Size(), 2);
    EXPECT_EQ(readBording[1], faces[1]);
    EXPECT_EQ(readBording[2], faces[2]);
    KyrRawCollint readIndices;
    readIndices.Append(9);
    data.GetSubListIndices(readIndices);
    ASSERT_EQ(readIndices.Size(), 2);
    EXPECT_EQ(readIndices[1], 1);
    EXPECT_EQ(readIndices[2], 2);
  };

  KyrIPGMTopGNCommonTopologyData* common =
      builder_->NewCommonTopologyData(faces[3], bording, indices);
  ASSERT_NE(common, nullptr);
  EXPECT_EQ(common->GetItfMetaClass(),
            KyrOrxItfMetaClass::Find(KyrOrxInterfaceId("KyrIPGMTopGNCommonTopologyData")));
  EXPECT_EQ(common->GetCommonTopology(), faces[3]);
  expectBordings(*common);
  ExpectOneReferenceOnAnOperator(common);

  using Make = std::function<KyrIPGMTopGNCommonEdgeData*()>;
  // Two routes to the same record: the builder's method and the platform's free creation function.
  // They get identical arguments and must meet identical expectations.
  const Make makers[] = {
      [&] { return builder_->NewCommonEdgeData(edge_, bording, indices, -1, domain); },
      [&] { return KyrIPGMCreateTopGNCommonEdgeData(edge_, bording, indices, -1, domain); }};
  for (const Make& make : makers) {
    KyrIPGMTopGNCommonEdgeData* data = make();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetItfMetaClass(),
              KyrOrxItfMetaClass::Find(KyrOrxInterfaceId("KyrIPGMTopGNCommonEdgeData")));
    // On an edge record both accessors give the same edge. They part only when the common topology
    // is something else, as in the face case at the end, where the edge accessor answers null.
    EXPECT_EQ(data->GetCommonTopology(), edge_);
    EXPECT_EQ(data->GetCommonEdge(), edge_);
    EXPECT_EQ(data->GetOrientation(), -1);
    EXPECT_EQ(data->GetUpperDomain(), domain);
    expectBordings(*data);
    ExpectOneReferenceOnAnOperator(data);
  }
  // A record on a face is no edge record's edge.
  KyrIPGMTopGNCommonEdgeData* onFace =
      builder_->NewCommonEdgeData(faces[1], bording, indices, 1, nullptr);
  ASSERT_NE(onFace, nullptr);
  EXPECT_EQ(onFace->GetCommonTopology(), faces[1]);
  EXPECT_EQ(onFace->GetCommonEdge(), nullptr);
  onFace->Release();
}

TEST_F(KyrIPGMNewTopoObjItfBldrFactoryTest, CommonDataRecords_InterfaceAllocationFailing_Null) {
  KyrListPtrKyrTopology bording;
  KyrRawCollint indices;
  // The failure is armed again before the second creation because the first one uses it up.
  KyrOrxVirtualItf::FailNextAllocations(1);
  KyrIPGMTopGNCommonTopologyData* common = builder_->NewCommonTopologyData(edge_, bording, indices);
  KyrOrxVirtualItf::FailNextAllocations(1);
  KyrIPGMTopGNCommonEdgeData* data =
      builder_->NewCommonEdgeData(edge_, bording, indices, 1, nullptr);
  KyrOrxVirtualItf::FailNextAllocations(0);
  EXPECT_EQ(common, nullptr);
  EXPECT_EQ(data, nullptr);
  // Neither failed creation may leave an interface object behind.
  EXPECT_EQ(KyrOrxVirtualItf::LiveCount(), liveItfs_);
}

// ---- Topology implementation: the bodies mappings check their bodies first.

struct NullBodyRow {
  const char* name;
  bool withImplementationForm;  // operation 33 rather than 32
  bool firstNull;
  bool secondNull;
  // The source line that the error itself reports, which is compared exactly along with its code
  // and source name.
  int line;
};
void PrintTo(const NullBodyRow& row, std::ostream* os) { *os << row.name; }

class KyrIPGMNewTopoObjItfBldrNullBodyTest : public KyrIPGMNewTopoObjItfBldrTest,
                                             public ::testing::WithParamInterface<NullBodyRow> {};

TEST_P(KyrIPGMNewTopoObjItfBldrNullBodyTest, NullBody_ThrowsTheInputError) {
  const NullBodyRow& row = GetParam();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  KyrBody* body = brep.BodyItf();
  // One cube stands in for both bodies, so a row differs from a valid call by its null arguments
  // alone.
  const KyrBody* first = row.firstNull ? nullptr : body;
  const KyrBody* second = row.secondNull ? nullptr : body;
  try {
    // The factory argument is null in both forms; the expected error is nevertheless the one about
    // the bodies, so they are examined before a factory is needed.
    if (row.withImplementationForm)
      builder_->KyrCreateBodiesMapping(nullptr, first, second, 0);
    else
      builder_->CreateBodiesMapping(nullptr, first, second, 0);
    // Reached when the call returns normally. It records a failure without throwing, so the
    // handler below is not entered.
    ADD_FAILURE() << "no error";
  } catch (const KyrTopObjInputError& error) {
    EXPECT_EQ(error.GetCode(), 0x20001);
    ASSERT_NE(error.GetSourceFile(), nullptr);
    EXPECT_STREQ(error.GetSourceFile(), "KyrIPGMNewTopoObjItfBldrImpl");
    EXPECT_EQ(error.GetSourceLine(), row.line);
  }
}

// The reported source line follows the form, not the position of the null body: 656 for the rows
// with withImplementationForm set, 673 for the others.
INSTANTIATE_TEST_SUITE_P(Rows, KyrIPGMNewTopoObjItfBldrNullBodyTest,
                         ::testing::Values(NullBodyRow{"Op33FirstNull", true, true, false, 656},
                                           NullBodyRow{"Op33SecondNull", true, false, true, 656},
                                           NullBodyRow{"Op33BothNull", true, true, true, 656},
                                           NullBodyRow{"Op32FirstNull", false, true, false, 673},
                                           NullBodyRow{"Op32SecondNull", false, false, true, 673}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Debug hooks.

TEST_F(KyrIPGMNewTopoObjItfBldrTest, DebugHooksWithoutDebugging_DoNothing) {
  // A debug object left registered would receive the null arguments below, so the test stops at
  // once if there is one.
  ASSERT_EQ(KyrTopoDebug::_Debug, nullptr);
  EXPECT_EQ(builder_->IsAvailable(), 0);
  KyrListPtrKyrCell cells, others;
  KyrRawCollint values;
  int count1 = 0, count2 = 0, count3 = 0;
  builder_->DebugHasInfiniteGeometry(nullptr, 1);
  builder_->DebugCommonEdgesBefore(nullptr, cells, others);
  builder_->DebugCreateDomainsBefore(nullptr, cells, values);
  builder_->isLocallyManifold(nullptr, 0, 1, 0, cells, others);
  // Without a debug object the answer is 0, which the recording object's 9 can be told apart from.
  EXPECT_EQ(builder_->SetCoverageMode_KyrVq_UPWARD(1), 0);
  builder_->CheckActivation(nullptr);
  builder_->DumpLyingOn(nullptr, KyrOrxOutput::GetOut(), count1, count2, count3);
  builder_->DebugCellNeighbours(nullptr, nullptr, cells, 0);
  // The hooks took these lists and counters as arguments and must leave them as they were.
  EXPECT_EQ(cells.Size(), 0);
  EXPECT_EQ(count1 + count2 + count3, 0);
}

// A debug object that records what two of its hooks receive.
class RecordingDebug : public KyrTestTopoDebug {
 public:
  KyrBody* body = nullptr;
  // Starts at a value the hooks are never given here, so a hook that was not reached cannot pass
  // for one that was.
  int answer = -1;
  int coverage = -1;
  // Registered as the debug library's entry function, it installs the object by setting _Debug.
  // Being static, it has an ordinary function address that can go into the registry.
  static void Entry() { _Debug = new RecordingDebug; }
  void DebugHasInfiniteGeometry(KyrBody* given, int value) override {
    body = given;
    answer = value;
  }
  unsigned char SetCoverageMode_KyrVq_UPWARD(short mode) override {
    coverage = mode;
    return 9;
  }
  // The hooks that the temporary inactivation stops (cell neighbours) or not (the others).
  int activations = 0, lyingOnDumps = 0, cellNeighbours = 0;
  void CheckActivation(KyrVqTopology*) override { ++activations; }
  void DumpLyingOn(KyrGeoFactory*, KyrOrxOutput&, int&, int&, int&) override { ++lyingOnDumps; }
  void DebugCellNeighbours(KyrCell*, KyrBody*, KyrListPtrKyrCell&, long) override {
    ++cellNeighbours;
  }
  // The locally-manifold hook: what it was given, then it empties its copies.
  std::string manifoldCall;
  // The lists arrive by value, so emptying them below must not reach the lists of whoever called
  // the builder.
  void isLocallyManifold(KyrBody* given, int value, unsigned char first, unsigned char second,
                         KyrListPtrKyrCell cells, KyrListPtrKyrCell others) override {
    // The unsigned char arguments are promoted to int by std::to_string, so a flag of 1 is written
    // as the digit 1 and not as a control character.
    manifoldCall = std::to_string(given != nullptr) + " " + std::to_string(value) + " " +
                   std::to_string(first) + " " + std::to_string(second) + " " +
                   std::to_string(cells.Size()) + " " + std::to_string(others.Size());
    cells.RemoveAll();
    others.RemoveAll();
  }
};

// With debugging available and a debug object registered, the hooks hand their arguments on;
// the locally-manifold hook works on copies of the caller's lists. Runs in a child process: the
// debug object is looked for once per process.
void RunHooksWithARegisteredDebugObject() {
  // Debugging is forced on and the entry registered before the builder is asked whether it is
  // available; since the search happens once, registering later would come too late.
  KyrOrxDebugAvailableHooks::Force(1);
  KyrOrxFunctionRegistry::Register(KyrTopoDebug::kDebugLibrary, KyrTopoDebug::kDebugEntry,
                                   reinterpret_cast<void*>(&RecordingDebug::Entry));
  KyrIPGMNewTopoObjItfBldr* builder = AskBuilder();
  // Failures are told by exit status because assertions in the child would not be counted by the
  // parent. Each check has its own code from 1 to 8, which says which one failed.
  if (!builder || builder->IsAvailable() != 1) std::exit(1);
  // The static cast is valid because the entry function registered above is what put a
  // RecordingDebug there.
  auto* debug = static_cast<RecordingDebug*>(KyrTopoDebug::_Debug);
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  builder->DebugHasInfiniteGeometry(brep.BodyItf(), 7);
  if (builder->SetCoverageMode_KyrVq_UPWARD(3) != 9) std::exit(6);
  if (debug->body != brep.BodyItf() || debug->answer != 7 || debug->coverage != 3) std::exit(2);
  KyrListPtrKyrCell cells, others;
  KyrListPtrKyrCell faces;
  brep.BodyItf()->GetAllCells(faces, 2);
  cells.Append(faces[1]);
  cells.Append(faces[2]);
  others.Append(faces[3]);
  ForgetOwedMembersMet();
  builder->isLocallyManifold(brep.BodyItf(), 5, 1, 0, cells, others);
  if (!NoOwedMemberMet()) std::exit(3);
  // Reads as: body present, value 5, flags 1 and 0, two cells, one other cell.
  if (debug->manifoldCall != "1 5 1 0 2 1") std::exit(4);
  // The hook has emptied its copies by now; the caller's lists must still hold their two and one
  // entries.
  if (cells.Size() != 2 || others.Size() != 1 || cells[1] != faces[1]) std::exit(5);
  // Temporarily inactivated: the Debug-named hooks are not reached, the first seven are. The
  // model's own link changes above have shown themselves to the activation check already.
  const int activationsBefore = debug->activations;
  int count1 = 0, count2 = 0, count3 = 0;
  // The first pass is active and reaches the three hooks; the second is inactive and loses the
  // cell-neighbour one. That gives one neighbour call against two each of the others.
  for (unsigned char inactive : {0, 1}) {
    builder->SetTemporaryInactive(inactive);
    builder->DebugCellNeighbours(faces[1], brep.BodyItf(), cells, 0);
    builder->CheckActivation(nullptr);
    builder->DumpLyingOn(&factory, KyrOrxOutput::GetOut(), count1, count2, count3);
  }
  builder->SetTemporaryInactive(0);
  if (debug->cellNeighbours != 1) std::exit(7);
  if (debug->activations - activationsBefore != 2 || debug->lyingOnDumps != 2) std::exit(8);
  builder->Release();
  std::exit(0);
}

// GoogleTest runs suites whose names end in DeathTest ahead of the others, before other tests can
// leave threads behind in the process that is split.
TEST(KyrIPGMNewTopoObjItfBldrDeathTest, DebugHooksWithADebugObject_HandTheirArgumentsOn) {
  EXPECT_EXIT(RunHooksWithARegisteredDebugObject(), ::testing::ExitedWithCode(0), "");
}

TEST_F(KyrIPGMNewTopoObjItfBldrTest, TemporaryInactivation_StoredAndReadBack) {
  // The flag is static and outlives the builder, so the value found here is put back at the end
  // for the tests that follow.
  const unsigned char before = KyrTopoDebug::IsTemporaryInactive();
  // The setter answers the value just stored, not the previous one; the restoring call at the end
  // relies on the same rule.
  EXPECT_EQ(builder_->SetTemporaryInactive(1), 1);
  EXPECT_EQ(KyrTopoDebug::_TemporaryInactivated, 1);
  EXPECT_EQ(builder_->IsTemporaryInactive(), 1);
  EXPECT_EQ(builder_->SetTemporaryInactive(before), before);
}

}  // namespace
