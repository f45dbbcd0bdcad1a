/*
 * Walks the border of a vertex in volume as a single step: the first Next after construction or
 * Reset hands out the vertex's interface, later ones null.
 */
#include "KyrVqVertexInVolumeBrdrIter.h"

#include "KyrCell.h"
#include "KyrOrxnull.h"
#include "KyrVqVertex.h"

KYR_DEFINE_POOL(KyrVqVertexInVolumeBrdrIter, kyrorxPoolTEMP, 3)

KyrVqVertexInVolumeBrdrIter::KyrVqVertexInVolumeBrdrIter(KyrVqVertexInVolume* domain,
                                                         KyrVqVertex* vertex)
    : domain_(domain), vertex_(vertex) {
  if (!domain_) KyrOrxnull();
}

KyrVqVertexInVolumeBrdrIter::~KyrVqVertexInVolumeBrdrIter() {
  domain_ = nullptr;
  vertex_ = nullptr;
}

KyrVqDomainBrdrIter* KyrVqVertexInVolumeBrdrIter::Clone() const {
  return new KyrVqVertexInVolumeBrdrIter(*this);
}

void KyrVqVertexInVolumeBrdrIter::Reset() { state_ = -1; }

KyrCell* KyrVqVertexInVolumeBrdrIter::Next(short*) {
  // With a null vertex_ the first step returns null too but moves to 2, so GetState tells it from
  // the end.
  if (state_ == -1) {
    state_ = 2;
    return vertex_ ? static_cast<KyrCell*>(vertex_->GetInterface()) : nullptr;
  }
  state_ = 3;
  return nullptr;
}
