// The checks of a smartification after its run, its dumps and its output record.
#include <string>
#include <vector>

#include "CellHashTableAssocList.h"
#include "HashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCompareTopoContext.h"
#include "KyrCompareTopologyOutcome.h"
#include "KyrDebugUtilitiesForFastUpdate.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxLinkQuery.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSmartifyBodyExt.h"
#include "KyrSubstituteManager.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqTopology.h"

namespace {

// A null interface and an interface without implementation both give the text "NULL", so the
// messages below can stream the result without a test.
const char* ClassOf(const KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  return impl ? impl->IsA() : "NULL";
}

// 0 stands for a null object or one without implementation.
int TagOf(const KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  return impl ? impl->GetPersistentTag() : 0;
}

// These overloads take implementations directly, which is what the link query and the substitute
// manager deal in.
const char* ClassOf(const KyrOrxObject* object) { return object ? object->IsA() : "NULL"; }
int TagOf(const KyrOrxObject* object) { return object ? object->GetPersistentTag() : 0; }

// Every cell of `body`, all dimensions.
void AllCells(KyrBody* body, KyrAdaptiveHashTable& cells) {
  // A null body, or one without implementation, adds nothing. Cells join what the table already
  // holds, so several bodies can be gathered in one table.
  KyrVqTopology* impl = body ? KyrOrxTopologyImpl::GetImplementVqTopology(body) : nullptr;
  for (short d = 0; impl && d <= 3; ++d) {
    KyrListPtrKyrCell list;
    impl->GetAllCells(list, d);
    // The platform lists count from 1, while the hash tables of this file are walked from 0.
    for (int k = 1; k <= list.Size(); ++k)
      if (list[k]) cells.Insert(list[k]);
  }
}

// "Class tag (v volumes, f faces, e edges, n vertices)".
std::string Summary(KyrBody* body) {
  // A null body gives "NULL 0" with four zero counts instead of failing.
  KyrVqTopology* impl = body ? KyrOrxTopologyImpl::GetImplementVqTopology(body) : nullptr;
  int counts[4] = {0, 0, 0, 0};
  for (short d = 0; impl && d <= 3; ++d) {
    KyrListPtrKyrCell list;
    impl->GetAllCells(list, d);
    // The dimension is the index, from vertices at 0 to volumes at 3, so the text below reads the
    // array backwards.
    counts[d] = list.Size();
  }
  return std::string(ClassOf(body)) + " " + std::to_string(TagOf(body)) + " (" +
         std::to_string(counts[3]) + " volumes, " + std::to_string(counts[2]) + " faces, " +
         std::to_string(counts[1]) + " edges, " + std::to_string(counts[0]) + " vertices)";
}

// Each verdict name lands in exactly one of the two lists, which CheckOutputExt later prints as OK
// or KO.
void Record(KyrListValKyrString& passed, KyrListValKyrString& failed, const KyrString& name,
            bool ok) {
  (ok ? passed : failed).Append(name);
}

}  // namespace

// Both bodies are flattened into tables of cell pointers and the first is looked up in the second.
// Volumes, faces, edges and vertices count alike: two bodies sharing one edge and its two end
// vertices give 3. A null body gives 0.
int KyrSmartifyBodyExt::CountCellsInCommon(KyrBody* a, KyrBody* b) {
  KyrAdaptiveHashTable first, second;
  AllCells(a, first);
  AllCells(b, second);
  int count = 0;
  for (int k = 0; k < first.Size(); ++k) count += second.Locate(first.Get(k)) ? 1 : 0;
  return count;
}

std::string KyrSmartifyBodyExt::NameOf(const KyrIOrxObject* object) {
  return std::string(ClassOf(object)) + " " + std::to_string(TagOf(object));
}

// The number is added only when there are several bodies. With three bodies, the second reads
// "Body bitwise stability (#2)"; with one, the name stays bare.
KyrString KyrSmartifyBodyExt::VerdictName(const char* name, int i) const {
  if (GetNbBodiesToSmartify() <= 1) return KyrString(name);
  return KyrString((std::string(name) + " (#" + std::to_string(i) + ")").c_str());
}

// Runs the kept-object, bitwise and replacement checks and returns true only when all of them
// pass. Each check records its own verdicts, so the lists tell more than the returned value.
bool KyrSmartifyBodyExt::CheckAfterRun(KyrListValKyrString& passed, KyrListValKyrString& failed) {
  bool objectsOk = true;
  // Without objects to keep the check is skipped and counts as passed, and no verdict is recorded
  // for it.
  if (objectsToKeep_.Size() > 0) objectsOk = CheckObjectsToKeep(passed, failed);
  KyrCompareTopoContext* context = nullptr;
  try {
    context = GetCompareContext();
  } catch (...) {
    // This has to be called inside the handler, where the current exception can still be thrown
    // again. If it returns, the error is dropped and the context counts as absent.
    KyrTopObjInternalError::RethrowIfNotYetBuilt();
    context = nullptr;
  }
  // Without a context no bitwise comparison can be made, so the answer is false. The replacement
  // check still runs for the verdicts it leaves in the lists.
  if (context == nullptr) {
    CheckNotAllowedReplacements(passed, failed);
    return false;
  }
  bool bitwise = true;
  for (int i = 1; i <= GetNbBodiesToSmartify(); ++i) {
    // The results count from 0 and may be fewer than the bodies; a body without result is recorded
    // as failed.
    KyrBody* result = i <= static_cast<int>(results_.size()) ? results_[i - 1] : nullptr;
    const bool same = result && context->Compare(bodies_[i], result) == Outcome_Same;
    Record(passed, failed, VerdictName("Body bitwise stability", i), same);
    bitwise = bitwise && same;
  }
  // Called on its own line, before the results are combined, so that an earlier failure cannot
  // short-circuit it and lose its verdicts.
  const bool allowed = CheckNotAllowedReplacements(passed, failed);
  return allowed && bitwise && objectsOk;
}

// For each body, a cell to follow must either be in the table of cells that may be replaced or
// still be present in the result. Cells that are neither are printed one by one.
bool KyrSmartifyBodyExt::CheckNotAllowedReplacements(KyrListValKyrString& passed,
                                                     KyrListValKyrString& failed) {
  const int n = GetNbBodiesToSmartify();
  // When the result count does not match the bodies, the answer is false and no verdict is
  // recorded.
  if (static_cast<int>(results_.size()) != n) return false;
  std::vector<KyrAdaptiveHashTable*> tables;
  // These tables stay in the per-body cache of the extension, so they are not deleted here.
  for (int i = 1; i <= n; ++i) tables.push_back(GetJournalCellsToSmartifyOf(i));
  bool all = true;
  // Verdicts are held back until all bodies are done, so the early return below leaves both lists
  // untouched.
  std::vector<bool> verdicts;
  for (int i = 1; i <= n; ++i) {
    KyrBody* body = bodies_[i];
    KyrBody* result = results_[i - 1];
    KyrAdaptiveHashTable* allowed = tables[i - 1];
    if (!body || !result || !allowed) return false;
    CellHashTableAssocList* table =
        CellHashTableAssocList::CreateFromTopology(body, true, true, true, true, false);
    KyrAdaptiveHashTable ofResult;
    AllCells(result, ofResult);
    KyrListPtrKyrCell toFollow;
    table->RetrieveCellsToFollow(false, toFollow);
    bool ok = true;
    for (int k = 1; k <= toFollow.Size(); ++k) {
      KyrCell* cell = toFollow[k];
      // Being found in either table is enough: a face in the allowed table may vanish from the
      // result, while a face outside it must be found there again.
      if (allowed->Locate(cell) || ofResult.Locate(cell)) continue;
      // The loop goes on after a failure so that every offending cell is printed, not just the
      // first.
      ok = false;
      KyrOrxOutput::GetOut() << "CheckNotAllowedReplacements KO, because " << ClassOf(cell) << " "
                             << TagOf(cell) << " is a cell to follow for body to smartify "
                             << ClassOf(body) << " " << TagOf(body)
                             << ", not present in smartified result " << ClassOf(result) << " "
                             << TagOf(result) << ", and for which no replacement was allowed!\n";
    }
    delete table;
    verdicts.push_back(ok);
    all = all && ok;
  }
  for (int i = 1; i <= n; ++i)
    Record(passed, failed, VerdictName("Check not allowed replacements", i), verdicts[i - 1]);
  return all;
}

// Walks the objects reachable from the input bodies, notes which of them link directly to an
// object to keep, then requires the image of each such parent to link to the very same object.
bool KyrSmartifyBodyExt::CheckObjectsToKeep(KyrListValKyrString& passed,
                                            KyrListValKyrString& failed) {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "CheckObjectsToKeep: we check that all objects to keep were actually kept.\n";
  // Substitute creates the manager only once the earlier conditions are met. A run that stopped
  // before that replaced nothing, so the check passes.
  if (manager_ == nullptr) {
    out << "CheckObjectsToKeep: nothing to check because no substitution was made (CloneManager "
           "not created)\n";
    Record(passed, failed, KyrString("CheckObjectsToKeep"), true);
    return true;
  }
  KyrAdaptiveHashTable keep;
  // Implementations are stored, because the links compared below are implementations too.
  for (int k = 1; k <= objectsToKeep_.Size(); ++k)
    if (objectsToKeep_[k] && objectsToKeep_[k]->GetImpl()) keep.Insert(objectsToKeep_[k]->GetImpl());
  // Every object reachable from the bodies, with the objects to keep among its links.
  KyrAdaptiveHashTable visited;
  HashTableAssocList inside;
  for (int i = 1; i <= bodies_.Size(); ++i)
    if (bodies_[i] && bodies_[i]->GetImpl()) visited.Insert(bodies_[i]->GetImpl());
  // The table serves as its own work list: the size is read again at each turn while the body
  // inserts new links. This relies on Insert ignoring an object already present, which is also
  // what ends the walk on shared or cyclic links.
  for (int k = 0; k < visited.Size(); ++k) {
    auto* object = static_cast<KyrOrxObject*>(visited.Get(k));
    std::vector<KyrOrxObject*> links;
    KyrOrxLinkQuery::GetLinks(object, kKyrOrxLinkTypeBuiltOn, links);
    for (KyrOrxObject* link : links) {
      // Tested for each parent, before the link is marked visited, so an object to keep that is
      // shared by two parents is noted under both.
      if (keep.Locate(link)) inside.AddAssoc(object, link);
      visited.Insert(link);
    }
  }
  bool ok = true;
  for (int k = 0; k < inside.Size(); ++k) {
    auto* object = static_cast<KyrOrxObject*>(inside.Get(k));
    KyrOrxObject* image = manager_->ReadImage(object);
    // A parent without image, or that is its own image, was not replaced and still has its own
    // links.
    if (image == nullptr || image == object) continue;
    std::vector<KyrOrxObject*> links;
    KyrOrxLinkQuery::GetLinks(image, kKyrOrxLinkTypeBuiltOn, links);
    KyrListPtrOrxVoid* kept = inside.LocateAssoc(object);
    for (int j = 1; kept && j <= kept->Size(); ++j) {
      auto* wanted = static_cast<KyrOrxObject*>((*kept)[j]);
      bool found = false;
      // The comparison is by pointer, so a copy of the object to keep counts as a failure.
      for (KyrOrxObject* link : links) found = found || link == wanted;
      if (found) continue;
      ok = false;
      out << "CheckObjectsToKeep: FAILURE -> object to keep " << ClassOf(wanted) << " "
          << TagOf(wanted) << " was inside input object " << ClassOf(object) << " "
          << TagOf(object) << ", but it is not in output object " << ClassOf(image) << " "
          << TagOf(image) << "\n";
    }
  }
  Record(passed, failed, KyrString("CheckObjectsToKeep"), ok);
  return ok;
}

// Compares results with input bodies, and also updated journals with the given ones when journals
// are passed. True needs every flag to be nonzero.
bool KyrSmartifyBodyExt::CheckResultStability(KyrListPtrKyrOrxJournal* journals,
                                              KyrListValKyrString& passed,
                                              KyrListValKyrString& failed) {
  const int n = GetNbBodiesToSmartify();
  KyrListPtrKyrBody results;
  // Padded with null up to one entry per body, so that positions match those of the input bodies.
  for (int i = 1; i <= n; ++i)
    results.Append(i <= static_cast<int>(results_.size()) ? results_[i - 1] : nullptr);
  KyrOrxOutput& status = KyrOrxOutput::GetStatus();
  const char* const wrongNumber =
      "KyrDebugUtilitiesForFastUpdate::ResultMappingForFastRun returned the wrong number of "
      "elements\n";
  if (journals == nullptr) {
    KyrRawCollint flags;
    KyrDebugUtilitiesForFastUpdate::ResultMappingForFastRun(results, bodies_, flags);
    // The size is tested before any flag is read by index; on a mismatch only the status output
    // tells, and no verdict is recorded.
    if (flags.Size() != n) {
      status << wrongNumber;
      return false;
    }
    bool all = true;
    for (int i = 1; i <= n; ++i) {
      Record(passed, failed, VerdictName("Body stability at resolution", i), flags[i] != 0);
      all = all && flags[i] != 0;
    }
    return all;
  }
  // There must be one journal per body, since they are matched by position.
  if (journals->Size() != n) {
    status << "KyrSmartifyBodyExt::CheckResultStability : wrong arguments\n";
    return false;
  }
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  KyrListPtrKyrOrxJournal updated;
  for (int i = 1; i <= n; ++i) {
    auto* journal = dynamic_cast<KyrOrxJournalList*>((*journals)[i]);
    if (journal == nullptr) {
      // A null entry holds the place, so the later journals keep the index of their body.
      updated.Append(nullptr);
      continue;
    }
    journal->Tass();
    out << "Journal to update:\n";
    journal->Dump(out);
    // The update works on a duplicate, because the given journal is still needed as the other side
    // of the comparison.
    KyrOrxJournalList* copy = journal->Duplicate();
    UpdateJournalItems(copy);
    copy->Tass();
    out << "Updated journal:\n";
    copy->Dump(out);
    updated.Append(copy);
  }
  KyrRawCollint bodyFlags, journalFlags;
  KyrDebugUtilitiesForFastUpdate::ResultMappingForFastRun(results, bodies_, bodyFlags, &updated,
                                                          journals, &journalFlags);
  // The duplicates are no longer needed once the flags are filled. Deleting them before the size
  // test covers the early return too, and deleting a null entry does nothing.
  for (int i = 1; i <= updated.Size(); ++i) delete updated[i];
  if (bodyFlags.Size() != n || journalFlags.Size() != n) {
    status << wrongNumber;
    return false;
  }
  bool all = true;
  for (int i = 1; i <= n; ++i) {
    Record(passed, failed, VerdictName("Body stability at resolution", i), bodyFlags[i] != 0);
    all = all && bodyFlags[i] != 0;
  }
  for (int i = 1; i <= n; ++i) {
    Record(passed, failed, VerdictName("Journal stability", i), journalFlags[i] != 0);
    all = all && journalFlags[i] != 0;
  }
  return all;
}

// Prints the passed names first and then the failed ones, whatever order the checks ran in.
int KyrSmartifyBodyExt::CheckOutputExt(KyrOrxOutput& out) {
  KyrListValKyrString passed, failed;
  const bool ok = CheckAfterRun(passed, failed);
  KyrOrxOutput& status = KyrOrxOutput::GetStatus();
  for (int k = 1; k <= passed.Size(); ++k) {
    status << "   " << passed[k].CastToCharPtr() << " : OK\n";
    // The caller may pass the status output itself; comparing addresses keeps the line from
    // appearing twice.
    if (&out != &status) out << "   " << passed[k].CastToCharPtr() << " : OK\n";
  }
  for (int k = 1; k <= failed.Size(); ++k) {
    status << "   " << failed[k].CastToCharPtr() << " : KO\n";
    if (&out != &status) out << "   " << failed[k].CastToCharPtr() << " : KO\n";
  }
  // The answer is a check diagnostic of the platform: 0 success, 1 weak failure, 2 failure. A
  // check that passed whole is a success, not a weak failure (the replay counts 1 as a warning).
  return ok ? 0 : 2;
}

void KyrSmartifyBodyExt::Dump(KyrOrxOutput& out) {
  KyrOrxOutput& status = KyrOrxOutput::GetStatus();
  status << "DumpInput :"
         << "\n";
  // The base class writes its part to the given output before the lines of this class follow.
  KyrExtTopOperator::Dump(out);
  Dump_BeforeRun(out);
  status << "finished."
         << "\n"
         << "\n";
}

void KyrSmartifyBodyExt::DumpOutput(KyrOrxOutput& out) {
  KyrOrxOutput& status = KyrOrxOutput::GetStatus();
  status << "DumpOutput :"
         << "\n";
  KyrExtTopOperator::DumpOutput(out);
  Dump_AfterRun(out);
  status << "finished."
         << "\n"
         << "\n";
}

// Also called by RunOperator when the traces hold DUMP, so it must work before any result exists.
void KyrSmartifyBodyExt::Dump_BeforeRun(KyrOrxOutput& out) {
  KyrOrxOutput& status = KyrOrxOutput::GetStatus();
  auto both = [&](const std::string& line) {
    status << line.c_str();
    if (&out != &status) out << line.c_str();
  };
  both("KyrSmartifyBodyExt::Dump_BeforeRun\n");
  for (int i = 1; i <= bodies_.Size(); ++i) {
    both("   BodyToSmartify: " + Summary(bodies_[i]) + "\n");
    // Each body has its own list of references at the same index, and the list must exist even
    // when it is empty.
    const KyrListPtrKyrBody& references = *references_[i];
    for (int j = 1; j <= references.Size(); ++j)
      both("     * BodyReference: " + Summary(references[j]) + "\n");
  }
  // From here on the text goes to the given output alone, not to the status output.
  out << (doJournaling_ ? "DoJournaling = TRUE" : "DoJournaling = FALSE") << "\n";
  out << "Objects to keep: ";
  for (int k = 1; k <= objectsToKeep_.Size(); ++k)
    out << ClassOf(objectsToKeep_[k]) << " " << TagOf(objectsToKeep_[k]) << ", ";
  out << "\n";
}

void KyrSmartifyBodyExt::Dump_AfterRun(KyrOrxOutput& out) {
  KyrOrxOutput& status = KyrOrxOutput::GetStatus();
  auto both = [&](const std::string& line) {
    status << line.c_str();
    if (&out != &status) out << line.c_str();
  };
  both("KyrSmartifyBodyExt::Dump_AfterRun\n");
  for (int i = 1; i <= bodies_.Size(); ++i) {
    KyrBody* result = i <= static_cast<int>(results_.size()) ? results_[i - 1] : nullptr;
    // A body without result gets no line. After an impossible smartification the results are the
    // inputs themselves, so the same tag shows on both sides of the arrow.
    if (result == nullptr) continue;
    both("   BodyToSmartify " + std::to_string(TagOf(bodies_[i])) + " ----> SmartifiedResult " +
         std::to_string(TagOf(result)) + "\n");
    if (KyrOrxJournalList* journal = GetSubstitutionJournal(i)) {
      out << "Substitution journal follows:\n";
      // Tass and the dump work on a duplicate, so the stored journal stays as it was for the
      // getters that hand it out.
      KyrOrxJournalList* copy = journal->Duplicate();
      copy->Tass();
      copy->Dump(out);
      delete copy;
    }
  }
  both("   Nb cells from body to smartify added to comparison: " +
       std::to_string(GetNbComparedCells()) + "\n");
  std::string line;
  if (status_ == KyrSmartificationDone) {
    // The level printed is the number of identical pairs whose replacement was found in the
    // results, as MakeResults counted it.
    line = "   SmartStatus = KyrSmartificationDone (SmartLevel = " + std::to_string(nbRetrieved_) +
           ")";
  } else if (status_ == KyrSmartificationImpossible) {
    // Building a std::string from a null pointer is undefined, hence the test on the reason text.
    line = std::string("   SmartStatus = KyrSmartificationImpossible (FailureReason = ") +
           (reason_.CastToCharPtr() ? reason_.CastToCharPtr() : "") + ")";
  } else {
    line = "   SmartStatus = KyrSmartificationUnset";
  }
  both(line + "\n");
}

// The order of version, header and count is the format that ReadTopOutputExt expects; a change
// here needs the same change there, and another version number.
void KyrSmartifyBodyExt::WriteTopOutputExt(KyrOrxStream& stream) {
  stream.WriteShort(1, "iVersion");
  stream.OpenWriteStreamHeader(1);
  stream.WriteLong(nbRetrieved_, "");
  stream.CloseWriteStreamHeader();
}

void KyrSmartifyBodyExt::ReadTopOutputExt(KyrOrxStream& stream) {
  // Starts at a value that is not accepted, so a read that leaves it unset is refused below.
  short version = -1;
  stream.ReadShort(version, "iVersion");
  // Another version is reported and the expected count keeps its former value.
  if (version != 1) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  int32_t expected = -1;
  stream.ReadLong(expected, "");
  // Kept apart from the count of the current run, so that ValidateTopOutputExt can compare the
  // two.
  expectedNbRetrieved_ = expected;
  stream.CloseReadStreamHeader(mark);
}

// Succeeds only on equality: retrieving more elements than the record expects is KO as well.
bool KyrSmartifyBodyExt::ValidateTopOutputExt(KyrOrxOutput& out) {
  std::string line;
  const bool same = nbRetrieved_ == expectedNbRetrieved_;
  if (same) {
    line = "   NbRetrieved1stLevelElements check : OK (" + std::to_string(nbRetrieved_) +
           " elements retrieved).\n";
  } else {
    line = "   NbRetrieved1stLevelElements check : KO (" + std::to_string(nbRetrieved_) +
           " elements retrieved, " + std::to_string(expectedNbRetrieved_) + " EXPECTED!)\n";
  }
  KyrOrxOutput& status = KyrOrxOutput::GetStatus();
  status << line.c_str();
  if (&out != &status) out << line.c_str();
  return same;
}
