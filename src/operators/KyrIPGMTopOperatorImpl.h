#pragma once

class KyrOrxItfMetaClass;

/// The implementation side of the operator interface KyrIPGMTopOperator.
class KyrIPGMTopOperatorImpl {
 public:
  /// The interface meta-class of KyrIPGMTopOperator (parent KyrIPGMOperator, presenting
  /// KyrTopOperator), made on first use and destroyed when the library is unloaded.
  static const KyrOrxItfMetaClass* GetItfMetaClass();
};
