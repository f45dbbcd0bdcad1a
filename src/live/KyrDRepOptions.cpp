/*
 * Keeps the four settings under which a declarative representation was built, compares them with a
 * behaviour, prints them and moves them through a stream. IsOutdated stops at the first difference
 * and gives its reason, while CheckResult counts the differences. Stream and UnStream must handle
 * the same fields in the same order. The static Stream also accepts null options: it writes an
 * existence flag first, from which UnStreamAndCreate knows whether a record follows.
 */
#include "KyrDRepOptions.h"

#include <memory>

#include "KyrDRepBehavior.h"
#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrDeclarativeContext.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPool.h"
#include "KyrOrxStream.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

namespace {
KyrOrxNewMetaBloc* sPool = nullptr;
}  // namespace

// Being noexcept, this operator may return null, and a new expression then yields null without
// running the constructor.
void* KyrDRepOptions::operator new(std::size_t size) noexcept {
  return kyrorxnew(sPool, size, 16, "KyrDRepOptions", kyrorxPoolTOPO, nullptr);
}

void KyrDRepOptions::operator delete(void* p) { kyrorxdel(sPool, "KyrDRepOptions", p); }

KyrDRepOptions::KyrDRepOptions(short level, int originModeler, int application, int industry)
    : level_(level),
      originModeler_(originModeler),
      application_(application),
      industry_(industry) {}

KyrDRepOptions::KyrDRepOptions() = default;

KyrDRepOptions::~KyrDRepOptions() {
  level_ = 0;
  originModeler_ = 0;
  application_ = 0;
  industry_ = -1;
}

// The names of the settings come from the declarative behaviour and the platform's declarative
// context; an unknown identifier prints "NULL".
void KyrDRepOptions::Dump(KyrOrxOutput& out) const {
  auto name = [](const char* text) { return text ? text : "NULL"; };
  out << "--- DRepOptions ---"
      << "\n";
  out << "  _OrxLevel = " << level_ << "\n";
  out << "  _DeclarativeOriginModeler = "
      << name(KyrDRepBehavior::GetOriginModelerName(originModeler_)) << "\n";
  out << "  _DeclarativeApplication = " << name(KyrDRepBehavior::GetApplicationName(application_))
      << "\n";
  out << "  _DecalarativeIndustry = "
      << name(KyrDeclarativeContext::GetContextIndustryName(industry_)) << "\n";
}

void KyrDRepOptions::Dump(KyrOrxOutput& out, const KyrDRepOptions* options) {
  if (!options) {
    out << "--- DRepOptions = NULL ---"
        << "\n";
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
  // The first difference decides the reason: if application and origin modeler both differ, the
  // reason is 2 and the origin modeler is not looked at, whereas CheckResult counts both.
  if (behaviour->GetDeclarativeApplication() != application_) {
    reason = Outdated_Reason{2};
    return true;
  }
  // The industry is read from the implementation, so the cast is made only once the application
  // matched. A behaviour of another implementation with another application has already been
  // answered with reason 2 and raises nothing.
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
  // Without the library's implementation the industry is left out, so the count is then at most 2.
  if (KyrDRepBehavior* impl = behaviour->CastToDRepBehaviorImpl())
    if (impl->GetIndustry() != industry_) ++count;
  return count;
}

void KyrDRepOptions::Stream(KyrOrxStream& stream) const {
  stream.WriteShort(1, "version");
  stream.WriteShort(level_, "OrxLevel");
  // The record holds shorts: values from -32768 to 32767 come back unchanged, and the industry -1
  // is read back as -1.
  stream.WriteShort(static_cast<short>(originModeler_), "DeclarativeOriginModeler");
  stream.WriteShort(static_cast<short>(application_), "DeclarativeApplication");
  stream.WriteShort(static_cast<short>(industry_), "DecalarativeIndustry");
}

void KyrDRepOptions::UnStream(KyrOrxStream& stream) {
  // Starting from -1 makes a read that leaves the variable untouched fail the version test. The
  // test precedes the settings, so the members keep their values when it throws.
  short version = -1;
  stream.ReadShort(version, "version");
  if (version != 1) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, 259));
  stream.ReadShort(level_, "OrxLevel");
  short value = 0;
  stream.ReadShort(value, "DeclarativeOriginModeler");
  originModeler_ = value;
  stream.ReadShort(value, "DeclarativeApplication");
  application_ = value;
  stream.ReadShort(value, "DecalarativeIndustry");
  industry_ = value;
}

void KyrDRepOptions::Stream(KyrOrxStream& stream, const KyrDRepOptions* options) {
  stream.WriteBoolean(options != nullptr, "exist");
  if (options) options->Stream(stream);
}

KyrDRepOptions* KyrDRepOptions::UnStreamAndCreate(KyrOrxStream& stream) {
  bool exist = false;
  stream.ReadBoolean(exist, "exist");
  if (!exist) return nullptr;
  // The unique pointer frees the options if UnStream throws; release hands them to the caller once
  // the record is complete.
  std::unique_ptr<KyrDRepOptions> options(new KyrDRepOptions());
  if (!options) return nullptr;
  options->UnStream(stream);
  return options.release();
}
