#pragma once

class KyrOrxItfMetaClass;

/// The implementation side of the operator interface KyrIOrxTopOperator.
class KyrIOrxTopOperatorImpl {
 public:
  /// The interface meta-class of KyrIOrxTopOperator (parent KyrIOrxOperator, presenting
  /// KyrTopOperator), made on first use and destroyed when the library is unloaded.
  static const KyrOrxItfMetaClass* GetItfMetaClass();
};
