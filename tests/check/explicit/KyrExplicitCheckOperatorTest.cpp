// The explicit-check operator run end to end on small models: a valid box, a degenerated edge,
// a loop whose edges do not chain, an edge whose vertex does not know it; the conversion of the
// check-up records, the inputs' rules and the dumps of the output.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrCell.h"
#include "check/KyrCheckTestDamage.h"
#include "KyrDomain.h"
#include "KyrEdgeCurve.h"
#include "KyrExplicitCheckOperator.h"
#include "KyrExplicitCheck_AnomalyBase.h"
#include "KyrExplicitCheck_SetOfAnomalies.h"
#include "KyrExplicitReport.h"
#include "KyrExplicitReportsSeen.h"
#include "KyrExplicitTestSplines.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrLoop.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestBumpedSegment.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

using Seen = KyrExplicitReportSeen;

std::vector<Seen> Reports(const KyrExplicitCheckOperator& op) { return KyrExplicitReportsSeen(op); }

class KyrExplicitCheckOperatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
  }
  void TearDown() override {
    if (op_) op_->Release();
  }

  // A new operator on the fixture's body.
  KyrExplicitCheckOperator& Check(KyrIOrxObject* object = nullptr) {
    if (op_) op_->Release();
    op_ = KyrCreateExplicitCheckOperator(nullptr, nullptr);
    op_->AddObject(object ? object : face_ ? face_->GetInterface() : brep_.Body()->GetInterface());
    return *op_;
  }

  // The unit square of z = 0 whose top side holds a corner 0.0015 from (0, 1): that edge, a
  // sliver of one and a half resolutions (a line cannot be shorter than the resolution), is
  // degenerated for a minimum length of two resolutions.
  KyrVqEdge* MakeFaceWithShortEdge() {
    face_ = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                           {{{0, 0}, {1, 0}, {1, 1}, {0.0015, 1}, {0, 1}}});
    return brep_.Edge(KyrMathPoint(0.0015, 1, 0), KyrMathPoint(0, 1, 0));
  }
  static constexpr double kSliver = 0.002;

  // A face whose hole is made of the four sides of [5, 6]^2 in an order where consecutive edges
  // do not meet (the first ends at (5, 6), the second starts at (6, 6)); answers the hole.
  KyrLoop* MakeLoopThatDoesNotChain() {
    const KyrMathPoint origin(0, 0, 0);
    const KyrMathVector x(1, 0, 0), y(0, 1, 0);
    KyrVqFace* face = brep_.MakeFace(origin, x, y, {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}});
    face_ = face;
    const std::vector<std::pair<double, double>> corners = {{5, 5}, {5, 6}, {6, 6}, {6, 5}};
    KyrVqFace* donor = brep_.MakeFaceOnPlane(KyrTestBrep::PlaneOf(face), origin, x, y, {corners});
    KyrLoop* hole = brep_.Body()->CreateLoop(-1);
    face->AddDomain(hole, -1);
    for (int i : {0, 2, 1, 3}) {
      const auto& c = corners[i];
      const auto& d = corners[(i + 1) % 4];
      const KyrMathPoint a = origin + x * c.first + y * c.second;
      const KyrMathPoint b = origin + x * d.first + y * d.second;
      KyrVqEdge* edge = brep_.Edge(a, b);
      face->AddBoundingCell(static_cast<KyrCell*>(edge->GetInterface()),
                            brep_.RunsFrom(a, b) ? 1 : -1, hole, KyrTestBrep::PLineOf(edge, donor));
    }
    return hole;  // not completed: completing a loop that does not close is refused
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrExplicitCheckOperator* op_ = nullptr;
  KyrVqFace* face_ = nullptr;  // the face of MakeFaceWithShortEdge (in no shell: listed itself)
};

TEST_F(KyrExplicitCheckOperatorTest, ValidBox_GivesNoReport) {
  brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 1, 3));
  for (std::vector<int> anomalies : {std::vector<int>{}, std::vector<int>{0, 4, 29}, {7, 92}}) {
    KyrExplicitCheckOperator& op = Check();
    for (int a : anomalies) op.AddAnomaly(a);
    EXPECT_EQ(op.Run(), 0);
    int errors = -1, warnings = -1;
    op.GetNbAnomalies(errors, warnings);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(warnings, 0);
    EXPECT_TRUE(Reports(op).empty());
  }
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrExplicitCheckOperatorTest, DegeneratedEdge_GivesEdgeLengthWithItsLimitsAndLength) {
  KyrVqEdge* shortEdge = MakeFaceWithShortEdge();
  const double R = factory_.GetTolerance().GetResolution();
  KyrExplicitCheckOperator& op = Check();
  op.AddAnomaly(4);
  op.Run();
  EXPECT_TRUE(Reports(op).empty());  // by default shorter than the resolution only
  KyrExplicitCheckOperator& sliver = Check();
  sliver.AddAnomaly(4);
  sliver.SetParameter(4, 21, kSliver);
  sliver.Run();
  const std::vector<Seen> seen = Reports(sliver);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].type, 4);
  EXPECT_EQ(seen[0].name, "Edge.LengthDegenerated");
  EXPECT_EQ(seen[0].severity, 1);
  ASSERT_EQ(seen[0].values.size(), 3u);
  EXPECT_DOUBLE_EQ(seen[0].values[0], kSliver);
  EXPECT_DOUBLE_EQ(seen[0].values[1], -1.0);
  EXPECT_NEAR(seen[0].values[2], 0.0015, 1e-12);
  EXPECT_GT(seen[0].values[2], R);
  EXPECT_EQ(seen[0].objects, std::vector<const KyrIOrxObject*>({shortEdge->GetInterface()}));
  KyrListPtrKyrPGMExplicitReport reports;
  sliver.GetListIfAnomalies(reports);
  const auto* report = static_cast<const KyrExplicitReport*>(reports[1]);
  ASSERT_EQ(report->GetListOfValueTypes().Size(), 3);
  EXPECT_EQ(report->GetListOfValueTypes()[3], 12);
  int errors = -1, warnings = -1;
  sliver.GetNbAnomalies(errors, warnings);
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(warnings, 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrExplicitCheckOperatorTest, EdgeLength_ParametersDecideWhatIsReported) {
  brep_.MakeClosedCube();
  struct Row {
    const char* name;
    double minLength;  // label 21; 0 leaves it unset
    bool wireDomainOnly;
    size_t expected;
  };
  for (const Row& row : std::vector<Row>{{"unset: resolution", 0, false, 0},
                                         {"below the edges", 0.5, false, 0},
                                         {"above the edges", 2.0, false, 12},
                                         {"zero is not a default", -0.0, false, 0},
                                         {"loop domains left out", 2.0, true, 0}}) {
    KyrExplicitCheckOperator& op = Check();
    op.SetParameter(4, 21, 5.0);  // not selected yet: no effect
    op.AddAnomaly(4);
    if (row.minLength != 0) op.SetParameter(4, 21, row.minLength);
    if (row.name == std::string("zero is not a default")) op.SetParameter(4, 21, 0.0);
    if (row.wireDomainOnly) op.SetParameter(4, 20, static_cast<unsigned char>(0));
    op.Run();
    const std::vector<Seen> seen = Reports(op);
    EXPECT_EQ(seen.size(), row.expected) << row.name;
    if (!seen.empty()) {
      EXPECT_DOUBLE_EQ(seen[0].values[0], row.minLength) << row.name;
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrExplicitCheckOperatorTest, LoopNotChaining_GivesDisjointVerticesByItsSelection) {
  KyrLoop* hole = MakeLoopThatDoesNotChain();
  struct Row {
    const char* name;
    std::vector<int> anomalies;
    int type;  // -1: no report
    const char* reported;
  };
  for (const Row& row :
       std::vector<Row>{{"internal anomalies", {}, 0, "AdjacentEdges.DisjointVertices"},
                        {"selected", {7}, 7, "AdjacentEdges.DisjointVertices"},
                        {"selected with internal", {0, 7}, 7, "AdjacentEdges.DisjointVertices"},
                        {"other check-up anomaly only", {92}, -1, ""},
                        {"specific anomaly only", {29}, -1, ""}}) {
    KyrExplicitCheckOperator& op = Check();
    for (int a : row.anomalies) op.AddAnomaly(a);
    op.Run();
    const std::vector<Seen> seen = Reports(op);
    if (row.type < 0) {
      EXPECT_TRUE(seen.empty()) << row.name;
      continue;
    }
    ASSERT_FALSE(seen.empty()) << row.name;
    for (const Seen& s : seen) {
      EXPECT_EQ(s.type, row.type) << row.name;
      EXPECT_EQ(s.name, row.reported) << row.name;
      EXPECT_EQ(s.severity, 2) << row.name;
      EXPECT_TRUE(s.values.empty()) << row.name;
      ASSERT_EQ(s.objects.size(), 3u) << row.name;
      EXPECT_EQ(s.objects[0], hole) << row.name;
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrExplicitCheckOperatorTest, EdgeWithBadVertexLink_GivesIncompleteEdge) {
  brep_.MakeClosedCube();
  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  // The vertex forgets the edge above it; the edge still names the vertex.
  KyrVqVertex* start = KyrCheckTestDamage::BreakStartOf(edge);
  ASSERT_NE(start, nullptr);
  KyrExplicitCheckOperator& op = Check();
  op.AddAnomaly(92);
  op.Run();
  const std::vector<Seen> seen = Reports(op);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].type, 92);
  EXPECT_EQ(seen[0].name, "IsMadeOf.incomplete");
  EXPECT_EQ(seen[0].severity, 2);
  EXPECT_EQ(seen[0].objects,
            std::vector<const KyrIOrxObject*>({edge->GetInterface(), start->GetInterface()}));
  EXPECT_TRUE(NoOwedMemberMet());
}

// An object given more than once is checked once, and every reference the operator took on it
// is given back: those of the dropped duplicates at the run, the last one with the operator.
TEST_F(KyrExplicitCheckOperatorTest, Inputs_DuplicatesGiveTheirReferencesBack) {
  MakeFaceWithShortEdge();
  KyrIOrxObject* face = face_->GetInterface();
  // The interface forwards its references to the face.
  auto count = [this] { return face_->GetRefCount(); };
  struct Row {
    const char* what;
    int added;   // AddObject calls
    int listed;  // entries of one SetListOfObjects
    bool run;
  };
  const Row rows[] = {
      {"added twice, run", 2, 0, true},
      {"added three times, run", 3, 0, true},
      {"added and listed twice, run", 1, 2, true},
      {"added twice, never run", 2, 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const unsigned long before = count();
    KyrExplicitCheckOperator* op = KyrCreateExplicitCheckOperator(nullptr, nullptr);
    for (int i = 0; i < row.added; ++i) op->AddObject(face);
    KyrListPtrKyrIOrxObject listed;
    for (int i = 0; i < row.listed; ++i) listed.Append(face);
    op->SetListOfObjects(listed);
    EXPECT_EQ(count(), before + row.added + row.listed);
    op->AddAnomaly(4);
    op->SetParameter(4, 21, kSliver);
    if (row.run) {
      op->Run();
      EXPECT_EQ(count(), before + 1);
      op->Run();
      EXPECT_EQ(Reports(*op).size(), 2u);
    }
    op->Release();
    EXPECT_EQ(count(), before);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrExplicitCheckOperatorTest, Inputs_DuplicatesFactoryRunsAndSharedSelections) {
  KyrVqEdge* shortEdge = MakeFaceWithShortEdge();
  KyrExplicitCheckOperator& op = Check();
  op.AddObject(face_->GetInterface());  // the same object twice is checked once
  op.AddAnomaly(4);
  op.SetParameter(4, 21, kSliver);
  op.Run();
  EXPECT_EQ(Reports(op).size(), 1u);
  op.Run();  // reports accumulate
  int errors = -1, warnings = -1;
  op.GetNbAnomalies(errors, warnings);
  EXPECT_EQ(warnings, 2);

  // Objects given as a list define no factory: the run does nothing.
  KyrExplicitCheckOperator* listed = KyrCreateExplicitCheckOperator(nullptr, nullptr);
  KyrListPtrKyrIOrxObject objects;
  objects.Append(shortEdge->GetInterface());
  objects.Append(nullptr);
  listed->SetListOfObjects(objects);
  listed->AddAnomaly(4);
  EXPECT_EQ(listed->Run(), 0);
  EXPECT_TRUE(Reports(*listed).empty());
  listed->Release();

  // No object at all: nothing, and anomaly 0 is not even selected.
  KyrExplicitCheckOperator* empty = KyrCreateExplicitCheckOperator(&factory_, nullptr);
  EXPECT_EQ(empty->Run(), 0);
  EXPECT_EQ(empty->GetSelection()->GetNbSelectedAnomalies(), 0);
  empty->InterpretSelectedAnomalies();
  EXPECT_NE(empty->GetSelection()->LocateAnomaly(0), nullptr);
  empty->Release();

  // A shared selection: its anomalies are taken, those already selected are left out.
  auto* set = new KyrExplicitCheck_SetOfAnomalies;
  set->AddAnomaly(4);
  set->AddAnomaly(29);
  set->SetParameter(4, 21, 3.0);
  KyrExplicitCheckOperator& shared = Check();
  shared.AddAnomaly(29);
  shared.SetExplicitCheck_SetOfAnomalies(set);
  EXPECT_EQ(set->LocateAnomaly(4)->GetRefCount(), 2);
  EXPECT_EQ(set->LocateAnomaly(29)->GetRefCount(), 1);
  set->Release();
  shared.Run();
  EXPECT_EQ(Reports(shared).size(), 5u);  // every edge of the face is shorter than 3
  EXPECT_TRUE(NoOwedMemberMet());
}

// A volume check with a box option runs beside the check-up anomalies: the cube with a broken
// vertex link is incomplete, and its box has sides of 1, below the MinDimBB asked.
TEST_F(KyrExplicitCheckOperatorTest, VolumeBoxOption_RunsBesideTheCheckUpAnomalies) {
  brep_.MakeClosedCube();
  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrCheckTestDamage::BreakStartOf(edge);
  KyrExplicitCheckOperator& op = Check();
  op.AddAnomaly(92);
  op.AddAnomaly(34);
  op.SetParameter(34, 33, static_cast<unsigned char>(1));
  op.SetParameter(34, 36, 1.5);
  int answer = -1;
  EXPECT_EQ(OwedMemberMetBy([&] { answer = op.Run(); }), "");
  EXPECT_NE(answer, -1);
  std::vector<std::string> names;
  for (const Seen& s : Reports(op)) names.push_back(s.name);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, std::vector<std::string>({"IsMadeOf.incomplete", "Lump.VolumeDegenerated"}));
}

TEST_F(KyrExplicitCheckOperatorTest, DumpOutput_CountsThenEachReportFramed) {
  MakeFaceWithShortEdge();
  KyrExplicitCheckOperator& op = Check();
  op.AddAnomaly(4);
  op.SetParameter(4, 21, kSliver);
  op.Run();
  KyrOrxOutput out;
  op.DumpOutput(out);
  const std::string& text = out.GetText();
  EXPECT_EQ(
      text.rfind(
          "Nb Anomalies (Error   Category)\t = 0\nNb Anomalies (Warning Category)\t = 1\n"
          "Nb Anomalies (All     Categories)\t = 1\n\t~~~~~~~~\t\n- Anomaly Severity\t : Warning\n",
          0),
      0u);
  EXPECT_NE(text.find("\t MinLength \t = \t "), std::string::npos);

  KyrOrxOutput dump;
  op.Dump(dump);
  EXPECT_NE(dump.GetText().find("- List Of Context Bodies = No Context Body\n"), std::string::npos);
  EXPECT_NE(
      dump.GetText().find("- List Of Selected Anomalies = \n~~~~~~~~~~\n\t\t* Type Of Anomaly \t= "
                          "Edge.LengthDegenerated\n"),
      std::string::npos);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrExplicitCheckOperatorTest, PublicCheck_ForwardsToItsOperator) {
  MakeFaceWithShortEdge();
  KyrExplicitCheck check(&factory_, nullptr);
  check.AddObject(face_->GetInterface());
  check.AddAnomaly(4);
  check.SetParameter(4, 21, 2.0);
  check.Run();
  int errors = -1, warnings = -1;
  check.GetNbAnomalies(errors, warnings);
  EXPECT_EQ(warnings, 5);
  KyrListPtrKyrPGMExplicitReport reports;
  check.GetListIfAnomalies(reports);
  EXPECT_EQ(reports.Size(), 5);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// Runs `anomaly` with the double parameters `doubles` (label, value) and `flags` on `object`;
// answers the reports.
std::vector<Seen> RunOne(KyrIOrxObject* object, int anomaly,
                         const std::vector<std::pair<int, double>>& doubles,
                         const std::vector<std::pair<int, int>>& flags = {}) {
  KyrExplicitCheckOperator* op = KyrCreateExplicitCheckOperator(nullptr, nullptr);
  op->AddObject(object);
  op->AddAnomaly(anomaly);
  for (auto [label, value] : doubles) op->SetParameter(anomaly, label, value);
  for (auto [label, value] : flags)
    op->SetParameter(anomaly, label, static_cast<unsigned char>(value));
  op->Run();
  std::vector<Seen> seen = Reports(*op);
  op->Release();
  return seen;
}

TEST_F(KyrExplicitCheckOperatorTest, GeometricChecks_ReportTheirNamesAndValues) {
  brep_.MakeClosedCube();
  KyrIOrxObject* body = brep_.Body()->GetInterface();
  const double R = factory_.GetTolerance().GetResolution();

  // A vertex whose macro point holds a point half a unit away from the others.
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(0, 0, 0));
  static_cast<KyrMacroPoint*>(corner->GetPoint())
      ->AddPoint(factory_.CreateCartesianPoint(KyrMathPoint(0.5, 0, 0)));
  std::vector<Seen> gap = RunOne(body, 2, {});
  ASSERT_EQ(gap.size(), 1u);
  EXPECT_EQ(gap[0].name, "Vertex.GapXYZ");
  EXPECT_EQ(gap[0].objects, std::vector<const KyrIOrxObject*>({corner->GetInterface()}));
  ASSERT_EQ(gap[0].values.size(), 2u);
  EXPECT_NEAR(gap[0].values[0], 0.5, 1e-12);
  EXPECT_DOUBLE_EQ(gap[0].values[1], 100 * R);
  EXPECT_TRUE(RunOne(body, 2, {{23, 0.6}}).empty());

  // Every edge of the unit cube has its ends within a tolerance of 2, none within 0.5.
  std::vector<Seen> confused = RunOne(body, 58, {{23, 2.0}});
  ASSERT_EQ(confused.size(), 12u);
  EXPECT_EQ(confused[0].name, "Edge.ConfusedExtremities");
  EXPECT_EQ(confused[0].values, std::vector<double>({2.0, 1.0}));
  EXPECT_TRUE(RunOne(body, 58, {{23, 0.5}}).empty());
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrExplicitCheckOperatorTest, WireChecks_DomainLengthAndMultipleDomains) {
  KyrVqWire* wire = brep_.MakeWire();  // three unit edges
  KyrIOrxObject* body = brep_.Body()->GetInterface();
  std::vector<Seen> length = RunOne(body, 50, {{21, 4.0}});
  ASSERT_EQ(length.size(), 1u);
  EXPECT_EQ(length[0].name, "EdgeDomain.LengthDegenerated");
  EXPECT_EQ(length[0].objects, std::vector<const KyrIOrxObject*>({wire->GetInterface()}));
  ASSERT_EQ(length[0].values.size(), 3u);
  EXPECT_DOUBLE_EQ(length[0].values[0], 4.0);
  EXPECT_NEAR(length[0].values[2], 3.0, 1e-12);
  EXPECT_TRUE(RunOne(body, 50, {{21, 2.0}}).empty());
  EXPECT_TRUE(RunOne(body, 50, {{21, 4.0}}, {{19, 0}}).empty());  // wire domains left out

  EXPECT_TRUE(RunOne(body, 21, {}, {{7, 1}}).empty());  // one wire
  brep_.MakeWire();
  std::vector<Seen> multi = RunOne(body, 21, {}, {{7, 1}});
  ASSERT_EQ(multi.size(), 1u);
  EXPECT_EQ(multi[0].name, "Body.MultiDomains");
  EXPECT_EQ(multi[0].values, std::vector<double>({1.0, 0.0, 0.0}));
  EXPECT_TRUE(RunOne(body, 21, {}, {{6, 1}, {5, 1}}).empty());  // wires not asked
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

TEST_F(KyrExplicitCheckOperatorTest, BodyChecks_NonManifoldEdgesAndOverBoundedVertices) {
  brep_.MakeTwoCubes();
  KyrIOrxObject* body = brep_.Body()->GetInterface();
  // The four edges around the shared face bound three faces each.
  std::vector<Seen> nonManifold = RunOne(body, 19, {});
  ASSERT_EQ(nonManifold.size(), 4u);
  for (const Seen& s : nonManifold) {
    EXPECT_EQ(s.name, "Body.NonManifoldEdges");
    EXPECT_EQ(s.objects.front(), body);
    EXPECT_EQ(s.values, std::vector<double>({3.0}));
  }
  // The four corners of the shared face bound four edges; the eight others three.
  struct Row {
    int limit;
    size_t expected;
  };
  for (const Row& row : std::vector<Row>{{2, 12}, {3, 4}, {4, 0}}) {
    KyrExplicitCheckOperator* op = KyrCreateExplicitCheckOperator(nullptr, nullptr);
    op->AddObject(body);
    op->AddAnomaly(20);
    op->SetParameter(20, 10, static_cast<int32_t>(row.limit));
    op->Run();
    EXPECT_EQ(Reports(*op).size(), row.expected) << row.limit;
    op->Release();
  }
  EXPECT_TRUE(RunOne(body, 20, {}).empty());  // no limit set: not checked
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

TEST_F(KyrExplicitCheckOperatorTest, ShellOrientation_FacesRunningASharedEdgeTheSameWay) {
  struct Row {
    int reversed;  // the face (index of MakeUnitCube) put reversed in the shell, -1 for none
    size_t expected;
  };
  for (const Row& row : std::vector<Row>{{-1, 0}, {2, 4}}) {
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    const std::array<KyrVqFace*, 6> faces = brep.MakeUnitCube();
    KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
    for (int i = 0; i < 6; ++i) shell->AddCellImpl(faces[i], i == row.reversed ? -1 : 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    const std::vector<Seen> seen = RunOne(brep.Body()->GetInterface(), 80, {});
    ASSERT_EQ(seen.size(), row.expected) << row.reversed;
    for (const Seen& s : seen) {
      EXPECT_EQ(s.type, 80);
      EXPECT_EQ(s.name, "EulerOnAdjacentLoop.Disoriented");
      ASSERT_EQ(s.objects.size(), 3u);
      EXPECT_EQ(s.objects[0], shell->GetInterface());
      EXPECT_TRUE(s.objects[1] == faces[2]->GetInterface() ||
                  s.objects[2] == faces[2]->GetInterface());
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

TEST_F(KyrExplicitCheckOperatorTest, EdgeOrientation_AnEdgeRunningAgainstItsWire) {
  const KyrMathPoint corners[4] = {KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0),
                                   KyrMathPoint(1, 1, 0), KyrMathPoint(1, 1, 1)};
  for (short middle : {1, -1}) {
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    KyrVqWire* wire = brep.Body()->CreateWireInContainer();
    for (int i = 0; i < 3; ++i)
      wire->AddCellImpl(brep.Edge(corners[i], corners[i + 1]), i == 1 ? middle : 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    const std::vector<Seen> seen = RunOne(brep.Body()->GetInterface(), 120, {});
    if (middle == 1) {
      EXPECT_TRUE(seen.empty());
      continue;
    }
    ASSERT_EQ(seen.size(), 1u);  // the last edge follows the reversed one as it should
    EXPECT_EQ(seen[0].name, "EdgeDomain.InconsistentEdgeOrientation");
    EXPECT_EQ(seen[0].objects,
              std::vector<const KyrIOrxObject*>(
                  {wire->GetInterface(), brep.Edge(corners[1], corners[2])->GetInterface()}));
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// The square [0, 3]^2 of z = 0 with the clockwise hole of corners `hole`, made on a donor face of
// the same plane and completed.
KyrVqFace* FaceWithHole(KyrTestBrep& brep, const std::vector<std::pair<double, double>>& hole) {
  const KyrMathPoint origin(0, 0, 0);
  const KyrMathVector x(1, 0, 0), y(0, 1, 0);
  KyrVqFace* face = brep.MakeFace(origin, x, y, {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}});
  KyrVqFace* donor = brep.MakeFaceOnPlane(KyrTestBrep::PlaneOf(face), origin, x, y, {hole});
  KyrLoop* loop = brep.Body()->CreateLoop(-1);
  face->AddDomain(loop, -1);
  for (size_t i = 0; i < hole.size(); ++i) {
    const auto& c = hole[i];
    const auto& d = hole[(i + 1) % hole.size()];
    const KyrMathPoint a = origin + x * c.first + y * c.second;
    const KyrMathPoint b = origin + x * d.first + y * d.second;
    KyrVqEdge* edge = brep.Edge(a, b);
    face->AddBoundingCell(static_cast<KyrCell*>(edge->GetInterface()), brep.RunsFrom(a, b) ? 1 : -1,
                          loop, KyrTestBrep::PLineOf(edge, donor));
  }
  KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
  return face;
}

TEST_F(KyrExplicitCheckOperatorTest, LoopPositions_HolesOutsideOrCrossingTheOuterLoop) {
  struct Row {
    const char* name;
    std::vector<std::pair<double, double>> hole;  // clockwise
    std::vector<int> anomalies;
    std::vector<std::string> expected;
  };
  const std::vector<std::pair<double, double>> inside = {{1, 1}, {1, 2}, {2, 2}, {2, 1}};
  const std::vector<std::pair<double, double>> outside = {{5, 5}, {5, 6}, {6, 6}, {6, 5}};
  const std::vector<std::pair<double, double>> crossing = {{2, 1}, {2, 2}, {4, 2}, {4, 1}};
  const std::vector<Row> rows = {
      {"inside, both", inside, {8, 9}, {}},
      {"outside, position", outside, {8}, {"Face.InnerLoopOutsideOuterLoop"}},
      {"outside, intersection", outside, {9}, {}},
      {"crossing, intersection", crossing, {9}, {"Face.IntersectionBetweenLoops"}},
      {"crossing, both",
       crossing,
       {9, 8},
       {"Face.InnerLoopOutsideOuterLoop", "Face.IntersectionBetweenLoops"}},
  };
  for (const Row& row : rows) {
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    KyrVqFace* face = FaceWithHole(brep, row.hole);
    KyrExplicitCheckOperator* op = KyrCreateExplicitCheckOperator(nullptr, nullptr);
    op->AddObject(face->GetInterface());
    for (int a : row.anomalies) op->AddAnomaly(a);
    op->Run();
    std::vector<std::string> names;
    for (const Seen& s : Reports(*op)) {
      names.push_back(s.name);
      EXPECT_EQ(s.objects.front(), face->GetInterface()) << row.name;
    }
    EXPECT_EQ(names, row.expected) << row.name;
    op->Release();
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// The face of MakeFaceWithShortEdge and, in the body, the wire of MakeWire, which shares the
// face's edge from (0, 0, 0) to (1, 0, 0): listed together, that edge is linked to a listed face
// and to a listed wire body.
TEST_F(KyrExplicitCheckOperatorTest, DomainScope_KnotsPassWithBothFlagsOffWhereEdgeLengthDoesNot) {
  MakeFaceWithShortEdge();
  brep_.MakeWire();
  // The shared edge also carries a spline whose knots lie closer than the knots check's maximum:
  // the check shows that it is called on that edge by reporting them.
  const KyrMathPoint a(0, 0, 0), b(1, 0, 0);
  const bool forward = brep_.RunsFrom(a, b);
  ASSERT_TRUE(brep_.Edge(a, b)->GetCurve()->AddCurve(
      KyrTestWavyCubic(factory_, forward ? a : b, forward ? b : a, KyrMathVector(0, 0, 1))));
  auto run = [&](int anomaly, const std::vector<std::pair<int, double>>& doubles) {
    KyrExplicitCheckOperator* op = KyrCreateExplicitCheckOperator(nullptr, nullptr);
    op->AddObject(face_->GetInterface());
    op->AddObject(brep_.Body()->GetInterface());
    op->AddAnomaly(anomaly);
    for (auto [label, value] : doubles) op->SetParameter(anomaly, label, value);
    op->SetParameter(anomaly, 19, static_cast<unsigned char>(0));
    op->SetParameter(anomaly, 20, static_cast<unsigned char>(0));
    std::string owed = OwedMemberMetBy([&] { op->Run(); });
    const size_t reports = Reports(*op).size();
    op->Release();
    return std::make_pair(owed, reports);
  };
  EXPECT_EQ(run(4, {{21, 5.0}}), std::make_pair(std::string(), size_t{0}));
  const auto knots = run(15, {{4, 1.0}});
  EXPECT_EQ(knots.first, "");
  EXPECT_EQ(knots.second, 4u) << "the four gaps of 0.25 between its five knots";
}

TEST_F(KyrExplicitCheckOperatorTest, SetOfBodies_OnlyBodiesOfTheSelectedDimensionAreChecked) {
  // Two wire bodies of the same wire: the wire check finds them on one another; the skin check
  // has no skin body to look at.
  brep_.MakeWire();
  KyrTestBrep twin(factory_);
  twin.MakeWire();
  auto run = [&](int anomaly) {
    KyrExplicitCheckOperator* op = KyrCreateExplicitCheckOperator(nullptr, nullptr);
    op->AddObject(brep_.Body()->GetInterface());
    op->AddObject(twin.Body()->GetInterface());
    op->AddAnomaly(anomaly);
    ForgetOwedMembersMet();
    op->Run();
    EXPECT_TRUE(NoOwedMemberMet()) << anomaly;
    std::vector<Seen> seen = Reports(*op);
    op->Release();
    return seen;
  };
  EXPECT_TRUE(run(43).empty());
  const std::vector<Seen> wires = run(42);
  ASSERT_EQ(wires.size(), 1u);
  EXPECT_EQ(wires[0].name, "Body.EmbeddedWireBodies");
  EXPECT_EQ(wires[0].objects, std::vector<const KyrIOrxObject*>(
                                  {brep_.Body()->GetInterface(), twin.Body()->GetInterface()}));
  ASSERT_EQ(wires[0].values.size(), 2u);
  EXPECT_DOUBLE_EQ(wires[0].values[1], 2.0);
}

}  // namespace

namespace {

TEST_F(KyrExplicitCheckOperatorTest, Factory_IsTheFirstObjectsAndTheConfigurationIsHeld) {
  KyrGeoFactory other;
  KyrTestBrep second(other);
  second.MakeClosedCube();
  brep_.MakeClosedCube();
  KyrExplicitCheckOperator* op = KyrCreateExplicitCheckOperator(nullptr, nullptr);
  op->AddObject(second.Body()->GetInterface());
  op->AddObject(brep_.Body()->GetInterface());
  EXPECT_EQ(op->GetFactory(), &other);
  EXPECT_NE(op->GetSoftwareConfiguration(), nullptr);  // a default one made
  op->Release();

  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrExplicitCheckOperator* given = KyrCreateExplicitCheckOperator(&factory_, configuration);
  EXPECT_EQ(given->GetSoftwareConfiguration(), configuration);
  EXPECT_EQ(given->GetFactory(), &factory_);
  given->AddObject(second.Body()->GetInterface());
  EXPECT_EQ(given->GetFactory(), &factory_);  // an operator with a factory keeps it
  given->Release();
  configuration->Release();
}

}  // namespace

// The polynomial-form checks on the cube of lines and planes: one arc of degree 1 per edge, one
// patch of degree 1 per face, within the smallest limits the checks take: nothing reported.
TEST_F(KyrExplicitCheckOperatorTest, PolynomialForms_OfLinesAndPlanesStayWithinTheSmallestLimits) {
  brep_.MakeClosedCube();
  KyrExplicitCheckOperator& op = Check();
  op.AddAnomaly(13);
  op.SetParameter(13, 1, static_cast<int32_t>(1));
  op.AddAnomaly(14);
  op.SetParameter(14, 2, static_cast<int32_t>(1));
  op.AddAnomaly(16);
  op.SetParameter(16, 11, static_cast<int32_t>(1));
  op.SetParameter(16, 12, static_cast<int32_t>(1));
  op.AddAnomaly(17);
  op.SetParameter(17, 2, static_cast<int32_t>(1));
  op.SetParameter(17, 8, static_cast<unsigned char>(1));
  op.Run();
  EXPECT_TRUE(Reports(op).empty());
  EXPECT_TRUE(NoOwedMemberMet());
}
