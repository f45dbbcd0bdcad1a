/*
 * Walks the border of a point domain in a single step, with state_ alone deciding whether the
 * vertex is still to come.
 */
#include "KyrVqVertexInFaceBrdrIter.h"

#include "KyrCell.h"
#include "KyrOrxnull.h"
#include "KyrVqVertex.h"

KYR_DEFINE_POOL(KyrVqVertexInFaceBrdrIter, kyrorxPoolTEMP, 3)

KyrVqVertexInFaceBrdrIter::KyrVqVertexInFaceBrdrIter(KyrVqVertexInFace* domain, KyrVqVertex* vertex)
    : domain_(domain), vertex_(vertex) {
  if (!domain_) KyrOrxnull();
}

KyrVqVertexInFaceBrdrIter::~KyrVqVertexInFaceBrdrIter() {
  domain_ = nullptr;
  vertex_ = nullptr;
}

// The copy keeps state_, so a clone taken after the vertex was given yields null until Reset.
KyrVqDomainBrdrIter* KyrVqVertexInFaceBrdrIter::Clone() const {
  return new KyrVqVertexInFaceBrdrIter(*this);
}

void KyrVqVertexInFaceBrdrIter::Reset() { state_ = -1; }

KyrCell* KyrVqVertexInFaceBrdrIter::Next(short*) {
  // Without a vertex, two calls still take the state from -1 to 2 to 3, and both answer null.
  if (state_ == -1) {
    state_ = 2;
    return vertex_ ? static_cast<KyrCell*>(vertex_->GetInterface()) : nullptr;
  }
  state_ = 3;
  return nullptr;
}
