#pragma once

#include "KyrListTypes.h"
#include "KyrTopOperator.h"

class KyrDRepLabel;
class KyrGMDRepLabelAssoc;
class KyrGMDRepLabelServicesImpl;
class KyrGeoFactory;
class KyrOrxJournalList;
class KyrOrxStream;
class KyrOrxVirtualMetaClass;
class KyrTopData;

/// The label services of the declarative representation: given the journal of cell manifolds
/// of an operation, the operator turns each journal item into an association of the labels of
/// the parent and child declarative manifolds, and then answers, for a label, what became of it.
/// All its state lives in its extension (KyrGMDRepLabelServicesImpl).
///
/// Errors: every member first finds the extension; without one it reports a null pointer and
/// raises the invalid-internal-data error.
class KyrGMDRepLabelServices : public KyrTopOperator {
 public:
  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;
  /// "GMDRepLabelServices".
  static const char* GetDefaultOperatorId();

  KyrGMDRepLabelServices(KyrGeoFactory* factory, const KyrTopData* data,
                         KyrGMDRepLabelServicesImpl* extension);
  ~KyrGMDRepLabelServices() override;

  /// See KyrGMDRepLabelServicesImpl::GetDRepLabelImages.
  long GetDRepLabelImages(const KyrDRepLabel* label, KyrGMDRepLabelAssoc*& association);
  /// The extension's record of the computed associations.
  void WriteOutput(KyrOrxStream& stream);
  bool ReadReferenceOutput(KyrOrxStream& stream);
  bool ValidateOutput();
  /// True.
  bool ValidateTopOutput(KyrTopCheckJournal* reference, KyrOrxOutput& out) override;
  /// The extension.
  KyrGMDRepLabelServicesImpl* GetImpl() const;
};

/// The label services of an operation, or null (after a null report) without journal, factory,
/// topological data or configuration.
KyrGMDRepLabelServices* KyrCreateGMDRepLabelServices(KyrGeoFactory* factory, KyrTopData* data,
                                                     const KyrListPtrKyrBody& inputs,
                                                     const KyrListPtrKyrBody& outputs,
                                                     KyrOrxJournalList* journal);
/// The replay loader: the common operator section with a new scale manager, then the journal
/// and the two body lists; the operator made from them (null without factory).
KyrGMDRepLabelServices* KyrLoadGMDRepLabelServices(KyrOrxStream& stream);
