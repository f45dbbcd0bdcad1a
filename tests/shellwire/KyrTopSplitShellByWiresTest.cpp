// The split of a shell by wires: creation and its refusals, options and the extrapolation tool,
// the checks of the splitting bodies, and the run as far as the engine's lay-down is built.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrExtrapolTool.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRawColl.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayVqBodyP.h"
#include "KyrSubdImportGraphIntError.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrTopSplitShellByWiresOlderLayDownFixture.h"
#include "KyrTopSplitShellByWiresOrx.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqTopology.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

namespace {

using KyrTestModel::SubdCodeOf;

// A tool that counts its copies and deletions; it never extrapolates.
struct ToolCounts {
  int clones = 0;
  int deleted = 0;
};

class CountingTool : public KyrExtrapolTool {
 public:
  CountingTool(KyrGeoFactory* factory, const KyrTopData* data, ToolCounts& counts,
               KyrBody* surfacic)
      : KyrExtrapolTool(factory, data), counts_(counts), surfacic_(surfacic) {}
  ~CountingTool() override { ++counts_.deleted; }
  KyrBody* Extrapolate(KyrBody*, KyrOrxJournalList*, int) override { return nullptr; }
  void GetSurfacicBody(KyrBody*& body) override { body = surfacic_; }
  KyrExtrapolTool* Clone() override {
    ++counts_.clones;
    KyrTopData data;
    GetTopData(data);
    return new CountingTool(GetFactory(), &data, counts_, surfacic_);
  }
  void ReservedOperation() override {}
  void SetVertices(const KyrListPtrKyrVertex&) override {}
  void SetRemergeMode(int) override {}

 private:
  ToolCounts& counts_;
  KyrBody* surfacic_;
};

class KyrTopSplitShellByWiresTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    if (op_) op_->Release();
    configuration_->Release();
    ::SetFactory(nullptr);
  }

  KyrBody* Itf(KyrVqBody* body) { return static_cast<KyrBody*>(body->GetInterface()); }

  /// A wire of `brep` along the straight edges between consecutive `points`.
  static KyrVqWire* MakeWire(KyrTestBrep& brep, const std::vector<KyrMathPoint>& points) {
    KyrVqWire* wire = brep.Body()->CreateWireInContainer();
    for (size_t i = 0; i + 1 < points.size(); ++i)
      wire->AddCellImpl(brep.Edge(points[i], points[i + 1]), 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    return wire;
  }

  /// The split of the open shell of `shell_` by the wire bodies `bodies`.
  KyrTopSplitShellByWiresOrx* Make(std::vector<KyrBody*> bodies) {
    if (!shell_.Body()->GetNbDomains()) shell_.MakeOpenShell();
    KyrListPtrKyrBody list;
    for (KyrBody* body : bodies) list.Append(body);
    op_ = static_cast<KyrTopSplitShellByWiresOrx*>(
        KyrCreateSplitShellByWires(&factory_, &data_, list, shell_.BodyItf()));
    return op_;
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrGeoFactory factory_;
  KyrTestBrep shell_{factory_};
  KyrTestBrep wireA_{factory_};
  KyrTestBrep wireB_{factory_};
  KyrTopSplitShellByWiresOrx* op_ = nullptr;
};

// ---- creation --------------------------------------------------------------------------------

// The operator holds the shells of the surfacic body and the first wire of each splitting body,
// in order; a splitting body of two wires is kept whole at the newest level (the run refuses it).
TEST_F(KyrTopSplitShellByWiresTest, Creation_KeepsTheShellsAndTheFirstWireOfEachBody) {
  KyrVqShell* shell = shell_.MakeOpenShell();
  KyrVqWire* a = MakeWire(wireA_, {KyrMathPoint(0.2, 0.5, 0), KyrMathPoint(0.8, 0.5, 0)});
  KyrVqWire* b1 = MakeWire(wireB_, {KyrMathPoint(0.5, 0.2, 0), KyrMathPoint(0.5, 0.8, 0)});
  MakeWire(wireB_, {KyrMathPoint(0.1, 0.1, 0), KyrMathPoint(0.2, 0.1, 0)});
  Make({wireA_.BodyItf(), wireB_.BodyItf()});
  ASSERT_NE(op_, nullptr);
  ASSERT_EQ(op_->GetShells().GetCount(), 1);
  EXPECT_EQ(op_->GetShells()[0], shell);
  ASSERT_EQ(op_->GetWires().GetCount(), 2);
  EXPECT_EQ(op_->GetWires()[0], a);
  EXPECT_EQ(op_->GetWires()[1], b1);
  ASSERT_NE(op_->GetSplittingBodies(), nullptr);
  EXPECT_EQ(op_->GetSplittingBodies()->GetCount(), 2);
  EXPECT_EQ(op_->GetSurfacicBody(), shell_.Body());
  EXPECT_STREQ(op_->GetOperatorId(), "TopSplitShellByWires");
  EXPECT_TRUE(op_->IsRecordable());
  EXPECT_TRUE(NoOwedMemberMet());
}

// Missing inputs, a body to split that is not surfacic and a null splitting body are refused by
// the engine's internal error; so is, below the proper-error level, a splitting body that is not
// one wire.
TEST_F(KyrTopSplitShellByWiresTest, Creation_RefusesMissingOrWrongInputs) {
  KyrTestBrep cube(factory_);
  cube.MakeClosedCube();
  shell_.MakeOpenShell();
  MakeWire(wireA_, {KyrMathPoint(0.2, 0.5, 0), KyrMathPoint(0.8, 0.5, 0)});
  MakeWire(wireB_, {KyrMathPoint(0.5, 0.2, 0), KyrMathPoint(0.5, 0.8, 0)});
  MakeWire(wireB_, {KyrMathPoint(0.1, 0.1, 0), KyrMathPoint(0.2, 0.1, 0)});
  struct Row {
    const char* what;
    KyrBody* surfacic;
    std::vector<KyrBody*> bodies;
    int level;  // level of the configuration, -1 for the newest
  };
  const Row rows[] = {
      {"no surfacic body", nullptr, {wireA_.BodyItf()}, -1},
      {"a body of a volume", cube.BodyItf(), {wireA_.BodyItf()}, -1},
      {"a null splitting body", shell_.BodyItf(), {wireA_.BodyItf(), nullptr}, -1},
      {"two wires below the proper-error level",
       shell_.BodyItf(),
       {wireB_.BodyItf()},
       KyrOrxVersionLevel_SSBW_ProperErrorOnWrongSplittingBody - 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrSoftwareConfiguration* configuration =
        row.level < 0 ? new KyrSoftwareConfiguration() : new KyrSoftwareConfiguration(row.level);
    KyrTopData data(configuration, nullptr);
    KyrListPtrKyrBody list;
    for (KyrBody* body : row.bodies) list.Append(body);
    EXPECT_EQ(SubdCodeOf([&] {
                KyrTopSplitShellByWires* op =
                    KyrCreateSplitShellByWires(&factory_, &data, list, row.surfacic);
                op->Release();
              }),
              0x2000du);
    configuration->Release();
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- options ---------------------------------------------------------------------------------

TEST_F(KyrTopSplitShellByWiresTest, Options_StartAsDocumentedAndTheSettersStore) {
  MakeWire(wireA_, {KyrMathPoint(0.2, 0.5, 0), KyrMathPoint(0.8, 0.5, 0)});
  Make({wireA_.BodyItf()});
  EXPECT_EQ(op_->GetStopExtrapolationsAtFirstIntersection(), 1);
  EXPECT_EQ(op_->GetComputeOrientations(), 0);
  EXPECT_EQ(op_->GetComputeShellWireInclusion(), 0);
  EXPECT_EQ(op_->GetCheckWiresAreCompletelySplitting(), 0);
  EXPECT_EQ(op_->GetForceCodeSpecialLevel(), 0);
  EXPECT_EQ(op_->GetRemergeMode(), 0);
  EXPECT_EQ(op_->GetRunCount(), 1);
  EXPECT_EQ(op_->GetInputStreamVersion(), -1);
  EXPECT_EQ(op_->GetExtrapolTool(), nullptr);
  EXPECT_EQ(SubdCodeOf([&] { op_->CheckShellWireInclusion(); }), 0x2000du);

  op_->SetStopExtrapolationsAtFirstIntersection(0);
  op_->SetComputeOrientations(1);
  op_->SetComputeShellWireInclusion(1);
  op_->SetCheckWiresAreCompletelySplitting(1);
  op_->SetForceCodeSpecialLevel(7);
  op_->SetRemergeMode(1);
  op_->ReservedOperation();
  EXPECT_EQ(op_->GetStopExtrapolationsAtFirstIntersection(), 0);
  EXPECT_EQ(op_->GetComputeOrientations(), 1);
  EXPECT_EQ(op_->GetComputeShellWireInclusion(), 1);
  EXPECT_EQ(op_->GetCheckWiresAreCompletelySplitting(), 1);
  EXPECT_EQ(op_->GetForceCodeSpecialLevel(), 7);
  EXPECT_EQ(op_->GetRemergeMode(), 1);
  EXPECT_EQ(SubdCodeOf([&] { op_->CheckShellWireInclusion(); }), 0u);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The operator keeps a copy of the tool it is given; a second tool replaces the first copy, a
// null one leaves no tool; the tool given through its base interface is taken the same way; the
// copy dies with the operator.
TEST_F(KyrTopSplitShellByWiresTest, ExtrapolTool_ACopyIsKeptAndReplaced) {
  MakeWire(wireA_, {KyrMathPoint(0.2, 0.5, 0), KyrMathPoint(0.8, 0.5, 0)});
  Make({wireA_.BodyItf()});
  ToolCounts counts;
  auto* first = new CountingTool(&factory_, &data_, counts, shell_.BodyItf());
  auto* second = new CountingTool(&factory_, &data_, counts, shell_.BodyItf());
  op_->SetExtrapolTool(static_cast<KyrExtrapolTool*>(first));
  EXPECT_EQ(counts.clones, 1);
  KyrExtrapolTool* kept = op_->GetExtrapolTool();
  EXPECT_NE(kept, nullptr);
  EXPECT_NE(kept, first);
  op_->SetExtrapolTool(static_cast<KyrBaseUnknown*>(second));
  EXPECT_EQ(counts.clones, 2);
  EXPECT_EQ(counts.deleted, 1);
  op_->SetExtrapolTool(static_cast<KyrExtrapolTool*>(nullptr));
  EXPECT_EQ(op_->GetExtrapolTool(), nullptr);
  EXPECT_EQ(counts.deleted, 2);
  op_->SetExtrapolTool(static_cast<KyrExtrapolTool*>(first));
  op_->Release();
  op_ = nullptr;
  EXPECT_EQ(counts.deleted, 3);
  first->Release();
  second->Release();
  EXPECT_EQ(counts.deleted, 5);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The creation from a tool takes the factory and the surfacic body from the tool and keeps a
// copy of it.
TEST_F(KyrTopSplitShellByWiresTest, Creation_FromAToolTakesItsBodyAndKeepsACopy) {
  shell_.MakeOpenShell();
  MakeWire(wireA_, {KyrMathPoint(0.2, 0.5, 0), KyrMathPoint(0.8, 0.5, 0)});
  ToolCounts counts;
  auto* tool = new CountingTool(&factory_, &data_, counts, shell_.BodyItf());
  KyrListPtrKyrBody list;
  list.Append(wireA_.BodyItf());
  op_ = static_cast<KyrTopSplitShellByWiresOrx*>(KyrCreateSplitShellByWires(tool, list));
  ASSERT_NE(op_, nullptr);
  EXPECT_EQ(op_->GetSurfacicBody(), shell_.Body());
  EXPECT_EQ(op_->GetFactory(), &factory_);
  EXPECT_EQ(counts.clones, 1);
  EXPECT_NE(op_->GetExtrapolTool(), nullptr);
  tool->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- checks of the splitting bodies ----------------------------------------------------------

// Every body must be exactly one wire; an empty list is valid, and so is anything below the
// proper-error level or without a configuration.
TEST_F(KyrTopSplitShellByWiresTest, CheckSplittingBodies_EachBodyMustBeOneWire) {
  KyrTestBrep twoWires(factory_), shellBody(factory_), empty(factory_);
  MakeWire(wireA_, {KyrMathPoint(0.2, 0.5, 0), KyrMathPoint(0.8, 0.5, 0)});
  MakeWire(twoWires, {KyrMathPoint(0.5, 0.2, 0), KyrMathPoint(0.5, 0.8, 0)});
  MakeWire(twoWires, {KyrMathPoint(0.1, 0.1, 0), KyrMathPoint(0.2, 0.1, 0)});
  shellBody.MakeOpenShell();
  struct Row {
    const char* what;
    std::vector<KyrBody*> bodies;
    int level;  // -1 newest, -2 no configuration
    bool refused;
  };
  const int below = KyrOrxVersionLevel_SSBW_ProperErrorOnWrongSplittingBody - 1;
  const Row rows[] = {
      {"one wire", {wireA_.BodyItf()}, -1, false},
      {"no body", {}, -1, false},
      {"a body of two wires", {wireA_.BodyItf(), twoWires.BodyItf()}, -1, true},
      {"a body of a shell", {shellBody.BodyItf()}, -1, true},
      {"a body without domain", {empty.BodyItf()}, -1, true},
      {"a null body", {wireA_.BodyItf(), nullptr}, -1, true},
      {"two wires below the level", {twoWires.BodyItf()}, below, false},
      {"two wires without configuration", {twoWires.BodyItf()}, -2, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrSoftwareConfiguration* configuration =
        row.level == -2 ? nullptr
                        : (row.level < 0 ? new KyrSoftwareConfiguration()
                                         : new KyrSoftwareConfiguration(row.level));
    KyrListPtrKyrBody list;
    for (KyrBody* body : row.bodies) list.Append(body);
    KyrError* error = KyrTopSplitShellByWires::CheckSplittingBodies(list, configuration);
    if (row.refused) {
      ASSERT_NE(error, nullptr);
      EXPECT_EQ(error->GetMessageId(), "TopOpInInvalidSplittingWire_ERR_6630");
      EXPECT_EQ(error->GetCatalog(), "KyrTopologicalOperators");
      EXPECT_NE(dynamic_cast<KyrTopOpInError*>(error), nullptr);
    } else {
      EXPECT_EQ(error, nullptr);
    }
    delete error;
    if (configuration) configuration->Release();
  }
  // A missing array is refused, at the level that checks.
  KyrError* error = KyrTopSplitShellByWiresOrx::CheckSplittingWires(nullptr, configuration_);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->GetMessageId(), "TopOpInInvalidSplittingWire_ERR_6630");
  delete error;
  EXPECT_TRUE(NoOwedMemberMet());
}

// Below the proper-error level the conversion verifies each body; a wrong one leaves no array.
TEST_F(KyrTopSplitShellByWiresTest, ConvertSplittingBodies_VerifiesOnlyBelowTheLevel) {
  KyrTestBrep twoWires(factory_);
  MakeWire(wireA_, {KyrMathPoint(0.2, 0.5, 0), KyrMathPoint(0.8, 0.5, 0)});
  MakeWire(twoWires, {KyrMathPoint(0.5, 0.2, 0), KyrMathPoint(0.5, 0.8, 0)});
  MakeWire(twoWires, {KyrMathPoint(0.1, 0.1, 0), KyrMathPoint(0.2, 0.1, 0)});
  KyrListPtrKyrBody list;
  list.Append(wireA_.BodyItf());
  list.Append(twoWires.BodyItf());
  list.Append(nullptr);

  KyrSubdArrayVqBodyP* array = KyrTopSplitShellByWiresOrx::ConvertSplittingBodies(&data_, list);
  ASSERT_NE(array, nullptr);
  ASSERT_EQ(array->GetCount(), 3);
  EXPECT_EQ((*array)[0], wireA_.Body());
  EXPECT_EQ((*array)[1], twoWires.Body());
  EXPECT_EQ((*array)[2], nullptr);
  delete array;

  KyrSubdArrayVqBodyP* out = reinterpret_cast<KyrSubdArrayVqBodyP*>(1);
  EXPECT_EQ(
      SubdCodeOf([&] { KyrTopSplitShellByWiresOrx::ConvertAndCheckSplittingBodies(&list, out); }),
      0x2000du);
  EXPECT_EQ(out, nullptr);
  KyrListPtrKyrBody good;
  good.Append(wireA_.BodyItf());
  KyrTopSplitShellByWiresOrx::ConvertAndCheckSplittingBodies(&good, out);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetCount(), 1);
  delete out;
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- the run ---------------------------------------------------------------------------------

// Each kind of splitting wire goes as far as the run is built: the check of the splitting bodies
// refuses a body that is not one wire before anything is made; a wire that does not run along the
// shell's free boundary is not admissible there and is touched down on the faces. A wire that
// meets no edge of the shell leaves the shell out or cuts the face it lies in; a wire from one edge
// of the open cube to another cuts the face in two; a wire that must split completely but ends
// inside the face, with no tool to prolong it, fails on the incomplete cut. After a stop, the run
// left no session open and no body of its own in the factory.
TEST_F(KyrTopSplitShellByWiresTest, Run_TheSplittingWiresReachTheLayDown) {
  struct Row {
    const char* what;
    std::vector<KyrMathPoint> points;
    bool twoWires;        // the splitting body holds a second wire
    bool checkComplete;   // the completeness option
    const char* stop;     // the owed member that stops the run, "" for none
    const char* message;  // the operator error that stops the run, null for none
    int faces;            // faces of the result when the run goes through, -1 for a stop
    const char* catalog = "KyrTopologicalOperators";  // the catalog of that error
  };
  const Row rows[] = {
      // The wire from one edge of the open cube to the other cuts the face z = 0 in two.
      {"a wire across the shell",
       {KyrMathPoint(0, 0.5, 0), KyrMathPoint(1, 0.5, 0)},
       false,
       false,
       "",
       nullptr,
       6},
      // The wire meets no face: no shell is touched, and untouched shells take no part in the
      // result.
      {"a wire off the shell",
       {KyrMathPoint(0.2, 0.5, 3), KyrMathPoint(0.8, 0.5, 3)},
       false,
       false,
       "",
       nullptr,
       0},
      // The closed wire inside the face z = 0 cuts a triangle out of it.
      {"a closed wire",
       {KyrMathPoint(0.2, 0.2, 0), KyrMathPoint(0.8, 0.2, 0), KyrMathPoint(0.8, 0.8, 0),
        KyrMathPoint(0.2, 0.2, 0)},
       false,
       false,
       "",
       nullptr,
       6},
      // A wire that must split completely but ends inside the face, with no tool to prolong it.
      {"a free end needing a prolongation, no tool",
       {KyrMathPoint(0, 0.5, 0), KyrMathPoint(0.5, 0.5, 0)},
       false,
       true,
       "",
       "TopObInBoolIncompleteCut_ERR_4503",
       -1,
       "KyrTopologicalObjects"},
      {"a body of two wires",
       {KyrMathPoint(0, 0.5, 0), KyrMathPoint(1, 0.5, 0)},
       true,
       false,
       "",
       "TopOpInInvalidSplittingWire_ERR_6630",
       -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrGeoFactory factory;
    KyrTestBrep shell(factory), wires(factory);
    shell.MakeOpenShell();
    MakeWire(wires, row.points);
    if (row.twoWires) MakeWire(wires, {KyrMathPoint(0.1, 0.1, 0), KyrMathPoint(0.2, 0.1, 0)});
    const int bodies = KyrTestBodiesIn(factory);
    KyrListPtrKyrBody list;
    list.Append(wires.BodyItf());
    KyrTopSplitShellByWires* op =
        KyrCreateSplitShellByWires(&factory, &data_, list, shell.BodyItf());
    op->SetCheckWiresAreCompletelySplitting(row.checkComplete ? 1 : 0);
    if (row.message) {
      std::string message;
      try {
        op->Run();
      } catch (const KyrTopOpInError& error) {
        message = error.GetMessageId();
        EXPECT_EQ(error.GetCatalog(), row.catalog);
      }
      EXPECT_EQ(message, row.message);
      EXPECT_TRUE(NoOwedMemberMet());
    } else {
      EXPECT_EQ(OwedMemberMetBy([&] { op->Run(); }), row.stop);
    }
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
    if (row.faces >= 0) {
      // The result body is the operator's; the shell given stays whole.
      KyrBody* result = op->GetResult();
      ASSERT_NE(result, nullptr);
      EXPECT_EQ(static_cast<int>(KyrTestFacesOf(result).size()), row.faces);
      EXPECT_EQ(KyrTestFacesOf(shell.Body()).size(), 5u);
    } else {
      EXPECT_EQ(KyrTestBodiesIn(factory), bodies);
      EXPECT_EQ(static_cast<KyrTopSplitShellByWiresOrx*>(op)->GetResultBody(), nullptr);
    }
    op->Release();
    ::SetFactory(nullptr);
    ForgetOwedMembersMet();
  }
}

// The edges that a wire of `factory` still chains while they have left the factory.
int ChainedEdgesOutOfTheFactory(KyrGeoFactory& factory) {
  int count = 0;
  for (KyrOrxObject* object = factory.First(); object; object = factory.Next(object)) {
    KyrVqTopology* topology = object->CastToKyrVqTopology();
    KyrVqWire* wire = topology ? topology->CastToWire() : nullptr;
    if (!wire) continue;
    for (int i = 1; i <= wire->GetNbCellUses(); ++i) {
      KyrVqCell* edge = wire->GetCellImpl(i);
      if (edge && edge->GetContainer() != &factory) ++count;
    }
  }
  return count;
}

// A wire with a free end inside the face z = 0 of the open cube, running to the edge y = 0,
// fails the split (the face with the dangling laid edge cannot be decomposed). On its way, the
// disconnection of the shell cuts that edge at the laid vertex, which the laid wire shares, and
// the laid wire leaves the upward-links context of the lay-down's result; the clean-up of the
// decomposition graph then takes away the other uses of the laid edge. The laid edge stays in the
// factory as long as a wire chains it, and the factory closes after the operator is released.
TEST_F(KyrTopSplitShellByWiresTest,
       Run_AFailedSplitByAWireEndingInsideAFaceLeavesAFactoryThatCloses) {
  const int before = KyrTestBodiesIn(factory_);
  {
    KyrGeoFactory factory;
    KyrTestBrep shell(factory), wires(factory);
    shell.MakeOpenShell();
    MakeWire(wires, {KyrMathPoint(0.5, 0.5, 0), KyrMathPoint(0.5, 0, 0)});
    const int bodies = KyrTestBodiesIn(factory);
    KyrListPtrKyrBody list;
    list.Append(wires.BodyItf());
    KyrTopSplitShellByWires* op =
        KyrCreateSplitShellByWires(&factory, &data_, list, shell.BodyItf());
    op->SetCheckWiresAreCompletelySplitting(0);
    KyrOrxOutput::RedirectStandardToStrings(true);
    EXPECT_NE(SubdCodeOf([&] { op->Run(); }), 0u);
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
    EXPECT_EQ(ChainedEdgesOutOfTheFactory(factory), 0);
    op->Release();
    EXPECT_EQ(ChainedEdgesOutOfTheFactory(factory), 0);
    EXPECT_EQ(KyrTestBodiesIn(factory), bodies);
    EXPECT_EQ(KyrTestFacesOf(shell.Body()).size(), 5u);
    ::SetFactory(nullptr);
  }
  EXPECT_EQ(KyrTestBodiesIn(factory_), before);
}

// A run after a failed run is refused before any work: the work journal of the first is there.
// The first run needs the wire to split completely, but it ends inside the face and no tool
// prolongs it.
TEST_F(KyrTopSplitShellByWiresTest, Run_ASecondRunIsRefused) {
  MakeWire(wireA_, {KyrMathPoint(0, 0.5, 0), KyrMathPoint(0.5, 0.5, 0)});
  Make({wireA_.BodyItf()});
  op_->SetCheckWiresAreCompletelySplitting(1);
  EXPECT_EQ(RunStopOf([&] { op_->Run(); }), "TopObInBoolIncompleteCut_ERR_4503");
  EXPECT_NE(op_->GetWorkJournal(), nullptr);
  const int bodies = KyrTestBodiesIn(factory_);
  EXPECT_EQ(SubdCodeOf([&] { op_->Run(); }), 0x2000du);
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// Below the level of the admissible wires, where the lay-down touches every wire down.
class KyrTopSplitShellByWiresOlderLayDownTest
    : public KyrTopSplitShellByWiresOlderLayDownFixture {
 protected:
  // The split of the shells of `skin` by a wire of `wires` along `points`.
  KyrTopSplitShellByWires* Make(KyrTestBrep& skin, KyrTestBrep& wires,
                                const std::vector<KyrMathPoint>& points) {
    AddWire(wires, points);
    return SplitBy(skin, wires);
  }
  // The same on the open cube's shell, or on the unit square of z = 0 when not `openCube`.
  KyrTopSplitShellByWires* Make(bool openCube, KyrTestBrep& skin, KyrTestBrep& wires,
                                const std::vector<KyrMathPoint>& points) {
    if (openCube)
      skin.MakeOpenShell();
    else
      Square(skin);
    return Make(skin, wires, points);
  }
};

// A wire across the square from one edge to the other cuts it in two: the touched shell is
// copied into the result body by a duplicator of no source body, disconnected along the wire and
// rebuilt as two shells of one face each; the input square stays whole.
TEST_F(KyrTopSplitShellByWiresOlderLayDownTest, AWireAcrossASquareCutsItInTwo) {
  KyrTestBrep skin(factory_), wires(factory_);
  Square(skin);
  KyrTopSplitShellByWires* op =
      Make(skin, wires, {KyrMathPoint(0, 0.5, 0), KyrMathPoint(1, 0.5, 0)});
  EXPECT_EQ(RunStopOf([&] { op->Run(); }), "");
  KyrBody* result = op->GetResult();
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->GetNbDomains(), 2);
  for (int i = 1; i <= 2; ++i)
    EXPECT_NE(
        dynamic_cast<KyrVqShell*>(KyrOrxTopologyImpl::GetImplementVqDomain(result->GetDomain(i))),
        nullptr)
        << i;
  EXPECT_EQ(KyrTestFacesOf(KyrOrxTopologyImpl::GetImplementVqBody(result)).size(), 2u);
  EXPECT_EQ(KyrTestFacesOf(skin.Body()).size(), 1u);
  op->Release();
}

// A tool that counts the extrapolations asked of it and the wire ends it was last given (its
// copies share both counts) and never extrapolates: it gives no body back.
class NoBodyTool : public KyrExtrapolTool {
 public:
  NoBodyTool(KyrGeoFactory* factory, const KyrTopData* data, int& calls, KyrBody* surfacic,
             int* ends = nullptr)
      : KyrExtrapolTool(factory, data), calls_(calls), surfacic_(surfacic), ends_(ends) {}
  KyrBody* Extrapolate(KyrBody*, KyrOrxJournalList*, int) override {
    ++calls_;
    return nullptr;
  }
  void GetSurfacicBody(KyrBody*& body) override { body = surfacic_; }
  KyrExtrapolTool* Clone() override {
    KyrTopData data;
    GetTopData(data);
    return new NoBodyTool(GetFactory(), &data, calls_, surfacic_, ends_);
  }
  void ReservedOperation() override {}
  void SetVertices(const KyrListPtrKyrVertex& vertices) override {
    if (ends_) *ends_ = vertices.Size();
  }
  void SetRemergeMode(int) override {}

 private:
  int& calls_;
  KyrBody* surfacic_;
  int* ends_;
};

// A tool that gives no body back leaves the cut to the laid-down wire. From the level that
// extrapolates only where needed, the tool is asked only for the wire ends that do not lie on
// the square's border, and is given those ends: none for a wire from side to side, which the
// laid-down wire cuts in two, the inner end for a wire that stops inside. Below that level the
// tool is asked for every wire, and given no ends.
TEST_F(KyrTopSplitShellByWiresOlderLayDownTest, ToolGivingNoBody_AskedOnlyForEndsOffTheBorder) {
  struct Row {
    const char* what;
    int level;  // of "Orx_Versionning_Completed_Journal"; 0: the current level (rows that set a
                // level come last)
    KyrMathPoint to;  // the wire runs from (0, 0.5, 0)
    int calls;
    int ends;  // given to the tool; -1: none given
    int shells;  // of the result; 0: the run's outcome is not looked at (a wire that stops
                 // inside a face does not cut it)
  };
  const Row rows[] = {
      {"side to side", 0, KyrMathPoint(1, 0.5, 0), 0, -1, 2},
      {"stopping inside", 0, KyrMathPoint(0.5, 0.5, 0), 1, 1, 0},
      {"side to side, older level", KyrOrxVersionLevel_SSBW_ExtrapolOnlyIfNecessary - 1,
       KyrMathPoint(1, 0.5, 0), 1, -1, 2}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    if (row.level) configuration_->SetOrxLevel("Orx_Versionning_Completed_Journal", row.level);
    KyrTestBrep skin(factory_), wires(factory_);
    Square(skin);
    KyrTopSplitShellByWires* op = Make(skin, wires, {KyrMathPoint(0, 0.5, 0), row.to});
    int calls = 0;
    int ends = -1;
    auto* tool = new NoBodyTool(&factory_, &data_, calls, skin.BodyItf(), &ends);
    static_cast<KyrTopSplitShellByWiresOrx*>(op)->SetExtrapolTool(
        static_cast<KyrExtrapolTool*>(tool));
    tool->Release();
    const std::string stop = RunStopOf([&] { op->Run(); });
    EXPECT_EQ(calls, row.calls);
    EXPECT_EQ(ends, row.ends);
    if (row.shells == 0) {
      op->Release();
      continue;
    }
    EXPECT_EQ(stop, "");
    KyrBody* result = op->GetResult();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetNbDomains(), row.shells);
    EXPECT_EQ(KyrTestFacesOf(KyrOrxTopologyImpl::GetImplementVqBody(result)).size(),
              static_cast<size_t>(row.shells));
    op->Release();
  }
}

// With the orientations asked for, the lay-down's table of the laid edges gives the orientation
// table of the pieces: each result shell lies on one side of the wire, the two on opposite
// sides, and the wire body bounds each shell on its side.
TEST_F(KyrTopSplitShellByWiresOlderLayDownTest, TheTwoHalvesLieOnOppositeSidesOfTheWire) {
  KyrTestBrep skin(factory_), wires(factory_);
  Square(skin);
  KyrTopSplitShellByWires* op =
      Make(skin, wires, {KyrMathPoint(0, 0.5, 0), KyrMathPoint(1, 0.5, 0)});
  op->SetComputeOrientations(1);
  EXPECT_EQ(RunStopOf([&] { op->Run(); }), "");
  KyrBody* result = op->GetResult();
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->GetNbDomains(), 2);
  std::vector<int> sides;
  for (int i = 1; i <= 2; ++i) {
    auto* shell = dynamic_cast<KyrShell*>(result->GetDomain(i));
    ASSERT_NE(shell, nullptr);
    KyrListPtrKyrBody bodies;
    KyrRawCollint orientations;
    unsigned char onBorder = 0;
    int32_t index = 0;
    op->GetWiresOrientations(shell, bodies, orientations, onBorder, index);
    ASSERT_EQ(bodies.Size(), 1) << i;
    EXPECT_EQ(bodies[1], wires.BodyItf()) << i;
    ASSERT_EQ(orientations.Size(), 1) << i;
    sides.push_back(orientations[1]);
    EXPECT_EQ(onBorder, 1) << i;
    KyrListPtrKyrShell onThatSide;
    op->GetShellsWithOrientation(wires.BodyItf(), orientations[1], onThatSide);
    ASSERT_EQ(onThatSide.Size(), 1) << i;
    EXPECT_EQ(onThatSide[1], shell) << i;
  }
  ASSERT_EQ(sides.size(), 2u);
  EXPECT_EQ(sides[0] * sides[1], -1);
  op->Release();
}

// A failed run leaves no body of its own in the factory: neither after a wire leaving the face
// z = 0 of the open cube straight down away from the cube, which has no accurate contact with the
// shell, nor the copy of the cutting edges that the error of a face that cannot be cut holds (a
// wire ending inside the square: the engine's error is thrown on without it). Nor does any object
// of the run stay: the temporary bodies and that copy leave with what only they held, so the
// cells the run made in their upward-links context do not keep one another alive.
TEST_F(KyrTopSplitShellByWiresOlderLayDownTest, AFailedRunLeavesNoBodyOfItsOwn) {
  struct Row {
    const char* what;
    bool openCube;
    std::vector<KyrMathPoint> points;
    bool noObjectLeft;
    const char* owed;  // the owed member the run meets
  } rows[] = {
      {"leaving the open cube's face",
       true,
       {KyrMathPoint(0.5, 0.5, 0), KyrMathPoint(0.5, 0.5, -1)},
       true,
       ""},
      {"ending inside the square",
       false,
       {KyrMathPoint(0.2, 0.5, 0), KyrMathPoint(0.8, 0.5, 0)},
       true,
       ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrTestBrep skin(factory_), wires(factory_);
    KyrTopSplitShellByWires* op = Make(row.openCube, skin, wires, row.points);
    const int bodies = KyrTestBodiesIn(factory_);
    const int objects = factory_.Size();
    std::string stop;
    bool cuttingEdgesHeld = false;
    try {
      op->Run();
    } catch (KyrError& error) {
      stop = error.GetMessageId();
      if (auto* undecomposable = dynamic_cast<KyrSubdImportGraphIntError*>(&error))
        cuttingEdgesHeld = undecomposable->GetCuttingEdges() != nullptr;
    }
    EXPECT_NE(stop, "");
    EXPECT_EQ(std::string(KyrNotYetBuiltHooks::MembersMet()), row.owed);
    ForgetOwedMembersMet();
    EXPECT_FALSE(cuttingEdgesHeld);
    op->Release();
    EXPECT_EQ(KyrTestBodiesIn(factory_), bodies);
    if (row.noObjectLeft) {
      EXPECT_EQ(factory_.Size(), objects);
    }
    ::SetFactory(nullptr);
  }
}

// A wire leaving the face z = 0 of the open cube straight down fails on the operator's error of
// an inaccurate contact, and the failed run leaves no object of its own in the factory: the
// bodies that locate the error go with their domains once the caller has let the error go.
TEST_F(KyrTopSplitShellByWiresOlderLayDownTest, AFailedRunLeavesNoObjectOfItsOwn) {
  KyrTestBrep skin(factory_), wires(factory_);
  skin.MakeOpenShell();
  KyrTopSplitShellByWires* op =
      Make(skin, wires, {KyrMathPoint(0.5, 0.5, 0), KyrMathPoint(0.5, 0.5, -1)});
  const int bodies = KyrTestBodiesIn(factory_);
  const int objects = factory_.Size();
  EXPECT_EQ(RunStopOf([&] { op->Run(); }), "TopObInTopoInaccurateContact_ERR_4526");
  op->Release();
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies);
  EXPECT_EQ(factory_.Size(), objects);
}

// The topologies of `factory` whose upward links are computed in the context of a body that is
// no longer in the factory.
int ContextsOutOfTheFactory(KyrGeoFactory& factory) {
  int count = 0;
  for (KyrOrxObject* object = factory.First(); object; object = factory.Next(object)) {
    KyrVqTopology* topology = object->CastToKyrVqTopology();
    KyrVqBody* context = topology ? topology->GetUpwardLinksBody() : nullptr;
    if (context && context->GetContainer() != &factory) ++count;
  }
  return count;
}

// The lay-down computes the upward links of the input shell and wire in the context of its
// result, and the split removes that laid-down body, its wire body and the copies it made. Run
// through or failed, no topology left in the factory keeps its upward links in the context of
// such a removed body: that body would live on out of the factory through the references of its
// context members, keep them and the cells it holds alive, and hand a later clean-up links into
// a model that is gone.
TEST_F(KyrTopSplitShellByWiresOlderLayDownTest, NoTopologyKeepsTheContextOfARemovedBody) {
  struct Row {
    const char* what;
    bool openCube;
    std::vector<KyrMathPoint> points;
    bool completely;   // the wires must split completely
    const char* stop;  // the error of the run, "" when it runs through
  } rows[] = {
      {"through the open cube's face",
       true,
       {KyrMathPoint(0.5, 0.5, -0.5), KyrMathPoint(0.5, 0.5, 0.5)},
       false,
       ""},
      {"across the square", false, {KyrMathPoint(0, 0.5, 0), KyrMathPoint(1, 0.5, 0)}, false, ""},
      {"leaving the open cube's face",
       true,
       {KyrMathPoint(0.5, 0.5, 0), KyrMathPoint(0.5, 0.5, -1)},
       false,
       "TopObInTopoInaccurateContact_ERR_4526"},
      {"ending inside the square",
       false,
       {KyrMathPoint(0.2, 0.5, 0), KyrMathPoint(0.8, 0.5, 0)},
       false,
       "Impasse"},
      {"a free end that must split completely",
       true,
       {KyrMathPoint(0, 0.5, 0), KyrMathPoint(0.5, 0.5, 0)},
       true,
       "TopObInBoolIncompleteCut_ERR_4503"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrTestBrep skin(factory_), wires(factory_);
    KyrTopSplitShellByWires* op = Make(row.openCube, skin, wires, row.points);
    if (row.completely) op->SetCheckWiresAreCompletelySplitting(1);
    EXPECT_EQ(RunStopOf([&] { op->Run(); }), row.stop);
    EXPECT_EQ(ContextsOutOfTheFactory(factory_), 0);
    op->Release();
    EXPECT_EQ(ContextsOutOfTheFactory(factory_), 0);
    ::SetFactory(nullptr);
  }
}

}  // namespace
