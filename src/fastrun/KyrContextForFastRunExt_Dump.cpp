/*
 * Writes fast run contexts out as text, for dumps, status lines and status-change traces. Dump
 * runs the SpecificDump hook and then GenericDump, which prints input tags, current and replay
 * statuses and journal figures before it goes down into the internal contexts. GetStatusInfo
 * condenses the current statuses into one line. These texts build on GetDescription, which calls
 * GetType, so the warning of the default GetType can appear while they are made. The two
 * status-change methods print the status held at the time of the call, so they belong after the
 * new value is set.
 */
#include <execinfo.h>

#include <cmath>
#include <cstdlib>
#include <mutex>
#include <string>

#include "KyrBody.h"
#include "KyrContextForFastRunExt.h"
#include "KyrDebugUtilitiesForFastUpdate.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"

namespace {

constexpr const char* kRule = " ----------------------------------------------------------------- ";

// Whether the comma-separated text `fields` holds the field `field`.
bool HasField(const char* fields, const char* field) {
  if (!fields) return false;
  const std::string text(fields);
  const std::string wanted(field);
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(',', start);
    // Each piece between commas is compared whole, so blanks count and a longer word does not
    // match. Looking for "bc" in "a,bc", start 0 gives the piece "a"; start 2 then finds no
    // further comma and compares "bc", which matches.
    if (text.compare(start, end == std::string::npos ? std::string::npos : end - start, wanted) ==
        0) {
      return true;
    }
    if (end == std::string::npos) return false;
    start = end + 1;
  }
}

// The persistent tag of `body`, 0 when it has no implementation.
int TagOf(const KyrBody* body) {
  const KyrOrxObject* impl = body ? body->GetBoundImplementation() : nullptr;
  return impl ? impl->GetPersistentTag() : 0;
}

// Writes the call stack of the caller, one frame a line.
void PrintCallStack(KyrOrxOutput& out) {
  void* frames[64];
  const int count = backtrace(frames, 64);
  char** names = backtrace_symbols(frames, count);
  // Frame 0 is normally this helper itself, so the list starts at 1 with its caller. At most 64
  // frames are gathered, and a deeper stack loses its outermost ones. `names` is null when its
  // memory could not be had; "?" then stands for each frame.
  for (int i = 1; i < count; ++i) out << "  " << (names ? names[i] : "?") << "\n";
  // backtrace_symbols returns one block holding the array and its strings, so this single free
  // releases both; the strings must not be freed one by one.
  std::free(names);
}

}  // namespace

// Percentages in texts are cut after two decimals, never rounded, so that a replayed run and its
// reference print the same digits for the same value.
KyrString KyrContextForFastRunExt::FormatTwoDecimalsCut(double value) {
  std::string text;
  double rest = value;
  if (rest < 0) {
    text += '-';
    rest = -rest;
  }
  // The sign is split off first because floor goes downwards: floor of -1.5 is -2. For 66.6875 the
  // whole part is 66 and the rest 0.6875; the loop takes 6 from 6.875 and 8 from 8.75, giving
  // "66.68" where rounding would give 66.69. The whole part has to fit a long long.
  const double whole = std::floor(rest);
  text += std::to_string(static_cast<long long>(whole));
  text += '.';
  rest -= whole;
  for (int i = 0; i < 2; ++i) {
    rest *= 10.0;
    const double digit = std::floor(rest);
    text += static_cast<char>('0' + static_cast<int>(digit));
    rest -= digit;
  }
  return KyrString(std::string_view(text));
}

// Fallback for classes without a GetType of their own. It prints the second warning on every call,
// while the trace fields are looked at on the first call only, so the first warning appears at
// most once in a process.
KyrString KyrContextForFastRunExt::GetType() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (HasField(KyrDebugUtilitiesForFastUpdate::Get_FastRun_Traces().CastToCharPtr(),
                 "DynamicContextType")) {
      KyrOrxOutput::GetOut()
          << "\n"
          << "WARNING: \"GetDynamicContextType\" was called; this could lead to a core dump if "
             "the derived context class is defined in a framework that is not compiled in debug "
             "mode!"
          << "\n";
    }
  });
  KyrOrxOutput::GetOut()
      << "WARNING: The child class of KyrContextForFastRunExt hasn't redefined method GetType()\n"
      << "   To know the name of the class of this context, either:\n"
      << "   > Redefine GetType() in the child class, or\n"
      << "   > Ask the run-time type information of the context for its class name, or\n"
      << "   > Set environment flag FastRun_Topo_Traces=DynamicContextType\n";
  return "UnknownContextForFastRun";
}

// Builds "<type #id>", for example "<UnknownContextForFastRun #7>" for the default type and id 7.
KyrString KyrContextForFastRunExt::GetDescription() {
  KyrString text("<");
  text.Append(GetType());
  text.Append(" #");
  text.Append(KyrString(std::string_view(std::to_string(GetId()))));
  text.Append(">");
  return text;
}

void KyrContextForFastRunExt::Dump(KyrOrxOutput& output) {
  SpecificDump(output);
  GenericDump(output);
}

// Does nothing by default, so a context without details of its own still dumps through
// GenericDump.
void KyrContextForFastRunExt::SpecificDump(KyrOrxOutput&) {}

void KyrContextForFastRunExt::GenericDump(KyrOrxOutput& output) {
  output << "\n" << kRule << "\n";
  output << " Dump of an operator execution context created to allow a Fast Run "
         << "\n";
  output << kRule << "\n";
  output << GetDescription() << "\n";
  output << " The old input bodies are tagged : ";
  for (int i = 1; i <= oldInputs_.Size(); ++i) {
    // Null bodies are skipped, so there may be fewer tags than inputs, and the place of a tag does
    // not give the position of its input. A printed 0 is a body without implementation.
    if (oldInputs_[i]) output << TagOf(oldInputs_[i]) << " ";
  }
  output << "\n";
  output << " The new input bodies are tagged : ";
  for (int i = 1; i <= newInputs_.Size(); ++i) {
    if (newInputs_[i]) output << TagOf(newInputs_[i]) << " ";
  }
  output << "\n";
  output << " The old result body is tagged : ";
  if (_OldOutput) output << TagOf(_OldOutput);
  output << "\n";

  switch (GetStatus()) {
    case KyrFastRunPossible:
      output << " The current status is Possible "
             << "\n";
      break;
    case KyrFastRunImpossible:
      output << " The current status is Impossible (" << fastRunReasons_ << ")"
             << "\n";
      break;
    default:
      output << " The current status is Unset "
             << "\n";
      break;
  }
  switch (GetStatusStoredForReplay()) {
    case KyrFastRunPossible:
      output << " The status stored for replay is Possible "
             << "\n";
      break;
    case KyrFastRunImpossible:
      output << " The status stored for replay is Impossible "
             << "\n";
      break;
    default:
      output << " The status stored for replay is Unset "
             << "\n";
      break;
  }
  switch (GetSmartificationStatus()) {
    case KyrSmartificationUnset:
      output << "The current smartification status is Unset."
             << "\n";
      break;
    case KyrSmartificationImpossible:
      output << "The current smartification status is Impossible."
             << "\n";
      break;
    case KyrSmartificationDone:
      output << "The current smartification status is Done."
             << "\n";
      break;
  }
  switch (GetSmartificationStatusStoredForReplay()) {
    case KyrSmartificationUnset:
      output << "The smartification status stored for replay is Unset."
             << "\n";
      break;
    case KyrSmartificationImpossible:
      output << "The smartification status stored for replay is Impossible."
             << "\n";
      break;
    case KyrSmartificationDone:
      output << "The smartification status stored for replay is Done."
             << "\n";
      break;
    default:
      break;
  }

  // Both start at -1, so a value that GetFastLevel leaves untouched shows as negative and not as a
  // real size of 0.
  int oldSize = -1;
  double percentage = -1.0;
  const int fast = GetFastLevel(&oldSize, &percentage);
  output << "Old journal size: " << oldSize << ";"
         << "\n";
  output << "Fast level: " << fast << ";"
         << "\n";
  output << "Fast level percentage: " << percentage << ";"
         << "\n";
  output << "Fast level stored for replay: " << GetFastJournalSizeStoredForReplay() << ";"
         << "\n";
  output << "Fast level percentage stored for replay: " << GetFastLevelPercentageStoredForReplay()
         << ";"
         << "\n";
  output << "Smart level: " << GetSmartLevel() << "\n";
  output << "Smart level stored for replay: " << GetSmartLevelStoredForReplay() << "\n";

  output << "\n";
  output << " The old journal follows : "
         << "\n";
  if (_OldJournal) _OldJournal->Dump(output);
  output << " Number of internal contexts: " << GetNbInternalContextForFastRun() << "\n";
  output << "\n";
  output << kRule << "\n";

  for (int i = 1; i <= GetNbInternalContextForFastRun(); ++i) {
    int resultID = 0;
    KyrContextForFastRunExt* internal = GetInternalContextForFastRunExt(i, resultID);
    if (!internal) {
      output << "Error in KyrContextForFastRunExt::GenericDump: InternalContextThis = NULL."
             << "\n";
      KyrOrxnull(__FILE__, __LINE__);
      // A missing context does not end the dump of the others. Nothing is released here, since the
      // getter adds no reference when it returns null.
      continue;
    }
    output << "Dump of Internal context " << i << " with Result ID " << resultID << "\n";
    // The internal context goes straight to GenericDump, so its SpecificDump is not run. The
    // getter took a reference for this loop, and Release gives it back.
    internal->GenericDump(output);
    internal->Release();
  }
}

KyrString KyrContextForFastRunExt::GetStatusInfo() {
  KyrString text = GetDescription();
  text.Append(" ");
  switch (GetStatus()) {
    case KyrFastRunUnset:
      text.Append("Fast Run Status is Unset (Run of operator not begun or not finished)");
      break;
    case KyrFastRunImpossible:
      text.Append("Fast Run Not Done (");
      text.Append(fastRunReasons_);
      text.Append(")");
      break;
    case KyrFastRunPossible: {
      text.Append("Fast Run Done (");
      // A negative size or percentage leaves its part out of the text. A size of 3 and a
      // percentage of 37.5 give "Fast Run Done (FastJournal size : 3 | FastJournal/OldJournal :
      // 37.50%)".
      double percentage = -1.0;
      const int size = GetFastLevel(nullptr, &percentage);
      if (size >= 0) {
        text.Append("FastJournal size : ");
        text.Append(KyrString(std::string_view(std::to_string(size))));
      }
      if (percentage >= 0) {
        text.Append(" | FastJournal/OldJournal : ");
        text.Append(FormatTwoDecimalsCut(percentage));
        text.Append("%");
      }
      text.Append(")");
      break;
    }
    default:
      // An unknown value drops the text built so far, description included, and only the error
      // text comes back.
      return "*** ERROR *** : Indefined FastRunStatus Value.";
  }
  text.Append("; ");
  switch (GetSmartificationStatus()) {
    case KyrSmartificationUnset:
      text.Append("Smartification Status is Unset");
      break;
    case KyrSmartificationImpossible:
      text.Append("Smartification Not Done (");
      text.Append(smartificationReasons_);
      text.Append(")");
      break;
    case KyrSmartificationDone: {
      text.Append("Smartification Done (");
      const int level = GetSmartLevel();
      if (level >= 0) {
        text.Append("SmartLevel size : ");
        text.Append(KyrString(std::string_view(std::to_string(level))));
      }
      text.Append(")");
      break;
    }
    default:
      return "*** ERROR *** : Indefined SmartificationStatus Value.";
  }
  return text;
}

void KyrContextForFastRunExt::DumpFastRunStatusChange() {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "DumpFastRunStatusChange: " << GetDescription() << " -> FastRun status passes to";
  switch (GetStatus()) {
    case KyrFastRunPossible:
      out << " KyrFastRunPossible"
          << " (FastLevel = " << GetFastLevel(nullptr, nullptr) << ")";
      break;
    case KyrFastRunImpossible:
      out << " KyrFastRunImpossible (" << fastRunReasons_ << ")";
      break;
    default:
      out << " KyrFastRunUnset";
      break;
  }
  out << "\n";
  out << "Dumping the call stack of the moment when the fastrun status is changed:"
      << "\n";
  // PrintCallStack leaves out only its own frame, so this method normally heads the list and the
  // code that changed the status follows.
  PrintCallStack(out);
  out << "\n";
}

void KyrContextForFastRunExt::DumpSmartificationStatusChange() {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "DumpSmartificationStatusChange: " << GetDescription()
      << " -> SmartificationStatus status passes to";
  switch (GetSmartificationStatus()) {
    case KyrSmartificationDone:
      out << " KyrSmartificationDone (NbOldJournalElementsRetrievedBySmartification = "
          << GetNbOldJournalElementsRetrievedBySmartification() << ")";
      break;
    case KyrSmartificationImpossible:
      out << " KyrSmartificationImpossible (" << smartificationReasons_ << ")";
      break;
    default:
      out << " KyrSmartificationUnset";
      break;
  }
  out << "\n";
  out << "Dumping the call stack of the moment when the smartification status is changed:"
      << "\n";
  PrintCallStack(out);
  out << "\n";
}
