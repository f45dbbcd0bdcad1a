/*
 * Implements an iteration that is over before it starts: the volume and body are kept for the
 * getters and for clones, and no answer of Next depends on them.
 */
#include "KyrVqVolumeBnddIter.h"

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"

KyrVqVolumeBnddIter::KyrVqVolumeBnddIter(KyrCell* volume, KyrBody* body) : body_(body), volume_(volume) {
  if (!volume_) KyrOrxnull();
  if (!body_ || !KyrOrxTopologyImpl::GetImplementVqBody(body_)) KyrOrxnull();
}

void KyrVqVolumeBnddIter::Set(KyrCell* cell, KyrBody* body) {
  volume_ = cell;
  body_ = body;
}

KyrCell* KyrVqVolumeBnddIter::Next(short* side, KyrDomain** domain) {
  if (side) *side = 2;
  if (domain) *domain = nullptr;
  return nullptr;
}
