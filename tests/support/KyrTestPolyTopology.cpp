/*
 * Binds a plain KyrTopology tie at construction and answers type questions with the same code that
 * GetVolatileType returns.
 */
#include "KyrTestPolyTopology.h"

#include "KyrOrxTie.h"
#include "KyrTopology.h"

KyrGMPolyTopology::KyrGMPolyTopology(KyrOrxContainer* container) : KyrOrxTopologyImpl(container) {
  BindTie(new KyrOrxTie<KyrTopology>(this));
}

KyrGMPolyTopology* KyrGMPolyTopology::CastToKyrGMPolyTopology() const {
  return const_cast<KyrGMPolyTopology*>(this);
}

int KyrGMPolyTopology::IsATypeOf(unsigned int code) const {
  return IsTypeCodeOf(0x8000002, code);
}
