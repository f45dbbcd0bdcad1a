// The intersection traces of the boolean's steps: without the dumper of their debug switch (or
// without cuttings to trace) nothing is built, saved or removed; with it, the model cells of the
// occurrences become a named trace body, saved into a model dump and then removed.

#include <gtest/gtest.h>

#include <string>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdEdge.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModelDump.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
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

  // Without the engine's factory (none is set here): no body, even for an empty list.
  SubdTracesBuildWireTrace(dumper, &objects, &occurrences, "IntersectTopology", 0, 1);
  EXPECT_EQ(objects.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The engine edges of one model edge of a cube give one trace wire of that edge (itself, or a
// copy when cloned); a step with nothing to trace gives an empty trace body; the stream saves
// the traces into one dump and removes them.
TEST(SubdTracesInNOrxTest, EdgesOfTheOccurrencesBecomeTraceWires) {
  KyrTestModelDump::ScopedDirectory directory;
  KyrTestModelDump::ScopedSetting setting(
      KyrTestModelDump::SettingFor(directory.Path(), {"SubdTraces"}).c_str());
  KyrVq_NOrx* dumper = KyrVq_NOrx::GetDebug("SubdTraces");
  ASSERT_NE(dumper, nullptr);
  KyrGeoFactory factory;
  ::SetFactory(&factory);
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  ASSERT_NE(edge, nullptr);
  KyrSubdArrayOccurenceP occurrences;
  KyrSubdArrayMemEdgeP& engine = edge->GetSubdEdges();
  for (int i = 0; i < engine.GetCount(); ++i) occurrences.Add(engine[i]);
  ASSERT_GE(occurrences.GetCount(), 1);
  ForgetOwedMembersMet();
  const int bodies = KyrTestBodiesIn(factory);
  KyrListPtrKyrIOrxObject objects;
  for (int clone : {0, 1}) {
    SCOPED_TRACE(clone);
    SubdTracesBuildWireTrace(dumper, &objects, &occurrences, "HomogenizeCuttings", 0, clone);
    ASSERT_EQ(objects.Size(), clone + 1);
    auto* trace = dynamic_cast<KyrBody*>(objects[objects.Size()]);
    ASSERT_NE(trace, nullptr);
    ASSERT_EQ(trace->GetNbDomains(), 1) << "one wire for the model edge, however many occurrences";
    KyrVqDomain* wire = KyrOrxTopologyImpl::GetImplementVqDomain(trace->GetDomain(1));
    ASSERT_NE(wire, nullptr);
    ASSERT_EQ(wire->GetNbCellUses(), 1);
    if (clone == 0)
      EXPECT_EQ(wire->GetCellImpl(1), edge);
    else
      EXPECT_NE(wire->GetCellImpl(1), edge);
  }
  // From the end of the array: the step still gets its trace body, empty.
  SubdTracesBuildWireTrace(dumper, &objects, &occurrences, "ReportAndMissing",
                           occurrences.GetCount(), 1);
  ASSERT_EQ(objects.Size(), 3);
  auto* empty = dynamic_cast<KyrBody*>(objects[3]);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->GetNbDomains(), 0);
  // An empty array likewise.
  KyrSubdArrayOccurenceP none;
  SubdTracesBuildWireTrace(dumper, &objects, &none, "GlobalMissing", 0, 1);
  ASSERT_EQ(objects.Size(), 4);
  EXPECT_EQ(dynamic_cast<KyrBody*>(objects[4])->GetNbDomains(), 0);
  SubdTracesStreamWireTraces(dumper, &objects);
  EXPECT_EQ(objects.Size(), 0);
  EXPECT_EQ(KyrTestBodiesIn(factory), bodies);
  EXPECT_EQ(KyrTestModelDump::FilesIn(directory.Path()).size(), 1u);
  EXPECT_TRUE(NoOwedMemberMet());
  ::SetFactory(nullptr);
}

}  // namespace
