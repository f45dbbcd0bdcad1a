#pragma once

class KyrBaseUnknown;
class KyrOrxItfMetaClass;
class KyrOrxItfInternalData;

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

  // The operations of an interface object, which is not built (see the makers): each stops at
  // its marker.
  /// The record of the handled operator and of the tie to the root interface object.
  KyrOrxItfInternalData* GetInternalData();
  /// Hands a copy of `id` to the operator's SetOperatorId.
  void SetOperatorId(const char* id);
};
