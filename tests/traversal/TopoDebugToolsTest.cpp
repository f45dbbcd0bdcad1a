// Removal of the deletion and keep items of a journal, nested journals included.

#include <gtest/gtest.h>

#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"
#include "TopoDebugTools.h"

namespace {

TEST(TopoDebugTools, RemoveDeleteAndKeepItems_OthersStayInOrder) {
  KyrGeoFactory factory;
  KyrListPtrKyrIOrxObject objects;
  for (int i = 0; i < 3; ++i)
    objects.Append(factory.CreateCartesianPoint(KyrMathPoint(i, 0, 0))->GetInterface());
  KyrListPtrKyrIOrxObject first;
  first.Append(objects[1]);
  KyrListPtrKyrIOrxObject second;
  second.Append(objects[2]);
  KyrOrxJournalList journal;
  journal.ReportDeletion(first);
  journal.ReportUnspecModify(first, second);
  journal.ReportKeeping(objects[3]);
  auto* nested = new KyrOrxJournalList();
  nested->ReportKeeping(objects[2]);
  nested->ReportCreation(first, objects[3]);
  nested->ReportDeletion(second);
  journal.InsertJournal(nested);
  journal.ReportCreation(second, objects[1]);

  TopoDebugTools::RemoveDeleteAndKeepItems(&journal);

  std::vector<int> types;
  for (KyrOrxJournal* e = journal.Next(); e; e = journal.Next(e)) types.push_back(e->GetType());
  EXPECT_EQ(types, (std::vector<int>{23, KyrOrxJournal::List, 21}));
  ASSERT_EQ(nested->GetNumberOfChildren(), 1);
  EXPECT_EQ(nested->Next()->GetType(), 21);

  KyrOrxnullHooks::Reset();
  TopoDebugTools::RemoveDeleteAndKeepItems(nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

}  // namespace
