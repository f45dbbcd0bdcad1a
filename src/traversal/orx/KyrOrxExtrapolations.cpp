/*
 * Follows a topological operator's run with a manager that owns an extrapolation record, then
 * dumps what a useful-limits query makes of it. Create hands out a manager while the trace is
 * active, and the constructor opens the record and takes the next depth. The run closes through
 * End or Error, which both pass through Finish to drop the record and give the depth back. The
 * counters are process-wide and unlocked, and managers are expected to end innermost first.
 */
#include "KyrOrxExtrapolations.h"

#include <iostream>
#include <memory>

#include "KyrError.h"
#include "KyrOrxExtrapolated.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPool.h"
#include "KyrIOrxObject.h"
#include "KyrOrxQueryCreation.h"
#include "KyrOrxQueryManager.h"
#include "KyrOrxnull.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOperator.h"
#include "KyrTrace.h"

namespace {
unsigned int gCreations = 0;
unsigned short gDepth = 0;

// The record kind of the managers: the platform's record with its own destructor only.
class Record : public KyrOrxExtrapolated {
 public:
  using KyrOrxExtrapolated::KyrOrxExtrapolated;
  ~Record() override = default;
};

// The manager, pooled under its own class name in the temporary family.
class KyrVqExtrapolations : public KyrOrxExtrapolations {
 public:
  KYR_DECLARE_POOL();
  explicit KyrVqExtrapolations(KyrTopOperator& op) : op_(op), serial_(++gCreations), depth_(++gDepth) {
    KyrGeoFactory* factory = op_.GetFactory();
    if (!factory) KyrOrxnull(__FILE__, __LINE__);
    record_ = std::make_unique<Record>(factory);
  }
  ~KyrVqExtrapolations() override = default;

  void End(const KyrListPtrKyrIOrxObject& objects) override {
    try {
      if (record_) {
        KyrListPtrKyrIOrxUnknown list;
        // The record's log heads the list, followed by the operator's objects, whose list counts
        // from 1.
        list.Append(record_->GetCompactLog());
        for (int i = 1; i <= objects.Size(); ++i) list.Append(objects[i]);
        // The query lives inside the try block, so it is destroyed before Finish frees the record
        // lent to it, on success and on a throw alike.
        std::unique_ptr<KyrOrxQueryManager> query(
            KyrCreateOrxQueryUsefulLimits(op_.GetSoftwareConfiguration(), list));
        if (!query) {
          // No topology implementation makes the query: this step is left.
          KyrOrxnull(__FILE__, __LINE__);
        } else {
          query->SetExtrapolationRecord(record_.get());
          query->Run();
          Kyrorxdev::DumpQueryManager(query.get(), 87, std::cout);
          query->Complete();
          Kyrorxdev::DumpQueryManager(query.get(), 87, std::cout);
        }
      }
    } catch (KyrError& error) {
      Error(&error);
      throw;
    }
    Finish();
  }

  void Error(const KyrError* error) override {
    Finish();
    if (!error) return;
    KyrOrxOutput::GetOut() << "<**KyrOrxExtrapolations(Error) \"" << error->GetMessageId()
                           << "\"\n";
  }

 private:
  void Finish() {
    // With managers at depths 1 and 2 running, ending the outer one compares 1 with 2 and is
    // reported; the count still falls to 1.
    if (depth_ != gDepth) KyrOrxnull(__FILE__, __LINE__);
    // An empty record_ marks a manager already finished, so a second call does not lower the depth
    // twice.
    if (!record_) return;
    record_.reset();
    if (gDepth > 0) --gDepth;
  }

  KyrTopOperator& op_;
  [[maybe_unused]] unsigned int serial_;
  unsigned short depth_;
  std::unique_ptr<Record> record_;
};

KYR_DEFINE_POOL(KyrVqExtrapolations, kyrorxPoolTEMP, 10)
}  // namespace

KyrOrxExtrapolations::~KyrOrxExtrapolations() = default;

KyrTrace& KyrOrxExtrapolations::Trace() {
  static KyrTrace trace("KyrVqExtrapolate", "Manage Extrapolate under Topological Operators", 0,
                        "STDOUT", 1024);
  return trace;
}

KyrOrxExtrapolations* KyrOrxExtrapolations::Create(KyrTopOperator& op) {
  if (!Trace().IsActive()) return nullptr;
  return new KyrVqExtrapolations(op);
}

unsigned int KyrOrxExtrapolations::GetCreationCount() { return gCreations; }

unsigned short KyrOrxExtrapolations::GetDepthCount() { return gDepth; }
