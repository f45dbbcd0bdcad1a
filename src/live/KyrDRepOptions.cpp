#include "KyrDRepOptions.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"

KyrDRepOptions::KyrDRepOptions(short level, int originModeler, int application, int industry)
    : level_(level), originModeler_(originModeler), application_(application),
      industry_(industry) {}

KyrDRepOptions::KyrDRepOptions() = default;

KyrDRepOptions::~KyrDRepOptions() {
  level_ = 0;
  originModeler_ = 0;
  application_ = 0;
  industry_ = -1;
}

void KyrDRepOptions::Dump(KyrOrxOutput& out) const {
  out << "--- DRepOptions ---" << "\n";
  out << "  _OrxLevel = " << level_ << "\n";
  KYR_NOT_YET_BUILT("KyrDRepBehavior::GetOriginModelerName");
}

void KyrDRepOptions::Dump(KyrOrxOutput& out, const KyrDRepOptions* options) {
  if (!options) {
    out << "--- DRepOptions = NULL ---" << "\n";
    return;
  }
  options->Dump(out);
}
