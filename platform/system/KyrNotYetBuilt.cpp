#include "KyrNotYetBuilt.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The count and the names of the markers met; one lock guards both, as markers may be met on
// any thread.
struct MarkersMet {
  std::mutex lock;
  long count = 0;
  std::vector<std::string> members;
  std::string names;  // the members joined by ", "
};

MarkersMet& Markers() {
  static MarkersMet markers;
  return markers;
}

}  // namespace

void KyrNotYetBuiltCount(const char* member) {
  MarkersMet& markers = Markers();
  const std::string name = member && *member ? member : "(unnamed member)";
  std::lock_guard<std::mutex> hold(markers.lock);
  ++markers.count;
  if (std::find(markers.members.begin(), markers.members.end(), name) != markers.members.end())
    return;
  if (!markers.members.empty()) markers.names += ", ";
  markers.names += name;
  markers.members.push_back(name);
}

long KyrNotYetBuiltHooks::Count() {
  MarkersMet& markers = Markers();
  std::lock_guard<std::mutex> hold(markers.lock);
  return markers.count;
}

const char* KyrNotYetBuiltHooks::MembersMet() {
  MarkersMet& markers = Markers();
  std::lock_guard<std::mutex> hold(markers.lock);
  return markers.names.c_str();
}

void KyrNotYetBuiltHooks::Reset() {
  MarkersMet& markers = Markers();
  std::lock_guard<std::mutex> hold(markers.lock);
  markers.count = 0;
  markers.members.clear();
  markers.names.clear();
}
