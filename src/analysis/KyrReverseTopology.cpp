/*
 * Keeps one counted reference on a body while the transaction holds it: construction and copying
 * take the reference, assignment swaps it for the other body's, and Clean or the destructor gives
 * it back.
 */
#include "KyrReverseTopology.h"

#include "KyrBody.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrVqBody.h"

KyrReverseTopology* KyrReverseTopology::Create(KyrBody* body) {
  return new KyrReverseTopology(body);
}

KyrReverseTopology::KyrReverseTopology(KyrBody* body) : KyrOrxTransaction(kKind, body) {
  KyrVqBody* vqBody = body ? KyrOrxTopologyImpl::GetControlledVqBody(body) : nullptr;
  if (!vqBody || vqBody->HasStateBits(KyrOrxObject::kBeingRemoved)) KyrOrxnull();
  body_ = body;
  if (body_) body_->AddRef();
}

// The copy takes its own reference, so that each copy's Clean or destruction releases only
// what it holds.
KyrReverseTopology::KyrReverseTopology(const KyrReverseTopology& other)
    : KyrOrxTransaction(other), body_(other.body_) {
  if (body_) body_->AddRef();
}

KyrReverseTopology& KyrReverseTopology::operator=(const KyrReverseTopology& other) {
  if (this == &other) return *this;
  KyrOrxTransaction::operator=(other);
  // The incoming body gains its reference before the old one is released, so when both objects
  // hold the same body its count cannot drop to zero in between.
  if (other.body_) other.body_->AddRef();
  if (body_) body_->Release();
  body_ = other.body_;
  return *this;
}

KyrReverseTopology::~KyrReverseTopology() {
  if (body_) body_->Release();
}

void KyrReverseTopology::Clean() {
  if (IsInUse()) return;
  if (body_) body_->Release();
  // Cleared so that the destructor does not release the same reference again.
  body_ = nullptr;
  KyrOrxTransaction::Clean();
}
