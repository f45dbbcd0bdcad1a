// The record and the dump of the imprint cell attribute.

#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrTopImprintCellAttribute.h"
#include "KyrVqStartUpSwitches.h"

namespace {
// The value of `name` as read at load for the imprint cell attribute (its second row when the
// switch has two consumers).
int SwitchValue(const char* name) {
  const KyrVqStartUpSwitches::Row* row = KyrVqStartUpSwitches::Find(name, 1);
  if (!row) row = KyrVqStartUpSwitches::Find(name, 0);
  return row ? KyrVqStartUpSwitches::IntegerOf(*row) : 0;
}
}  // namespace

void KyrTopImprintCellAttribute::Stream(KyrOrxStream& stream) const {
  if (!stream.GetImpl()) KyrOrxnull();
  stream.WriteShort(kStreamVersion, "Version");
}

void KyrTopImprintCellAttribute::UnStream(KyrOrxStream& stream) {
  if (!stream.GetImpl()) KyrOrxnull();
  static KyrReadOnce<bool> oldVersionOnce;
  const bool oldVersion = oldVersionOnce.Get(
      [&] { return SwitchValue("KyrTopImprintCellAttributeUnStreamOldVersion") != 0; });
  if (oldVersion) return;
  short version = 0;
  stream.ReadShort(version, "iVersion");
}

void KyrTopImprintCellAttribute::Dump(KyrOrxOutput& out) const {
  static KyrReadOnce<bool> withAddressOnce;
  const bool withAddress =
      withAddressOnce.Get([&] { return SwitchValue("DumpAdresseImprintAttribute") != 0; });
  out << "\t **** Attribut Imprint ***** "
      << "\n";
  if (withAddress) out << " ADRESSE = " << static_cast<const void*>(this) << "\n";
  KyrOrxImprintAttribute::Dump(out);
  out << " **** ******** ******* ***** "
      << "\n";
}
