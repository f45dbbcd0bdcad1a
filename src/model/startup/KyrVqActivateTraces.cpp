/*
 * Records activations of bodies, slow containment tests, inverse cache computations and freezes,
 * and writes them as CSV files. The recording calls share one State, reached through Instance(),
 * which reads the switches on first use; with their switch off they record nothing. Otherwise they
 * append to text buffers and update one record per body, which Dump turns into files and Clean
 * empties. Deactivations follow a fixed order: FullSteps_EnsureInverseCache opens a text line and
 * starts the tracking, DeactivationObserver collects the changes, and DeactivationSummary
 * completes the line and stops the tracking.
 */
#include "KyrVqActivateTraces.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <sys/stat.h>
#include <unordered_map>
#include <utility>

#include "KyrOrxContainer.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxObjectHashTable.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrUnicodeString.h"
#include "KyrVqBody.h"
#include "KyrVqName.h"

// Breakpoint hooks: a debugger stops here on each slow containment test, on each change of
// context of a followed topology and after each body computed its own inverse cache.
extern "C" void kyrvqslow(KyrVqBody*, KyrVqTopology*, KyrVqTopology*, const char*) {}
// DeactivationObserver calls this each time a topology of the followed body changes its context. C
// linkage keeps the name plain, so a breakpoint can be set on it by name.
extern "C" void kyrvqfollow() {}
extern "C" void kyrvqactivate(int) {}

// Figures of one body, found by container number and tag. The name is stored as text and no
// pointer to the body is kept, so Dump can write the row after the body is gone.
struct KyrVqActivateTraces::Record {
  uint64_t factoryNumber = 0;
  uint64_t tag = 0;
  // Count at the latest Activate, or at the creation of the record if the body was first met by a
  // slow test or a tessellation.
  uint64_t nbTopologies = 0;
  uint64_t activations = 0;
  uint64_t slowCalls = 0;
  // Number of tessellation runs; the ratios only ask whether it is zero, so a body tessellated
  // five times weighs the same as one tessellated once.
  uint64_t tessellationMark = 0;
  std::string name;
  uint64_t key = 0;
};

struct KyrVqActivateTraces::State {
  unsigned cleanCount = 0;
  bool dump = false;
  bool statistics = false;
  // Shared by all kinds of step lines, so the numbers give one common order to activations,
  // creations, freezes, slow tests and tessellations.
  int stepCounter = 0;
  // ClearState leaves this text and its counter alone, so the step history goes on across a Clean;
  // SetSwitchesForTest empties both itself.
  std::string steps;
  unsigned activateCount = 0;
  std::string dumpText;
  unsigned slowCount = 0;
  std::string slowText;
  bool slow = false;
  unsigned slowFileCount = 0;
  std::string inverseCacheText;
  int inverseCacheCount = 0;
  bool fullTraces = false;
  // Body records in insertion order, with their index by key.
  std::vector<std::unique_ptr<Record>>* bodies = nullptr;
  // Holds positions in `bodies`, so the two must be emptied together: a position left over from a
  // deleted vector would point outside the new one.
  std::unordered_map<uint64_t, size_t> bodyIndex;
  // Bodies losing topologies with their topology count when first seen, in insertion order.
  std::vector<std::pair<KyrVqBody*, int>>* deactivated = nullptr;
  KyrVqBody* followedBody = nullptr;
  // Owned here and deleted whenever another body is followed or the state is cleared;
  // `followedBody` is only pointed to.
  KyrOrxObjectHashTable* followedTopologies = nullptr;
  int resetCount = 0;
  int modifiedCount = 0;

  // Per-process memory of the files.
  std::atomic<bool> switchesRead{false};
  // Set even when no usable directory was found, so the path is worked out once and the files
  // share one time stamp.
  bool basePathMade = false;
  std::string basePath;
  // Number of write attempts by file suffix; zero makes WriteFile start a new file instead of
  // appending.
  std::unordered_map<std::string, int> fileWrites;

  // Switches: from the environment unless a test set them.
  bool testSwitches = false;
  bool testTraces = false, testStatistics = false, testFullTraces = false;
  // -1 means that no body is followed.
  int testFollowTag = -1;
  std::string testDirectory;

  ~State();
};

namespace {

using State = KyrVqActivateTraces::State;
using Record = KyrVqActivateTraces::Record;

// Unset, empty and exactly "0" mean off; other text means on, so "no" or "00" switches on too.
bool EnvSwitch(const char* name) {
  const char* text = std::getenv(name);
  return text && *text && std::string(text) != "0";
}

int FollowTag(const State& s) {
  if (s.testSwitches) return s.testFollowTag;
  const char* text = std::getenv("KyrOrxActivateFollowTag");
  return text && *text ? std::atoi(text) : -1;
}

std::string Directory(const State& s) {
  if (s.testSwitches) return s.testDirectory;
  const char* text = std::getenv("KyrOrxActivateDirectory");
  return text ? text : "";
}

// SetSwitchesForTest and ForgetSwitchesForTest reset `switchesRead`, which makes the next call
// here read the switches again.
State& Instance() {
  // Made once, safely for several threads; destroyed at the end of the process.
  static State state;
  if (!state.switchesRead) {
    static std::mutex lock;
    std::lock_guard<std::mutex> hold(lock);
    // Tested again under the lock, because another thread may have read the switches while this
    // one was waiting.
    if (!state.switchesRead) {
      state.switchesRead = true;
      const bool traces = state.testSwitches ? state.testTraces
                                             : EnvSwitch("KyrOrxActivateTraces");
      const bool statistics = state.testSwitches ? state.testStatistics
                                                 : EnvSwitch("KyrOrxActivateStatistics");
      const bool full = state.testSwitches ? state.testFullTraces
                                           : EnvSwitch("KyrOrxActivateFullTraces");
      if (traces || statistics || full) {
        // One switch is enough for the statistics. With the full traces alone, `statistics` and
        // `fullTraces` become true while `dump` and `slow` stay false. Flags are only raised here,
        // never lowered, so whoever asks for a new reading must clear them first.
        state.statistics = true;
        if (traces) state.dump = state.slow = true;
        if (full) state.fullTraces = true;
      }
    }
  }
  return state;
}

// Null gives an empty text, so a missing object leaves its CSV column blank and the following
// columns keep their place.
std::string NameOf(const KyrOrxObject* object, int form) {
  if (!object) return "";
  KyrOrxOutput out;
  KyrVqName(out, object, form);
  return out.GetText();
}

std::string RoleOf(const KyrVqBody* body) {
  const KyrUnicodeString* name = body ? body->GetName() : nullptr;
  return name ? name->CastToCharPtr() : "UnKnownBody";
}

int TopologyCount(const KyrVqBody* body) { return body ? body->GetNbMembersWithUpwardLinks() : 0; }

// The format must hold exactly one conversion for a long long, such as "%lld" or "%llu"; the
// result is cut at 63 characters.
std::string Format(const char* format, long long value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Pads to seven characters with two decimals: 1.5 becomes three spaces and "1.50".
std::string FormatDouble(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%7.2f", value);
  return text;
}

// A stable number for each container, from 1 in the order they are first seen.
uint64_t ContainerNumber(const KyrOrxContainer* container) {
  // Lives outside State, so a Clean or a change of test switches does not restart the numbering.
  static std::unordered_map<const KyrOrxContainer*, uint64_t> numbers;
  auto found = numbers.find(container);
  if (found != numbers.end()) return found->second;
  const uint64_t number = numbers.size() + 1;
  numbers.emplace(container, number);
  return number;
}

// Gives the record of `body`, made on first sight. The pointer holds until ClearState deletes the
// records.
Record* FindRecord(State& s, KyrVqBody* body) {
  if (!s.bodies) {
    s.bodies = new std::vector<std::unique_ptr<Record>>;
    s.bodies->reserve(128);
    s.bodyIndex.clear();
  }
  // A body outside a container has no factory number and so gets no record; callers must test the
  // result for null.
  if (!body->GetContainer()) {
    KyrOrxnull();
    return nullptr;
  }
  const uint64_t factory = ContainerNumber(body->GetContainer()) & 0xffffffffu;
  // Widened with its sign, so a tag of -1 becomes all ones in 64 bits; Dump casts it back to a
  // signed value and prints -1 again.
  const uint64_t tag = static_cast<uint64_t>(static_cast<int64_t>(body->GetTag()));
  const uint64_t key = factory ^ tag;
  auto found = s.bodyIndex.find(key);
  if (found != s.bodyIndex.end()) {
    Record* record = (*s.bodies)[found->second].get();
    // Different pairs can share a key: factory 1 with tag 2 and factory 2 with tag 1 both give 3.
    // A hit therefore counts only when both stored values match.
    if (record->factoryNumber == factory && record->tag == tag) return record;
  }
  auto record = std::make_unique<Record>();
  record->factoryNumber = factory;
  record->tag = tag;
  record->key = key;
  record->nbTopologies = static_cast<uint64_t>(TopologyCount(body));
  record->name = NameOf(body, KyrVqNameLong) + " " + RoleOf(body);
  // Taken before the push, when the size equals the position the new record is about to get.
  s.bodyIndex[key] = s.bodies->size();
  s.bodies->push_back(std::move(record));
  // The vector holds pointers to the records, so this address stays good when later records make
  // the vector grow.
  return s.bodies->back().get();
}

struct Ratios {
  uint64_t t = 0, a = 0, s = 0, x = 0;
};

// Sums over the bodies, weighted by topology count. With 10 topologies activated 3 times and 30
// activated once, t is 40 and a is 30 + 30 = 60, an activate ratio of 1.5. Without records, all
// sums are zero.
Ratios ComputeRatios(const State& s) {
  Ratios r;
  if (!s.bodies) return r;
  for (const auto& record : *s.bodies) {
    r.t += record->nbTopologies;
    r.a += record->nbTopologies * record->activations;
    r.s += record->nbTopologies * record->slowCalls;
    if (record->tessellationMark) r.x += record->nbTopologies;
  }
  return r;
}

// A name given by the environment is a part of a file name: it may not lead out of the
// directory.
std::string FileNamePart(const char* text) {
  std::string part = text ? text : "";
  for (char& c : part)
    if (c == '/' || c == '\\') c = '_';
  // Both names mean a directory when they stand alone, and the loop above leaves them unchanged;
  // ".." becomes "__".
  if (part == "." || part == "..") part.assign(part.size(), '_');
  return part;
}

bool IsDirectory(const std::string& path) {
  struct stat info;
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Builds the common start of the file names. Directory "out", names "A" and "B" and a local time
// of 14:05:09 give "out/A.B._14h05mn09s."; an empty name is left out together with its dot.
void MakeBasePath(State& s) {
  if (s.basePathMade) return;
  s.basePathMade = true;
  std::string directory = Directory(s);
  // An empty base path is how WriteFile learns that there is nowhere to write.
  if (!IsDirectory(directory)) {
    s.basePath.clear();
    return;
  }
  // Reading the last character needs a non-empty text, which IsDirectory has just established.
  if (directory.back() != '/') directory += '/';
  std::string path = directory;
  const std::string fw = FileNamePart(KyrOrxIsUnderNox::GetFwName());
  if (!fw.empty()) path += fw + ".";
  const std::string scenario = FileNamePart(KyrOrxIsUnderNox::GetScenarioName());
  if (!scenario.empty()) path += scenario + ".";
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "_%Hh%Mmn%Ss.", &local);
  s.basePath = path + text;
}

void WriteFile(State& s, const char* suffix, const std::string& text, bool alwaysAppend) {
  if (s.basePath.empty()) return;
  const std::string name = s.basePath + suffix;
  int& writes = s.fileWrites[suffix];
  // The first write of a suffix replaces an existing file and later ones add to it. With
  // `alwaysAppend` even the first write keeps what the file already holds.
  std::FILE* file = std::fopen(name.c_str(), alwaysAppend || writes ? "a" : "wb");
  // Counted before the result of the opening is tested, so a failed first attempt also makes the
  // next one append.
  ++writes;
  if (!file) return;
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
}

// Empties counters, buffers and records, but keeps the switches, the steps, the base path and the
// write counts. Pointers are nulled after deletion because the recording calls test them and the
// destructor deletes them once more.
void ClearState(State& s) {
  ++s.cleanCount;
  s.activateCount = s.slowCount = 0;
  s.inverseCacheCount = 0;
  s.dumpText.clear();
  s.slowText.clear();
  s.inverseCacheText.clear();
  delete s.bodies;
  s.bodies = nullptr;
  s.bodyIndex.clear();
  delete s.deactivated;
  s.deactivated = nullptr;
  delete s.followedTopologies;
  s.followedTopologies = nullptr;
  s.followedBody = nullptr;
}

}  // namespace

KyrVqActivateTraces::State::~State() {
  // False when ForgetSwitchesForTest was the last call to touch the state; its buffers are then
  // already empty and there is nothing to dump.
  if (switchesRead) {
    KyrVqActivateTraces::Dump();
    ClearState(*this);
    dump = false;
  }
  delete bodies;
  delete deactivated;
  delete followedTopologies;
}

void KyrVqActivateTraces::Activate(KyrVqBody* body) {
  State& s = Instance();
  // Switched off, nothing is counted, so that nothing is ever written.
  if (!body || !s.statistics) return;
  Record* record = FindRecord(s, body);
  if (record) {
    // The record may date from an earlier activation or a slow test, so its count is brought up to
    // date for the weighted sums.
    record->nbTopologies = static_cast<uint64_t>(TopologyCount(body));
    ++record->activations;
  }
  const int nbTopologies = TopologyCount(body);
  // The heading comes before the first row after a start or a Clean, since both leave the counter
  // at zero.
  if (++s.activateCount == 1 && s.dump)
    s.dumpText += "Body,Freeze,NbUpLinks,Step,Role,Followed Body,ressetted KyrVq,modified KyrVq\n";
  if (s.dump) {
    std::string& d = s.dumpText;
    d += NameOf(body, KyrVqNameShort) + ",";
    d += body->IsFrozen() ? "F," : ",";
    d += Format("%lld", nbTopologies) + "," + Format("%llu", s.activateCount) + ",";
    d += RoleOf(body) + ",";
    // Reports the changes seen on the followed topologies since the last DeactivationStart, then
    // zeroes them so that the next row does not repeat them. With both counts at zero the row ends
    // after the role.
    if (s.resetCount + s.modifiedCount != 0) {
      d += NameOf(s.followedBody, KyrVqNameLong) + ",";
      if (s.resetCount) d += Format("%lld", s.resetCount);
      d += ",";
      if (s.modifiedCount) d += Format("%lld", s.modifiedCount);
      s.resetCount = s.modifiedCount = 0;
    }
    d += "\n";
  }
  if (s.statistics) {
    s.steps += Format("%lld,", ++s.stepCounter) + "Activate," + NameOf(body, KyrVqNameLong) + "," +
               RoleOf(body) + "," + Format("%lld,", nbTopologies) +
               (body->IsFrozen() ? "Frozen" : "") + ",\n";
  }
}

void KyrVqActivateTraces::FullSteps_CreateBody(int kind, KyrVqBody* body, const char* name,
                                               int number) {
  State& s = Instance();
  if (!s.statistics || !body) return;
  s.steps += Format("%lld,", ++s.stepCounter) + "KyrGeoCreateBody" +
             (kind == 1 ? "(Working)" : "(Delayed)") + "," + NameOf(body, KyrVqNameLong) + "," +
             RoleOf(body) + "," + Format("%lld,", number) + (name ? name : "") + ",\n";
}

// Leaves its text line open, without a line break, for DeactivationSummary to add the
// deactivations and close it. The counter also tells Dump whether the inverse cache file has
// anything to hold.
void KyrVqActivateTraces::FullSteps_EnsureInverseCache(KyrVqBody* body, const char* callerName,
                                                       KyrVqTopology*) {
  State& s = Instance();
  if (!s.fullTraces || !body) return;
  ++s.inverseCacheCount;
  DeactivationStart(body);
  s.inverseCacheText += Format("%lld,", s.inverseCacheCount) + "EnsureInverseCache," +
                        NameOf(body, KyrVqNameLong) + "," + RoleOf(body) + "," +
                        Format("%lld,", TopologyCount(body)) + (callerName ? callerName : "") + ",";
}

void KyrVqActivateTraces::DeactivationStart(KyrVqBody* body) {
  State& s = Instance();
  if (!s.fullTraces || !body) return;
  // A new start drops whatever an unfinished tracking had gathered, so the list and the two counts
  // describe only the current one.
  delete s.deactivated;
  s.deactivated = new std::vector<std::pair<KyrVqBody*, int>>;
  s.resetCount = s.modifiedCount = 0;
  const int followTag = FollowTag(s);
  if (followTag == -1 || !body->GetContainer()) return;
  // A followed body in the same container is kept, which saves a search by tag at each start; a
  // body from another container triggers a new search.
  if (s.followedBody && s.followedBody->GetContainer() == body->GetContainer()) return;
  // Begins with the present choice, so a tag that is absent, being removed or not a body leaves
  // the followed body as it was.
  KyrVqBody* candidate = s.followedBody;
  KyrOrxObject* found = body->GetContainer()->FindObjectFromTag(followTag);
  if (found && !found->IsBeingRemoved()) {
    if (auto* followed = dynamic_cast<KyrVqBody*>(found)) candidate = followed;
  }
  if (candidate == s.followedBody) return;
  s.followedBody = candidate;
  delete s.followedTopologies;
  s.followedTopologies = candidate ? candidate->GetAllTopologies() : nullptr;
}

// Zeroes the change counts as well, so Activate can report them only if it runs before this.
void KyrVqActivateTraces::DeactivationStop(KyrVqBody* body) {
  State& s = Instance();
  if (!s.fullTraces || !body) return;
  delete s.deactivated;
  s.deactivated = nullptr;
  s.resetCount = s.modifiedCount = 0;
}

// Takes one change of context of `topology`, from `oldBody` to `newBody`; either body may be null.
// The list of losing bodies is filled only between DeactivationStart and DeactivationStop.
void KyrVqActivateTraces::DeactivationObserver(KyrVqBody* oldBody, KyrVqBody* newBody,
                                               KyrVqTopology* topology) {
  State& s = Instance();
  if (!s.fullTraces) return;
  if (oldBody && s.deactivated) {
    bool known = false;
    for (const auto& entry : *s.deactivated) known = known || entry.first == oldBody;
    // Entered once for each losing body, so the stored count stays the one from its first sighting
    // while further topologies leave it.
    if (!known) s.deactivated->emplace_back(oldBody, TopologyCount(oldBody));
  }
  if (topology && s.followedBody && s.followedTopologies &&
      s.followedTopologies->Locate(topology)) {
    // A new body counts as a modification, none as a reset.
    if (newBody)
      ++s.modifiedCount;
    else
      ++s.resetCount;
    kyrvqfollow();
  }
}

void KyrVqActivateTraces::DeactivationSummary(KyrVqBody* body) {
  State& s = Instance();
  if (s.fullTraces && body) {
    if (s.deactivated) {
      for (const auto& entry : *s.deactivated)
        s.inverseCacheText += NameOf(entry.first, KyrVqNameLong) + "," +
                              Format("%lld deactivations,", entry.second - TopologyCount(body)) +
                              ",";
    }
    // Closes the line that FullSteps_EnsureInverseCache opened, even when no body lost a topology.
    s.inverseCacheText += "\n";
  }
  DeactivationStop(body);
}

// Writes one step line with the topology count of the body, followed, for each origin in use, by
// how many of its topologies the origin shares.
void KyrVqActivateTraces::FullSteps_Freeze(KyrVqBody* body) {
  State& s = Instance();
  if (!s.statistics || !body) return;
  std::string& t = s.steps;
  t += Format("%lld,", ++s.stepCounter) + "FreezingCreated" + "," + NameOf(body, KyrVqNameLong) +
       "," + RoleOf(body) + ",";
  std::unique_ptr<KyrOrxObjectHashTable> all(body->GetAllTopologies());
  const int n = all ? all->Size() : 0;
  t += Format("%lld,", n);
  // A body on its way out gets only its count; its origins are not visited.
  if (!body->IsBeingRemoved()) {
    std::vector<KyrVqTopology*> origins;
    origins.push_back(body->GetOriginOfSmartLegacy());
    if (body->GetFurtherOrigins())
      origins.insert(origins.end(), body->GetFurtherOrigins()->begin(),
                     body->GetFurtherOrigins()->end());
    for (KyrVqTopology* origin : origins) {
      // A null origin ends the walk, so without a first origin the further ones are not listed,
      // whereas an origin being removed is merely passed over.
      if (!origin) break;
      if (origin->IsBeingRemoved()) continue;
      std::unique_ptr<KyrOrxObjectHashTable> theirs(origin->GetAllTopologies());
      const int m = theirs ? theirs->Size() : 0;
      int common = 0, fresh = 0;
      std::vector<KyrOrxObject*> someCommon, someNew;
      for (int i = 0; i < n; ++i) {
        KyrOrxObject* member = all->Get(i);
        if (!member) continue;
        // With 5 members of which the origin holds 3, the line says Common=3 New=2. Members that
        // only the origin has show up in its own total alone.
        const bool shared = theirs && theirs->Locate(member);
        std::vector<KyrOrxObject*>& kept = shared ? someCommon : someNew;
        (shared ? common : fresh) += 1;
        // Eight kept members are enough, because a set is printed only when it counts fewer than
        // 8: a printed set is complete, and a larger one appears as a number only.
        if (kept.size() < 8) kept.push_back(member);
      }
      char text[160];
      std::snprintf(text, sizeof text, " # ( %d <- %d ) with ChangeSet=(Common=%d New=%d) ", n,
                    m, common, fresh);
      t += text;
      auto writeSet = [&t](const char* title, const std::vector<KyrOrxObject*>& members) {
        t += title;
        for (size_t i = 0; i < members.size(); ++i)
          t += (i ? " " : "") + NameOf(members[i], KyrVqNameLong);
        t += "} ";
      };
      if (common < 8) writeSet("SmallCommonSet={ ", someCommon);
      if (fresh < 8) writeSet("SmallNewSet={ ", someNew);
      // An origin that is not a body fails the cast and gets the role "UnKnownBody".
      t += "," + NameOf(origin, KyrVqNameLong) + " " +
           RoleOf(dynamic_cast<KyrVqBody*>(origin)) + ",";
    }
  }
  t += "\n";
}

void KyrVqActivateTraces::Slow(KyrVqBody* body, KyrVqTopology* owner, KyrVqTopology* inside,
                               const char* context) {
  // Called ahead of the switch test, so the breakpoint works with the traces off too.
  kyrvqslow(body, owner, inside, context);
  State& s = Instance();
  if (!s.statistics) return;
  if (body) {
    if (Record* record = FindRecord(s, body)) ++record->slowCalls;
  }
  // The statistics need only the count above; the slow text and the step line are written for the
  // traces switch alone.
  if (!s.slow) return;
  if (++s.slowCount == 1) s.slowText += "Body,Owner,Inside,Context,Step\n";
  s.slowText += NameOf(body, KyrVqNameShort) + "," + NameOf(owner, KyrVqNameShort) + "," +
                NameOf(inside, KyrVqNameShort) + "," + (context ? context : "") + "," +
                Format("%llu", s.slowCount) + "," + RoleOf(body) + ",\n";
  s.steps += Format("%lld,", ++s.stepCounter) + "Slow," + NameOf(body, KyrVqNameLong) + "," +
             RoleOf(body) + "," + Format("%lld,", TopologyCount(body)) + (context ? context : "") +
             ",\n";
}

// Marks the record of the body as tessellated and adds a step line whose topology column stays
// empty. A body without a container still gets the line, though no record.
void KyrVqActivateTraces::IsRunningTessOperator(KyrVqBody* body) {
  State& s = Instance();
  if (!s.statistics || !body) return;
  const int step = ++s.stepCounter;
  if (Record* record = FindRecord(s, body)) ++record->tessellationMark;
  s.steps += Format("%lld,", step) + "TessOperator" + "," + NameOf(body, KyrVqNameLong) + "," +
             RoleOf(body) + ",,\n";
}

// Outside tests this asks the environment at each call instead of the flags that Instance()
// stored.
bool KyrVqActivateTraces::IsSwitchedOn() {
  const State& s = Instance();
  // The full traces alone do not name the bodies.
  return s.testSwitches ? s.testTraces || s.testStatistics
                        : EnvSwitch("KyrOrxActivateTraces") || EnvSwitch("KyrOrxActivateStatistics");
}

// Mean number of activations per topology. Without topologies it gives 1.0, whereas Dump writes 0
// in that case.
double KyrVqActivateTraces::GetRatioActivate() {
  const Ratios r = ComputeRatios(Instance());
  return r.t ? static_cast<double>(r.a) / static_cast<double>(r.t) : 1.0;
}

// Writes the files without emptying the buffers, which is left to Clean. At least one activation
// is required: slow tests or freezes alone produce no file.
int KyrVqActivateTraces::Dump() {
  State& s = Instance();
  // Nothing is written with the switches off, whatever was counted.
  if (s.activateCount == 0 || !s.statistics) return 0;
  MakeBasePath(s);
  const char* scenarioName = KyrOrxIsUnderNox::GetScenarioName();
  const std::string scenario = scenarioName ? scenarioName : "";
  if (s.dump) WriteFile(s, ".KyrOrxActivateTraces.Dump.csv", s.dumpText, false);
  if (s.bodies && !s.bodies->empty()) {
    const Ratios r = ComputeRatios(s);
    const double activateRatio = r.t ? static_cast<double>(r.a) / static_cast<double>(r.t) : 0;
    const double tessRatio = r.t ? static_cast<double>(r.x) / static_cast<double>(r.t) : 0;
    std::string text = "Factory,Body,NbTopology,NbActivate,NbSlow\n";
    for (const auto& record : *s.bodies) {
      // Zeros are left blank: factory 1, tag 12, 40 topologies, 2 activations and no slow test
      // give "1,12,40,2,,".
      for (uint64_t value : {record->factoryNumber, record->tag, record->nbTopologies,
                             record->activations, record->slowCalls})
        text += (value ? Format("%lld", static_cast<long long>(value)) : "") + ",";
      text += record->name + ",\n";
    }
    // Four empty columns come first, which puts the labels of the totals under NbSlow and their
    // values after the body names' column start.
    text += ",,,,ActivateRatio," + FormatDouble(activateRatio) + "," + scenario + "\n";
    text += ",,,,TessellatedRatio," + FormatDouble(tessRatio) + "," + scenario + "\n";
    text += ",,,,ActivateComplexity," + Format("%llu", static_cast<long long>(r.a)) + "," +
            scenario + "\n";
    text += ",,,,SlowComplexity," + Format("%llu", static_cast<long long>(r.s)) + "," +
            scenario + "\n";
    WriteFile(s, ".KyrOrxActivateStatistics.Bodies.csv", text, false);
    std::string global = "_Scenario,ActivateRatio,ActivateComplexity,SlowComplexity\n";
    global += "\"" + scenario + "\"," + FormatDouble(activateRatio) + "," +
              Format("%llu", static_cast<long long>(r.a)) + "," +
              Format("%llu", static_cast<long long>(r.s)) + ",\n";
    WriteFile(s, ".KyrOrxActivateStatistics.Global.csv", global, true);
  }
  if (s.statistics) WriteFile(s, ".KyrOrxActivateStatistics.Steps.csv", s.steps, false);
  if (s.fullTraces && s.inverseCacheCount != 0)
    WriteFile(s, ".KyrOrxActivateFullTraces.EnsureInverseCache.csv", s.inverseCacheText, false);
  if (s.slowCount != 0 && s.slow) {
    WriteFile(s, ".KyrOrxActivateTraces.Slow.csv", s.slowText, false);
    ++s.slowFileCount;
  }
  return 0;
}

int KyrVqActivateTraces::Clean() {
  ClearState(Instance());
  return 0;
}

// Dumps before cleaning, since Clean drops what Dump would write. Turning `dump` off stops the
// activation rows afterwards, while the statistics stay on.
int KyrVqActivateTraces::AtExit() {
  Dump();
  Clean();
  Instance().dump = false;
  return 0;
}

void KyrVqActivateTraces::SetSwitchesForTest(bool traces, bool statistics, bool fullTraces,
                                             int followTag, const std::string& directory) {
  // This first call may still read the environment, which is why the flags are lowered below
  // before the test values are applied.
  State& s = Instance();
  ClearState(s);
  s.steps.clear();
  s.stepCounter = 0;
  s.resetCount = s.modifiedCount = 0;
  s.basePathMade = false;
  s.basePath.clear();
  s.fileWrites.clear();
  s.dump = s.statistics = s.slow = s.fullTraces = false;
  s.testSwitches = true;
  s.testTraces = traces;
  s.testStatistics = statistics;
  s.testFullTraces = fullTraces;
  s.testFollowTag = followTag;
  s.testDirectory = directory;
  // Must follow the test values: the call to Instance() below reads the switches again and takes
  // them from these fields.
  s.switchesRead = false;
  Instance();
}

// Clears buffers and flags by way of an all-off test setting, then hands control back to the
// environment, which the next call to Instance() reads.
void KyrVqActivateTraces::ForgetSwitchesForTest() {
  SetSwitchesForTest(false, false, false, -1, "");
  State& s = Instance();
  s.testSwitches = false;
  s.switchesRead = false;
}

// Gives the live buffer, not a copy, so its text changes with later recording calls. Numbers other
// than 1, 2 and 3 give the steps.
const std::string& KyrVqActivateTraces::BufferForTest(int which) {
  State& s = Instance();
  switch (which) {
    case 1: return s.dumpText;
    case 2: return s.slowText;
    case 3: return s.inverseCacheText;
    default: return s.steps;
  }
}

// Has to be asked before DeactivationStop, or an Activate that reports the counts, sets them back
// to zero.
void KyrVqActivateTraces::FollowCountsForTest(int& reset, int& modified) {
  State& s = Instance();
  reset = s.resetCount;
  modified = s.modifiedCount;
}
