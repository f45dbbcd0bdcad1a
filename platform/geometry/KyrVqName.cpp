#include "KyrVqName.h"

#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"

void KyrVqName(KyrOrxOutput& out, const KyrOrxObject* object, int form) {
  if (!object) {
    out << "(null)";
    return;
  }
  out << object->IsA() << "_" << object->GetTag();
  if (form == KyrVqNameLong) out << " (" << static_cast<const void*>(object) << ")";
}
