#pragma once

class KyrBody;
class KyrPersistentBody;
class KyrPersistentCellInfra;

/// Making the domains of a source body active in a target body after a face-editing operation
/// (the model's ActivateDomainsInAnotherBodyTool), on bodies or on persistent bodies.
class KyrtfoActivateUtilities {
 public:
  /// The domains of `source` made active in `target` when both are bodies of this model;
  /// nothing otherwise.
  static void TranfertActivate(KyrBody& source, KyrBody& target);
  /// The same for the bodies that `source` and `target` stand for in the current context of
  /// `infra` (source first). A persistent body without a body there raises the invalid-internal-
  /// data error before anything is changed.
  static void TranfertActivate(KyrPersistentCellInfra& infra, KyrPersistentBody& source,
                               KyrPersistentBody& target);
};
