#pragma once

#include <memory>
#include <vector>

#include "KyrExtTopOperator.h"
#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrDRepLabel;
class KyrGMDRepLabelAssoc;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrOrxStream;
class KyrSoftwareConfiguration;

/// The state and the run of the label services: a copy of the journal of cell manifolds of an
/// operation, the label associations its items give, the associations of a reference output,
/// and the bodies before and after the operation.
///
/// The labels that the run asks of the declarative manifolds belong to the extension: the
/// associations (and the copies handed out) refer to them while the extension lives.
///
/// Errors: a missing journal or configuration at construction, a missing journal copy at the
/// run or the query, a null journal item or parent/child object, a null label asked about, and
/// a record of another version raise the invalid-internal-data error.
class KyrGMDRepLabelServicesImpl : public KyrExtTopOperator {
 public:
  KyrGMDRepLabelServicesImpl(const KyrListPtrKyrBody& inputs, const KyrListPtrKyrBody& outputs,
                             KyrOrxJournalList* journal, KyrSoftwareConfiguration* configuration);
  ~KyrGMDRepLabelServicesImpl() override;
  KYR_DECLARE_POOL();

  /// One association per journal item (see the .cpp for the types); 0, or 1 when the run
  /// stopped at an item whose objects are not all cell manifolds.
  int RunOperator() override;
  /// Gives `association` a copy of the last association whose parents hold `label` (the
  /// caller owns it); unchanged when none. 0.
  long GetDRepLabelImages(const KyrDRepLabel* label, KyrGMDRepLabelAssoc*& association);

  /// Every input and output body as an input body of kind 33, then the base's declarations.
  void RequireDefinitionOfInputAndOutputObjects() override;
  /// The base's input section, then, inside a stream header of kind 1: Short "version" 1, the
  /// journal copy, the input bodies and the output bodies.
  void WriteInput(KyrOrxStream& stream) override;
  /// Inside a stream header of kind 1: Short "version" 1, Long the count, each association.
  void WriteOutput(KyrOrxStream& stream) const;
  /// Reads a record of WriteOutput into the reference associations: true.
  bool ReadReferenceOutput(KyrOrxStream& stream);
  /// Whether the reference associations and the computed ones match one by one (IsEqual).
  bool ValidateOutput() const;
  void Dump(KyrOrxOutput& out) override;
  void DumpOutput(KyrOrxOutput& out) override;
  /// With `flag` 1 or more: the reference associations (read from `stream` when none were
  /// read), numbered from 0.
  void DumpOutput(KyrOrxStream& stream, KyrOrxOutput& out, int flag);

  const std::vector<KyrGMDRepLabelAssoc*>& GetAssociations() const { return associations_; }
  const std::vector<KyrGMDRepLabelAssoc*>* GetReferenceAssociations() const {
    return reference_.get();
  }

 private:
  // The labels of the declarative manifolds of `objects` into `labels`: false when an object
  // is not a cell manifold.
  bool LabelsOf(const KyrListPtrKyrIOrxObject& objects, KyrListPtrOf<KyrDRepLabel>& labels);

  KyrOrxJournalList* journal_ = nullptr;
  std::vector<KyrGMDRepLabelAssoc*> associations_;
  std::unique_ptr<std::vector<KyrGMDRepLabelAssoc*>> reference_;
  KyrListPtrKyrBody inputs_;
  KyrListPtrKyrBody outputs_;
  std::vector<std::unique_ptr<KyrDRepLabel>> labels_;
};
