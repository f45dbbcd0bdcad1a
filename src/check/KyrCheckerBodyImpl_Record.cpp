// The records of the body checker: its input (options and the shape of its cell lists, the cells
// travelling as declared inputs), its output (the logical result and the tags of what the run
// listed), the reading, dump and validation of a reference output, its dumps, and its loader.

#include <algorithm>
#include <cstdint>
#include <memory>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCheckerBody.h"
#include "KyrCheckerBodyImpl.h"
#include "KyrCreateBodyChecker.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrOrxReplayLoaders.h"
#include "KyrRawColl.h"
#include "KyrRecordFields.h"
#include "KyrTopData.h"
#include "KyrVqReplayLoaders.h"
#include "KyrTopOperator.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"

namespace {

// Written at the head of both the input and the output record, and the highest version the readers
// accept. Some readers test for exactly 4 rather than for at least 4, so raising this number means
// revisiting those tests too.
constexpr short kRecordVersion = 4;

// Answers 0 for a null object and for one without an implementation, so a list entry of either
// kind still takes its place in a record or a dump.
int32_t TagOf(const KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  return impl ? impl->GetPersistentTag() : 0;
}

// Writes the count under its label, then the tags unlabelled in list order; an empty list is just
// a count of 0. ReadTags reads this same layout, so the two must change together.
template <class List>
void WriteTags(KyrOrxStream& stream, const char* sizeLabel, const List& list) {
  stream.WriteLong(list.Size(), sizeLabel);
  for (int i = 1; i <= list.Size(); ++i) stream.WriteLong(TagOf(list[i]), "");
}

// Reads a count under `label` and, when it is not 0, that many tags into `tags` (made with the
// count as capacity, or emptied).
void ReadTags(KyrOrxStream& stream, const char* label, std::unique_ptr<KyrRawCollint>& tags) {
  int32_t count = 0;
  stream.ReadLong(count, label);
  if (count == 0) return;
  // The count comes from the stream, so it goes through the check before it sizes the collection
  // and drives the loop.
  KyrCheckRecordCount(stream, count, 4, label);
  if (!tags) {
    tags = std::make_unique<KyrRawCollint>(count);
  } else {
    while (tags->Size() > 0) tags->RemovePosition(tags->Size());
  }
  for (int32_t i = 0; i < count; ++i) {
    int32_t tag = 0;
    stream.ReadLong(tag, "");
    tags->Append(tag);
  }
}

// A collection that was never read counts as empty, which lets the comparisons and dumps run
// without testing for null.
int SizeOf(const std::unique_ptr<KyrRawCollint>& tags) { return tags ? tags->Size() : 0; }

// Positions start at 1; outside the collection the answer is 0, the same value TagOf gives for an
// object without a tag.
int TagAt(const std::unique_ptr<KyrRawCollint>& tags, int position) {
  return tags && position >= 1 && position <= tags->Size() ? (*tags)[position] : 0;
}

// Takes the result as a number: -1 invalid, 0 unknown, 1 valid, 2 unset. Another value writes
// nothing, not even the end of the line. `reference` changes only the text for 2.
void WriteResultText(KyrOrxOutput& out, int result, bool reference) {
  switch (result) {
    case -1:
      out << " Invalid body " << "\n";
      break;
    case 0:
      out << " unknown result " << "\n";
      break;
    case 1:
      out << " Valid body " << "\n";
      break;
    case 2:
      if (reference) {
        out << " reference result unset " << "\n";
      } else {
        out << " logical result unset " << "\n" << "\n";
      }
      break;
    default:
      break;
  }
}

// The texts of the pairwise comparison of a reference list with an own list.
struct PairTexts {
  // Written once, ahead of the first pair, and not at all when both lists are empty.
  const char* heading;
  const char* moreInResult;
  const char* moreInReference;
  const char* match;
  const char* mismatch;
  // Stands between the reference pair and the own pair on a mismatch line.
  const char* mismatchOwn;
};

// Compares the reference tags with the own list two by two (see ValidateOutput); answers
// whether nothing failed.
template <class List>
bool ComparePairs(KyrOrxOutput& out, const std::unique_ptr<KyrRawCollint>& reference,
                  const List& own, const PairTexts& texts) {
  // Order counts, within a pair and between pairs: reference 5, 7 against own 7, 5 is a mismatch.
  // Both lists must also hold whole pairs: with three tags on each side the first pair can match,
  // but the second pass moves j to 4, beyond 3, and fails.
  const int refCount = SizeOf(reference);
  const int ownCount = own.Size();
  bool failed = false;
  // j is the number of entries already consumed, so it has no step in the loop header. The loop
  // ends at the first pair that fails, and later pairs are not reported.
  for (int j = 0; (j < refCount || j < ownCount) && !failed;) {
    if (j == 0) out << texts.heading << "\n";
    // Tags that are not read because a list ran out or the pair already failed stay 0 and are
    // printed so in the mismatch line.
    int r1 = 0, o1 = 0, r2 = 0, o2 = 0;
    if (j < refCount) {
      r1 = TagAt(reference, j + 1);
    } else {
      out << texts.moreInResult << "\n";
      failed = true;
    }
    if (j < ownCount && !failed) {
      o1 = TagOf(own[j + 1]);
    } else {
      out << texts.moreInReference << "\n";
      failed = true;
    }
    // Advanced between the two reads, so j is now the position of the second entry of the pair:
    // from j = 0, the first read takes position 1 and this one position 2.
    j += 2;
    if (j > refCount || failed) {
      out << texts.moreInResult << "\n";
      failed = true;
    } else {
      r2 = TagAt(reference, j);
    }
    if (j > ownCount || failed) {
      out << texts.moreInReference << "\n";
      failed = true;
    } else {
      o2 = TagOf(own[j]);
    }
    if (r1 == o1 && r2 == o2 && !failed) {
      out << texts.match << o1 << " && " << o2 << ";" << "\n";
    } else {
      out << texts.mismatch << r1 << " && " << r2 << " != " << texts.mismatchOwn << o1 << " && "
          << o2 << ";" << "\n";
      failed = true;
    }
  }
  return !failed;
}

}  // namespace

// ---- Input --------------------------------------------------------------------------------

void KyrCheckerBodyImpl::WriteInput(KyrOrxStream& stream) {
  // The common record comes first because the loader reads it first, through LoadInOutput, before
  // it opens the checker's own header.
  KyrExtTopOperator::WriteInput(stream);
  // WriteOutput tests this flag before it writes the tag lists, so setting it here makes the
  // output record carry them, in agreement with the 1 written below.
  keepInvalidCells_ = 1;
  stream.OpenWriteStreamHeader(1);
  // The fields have no positions of their own: the loader reads them back in exactly this order,
  // so a field added or moved here needs the same change there and a new version.
  stream.WriteShort(kRecordVersion, "iVersion");
  stream.WriteDouble(GetTolerance(), "Tolerance");
  stream.WriteShort(static_cast<short>(GetFullCheckMode()), "FullCheckMode");
  stream.WriteShort(local_, "LocalCheck");
  stream.WriteShort(1, "KeepInvalidCells");
  // The effective value is recorded, not the stored flag, so a check made exhaustive by the VoB
  // option word replays as exhaustive without that option object.
  stream.WriteShort(GetExhaustiveCheck(), "ExhaustiveCheck");
  // Tells the loader whether the first of the declared objects is the previous body or already a
  // cell.
  stream.WriteShort(previousValidBody_ ? 1 : 0, "WithOldBody");
  // Only numbers are written from here on. With 2 cells to check, one correspondence of 1 old and
  // 3 new cells and no block, the record holds 2, then 1 and 1 for the old group, 1 and 3 for the
  // new group, and 0 for the blocks.
  stream.WriteLong(cellsToCheck_.Size(), "");
  for (const CellLists* group : {&oldCells_, &newCells_, &blocks_}) {
    stream.WriteLong(static_cast<int32_t>(group->size()), "");
    for (const auto& list : *group) stream.WriteLong(list->Size(), "");
  }
  stream.CloseWriteStreamHeader();
}

void KyrCheckerBodyImpl::RequireDefinitionOfInputAndOutputObjects() {
  KyrTopOperator* op = GetTopOperator();
  if (!op) return;
  KyrBody* body = GetBodyToCheck();
  if (!body) KyrOrxnull(__FILE__, __LINE__);
  // The body to check is the one input declared in copy mode; the other objects are declared
  // without a copy.
  op->AddInputBody(body, KyrTopCheckJournalType_CopyMode);
  auto add = [&](KyrIOrxObject* object) {
    if (object) op->AddInputObject(object, KyrTopCheckJournalType_NoCopyMode);
  };
  // The order of these declarations is the only link between the cells and the sizes in the input
  // record: the loader walks the objects in sequence and cuts them up by those sizes. It must stay
  // previous body, cells to check, old cells, new cells, blocks.
  add(previousValidBody_);
  for (int i = 1; i <= cellsToCheck_.Size(); ++i) add(cellsToCheck_[i]);
  for (const CellLists* group : {&oldCells_, &newCells_, &blocks_}) {
    for (const auto& list : *group)
      for (int i = 1; i <= list->Size(); ++i) add((*list)[i]);
  }
  // The qualified name bypasses virtual dispatch, so the KyrTopOperator version runs whatever
  // class the operator has, after the inputs above are declared.
  op->KyrTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

// ---- Output -------------------------------------------------------------------------------

void KyrCheckerBodyImpl::WriteOutput(KyrOrxStream& stream) {
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(kRecordVersion, "iVersion");
  stream.WriteShort(static_cast<short>(GetLogicalResult()), "LogicalResult");
  // The record does not say whether the lists follow. ReadReferenceOutput decides by the same flag
  // of its own object, so a replay needs the setting that was in force at recording, which the
  // input record gives it.
  if (keepInvalidCells_ == 1) {
    WriteTags(stream, "InvalidCellsSize", invalidCells_);
    WriteTags(stream, "IntersectionsDetectedSize", invalidIntersections_);
    WriteTags(stream, "InterioritiesIssuesSize", interiorityIssues_);
    WriteTags(stream, "DisconnectionsIssuesSize", disconnectionIssues_);
  }
  stream.CloseWriteStreamHeader();
}

unsigned char KyrCheckerBodyImpl::ReadReferenceOutput(KyrOrxStream& stream) {
  // The mark taken here is needed to close the header, and the refusal of a version has to close
  // it as well before leaving.
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  short version = -1;
  stream.ReadShort(version, "iVersion");
  if (version < 1 || version > kRecordVersion) {
    stream.CloseReadStreamHeader(mark);
    return 0;
  }
  // Starts at 2, the value the texts call unset.
  short result = 2;
  stream.ReadShort(result, "LogicalResult");
  SetReferenceResult(static_cast<KyrSubdBoolean>(result));
  // Version 1 holds the logical result alone, versions 2 and 3 add the invalid cells, and version
  // 4 adds the three other lists.
  if (version >= 2 && keepInvalidCells_ == 1) {
    ReadTags(stream, "InvalidCellsSize", refInvalidCells_);
    if (version == 4) {
      ReadTags(stream, "IntersectionsDetectedSize", refIntersections_);
      ReadTags(stream, "InterioritiesIssuesSize", refInteriorities_);
      ReadTags(stream, "DisconnectionsIssuesSize", refDisconnections_);
    }
  }
  stream.CloseReadStreamHeader(mark);
  return 1;
}

void KyrCheckerBodyImpl::DumpOutput(KyrOrxStream& stream, KyrOrxOutput& out, int n) {
  if (n < 1 || n > 4) return;
  // Reading also stores the reference result and tags in the members, which is where
  // ValidateOutput finds them afterwards.
  ReadReferenceOutput(stream);
  out << " --------------------------" << " Reference LogicalResult : ";
  WriteResultText(out, GetReferenceResult(), true);
  for (int i = 1; i <= SizeOf(refInvalidCells_); ++i) {
    if (i == 1) out << " Reference Invalid Cells : " << "\n";
    out << "      ref. Cell Tag == Cell " << TagAt(refInvalidCells_, i) << ";" << "\n";
  }
  if (n < 4) return;
  // Entries go two by two, and i + 1 must still be in the list: with 4 tags i takes 1 and 3, and a
  // last entry without a partner is not shown.
  for (int i = 1; i + 1 <= SizeOf(refIntersections_); i += 2) {
    if (i == 1) out << " Reference Invalid Intersections between cells : " << "\n";
    out << "                     " << TagAt(refIntersections_, i) << " and "
        << TagAt(refIntersections_, i + 1) << "\n";
  }
  for (int i = 1; i + 1 <= SizeOf(refInteriorities_); i += 2) {
    if (i == 1) out << " Reference Interiority issues between domains : " << "\n";
    out << "                     " << TagAt(refInteriorities_, i) << " and "
        << TagAt(refInteriorities_, i + 1) << "\n";
  }
  for (int i = 1; i <= SizeOf(refDisconnections_); ++i)
    out << "      ref. Cell Tag == Cell " << TagAt(refDisconnections_, i) << ";" << "\n";
}

unsigned char KyrCheckerBodyImpl::ValidateOutput(KyrOrxStream&, KyrOrxOutput& out, int n) {
  bool failed = false;
  out << "----------------------------" << "\n" << " Logical Result : ";
  WriteResultText(out, GetLogicalResult(), false);

  // Cells are compared position by position, so the same cells found in another order do not
  // match: reference 4, 9 against own 9, 4 gives two errors. Unlike the pair comparison, this loop
  // goes on after a failure and reports each position up to the end of the longer list.
  const int refCells = SizeOf(refInvalidCells_);
  const int ownCells = invalidCells_.Size();
  for (int i = 1; i <= std::max(refCells, ownCells); ++i) {
    if (i == 1) out << " Invalid Cells : " << "\n";
    int reference = 0;
    int own = 0;
    if (i > refCells) {
      out << "      ref. Cell == " << 0 << ", " << " result Cell ==  No more invalid result Cell"
          << "\n";
      failed = true;
    } else {
      reference = TagAt(refInvalidCells_, i);
    }
    if (i > ownCells) {
      out << "      ref. Cell ==  No more invalid result Cell, " << " result Cell ==  Cell " << 0
          << ";" << "\n";
      failed = true;
    } else {
      own = TagOf(invalidCells_[i]);
    }
    // When one list has run out its tag is 0, and this can equal the tag of an entry that has
    // none; the failure noted above still stands in that case.
    if (reference == own) {
      out << "      ref. Cell == result Cell == Cell " << own << ";" << "\n";
    } else {
      out << " !!!ERROR!!! ref. Cell == " << reference << ", " << " result Cell ==  " << own << ";"
          << "\n";
      failed = true;
    }
  }

  if (n >= 4) {
    const PairTexts intersections{
        " Intersections Detected : ",
        " Error !!!!!! More Intersections in Result than in Reference!",
        " Error !!!!!! More Intersections in Reference than in Result!",
        "      ref. Intersections == result Intersections == Intersection between Cells ",
        " !!!ERROR!!! ref. Intersections between Cells ",
        " result Intersections between cells ==  "};
    // The pair lists are compared only while nothing has failed, so an earlier difference leaves
    // them out of the output. The disconnections below are compared regardless.
    if (!failed && !ComparePairs(out, refIntersections_, invalidIntersections_, intersections))
      failed = true;
    const PairTexts interiorities{
        " Interiorities Issues : ",
        " Error !!!!!! More Interiorities Issues in Result than in Reference!",
        " Error !!!!!! More Interiorities Issues in Reference than in Result!",
        "      ref. Interiorities Issues == result Interiorities Issues == Interiorities Issues "
        "between Domains ",
        " !!!ERROR!!! ref. Interiorities Issues between Domains ",
        " result Interiorities Issues between Domains ==  "};
    if (!failed && !ComparePairs(out, refInteriorities_, interiorityIssues_, interiorities))
      failed = true;

    const int refDisc = SizeOf(refDisconnections_);
    const int ownDisc = disconnectionIssues_.Size();
    for (int i = 1; i <= std::max(refDisc, ownDisc); ++i) {
      if (i == 1) out << " Disconnections Issues : " << "\n";
      int reference = 0;
      int own = 0;
      if (i > refDisc) {
        out << " Error !!!!!! More Disconnections Issues in Result than in Reference!" << "\n";
        failed = true;
      } else {
        reference = TagAt(refDisconnections_, i);
      }
      if (i > ownDisc) {
        out << " Error !!!!!! More Disconnections Issues in Reference than in Result!" << "\n";
        failed = true;
      } else {
        own = TagOf(disconnectionIssues_[i]);
      }
      if (reference == own) {
        out << "      ref. Disconnection Issue == result Disconnection Issue == Cell " << own << ";"
            << "\n";
      } else {
        out << " !!!ERROR!!! ref. Disconnection Issue on " << reference << ", "
            << " result Disconnection Issue on " << own << ";" << "\n";
        failed = true;
      }
    }
  }

  // Equal lists are not enough: the logical results must agree too. With `n` below 4 the lists of
  // pairs and of disconnections have no say in the answer.
  const bool ok = GetLogicalResult() == GetReferenceResult() && !failed;
  out << "----------------------------" << "\n"
      << " Result of the replay : " << (ok ? " OK " : " KO ") << "\n";
  return ok ? 1 : 0;
}

// ---- Dumps --------------------------------------------------------------------------------

void KyrCheckerBodyImpl::DumpOutput(KyrOrxOutput& out) {
  out << "----------------------------" << "\n" << " Logical Result : ";
  WriteResultText(out, GetLogicalResult(), false);
  for (int i = 1; i <= invalidCells_.Size(); ++i) {
    if (i == 1) out << " Invalid Cells : " << "\n";
    out << TagOf(invalidCells_[i]) << ", ";
  }
  out << "\n";
  // Steps by two because each failure was stored as two neighbouring entries.
  for (int i = 1; i + 1 <= invalidIntersections_.Size(); i += 2) {
    if (i == 1) out << " Intersections Detected : " << "\n";
    out << "         between Cells " << TagOf(invalidIntersections_[i]) << " && "
        << TagOf(invalidIntersections_[i + 1]) << ";" << "\n";
  }
  out << "\n";
  for (int i = 1; i + 1 <= interiorityIssues_.Size(); i += 2) {
    if (i == 1) out << " Interiorities Issues : " << "\n";
    out << "         between Domains " << TagOf(interiorityIssues_[i]) << " && "
        << TagOf(interiorityIssues_[i + 1]) << ";" << "\n";
  }
  out << "\n";
  for (int i = 1; i <= disconnectionIssues_.Size(); ++i) {
    if (i == 1) out << " Disconnections Issues in cells: ";
    out << TagOf(disconnectionIssues_[i]) << ", ";
  }
  out << "\n";
}

void KyrCheckerBodyImpl::DumpCells(KyrOrxOutput& out, const KyrListPtrKyrCell& cells) const {
  for (int i = 1; i <= cells.Size(); ++i) {
    // A null cell is reported but does not stop the dump; it appears as tag 0.
    if (!cells[i]) KyrOrxnull(__FILE__, __LINE__);
    out << TagOf(cells[i]) << ", ";
  }
}

void KyrCheckerBodyImpl::Dump(KyrOrxOutput& out) {
  KyrExtTopOperator::Dump(out);
  if (KyrBody* body = GetBodyToCheck()) {
    out << "   body To Check :" << static_cast<unsigned>(TagOf(body)) << " ";
  } else {
    out << " No body To Check";
  }
  out << "\n";
  out << "   Tolerance        = " << static_cast<short>(GetTolerance()) << "\n";
  out << "   FullCheckMode    = " << static_cast<short>(GetFullCheckMode()) << "\n";
  out << "   DynamicCheck     = " << static_cast<short>(dynamic_) << "\n";
  out << "   LocalCheck       = " << static_cast<short>(local_) << "\n";
  out << "   KeepInvalidCells = " << static_cast<short>(keepInvalidCells_) << "\n";
  // Shows the effective value, so it can be 1 through the VoB option word while the stored flag is
  // 0.
  out << "   ExhaustiveCheck  = " << static_cast<short>(GetExhaustiveCheck()) << "\n";
  out << "   NbCellsToCheck   = " << static_cast<short>(cellsToCheck_.Size()) << "\n";
  DumpCells(out, cellsToCheck_);
  out << "\n";
  out << "   NbCorrespondence   = " << static_cast<short>(GetNbOfCorrespondence()) << "\n";
  for (int i = 1; i <= GetNbOfCorrespondence(); ++i) {
    out << "     + Correspondence " << i << " : " << "\n";
    // The new cells come before the old ones here, the reverse of their order in the input record.
    out << "           - New Cells " << " : ";
    DumpCells(out, *newCells_[i - 1]);
    out << "\n";
    out << "           - Old Cells " << " : ";
    DumpCells(out, *oldCells_[i - 1]);
    out << "\n";
  }
  out << "\n";
  out << "   Nb Solid Blocks   = " << static_cast<short>(GetNbOfSolidBlocks()) << "\n";
  for (int i = 1; i <= GetNbOfSolidBlocks(); ++i) {
    out << "     + Block " << i << " : ";
    DumpCells(out, *blocks_[i - 1]);
    out << "\n";
  }
  out << "\n";
}

// ---- The loader ---------------------------------------------------------------------------

// The journal the common record gives goes with the checker made; a refused record deletes it.
KyrCheckerBody* KyrLoadAutoIntersectionChecker(KyrOrxStream& stream) {
  KyrTopData data;
  KyrVqReplayLoaders::RecordJournal journal(stream, data);
  KyrBodyFreezeMode mode = KyrBodyFreezeMode_On;
  KyrListPtrKyrIOrxObject first, second;
  KyrGeoFactory* factory = nullptr;
  KyrBody* output = nullptr;
  // Reads the common part that WriteInput puts first. It fills the factory and two object lists:
  // the first must hold the body to check, the second the other declared objects in their order of
  // declaration.
  KyrTopOperator::LoadInOutput(stream, factory, data, mode, first, second, output, nullptr,
                               nullptr, nullptr);
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  short version = -1;
  stream.ReadShort(version, "iVersion");
  if (version < 1 || version > kRecordVersion || first.Size() != 1) {
    stream.CloseReadStreamHeader(mark);
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrBody* body = dynamic_cast<KyrBody*>(first[1]);
  double tolerance = 0.01;
  // These zeros remain in force for the fields an older version lacks: keep invalid cells in
  // version 1, the exhaustive flag in versions 1 to 3.
  short fullCheck = 0, local = 0, keep = 0, exhaustive = 0, withOldBody = 0;
  stream.ReadDouble(tolerance, "Tolerance");
  stream.ReadShort(fullCheck, "FullCheckMode");
  // Version 1 has no such field, and its cells are taken as a local check.
  if (version == 1) local = 1;
  if (version >= 2) {
    stream.ReadShort(local, "LocalCheck");
    stream.ReadShort(keep, "KeepInvalidCells");
  }
  if (version == 4) stream.ReadShort(exhaustive, "ExhaustiveCheck");

  KyrListPtrKyrCell cells;
  KyrBody* previous = nullptr;
  std::vector<std::unique_ptr<KyrListPtrKyrCell>> groups[3];
  // Versions 1 and 2 hold no sizes: the whole second list is the cells to check, and there is no
  // previous body, correspondence or block.
  if (version <= 2) {
    for (int i = 1; i <= second.Size(); ++i)
      if (auto* cell = dynamic_cast<KyrCell*>(second[i])) cells.Append(cell);
  } else {
    stream.ReadShort(withOldBody, "WithOldBody");
    // Shared by all the calls of `take` below, so each list starts where the last one ended. For a
    // previous body, 2 cells, one correspondence of 1 old and 3 new cells, the body is at 1, the
    // cells at 2 and 3, the old cell at 4 and the new cells at 5 to 7.
    int position = 1;
    if (withOldBody != 0) {
      previous = second.Size() >= 1 ? dynamic_cast<KyrBody*>(second[1]) : nullptr;
      if (!previous) {
        stream.CloseReadStreamHeader(mark);
        KyrOrxnull(__FILE__, __LINE__);
        return nullptr;
      }
      position = 2;
    }
    // Takes the next `count` objects of the second list into `list`; an object that is not a
    // cell keeps its place. False when the list runs short.
    auto take = [&](int32_t count, KyrListPtrKyrCell& list) {
      // The position advances for an object that is not a cell too; otherwise the lists after it
      // would be cut at the wrong place.
      for (int32_t k = 0; k < count; ++k, ++position) {
        if (position > second.Size()) return false;
        if (auto* cell = dynamic_cast<KyrCell*>(second[position])) list.Append(cell);
      }
      return true;
    };
    int32_t count = 0;
    stream.ReadLong(count, "");
    KyrCheckRecordCount(stream, count, 0, "");
    bool complete = take(count, cells);
    // Filled in the order WriteInput wrote them: old cells, new cells, then blocks.
    for (auto& group : groups) {
      int32_t lists = 0;
      stream.ReadLong(lists, "");
      KyrCheckRecordCount(stream, lists, 4, "");
      std::vector<int32_t> sizes(static_cast<size_t>(lists));
      // All sizes of a group stand together in the stream, ahead of the next group's count, so
      // they are read before any list is cut.
      for (int32_t& size : sizes) stream.ReadLong(size, "");
      for (int32_t size : sizes) {
        group.push_back(std::make_unique<KyrListPtrKyrCell>());
        // Once a list has run short, `complete` keeps `take` from being called again, while the
        // remaining sizes are still read so that the stream stays in step. A negative size counts
        // as a shortfall.
        complete = complete && size >= 0 && take(size, *group.back());
      }
    }
    if (!complete) {
      stream.CloseReadStreamHeader(mark);
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
  }
  stream.CloseReadStreamHeader(mark);

  // The extension's constructor sets local check for any list, even an empty one, so null has to
  // be given when the record was not local.
  KyrCheckerBody* checker =
      KyrCreateBodyChecker(factory, &data, body, local == 1 ? &cells : nullptr);
  KyrCheckerBodyImpl* extension =
      checker ? dynamic_cast<KyrCheckerBodyImpl*>(checker->GetTopExtensible(false)) : nullptr;
  // A checker without the expected extension is released here, since the caller gets null and
  // could not free it.
  if (!extension) {
    if (checker) checker->Release();
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  extension->SetTolerance(tolerance);
  extension->SetKeepInvalidCells(static_cast<unsigned char>(keep));
  // Must come before the correspondences: a null body clears dynamic check, and
  // AddCorrespondenceOldCellsNewCells then sets it again. In the other order a record with
  // correspondences but no previous body would lose it.
  extension->SetPreviousValidBody(previous);
  // Only 1 and -1 set the mode; with another recorded value the extension keeps the one it was
  // made with.
  if (fullCheck == 1) extension->SetFullCheckMode(KyrSubdBooleanTrue);
  if (fullCheck == -1) extension->SetFullCheckMode(KyrSubdBooleanFalse);
  extension->SetExhaustiveCheck(static_cast<unsigned char>(exhaustive));
  // Old list i goes with new list i, and a list without a partner is dropped. The extension takes
  // copies, so the groups can be freed on return.
  for (size_t i = 0; i < groups[0].size() && i < groups[1].size(); ++i)
    extension->AddCorrespondenceOldCellsNewCells(groups[0][i].get(), groups[1][i].get());
  for (auto& block : groups[2]) extension->AddInvariantSolidBlock(block.get());
  journal.HandOver();
  return checker;
}

namespace {
// Gives the loader the general operator return type that the registration takes, since a pointer
// to a function returning the derived type does not convert to it.
KyrOrxOperator* LoadForReplay(KyrOrxStream& stream) {
  return KyrLoadAutoIntersectionChecker(stream);
}
// Registered when the library is loaded, under the checker's operator identifier.
const bool gLoaderRegistered =
    (KyrOrxReplayLoaders::Register("KyrTopologicalObjects", "AutoIntersectionChecker",
                                   &LoadForReplay),
     true);
}  // namespace
