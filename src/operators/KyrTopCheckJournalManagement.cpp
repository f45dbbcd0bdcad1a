/*
 * Defines the journal-check switches as static members initialized from debug texts. Within this
 * file initialization runs from top to bottom, which the flags derived from a level rely on.
 */
#include "KyrTopCheckJournalManagement.h"

#include <cstdlib>

#include "KyrTrace.h"
#include "KyrVqSwitch.h"

namespace {
int DebugLevel(const char* name) {
  const char* text = KyrVqSwitch::DebugText(name);
  // atoi reports no failure: "3x" gives 3, while "on" gives 0, the same as an unset text.
  return text ? std::atoi(text) : 0;
}
}  // namespace

int KyrTopCheckJournalManagement::_KyrOrxJCRuleNameDimension =
    KyrVqSwitch::DebugTextPresent("KyrOrxJCRuleNameDimension");
int KyrTopCheckJournalManagement::_KyrOrxJCRuleOnlyExistingBorderCells =
    KyrVqSwitch::DebugTextPresent("KyrOrxJCRuleOnlyExistingBorderCells");
int KyrTopCheckJournalManagement::_KyrOrxJCRuleValidCellTypes =
    KyrVqSwitch::DebugTextPresent("KyrOrxJCRuleValidCellTypes");
int KyrTopCheckJournalManagement::_KyrOrxJCRuleVerifCellsInBody =
    KyrVqSwitch::DebugTextPresent("KyrOrxJCRuleVerifCellsInBody");
int KyrTopCheckJournalManagement::_KyrOrxJMDumpJournals =
    KyrVqSwitch::DebugTextPresent("KyrOrxJMDumpJournals");
// Set at run time during static initialization, so a static initializer in another source file may
// still read 0 here.
int KyrTopCheckJournalManagement::_KyrTopCheckJournalLevel = DebugLevel("KyrTopCheckJournal");
// The level is defined before the three flags derived from it, so it is read first.
int KyrTopCheckJournalManagement::_KyrTCJQelCompliantLevel = DebugLevel("KyrTCJQelCompliant");
// A level of 4 sets this flag and Compare; 3 sets this flag and ComparePerfo; 1, or 5 and above,
// sets this one alone. Zero and negative levels leave all three at 0.
int KyrTopCheckJournalManagement::_KyrTCJQelCompliant = _KyrTCJQelCompliantLevel >= 1 ? 1 : 0;
int KyrTopCheckJournalManagement::_KyrTCJQelCompliantCompare =
    (_KyrTCJQelCompliantLevel == 2 || _KyrTCJQelCompliantLevel == 4) ? 1 : 0;
int KyrTopCheckJournalManagement::_KyrTCJQelCompliantComparePerfo =
    _KyrTCJQelCompliantLevel == 3 ? 1 : 0;
int KyrTopCheckJournalManagement::_KyrTCJFullCheck =
    KyrVqSwitch::DebugTextPresent("KyrTCJFullCheck");
KyrTrace KyrTopCheckJournalManagement::_TopCheckDump("TopCheckDump",
                                                     "Dump KyrTopCheckJournal() traces",
                                                     KyrVqSwitch::DebugTextPresent("TopCheckDump"),
                                                     "V_OUT", 1024);
