// The live-body checker: the driver, the result coding, the banners and the topological rules
// 0 to 5, the empty rules and the representation-option rule; the removal and validity
// services of live bodies.

#include "KyrLiveBodyChecker.h"

#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellManifoldOrx.h"
#include "KyrDRepOptions.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrLiveBodyCheckerTrace.h"
#include "KyrLiveBodyOrx.h"
#include "KyrLiveErrorContext.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrReadOnce.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqCell.h"
#include "KyrVqTools.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoIntegrity.h"
#include "KyrtfoProjectPilot.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"

namespace {

// Checks a live body against a series of numbered rules and adds up the codes of those that fail;
// a total of zero marks the body as validated. The full and the quick check share one driver,
// which passes three lists from rule to rule: the cells expected for reporting, the cells already
// flagged, and the manifolds excused because of them. Later rules read what earlier ones added, so
// their order matters. The remaining services remove a live body or read and set the validity kept
// on it.
constexpr const char* kChannel = "LiveBodyChecker";
// The owner code of the checker's integrity messages.
constexpr const char* kOwner = "LBC";

// The switch that lets the full check run the datum rule: read once, at load.
int OptionForBRepToDRepOperators() {
  // The value is read through the read-once holder, so changing the environment later has no
  // effect. Where debugging is not available it is 0, and the driver then leaves out rule 6.
  static KyrReadOnce<int> value;
  return value.Get([] {
    return KyrOrxDebugAvailable()
               ? KyrMathDebug::_integerGetEnv("LiveBodyChecker_OptionForBRepToDRepOperators")
               : 0;
  });
}
// Initialising this constant forces the read at load time. The comma expression discards the value
// and yields true, and nothing reads the constant afterwards.
[[maybe_unused]] const bool sLoaded = (OptionForBRepToDRepOperators(), true);

// The file and line are those of this function, so all callers raise the error with the same
// position.
void RaiseInvalidData() { KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__)); }

void Integrity(const char* text, int level) {
  if (IsIntegrityActive(kChannel, kOwner)) DumpIntegrityError(kChannel, kOwner, text, level);
}

// The cell manifold of `cell` in `liveBody`; an error raised by the look-up counts as none.
KyrCellManifold* GuardedCellManifold(KyrLiveBody* liveBody, KyrCell* cell) {
  // The error context returns its first argument when the look-up raises, so callers see null both
  // for a missing manifold and for a failed look-up.
  return KyrLiveErrorContext<KyrCellManifold*>(
      nullptr, [&] { return liveBody->GetCellManifoldFromCell(cell); });
}

// Answers -1 for a null cell or one without implementation. That lies outside 0 to 3, so rule 2
// ignores such cells.
short DimensionOf(KyrCell* cell) {
  KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  return vq ? vq->GetDimension() : static_cast<short>(-1);
}

// The count of objects that `cell` bounds in `body` and the domains of the first two.
int BoundedPair(KyrCell* cell, KyrBody* body, KyrTopology* objects[2], KyrDomain* domains[2]) {
  // Cleared first, so that callers compare null domains, not leftovers from an earlier cell, when
  // the function returns 0 early or fewer than two are found.
  objects[0] = objects[1] = nullptr;
  domains[0] = domains[1] = nullptr;
  KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  if (!vq || !body) return 0;
  // The arrays have room for two entries, yet rule 5 tests for a count above 2. The returned
  // count, not the arrays, is what tells of further domains.
  return vq->GetBoundedTopObjects(body, objects, nullptr, 2, domains, nullptr);
}

// The order of the two sides does not matter: {D1, D2} equals {D2, D1}, but {D1, null} differs
// from {D1, D2}.
bool SameUnorderedPair(KyrDomain* const a[2], KyrDomain* const b[2]) {
  return (a[0] == b[0] && a[1] == b[1]) || (a[0] == b[1] && a[1] == b[0]);
}

// Adds a failing rule's code: the invalid-internal-data error is raised and discarded at once,
// so that error monitoring sees every failing rule (no source line: nothing is written).
void AddFailure(int& total, int code) {
  try {
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(nullptr, 0));
  } catch (KyrError& error) {
    // A not-yet-built error is passed on to the caller instead of being flushed, and the code is
    // then not added to the total.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
  }
  total += code;
}

}  // namespace

// ---- Trace helpers shared with the other rules.

void KyrLiveBodyCheckerTrace::Object(KyrOrxOutput& out, KyrIOrxObject* object,
                                     const char* separator) {
  // A null object and an object without implementation are both written as NULL with tag 0, so the
  // trace can be called with whatever a rule has found.
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  if (!impl) {
    out << "NULL" << separator << 0u;
    return;
  }
  out << impl->IsA() << separator << static_cast<unsigned>(impl->GetPersistentTag());
}

// 0 stands for "no object or no implementation".
unsigned KyrLiveBodyCheckerTrace::Tag(KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  return impl ? static_cast<unsigned>(impl->GetPersistentTag()) : 0u;
}

void KyrLiveBodyCheckerTrace::Banner(KyrOrxOutput& out, const char* line, int stars) {
  const std::string text(line);
  // With stars at 0 the line is fitted to the text: the 13 characters of " *** abc *** " give a
  // space, 11 stars and a space. A positive value gives exactly that many stars and no spaces.
  const std::string starLine =
      stars > 0 ? std::string(static_cast<size_t>(stars), '*')
                : " " + std::string(text.size() > 2 ? text.size() - 2 : 0, '*') + " ";
  out << " ***************************** " << "\n";
  out << " *** KyrLiveBodyChecker KO *** " << "\n";
  out << starLine.c_str() << "\n";
  out << line << "\n";
  out << starLine.c_str() << "\n";
}

// ---- Public operations.

KyrLiveBodyChecker::~KyrLiveBodyChecker() {
  configuration_ = nullptr;
  behavior_ = nullptr;
}

int KyrLiveBodyChecker::CheckLiveBody(KyrLiveBody* liveBody, bool force) {
  return CheckLiveBody_Priv(liveBody, false, force);
}

// Not forced, so when the project level is 0 it usually returns 0 without having run a rule.
int KyrLiveBodyChecker::QuickCheckLiveBody(KyrLiveBody* liveBody) {
  return CheckLiveBody_Priv(liveBody, true, false);
}

// ---- The driver.

int KyrLiveBodyChecker::CheckLiveBody_Priv(KyrLiveBody* liveBody, bool quick, bool force) {
  using Trace = KyrLiveBodyCheckerTrace;
  int total = 0;
  if (liveBody) {
    KyrBody* body = liveBody->GetBody();
    // Tested before the project level, so a live body without an exact body gives 1 even where
    // checking is switched off. No message is written.
    if (!body || !KyrOrxTopologyImpl::IsOrxExact(body)) return 1;
  }
  // A result of 0 from here means "not checked", not "valid", and the validation mark is left as
  // it was. A null live body also ends here unless the check is forced.
  if (!force && GetTFOProjectLevel(static_cast<KyrtfoProjectPilot::ProjectName>(5)) == 0) return 0;
  if (!liveBody) {
    Integrity("KyrLiveBodyChecker Error : The input Livebody is NULL ! ", 1);
    return 1;
  }
  if (!configuration_) {
    Integrity("KyrLiveBodyChecker Error : The input Config is NULL ! ", 1);
    return 1;
  }
  // A body already validated is not checked again, even with force, which only bypasses the
  // project level.
  if (liveBody->IsCheckedAndValid()) return 0;
  KyrBody* body = liveBody->GetBody();
  const unsigned bodyTag = body ? Trace::Tag(body) : 0u;

  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  // Common handling of a rule's result: 0 does nothing, another code writes the banner, raises and
  // discards the monitoring error, and joins the total. The integrity message is optional.
  auto count = [&](int code, const char* banner, const char* integrity, int stars = 0) {
    if (code == 0) return;
    Trace::Banner(out, banner, stars);
    AddFailure(total, code);
    if (integrity) Integrity(integrity, 1);
  };

  KyrListPtrKyrCell expected;
  KyrListPtrKyrCell flagged;
  // Manifolds of flagged cells, which rule 4 must not report a second time.
  KyrListPtrKyrCellManifold excused;

  // Codes are summed, not combined as bits. Rules 0 and 1 both answer 1, so when both fail the
  // total is 2, the same as for rule 2 alone; only zero against non-zero can be read from it with
  // certainty.
  count(CheckRule0(liveBody), " ***  Problem in CellManifold Cells  *** ", nullptr);
  // Has to come before rule 1, because rules 1, 2 and 4 compare the manifolds with this list.
  KyrVqTools::GetExpectedCellsForReporting(body, expected, 0, 0);
  count(CheckRule1(liveBody, expected, flagged, excused),
        " *** Some cells have no CellManifold *** ", nullptr);
  if (!quick)
    count(CheckRule2(liveBody, expected, flagged, excused),
          " *** mismath between the reporting Cells and the Cells that belong to the "
          "CellManifolds *** ",
          nullptr);
  count(CheckRule3(liveBody, expected, flagged, excused),
        " *** Some CellManifolds without DeclarativeManifold. *** ", "Rule 3 KO on Live Body");

  // Must stay between rules 2 and 4. Cells flagged by rule 1 have no manifold to find, so the
  // entries come from rule 2; in a quick check, which skips rule 2, the list stays empty as long
  // as the look-up answers the same.
  for (KyrCell* cell : flagged) {
    if (KyrCellManifold* manifold = GuardedCellManifold(liveBody, cell)) excused.Append(manifold);
  }

  count(CheckRule4(liveBody, expected, flagged, excused),
        " *** Some DeclarativeManifolds without CellManifolds. *** ", "Rule 4 KO on Live Body");
  count(CheckRule5(liveBody, expected, flagged, excused),
        " *** Some DeclarativeManfolds belongs to sevral domains.  *** ",
        "Rule 5 KO on Live Body");

  if (!quick) {
    if (OptionForBRepToDRepOperators() != 0)
      count(CheckRule6(liveBody, expected, flagged, excused),
            " *** Some datums are represented by canonicals.  *** ", nullptr);
    count(CheckRule7(liveBody, expected, flagged, excused),
          " *** Mismatch between DRep and geometry.  *** ", nullptr);
    count(CheckRule8(liveBody), " ***           HGeometry error.           *** ", nullptr);
    count(CheckRule9(liveBody), " ***           Group error.               *** ", nullptr);
    // Added directly, without banner or monitoring error.
    total += CheckRule11(liveBody);
  }

  auto* orx = dynamic_cast<KyrLiveBodyOrx*>(liveBody);
  // Also part of the quick check. It needs a behaviour and stored options to compare; if either is
  // missing the rule is skipped and does not count as a failure.
  if (behavior_ && orx && orx->GetDRepOptions())
    count(orx->GetDRepOptions()->CheckResult(const_cast<KyrPGMDRepBehavior*>(behavior_), nullptr),
          " *** DRepOptions are not congruent with DRepBehavior  *** ", "Rule 12 KO on Live Body",
          60);

  if (total > 0 && IsIntegrityActive(kChannel, kOwner)) {
    const std::string text =
        " >>KO<<  on KyrLiveBody = " + std::to_string(bodyTag) + "tag !";
    DumpIntegrityError(kChannel, kOwner, text.c_str(), 2);
  }
  // Reached only after the rules have run, so none of the early returns above sets the mark.
  if (total == 0) liveBody->SetValidationOK();
  return total;
}

// ---- Topological rules.

int KyrLiveBodyChecker::CheckRule0(KyrLiveBody* liveBody) {
  if (!liveBody) RaiseInvalidData();
  KyrListPtrKyrCellManifold manifolds;
  liveBody->GetCellManifolds(manifolds, -1);
  for (KyrCellManifold* manifold : manifolds) {
    if (!manifold) RaiseInvalidData();
    auto* impl = dynamic_cast<KyrCellManifoldOrx*>(manifold->GetImplementation());
    // Manifolds with another implementation have no connexity check here and are passed over.
    if (!impl) continue;
    // CheckConnexity reports through an error: the lambda returns false when it ends normally, and
    // the context answers true when an error was raised. The first failure ends the rule.
    const bool failed = KyrLiveErrorContext<bool>(true, [&] {
      impl->CheckConnexity(configuration_);
      return false;
    });
    if (failed) return 1;
  }
  return 0;
}

int KyrLiveBodyChecker::CheckRule1(KyrLiveBody* liveBody, KyrListPtrKyrCell& expected,
                                   KyrListPtrKyrCell& flagged, KyrListPtrKyrCellManifold&) {
  if (!liveBody) RaiseInvalidData();
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  int code = 0;
  for (KyrCell* cell : expected) {
    // A null entry is treated as corrupt data and raises, whereas rule 2 skips null manifolds.
    if (!cell) RaiseInvalidData();
    if (GuardedCellManifold(liveBody, cell)) continue;
    out << "KyrLiveBodyChecker::CheckLiveBody, Rule 1 KO, ";
    KyrLiveBodyCheckerTrace::Object(out, cell);
    out << " has either no CellManifold or several CellManifold." << "\n";
    // Flagging the cell keeps rule 5 from reporting it again.
    flagged.Append(cell);
    code = 1;
  }
  return code;
}

int KyrLiveBodyChecker::CheckRule2(KyrLiveBody* liveBody, KyrListPtrKyrCell& expected,
                                   KyrListPtrKyrCell& flagged, KyrListPtrKyrCellManifold&) {
  if (!liveBody) RaiseInvalidData();
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  int code = 0;
  KyrListPtrKyrCellManifold manifolds;
  liveBody->GetCellManifolds(manifolds, -1);
  for (KyrCellManifold* manifold : manifolds) {
    if (!manifold) continue;
    KyrListPtrKyrCell cells;
    manifold->GetCells(cells);
    for (KyrCell* cell : cells) {
      const short dimension = DimensionOf(cell);
      if (dimension == 0) {
        // Cells of dimension 0 are flagged without failing the rule. Their manifolds are thereby
        // excused in rule 4, and rule 5 stays silent about them.
        flagged.Append(cell);
      } else if (dimension >= 1 && dimension <= 3 && expected.Locate(cell) == 0) {
        out << "KyrLiveBodyChecker::CheckLiveBody, Rule 2 KO, ";
        KyrLiveBodyCheckerTrace::Object(out, cell);
        out << " this cell doesn't correspond to a reporting cell" << "\n";
        flagged.Append(cell);
        // The loop goes on after a failure so that each offending cell is traced, but the code
        // remains 2 however many there are.
        code = 2;
      }
    }
  }
  return code;
}

int KyrLiveBodyChecker::CheckRule3(KyrLiveBody* liveBody, KyrListPtrKyrCell&, KyrListPtrKyrCell&,
                                   KyrListPtrKyrCellManifold&) {
  if (!liveBody) RaiseInvalidData();
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  int code = 0;
  KyrListPtrKyrCellManifold manifolds;
  liveBody->GetCellManifolds(manifolds, -1);
  for (KyrCellManifold* manifold : manifolds) {
    // A null manifold is skipped; the failure is a manifold that exists but has no declarative
    // manifold.
    if (!manifold || manifold->GetDeclarativeManifold()) continue;
    out << "KyrLiveBodyChecker::CheckLiveBody, Rule 3 KO, ";
    KyrLiveBodyCheckerTrace::Object(out, manifold);
    out << " there are no Declarative Manifolds attached to these Cell Manifolds." << "\n";
    code = 4;
  }
  return code;
}

int KyrLiveBodyChecker::CheckRule4(KyrLiveBody* liveBody, KyrListPtrKyrCell& expected,
                                   KyrListPtrKyrCell&, KyrListPtrKyrCellManifold& excused) {
  if (!liveBody) RaiseInvalidData();
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  KyrListPtrKyrCellManifold reported;
  for (KyrCell* cell : expected)
    if (KyrCellManifold* manifold = GuardedCellManifold(liveBody, cell)) reported.Append(manifold);
  // Several expected cells can share one manifold, so the list is reduced to one entry each before
  // the searches below.
  reported.RemoveDuplicates();
  int code = 0;
  KyrListPtrKyrDeclarativeManifold declaratives;
  liveBody->GetDeclarativeManifolds(declaratives);
  for (KyrDeclarativeManifold* declarative : declaratives) {
    if (!declarative) continue;
    KyrListPtrKyrCellManifold manifolds;
    declarative->GetCellManifolds(manifolds);
    for (KyrCellManifold* manifold : manifolds) {
      // Locate answers 0 when the element is absent. A manifold is accepted if an expected cell
      // leads to it or if a flagged cell has excused it.
      if (reported.Locate(manifold) != 0 || excused.Locate(manifold) != 0) continue;
      out << "KyrLiveBodyChecker::CheckLiveBody, Rule 4 KO, ";
      KyrLiveBodyCheckerTrace::Object(out, manifold);
      out << " this CellManifold doesn't belong to the correct DeclarativeManifold representation"
          << "\n";
      code = 8;
    }
  }
  return code;
}

int KyrLiveBodyChecker::CheckRule5(KyrLiveBody* liveBody, KyrListPtrKyrCell&,
                                   KyrListPtrKyrCell& flagged, KyrListPtrKyrCellManifold&) {
  if (!liveBody) RaiseInvalidData();
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  KyrBody* body = liveBody->GetBody();
  int code = 0;
  KyrListPtrKyrDeclarativeManifold declaratives;
  liveBody->GetDeclarativeManifolds(declaratives);
  for (KyrDeclarativeManifold* declarative : declaratives) {
    if (!declarative) continue;
    KyrListPtrKyrCellManifold manifolds;
    declarative->GetCellManifolds(manifolds);
    // Gathers the cells of all manifolds of this declarative one; the loop relies on GetCells
    // adding to the list and not replacing it.
    KyrListPtrKyrCell cells;
    for (KyrCellManifold* manifold : manifolds)
      if (manifold) manifold->GetCells(cells);
    KyrDomain* first[2] = {nullptr, nullptr};
    // The list is indexed from 1, and the first cell serves as the reference for the others.
    for (int i = 1; i <= cells.Size(); ++i) {
      KyrCell* cell = cells[i];
      KyrTopology* objects[2];
      KyrDomain* domains[2];
      int count = BoundedPair(cell, body, objects, domains);
      // A cell that bounds a single face is judged by the domains which that face bounds: an edge
      // on one face takes the face's two sides. If the single object is not a face, the cell's own
      // result is kept.
      if (count == 1) {
        if (auto* face = dynamic_cast<KyrFace*>(objects[0]))
          count = BoundedPair(face, body, objects, domains);
      }
      const bool isFlagged = flagged.Locate(cell) != 0;
      if (count > 2 && !isFlagged) {
        out << "KyrLiveBodyChecker::CheckLiveBody, Rule 5, ";
        KyrLiveBodyCheckerTrace::Object(out, cell);
        out << "is owned by more than 2 domains, check whether or not it corresponds to a "
               "reporting cell (Rule 2)"
            << "\n";
        code = 16;
      }
      // The first cell sets the reference pair even if it is flagged. With {D1, D2} as reference,
      // a cell with {D2, D1} passes and one with {D1, D3} gives 16, unless it is flagged.
      if (i == 1) {
        first[0] = domains[0];
        first[1] = domains[1];
      } else if (!SameUnorderedPair(first, domains) && !isFlagged) {
        out << "KyrLiveBodyChecker::CheckLiveBody, Rule 5 KO, the ";
        KyrLiveBodyCheckerTrace::Object(out, cell);
        out << " belonging to the ";
        KyrLiveBodyCheckerTrace::Object(out, declarative);
        out << " shares at least one cell." << "\n";
        code = 16;
      }
    }
  }
  return code;
}

int KyrLiveBodyChecker::CheckRule10(KyrLiveBody* liveBody) {
  if (!liveBody) RaiseInvalidData();
  return 0;
}

int KyrLiveBodyChecker::CheckRule11(KyrLiveBody* liveBody) {
  if (!liveBody) RaiseInvalidData();
  return 0;
}

int KyrLiveBodyChecker::CheckDRepOptions(const KyrLiveBody* liveBody,
                                         const KyrPGMDRepBehavior* behavior) {
  auto* orx = dynamic_cast<const KyrLiveBodyOrx*>(liveBody);
  // Returns 0 also when there is nothing to compare: a null or different kind of live body, no
  // behaviour, or no stored options.
  if (!orx || !behavior || !orx->GetDRepOptions()) return 0;
  return orx->GetDRepOptions()->CheckResult(const_cast<KyrPGMDRepBehavior*>(behavior), nullptr);
}

// ---- Removal services.

void KyrLiveBodyChecker::RemoveLiveBody(KyrLiveBody*& liveBody) {
  // The cast gives null for a null pointer or another kind of live body, so no removal is made
  // then. The caller's pointer is cleared in every case.
  if (auto* orx = dynamic_cast<KyrLiveBodyOrx*>(liveBody)) orx->RemoveLiveBody();
  liveBody = nullptr;
}

// ---- Validity services.

namespace {
// Values 1 to 3 count as failed; 0 and anything above 3 count as passed.
bool FailedValidity(int validity) { return validity >= 1 && validity <= 3; }

// Null for a null body, for a body without live body, and for a live body of another class, so
// callers need a single test.
KyrLiveBodyOrx* LiveBodyOf(KyrBody* body) {
  return dynamic_cast<KyrLiveBodyOrx*>(body ? KyrLiveBody::GetLiveBody(body) : nullptr);
}
}  // namespace

KyrLiveBodyValidity KyrLiveBodyValidityServices::GetValidity(KyrBody* body) {
  if (!body) RaiseInvalidData();
  KyrLiveBodyOrx* live = LiveBodyOf(body);
  // Raises when there is no live body to ask, while PassedForValidation treats the same case as
  // passed.
  if (!live) RaiseInvalidData();
  return live->GetLiveBodyValidity();
}

// Stops at the first body that failed; an empty list passes.
bool KyrLiveBodyValidityServices::PassedForValidation(const KyrListPtrKyrBody& bodies) {
  for (KyrBody* body : bodies)
    if (!PassedForValidation(body)) return false;
  return true;
}

bool KyrLiveBodyValidityServices::PassedForValidation(KyrBody* body) {
  KyrLiveBodyOrx* live = LiveBodyOf(body);
  // Only a live body with a failed validity is refused, so a null body or one without live body
  // passes.
  return !live || !FailedValidity(live->GetLiveBodyValidity());
}

// Stores whatever validity it is given, without testing that it is a failing one, and does nothing
// when the body has no live body.
void KyrLiveBodyValidityServices::SetNotValid(KyrBody* body, KyrLiveBodyValidity validity) {
  if (KyrLiveBodyOrx* live = LiveBodyOf(body)) live->SetLiveBodyValidity(validity);
}
