#pragma once

#include "KyrListTypes.h"
#include "KyrTopOperator.h"

class KyrBody;
class KyrGeoFactory;
class KyrOrxJournalList;
class KyrOrxVirtualMetaClass;
class KyrTopData;
class KyrTopology;

/// The domain duplicator: copies the domains of a body whose dimensions lie between two values
/// into new domains of that body, appended to the caller's list and, when a target topology (a
/// body or a cell) is given, added to it with the source location. The new domains hold the
/// source cells with their orientations, or, with inversion, from the last to the first with
/// the opposite orientations. Made by KyrCreateTopToolsDuplicateDomains; the class's meta-class
/// is registered when the library is loaded.
class KyrTopToolsDuplicateDomains : public KyrTopOperator {
 public:
  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  /// The duplication: 0, or 1 when the source body is missing.
  virtual int RunOperator() = 0;

  KyrTopToolsDuplicateDomains(const KyrTopToolsDuplicateDomains&) = delete;
  KyrTopToolsDuplicateDomains& operator=(const KyrTopToolsDuplicateDomains&) = delete;

 protected:
  KyrTopToolsDuplicateDomains(KyrGeoFactory* factory, const KyrTopData& data);
  KyrTopToolsDuplicateDomains(KyrGeoFactory* factory, KyrOrxJournalList* journal);
};

/// A domain duplicator of `body`'s domains of dimensions `lowDimension` to `highDimension` into
/// `domains` (the caller's list), added to `target` when given, inverted with `invert`, made in
/// the body's factory; null after a null report when the body or its factory is missing.
KyrTopToolsDuplicateDomains* KyrCreateTopToolsDuplicateDomains(
    KyrBody* body, short lowDimension, short highDimension, KyrListPtrKyrDomain& domains,
    const KyrTopData& data, KyrTopology* target, unsigned char invert);
