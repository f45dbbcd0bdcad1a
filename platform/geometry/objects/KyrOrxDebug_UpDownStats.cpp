#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrOrxDebug.h"
#include "KyrOrxOperator.h"
#include "KyrOrxOutput.h"

namespace {

// An open record also keeps the tag count at the start: the objects made during the run are the
// tags given since.
struct OpenRun {
  int tagCountAtStart = 0;
  bool open = false;
};

std::vector<KyrOrxDebug::UpDownStatsRecord>& Records() {
  static std::vector<KyrOrxDebug::UpDownStatsRecord> records;
  return records;
}

std::vector<OpenRun>& Runs() {
  static std::vector<OpenRun> runs;
  return runs;
}

// The handle of the first record held: handles are never given twice in a process, so that a
// handle from before a Reset names no record after it.
long sFirstHandle = 1;

// The class name of `op`'s most derived type, as written in the code.
std::string ClassOf(const KyrOrxOperator& op) {
  const char* mangled = typeid(op).name();
  int status = 0;
  char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && readable ? readable : mangled;
  std::free(readable);
  return name;
}

}  // namespace

long KyrOrxDebug::UpDownStatsStart(const KyrOrxOperator* op, KyrGeoFactory* factory) {
  if (!factory) return 0;
  UpDownStatsRecord record;
  record.operatorClass = op ? ClassOf(*op) : "";
  record.objectsAtStart = factory->Size();
  Records().push_back(record);
  Runs().push_back(OpenRun{factory->GetTagCount(), true});
  return sFirstHandle + static_cast<long>(Records().size()) - 1;
}

void KyrOrxDebug::UpDownStatsEnd(long handle, KyrGeoFactory* factory) {
  const long index = handle - sFirstHandle;
  if (!factory || index < 0 || index >= static_cast<long>(Runs().size())) return;
  OpenRun& run = Runs()[index];
  if (!run.open) return;
  run.open = false;
  UpDownStatsRecord& record = Records()[index];
  record.objectsAtEnd = factory->Size();
  // Tags only grow while objects are made (a compaction renumbers them: then nothing is counted
  // as made, and every object gone counts as deleted).
  const int made = factory->GetTagCount() - run.tagCountAtStart;
  record.made = made > 0 ? made : 0;
  const int deleted = record.made - (record.objectsAtEnd - record.objectsAtStart);
  record.deleted = deleted > 0 ? deleted : 0;
  KyrOrxOutput::GetOut() << "UpDownStats " << record.operatorClass << " : " << record.objectsAtStart
                         << " -> " << record.objectsAtEnd << " objects, " << record.made
                         << " made, " << record.deleted << " deleted\n";
}

const std::vector<KyrOrxDebug::UpDownStatsRecord>& KyrOrxDebug::GetUpDownStatsRecords() {
  return Records();
}

void KyrOrxDebug::ForgetUpDownStats() {
  sFirstHandle += static_cast<long>(Records().size());
  Records().clear();
  Runs().clear();
}
