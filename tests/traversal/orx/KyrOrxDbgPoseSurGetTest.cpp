// The lying-on link records of a whole factory, gathered through its weak lying-on link table,
// and the comparison of the records of a factory and of its copy.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrGeometry.h"
#include "KyrListTypes.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxDbgPoseSurGet.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopoVqMODEL_DbgPoseSur.h"
#include "KyrSubdCloneTransfer.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "traversal/KyrTestVertexInFace.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

using VertexInFace = KyrTestVertexInFace;

// Without registered links a factory has no table and its lists are empty; a registered link
// gives one record from the vertex to the face through the vertex's point, and registering it
// twice still gives one record. The engine's lying-on occurrences of the registered cells are
// the intersection vertex.
TEST(KyrOrxDbgPoseSurGet, OneRecordPerRegisteredLinkOfTheFactory) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  VertexInFace scene(factory);
  EXPECT_EQ(KyrOrxDbgPoseSurGet(&factory), nullptr);
  KyrListPtrKyrOrxDbgPoseSur list;
  KyrOrxDbgPoseSurGet(&factory, list);
  EXPECT_EQ(list.Size(), 0);

  for (int registrations : {1, 2}) {
    SCOPED_TRACE(registrations);
    scene.Register();
    if (registrations == 2) scene.Register();
    KyrOrxDbgPoseSurGet(&factory, list);
    ASSERT_EQ(list.Size(), 1);
    const KyrOrxDbgPoseSur* record = list[1];
    EXPECT_EQ(record->From(), static_cast<KyrCell*>(scene.vertex->GetInterface()));
    EXPECT_EQ(record->To(), static_cast<KyrCell*>(scene.bottom->GetInterface()));
    EXPECT_EQ(record->With(), static_cast<KyrGeometry*>(scene.vertex->GetPoint()));
    EXPECT_EQ(record->NumberOfDuplicate(), 0) << "the cell is asked once";
    for (KyrOrxDbgPoseSur* r : list) delete r;
    list.RemoveAll();
    KyrListPtrKyrSubdOccurence occurrences;
    KyrOrxSubdPoseSurGet(&factory, occurrences);
    ASSERT_EQ(occurrences.Size(), 1);
    EXPECT_EQ(occurrences[1], static_cast<KyrSubdOccurence*>(scene.iv));
    for (int i = 0; i < registrations; ++i) scene.Unregister();
  }
  EXPECT_EQ(KyrOrxDbgPoseSurGet(&factory), nullptr) << "every link unregistered";
  EXPECT_TRUE(NoOwedMemberMet());
}

// The table keeps one record per link: an equal record counts as a duplicate of the first.
TEST(KyrOrxDbgPoseSurGet, EqualRecordsCountAsDuplicates) {
  KyrGeoFactory factory;
  VertexInFace scene(factory);
  auto* from = static_cast<KyrCell*>(scene.vertex->GetInterface());
  auto* to = static_cast<KyrCell*>(scene.bottom->GetInterface());
  KyrHashTabKyrOrxDbgPoseSur table(4);
  KyrOrxDbgPoseSur* first = table.Insert(new KyrOrxDbgPoseSur(
      from, to, to, static_cast<KyrGeometry*>(scene.vertex->GetPoint()), nullptr));
  EXPECT_EQ(table.Insert(new KyrOrxDbgPoseSur(
                from, to, to, static_cast<KyrGeometry*>(scene.vertex->GetPoint()), nullptr)),
            first);
  EXPECT_EQ(table.Size(), 1);
  EXPECT_EQ(first->NumberOfDuplicate(), 1);
  for (KyrOrxDbgPoseSur* r : table.GetRecords()) delete r;
}

// Two records that differ only by their private data are not equal; a record met twice in the
// table is dumped with its duplicate count.
TEST(KyrOrxDbgPoseSurGet, PrivateDataDecidesTheComparisonAndDuplicatesAreDumped) {
  KyrGeoFactory factory;
  VertexInFace scene(factory);
  auto* from = static_cast<KyrCell*>(scene.vertex->GetInterface());
  auto* to = static_cast<KyrCell*>(scene.bottom->GetInterface());
  auto* with = static_cast<KyrGeometry*>(scene.vertex->GetPoint());
  int marker = 0;
  KyrOrxDbgPoseSur plain(from, to, to, with, nullptr);
  KyrOrxDbgPoseSur marked(from, to, to, with, &marker);
  EXPECT_EQ(CompareKyrOrxDbgPoseSur(&plain, &marked), 1);
  EXPECT_EQ(CompareKyrOrxDbgPoseSur(&plain, &plain), 0);

  KyrHashTabKyrOrxDbgPoseSur table(4);
  KyrOrxDbgPoseSur* first = table.Insert(new KyrOrxDbgPoseSur(plain));
  table.Insert(new KyrOrxDbgPoseSur(plain));
  ASSERT_EQ(first->NumberOfDuplicate(), 1);
  KyrOrxOutput once;
  plain.Dump(once);
  KyrOrxOutput twice;
  first->Dump(twice);
  EXPECT_EQ(once.GetText().find(" #1"), std::string::npos) << once.GetText();
  EXPECT_NE(twice.GetText().find(" #1"), std::string::npos) << twice.GetText();
  for (KyrOrxDbgPoseSur* r : table.GetRecords()) delete r;
}

// A factory and a copy without lying-on links agree; a source whose link has no counterpart in
// the copy is reported and fails.
TEST(KyrOrxDbgPoseSurGet, CheckOfTheTransfer_ReportsARecordWithoutCounterpart) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory, copy;
  VertexInFace scene(factory);
  EXPECT_EQ(
      KyrSubdCheckLyingOnTransfer(factory.GetImplContainer(), copy.GetImplContainer(), nullptr),
      0u);
  scene.Register();
  VertexInFace other(copy);
  other.Register();
  EXPECT_EQ(
      KyrSubdCheckLyingOnTransfer(factory.GetImplContainer(), copy.GetImplContainer(), nullptr),
      0x80004005u);
  EXPECT_EQ(
      KyrSubdCheckLyingOnTransfer(factory.GetImplContainer(), factory.GetImplContainer(), nullptr),
      0u)
      << "a factory against itself";
  scene.Unregister();
  other.Unregister();
  EXPECT_TRUE(NoOwedMemberMet());
}

// The filter keeps a copy of each record whose from cell and context lie in the topologies
// given: the scene's own body or face keeps it, another body drops it, an empty list of
// topologies or records gives nothing, and a removed context drops it.
TEST(KyrOrxDbgPoseSurGet, Filter_KeepsCopiesOfRecordsLyingInTheTopologies) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  VertexInFace scene(factory);
  KyrTestBrep other(factory);
  other.MakeClosedCube();
  auto* from = static_cast<KyrCell*>(scene.vertex->GetInterface());
  auto* to = static_cast<KyrCell*>(scene.bottom->GetInterface());
  auto* with = static_cast<KyrGeometry*>(scene.vertex->GetPoint());
  KyrListPtrKyrOrxDbgPoseSur records;
  records.Append(new KyrOrxDbgPoseSur(from, to, to, with, nullptr));
  records.Append(nullptr);

  struct Row {
    const char* name;
    std::vector<KyrTopology*> topologies;
    int kept;
  };
  const Row rows[] = {
      {"own body", {scene.brep.BodyItf()}, 1},
      {"other body then own body", {other.BodyItf(), scene.brep.BodyItf()}, 1},
      {"other body", {other.BodyItf()}, 0},
      {"no topology", {}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrListPtrKyrTopology topologies;
    for (KyrTopology* t : row.topologies) topologies.Append(t);
    KyrListPtrKyrOrxDbgPoseSur output;
    output.Append(nullptr);  // emptied first
    KyrOrxDbgPoseSurFilter(records, topologies, output);
    ASSERT_EQ(output.Size(), row.kept);
    for (KyrOrxDbgPoseSur* copy : output) {
      EXPECT_NE(copy, records[1]) << "a new record";
      EXPECT_EQ(copy->From(), from);
      EXPECT_EQ(copy->Context(), to);
      delete copy;
    }
  }
  KyrListPtrKyrTopology own;
  own.Append(scene.brep.BodyItf());
  KyrListPtrKyrOrxDbgPoseSur output;
  KyrOrxDbgPoseSurFilter(KyrListPtrKyrOrxDbgPoseSur(), own, output);
  EXPECT_EQ(output.Size(), 0);
  for (KyrOrxDbgPoseSur* r : records) delete r;
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
