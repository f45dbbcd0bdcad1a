// The self-check members of the lump: its check-up runs the model's check-up rules on it and on
// everything below it; its inventory lists the cells it uses.

#include "KyrVqCheckRules.h"
#include "KyrVqInventoryLine.h"
#include "KyrVqLump.h"

int KyrVqLump::CheckUp(KyrVq_CHECKUP& report) { return KyrVqCheckRules::CheckUp(*this, report); }

void KyrVqLump::Inventory(int level, const char* text) { KyrVqDomainInventory(*this, level, text); }
