// The set-up of a cell made by a body: the new cell enters the body's upward context.

#include "KyrOrxnull.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"

void KyrVqCell::Set(KyrVqBody* body) {
  if (!body) {
    KyrOrxnull();
    return;
  }
  if (KyrVqBody* context = body->GetUpwardLinksBody())
    EnsureInverseCache(context, "PropagateActivateWith", 1);
}
