#include "KyrAssociation.h"
#include "KyrSimplifyManager.h"

unsigned char KyrTransfoSimplify::IsInvariant(KyrAssociation* association) {
  if (association == nullptr) return 0;
  return association->GetInvariance() != 0 ? 1 : 0;
}
