#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "KyrError.h"
#include "KyrSubdTypes.h"

class KyrSoftwareConfiguration;
class KyrSubdConfusionLimitVertex;
class KyrSubdIsolateGarbage;
class KyrSubdParameters;
class KyrSubdPositionTable;
struct KyrOrxNewMetaBloc;

/// A subdivision session: the engine's one global context. It says whether engine work is going
/// on and of which kind, installs the parameters that the engine reads (software configuration,
/// journal, garbage collector...), and owns a few engine-wide objects (the isolate garbage, the
/// position table, the unset confusion-limit vertex).
///
/// Kinds: TRUE for a boolean-like run (the engine may journal, isolate occurrences and collect
/// garbage), FALSE for engine work that is not a boolean run (self-checks, removal of container
/// contents, the key protocol's guarded blocks).
///
/// Sessions nest. Each constructor pushes one level and keeps what it must restore; SubdCleaner
/// pops it. The parameters of the sessions opened at nesting levels 0 and 1 are two static
/// records (built once, at the first request, and reset when their session closes); deeper
/// sessions get a record of their own from the TEMP pool. One session stack serves the whole
/// process; it is not guarded for threads.
///
/// Protocol of a caller (Run does it): construct a session (kind, copy flag 1), fill its
/// parameters, run the work, call SubdCleaner with a null error on success or with the caught
/// KyrError, delete the session, and throw the error again. Run also closes the session when an
/// exception of any other type passes, so that no stale session outlives a failed run.
///
/// Impossible states (a query in an inconsistent state, closing out of order, the isolate garbage
/// asked for outside a TRUE session, Clean, NoFlushOrRethrow) are reported to the null report
/// (KyrOrxnull) and the code goes on with the fallback each member states; none throws.
class KyrSubdSession {
 public:
  /// Opens a session of kind `kind` (TRUE or FALSE). With `copyFlag` 1 its parameters start as
  /// a copy of the enclosing session's (with a reference on its configuration); otherwise with
  /// default values. In both cases they share the enclosing session's garbage collector. Throws
  /// KyrOrxNoMoreMemory (and opens nothing) when a deep session's parameters cannot be had.
  KyrSubdSession(KyrSubdBoolean kind, unsigned char copyFlag);
  /// Copies the four fields (number, level, previous kind, previous parameters); opens nothing.
  KyrSubdSession(const KyrSubdSession& other);
  /// Copies the four fields; closes and opens nothing.
  KyrSubdSession& operator=(const KyrSubdSession& other);
  /// Clears the previous-parameters field and nothing else: closing is SubdCleaner's work.
  virtual ~KyrSubdSession();

  /// Closes this session: pops one level, resets (levels 0 and 1) or frees (deeper) the
  /// parameters of the closing session, drops an isolate garbage made at this level or deeper,
  /// and restores the enclosing session's parameters and kind; closing the outermost session
  /// goes through ResetInitialRootParameters. A session closed out of order is reported to the
  /// null report and closed all the same. With `error` not null, writes the error trace
  /// ("<**KyrSubdSessionError() " and the error's text) to KyrOrxOutput::GetOut(); the error is
  /// not thrown.
  virtual void SubdCleaner(KyrError* error);
  /// Reports a null pointer and does nothing else.
  virtual void Clean();

  /// Reports a null pointer and does nothing else (`error` is ignored).
  static void NoFlushOrRethrow(KyrError* error);
  /// The parameters of the innermost open session. Outside any session: a null report and null.
  static KyrSubdParameters* GetParameters();
  /// The software configuration of the innermost session's parameters; null outside any session
  /// (without a report) or when the parameters hold none.
  static KyrSoftwareConfiguration* SafeGetConfig();
  /// TRUE inside a TRUE session, FALSE otherwise (an inconsistent state is reported and
  /// answers FALSE).
  static KyrSubdBoolean GetSubdSession();
  /// 1 when no session is open, else 0.
  static int16_t IsOutsideAnySubdSession();

  /// Key protocol, first half: stores the nesting level in `level`. When no session is open,
  /// answers null and opens nothing; otherwise opens and answers a FALSE session with default
  /// parameters (copy flag 0); null when the session cannot be allocated (KyrOrxNoMoreMemory
  /// when its parameters cannot be had).
  static KyrSubdSession* GetSubdSession(int16_t& level);
  /// Key protocol, second half: closes what GetSubdSession(level) opened. With `level` 0 or
  /// less only sets the kind to FALSE. Otherwise closes `session` with `error` and deletes it,
  /// or, when `session` is null, calls ResetInitialRootParameters with `error`.
  static void KeySubdSession(int16_t level, KyrSubdSession* session, KyrError* error);
  /// Forgets every open session: kind FALSE, level 0, no parameters (the record is neither
  /// reset nor freed here), no isolate garbage. With `error`, writes the error trace.
  static void ResetInitialRootParameters(KyrError* error);

  /// The isolate garbage of the current TRUE session, made on the first request; outside a TRUE
  /// session a null report and null. It lives until the session of its level, or an enclosing
  /// one, closes.
  static KyrSubdIsolateGarbage* GetIsolateGarbage();
  /// The engine's one position table, made on the first request (in or out of a session) and
  /// kept until CleanForFinalExit.
  static KyrSubdPositionTable* GetPositionTable();
  /// The one unset confusion-limit vertex (the marker of "no confusion-limit vertex"), made on
  /// the first request and kept until CleanForFinalExit.
  static KyrSubdConfusionLimitVertex* GetUnsetCLV();
  /// Deletes the engine-wide objects at library exit, in this order: the unset marker (raising
  /// the engine internal error 0x2000d, and keeping it, when it is still held by an engine
  /// container), the position table, the statistics register of engine objects, the engine's
  /// debug object and its "Scar" debug activation. The parameters and the isolate garbage are
  /// not touched.
  static void CleanForFinalExit();

  /// Runs `work(parameters)` inside a new session of `kind` opened with `copyFlag`, then closes
  /// and deletes the session. A KyrError from the work closes the session with that error (its
  /// trace is written) and is thrown again; an exception of any other type closes the session
  /// without trace and is thrown again. Throws KyrOrxNoMoreMemory when the session cannot be
  /// allocated.
  template <class Work>
  static void Run(KyrSubdBoolean kind, unsigned char copyFlag, Work&& work);
  /// Runs `work()` in the key protocol: GetSubdSession(level) first, KeySubdSession after, with
  /// the KyrError that passes (thrown again) or none; an exception of any other type closes
  /// without trace and is thrown again.
  template <class Work>
  static void RunKeyed(Work&& work);

  /// The number of the session (the count of sessions opened since load, when it was opened).
  int32_t GetSessionNumber() const { return sessionNumber_; }
  /// The level of the session (1 for the outermost one).
  int16_t GetLevel() const { return level_; }
  /// The number of open sessions.
  static int16_t GetGlobalLevel() { return _GlobalLevel; }
  /// The number of sessions opened since load (never decreases).
  static int32_t GetNbSession() { return _NbSession; }

  /// Pooled allocation (TEMP family, "KyrSubdSession", 20 a block); null when the pool has no
  /// memory (nothing is then constructed).
  static void* operator new(std::size_t size) noexcept;
  /// Gives the memory back to the pool.
  static void operator delete(void* p);

 protected:
  /// Chooses or makes the parameters of a new session opened at nesting level `level` (counted
  /// before the session is opened): the static record of that level for 0 and 1 (assigned from
  /// `previous` first when `copyFlag` is 1 and `previous` is set), else a new pooled record, a
  /// copy of `previous` when `copyFlag` is 1, with defaults otherwise; null when it cannot be
  /// allocated.
  static KyrSubdParameters* GetSubdParameters(int16_t level, KyrSubdParameters* previous,
                                              unsigned char copyFlag);

 private:
  // Writes the error trace of a close or reset with `error`.
  static void WriteErrorTrace(const KyrError& error);

  int32_t sessionNumber_ = 0;
  int16_t level_ = 0;
  KyrSubdBoolean previousKind_ = KyrSubdBooleanFalse;
  KyrSubdParameters* previousParameters_ = nullptr;

  /// Kind of the innermost open session; FALSE when none is open.
  static KyrSubdBoolean _CurrentSubdSession;
  /// Number of open sessions.
  static int16_t _GlobalLevel;
  /// Count of sessions opened since load.
  static int32_t _NbSession;
  /// Parameters of the innermost open session.
  static KyrSubdParameters* _TheParameters;
  /// Holder of the occurrences isolated during a TRUE session.
  static KyrSubdIsolateGarbage* _IsolateGarbage;
  /// Value of _GlobalLevel when the isolate garbage was made.
  static int16_t _LevelOfIsolateGarbage;
  /// The engine's table of combined positions.
  static KyrSubdPositionTable* _PositionTable;
  /// The marker vertex that stands for the absence of a confusion-limit vertex.
  static KyrSubdConfusionLimitVertex* _GlobalUnsetCLV;

  static KyrOrxNewMetaBloc* poolHandle_;
};

template <class Work>
void KyrSubdSession::Run(KyrSubdBoolean kind, unsigned char copyFlag, Work&& work) {
  KyrSubdSession* session = new KyrSubdSession(kind, copyFlag);
  if (!session) KYR_THROW(KyrOrxNoMoreMemory());
  try {
    std::forward<Work>(work)(GetParameters());
  } catch (KyrError& error) {
    session->SubdCleaner(&error);
    delete session;
    throw;
  } catch (...) {
    session->SubdCleaner(nullptr);
    delete session;
    throw;
  }
  session->SubdCleaner(nullptr);
  delete session;
}

template <class Work>
void KyrSubdSession::RunKeyed(Work&& work) {
  int16_t level = 0;
  KyrSubdSession* session = GetSubdSession(level);
  try {
    std::forward<Work>(work)();
  } catch (KyrError& error) {
    KeySubdSession(level, session, &error);
    throw;
  } catch (...) {
    KeySubdSession(level, session, nullptr);
    throw;
  }
  KeySubdSession(level, session, nullptr);
}
