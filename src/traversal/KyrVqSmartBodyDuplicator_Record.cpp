// The record and dump members of the model's smart body duplicator.

#include "KyrBody.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrTopCheckJournalType.h"
#include "KyrVqSmartAssociationTable.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqTopology.h"

// Declares each initial body as an input in copy mode, and only then lets the base class complete
// the definition.
void KyrVqSmartBodyDuplicator::RequireDefinitionOfInputAndOutputObjects() {
  KyrListPtrKyrBody bodies;
  GetInitialBodies(bodies);
  // This list counts from 1, hence the inclusive bound; the association table in DumpOutput counts
  // from 0.
  for (int i = 1; i <= bodies.Size(); ++i) AddInputBody(bodies[i], KyrTopCheckJournalType_CopyMode);
  KyrSmartBodyDuplicator::RequireDefinitionOfInputAndOutputObjects();
}

void KyrVqSmartBodyDuplicator::Dump(KyrOrxOutput& out) const {
  KyrListPtrKyrBody bodies;
  GetInitialBodies(bodies);
  out << "InitialBodiesSize : " << bodies.Size() << "\n";
  out << "OptimizedInCaseOfNoTouch : " << (optimizedInCaseOfNoTouch_ ? 1 : 0) << "\n";
  out << "FullDuplication : " << GetFullDuplication() << "\n";
  out << "LyingOnDup : " << GetDuplicateLyingOn() << "\n";
  out << "NumberOfFilters : " << nbLogFilters_ << "\n";
  // Without filters the dump stops after the count, so the "Filters" line is absent rather than
  // empty.
  if (nbLogFilters_ == 0) return;
  out << "Filters :";
  for (int i = 0; i < nbLogFilters_; ++i) out << " " << logFilters_[i];
  out << "\n";
}

void KyrVqSmartBodyDuplicator::DumpOutput(KyrOrxOutput& out) const {
  const int count = GetNbDuplications();
  out << "NumberOfDuplications : " << count << "\n";
  for (int i = 0; i < count; ++i) {
    // The count is 0 while there is no table, so the table is dereferenced only when it exists.
    KyrVqTopology* input = table_->GetInput(i);
    KyrVqTopology* copy = input ? table_->Find(input) : nullptr;
    // A missing input or copy prints as tag 0, which keeps one line per recorded pair.
    out << "  " << (input ? input->GetTag() : 0u) << " -> " << (copy ? copy->GetTag() : 0u) << "\n";
  }
}

void KyrVqSmartBodyDuplicator::WriteInput(KyrOrxStream&) const {
  KYR_NOT_YET_BUILT("KyrVqSmartBodyDuplicator::WriteInput");
}

void KyrVqSmartBodyDuplicator::WriteOutput(KyrOrxStream&) const {
  KYR_NOT_YET_BUILT("KyrVqSmartBodyDuplicator::WriteOutput");
}
