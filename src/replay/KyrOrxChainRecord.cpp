/*
 * Decides whether an operator run is recorded, finds or makes the chain that takes it, and names
 * and writes that chain's record file. The condition is asked first, as it makes the factory's
 * chain current; the write then builds the file name from the chain's place among the active
 * chains and calls a writer looked up in the function registry. Names are kept in process-wide
 * buffers, so the pointers handed out change with later calls.
 */
#include "KyrOrxChainRecord.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "KyrBody.h"
#include "KyrIOrxObjectName.h"
#include "KyrOrxChain.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrPGMChain.h"
#include "KyrUnicodeString.h"
#include "KyrVqSwitch.h"

namespace {

// The cast through int keeps the value negative where long has 64 bits: -2147467259 rather than
// 2147500037, so a test for a negative result works on both sizes.
constexpr long kFailed = static_cast<long>(static_cast<int>(0x80004005u));
constexpr std::size_t kMaxScenarioName = 255;

// Process-wide buffers of the module (one thread).
std::string& FeatureName() {
  static std::string name;
  return name;
}
std::string& LastFileName() {
  static std::string name;
  return name;
}

}  // namespace

bool KyrOrxChainRecordCondition(KyrGeoFactory* factory, int depth) {
  if (!factory || depth == 0) return false;
  if (KyrOrxChainRecordParams::GetMode() == 0) return false;
  if (depth != KyrOrxChainRecordParams::GetDepthToRecord()) return false;
  KyrOrxChain* current = KyrOrxChain::GetCurrentKyrOrxChain();
  if (current) {
    // A current chain without factory is accepted for whichever factory asks, and its factory is
    // left unset here.
    if (current->GetFactory() == factory || !current->GetFactory()) return true;
    KyrListPtrOf<KyrOrxChain> active;
    GetAllActiveKyrOrxChain(&active);
    for (KyrOrxChain* chain : active) {
      if (chain && chain->GetFactory() == factory) {
        KyrOrxChain::SetCurrentKyrOrxChain(chain);
        return true;
      }
    }
  }
  KyrOrxChain* made = KyrCreateOrxChain(factory);
  if (!made) return false;
  KyrOrxChain::SetCurrentKyrOrxChain(made);
  return true;
}

const char* KyrOrxChainFeatureName() {
  const char* logName = KyrVqSwitch::DebugText("Nox_LOG_NAME");
  std::string scenario;
  if (const char* name = KyrOrxIsUnderNox::GetScenarioName()) {
    scenario = name;
    if (scenario.size() > kMaxScenarioName) scenario.resize(kMaxScenarioName);
  }
  std::string& result = FeatureName();
  if (logName) {
    result = logName;
    // A log name "L" with scenario "S" gives "L_S"; when both are "L" the result stays "L". The
    // scenario compared is the one already cut.
    if (!scenario.empty() && scenario != result) result += "_" + scenario;
  } else {
    result = scenario.empty() ? "Arbor" : scenario;
  }
  return result.c_str();
}

std::string KyrOrxChainRecordFileName(KyrOrxChain* chain) {
  if (!chain) return "";
  KyrListPtrOf<KyrOrxChain> active;
  GetAllActiveKyrOrxChain(&active);
  // The number is the present position, not a fixed identifier: the second active chain writes
  // "run2.KyrOrxChain" for the record name "run", and becomes number 1 once the first chain is
  // removed.
  const int position = active.Locate(chain);
  const std::string index = position > 0 ? std::to_string(position) : "";
  // Records go only where the application asked: without a directory there is no file.
  const char* directory = KyrOrxChainRecordParams::GetRecordDirectory();
  if (!directory || !*directory) return "";
  std::error_code ignored;
  if (!std::filesystem::exists(directory, ignored))
    std::filesystem::create_directories(directory, ignored);
  return std::string(directory) + '/' + KyrOrxChainRecordParams::GetRecordName() + index +
         ".KyrOrxChain";
}

long KyrOrxWriteChainRecord(KyrOrxChain* chain) {
  if (!chain || KyrOrxChainRecordParams::GetMode() != 2) return kFailed;
  // Stored before the writer is looked up, so the name can still be read after a failed write; a
  // call refused above keeps the previous name.
  LastFileName() = KyrOrxChainRecordFileName(chain);
  if (LastFileName().empty()) return kFailed;
  auto writer = reinterpret_cast<KyrWriteOrxChainRecordFunction>(
      KyrOrxFunctionRegistry::Find("KyrTopologicalOperators", "KyrWriteOrxChainRecord"));
  if (!writer) return kFailed;
  return writer(chain, LastFileName().c_str()) == 1 ? 0 : kFailed;
}

const char* KyrOrxLastChainRecordFileName() { return LastFileName().c_str(); }

// The names of bodies are the platform's object names.
void KyrBodyGetName(KyrBody* body, KyrUnicodeString& name) { KyrIOrxObjectGetName(body, name); }
void KyrBodyPutName(KyrBody* body, const KyrUnicodeString& name) {
  KyrIOrxObjectPutName(body, name);
}
void KyrBodyRemoveName(KyrBody* body) { KyrIOrxObjectRemoveName(body); }
void KyrPGMBodyGetName(KyrBody* body, KyrUnicodeString& name) { KyrBodyGetName(body, name); }
void KyrPGMBodyPutName(KyrBody* body, const KyrUnicodeString& name) { KyrBodyPutName(body, name); }
