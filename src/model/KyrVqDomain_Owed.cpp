// Members of the model domain that its callers need and whose work is not written yet.

#include "KyrNotYetBuilt.h"
#include "KyrVqDomain.h"

void KyrVqDomain::DumpTree(const char*, int) { KYR_NOT_YET_BUILT("KyrVqDomain::DumpTree"); }
