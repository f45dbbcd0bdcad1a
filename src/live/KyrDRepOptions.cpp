#include "KyrDRepOptions.h"

#include "KyrDRepBehavior.h"
#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrDeclarativeContext.h"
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
  const char* origin = KyrDRepBehavior::GetOriginModelerName(originModeler_);
  out << "  _DeclarativeOriginModeler = " << (origin ? origin : "NULL") << "\n";
  const char* application = KyrDRepBehavior::GetApplicationName(application_);
  out << "  _DeclarativeApplication = " << (application ? application : "NULL") << "\n";
  const char* industry = KyrDeclarativeContext::GetContextIndustryName(industry_);
  out << "  _DecalarativeIndustry = " << (industry ? industry : "NULL") << "\n";
}

void KyrDRepOptions::Dump(KyrOrxOutput& out, const KyrDRepOptions* options) {
  if (!options) {
    out << "--- DRepOptions = NULL ---" << "\n";
    return;
  }
  options->Dump(out);
}

bool KyrDRepOptions::IsOutdated(KyrPGMDRepBehavior* behaviour, KyrSoftwareConfiguration*,
                                Outdated_Reason& reason) const {
  reason = Outdated_Reason{0};
  if (!behaviour) {
    // Nothing to compare with: as the live body answers without behaviour.
    reason = Outdated_Reason{1};
    return false;
  }
  if (behaviour->GetDeclarativeApplication() != application_) {
    reason = Outdated_Reason{2};
    return true;
  }
  KyrDRepBehavior* impl = behaviour->CastToDRepBehaviorImpl();
  if (!impl) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, 139));
  if (impl->GetIndustry() != industry_) {
    reason = Outdated_Reason{3};
    return true;
  }
  if (behaviour->GetDeclarativeOriginModeler() != originModeler_) {
    reason = Outdated_Reason{4};
    return true;
  }
  return false;
}

int KyrDRepOptions::CheckResult(KyrPGMDRepBehavior* behaviour, KyrSoftwareConfiguration*) const {
  if (!behaviour) return 0;
  int count = (behaviour->GetDeclarativeOriginModeler() != originModeler_ ? 1 : 0) +
              (behaviour->GetDeclarativeApplication() != application_ ? 1 : 0);
  if (KyrDRepBehavior* impl = behaviour->CastToDRepBehaviorImpl())
    if (impl->GetIndustry() != industry_) ++count;
  return count;
}

void KyrDRepOptions::Stream(KyrOrxStream&) const { KYR_NOT_YET_BUILT("KyrDRepOptions::Stream"); }

void KyrDRepOptions::UnStream(KyrOrxStream&) { KYR_NOT_YET_BUILT("KyrDRepOptions::UnStream"); }

void KyrDRepOptions::Stream(KyrOrxStream&, const KyrDRepOptions*) {
  KYR_NOT_YET_BUILT("KyrDRepOptions::Stream");
}

KyrDRepOptions* KyrDRepOptions::UnStreamAndCreate(KyrOrxStream&) {
  KYR_NOT_YET_BUILT("KyrDRepOptions::UnStreamAndCreate");
}
