// The deletion items that the lay-down itself writes when its journal is finished: the cells of
// a duplicated wire body only, and only from the level of the shared-topology journal on. The
// engine may write deletion items of its own, the same at every level: the lay-down's own items
// are told from them by comparing the levels.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopLayDownWiresOnShellOrx.h"
#include "KyrVqBody.h"
#include "KyrVqWire.h"

namespace {

/// The number of objects named by the deletion items of a lay-down of the wire along three edges
/// of the unit cube (the fixture's MakeWire), at the level `level` of the shared-topology
/// journal (-1 for the newest); with `duplicated`, the wire also belongs to the shell body and
/// both bodies are frozen, so that the run duplicates the wire body.
int DeletionsOfARun(bool duplicated, int level) {
  ForgetOwedMembersMet();
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  if (level >= 0)
    configuration->SetOrxLevel("Orx_Versionning_LayDown_Journal_SharedTopology", level);
  int deletions = 0;
  {
    KyrGeoFactory factory;
    KyrOrxJournalList journal(configuration);
    KyrTopData data(configuration, &journal);
    KyrTestBrep shell(factory);
    KyrTestBrep wires(factory);
    shell.MakeClosedCube();
    KyrVqWire* wire = wires.MakeWire();
    if (duplicated) {
      static_cast<KyrBody*>(shell.Body()->GetInterface())
          ->AddDomainWithLocation(static_cast<KyrDomain*>(wire->GetInterface()), 3);
      shell.Body()->Completed(1, "Test", &data);
      wires.Body()->Completed(1, "Test", &data);
    }
    auto* op = static_cast<KyrTopLayDownWiresOnShellOrx*>(KyrCreateLayDownWiresOnShell(
        &factory, &data, nullptr, static_cast<KyrBody*>(wires.Body()->GetInterface()),
        static_cast<KyrBody*>(shell.Body()->GetInterface())));
    KyrOrxOutput::RedirectStandardToStrings(true);
    EXPECT_EQ(RunStopOf([&] { op->Run(); }), "");
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_EQ(op->GetProjectedWire(), nullptr);
    std::vector<KyrOrxJournalItem*> items;
    journal.CollectItems(items);
    for (KyrOrxJournalItem* item : items)
      if (item->GetType() == 26) deletions += item->GetFirstObjs().Size();
    op->Release();
    ::SetFactory(nullptr);
  }
  configuration->Release();
  return deletions;
}

// Without duplication the lay-down adds no deletion item at any level; with it, it adds the
// deletions of the duplicate's cells from the level of the shared-topology journal on only.
TEST(KyrTopLayDownWiresOnShellJournal, OwnDeletions_OnlyForADuplicateFromTheLevelOn) {
  const int below = KyrOrxVersionLevel_LayDown_Journal_SharedTopology - 1;
  EXPECT_EQ(DeletionsOfARun(false, -1), DeletionsOfARun(false, below));
  EXPECT_EQ(DeletionsOfARun(false, -1),
            DeletionsOfARun(false, KyrOrxVersionLevel_LayDown_Journal_SharedTopology));
  const int duplicatedBelow = DeletionsOfARun(true, below);
  EXPECT_GT(DeletionsOfARun(true, -1), duplicatedBelow);
  EXPECT_GT(DeletionsOfARun(true, KyrOrxVersionLevel_LayDown_Journal_SharedTopology),
            duplicatedBelow);
}

}  // namespace
