// The boolean's differential program: runs every row of the touching table (each operation in
// each order it is run in) and every case of the boolean benchmark (the two boxes, the slab and
// the N x N boxes, the slab united with those boxes one at a time, the sequential union of
// N x N unit boxes at pitch 0.9, and the fast run's second union of the slab and grid), writes
// each result through the model stream and prints one line per case:
//   <case> <hash> bytes <count> <V>V <E>E <F>F
//                                   the 64-bit FNV-1a hash of the result's bytes, their count
//                                   and the result's vertices, edges and faces
//   <case> empty                    no result body
//   <case> error <text>             the error the run raised, or how its process ended
// so that two builds can be compared line by line (diff the outputs). Each case runs in a child
// process of its own, so that a crash stops that case only. Arguments: substrings of the case
// names to run (all cases without any).
//   ./build/ci/bench/KyrBooleanDiff > before.txt; (other build) ... > after.txt; diff ...

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "KyrBenchBoxes.h"
#include "KyrBenchFastRunContext.h"
#include "KyrBody.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxBodyAndCells.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdSettings.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "boolean/KyrTouchingTableRows.h"

namespace {

using namespace KyrTouchingTable;

// One case: its name and the work that builds its operands in `factory` and runs its booleans,
// answering the result (null for an empty one) and the error text of a run that raised one.
struct Case {
  std::string name;
  std::function<KyrBody*(KyrGeoFactory& factory, std::string& error)> run;
};

// The line of a case after its name.
std::string LineOf(const Case& c) {
  KyrGeoFactory factory;
  std::string error;
  KyrBody* result = c.run(factory, error);
  std::string line;
  if (!error.empty()) {
    line = "error " + error;
  } else if (KyrVqBody* body = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr) {
    const std::vector<uint8_t> bytes = BytesOf(body);
    int cells[3] = {};
    for (short d = 0; d < 3; ++d) {
      KyrListPtrKyrCell list;
      body->GetAllCells(list, d);
      cells[d] = list.Size();
    }
    char text[128];
    std::snprintf(text, sizeof text, "%016llx bytes %zu %dV %dE %dF",
                  static_cast<unsigned long long>(HashOf(bytes)), bytes.size(), cells[0], cells[1],
                  cells[2]);
    line = text;
  } else {
    line = "empty";
  }
  ::SetFactory(nullptr);
  return line;
}

KyrBody* RunOn(KyrGeoFactory& factory, Entry entry, const Solid& first, const Solid& second,
               std::string& error) {
  KyrBody* a = BuildSolid(factory, first);
  KyrBody* b = BuildSolid(factory, second);
  if (!a || !b) {
    error = "the operands could not be made";
    return nullptr;
  }
  return RunBoolean(factory, entry, a, b, error);
}

// The body united box after box from the unit boxes [p i, p i + 1] x [p j, p j + 1] x [0, 1],
// i and j from 0 to n - 1, in rows of i; each partial union is frozen before the next box.
KyrBody* SequentialUnion(KyrGeoFactory& factory, int n, double pitch, std::string& error) {
  KyrBody* united = nullptr;
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      KyrBody* box =
          BuildSolid(factory, {MakeBox(pitch * i, pitch * j, 0, pitch * i + 1, pitch * j + 1, 1)});
      if (!united) {
        united = box;
        continue;
      }
      united = RunBoolean(factory, EntryOf(Op::kUnion), united, box, error);
      if (!error.empty()) {
        error = "at box (" + std::to_string(i) + "," + std::to_string(j) + "): " + error;
        return nullptr;
      }
      KyrVqBody* body = united ? KyrOrxTopologyImpl::GetImplementVqBody(united) : nullptr;
      if (!body) {
        error = "at box (" + std::to_string(i) + "," + std::to_string(j) + "): no result";
        return nullptr;
      }
      if (!body->IsFrozen()) body->Freeze();
    }
  }
  return united;
}

// The slab [0,100] x [0,100] x [0,10] united box after box with the N x N boxes of the slab
// cases (in rows of i); each partial union is frozen before the next box.
// The second run of BM_FastRunGrid/N: the slab [0, 4N]^2 x [0, 1] united with an N x N grid of
// boxes, box (1, 1) moved by a quarter of its side, the union run again through the fast run
// ("no fast run" when the second run fell back to the whole intersection). The configuration
// stays alive with the result (each case runs in a process of its own).
KyrBody* FastRunGrid(KyrGeoFactory& factory, int n, std::string& error) {
  auto* configuration = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  KyrBody* slab = KyrBench::FastRunGridSlab(factory, n);
  KyrBody* grid = KyrBench::FastRunGridBoxes(factory, n);
  KyrOrxJournalList firstJournal(configuration);
  KyrTopData firstData(configuration, &firstJournal);
  KyrTopologicalOperator first(&factory, &firstData, nullptr, nullptr);
  KyrBody* old = nullptr;
  try {
    old = first.Union(slab, grid, nullptr);
  } catch (const KyrError& e) {
    error = "first run: " + e.GetText();
    return nullptr;
  }
  KyrOrxBodyAndCells oldSlab = KyrBench::WithAllCells(slab);
  KyrOrxBodyAndCells oldGrid = KyrBench::WithAllCells(grid);
  KyrBody* editedItf = KyrBench::FastRunGridWithABoxMoved(factory, grid, n);
  KyrOrxJournalList journal(configuration);
  KyrTopData data(configuration, &journal);
  KyrTopologicalOperator second(&factory, &data, nullptr, nullptr);
  auto* context =
      KyrBench::AttachFastRunContext(second, oldSlab, oldGrid, editedItf, old, &firstJournal);
  KyrBody* result = nullptr;
  try {
    result = second.Union(slab, editedItf, nullptr);
  } catch (const KyrError& e) {
    error = "second run: " + e.GetText();
  }
  second.SetSubdContextForFastRunExt(nullptr);
  if (context->GetStatus() == KyrFastRunImpossible || !context->FastJournalContainsSomething())
    error = "no fast run";
  context->Release();
  return result;
}

KyrBody* SequentialSlab(KyrGeoFactory& factory, int n, std::string& error) {
  KyrBody* united = BuildSolid(factory, {MakeBox(0, 0, 0, 100, 100, 10)});
  const double c = 100.0 / n;
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      KyrBody* box = BuildSolid(factory, {MakeBox(c * i + c / 4, c * j + c / 4, 7.5,
                                                  c * i + 3 * c / 4, c * j + 3 * c / 4, 12.5)});
      united = RunBoolean(factory, EntryOf(Op::kUnion), united, box, error);
      if (!error.empty()) {
        error = "at box (" + std::to_string(i) + "," + std::to_string(j) + "): " + error;
        return nullptr;
      }
      KyrVqBody* body = united ? KyrOrxTopologyImpl::GetImplementVqBody(united) : nullptr;
      if (!body) {
        error = "at box (" + std::to_string(i) + "," + std::to_string(j) + "): no result";
        return nullptr;
      }
      if (!body->IsFrozen()) body->Freeze();
    }
  }
  return united;
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const Layout& layout : Layouts()) {
    for (Op op : kOps) {
      for (bool bFirst : OrdersOf(op)) {
        const Solid& first = bFirst ? layout.b : layout.a;
        const Solid& second = bFirst ? layout.a : layout.b;
        cases.push_back({"Touching/" + layout.name + "_" + NameOf(op) + (bFirst ? "/BA" : "/AB"),
                         [=](KyrGeoFactory& factory, std::string& error) {
                           return RunOn(factory, EntryOf(op), first, second, error);
                         }});
      }
    }
  }
  // The benchmark's two boxes.
  const Solid a = {MakeBox(0, 0, 0, 2, 2, 2)}, b = {MakeBox(1, 1, 1, 3, 3, 3)};
  const std::pair<const char*, Op> twoBoxes[] = {
      {"union", Op::kUnion}, {"intersection", Op::kInter}, {"A-B", Op::kAMinusB}};
  for (const auto& [word, op] : twoBoxes)
    cases.push_back(
        {std::string("BM_TwoBoxes/") + word, [=](KyrGeoFactory& factory, std::string& error) {
           return RunOn(factory, EntryOf(op), a, b, error);
         }});
  cases.push_back({"BM_TwoBoxes/B-A", [=](KyrGeoFactory& factory, std::string& error) {
                     return RunOn(factory, EntryOf(Op::kAMinusB), b, a, error);
                   }});
  // The slab and the N x N boxes of side c/2, centred in cells of side c = 100/N, from z = 7.5
  // to z = 12.5.
  const Solid slab = {MakeBox(0, 0, 0, 100, 100, 10)};
  for (int n : {2, 4, 8, 16, 32}) {
    Solid grid;
    const double c = 100.0 / n;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j)
        grid.push_back(
            MakeBox(c * i + c / 4, c * j + c / 4, 7.5, c * i + 3 * c / 4, c * j + 3 * c / 4, 12.5));
    const std::pair<const char*, Op> slabOps[] = {
        {"union", Op::kUnion}, {"intersection", Op::kInter}, {"difference", Op::kAMinusB}};
    for (const auto& [word, op] : slabOps)
      cases.push_back({std::string("BM_SlabAndGrid/") + word + "/" + std::to_string(n),
                       [=](KyrGeoFactory& factory, std::string& error) {
                         return RunOn(factory, EntryOf(op), slab, grid, error);
                       }});
  }
  for (int n : {4, 8, 16})
    cases.push_back({"BM_SequentialUnion/" + std::to_string(n),
                     [=](KyrGeoFactory& factory, std::string& error) {
                       return SequentialUnion(factory, n, 0.9, error);
                     }});
  for (int n : {8, 16})
    cases.push_back(
        {"BM_SequentialSlab/" + std::to_string(n), [=](KyrGeoFactory& factory, std::string& error) {
           return SequentialSlab(factory, n, error);
         }});
  for (int n : {4, 8, 16, 32})
    cases.push_back(
        {"BM_FastRunGrid/" + std::to_string(n), [=](KyrGeoFactory& factory, std::string& error) {
           return FastRunGrid(factory, n, error);
         }});
  return cases;
}

}  // namespace

int main(int argc, char** argv) {
  // The lines go to the standard output as it is now; what the library writes on it goes to the
  // error output instead, so that the lines alone can be compared.
  std::fflush(stdout);
  FILE* out = fdopen(dup(STDOUT_FILENO), "w");
  if (!out) return 1;
  dup2(STDERR_FILENO, STDOUT_FILENO);
  for (const Case& c : Cases()) {
    bool chosen = argc < 2;
    for (int i = 1; i < argc && !chosen; ++i) chosen = c.name.find(argv[i]) != std::string::npos;
    if (!chosen) continue;
    std::string line = Isolated([&c] { return LineOf(c); }, 600);
    if (line.rfind("crash", 0) == 0 || line.rfind("time out", 0) == 0) line = "error " + line;
    std::fprintf(out, "%s %s\n", c.name.c_str(), line.c_str());
    std::fflush(out);
  }
  std::fclose(out);
  return 0;
}
