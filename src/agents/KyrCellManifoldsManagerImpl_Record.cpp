// The record of the cell-manifolds manager operator and its dump.

#include "KyrCellManifoldsManagerImpl.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"

void KyrCellManifoldsManagerImpl::WriteInput(KyrOrxStream&) {
  KYR_NOT_YET_BUILT("KyrCellManifoldsManagerImpl::WriteInput");
}

void KyrCellManifoldsManagerImpl::Dump(KyrOrxOutput& out) {
  KyrDRepExtTopOperator::Dump(out);
  out << "# --------------------------------" << "\n"
      << "# KyrCellManifoldsManagerOperator " << "\n"
      << "# --------------------------------" << "\n"
      << "\n";
  if (localJournal_) {
    out << "# --------------------------------" << "\n"
        << "# TopOP Journal " << "\n"
        << "# --------------------------------" << "\n";
    localJournal_->Dump(out);
  }
}
