/*
 * Collects the loops of a face by casting each located domain, passing over null entries and
 * domains that are not loops.
 */
#include "KyrLoopsOfFace.h"

#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"

std::vector<KyrVqLoop*> KyrLoopsOfFace(KyrVqCell* face) {
  std::vector<KyrVqLoop*> loops;
  const KyrVqLocatedDomains* domains = face->GetDomains();
  for (int i = 0; domains && i < domains->Size(); ++i)
    if (KyrVqLoop* loop = (*domains)[i] ? (*domains)[i]->CastToLoop() : nullptr)
      loops.push_back(loop);
  return loops;
}
