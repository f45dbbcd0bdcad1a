#pragma once

#include "KyrRawColl.h"

/// The labels of the cell attributes that the propagation through journals carries from input
/// cells to output cells; they are bit values, combined into masks (a mask is an int).
enum KyrTopOrxAttributeLabel : int {
  KyrTopOrxAttributeLabel_None = 0,
  KyrTopOrxAttributeLabel_HiddenSeam = 1,   ///< the seam attribute of a hidden seam cell
  KyrTopOrxAttributeLabel_OldImprint = 16,  ///< the platform's older imprint attribute
  KyrTopOrxAttributeLabel_Imprint = 256,    ///< the library's imprint cell attribute
  KyrTopOrxAttributeLabel_All = 273         ///< every label
};

/// The single byte option handed unchanged to the managers' propagation.
using KyrTopOrxAttributePropagateOption = unsigned char;

/// The process-wide label table: the labels in the fixed order 1, 16, 256, and the all-mask.
/// Filled on first use.
class KyrTopOrxAttributeLabelTable {
 public:
  /// The labels 1, 16, 256 in that order.
  static const KyrRawCollint& GetLabels();
  /// The mask of all labels, 273.
  static int GetAllMask() { return KyrTopOrxAttributeLabel_All; }
  /// Appends to `labels` the labels of the table present in `mask`, in table order.
  static void LabelsOfMask(int mask, KyrRawCollint& labels);
};
