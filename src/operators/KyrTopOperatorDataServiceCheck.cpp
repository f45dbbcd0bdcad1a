// The check of the data services of operators under the test-scenario framework.

#include "KyrTopOperatorDataServiceCheck.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrIOrxObject.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxObject.h"
#include "KyrOrxOperator.h"
#include "KyrOrxOutput.h"
#include "KyrReadOnce.h"
#include "KyrTopMultiResult.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOperator.h"
#include "KyrTopOperatorReportFiles.h"
#include "KyrVqSwitch.h"

namespace {
// Operators in this table must give no input body: the check of GetInputBodies reports a failure
// when one of them gives any. The entries are compared as exact text, apart from the two spellings
// that SameIdentifier joins.
const char* const kNoInputBody[] = {"KyrTopVertex",
                                    "KyrTopWire",
                                    "KyrTopSkin",
                                    "KyrCheckerCore",
                                    "SolidSphere",
                                    "SolidTorus",
                                    "SolidCylinder",
                                    "SolidCuboid",
                                    "TopExtractEdge",
                                    "TopExtractFace",
                                    "FaceOperator",
                                    "EdgeOperator",
                                    "TopCreateBody",
                                    "KyrPolygon2Surface",
                                    "KyrVqTopToolsFillShellWithFaces",
                                    "KyrGeometrySizeOptimization",
                                    "DynShellBodyOstrel",
                                    "DynShellBodyOrx",
                                    "TopKyrFilling",
                                    "PositionPtVolOperator",
                                    "PositionPtFace"};
// For these operators the check of GetInputBodies accepts either answer. An operator in neither
// this table nor the one above must give at least one body.
const char* const kEitherInput[] = {
    "TopGeometricalMapping", "BodyFromLengthOnWire", "LengthFromBodyOnWire", "DynSolidPrismOstrel",
    "DynSolidPrismOrx",      "SketchGeodesic",       "TopPointOperator"};
// The check of GetResult makes no call on these operators and answers success for them.
const char* const kNoResultCheck[] = {"KyrCheckerCore", "KyrPolygon2Surface", "KyrCltTopoFillet"};

// One spelling for the polygon operator: both names match in every list.
bool SameIdentifier(const std::string& a, const std::string& b) {
  // Both sides go through the same mapping, so it does not matter whether the list or the operator
  // holds the longer spelling.
  auto canonical = [](std::string id) {
    return id == "KyrPolygone2Surface" ? std::string("KyrPolygon2Surface") : id;
  };
  return canonical(a) == canonical(b);
}

// What the static methods share between calls. `reportingDecided` becomes true only together with
// `reportingOn`, so a "no" is worked out again at the next query while a "yes" is kept.
// `resultBody` is a plain pointer that nothing here deletes: the body must outlive its use in
// CheckValidityOfResultBody, or be replaced through SetBodyResult.
struct State {
  bool reportingDecided = false;
  bool reportingOn = false;
  KyrBody* resultBody = nullptr;
  int outputStatus = 0;
};

State& Statics() {
  static State state;
  return state;
}

// Gives a reference to the public static member, so an assignment through it changes the level
// that outside code sees too.
short& ReportingLevel() {
  return KyrTopOperatorDataServiceCheck::_KyrTopGenericProtocolCheckReport;
}

// The identifier lists, filled once.
void FillLists() {
  using C = KyrTopOperatorDataServiceCheck;
  // The size of this one list stands for all three: they are filled together here and emptied
  // together in the destructor, after which the next check fills them again.
  if (C::_ListOfOperatorIDWithEmptyInputBodies.Size() > 0) return;
  for (const char* id : kNoInputBody)
    C::_ListOfOperatorIDWithEmptyInputBodies.Append(KyrString(id));
  for (const char* id : kEitherInput)
    C::_ListOfOperatorIDWithOrWithoutInputBodies.Append(KyrString(id));
  for (const char* id : kNoResultCheck)
    C::_ListOfOperatorIDNotPertinentGetResult.Append(KyrString(id));
}

bool InList(const KyrListValKyrString& list, const std::string& id) {
  // KyrListValKyrString is indexed from 1, so the last element is at Size() and an empty list
  // skips the loop.
  for (int i = 1; i <= list.Size(); ++i)
    if (SameIdentifier(list[i].CastToCharPtr(), id)) return true;
  return false;
}

bool UnderFramework() { return KyrOrxIsUnderNox::GetNoxName() != nullptr; }

void Say(const char* text) { KyrOrxOutput::GetOut() << text << "\n"; }

// `statuses` holds one entry per service, GetInputBodies first and GetResult second, with 0 for
// OK, 1 for KO and any other value for NotDone. The order must follow the header columns.
void WriteReport(const std::string& id, const std::vector<short>& statuses) {
  const std::string path = KyrTopOperatorReportFiles::PathOf("Report_OrxOperator_Protocols.CSV");
  if (path.empty()) return;
  std::error_code error;
  // The form with an error code does not throw; if the query fails, it answers false and the
  // header is written. The test must come before Append, because opening for append creates the
  // file.
  const bool exists = std::filesystem::exists(path, error);
  const short level = ReportingLevel();
  std::string text;
  if (!exists) {
    text = "Fwk_Name,Nox_Name,Scenario_Name,Operator_Name";
    // Level 1 names both columns, level 2 only GetInputBodies and level 3 only GetResult.
    if (level == 1 || level == 2) text += ",GetInputBodies";
    if (level == 1 || level == 3) text += ",GetResult_1";
    text += "\n";
  }
  // Without the framework there are no names to report, so no result line is built; a new file
  // still receives its header.
  if (UnderFramework()) {
    const char* fw = KyrOrxIsUnderNox::GetFwName();
    const char* nox = KyrOrxIsUnderNox::GetNoxName();
    const char* scenario = KyrOrxIsUnderNox::GetScenarioName();
    text += fw ? KyrTopOperatorReportFiles::Field(fw) : " - ";
    text += ", ";
    text += nox ? KyrTopOperatorReportFiles::Field(nox) + ", " : std::string(" - ,");
    // The scenario name is cut to 255 characters before Field quotes it, so the cut cannot remove
    // a closing quote.
    text +=
        scenario ? KyrTopOperatorReportFiles::Field(std::string(scenario).substr(0, 255)) : " - ";
    text += ",";
    text += id.empty() ? "NullOperatorId" : KyrTopOperatorReportFiles::Field(id);
    text += ",";
    // Each status ends with its own comma: {0, 1} gives "OK,KO," and the line closes with a comma
    // before the line end.
    for (short status : statuses)
      text += std::string(status == 0 ? "OK" : status == 1 ? "KO" : "NotDone") + ",";
    text += "\n";
  }
  KyrTopOperatorReportFiles::Append(path, text);
}
}  // namespace

// The initial level is 0 or 1 as the flag stands at load; levels 2 and 3 come from SetReporting or
// a direct assignment.
short KyrTopOperatorDataServiceCheck::_KyrTopGenericProtocolCheckReport =
    static_cast<short>(KyrVqSwitch::PlainFlag("KyrTopGenericProtocolCheckReport"));
KyrListValKyrString KyrTopOperatorDataServiceCheck::_ListOfOperatorIDNotPertinentGetResult;
KyrListValKyrString KyrTopOperatorDataServiceCheck::_ListOfOperatorIDWithEmptyInputBodies;
KyrListValKyrString KyrTopOperatorDataServiceCheck::_ListOfOperatorIDWithOrWithoutInputBodies;

KyrTopOperatorDataServiceCheck::~KyrTopOperatorDataServiceCheck() {
  _ListOfOperatorIDNotPertinentGetResult = KyrListValKyrString();
  _ListOfOperatorIDWithEmptyInputBodies = KyrListValKyrString();
  _ListOfOperatorIDWithOrWithoutInputBodies = KyrListValKyrString();
  ReportingLevel() = 0;
}

bool KyrTopOperatorDataServiceCheck::Define() {
  static KyrReadOnce<bool> once;
  // Only the presence of the variable counts, not its text. The value is kept after the first
  // read, so setting the variable later in the process has no effect.
  return once.Get([] { return KyrGetEnv("KyrTopOperatorDataServiceCheck") != nullptr; });
}

bool KyrTopOperatorDataServiceCheck::IsActive() { return Define(); }

bool KyrTopOperatorDataServiceCheck::CheckValidityOfGetInputBodiesService(KyrOrxOperator* op) {
  bool ok = true;
  FillLists();
  // A null operator, a run outside the framework and an operator that is not topological all leave
  // `top` null; the check then keeps its initial success.
  KyrTopOperator* top = op && UnderFramework() ? op->IsTopological() : nullptr;
  if (top) {
    const char* given = op->GetOperatorId();
    const std::string id = given ? given : "NullOperatorID";
    // Codes: 1 means no input body, 2 at least one, 3 either, and 0 an operator without
    // identifier. `actual` is 1 or 2, so 0 matches nothing and such an operator fails. For
    // example, "SolidSphere" expects 1; if it gives one body, `actual` is 2 and the check fails,
    // while "TopPointOperator" expects 3 and passes with any number.
    int expected = 2;
    if (InList(KyrTopOperatorDataServiceCheck::_ListOfOperatorIDWithEmptyInputBodies, id)) {
      expected = 1;
    } else if (InList(KyrTopOperatorDataServiceCheck::_ListOfOperatorIDWithOrWithoutInputBodies,
                      id)) {
      expected = 3;
    } else if (id == "NullOperatorID") {
      expected = 0;
    }
    KyrListPtrKyrBody bodies;
    top->GetInputBodies(bodies);
    const int actual = bodies.Size() > 0 ? 2 : 1;
    ok = actual == expected || expected == 3;
  }
  Say(ok ? "KyrTopOperatorDataServiceCheck OK : CheckValidityOfGetInputBodiesService SUCCEEDED"
         : "KyrTopOperatorDataServiceCheck KO : CheckValidityOfGetInputBodiesService FAILED");
  return ok;
}

bool KyrTopOperatorDataServiceCheck::CheckValidityOfGetResultService(KyrOrxOperator* op) {
  bool ok = true;
  FillLists();
  KyrTopOperator* top = op && UnderFramework() ? op->IsTopological() : nullptr;
  const char* id = op ? op->GetOperatorId() : nullptr;
  // An operator without identifier is skipped here, whereas the check of GetInputBodies fails it.
  // The null test must precede InList, which builds a std::string from `id`.
  if (top && id &&
      !InList(KyrTopOperatorDataServiceCheck::_ListOfOperatorIDNotPertinentGetResult, id)) {
    std::vector<KyrBody*> first;
    std::vector<KyrBody*> second;
    try {
      if (KyrTopMultiResult* multi = top->IsMultiResult()) {
        // The iteration must be started before NextResult, which also has to succeed before each
        // pair of GetResult calls. With no result at all both vectors stay empty and compare
        // equal, so the check succeeds.
        multi->BeginningResult();
        while (multi->NextResult()) {
          KyrOrxJournalList* journal = nullptr;
          first.push_back(multi->GetResult(journal));
          // Reset so that the second call starts from the same null journal as the first and
          // differs in nothing but being repeated.
          journal = nullptr;
          second.push_back(multi->GetResult(journal));
        }
      } else {
        first.push_back(top->GetResult());
        second.push_back(top->GetResult());
      }
      // Compares body pointers in order, not geometry: an operator that builds a new, identical
      // body at the second call fails.
      ok = first == second;
    } catch (KyrTopObjInternalError& error) {
      // A step not provided yet is no answer of the operator: it must be seen.
      if (error.GetCode() == KyrTopObjInternalError::kNotProvided) throw;
      Say("In KyrTopOperatorDataServiceCheck::CheckValidityOfGetResultService THROW : Result "
          "Body ABORTED");
      error.Flush();
      ok = false;
    } catch (KyrError& error) {
      // The same exception to the rule as above, for errors that arrive as KyrError: "not yet
      // built" goes on to the caller, while other errors count as a failed check.
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      Say("In KyrTopOperatorDataServiceCheck::CheckValidityOfGetResultService THROW : Result "
          "Body ABORTED");
      error.Flush();
      ok = false;
    }
  }
  Say(ok ? "KyrTopOperatorDataServiceCheck OK : CheckValidityOfGetResultService SUCCEEDED"
         : "KyrTopOperatorDataServiceCheck KO : CheckValidityOfGetResultService FAILED");
  return ok;
}

bool KyrTopOperatorDataServiceCheck::Check_OrxProtocols(KyrOrxOperator* op) {
  // Both checks run before anything is decided, so a failure of the first neither hides the second
  // nor changes the returned value; it shows only in the printed text and the report.
  const bool inputs = CheckValidityOfGetInputBodiesService(op);
  const bool result = CheckValidityOfGetResultService(op);
  const std::vector<short> statuses = {static_cast<short>(inputs ? 0 : 1),
                                       static_cast<short>(result ? 0 : 1)};
  State& state = Statics();
  // The joint report needs level 1; with 2 or 3 this step leaves reporting off and undecided, and
  // the next call looks at the level again.
  if (!state.reportingDecided && Define()) {
    state.reportingOn = ReportingLevel() == 1;
    state.reportingDecided = state.reportingOn;
  }
  if (state.reportingOn) {
    const char* id = op ? op->GetOperatorId() : nullptr;
    WriteReport(id ? id : "", statuses);
  }
  return result;
}

short KyrTopOperatorDataServiceCheck::CheckValidityOfResultBody() {
  State& state = Statics();
  // The answer depends on an earlier SetBodyResult; -1 keeps "nothing to check" apart from a real
  // 0.
  if (!UnderFramework() || !state.resultBody) return -1;
  const KyrOrxObject* impl = state.resultBody->GetBoundImplementation();
  // A missing implementation gives 0, as a clear bit does. Other bits are ignored: a state word of
  // 0x80001 gives 1.
  return impl && (impl->GetStateWord() & 0x80000u) ? 1 : 0;
}

bool KyrTopOperatorDataServiceCheck::IsReportingActive(int protocol) {
  State& state = Statics();
  // Once a "yes" is decided, the level is no longer consulted, so a later SetReporting does not
  // change this answer.
  if (!Define() || state.reportingDecided) return state.reportingOn;
  const short level = ReportingLevel();
  switch (protocol) {
    case 1:
      state.reportingOn = level == 1;
      break;
    case 2:
      state.reportingOn = level == 1 || level == 2;
      break;
    case 3:
      state.reportingOn = level == 1 || level == 3;
      break;
    // An unknown protocol returns the current answer and leaves the decision untouched.
    default:
      return state.reportingOn;
  }
  // Only a "yes" is kept. With level 2, asking for protocol 1 gives false and decides nothing, so
  // asking for protocol 2 afterwards still gives true.
  state.reportingDecided = state.reportingOn;
  return state.reportingOn;
}

bool KyrTopOperatorDataServiceCheck::IsErrorStatusNotification() {
  return Statics().outputStatus == 2;
}

void KyrTopOperatorDataServiceCheck::SetBodyResult(KyrBody* body) { Statics().resultBody = body; }

void KyrTopOperatorDataServiceCheck::SetOutputStatus(int status) {
  Statics().outputStatus = status;
}

void KyrTopOperatorDataServiceCheck::SetReporting(int protocol, bool on) {
  // Switching off ignores `protocol`. Switching on with a number outside 1 to 3, such as 4, keeps
  // the present level.
  if (!on) {
    ReportingLevel() = 0;
  } else if (protocol >= 1 && protocol <= 3) {
    ReportingLevel() = static_cast<short>(protocol);
  }
}
