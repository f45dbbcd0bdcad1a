#include "KyrTopRibObject.h"

#include <cstring>
#include <iterator>
#include <memory>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrIOrxObject.h"
#include "KyrOrxDebugFacility.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrTopOpIntError.h"
#include "KyrTrace.h"
#include "KyrVertex.h"
#include "KyrVqSwitch.h"

unsigned int KyrTopRibObject::_TraceOption =
    static_cast<unsigned int>(KyrVqSwitch::DebugInteger("KyrTopRibTrace"));
unsigned int KyrTopRibObject::_CheckOption =
    static_cast<unsigned int>(KyrVqSwitch::DebugInteger("KyrTopRibCheck"));

namespace {
struct TraceRow {
  const char* name;
  const char* comment;
};

// The last trace shows the tracks added for a sibling application.
constexpr TraceRow kTraces[KyrTopRibObject::kTraceCount] = {
    {"KyrTRib", "View Ribbon Tracks"},
    {"KyrTRibVerbose", "Write debug in Output"},
    {"KyrTRibFacFac", "Visual Face Face Fillet debug"},
    {"KyrTRibSewing", "View Ribbon Sewing on Part"},
    {"KyrTRibExport", "View Creation of Topology Exported  by Ribbon"},
    {"KyrTRibExtra", "View Extra Nuplets"},
    {"KyrTRibInit", "View Initialization"},
    {"KyrTRibR4A", "View Relimitation in 4 edges vertex"},
    {"KyrTRibCheck", "Activate Ribbon Check"},
    {"KyrTRibRwTrack", "View Raw Tracks"},
    {"KyrTRibSyncTracks", "View Synchronized Tracks"},
    {"KyrTRibLastSol", "View Last Nuplets"},
    {"KyrTRibRlm", "View Relimitation Tracks"},
    {"KyrTRibSelfInt", "View Relimitation Tracks after Self-intersection"},
    {"KyrTRibReorder", "View Intermediate Ribs"},
    {"KyrTRibMatch", "View Edge Matching Debug"},
    {"KyrTRibParting", "View Parting Matching Debug"},
    {"KyrTRibPropag", "View Propagation Debug"},
    {"KyrTRibCutTrack", "View Track Cutting Debug"},
    {"KyrTRibEnd", "View Ribbon end Debug"},
    {"KyrTRibConfusions", "View Confusions between RlmRibbons"},
    {"KyrTRIBABSORB", "View Nuplets and SA being absorbed"},
    {"KyrVertexChamfer", "Visual Vertex Chamfer Debug"},
    {"KyrTRibSibling", "View Tracks added for the sibling application"},
};

std::unique_ptr<KyrTrace> MakeTrace(const TraceRow& row) {
  KyrOrxDebugFacility* facility = KyrOrxDebugFacility::Get();
  if (!facility) return nullptr;
  return std::unique_ptr<KyrTrace>(facility->CreateTrace(row.name, row.comment, 0, "STDERR", 1024));
}

// One trace per row, made in the order of the rows and destroyed at unload in the reverse order.
struct Traces {
  std::unique_ptr<KyrTrace> traces[KyrTopRibObject::kTraceCount];
  Traces() {
    for (int i = 0; i < KyrTopRibObject::kTraceCount; ++i) traces[i] = MakeTrace(kTraces[i]);
  }
  ~Traces() {
    for (int i = KyrTopRibObject::kTraceCount - 1; i >= 0; --i) traces[i].reset();
  }
};

Traces gTraces;
}  // namespace

KyrTrace* KyrTopRibObject::GetTrace(const char* name) {
  if (!name) return nullptr;
  for (int i = 0; i < kTraceCount; ++i)
    if (std::strcmp(kTraces[i].name, name) == 0) return gTraces.traces[i].get();
  return nullptr;
}

const char* KyrTopRibObject::TraceName(int index) {
  return index >= 0 && index < kTraceCount ? kTraces[index].name : nullptr;
}

KyrFace* KyrTopRibObject::ConvertToFace(KyrCell* cell) {
  auto* face = dynamic_cast<KyrFace*>(cell);
  if (!face) KyrOrxnull(__FILE__, __LINE__);
  return face;
}

// ---------------------------------------------------------------------------------------------
// The rib object's life: tags, ownership, problems.

unsigned int KyrTopRibObject::_MaxTag = 0;
int KyrTopRibObject::_MinOperatorLevelForReset = 0;

namespace {
constexpr const char* kCatalog = "KyrTopologicalOperators";
}  // namespace

KyrTopRibObject::KyrTopRibObject() : tag_(++_MaxTag) {}

KyrTopRibObject::KyrTopRibObject(const KyrTopRibObject&) : tag_(++_MaxTag) {}

KyrTopRibObject& KyrTopRibObject::operator=(const KyrTopRibObject&) {
  // The target keeps its tag, its owner and its owned objects: no owner ends up listing an
  // object that names another owner, and no owned object is lost.
  alive_ = 1;
  problems_ = 0;
  return *this;
}

void KyrTopRibObject::Unlink() {
  if (owner_ && owner_->owned_) {
    std::vector<KyrTopRibObject*>& list = *owner_->owned_;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      if (*it == this) {
        list.erase(std::next(it).base());
        break;
      }
    }
  }
  owner_ = nullptr;
}

KyrTopRibObject::~KyrTopRibObject() {
  Unlink();
  if (owned_) {
    while (!owned_->empty()) {
      KyrTopRibObject* owned = owned_->back();
      owned_->pop_back();
      // Cleared first, so that the owned object's destructor leaves this list alone.
      owned->owner_ = nullptr;
      delete owned;
    }
    delete owned_;
    owned_ = nullptr;
  }
  alive_ = 0;
  problems_ = 0;
}

void KyrTopRibObject::Dump(KyrOrxOutput& out) const {
  out << "Method Dump not implemented for this class.\n";
}

bool KyrTopRibObject::CheckIfAlive() const {
  if (alive_) return true;
  KyrOrxOutput::GetErr() << "Element already destroyed."
                         << "\n";
  ThrowInternalError();
}

void KyrTopRibObject::LinkForDelete(KyrTopRibObject* other) {
  if (!other || other->owner_) return;
  if (!owned_) owned_ = new std::vector<KyrTopRibObject*>;
  owned_->push_back(other);
  other->owner_ = this;
}

void KyrTopRibObject::ResetMaxTag(int level) {
  if (level < _MinOperatorLevelForReset) return;
  _MaxTag = 0;
  _MinOperatorLevelForReset = level;
}

void KyrTopRibObject::CheckKO(const char* text, bool severe) const {
  KyrOrxOutput& out = KyrOrxOutput::GetErr();
  out << " ******** KyrTopRib failed: " << (text ? text : "") << " ******** "
      << "\n";
  if (_CheckOption > 1 && severe) {
    out << " ******** KyrTopRib Severe Check stopped execution ******** Set a breakpoint at "
           "KyrTopRibObject::ThrowInternalError."
        << "\n";
    ThrowInternalError();
  }
}

bool KyrTopRibObject::FilteredFlush(KyrError*& error) {
  if (!error) return false;
  if (error->IsAKindOf("KyrOrxNoMoreMemory")) return false;
  if (error->IsAKindOf("KyrInputError") &&
      error->GetMessageId() == "MathInteruptedOperator_ERR_110")
    return false;
  error->Flush();
  error = nullptr;
  return true;
}

void KyrTopRibObject::ThrowInternalError() {
  KYR_THROW(KyrTopOpIntError(23, "TopOpIntRibbonInternalError", kCatalog));
}

void KyrTopRibObject::RIBThrow_InvInput() {
  KYR_THROW(KyrTopOpIntError(51, "TopOpIntInvalidInput", kCatalog));
}

void KyrTopRibObject::RIBThrow_BadTopo() {
  KYR_THROW(KyrTopOpIntError(15, "TopOpIntBadTopology", kCatalog));
}

namespace {
template <class T>
T* Converted(KyrIOrxObject* object) {
  auto* converted = dynamic_cast<T*>(object);
  if (!converted) KyrOrxnull(__FILE__, __LINE__);
  return converted;
}
}  // namespace

KyrBody* KyrTopRibObject::ConvertToBody(KyrIOrxObject* object) {
  return Converted<KyrBody>(object);
}
KyrCell* KyrTopRibObject::ConvertToCell(KyrIOrxObject* object) {
  return Converted<KyrCell>(object);
}
KyrEdge* KyrTopRibObject::ConvertToEdge(KyrIOrxObject* object) {
  return Converted<KyrEdge>(object);
}
KyrShell* KyrTopRibObject::ConvertToShell(KyrIOrxObject* object) {
  return Converted<KyrShell>(object);
}
KyrVertex* KyrTopRibObject::ConvertToVertex(KyrIOrxObject* object) {
  return Converted<KyrVertex>(object);
}
KyrIOrxObject* KyrTopRibObject::ConvertToGeometry(KyrIOrxObject* object) {
  if (!object) KyrOrxnull(__FILE__, __LINE__);
  return object;
}

// ---------------------------------------------------------------------------------------------
// The trace object.

KyrTopRibTraceObject::~KyrTopRibTraceObject() = default;

const char* KyrTopRibTraceObject::GetClassNameW() const { return "KyrTopRibTraceObject"; }

int KyrTopRibTraceObject::GetVerboseLevel() {
  static const int level = KyrVqSwitch::DebugInteger("KyrAutoBaseVerbose");
  return level;
}

void KyrTopRibTraceObject::CreateObjectTraceText(std::string& text) const {
  text += "[";
  text += GetClassNameW();
  text += "#";
  text += std::to_string(GetTag());
  text += "]";
}

std::string KyrTopRibTraceObject::TraceName() const {
  std::string text;
  CreateObjectTraceText(text);
  return text;
}

void KyrTopRibTraceObject::CreateTraceText(
    const std::string& format, std::string& text,
    const std::vector<KyrTopRibTraceObject*>* objects) const {
  size_t position = 0;  // the next object of the list
  const size_t count = objects ? objects->size() : 0;
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    const char next = i + 1 < format.size() ? format[i + 1] : '\0';
    if (c == '#' && next == 't') {
      CreateObjectTraceText(text);
      ++i;
      continue;
    }
    if (c == '#' && next == 'o' && objects && position < count) {
      KyrTopRibTraceObject* object = (*objects)[position++];
      if (object) {
        object->CreateObjectTraceText(text);
        ++i;
        continue;
      }
    } else if (c == '#' && next == 'l' && objects && position < count) {
      bool written = false;
      for (; position < count; ++position) {
        KyrTopRibTraceObject* object = (*objects)[position];
        if (!object) continue;
        object->CreateObjectTraceText(text);
        if (position + 1 < count) text += ", ";
        written = true;
      }
      if (written) {
        ++i;
        continue;
      }
    }
    text += c;
  }
}

void KyrTopRibTraceObject::Trace(const char* format,
                                 const std::vector<KyrTopRibTraceObject*>* objects,
                                 int level) const {
  if (level > GetVerboseLevel()) return;
  std::string text;
  CreateTraceText(format ? format : "", text, objects);
  KyrOrxOutput::GetOut() << "~@ " << text << "\n";
}
