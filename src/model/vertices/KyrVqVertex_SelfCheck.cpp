// The self-check members of the vertex: its check-up runs the model's check-up rules on it.

#include "KyrVqCheckRules.h"
#include "KyrVqVertex.h"

int KyrVqVertex::CheckUp(KyrVq_CHECKUP& report) { return KyrVqCheckRules::CheckUp(*this, report); }

