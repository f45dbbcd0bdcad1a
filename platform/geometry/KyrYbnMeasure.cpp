/*
 * Keeps one process-wide record of measure settings and counters behind static functions: the
 * setters write it and the queries read it back. Opening, closing and counting work whatever the
 * monitored flag and the options say, so a caller that wants them conditional tests those first.
 */
#include "KyrYbnMeasure.h"

#include <map>
#include <set>

namespace {
struct MeasureState {
  bool monitored = false;
  bool streamActive = false;
  unsigned options = 0;
  std::set<std::string> namedOptions;
  std::string home;
  int opened = 0;
  int closed = 0;
  std::vector<std::string> nested;
  std::map<std::string, int> creations;
};
MeasureState& State() {
  static MeasureState state;
  return state;
}
// A null name becomes the empty one, because a std::string must not be built from a null pointer;
// null and "" therefore share one entry.
std::string Name(const char* name) { return name ? name : ""; }
}  // namespace

bool KyrYbnMeasure::IsMonitored() { return State().monitored; }
bool KyrYbnMeasure::IsStreamActive() { return State().streamActive; }
unsigned KyrYbnMeasure::GetOptions() { return State().options; }
bool KyrYbnMeasure::IsOptionSet(const char* name) {
  return State().namedOptions.count(Name(name)) != 0;
}
void KyrYbnMeasure::OpenNode(const char* name, int) {
  ++State().opened;
  State().nested.push_back(Name(name));
}
void KyrYbnMeasure::CloseNode() {
  ++State().closed;
  // A close without an open node is still counted, but pops nothing: open, close, close gives 1
  // opened, 2 closed and an empty list.
  if (!State().nested.empty()) State().nested.pop_back();
}
const std::vector<std::string>& KyrYbnMeasure::GetNestedMeasures() { return State().nested; }
void KyrYbnMeasure::CountObjectCreation(const char* name) { ++State().creations[Name(name)]; }
const std::string& KyrYbnMeasure::GetHomeDirectory() { return State().home; }

void KyrYbnMeasure::SetMonitored(bool on) { State().monitored = on; }
void KyrYbnMeasure::SetStreamActive(bool on) { State().streamActive = on; }
void KyrYbnMeasure::SetOptions(unsigned options) { State().options = options; }
void KyrYbnMeasure::SetOption(const char* name, bool on) {
  if (on)
    State().namedOptions.insert(Name(name));
  else
    State().namedOptions.erase(Name(name));
}
void KyrYbnMeasure::SetHomeDirectory(const std::string& directory) { State().home = directory; }
int KyrYbnMeasure::GetOpenedNodes() { return State().opened; }
int KyrYbnMeasure::GetClosedNodes() { return State().closed; }
int KyrYbnMeasure::GetObjectCreations(const char* name) {
  // A lookup with find, since operator[] would add an entry for a name never counted.
  auto it = State().creations.find(Name(name));
  return it == State().creations.end() ? 0 : it->second;
}
void KyrYbnMeasure::Reset() { State() = MeasureState(); }
