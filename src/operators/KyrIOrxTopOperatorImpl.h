#pragma once

class KyrBaseUnknown;
class KyrOrxItfMetaClass;

/// The implementation side of the operator interface KyrIOrxTopOperator.
class KyrIOrxTopOperatorImpl {
 public:
  /// The interface meta-class of KyrIOrxTopOperator (parent KyrIOrxOperator, presenting
  /// KyrTopOperator), made on first use and destroyed when the library is unloaded.
  static const KyrOrxItfMetaClass* GetItfMetaClass();
  /// The root maker of the interface: a new interface object on the operator `implementation`
  /// with the destruction behaviour `behaviour`, its count at 1; null when allocation fails.
  static KyrBaseUnknown* MakeRootItf(void* implementation, int behaviour);
  /// The linked maker of the interface: a new interface object tied to the root interface
  /// object `root` made on the same operator, its count at 1; null when allocation fails.
  static KyrBaseUnknown* MakeLinkedItf(KyrBaseUnknown* root);
};
