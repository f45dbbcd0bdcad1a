#pragma once

/// The common-edges algorithm asked of the generic-naming query: the older algorithm, the newer
/// one, or the newer one that regroups the edges into orientable sets when stabilising fails.
enum KyrOrxVersionCommonEdges : int {
  KyrOrxVersionCommonEdges_Old = 1,
  KyrOrxVersionCommonEdges_New = 2,
  KyrOrxVersionCommonEdges_NewWithRecovery = 3
};
