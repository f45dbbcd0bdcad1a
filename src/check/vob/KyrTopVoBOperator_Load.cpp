// The replay loader of the volume-of-body operator: its input record read back into a new
// operator on the recorded bodies.

#include <memory>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxReplayLoaders.h"
#include "KyrOrxStream.h"
#include "KyrOrxVoBCheckOptions.h"
#include "KyrOrxnull.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopVoBOperator.h"
#include "KyrVoBRecord.h"
#include "KyrVqReplayLoaders.h"

namespace {

constexpr const char* kId = "TopVoBOperator";

const bool kLoaderRegistered = [] {
  KyrOrxReplayLoaders::Register("KyrTopologicalObjects", kId, &KyrLoadTopVoBOperator);
  return true;
}();

}  // namespace

KyrOrxOperator* KyrLoadTopVoBOperator(KyrOrxStream& stream) {
  KyrTopData data;
  KyrBodyFreezeMode freeze = KyrBodyFreezeMode_On;
  KyrListPtrKyrIOrxObject copied, notCopied;
  KyrGeoFactory* factory = nullptr;
  KyrBody* output = nullptr;
  KyrTopOperator::LoadInOutput(stream, factory, data, freeze, copied, notCopied, output, nullptr,
                               nullptr, nullptr);
  // The journal of the common section goes to the replay with the operator, or with the guard.
  KyrVqReplayLoaders::RecordJournal recorded(stream, data);

  std::unique_ptr<KyrOrxVoBCheckOptions> options;
  std::unique_ptr<KyrOrxJournalList> journal;
  int32_t inputSize = 0;
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  try {
    short version = 0;
    stream.ReadShort(version, "iVersion");
    if (version != 1) {
      stream.CloseReadStreamHeader(mark);
      KyrOrxnull("CheckOperators/KyrTopVoBOperator", __LINE__);
      return nullptr;
    }
    short hasTool = 0;
    stream.ReadShort(hasTool, "VoBTool");
    if (hasTool) {
      options = std::make_unique<KyrOrxVoBCheckOptions>();
      ReadVoBCheckOptions(options.get(), &stream);
    }
    short hasJournal = 0;
    stream.ReadShort(hasJournal, "JournalOperation");
    if (hasJournal) {
      KyrTopData holder;
      holder.UnStream(factory, stream, 1);
      journal.reset(holder.GetJournal());
      holder.SetJournal(nullptr);
    }
    stream.ReadLong(inputSize, "InputSize");
  } catch (...) {
    try {
      stream.CloseReadStreamHeader(mark);
    } catch (const KyrError&) {
      KyrTopObjInternalError::RethrowIfNotYetBuilt();
    }
    throw;
  }
  stream.CloseReadStreamHeader(mark);

  KyrBody* bodyToCheck = nullptr;
  KyrListPtrKyrBody inputs;
  if (notCopied.Size() == inputSize + 1) {
    bodyToCheck = dynamic_cast<KyrBody*>(notCopied[1]);
    for (int i = 2; i <= notCopied.Size(); ++i) inputs.Append(dynamic_cast<KyrBody*>(notCopied[i]));
  }
  // A record without options checks nothing: the operator is made with every check off.
  const KyrOrxVoBCheckOptions none;
  KyrTopVoBOperator* op =
      KyrCreateTopVoBOperator(factory, &data, bodyToCheck, options ? *options : none);
  if (!op) {
    KyrOrxnull("CheckOperators/KyrTopVoBOperator", __LINE__);
    return nullptr;
  }
  // The operator keeps its own duplicate; the journal read here goes with this call.
  op->SetJournalForCreation(journal.get());
  op->SetInputBodies(&inputs);
  recorded.HandOver();
  return op;
}
