/*
 * Gives rib working objects their serial tags, their ownership tree and their link to a master
 * operator, and draws and writes debug output for them. LinkForDelete builds the tree that the
 * destructor takes down, while warnings, journal inputs and interruption checks are passed on to
 * the master. Debug choices come first from two static options and, when these are zero, from
 * traces made during static initialization and looked up by name. The typed conversions go through
 * shared templates that report a failed cast and give null. The tracing subclass expands format
 * strings into object names and turns shapes into coloured geometry in a factory.
 */
#include "KyrTopRibObject.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

#include "KyrAutoBaseColor.h"
#include "KyrAutoBaseGeometryContainer.h"
#include "KyrBody.h"
#include "KyrCartesianPoint.h"
#include "KyrCell.h"
#include "KyrCone.h"
#include "KyrCurve.h"
#include "KyrDRepExtTopOperator.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrExtGeoOperator.h"
#include "KyrExtGeoOperatorProgressBar.h"
#include "KyrExtTopOperator.h"
#include "KyrFace.h"
#include "KyrFilletSurface.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrIOrxTopOperator.h"
#include "KyrLine.h"
#include "KyrLoop.h"
#include "KyrMacroPoint.h"
#include "KyrMathAxis.h"
#include "KyrMathBox.h"
#include "KyrMathConstants.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxActivateDebug.h"
#include "KyrOrxDebug.h"
#include "KyrOrxDebugFacility.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxIsANoMoreMemoryError.h"
#include "KyrOrxItfProtectedServices.h"
#include "KyrOrxMode.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPoint.h"
#include "KyrPointOnCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrShell.h"
#include "KyrSphere.h"
#include "KyrSurface.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpIntError.h"
#include "KyrTopOperator.h"
#include "KyrTrace.h"
#include "KyrVertex.h"
#include "KyrVqSwitch.h"
#include "KyrWire.h"

unsigned int KyrTopRibObject::_TraceOption =
    static_cast<unsigned int>(KyrVqSwitch::DebugInteger("KyrTopRibTrace"));
// Zero leaves the decision to GetCheckOption. Only a value above 1 lets CheckKO stop the run.
unsigned int KyrTopRibObject::_CheckOption =
    static_cast<unsigned int>(KyrVqSwitch::DebugInteger("KyrTopRibCheck"));

namespace {
// The name serves twice: it is given to the debug facility, and it is the key that GetTrace
// compares.
struct TraceRow {
  const char* name;
  const char* comment;
};

// The last trace shows the tracks the Zq application added for Qm.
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
    {"KyrZqDebug", "View Tracks added by Zq For Qm"},
};

std::unique_ptr<KyrTrace> MakeTrace(const TraceRow& row) {
  KyrOrxDebugFacility* facility = KyrOrxDebugFacility::Get();
  // Without a facility the slot stays null, so whoever calls GetTrace has to test the pointer even
  // for a known name.
  if (!facility) return nullptr;
  return std::unique_ptr<KyrTrace>(facility->CreateTrace(row.name, row.comment, 0, "STDERR", 1024));
}

// One trace per row, made in the order of the rows and destroyed at unload in the reverse order.
struct Traces {
  // Slot i belongs to row i of kTraces; GetTrace finds the row by name and relies on this pairing.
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
  // The cast gives null for a null cell as well as for a cell of another kind, so both are
  // reported.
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

// The counter is raised before it is read, so the first object after a reset gets tag 1.
KyrTopRibObject::KyrTopRibObject() : tag_(++_MaxTag) {}

// The copy works for the same master and takes its own reference on the interface, which its
// destructor gives back. The alive flag and the problem count start from their defaults, not from
// the source.
KyrTopRibObject::KyrTopRibObject(const KyrTopRibObject& other)
    : tag_(++_MaxTag), master_(other.master_), masterItf_(other.masterItf_) {
  if (masterItf_) masterItf_->AddRef();
}

KyrTopRibObject& KyrTopRibObject::operator=(const KyrTopRibObject& other) {
  master_ = other.master_;
  // The source's interface is held before the one held so far goes (they may be the same).
  KyrIOrxTopOperator* previous = masterItf_;
  masterItf_ = other.masterItf_;
  if (masterItf_) masterItf_->AddRef();
  if (previous) previous->Release();
  // The target keeps its tag, its owner and its owned objects: no owner ends up listing an
  // object that names another owner, and no owned object is lost.
  alive_ = 1;
  problems_ = 0;
  return *this;
}

void KyrTopRibObject::Unlink() {
  if (owner_ && owner_->owned_) {
    std::vector<KyrTopRibObject*>& list = *owner_->owned_;
    // The search starts at the back, so an object that was linked last is found at the first
    // comparison.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      if (*it == this) {
        // A reverse iterator stands one place before its base, so the base of the next one is this
        // very element. With three entries and a match on the last, next(it).base() is begin + 2.
        list.erase(std::next(it).base());
        // The erase invalidates the iterators, so the loop must end here.
        break;
      }
    }
  }
  owner_ = nullptr;
}

KyrTopRibObject::~KyrTopRibObject() {
  master_ = nullptr;
  Unlink();
  if (owned_) {
    // The list is looked at afresh in each round, so the loop stays correct when an owned object's
    // destructor changes it.
    while (!owned_->empty()) {
      KyrTopRibObject* owned = owned_->back();
      owned_->pop_back();
      // Cleared first, so that the owned object's destructor leaves this list alone.
      owned->owner_ = nullptr;
      // The deletion recurses: the owned object takes down its own list in the same way before
      // control comes back here.
      delete owned;
    }
    delete owned_;
    owned_ = nullptr;
  }
  alive_ = 0;
  problems_ = 0;
  // Comes after the owned objects are gone, so a held interface is still referenced while their
  // destructors run.
  ReleaseMasterInterface();
}

void KyrTopRibObject::Dump(KyrOrxOutput& out) const {
  out << "Method Dump not implemented for this class.\n";
}

bool KyrTopRibObject::CheckIfAlive() const {
  if (alive_) return true;
  KyrOrxOutput::GetErr() << "Element already destroyed."
                         << "\n";
  // This call does not return, which is why no value follows it.
  ThrowInternalError();
}

void KyrTopRibObject::LinkForDelete(KyrTopRibObject* other) {
  // The first owner wins, so that no object is in two lists and deleted twice. An object linked
  // here must come from new, because the owner deletes it; if it is deleted earlier, Unlink takes
  // it out of the list.
  if (!other || other->owner_) return;
  if (!owned_) owned_ = new std::vector<KyrTopRibObject*>;
  owned_->push_back(other);
  other->owner_ = this;
}

void KyrTopRibObject::ResetMaxTag(int level) {
  // From a threshold of 0, a reset at level 2 zeroes the counter and raises the threshold to 2; a
  // later call with 1 then changes nothing, while 2 or 3 resets again. Living objects keep their
  // tags, so a tag is unique only between two resets.
  if (level < _MinOperatorLevelForReset) return;
  _MaxTag = 0;
  _MinOperatorLevelForReset = level;
}

void KyrTopRibObject::CheckKO(const char* text, bool severe) const {
  KyrOrxOutput& out = KyrOrxOutput::GetErr();
  out << " ******** KyrTopRib failed: " << (text ? text : "") << " ******** "
      << "\n";
  // This reads the option itself and not GetCheckOption. The check switch can set it to 1 at most,
  // so that switch alone gives the message but no stop; a value of 2 with a severe failure throws.
  if (_CheckOption > 1 && severe) {
    out << " ******** KyrTopRib Severe Check stopped execution ******** Set a breakpoint at "
           "KyrTopRibObject::ThrowInternalError."
        << "\n";
    ThrowInternalError();
  }
}

bool KyrTopRibObject::FilteredFlush(KyrError*& error) {
  if (!error) return false;
  if (KyrOrxIsANoMoreMemoryError(error)) return false;
  // Both the class and the identifier have to match: another kind of error with the same
  // identifier is flushed like the rest.
  if (error->IsAKindOf("KyrInputError") &&
      error->GetMessageId() == "MathInteruptedOperator_ERR_110")
    return false;
  error->Flush();
  // The parameter is a reference to the caller's pointer, so the flushed error cannot be reached
  // through it again.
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
  // A null object and one of the wrong type both give null here, and both are reported. The file
  // and line passed on are those of this template, not those of the conversion that called it.
  auto* converted = dynamic_cast<T*>(object);
  if (!converted) KyrOrxnull(__FILE__, __LINE__);
  return converted;
}
// The same conversion for objects that are held as KyrGeometry and not as KyrIOrxObject.
template <class T>
T* ConvertedGeometry(KyrGeometry* object) {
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
KyrCurve* KyrTopRibObject::ConvertToCurve(KyrGeometry* object) {
  return ConvertedGeometry<KyrCurve>(object);
}
KyrDomain* KyrTopRibObject::ConvertToDomain(KyrIOrxObject* object) {
  return Converted<KyrDomain>(object);
}
KyrEdgeCurve* KyrTopRibObject::ConvertToEdgeCurve(KyrGeometry* object) {
  return ConvertedGeometry<KyrEdgeCurve>(object);
}
KyrFilletSurface* KyrTopRibObject::ConvertToFilletSurface(KyrGeometry* object) {
  return ConvertedGeometry<KyrFilletSurface>(object);
}
// The cast needs KyrLaw as a complete type. No include above bears its name, so the definition has
// to arrive through another header.
KyrLaw* KyrTopRibObject::ConvertToLaw(KyrIOrxObject* object) { return Converted<KyrLaw>(object); }
KyrLoop* KyrTopRibObject::ConvertToLoop(KyrIOrxObject* object) {
  return Converted<KyrLoop>(object);
}
KyrMacroPoint* KyrTopRibObject::ConvertToMacroPoint(KyrGeometry* object) {
  return ConvertedGeometry<KyrMacroPoint>(object);
}
KyrPCurve* KyrTopRibObject::ConvertToPCurve(KyrGeometry* object) {
  return ConvertedGeometry<KyrPCurve>(object);
}
KyrPLine* KyrTopRibObject::ConvertToPLine(KyrGeometry* object) {
  return ConvertedGeometry<KyrPLine>(object);
}
KyrPoint* KyrTopRibObject::ConvertToPoint(KyrGeometry* object) {
  return ConvertedGeometry<KyrPoint>(object);
}
KyrPointOnCurve* KyrTopRibObject::ConvertToPointOnCurve(KyrGeometry* object) {
  return ConvertedGeometry<KyrPointOnCurve>(object);
}
KyrPointOnEdgeCurve* KyrTopRibObject::ConvertToPointOnEdgeCurve(KyrGeometry* object) {
  return ConvertedGeometry<KyrPointOnEdgeCurve>(object);
}
KyrPointOnSurface* KyrTopRibObject::ConvertToPointOnSurface(KyrGeometry* object) {
  return ConvertedGeometry<KyrPointOnSurface>(object);
}
KyrSurface* KyrTopRibObject::ConvertToSurface(KyrGeometry* object) {
  return ConvertedGeometry<KyrSurface>(object);
}
KyrWire* KyrTopRibObject::ConvertToWire(KyrIOrxObject* object) {
  return Converted<KyrWire>(object);
}

namespace {
// The switches of the "TopRib" debug object by index (20 has none).
constexpr const char* kTopRibSwitches[25] = {
    "KyrTRibVerbose",  "KyrTRib",           "KyrTRibFacFac",     "KyrTRibSewing",
    "KyrTRibExport",   "KyrTRibExtra",      "KyrTRibInit",       "KyrTRibR4A",
    "KyrTRibCheck",    "KyrTRibRwTrack",    "KyrTRibSyncTracks", "KyrTRibLastSol",
    "KyrTRibRlm",      "KyrTRibReorder",    "KyrTRibSelfInt",    "KyrTRibMatch",
    "KyrTRibParting",  "KyrTRibPropag",     "KyrTRibCutTrack",   "KyrTRibEnd",
    nullptr,           "KyrTRibConfusions", "KyrTRIBABSORB",     "KyrZqDebug",
    "KyrVertexChamfer"};

// A non-zero value makes GetTopRibDebug return its object for every index, even one that is out of
// range or has no switch.
const int gSimulateInteractiveDebug =
    KyrVqSwitch::DebugInteger("KyrTopRibSimulateInteractiveDebug");
}  // namespace

KyrOrxActivateDebug* GetTopRibDebug(int index) {
  bool on = false;
  // The lookup has to go through the name, since the two tables are ordered differently: index 0
  // is KyrTRibVerbose here but KyrTRib in kTraces. A trace that was never made counts as off.
  if (index >= 0 && index <= 24 && kTopRibSwitches[index])
    if (KyrTrace* trace = KyrTopRibObject::GetTrace(kTopRibSwitches[index])) on = trace->IsActive();
  if (!on && gSimulateInteractiveDebug == 0) return nullptr;
  KyrOrxActivateDebug::SetDebugMode(1);
  // Made by the first request that gets this far, after the debug mode has been set. All indexes
  // share this one object, so the answer for an index lies in whether the result is null, not in
  // which object it is.
  static KyrOrxActivateDebug* const debug = new KyrOrxActivateDebug("TopRib");  // never deleted
  return debug;
}

unsigned int KyrTopRibObject::GetCheckOption() {
  // Zero means undecided. A 1 found below is kept, so switching the trace off later has no effect
  // here; a 0 is looked up again at the next call, so switching it on later does.
  if (_CheckOption != 0) return _CheckOption;
  _CheckOption = GetTopRibDebug(8) ? 1u : 0u;
  return _CheckOption;
}

unsigned int KyrTopRibObject::GetTraceOption(int index) {
  // A non-zero option answers for every index alike. Otherwise two switches must be on: with
  // KyrTRib (1) on but KyrTRibVerbose (0) off, the result is 0. Nothing is stored, so each call
  // sees the present state of the switches.
  if (_TraceOption != 0) return _TraceOption;
  if (!GetTopRibDebug(0)) return 0;
  return GetTopRibDebug(index) ? 1u : 0u;
}

// ---------------------------------------------------------------------------------------------
// The master operator.

void KyrTopRibObject::ReleaseMasterInterface() {
  // The member is cleared before the release, so anything that the release sets off finds no
  // interface here.
  KyrIOrxTopOperator* held = masterItf_;
  masterItf_ = nullptr;
  if (held) held->Release();
}

// No reference is held after this call, so the caller has to keep the operator alive for as long
// as this object uses it.
void KyrTopRibObject::SetMasterOperator(KyrTopOperator* op) {
  master_ = op;
  ReleaseMasterInterface();
}

void KyrTopRibObject::SetMasterOperator(KyrExtTopOperator* ext) {
  master_ = ext ? ext->GetTopOperator() : nullptr;
  ReleaseMasterInterface();
}

void KyrTopRibObject::SetMasterOperator(KyrTopRibObject* other) {
  // Passing the object itself keeps its master and only drops the interface.
  master_ = other ? other->master_ : nullptr;
  ReleaseMasterInterface();
}

void KyrTopRibObject::SetMasterOperator(KyrIOrxTopOperator* itf) {
  // The new interface is referenced before the old one is released, so setting the same interface
  // again cannot drop its last reference in between.
  if (itf) itf->AddRef();
  KyrIOrxTopOperator* previous = masterItf_;
  masterItf_ = itf;
  master_ = KyrOrxItfProtectedServices::GetHandledObject<KyrTopOperator>(itf);
  if (previous) previous->Release();
}

int KyrTopRibObject::GetWarningMode() const { return master_ ? master_->GetWarningMode() : 702; }

void KyrTopRibObject::AppendWarning(KyrOrxDiagnosis* diagnosis) {
  if (!diagnosis) return;
  if (master_ && master_->GetWarningMode() == 701) {
    // The diagnosis is released only after the master has received it. On the failing path below
    // it is not released and stays with the caller.
    master_->AppendWarning(diagnosis);
    diagnosis->Release();
    return;
  }
  KyrOrxOutput::GetErr() << "Warning should be stored only when Warning mode is ON."
                         << "\n";
  ThrowInternalError();
}

KyrOrxProgressBar* KyrTopRibObject::GetProgressBar() const {
  // Read without making the master's extension.
  return master_ ? KyrExtGeoOperatorGetProgressBarNoCreation(master_) : nullptr;
}

KyrTopRibObject::InterruptFunction KyrTopRibObject::GetInterruptFunction() const {
  // The platform's progress bar asks its own progress function, which takes the bar and a
  // stretch, and holds no interrupt function of two integers: there is none to hand out.
  return nullptr;
}

void KyrTopRibObject::ThrowIfInterrupted(int done, int total) {
  // Without a master or an extension there is nothing to ask, and the run goes on.
  if (!master_ || !master_->RequireExtensible()) return;
  // The extension's interruption check throws the user's interruption itself.
  KyrExtGeoOperator::S_MustInterruptExecution(done, total);
}

void KyrTopRibObject::GetInputObjectsForJournal(bool& defined, KyrListPtrKyrIOrxObject& objects,
                                                KyrTopCheckJournalType kind, unsigned int options) {
  // Both results are reset before the master is tested, so without a master the caller gets false
  // and an empty list and no entries from an earlier call.
  defined = false;
  objects.RemoveAll();
  if (master_) master_->GetInputObjectsForJournal(defined, objects, kind, options);
}

KyrLiveBody* KyrTopRibObject::GetLiveBodyOrx(KyrBody* body) {
  if (!master_) return nullptr;
  // The cast gives null both for a missing extension and for one of another kind.
  auto* ext = dynamic_cast<KyrDRepExtTopOperator*>(master_->RequireExtensible());
  return ext ? ext->GetLiveBodyOrx(body) : nullptr;
}

KyrIOrxObject* KyrTopRibObject::ConvertToGeometry(KyrIOrxObject* object) {
  // Unlike the other conversions this one checks no type: a null is reported, and any other object
  // comes back as it is.
  if (!object) KyrOrxnull(__FILE__, __LINE__);
  return object;
}

// ---------------------------------------------------------------------------------------------
// The trace object.

KyrTopRibTraceObject::~KyrTopRibTraceObject() = default;

namespace {

void Colour(KyrOrxObject* object, const KyrAutoBaseColor& color) {
  object->PutColor(color.red, color.green, color.blue);
}

// The twelve edges of a box whose corners are `corners` (bit 2 of the number the maximum x,
// bit 1 the maximum y, bit 0 the maximum z), in the order of the corner and then of the bit.
template <class Line>
void AppendBoxEdges(const KyrMathPoint (&corners)[8], KyrAutoBaseGeometryContainer& container,
                    const Line& line) {
  // Two corners share an edge when their numbers differ in exactly one bit, so corner 0 is joined
  // to 1, 2 and 4. Corner 7 has no higher neighbour, so the loop can end at 6.
  for (int i = 0; i < 7; ++i)
    for (int bit : {1, 2, 4}) {
      const int j = i ^ bit;
      // Each edge is met from both ends, and this test keeps one of them: 8 corners times 3 bits,
      // halved, gives 12. An edge whose line comes back null is left out, so a box with no height
      // in z yields 8.
      if (i < j)
        if (KyrGeometry* made = line(corners[i], corners[j])) container.Append(made);
    }
}

void BoxCorners(const KyrMathBox& box, KyrMathPoint (&corners)[8]) {
  const KyrMathPoint& low = box.GetLow();
  const KyrMathPoint& high = box.GetHigh();
  // Corner 5, binary 101, takes the high x, the low y and the high z. AppendBoxEdges depends on
  // this numbering.
  for (int i = 0; i < 8; ++i)
    corners[i] =
        KyrMathPoint((i & 4) ? high.GetX() : low.GetX(), (i & 2) ? high.GetY() : low.GetY(),
                     (i & 1) ? high.GetZ() : low.GetZ());
}

}  // namespace

KyrGeometry* KyrTopRibTraceObject::ShowPoint(KyrGeoFactory* factory, KyrSoftwareConfiguration*,
                                             const KyrMathPoint& point,
                                             const KyrAutoBaseColor& color) const {
  if (!factory) return nullptr;
  KyrCartesianPoint* made = factory->CreateCartesianPoint(point);
  if (!made) return nullptr;
  made->SetMode(KyrOrxModeCreation);
  Colour(made, color);
  return made;
}

KyrGeometry* KyrTopRibTraceObject::ShowLine(KyrGeoFactory* factory, KyrSoftwareConfiguration*,
                                            const KyrMathPoint& p1, const KyrMathPoint& p2,
                                            const KyrAutoBaseColor& color) const {
  // The factory is tested first because the distance is compared with its resolution. Points that
  // lie closer give no line, which callers treat as a side to leave out.
  if (!factory || p1.DistanceTo(p2) <= factory->GetResolution()) return nullptr;
  KyrLine* line = nullptr;
  try {
    line = factory->CreateLine(p1, p2);
    if (line) {
      Colour(line, color);
      line->SetMode(KyrOrxModeCreation);
      KyrOrxDebug::Show(line);
    }
  } catch (KyrError& error) {
    // This kind of error is passed on to the caller unchanged, while other errors only cost the
    // line.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();  // a debug line that cannot be made is left out
    return nullptr;
  }
  return line;
}

KyrAutoBaseGeometryContainer* KyrTopRibTraceObject::ShowTriangle(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* config, const KyrMathPoint& p1,
    const KyrMathPoint& p2, const KyrMathPoint& p3, const KyrAutoBaseColor& color) const {
  if (!factory) return nullptr;
  // From here on a container is returned even if no side could be made; null means only that there
  // was no factory.
  auto* container = new KyrAutoBaseGeometryContainer(*factory);
  // A side between coincident corners is dropped alone: with p1 equal to p2, the other two lines
  // remain.
  const KyrMathPoint* sides[3][2] = {{&p1, &p2}, {&p2, &p3}, {&p3, &p1}};
  for (const auto& side : sides)
    if (KyrGeometry* line = ShowLine(factory, config, *side[0], *side[1], color))
      container->Append(line);
  return container;
}

KyrAutoBaseGeometryContainer* KyrTopRibTraceObject::ShowAABB(KyrGeoFactory* factory,
                                                             KyrSoftwareConfiguration* config,
                                                             const KyrMathBox& box,
                                                             const KyrAutoBaseColor& color) const {
  if (!factory) return nullptr;
  auto* container = new KyrAutoBaseGeometryContainer(*factory);
  KyrMathPoint corners[8];
  BoxCorners(box, corners);
  AppendBoxEdges(corners, *container, [&](const KyrMathPoint& a, const KyrMathPoint& b) {
    return ShowLine(factory, config, a, b, color);
  });
  return container;
}

KyrAutoBaseGeometryContainer* KyrTopRibTraceObject::ShowOBB(KyrGeoFactory* factory,
                                                            KyrSoftwareConfiguration* config,
                                                            const KyrMathBox& box,
                                                            const KyrMathTransformation& transfo,
                                                            const KyrAutoBaseColor& color) const {
  if (!factory) return nullptr;
  auto* container = new KyrAutoBaseGeometryContainer(*factory);
  KyrMathPoint corners[8];
  BoxCorners(box, corners);
  // The corners keep their numbers while they move, so the one-bit rule for neighbours still holds
  // for the transformed box.
  for (KyrMathPoint& corner : corners) corner = transfo * corner;
  AppendBoxEdges(corners, *container, [&](const KyrMathPoint& a, const KyrMathPoint& b) {
    return ShowLine(factory, config, a, b, color);
  });
  return container;
}

KyrGeometry* KyrTopRibTraceObject::ShowSphere(KyrGeoFactory* factory, KyrSoftwareConfiguration*,
                                              const KyrMathPoint& centre, double radius,
                                              const KyrAutoBaseColor& color) const {
  if (!factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // No error is caught here, unlike in ShowLine, so one raised while the sphere is made reaches
  // the caller.
  KyrSphere* sphere = factory->CreateSphere(centre, radius);
  if (!sphere) return nullptr;
  Colour(sphere, color);
  KyrOrxDebug::Show(sphere);
  sphere->SetMode(KyrOrxModeCreation);
  return sphere;
}

namespace {

// Two unit directions of the plane normal to `normal`, as a plane of that normal chooses them.
void PlaneDirections(const KyrMathVector& normal, KyrMathVector& first, KyrMathVector& second) {
  // The normal must have a length, since a direction is made from it; ShowVector tests that before
  // it calls.
  const KyrMathPlane plane{KyrMathPoint(), KyrMathDirection(normal)};
  first = plane.GetFirstDirection().GetVector();
  second = plane.GetSecondDirection().GetVector();
}

}  // namespace

KyrAutoBaseGeometryContainer* KyrTopRibTraceObject::ShowVector(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* config, const KyrMathPoint& origin,
    const KyrMathVector& vector, bool head, const KyrAutoBaseColor& color) const {
  if (!factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  auto* container = new KyrAutoBaseGeometryContainer(*factory);
  const KyrMathPoint tip = origin + vector;
  // The head needs a direction, so a vector within the resolution gets none. ShowLine applies the
  // same limit to the shaft, and the container then comes back empty.
  if (head && vector.Norm() > factory->GetResolution()) {
    try {
      KyrMathVector d1, d2;
      PlaneDirections(vector, d1, d2);
      KyrMathAxis axis;
      // The third direction points from the tip back to the origin, so the cone opens towards the
      // shaft. Turning d1 around together with the vector keeps the handedness of the axis system,
      // as the two sign changes cancel.
      axis.Set(tip, -d1, d2, -vector);
      // A pointed cone opening back from the tip, its wall at 65 degrees from its base plane
      // (the platform's cone takes the half angle from the axis, its complement). The
      // platform's cone keeps its maximal limits: its height is not cut to a fifth of the vector.
      if (KyrCone* cone = factory->CreateCone(axis, 0.0, (90.0 - 65.0) * KyrDegreeToRadian)) {
        Colour(cone, color);
        KyrOrxDebug::Show(cone);
        cone->SetMode(KyrOrxModeCreation);
        container->Append(cone);
      }
    } catch (KyrError& error) {
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      error.Flush();  // an arrow head that cannot be made is left out
    }
  }
  // The shaft does not depend on the head: it is still drawn when the head was not asked for or
  // could not be made.
  if (KyrGeometry* line = ShowLine(factory, config, origin, tip, color)) container->Append(line);
  return container;
}

const char* KyrTopRibTraceObject::GetClassNameW() const { return "KyrTopRibTraceObject"; }

int KyrTopRibTraceObject::GetVerboseLevel() {
  static const int level = KyrVqSwitch::DebugInteger("KyrAutoBaseVerbose");
  return level;
}

void KyrTopRibTraceObject::CreateObjectTraceText(std::string& text) const {
  // Appends without clearing, so CreateTraceText can use it in the middle of a line. Tag 12 gives
  // "[KyrTopRibTraceObject#12]"; the class name comes from a virtual call, so a derived class
  // shows its own.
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
  // Shared by "#o" and "#l", so no entry is used twice: with the objects A, B and C, "#o: #l"
  // gives A, a colon, then B and C separated by a comma.
  size_t position = 0;  // the next object of the list
  const size_t count = objects ? objects->size() : 0;
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    // At the last character the null character stands in for the missing one, so a "#" at the end
    // matches no code and is copied.
    const char next = i + 1 < format.size() ? format[i + 1] : '\0';
    if (c == '#' && next == 't') {
      CreateObjectTraceText(text);
      // Steps onto the code letter, and the loop's own increment then steps past it.
      ++i;
      continue;
    }
    if (c == '#' && next == 'o' && objects && position < count) {
      // The position moves on even when the entry is null. The "#o" is then copied as it stands,
      // and the next one takes the following entry.
      KyrTopRibTraceObject* object = (*objects)[position++];
      if (object) {
        object->CreateObjectTraceText(text);
        ++i;
        continue;
      }
    } else if (c == '#' && next == 'l' && objects && position < count) {
      bool written = false;
      // Uses up the rest of the list, so any later "#o" or "#l" in the same format is copied
      // unchanged.
      for (; position < count; ++position) {
        KyrTopRibTraceObject* object = (*objects)[position];
        if (!object) continue;
        object->CreateObjectTraceText(text);
        if (position + 1 < count) text += ", ";
        written = true;
      }
      // When the remaining entries are all null, nothing has been written and "#l" itself goes
      // into the text.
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
  // Tested before any text is built, so a suppressed trace costs little. With a verbose level of
  // 1, a trace at level 2 is dropped, while levels 0 and 1 are written.
  if (level > GetVerboseLevel()) return;
  std::string text;
  // A null format counts as an empty one, so only the "~@ " prefix and the line end are written.
  CreateTraceText(format ? format : "", text, objects);
  KyrOrxOutput::GetOut() << "~@ " << text << "\n";
}

const KyrOrxVirtualMetaClass* KyrTopRibObject::StaticMetaClass() {
  // The language initializes a local static once, even when first calls run at the same time, so
  // all callers get the same pointer.
  static const KyrOrxVirtualMetaClass* meta = new KyrOrxVirtualMetaClass(
      "KyrTopRibObject", KyrOrxVirtualMetaClass::OrxVirtual());  // kept until the process ends
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTopRibObject::KyrTopRibObject_MetaClass() {
  return StaticMetaClass();
}

const KyrOrxVirtualMetaClass* KyrTopRibObject::GetMetaClass() const { return StaticMetaClass(); }
