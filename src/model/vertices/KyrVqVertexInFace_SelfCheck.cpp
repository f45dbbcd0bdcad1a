// The self-check members of the vertex in face: its check-up runs the model's check-up rules on it and on
// everything below it; its inventory lists the cells it uses.

#include "KyrVqCheckRules.h"
#include "KyrVqInventoryLine.h"
#include "KyrVqVertexInFace.h"

int KyrVqVertexInFace::CheckUp(KyrVq_CHECKUP& report) { return KyrVqCheckRules::CheckUp(*this, report); }

void KyrVqVertexInFace::Inventory(int level, const char* text) { KyrVqDomainInventory(*this, level, text); }
