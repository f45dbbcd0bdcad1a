// The operator's own check of its journal of cells against its declared inputs and its result.

#include <cstdlib>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrExtTopOperator.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxExitForNox.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxJournalManagement.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrTopCheckJournalData.h"
#include "KyrTopCheckJournalManagement.h"
#include "KyrTopDomainGraph.h"
#include "KyrTopJournalCheckBanner.h"
#include "KyrTopJournalUtilities.h"
#include "KyrTopOperator.h"
#include "KyrTopQelCompliantJournalChecker.h"
#include "KyrTrace.h"
#include "KyrUnicodeString.h"
#include "KyrVqSwitch.h"
#include "KyrVqThrowModelError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"

namespace {

// Checks that the journal an operator reports names exactly the cells of its output body, and
// writes the findings to a verdict output and a detail output. BasicCheckJournal fetches the
// results, then for each one either hands the journal to the Qel checker or compares two lists of
// cells itself, once for the standard journal and once for its internal one. The state shared with
// the scope calculations, the name-dimension rule and ThrowError lives in the
// KyrTopCheckJournalData object, so its journal and body must be set before those are called. Each
// result starts undecided and ends good or bad, and one bad result makes the whole call return 1.
constexpr int kPrepareOnly = -9999;
// Marks a result that no step has judged yet. The passes run only while the standard result still
// has this value, and the final verdict is worked out from the pass flags only then.
constexpr int kUndecided = -1;
constexpr int kGood = 0;
constexpr int kBad = 1;

// Every report line ends with the journal output's line-end text (an HTML break in HTML mode).
void EndLine(KyrOrxOutput& out) { out << KyrOrxJournalManagement::_pHTML_endl << "\n"; }

// The feature part of a report heading: " for Feature " and the feature's name, anchored on the
// output body's persistent tag in HTML mode; nothing without a feature name.
void WriteFeaturePart(KyrOrxOutput& out, const KyrTopCheckJournalData* data) {
  if (!data->featureName) return;
  const bool html = KyrOrxJournalManagement::_HTML_OUTPUT != 0;
  const KyrOrxObject* body =
      data->outputBody ? data->outputBody->GetBoundImplementation() : nullptr;
  out << " for Feature ";
  if (html && body) out << "<A NAME='" << body->GetPersistentTag() << "'>";
  out << data->featureName->CastToCharPtr();
  if (html) out << "</A>";
}

// Fills the missing verdict and detail outputs of `data` with the caller's output, and empties
// again on leaving the check those it filled (on every way out, errors included).
class CallerOutputs {
 public:
  CallerOutputs(KyrTopCheckJournalData* data, KyrOrxOutput* output) : data_(data) {
    // The flags must be taken before the outputs are filled. They tell the destructor which
    // outputs were empty on entry, so an output that the check data already had is left in place.
    verdict_ = !data->verdictOutput;
    detail_ = !data->detailOutput;
    if (verdict_) data->verdictOutput = output;
    if (detail_) data->detailOutput = output;
  }
  ~CallerOutputs() {
    if (verdict_) data_->verdictOutput = nullptr;
    if (detail_) data_->detailOutput = nullptr;
    // Emptied without a condition, because BasicCheckJournal sets callerOutput afresh on each
    // call, even to null.
    data_->callerOutput = nullptr;
  }
  // A copy would carry the same flags, and its destructor would empty the outputs while the check
  // is still writing to them.
  CallerOutputs(const CallerOutputs&) = delete;
  CallerOutputs& operator=(const CallerOutputs&) = delete;

 private:
  KyrTopCheckJournalData* data_;
  bool verdict_ = false;
  bool detail_ = false;
};

void Rule(KyrOrxOutput& out, char c, int count) {
  // The count comes first and the character second. Swapped, the two would still convert and
  // compile, but give a line of the wrong length and character.
  out << std::string(count, c);
  EndLine(out);
}

// A null object, or one without an implementation, gives the text "NULL", so a report line can be
// written for a missing cell too.
const char* ClassNameOf(KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  return impl ? impl->IsA() : "NULL";
}

// Gives 0 when there is no object or no implementation to ask, so the dumps can print a tag
// without testing each pointer first.
int TagOf(KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  return impl ? impl->GetPersistentTag() : 0;
}

// For a live body, its tag and one line per linked cell manifold with its tag, then an empty
// line; nothing for a body that is not live.
void DumpLiveBodyCellManifolds(KyrBody* body, KyrOrxOutput& out) {
  KyrLiveBody* live = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  if (!live) return;
  out << "On input body : " << TagOf(body);
  EndLine(out);
  out << "KyrLiveBody with the KyrCellManifold below: ";
  EndLine(out);
  KyrListPtrKyrCellManifold manifolds;
  live->GetCellManifolds(manifolds, -1);
  // The model's lists count from 1, so the loop runs up to and including Size().
  for (int i = 1; i <= manifolds.Size(); ++i) {
    out << "       KyrCellManifold " << TagOf(manifolds[i]);
    EndLine(out);
  }
  EndLine(out);
}

// One line per cell: the class name without its "Kyr" prefix, then the persistent tag.
void ListCells(KyrOrxOutput& out, const KyrListPtrKyrIOrxObject& cells) {
  for (int i = 1; i <= cells.Size(); ++i) {
    std::string name = ClassNameOf(cells[i]);
    // Both tests are needed: "KyrEdge" is printed as "Edge", while the "NULL" that ClassNameOf
    // gives for a missing object does not start with the prefix and stays whole.
    if (name.size() > 3 && name.compare(0, 3, "Kyr") == 0) name = name.substr(3);
    out << std::string(18, ' ') << name << " " << TagOf(cells[i]);
    EndLine(out);
  }
  EndLine(out);
}

// Tells whether at least one node of the journal is a report item. Next() without an argument
// gives the first node, Next(node) the one after it, and null ends the walk. A journal without
// items has nothing from which its kind could be read, so the caller picks the kind another way.
bool HasItem(KyrOrxJournalList* journal) {
  for (KyrOrxJournal* node = journal->Next(); node; node = journal->Next(node)) {
    if (node->CastToReportItem()) return true;
  }
  return false;
}

// What one pass over one result has found. The defaults describe a pass without anomalies, so a
// pass that never runs, as after a Qel check, is later judged good unless a name-dimension failure
// was carried into it.
struct PassState {
  int result = kUndecided;
  int kind = 1;  // the kind of the pass's journal (3: of cell manifolds)
  bool scopeOk = true;
  bool nameDimensionOk = true;
  // This flag and nonBorder are filled by the calculation of the reported scope through reference
  // parameters; a nonzero value in either makes the pass bad.
  unsigned char invalidType = 0;
  unsigned char nonBorder = 0;
};

}  // namespace

// The banner that stands for the report when the check has no output to write it to.
void WriteJournalCheckBanner(bool warnings) {
  KyrOrxOutput& err = KyrOrxOutput::GetErr();
  Rule(err, '-', 69);
  err << (warnings ? "* * * JOURNAL CHECK HAS WARNING(S) * * *"
                   : "* * * JOURNAL CHECK HAS ERROR(S) * * *");
  EndLine(err);
  err << "Set/Export TopCheckDump=1 or use KyrTrace to obtain more information.";
  EndLine(err);
  Rule(err, '-', 69);
}

// Checks each result's journal in two passes (the standard journal, then its internal
// sub-journal of inner imprint edges) and writes a report of every anomaly.
int KyrTopOperator::BasicCheckJournal(int level, KyrOrxOutput* output) {
  KyrTopCheckJournalData* data = GetTopCheckJournalData(true);
  KyrSoftwareConfiguration* configuration = data ? GetSoftwareConfiguration() : nullptr;
  if (!data || !configuration) {
    KyrOrxnull("KyrTopOperator_JournalCheck", __LINE__);
    return 1;
  }
  const bool prepareOnly = level == kPrepareOnly;
  // The prepare-only level is a marker and not a real level, so 10 is stored in its place. As 10
  // is above 1, ThrowError treats such a call as strict.
  data->checkLevel = prepareOnly ? 10 : level;
  // Without an output of the caller's, the "TopCheckDump" trace sends the report to the
  // standard output, unless that output is detached.
  if (!output && KyrTopCheckJournalManagement::_TopCheckDump.IsActive() &&
      !KyrOrxOutput::GetOut().IsDetached()) {
    output = &KyrOrxOutput::GetOut();
  }
  data->callerOutput = output;
  // The caller's output stands in for a missing verdict or detail output for this call only:
  // the check data outlives the caller's output, and a later check must not write to it.
  CallerOutputs borrowed(data, output);
  // Read after the caller's output has been lent to the data, so it is null only when neither the
  // data nor the caller gives an output. Later code tests it before each use.
  KyrOrxOutput* verdict = data->verdictOutput;
  const bool detailed = data->detailedReportFlag != 0;
  const bool second = data->secondReportFlag != 0;

  if (verdict && detailed) {
    EndLine(*verdict);
    Rule(*verdict, '*', 60);
    *verdict << "* Checking Topological Report";
    WriteFeaturePart(*verdict, data);
    EndLine(*verdict);
    Rule(*verdict, '*', 60);
  } else if (verdict) {
    EndLine(*verdict);
    *verdict << "*** Checking Topological Report";
    WriteFeaturePart(*verdict, data);
    *verdict << " : ";
  }
  // The detail output gets a heading of its own only when it differs from the verdict output;
  // otherwise the same stream would show the heading twice.
  if (data->detailOutput && data->detailOutput != verdict) {
    KyrOrxOutput& detail = *data->detailOutput;
    EndLine(detail);
    detail << "*** Checking Topological Report";
    WriteFeaturePart(detail, data);
    detail << " : possible ERRORS/WARNINGS follow";
    EndLine(detail);
  }

  KyrExtTopOperator* ext = GetTopExtensible(false);
  KyrBody** bodies = nullptr;
  KyrOrxJournalList** journals = nullptr;
  int count = 0;
  // Fills two parallel arrays: bodies[r] and journals[r] belong to the same result. The arrays are
  // released here with std::free on each way out, while the journals they point to are not
  // deleted.
  if (ext) ext->GetAllResults(bodies, journals, count);
  for (int r = 0; r < count; ++r) {
    SetResult(bodies[r]);
    SetOutputBody(bodies[r]);
  }
  // Having no result is not an error. The pointers may still be null here, which std::free
  // accepts.
  if (count == 0) {
    std::free(bodies);
    std::free(journals);
    return 0;
  }

  // One of the three switches is enough to send a result to the Qel checker.
  const bool qel = KyrTopCheckJournalManagement::_KyrTCJQelCompliant ||
                   KyrTopCheckJournalManagement::_KyrTCJQelCompliantCompare ||
                   KyrTopCheckJournalManagement::_KyrTCJQelCompliantComparePerfo;
  int failed = 0;
  // A failure of the name-dimension rule stands for the rest of the call, later results included.
  bool nameDimensionOk[2] = {true, true};
  try {
    // The results are judged one after the other, and a bad one does not stop the loop, so the
    // report covers the later results as well.
    for (int r = 0; r < count; ++r) {
      PassState passes[2];
      // CheckJournalNameDimension only ever sets its flag to false, so the carried value stays in
      // force. If the standard pass of the first result fails the rule, the standard pass of the
      // second starts with false and is judged bad even if its own cells agree.
      for (int pass = 0; pass < 2; ++pass) passes[pass].nameDimensionOk = nameDimensionOk[pass];
      KyrOrxJournalList* journal = journals[r];
      KyrOrxJournalList* substitute = nullptr;
      if (!journal) {
        // With no journal under check the passes below are skipped, and a result still undecided
        // is then judged bad for that reason alone.
        data->journalUnderCheck = nullptr;
        if (verdict) {
          *verdict << "* * * ERROR * * * The Report is NULL : the check will finish here.";
          EndLine(*verdict);
        }
      } else {
        KyrOrxJournalList* given = nullptr;
        const bool valid = GivesValidJournalAsResult(&given);
        // The operator may answer with the very journal already in hand. It is cleared here so
        // that substitute never points to it, since substitute is deleted at the end and this
        // journal is not ours to delete.
        if (given == journal) given = nullptr;
        substitute = given;
        // The substitute takes the journal's place only when the operator declares its journal not
        // valid. In the other case it is just kept for deletion.
        if (!valid && substitute) journal = substitute;
        data->journalUnderCheck = journal;
      }
      if (bodies[r]) {
        SetResult(bodies[r]);
        SetOutputBody(bodies[r]);
      }
      data->outputBody = bodies[r];
      // A missing output body is only reported here and does not by itself set the result to bad.
      if (!data->outputBody && verdict) {
        *verdict << "* * * "
                 << "WARNING"
                 << " * * * The Output body is NULL.";
        EndLine(*verdict);
      }
      // Settling the standard result in advance keeps both the Qel check and the passes from
      // running, so the call only sets up the journal and the body in the check data.
      if (prepareOnly) passes[0].result = kGood;
      if (qel && data->journalKind != 3) {
        if (passes[0].result == kUndecided) {
          if (verdict) {
            if (detailed) {
              *verdict << "* Qel Compliant Check";
              EndLine(*verdict);
              EndLine(*verdict);
            } else {
              *verdict << "(Qel Check) ";
            }
          }
          KyrOrxOutput* detail = data->detailOutput;
          KyrTopQelCompliantJournalChecker checker(
              data->journalUnderCheck, data->outputBody, data->featureName,
              verdict ? verdict->GetStream() : nullptr, detail ? detail->GetStream() : nullptr,
              data->detailedReportFlag, 0);
          // The two lists of input bodies are told apart by the mode number passed with each body,
          // so the numbers must stay with their lists.
          for (KyrBody* body : data->noCopyModeInputBodies) checker.QelAddInputBody(body, 32);
          for (KyrBody* body : data->copyModeInputBodies) checker.QelAddInputBody(body, 33);
          // The answer is used directly as the standard result: 0 is good and 1 is bad. Either one
          // skips the passes below, while -1 would read as undecided and let them run.
          passes[0].result = checker.QelCheck();
        }
      } else if (qel) {
        passes[0].result = kUndecided;
      }

      if (data->journalUnderCheck && passes[0].result == kUndecided) {
        // A copy may be left in the data from earlier work, so it is deleted before its pointer is
        // overwritten.
        delete data->journalCopy;
        // The passes work on a duplicate because Tass changes the journal it is called on. The
        // journal under check stays as given, and the error report relies on this to show it both
        // before and after the compaction.
        data->journalCopy = data->journalUnderCheck->Duplicate();
        if (!data->journalCopy) {
          KyrOrxnull("KyrTopOperator_JournalCheck", __LINE__);
          delete substitute;
          std::free(bodies);
          std::free(journals);
          return 1;
        }
        data->journalCopy->Tass();
        for (int pass = 0; pass < 2; ++pass) {
          PassState& state = passes[pass];
          const char* label = pass == 0 ? "<Standard>" : "<Internal>";
          const bool titles = verdict && detailed;
          if (titles) {
            EndLine(*verdict);
            Rule(*verdict, '-', 39);
            *verdict << (pass == 0 ? "I - " : "II - ") << "Check " << label << " Top. Journal";
            EndLine(*verdict);
            Rule(*verdict, '-', 39);
          }
          if (state.result != kUndecided) continue;
          // The internal journal is obtained from the copy and may be null. It is not deleted
          // separately, and it must not be used once the copy is gone.
          KyrOrxJournalList* passJournal =
              pass == 0 ? data->journalCopy : data->journalCopy->GetInternalJournal();
          int kind = 1;
          if (passJournal && !HasItem(passJournal)) {
            // An empty journal is taken to be of the kind that fits the output body: 3, of cell
            // manifolds, for a live body, and 1, of cells, for another or a missing body.
            kind = data->outputBody && KyrLiveBody::GetLiveBody(data->outputBody) ? 3 : 1;
          } else if (passJournal) {
            kind = KyrTopJournalUtilities::ComputeTypeOfJournal(passJournal);
          }
          data->journalKind = kind;
          // The second pass overwrites data->journalKind, so each pass keeps its own kind. The
          // error report needs that of the standard pass to decide whether to list the cell
          // manifolds.
          state.kind = kind;
          // Kind 0 means that the journal mixes entities which may not stand together, so there is
          // no single scope to compare it with. The pass is bad at once, and the message goes to
          // the standard output even when there is no verdict output.
          if (kind == 0) {
            KyrOrxOutput& out = KyrOrxOutput::GetOut();
            out << "KyrTopOperator::BasicCheckJournal() : Undefined Journal " << label
                << " Kind : references type of entities of that should not be present in a single"
                   " journal : Cell / CellManifold / Domains\n";
            out << "~~~~~~~~~~~~~~~~~~~~~~~~\n";
            if (passJournal) passJournal->Dump(out);
            out << "~~~~~~~~~~~~~~~~~~~~~~~~\n";
            state.result = kBad;
            continue;
          }
          const bool ofManifolds = kind == 3;
          if (titles) {
            if (ofManifolds) {
              *verdict << " 1) Checking that ALL and ONLY KyrCellManifold of the Output body are"
                          " reported...";
            } else {
              *verdict << "\t 1) Checking that ALL and ONLY " << label
                       << " cells of the Output body are reported...";
            }
            EndLine(*verdict);
          }
          if (ofManifolds) {
            CalculateOutputScopeTF();
            CalculateReportOutputScopeTF(state.invalidType, state.nonBorder);
          } else {
            // Both scopes are calculated in the standard pass only. The internal pass reads the
            // internal lists from the same check data, so the order of the passes matters.
            if (pass == 0) {
              CalculateOutputScope();
              CalculateInputScope();
            }
            CalculateReportOutputScopeNew(static_cast<unsigned char>(pass), state.invalidType,
                                          state.nonBorder);
          }
          // The pairs found below are taken out of these local lists, so data->reportOutputScope
          // is still complete when the error report prints it.
          KyrListPtrKyrIOrxObject expected =
              pass == 0 ? data->outputScope : data->internalOutputScope;
          KyrListPtrKyrIOrxObject reported =
              pass == 0 ? data->reportOutputScope : data->internalReportOutputScope;
          // Takes out one reported cell for each expected cell, going backwards so that a removal
          // does not shift the positions still to be visited. With A, B expected and A, A, B
          // reported, B and one A are paired off and the second A remains, so a cell reported
          // twice is an error too. Locate gives 0 when the cell is not there.
          for (int i = expected.Size(); i >= 1; --i) {
            const int at = reported.Locate(expected[i]);
            if (at != 0) {
              reported.RemovePosition(at);
              expected.RemovePosition(i);
            }
          }
          // The lists agree only when nothing is left on either side. A rest in expected is a cell
          // of the body that the journal does not name; a rest in reported is a cell named by the
          // journal but not in the body.
          state.scopeOk = expected.Size() == 0 && reported.Size() == 0;
          if (!state.scopeOk) {
            if (!verdict) {
              WriteJournalCheckBanner(false);
            } else if (second) {
              if (expected.Size() > 0) {
                EndLine(*verdict);
                EndLine(*verdict);
                *verdict << "\t * * * ERROR * * *";
                EndLine(*verdict);
                *verdict << "\t\t Too many cells in Output Body : ";
                EndLine(*verdict);
                *verdict << "\t\t The following cells could not be found in the Report : ";
                EndLine(*verdict);
                ListCells(*verdict, expected);
              }
              if (reported.Size() > 0) {
                EndLine(*verdict);
                EndLine(*verdict);
                *verdict << "* * * ERROR * * * Too many cells after Report translation : ";
                EndLine(*verdict);
                *verdict << "                  The following cells could not be found in the"
                            " Output body : ";
                EndLine(*verdict);
                ListCells(*verdict, reported);
              }
            }
          }
          if (titles) {
            *verdict << (state.scopeOk ? "\t    OK." : "\t    * * * KO * * *");
            EndLine(*verdict);
            EndLine(*verdict);
          }
          if (ofManifolds) {
            // The rules of steps 2 to 4 are not defined for cell manifolds: titles only.
            if (titles) {
              *verdict << " 2) Checking Generic Naming rule on cell names and dimensions ";
              EndLine(*verdict);
              *verdict << "    NOT IMPLEMENTED yet for journals of KyrCellManifold.";
              EndLine(*verdict);
              EndLine(*verdict);
              *verdict << " 3) Checking that only KyrCellManifold are reported...";
              EndLine(*verdict);
              *verdict << " 4) Checking that all cells manifold of valid type are border cells"
                          " from the operator bodies";
              EndLine(*verdict);
              *verdict << "    ( NOT IMPLEMENTED - All cells must be KyrCellManifold /";
              EndLine(*verdict);
            }
            continue;
          }
          if (titles) {
            *verdict << "\t 2) Checking Generic Naming rule on cell names and dimensions : 'Cells"
                        " with same name must have the same dimension'";
            EndLine(*verdict);
            *verdict << "\t    ie 'Cells with same parents/infos must have the same dimension'...";
            EndLine(*verdict);
          }
          // The rule runs only on request, through the option in the check data or the global
          // switch. When it does not run, the flag keeps the value carried from the earlier
          // results.
          if (data->rule0Option || KyrTopCheckJournalManagement::_KyrOrxJCRuleNameDimension) {
            // The return value and the flag say different things. False returned means that the
            // rule could not be judged, which ends the whole call with 1; a broken rule returns
            // true and clears the flag, and the check goes on.
            if (!CheckJournalNameDimension(static_cast<unsigned char>(pass),
                                           nameDimensionOk[pass])) {
              // The pointer is cleared before substitute is deleted, because it may point to that
              // very journal and the check data lives on after this call.
              data->journalUnderCheck = nullptr;
              delete data->journalCopy;
              data->journalCopy = nullptr;
              delete substitute;
              std::free(bodies);
              std::free(journals);
              return 1;
            }
            state.nameDimensionOk = nameDimensionOk[pass];
            if (titles) {
              *verdict << (state.nameDimensionOk ? "    OK." : "\t    * * * KO * * *");
              EndLine(*verdict);
            } else if (verdict && !state.nameDimensionOk) {
              EndLine(*verdict);
              *verdict << "          Generic Naming rule on cell names and dimensions FAILED.";
              EndLine(*verdict);
            }
          } else if (titles) {
            *verdict
                << "\t    NOT performed (activate by 'Set/Export KyrOrxJCRuleNameDimension=1').";
            EndLine(*verdict);
          }
          const bool typesRule =
              data->rule1Option || KyrTopCheckJournalManagement::_KyrOrxJCRuleValidCellTypes;
          if (titles) {
            EndLine(*verdict);
            *verdict << "\t 3) Checking that only KyrFace, KyrEdge and KyrVertex cells are"
                        " reported...";
            EndLine(*verdict);
            if (!typesRule) {
              *verdict << "\t    Only WARNINGS (force ERRORS by 'Set/Export "
                          "KyrTopCheckJournalManagement::_KyrOrxJCRuleValidCellTypes=1').";
            } else {
              *verdict << (state.invalidType ? "\t    * * * KO * * *" : "    OK.");
            }
            EndLine(*verdict);
          } else if (verdict && typesRule && state.invalidType) {
            EndLine(*verdict);
            *verdict << "\t          A geometry which is not a KyrFace, a KyrEdge or a KyrVertex"
                        " was reported.";
            EndLine(*verdict);
          }
          const bool borderRule =
              data->rule2Option ||
              KyrTopCheckJournalManagement::_KyrOrxJCRuleOnlyExistingBorderCells;
          if (titles) {
            *verdict << "\t 4) Checking that all cells of valid type are border cells from the"
                        " operator bodies";
            EndLine(*verdict);
            *verdict << "\t    ( KyrFace for volumes / KyrFace and border KyrEdge for surfaces /";
            EndLine(*verdict);
            *verdict << "\t    KyrEdge and border KyrVertex for wires / KyrVertex for 0D bodies )"
                        "               :";
            EndLine(*verdict);
            if (!borderRule) {
              *verdict << "\t    Only WARNINGS (force ERRORS by 'Set/Export "
                          "KyrTopCheckJournalManagement::_KyrOrxJCRuleOnlyExistingBorderCells=1').";
            } else {
              *verdict << (state.nonBorder ? "\t    * * * KO * * *" : "\t    OK.");
            }
            EndLine(*verdict);
          } else if (verdict && borderRule && state.nonBorder) {
            EndLine(*verdict);
            *verdict << "\t          A geometry which is not a valid boder cell was reported.";
            EndLine(*verdict);
          }
        }
      }

      PassState& standard = passes[0];
      if (standard.result == kUndecided) {
        // The standard pass is good only with a journal present and all four findings in order.
        // One nonzero flag is enough: matching scopes with nonBorder set to 1 still give a bad
        // result.
        const bool good = data->journalUnderCheck && standard.scopeOk && standard.nameDimensionOk &&
                          !standard.invalidType && !standard.nonBorder;
        standard.result = good ? kGood : kBad;
      }
      if (standard.result == kBad) {
        if (!verdict) {
          WriteJournalCheckBanner(false);
        } else if (second) {
          // The full dump needs both the journal and the output body. When one of them is missing,
          // only the closing line of the detailed report is written.
          if (data->journalUnderCheck && data->outputBody) {
            EndLine(*verdict);
            EndLine(*verdict);
            Rule(*verdict, '-', 80);
            *verdict << "* * * JOURNAL CHECK ERROR * * * : Check is not good using following"
                        " parameters :";
            EndLine(*verdict);
            *verdict << "On Report :";
            EndLine(*verdict);
            *verdict << "   Before tass : ";
            EndLine(*verdict);
            data->journalUnderCheck->Dump(*verdict);
            if (data->journalCopy) {
              *verdict << "   After tass : ";
              EndLine(*verdict);
              data->journalCopy->Tass();
              data->journalCopy->Dump(*verdict);
            }
            // Copy-mode inputs are listed first, then the no-copy ones, and an empty list is left
            // out along with its heading.
            for (int mode = 0; mode < 2; ++mode) {
              const KyrListPtrKyrBody& inputs =
                  mode == 0 ? data->copyModeInputBodies : data->noCopyModeInputBodies;
              if (inputs.Size() == 0) continue;
              EndLine(*verdict);
              *verdict << (mode == 0 ? "Copy Input Bodies :" : "NO Copy Input Bodies :");
              EndLine(*verdict);
              for (int i = 1; i <= inputs.Size(); ++i) {
                if (standard.kind == 3) DumpLiveBodyCellManifolds(inputs[i], *verdict);
                DumpBodyCells(inputs[i], *verdict, nullptr);
                EndLine(*verdict);
                *verdict << "===========================";
                EndLine(*verdict);
              }
            }
            EndLine(*verdict);
            *verdict << "Output Body :";
            EndLine(*verdict);
            if (standard.kind == 3) DumpLiveBodyCellManifolds(data->outputBody, *verdict);
            DumpBodyCells(data->outputBody, *verdict, nullptr);
            EndLine(*verdict);
            *verdict << "Scope Built with Report :";
            EndLine(*verdict);
            EndLine(*verdict);
            *verdict << "       Cells : ";
            for (int i = 1; i <= data->reportOutputScope.Size(); ++i) {
              std::string name = ClassNameOf(data->reportOutputScope[i]);
              if (name.size() > 3) name = name.substr(3);
              if (i > 1) *verdict << ", ";
              *verdict << name << " " << TagOf(data->reportOutputScope[i]);
            }
            EndLine(*verdict);
            Rule(*verdict, '-', 80);
          }
          if (detailed) {
            EndLine(*verdict);
            *verdict << "* Topological Report Checking completed : * * * KO * * *";
            EndLine(*verdict);
            Rule(*verdict, '*', 60);
          }
        } else {
          *verdict << "* * * KO * * *";
          EndLine(*verdict);
        }
      } else if (verdict) {
        if (detailed) {
          EndLine(*verdict);
          *verdict << "* Topological Report Checking completed : OK.";
          EndLine(*verdict);
          Rule(*verdict, '*', 60);
        } else {
          *verdict << "OK.";
          EndLine(*verdict);
        }
      }
      PassState& internal = passes[1];
      // The internal findings are judged only once the standard journal is good, so one result
      // does not give two error reports. An internal pass already set to bad because of a mixed
      // journal keeps that result.
      if (standard.result == kGood && internal.result == kUndecided) {
        const bool good = internal.scopeOk && internal.nameDimensionOk && !internal.invalidType &&
                          !internal.nonBorder;
        internal.result = good ? kGood : kBad;
        if (!good) {
          if (!verdict) {
            WriteJournalCheckBanner(false);
          } else if (second) {
            EndLine(*verdict);
            Rule(*verdict, '-', 80);
            *verdict << "* * * <INTERNAL> JOURNAL CHECK ERROR * * * : Check is not good using"
                        " following parameters :";
            EndLine(*verdict);
            *verdict << "On Report :";
            EndLine(*verdict);
            EndLine(*verdict);
            *verdict << "   Before tass : ";
            EndLine(*verdict);
            EndLine(*verdict);
            *verdict << "   After tass : ";
            EndLine(*verdict);
          }
        }
      }
      // Set and never reset, so a good result after a bad one does not hide the failure. The
      // internal result counts as much as the standard one: standard good with internal bad gives
      // 1.
      if (standard.result == kBad || internal.result == kBad) failed = 1;
      // A prepare-only call leaves the journal under check in the data for whoever continues from
      // there. The substitute is kept as well, since it may be that same journal.
      if (!prepareOnly) {
        data->journalUnderCheck = nullptr;
        data->DropWorkingJournal();
        delete data->journalCopy;
        data->journalCopy = nullptr;
        delete data->ignoredOrdersJournal;
        data->ignoredOrdersJournal = nullptr;
        delete substitute;
      }
    }
  } catch (...) {
    // ThrowError can throw from inside a pass, and these plain arrays have no owner that would
    // release them. The borrowed outputs need no care here, as the destructor of CallerOutputs
    // takes them back.
    std::free(bodies);
    std::free(journals);
    throw;
  }
  std::free(bodies);
  std::free(journals);
  return failed;
}

// Tells of a journal that cannot be read as the check expects, and throws when the caller asked
// for a strict check or the run is a test scenario.
void KyrTopOperator::ThrowError(const char* message, KyrOrxJournal* item) {
  KyrTopCheckJournalData* data = GetTopCheckJournalData(true);
  if (!data) return;
  // A test scenario is one that gives an output for its reports.
  const bool underScenario = KyrOrxIsUnderNox::GetOutput() != nullptr;
  // Level 1 and below only report, while level 2 and above throw. Under a test scenario the level
  // does not matter.
  const bool throwing = underScenario || data->checkLevel > 1;
  KyrOrxOutput* verdict = data->verdictOutput;
  if (!verdict) {
    WriteJournalCheckBanner(false);
  } else if (data->secondReportFlag) {
    EndLine(*verdict);
    Rule(*verdict, '-', 60);
    *verdict << "* * * JOURNAL CHECK ERROR * * * : Report is not good ";
    EndLine(*verdict);
    *verdict << "* * * " << message;
    EndLine(*verdict);
    if (item) {
      EndLine(*verdict);
      *verdict << "On Report item : ";
      item->Dump(*verdict);
    }
    Rule(*verdict, '-', 60);
    if (data->detailedReportFlag) {
      EndLine(*verdict);
      *verdict << " Topological Report Checking completed : * * * KO * * *";
      EndLine(*verdict);
      Rule(*verdict, '*', 60);
    }
  } else {
    *verdict << "* * * KO * * *";
    EndLine(*verdict);
  }
  // The working journal must survive this return, because the caller may be in the middle of
  // walking it.
  if (!throwing) return;
  // The exception skips the caller's own cleanup, so the working journals are dropped here first.
  // The item must not be used after this point, since it may belong to the journal just dropped;
  // that is why it is dumped above.
  data->DropWorkingJournal();
  delete data->ignoredOrdersJournal;
  data->ignoredOrdersJournal = nullptr;
  // A test scenario may ask to end the process at the first broken journal.
  if (underScenario && KyrVqSwitch::DebugText("KyrExitOnJournalThrow")) KyrOrxExitForNox(45, 1);
  KyrVqThrowModelError(static_cast<uint32_t>(KyrVqModelErrorAssertion));
}

// Writes a body's tag and the tags of its faces and of its border edges and vertices.
void KyrTopOperator::DumpBodyCells(KyrBody* body, KyrOrxOutput& out, const char* name) {
  auto namePart = [&] {
    // The name is optional; without one nothing is added after the tag.
    if (name) out << " (" << name << ") ";
  };
  // A missing body still gives a line in the report, and returning here keeps the cell queries
  // below from being called on null.
  if (!body) {
    out << "NULL Body";
    namePart();
    EndLine(out);
    return;
  }
  out << "   Body " << TagOf(body);
  namePart();
  EndLine(out);
  KyrListPtrKyrCell faces;
  // Cells of dimension 2 are the faces. They are listed without the border condition that applies
  // to edges and vertices.
  body->GetAllCells(faces, 2);
  if (faces.Size() > 0) {
    out << "       Faces         = ";
    for (int i = 1; i <= faces.Size(); ++i) out << TagOf(faces[i]) << " ";
    EndLine(out);
  }
  // The border edges and vertices: the body's cells of those dimensions that bound fewer than
  // two of its cells.
  for (int dimension = 1; dimension >= 0; --dimension) {
    KyrListPtrKyrCell bounding;
    KyrTopDomainBoundingCells(body, bounding, dimension, nullptr);
    if (bounding.Size() == 0) continue;
    out << (dimension == 1 ? "       Edges (Bord)  = " : "       Vertex (Bord) = ");
    for (int i = 1; i <= bounding.Size(); ++i) out << TagOf(bounding[i]) << " ";
    EndLine(out);
  }
}
