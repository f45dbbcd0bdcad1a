#pragma once

#include "KyrListTypes.h"
#include "KyrTopOperator.h"

class KyrBody;
class KyrDRepExtTopOperator;
class KyrGeoFactory;
class KyrLiveBody;
class KyrOrxJournalList;
class KyrOrxVirtualMetaClass;
class KyrPlane;
class KyrTopData;

/// The base of the operators that work on the declarative representation: it forwards to its
/// representation extension (KyrDRepExtTopOperator). A member that finds no such extension
/// reports a null pointer and does nothing (or answers false or null).
class KyrDRepOperator : public KyrTopOperator {
 public:
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;
  ~KyrDRepOperator() override;

  void AppendPlaneOfSymmetry(KyrPlane* plane);
  void SetListOfPlaneOfSymmetry(const KyrListPtrKyrPlane& planes);
  virtual void SetLiveBodyAllowed(bool allowed);
  bool GetLiveBodyAllowed() const;
  KyrLiveBody* GetLiveBodyOrx(KyrBody* body) const;

 protected:
  KyrDRepOperator(KyrGeoFactory* factory, KyrOrxJournalList* journal, KyrBodyFreezeMode mode,
                  KyrDRepExtTopOperator* extension);
  /// Freeze mode 1.
  KyrDRepOperator(KyrGeoFactory* factory, const KyrTopData* data,
                  KyrDRepExtTopOperator* extension);
  KyrDRepOperator(KyrGeoFactory* factory, const KyrTopData* data, KyrBodyFreezeMode mode,
                  KyrDRepExtTopOperator* extension);

 private:
  KyrDRepExtTopOperator* Ext() const;
};
