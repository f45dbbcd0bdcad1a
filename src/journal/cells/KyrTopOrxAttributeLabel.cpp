/*
 * Builds the label table once, on the first call, and picks from it the labels set in a mask: mask
 * 257, for example, appends 1 and then 256.
 */
#include "KyrTopOrxAttributeLabel.h"

const KyrRawCollint& KyrTopOrxAttributeLabelTable::GetLabels() {
  static const KyrRawCollint labels = [] {
    KyrRawCollint table;
    table.Append(KyrTopOrxAttributeLabel_HiddenSeam);
    table.Append(KyrTopOrxAttributeLabel_OldImprint);
    table.Append(KyrTopOrxAttributeLabel_Imprint);
    return table;
  }();
  return labels;
}

void KyrTopOrxAttributeLabelTable::LabelsOfMask(int mask, KyrRawCollint& labels) {
  const KyrRawCollint& table = GetLabels();
  for (int i = 1; i <= table.Size(); ++i)
    if (mask & table[i]) labels.Append(table[i]);
}
