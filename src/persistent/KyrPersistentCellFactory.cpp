/*
 * Builds persistent cells, bodies, skins and shells and records them in the list that decides
 * their lifetime: an object appended here is deleted by the destructor, or earlier by RemoveBody
 * or DeletePersistentCell. Creation follows one path: allocate, report and return null on failure,
 * initialise, then append, so a failed object never enters a list. Skins share the body list.
 * Unions are made from existing cells, and their members are then told of the new parent. The
 * attribute manager links modeler cells to persistent cells, so it has to be told before a
 * persistent cell goes away.
 */
#include "KyrPersistentCellFactory.h"

#include <cstdlib>

#include "KyrAutoBaseThreadContext.h"
#include "KyrBody.h"
#include "KyrCloneManager.h"
#include "KyrDomain.h"
#include "KyrEnvironment.h"
#include "KyrGeoFactory.h"
#include "KyrListPtrOf.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentImplCell.h"
#include "KyrPersistentShell.h"
#include "KyrPersistentSkin.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopTools.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrtfoIntegrity.h"

KYR_DEFINE_POOL(KyrPersistentCellFactory, kyrorxPoolTEMP, 4)

KyrPersistentCellFactory::KyrPersistentCellFactory(KyrSoftwareConfiguration* configuration)
    : configuration_(configuration) {
  attributeManager_.SetPersistentCellFactory(this);
  if (configuration_) configuration_->AddRef();
}

KyrPersistentCellFactory::KyrPersistentCellFactory(const KyrPersistentCellFactory& other)
    : KyrTopRibTraceObject(other),
      configuration_(other.configuration_),
      persistentCells_(other.persistentCells_),
      persistentBodies_(other.persistentBodies_),
      persistentShells_(other.persistentShells_),
      hasSomePersistentVertex_(other.hasSomePersistentVertex_),
      hasSomePersistentEdge_(other.hasSomePersistentEdge_),
      attributeManager_(other.attributeManager_) {
  // The copied manager has to work for this factory rather than for `other`, so its factory is set
  // again after the member copy.
  attributeManager_.SetPersistentCellFactory(this);
  if (configuration_) configuration_->AddRef();
}

KyrPersistentCellFactory& KyrPersistentCellFactory::operator=(
    const KyrPersistentCellFactory& other) {
  if (this == &other) return *this;
  // The new configuration is referenced before the old one is released. When both factories hold
  // the same configuration, releasing first could drop its last reference before it is taken
  // again.
  if (other.configuration_) other.configuration_->AddRef();
  if (configuration_) configuration_->Release();
  configuration_ = other.configuration_;
  persistentCells_ = other.persistentCells_;
  persistentBodies_ = other.persistentBodies_;
  persistentShells_ = other.persistentShells_;
  hasSomePersistentVertex_ = other.hasSomePersistentVertex_;
  hasSomePersistentEdge_ = other.hasSomePersistentEdge_;
  return *this;
}

// Shells go first, then bodies (each removes its views from persistent cells that still
// exist), then the persistent cells.
KyrPersistentCellFactory::~KyrPersistentCellFactory() {
  hasSomePersistentEdge_ = 0;
  hasSomePersistentVertex_ = 0;
  // The dump runs while the cells and their attributes are still intact. A value that atoi reads
  // as 0, such as "no", leaves it off.
  if (const char* dump = KyrGetEnv("KyrPersistentCellDump"); dump && std::atoi(dump) != 0) Dump();
  // Attributes are released while the persistent cells they name still exist; after the loops
  // below they would refer to deleted cells.
  attributeManager_.ReleaseAttributes();
  if (configuration_) configuration_->Release();
  configuration_ = nullptr;
  for (int i = 1; i <= persistentShells_.Size(); ++i) {
    KyrPersistentShell* shell = persistentShells_[i];
    // The entry is cleared before the delete, so code that walks the list during the destruction
    // meets a null, which the loops in this file skip, and not a dangling pointer. The body and
    // cell loops do the same.
    persistentShells_[i] = nullptr;
    delete shell;
  }
  persistentShells_.RemoveAll();
  for (int i = 1; i <= persistentBodies_.Size(); ++i) {
    KyrPersistentBody* body = persistentBodies_[i];
    persistentBodies_[i] = nullptr;
    delete body;
  }
  persistentBodies_.RemoveAll();
  for (int i = 1; i <= persistentCells_.Size(); ++i) {
    KyrPersistentCell* cell = persistentCells_[i];
    persistentCells_[i] = nullptr;
    delete cell;
  }
  persistentCells_.RemoveAll();
}

const char* KyrPersistentCellFactory::GetClassNameW() const { return "KyrPersistentCellFactory"; }

int KyrPersistentCellFactory::GetOrxLevel(const char* name) const {
  return configuration_ ? configuration_->GetOrxLevel(name)
                        : KyrSoftwareConfiguration::GetCurrentLevel();
}

KyrPersistentBody* KyrPersistentCellFactory::CreatePersistentBody(
    const KyrAutoBaseThreadContext& context, KyrBody* body, bool frozen) {
  // A second persistent body for the same body and context is only reported, and only when this
  // integrity check is active; creation goes on either way. CreateFastPersistentBody does not make
  // this check.
  if (IsIntegrityActive("AlreadyExistingPersistentBody", "KyrPersistentCellFactory")) {
    for (KyrPersistentBody* existing : persistentBodies_)
      if (existing && existing->GetBody(context) == body)
        DumpIntegrityError("AlreadyExistingPersistentBody", "KyrPersistentCellFactory",
                           "KyrPersistentBody is build twice", 2);
  }
  auto* persistentBody = new KyrPersistentBody(*this);
  if (!persistentBody) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  persistentBody->SetKyrBody(context, body, frozen, true, -1);
  persistentBodies_.Append(persistentBody);
  return persistentBody;
}

KyrPersistentBody* KyrPersistentCellFactory::CreateFastPersistentBody(
    const KyrAutoBaseThreadContext& context, KyrBody* body, bool frozen, int hashSize) {
  auto* persistentBody = new KyrPersistentBody(*this);
  if (!persistentBody) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  persistentBody->SetKyrBody(context, body, frozen, false, hashSize);
  persistentBodies_.Append(persistentBody);
  return persistentBody;
}

KyrPersistentBody* KyrPersistentCellFactory::CreatePersistentBodyHelper(
    const KyrAutoBaseThreadContext& context, KyrBody* body, bool frozen, bool faces, bool edges,
    bool vertices) {
  // Null is refused here because CreatePersistentBody does not test its body. With all three
  // dimension flags false, the result is the same as that of CreatePersistentBody.
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrPersistentBody* persistentBody = CreatePersistentBody(context, body, frozen);
  if (!persistentBody) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  if (faces || edges || vertices)
    persistentBody->CreateCellsFromKyrBody(context, faces, edges, vertices);
  return persistentBody;
}

KyrPersistentSkin* KyrPersistentCellFactory::CreatePersistentSkin(
    const KyrAutoBaseThreadContext& context, KyrBody* body, bool frozen) {
  auto* skin = new KyrPersistentSkin(*this);
  if (!skin) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  skin->SetKyrBody(context, body, frozen);
  // A skin goes into the list of bodies, so GetBodies returns it, RemoveBody accepts it and the
  // destructor deletes it with them.
  persistentBodies_.Append(skin);
  return skin;
}

// A copy of `shell` alone in a new body of the same kind, made into a persistent skin.
KyrPersistentSkin* KyrPersistentCellFactory::CreatePersistentSkinFromKyrShell(
    const KyrAutoBaseThreadContext& context, KyrShell* shell, bool frozen) {
  KyrGeoFactory* geoFactory = context.GetFactory();
  KyrBody* body = shell ? KyrTopTools::CreateBodyWithTheSameTypeOf(shell, geoFactory, 1) : nullptr;
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // The shell is added, the clone is run, and only then can the image of the shell be read. The
  // image goes into the new body, so the original shell stays in its own body.
  KyrCloneManager manager(geoFactory, KyrCloneManager::kCloneType, configuration_);
  manager.Add(static_cast<KyrIOrxObject*>(shell));
  manager.Run();
  KyrIOrxObject* image = manager.ReadImage(static_cast<const KyrIOrxObject*>(shell));
  KyrVqDomain* domain = image ? KyrOrxTopologyImpl::GetImplementVqDomain(image) : nullptr;
  if (!domain) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  domain->SetLocation(3);
  body->AddDomain(static_cast<KyrDomain*>(image), 3);
  // Freezing comes after AddDomain, since the body must have its domain before it is completed,
  // and before the skin is made on it with the same `frozen` flag.
  if (frozen) FreezeKyrBody(body);
  return CreatePersistentSkin(context, body, frozen);
}

// Common path of the three leaf creators. Until the cell exists the implementation belongs to this
// method, so it is deleted here when the cell cannot be made.
template <class Cell, class Impl>
Cell* KyrPersistentCellFactory::CreateLeaf() {
  auto* impl = new Impl();
  Cell* cell = impl ? new Cell(*this, impl) : nullptr;
  if (!cell) {
    delete impl;
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  persistentCells_.Append(cell);
  return cell;
}

KyrPersistentFace* KyrPersistentCellFactory::CreatePersistentFace() {
  return CreateLeaf<KyrPersistentFace, KyrPersistentImplFace>();
}

KyrPersistentEdge* KyrPersistentCellFactory::CreatePersistentEdge() {
  KyrPersistentEdge* edge = CreateLeaf<KyrPersistentEdge, KyrPersistentImplEdge>();
  // Raised only once the edge really exists. DeletePersistentCell does not lower it, so it tells
  // that a leaf edge was created at some time, not that one remains.
  if (edge) hasSomePersistentEdge_ = 1;
  return edge;
}

KyrPersistentVertex* KyrPersistentCellFactory::CreatePersistentVertex() {
  KyrPersistentVertex* vertex = CreateLeaf<KyrPersistentVertex, KyrPersistentImplVertex>();
  if (vertex) hasSomePersistentVertex_ = 1;
  return vertex;
}

KyrPersistentCell* KyrPersistentCellFactory::CreateUnionPersistentCell(
    KyrListPtrKyrPersistentCell& members) {
  // The level decides two things below: whether members of mixed dimensions are accepted, and
  // whether a union of vertices is.
  const bool newer = GetOrxLevel("KyrPersistentCellFactory") >=
                     KyrOrxVersionLevel_PersistentCell_SearchParentOfBiggerDim;
  int dimension = -1;
  for (int i = 1; i <= members.Size(); ++i) {
    KyrPersistentCell* member = members[i];
    if (!member) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    const int d = member->GetDimension();
    if (i == 1) {
      dimension = d;
    } else if (d != dimension) {
      if (!newer) {
        KyrOrxnull(__FILE__, __LINE__);
        return nullptr;
      }
      // The smallest dimension wins. For members of dimensions 2, 1 and 2 it goes from 2 to 1 and
      // stays there, so the union is an edge; below the newer level the second member already ends
      // the call with null.
      if (d < dimension) dimension = d;
    }
  }
  // An empty list leaves -1, which fails at both levels. Vertices give 0, which passes the newer
  // limit of 0 but not the older limit of 1.
  if (dimension < (newer ? 0 : 1)) return nullptr;
  auto* impl = new KyrPersistentImplUnionCell(members);
  if (!impl) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrPersistentCell* cell = nullptr;
  switch (dimension) {
    case 0:
      cell = new KyrPersistentVertex(*this, impl);
      break;
    case 1:
      cell = new KyrPersistentEdge(*this, impl);
      break;
    case 2:
      cell = new KyrPersistentFace(*this, impl);
      break;
    // Any dimension above 2 makes no cell; the test below then deletes the implementation and
    // reports the null.
    default:
      break;
  }
  if (!cell) {
    delete impl;
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // Parents are added only after the union exists, so no failed call leaves a member with a parent
  // that was never made.
  for (KyrPersistentCell* member : members)
    if (KyrPersistentImplCell* memberImpl = member->GetImplCell())
      memberImpl->AddParentPersistentCell(cell);
  persistentCells_.Append(cell);
  return cell;
}

KyrPersistentShell* KyrPersistentCellFactory::CreatePersistentShell() {
  auto* shell = new KyrPersistentShell(*this);
  if (!shell) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  persistentShells_.Append(shell);
  return shell;
}

void KyrPersistentCellFactory::DeletePersistentCell(KyrPersistentCell* cell) {
  // `cell` must belong to this factory: it is deleted below whether or not the list held it.
  persistentCells_.RemoveValue(cell);
  // The cells that represented it must not name it any more: their attributes are read by
  // every later lookup and by the release of the attributes.
  attributeManager_.ForgetPersistentCell(cell);
  delete cell;
}

void KyrPersistentCellFactory::RemoveBody(KyrPersistentBody* body, bool removeBodiesFromFactory) {
  // Locate gives 0 for a body that is not in the list, so a foreign or already removed body is
  // left alone. The pointer is only compared here, not followed.
  if (!body || !persistentBodies_.Locate(body)) return;
  // Dispose needs the body alive, and the list entry must go before the delete, or the destructor
  // would delete the body again.
  body->Dispose(removeBodiesFromFactory);
  persistentBodies_.RemoveValue(body);
  delete body;
}

void KyrPersistentCellFactory::AttachPersistentCellToKyrCell(KyrPersistentCell& persistentCell,
                                                             KyrCell& cell) {
  attributeManager_.AttachPersistentCellToKyrCell(persistentCell, cell);
}

void KyrPersistentCellFactory::CommitHighlight() {
  for (KyrPersistentCell* cell : persistentCells_)
    if (cell) cell->Highlight();
}

void KyrPersistentCellFactory::Dump() {
  KyrOrxOutput::GetOut() << " PersistentCellFactory Dump of Cells"
                         << "\n";
  for (KyrPersistentCell* cell : persistentCells_)
    if (cell) cell->Dump();
}

void KyrPersistentCellFactory::SynthesisDump(const KyrAutoBaseThreadContext&) {
  KyrListPtrKyrPersistentCell faces;
  KyrListPtrKyrPersistentCell edges;
  for (KyrPersistentCell* cell : persistentCells_) {
    if (!cell) continue;
    if (cell->GetAsPersistentFace()) faces.Append(cell);
    if (cell->GetAsPersistentEdge()) edges.Append(cell);
  }
  // The lists keep one entry for a cell, so the counts are of distinct faces and edges. The total
  // also includes vertices: with 6 faces, 12 edges and 8 vertices it shows 26, and the lines for
  // faces and edges show 6 and 12.
  faces.RemoveDuplicates();
  edges.RemoveDuplicates();
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << " PersistentCellFactory Synthesis Dump"
      << "\n";
  out << " PersistentCells : " << persistentCells_.Size() << "\n";
  out << " PersistentBodies : " << persistentBodies_.Size() << "\n";
  out << " PersistentFaces : " << faces.Size() << "\n";
  out << " PersistentEdges : " << edges.Size() << "\n";
}

KyrBody* FreezeKyrBody(KyrBody* body) {
  // A null body, or one without an implementation, is passed back unchanged.
  if (KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr)
    impl->Completed(1, "", nullptr);
  return body;
}
