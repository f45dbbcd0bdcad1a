// The cells a journal names declared as inputs of an operator by the debug tools.

#include <gtest/gtest.h>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOperator.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopCheckJournalData.h"
#include "KyrTopData.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "TopoDebugTools.h"

namespace {

// Every face, edge and vertex named on either side of the items, once, goes to the inputs of
// the no-copy mode; other objects are left out; a missing operator or journal is reported.
TEST(TopoDebugToolsJournalInputs, AddJournalContents_CellsOfBothSidesOnce) {
  ForgetOwedMembersMet();
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  auto* configuration = new KyrSoftwareConfiguration();
  KyrOrxJournalList caller(configuration);
  auto* op = new KyrTestOperator(&factory, KyrTopData(configuration, &caller));

  KyrIOrxObject* face0 = cube.faces[0]->GetInterface();
  KyrIOrxObject* face1 = cube.faces[1]->GetInterface();
  KyrIOrxObject* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))->GetInterface();
  KyrIOrxObject* point = factory.CreateCartesianPoint(KyrMathPoint(0, 0, 0))->GetInterface();
  KyrOrxJournalList journal(configuration);
  KyrListPtrKyrIOrxObject firsts, lasts;
  firsts.Append(face0);
  firsts.Append(point);
  lasts.Append(face1);
  journal.ReportUnspecModify(firsts, lasts);
  auto* nested = new KyrOrxJournalList(configuration);
  nested->ReportKeeping(face1);
  nested->ReportCreation(KyrListPtrKyrIOrxObject(), edge);
  journal.InsertJournal(nested);

  TopoDebugTools::AddJournalContentsAsInputObjects(op, &journal);
  KyrTopCheckJournalData* record = op->GetTopCheckJournalData(false);
  ASSERT_NE(record, nullptr);
  const KyrListPtrKyrIOrxObject& inputs = record->noCopyModeInputObjects;
  EXPECT_EQ(inputs.Size(), 3);
  for (KyrIOrxObject* cell : {face0, face1, edge}) EXPECT_NE(inputs.Locate(cell), 0);
  EXPECT_EQ(inputs.Locate(point), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);

  TopoDebugTools::AddJournalContentsAsInputObjects(nullptr, &journal);
  TopoDebugTools::AddJournalContentsAsInputObjects(op, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  EXPECT_TRUE(NoOwedMemberMet());
  op->Release();
  configuration->Release();
}

}  // namespace
