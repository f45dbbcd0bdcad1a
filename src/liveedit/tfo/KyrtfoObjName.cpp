#include "KyrtfoObjName.h"

#include <cstring>
#include <string>

#include "KyrOrxOutput.h"
#include "KyrtfoAlgoElt.h"
#include "KyrtfoChainMaster.h"

short KyrtfoObjName::GetNbDigitsForPositiveNumber(int n) {
  if (n < 0 || n > 99999999) return 0;
  short digits = 1;
  for (int v = n; v >= 10; v /= 10) ++digits;
  return digits;
}

// The owners' prefix is built from the nearest owner outwards, each owner's number in front,
// while the whole stays shorter than the total width; an owner whose number has no digits
// drops the prefix, and an owner that no longer fits ends it.
KyrOrxOutput& operator<<(KyrOrxOutput& out, const KyrtfoObjName& name) {
  const KyrtfoAlgoElt* element = name.element_;
  if (!element) {
    for (int i = 0; i < name.width_; ++i) out << (i == name.width_ / 2 ? '0' : ' ');
    return out;
  }
  const KyrtfoChainMaster* master = element->GetAdmin();
  if (!master) {
    const std::string rule(48, '=');
    out << rule << "\n" << "WARNING !!! NO ADMINISTRATOR FOR iObj._ObjToDump" << "\n"
        << rule << "\n";
    return out;
  }
  const int nameLength = static_cast<int>(std::strlen(master->GetClassName())) + 1;
  const int total = name.widthIncludesName_ ? name.width_ : name.width_ + nameLength;
  const bool nameWritten = nameLength <= total;
  if (nameWritten) out << master->GetClassName() << "#";
  std::string prefix;
  if (name.withOwners_) {
    for (const KyrtfoAlgoElt* owner = master->GetOwningElt(); owner;
         owner = owner->GetAdmin() ? owner->GetAdmin()->GetOwningElt() : nullptr) {
      if (KyrtfoObjName::GetNbDigitsForPositiveNumber(owner->GetNum()) == 0) {
        prefix.clear();
        break;
      }
      std::string next = std::to_string(owner->GetNum()) + "." + prefix;
      if (static_cast<int>(next.size()) >= total) break;
      prefix = next;
    }
    out << prefix;
  }
  const int prefixLength = static_cast<int>(prefix.size());
  const short digits = KyrtfoObjName::GetNbDigitsForPositiveNumber(element->GetNum());
  if (nameWritten && digits > 0) {
    out << element->GetNum();
    for (int i = total - nameLength - prefixLength - digits; i > 0; --i) out << ' ';
  } else {
    for (int i = total - nameLength - prefixLength; i > 0; --i) out << '?';
  }
  return out;
}
