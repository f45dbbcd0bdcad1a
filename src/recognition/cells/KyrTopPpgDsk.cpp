#include "KyrTopPpgDsk.h"

#include "KyrTopRecContainer.h"
#include "KyrTopRecEdg.h"
#include "KyrTopRecFac.h"
#include "KyrTopRecSki.h"

KYR_DEFINE_POOL(KyrTopPpgDsk, kyrorxPoolTEMP, 8)

KyrTopPpgDsk::KyrTopPpgDsk(KyrTopRecContainer* container, KyrTopRecFac* seed)
    : KyrTopPpgFac(container, seed) {}

// A candidate joins when some edge of the expanded face, over all its loops, leads to it and is
// smooth; a fillet face that is not cylindrical stays out.
bool KyrTopPpgDsk::Accept(KyrTopRecFac* face, KyrTopRecFac* candidate) {
  if (candidate->IsFillet() && !candidate->IsCylindrical()) return false;
  KyrListPtrOf<KyrTopRecEdg> edges;
  face->GetEdges(edges, 0);
  for (KyrTopRecEdg* edge : edges)
    if (edge->GetOtherFace(face) == candidate && edge->IsSmooth()) return true;
  return false;
}

bool KyrTopPpgDsk::CreateSkin() {
  if (!done_ || skin_) RaiseInvalidInput();
  bool created = false;
  KyrTopRecSki* skin = container_->GetOrCreateSkin4(faces_, &created);
  if (!created) return false;
  skin_ = skin;
  return true;
}
