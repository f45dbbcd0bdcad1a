// The intersection traces of the boolean's steps: without the dumper of their debug switch (or
// without cuttings to trace) nothing is built, saved or removed; with it, the model cells of the
// intersection edges and vertices become a named trace body, saved into a model dump and then
// removed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxChainRecord.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertex.h"
#include "KyrTestBrep.h"
#include "KyrTestModelDump.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrUnicodeString.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVq_NOrx.h"
#include "SubdTracesInNOrx.h"

namespace {

TEST(SubdTracesInNOrxTest, WithoutDumperOrCuttings_NothingHappens) {
  KyrTestModelDump::ScopedDirectory directory;
  ASSERT_FALSE(directory.Path().empty());
  KyrTestModelDump::ScopedSetting setting(
      KyrTestModelDump::SettingFor(directory.Path(), {"SubdTraces"}).c_str());
  KyrVq_NOrx* dumper = KyrVq_NOrx::GetDebug("SubdTraces");
  ASSERT_NE(dumper, nullptr);
  KyrSubdArrayOccurenceP occurrences;
  KyrListPtrKyrIOrxObject objects;
  ForgetOwedMembersMet();
  SubdTracesBuildWireTrace(nullptr, &objects, &occurrences, "IntersectTopology", 0, 1);
  SubdTracesBuildWireTrace(dumper, &objects, nullptr, "IntersectTopology", 0, 1);
  SubdTracesStreamWireTraces(nullptr, &objects);
  EXPECT_EQ(objects.Size(), 0);
  EXPECT_TRUE(KyrTestModelDump::FilesIn(directory.Path()).empty());
  EXPECT_TRUE(NoOwedMemberMet());

  // Without the engine's factory (none is set here): the internal error, no body, even for an
  // empty list.
  EXPECT_THROW(SubdTracesBuildWireTrace(dumper, &objects, &occurrences, "IntersectTopology", 0, 1),
               KyrSubdInternalError);
  EXPECT_EQ(objects.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Intersection edges and vertices of a cube's model cells, made for the test and taken back.
class SubdTracesInNOrxCellsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::SetFactory(&factory_);
    brep_.MakeClosedCube();
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    for (KyrSubdOccurence* occurrence : made_) {
      if (KyrVqCell* cell = occurrence->GetClass()) cell->RemoveUpwardLink(occurrence);
      if (auto* edge = dynamic_cast<KyrSubdEdge*>(occurrence)) edge->SetClass(nullptr);
      if (auto* vertex = dynamic_cast<KyrSubdVertex*>(occurrence)) vertex->SetClass(nullptr);
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    }
    ::SetFactory(nullptr);
  }
  KyrSubdOccurence* IntersectionEdgeOf(KyrVqEdge* edge) {
    auto* ie = new KyrSubdIntersectionEdge();
    made_.push_back(ie);
    edge->LinkOccurence(ie);
    return ie;
  }
  KyrSubdOccurence* IntersectionVertexOf(KyrVqVertex* vertex) {
    auto* iv = new KyrSubdIntersectionVertex();
    made_.push_back(iv);
    vertex->LinkOccurence(iv);
    return iv;
  }
  // The cells of the domains of `trace`, per domain.
  static std::vector<std::vector<KyrVqCell*>> CellsOf(KyrBody* trace) {
    std::vector<std::vector<KyrVqCell*>> cells;
    for (int d = 1; d <= trace->GetNbDomains(); ++d) {
      KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(trace->GetDomain(d));
      cells.emplace_back();
      for (int c = 1; domain && c <= domain->GetNbCellUses(); ++c)
        cells.back().push_back(domain->GetCellImpl(c));
    }
    return cells;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::vector<KyrSubdOccurence*> made_;
};

// Each live intersection edge or vertex of the array from the start index on gives the trace
// body a domain of its model cell (an edge twice met gives two domains), or of the cell's copy
// when cloned (one copy per cell); a step with nothing to trace gives an empty trace body; the
// stream saves the traces into one dump and removes them.
TEST_F(SubdTracesInNOrxCellsTest, EntriesBecomeDomainsOfTheTraceBody) {
  KyrTestModelDump::ScopedDirectory directory;
  KyrTestModelDump::ScopedSetting setting(
      KyrTestModelDump::SettingFor(directory.Path(), {"SubdTraces"}).c_str());
  KyrVq_NOrx* dumper = KyrVq_NOrx::GetDebug("SubdTraces");
  ASSERT_NE(dumper, nullptr);
  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqVertex* vertex = brep_.Vertex(KyrMathPoint(1, 1, 1));
  ASSERT_TRUE(edge && vertex);
  KyrSubdArrayOccurenceP occurrences;
  occurrences.Add(IntersectionVertexOf(brep_.Vertex(KyrMathPoint(0, 1, 1))));  // before start
  occurrences.Add(IntersectionEdgeOf(edge));
  occurrences.Add(IntersectionEdgeOf(edge));
  occurrences.Add(IntersectionVertexOf(vertex));
  const int bodies = KyrTestBodiesIn(factory_);
  KyrListPtrKyrIOrxObject objects;
  for (int clone : {0, 1}) {
    SCOPED_TRACE(clone);
    SubdTracesBuildWireTrace(dumper, &objects, &occurrences, "HomogenizeCuttings", 1, clone);
    ASSERT_EQ(objects.Size(), clone + 1);
    auto* trace = dynamic_cast<KyrBody*>(objects[objects.Size()]);
    ASSERT_NE(trace, nullptr);
    const auto cells = CellsOf(trace);
    ASSERT_EQ(cells.size(), 3u) << "one domain per entry from the start index on";
    for (const auto& domain : cells) ASSERT_EQ(domain.size(), 1u);
    EXPECT_EQ(cells[0][0], cells[1][0]) << "an edge met twice is copied once";
    ASSERT_TRUE(cells[0][0]->CastToEdge());
    ASSERT_TRUE(cells[2][0]->CastToVertex());
    KyrUnicodeString named;
    KyrBodyGetName(trace, named);
    EXPECT_EQ(named, KyrUnicodeString("HomogenizeCuttings")) << "named after the step";
    EXPECT_EQ(cells[0][0] == edge, clone == 0);
    EXPECT_EQ(cells[2][0] == vertex, clone == 0);
  }
  // The small bodies are gone: only the two trace bodies were added.
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies + 2);
  // From the end of the array: the step still gets its trace body, empty.
  SubdTracesBuildWireTrace(dumper, &objects, &occurrences, "ReportAndMissing",
                           occurrences.GetCount(), 1);
  ASSERT_EQ(objects.Size(), 3);
  auto* empty = dynamic_cast<KyrBody*>(objects[3]);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->GetNbDomains(), 0);
  SubdTracesStreamWireTraces(dumper, &objects);
  EXPECT_EQ(objects.Size(), 0);
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies);
  EXPECT_EQ(KyrTestModelDump::FilesIn(directory.Path()).size(), 1u);
  EXPECT_TRUE(NoOwedMemberMet());
}

// An entry that is no intersection edge or vertex and no confused face (here an edge of the
// cube's own faces), or a null entry, is the engine's internal error, and no trace is appended.
TEST_F(SubdTracesInNOrxCellsTest, OtherEntries_InternalError) {
  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  ASSERT_NE(edge, nullptr);
  KyrSubdArrayMemEdgeP& engine = edge->GetSubdEdges();
  ASSERT_GE(engine.GetCount(), 1);
  KyrSubdArrayOccurenceP other;
  other.Add(engine[0]);
  KyrSubdArrayOccurenceP null;
  null.Add(nullptr);
  for (KyrSubdArrayOccurenceP* occurrences : {&other, &null}) {
    KyrListPtrKyrIOrxObject objects;
    EXPECT_THROW(SubdTracesBuildWire(&objects, occurrences, "IntersectTopology", 0, 0),
                 KyrSubdInternalError);
    EXPECT_EQ(objects.Size(), 0);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
