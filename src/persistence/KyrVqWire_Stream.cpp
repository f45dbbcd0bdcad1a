// The wire's record is the edge domain's.

#include "KyrOrxStream.h"
#include "KyrVqWire.h"

void KyrVqWire::Stream(KyrOrxStream& stream) const { KyrVqEdgeDomain::Stream(stream); }

void KyrVqWire::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) {
  KyrVqEdgeDomain::UnStream(stream, linked);
}
