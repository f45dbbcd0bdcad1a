// The verdict on a journal of cells or domains and its text or HTML report.

#include "KyrTopCheckTopologicalJournal.h"

#include <cstdlib>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <unordered_map>

#include "KyrBody.h"
#include "KyrEnvironment.h"
#include "KyrIOrxObject.h"
#include "KyrObjectModel.h"
#include "KyrOrxErrorHook.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrReadOnce.h"
#include "KyrTopCheckJournalManagement.h"
#include "KyrTopJournalUtilities.h"
#include "KyrTopQelCompliantJournalChecker.h"
#include "KyrTopology.h"
#include "KyrUnicodeString.h"
#include "KyrTopJournalToolsCells.h"

namespace {
using KyrTopJournalToolsCells::TagOf;
using U = KyrTopJournalUtilities;

// One bit per fact, so that a topology can carry several at once: the first three tell which
// expected lists hold it, the others what accepted journal items say of it. A face of a Copy body
// that is still in the result has 1 | 2 = 3, and 3 | 128 = 131 once an accepted modification names
// it as its origin. The verdict tests combinations of these bits, so each value must stay a
// distinct power of two.
constexpr int kResultMark = 1;
constexpr int kCopyMark = 2;
constexpr int kNoCopyMark = 4;
constexpr int kCreatedMark = 8;
constexpr int kKeptMark = 16;
constexpr int kDeletedMark = 32;
constexpr int kNewMark = 64;
constexpr int kOldMark = 128;
constexpr int kParentMark = 256;


bool IsTopology(const KyrIOrxObject* object) {
  return object && object->IsImplementationOfType(KyrOrxTopologyImpl::kTopologyCode);
}

// Two topologies are of one type when their implementations are of one class.
bool SameType(const KyrIOrxObject* a, const KyrIOrxObject* b) {
  // An object that is null or has no implementation is never of the same type as another, not even
  // when both are null.
  const KyrOrxObject* x = a ? a->GetBoundImplementation() : nullptr;
  const KyrOrxObject* y = b ? b->GetBoundImplementation() : nullptr;
  return x && y && std::string(x->IsA()) == y->IsA();
}

// Subdivision and absorption follow the rules of a plain modification in both passes: origins are
// tested as inputs, new objects as results.
bool IsModification(int type) {
  return type == KyrOrxJournal::Modification || type == KyrOrxJournal::Subdivision ||
         type == KyrOrxJournal::Absorption;
}

// The text of a name in an HTML report, with the characters of the markup escaped.
std::string Escaped(const std::string& text) {
  // Each input character is replaced once and the output is not scanned again, so the ampersand
  // that an escape brings in is not escaped in turn.
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&#39;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

// True when the rule that a modified domain keeps its type is switched off. The variable counts
// only if debugging is available and atoi reads a non-zero number from it: 1 switches the rule
// off, while 0 or a word such as yes leaves it on.
bool DomainRuleOneOff() {
  static KyrReadOnce<bool> once;
  return once.Get([] {
    if (!KyrOrxDebugAvailable()) return false;
    const char* value = KyrGetEnv("KyrTopCheckDomainJournal_Inactivate_Rule_1");
    return value && std::atoi(value) != 0;
  });
}

// A persistent tag as the report's form prints it: unsigned ("Null" for none), or, in the
// earlier form, signed (-1 for none).
void PrintTag(KyrOrxOutput* out, unsigned tag, bool earlier) {
  if (!out) return;
  if (earlier)
    *out << static_cast<int>(tag);
  else
    U::PrintAPersistentTag(out, tag);
}

void Tags(KyrOrxOutput& out, const KyrListPtrKyrIOrxObject& objects, bool earlier) {
  for (KyrIOrxObject* object : objects) {
    PrintTag(&out, TagOf(object), earlier);
    out << " ";
  }
}

// Runs one of the earlier form's report functions, which write on a std::ostream, on `out`.
template <typename Report>
void OnStream(KyrOrxOutput* out, Report report) {
  // The report functions need a std::ostream. For an output that has none, the text is gathered in
  // a string stream and then sent through the output's own operator, so the report still arrives.
  if (!out) return;
  if (std::ostream* stream = out->GetStream()) {
    report(stream);
    return;
  }
  std::ostringstream text;
  report(&text);
  *out << text.str().c_str();
}

void RemoveDuplicates(KyrListPtrKyrIOrxObject& objects) { objects.RemoveDuplicates(); }
}  // namespace

KYR_DEFINE_POOL(KyrTopCheckTopologicalJournal, kyrorxPoolTEMP, 32);

// Nothing handed over here is owned: bare pointers are kept, and the destructor only clears two of
// them. The journal, the result, the feature name and both outputs must therefore live until the
// check is over.
KyrTopCheckTopologicalJournal::KyrTopCheckTopologicalJournal(
    KyrOrxJournalList* journal, KyrBody* result, const KyrUnicodeString* featureName,
    KyrOrxOutput* verdictOutput, KyrOrxOutput* detailOutput, unsigned char summary,
    unsigned char html)
    : journal_(journal),
      result_(result),
      detail_(detailOutput),
      verdict_(verdictOutput),
      featureName_(featureName),
      summary_(summary),
      html_(html) {}

KyrTopCheckTopologicalJournal::~KyrTopCheckTopologicalJournal() {
  journal_ = nullptr;
  result_ = nullptr;
}

const KyrOrxVirtualMetaClass* KyrTopCheckTopologicalJournal::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta =
      new KyrOrxVirtualMetaClass("KyrTopCheckTopologicalJournal",
                                 KyrOrxVirtualMetaClass::OrxVirtual());  // kept to the end
  return meta;
}

// Input bodies must be declared before Check. An item whose origin is not among their expected
// topologies is refused, and what it made may then count as untraced.
int KyrTopCheckTopologicalJournal::AddInputBody(KyrBody* body, int kind) {
  return KyrTopJournalToolsCells::AddInputBodyByMode(body, kind, copyBodies_, noCopyBodies_);
}

// Gathers marks for each topology from the bodies and from a first pass over the journal, compares
// the types of results of one origin in a second pass, then derives the verdict from the marks.
// The code starts at 0; 1 is asked for when the journal cannot be judged (no journal, a kind other
// than cells or domains, an item lacking an object it needs) and 2 when it is bad.
int KyrTopCheckTopologicalJournal::Check() {
  int rc = 0;
  bool verdictOk = true;
  // Each use returns from Check at once, so when a pass fails this way the headings are already
  // written but no verdict or closing follows.
  auto fail = [&](int code) {
    U::KyrTopQelCompliantJournalChecker_SetRC(rc, code);
    kyrorxerror();
    return rc;
  };
  // Only the first broken rule changes the verdict and calls kyrorxerror here; rules broken later
  // find verdictOk already false.
  auto ko = [&]() {
    if (verdictOk) {
      U::KyrTopQelCompliantJournalChecker_SetVerdictCheck(verdictOk, false);
      kyrorxerror();
    }
  };
  if (!journal_) return fail(1);
  std::unique_ptr<KyrOrxJournalList> duplicate;
  KyrOrxJournalList* working = journal_;
  // A journal that is already tassed is read as it is. Otherwise a duplicate is tassed in its
  // place, so the caller's list is not touched at this stage.
  if (!journal_->IsTassed()) {
    duplicate.reset(journal_->Duplicate());
    if (!duplicate) return fail(1);
    working = duplicate.get();
  }
  if (!working->IsTassed()) working->Tass();
  // A kind of 0 asks for it to be worked out from the items. The answer stays in the member, so a
  // later check by the same object reuses it. A journal without any item counts as one of cells.
  if (kind_ == 0) {
    bool anyItem = false;
    for (KyrOrxJournal* child = working->Next(); child; child = working->Next(child))
      if (child->CastToReportItem()) anyItem = true;
    kind_ = anyItem ? U::ComputeTypeOfJournal(working) : 1;
  }
  if (kind_ != 1 && kind_ != 2) return fail(1);
  const bool cells = kind_ == 1;
  const bool full = KyrTopCheckJournalManagement::_KyrTCJFullCheck != 0;
  const bool earlier = earlier_ != 0;
  auto printItem = [&](KyrOrxJournalItem* item, KyrOrxOutput* out) {
    if (!earlier) {
      U::PrintAJournalItem(item, kind_, out);
      return;
    }
    OnStream(out, [&](std::ostream* stream) { QelPrintAJournalItem(stream, item); });
  };
  auto typeWarning = [&](KyrIOrxObject* object, KyrOrxJournalItem* item) {
    if (!earlier) {
      U::TopologyTypeWarning(object, item, kind_, detail_);
      return;
    }
    OnStream(detail_, [&](std::ostream* stream) { QelCellTypeWarning(stream, object, item); });
  };
  auto bordingWarning = [&](KyrIOrxObject* object, KyrOrxJournalItem* item) {
    if (!earlier) {
      U::BordingTopologyWarning(static_cast<KyrTopology*>(object), item, kind_, detail_);
      return;
    }
    OnStream(detail_, [&](std::ostream* stream) { QelBordingCellWarning(stream, object, item); });
  };
  auto inputWarning = [&](KyrIOrxObject* object, KyrOrxJournalItem* item) {
    if (!earlier) {
      U::TopologyNotInInputBodyWarning(static_cast<KyrTopology*>(object), item, kind_, detail_);
      return;
    }
    OnStream(detail_,
             [&](std::ostream* stream) { QelCellNotInInputBodyWarning(stream, object, item); });
  };

  // Headings.
  if (verdict_)
    *verdict_ << (html_ ? "<HTML>\n<HEAD>\n<TITLE>CHECKING THE TOPOLOGICAL JOURNAL - VERDICT"
                          "</TITLE>\n</HEAD>"
                        : "\nCHECKING THE TOPOLOGICAL JOURNAL - VERDICT\n");
  if (detail_)
    *detail_ << (html_ ? "<HTML>\n<HEAD>\n<TITLE>CHECKING THE TOPOLOGICAL JOURNAL - VERDICT AND "
                         "DETAILS</TITLE>\n</HEAD>"
                       : "\nCHECKING THE TOPOLOGICAL JOURNAL - VERDICT AND DETAILS\n");
  // The name is escaped for HTML because the closing title prints it after the preformatted block
  // has ended, where a browser would read its special characters as markup.
  const std::string feature = featureName_ ? featureName_->CastToCharPtr() : "Unknown Feature";
  const std::string shownFeature = html_ ? Escaped(feature) : feature;
  const unsigned anchor = TagOf(result_);
  for (KyrOrxOutput* out : {verdict_, detail_}) {
    if (!out) continue;
    if (html_) {
      *out << "\n<BODY bgcolor='#FCBD6A'>\n<p>"
           << " <A NAME='";
      PrintTag(out, anchor, earlier);
      *out << "'>"
           << "</A></p>\n"
           << "<xmp>\n";
    } else {
      *out << "\n "
           << "\n";
    }
  }

  // Expected topologies and their marks.
  KyrListPtrKyrTopology expectedResult;
  KyrListPtrKyrTopology expectedCopy;
  KyrListPtrKyrTopology expectedNoCopy;
  // Without a result body this list stays empty and no topology gets kResultMark. The tracing loop
  // then has nothing to examine, and the comparisons that need two result topologies report
  // nothing.
  if (result_) U::GetExpectedTopologiesForReporting(result_, kind_, full, expectedResult);
  for (KyrBody* body : copyBodies_)
    U::GetExpectedTopologiesForReporting(body, kind_, full, expectedCopy);
  for (KyrBody* body : noCopyBodies_)
    U::GetExpectedTopologiesForReporting(body, kind_, full, expectedNoCopy);
  std::unordered_map<const KyrIOrxObject*, int> marks;
  // Looks the object up without inserting it, so an object that was never marked reads as 0 and
  // testing does not grow the map.
  auto mark = [&](const KyrIOrxObject* object) {
    const auto found = marks.find(object);
    return found == marks.end() ? 0 : found->second;
  };
  auto add = [&](const KyrIOrxObject* object, int bits) { marks[object] |= bits; };
  for (KyrTopology* topology : expectedResult) add(topology, kResultMark);
  for (KyrTopology* topology : expectedCopy) add(topology, kCopyMark);
  for (KyrTopology* topology : expectedNoCopy) add(topology, kNoCopyMark);

  // First pass.
  KyrListPtrKyrIOrxObject wrongType;
  KyrListPtrKyrIOrxObject nonBording;
  KyrListPtrKyrIOrxObject outsideInputs;
  KyrListPtrKyrIOrxObject untraced;
  // A refusal here is only a warning, but it makes the whole item unaccepted, so none of its
  // objects gets a mark. If a creation lists two faces and one of them is not a bording one,
  // neither receives kCreatedMark. The other face, if it is in the result and nothing else
  // accounts for it, then ends up untraced and makes the journal bad.
  auto resultSide = [&](KyrIOrxObject* object, KyrOrxJournalItem* item) {
    if (U::IsValidGeometryType(object, kind_) != 1) {
      typeWarning(object, item);
      wrongType.Append(object);
      return false;
    }
    // The type test must come first, because the cast to KyrTopology relies on it. A full check
    // leaves the bording test out.
    if (!full && !U::IsABordingTopology(static_cast<KyrTopology*>(object), result_)) {
      bordingWarning(object, item);
      nonBording.Append(object);
      return false;
    }
    return true;
  };
  auto inputSide = [&](KyrIOrxObject* object, KyrOrxJournalItem* item) {
    if (U::IsValidGeometryType(object, kind_) != 1) {
      typeWarning(object, item);
      wrongType.Append(object);
      return false;
    }
    // Either input mode will do: the object only has to be among the expected topologies of some
    // declared input body.
    if (!(mark(object) & (kCopyMark | kNoCopyMark))) {
      inputWarning(object, item);
      outsideInputs.Append(object);
      return false;
    }
    return true;
  };
  for (KyrOrxJournal* child = working->Next(); child; child = working->Next(child)) {
    KyrOrxJournalItem* item = child->CastToReportItem();
    if (!item) return fail(1);
    // Inactive items give neither marks nor warnings, so the objects they name must be accounted
    // for in another way.
    if (!item->IsActive()) continue;
    const int type = item->GetType();
    const KyrListPtrKyrIOrxObject& firsts = item->GetFirstObjs();
    const KyrListPtrKyrIOrxObject& lasts = item->GetLastObjs();
    bool accepted = true;
    if (type == KyrOrxJournal::Creation) {
      // A creation must name at least one new object and no null one, or the check ends with code
      // 1. Null parents are tolerated and skip the input test. The lists are counted from 1.
      if (lasts.Size() == 0 || !lasts[1]) return fail(1);
      for (KyrIOrxObject* created : lasts) {
        if (!created) return fail(1);
        if (!resultSide(created, item)) accepted = false;
      }
      for (KyrIOrxObject* parent : firsts)
        if (parent && !inputSide(parent, item)) accepted = false;
      // Marks are set only once the whole item has been examined, so that an object refused late
      // in a list also holds back the marks of those before it.
      if (accepted) {
        for (KyrIOrxObject* created : lasts) add(created, kCreatedMark);
        for (KyrIOrxObject* parent : firsts) add(parent, kParentMark);
      }
    } else if (IsModification(type)) {
      // Unlike a creation or a deletion, a modification may hold null entries or an empty list in
      // this pass: they are passed over without ending the check.
      for (KyrIOrxObject* made : lasts)
        if (made && !resultSide(made, item)) accepted = false;
      for (KyrIOrxObject* old : firsts)
        if (old && !inputSide(old, item)) accepted = false;
      if (accepted) {
        for (KyrIOrxObject* made : lasts) add(made, kNewMark);
        for (KyrIOrxObject* old : firsts) add(old, kOldMark);
      }
    } else if (type == KyrOrxJournal::Deletion) {
      for (KyrIOrxObject* deleted : firsts) {
        if (!deleted) return fail(1);
        if (!inputSide(deleted, item)) accepted = false;
      }
      if (accepted)
        for (KyrIOrxObject* deleted : firsts) add(deleted, kDeletedMark);
    } else if (type == KyrOrxJournal::Keep) {
      // The kept object is taken from the first objects or, when that list is empty, from the last
      // ones. Only this one object of the item is read.
      KyrIOrxObject* kept = firsts.Size() > 0 ? firsts[1] : (lasts.Size() > 0 ? lasts[1] : nullptr);
      if (!kept) return fail(1);
      if (U::IsValidGeometryType(kept, kind_) != 1) {
        typeWarning(kept, item);
        wrongType.Append(kept);
      } else if (!(mark(kept) & (kCopyMark | kNoCopyMark))) {
        inputWarning(kept, item);
        outsideInputs.Append(kept);
      } else {
        // The mark is given even when the object comes from Copy bodies alone. That case only adds
        // a warning to the details and leaves the verdict as it is.
        add(kept, kKeptMark);
        if (!(mark(kept) & kNoCopyMark) && detail_) {
          *detail_ << "WARNING\n";
          printItem(item, detail_);
          PrintTag(detail_, TagOf(kept), earlier);
          *detail_ << " does not belong to any input body in No Copy mode"
                   << "\n * \n";
        }
      }
    }
  }
  // Being in a Copy body is enough to trace a result topology, but being in a No Copy body is not:
  // it also needs an item such as a Keep. The mask is 8 + 64 + 2 + 16 = 90. A face marked 1 | 4 =
  // 5 shares no bit with it and is untraced; with an accepted Keep it has 21, and 21 & 90 = 16
  // traces it.
  for (KyrTopology* topology : expectedResult)
    if (!(mark(topology) & (kCreatedMark | kNewMark | kCopyMark | kKeptMark)))
      untraced.Append(topology);

  // Second pass: results of one origin are of one type.
  bool sameType = true;
  {
    // This pass switches off items it has dealt with, so it works on a duplicate of its own and
    // not on the list read by the first pass.
    std::unique_ptr<KyrOrxJournalList> pass(working->Duplicate());
    if (!pass) return fail(1);
    std::vector<KyrOrxJournalItem*> items;
    for (KyrOrxJournal* child = pass->Next(); child; child = pass->Next(child))
      if (KyrOrxJournalItem* item = child->CastToReportItem()) items.push_back(item);
    auto errorItems = [&](KyrOrxJournalItem* a, KyrOrxJournalItem* b, const char* text) {
      if (!detail_) return;
      *detail_ << "ERROR\n"
               << "In\n";
      printItem(a, detail_);
      if (b) {
        *detail_ << "and\n";
        printItem(b, detail_);
      }
      *detail_ << text << "\n * \n";
    };
    for (size_t i = 0; i < items.size(); ++i) {
      KyrOrxJournalItem* a = items[i];
      if (!a->IsActive()) continue;
      const bool creation = a->GetType() == KyrOrxJournal::Creation;
      const bool modification = IsModification(a->GetType());
      if (!creation && !modification) continue;
      if (modification) {
        const KyrListPtrKyrIOrxObject& made = a->GetLastObjs();
        // The first topology made is the reference that later ones are compared with, and the
        // search stops at the first clash. A clash counts only when both objects are in the
        // result. For a face, a face and an edge, all in the result, positions 1 and 3 differ and
        // give one error.
        for (int p = 1; p < made.Size(); ++p) {
          if (!IsTopology(made[p])) continue;
          for (int q = p + 1; q <= made.Size(); ++q) {
            if (!IsTopology(made[q]) || SameType(made[p], made[q])) continue;
            if ((mark(made[p]) & kResultMark) && (mark(made[q]) & kResultMark)) {
              errorItems(a, nullptr,
                         cells ? "Cells with same parents and infos must be not of different type"
                               : "Domains with same parents and infos must be not of different "
                                 "type");
              sameType = false;
              break;
            }
          }
          break;
        }
        // Here the origins count too: first and last objects form one list, and the first domain
        // in it is compared with what follows. A shell modified into a lump gives an error in the
        // details, while sameType and the verdict stay unchanged.
        if (!cells && !DomainRuleOneOff()) {
          KyrListPtrKyrIOrxObject all;
          all.Append(a->GetFirstObjs());
          all.Append(a->GetLastObjs());
          for (int p = 1; p < all.Size(); ++p) {
            if (!all[p] || !all[p]->IsImplementationOfType(KyrOrxTopologyImpl::kDomainCode))
              continue;
            for (int q = p + 1; q <= all.Size(); ++q) {
              if (SameType(all[p], all[q])) continue;
              errorItems(a, nullptr, "Modified Domains must be not of different type");
              break;
            }
            break;
          }
        }
      }
      for (size_t j = i + 1; j < items.size(); ++j) {
        KyrOrxJournalItem* b = items[j];
        if (!b->IsActive()) continue;
        const bool bCreation = b->GetType() == KyrOrxJournal::Creation;
        // Two items are of one origin when both are creations or both are modifications of any
        // sort, when their parents match whatever the order, and when their infos have the same
        // number or are both absent.
        if (creation != bCreation || (!creation && !IsModification(b->GetType()))) continue;
        if (a->GetFirstObjs().Size() != b->GetFirstObjs().Size()) continue;
        bool sameParents = true;
        for (KyrIOrxObject* parent : a->GetFirstObjs())
          if (!b->GetFirstObjs().Locate(parent)) sameParents = false;
        const KyrOrxJournalInfo* ia = a->GetAssociatedInfo();
        const KyrOrxJournalInfo* ib = b->GetAssociatedInfo();
        const bool sameInfo = (!ia && !ib) || (ia && ib && ia->GetNumber() == ib->GetNumber());
        if (!sameParents || !sameInfo) continue;
        KyrListPtrKyrIOrxObject la;
        KyrListPtrKyrIOrxObject lb;
        for (KyrIOrxObject* object : a->GetLastObjs()) {
          if (!object) return fail(1);
          if (IsTopology(object)) la.Append(object);
        }
        for (KyrIOrxObject* object : b->GetLastObjs()) {
          if (!object) return fail(1);
          if (IsTopology(object)) lb.Append(object);
        }
        // Objects are paired by position, up to the end of the shorter list, once those that are
        // not topologies have been left out. If one item made a face and an edge and the other a
        // face, only the two faces are compared.
        for (int k = 1; k <= la.Size() && k <= lb.Size(); ++k) {
          if (SameType(la[k], lb[k])) continue;
          if ((mark(la[k]) & kResultMark) && (mark(lb[k]) & kResultMark)) {
            errorItems(a, b,
                       cells ? "Cells with same parents and infos must not be of different type"
                             : "Domains with same parents and infos must not be of different "
                               "type");
            sameType = false;
            break;
          }
        }
        // This item has been compared with the first of its origin and needs no turn of its own.
        // With three items of one origin, the first is compared with the second and the third, and
        // the second is then skipped.
        b->SetActiveMode(0);
      }
    }
  }

  // Verdict.
  KyrListPtrKyrIOrxObject copyLeft;
  // A topology of a Copy body must be in the result, modified or deleted. The mask is 1 + 128 + 32
  // = 161. One marked 2 | 128 = 130 passes, while 2 | 16 = 18 (only kept) and 2 | 256 = 258 (only
  // a parent) share no bit with it and make the journal bad.
  for (KyrTopology* topology : expectedCopy)
    if (!(mark(topology) & (kResultMark | kOldMark | kDeletedMark))) copyLeft.Append(topology);
  if (copyLeft.Size() > 0) {
    ko();
    if (earlier) kyrorxerror();
    if (detail_) {
      *detail_ << (cells ? "\nERROR\nCells in Copy mode not in the result body and not deleted\n"
                         : "\nERROR\nDomains in Copy mode not in the result body and not "
                           "deleted\n");
      Tags(*detail_, copyLeft, earlier);
    }
  }
  // A topology cannot be both deleted and still in the result. Its Copy mark let it through the
  // tracing test above, so the contradiction is caught here and reported with the untraced ones.
  for (KyrTopology* topology : expectedCopy)
    if ((mark(topology) & kResultMark) && (mark(topology) & kDeletedMark))
      untraced.Append(topology);
  // Without a result body the No Copy topologies have to be accounted for as well, by being an
  // origin, a parent or a kept object of an accepted item. The earlier form does not apply this
  // rule.
  if (!result_ && !earlier) {
    KyrListPtrKyrIOrxObject noCopyLeft;
    for (KyrTopology* topology : expectedNoCopy)
      if (!(mark(topology) & (kResultMark | kOldMark | kParentMark | kKeptMark)))
        noCopyLeft.Append(topology);
    if (noCopyLeft.Size() > 0) {
      ko();
      if (detail_) {
        *detail_ << (cells ? "\nERROR\nCells in No Copy mode not in the result body but "
                             "refrenced\n"
                           : "\nERROR\nDomains in No Copy mode not in the result body but "
                             "refrenced\n");
        Tags(*detail_, noCopyLeft, earlier);
      }
    }
  }
  RemoveDuplicates(untraced);
  if (untraced.Size() > 0) {
    ko();
    if (earlier) kyrorxerror();
    if (detail_) {
      *detail_ << (cells ? "\nERROR\nCells of the result body that cannot be traced back\n"
                         : "\nERROR\nDomains of the result body that cannot be traced back\n");
      Tags(*detail_, untraced, earlier);
      *detail_ << "\n * \n";
    }
  }
  if (nonBording.Size() > 0 && detail_) {
    *detail_ << (cells ? "\nWARNING\nThe following cells are not bording cells:\n"
                       : "\nWARNING\nThe following domains are not bording domains:\n");
    Tags(*detail_, nonBording, earlier);
    *detail_ << "\n * \n";
  }
  // An object refused by two items was appended twice; it is listed once.
  RemoveDuplicates(wrongType);
  if (wrongType.Size() > 0 && detail_) {
    *detail_ << (cells ? "\nWARNING\nThe following objects are not of KyrFace/KyrEdge/KyrVertex "
                         "type: \n"
                       : "\nWARNING\nThe following objects are not of KyrLump/KyrShell/KyrWire/"
                         "KyrVertexInFace/KyrVertexInVolume type: \n");
    Tags(*detail_, wrongType, earlier);
  }
  // Rule (1) reads lists that also decide the verdict. Rules (2) to (4) can show KO for a journal
  // judged good, since wrong types, objects that are not bording ones and type clashes do not call
  // ko themselves.
  if (verdict_ && summary_ == 1) {
    KyrOrxOutput& out = *verdict_;
    out << "\n(1) - Mandatory\n"
        << (cells ? "Checking that all cells of the result body can be backtracked\n "
                  : "Checking that all domains of the result body can be backtracked\n ")
        << (untraced.Size() == 0 && copyLeft.Size() == 0 ? " OK\n" : " KO\n");
    out << "\n\n(2)\n"
        << (cells ? "Checking that all reported cells are of KyrFace/KyrEdge/KyrVertex type\n "
                  : "Checking that all reported domains are of KyrLump/KyrShell/KyrWire/"
                    "KyrVertexInFace/KyrVertexInVolume type\n ")
        << (wrongType.Size() > 0 ? " KO\n" : " OK\n");
    out << "\n\n(3)\n"
        << (cells ? "Checking that all reported cells are bording cells\n "
                  : "Checking that all reported domains are bording domains\n ")
        << (nonBording.Size() > 0 ? " KO\n" : " OK\n");
    out << "\n\n(4)\n"
        << (cells ? "Checking that cells with same parents & infos are not of different type\n "
                  : "Checking that domains with same parents & infos are not of different "
                    "type\n ")
        << (sameType ? " OK\n" : " KO\n");
  }
  if (!verdictOk && verdict_) {
    *verdict_ << "TOPOLOGICAL JOURNAL\n";
    // This tasses the caller's own journal and not the duplicate used above. The loop does not
    // test IsActive, unlike the two passes.
    journal_->Tass();
    for (KyrOrxJournal* child = journal_->Next(); child; child = journal_->Next(child))
      if (KyrOrxJournalItem* item = child->CastToReportItem()) printItem(item, verdict_);
  }
  if (detail_) {
    const char* label = cells ? " - List of cells: " : " - List of domains: ";
    auto bodies = [&](const KyrListPtrKyrBody& list) {
      for (KyrBody* body : list) {
        *detail_ << "\nBody ";
        PrintTag(detail_, TagOf(body), earlier);
        *detail_ << label;
        // The list is computed anew for each body, because expectedCopy and expectedNoCopy pool
        // the topologies of all bodies of a mode and do not tell which body one came from.
        KyrListPtrKyrTopology expected;
        U::GetExpectedTopologiesForReporting(body, kind_, full, expected);
        for (KyrTopology* topology : expected) {
          PrintTag(detail_, TagOf(topology), earlier);
          *detail_ << " ";
        }
      }
    };
    *detail_ << "\nList of Bodies in Copy Mode";
    bodies(copyBodies_);
    *detail_ << "\n\nList of Bodies in No Copy Mode";
    bodies(noCopyBodies_);
    *detail_ << "\n\nBody Result\n"
             << "Body ";
    PrintTag(detail_, TagOf(result_), earlier);
    *detail_ << label;
    for (KyrTopology* topology : expectedResult) {
      PrintTag(detail_, TagOf(topology), earlier);
      *detail_ << " ";
    }
  }
  // Set here as well as below, because the closing part runs only when both outputs are present.
  // With one output or none, this is the line that passes on the code of a bad journal.
  if (!verdictOk) U::KyrTopQelCompliantJournalChecker_SetRC(rc, 2);
  if (verdict_ && detail_) {
    const char* closingTitle =
        html_ ? " \n</xmp><p><font color='#FF0000'>TOPOLOGICAL JOURNAL FOR FEATURE "
              : "\nTOPOLOGICAL JOURNAL FOR FEATURE ";
    for (KyrOrxOutput* out : {verdict_, detail_}) *out << closingTitle << shownFeature;
    for (KyrOrxOutput* out : {verdict_, detail_}) *out << (verdictOk ? " OK\n" : " KO\n");
    U::KyrTopQelCompliantJournalChecker_SetRC(rc, verdictOk ? 0 : 2);
    for (KyrOrxOutput* out : {verdict_, detail_}) {
      *out << (html_ ? " </font>\n</p>\n" : "\n");
      *out << (html_ ? "<hr width=\"50%\" align=\"left\">"
                     : "\n---------------------------------------\n");
    }
    if (html_)
      for (KyrOrxOutput* out : {verdict_, detail_}) *out << "\n</body>\n</html>";
  }
  return rc;
}
