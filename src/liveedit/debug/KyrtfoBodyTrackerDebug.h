#pragma once

#include <memory>
#include <string>

#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrGeoFactory;
class KyrPersistentExtTopOperator;

/// The body tracker of a persistent operator: lists on the standard output the bodies of the
/// operator's factory when it is made ("Previous") and, when the operator is destroyed, the
/// bodies made in between but its result ("New"). Its switch "KyrtfoBodyTracker" is read at
/// load as a decimal integer (its low byte kept), whatever the debug availability.
///
/// Errors: the invalid-internal-data error (source "KyrtfoBodyTrackerDebug") without operator
/// or without factory.
class KyrtfoBodyTrackerDebug {
 public:
  KYR_DECLARE_POOL();
  explicit KyrtfoBodyTrackerDebug(KyrPersistentExtTopOperator* op);
  virtual ~KyrtfoBodyTrackerDebug();
  KyrtfoBodyTrackerDebug(const KyrtfoBodyTrackerDebug&) = delete;
  KyrtfoBodyTrackerDebug& operator=(const KyrtfoBodyTrackerDebug&) = delete;

  static unsigned char GetActivateTrace() { return _ActivateTrace; }
  static void SetActivateTrace(unsigned char on) { _ActivateTrace = on; }

 private:
  void CreateBodyInFactoryList(KyrListPtrKyrBody& bodies) const;
  void CreatePreviousBodyList();
  void CreateNewBodyList();
  void DumpList(const KyrListPtrKyrBody& bodies, const char* name) const;
  void DumpTitle(const char* name) const;

  KyrListPtrKyrBody previous_;
  KyrGeoFactory* factory_ = nullptr;
  KyrPersistentExtTopOperator* operator_ = nullptr;
  std::unique_ptr<std::string> identifier_;  // the operator's, when it has one

  static unsigned char _ActivateTrace;
};
