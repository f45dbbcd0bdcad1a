/*
 * Loads a replay from a record file and wraps the recorded operator's factory, data and freeze
 * mode in a dummy operator. A refused record writes its file name and reason to the error output
 * and answers null; a null or empty name answers null silently.
 */
#include <cstdint>
#include <exception>
#include <vector>

#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrOrxDummyOperator.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrUnicodeString.h"

namespace {
void Refuse(const char* fileName, const char* reason) {
  KyrOrxOutput::GetErr() << "KyrCreateDummyOperator: " << fileName << ": " << reason << "\n";
}
}  // namespace

// The record file is outside input: a missing or damaged file, or a record that does not hold
// a topological operator on a factory, ends in null with its reason, never in an error.
KyrTopOperator* KyrCreateDummyOperator(const KyrUnicodeString& fileName) {
  const char* name = fileName.CastToCharPtr();
  if (!name || !*name) return nullptr;

  std::vector<uint8_t> bytes;
  KyrOrxStream stream;
  try {
    bytes = KyrOrxStream::LoadFile(name);
    stream.BeginRead(bytes);
  } catch (const KyrError& error) {
    // A not-yet-built error goes on to the caller instead of being reported as a bad file.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    Refuse(name, error.GetText().c_str());
    return nullptr;
  } catch (const std::exception& error) {
    Refuse(name, error.what());
    return nullptr;
  }

  KyrExtOrxReplay* replay = KyrExtOrxReplay::KyrLoadOrxReplay(stream, nullptr);
  if (!replay) {
    Refuse(name, "the record cannot be loaded");
    return nullptr;
  }
  KyrOrxOperator* op = nullptr;
  KyrGeoFactory* factory = nullptr;
  const long status = replay->GetReplayDefinition(op, factory);
  KyrTopOperator* top = op ? op->IsTopological() : nullptr;
  if (KyrExtOrxReplay::Failed(status) || !op || !factory || !top) {
    // The operator is tested first because a null one leaves top null as well.
    Refuse(name, !op ? "the record holds no operator"
                     : (!top ? "the recorded operator is not topological"
                             : "the record holds no factory"));
    // On refusal the replay is closed and released here, since no dummy operator will receive it.
    replay->Close();
    replay->Release();
    return nullptr;
  }
  KyrTopData data;
  top->GetTopData(data);
  // The replay is passed on still open, along with the factory obtained from it.
  return new KyrOrxDummyOperator(factory, data, top->GetFreezeMode(), replay);
}
