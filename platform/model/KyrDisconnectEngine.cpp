/*
 * Fronts a disconnect gateway that is created on demand by a registered function. Calls made on
 * the engine go down to the gateway, or answer a neutral value when there is none. The CB methods
 * are defaults that do nothing or answer 0, apart from the counting ones, which update the
 * engine's own counters and pass the step on to an existing gateway. The creation function is
 * shared by all engines, while each engine owns its gateway.
 */
#include "KyrDisconnectEngine.h"

#include "KyrPGMDisconnectGateway.h"

namespace {
// Holding the pointer in a function-local static makes it usable from other static initializers,
// whatever order they run in.
KyrDisconnectEngine::GatewayCreation& Creation() {
  static KyrDisconnectEngine::GatewayCreation creation = nullptr;
  return creation;
}
}  // namespace

// Must be called before an engine's first forwarded call: an engine that has already asked for its
// gateway does not ask again, even if it got null.
void KyrDisconnectEngine::SetGatewayCreation(GatewayCreation creation) { Creation() = creation; }

// No gateway is made here. Creation receives the engine itself, so it waits until a call needs it
// and the object is fully constructed.
KyrDisconnectEngine::KyrDisconnectEngine(KyrSoftwareConfiguration* configuration)
    : configuration_(configuration) {}

KyrDisconnectEngine::~KyrDisconnectEngine() {
  // The engine owns what the creation function returned, so that function must hand over an object
  // that can be deleted and that nobody else deletes.
  delete gateway_;
  gateway_ = nullptr;
}

KyrPGMDisconnectGateway* KyrDisconnectEngine::GetGateway() {
  if (!gatewayAsked_) {
    // Set before the creation runs, so that a creation function calling back into a forwarding
    // method of this engine gets the null gateway instead of recursing. It also makes a null
    // result final.
    gatewayAsked_ = true;
    if (GatewayCreation creation = Creation()) gateway_ = creation(this, configuration_);
  }
  return gateway_;
}

int KyrDisconnectEngine::IsContainedCB(void*, int, void**) { return 0; }

int KyrDisconnectEngine::IsSetEnclosingCB(int, void**, short*, int, void**) { return 0; }

int KyrDisconnectEngine::IsMatterInsideCB(int, void**, int*) { return 0; }

void KyrDisconnectEngine::CandidateDiscoCellsCB(int, void**, BasicList*) {}

void KyrDisconnectEngine::DiscoCellCreatedLevel2CB(KyrDisconnectCell*, KyrRawCollPV*, KyrRawCollPV*,
                                                   KyrDisconnectCell*, KyrRawCollPV*,
                                                   KyrRawCollPV*) {}

void KyrDisconnectEngine::DiscoCellCreatedLevel1CB(KyrDisconnectCell*, KyrDisconnectCell*,
                                                   KyrRawCollPV*) {}

void KyrDisconnectEngine::DumpCB(void*) {}

// The counters are the engine's; the gateway, when there is one, counts too.
void KyrDisconnectEngine::IncrementNbIsMatterInsideCB() {
  ++nbIsMatterInside_;
  // Tests the member instead of calling GetGateway, so counting never creates a gateway. Steps
  // counted before the gateway exists stay in the engine's counter only: after 3 early calls and 2
  // later ones the engine has added 5 and forwarded 2.
  if (gateway_) gateway_->IncrementNbIsMatterInsideCB();
}

void KyrDisconnectEngine::IncrementNbIsContainedCB() {
  ++nbIsContained_;
  if (gateway_) gateway_->IncrementNbIsContainedCB();
}

void KyrDisconnectEngine::IncrementNbIsSetEnclosingCB() {
  ++nbIsSetEnclosing_;
  if (gateway_) gateway_->IncrementNbIsSetEnclosingCB();
}

// Undoes one earlier increment on both sides. If the gateway was created between the two calls, it
// receives the decrement without having received the increment.
void KyrDisconnectEngine::DecrementNbIsSetEnclosingCB() {
  --nbIsSetEnclosing_;
  if (gateway_) gateway_->DecrementNbIsSetEnclosingCB();
}

// Expands to a declaration followed by a return, so it must be the last statement of a body and
// can appear once in it. The call's arguments are evaluated only when a gateway exists. Methods
// returning void spell out the test instead, having no fallback to return.
#define KYR_FORWARD(call, fallback)                \
  KyrPGMDisconnectGateway* gateway = GetGateway(); \
  return gateway ? gateway->call : fallback

KyrSkinCell* KyrDisconnectEngine::AddSkinCell(void* id) { KYR_FORWARD(AddSkinCell(id), nullptr); }
KyrSkinCell* KyrDisconnectEngine::AddContainerSkinCell(void* id) {
  KYR_FORWARD(AddContainerSkinCell(id), nullptr);
}
void KyrDisconnectEngine::AddConnection(int order, KyrSkinCell** cells, int* flags) {
  if (KyrPGMDisconnectGateway* gateway = GetGateway()) gateway->AddConnection(order, cells, flags);
}
void KyrDisconnectEngine::SetIntegrationInDeclarationOrder() {
  if (KyrPGMDisconnectGateway* gateway = GetGateway()) gateway->SetIntegrationInDeclarationOrder();
}
void KyrDisconnectEngine::SetDiscocellCreationCBRequestLevel(short level) {
  if (KyrPGMDisconnectGateway* gateway = GetGateway())
    gateway->SetDiscocellCreationCBRequestLevel(level);
}
void KyrDisconnectEngine::SetOptimisationMode(short mode) {
  if (KyrPGMDisconnectGateway* gateway = GetGateway()) gateway->SetOptimisationMode(mode);
}
short KyrDisconnectEngine::GetDiscocellCreationCBRequestLevel() {
  // The cast gives both branches of the conditional the type short; a plain 0 would promote the
  // result to int and narrow it again on return.
  KYR_FORWARD(GetDiscocellCreationCBRequestLevel(), static_cast<short>(0));
}
// Without a gateway the answer is 0, the same value the gateway itself may return, so the result
// alone does not tell the two cases apart.
int KyrDisconnectEngine::Disconnect() { KYR_FORWARD(Disconnect(), 0); }
int KyrDisconnectEngine::ManualPreliminaryIntegration(int n, KyrSkinCell** cells,
                                                      KyrDisconnectCell* container) {
  KYR_FORWARD(ManualPreliminaryIntegration(n, cells, container), 0);
}
int KyrDisconnectEngine::GetNumberOfDisconnectCells() {
  // The fallback of 0 keeps a loop over the count from running when there is no gateway.
  KYR_FORWARD(GetNumberOfDisconnectCells(), 0);
}
KyrDisconnectCell* KyrDisconnectEngine::GetDisconnectCell(int index) {
  KYR_FORWARD(GetDisconnectCell(index), nullptr);
}
KyrDisconnectCell* KyrDisconnectEngine::GetExteriorDisconnectCell() {
  KYR_FORWARD(GetExteriorDisconnectCell(), nullptr);
}
int KyrDisconnectEngine::GetNumberOfSkinCells(KyrDisconnectCell* cell) {
  KYR_FORWARD(GetNumberOfSkinCells(cell), 0);
}
int KyrDisconnectEngine::GetNumberOfExteriorSkinCells() {
  KYR_FORWARD(GetNumberOfExteriorSkinCells(), 0);
}
KyrSkinCell* KyrDisconnectEngine::GetSkinCell(KyrDisconnectCell* cell, int index,
                                              int& componentIndex, int& left) {
  // Without a gateway componentIndex and left are not written, so a caller must check for null
  // before reading them.
  KYR_FORWARD(GetSkinCell(cell, index, componentIndex, left), nullptr);
}
KyrSkinCell* KyrDisconnectEngine::GetExteriorSkinCell(int index, int& componentIndex, int& left) {
  KYR_FORWARD(GetExteriorSkinCell(index, componentIndex, left), nullptr);
}
void* KyrDisconnectEngine::GetSkinCellClientId(KyrSkinCell* cell) {
  KYR_FORWARD(GetSkinCellClientId(cell), nullptr);
}
void KyrDisconnectEngine::SetClientCBPreference(short preference) {
  if (KyrPGMDisconnectGateway* gateway = GetGateway()) gateway->SetClientCBPreference(preference);
}
void KyrDisconnectEngine::SetContainerSearchMode(short mode) {
  if (KyrPGMDisconnectGateway* gateway = GetGateway()) gateway->SetContainerSearchMode(mode);
}
int KyrDisconnectEngine::IsContained(void* id, int n, void** ids) {
  // This asks the gateway; IsContainedCB is the separate overridable method that answers 0 by
  // default.
  KYR_FORWARD(IsContained(id, n, ids), 0);
}
void KyrDisconnectEngine::SetDebugOptions(short dump, short checks, short dumpAfterSplit) {
  if (KyrPGMDisconnectGateway* gateway = GetGateway())
    gateway->SetDebugOptions(dump, checks, dumpAfterSplit);
}
