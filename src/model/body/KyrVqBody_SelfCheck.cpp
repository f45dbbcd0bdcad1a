// The self-check members of the body: its check-up runs the model's check-up rules on it, its
// domains and everything below them.

#include "KyrVqCheckRules.h"
#include "KyrVqBody.h"

int KyrVqBody::CheckUp(KyrVq_CHECKUP& report) { return KyrVqCheckRules::CheckUp(*this, report); }

