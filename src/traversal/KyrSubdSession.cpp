/*
 * Runs the engine's process-wide stack of sessions, whose current state lives in static members
 * while each session object keeps only what it must put back. The constructor saves the enclosing
 * kind and parameters, installs new ones and raises the level; SubdCleaner undoes this in the
 * reverse direction, so sessions must close innermost first. The key functions wrap the same pair
 * for callers that may or may not be inside a session. The position table and the unset vertex lie
 * outside this nesting: they are made on demand and live until CleanForFinalExit.
 */
#include "KyrSubdSession.h"

#include "KyrOrxOutput.h"
#include "KyrOrxPool.h"
#include "KyrOrxnull.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdDebug.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIsolateGarbage.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPositionTable.h"

KyrSubdBoolean KyrSubdSession::_CurrentSubdSession = KyrSubdBooleanFalse;
int16_t KyrSubdSession::_GlobalLevel = 0;
int32_t KyrSubdSession::_NbSession = 0;
KyrSubdParameters* KyrSubdSession::_TheParameters = nullptr;
KyrSubdIsolateGarbage* KyrSubdSession::_IsolateGarbage = nullptr;
int16_t KyrSubdSession::_LevelOfIsolateGarbage = 0;
KyrSubdPositionTable* KyrSubdSession::_PositionTable = nullptr;
KyrSubdConfusionLimitVertex* KyrSubdSession::_GlobalUnsetCLV = nullptr;
KyrOrxNewMetaBloc* KyrSubdSession::poolHandle_ = nullptr;

namespace {
// The parameters of the sessions opened at nesting levels 0 and 1: built once, at the first
// request (the initialisation of a function-level static is thread-safe), by the default
// construction, and destroyed when the library is unloaded.
KyrSubdParameters* RootParameters(int16_t level) {
  static KyrSubdParameters roots[2];
  // The array has two records, so the level must be 0 or 1; GetSubdParameters checks this before
  // calling.
  return &roots[level];
}
}  // namespace

void* KyrSubdSession::operator new(std::size_t size) noexcept {
  // Because this operator is noexcept, a null answer makes the new expression yield null without
  // running the constructor.
  return kyrorxnew(poolHandle_, size, 20, "KyrSubdSession", kyrorxPoolTEMP, nullptr);
}

void KyrSubdSession::operator delete(void* p) { kyrorxdel(poolHandle_, "KyrSubdSession", p); }

// Opening: the session remembers what it must restore, installs its parameters and pushes one
// level. The parameters are had first, so that a failure to get them leaves every static as it
// was; nested sessions collect into the enclosing session's garbage collector whatever the copy
// flag says.
KyrSubdSession::KyrSubdSession(KyrSubdBoolean kind, unsigned char copyFlag)
    : previousKind_(_CurrentSubdSession), previousParameters_(_TheParameters) {
  // The level passed is the one before the push: the outermost session asks with 0 and becomes
  // level 1, and the third asks with 2 and so gets a record of its own.
  KyrSubdParameters* parameters = GetSubdParameters(_GlobalLevel, previousParameters_, copyFlag);
  if (!parameters) KYR_THROW(KyrOrxNoMoreMemory());
  _CurrentSubdSession = kind;
  _TheParameters = parameters;
  sessionNumber_ = ++_NbSession;
  level_ = ++_GlobalLevel;
  if (previousParameters_ && previousParameters_->_GarbageCollector)
    parameters->_GarbageCollector = previousParameters_->_GarbageCollector;
}

KyrSubdSession::KyrSubdSession(const KyrSubdSession& other)
    : sessionNumber_(other.sessionNumber_),
      level_(other.level_),
      previousKind_(other.previousKind_),
      previousParameters_(other.previousParameters_) {}

KyrSubdSession& KyrSubdSession::operator=(const KyrSubdSession& other) {
  sessionNumber_ = other.sessionNumber_;
  level_ = other.level_;
  previousKind_ = other.previousKind_;
  previousParameters_ = other.previousParameters_;
  return *this;
}

KyrSubdSession::~KyrSubdSession() { previousParameters_ = nullptr; }

KyrSubdParameters* KyrSubdSession::GetSubdParameters(int16_t level, KyrSubdParameters* previous,
                                                     unsigned char copyFlag) {
  if (level == 0 || level == 1) {
    KyrSubdParameters* root = RootParameters(level);
    // The static record is reused by successive sessions, so the copy overwrites what it held;
    // without a copy it is taken as the last Reset left it.
    if (copyFlag == 1 && previous) *root = *previous;
    return root;
  }
  return new KyrSubdParameters(copyFlag == 1 ? previous : nullptr);
}

// Closing pops one level. The two outermost records are reset (they serve the next sessions of
// their level); deeper records are freed. Closing the outermost session forgets everything.
void KyrSubdSession::SubdCleaner(KyrError* error) {
  if (level_ != _GlobalLevel) KyrOrxnull(__FILE__, __LINE__);
  --_GlobalLevel;
  // After the pop this equals the level the constructor passed to GetSubdParameters, which tells
  // how the record was made. Closing level 2 gives 1, a static record that must not be deleted;
  // closing level 3 gives 2, a record made with new.
  const uint16_t newLevel = static_cast<uint16_t>(_GlobalLevel);
  if (newLevel == 0 || newLevel == 1) {
    if (_TheParameters) _TheParameters->Reset();
  } else {
    delete _TheParameters;
  }
  // No session encloses this one, so there is nothing to restore and the whole state is cleared
  // instead.
  if (_GlobalLevel <= 0) {
    ResetInitialRootParameters(error);
    return;
  }
  // Garbage made at level 2 survives the closing of session 3, since 2 >= 3 is false, and is
  // deleted when session 2 closes.
  if (_IsolateGarbage && _LevelOfIsolateGarbage >= level_) {
    delete _IsolateGarbage;
    _IsolateGarbage = nullptr;
    _LevelOfIsolateGarbage = 0;
  }
  // The closing session's record is reset or freed by now, so the static pointer must move back to
  // the enclosing one.
  _TheParameters = previousParameters_;
  _CurrentSubdSession = previousKind_;
  if (error) WriteErrorTrace(*error);
}

void KyrSubdSession::Clean() { KyrOrxnull(__FILE__, __LINE__); }

void KyrSubdSession::NoFlushOrRethrow(KyrError*) { KyrOrxnull(__FILE__, __LINE__); }

void KyrSubdSession::ResetInitialRootParameters(KyrError* error) {
  _CurrentSubdSession = KyrSubdBooleanFalse;
  _GlobalLevel = 0;
  _TheParameters = nullptr;
  if (_IsolateGarbage) {
    delete _IsolateGarbage;
    _IsolateGarbage = nullptr;
  }
  _LevelOfIsolateGarbage = 0;
  if (error) WriteErrorTrace(*error);
}

void KyrSubdSession::WriteErrorTrace(const KyrError& error) {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "<**KyrSubdSessionError() " << error.GetText() << "\n";
  out.Flush();
}

KyrSubdParameters* KyrSubdSession::GetParameters() {
  // Inside a session this is the only path; the lines below serve a call at level 0, which is
  // reported first.
  if (_GlobalLevel != 0) return _TheParameters;
  KyrOrxnull(__FILE__, __LINE__);
  if (_CurrentSubdSession == KyrSubdBooleanFalse) return nullptr;
  return _TheParameters;
}

KyrSoftwareConfiguration* KyrSubdSession::SafeGetConfig() {
  // Testing this first keeps a call outside any session from reaching the null report in
  // GetParameters.
  if (_GlobalLevel == 0 && _CurrentSubdSession == KyrSubdBooleanFalse) return nullptr;
  KyrSubdParameters* parameters = GetParameters();
  return parameters ? parameters->_SoftwareConfiguration : nullptr;
}

KyrSubdBoolean KyrSubdSession::GetSubdSession() {
  if (_CurrentSubdSession == KyrSubdBooleanFalse) return KyrSubdBooleanFalse;
  if (_CurrentSubdSession == KyrSubdBooleanTrue && _GlobalLevel > 0) return KyrSubdBooleanTrue;
  // Reached when the kind is TRUE but no level is open, or when the kind is neither TRUE nor
  // FALSE.
  KyrOrxnull(__FILE__, __LINE__);
  return KyrSubdBooleanFalse;
}

int16_t KyrSubdSession::IsOutsideAnySubdSession() {
  if (_GlobalLevel != 0) return 0;
  if (_CurrentSubdSession == KyrSubdBooleanFalse) return 1;
  KyrOrxnull(__FILE__, __LINE__);
  return 0;
}

KyrSubdSession* KyrSubdSession::GetSubdSession(int16_t& level) {
  // The level is stored before the new session raises it. KeySubdSession can thus tell "no session
  // was open" (0) from "one was open but the allocation failed" (above 0 with a null session).
  level = _GlobalLevel;
  if (level <= 0) {
    _CurrentSubdSession = KyrSubdBooleanFalse;
    return nullptr;
  }
  return new KyrSubdSession(KyrSubdBooleanFalse, 0);
}

void KyrSubdSession::KeySubdSession(int16_t level, KyrSubdSession* session, KyrError* error) {
  if (level <= 0) {
    _CurrentSubdSession = KyrSubdBooleanFalse;
    return;
  }
  if (session) {
    // Closing must come before the delete: the destructor does not pop the level, and it clears
    // the saved parameters that SubdCleaner restores.
    session->SubdCleaner(error);
    delete session;
  } else {
    ResetInitialRootParameters(error);
  }
}

KyrSubdIsolateGarbage* KyrSubdSession::GetIsolateGarbage() {
  if (_GlobalLevel < 1 || _CurrentSubdSession != KyrSubdBooleanTrue) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  if (!_IsolateGarbage) {
    _IsolateGarbage = new KyrSubdIsolateGarbage;
    // The level is recorded so that SubdCleaner can tell which closing session ends the life of
    // this object.
    _LevelOfIsolateGarbage = _GlobalLevel;
  }
  return _IsolateGarbage;
}

KyrSubdPositionTable* KyrSubdSession::GetPositionTable() {
  if (!_PositionTable) _PositionTable = new KyrSubdPositionTable;
  return _PositionTable;
}

KyrSubdConfusionLimitVertex* KyrSubdSession::GetUnsetCLV() {
  if (!_GlobalUnsetCLV) {
    _GlobalUnsetCLV = new KyrSubdConfusionLimitVertex;
    if (!_GlobalUnsetCLV) KYR_THROW(KyrOrxNoMoreMemory());
  }
  return _GlobalUnsetCLV;
}

// The engine-wide objects die here, once, at library exit. The unset marker passes the checks
// that every occurrence passes before it is deleted.
void KyrSubdSession::CleanForFinalExit() {
  if (_GlobalUnsetCLV) {
    // Both checks come before the mark and the delete, so a vertex still held by a container
    // raises the error while it is intact.
    if (_GlobalUnsetCLV->IsContainedInSomeDimContents()) KyrSubdBlockThrowInternalError();
    if (_GlobalUnsetCLV->IsContainedInClassOccurences()) KyrSubdBlockThrowInternalError();
    _GlobalUnsetCLV->SetCollectorMark(KyrSubdOccurence::kFinalDeletionMark);
    delete _GlobalUnsetCLV;
    _GlobalUnsetCLV = nullptr;
  }
  if (_PositionTable) {
    delete _PositionTable;
    _PositionTable = nullptr;
  }
  KyrSubdOccurence::RemoveSubdStats();
  if (KyrSubdDebug* debug = GetSubdDebug(-1)) {
    delete debug;
    // The registered pointer is cleared after the delete, so that later queries do not get a freed
    // object; the same holds for the scar below.
    SetSubdDebug(nullptr);
  }
  if (KyrSubdScar* scar = GetSubdScar(-1)) {
    delete scar;
    SetSubdScar(nullptr);
  }
}
