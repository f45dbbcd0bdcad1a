#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrPersistentCellAttributeManager.h"
#include "KyrTopRibObject.h"

class KyrAutoBaseThreadContext;
class KyrBody;
class KyrCell;
class KyrPersistentBody;
class KyrPersistentCell;
class KyrPersistentEdge;
class KyrPersistentFace;
class KyrPersistentShell;
class KyrPersistentSkin;
class KyrPersistentVertex;
class KyrShell;
class KyrSoftwareConfiguration;

/// Creates and owns every object of the persistent-cell model of one infrastructure: persistent
/// cells (leaves and unions), persistent bodies (skins included) and persistent shells, kept in
/// creation order. Holds the software configuration that fixes the levels of the algorithms
/// (one reference) and the attribute manager that links cells to persistent cells.
///
/// Destruction order: shells, then bodies (each removes its views from the persistent cells),
/// then cells; the attributes are released first. With the environment variable
/// "KyrPersistentCellDump" set to a non-zero integer, the cells are dumped first.
///
/// Allocation failures and null inputs are null reports and give null; nothing is thrown here.
class KyrPersistentCellFactory : public KyrTopRibTraceObject {
 public:
  /// A factory on `configuration` (may be null; a reference is taken).
  explicit KyrPersistentCellFactory(KyrSoftwareConfiguration* configuration);
  /// Field by field (the lists of owned objects are shared: only one of the copies may be
  /// destroyed while they hold objects).
  KyrPersistentCellFactory(const KyrPersistentCellFactory& other);
  KyrPersistentCellFactory& operator=(const KyrPersistentCellFactory& other);
  ~KyrPersistentCellFactory() override;

  /// "KyrPersistentCellFactory".
  const char* GetClassNameW() const override;

  KyrSoftwareConfiguration* GetSoftwareConfiguration() const { return configuration_; }
  /// The configuration's level for `name`; the current level without configuration.
  int GetOrxLevel(const char* name) const;
  KyrPersistentCellAttributeManager& GetPersistentCellAttrManager() { return attributeManager_; }
  bool HasSomePersistentEdge() const { return hasSomePersistentEdge_ != 0; }
  bool HasSomePersistentVertex() const { return hasSomePersistentVertex_ != 0; }
  KyrPersistentCellFactory& Deref() { return *this; }

  // Persistent bodies.
  /// A new persistent body of `body` in `context`, its table sized from the body's expected
  /// cells; modifiable unless `frozen`.
  KyrPersistentBody* CreatePersistentBody(const KyrAutoBaseThreadContext& context, KyrBody* body,
                                          bool frozen);
  /// The same with a table of `hashSize` and no expected cells computed.
  KyrPersistentBody* CreateFastPersistentBody(const KyrAutoBaseThreadContext& context,
                                              KyrBody* body, bool frozen, int hashSize);
  /// CreatePersistentBody, then persistent cells for the asked dimensions of the body.
  KyrPersistentBody* CreatePersistentBodyHelper(const KyrAutoBaseThreadContext& context,
                                                KyrBody* body, bool frozen, bool faces, bool edges,
                                                bool vertices);
  KyrPersistentSkin* CreatePersistentSkin(const KyrAutoBaseThreadContext& context, KyrBody* body,
                                          bool frozen);
  KyrPersistentSkin* CreatePersistentSkinFromKyrShell(const KyrAutoBaseThreadContext& context,
                                                      KyrShell* shell, bool frozen);

  // Persistent cells.
  KyrPersistentFace* CreatePersistentFace();
  KyrPersistentEdge* CreatePersistentEdge();
  KyrPersistentVertex* CreatePersistentVertex();
  /// A union of `members` of their common dimension (the smallest from the level that searches
  /// parents of bigger dimension; mixed dimensions refused below it); null for an empty list, a
  /// null member, or vertices below that level. Each member gets the union as a parent.
  KyrPersistentCell* CreateUnionPersistentCell(KyrListPtrKyrPersistentCell& members);
  KyrPersistentShell* CreatePersistentShell();

  void DeletePersistentCell(KyrPersistentCell* cell);
  /// Disposes of `body` (its bodies removed from their geometry factory with
  /// `removeBodiesFromFactory`) and deletes it; nothing for a body of another factory.
  void RemoveBody(KyrPersistentBody* body, bool removeBodiesFromFactory);
  void GetBodies(KyrListPtrKyrPersistentBody& bodies) const { bodies = persistentBodies_; }
  /// The persistent cells made, in creation order (tests and dumps).
  const KyrListPtrKyrPersistentCell& GetPersistentCells() const { return persistentCells_; }
  const KyrListPtrKyrPersistentShell& GetPersistentShells() const { return persistentShells_; }

  void AttachPersistentCellToKyrCell(KyrPersistentCell& persistentCell, KyrCell& cell);
  /// Every persistent cell commits its highlight.
  void CommitHighlight();

  /// " PersistentCellFactory Dump of Cells" and the dump of every persistent cell.
  void Dump();
  /// Five lines: the title and the counts of persistent cells, bodies, faces and edges.
  void SynthesisDump(const KyrAutoBaseThreadContext& context);

  KYR_DECLARE_POOL();

 private:
  template <class Cell, class Impl>
  Cell* CreateLeaf();

  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrListPtrKyrPersistentCell persistentCells_;
  KyrListPtrKyrPersistentBody persistentBodies_;
  KyrListPtrKyrPersistentShell persistentShells_;
  unsigned char hasSomePersistentVertex_ = 0;
  unsigned char hasSomePersistentEdge_ = 0;
  KyrPersistentCellAttributeManager attributeManager_;
};

/// Completes `body` with freezing (nothing for null); answers it.
KyrBody* FreezeKyrBody(KyrBody* body);
