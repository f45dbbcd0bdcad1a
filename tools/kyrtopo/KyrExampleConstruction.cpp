// kyrtopo's construction examples: bodies made of the domains or cells of other bodies.

#include "KyrExampleConstruction.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <vector>

#include "CallTopToolsCreateDomains.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrIOrxObject.h"
#include "KyrRawColl.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrDomain.h"
#include "KyrExampleCube.h"
#include "KyrExtOrxReplay.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOperator.h"
#include "KyrOrxReplayServices.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopCreateBody.h"
#include "KyrSmartifyBody.h"
#include "KyrSmartifyBodyUsingJournalsExt.h"
#include "KyrTopDomainJournalOperator.h"
#include "KyrExtTopCommonEdges_Query.h"
#include "KyrFace.h"
#include "KyrVqCell.h"
#include "KyrIPGMTopGNCommonEdgeData.h"
#include "KyrOrxBoundedCellGroup.h"
#include "KyrTopGenericServiceManager.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrOrxOutput.h"
#include "KyrTopData.h"
#include "KyrTopMergeBodies.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrUnicodeString.h"
#include "KyrVqBody.h"
#include "KyrVqSmartBodyDuplicator.h"

namespace {
// The body is dereferenced at once, so callers test it for null first. The cast is unchecked and
// relies on the interface of a KyrVqBody being a KyrBody.
KyrBody* Itf(KyrVqBody* body) { return static_cast<KyrBody*>(body->GetInterface()); }

// The record of one operator run: the input half is written before the run (Begin), the output
// half after it (End), which saves the record into its file.
class RunRecorder {
 public:
  // Keeps the pointer and does not copy the text, so the path must outlive the recorder. A null
  // path is accepted here because RunRecorded builds a recorder even when nothing is recorded. It
  // then calls neither Begin nor End, which are the methods that need the path or the replay.
  explicit RunRecorder(const char* path) : path_(path) {}
  // The replay is still null when Begin was never called, as in a run without a record.
  ~RunRecorder() {
    if (replay_) replay_->Release();
  }
  // A copy would hold the same replay pointer, and the two destructors would then release twice
  // the one reference taken in Begin.
  RunRecorder(const RunRecorder&) = delete;
  RunRecorder& operator=(const RunRecorder&) = delete;

  // Writes the header and the input half of `op`; false (with a message) when the operator
  // cannot be recorded.
  bool Begin(KyrOrxOperator* op) {
    // End uses this replay without testing it, so End may only follow a Begin that answered true.
    replay_ = KyrExtOrxReplay::CreateReplay();
    // The stream has to be open for writing before WriteOperator puts the input half into it.
    stream_.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    if (!replay_ || KyrExtOrxReplay::Failed(replay_->WriteOperator(stream_, op))) {
      std::fprintf(stderr, "kyrtopo: the operator cannot be recorded\n");
      return false;
    }
    return true;
  }

  // Writes the output half of `op` after its run and saves the record.
  bool End(KyrOrxOperator* op) {
    // The callee allocates the name with new[] and leaves it to the caller. It starts null so that
    // the test and the delete[] below also hold when the call fails without setting it.
    char* library = nullptr;
    const long status = replay_->GetSharedlibOfOperator(op->GetOperatorId(), &library);
    // The lookup reads the name, so it must come before the delete[]. A failed status or a missing
    // name gives null services, which ends in the same message as a library that is not found.
    const KyrOrxReplayServices* services =
        (!KyrExtOrxReplay::Failed(status) && library) ? KyrOrxReplayServices::Find(library) : nullptr;
    delete[] library;
    // The services can be found and still have no output writer, so the function pointer is tested
    // apart from the services.
    if (!services || !services->writeOutput) {
      std::fprintf(stderr, "kyrtopo: the output of the operator cannot be recorded\n");
      return false;
    }
    // The flag goes in front of the output half, and only once a writer is known to exist. If the
    // writer then fails, End leaves before SaveFile, so a stream with the flag but no complete
    // output never reaches the file.
    stream_.WriteBoolean(true, "HasOutput");
    if (KyrExtOrxReplay::Failed(services->writeOutput(*op, stream_))) {
      std::fprintf(stderr, "kyrtopo: the output of the operator cannot be recorded\n");
      return false;
    }
    // The record stays in memory until this point. A run that fails or throws earlier therefore
    // writes nothing to the path.
    const std::vector<uint8_t> bytes = stream_.EndWrite();
    KyrOrxStream::SaveFile(path_, bytes);
    std::printf("kyrtopo: recorded %s into %s: %zu bytes\n", op->GetOperatorId(), path_,
                bytes.size());
    return true;
  }

 private:
  const char* path_;
  KyrExtOrxReplay* replay_ = nullptr;
  KyrOrxStream stream_;
};

// Runs the operator `op` (recorded into `record` when given), hands it to `fetch` for its
// results when the run succeeded, then releases it. Answers whether it ran.
template <class Op, class Fetch>
bool RunRecorded(Op* op, const char* record, Fetch fetch) {
  // Declared outside the try block so that it outlives the operator: on the normal path and on the
  // exception path alike, op is released first and the replay after it.
  RunRecorder recorder(record);
  bool done = false;
  try {
    // The order of the terms is the protocol: the input half is written before Run can change
    // anything, and the output half after it. Run answers 0 for success. The first term that fails
    // stops the rest, so a failed Begin means the operator does not run at all. With a null record
    // both recording terms are true, and the result is that of Run alone.
    done = (!record || recorder.Begin(op)) && op->Run() == 0 && (!record || recorder.End(op));
    // The results must be read here, while the operator still exists. The call is inside the try
    // block so that an exception thrown by fetch also releases the operator.
    if (done) fetch(*op);
  } catch (...) {
    // Drops the operator before passing the exception on unchanged; the callers hold no reference
    // that would let them do it.
    op->Release();
    throw;
  }
  op->Release();
  return done;
}

// The data the examples run their operators under: a configuration of the current level of
// their own, and `journal` (the caller's) when given.
KyrTopData NewTopData(KyrOrxJournalList* journal = nullptr) {
  // The configuration is born with a reference that belongs to this function. It is given up only
  // after the data has been built, and from then on the configuration lives through the hold that
  // the data has on it. Releasing it earlier would hand the data a dead object.
  auto* configuration = new KyrSoftwareConfiguration();
  const KyrTopData data(configuration, journal);
  configuration->Release();
  return data;
}

// Makes a cube in `factory` for each of `cubes`; false, with a message naming them `what`, when
// one of them could not be made.
bool BuildCubes(KyrGeoFactory& factory, std::initializer_list<KyrVqBody**> cubes,
                const char* what) {
  // The loop goes on after a failure, so each pointer in the list is assigned, to a body or to
  // null, and the message is printed once. With {&first, &second} and a failure of the first, the
  // second is still made and the answer is false.
  bool all = true;
  for (KyrVqBody** cube : cubes) {
    *cube = BuildCube(factory);
    if (!*cube) all = false;
  }
  if (!all) std::fprintf(stderr, "kyrtopo: the %s could not be made\n", what);
  return all;
}

// The cube an example asks its question of, made in `factory`; null (with a message) when it
// could not be made.
KyrVqBody* BuildAskedCube(KyrGeoFactory& factory) {
  // The message is printed here, which is why the examples return 1 without a word when they find
  // the cube null.
  KyrVqBody* cube = BuildCube(factory);
  if (!cube) std::fprintf(stderr, "kyrtopo: the cube could not be made\n");
  return cube;
}

// The cube an example asks a service of, in a factory of its own, with the data the service
// manager runs under; `cube` is null (with a message) when it could not be made.
struct AskedCube {
  // The order of the members matters: they are initialised as declared, and the initialiser of the
  // cube uses the factory. Placed after the cube, the factory would be used before it was
  // constructed. Being first, it is also destroyed last.
  KyrGeoFactory factory;
  KyrVqBody* cube = BuildAskedCube(factory);
  // The examples pass the address of this member to the managers, so the struct must live until
  // AskManager has returned, by which time the manager is released.
  const KyrTopData data = NewTopData();
};

// Runs the service manager `op` (recorded into `record` when given) and hands it to `fetch` for
// its answer. Says on the error output that the `manager` manager could not be made when `op`
// is null, or `failure` when the run failed; answers whether it ran.
template <class Fetch>
bool AskManager(KyrTopGenericServiceManager* op, const char* manager, const char* record,
                const char* failure, Fetch fetch) {
  // Testing here lets callers pass the answer of a Create_ function directly, or a plain null when
  // the cube gave them no cell to ask about. RunRecorded itself does not accept a null operator.
  if (!op) {
    std::fprintf(stderr, "kyrtopo: the %s manager could not be made\n", manager);
    return false;
  }
  // A record that could not be written counts as a failed run too, so this message can follow one
  // from the recorder. The manager is gone once this call returns, hence an answer that it owns
  // has to be copied inside fetch.
  if (!RunRecorded(op, record, fetch)) {
    std::fprintf(stderr, "kyrtopo: %s\n", failure);
    return false;
  }
  return true;
}

// Runs the create-domains tool on `cells` of `factory` and records the run into `path`. The
// tool works on a new empty body made beforehand, so that the record names the body the
// domains are made in (a tool that makes its body during the run has none to record).
KyrBody* CreateDomainsRecorded(KyrGeoFactory& factory, KyrSoftwareConfiguration* configuration,
                               const KyrListPtrKyrCell& cells, const KyrRawCollint& orientations,
                               KyrListPtrKyrDomain& domains, const char* path) {
  // The cast gives null both when no object was made and when the object is not a KyrBody. Either
  // way the caller receives null and reports it.
  auto* body = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
  if (!body) return nullptr;
  KyrTopToolsCreateDomains* tool = KyrCreateTopCreateDomains(body, cells, orientations, nullptr,
                                                             1, nullptr, configuration, 0);
  if (!tool) return nullptr;
  // Set before RunRecorded, because that call writes the input half of the record first and then
  // runs the tool.
  tool->AuthorizeAnyOrientation(0);
  KyrBody* result = nullptr;
  // The answer is ignored on purpose: fetch is called only after a successful run, so after a
  // failure the result is still null and `domains` is as the caller passed it.
  RunRecorded(tool, path, [&](KyrTopToolsCreateDomains& ran) {
    result = ran.GetResult();
    ran.GetDomains(domains);
  });
  return result;
}

// Merges `bodies` into a new frozen body and prints it.
bool MergeAndPrint(KyrGeoFactory& factory, const KyrListPtrKyrBody& bodies, const char* what) {
  // Starts null so that a merge that sets no result is caught by the test below.
  KyrBody* result = nullptr;
  // The temporary data lasts until the end of this statement, which covers the whole merge.
  KyrTopMergeBodies(&factory, bodies, result, 1, NewTopData());
  KyrVqBody* merged = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  if (!merged) {
    std::fprintf(stderr, "kyrtopo: the bodies could not be merged\n");
    return false;
  }
  // A completed level of -1 is shown as not frozen, any other value as frozen.
  std::printf("%s: %s\n", what, merged->GetCompletedLevel() != -1 ? "frozen" : "not frozen");
  PrintBody(merged);
  return true;
}
}  // namespace

// Both merges take place in one factory and on the same first cube, so the second merge also
// relies on the first one having left its operands usable.
int RunMerge() {
  KyrGeoFactory factory;
  KyrVqBody *first = nullptr, *second = nullptr;
  if (!BuildCubes(factory, {&first, &second}, "bodies")) return 1;
  KyrListPtrKyrBody two;
  two.Append(Itf(first));
  two.Append(Itf(second));
  if (!MergeAndPrint(factory, two, "two cubes merged")) return 1;
  // Pushes out the first result before the second merge starts, so that it comes before any error
  // message of that merge.
  std::fflush(stdout);
  KyrListPtrKyrBody twice;
  // The same body is listed twice on purpose: this is the case of duplicate operands.
  twice.Append(Itf(first));
  twice.Append(Itf(first));
  return MergeAndPrint(factory, twice, "a cube merged with itself") ? 0 : 1;
}

// The numbers in `faces` count from 1, and an empty list stands for all faces. Repeated numbers
// are not removed: {2, 2} puts the second face twice into the list given to the tool.
int RunFaces(const std::vector<int>& faces, const char* record) {
  KyrGeoFactory factory;
  KyrVqBody* cube = BuildCube(factory);
  if (!cube) {
    std::fprintf(stderr, "kyrtopo: the body could not be made\n");
    return 1;
  }
  KyrListPtrKyrCell all;
  cube->GetAllCells(all, 2);
  // A copy, since the caller's list is const and the empty case has to fill it.
  std::vector<int> chosen = faces;
  if (chosen.empty())
    for (int i = 1; i <= all.Size(); ++i) chosen.push_back(i);
  KyrListPtrKyrCell cells;
  KyrRawCollint orientations;
  for (int index : chosen) {
    // One bad number rejects the whole request. The test comes before all[index] is read and
    // before the configuration is created, so this early return has nothing to release.
    if (index < 1 || index > all.Size()) {
      std::fprintf(stderr, "kyrtopo: there is no face %d (the cube has faces 1 to %d)\n", index,
                   all.Size());
      return 1;
    }
    // The two lists run in parallel: entry n of the orientations goes with entry n of the cells,
    // so both must grow together.
    cells.Append(all[index]);
    orientations.Append(0);
  }
  auto* configuration = new KyrSoftwareConfiguration();
  KyrListPtrKyrDomain domains;
  KyrBody* made = nullptr;
  try {
    // With a record, the domains are made in a body created beforehand; without one, the call
    // makes the body itself. Both routes fill `domains`, and both show a failure as a null body,
    // so the code after them is common.
    made = record ? CreateDomainsRecorded(factory, configuration, cells, orientations, domains, record)
                  : CallTopToolsCreateDomains(&factory, configuration, cells, orientations, 0,
                                              &domains);
  } catch (...) {
    // The reference taken at creation is given up on this path as well as on the normal one below;
    // the exception then goes on to the caller.
    configuration->Release();
    throw;
  }
  configuration->Release();
  KyrVqBody* body = made ? KyrOrxTopologyImpl::GetImplementVqBody(made) : nullptr;
  if (!body) {
    std::fprintf(stderr, "kyrtopo: no body could be made of those faces\n");
    return 1;
  }
  std::printf("%d face(s) of the cube give %d domain(s)\n", cells.Size(), domains.Size());
  PrintBody(body);
  return 0;
}

int RunDuplicate(const char* record) {
  KyrGeoFactory factory;
  KyrVqBody* cube = BuildCube(factory);
  // The target body is made empty before the run, in the factory of the cube, because the
  // duplicator takes it as an argument.
  auto* resultItf = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
  KyrVqBody* result = resultItf ? KyrOrxTopologyImpl::GetImplementVqBody(resultItf) : nullptr;
  if (!cube || !result) {
    std::fprintf(stderr, "kyrtopo: the bodies could not be made\n");
    return 1;
  }
  // Declared before the duplicator, which works with its address through the data, so that it is
  // still there when RunRecorded releases the duplicator.
  KyrOrxJournalList journal;
  auto* duplicator = new KyrVqSmartBodyDuplicator(&factory, cube, result, NewTopData(&journal));
  duplicator->SetFullDuplication(1);
  // Nothing has to be fetched: the duplicator fills the `result` body it was constructed with.
  if (!RunRecorded(duplicator, record, [](KyrVqSmartBodyDuplicator&) {})) {
    std::fprintf(stderr, "kyrtopo: the cube could not be duplicated\n");
    return 1;
  }
  std::printf("the cube duplicated into body #%d\n", result->GetTag());
  PrintBody(result);
  return 0;
}

int RunCreateBody(const char* record) {
  KyrGeoFactory factory;
  KyrVqBody* cube = BuildCube(factory);
  // The domain count is tested because GetDomain(1) is read below.
  if (!cube || cube->GetNbDomains() < 1) {
    std::fprintf(stderr, "kyrtopo: the body could not be made\n");
    return 1;
  }
  KyrBody* cubeItf = Itf(cube);
  KyrListPtrKyrDomain domains;
  domains.Append(cubeItf->GetDomain(1));
  KyrRawCollint locations;
  // One location for each entry of `domains`, in the same order.
  locations.Append(3);
  KyrOrxJournalList journal;
  KyrTopCreateBody* op = KyrCreateTopCreateBody(KyrUnicodeString("Result"), cubeItf, &factory,
                                                NewTopData(&journal), domains, locations);
  if (!op) {
    std::fprintf(stderr, "kyrtopo: the create-body operator could not be made\n");
    return 1;
  }
  KyrBody* made = nullptr;
  // A failed run skips the fetch and leaves `made` null, which the test below reports; the answer
  // of RunRecorded is not needed.
  RunRecorded(op, record, [&](KyrTopCreateBody& ran) { made = ran.GetResult(); });
  KyrVqBody* body = made ? KyrOrxTopologyImpl::GetImplementVqBody(made) : nullptr;
  if (!body) {
    std::fprintf(stderr, "kyrtopo: no body could be made of the cube's lump\n");
    return 1;
  }
  // Counts domains by pointer, so only the very same object counts as shared. If the new body
  // holds the lump of the cube itself, that pair adds 1; an equal copy of the lump would add 0.
  int shared = 0;
  for (int i = 1; i <= made->GetNbDomains(); ++i) {
    KyrDomain* domain = made->GetDomain(i);
    for (int j = 1; j <= cubeItf->GetNbDomains(); ++j)
      if (cubeItf->GetDomain(j) == domain) ++shared;
  }
  std::printf("the cube's lump made into body #%d: %d domain(s) shared with the cube #%d\n",
              body->GetTag(), shared, cube->GetTag());
  PrintBody(body);
  return 0;
}

int RunDomainJournal(const char* record) {
  KyrGeoFactory factory;
  KyrVqBody *first = nullptr, *second = nullptr, *merged = nullptr;
  if (!BuildCubes(factory, {&first, &second, &merged}, "bodies")) return 1;
  // The history of a merge of the first two cubes into the third: each face of the third
  // absorbs the faces of the same rank of the first two.
  auto* configuration = new KyrSoftwareConfiguration();
  KyrOrxJournalList cells(configuration);
  // The data gets no journal: the cell journal is an input of this operator and reaches it through
  // SetJournal.
  const KyrTopData data(configuration, nullptr);
  configuration->Release();
  KyrListPtrKyrCell firstFaces, secondFaces, mergedFaces;
  first->GetAllCells(firstFaces, 2);
  second->GetAllCells(secondFaces, 2);
  merged->GetAllCells(mergedFaces, 2);
  // Pairing by rank relies on the three cubes coming from the same builder, hence having as many
  // faces in the same order. Item 1 says that face 1 of the first cube and face 1 of the second
  // were absorbed into face 1 of the third. The bound is taken from the third cube alone.
  for (int i = 1; i <= mergedFaces.Size(); ++i) {
    KyrListPtrKyrIOrxObject absorbed, into;
    absorbed.Append(dynamic_cast<KyrIOrxObject*>(firstFaces[i]));
    absorbed.Append(dynamic_cast<KyrIOrxObject*>(secondFaces[i]));
    into.Append(dynamic_cast<KyrIOrxObject*>(mergedFaces[i]));
    cells.Report(KyrOrxJournal::Absorption, absorbed, into);
  }
  KyrTopDomainJournalOperator* op = KyrCreateTopDomainJournalOperator(&factory, data);
  if (!op) {
    std::fprintf(stderr, "kyrtopo: the domain journal operator could not be made\n");
    return 1;
  }
  KyrListPtrKyrBody inputs;
  inputs.Append(Itf(first));
  inputs.Append(Itf(second));
  // The bodies and the journal are all set before RunRecorded, which writes them as the input half
  // before running. The input bodies are the owners of the absorbed faces, the output body the
  // owner of the resulting ones.
  op->SetInputBodies(inputs);
  op->SetOutputBody(Itf(merged));
  op->SetJournal(&cells);
  KyrOrxJournalList* domains = nullptr;
  // The journal obtained here outlives the operator and belongs to this function, which deletes it
  // after the dump.
  RunRecorded(op, record, [&](KyrTopDomainJournalOperator& ran) { ran.GetResult(domains); });
  if (!domains) {
    std::fprintf(stderr, "kyrtopo: no journal of domains was computed\n");
    return 1;
  }
  std::printf("the journal of domains of cubes #%d and #%d merged into #%d: %d item(s)\n",
              first->GetTag(), second->GetTag(), merged->GetTag(), domains->GetNumberOfChildren());
  // The dump goes through KyrOrxOutput and not through stdio, so each side is flushed in turn to
  // keep the heading ahead of the items.
  std::fflush(stdout);
  domains->Dump(KyrOrxOutput::GetOut());
  KyrOrxOutput::GetOut().Flush();
  delete domains;
  return 0;
}

int RunGroupCells(const char* record) {
  AskedCube asked;
  if (!asked.cube) return 1;
  KyrListPtrKyrCell faces, cells;
  asked.cube->GetAllCells(faces, 2);
  // Takes the first three faces, or fewer if there are not that many.
  for (int i = 1; i <= 3 && i <= faces.Size(); ++i) cells.Append(faces[i]);
  KyrListPtrKyrCell grouped;
  KyrRawCollKyrLONG32 sizes;
  // The manager receives the list of cells at creation, and its answer is copied into the local
  // lists before it is released.
  if (!AskManager(
          KyrTopGenericServiceManager::Create_GrpCellsManager(&asked.factory, &asked.data,
                                                              Itf(asked.cube), cells, 0, 1),
          "group-cells", record, "the cells were not grouped",
          [&](KyrTopGenericServiceManager& ran) { ran.GetResult_GrpCells(grouped, sizes); }))
    return 1;
  // `sizes` has one entry per group, so its length is the number of groups, and the loop prints
  // the cell count of each.
  std::printf("%d face(s) of cube #%d in %d group(s):", cells.Size(), asked.cube->GetTag(),
              sizes.Size());
  for (int i = 1; i <= sizes.Size(); ++i) std::printf(" %d", static_cast<int>(sizes[i]));
  std::printf("\n");
  return 0;
}

int RunVertexBoundedCells(const char* record) {
  AskedCube asked;
  if (!asked.cube) return 1;
  KyrListPtrKyrCell vertices;
  asked.cube->GetAllCells(vertices, 0);
  // Without a vertex there is no vertices[1] to read. The null passed instead makes AskManager
  // print its message about the manager.
  KyrTopGenericServiceManager* op =
      vertices.Size() == 0 ? nullptr
                           : KyrTopGenericServiceManager::Create_VertexBoundedCells(
                                 &asked.factory, &asked.data, Itf(asked.cube), vertices[1]);
  // The groups belong to the manager: what is printed is read before it goes.
  std::vector<std::array<int, 3>> groups;  // cells, edges, stable order
  if (!AskManager(op, "vertex-bounded-cells", record,
                  "the cells around the vertex were not computed",
                  [&](KyrTopGenericServiceManager& ran) {
                    // Only the three numbers of each group are kept, as plain integers, so that no
                    // pointer to a group is used after the manager is released.
                    KyrListPtrKyrOrxBoundedCellGroup answer;
                    ran.GetResult_VertexBoundedCells(answer);
                    for (KyrOrxBoundedCellGroup* group : answer)
                      groups.push_back({group->GetBoundedCells().Size(),
                                        group->GetBoundedEdges().Size(), group->GetStableOrder()});
                  }))
    return 1;
  std::printf("cells around a corner of cube #%d in %d group(s):", asked.cube->GetTag(),
              static_cast<int>(groups.size()));
  for (const auto& group : groups)
    std::printf(" %d cell(s) and %d edge(s), stable order %d;", group[0], group[1], group[2]);
  std::printf("\n");
  return 0;
}

int RunCommonEdges(const char* record) {
  AskedCube asked;
  if (!asked.cube) return 1;
  KyrListPtrKyrCell faces;
  asked.cube->GetAllCells(faces, 2);
  // One list per face of the first three.
  std::vector<KyrListPtrKyrTopology> lists(faces.Size() < 3 ? faces.Size() : 3);
  KyrListPtrListPOfKyrTopology askedLists;
  for (std::size_t i = 0; i < lists.size(); ++i) {
    // The vector counts from 0 and the cell list from 1: lists[0] takes faces[1], lists[2] takes
    // faces[3].
    lists[i].Append(faces[static_cast<int>(i) + 1]);
    askedLists.Append(&lists[i]);
  }
  // Each record handed over carries a reference of its own, released below.
  KyrListPtrKyrIPGMTopGNCommonEdgeData answer;
  if (!AskManager(KyrTopGenericServiceManager::Create_CommonEdges(&asked.factory, &asked.data,
                                                                  Itf(asked.cube), askedLists),
                  "common-edges", record, "the common edges were not computed",
                  [&](KyrTopGenericServiceManager& ran) { ran.GetResult_CommonEdges(answer); }))
    return 1;
  std::printf("%d common edge(s) of %d single faces of cube #%d\n", answer.Size(),
              askedLists.Size(), asked.cube->GetTag());
  std::fflush(stdout);
  KyrTopGNCommonEdgeData_Dump(KyrOrxOutput::GetOut(), answer);
  KyrOrxOutput::GetOut().Flush();
  // Comes after the dump, which still reads the records. Null entries are skipped.
  for (KyrIPGMTopGNCommonEdgeData* datum : answer)
    if (datum) datum->Release();
  return 0;
}

int RunCellNeighbours(const char* record) {
  AskedCube asked;
  if (!asked.cube) return 1;
  KyrListPtrKyrCell faces, cells;
  asked.cube->GetAllCells(faces, 2);
  if (faces.Size() > 0) cells.Append(faces[1]);
  // Left empty and passed by address, so it has to stay in scope until the manager has run.
  KyrRawCollKyrLONG32 orientations;
  KyrListPtrKyrCell neighbours;
  KyrRawCollKyrLONG32 sizes;
  unsigned char unstable = 0;
  if (!AskManager(KyrTopGenericServiceManager::Create_CellNeighboursManager(
                      &asked.factory, &asked.data, Itf(asked.cube), cells, &orientations, 2),
                  "cell-neighbours", record, "the neighbours were not computed",
                  [&](KyrTopGenericServiceManager& ran) {
                    // Three answers are read at once: the neighbours in one flat list, the number
                    // of them in each domain, and a flag telling whether their order is unstable.
                    ran.GetResult_CellNeighbours(neighbours, sizes, unstable);
                  }))
    return 1;
  std::printf("%d neighbour(s) of a face of cube #%d in %d domain(s)%s:", neighbours.Size(),
              asked.cube->GetTag(), sizes.Size(), unstable ? ", order unstable" : "");
  for (int i = 1; i <= sizes.Size(); ++i) std::printf(" %d", static_cast<int>(sizes[i]));
  std::printf("\n");
  return 0;
}

int RunSelectEdges(const char* record) {
  AskedCube asked;
  if (!asked.cube) return 1;
  KyrListPtrKyrCell cells;
  asked.cube->GetAllCells(cells, 2);
  KyrListPtrKyrFace faces;
  // A cell that is not a KyrFace is passed over, so the count printed at the end is that of the
  // faces really handed to the manager.
  for (int i = 1; i <= 2 && i <= cells.Size(); ++i)
    if (auto* face = dynamic_cast<KyrFace*>(cells[i])) faces.Append(face);
  KyrListPtrKyrCell edges;
  if (!AskManager(
          KyrTopGenericServiceManager::Create_SelectEdgesFromFacesManager(
              &asked.factory, &asked.data, Itf(asked.cube), faces, 0, 1),
          "edge-selection", record, "the edges were not selected",
          [&](KyrTopGenericServiceManager& ran) { ran.GetResult_SelectEdgesFromFaces(edges); }))
    return 1;
  std::printf("%d edge(s) selected from %d face(s) of cube #%d\n", edges.Size(), faces.Size(),
              asked.cube->GetTag());
  return 0;
}

int RunExpectedCells(const char* record) {
  AskedCube asked;
  if (!asked.cube) return 1;
  KyrListPtrKyrCell expected;
  // The service fills the caller's list.
  int byDimension[4] = {0, 0, 0, 0};
  // The list is given at creation and filled by the run, so the fetch ignores its argument and
  // reads `expected` directly.
  if (!AskManager(KyrTopGenericServiceManager::Create_ExpCellsForRepManager(
                      &asked.factory, &asked.data, Itf(asked.cube), expected, 0, 0),
                  "expected-cells", record, "the expected cells were not computed",
                  [&](KyrTopGenericServiceManager&) {
                    for (KyrCell* cell : expected) {
                      KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell);
                      // The range test protects the index into the four counters. Cells of
                      // dimension 3 are counted but not printed, and cells without an
                      // implementation are not counted, so the total can exceed the sum of the
                      // three printed numbers: with one volume in the list it is larger by 1.
                      if (vq && vq->GetDimension() >= 0 && vq->GetDimension() <= 3)
                        ++byDimension[vq->GetDimension()];
                    }
                  }))
    return 1;
  std::printf("%d cell(s) of cube #%d to report: %d vertex(es), %d edge(s), %d face(s)\n",
              expected.Size(), asked.cube->GetTag(), byDimension[0], byDimension[1],
              byDimension[2]);
  return 0;
}

int RunIsCandidate(const char* record) {
  AskedCube asked;
  if (!asked.cube) return 1;
  KyrListPtrKyrCell faces;
  asked.cube->GetAllCells(faces, 2);
  // The first face is read only when there is one; otherwise AskManager gets null and reports it.
  KyrTopGenericServiceManager* op =
      faces.Size() == 0 ? nullptr
                        : KyrTopGenericServiceManager::Create_IsCandForRepManager(
                              &asked.factory, &asked.data, Itf(asked.cube), faces[1], 3);
  unsigned char candidate = 0;
  if (!AskManager(
          op, "is-candidate", record, "the candidacy was not computed",
          [&](KyrTopGenericServiceManager& ran) { candidate = ran.GetResult_IsCanForRep(); }))
    return 1;
  std::printf("a face of cube #%d is %sa candidate for reporting\n", asked.cube->GetTag(),
              candidate ? "" : "not ");
  // A negative answer is still an answer: the example returns 1 only when the question could not
  // be asked.
  return 0;
}

int RunSmartify(const char* record) {
  KyrGeoFactory factory;
  KyrVqBody *input = nullptr, *older = nullptr, *newer = nullptr;
  if (!BuildCubes(factory, {&input, &older, &newer}, "cubes")) return 1;
  // Each face of the input becomes the face of the same rank of either result.
  KyrListPtrKyrCell inputFaces, olderFaces, newerFaces;
  Itf(input)->GetAllCells(inputFaces, 2);
  Itf(older)->GetAllCells(olderFaces, 2);
  Itf(newer)->GetAllCells(newerFaces, 2);
  // The two journals are built on the configuration of this data, and the extension receives its
  // address, so it is declared ahead of them and outlives the run.
  KyrTopData data = NewTopData();
  KyrOrxJournalList oldJournal(data.GetSoftwareConfiguration());
  KyrOrxJournalList newJournal(data.GetSoftwareConfiguration());
  // Stops at the shortest of the three lists, so that no index runs past the end of any of them.
  for (int k = 1; k <= inputFaces.Size() && k <= olderFaces.Size() && k <= newerFaces.Size(); ++k) {
    KyrListPtrKyrIOrxObject from, toOld, toNew;
    from.Append(inputFaces[k]);
    toOld.Append(olderFaces[k]);
    toNew.Append(newerFaces[k]);
    // Both journals start from the same input face, and that is the link between the two results:
    // face k of the older cube and face k of the newer one can be matched because each is reported
    // as coming from inputFaces[k].
    oldJournal.Report(23, from, toOld);
    newJournal.Report(23, from, toNew);
  }
  auto* extension = new KyrSmartifyBodyUsingJournalsExt(&factory, &data);
  // The newer body and its journal come before the older ones, in both pairs of arguments. The
  // types are the same, so the compiler would not notice a swap.
  extension->AddBodyWithJournals(Itf(newer), Itf(older), &newJournal, &oldJournal);
  KyrSmartifyBody* op = KyrSmartifyBody::Create(extension);
  int retrieved = -1;
  // The count is read before the operator is released. The initial -1 is never printed, since a
  // failed run returns before the message.
  if (!RunRecorded(op, record, [&](KyrSmartifyBody& ran) {
        retrieved = ran.GetNbRetrieved1stLevelElements();
      })) {
    std::fprintf(stderr, "kyrtopo: the cube could not be smartified\n");
    return 1;
  }
  std::printf("the cube made again took %d faces of the former one\n", retrieved);
  return 0;
}
