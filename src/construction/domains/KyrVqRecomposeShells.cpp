// The recomposition engine of the shell recomposition on exact inputs.

#include "KyrVqRecomposeShells.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrRawColl.h"
#include "KyrRecomposeShells.h"
#include "KyrShell.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertex.h"
#include "KyrTopData.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrVqBody.h"
#include "KyrVqBodyIterator.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

namespace {

// Rebuilds the volumes of an input body from a keep (1) or remove (-1) choice per shell. The
// setters fill toKeep_ and toRemove_, or RemoveInternalShells writes the choices directly. Run
// then gathers the shells, settles a selection for each one and walks the volumes, reusing them or
// making new ones in the output body. Two endings are possible: Finish hands the resulting volumes
// to the create-domains tool, while a conflict recorded in including_ and included_ makes
// DropResult undo the output. Setters must come before Run, which accepts a single call, and Dump
// needs a run first.
constexpr const char* kCaller = "KyrVqRecomposeShells";

bool Contains(const std::vector<KyrVqShell*>& shells, KyrVqShell* shell) {
  return std::find(shells.begin(), shells.end(), shell) != shells.end();
}

// Keeps the order of first insertion. Cells often share a shell, for instance two edges of the
// same box, and the shell must then be listed a single time.
void AddOnce(std::vector<KyrVqShell*>& shells, KyrVqShell* shell) {
  if (!Contains(shells, shell)) shells.push_back(shell);
}

// The estimated centre of `vertex` into `centre`; an estimate that finds no place (no point, or
// a macro point still without points and no engine vertex on a support point) is the engine's
// internal error, rather than the origin taken for the vertex's place.
void CentreOf(KyrVqVertex* vertex, KyrMathPoint& centre) {
  KyrPoint* point = vertex->GetPoint();
  if (!point) {
    KyrOrxnull(__FILE__, __LINE__);
    KyrSubdBlockThrowInternalError(0x2000d);
  }
  // A plain point always gives a place, and so does a macro point that has points. Only an empty
  // macro point needs the search below, which stops at the first engine vertex with a support
  // point. With two engine vertices of which the second has one, the loop ends at i = 2 with found
  // true.
  auto* macro = dynamic_cast<KyrMacroPoint*>(point);
  bool found = !macro || macro->GetNumberOfPoints() > 0;
  KyrSubdArrayMemVertexP& engine = vertex->GetSubdVertices();
  for (int i = 0; !found && i < engine.GetCount(); ++i) {
    if (!engine[i]) KyrSubdBlockThrowInternalError(0x2000d);
    found = engine[i]->GetSupportPoint() != nullptr;
  }
  if (!found) KyrSubdBlockThrowInternalError(0x2000d);
  vertex->EstimateCenter(centre);
}

// Takes `object` out of its factory (no-op when it has none).
void RemoveFromFactory(KyrOrxObject* object) {
  if (!object) KyrSubdBlockThrowInternalError(0x2000d);
  if (KyrOrxContainer* container = object->GetContainer()) container->Remove(object);
}

std::string Tag(const KyrOrxObject* object) {
  // The longest int takes 11 characters with its sign, so 16 bytes hold it with the terminator.
  // Tag 42 is padded to seven columns, which keeps the tree aligned, and a null object prints as
  // 0.
  char text[16];
  std::snprintf(text, sizeof text, "%7d", object ? static_cast<int>(object->GetTag()) : 0);
  return text;
}

const std::string kEquals(95, '=');
const std::string kDashes(95, '-');

// The tree of a body: its lumps, their volumes and the located shells of each volume.
void DumpTree(KyrOrxOutput& out, KyrVqBody* body) {
  out << "B " << Tag(body);
  // One iterator serves all three nested loops: the volumes asked for are those of the lump just
  // returned, and the shells those of the volume just returned. Advancing an outer level inside an
  // inner loop would break the walk.
  KyrVqBodyIterator lumps(body);
  bool firstLump = true;
  while (KyrVqLump* lump = lumps.NextLump()) {
    out << (firstLump ? " ---> L " : "          |--> L ") << Tag(lump);
    firstLump = false;
    bool firstVolume = true;
    while (KyrVqVolume* volume = lumps.NextVolumeInLump()) {
      out << (firstVolume ? " ---> V " : "         |              |--> V ") << Tag(volume);
      firstVolume = false;
      bool firstShell = true;
      short location = 0;
      while (KyrVqShell* shell = lumps.NextShellInVolume(location)) {
        out << (firstShell ? " ---> SE " : "          |                             |--> SI ")
            << Tag(shell) << "\n";
        firstShell = false;
      }
    }
  }
  // Line ends are written with the shells, so a body without lumps needs its own here.
  if (firstLump) out << "\n";
}

}  // namespace

// Throws when the operator, the input, the factory or the new body is missing. The reference is
// taken as the very last step: a constructor that throws gets no destructor call, so nothing
// earlier may need a release.
KyrVqRecomposeShells::KyrVqRecomposeShells(KyrRecomposeShells* op, KyrBody* body)
    : op_(op), input_(body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr) {
  if (!op_ || !input_) KyrSubdBlockThrowInternalError(0x2000d);
  KyrGeoFactory* factory = op_->GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError(0x2000d);
  KyrBody* made = factory->CreateBody(1, "", "Topology/KyrVqRecomposeShells", __LINE__);
  output_ = made ? KyrOrxTopologyImpl::GetImplementVqBody(made) : nullptr;
  if (!output_) KyrSubdBlockThrowInternalError(0x2000d);
  output_->AddRef();
}

KyrVqRecomposeShells::~KyrVqRecomposeShells() {
  // DropResult has already released the body and set output_ to null after a conflict, hence the
  // test.
  if (output_) output_->Release();
  output_ = nullptr;
}

// Finds the shell by climbing from the face and takes the first entry above it. The callers ensure
// the inverse cache of the input beforehand. Duplicates are not filtered: two faces of one shell
// push it twice, which is harmless to the selections because the lists are only searched.
void KyrVqRecomposeShells::AddShellOfFace(KyrFace* face, std::vector<KyrVqShell*>& into) {
  KyrVqFace* vqFace = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
  if (!vqFace || vqFace->IsBeingRemoved()) KyrSubdBlockThrowInternalError(0x2000d);
  const std::vector<KyrVqTopology*> above = vqFace->GetShellsAbove();
  KyrVqShell* shell = above.empty() || !above[0] ? nullptr : above[0]->CastToShell();
  if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
  into.push_back(shell);
}

void KyrVqRecomposeShells::SetShellsToKeep(const KyrListPtrKyrFace& faces) {
  input_->EnsureInverseCache(input_, kCaller, 1);
  for (KyrFace* face : faces) AddShellOfFace(face, toKeep_);
}

void KyrVqRecomposeShells::SetShellsToRemove(const KyrListPtrKyrFace& faces) {
  input_->EnsureInverseCache(input_, kCaller, 1);
  for (KyrFace* face : faces) AddShellOfFace(face, toRemove_);
}

// Shells given directly need no climb from a face, so this form leaves the inverse cache alone. A
// null entry throws, but the shells before it are already in the list.
void KyrVqRecomposeShells::SetShellsToKeep(const KyrListPtrKyrShell& shells) {
  for (KyrShell* shell : shells) {
    KyrVqShell* vq = shell ? KyrOrxTopologyImpl::GetImplementVqShell(shell) : nullptr;
    if (!vq) KyrSubdBlockThrowInternalError(0x2000d);
    toKeep_.push_back(vq);
  }
}

void KyrVqRecomposeShells::SetShellsToRemove(const KyrListPtrKyrShell& shells) {
  for (KyrShell* shell : shells) {
    KyrVqShell* vq = shell ? KyrOrxTopologyImpl::GetImplementVqShell(shell) : nullptr;
    if (!vq) KyrSubdBlockThrowInternalError(0x2000d);
    toRemove_.push_back(vq);
  }
}

void KyrVqRecomposeShells::GatherShells() {
  // Shells already gathered stay as they are. This matters after RemoveInternalShells, whose
  // shells_ and selections_ match index by index, and after an isolated vertex has caused an early
  // gathering.
  if (!shells_.empty()) return;
  KyrSubdArrayVqShellP shells;
  input_->GetShellDomains(shells);
  for (int i = 0; i < shells.GetCount(); ++i) shells_.push_back(shells[i]);
}

void KyrVqRecomposeShells::AddShellsOfCells(const KyrListPtrKyrCell& cells,
                                            std::vector<KyrVqShell*>& into, bool inside) {
  // Cell mode makes ComputeSelections refuse a shell that is in both lists. In the face and shell
  // forms the same overlap is accepted and keeping wins.
  cellMode_ = 1;
  input_->EnsureInverseCache(input_, kCaller, 1);
  for (KyrCell* cell : cells) {
    KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
    if (!vq) KyrSubdBlockThrowInternalError(0x2000d);
    if (KyrVqFace* face = vq->CastToFace()) {
      std::vector<KyrVqShell*> one;
      // A local list receives the shell because AddShellOfFace does not filter duplicates; AddOnce
      // then does so for the real list.
      AddShellOfFace(static_cast<KyrFace*>(face->GetInterface()), one);
      AddOnce(into, one[0]);
    } else if (KyrVqEdge* edge = vq->CastToEdge()) {
      KyrSubdArrayVqShellP around;
      edge->RetrieveShells(&around);
      for (int i = 0; i < around.GetCount(); ++i) AddOnce(into, around[i]);
    } else if (KyrVqVertex* vertex = vq->CastToVertex()) {
      // A vertex with upward links is reached through the topology, and its shells are collected
      // without any geometry. Only a vertex without links falls through to the position test.
      if (vertex->GetNumberOfUpwardLinks(1) > 0) {
        KyrSubdArrayVqShellP around;
        vertex->RetrieveShells(&around);
        for (int i = 0; i < around.GetCount(); ++i) AddOnce(into, around[i]);
        continue;
      }
      // An isolated vertex selects the shells by the position of its point.
      KyrMathPoint point;
      CentreOf(vertex, point);
      GatherShells();
      for (KyrVqShell* shell : shells_) {
        // Boundary counts for both uses, while a position inside counts only for removal. A vertex
        // in the interior of a shell therefore selects nothing through SetCellsToKeep, but selects
        // that shell through SetCellsToRemove.
        const KyrSubdPosition position = shell->CalculatePosition(point, nullptr);
        if (position == KyrSubdPositionBoundary || (inside && position == KyrSubdPositionIn))
          AddOnce(into, shell);
      }
    } else {
      KyrSubdBlockThrowInternalError(0x2000d);
    }
  }
}

void KyrVqRecomposeShells::SetCellsToKeep(const KyrListPtrKyrCell& cells) {
  AddShellsOfCells(cells, toKeep_, false);
}

void KyrVqRecomposeShells::SetCellsToRemove(const KyrListPtrKyrCell& cells) {
  AddShellsOfCells(cells, toRemove_, true);
}

// Writes the selections at once instead of filling the lists. An outer shell followed by two voids
// gives 1, -1, -1. As both vectors then have the same size, GatherShells and ComputeSelections
// return early in Run and leave these values untouched.
void KyrVqRecomposeShells::RemoveInternalShells() {
  if (!toKeep_.empty() || !toRemove_.empty()) KyrSubdBlockThrowInternalError(0x2000d);
  shells_.clear();
  selections_.clear();
  KyrVqBodyIterator walk(input_);
  short location = 0;
  while (KyrVqShell* shell = walk.NextVolumicShell(location)) {
    shells_.push_back(shell);
    selections_.push_back(location == 1 ? 1 : -1);
  }
}

// Reads selections_ by the index found in shells_, so ComputeSelections or RemoveInternalShells
// must have run before.
int KyrVqRecomposeShells::SelectionOf(KyrVqShell* shell) const {
  for (std::size_t i = 0; i < shells_.size(); ++i)
    if (shells_[i] == shell) return selections_[i];
  // A shell of no selection (not a shell of the body) is kept as the default would.
  return toKeep_.empty() ? 1 : -1;
}

void KyrVqRecomposeShells::ComputeSelections() {
  // Equal sizes mean that the choices are already made, or that there is no shell at all.
  if (selections_.size() == shells_.size()) return;
  selections_.assign(shells_.size(), 0);
  for (std::size_t i = 0; i < shells_.size(); ++i) {
    KyrVqShell* shell = shells_[i];
    if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
    if (Contains(toKeep_, shell)) {
      if (cellMode_ && Contains(toRemove_, shell)) KyrSubdBlockThrowInternalError(0x2000d);
      selections_[i] = 1;
    } else if (Contains(toRemove_, shell)) {
      selections_[i] = -1;
    }
  }
  // The default for unnamed shells depends on whether anything was asked to be kept. For shells A,
  // B, C with only B to remove, the result is 1, -1, 1. With only A to keep it is 1, -1, -1:
  // naming shells to keep removes all the others.
  const int fallback = toKeep_.empty() ? 1 : -1;
  for (int& selection : selections_)
    if (selection == 0) selection = fallback;
}

// Records the volume twice for two purposes: createdVolumes_ lets DropResult take back exactly
// what was made, and resultVolumes_ is the input of Finish, where reused input volumes are listed
// too.
KyrVqVolume* KyrVqRecomposeShells::NewVolume() {
  KyrVqVolume* volume = output_->CreateVolumeInContainer();
  if (!volume) KyrSubdBlockThrowInternalError(0x2000d);
  createdVolumes_.push_back(volume);
  resultVolumes_.Append(static_cast<KyrCell*>(volume->GetInterface()));
  return volume;
}

// Looks for a kept outer shell of another volume lying inside `shell`, whose interior is about to
// become material. Shells of the current volume are skipped. If void S2 of a block is filled while
// a separate kept solid with outer shell S5 sits in it, S2 becomes including_ and S5 included_.
// The first pair found ends the search.
bool KyrVqRecomposeShells::Conflicts(const std::vector<KyrVqShell*>& volumeShells,
                                     KyrVqShell* shell) {
  for (std::size_t i = 0; i < shells_.size(); ++i) {
    KyrVqShell* other = shells_[i];
    if (selections_[i] != 1 || Contains(volumeShells, other) || other == shell) continue;
    if (other->GetLocation() != 1) continue;
    if (other->IsExclusivelyInside(shell, KyrSubdBooleanTrue) == KyrSubdBooleanTrue) {
      including_ = shell;
      included_ = other;
      return true;
    }
  }
  return false;
}

// Treats each input volume by one of three cases: unchanged, outer kept with some void removed, or
// outer removed. It returns at the first conflict and leaves the cleanup of what was made so far
// to DropResult.
void KyrVqRecomposeShells::Recompose() {
  KyrVqBodyIterator walk(input_);
  while (KyrVqVolume* volume = walk.NextVolume()) {
    std::vector<KyrVqShell*> shells;
    std::vector<short> locations;
    short location = 0;
    while (KyrVqShell* shell = walk.NextShellInVolume(location)) {
      shells.push_back(shell);
      locations.push_back(location);
    }
    KyrVqShell* outer = nullptr;
    bool innerRemoved = false;
    for (std::size_t i = 0; i < shells.size(); ++i) {
      if (locations[i] == 1) outer = shells[i];
      else if (SelectionOf(shells[i]) == -1) innerRemoved = true;
    }
    const bool outerKept = outer && SelectionOf(outer) == 1;
    // Nothing changes for this volume, so the input volume itself goes into the result and no copy
    // is made.
    if (outerKept && !innerRemoved) {
      resultVolumes_.Append(static_cast<KyrCell*>(volume->GetInterface()));
      continue;
    }
    // The new volume takes the outer shell and the kept voids, and a removed void is simply not
    // added. With outer S1 kept, S2 removed and S3 kept, it receives S1 with 1 and S3 with -1.
    // Only the dropped S2 is tested for a conflict, because only its void is filled.
    if (outerKept) {
      KyrVqVolume* made = NewVolume();
      made->AddDomain(static_cast<KyrDomain*>(outer->GetInterface()), 1);
      for (std::size_t i = 0; i < shells.size(); ++i) {
        if (locations[i] == 1) continue;
        if (SelectionOf(shells[i]) == 1) {
          made->AddDomain(static_cast<KyrDomain*>(shells[i]->GetInterface()), -1);
        } else if (Conflicts(shells, shells[i])) {
          return;
        }
      }
      continue;
    }
    // The outer shell is removed: every kept inner shell bounds a volume of its own.
    for (std::size_t i = 0; i < shells.size(); ++i) {
      if (shells[i] == outer || SelectionOf(shells[i]) != 1) continue;
      // Turning the faces round makes sense only for a shell that bounds a void, so any location
      // other than -1 is an error here.
      if (locations[i] != -1) KyrSubdBlockThrowInternalError(0x2000d);
      KyrVqShell* inner = shells[i];
      KyrVqVolume* made = NewVolume();
      KyrVqShell* reversed = output_->CreateShellInContainer(1);
      if (!reversed) KyrSubdBlockThrowInternalError(0x2000d);
      createdShells_.push_back(reversed);
      for (int f = 1; f <= inner->GetNbFaces(); ++f) {
        short orientation = 0;
        KyrVqCell* face = inner->GetCellImpl(f, &orientation);
        if (!face || (orientation != 1 && orientation != -1))
          KyrSubdBlockThrowInternalError(0x2000d);
        // A face used with orientation 1 in the void's shell enters the new one with -1, and the
        // reverse. The faces are shared, not rebuilt; the flip puts the material on the side where
        // the void was.
        reversed->AddCellImpl(face, static_cast<short>(-orientation));
      }
      made->AddDomain(static_cast<KyrDomain*>(reversed->GetInterface()), 1);
      // The space of the former void is now filled, so it may cover a kept solid just as a removed
      // void can.
      if (Conflicts(shells, reversed)) return;
    }
  }
}

// Undoes the output after a conflict, starting with the shells, then the volumes, then the body.
void KyrVqRecomposeShells::DropResult() {
  for (KyrVqShell* shell : createdShells_) RemoveFromFactory(shell);
  // Only the volumes the run made go: the kept volumes of the input stay in the input body.
  for (KyrVqVolume* volume : createdVolumes_) RemoveFromFactory(volume);
  createdShells_.clear();
  createdVolumes_.clear();
  resultVolumes_.RemoveAll();
  KyrVqBody* output = output_;
  // The member is cleared first, so that GetResult answers null and the destructor releases
  // nothing. The engine's own reference is given up last, after the removal has used the pointer.
  output_ = nullptr;
  RemoveFromFactory(output);
  output->Release();
}

void KyrVqRecomposeShells::Finish() {
  KyrTopData data;
  op_->GetTopData(data);
  KyrRawCollint orientations;
  // One orientation per volume, all with the value that the create-domains tool calls kFree: three
  // volumes give 2, 2, 2.
  for (int i = 1; i <= resultVolumes_.Size(); ++i) orientations.Append(2);
  KyrTopToolsCreateDomains* tool = KyrCreateTopCreateDomains(
      static_cast<KyrBody*>(output_->GetInterface()), resultVolumes_, orientations, nullptr, data);
  if (!tool) KyrSubdBlockThrowInternalError(0x2000d);
  // The tool is deleted on both paths, and a failure goes on to Run, which closes the session.
  try {
    tool->Run();
  } catch (...) {
    delete tool;
    throw;
  }
  delete tool;
  if (KyrOrxJournalList* journal = data.GetJournal()) {
    for (std::size_t i = 0; i < shells_.size(); ++i) {
      // Only the faces of removed shells are reported as deleted, one report per face: a removed
      // shell of six faces gives six. Faces of a kept void that became an outer shell live on in
      // the result and are not reported.
      if (selections_[i] != -1) continue;
      KyrVqShell* shell = shells_[i];
      if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
      for (int f = 1; f <= shell->GetNbFaces(); ++f) {
        KyrListPtrKyrIOrxObject deleted;
        deleted.Append(shell->GetFaceImpl(f)->GetInterface());
        journal->ReportDeletion(deleted);
      }
    }
  }
  output_->Completed(0, "KyrVqRecomposeShells::Run()", &data);
}

int KyrVqRecomposeShells::Run() {
  KyrGeoFactory* factory = op_ ? op_->GetFactory() : nullptr;
  if (!factory) KyrSubdBlockThrowInternalError(0x2000d);
  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSubdGarbageCollector* collector = nullptr;
  // Ends the session on every path out of Run. The collector is detached from the parameters
  // before the session goes, and flushed and deleted after it. A collector that was already
  // installed is left alone, because `collector` is then null.
  auto close = [&](KyrError* error) {
    if (collector && parameters && parameters->_GarbageCollector == collector)
      parameters->_GarbageCollector = nullptr;
    session->SubdCleaner(error);
    delete session;
    session = nullptr;
    if (collector) {
      collector->Flush();
      delete collector;
      collector = nullptr;
    }
  };
  // The current factory is remembered, or null when there is none, since the run replaces it with
  // the operator's. Each exit below puts it back.
  KyrGeoFactory* engineFactory = HasFactory() == KyrSubdBooleanTrue ? ::GetFactory() : nullptr;
  try {
    if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
    if (!parameters->_GarbageCollector) {
      collector = new KyrSubdGarbageCollector();
      parameters->_GarbageCollector = collector;
    }
    // A second run is refused inside the try block, so the session just opened is still closed.
    // The state changes before the work starts, which means a run that throws cannot be repeated
    // either.
    if (runState_ != -1) KyrSubdBlockThrowInternalError(0x2000d);
    runState_ = 1;
    ::SetFactory(factory);
    parameters->_ContainerBody = output_;
    input_->EnsureInverseCache(input_, kCaller, 1);
    GatherShells();
    ComputeSelections();
    Recompose();
    // Only Conflicts sets including_, so it tells whether Recompose stopped early.
    if (including_) DropResult();
    else Finish();
  } catch (KyrError& error) {
    close(&error);
    ::SetFactory(engineFactory);
    throw;
  } catch (...) {
    close(nullptr);
    ::SetFactory(engineFactory);
    throw;
  }
  close(nullptr);
  ::SetFactory(engineFactory);
  return 0;
}

KyrBody* KyrVqRecomposeShells::GetResult() const {
  return output_ ? static_cast<KyrBody*>(output_->GetInterface()) : nullptr;
}

// Both shells are set together by Conflicts; finding one without the other is an internal error.
int KyrVqRecomposeShells::GetConflictingShells(KyrShell*& including, KyrShell*& included) const {
  including = nullptr;
  included = nullptr;
  if (!including_ && !included_) return 0;
  if (!including_ || !included_) KyrSubdBlockThrowInternalError(0x2000d);
  including = static_cast<KyrShell*>(including_->GetInterface());
  included = static_cast<KyrShell*>(included_->GetInterface());
  return 1;
}

void KyrVqRecomposeShells::Dump(KyrOrxOutput& out) const {
  if (runState_ != 1) KyrSubdBlockThrowInternalError(0x2000d);
  out << kEquals << "\n" << " KyrVqRecomposeShells" << "\n" << kDashes << "\n"
      << " * Shell selections:" << "\n";
  for (std::size_t i = 0; i < shells_.size(); ++i) {
    const int selection = selections_[i];
    if (selection != 1 && selection != -1) KyrSubdBlockThrowInternalError(0x2000d);
    out << "    " << Tag(shells_[i]) << (selection == 1 ? " Keep  " : " Remove");
    if (Contains(toKeep_, shells_[i]) || Contains(toRemove_, shells_[i]))
      out << " (set as input)";
    out << "\n";
  }
  out << kDashes << "\n" << " * InputBody  :" << "\n";
  DumpTree(out, input_);
  // After a conflict output_ is null, so the dump must end before the output tree is reached.
  if (including_) {
    out << kDashes << "\n"
        << " * Conflict between shells : " << Tag(including_) << " (including) and "
        << Tag(included_) << " (included)" << "\n"
        << kEquals << "\n";
    return;
  }
  out << kDashes << "\n" << " * OutputBody :" << "\n";
  DumpTree(out, output_);
  out << kEquals << "\n";
}
