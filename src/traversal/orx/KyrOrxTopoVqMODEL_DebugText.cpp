// Debug text of bodies, engine truth values, location codes and orientation signs.

#include "KyrOrxTopoVqMODEL_DebugText.h"

#include <cstring>

#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrVqBody.h"

// Turns engine bodies and small codes into readable text. The stream operator prints a separator,
// installs a client in the shared static KetchupServer::client and runs the body's Inventory,
// whose lines come back through LineOfDump and Write. The three code-to-text functions don't use
// that shared state and write straight into the caller's buffer.
KetchupServer::Client* KetchupServer::client = nullptr;
int KetchupServer::action = 0;
const char* KetchupServer::LineOfDump = "";

namespace {

const char kSeparator[] =
    "+--------------------------------------------------------------------------";

// Sends each dump line of the inventory to one output.
class OutputClient : public KetchupServer::Client {
 public:
  explicit OutputClient(KyrOrxOutput& out) : out_(out) {}
  void Write() override {
    // A null LineOfDump gives an empty line, since streaming a null character pointer is not
    // valid.
    out_ << (KetchupServer::LineOfDump ? KetchupServer::LineOfDump : "") << "\n";
  }

 private:
  KyrOrxOutput& out_;
};


// strcpy also writes the end mark, so "Unknown" takes 8 bytes.
void Copy(const char* from, char* to) {
  if (to) std::strcpy(to, from);
}

}  // namespace

KyrOrxOutput& operator<<(KyrOrxOutput& out, KyrVqBody& body) {
  // 76 is one '+', 74 '-' and the end mark that sizeof counts.
  static_assert(sizeof kSeparator == 76, "the separator is 75 characters");
  out << kSeparator << "\n";
  OutputClient client(out);
  KetchupServer::client = &client;
  KetchupServer::action = 1;
  try {
    body.Inventory(0, "");
  } catch (...) {
    // The client lives on this function's stack, so the static pointer must be cleared before the
    // exception leaves.
    KetchupServer::client = nullptr;
    throw;
  }
  KetchupServer::client = nullptr;
  out << kSeparator << "\n";
  return out;
}

void KyrVqInventoryBooleanText(KyrSubdBoolean value, char* text) {
  switch (static_cast<int>(value)) {
    case -1: Copy("False", text); break;
    case 1: Copy("True", text); break;
    case 2: Copy("Unset", text); break;
    default: Copy("???", text); break;
  }
}

void KyrVqInventoryLocationText(short location, char* text) {
  switch (location) {
    case -1: Copy("Inner ", text); break;
    case 0: Copy("Neutral", text); break;
    case 1: Copy("Outer ", text); break;
    case 2: Copy("Full ", text); break;
    case 3: Copy("In-3D ", text); break;
    case 4: Copy("In-2D ", text); break;
    case 10: Copy("Unknown", text); break;
    default: Copy("??? ", text); break;
  }
}

void KyrVqInventoryOrientationChar(short orientation, char* text) {
  if (text) *text = orientation == -1 ? '-' : (orientation == 1 ? '+' : '?');
}
